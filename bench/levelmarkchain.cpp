// krv_make_levelmark_chain: writes a drawing of one level-mark chain of N
// sound marks side by side, every mark listed by the chain, in DXF and in
// the binary format (without proxy graphics), for the growth of the steps
// on one long chain.
//   krv_make_levelmark_chain N PATH
// writes PATH.dxf and PATH.krvdwg. Not a test: growth-figures.py makes and
// times the drawings.
#include "KRV_CHoehenKote.h"
#include "KRV_CHoehenKotenKette.h"

#include "moduledrawing.h"

#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <cstdio>
#include <string>

namespace {

bool fail(const char* what)
{
  std::fprintf(stderr, "krv_make_levelmark_chain: %s\n", what);
  return false;
}

// The symbol block of the marks' kind: one line.
bool addSymbolBlock(AcDbDatabase* db)
{
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return fail("the block table does not open");
  auto* record = new AcDbBlockTableRecord();
  record->setName(L"KRV_LevelMark_Raw");
  AcDbObjectId id;
  const bool added = table->add(id, record) == Acad::eOk;
  table->close();
  if (!added) {
    delete record;
    return fail("the symbol block cannot be added");
  }
  auto* line = new AcDbLine(AcGePoint3d(-0.5, 1, 0), AcGePoint3d(0.5, 1, 0));
  line->setDatabaseDefaults(db);
  record->appendAcDbEntity(line);
  line->close();
  record->close();
  return true;
}

bool addChain(AcDbDatabase* db, long marks)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return fail("model space does not open");
  auto* chain = new KRV_CHoehenKotenKette();
  chain->setDatabaseDefaults(db);
  AcDbObjectId chainId;
  if (space->appendAcDbEntity(chainId, chain) != Acad::eOk) {
    delete chain;
    space->close();
    return fail("the chain cannot be added");
  }
  for (long i = 0; i < marks; ++i) {
    auto* mark = new KRV_CHoehenKote();
    mark->setDatabaseDefaults(db);
    mark->setKotenKette(chainId);
    mark->normal(AcGeVector3d::kZAxis);
    const AcGePoint3d at(2.0 * static_cast<double>(i), 0.1 * static_cast<double>(i % 30), 0.0);
    mark->refPoint(at);
    mark->symbolBasePoint(at);
    mark->dimStyle(db->dimstyle());
    if (space->appendAcDbEntity(mark) != Acad::eOk) {
      delete mark;
      chain->close();
      space->close();
      return fail("a mark cannot be added");
    }
    chain->add(*mark);
    mark->close();
  }
  chain->close();
  space->close();
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  return bench::makeModuleDrawing(argc, argv, L"tekoral201_x64.dbx", "level marks", 1,
                                  [](AcDbDatabase* db, long marks) { return addSymbolBlock(db) && addChain(db, marks); });
}
