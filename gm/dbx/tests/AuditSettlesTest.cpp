// Level-mark audits that settle: read from a file in either format, the
// drawing's repairing audit fixes as many errors as it finds, a second
// audit finds none, and the drawing saved and reopened audits clean:
// marks naming one another as their chain (loops of one to five), and
// chains listing an object that is no level mark (a mark's own extension
// dictionary, after the mark, first or alone).
#include "LevelMarkTestSupport.h"

#include "db/dbaudit.h"
#include "db/dbdict.h"
#include "db/dbproxy.h"
#include "rx/rxevent.h"
#include "win/messagebox.h"

#include <string>
#include <vector>

namespace {

const plat::DrawingFormat kFormats[] = {plat::DrawingFormat::Dxf, plat::DrawingFormat::Binary};

std::string nameOf(plat::DrawingFormat format) { return format == plat::DrawingFormat::Dxf ? "DXF" : "binary"; }

}  // namespace

class AuditSettles : public LevelMarkTripTest {
protected:
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(db);
    LevelMarkTripTest::TearDown();
  }

  // A mark at x in model space naming no chain.
  AcDbObjectId loneMark(AcDbObjectId dim, double x)
  {
    auto* m = new KRV_CHoehenKote();
    m->normal(AcGeVector3d::kZAxis);
    m->refPoint(AcGePoint3d(x, 1, 0));
    m->symbolBasePoint(AcGePoint3d(x, 1, 0));
    m->dimStyle(dim);
    return append(m);
  }

  // A drawing read as the host opens it and closed as the host closes it:
  // the drawing messages before and after.
  struct Opened : Drawing {
    bool loaded = false;
    void close()
    {
      if (!loaded) return;
      acdbHostApplicationServices()->setWorkingDatabase(db);
      plat::sendAppMessage(AcRx::kUnloadDwgMsg);
      loaded = false;
    }
    ~Opened() { close(); }
  };

  // The drawing `from` read back from that format.
  void opened(plat::DrawingFormat format, AcDbDatabase* from, Opened& read)
  {
    for (int i = 0; i < 16; ++i) plat::messageSink().scriptAnswer(IDOK);
    reopen(from, format, read);
    read.loaded = plat::sendAppMessage(AcRx::kLoadDwgMsg);
  }

  // One repairing audit fixes what it finds (something, where found), a
  // second finds nothing, and the drawing reopened from the same format
  // audits clean.
  void expectSettles(plat::DrawingFormat format, const std::string& what, bool found = true)
  {
    Opened read;
    opened(format, db, read);
    AcDbAuditInfo fix(true);
    ASSERT_EQ(read.db->audit(&fix), Acad::eOk) << what;
    if (found) EXPECT_GT(fix.numErrors(), 0) << what;
    EXPECT_EQ(fix.numFixes(), fix.numErrors()) << what;
    AcDbAuditInfo again(true);
    ASSERT_EQ(read.db->audit(&again), Acad::eOk) << what;
    EXPECT_EQ(again.numErrors(), 0) << what;
    EXPECT_EQ(again.numFixes(), 0) << what;
    expectEveryMarkListedOnceByItsChain(read.db, what);

    // One drawing open at a time, as the module's messages expect.
    read.close();
    Opened reread;
    opened(format, read.db, reread);
    AcDbAuditInfo reopened(true);
    ASSERT_EQ(reread.db->audit(&reopened), Acad::eOk) << what;
    EXPECT_EQ(reopened.numErrors(), 0) << what << ", reopened";
    expectEveryMarkListedOnceByItsChain(reread.db, what + ", reopened");
  }

  // Each mark names a chain that lists it once, and each chain lists marks
  // naming it, nothing else.
  void expectEveryMarkListedOnceByItsChain(AcDbDatabase* in, const std::string& what)
  {
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, in->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      ASSERT_EQ(it->getEntity(entity, AcDb::kForRead), Acad::eOk);
      if (auto* mark = KRV_CHoehenKote::cast(entity)) {
        const AcDbObjectId chainId = mark->getKotenKettenId();
        KRV_CHoehenKotenKette* chain = nullptr;
        EXPECT_EQ(acdbOpenObject(chain, chainId, AcDb::kForRead), Acad::eOk) << what;
        if (chain) {
          int listed = 0;
          for (int i = 0; i < chain->getMarkIds().length(); ++i)
            if (chain->getMarkIds()[i] == mark->objectId()) ++listed;
          EXPECT_EQ(listed, 1) << what;
          chain->close();
        }
      } else if (auto* chain = KRV_CHoehenKotenKette::cast(entity)) {
        for (int i = 0; i < chain->getMarkIds().length(); ++i) {
          KRV_CHoehenKote* listed = nullptr;
          EXPECT_EQ(acdbOpenObject(listed, chain->getMarkIds()[i], AcDb::kForRead), Acad::eOk) << what;
          if (!listed) continue;
          EXPECT_EQ(listed->getKotenKettenId(), chain->objectId()) << what;
          listed->close();
        }
      }
      entity->close();
    }
    delete it;
    space->close();
  }
};

// Marks naming one another as their chain, round a loop: four of them,
// as the sample's four marks whose chain lists them, and loops of every
// other length up to five, listed by a chain or by none.
TEST_F(AuditSettles, MarksNamingEachOtherAsChainGetAChainEachOnce)
{
  for (const plat::DrawingFormat format : kFormats)
    for (const bool listed : {true, false})
      for (int n : {4, 1, 2, 3, 5}) {
        const std::string what = nameOf(format) + ", a loop of " + std::to_string(n) +
                                 (listed ? " listed by a chain" : " listed by none");
        const AcDbObjectId dim = freshDrawing();
        const AcDbObjectId chainId = listed ? chain() : AcDbObjectId::kNull;
        std::vector<AcDbObjectId> marks;
        for (int i = 0; i < n; ++i)
          marks.push_back(listed ? mark(chainId, AcGePoint3d(i, 1, 0), dim) : loneMark(dim, i));
        for (int i = 0; i < n; ++i) {
          Open<KRV_CHoehenKote> m(marks[i], AcDb::kForWrite);
          m->setKotenKette(marks[(i + 1) % n]);
        }
        expectSettles(format, what);
      }
}

// A chain whose list names the extension dictionary of its mark, after
// the mark, before it, or alone: the reading leaves that entry out, and
// the audit lists the mark where the chain then lists nothing.
TEST_F(AuditSettles, AChainListingAnObjectItsMarkOwnsListsItsMarksOnly)
{
  enum Place { kAfter, kFirst, kAlone };
  for (const plat::DrawingFormat format : kFormats)
    for (const Place place : {kAfter, kFirst, kAlone}) {
      const std::string what = nameOf(format) + ", the dictionary " +
                               (place == kAfter ? "after the mark" : place == kFirst ? "first" : "alone");
      const AcDbObjectId dim = freshDrawing();
      const AcDbObjectId chainId = chain();
      const AcDbObjectId markId = mark(chainId, AcGePoint3d(0, 1, 0), dim);
      AcDbObjectId owned;
      {
        Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
        ASSERT_EQ(m->createExtensionDictionary(), Acad::eOk);
        owned = m->extensionDictionary();
      }
      {
        Open<KRV_CHoehenKotenKette> c(chainId, AcDb::kForWrite);
        AcArray<AcDbSoftPointerId>& ids = c->getMarkIds();
        ids.removeAll();
        if (place != kFirst && place != kAlone) ids.append(AcDbSoftPointerId(markId));
        ids.append(AcDbSoftPointerId(owned));
        if (place == kFirst) ids.append(AcDbSoftPointerId(markId));
      }
      expectSettles(format, what, place == kAlone);
    }
}

// A mark or a chain whose record is kept as read (here one of a newer
// version) is still what the link names: the chain keeps listing such a
// mark and a mark keeps such a chain, at every audit and in the copies of
// both formats, and nothing is repaired.
TEST_F(AuditSettles, AMarkOrAChainKeptAsReadStaysLinked)
{
  struct Case {
    const char* what;
    bool keptChain;  // else the chain's second mark is kept
  };
  const Case cases[] = {{"a mark kept as read", false}, {"a chain kept as read", true}};
  for (const Case& c : cases) {
    const AcDbObjectId dim = freshDrawing();
    const AcDbObjectId chainId = chain();
    const AcDbObjectId first = mark(chainId, AcGePoint3d(0, 1, 0), dim);
    const AcDbObjectId second = mark(chainId, AcGePoint3d(1, 1, 0), dim);
    const AcDbObjectId kept = c.keptChain ? chainId : second;
    std::string dxf;
    ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk) << c.what;
    ASSERT_TRUE(c.keptChain ? gmtest::makeRecordNewer(dxf, kept, "KRV_CHoehenKotenKette", "2")
                            : gmtest::makeRecordNewer(dxf, kept, "KRV_CHoehenKote", "9"))
        << c.what;
    Opened read;
    read.db = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(read.db);
    ASSERT_EQ(plat::readDxf(read.db, dxf, L"chains.dxf"), Acad::eOk) << plat::lastIoError().text();
    read.loaded = plat::sendAppMessage(AcRx::kLoadDwgMsg);

    const auto expectKept = [&](AcDbDatabase* in, const std::string& what) {
      AcDbEntity* keptThere = nullptr;
      ASSERT_EQ(acdbOpenObject(keptThere, LevelMarkTripTest::in(in, kept), AcDb::kForRead), Acad::eOk) << what;
      EXPECT_NE(AcDbProxyEntity::cast(keptThere), nullptr) << what;
      keptThere->close();
      if (c.keptChain) {
        Open<KRV_CHoehenKote> m(LevelMarkTripTest::in(in, first));
        EXPECT_EQ(m->getKotenKettenId(), LevelMarkTripTest::in(in, chainId)) << what;
      } else {
        Open<KRV_CHoehenKotenKette> ch(LevelMarkTripTest::in(in, chainId));
        ASSERT_EQ(ch->getMarkIds().length(), 2) << what;
        EXPECT_EQ(AcDbObjectId(ch->getMarkIds()[1]), LevelMarkTripTest::in(in, second)) << what;
      }
    };
    for (int audit = 0; audit < 2; ++audit) {
      AcDbAuditInfo fix(true);
      ASSERT_EQ(read.db->audit(&fix), Acad::eOk) << c.what;
      EXPECT_EQ(fix.numErrors(), 0) << c.what << ", audit " << audit;
      expectKept(read.db, c.what);
    }
    read.close();
    for (const plat::DrawingFormat format : kFormats) {
      const std::string what = std::string(c.what) + ", saved as " + nameOf(format);
      acdbHostApplicationServices()->setWorkingDatabase(read.db);
      Opened reread;
      opened(format, read.db, reread);
      AcDbAuditInfo reopened(true);
      ASSERT_EQ(reread.db->audit(&reopened), Acad::eOk) << what;
      EXPECT_EQ(reopened.numErrors(), 0) << what;
      expectKept(reread.db, what);
    }
  }
}
