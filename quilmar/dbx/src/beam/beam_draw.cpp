// Drawing the continuous beam: the reference geometry dashed, the segments,
// and the segment labels; its extents and intersections.
#include "KRV_CQuilmarContinuousBeam.h"

#include "SmartAssert.h"
#include "geomSegmentedCurve.h"
#include "geomUtils.h"
#include "krv_checkstatus.h"
#include "krv_draw.h"
#include "system.h"
#include "usesystem.h"

#include "db/dbmtext.h"
#include "dbextents.h"
#include "gi/gidraw.h"

#include <string>

namespace {

const krv::ColourRGBA kBeamColour(0.4, 0.4, 0.8, 1.0);
// Name of the line type looked up for the reference geometry; if the lookup fails, the current
// line type stays in use.
constexpr const wchar_t* kRefLineType = L"STRICHLINIE";
constexpr unsigned int kLabelSize = 4;
constexpr unsigned int kLabelColour = 52;

// The middle of the segment, moved on by offset towards its end. From (0,0,0) to (10,0,0) with
// offset 0.2 the label stands at (5.2,0,0).
AcGePoint3d labelPosition(const KRV_CQuilmarLinear& seg, double offset)
{
  const AcGePoint3d start = seg.startPoint();
  const AcGeVector3d along = seg.endPoint() - start;
  AcGeVector3d unit = along;
  // A vector without length cannot be normalized. It is left as it is, and the label then falls on
  // the segment's start.
  if (!unit.isZeroLength()) unit.normalize();
  return start + 0.5 * along + offset * unit;
}

// Beam number and position counted from 1: the third segment of beam 12 reads 12-3.
std::wstring label(Adesk::UInt32 number, std::size_t position)
{
  return std::to_wstring(static_cast<int>(number)) + L"-" + std::to_wstring(position);
}

}  // namespace

Adesk::Boolean KRV_CQuilmarContinuousBeam::subWorldDraw(AcGiWorldDraw* wd)
{
  if (!wd) {
    KRV_ASSERT(wd);
    return Adesk::kTrue;
  }
  krv::UseSystem system(this);
  if (!system) return Adesk::kTrue;
  krv::AcadWorldDraw draw(*wd, *this);
  if (m_refGeometry) {
    AcGiSubEntityTraits& traits = draw.subEntityTraits();
    // The traits are shared by all that is drawn in this call, so the line type is kept here and
    // put back before the segments are drawn.
    const AcDbObjectId previous = traits.lineTypeId();
    AcDbObjectId dashed;
    if (krvg_getAnyLinetypeIdFromString(CString(kRefLineType), dashed) == Acad::eOk) traits.setLineType(dashed);
    draw.color(kBeamColour);
    m_refGeometry->worldDraw(wd);
    traits.setLineType(previous);
  }
  draw.color(kBeamColour);
  for (const Segment& seg : m_beams) {
    KRV_ASSERT(seg);
    if (seg) seg->worldDraw(wd);
  }
  // False asks the host to call subViewportDraw for the viewports, where the labels are drawn. The
  // early returns above answer true and so go without labels.
  return Adesk::kFalse;
}

void KRV_CQuilmarContinuousBeam::subViewportDraw(AcGiViewportDraw* vd)
{
  krv::UseSystem system(this);
  // A beam with vertices but no segments passes this test; its first label then goes to the
  // origin.
  if (!system || (m_beams.empty() && m_nodes.empty())) return;
  if (!vd) {
    KRV_ASSERT(vd);
    return;
  }
  krv::AcadViewportDraw draw(*vd, *this);
  const krv::settings::Settings& settings = system->visSettings();
  draw.textSize(settings.getSize(kLabelSize));
  draw.textStyle(L"Standard");
  draw.color(settings.getColour(kLabelColour));
  const double offset = system->converter().toZtb(0.2);

  const Adesk::UInt32 number = getNumber();
  const AcGePoint3d first = m_beams.empty() ? AcGePoint3d::kOrigin : labelPosition(*m_beams.front(), offset);
  const AcGiRegenType regen = vd->regenType();
  // Hidden and shaded views get the plain number of the first segment, the others the multi-line
  // text.
  if (regen == kAcGiHideOrShadeCommand || regen == kAcGiShadedDisplay) {
    draw.text(first, label(number, 1));
  } else {
    // For beam 12 with four segments the paragraphs are 12-1, then CS 1 CE 1 at half the text
    // height, then 4 segments. The height code must come directly before its value 0.5x and the
    // semicolon that ends it.
    std::wstring text = label(number, 1);
    text += AcDbMText::paragraphBreak();
    text += AcDbMText::heightChange();
    text += L"0.5x;CS 1 CE 1";
    text += AcDbMText::paragraphBreak();
    text += std::to_wstring(m_beams.size()) + L" segments";
    draw.mtext(first, text);
  }
  // Starts at 1 because the first segment already has its label; index i is therefore shown as i +
  // 1.
  for (std::size_t i = 1; i < m_beams.size(); ++i) {
    KRV_ASSERT(m_beams[i]);
    if (m_beams[i]) draw.text(labelPosition(*m_beams[i], offset), label(number, i + 1));
  }
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  // Without segments there are no extents, even when reference geometry exists.
  if (m_beams.empty()) return Acad::eInvalidInput;
  AcDbExtents total;
  for (const Segment& seg : m_beams) {
    KRV_ASSERT(seg);
    if (!seg) continue;
    AcDbExtents part;
    const Acad::ErrorStatus es = seg->getGeomExtents(part);
    // A part whose extents fail is reported and left out, and the rest still counts.
    if (krv::arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", __FILE__, __LINE__)) total.addExt(part);
  }
  if (m_refGeometry) {
    AcDbExtents part;
    const Acad::ErrorStatus es = m_refGeometry->getGeomExtents(part);
    if (krv::arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", __FILE__, __LINE__)) total.addExt(part);
  }
  // The caller's box is replaced, not enlarged, and stays untouched on the early return.
  extents = total;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                               Adesk::GsMarker otherGsMarker) const
{
  assertReadEnabled();
  if (!pEnt) {
    KRV_ASSERT(pEnt);
    return Acad::eOk;
  }
  // The segments write to an array of their own, so that their points can be compared with those
  // the caller already holds.
  AcGePoint3dArray collected;
  for (const Segment& seg : m_beams) {
    KRV_ASSERT(seg);
    if (seg) seg->intersectWith(pEnt, intType, collected, thisGsMarker, otherGsMarker);
  }
  for (int i = 0; i < collected.length(); ++i) {
    bool known = false;
    // The comparison covers the caller's earlier points and those just appended. A crossing at a
    // joint, found by both neighbouring segments, is thus added once.
    for (int k = 0; k < points.length() && !known; ++k) known = points[k].isEqualTo(collected[i]);
    if (!known) points.append(collected[i]);
  }
  return Acad::eOk;
}
