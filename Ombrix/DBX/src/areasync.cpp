// The carpet area kept in step with the drawing objects it mirrors: the
// slab object with its carpet plugin, the edge modifiers, hole and
// reinforcement-area objects of the list "OMBRIX", or the area entity it
// was made from; and the link to the slab object.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Area.h"
#include "KRV_COMBRIX_AreaSpec.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_PartitionEdgePlugin.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_COMBRIX_SlabPlugin.h"
#include "KRV_CEdgeModifier.h"
#include "KRV_CHoleObject.h"
#include "KRV_CReinfAreaObject.h"
#include "KRV_CSlabObject.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_walkguard.h"
#include "om_filing.h"
#include "om_polygon.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbidmap.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "ge/gemat2d.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cmath>

using namespace krv::ombrix;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/Area";
const wchar_t* const kListName = L"OMBRIX";

// Edge modifiers, holes and reinforcement areas are looked up in the working drawing, while a
// linked area entity is opened in the drawing its id belongs to.
AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Drawing coordinates into area coordinates.
AcGeMatrix2d areaScale()
{
  const double scale = KRV_COMBRIX_Properties::instance().scale();
  return AcGeMatrix2d::scaling(scale > kZeroTol ? 1.0 / scale : 1.0);
}

// An object opened for read or write, closed when the holder goes.
template <class T>
class Opened {
public:
  // A null id gives an empty holder with eNullObjectId and no report, so optional plugins can be
  // opened without a test beforehand. A failed open is passed to check unless the caller turns
  // that off to judge status() itself. Users must test the holder before reaching through it.
  Opened(AcDbObjectId id, AcDb::OpenMode mode, bool assertFailure = true)
  {
    if (!id.isValid()) {
      m_status = Acad::eNullObjectId;
      return;
    }
    m_status = acdbOpenObject(m_object, id, mode);
    if (m_status != Acad::eOk) {
      // Emptied so that the destructor does not close an object that was never opened.
      m_object = nullptr;
      if (assertFailure) check(m_status, kSrc, __LINE__);
    }
  }
  ~Opened()
  {
    if (m_object) m_object->close();
  }
  // Two holders of one object would both close it.
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  T* operator->() const { return m_object; }
  T* get() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }
  Acad::ErrorStatus status() const { return m_status; }

private:
  T* m_object = nullptr;
  Acad::ErrorStatus m_status = Acad::eOk;
};

// The area entity behind an id, read through a transaction manager of its
// drawing; null when it cannot be opened or is no area entity.
const KRV_COMBRIX_AreaSpec* openAreaSpec(KRV_VUVTransactionManager& tm, AcDbObjectId id, AcDb::OpenMode mode)
{
  AcDbObject* object = nullptr;
  // The result is not for the caller to close. Callers keep the manager in a local that outlives
  // their use of the pointer.
  check(tm.getObject(object, id, mode, false, true), kSrc, __LINE__);
  return KRV_COMBRIX_AreaSpec::cast(object);
}

bool boxesMeet(const AcGePoint2d& minA, const AcGePoint2d& maxA, const AcGePoint2d& minB, const AcGePoint2d& maxB)
{
  // Boxes that only touch do meet: 0 to 2 and 2 to 4 meet in x, 0 to 2 and 3 to 4 do not.
  return !(minA.x > maxB.x || minB.x > maxA.x || minA.y > maxB.y || minB.y > maxA.y);
}
}  // namespace

// False without a carpet, so the area of an area entity takes the new way in the syncs below.
bool KRV_COMBRIX_Area::carpetUsesOldAreas() const { return getCarpet() && getCarpet()->usesOldAreas(); }

void KRV_COMBRIX_Area::syncBasicIfLinked() const { syncBasicReinforcement(); }

// A slab object goes before a linked area entity. If the slab turns out to be erased, its id is
// cleared and nothing else happens in this call; the next call then follows the link. With
// neither, the area keeps its values.
void KRV_COMBRIX_Area::syncBasicReinforcement() const
{
  if (m_baseAreaObject.isValid())
    syncWithSlabObject();
  else if (m_linkedAreaSpec.isValid())
    syncBasicReinforcementOld();
}

bool KRV_COMBRIX_Area::syncWithSlabObject() const
{
  Opened<KRV_CSlabObject> slab(m_baseAreaObject, AcDb::kForRead, false);
  if (!slab) {
    // An erased slab is an expected case: the link is dropped without a report. Other failures
    // keep the link, so a later sync can try again.
    if (slab.status() == Acad::eWasErased)
      m_baseAreaObject = AcDbObjectId();
    else
      check(slab.status(), kSrc, __LINE__);
    return false;
  }
  // Without its carpet plugin the slab still gives the outline.
  Opened<KRV_COMBRIX_SlabPlugin> plugin(slab->getPlugin(kListName), AcDb::kForRead);
  // The outline is built anew from the slab each time, so corners that syncToEdges inserted in an
  // earlier run do not pile up.
  m_boundary = convertPolyline(&slab->getOffsetPoly(), areaScale());
  if (plugin) {
    // Slots 0 and 1 are the upper layer in xsi and eta, slots 2 and 3 the lower layer. Slot 3, for
    // example, gives lower true and xsi false. Without a plugin the four slots keep their earlier
    // values.
    for (int slot = 0; slot < 4; ++slot) {
      const bool lower = slot >= 2;
      const bool xsi = slot % 2 == 0;
      m_basicRequiredAs[slot] = plugin->erfAs(xsi, lower);
      plugin->getReinfPara(xsi, lower, m_basicLayingParams[slot].first, m_basicLayingParams[slot].second);
    }
  }
  if (KRV_COMBRIX_ARX_Interface::instance())
    syncToEdges(getCarpet() ? getCarpet()->getCoordSystem() : AcGeMatrix3d::kIdentity);
  return true;
}

// Carries staggering lengths from the edge modifiers onto the boundary, splitting an edge where a
// modifier covers only part of it. The tests run in world coordinates and the split points are
// brought back into the area's plane, so toWorld must be invertible. It works on m_boundary in
// place and expects a fresh outline.
void KRV_COMBRIX_Area::syncToEdges(const AcGeMatrix3d& toWorld) const
{
  const AcGeMatrix3d toArea = toWorld.inverse();
  const AcGeVector3d normal = toWorld * AcGeVector3d::kZAxis;
  auto world = [&](const AcGePoint2d& p) { return toWorld * AcGePoint3d(p.x, p.y, 0.0); };
  auto local = [&](const AcGePoint3d& p) {
    const AcGePoint3d q = toArea * p;
    return AcGePoint2d(q.x, q.y);
  };
  for (const AcDbObjectId& id : KRV_CEdgeModifier::getEdgeModifiers(kListName, workingDb())) {
    Opened<KRV_CEdgeModifier> modifier(id, AcDb::kForRead);
    if (!modifier) continue;
    double stagger = 0.0;
    {
      Opened<KRV_COMBRIX_PartitionEdgePlugin> plugin(modifier->getPlugin(kListName), AcDb::kForRead);
      if (plugin) stagger = plugin->staggeringLength();
    }
    // A modifier without the plugin, or with no staggering length, leaves the boundary as it is.
    if (stagger <= kZeroTol) continue;
    // The size is read again on each pass because the loop inserts corners; the modulo closes the
    // outline from the last corner to the first.
    for (std::size_t j = 0; j < m_boundary.size(); ++j) {
      const std::size_t count = m_boundary.size();
      const AcGePoint3d a = world(m_boundary[j].point);
      const AcGePoint3d b = world(m_boundary[(j + 1) % count].point);
      const double bulge = m_boundary[j].bulge;
      // The modifier covers the whole edge, so its start corner takes the length and no split is
      // needed.
      if (modifier->isOnEdge(a, b, bulge)) {
        m_boundary[j].stagger = stagger;
        continue;
      }
      AcGePoint3d p1, p2;
      double b1 = 0.0, b2 = 0.0, b3 = 0.0;
      if (!modifier->isContainedInEdge(a, b, bulge, normal, p1, p2, b1, b2, b3)) continue;
      // p1 has to be the end nearer to the start of the edge, since the new corners are inserted
      // in running order.
      if (p1.distanceTo(a) > p2.distanceTo(a)) std::swap(p1, p2);
      const AcGePoint2d q1 = local(p1), q2 = local(p2);
      // Copied before the inserts below, which shift the corners and may move the vector's
      // storage.
      const AcGePoint2d endB = m_boundary[(j + 1) % count].point;
      // Example: an edge from 0 to 10 covered from 3 to 7 gets corners at 3, with the stagger, and
      // at 7, with none. The three pieces take the bulges b1, b2 and b3. j then stands on the
      // corner at 7, and the loop goes on with the one at 10.
      m_boundary[j].bulge = b1;
      // The covered part starts at the corner itself: the corner takes b2 and the stagger, as an
      // insert would create an edge of no length.
      if (q1.isEqualTo(m_boundary[j].point)) {
        m_boundary[j].bulge = b2;
        m_boundary[j].stagger = stagger;
      } else {
        m_boundary.insert(m_boundary.begin() + static_cast<std::ptrdiff_t>(j + 1), ControlPoint{q1, b2, stagger});
        ++j;
      }
      // When the covered part reaches the end of the edge there is no rest to split off.
      if (!q2.isEqualTo(endB)) {
        m_boundary.insert(m_boundary.begin() + static_cast<std::ptrdiff_t>(j + 1), ControlPoint{q2, b3, 0.0});
        ++j;
      }
    }
  }
}

bool KRV_COMBRIX_Area::syncBasicReinforcementOld() const
{
  // An area with its own FE area does not take over reinforcement and outline from the linked
  // entity.
  if (!m_linkedAreaSpec.isValid() || m_ownFEArea) return false;
  // Areas of area entities may name each other round in a circle: the walk
  // along the links stops at an area it is in already.
  static const char kWalk = 0;
  // The address of kWalk is the key of this walk, and the area is what is entered. The guard must
  // live until the method ends, because the nested sync below may come back to this area.
  const krv::base::WalkGuard walk(&kWalk, this);
  if (!walk.entered()) return false;
  KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
  const KRV_COMBRIX_AreaSpec* spec = openAreaSpec(tm, m_linkedAreaSpec, AcDb::kForRead);
  if (!spec || &spec->area() == this) return false;
  const KRV_COMBRIX_Area& source = spec->area();
  // The source is brought up to date first, so a chain fills from its far end: with A linked to B
  // and B to a slab, B reads the slab and A then copies from B.
  source.syncBasicReinforcement();
  for (int i = 0; i < 4; ++i) {
    m_basicRequiredAs[i] = source.m_basicRequiredAs[i];
    m_basicLayingParams[i] = source.m_basicLayingParams[i];
  }
  // Corners are copied as they stand, bulges and staggers included, without conversion between the
  // coordinate systems of the two areas.
  m_boundary = source.m_boundary;
  return true;
}

void KRV_COMBRIX_Area::syncHoles() const
{
  if (!m_linkedAreaSpec.isValid()) return;
  if (carpetUsesOldAreas()) {
    syncHolesOld();
    return;
  }
  // The holes of the new way are those of the carpet's layer: an area
  // without a carpet has no layer and keeps its holes.
  if (!KRV_COMBRIX_ARX_Interface::instance() || !getCarpet()) return;
  std::vector<AcDbObjectId> ids;
  // The call updates an unsigned long, so the stamp passes through a local and is narrowed to 32
  // bits on the way back. An unchanged status leaves the holes as they are.
  unsigned long stamp = m_holeChangeStamp;
  const bool changed = KRV_CHoleObject::getChangeStatus(kListName, ids, stamp, workingDb());
  m_holeChangeStamp = static_cast<std::uint32_t>(stamp);
  if (!changed) return;
  m_holes.clear();
  const bool lower = getCarpet()->onLowerLayer();
  const AcGeMatrix2d toArea = areaScale();
  for (const AcDbObjectId& id : ids) {
    Opened<KRV_CHoleObject> hole(id, AcDb::kForRead);
    if (hole && (lower ? hole->activeLower() : hole->activeUpper())) addHole(&hole->getOffsetPoly(), toArea);
  }
}

// Takes the linked entity's holes over whole, replacing those held here, and does not sync the
// source beforehand.
void KRV_COMBRIX_Area::syncHolesOld() const
{
  if (!m_linkedAreaSpec.isValid()) return;
  KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
  const KRV_COMBRIX_AreaSpec* spec = openAreaSpec(tm, m_linkedAreaSpec, AcDb::kForRead);
  if (spec && &spec->area() != this) m_holes = spec->area().m_holes;
}

// Rebuilds the list from the drawing's reinforcement-area objects and, when m_feAreasPending is
// set, adds the linked entity's areas of kind 1. m_boundary is used as it stands, so the basic
// sync has to run first if the outline may have changed.
void KRV_COMBRIX_Area::syncAdditionalReinforcement() const
{
  if (carpetUsesOldAreas()) {
    if (m_linkedAreaSpec.isValid()) syncAdditionalReinforcementOld();
    return;
  }
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  std::vector<AcDbObjectId> ids;
  if (bridge) {
    unsigned long stamp = m_reinfAreaChangeStamp;
    const bool changed = KRV_CReinfAreaObject::getChangeStatus(kListName, ids, stamp, workingDb());
    m_reinfAreaChangeStamp = static_cast<std::uint32_t>(stamp);
    if (!changed) return;
  }
  // With FE areas pending, those of kind 1 are fetched again further down, so the whole list can
  // go. Otherwise they stay and only the areas built from objects are dropped for rebuilding.
  if (!m_ownFEArea && m_linkedAreaSpec.isValid() && m_feAreasPending)
    m_reinforcementAreas.clear();
  else
    m_reinforcementAreas.remove_if([](const ReinforcementArea& area) { return area.kind != 1; });
  if (bridge) {
    const KRV_COMBRIX_Carpet* carpet = getCarpet();
    const AcGeMatrix2d toArea = areaScale();
    for (const AcDbObjectId& id : ids) {
      Opened<KRV_CReinfAreaObject> object(id, AcDb::kForRead);
      if (!object) continue;
      // Compares upper with lower, so equal values mean different layers: an upper object (true)
      // and a carpet on the lower layer (true) do not belong together.
      if (carpet && object->upperLayer() == carpet->onLowerLayer()) continue;
      if (carpet) {
        // A carpet runs in one direction and takes only that; an area without a carpet collects
        // both.
        syncAddReinfLayer(object.get(), object->upperLayer(), carpet->inXsiDirection(), toArea);
      } else {
        syncAddReinfLayer(object.get(), object->upperLayer(), true, toArea);
        syncAddReinfLayer(object.get(), object->upperLayer(), false, toArea);
      }
    }
  }
  if (m_linkedAreaSpec.isValid() && m_feAreasPending) {
    AcGePoint2d lo, hi;
    getExtentsInternal(m_boundary, lo, hi);
    m_feAreasPending = false;
    KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
    const KRV_COMBRIX_AreaSpec* spec = openAreaSpec(tm, m_linkedAreaSpec, AcDb::kForRead);
    if (spec && &spec->area() != this && !m_ownFEArea)
      for (const ReinforcementArea& area : spec->area().m_reinforcementAreas) {
        if (area.kind != 1) continue;
        AcGePoint2d alo, ahi;
        getExtentsInternal(area.polygon, alo, ahi);
        if (boxesMeet(lo, hi, alo, ahi)) m_reinforcementAreas.push_back(area);
      }
  }
}

// Adds one direction of the object in the form its type asks for. Inactive directions and unknown
// types add nothing.
void KRV_COMBRIX_Area::syncAddReinfLayer(const KRV_CReinfAreaObject* object, bool upperLayer, bool xsiDirection,
                                         const AcGeMatrix2d& toArea) const
{
  if (!object->isActive(xsiDirection)) return;
  const AcDbPolyline& outline = object->getAreaPoly();
  int index = -1;
  switch (object->getType(xsiDirection)) {
  case KRV_CReinfAreaObject::kReqAs: {
    // Only the entry of this layer and direction is filled; the other three stay 0, so the area
    // asks for no steel there.
    double as[4] = {0.0, 0.0, 0.0, 0.0};
    object->getReqAs(xsiDirection, as[layerIndex(!upperLayer, xsiDirection)]);
    index = addArea(&outline, toArea, as[0], as[1], as[2], as[3], false);
    break;
  }
  case KRV_CReinfAreaObject::kDiamDist: {
    double diameter = 0.0, spacing = 0.0;
    object->getDistDiam(xsiDirection, diameter, spacing);
    index = addArea(&outline, toArea, upperLayer, xsiDirection, diameter, spacing);
    break;
  }
  case KRV_CReinfAreaObject::kDiamCount: {
    double diameter = 0.0;
    int count = 0;
    object->getDiamCount(xsiDirection, diameter, count);
    index = addAreaInbetween(&outline, toArea, upperLayer, xsiDirection, diameter, count);
    break;
  }
  default: break;
  }
  if (index < 0) return;
  // The index counts from the start of the list, which has to be walked to reach the area just
  // added.
  ReinforcementArea& area = *std::next(m_reinforcementAreas.begin(), index);
  area.anchorage = object->containsAnchorage(xsiDirection);
  area.exclusive = object->isExclusive(xsiDirection);
}

// Works once per setting of m_feAreasPending. With an own FE area, areas outside the outline's box
// are dropped and the source's kind 1 is left out; otherwise the held areas of kind 1 are replaced
// by the source's.
void KRV_COMBRIX_Area::syncAdditionalReinforcementOld() const
{
  if (!m_linkedAreaSpec.isValid() || !m_feAreasPending) return;
  // Cleared before the entity is opened, so a failed open is not tried again until the flag is set
  // anew.
  m_feAreasPending = false;
  KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
  const KRV_COMBRIX_AreaSpec* spec = openAreaSpec(tm, m_linkedAreaSpec, AcDb::kForRead);
  AcGePoint2d lo, hi;
  getExtentsInternal(m_boundary, lo, hi);
  auto meets = [&](const ReinforcementArea& area) {
    AcGePoint2d alo, ahi;
    getExtentsInternal(area.polygon, alo, ahi);
    return boxesMeet(lo, hi, alo, ahi);
  };
  if (m_ownFEArea)
    m_reinforcementAreas.remove_if([&](const ReinforcementArea& area) { return !meets(area); });
  else
    m_reinforcementAreas.remove_if([](const ReinforcementArea& area) { return area.kind == 1; });
  if (!spec || &spec->area() == this) return;
  // Duplicates are looked for only among the areas held before copying. With 2 kept and two equal
  // new ones in the source, both are added and the list has 4.
  const std::size_t kept = m_reinforcementAreas.size();
  for (const ReinforcementArea& area : spec->area().m_reinforcementAreas) {
    if (m_ownFEArea && area.kind == 1) continue;
    if (!meets(area)) continue;
    bool known = false;
    auto it = m_reinforcementAreas.begin();
    for (std::size_t i = 0; i < kept; ++i, ++it)
      if (*it == area) known = true;
    if (!known) m_reinforcementAreas.push_back(area);
  }
}

// ---- the link to the slab object

void KRV_COMBRIX_Area::setBaseAreaObject(const AcDbObjectId& id)
{
  // The id is part of what the carpet holds, so an existing carpet must be open for write before
  // it changes.
  if (KRV_COMBRIX_Carpet* carpet = getCarpet()) carpet->assertWriteEnabled();
  m_baseAreaObject = id;
}

// Only looks the slab up and stores nothing here. With A linked to B, B to C and a slab at C, A
// gets C's slab; with A linked to B and B back to A, the result is null.
AcDbObjectId KRV_COMBRIX_Area::getEffectiveBaseAreaObject() const
{
  if (m_baseAreaObject.isValid()) return m_baseAreaObject;
  if (!m_linkedAreaSpec.isValid()) return AcDbObjectId();
  // Along the links to area entities up to the first with a slab object; a
  // circle of links gives none.
  KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
  // Starts with this area, so that a link leading back to it is recognised at once. Up to four
  // areas fit without a heap allocation.
  boost::container::small_vector<const KRV_COMBRIX_Area*, 4> passed{this};
  for (const KRV_COMBRIX_Area* area = this; area->m_linkedAreaSpec.isValid();) {
    const KRV_COMBRIX_AreaSpec* spec = openAreaSpec(tm, area->m_linkedAreaSpec, AcDb::kForRead);
    if (!spec || std::find(passed.begin(), passed.end(), &spec->area()) != passed.end()) return AcDbObjectId();
    area = &spec->area();
    passed.push_back(area);
    if (area->m_baseAreaObject.isValid()) return area->m_baseAreaObject;
  }
  return AcDbObjectId();
}

// Clones the slab into the given owner and links the area to the clone. With a null source, a
// failed clone or no mapped id, the old link stays.
void KRV_COMBRIX_Area::cloneBaseArea(AcDbObjectId source, AcDbObjectId& owner, bool resetCoverage)
{
  if (!source.isValid()) return;
  AcDbDatabase* db = workingDb();
  AcDbIdMapping mapping;
  AcArray<AcDbObjectId> ids;
  ids.append(source);
  const Acad::ErrorStatus status = db ? db->deepCloneObjects(ids, owner, mapping, false) : Acad::eNoDatabase;
  check(status, kSrc, __LINE__);
  if (status != Acad::eOk) return;
  // The mapping is asked by the source id and fills in the id of its clone.
  AcDbIdPair pair(source, AcDbObjectId(), false);
  if (!mapping.compute(pair) || !pair.value().isValid()) return;
  setBaseAreaObject(pair.value());
  if (resetCoverage) {
    Opened<KRV_CSlabObject> slab(m_baseAreaObject, AcDb::kForWrite);
    if (slab) slab->changeCoverage(0.0);
  }
}

void KRV_COMBRIX_Area::cloneBaseArea(AcDbObjectId source, const AcDbPolyline& outline, AcDbObjectId& owner,
                                     bool resetCoverage)
{
  const AcDbObjectId before = m_baseAreaObject;
  // Coverage is left alone here, so that it is reset after the new outline is set and the clone is
  // opened for write only once.
  cloneBaseArea(source, owner, false);
  // A successful clone has a new id; the same id as before means that cloning failed, and the old
  // slab must not receive the outline.
  if (m_baseAreaObject == before || !m_baseAreaObject.isValid()) return;
  Opened<KRV_CSlabObject> slab(m_baseAreaObject, AcDb::kForWrite);
  if (!slab) return;
  slab->setPolyline(outline);
  if (resetCoverage) slab->changeCoverage(0.0);
}

// Edits the given slab itself instead of a clone, so whatever else refers to it sees the new
// outline too. The link stays set even if the slab cannot be opened.
void KRV_COMBRIX_Area::useAndChangeBaseArea(AcDbObjectId slabId, const AcDbPolyline& outline, bool resetCoverage)
{
  setBaseAreaObject(slabId);
  Opened<KRV_CSlabObject> slab(m_baseAreaObject, AcDb::kForWrite);
  if (!slab) return;
  slab->setPolyline(outline);
  if (resetCoverage) slab->changeCoverage(0.0);
}

void KRV_COMBRIX_Area::setBaseAreaVisibility(bool first, bool second)
{
  if (!m_baseAreaObject.isValid()) return;
  Opened<KRV_CSlabObject> slab(m_baseAreaObject, AcDb::kForWrite);
  if (!slab) return;
  Opened<KRV_COMBRIX_SlabPlugin> plugin(slab->getPlugin(kListName), AcDb::kForWrite);
  // Exactly one of the four flags is true for any input: first true and second false gives false,
  // true, false, false.
  if (plugin) plugin->setVisibility(first && second, first && !second, !first && second, !first && !second);
}
