// Display and editing answers of the axis: the dash-dot line in every view,
// the circled name at the start per viewport, grips, snap points, explosion
// and erasing, all governed by the display settings of the axis's
// structural system.
#include "KRV_VURN_Axis.h"
#include "axis/axis_assert.h"

#include "GripManager.h"
#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "doc/doc.h"
#include "doc/usesystem.h"
#include "geomUtils.h"
#include "krv_checkstatus.h"
#include "krv_draw.h"

#include "db/dbmtext.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "win/codepage.h"

#include <algorithm>

namespace krv {

namespace {

constexpr std::size_t kSwitchAll = 0;
constexpr std::size_t kSwitchAxes = 270;
constexpr std::size_t kSwitchLabel = 271;
constexpr std::size_t kColourAxis = 251;
constexpr std::size_t kSizeLabel = 4;
const wchar_t* const LT_DASHDOT = L"STRICHPUNKT";

// The outcome of the check is not passed on, so a failed status is reported and the calling
// function carries on.
void checkStatus(Acad::ErrorStatus es, const char* expression, int line)
{
  arx::checkErrorStatusEqual(es, Acad::eOk, expression, vurn::kAxisSourceFile, line);
}

}  // namespace

// The return value steers the second stage: kFalse makes AutoCAD call subViewportDraw for the
// viewports, and kTrue says that drawing is complete. Returning kTrue when a switch is off
// therefore suppresses the label together with the line.
Adesk::Boolean KRV_VURN_Axis::subWorldDraw(AcGiWorldDraw* wd)
{
  UseSystem system(this);
  if (!system) {
    VURN_AXIS_RAISE("system");
    return Adesk::kTrue;
  }
  const settings::Settings& settings = system->visSettings();
  if (settings.isOff(kSwitchAll) || settings.isOff(kSwitchAxes)) return Adesk::kTrue;
  AcadWorldDraw draw(*wd, *this);
  // Colour, linetype and linetype scale are traits that apply to geometry drawn after them, so
  // they have to be set before the base class draws the curve.
  draw.color(settings.getColour(kColourAxis));
  AcDbObjectId ltId;
  checkStatus(krvg_getAnyLinetypeIdFromString(CString(LT_DASHDOT), ltId),
              "krvg_getAnyLinetypeIdFromString(LT_DASHDOT, ltId)", __LINE__);
  wd->subEntityTraits().setLineType(ltId);
  wd->subEntityTraits().setLineTypeScale(0.1);
  // If the base class reports that it is finished, the additional curve of the primary data is
  // skipped and no viewport stage follows.
  if (be::KRV_BECurve::subWorldDraw(wd)) return Adesk::kTrue;
  if (!empty() && m_primary_axis_data && !m_primary_axis_data->curve.empty())
    m_primary_axis_data->curve.worldDraw(wd);
  return Adesk::kFalse;
}

void KRV_VURN_Axis::subViewportDraw(AcGiViewportDraw* vd)
{
  UseSystem system(this);
  if (!system) {
    VURN_AXIS_RAISE("system");
    return;
  }
  // kSwitchAll is not tested again here, because subWorldDraw has already returned kTrue for it.
  // The label has its own switch, tested after the base class has drawn.
  if (system->visSettings().isOff(kSwitchAxes)) return;
  be::KRV_BECurve::subViewportDraw(vd);
  if (system->visSettings().isOn(kSwitchLabel)) drawLabel(*vd, *system);
}

// A primary axis shows its name, a secondary the primary's name, a dot and its own letter. With
// primary "7" and letter 'B' the text is "7.B"; if the primary opens but has no name it is "?.B",
// and if it cannot be opened it is ".B".
std::wstring KRV_VURN_Axis::labelText() const
{
  if (m_type == T_SECONDARY) {
    VURN_AXIS_ASSERT(m_secondary_axis_data);
    if (!m_secondary_axis_data) return std::wstring();
    std::wstring text;
    KRV_VUVTransactionManager tm(database(), false);
    const KRV_VURN_Axis* primary_axis =
        krvGetObject<KRV_VURN_Axis>(tm, m_secondary_axis_data->primaryAxisId, AcDb::kForRead, false);
    VURN_AXIS_ASSERT(primary_axis);
    if (primary_axis) {
      const boost::optional<std::string> name = primary_axis->primaryAxisName();
      text = name ? plat::fromAnsi(*name) : std::wstring(L"?");
    }
    // The step through unsigned char keeps a character above 127 from being sign-extended into an
    // unrelated wide character.
    return text + L"." + static_cast<wchar_t>(static_cast<unsigned char>(m_secondary_axis_data->name));
  }
  VURN_AXIS_ASSERT(m_primary_axis_data);
  return m_primary_axis_data ? plat::fromAnsi(m_primary_axis_data->name) : std::wstring(L"?");
}

void KRV_VURN_Axis::drawLabel(AcGiViewportDraw& vd, System& system)
{
  if (m_type == T_SECONDARY && !m_secondary_axis_data) {
    VURN_AXIS_RAISE("m_secondary_axis_data");
    return;
  }
  AcadViewportDraw draw(vd, *this);
  draw.color(system.visSettings().getColour(kColourAxis));
  // An empty curve has no start point or derivative to place the label by.
  if (empty()) return;
  const AcGePoint3d start = startPoint();
  const AcGeVector3d direction = getFirstDerivAtNormalizedDist(0.0);
  const std::wstring text = labelText();
  // Text size and attachment have to be set before the extents are measured, because the radius is
  // taken from them.
  draw.textSize(system.visSettings().getSize(kSizeLabel));
  draw.textAttachment(AcDbMText::kMiddleCenter);
  const AcGeVector2d extents = draw.textExtents(text);
  // The circle and the text share this normal, so they lie in one plane: horizontal for
  // GT_PLANE_Z0, otherwise perpendicular to the curve's normal.
  const AcGeVector3d up = m_geometryType == GT_PLANE_Z0 ? AcGeVector3d::kZAxis : -normal();
  // Half the larger extent, enlarged by half again. Extents of 6 by 4 give 6 * 0.5 * 1.5 = 4.5.
  // The centre is moved back by the radius along the start direction, so with a direction of unit
  // length the circle touches the start point from outside.
  const double radius = std::max(extents.x, extents.y) * 0.5 * 1.5;
  const AcGePoint3d centre = start - radius * direction;
  vd.geometry().circle(centre, radius, up);
  draw.text(centre, text, direction, up);
}

// Grips come from up to two sources. A primary that follows the normal starts with the curve's own
// grips, a primary of another geometry type with those added by triggerOnGetGrips; the companion
// s_pe then adds its own for every type. A secondary axis gets the companion's grips alone.
Acad::ErrorStatus KRV_VURN_Axis::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                  const int gripSize, const AcGeVector3d& curViewDir,
                                                  const int bitflags) const
{
  assertReadEnabled();
  if (!s_pe) return Acad::eNotApplicable;
  if (m_type == T_PRIMARY) {
    if (m_geometryType == GT_FOLLOW_NORMAL) {
      checkStatus(be::KRV_BECurve::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags),
                  "be::KRV_BECurve::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags)",
                  __LINE__);
    } else {
      // This creator lives only inside the branch, so it is destroyed before the one below is made
      // for the same array.
      GripManager::ScopedCreator creator(objectId(), grips);
      triggerOnGetGrips(creator);
    }
  }
  GripManager::ScopedCreator creator(objectId(), grips);
  s_pe->onGetGrips(*this, creator);
  return Acad::eOk;
}

// Snap points are gathered in one array: first from the axis curve, then from the primary's
// additional curve, then from the placed entities. A secondary axis stops after the first source.
Acad::ErrorStatus KRV_VURN_Axis::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                   AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = geom::KRV_SegmentedCurve::subGetOsnapPoints(
      mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds, insertionMat);
  VURN_AXIS_ASSERT(es == Acad::eOk);
  if (es != Acad::eOk) return es;
  if (!m_primary_axis_data) return Acad::eOk;
  if (!m_primary_axis_data->curve.empty())
    m_primary_axis_data->curve.getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                              geomIds, insertionMat);
  if (m_primary_axis_data->placements.empty()) return Acad::eOk;
  KRV_VUVTransactionManager tm(database(), false);
  for (const auto& entry : m_primary_axis_data->placements) {
    const AcDbEntity* ent = krvGetObject<AcDbEntity>(tm, entry.second, AcDb::kForRead, false);
    VURN_AXIS_ASSERT(ent);
    // The status of a placed entity is not looked at, so one that offers no snap points does not
    // spoil those already collected. One that cannot be opened is reported and skipped.
    if (ent) ent->getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds, insertionMat);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_VURN_Axis::subExplode(AcDbVoidPtrArray& entitySet) const
{
  checkStatus(geom::KRV_SegmentedCurve::subExplode(entitySet), "be::KRV_BECurve::subExplode(entitySet)", __LINE__);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_VURN_Axis::subErase(Adesk::Boolean erasing)
{
  if (erasing) {
    if (!s_pe) return Acad::eNotApplicable;
    // The companion is told before the base class erases the axis, so it still finds the axis
    // unerased. Undoing an erase goes straight to the base class and needs no companion.
    s_pe->onErase(*this, true);
  }
  return be::KRV_BECurve::subErase(erasing);
}

}  // namespace krv
