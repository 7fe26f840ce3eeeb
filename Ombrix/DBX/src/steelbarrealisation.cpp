// Realised bars: the record, the pieces they hold, their diameter and their
// drawing as a line of the carpet plane.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_SteelbarRealisation.h"
#include "om_filing.h"

#include "dbextents.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <cmath>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/SteelbarRealisation";
}

KRV_COMBRIX_SteelbarRealisation::KRV_COMBRIX_SteelbarRealisation(const BarHolder& piece)
{
  if (!piece.isValid()) return;
  const KRV_COMBRIX_Steelbar* bar = piece.get();
  m_descriptor = bar->descriptor();
  m_pieces.push_back(piece);
  bar->points(m_realisation1, m_realisation2);
  m_pure1 = m_realisation1;
  m_pure2 = m_realisation2;
  m_diameter = bar->diameter();
  m_calculatedDiameter = std::fabs(m_diameter);
}

double KRV_COMBRIX_SteelbarRealisation::diameter() const
{
  if (m_diameter >= 0 || !getCarpet()) return m_diameter;
  bool basic = false;
  for (const BarHolder& holder : m_pieces)
    if (holder.get() && holder.get()->owner() ==
                            static_cast<const KRV_COMBRIX_Reinforcement*>(&getCarpet()->getBasicReinforcement()))
      basic = true;
  const std::vector<double> allowed = getCarpet()->allowedDiameters(basic ? 0 : 1);
  return allowed.empty() ? m_diameter : allowed.back();
}

bool KRV_COMBRIX_SteelbarRealisation::holdsPiece() const
{
  for (const BarHolder& holder : m_pieces)
    if (holder.isValid()) return true;
  return false;
}

bool KRV_COMBRIX_SteelbarRealisation::contains(const KRV_COMBRIX_Steelbar* piece) const
{
  for (const BarHolder& holder : m_pieces)
    if (holder.get() == piece) return true;
  return false;
}

void KRV_COMBRIX_SteelbarRealisation::dwgOutFields(AcDbDwgFiler* filer) const
{
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_descriptor)), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_realisation1), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_realisation2), kSrc, __LINE__);
  check(filer->writeDouble(m_diameter), kSrc, __LINE__);
  check(filer->writeDouble(m_calculatedDiameter), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_pure1), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_pure2), kSrc, __LINE__);
}

void KRV_COMBRIX_SteelbarRealisation::dwgInFields(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  m_descriptor = in.uint32(__LINE__);
  check(AcGeDwgIO::inFields(filer, m_realisation1), kSrc, __LINE__);
  check(AcGeDwgIO::inFields(filer, m_realisation2), kSrc, __LINE__);
  m_diameter = in.real(__LINE__);
  m_calculatedDiameter = version >= 1 ? in.real(__LINE__) : std::fabs(m_diameter);
  check(AcGeDwgIO::inFields(filer, m_pure1), kSrc, __LINE__);
  check(AcGeDwgIO::inFields(filer, m_pure2), kSrc, __LINE__);
}

void KRV_COMBRIX_SteelbarRealisation::dxfOutFields(AcDbDxfFiler* filer) const
{
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_descriptor)), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_realisation1), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_realisation2), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_diameter), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_calculatedDiameter), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_pure1), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_pure2), kSrc, __LINE__);
}

void KRV_COMBRIX_SteelbarRealisation::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  m_descriptor = in.uint32(__LINE__);
  check(AcGeDxfIO::inFields(filer, m_realisation1), kSrc, __LINE__);
  check(AcGeDxfIO::inFields(filer, m_realisation2), kSrc, __LINE__);
  m_diameter = in.real(__LINE__);
  m_calculatedDiameter = version >= 1 ? in.real(__LINE__) : std::fabs(m_diameter);
  check(AcGeDxfIO::inFields(filer, m_pure1), kSrc, __LINE__);
  check(AcGeDxfIO::inFields(filer, m_pure2), kSrc, __LINE__);
}

bool KRV_COMBRIX_SteelbarRealisation::worldDraw(AcGiViewportDraw* draw, bool dragging, double,
                                                const KRV_COMBRIX_PaperSpaceDefinition::Def&, double)
{
  AcGeVector2d offset;
  if (getCarpet()) offset = getCarpet()->getDefinition().visualBarOffsetVector();
  draw->subEntityTraits().setSelectionMarker(static_cast<Adesk::LongPtr>(100 + m_descriptor));
  const AcGePoint3d points[2] = {rewritePoint(m_realisation1 + offset), rewritePoint(m_realisation2 + offset)};
  return draw->geometry().polyline(2, points) && dragging;
}

void KRV_COMBRIX_SteelbarRealisation::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                                     const KRV_COMBRIX_PaperSpaceDefinition::Def&, double) const
{
  extents.addPoint(matrix * rewritePoint(m_realisation1));
  extents.addPoint(matrix * rewritePoint(m_realisation2));
}
