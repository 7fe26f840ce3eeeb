// krv_make_elements: writes a drawing of test elements carrying the element
// state: one with the general plugin (name, number, BIM id) and the sample
// plugin of the test modules referring to the other element, one without
// plugins but with typed properties and a log; and a named selection of both.
//   krv_make_elements MODULEDIR FOLDER   writes FOLDER/elements.krvdwg
// MODULEDIR holds the test modules krv_elemtest_x64.dbx and krv_elemplugin_x64.dbx.
#include "NamedSelection.h"
#include "plugin_general.h"
#include "testelement.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "rx/rxregsvc.h"

#include <cstdio>
#include <string>

namespace {

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

AcDbObjectId addElement(AcDbDatabase* db, const AcGePoint3d& a, const AcGePoint3d& b, AcDbObject*& made)
{
  auto* ent = new KRV_TestElement;
  ent->setDatabaseDefaults(db);
  ent->m_start = a;
  ent->m_end = b;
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
  made = ent;
  return id;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MODULEDIR FOLDER\n", argv[0]);
    return 2;
  }
  const std::string modules = argv[1];
  if (!acrxDynamicLinker->loadModule(L"zodazav201_x64.dbx", false, false) ||
      !acrxDynamicLinker->loadModule(wide(modules + "/krv_elemtest_x64.dbx").c_str(), false, false) ||
      !acrxDynamicLinker->loadModule(wide(modules + "/krv_elemplugin_x64.dbx").c_str(), false, false)) {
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
