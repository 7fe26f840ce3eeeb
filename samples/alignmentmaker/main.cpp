// krv_make_alignment: writes a drawing of the alignment-sections module in
// the binary format (DXF keeps only part of the records): the standard
// cross sections "0001" and "0002" in "STCS" of "TEKORALV"; along an axis
// of 240 m, a region naming "0001" between stations 0+040 and 0+200, a
// cross section from "0001" that stands upright at station 0+120 with its
// flat copy beside it and the height labels it names as its level marks,
// and below the axis the gradient band of the axis (with a crest and a
// sag) and its cross-fall band.
//   krv_make_alignment FOLDER    writes FOLDER/alignment.krvdwg
#include "KRV_CV164CrSect.h"
#include "KRV_CV164StCrSect.h"
#include "KRV_CVGrad.h"
#include "KRV_CVQnb.h"
#include "KRV_CVRegion.h"
#include "krvvutil_dbx.h"

#include "krv_setupaccess.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t* const kBase = L"krvibase201_x64.dbx";
const wchar_t* const kModule = L"tekoralv201_x64.dbx";

AcDbObjectId addToModelSpace(AcDbDatabase* db, AcDbEntity* entity)
{
  AcDbBlockTableRecord* space = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return id;
  }
  const Acad::ErrorStatus es = space->appendAcDbEntity(id, entity);
  space->close();
  if (es != Acad::eOk) {
    delete entity;
    return AcDbObjectId();
  }
  entity->close();
  return id;
}

// The entry of a dictionary, made when missing.
AcDbObjectId subDictionary(AcDbObjectId owner, const wchar_t* name)
{
  AcDbDictionary* dict = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(dict, owner, AcDb::kForWrite) != Acad::eOk) return id;
  if (dict->getAt(name, id) != Acad::eOk) {
    auto* sub = new AcDbDictionary();
    if (dict->setAt(name, sub, id) == Acad::eOk)
      sub->close();
    else
      delete sub;
  }
  dict->close();
  return id;
}

// A road section: the carriageway from the axis to both edges with a
// cross fall of 2.5 %, the shoulders, and the subgrade below.
KRV_CV164StCrSect* roadSection(const wchar_t* name, double halfWidth)
{
  auto* s = new KRV_CV164StCrSect();
  s->setStcsName(name);
  s->setQuerDefLinks(-halfWidth - 1.5);
  s->setQuerDefRechts(halfWidth + 1.5);
  auto& rows = s->getStcsElemVector();
  rows.resize(2);
  const double fall = 0.025 * halfWidth;
  const double top[][2] = {{0, 0}, {-halfWidth, -fall}, {-halfWidth - 1.5, -fall - 0.6}};
  for (int i = 0; i < 3; ++i) rows[0].push_back(new KRV_CV164StCrSectElem(0, i, top[i][0], top[i][1]));
  const double right[][2] = {{halfWidth, -fall}, {halfWidth + 1.5, -fall - 0.6}};
  for (int i = 0; i < 2; ++i) rows[0].push_back(new KRV_CV164StCrSectElem(0, i + 3, right[i][0], right[i][1]));
  const double base[][2] = {{-halfWidth - 0.5, -0.8}, {0, -0.6}, {halfWidth + 0.5, -0.8}};
  for (int i = 0; i < 3; ++i) rows[1].push_back(new KRV_CV164StCrSectElem(1, i, base[i][0], base[i][1]));
  rows[0][1]->setNotName(L"HK links");
  rows[0][3]->setNotName(L"HK rechts");
  rows[1][1]->setReferenceHeightValueTyp(STCSPointValueTyp(kKRVV_relativ, 1));
  s->getStressPointMap()[L"Planum Mitte"] = AcGePoint2d(0, -0.6);
  s->getStressPointMap()[L"Bankett links"] = AcGePoint2d(-halfWidth - 1.5, -fall - 0.6);
  s->setPointMinForAnim(AcGePoint3d(-halfWidth - 1.5, -0.8, 0));
  s->setPointMaxForAnim(AcGePoint3d(halfWidth + 1.5, 0, 0));
  return s;
}

bool addSections(AcDbDatabase* db, KRV_CV164StCrSect*& first)
{
  const AcDbObjectId sections = subDictionary(subDictionary(db->namedObjectsDictionaryId(), L"TEKORALV"), L"STCS");
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, sections, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = true;
  for (const auto& [name, halfWidth] : {std::pair<const wchar_t*, double>{L"0001", 3.5}, {L"0002", 5.5}}) {
    KRV_CV164StCrSect* s = roadSection(name, halfWidth);
    AcDbObjectId id;
    if (dict->setAt(name, s, id) != Acad::eOk) {
      delete s;
      ok = false;
      continue;
    }
    if (first == nullptr) {
      s->setBoolHektoOption(0);
      s->setilLeeding0(1);
      first = s;  // kept open for the cross section, closed by the caller
    } else {
      s->close();
    }
  }
  dict->close();
  return ok;
}

// The region of "0001" between stations 0+040 and 0+200 of the axis.
AcDbObjectId addRegion(AcDbDatabase* db, AcDbObjectId axis, AcDbObjectId standard)
{
  auto* region = new KRV_CVRegion(AcDbSoftPointerId(axis), standard);
  region->setRegionName(L"Bereich 1");
  region->setStCrSectName(L"0001");
  region->setStartPoint(AcGePoint3d(40, 0, 0));
  region->setPtRiwiTangenteStart(AcGePoint3d(1, 0, 0));
  region->setEndPoint(AcGePoint3d(200, 0, 0));
  region->setPtRiwiTangenteEnd(AcGePoint3d(1, 0, 0));
  region->horAxes()[L"Achse 1"] = AcDbSoftPointerId(axis);
  return addToModelSpace(db, region);
}

// The gradient of the axis: up 2 %, a crest rounded with 2000 m, down
// 1.5 %, a sag rounded with 3000 m, up 1 %; drawn 10 times higher.
bool addBands(AcDbDatabase* db, AcDbObjectId axis)
{
  auto* grad = new KRV_CVGrad();
  grad->setGradName(L"Gradiente Achse 1");
  grad->setAssAxisId(axis);
  grad->setStartPoint(AcGePoint3d(0, -120, 0));
  grad->setSuperelevation(10);
  const double profile[][3] = {{100.0, 0.0, 0.0}, {101.6, 0.08, 2000}, {100.4, 0.16, 3000}, {101.2, 0.24, 0.0}};
  for (const auto& p : profile) {
    const double radius = p[2] > 0 ? p[2] : -1.7976931348623157e308;
    grad->getPointMap()[krvv_station_real2sword(p[1])] = new KRV_CVGradPoint(p[0], p[1], radius);
  }
  grad->deriveInclines();
  bool ok = addToModelSpace(db, grad).isValid();

  auto* qnb = new KRV_CVQnb();
  qnb->setQnbName(L"Querneigung Achse 1");
  qnb->setAssAxisId(axis);
  qnb->setStartPoint(AcGePoint3d(0, -260, 0));
  qnb->setSuperelevation(2);
  const double falls[][3] = {{0.0, 2.5, -2.5}, {0.08, 2.5, -2.5}, {0.12, 0.0, 0.0}, {0.16, -2.5, 2.5}, {0.24, -2.5, 2.5}};
  for (const auto& f : falls) {
    qnb->getPointMapLeft()[krvv_station_real2sword(f[0])] = new KRV_CVQnbPoint(f[1], f[0]);
    qnb->getPointMapRight()[krvv_station_real2sword(f[0])] = new KRV_CVQnbPoint(f[2], f[0]);
  }
  ok = addToModelSpace(db, qnb).isValid() && ok;
  return ok;
}

bool addCrossSection(AcDbDatabase* db, KRV_CV164StCrSect* standard)
{
  // The axis of the alignment along +X, the section at station 0+120.
  const AcDbObjectId axis = addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(240, 0, 0)));
  const AcDbObjectId region = addRegion(db, axis, standard->objectId());
  if (!addBands(db, axis)) return false;
  std::vector<AcDbObjectId> ground, side;
  for (const auto& [text, x] : {std::pair<const wchar_t*, double>{L"+0.000", 0.0}, {L"-0.088", -3.5}}) {
    auto* label = new AcDbText(AcGePoint3d(120 + x, 60, 0), text, AcDbObjectId(), 0.35, 0.0);
    (ground.empty() ? ground : side).push_back(addToModelSpace(db, label));
  }
  auto* placed = new KRV_CV164CrSect(AcGePoint3d(120, 0, 0), AcGeVector3d(1, 0, 0), 0.025, -0.025, region, axis,
                                     0.0);
  std::vector<KRV_CV164CrSect::Polyline> polylines;
  for (const auto& row : standard->getStcsElemVector()) {
    KRV_CV164CrSect::Polyline pl;
    for (KRV_CV164StCrSectElem* e : row) pl.push_back(e->getPoint());
    polylines.push_back(pl);
  }
  // The carriageway drawn left edge to right edge: reorder the first row.
  KRV_CV164CrSect::Polyline& top = polylines[0];
  top = {top[2], top[1], top[0], top[3], top[4]};
  placed->setPolylines(polylines);
  placed->setBoolCopy(1);
  placed->setPointCopy(AcGePoint3d(120, 40, 0));
  placed->setNmRelationView(1.0);
  placed->setLevelMarks(ground, side);
  return addToModelSpace(db, placed).isValid();
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (!acrxDynamicLinker->loadModule(kBase, false, false) || !acrxDynamicLinker->loadModule(kModule, false, false)) {
    std::fprintf(stderr, "the base or the alignment-sections module could not be loaded\n");
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  // Drawn at 1:1000 with one drawing unit a metre: band texts of 3.5 mm
  // stand 3.5 units high.
  bool ok = krv_setDwgScaleToSetup(1000.0, db) == Acad::eOk;
  KRV_CV164StCrSect* first = nullptr;
  ok = addSections(db, first) && ok;
  if (first) {
    ok = addCrossSection(db, first) && ok;
    first->close();
  }
  const std::string path = std::string(argv[1]) + "/alignment.krvdwg";
  const std::wstring wide(path.begin(), path.end());
  if (ok && plat::writeDrawingFile(db, wide.c_str(), plat::DrawingFormat::Binary) != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
    ok = false;
  }
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadModule(kModule, false);
  acrxDynamicLinker->unloadModule(kBase, false);
  return ok ? 0 : 1;
}
