// Bar pieces: construction, record, hand-over to the realised bar their
// descriptor names, drawing and the end of their life.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Steelbar.h"
#include "om_filing.h"

#include "dbextents.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/Steelbar";
}

KRV_COMBRIX_Steelbar::KRV_COMBRIX_Steelbar(KRV_COMBRIX_Carpet* carpet, const AcGePoint2d& start, const AcGePoint2d& end,
                                           bool staggered1, bool staggered2, double diameter,
                                           KRV_COMBRIX_Reinforcement* owner)
    : m_point1(start), m_point2(end), m_diameter(diameter), m_is1Staggered(staggered1), m_is2Staggered(staggered2),
      m_owner(owner)
{
  setCarpet(carpet);
}

KRV_COMBRIX_Steelbar* KRV_COMBRIX_Steelbar::createBarType(unsigned long type)
{
  if (type == 1) return new KRV_COMBRIX_SegmentedSteelbar();
  return new KRV_COMBRIX_Steelbar();
}

void KRV_COMBRIX_Steelbar::harakiri()
{
  if (m_owner) m_owner->eraseBar(this);
  // No holder holds the piece any more: nothing can reach it.
  delete this;
}

void KRV_COMBRIX_Steelbar::dwgOutFields(AcDbDwgFiler* filer) const
{
  check(AcGeDwgIO::outFields(filer, m_point1), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_point2), kSrc, __LINE__);
  check(filer->writeDouble(m_diameter), kSrc, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_descriptor)), kSrc, __LINE__);
  check(filer->writeBoolean(m_is1Staggered ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(m_is2Staggered ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(m_containsAnchorage ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(m_capped ? 1 : 0), kSrc, __LINE__);
}

void KRV_COMBRIX_Steelbar::dxfOutFields(AcDbDxfFiler* filer) const
{
  check(AcGeDxfIO::outFields(filer, m_point1), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_point2), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_diameter), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_descriptor)), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_is1Staggered ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_is2Staggered ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_containsAnchorage ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_capped ? 1 : 0), kSrc, __LINE__);
}

void KRV_COMBRIX_Steelbar::readCommon(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  check(AcGeDwgIO::inFields(filer, m_point1), kSrc, __LINE__);
  check(AcGeDwgIO::inFields(filer, m_point2), kSrc, __LINE__);
  m_diameter = in.real(__LINE__);
  m_descriptor = in.uint32(__LINE__);
  if (version >= 17) {
    m_is1Staggered = in.boolean(__LINE__);
    m_is2Staggered = in.boolean(__LINE__);
  }
  if (version >= 20) {
    m_containsAnchorage = in.boolean(__LINE__);
    m_capped = in.boolean(__LINE__);
  }
}

void KRV_COMBRIX_Steelbar::readCommon(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  check(AcGeDxfIO::inFields(filer, m_point1), kSrc, __LINE__);
  check(AcGeDxfIO::inFields(filer, m_point2), kSrc, __LINE__);
  m_diameter = in.real(__LINE__);
  m_descriptor = in.uint32(__LINE__);
  if (version >= 17) {
    m_is1Staggered = in.boolean(__LINE__);
    m_is2Staggered = in.boolean(__LINE__);
  }
  if (version >= 20) {
    m_containsAnchorage = in.boolean(__LINE__);
    m_capped = in.boolean(__LINE__);
  }
}

void KRV_COMBRIX_Steelbar::connect(bool& connected)
{
  connected = getCarpet() && getCarpet()->getRealisation().reconnectBar(m_descriptor, KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>(this));
}

void KRV_COMBRIX_Steelbar::dwgInFields(AcDbDwgFiler* filer, int version, bool& connected)
{
  readCommon(filer, version);
  connect(connected);
}

void KRV_COMBRIX_Steelbar::dxfInFields(AcDbDxfFiler* filer, int version, bool& connected)
{
  readCommon(filer, version);
  connect(connected);
}

bool KRV_COMBRIX_Steelbar::worldDraw(AcGiViewportDraw* draw, bool dragging, double,
                                     const KRV_COMBRIX_PaperSpaceDefinition::Def&, double)
{
  const AcGePoint3d points[2] = {rewritePoint(m_point1), rewritePoint(m_point2)};
  return draw->geometry().polyline(2, points) && dragging;
}

void KRV_COMBRIX_Steelbar::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                          const KRV_COMBRIX_PaperSpaceDefinition::Def&, double) const
{
  extents.addPoint(matrix * rewritePoint(m_point1));
  extents.addPoint(matrix * rewritePoint(m_point2));
}

void KRV_COMBRIX_SegmentedSteelbar::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_COMBRIX_Steelbar::dwgOutFields(filer);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_strategy)), kSrc, __LINE__);
}

void KRV_COMBRIX_SegmentedSteelbar::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_COMBRIX_Steelbar::dxfOutFields(filer);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_strategy)), kSrc, __LINE__);
}

void KRV_COMBRIX_SegmentedSteelbar::dwgInFields(AcDbDwgFiler* filer, int version, bool& connected)
{
  readCommon(filer, version);
  m_strategy = krv::ombrix::DwgReader(filer, kSrc).uint32(__LINE__);
  connect(connected);
}

void KRV_COMBRIX_SegmentedSteelbar::dxfInFields(AcDbDxfFiler* filer, int version, bool& connected)
{
  readCommon(filer, version);
  m_strategy = krv::ombrix::DxfItems(filer, kSrc).uint32(__LINE__);
  connect(connected);
}
