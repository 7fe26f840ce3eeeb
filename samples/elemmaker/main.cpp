// krv_make_elements: writes a drawing of test elements carrying the element
// state: one with the general plugin (name, number, BIM id) and the sample
// plugin of the test modules referring to the other element, one without
// plugins but with typed properties and a log; and a named selection of both.
// Then loads: a test load element carrying a point, a line and an area load,
// and two older load entities, a free one and one bound to that element.
//   krv_make_elements MODULEDIR FOLDER   writes FOLDER/elements.krvdwg
// MODULEDIR holds the test modules krv_elemtest_x64.dbx, krv_elemplugin_x64.dbx
// and krv_elemloads_x64.dbx.
#include "KRV_Load.h"
#include "NamedSelection.h"
#include "plugin_general.h"
#include "testelement.h"
#include "testloads.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"
#include "rx/rxregsvc.h"

#include <cstdio>
#include <string>

namespace {

std::wstring wide(const std::string& s) { return plat::fromUtf8(s); }

// Appends the entity to model space, leaving it open; null when that fails.
AcDbObjectId append(AcDbDatabase* db, AcDbEntity* ent)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete ent;
    return AcDbObjectId::kNull;
  }
  AcDbObjectId id;
  const bool ok = space->appendAcDbEntity(id, ent) == Acad::eOk;
  space->close();
  if (!ok) {
    delete ent;
    return AcDbObjectId::kNull;
  }
  return id;
}

AcDbObjectId addElement(AcDbDatabase* db, const AcGePoint3d& a, const AcGePoint3d& b, AcDbObject*& made)
{
  auto* ent = new KRV_TestElement;
  ent->setDatabaseDefaults(db);
  ent->m_start = a;
  ent->m_end = b;
  const AcDbObjectId id = append(db, ent);
  if (!id.isNull())
    made = ent;
  return id;
}

krv::elem::GenericLoad::Vertex loadVertex(const AcGePoint3d& pt, double value, const std::wstring& text)
{
  krv::elem::GenericLoad::Vertex v;
  v.pt = pt;
  v.value = value;
  v.text = text;
  return v;
}

// A load of the test module by its id, named, with its vertices and curve.
template <class Load>
Load* makeLoad(krv::elem::ElementBase& element, const std::string& id, const std::wstring& name,
               const krv::elem::GenericLoad::Vertices& vertices)
{
  auto plugin = krv::elem::ElementPluginRegistry::create(id);
  auto* load = dynamic_cast<Load*>(plugin.get());
  if (!load)
    return nullptr;
  element.addPlugin(plugin);
  load->setProperties().template addValue<std::wstring>(30001, name);
  load->setLoadCases({1, 2});
  // Along global Y: the diagrams stand in the plan.
  load->setType(15);
  load->setVertices(vertices);
  load->onUpdateVisualisationGeometry();
  return load;
}

// The test load element with its three loads, and the two older load entities.
bool addLoads(AcDbDatabase* db)
{
  auto* element = new KRV_TestLoadElement;
  element->setDatabaseDefaults(db);
  element->m_start = AcGePoint3d(0, 10, 0);
  element->m_end = AcGePoint3d(10, 10, 0);
  element->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  using namespace krvtest;
  bool ok = makeLoad<TestPointLoad>(*element, TestPointLoad::id(), L"Q", {loadVertex({12, 10, 0}, 4, L"4 kN")}) &&
            makeLoad<TestLineLoad>(*element, TestLineLoad::id(), L"G",
                                   {loadVertex({0, 10, 0}, 3, L"3 kN/m"), loadVertex({10, 10, 0}, 6, L"6 kN/m")}) &&
            makeLoad<TestAreaLoad>(*element, TestAreaLoad::id(), L"S",
                                   {loadVertex({0, 12, 0}, 2, L"2 kN/m2"), loadVertex({4, 12, 0}, 2, L""),
                                    loadVertex({4, 16, 0}, 2, L""), loadVertex({0, 16, 0}, 2, L"")});
  const AcDbObjectId elementId = append(db, element);
  if (elementId.isNull())
    return false;
  element->close();

  using krv::elem::legacy::KRV_Load;
  auto* free = new KRV_Load;
  free->setDatabaseDefaults(db);
  free->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  krv::elem::LoadBase::Vertex v;
  v.pt = AcGePoint3d(14, 0, 0);
  v.value = 4;
  v.text = L"4 kN";
  free->setVertices({v});
  free->setUnitText(L"kN");
  ok = makeLoad<TestPointLoad>(*free, TestPointLoad::id(), L"F", {loadVertex(v.pt, 4, L"4 kN")}) && ok;
  auto* bound = new KRV_Load;
  bound->setDatabaseDefaults(db);
  bound->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  bound->setType(13);
  bound->setDistribution(krv::elem::LD_LINE);
  bound->setElement(elementId);
  krv::elem::LoadBase::Vertex a, b;
  a.pt = AcGePoint3d(0, 10, 0);
  b.pt = AcGePoint3d(10, 10, 0);
  a.value = b.value = 1.5;
  bound->setVertices({a, b});
  bound->setUnitText(L"kN/m");
  TestLineLoad* line = makeLoad<TestLineLoad>(*bound, TestLineLoad::id(), L"W",
                                              {loadVertex(a.pt, 1.5, L""), loadVertex(b.pt, 1.5, L"")});
  ok = line && ok;
  if (line)
    line->setElement(elementId);
  for (KRV_Load* load : {free, bound}) {
    if (append(db, load).isNull())
      return false;
    load->close();
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MODULEDIR FOLDER\n", argv[0]);
    return 2;
  }
  const std::string modules = argv[1];
  if (!acrxDynamicLinker->loadModule(L"krvigeom201_x64.dbx", false, false) ||
      !acrxDynamicLinker->loadModule(L"zodazav201_x64.dbx", false, false) ||
      !acrxDynamicLinker->loadModule(wide(modules + "/krv_elemtest_x64.dbx").c_str(), false, false) ||
      !acrxDynamicLinker->loadModule(wide(modules + "/krv_elemplugin_x64.dbx").c_str(), false, false) ||
      !acrxDynamicLinker->loadModule(wide(modules + "/krv_elemloads_x64.dbx").c_str(), false, false)) {
    std::fprintf(stderr, "the document module or the test modules could not be loaded\n");
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  bool ok = true;
  AcDbObject* first = nullptr;
  AcDbObject* second = nullptr;
  const AcDbObjectId a = addElement(db, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), first);
  const AcDbObjectId b = addElement(db, AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0), second);
  auto* elemA = dynamic_cast<krv::elem::ElementBase*>(first);
  auto* elemB = dynamic_cast<krv::elem::ElementBase*>(second);
  ok = elemA && elemB;
  if (ok) {
    auto general = krv::elem::ElementPluginRegistry::create("krv.base.general");
    auto* g = dynamic_cast<krv::elem::Plugin_General*>(general.get());
    elemA->addPlugin(general);
    if (g) {
      g->setName(L"Girder");
      g->setBIMID("guid:128:1b4e28ba-2fa1-11d2-883f-0016d3cca427");
    }
    auto sample = krv::elem::ElementPluginRegistry::create("krv.test.sample");
    ok = g && sample;
    if (sample)
      elemA->addPlugin(sample);
    elemA->setProperties().addValue<unsigned int>(30003, 7);
    elemB->setProperties().addValue<double>(1, 2.5);
    elemB->setProperties().addValue<std::wstring>(2, L"Slab");
    elemB->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
    elemA->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  }
  if (first)
    first->close();
  if (second)
    second->close();

  ok = ok && addLoads(db);

  AcDbDictionary* nod = nullptr;
  if (ok && db->getNamedObjectsDictionary(nod, AcDb::kForWrite) == Acad::eOk) {
    auto* sel = new krv::KRV_NamedSelection;
    sel->m_objectIds = {a, b};
    sel->m_names.insert(AcString(L"Elements"));
    AcDbObjectId id;
    ok = nod->setAt(L"KRV_SELECTION_ELEMENTS", sel, id) == Acad::eOk;
    if (ok)
      sel->close();
    else
      delete sel;
    nod->close();
  }
  const std::string path = std::string(argv[2]) + "/elements.krvdwg";
  if (ok && plat::writeDrawingFile(db, wide(path).c_str(), plat::DrawingFormat::Binary) != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
    ok = false;
  }
  if (!ok)
    std::fprintf(stderr, "the drawing could not be made\n");
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return ok ? 0 : 1;
}
