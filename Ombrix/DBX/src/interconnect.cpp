// Belts: record, drawing and extents.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Interconnect.h"
#include "om_filing.h"

#include "dbextents.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Interconnect";
}

void KRV_COMBRIX_Interconnect::dwgOutFields(AcDbDwgFiler* filer) const
{
  check(AcGeDwgIO::outFields(filer, m_startPoint), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_endPoint), kSrc, __LINE__);
}

void KRV_COMBRIX_Interconnect::dwgInFields(AcDbDwgFiler* filer, int)
{
  check(AcGeDwgIO::inFields(filer, m_startPoint), kSrc, __LINE__);
  check(AcGeDwgIO::inFields(filer, m_endPoint), kSrc, __LINE__);
}

void KRV_COMBRIX_Interconnect::dxfOutFields(AcDbDxfFiler* filer) const
{
  check(AcGeDxfIO::outFields(filer, m_startPoint), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_endPoint), kSrc, __LINE__);
}

void KRV_COMBRIX_Interconnect::dxfInFields(AcDbDxfFiler* filer, int)
{
  krv::ombrix::DxfGeometry geom(filer, kSrc);
  geom.point2d(m_startPoint, __LINE__);
  geom.point2d(m_endPoint, __LINE__);
}

bool KRV_COMBRIX_Interconnect::worldDraw(AcGiViewportDraw* draw, bool, double,
                                         const KRV_COMBRIX_PaperSpaceDefinition::Def&, double)
{
  const bool dragging = draw->isDragging();
  AcGeVector2d offset;
  if (getCarpet()) offset = getCarpet()->getDefinition().visualBarOffsetVector();
  const AcGePoint3d points[2] = {rewritePoint(m_startPoint + offset), rewritePoint(m_endPoint + offset)};
  return draw->geometry().polyline(2, points) && dragging;
}

void KRV_COMBRIX_Interconnect::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                              const KRV_COMBRIX_PaperSpaceDefinition::Def&, double) const
{
  extents.addPoint(matrix * rewritePoint(m_startPoint));
  extents.addPoint(matrix * rewritePoint(m_endPoint));
}
