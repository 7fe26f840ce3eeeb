// What the DXF reader works out of an entity's record before its class
// reads it: the space it stands in, whether attributes follow it, and its
// class, the same for every record of its kind.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbline.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <string>
#include <vector>

namespace {

// Opens with a group code line, so whatever stands before it has to end with a newline; otherwise
// code and value lines would fall out of step.
const std::string kTail = "  0\nENDSEC\n  0\nEOF\n";

std::string entities(const std::string& records)
{
  return "  0\nSECTION\n  2\nENTITIES\n" + records + kTail;
}

// The classes of a block's entities, in order.
std::vector<std::wstring> classesIn(AcDbObjectId blockId)
{
  // Stays empty when the block cannot be opened, so a caller comparing it with expected names
  // fails its check instead of reading through a null pointer.
  std::vector<std::wstring> out;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
    return out;
  AcDbBlockTableRecordIterator* it = nullptr;
  block->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    // The class is asked of the id, without opening the entity. A record the reader kept without
    // reading therefore shows up here as AcDbProxyEntity.
    out.push_back(id.objectClass() != nullptr ? id.objectClass()->name() : L"?");
  }
  // The iterator belongs to the caller and walks the open block, so it goes before the block is
  // closed.
  delete it;
  block->close();
  return out;
}

}  // namespace

TEST_F(IoTest, TheFirstPaperSpaceFlagOfAnEntityTellsItsSpace)
{
  // The first 15 characters are the AcDbEntity marker: "100\n" is 4 and "AcDbEntity\n" is 11.
  // Records 23 and 24 take line.substr(15) because they write that marker themselves, between
  // their two 67 groups.
  const std::string line = "100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n";
  const std::string text = entities("  0\nLINE\n  5\n20\n 67\n1\n" + line +           // paper space
                                    "  0\nLINE\n  5\n21\n 67\n0\n" + line +           // model space
                                    "  0\nLINE\n  5\n22\n" + line +                   // model space
                                    // The first of two counts (the second is passed over).
                                    "  0\nLINE\n  5\n23\n 67\n0\n100\nAcDbEntity\n 67\n1\n" + line.substr(15) +
                                    "  0\nLINE\n  5\n24\n 67\n1\n100\nAcDbEntity\n 67\n0\n" + line.substr(15));
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"spaces.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  // Handles in the text are hexadecimal, so group 5 with 20 is looked up as 0x20. An entity that
  // is not found or is no entity gives a null id, which matches neither space.
  const auto ownerOf = [&read](std::uint64_t handle) {
    AcDbObjectId id;
    read.getAcDbObjectId(id, false, AcDbHandle(handle));
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
      return AcDbObjectId();
    const AcDbObjectId owner = entity->ownerId();
    entity->close();
    return owner;
  };
  EXPECT_EQ(ownerOf(0x20), read.paperSpaceId());
  EXPECT_EQ(ownerOf(0x21), read.modelSpaceId());
  EXPECT_EQ(ownerOf(0x22), read.modelSpaceId());
  // 23 holds 0 then 1 and 24 holds 1 then 0, so a reader taking the last flag would swap both
  // answers.
  EXPECT_EQ(ownerOf(0x23), read.modelSpaceId());
  EXPECT_EQ(ownerOf(0x24), read.paperSpaceId());
}

TEST_F(IoTest, AttributesFollowABlockReferenceThatSaysSo)
{
  // The BLOCKS section stands ahead of ENTITIES so that the INSERT finds TAG by its name in group
  // 2. The block holds no entities of its own.
  const std::string blocks =
      "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nTAG\n"
      " 70\n2\n 10\n0\n 20\n0\n 30\n0\n  3\nTAG\n  0\nENDBLK\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
      "  0\nENDSEC\n";
  const std::string attrib = "100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nV\n"
                             "100\nAcDbAttribute\n  2\nT\n 70\n0\n";
  // Group 66 announces the attributes, the ATTRIB record follows the INSERT directly, and SEQEND
  // ends the run.
  const std::string text =
      blocks + entities("  0\nINSERT\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nTAG\n"
                        " 10\n0\n 20\n0\n 30\n0\n  0\nATTRIB\n  5\n41\n" + attrib + "  0\nSEQEND\n  5\n42\n");
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"attributes.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  AcDbObjectId insertId, attributeId;
  read.getAcDbObjectId(insertId, false, AcDbHandle(0x40));
  read.getAcDbObjectId(attributeId, false, AcDbHandle(0x41));
  AcDbBlockReference* insert = nullptr;
  ASSERT_EQ(acdbOpenObject(insert, insertId, AcDb::kForRead), Acad::eOk);
  AcDbObjectIterator* it = insert->attributeIterator();
  ASSERT_NE(it, nullptr);
  // Finding handle 41 through the reference shows that the reference holds the attribute; the
  // check of model space below shows that it did not also land there as an entity.
  EXPECT_TRUE(it->seek(attributeId));
  delete it;
  insert->close();
  EXPECT_EQ(classesIn(read.modelSpaceId()), std::vector<std::wstring>{L"AcDbBlockReference"});
}

TEST_F(IoTest, RecordsOfKindsThatShareASlotEachFindTheirOwnClass)
{
  // LINE and KRV_MARK110 share a slot of the kinds the reader keeps: read
  // in turns, each record still gets its own class.
  const std::string classes = "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nKRV_MARK110\n  2\nKrvIoMark\n  3\nx\n"
                              " 90\n0\n 91\n2\n280\n0\n281\n1\n  0\nENDSEC\n";
  const std::string line = "100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n";
  const std::string mark = "100\nAcDbEntity\n  8\n0\n100\nKrvIoMark\n 10\n1\n 20\n2\n 30\n3\n  1\nm\n";
  std::string records;
  // Two rounds are needed: the second LINE comes after the mark has used the shared slot, and the
  // second mark after LINE has used it again. The records carry no handles, so the check goes by
  // their order in model space.
  for (int i = 0; i < 2; ++i)
    records += "  0\nLINE\n" + line + "  0\nKRV_MARK110\n" + mark;
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, classes + entities(records), L"kinds.dxf"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(classesIn(read.modelSpaceId()),
            (std::vector<std::wstring>{L"AcDbLine", L"KrvIoMark", L"AcDbLine", L"KrvIoMark"}));
}

TEST_F(IoTest, EachRecordIsReadAfreshWhateverTheOneBeforeLeft)
{
  // Records read one after the other: one refused, one without subclass
  // markers (as release 12 writes them) among marked ones; each is read as
  // its own groups tell.
  const auto line = [](const std::string& end) {
    // The parameter is the x of the end point (group 11), which tells the lines apart after
    // reading: 1 and 3 here, 2 in the unmarked record.
    return "  0\nLINE\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n" + end + "\n 21\n1\n 31\n0\n";
  };
  // Group 72 with 9 is the value the reader refuses, as the message checked below says.
  const std::string refused = "  0\nTEXT\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n 40\n2.5\n"
                              "  1\nx\n 72\n9\n100\nAcDbText\n";
  const std::string unmarked = "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n2\n 21\n1\n 31\n0\n";
  AcDbDatabase read(false);
  // A refused record does not fail the reading: the status is still eOk, and the refusal is listed
  // in lastIoError().kept.
  EXPECT_EQ(plat::readDxf(&read, entities(line("1") + refused + unmarked + line("3")), L"turns.dxf"), Acad::eOk);
  // Has to stop the test when it fails, since keptText(0) below needs an entry.
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  const std::string error = plat::toUtf8(plat::lastIoError().keptText(0));
  EXPECT_NE(error.find("TEXT"), std::string::npos) << error;
  EXPECT_NE(error.find("horizontal text mode 9"), std::string::npos) << error;
  // The refused TEXT keeps its place, second of four, as a proxy.
  EXPECT_EQ(classesIn(read.modelSpaceId()),
            (std::vector<std::wstring>{L"AcDbLine", L"AcDbProxyEntity", L"AcDbLine", L"AcDbLine"}));
  std::vector<double> ends;
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  for (const AcDbObjectId& id : space->entityIds()) {
    AcDbLine* segment = nullptr;
    // The proxy does not open as an AcDbLine and is passed over, so four entities give three ends.
    // Their order shows that neither the refusal nor the missing markers carried over into the
    // next record.
    if (acdbOpenObject(segment, id, AcDb::kForRead) == Acad::eOk) {
      ends.push_back(segment->endPoint().x);
      segment->close();
    }
  }
  space->close();
  EXPECT_EQ(ends, (std::vector<double>{1, 2, 3}));
}
