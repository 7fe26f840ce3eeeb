#pragma once
// A drawing made the working database for one test with the module loaded,
// the assertions raised meanwhile recorded, and makers of the level marks'
// surroundings: dimension styles, symbol blocks, chains and marks.
#include "KRV_CHoehenKote.h"
#include "KRV_CHoehenKotenKette.h"
#include "KRV_CInfoDialogBase.h"
#include "tekoral_module.h"

#include "SmartAssert.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/itemstream.h"
#include "filer/memorydwgfiler.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace gmtest {

inline std::wstring moduleFile()
{
  return plat::fromUtf8((std::filesystem::path(krv::test::binDir()) / "tekoral201_x64.dbx").string());
}

inline std::vector<std::string>& asserts()
{
  static std::vector<std::string> raised;
  return raised;
}

inline void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  asserts().emplace_back(context.getExpression().begin(), context.getExpression().end());
}

// The companion application's editing interface: a selection, a
// superscript choice and the secondary-scale switch that tests set.
class InfoDouble : public KRV_CInfoDialogBase {
public:
  InfoDouble() { setInstance(this); }
  ~InfoDouble() override { setInstance(nullptr); }
  void reservedSlot1() override {}
  void reservedSlot2() override {}
  void reservedSlot3() override {}
  void reservedSlot4() override {}
  void reservedSlot5() override {}
  void reservedSlot6() override {}
  void reservedSlot7() override {}
  void reservedSlot8() override {}
  KRV_CLevelMarkAttributeDialog* createAttributeDialog(KRV_CHoehenKote*) override { return nullptr; }
  void notifySuperscript(bool superscript) override { notified.push_back(superscript); }
  void adjustSuperscript(bool& superscript) override
  {
    ++adjusted;
    if (flipSuperscript) superscript = !superscript;
  }
  AcArray<AcDbObjectId> selectedObjectIds() override { return selection; }
  void beforeSymbolBlockCheck() override { ++blockChecks; }
  bool useSecondaryScales() override { return false; }
  CString currentAnnoScaleName() override { return L"1:50"; }

  AcArray<AcDbObjectId> selection;
  bool flipSuperscript = false;
  int adjusted = 0;
  int blockChecks = 0;
  std::vector<bool> notified;
};

// The DWG items [from, to) of a stream replaced by the items of `with`.
inline plat::ItemStream spliceDwg(const plat::ItemStream& stream, std::size_t from, std::size_t to,
                                  const plat::ItemStream& with = plat::ItemStream())
{
  const std::vector<std::uint8_t>& bytes = stream.bytes();
  const std::size_t a = stream.byteOffset(from);
  const std::size_t b = to >= stream.itemCount() ? bytes.size() : stream.byteOffset(to);
  std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(a));
  out.insert(out.end(), with.bytes().begin(), with.bytes().end());
  out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(b), bytes.end());
  return plat::ItemStream(std::move(out));
}

inline plat::ItemStream int32Item(std::int32_t v)
{
  plat::ItemStream s;
  s.putInt32(v);
  return s;
}

// The number of items the entity base part of a record holds.
inline std::size_t entityItems(const AcDbEntity& entity)
{
  plat::MemoryDwgFiler filer;
  entity.AcDbEntity::dwgOutFields(&filer);
  return filer.stream().itemCount();
}

// The DXF record of the object in a drawing's text made a record of
// version 99 (its version group 90 right after the subclass marker):
// refused as newer and kept as read when the text is read. False where the
// text holds no such record.
inline bool makeRecordNewer(std::string& dxf, AcDbObjectId id, const std::string& subclass, const std::string& version)
{
  ACHAR handle[32] = {};
  id.handle().getIntoAsciiBuffer(handle);
  const std::size_t record = dxf.find("\n  5\n" + plat::toUtf8(handle) + "\n");
  if (record == std::string::npos) return false;
  const std::string groups = "100\n" + subclass + "\n 90\n" + version + "\n";
  const std::size_t at = dxf.find(groups, record);
  if (at == std::string::npos) return false;
  dxf.replace(at + groups.size() - version.size() - 1, version.size(), "99");
  return true;
}

}  // namespace gmtest

class LevelMarkTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(acrxDynamicLinker->loadModule(gmtest::moduleFile().c_str(), false)); }

  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    db->setInsunits(AcDb::kUnitsMeters);  // heights in drawing units
    acdbHostApplicationServices()->setWorkingDatabase(db);
    gmtest::asserts().clear();
    plat::messageSink().clear();
    krv::smartassert::SmartAssert::regHandlerFn(gmtest::recordAssert);
  }
  void TearDown() override
  {
    krv::smartassert::SmartAssert::unregHandlerFn(gmtest::recordAssert);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }

  // Appends the entity to a block (model space by default) and closes it.
  AcDbObjectId append(AcDbEntity* entity, AcDbObjectId block = AcDbObjectId::kNull, AcDbDatabase* in = nullptr)
  {
    AcDbDatabase* target = in ? in : db;
    AcDbBlockTableRecord* owner = nullptr;
    EXPECT_EQ(acdbOpenObject(owner, block.isNull() ? target->modelSpaceId() : block, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    entity->setDatabaseDefaults(target);
    EXPECT_EQ(owner->appendAcDbEntity(id, entity), Acad::eOk);
    owner->close();
    entity->close();
    return id;
  }

  // A dimension style: DIMALTD, DIMDEC, DIMDSEP ',' and the given text size.
  AcDbObjectId dimStyle(const wchar_t* name, int altd = 0, int dec = 3, double txt = 0.25, double rnd = 0.0,
                        AcDbDatabase* in = nullptr)
  {
    AcDbDatabase* target = in ? in : db;
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(target->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbDimStyleTableRecord();
    record->setName(name);
    record->setDimaltd(altd);
    record->setDimdec(dec);
    record->setDimdsep(L',');
    record->setDimtxt(txt);
    record->setDimscale(1.0);
    record->setDimrnd(rnd);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }

  // A block of that name holding one line (or the given entities).
  AcDbObjectId block(const wchar_t* name, std::vector<AcDbEntity*> entities = {}, AcDbDatabase* in = nullptr)
  {
    AcDbDatabase* target = in ? in : db;
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(target->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    table->close();
    if (entities.empty()) entities.push_back(new AcDbLine(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0)));
    for (AcDbEntity* e : entities) {
      e->setDatabaseDefaults(target);
      AcDbObjectId eid;
      EXPECT_EQ(record->appendAcDbEntity(eid, e), Acad::eOk);
      e->close();
    }
    record->close();
    return id;
  }

  // A chain in model space with the given reference point and base height.
  AcDbObjectId chain(const AcGePoint3d& ref = AcGePoint3d::kOrigin, double base = 0.0)
  {
    return append(new KRV_CHoehenKotenKette(AcGeVector3d::kXAxis, ref, 1.5707963267948966, base));
  }

  // A mark of the chain at the reference point, listed in the chain.
  AcDbObjectId mark(AcDbObjectId chainId, const AcGePoint3d& ref, AcDbObjectId dim = AcDbObjectId::kNull,
                    const AcGePoint3d* symbol = nullptr)
  {
    auto* m = new KRV_CHoehenKote();
    m->setKotenKette(chainId);
    m->normal(AcGeVector3d::kZAxis);
    m->refPoint(ref);
    m->symbolBasePoint(symbol ? *symbol : ref);
    if (!dim.isNull()) m->dimStyle(dim);
    const AcDbObjectId id = append(m);
    KRV_CHoehenKotenKette* c = nullptr;
    KRV_CHoehenKote* opened = nullptr;
    EXPECT_EQ(acdbOpenObject(c, chainId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    c->add(*opened);
    opened->close();
    c->close();
    return id;
  }

  std::vector<AcDbObjectId> markIds(AcDbObjectId chainId)
  {
    std::vector<AcDbObjectId> ids;
    KRV_CHoehenKotenKette* c = nullptr;
    EXPECT_EQ(acdbOpenObject(c, chainId, AcDb::kForRead), Acad::eOk);
    for (int i = 0; i < c->getMarkIds().length(); ++i) ids.push_back(c->getMarkIds()[i]);
    c->close();
    return ids;
  }

  AcDbDatabase* db = nullptr;
};

// Opens an object for the scope of a test block.
template <class T>
struct Open {
  Open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool erased = false)
  {
    EXPECT_EQ(acdbOpenObject(p, id, mode, erased), Acad::eOk);
  }
  ~Open()
  {
    if (p) p->close();
  }
  T* operator->() const { return p; }
  T* p = nullptr;
};

// Level-mark drawings through a file: saved in either format and read into
// a drawing of their own, made the working one.
class LevelMarkTripTest : public LevelMarkTest {
protected:
  struct Drawing {
    AcDbDatabase* db = nullptr;
    ~Drawing()
    {
      if (!db) return;
      plat::fireDatabaseToBeDestroyed(db);
      delete db;
    }
  };

  static void save(AcDbDatabase* from, plat::DrawingFormat format, std::string& dxf, std::vector<std::uint8_t>& bytes)
  {
    if (format == plat::DrawingFormat::Dxf)
      ASSERT_EQ(plat::writeDxf(from, dxf), Acad::eOk) << plat::lastIoError().text();
    else
      ASSERT_EQ(plat::writeBinaryDrawing(from, bytes), Acad::eOk) << plat::lastIoError().text();
  }

  // The drawing saved in that format and read into `into`, made the working one.
  static void reopen(AcDbDatabase* from, plat::DrawingFormat format, Drawing& into)
  {
    std::string dxf;
    std::vector<std::uint8_t> bytes;
    save(from, format, dxf, bytes);
    into.db = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(into.db);
    const Acad::ErrorStatus es = format == plat::DrawingFormat::Dxf
                                     ? plat::readDxf(into.db, dxf, L"chains.dxf")
                                     : plat::readBinaryDrawing(into.db, bytes, L"chains.bin");
    ASSERT_EQ(es, Acad::eOk) << plat::lastIoError().text();
  }

  // The test drawing made anew, with the mark's symbol block and a dimension style.
  AcDbObjectId freshDrawing()
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
    db = new AcDbDatabase(true, true);
    db->setInsunits(AcDb::kUnitsMeters);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    block(L"KRV_LevelMark_Raw");
    return dimStyle(L"LM");
  }

  static AcDbObjectId in(AcDbDatabase* read, AcDbObjectId written)
  {
    AcDbObjectId id;
    EXPECT_EQ(read->getAcDbObjectId(id, false, written.handle()), Acad::eOk);
    return id;
  }
};
