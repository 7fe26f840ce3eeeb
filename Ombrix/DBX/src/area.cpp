// The carpet's reinforcement area: construction, record, audit, the
// geometric queries the carpet definition uses, and its drawing.
#include "KRV_COMBRIX_Area.h"
#include "KRV_COMBRIX_AreaSpec.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_CSlabObject.h"
#include "KRV_VUVTransactionManager.h"
#include "om_audit.h"
#include "krv_walkguard.h"
#include "om_filing.h"

#include "db/dbaudit.h"
#include "db/dblinks.h"
#include "db/dbsymtb.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"

#include <cmath>
#include <iterator>
#include <stdexcept>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/Area";
// Largest difference at which two coordinates, bulges, staggers or steel areas still count as
// equal.
constexpr double kTol = 2.220446049250313e-10;

// Bulge, stagger if wanted, then point: the readers take them in this order. Holes are filed
// without stagger.
void writeControlPoint(AcDbDwgFiler* filer, const KRV_COMBRIX_Area::ControlPoint& cp, bool withStagger)
{
  check(filer->writeDouble(cp.bulge), kSrc, __LINE__);
  if (withStagger) check(filer->writeDouble(cp.stagger), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, cp.point), kSrc, __LINE__);
}

// withStagger must tell how the record was written, not what the caller wishes: a wrong value
// shifts every later field. Without it the stagger keeps the default of a new ControlPoint.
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
  // The bulge has to stay first, since the reader recognises the start of a control point by its
  // group code for a real.
  check(filer->writeDouble(AcDb::kDxfReal, cp.bulge), kSrc, __LINE__);
  if (withStagger) check(filer->writeDouble(AcDb::kDxfReal, cp.stagger), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, cp.point), kSrc, __LINE__);
}

KRV_COMBRIX_Area::ControlPoint readControlPoint(krv::ombrix::DxfItems& in, bool withStagger)
{
  KRV_COMBRIX_Area::ControlPoint cp;
  cp.bulge = in.real(AcDb::kDxfReal, __LINE__);
  if (withStagger) cp.stagger = in.real(AcDb::kDxfReal, __LINE__);
  krv::ombrix::DxfGeometry geom(in.filer(), kSrc);
  geom.point2d(cp.point, __LINE__);
  return cp;
}

// Kinds other than 1, 2 and 3 are filed as 0, so the record holds no code the readers do not know.
std::uint32_t kindCode(int kind) { return kind == 1 || kind == 2 || kind == 3 ? std::uint32_t(kind) : 0u; }

// The kind of a reinforcement area of an older record, from its legacy flags.
int legacyKind(bool flagA, bool flagB) { return flagA ? 1 : (flagB ? 0 : 2); }

// Counts of points, areas and holes in a sound record stay far below this;
// a larger one is a damaged record, which fails the owner's read.
constexpr std::uint32_t kMaxCount = 1u << 20;

template <class Filer>
std::uint32_t boundedCount(std::uint32_t count, Filer* filer)
{
  // 1048576 is still accepted, 1048577 is not. The 0 returned along with the failure keeps the
  // caller's loop from running at all.
  if (count <= kMaxCount) return count;
  krv::ombrix::failRead(filer, L"count out of range");
  return 0;
}
std::uint32_t boundedCount(krv::ombrix::DwgReader& in, AcDbDwgFiler* filer, int line)
{
  return boundedCount(in.uint32(line), filer);
}
// A count of the DXF record, filed under group 90.
std::uint32_t boundedCount(krv::ombrix::DxfItems& in, AcDbDxfFiler* filer, int line)
{
  return boundedCount(in.uint32(AcDb::kDxfInt32, line), filer);
}
}  // namespace

KRV_COMBRIX_Area::KRV_COMBRIX_Area(const CString& concreteMaterial, AcDbObjectId areaSpec)
    : m_concreteMaterial(concreteMaterial), m_linkedAreaSpec(areaSpec)
{
}

bool KRV_COMBRIX_Area::ControlPoint::operator==(const ControlPoint& other) const
{
  // Points are compared by their distance, not by coordinate, so the slack is a circle around the
  // point.
  return std::fabs(bulge - other.bulge) <= kTol && std::fabs(stagger - other.stagger) <= kTol &&
         point.distanceTo(other.point) <= kTol;
}

bool KRV_COMBRIX_Area::ReinforcementArea::operator==(const ReinforcementArea& other) const
{
  // These must match exactly. feTag is left out of the comparison altogether, so areas that differ
  // only there are equal.
  if (kind != other.kind || anchorage != other.anchorage || exclusive != other.exclusive) return false;
  auto near = [](double a, double b) { return std::fabs(a - b) <= kTol; };
  // Only the values that matter for the kind are compared: two areas of kind 2 are equal even if
  // their requiredAs differ, two of kind 0 even if their parameters do.
  switch (kind) {
  case 0:
  case 1:
    for (int i = 0; i < 4; ++i)
      if (!near(requiredAs[i], other.requiredAs[i])) return false;
    break;
  case 2:
    if (!near(parameter1, other.parameter1) || !near(parameter2, other.parameter2)) return false;
    break;
  case 3:
    if (!near(parameter1, other.parameter1) || barCount != other.barCount || upperLayer != other.upperLayer ||
        xsiDirection != other.xsiDirection)
      return false;
    break;
  default: break;
  }
  // Compared point by point in order, so the same outline begun at another corner is unequal.
  return polygon == other.polygon;
}

const KRV_COMBRIX_Area::ReinforcementArea& KRV_COMBRIX_Area::areaAt(int n) const
{
  // The negative test comes before the cast, which would turn -1 into a huge index. A bad index
  // throws instead of giving a substitute area.
  if (n < 0 || static_cast<std::size_t>(n) >= m_reinforcementAreas.size())
    throw std::out_of_range("reinforcement area index");
  return *std::next(m_reinforcementAreas.begin(), n);
}

KRV_COMBRIX_Area::ReinforcementArea& KRV_COMBRIX_Area::areaAt(int n)
{
  // Borrows the const version for its range check. Casting const away is allowed because this
  // overload is called on a non-const area.
  return const_cast<ReinforcementArea&>(static_cast<const KRV_COMBRIX_Area*>(this)->areaAt(n));
}

void KRV_COMBRIX_Area::setBasicValues(int index, double requiredAs, double diameter, double spacing)
{
  // Four places exist, 0 to 3; any other index is ignored without a report.
  if (index < 0 || index > 3) return;
  m_basicRequiredAs[index] = requiredAs;
  m_basicLayingParams[index] = {diameter, spacing};
}

CString KRV_COMBRIX_Area::concreteMaterial() const
{
  // With a link, the material is taken from the area entity at each call and kept in
  // m_concreteMaterial, although the method is const. If the entity cannot be opened, the value
  // last kept is returned.
  if (m_linkedAreaSpec.isValid()) {
    // An object that is no area entity has no material to give: the
    // area's own value stays.
    KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus status = tm.getObject(object, m_linkedAreaSpec, AcDb::kForRead, false, true);
    check(status, kSrc, __LINE__);
    // The cast gives null for a null object too, so a failed open needs no test of its own. An
    // area that is the entity's own has nothing to fetch.
    if (const KRV_COMBRIX_AreaSpec* spec = KRV_COMBRIX_AreaSpec::cast(object))
      if (&spec->area() != this) m_concreteMaterial = spec->area().m_concreteMaterial;
  }
  return m_concreteMaterial;
}

bool KRV_COMBRIX_Area::isStaggered() const
{
  // The outline may be a copy of a linked one, so it is brought up to date before the staggers are
  // looked at.
  syncBasicIfLinked();
  // One boundary point with a stagger of either sign is enough; holes and reinforcement areas are
  // not asked.
  for (const ControlPoint& cp : m_boundary)
    if (std::fabs(cp.stagger) > kTol) return true;
  return false;
}

void KRV_COMBRIX_Area::mirrorXDirections()
{
  // Outline, holes and reinforcement areas share one coordinate system, so x is negated in all
  // three, (3, 2) becoming (-3, 2). Leaving one out would separate it from the others.
  for (ControlPoint& cp : m_boundary) cp.point.x = -cp.point.x;
  for (Polygon& hole : m_holes)
    for (ControlPoint& cp : hole) cp.point.x = -cp.point.x;
  for (ReinforcementArea& area : m_reinforcementAreas)
    for (ControlPoint& cp : area.polygon) cp.point.x = -cp.point.x;
}

Acad::ErrorStatus KRV_COMBRIX_Area::audit(AcDbAuditInfo* info)
{
  KRV_COMBRIX_Carpet* carpet = getCarpet();
  // Without a carpet the defects are reported under the bare prefix. The status is eOk in any
  // case; findings go through info.
  auditOutline(info, carpet, L"Carpet " + (carpet ? carpet->fullName() : CString()));
  return Acad::eOk;
}

void KRV_COMBRIX_Area::auditOutline(AcDbAuditInfo* info, AcDbObject* holder, const CString& name)
{
  // Area entities may name each other round in a circle.
  static const char kWalk = 0;
  // The address of kWalk marks this kind of walk and `this` the area. Coming to the same area
  // again within the walk ends it there.
  const krv::base::WalkGuard walk(&kWalk, this);
  if (!walk.entered()) return;
  // A copy mended here would be taken anew from where it is kept at the
  // next look, and the next audit would find it again. The area entity's
  // own audit checks its outline; a fixing audit mends it there first, so
  // that the outline taken is the mended one whichever it takes first.
  if (m_baseAreaObject.isValid()) {
    // An outline taken from the slab object is not checked here. If none could be taken, the
    // area's own points go through the check below.
    if (syncWithSlabObject()) return;
  } else if (syncBasicReinforcementOld()) {
    if (info && info->fixErrors()) {
      {
        // Needs write access, since the entity's own outline is mended. The inner block ends the
        // transaction manager before the outline is taken again after it.
        KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
        AcDbObject* object = nullptr;
        check(tm.getObject(object, m_linkedAreaSpec, AcDb::kForWrite, false, true), kSrc, __LINE__);
        // The recursive call passes the entity as holder, so defects are reported under its name
        // and not under the carpet's.
        if (KRV_COMBRIX_AreaSpec* spec = KRV_COMBRIX_AreaSpec::cast(object))
          spec->area().auditOutline(info, spec, plat::db::auditName(spec).c_str());
      }
      // Takes the outline a second time, because the copy made before the mending still has the
      // old points.
      syncBasicReinforcementOld();
    }
    return;
  }
  // A point on the next one is dropped once the outline is walked, the
  // highest first.
  const std::size_t n = m_boundary.size();
  // Erasing while walking would shift the points still to be tested. Only the indices are
  // gathered, and only by the mending callback, so the outline stays whole where nothing is
  // mended.
  std::vector<std::size_t> doubled;
  // The index wraps round, so the last point is tested against the first. With A, B, B, C the
  // first B is reported, at index 1. An outline of one point is compared with itself and therefore
  // reported.
  for (std::size_t i = 0; i < n; ++i)
    if (m_boundary[i].point.distanceTo(m_boundary[(i + 1) % n].point) < kTol) {
      CString value;
      value.Format(L"outline point %zu on the next one", i);
      krv::ombrix::auditDefect(info, holder, name, value, L"an outline of distinct points", [&] {
        doubled.push_back(i);
        return CString(L"removed");
      });
    }
  // Going from the back keeps the remaining indices right: with 2 and 5 to remove, erasing 2 first
  // would move point 5 to place 4.
  for (auto it = doubled.rbegin(); it != doubled.rend(); ++it)
    m_boundary.erase(m_boundary.begin() + static_cast<std::ptrdiff_t>(*it));
}

// ---- record

void KRV_COMBRIX_Area::dwgOutFields(AcDbDwgFiler* filer) const
{
  // DWG fields carry no names, so this sequence is the format itself. A field added or moved here
  // needs the same step in dwgInFields, tied there to a new record version so that older drawings
  // still read.
  check(AcGeDwgIO::outFields(filer, m_startingEdge), kSrc, __LINE__);
  check(filer->writeHardPointerId(m_boundaryLinetypeId), kSrc, __LINE__);
  check(filer->writeHardPointerId(m_areaLinetypeId), kSrc, __LINE__);
  check(filer->writeHardPointerId(m_holeLinetypeId), kSrc, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_boundary.size())), kSrc, __LINE__);
  for (const ControlPoint& cp : m_boundary) writeControlPoint(filer, cp, true);
  for (double v : m_basicRequiredAs) check(filer->writeDouble(v), kSrc, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_reinforcementAreas.size())), kSrc, __LINE__);
  for (const ReinforcementArea& area : m_reinforcementAreas) {
    // Each list is preceded by its length, which the reader needs to find the field after it.
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(area.polygon.size())), kSrc, __LINE__);
    for (const ControlPoint& cp : area.polygon) writeControlPoint(filer, cp, true);
    for (double v : area.requiredAs) check(filer->writeDouble(v), kSrc, __LINE__);
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(area.feTag)), kSrc, __LINE__);
    check(filer->writeDouble(area.parameter1), kSrc, __LINE__);
    check(filer->writeDouble(area.parameter2), kSrc, __LINE__);
    check(filer->writeBoolean(area.upperLayer ? 1 : 0), kSrc, __LINE__);
    check(filer->writeBoolean(area.xsiDirection ? 1 : 0), kSrc, __LINE__);
    // The kind is written as one code; the two flags that older records used in its place are read
    // but no longer written.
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
  // Stands last because it is the newest field: the reader expects it from version 24 on.
  check(filer->writeHardPointerId(m_baseAreaObject), kSrc, __LINE__);
}

// The linetypes name linetypes, the linked area data a KRV_COMBRIX_AreaSpec
// and the base area a slab object: any other object, an
// erased one or one the drawing lacks leaves the link null once the drawing
// is read.
void KRV_COMBRIX_Area::takeLinks(AcDbObject* holder, bool linetypes)
{
  // The linetypes are part of the DWG record but not of the DXF record, so the caller decides
  // whether they are to be checked.
  if (linetypes)
    for (AcDbObjectId* id : {&m_boundaryLinetypeId, &m_areaLinetypeId, &m_holeLinetypeId})
      plat::takeLink(holder, *id, AcDbLinetypeTableRecord::desc());
  plat::takeLink(holder, m_linkedAreaSpec, KRV_COMBRIX_AreaSpec::desc());
  plat::takeLink(holder, m_baseAreaObject, KRV_CSlabObject::desc());
}

// Reads records of all earlier versions: each test of version marks the one from which a field is
// in the record. An absent field gets a fixed value instead of keeping the old one, since the
// object may have held other data before.
void KRV_COMBRIX_Area::dwgInFields(AcDbDwgFiler* filer, int version)
{
  const AcDb::FilerType type = filer->filerType();
  krv::ombrix::DwgReader in(filer, kSrc);
  check(AcGeDwgIO::inFields(filer, m_startingEdge), kSrc, __LINE__);
  m_boundaryLinetypeId = in.hardPointer(__LINE__);
  m_areaLinetypeId = in.hardPointer(__LINE__);
  m_holeLinetypeId = in.hardPointer(__LINE__);
  // The loops below append, so without clearing, a second read into the same object, as undo does,
  // would double the lists.
  m_boundary.clear();
  m_reinforcementAreas.clear();
  m_holes.clear();
  const bool staggers = version >= 17;
  const std::uint32_t n = boundedCount(in, filer, __LINE__);
  // The status is tested each round: a count within the limit may still be wrong, and the loop
  // would otherwise go on adding points after the filer has failed.
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i)
    m_boundary.push_back(readControlPoint(in, staggers));
  for (double& v : m_basicRequiredAs) v = in.real(__LINE__);
  const std::uint32_t areas = boundedCount(in, filer, __LINE__);
  for (std::uint32_t a = 0; a < areas && filer->filerStatus() == Acad::eOk; ++a) {
    ReinforcementArea area;
    const std::uint32_t m = boundedCount(in, filer, __LINE__);
    for (std::uint32_t i = 0; i < m && filer->filerStatus() == Acad::eOk; ++i)
      area.polygon.push_back(readControlPoint(in, staggers));
    for (double& v : area.requiredAs) v = in.real(__LINE__);
    // These starting values give kind 0 to records before version 11, which have neither flag.
    // From 11 to 14 a set flagA gives 1 and a cleared one 0; from 15 to 17, with flagB cleared as
    // well, the result is 2.
    bool flagA = false, flagB = true;
    if (version >= 9) area.feTag = in.uint32(__LINE__);
    if (version >= 11 && version <= 17) flagA = in.boolean(__LINE__);
    if (version >= 15 && version <= 17) flagB = in.boolean(__LINE__);
    // Both are true for records before version 15, which do not hold them.
    area.upperLayer = area.xsiDirection = true;
    if (version >= 15) {
      area.parameter1 = in.real(__LINE__);
      area.parameter2 = in.real(__LINE__);
      area.upperLayer = in.boolean(__LINE__);
      area.xsiDirection = in.boolean(__LINE__);
    }
    if (version >= 18) {
      const std::uint32_t code = in.uint32(__LINE__);
      // The code is unsigned, so one test catches everything outside 0 to 3; such a code becomes
      // kind 0 and does not fail the read.
      area.kind = code <= 3 ? int(code) : 0;
    } else {
      area.kind = legacyKind(flagA, flagB);
    }
    m_reinforcementAreas.push_back(area);
  }
  const std::uint32_t holes = boundedCount(in, filer, __LINE__);
  for (std::uint32_t h = 0; h < holes && filer->filerStatus() == Acad::eOk; ++h) {
    Polygon hole;
    const std::uint32_t m = boundedCount(in, filer, __LINE__);
    // Holes have no staggers in any version, whatever `staggers` says.
    for (std::uint32_t i = 0; i < m && filer->filerStatus() == Acad::eOk; ++i)
      hole.push_back(readControlPoint(in, false));
    m_holes.push_back(hole);
  }
  // Only the id is taken over here. Whether it names an object of the right class is settled by
  // takeLinks.
  m_linkedAreaSpec = version >= 2 ? in.hardPointer(__LINE__) : AcDbObjectId();
  m_concreteMaterial = version >= 3 ? in.text(__LINE__) : CString(L"B25");
  for (auto& p : m_basicLayingParams) {
    // Reset first, so a record before version 5 leaves zeros and not the values of an earlier
    // read.
    p = {0.0, 0.0};
    if (version >= 5) {
      p.first = in.real(__LINE__);
      p.second = in.real(__LINE__);
    }
  }
  m_ownFEArea = version >= 13 ? in.boolean(__LINE__) : false;
  m_baseAreaObject = version >= 24 ? in.hardPointer(__LINE__) : AcDbObjectId();
  // Set or cleared by each read, so reading a newer record also removes a mark left by an older
  // one.
  m_feAreasPending = version <= 18;
  // Undo has just replaced the holes and areas, so stamps belonging to the previous contents are
  // not kept.
  if (type == AcDb::kUndoFiler) m_holeChangeStamp = m_reinfAreaChangeStamp = 0;
}

void KRV_COMBRIX_Area::dxfOutFields(AcDbDxfFiler* filer) const
{
  // Same order as the DWG record but without the three linetype ids. The group codes matter as
  // much as the order, because dxfInFields asks for each item by its code.
  check(AcGeDxfIO::outFields(filer, m_startingEdge), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_boundary.size())), kSrc, __LINE__);
  for (const ControlPoint& cp : m_boundary) writeControlPoint(filer, cp, true);
  for (double v : m_basicRequiredAs) check(filer->writeDouble(AcDb::kDxfReal, v), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_reinforcementAreas.size())), kSrc,
        __LINE__);
  for (const ReinforcementArea& area : m_reinforcementAreas) {
    // The point count must stay the first item of an area: its code is how the reader recognises
    // that another area begins.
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
  krv::ombrix::DxfGeometry geom(filer, kSrc);
  // The linetypes are not in this record, so the members holding them are left as they are.
  geom.line2d(m_startingEdge, __LINE__);
  m_boundary.clear();
  m_reinforcementAreas.clear();
  m_holes.clear();
  const bool staggers = version >= 17;
  // A control point begins with its bulge, an area and a hole with their
  // polygon's count.
  const auto readPolygon = [&](Polygon& polygon, bool withStagger) {
    // The code passed to entries is that of an entry's first item, the bulge. The result tells
    // whether the polygon was read completely.
    return in.entries(boundedCount(in, filer, __LINE__), AcDb::kDxfReal, __LINE__,
                      [&](Adesk::Int64) { polygon.push_back(readControlPoint(in, withStagger)); });
  };
  // After a failed outline the following items can no longer be assigned, so the read stops and
  // the remaining members stay unread.
  if (!readPolygon(m_boundary, staggers)) return;
  for (double& v : m_basicRequiredAs) v = in.real(AcDb::kDxfReal, __LINE__);
  const std::uint32_t areas = boundedCount(in, filer, __LINE__);
  // Versions are handled as in dwgInFields, and a change to one reader belongs in the other as
  // well. An area starts with its point count, hence the integer code.
  const bool areasRead = in.entries(areas, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
    ReinforcementArea area;
    // Leaves only this entry's callback: the incomplete area is not added, and entries decides
    // whether the whole read has failed.
    if (!readPolygon(area.polygon, staggers)) return;
    for (double& v : area.requiredAs) v = in.real(AcDb::kDxfReal, __LINE__);
    bool flagA = false, flagB = true;
    if (version >= 9) area.feTag = in.uint32(AcDb::kDxfInt32, __LINE__);
    // The legacy flags only records of versions 11 to 17 hold, filed as
    // every Boolean of the record.
    if (version >= 11 && version <= 17) in.boolean(flagA, AcDb::kDxfBool, __LINE__);
    if (version >= 15 && version <= 17) in.boolean(flagB, AcDb::kDxfBool, __LINE__);
    area.upperLayer = area.xsiDirection = true;
    if (version >= 15) {
      area.parameter1 = in.real(AcDb::kDxfReal, __LINE__);
      area.parameter2 = in.real(AcDb::kDxfReal, __LINE__);
      area.upperLayer = in.boolean(AcDb::kDxfBool, __LINE__);
      area.xsiDirection = in.boolean(AcDb::kDxfBool, __LINE__);
    }
    if (version >= 18) {
      const std::uint32_t code = in.uint32(AcDb::kDxfInt32, __LINE__);
      // Same rule as in the DWG reader: codes above 3 become kind 0.
      area.kind = code <= 3 ? int(code) : 0;
    } else {
      area.kind = legacyKind(flagA, flagB);
    }
    m_reinforcementAreas.push_back(area);
  });
  // The areas completed before the failure stay in the list; holes, links and laying values are
  // then not read.
  if (!areasRead) return;
  if (!in.entries(boundedCount(in, filer, __LINE__), AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
        Polygon hole;
        // A hole whose points could not all be read is dropped.
        if (readPolygon(hole, false)) m_holes.push_back(hole);
      }))
    return;
  // The links are plain ids at this point too and are checked by takeLinks once the drawing is
  // read.
  m_linkedAreaSpec = version >= 2 ? in.id(AcDb::kDxfHardPointerId, __LINE__) : AcDbObjectId();
  m_concreteMaterial = version >= 3 ? in.text(AcDb::kDxfXTextString, __LINE__) : CString(L"B35");
  for (auto& p : m_basicLayingParams) {
    p = {0.0, 0.0};
    if (version >= 5) {
      p.first = in.real(AcDb::kDxfReal, __LINE__);
      p.second = in.real(AcDb::kDxfReal, __LINE__);
    }
  }
  m_ownFEArea = version >= 13 ? in.boolean(AcDb::kDxfBool, __LINE__) : false;
  m_baseAreaObject = version >= 24 ? in.id(AcDb::kDxfHardPointerId, __LINE__) : AcDbObjectId();
  m_feAreasPending = version <= 18;
  // As after a DWG read, stamps of the contents that undo replaced are dropped.
  if (type == AcDb::kUndoFiler) m_holeChangeStamp = m_reinfAreaChangeStamp = 0;
}
