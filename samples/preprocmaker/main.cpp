// krv_make_preprocessor: writes a drawing of the pre-processor module's
// objects in the binary format: the structural system made as the document
// sample's (the database "VAVAZ" with its records and system parameters),
// here with millimetres as the drawing unit, the layer X___0001_VAVAZ naming
// that database, two load cases' parameters in the dictionary "LCPAR" of
// "MARVEXON_DATA", and on that layer a segmented curve of a line and an arc,
// tendon 7 along a line, an arc and a line with a low, a free and a high
// point, and a support line whose value runs linearly from 0.1 to 0.25;
// one free load of each kind (single, line, area and volume load), a
// load-distribution area, and design parameters in the dictionary
// "DESIGNPAR" of "MARVEXON_DATA".
//   krv_make_preprocessor FOLDER    writes FOLDER/preprocessor.krvdwg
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
#include "db/dbsymtb.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace docsample;

// The drawing is in millimetres: one database unit is this many drawing units.
constexpr float kDrawingUnitsPerMetre = 1000.0f;
constexpr double kM = kDrawingUnitsPerMetre;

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

// The parameters of the dead load and of a traffic load.
bool addLoadCases(AcDbDatabase* db)
{
  const AcDbObjectId data = krv::dictionary::getOrCreateMarvexonDATA(db);
  const AcDbObjectId dictId = krv::acad::get_subDict_id(data, L"LCPAR", true, db);
  AcDbDictionary* dict = nullptr;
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

// The pieces of the lines and arcs, in their order.
bool piecesOf(std::initializer_list<const AcDbEntity*> entities, krv::segmentizer::SegmentList& pieces)
{
  for (const AcDbEntity* entity : entities)
    if (!krv::segmentizer::getSegmentsFromElement(*entity, pieces, {})) return false;
  return true;
}

bool addSegmentedCurve(AcDbDatabase* db)
{
  const AcDbLine line(AcGePoint3d(11 * kM, 9 * kM, 0), AcGePoint3d(11 * kM, 12 * kM, 0));
  const AcDbArc arc(AcGePoint3d(8 * kM, 12 * kM, 0), 3.0 * kM, 0.0, M_PI / 2);
  krv::segmentizer::SegmentList pieces;
  auto* entity = new krv::SegmentedCurveEntity();
  if (!piecesOf({&line, &arc}, pieces) || !entity->fromSegments(pieces)) {
    delete entity;
    return false;
  }
  return addToModelSpace(db, entity);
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

bool addTendon(AcDbDatabase* db)
{
  const AcDbLine first(AcGePoint3d(11 * kM, -6 * kM, 0), AcGePoint3d(11 * kM, 3 * kM, 0));
  const AcDbArc bend(AcGePoint3d(8 * kM, 3 * kM, 0), 3.0 * kM, 0.0, M_PI / 2);
  const AcDbLine last(AcGePoint3d(8 * kM, 6 * kM, 0), AcGePoint3d(0, 6 * kM, 0));
  krv::segmentizer::SegmentList pieces;
  auto* tendon = new krv::KRV_TendonGeometry();
  if (!piecesOf({&first, &bend, &last}, pieces) || !tendon->fromSegments(pieces)) {
    delete tendon;
    return false;
  }
  using Point = krv::KRV_TendonGeometry::PointOnGeometry;
  const struct {
    double s;
    Adesk::Int32 type;
    double value;
  } positions[] = {{4.0 * kM, krv::KRV_TendonGeometry::PT_LOW_POINT, 0.05},
                   {9.0 * kM, krv::KRV_TendonGeometry::PT_FREE_POINT, 0.2},
                   {15.0 * kM, krv::KRV_TendonGeometry::PT_HIGH_POINT, 0.35}};
  for (const auto& p : positions) {
    Point pt;
    pt.m_param = p.s;
    pt.m_type = p.type;
    pt.m_value = p.value;
    pt.m_flags = 0;
    tendon->addPositionAt(pt);
  }
  Numbering numbering;
  krv::KRV_TendonGeometry::setProtExt(&numbering);
  const bool numbered = tendon->setNumber(7) == Acad::eOk;
  krv::KRV_TendonGeometry::setProtExt(nullptr);
  if (!numbered) {
    delete tendon;
    return false;
  }
  return addToModelSpace(db, tendon);
}

bool addSupportLine(AcDbDatabase* db)
{
  auto* support = new krv::KRV_TendonSupportLine();
  support->replaceCurve(std::make_shared<AcDbLine>(AcGePoint3d(0, -9 * kM, 0), AcGePoint3d(11 * kM, -9 * kM, 0)));
  support->setDistribution(krv::KRV_TendonSupportLine::DDT_Linear);
  support->setType(krv::TendonPositionKinds::PT_LOW_POINT);
  support->setValue1(0.1);
  support->setValue2(0.25);
  return addToModelSpace(db, support);
}

// The free loads on the database's layer: a single load of 2.5 (code 10,
// gravity), a line load of 5 along 4 m (code 11), an area load over a
// square of 3 m with 1, 2, 3 and the derived fourth corner (code 13), and a
// volume load of 5.0 with the increment 0.5 along the system's +Z (code 10).
bool addFreeLoads(AcDbDatabase* db)
{
  auto* single = new KRV_CFreeSingleLoad();
  single->setLoadType(10);
  single->setLoadPntVec({{AcGePoint3d(-3 * kM, 0, 0), 2.5}});
  auto* line = new KRV_CFreeLineLoad();
  line->setLoadType(11);
  line->setLoadPntVec({{AcGePoint3d(-6 * kM, 0, 0), 5.0}, {AcGePoint3d(-6 * kM, 4 * kM, 0), 5.0}});
  auto* area = new KRV_CFreeAreaLoad();
  area->setLoadType(13);
  area->setLoadPntVec({{AcGePoint3d(-12 * kM, 0, 0), 1.0},
                       {AcGePoint3d(-9 * kM, 0, 0), 2.0},
                       {AcGePoint3d(-9 * kM, 3 * kM, 0), 3.0},
                       {AcGePoint3d(-12 * kM, 3 * kM, 0), 2.0}});
  auto* volume = new KRV_CWzqFreeVolumeLoad();
  volume->setLoadType(10);
  volume->setReferencePoint(AcGePoint3d(-20 * kM, 0, 0));
  volume->setLoadValueAtReferencePoint(5.0);
  volume->setIncrementValue(0.5);
  volume->setIncrementDirection(KRV_CWzqFreeVolumeLoad::kPlusZ);
  volume->setRefList({3, 4});
  return addToModelSpace(db, single) && addToModelSpace(db, line) && addToModelSpace(db, area) &&
         addToModelSpace(db, volume);
}

// A triangle of group 2 and thickness 0.2 affecting groups 1 and 3.
bool addLoadDistributionArea(AcDbDatabase* db)
{
  auto* area = new KRV_CWzqLoadDistributionArea(AcGePoint3d(-12 * kM, -6 * kM, 0), AcGePoint3d(-6 * kM, -6 * kM, 0),
                                                AcGePoint3d(-6 * kM, -2 * kM, 0), AcGePoint3d(-6 * kM, -2 * kM, 0));
  area->setGroup(2);
  area->setThickness(0.2);
  area->setAffectedGroup(0, 1);
  area->setAffectedGroup(1, 3);
  return addToModelSpace(db, area);
}

// Design parameters number 5: the three flags and the values 1 to 26.
bool addDesignParameters(AcDbDatabase* db)
{
  const AcDbObjectId data = krv::dictionary::getOrCreateMarvexonDATA(db);
  const AcDbObjectId dictId = krv::acad::get_subDict_id(data, L"DESIGNPAR", true, db);
  AcDbDictionary* dict = nullptr;
  if (dictId.isNull() || acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk) return false;
  KRV_DESIGN_PAR record{};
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

}  // namespace

int main(int argc, char** argv)
{
  return makeSampleDrawing(argc, argv, L"marvexon201_x64.dbx", "pre-processor", "preprocessor.krvdwg",
                           1.0f / kDrawingUnitsPerMetre, [](AcDbDatabase* db) {
                             return addSystemLayer(db) && addLoadCases(db) && addSegmentedCurve(db) &&
                                    addTendon(db) && addSupportLine(db) && addFreeLoads(db) &&
                                    addLoadDistributionArea(db) && addDesignParameters(db);
                           });
}
