// The audit of damage a drawing file can carry: entities whose owner is
// gone or does not hold them, blocks that insert themselves, polylines with
// a negative vertex count, persistent reactors naming objects gone.
#include "DbTestClasses.h"
#include "EntityFiling.h"

#include "ap/messagesink.h"
#include "db/dbattr.h"
#include "db/dbaudit.h"
#include "db/dbblkref.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class DrawingAuditTest : public DbTest {
protected:
  void SetUp() override
  {
    DbTest::SetUp();
    plat::messageSink().clear();
  }

  // Audits with fixes; answers the lines it printed, each ending in a line
  // break. The audit after it finds nothing left.
  std::string auditFixing(int expectedErrors)
  {
    plat::messageSink().clear();
    AcDbAuditInfo fixing(true);
    EXPECT_EQ(db->audit(&fixing), Acad::eOk);
    EXPECT_EQ(fixing.numErrors(), expectedErrors);
    EXPECT_EQ(fixing.numFixes(), expectedErrors);
    const std::string lines = plat::toUtf8(plat::messageSink().commandLineText()) + "\n";
    AcDbAuditInfo checking(false);
    db->audit(&checking);
    EXPECT_EQ(checking.numErrors(), 0) << plat::toUtf8(plat::messageSink().commandLineText());
    return lines;
  }

  AcDbObjectId addBlock(const wchar_t* name)
  {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(acdbOpenObject(table, db->blockTableId(), AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord();
    block->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Acad::eOk);
    block->close();
    table->close();
    return id;
  }

  AcDbObjectId append(AcDbObjectId blockId, AcDbEntity* entity)
  {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    block->close();
    return id;
  }

  // An entity of the database naming `owner`, which holds nothing of it.
  AcDbObjectId addOwnedBy(AcDbEntity* entity, AcDbObjectId owner)
  {
    AcDbObjectId id;
    EXPECT_EQ(db->addAcDbObject(id, entity), Acad::eOk);
    entity->setOwnerId(owner);
    entity->close();
    return id;
  }

  void setOwner(AcDbObjectId id, AcDbObjectId owner)
  {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    entity->setOwnerId(owner);
    entity->close();
  }

  static std::string hex(AcDbObjectId id)
  {
    ACHAR buffer[32] = {};
    id.handle().getIntoAsciiBuffer(buffer);
    return plat::toUtf8(buffer);
  }

  static AcDbObjectId ownerOf(AcDbObjectId id)
  {
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead, true), Acad::eOk);
    const AcDbObjectId owner = object->ownerId();
    object->close();
    return owner;
  }

  bool listedIn(AcDbObjectId blockId, AcDbObjectId id)
  {
    const auto* block = AcDbBlockTableRecord::cast(peekBlock(blockId));
    const auto& ids = block->entityIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  AcDbBlockTableRecord* peekBlock(AcDbObjectId blockId)
  {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    block->close();
    return block;
  }
};

AcDbLine* newLine() { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)); }

}  // namespace

TEST_F(DrawingAuditTest, EntitiesWhoseOwnerIsGoneOrDoesNotHoldThemFindAPlace)
{
  const AcDbObjectId blockId = addBlock(L"B");
  const AcDbObjectId host = append(db->modelSpaceId(), newLine());
  // An attribute its reference holds, as it should be.
  auto* reference = new AcDbBlockReference(AcGePoint3d(), blockId);
  const AcDbObjectId referenceId = append(db->modelSpaceId(), reference);
  AcDbBlockReference* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, referenceId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(open->appendAttribute(new AcDbAttribute(AcGePoint3d(), L"v", L"T")), Acad::eOk);
  open->close();

  AcDbObjectId nowhere;  // a handle no object has, as a file may name
  ASSERT_EQ(db->getAcDbObjectId(nowhere, true, AcDbHandle(0xFFFF)), Acad::eOk);
  const AcDbObjectId ownedByLine = addOwnedBy(newLine(), host);
  const AcDbObjectId ownerMissing = addOwnedBy(newLine(), nowhere);
  const AcDbObjectId attribute = addOwnedBy(new AcDbAttribute(AcGePoint3d(), L"x", L"T"), nowhere);
  const AcDbObjectId inBlock = append(blockId, newLine());
  setOwner(inBlock, host);
  const AcDbObjectId unlisted = addOwnedBy(newLine(), blockId);

  const std::string lines = auditFixing(5);
  const std::vector<std::string> expected = {
      "AcDbLine(" + hex(ownedByLine) + ")  Owner AcDbLine(" + hex(host) +
          ")  Does not hold it  Set to block \"*Model_Space\"",
      "AcDbLine(" + hex(ownerMissing) + ")  Owner FFFF  Not found  Set to block \"*Model_Space\"",
      "AcDbAttribute(" + hex(attribute) + ")  Owner FFFF  Not found  Erased",
      "AcDbLine(" + hex(inBlock) + ")  Owner AcDbLine(" + hex(host) + ")  Does not hold it  Set to block \"B\"",
      "AcDbLine(" + hex(unlisted) + ")  Owner AcDbBlockTableRecord(" + hex(blockId) +
          ")  Does not list it  Set to block \"B\"",
  };
  for (const std::string& line : expected)
    EXPECT_NE(lines.find("\n" + line + "\n"), std::string::npos) << line << "\nin:" << lines;

  EXPECT_EQ(ownerOf(ownedByLine), db->modelSpaceId());
  EXPECT_TRUE(listedIn(db->modelSpaceId(), ownedByLine));
  EXPECT_EQ(ownerOf(ownerMissing), db->modelSpaceId());
  EXPECT_TRUE(ownerOf(attribute) == nowhere && attribute.isErased());
  EXPECT_EQ(ownerOf(inBlock), blockId);
  EXPECT_TRUE(listedIn(blockId, unlisted));
  EXPECT_EQ(std::count(peekBlock(blockId)->entityIds().begin(), peekBlock(blockId)->entityIds().end(), inBlock), 1);
}

TEST_F(DrawingAuditTest, TheReferenceThatClosesABlockCycleIsErased)
{
  // A inserts itself; model space inserts B, B inserts C, C inserts B.
  const AcDbObjectId a = addBlock(L"A");
  const AcDbObjectId b = addBlock(L"B");
  const AcDbObjectId c = addBlock(L"C");
  const AcDbObjectId self = append(a, new AcDbBlockReference(AcGePoint3d(), a));
  const AcDbObjectId bInC = append(c, new AcDbBlockReference(AcGePoint3d(), b));
  const AcDbObjectId cInB = append(b, new AcDbBlockReference(AcGePoint3d(), c));
  const AcDbObjectId top = append(db->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(), b));
  append(db->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(), a));

  const std::string lines = auditFixing(2);
  EXPECT_NE(lines.find("\nAcDbBlockReference(" + hex(self) + ")  Block \"A\" in \"A\"  Inserts itself  Erased\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("\nAcDbBlockReference(" + hex(bInC) +
                       ")  Block \"B\" in \"C\"  Blocks insert each other  Erased\n"),
            std::string::npos)
      << lines;
  EXPECT_TRUE(self.isErased());
  EXPECT_TRUE(bInC.isErased());
  EXPECT_FALSE(cInB.isErased());
  EXPECT_FALSE(top.isErased());
}

TEST_F(DrawingAuditTest, ANegativeVertexCountIsSetToTheVerticesOrThePolylineErased)
{
  struct Case {
    int vertices;
    const char* fix;
    bool erased;
  };
  for (const Case& c : {Case{2, "Set to 2", false}, Case{0, "Erased", true}}) {
    SCOPED_TRACE(c.vertices);
    AcDbPolyline source;
    for (int i = 0; i < c.vertices; ++i)
      source.addVertexAt(i, AcGePoint2d(i, 0));
    std::vector<plat::DxfItem> items = entfiling::dxfItems(source);
    for (plat::DxfItem& item : items)
      if (item.code == 90)
        item.value.integer = -1;
    auto* read = new AcDbPolyline();
    ASSERT_EQ(entfiling::dxfRead(items, *read), Acad::eOk);
    const AcDbObjectId id = append(db->modelSpaceId(), read);

    const std::string lines = auditFixing(1);
    EXPECT_NE(lines.find("\nAcDbPolyline(" + hex(id) + ")  Number of vertices -1  Invalid  " + c.fix + "\n"),
              std::string::npos)
        << lines;
    EXPECT_EQ(id.isErased(), c.erased);
  }
}

namespace {

// A test entity that counts how often anything asks it its class: what
// every look at the object itself (a cast, an open, a walk) does first.
int gClassAsked = 0;
class CountedEntity : public TestEntity {
public:
  AcRxClass* isA() const override
  {
    ++gClassAsked;
    return TestEntity::isA();
  }
};

}  // namespace

TEST_F(DrawingAuditTest, AuditLooksAtEachObjectAFixedNumberOfTimesWhateverTheDrawingsSize)
{
  // A drawing of n entities: in model space and in a block model space
  // inserts, a tenth of them erased. Answers how often one audit (fixing,
  // then checking) asked the counted entities their class, and the time
  // of the quickest of three, in seconds.
  struct Cost {
    int asked = 0;
    int live = 0;  // counted entities not erased
    double seconds = 1e9;
  };
  auto audit = [](int n) {
    Cost cost;
    AcDbDatabase drawing(true);
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(acdbOpenObject(table, drawing.blockTableId(), AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord();
    block->setName(L"B");
    AcDbObjectId blockId;
    EXPECT_EQ(table->add(blockId, block), Acad::eOk);
    table->close();
    AcDbBlockTableRecord* model = nullptr;
    EXPECT_EQ(acdbOpenObject(model, drawing.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    for (int i = 0; i < n; ++i) {
      AcDbEntity* entity = nullptr;
      if (i % 100 == 0)
        entity = new AcDbBlockReference(AcGePoint3d(i, 0, 0), blockId);
      else
        entity = new CountedEntity();
      EXPECT_EQ((i % 2 == 0 ? model : block)->appendAcDbEntity(entity), Acad::eOk);
      if (i % 10 == 3)
        entity->erase();
      else if (i % 100 != 0)
        ++cost.live;
      entity->close();
    }
    block->close();
    model->close();

    for (int run = 0; run < 3; ++run) {
      gClassAsked = 0;
      const auto start = std::chrono::steady_clock::now();
      AcDbAuditInfo fixing(true);
      EXPECT_EQ(drawing.audit(&fixing), Acad::eOk);
      AcDbAuditInfo checking(false);
      EXPECT_EQ(drawing.audit(&checking), Acad::eOk);
      cost.seconds =
          std::min(cost.seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      EXPECT_EQ(fixing.numErrors() + checking.numErrors(), 0);
      if (run == 0)
        cost.asked = gClassAsked;
    }
    return cost;
  };

  const Cost small = audit(2000);
  const Cost large = audit(20000);
  // Ten times the entities: exactly ten times the looks (a walk of a
  // block's list per entity would ask more).
  EXPECT_EQ(large.asked, 10 * small.asked);
  // The walks over the whole drawing after each object's own audit ask the
  // objects' handle entries, not the objects, which a large drawing has all over
  // memory: a live entity is looked at no more than twice in each audit
  // (opened for its own), an erased one not at all.
  EXPECT_LE(small.asked, 2 * 2 * small.live) << small.asked << " looks at " << small.live << " entities";
  // And the time grows in proportion (a hundred times with a walk per entity;
  // the bound leaves room for a machine busy with other work).
  EXPECT_LT(large.seconds, 40.0 * small.seconds)
      << small.seconds << " s for 2000 entities, " << large.seconds << " s for 20000";
}

// Persistent reactors naming an erased object or a handle the drawing lacks:
// the audit names and removes a missing one and finds nothing after it; a
// file holds only reactors whose objects it holds (DXF holds no erased
// object), so the copies of both formats reopen with nothing to report.
TEST_F(DrawingAuditTest, ReactorsNamingErasedOrMissingObjectsAreNamedRemovedAndLeftOutOfFiles)
{
  const AcDbObjectId watching = append(db->modelSpaceId(), newLine());
  const AcDbObjectId erased = append(db->modelSpaceId(), newLine());
  AcDbObjectId missing;
  ASSERT_EQ(db->getAcDbObjectId(missing, true, AcDbHandle(0xFFF)), Acad::eOk);
  {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, watching, AcDb::kForWrite), Acad::eOk);
    object->addPersistentReactor(erased);
    object->addPersistentReactor(missing);
    object->close();
    ASSERT_EQ(acdbOpenObject(object, erased, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(object->erase(), Acad::eOk);
    object->close();
  }
  struct Case {
    bool auditFirst;
    plat::DrawingFormat format;
  };
  for (const Case c : {Case{false, plat::DrawingFormat::Dxf}, Case{false, plat::DrawingFormat::Binary},
                       Case{true, plat::DrawingFormat::Dxf}, Case{false, plat::DrawingFormat::Binary}}) {
    const bool dxf = c.format == plat::DrawingFormat::Dxf;
    const std::string what = std::string(dxf ? "DXF" : "binary") + (c.auditFirst ? ", audited first" : "");
    if (c.auditFirst) {
      const std::string lines = auditFixing(1);
      EXPECT_NE(lines.find("AcDbLine(" + hex(watching) + ")  Persistent reactor FFF  Not in the drawing  Removed\n"),
                std::string::npos)
          << lines;
    }
    std::string text;
    std::vector<std::uint8_t> bytes;
    AcDbDatabase copy(false, true);
    if (dxf) {
      ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
      EXPECT_EQ(text.find("{ACAD_REACTORS"), std::string::npos) << what;
      ASSERT_EQ(plat::readDxf(&copy, text, L"reactors.dxf"), Acad::eOk) << what;
    } else {
      ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
      ASSERT_EQ(plat::readBinaryDrawing(&copy, bytes, L"reactors.krvdwg"), Acad::eOk) << what;
    }
    AcDbAuditInfo reopened(false);
    ASSERT_EQ(copy.audit(&reopened), Acad::eOk) << what;
    EXPECT_EQ(reopened.numErrors(), 0) << what;
    AcDbObjectId read;
    ASSERT_EQ(copy.getAcDbObjectId(read, false, watching.handle()), Acad::eOk);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, read, AcDb::kForRead), Acad::eOk);
    const AcDbVoidPtrArray* reactors = object->reactors();
    // The binary copy keeps the erased object, and the reactor naming it.
    EXPECT_EQ(reactors != nullptr ? reactors->length() : 0, dxf ? 0 : 1) << what;
    object->close();
  }
}
