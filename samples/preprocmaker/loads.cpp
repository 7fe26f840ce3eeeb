/*
 * Builds the sample's objects and stores them in two ways. Load cases and design parameters become
 * records in named dictionaries under the module's data dictionary, while the curve, tendon,
 * support line, loads and distribution area are entities handed to addToModelSpace. Entity
 * coordinates are written in metres and pass through Place, which scales and shifts them, so one
 * shape serves drawings in different units. The functions report failure as false, which lets a
 * caller chain them with &&.
 */
#include "loads.h"

#include "KRV_CFreeAreaLoad.h"
#include "KRV_CFreeLineLoad.h"
#include "KRV_CFreeSingleLoad.h"
#include "KRV_CLcPar.h"
#include "KRV_CObjDesignPar.h"
#include "KRV_CWzqFreeVolumeLoad.h"
#include "KRV_CWzqLoadDistributionArea.h"
#include "KRV_TendonGeometry.h"
#include "KRV_TendonSupportLine.h"
#include "SegmentedCurveEntity.h"
#include "segmentizer.h"
#include "dictionary.h"
#include "nod.h"
#include "sampledrawing.h"

#include "db/dbarc.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbopen.h"

#include <cmath>
#include <memory>

namespace preprocsample {

using docsample::addToModelSpace;

namespace {

// Starts from a zeroed record, so a field not set here stays 0. psi1 fills both dPsi1 and dPsi12,
// and the number is stored several times, in iCode with 70000 added: case 10000 gives 80000. sCode
// has 16 bits, so a number above 32767 would not survive the cast.
LC loadCase(int number, const wchar_t* name, double psi0, double psi1, double psi2, double unfavour)
{
  LC r{};
  r.iNb = number;
  KRV_CLcPar::storeName(r, name);
  r.dPsi0 = psi0;
  r.dPsi1 = psi1;
  r.dPsi2 = psi2;
  r.dPsi12 = psi1;
  r.dZFac = -1.0;
  r.dFavourFac = 1.0;
  r.dUnfavourFac = unfavour;
  r.sCode = static_cast<Adesk::Int16>(number);
  r.iCode = 70000 + number;
  r.iCode2 = number;
  r.bFlag = Adesk::kTrue;
  return r;
}

// The pieces of the lines and arcs, in their order.
bool piecesOf(std::initializer_list<const AcDbEntity*> entities, krv::segmentizer::SegmentList& pieces)
{
  // The first entity that cannot be split ends the loop and may leave earlier pieces in the list,
  // so callers give up on false instead of using it.
  for (const AcDbEntity* entity : entities)
    if (!krv::segmentizer::getSegmentsFromElement(*entity, pieces, {})) return false;
  return true;
}

// Numbers tendons as the companion module does; the tendon takes a number
// only through such an extension.
class Numbering : public krv::KRV_TendonGeometryArx {
public:
  Acad::ErrorStatus setNumber(krv::KRV_TendonGeometry& entity, Adesk::Int32 number) override
  {
    storeNumber(entity, number);
    return Acad::eOk;
  }
  void onPostClone(krv::KRV_TendonGeometry&) override {}
  void onErase(krv::KRV_TendonGeometry&) override {}
  void onUnerase(krv::KRV_TendonGeometry&) override {}
};

}  // namespace

bool addLoadCases(AcDbDatabase* db)
{
  const AcDbObjectId data = krv::dictionary::getOrCreateMarvexonDATA(db);
  const AcDbObjectId dictId = krv::acad::get_subDict_id(data, L"LCPAR", true, db);
  AcDbDictionary* dict = nullptr;
  // The null test comes first, so a dictionary that could not be made is not opened.
  if (dictId.isNull() || acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = true;
  const struct {
    const wchar_t* key;
    LC record;
  } cases[] = {{L"LC1", loadCase(1, L"Eigengewicht", 1.0, 1.0, 1.0, 1.35)},
               {L"LC2", loadCase(10000, L"Verkehr", 0.7, 0.5, 0.2, 1.5)}};
  for (const auto& c : cases) {
    auto* par = new KRV_CLcPar(c.record);
    AcDbObjectId id;
    // After a successful setAt the dictionary owns the record, which is still open and must be
    // closed, not deleted; after a failure it still belongs to this function. A failed case only
    // clears ok, so the other one is still tried.
    if (dict->setAt(c.key, par, id) == Acad::eOk) {
      par->close();
    } else {
      delete par;
      ok = false;
    }
  }
  dict->close();
  return ok;
}

bool addSegmentedCurve(AcDbDatabase* db, const Place& place)
{
  const AcDbLine line(place.at(11, 9), place.at(11, 12));
  // The quarter turn about (8, 12) with radius 3 starts at (11, 12), exactly where the line ends,
  // and stops at (8, 15). The radius goes through length() so that it scales with the points.
  const AcDbArc arc(place.at(8, 12), place.length(3.0), 0.0, M_PI / 2);
  krv::segmentizer::SegmentList pieces;
  auto* entity = new krv::SegmentedCurveEntity();
  if (!piecesOf({&line, &arc}, pieces) || !entity->fromSegments(pieces)) {
    delete entity;
    return false;
  }
  return addToModelSpace(db, entity);
}

bool addTendon(AcDbDatabase* db, const Place& place, int number)
{
  const AcDbLine first(place.at(11, -6), place.at(11, 3));
  const AcDbArc bend(place.at(8, 3), place.length(3.0), 0.0, M_PI / 2);
  const AcDbLine last(place.at(8, 6), place.at(0, 6));
  krv::segmentizer::SegmentList pieces;
  auto* tendon = new krv::KRV_TendonGeometry();
  if (!piecesOf({&first, &bend, &last}, pieces) || !tendon->fromSegments(pieces)) {
    delete tendon;
    return false;
  }
  using Point = krv::KRV_TendonGeometry::PointOnGeometry;
  // The path is 9 m, about 4.71 m and 8 m long. Measured along it, 4 lies on the first line, 9 at
  // its end and 15 about 1.29 m into the last line.
  const struct {
    double s;
    Adesk::Int32 type;
    double value;
  } positions[] = {{4.0, krv::KRV_TendonGeometry::PT_LOW_POINT, 0.05},
                   {9.0, krv::KRV_TendonGeometry::PT_FREE_POINT, 0.2},
                   {15.0, krv::KRV_TendonGeometry::PT_HIGH_POINT, 0.35}};
  for (const auto& p : positions) {
    Point pt;
    // The position is converted to drawing units, while the value is passed on unscaled.
    pt.m_param = place.length(p.s);
    pt.m_type = p.type;
    pt.m_value = p.value;
    pt.m_flags = 0;
    tendon->addPositionAt(pt);
  }
  Numbering numbering;
  // The extension is registered statically but points to a local object, so it is cleared before
  // either return; keeping the result in a variable allows that.
  krv::KRV_TendonGeometry::setProtExt(&numbering);
  const bool numbered = tendon->setNumber(number) == Acad::eOk;
  krv::KRV_TendonGeometry::setProtExt(nullptr);
  if (!numbered) {
    delete tendon;
    return false;
  }
  return addToModelSpace(db, tendon);
}

bool addSupportLine(AcDbDatabase* db, const Place& place)
{
  auto* support = new krv::KRV_TendonSupportLine();
  support->replaceCurve(std::make_shared<AcDbLine>(place.at(0, -9), place.at(11, -9)));
  support->setDistribution(krv::KRV_TendonSupportLine::DDT_Linear);
  support->setType(krv::TendonPositionKinds::PT_LOW_POINT);
  support->setValue1(0.1);
  support->setValue2(0.25);
  return addToModelSpace(db, support);
}

bool addSingleLoad(AcDbDatabase* db, const Place& place)
{
  auto* single = new KRV_CFreeSingleLoad();
  single->setLoadType(10);
  single->setLoadPntVec({{place.at(-3, 0), 2.5}});
  return addToModelSpace(db, single);
}

bool addLineLoad(AcDbDatabase* db, const Place& place)
{
  auto* line = new KRV_CFreeLineLoad();
  line->setLoadType(11);
  line->setLoadPntVec({{place.at(-6, 0), 5.0}, {place.at(-6, 4), 5.0}});
  return addToModelSpace(db, line);
}

bool addAreaLoad(AcDbDatabase* db, const Place& place)
{
  auto* area = new KRV_CFreeAreaLoad();
  area->setLoadType(13);
  // The fourth value follows from the other three, 1 + 3 - 2 = 2, which keeps the load in one
  // plane over the square.
  area->setLoadPntVec(
      {{place.at(-12, 0), 1.0}, {place.at(-9, 0), 2.0}, {place.at(-9, 3), 3.0}, {place.at(-12, 3), 2.0}});
  return addToModelSpace(db, area);
}

bool addVolumeLoad(AcDbDatabase* db, const Place& place, double x, double y)
{
  auto* volume = new KRV_CWzqFreeVolumeLoad();
  volume->setLoadType(10);
  volume->setReferencePoint(place.at(x, y));
  volume->setLoadValueAtReferencePoint(5.0);
  volume->setIncrementValue(0.5);
  volume->setIncrementDirection(KRV_CWzqFreeVolumeLoad::kPlusZ);
  volume->setRefList({3, 4});
  return addToModelSpace(db, volume);
}

bool addLoadDistributionArea(AcDbDatabase* db, const Place& place)
{
  // Giving the third corner again as the fourth reduces the four-cornered area to a triangle.
  auto* area = new KRV_CWzqLoadDistributionArea(place.at(-12, -6), place.at(-6, -6), place.at(-6, -2),
                                                place.at(-6, -2));
  area->setGroup(2);
  area->setThickness(0.2);
  // The first argument is the slot, the second the affected group.
  area->setAffectedGroup(0, 1);
  area->setAffectedGroup(1, 3);
  return addToModelSpace(db, area);
}

bool addDesignParameters(AcDbDatabase* db)
{
  const AcDbObjectId data = krv::dictionary::getOrCreateMarvexonDATA(db);
  const AcDbObjectId dictId = krv::acad::get_subDict_id(data, L"DESIGNPAR", true, db);
  AcDbDictionary* dict = nullptr;
  if (dictId.isNull() || acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk) return false;
  KRV_DESIGN_PAR record{};
  // Fields not set here stay zero from the braces; the loop then writes 1 to 26 into dValues[0] to
  // dValues[25].
  record.bFlag1 = 1;
  record.bFlag3 = 1;
  for (int i = 0; i < 26; ++i) record.dValues[i] = i + 1;
  auto* par = new KRV_CObjDesignPar(5, record);
  AcDbObjectId id;
  const bool ok = dict->setAt(L"DP5", par, id) == Acad::eOk;
  if (ok)
    par->close();
  else
    delete par;
  dict->close();
  return ok;
}

}  // namespace preprocsample
