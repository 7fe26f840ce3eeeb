// The section polygon for the host: its boundary, vertex discs, vertex
// labels and edge texts; erase, transform and grips.
#include "KRV_YqxsectionPolygon.h"

#include "KRV_VUVTransactionManager.h"
#include "KRV_YqxCommon.h"
#include "KRV_YqxDrawContext.h"
#include "geomConvert.h"
#include "krv_basecheck.h"
#include "krv_checkstatus.h"
#include "krv_draw.h"
#include "system.h"

#include "db/dbregion.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "win/codepage.h"

#include <boost/algorithm/string/trim.hpp>

#include <memory>

using namespace krv::yqx;

namespace {

constexpr const char* kSrc = "brisvaneSectionPolygonDbx";
constexpr unsigned int kSwitchVertexDiscs = 202;
constexpr unsigned int kSwitchVertexLabels = 203;

boost::shared_ptr<krv::System> systemOf(const AcDbEntity* entity)
{
  AcDbDatabase* db = entity->database();
  return db ? krv::SystemManager::instance().getSystemByName(db, L"VAVAZ") : boost::shared_ptr<krv::System>();
}

}  // namespace

Adesk::Boolean KRV_YqxsectionPolygon::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  static bool reported = false;
  try {
    if (KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt()) bridge->worldDraw(this, worldDraw);
    const AcGiRegenType regen = worldDraw->regenType();
    std::unique_ptr<AcDbRegion> region;
    if (regen == kAcGiHideOrShadeCommand || regen == kAcGiRenderCommand)
      region.reset(krv::geom::createRegion(*this));
    if (region) {
      region->setMaterial(m_elemType == L"Aussparung" ? L"Global" : L"Korvalis_StructuralArea", Adesk::kTrue);
      worldDraw->geometry().draw(region.get());
    } else {
      KRV_SegmentedCurve::subWorldDraw(worldDraw);
    }

    boost::shared_ptr<krv::System> system = systemOf(this);
    if (!system) return Adesk::kTrue;
    const KRV_YqxDrawContext context(this);
    const bool discs = system->visSettings().isOn(kSwitchVertexDiscs);
    if (!discs && m_emphasisedVertices.empty()) return Adesk::kFalse;

    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    const AcGiFillType fill = traits.fillType();
    traits.setFillType(kAcGiFillAlways);
    const std::size_t count = std::min(getSegmentCount(), m_vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
      AcGePoint3d p;
      reportUnlessOk(getSegmentAt(i)->getStartPoint(p), kSrc, __LINE__);
      const bool emphasised = m_emphasisedVertices.count(i) != 0;
      if (!discs && !emphasised) continue;
      worldDraw->geometry().circle(p, context.scale / (emphasised ? 10.0 : 20.0), context.normal);
    }
    traits.setFillType(fill);
  } catch (...) {
    reportCriticalError(reported);
  }
  return Adesk::kFalse;
}

void KRV_YqxsectionPolygon::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  static bool reported = false;
  try {
    boost::shared_ptr<krv::System> system = systemOf(this);
    if (!system) return;
    if (KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt())
      bridge->viewportDraw(this, viewportDraw);
    const KRV_YqxDrawContext context(this);
    krv::AcadViewportDraw draw(*viewportDraw, *this);
    const bool labels = system->visSettings().isOn(kSwitchVertexLabels);
    if (!labels && m_emphasisedVertices.empty()) return;

    double f = 1.0;
    if (isDefinedClockwise(context.normal))
      f = m_elemType == L"Umfahrung" ? -1.0 : 1.0;
    else
      f = m_elemType == L"Aussparung" ? -1.0 : 1.0;
    const double t = 0.25 * context.scale;
    draw.textSize(t);

    const std::size_t count = std::min(getSegmentCount(), m_vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
      AcGePoint3d p, q;
      reportUnlessOk(getSegmentAt(i)->getStartPoint(p), kSrc, __LINE__);
      reportUnlessOk(getSegmentAt(i)->getEndPoint(q), kSrc, __LINE__);
      if (!labels && m_emphasisedVertices.count(i) == 0) continue;
      CString label;
      label.Format(L"%s (%d)", m_vertices[i].externalName.c_str(), static_cast<int>(m_sectionMaterial));
      draw.text(p, label.GetString());
      std::wstring edgeText = plat::fromAnsi(m_vertices[i].edgeText);
      boost::algorithm::trim(edgeText);
      if (edgeText.empty()) continue;
      const AcGeVector3d u = (q - p).normal();
      const AcGeVector3d d = u.crossProduct(context.normal).normal();
      draw.lineType(L"STRICHLINIE");
      draw.line(p + d * (f * 0.25 * t), q + d * (f * 0.25 * t));
      draw.lineType(L"AUSGEZOGEN");
      draw.text(p + u * (0.5 * p.distanceTo(q)) + d * (f * 0.35 * t), edgeText);
    }
  } catch (...) {
    reportCriticalError(reported);
  }
}

Acad::ErrorStatus KRV_YqxsectionPolygon::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() -> Acad::ErrorStatus {
    if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
    if (es != Acad::eOk) return es;
    if (ms_pProtExt) ms_pProtExt->onErase(this, erasing);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxsectionPolygon::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    const Acad::ErrorStatus es = KRV_SegmentedCurve::subTransformBy(xform);
    krv::arx::checkErrorStatusEqual(es, Acad::eOk, "es", kSrc, __LINE__);
    return es;
  });
}

// The grips are the segmented curve's own while the main frame may be
// edited, whether or not the structural area's companion is there.
Acad::ErrorStatus KRV_YqxsectionPolygon::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                          const int gripSize, const AcGeVector3d& curViewDir,
                                                          const int bitflags) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() -> Acad::ErrorStatus {
    if (!KRV_YqxDrawContext(this).editable) return Acad::eNotApplicable;
    return KRV_SegmentedCurve::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
  });
}

Acad::ErrorStatus KRV_YqxsectionPolygon::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                             const AcGeVector3d& offset, const int bitflags)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() -> Acad::ErrorStatus {
    if (!KRV_YqxDrawContext(this).editable) return Acad::eNotApplicable;
    return KRV_SegmentedCurve::subMoveGripPointsAt(gripAppData, offset, bitflags);
  });
}
