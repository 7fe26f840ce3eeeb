// The carpet's reinforcement area: construction, record, audit, the
// geometric queries the carpet definition uses, and its drawing.
#include "KRV_COMBRIX_Area.h"
#include "om_filing.h"
#include "om_polygon.h"

#include "db/dbaudit.h"
#include "dbextents.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "gi/gidraw.h"
#include "gi/gitraits.h"

#include <cmath>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/Area";
constexpr double kTol = 2.220446049250313e-10;

void writeControlPoint(AcDbDwgFiler* filer, const KRV_COMBRIX_Area::ControlPoint& cp, bool withStagger)
{
  check(filer->writeDouble(cp.bulge), kSrc, __LINE__);
  if (withStagger) check(filer->writeDouble(cp.stagger), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, cp.point), kSrc, __LINE__);
}

KRV_COMBRIX_Area::ControlPoint readControlPoint(krv::ombrix::DwgReader& in, bool withStagger)
{
  KRV_COMBRIX_Area::ControlPoint cp;
  cp.bulge = in.real(__LINE__);
  if (withStagger) cp.stagger = in.real(__LINE__);
  check(AcGeDwgIO::inFields(in.filer(), cp.point), kSrc, __LINE__);
  return cp;
}

void writeControlPoint(AcDbDxfFiler* filer, const KRV_COMBRIX_Area::ControlPoint& cp, bool withStagger)
{
  check(filer->writeDouble(AcDb::kDxfReal, cp.bulge), kSrc, __LINE__);
  if (withStagger) check(filer->writeDouble(AcDb::kDxfReal, cp.stagger), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, cp.point), kSrc, __LINE__);
}

KRV_COMBRIX_Area::ControlPoint readControlPoint(krv::ombrix::DxfItems& in, bool withStagger)
{
  KRV_COMBRIX_Area::ControlPoint cp;
  cp.bulge = in.real(__LINE__);
  if (withStagger) cp.stagger = in.real(__LINE__);
  check(AcGeDxfIO::inFields(in.filer(), cp.point), kSrc, __LINE__);
  return cp;
}

std::uint32_t kindCode(int kind) { return kind == 1 || kind == 2 || kind == 3 ? std::uint32_t(kind) : 0u; }

// The kind of a reinforcement area of an older record, from its legacy flags.
int legacyKind(bool flagA, bool flagB) { return flagA ? 1 : (flagB ? 0 : 2); }

// A count read from a record is at most what the filer still holds; a
// larger one is a damaged record and reads as none.
bool countFits(std::uint32_t count, std::uint32_t limit = 1u << 24) { return count <= limit; }
}  // namespace

KRV_COMBRIX_Area::KRV_COMBRIX_Area(const CString& concreteMaterial, AcDbObjectId areaSpec)
    : m_concreteMaterial(concreteMaterial), m_linkedAreaSpec(areaSpec)
{
}

void KRV_COMBRIX_Area::setBasicValues(int index, double requiredAs, double diameter, double spacing)
{
  if (index < 0 || index > 3) return;
  m_basicRequiredAs[index] = requiredAs;
  m_basicLayingParams[index] = {diameter, spacing};
}

double KRV_COMBRIX_Area::getMaxErfAs(bool lowerLayer, bool xsiDirection) const
{
  const int i = layerIndex(lowerLayer, xsiDirection);
  double result = m_basicRequiredAs[i];
  for (const ReinforcementArea& area : m_reinforcementAreas)
    if (area.kind == 0 || area.kind == 1) result = std::max(result, area.requiredAs[i]);
  return result;
}

void KRV_COMBRIX_Area::getBasicLayingParams(bool lowerLayer, bool xsiDirection, double& first, double& second) const
{
  const int i = layerIndex(lowerLayer, xsiDirection);
  first = m_basicLayingParams[i].first;
  second = m_basicLayingParams[i].second;
}

std::vector<AcGePoint2d> KRV_COMBRIX_Area::getBoundaryPts() const
{
  std::vector<AcGePoint2d> points;
  for (const ControlPoint& cp : m_boundary) points.push_back(cp.point);
  return points;
}

double KRV_COMBRIX_Area::getExtents(const AcGeLinearEnt2d& line, const AcGeVector2d& direction)
{
  const AcGeVector2d unit = direction.normal();
  const AcGeVector2d along = line.direction().normal();
  const AcGeVector2d normal(-along.y, along.x);
  const double slant = unit.dotProduct(normal);
  if (std::fabs(slant) <= kTol) return 0.0;
  const AcGePoint2d origin = line.pointOnLine();
  double best = 0.0;
  // How far each point lies from the line, measured along the direction.
  for (const AcGePoint2d& p : krv::ombrix::extremePoints(m_boundary, unit)) {
    const double d = (p - origin).dotProduct(normal) / slant;
    if (d > best) best = d;
  }
  return best;
}

void KRV_COMBRIX_Area::getIntersectionPoints(const AcGeLine2d& line, AcGePoint2d& base, AcGeVector2d& direction,
                                             std::vector<double>& parameters, bool withHoles) const
{
  parameters.clear();
  if (m_boundary.empty()) return;
  direction = line.direction().normal();
  const AcGeVector2d normal(-direction.y, direction.x);
  const AcGePoint2d first = m_boundary.front().point;
  base = line.pointOnLine() + direction * (first - line.pointOnLine()).dotProduct(direction);
  for (int i = 0; i < 10; ++i) {
    parameters.clear();
    const AcGePoint2d moved = base + normal * (i * 0.001);
    krv::ombrix::lineCrossings(m_boundary, moved, direction, parameters);
    if (parameters.size() % 2 == 0) break;
  }
  if (withHoles)
    for (const Polygon& hole : m_holes) krv::ombrix::lineCrossings(hole, base, direction, parameters);
}

void KRV_COMBRIX_Area::calculateStartingEdge(const AcGeVector2d& rollDirection, double)
{
  // The starting edge runs across the roll direction through the outline's
  // point that lies farthest against it.
  const AcGeVector2d roll = rollDirection.normal();
  if (m_boundary.empty() || roll.length() <= kTol) return;
  const std::vector<AcGePoint2d> points = krv::ombrix::extremePoints(m_boundary, -roll);
  AcGePoint2d start = points.front();
  for (const AcGePoint2d& p : points)
    if ((p - start).dotProduct(roll) < 0) start = p;
  m_startingEdge.set(start, AcGeVector2d(-roll.y, roll.x));
}

void KRV_COMBRIX_Area::mirrorXDirections()
{
  for (ControlPoint& cp : m_boundary) cp.point.x = -cp.point.x;
  for (Polygon& hole : m_holes)
    for (ControlPoint& cp : hole) cp.point.x = -cp.point.x;
  for (ReinforcementArea& area : m_reinforcementAreas)
    for (ControlPoint& cp : area.polygon) cp.point.x = -cp.point.x;
}

Acad::ErrorStatus KRV_COMBRIX_Area::audit(AcDbAuditInfo* info)
{
  const std::size_t n = m_boundary.size();
  std::vector<std::size_t> doubled;
  for (std::size_t i = 0; i < n; ++i)
    if (m_boundary[i].point.distanceTo(m_boundary[(i + 1) % n].point) < kTol) {
      info->errorsFound(1);
      doubled.push_back(i);
    }
  if (info->fixErrors() && !doubled.empty()) {
    for (auto it = doubled.rbegin(); it != doubled.rend(); ++it) {
      m_boundary.erase(m_boundary.begin() + static_cast<std::ptrdiff_t>(*it));
      info->errorsFixed(1);
    }
    info->requestRegen();
  }
  return Acad::eOk;
}

bool KRV_COMBRIX_Area::worldDraw(AcGiViewportDraw* draw, bool dragging, double, const KRV_COMBRIX_PaperSpaceDefinition::Def&,
                                 double)
{
  if (krv::ombrix::drawPolygon(draw, m_boundary) && dragging) return true;
  int index = 0;
  for (const Polygon& hole : m_holes) {
    draw->subEntityTraits().setSelectionMarker(29000 + index++);
    if (krv::ombrix::drawPolygon(draw, hole) && dragging) return true;
  }
  index = 0;
  for (const ReinforcementArea& area : m_reinforcementAreas) {
    draw->subEntityTraits().setSelectionMarker(30000 + index++);
    if (krv::ombrix::drawPolygon(draw, area.polygon) && dragging) return true;
  }
  return false;
}

void KRV_COMBRIX_Area::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                      const KRV_COMBRIX_PaperSpaceDefinition::Def&, double) const
{
  for (const AcGeVector2d& d : {AcGeVector2d(1, 0), AcGeVector2d(0, 1), AcGeVector2d(-1, 0), AcGeVector2d(0, -1)})
    for (const AcGePoint2d& p : krv::ombrix::extremePoints(m_boundary, d))
      extents.addPoint(matrix * rewritePoint(p));
}

// ---- record

void KRV_COMBRIX_Area::dwgOutFields(AcDbDwgFiler* filer) const
{
  check(AcGeDwgIO::outFields(filer, m_startingEdge), kSrc, __LINE__);
  check(filer->writeHardPointerId(m_boundaryLinetypeId), kSrc, __LINE__);
  check(filer->writeHardPointerId(m_areaLinetypeId), kSrc, __LINE__);
  check(filer->writeHardPointerId(m_holeLinetypeId), kSrc, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_boundary.size())), kSrc, __LINE__);
  for (const ControlPoint& cp : m_boundary) writeControlPoint(filer, cp, true);
  for (double v : m_basicRequiredAs) check(filer->writeDouble(v), kSrc, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_reinforcementAreas.size())), kSrc, __LINE__);
  for (const ReinforcementArea& area : m_reinforcementAreas) {
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(area.polygon.size())), kSrc, __LINE__);
    for (const ControlPoint& cp : area.polygon) writeControlPoint(filer, cp, true);
    for (double v : area.requiredAs) check(filer->writeDouble(v), kSrc, __LINE__);
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(area.feTag)), kSrc, __LINE__);
    check(filer->writeDouble(area.parameter1), kSrc, __LINE__);
    check(filer->writeDouble(area.parameter2), kSrc, __LINE__);
    check(filer->writeBoolean(area.upperLayer ? 1 : 0), kSrc, __LINE__);
    check(filer->writeBoolean(area.xsiDirection ? 1 : 0), kSrc, __LINE__);
    check(filer->writeUInt32(kindCode(area.kind)), kSrc, __LINE__);
  }
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_holes.size())), kSrc, __LINE__);
  for (const Polygon& hole : m_holes) {
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(hole.size())), kSrc, __LINE__);
    for (const ControlPoint& cp : hole) writeControlPoint(filer, cp, false);
  }
  check(filer->writeHardPointerId(m_linkedAreaSpec), kSrc, __LINE__);
  check(filer->writeString(static_cast<const wchar_t*>(m_concreteMaterial)), kSrc, __LINE__);
  for (const auto& p : m_basicLayingParams) {
    check(filer->writeDouble(p.first), kSrc, __LINE__);
    check(filer->writeDouble(p.second), kSrc, __LINE__);
  }
  check(filer->writeBoolean(m_ownFEArea ? 1 : 0), kSrc, __LINE__);
  check(filer->writeHardPointerId(m_baseAreaObject), kSrc, __LINE__);
}

void KRV_COMBRIX_Area::dwgInFields(AcDbDwgFiler* filer, int version)
{
  const AcDb::FilerType type = filer->filerType();
  krv::ombrix::DwgReader in(filer, kSrc);
  check(AcGeDwgIO::inFields(filer, m_startingEdge), kSrc, __LINE__);
  m_boundaryLinetypeId = in.hardPointer(__LINE__);
  m_areaLinetypeId = in.hardPointer(__LINE__);
  m_holeLinetypeId = in.hardPointer(__LINE__);
  m_boundary.clear();
  m_reinforcementAreas.clear();
  m_holes.clear();
  const bool staggers = version >= 17;
  std::uint32_t n = in.uint32(__LINE__);
  if (!countFits(n)) n = 0;
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i)
    m_boundary.push_back(readControlPoint(in, staggers));
  for (double& v : m_basicRequiredAs) v = in.real(__LINE__);
  std::uint32_t areas = in.uint32(__LINE__);
  if (!countFits(areas)) areas = 0;
  for (std::uint32_t a = 0; a < areas && filer->filerStatus() == Acad::eOk; ++a) {
    ReinforcementArea area;
    std::uint32_t m = in.uint32(__LINE__);
    if (!countFits(m)) m = 0;
    for (std::uint32_t i = 0; i < m && filer->filerStatus() == Acad::eOk; ++i)
      area.polygon.push_back(readControlPoint(in, staggers));
    for (double& v : area.requiredAs) v = in.real(__LINE__);
    bool flagA = false, flagB = true;
    if (version >= 9) area.feTag = in.uint32(__LINE__);
    if (version >= 11 && version <= 17) flagA = in.boolean(__LINE__);
    if (version >= 15 && version <= 17) flagB = in.boolean(__LINE__);
    area.upperLayer = area.xsiDirection = true;
    if (version >= 15) {
      area.parameter1 = in.real(__LINE__);
      area.parameter2 = in.real(__LINE__);
      area.upperLayer = in.boolean(__LINE__);
      area.xsiDirection = in.boolean(__LINE__);
    }
    if (version >= 18) {
      const std::uint32_t code = in.uint32(__LINE__);
      area.kind = code <= 3 ? int(code) : 0;
    } else {
      area.kind = legacyKind(flagA, flagB);
    }
    m_reinforcementAreas.push_back(area);
  }
  std::uint32_t holes = in.uint32(__LINE__);
  if (!countFits(holes)) holes = 0;
  for (std::uint32_t h = 0; h < holes && filer->filerStatus() == Acad::eOk; ++h) {
    Polygon hole;
    std::uint32_t m = in.uint32(__LINE__);
    if (!countFits(m)) m = 0;
    for (std::uint32_t i = 0; i < m && filer->filerStatus() == Acad::eOk; ++i)
      hole.push_back(readControlPoint(in, false));
    m_holes.push_back(hole);
  }
  m_linkedAreaSpec = version >= 2 ? in.hardPointer(__LINE__) : AcDbObjectId();
  m_concreteMaterial = version >= 3 ? in.text(__LINE__) : CString(L"B25");
  for (auto& p : m_basicLayingParams) {
    p = {0.0, 0.0};
    if (version >= 5) {
      p.first = in.real(__LINE__);
      p.second = in.real(__LINE__);
    }
  }
  m_ownFEArea = version >= 13 ? in.boolean(__LINE__) : false;
  m_baseAreaObject = version >= 24 ? in.hardPointer(__LINE__) : AcDbObjectId();
  m_feAreasPending = version <= 18;
  if (type == AcDb::kUndoFiler) m_holeChangeStamp = m_reinfAreaChangeStamp = 0;
}

void KRV_COMBRIX_Area::dxfOutFields(AcDbDxfFiler* filer) const
{
  check(AcGeDxfIO::outFields(filer, m_startingEdge), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_boundary.size())), kSrc, __LINE__);
  for (const ControlPoint& cp : m_boundary) writeControlPoint(filer, cp, true);
  for (double v : m_basicRequiredAs) check(filer->writeDouble(AcDb::kDxfReal, v), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_reinforcementAreas.size())), kSrc,
        __LINE__);
  for (const ReinforcementArea& area : m_reinforcementAreas) {
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(area.polygon.size())), kSrc, __LINE__);
    for (const ControlPoint& cp : area.polygon) writeControlPoint(filer, cp, true);
    for (double v : area.requiredAs) check(filer->writeDouble(AcDb::kDxfReal, v), kSrc, __LINE__);
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(area.feTag)), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, area.parameter1), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, area.parameter2), kSrc, __LINE__);
    check(filer->writeBoolean(AcDb::kDxfBool, area.upperLayer ? 1 : 0), kSrc, __LINE__);
    check(filer->writeBoolean(AcDb::kDxfBool, area.xsiDirection ? 1 : 0), kSrc, __LINE__);
    check(filer->writeUInt32(AcDb::kDxfInt32, kindCode(area.kind)), kSrc, __LINE__);
  }
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_holes.size())), kSrc, __LINE__);
  for (const Polygon& hole : m_holes) {
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(hole.size())), kSrc, __LINE__);
    for (const ControlPoint& cp : hole) writeControlPoint(filer, cp, false);
  }
  check(filer->writeObjectId(AcDb::kDxfHardPointerId, m_linkedAreaSpec), kSrc, __LINE__);
  check(filer->writeString(AcDb::kDxfXTextString, static_cast<const wchar_t*>(m_concreteMaterial)), kSrc, __LINE__);
  for (const auto& p : m_basicLayingParams) {
    check(filer->writeDouble(AcDb::kDxfReal, p.first), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, p.second), kSrc, __LINE__);
  }
  check(filer->writeBoolean(AcDb::kDxfBool, m_ownFEArea ? 1 : 0), kSrc, __LINE__);
  check(filer->writeObjectId(AcDb::kDxfHardPointerId, m_baseAreaObject), kSrc, __LINE__);
}

void KRV_COMBRIX_Area::dxfInFields(AcDbDxfFiler* filer, int version)
{
  const AcDb::FilerType type = filer->filerType();
  krv::ombrix::DxfItems in(filer, kSrc);
  check(AcGeDxfIO::inFields(filer, m_startingEdge), kSrc, __LINE__);
  m_boundary.clear();
  m_reinforcementAreas.clear();
  m_holes.clear();
  const bool staggers = version >= 17;
  auto ok = [&]() { return filer->filerStatus() == Acad::eOk; };
  std::uint32_t n = in.uint32(__LINE__);
  if (!countFits(n)) n = 0;
  for (std::uint32_t i = 0; i < n && ok(); ++i) m_boundary.push_back(readControlPoint(in, staggers));
  for (double& v : m_basicRequiredAs) v = in.real(__LINE__);
  std::uint32_t areas = in.uint32(__LINE__);
  if (!countFits(areas)) areas = 0;
  for (std::uint32_t a = 0; a < areas && ok(); ++a) {
    ReinforcementArea area;
    std::uint32_t m = in.uint32(__LINE__);
    if (!countFits(m)) m = 0;
    for (std::uint32_t i = 0; i < m && ok(); ++i) area.polygon.push_back(readControlPoint(in, staggers));
    for (double& v : area.requiredAs) v = in.real(__LINE__);
    bool flagA = false, flagB = true;
    if (version >= 9) area.feTag = in.uint32(__LINE__);
    if (version >= 11 && version <= 17) flagA = in.boolean(__LINE__);
    if (version >= 15 && version <= 17) flagB = in.boolean(__LINE__);
    area.upperLayer = area.xsiDirection = true;
    if (version >= 15) {
      area.parameter1 = in.real(__LINE__);
      area.parameter2 = in.real(__LINE__);
      area.upperLayer = in.boolean(__LINE__);
      area.xsiDirection = in.boolean(__LINE__);
    }
    if (version >= 18) {
      const std::uint32_t code = in.uint32(__LINE__);
      area.kind = code <= 3 ? int(code) : 0;
    } else {
      area.kind = legacyKind(flagA, flagB);
    }
    m_reinforcementAreas.push_back(area);
  }
  std::uint32_t holes = in.uint32(__LINE__);
  if (!countFits(holes)) holes = 0;
  for (std::uint32_t h = 0; h < holes && ok(); ++h) {
    Polygon hole;
    std::uint32_t m = in.uint32(__LINE__);
    if (!countFits(m)) m = 0;
    for (std::uint32_t i = 0; i < m && ok(); ++i) hole.push_back(readControlPoint(in, false));
    m_holes.push_back(hole);
  }
  m_linkedAreaSpec = version >= 2 ? in.id(__LINE__) : AcDbObjectId();
  m_concreteMaterial = version >= 3 ? in.text(__LINE__) : CString(L"B35");
  for (auto& p : m_basicLayingParams) {
    p = {0.0, 0.0};
    if (version >= 5) {
      p.first = in.real(__LINE__);
      p.second = in.real(__LINE__);
    }
  }
  m_ownFEArea = version >= 13 ? in.boolean(__LINE__) : false;
  m_baseAreaObject = version >= 24 ? in.id(__LINE__) : AcDbObjectId();
  m_feAreasPending = version <= 18;
  if (type == AcDb::kUndoFiler) m_holeChangeStamp = m_reinfAreaChangeStamp = 0;
}
