/*
 * Checks the in-memory DXF filer, which keeps coded groups in a list and hands them out one by one
 * as result buffers. Most tests write groups, read them from the start with next(), and look at
 * the union member that the group's code selects. Reading needs no rewind after writing, as
 * reading has a position of its own. Others cover markers and pushing back, error statuses that
 * stay until they are reset or the filer is rewound, and storage handed over to or drained from
 * the filer.
 */
#include "filer/memorydxffiler.h"

#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using plat::MemoryDxfFiler;

namespace {

AcDbObjectId fakeId(Adesk::IntPtr n)
{
  AcDbObjectId id;
  // Different n give different ids, which are only compared here.
  id.setFromOldId(n * 16);
  return id;
}

// Reads one group and expects success. The buffer comes back by value, and its strings and binary
// data are not released here, as they stay in the filer's storage.
resbuf next(AcDbDxfFiler& filer)
{
  resbuf rb;
  std::memset(&rb, 0xAB, sizeof rb);  // garbage the filer must clear
  EXPECT_EQ(filer.readResBuf(&rb), Acad::eOk);
  return rb;
}

}  // namespace

TEST(DxfFiler, ReadsEveryGroupBackPositionallyWithAZeroFilledValue)
{
  MemoryDxfFiler filer;
  EXPECT_EQ(filer.filerType(), AcDb::kBagFiler);
  const char bytes[3] = {1, 2, 3};
  filer.writeItem(AcDb::kDxfSubclass, L"KRV_Thing");
  filer.writeInt32(AcDb::kDxfInt32, -2);
  filer.writeDouble(AcDb::kDxfReal, 0.1);
  filer.writeString(AcDb::kDxfXTextString, AcString(L"B\u00fcgel"));
  filer.writePoint2d(AcDb::kDxfXCoord, AcGePoint2d(1, 2));
  // A vector arrives as a point, in the same union member as the points.
  filer.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(0, 0, 1));
  filer.writeObjectId(AcDb::kDxfHardPointerId, fakeId(7));
  filer.writeBinaryChunk(AcDb::kDxfBinaryChunk, ads_binary{3, const_cast<char*>(bytes)});
  filer.writeInt16(AcDb::kDxfInt16, -1);
  filer.writeInt64(AcDb::kDxfInt64, 1LL << 40);
  filer.writeInt8(AcDb::kDxfInt8, 5);
  // Handles travel as hexadecimal text, so 0x2A comes back as the string "2A" and not as a number.
  filer.writeAcDbHandle(AcDb::kDxfHandle, AcDbHandle(0x2A));
  filer.writeBool(AcDb::kDxfBool, true);

  resbuf rb = next(filer);
  EXPECT_EQ(rb.restype, 100);
  EXPECT_STREQ(rb.resval.rstring, L"KRV_Thing");
  // The garbage from next() would leave this pointer wild, so null shows that the filer clears the
  // whole buffer and not just the value.
  EXPECT_EQ(rb.rbnext, nullptr);
  rb = next(filer);
  EXPECT_EQ(rb.restype, 90);
  EXPECT_EQ(rb.resval.rlong, -2);
  rb = next(filer);
  EXPECT_EQ(rb.resval.rreal, 0.1);
  rb = next(filer);
  EXPECT_EQ(rb.restype, 300);
  EXPECT_STREQ(rb.resval.rstring, L"B\u00fcgel");
  rb = next(filer);
  EXPECT_EQ(rb.restype, 10);
  EXPECT_EQ(rb.resval.rpoint[0], 1);
  EXPECT_EQ(rb.resval.rpoint[1], 2);
  // A 2d point still fills three coordinates, with z set to zero.
  EXPECT_EQ(rb.resval.rpoint[2], 0);
  rb = next(filer);
  EXPECT_EQ(rb.restype, 210);
  EXPECT_EQ(rb.resval.rpoint[2], 1);
  rb = next(filer);
  EXPECT_EQ(rb.restype, 340);
  AcDbObjectId id;
  // Only the first of the two name words carries the id; the second is zero.
  id.setFromOldId(rb.resval.rlname[0]);
  EXPECT_EQ(id, fakeId(7));
  EXPECT_EQ(rb.resval.rlname[1], 0);
  rb = next(filer);
  EXPECT_EQ(rb.restype, 310);
  ASSERT_EQ(rb.resval.rbinary.clen, 3);
  EXPECT_EQ(std::memcmp(rb.resval.rbinary.buf, bytes, 3), 0);
  rb = next(filer);
  EXPECT_EQ(rb.resval.rint, -1);
  EXPECT_EQ(rb.resval.rlong, 0xFFFF);  // the upper half is zero, as the host's union has it
  rb = next(filer);
  EXPECT_EQ(rb.resval.mnLongPtr, 1LL << 40);
  rb = next(filer);
  EXPECT_EQ(rb.restype, 280);
  EXPECT_EQ(rb.resval.rint, 5);
  rb = next(filer);
  EXPECT_EQ(rb.restype, 5);
  EXPECT_STREQ(rb.resval.rstring, L"2A");
  rb = next(filer);
  EXPECT_EQ(rb.restype, 290);
  EXPECT_EQ(rb.resval.rint, 1);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_TRUE(filer.atEOF());

  // Past the last group: a non-OK status that stays.
  EXPECT_NE(filer.readResBuf(&rb), Acad::eOk);
  EXPECT_NE(filer.filerStatus(), Acad::eOk);
  // The failed read still writes the buffer: its type becomes the end code instead of keeping the
  // last group's 290.
  EXPECT_EQ(rb.restype, AcDb::kDxfEnd);
  // Rewinding clears the failed status along with the position, so the groups can be read again.
  EXPECT_EQ(filer.rewindFiler(), Acad::eOk);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_EQ(next(filer).restype, 100);
}

TEST(DxfFiler, ValuesTakeTheTypeOfTheirCode)
{
  MemoryDxfFiler filer;
  // The code and not the write method decides the stored type, so this 5 is read back as the real
  // 5.0.
  filer.writeUInt32(AcDb::kDxfReal, 5);           // the carpet realisation's real under 40
  filer.writeBoolean(AcDb::kDxfInt16, 5);         // laying views file 0-5 under 70
  filer.writeBoolean(AcDb::kDxfInt32, 2);
  // A boolean is not reduced to 0 or 1, even under a bool code: 26 comes back as 26.
  filer.writeBoolean(AcDb::kDxfBool, 26);
  filer.writeUInt32(AcDb::kDxfInt32, 4000000000u);
  // A number under a text code becomes its text, and one under a point code becomes the x
  // coordinate.
  filer.writeDouble(AcDb::kDxfText, 2.5);
  filer.writeInt32(AcDb::kDxfXCoord, 3);

  resbuf rb = next(filer);
  EXPECT_EQ(rb.restype, 40);
  EXPECT_EQ(rb.resval.rreal, 5.0);
  rb = next(filer);
  EXPECT_EQ(rb.resval.rint, 5);
  EXPECT_EQ(rb.resval.rlong, 5);
  rb = next(filer);
  EXPECT_EQ(rb.resval.rlong, 2);
  rb = next(filer);
  EXPECT_EQ(rb.resval.rlong, 26);
  EXPECT_EQ(rb.resval.rint, 26);
  rb = next(filer);
  // The value is above the largest Int32, 2147483647, so rlong shows it as -294967296 until it is
  // cast back.
  EXPECT_EQ(static_cast<Adesk::UInt32>(rb.resval.rlong), 4000000000u);  // every bit kept
  rb = next(filer);
  EXPECT_STREQ(rb.resval.rstring, L"2.5");
  rb = next(filer);
  EXPECT_EQ(rb.resval.rpoint[0], 3.0);
}

TEST(DxfFiler, SubclassMarkersPushBackAndEmbeddedObjects)
{
  MemoryDxfFiler filer;
  filer.writeItem(AcDb::kDxfSubclass, L"AcDbEntity");
  filer.writeItem(AcDb::kDxfSubclass, L"KRV_Mine");
  filer.writeEmbeddedObjectStart();
  filer.writeInt16(AcDb::kDxfInt16, 3);
  filer.writeString(AcDb::kDxfRegAppName, L"APP");

  // A failed test only looks, so the marker stays next; a successful one consumes it. The position
  // of 0 checked below shows that none of the five misses moved on.
  EXPECT_FALSE(filer.atSubclassData(L"KRV_Mine"));  // another marker is next
  // Names are compared with their case.
  EXPECT_FALSE(filer.atSubclassData(L"acdbentity"));
  EXPECT_FALSE(filer.atSubclassData(L"AcDbEnt"));  // the whole name only
  EXPECT_FALSE(filer.atSubclassData(L"AcDbEntityX"));
  EXPECT_FALSE(filer.atSubclassData(L""));
  EXPECT_EQ(filer.position(), 0u);
  EXPECT_TRUE(filer.atSubclassData(L"AcDbEntity"));
  EXPECT_TRUE(filer.atSubclassData(L"KRV_Mine"));
  EXPECT_FALSE(filer.atSubclassData(L"KRV_Mine"));  // not a marker
  // The start of an embedded object is consumed in the same way, so asking twice finds it only
  // once.
  EXPECT_TRUE(filer.atEmbeddedObjectStart());
  EXPECT_FALSE(filer.atEmbeddedObjectStart());

  resbuf rb = next(filer);
  EXPECT_EQ(rb.restype, 70);
  EXPECT_EQ(filer.pushBackItem(), Acad::eOk);
  // A second step back is refused until another group has been read.
  EXPECT_EQ(filer.pushBackItem(), Acad::eInvalidInput);  // one group back only
  rb = next(filer);
  EXPECT_EQ(rb.resval.rint, 3);
  // The application name opens the extended data but does not end the object; only running out of
  // groups does so here.
  EXPECT_TRUE(filer.atExtendedData());
  EXPECT_FALSE(filer.atEndOfObject());
  next(filer);
  EXPECT_TRUE(filer.atEndOfObject());

  MemoryDxfFiler fresh;
  // Nothing has been read yet, so there is no group to give back.
  EXPECT_EQ(fresh.pushBackItem(), Acad::eInvalidInput);
}

TEST(DxfFiler, SetErrorKeepsStatusAndMessage)
{
  MemoryDxfFiler filer;
  // The status given is returned too, so a reader can end with a return of setError.
  EXPECT_EQ(filer.setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", 70), Acad::eInvalidDxfCode);
  EXPECT_EQ(filer.filerStatus(), Acad::eInvalidDxfCode);
  EXPECT_STREQ(filer.errorMessage(), L"\nError: expected group code 70");
  // The reset drops the message together with the status.
  filer.resetFilerStatus();
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_STREQ(filer.errorMessage(), L"");
  // Without a status of its own, the error counts as eInvalidDxfCode.
  EXPECT_EQ(filer.setError(L"bad %s", L"group"), Acad::eInvalidDxfCode);
  EXPECT_STREQ(filer.errorMessage(), L"bad group");
}

TEST(DxfFiler, ResultBuffersWriteAsTheyRead)
{
  MemoryDxfFiler source;
  source.writeString(AcDb::kDxfXdAsciiString, L"text");
  source.writeDouble(AcDb::kDxfXdReal, 1.5);
  source.writeInt16(AcDb::kDxfXdInteger16, -4);
  source.writeInt32(AcDb::kDxfXdInteger32, 70000);
  source.writePoint3d(AcDb::kDxfXdXCoord, AcGePoint3d(1, 2, 3));
  source.writeObjectId(AcDb::kDxfSoftPointerId, fakeId(3));
  const char bytes[2] = {9, 8};
  source.writeBinaryChunk(AcDb::kDxfXdBinaryChunk, ads_binary{2, const_cast<char*>(bytes)});

  MemoryDxfFiler copy;
  while (!source.atEOF()) {
    resbuf rb = next(source);
    EXPECT_EQ(copy.writeResBuf(rb), Acad::eOk);
  }
  // Must hold before the two lists are indexed side by side.
  ASSERT_EQ(copy.items().size(), source.items().size());
  for (std::size_t i = 0; i < copy.items().size(); ++i) {
    if (i == 5) continue;  // the id: its text would need a database
    EXPECT_EQ(plat::dxfItemLines(copy.items()[i]), plat::dxfItemLines(source.items()[i])) << i;
  }
  // Item 5, counted from zero, is the soft pointer, so its code and id are compared directly.
  EXPECT_EQ(copy.items()[5].code, 330);
  EXPECT_EQ(copy.items()[5].value.id, fakeId(3));
}

TEST(DxfFiler, VersionsAndDefaults)
{
  MemoryDxfFiler filer(AcDb::kFileFiler);
  AcDb::AcDbDwgVersion ver{};
  AcDb::MaintenanceReleaseVersion maint{};
  filer.dwgVersion(ver, maint);
  EXPECT_EQ(ver, 31);
  EXPECT_EQ(maint, 81);
  filer.setDwgVersion(AcDb::kDHL_1012, AcDb::kMRelease0);
  // The version set through the DWG call is also the one that the DXF call reports.
  filer.dxfVersion(ver, maint);
  EXPECT_EQ(ver, 19);
  EXPECT_TRUE(filer.includesDefaultValues());
  EXPECT_EQ(filer.filerType(), AcDb::kFileFiler);
  EXPECT_TRUE(filer.isKindOf(AcDbDxfFiler::desc()));
}

// A reader hands its storage over with a count: the items past it are not
// read, come back with the rest, and give way to a write.
TEST(DxfFiler, ItemsSetWithACountEndThereAndComeBackWhole)
{
  std::vector<plat::DxfItem> items = {plat::makeDxfItem(8, plat::DxfValue::ofString(L"Achsen")),
                                      plat::makeDxfItem(40, plat::DxfValue::ofReal(2.5)),
                                      plat::makeDxfItem(0, plat::DxfValue::ofString(L"stale"))};
  MemoryDxfFiler filer;
  // Three items are handed over but only the first two count, so the filer ends after group 40.
  filer.setItems(std::move(items), 2);
  resbuf rb{};
  ASSERT_EQ(filer.readResBuf(&rb), Acad::eOk);
  EXPECT_EQ(rb.restype, 8);
  EXPECT_FALSE(filer.atEndOfObject());  // the stale group 0 is not reached
  ASSERT_EQ(filer.readResBuf(&rb), Acad::eOk);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 2.5);
  EXPECT_TRUE(filer.atEOF());
  EXPECT_TRUE(filer.atEndOfObject());
  EXPECT_EQ(filer.readResBuf(&rb), Acad::eDxfReadFailed);

  std::vector<plat::DxfItem> back = filer.takeItems();
  // Taking the items returns the whole vector, including the one past the count, so its storage
  // can be used again.
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[2].value.string, L"stale");

  filer.setItems(std::move(back), 1);
  // Writing goes in after the one item that counts and drops the two left behind it, which gives
  // two items instead of four.
  ASSERT_EQ(filer.writeDouble(AcDb::kDxfReal, 7.0), Acad::eOk);
  ASSERT_EQ(filer.items().size(), 2u);
  EXPECT_EQ(filer.items()[1].code, AcDb::kDxfReal);
}

TEST(DxfFiler, MarkersHoldingANulAreNotTheNameBeforeIt)
{
  MemoryDxfFiler filer;
  // The explicit length of 6 keeps the NUL and the X. A comparison that stopped at the NUL would
  // take this marker for "AcDb" and consume it.
  filer.setItems({plat::makeDxfItem(AcDb::kDxfSubclass, plat::DxfValue::ofString(std::wstring(L"AcDb\0X", 6)))});
  EXPECT_FALSE(filer.atSubclassData(L"AcDb"));
  EXPECT_EQ(filer.position(), 0u);
}

TEST(DxfFiler, TheGroupsOfAnObjectComeInOneCallAsInThree)
{
  // Each list read both ways: the group, or the stop at the object's end or
  // its extended data, with nothing consumed there.
  const std::vector<std::vector<plat::DxfItem>> lists = {
      {plat::makeDxfItem(70, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 3)),
       plat::makeDxfItem(10, plat::DxfValue::ofPoint(1, 2, 3, 3)),
       plat::makeDxfItem(AcDb::kDxfRegAppName, plat::DxfValue::ofString(L"APP")),
       plat::makeDxfItem(1000, plat::DxfValue::ofString(L"x"))},
      {plat::makeDxfItem(40, plat::DxfValue::ofReal(0.5)),
       plat::makeDxfItem(AcDb::kDxfXDataStart, plat::DxfValue::ofString(L""))},
      {plat::makeDxfItem(8, plat::DxfValue::ofString(L"0")),
       plat::makeDxfItem(AcDb::kDxfStart, plat::DxfValue::ofString(L"LINE")),
       plat::makeDxfItem(8, plat::DxfValue::ofString(L"1"))},
      {plat::makeDxfItem(1, plat::DxfValue::ofString(L"text"))},
      {},
  };
  for (std::size_t l = 0; l < lists.size(); ++l) {
    MemoryDxfFiler one, three;
    one.setItems(lists[l]);
    three.setItems(lists[l]);
    // Six steps are more than the longest list has groups, so each list reaches its stop and
    // leaves by the break.
    for (int step = 0; step < 6; ++step) {
      resbuf a, b;
      // Both buffers start with the same garbage, and the whole union is compared below, so bytes
      // a reader forgot to clear would be noticed if the other cleared them.
      std::memset(&a, 0xAB, sizeof a);
      std::memset(&b, 0xAB, sizeof b);
      const bool read = one.readGroupOfObject(a);
      // The two tests must come before the read, which would otherwise consume the group that the
      // object stops at.
      const bool readToo = !three.atEndOfObject() && !three.atExtendedData() && three.readResBuf(&b) == Acad::eOk;
      ASSERT_EQ(read, readToo) << l << " " << step;
      EXPECT_EQ(one.position(), three.position()) << l << " " << step;
      if (!read)
        break;
      EXPECT_EQ(a.restype, b.restype);
      // The pointers differ between the two filers, so the texts are compared instead of the
      // union's bytes.
      if (plat::dxfValueType(a.restype) == plat::DxfValueType::String)  // each filer's own storage
        EXPECT_EQ(std::wstring(a.resval.rstring), std::wstring(b.resval.rstring)) << l << " " << step;
      else
        EXPECT_EQ(std::memcmp(&a.resval, &b.resval, sizeof a.resval), 0) << l << " " << step;
    }
  }
}

// A writer with a drain holds at most a run of groups: the runs and the rest
// are every group in order, of every kind of write.
TEST(DxfFiler, ADrainTakesTheGroupsARunAtATime)
{
  MemoryDxfFiler filer;
  filer.restartWriting();
  std::vector<std::size_t> runs;
  std::vector<int> codes;
  // The items are used only during the call, so their codes are copied out here.
  filer.setDrain(4, [&](const plat::DxfItem* items, std::size_t count) {
    runs.push_back(count);
    for (std::size_t i = 0; i < count; ++i) codes.push_back(items[i].code);
  });
  for (int i = 0; i < 3; ++i) {
    filer.writeString(AcDb::kDxfText, L"text");
    filer.writeDouble(AcDb::kDxfReal, 1.5);
    filer.writePoint2d(AcDb::kDxfXCoord, AcGePoint2d(1, 2));
  }
  // Nine groups with a limit of 4 go out after the fourth and the eighth, leaving one in the
  // filer.
  EXPECT_EQ(runs, (std::vector<std::size_t>{4, 4}));
  ASSERT_EQ(filer.count(), 1u);
  // The group still held was never drained, so it is added by hand to complete the order.
  codes.push_back(filer.items()[0].code);
  EXPECT_EQ(codes, (std::vector<int>{1, 40, 10, 1, 40, 10, 1, 40, 10}));
  EXPECT_EQ(filer.items()[0].value.coords[1], 2.0);
  // Without the drain every group is held.
  filer.setDrain(0, nullptr);
  filer.restartWriting();
  for (int i = 0; i < 9; ++i) filer.writeDouble(AcDb::kDxfReal, i);
  EXPECT_EQ(filer.count(), 9u);
  // Still the two runs from before: the removed drain was not called again.
  EXPECT_EQ(runs.size(), 2u);
}

TEST(DxfFiler, WhileReadingTheFirstErrorStaysAndEndsTheRecordsGroups)
{
  MemoryDxfFiler writer;
  writer.writeInt16(static_cast<AcDb::DxfCode>(70), 1);
  writer.writeInt16(static_cast<AcDb::DxfCode>(71), 2);
  writer.writeInt16(static_cast<AcDb::DxfCode>(72), 3);
  MemoryDxfFiler filer;
  // The groups go into a second filer, which is used only for reading.
  filer.setItems(writer.items());
  EXPECT_EQ(next(filer).restype, 70);
  // A part's reader refuses the record: the reader that reads on takes
  // nothing more, and a later error does not replace the first.
  filer.setError(Acad::eBadDxfSequence, L"a part refused");
  resbuf rb;
  EXPECT_EQ(filer.readResBuf(&rb), Acad::eBadDxfSequence);
  // A failed status counts as the end of the object although groups 71 and 72 are left, so a loop
  // that tests only for the end stops too.
  EXPECT_TRUE(filer.atEndOfObject());
  // Stepping back is refused as well, although a group has just been read.
  EXPECT_NE(filer.pushBackItem(), Acad::eOk);
  resbuf group;
  EXPECT_FALSE(filer.readGroupOfObject(group));
  filer.setError(Acad::eInvalidDxfCode, L"later");
  // Neither the later status nor its message replaces the first ones.
  EXPECT_EQ(filer.filerStatus(), Acad::eBadDxfSequence);
  EXPECT_STREQ(filer.errorMessage(), L"a part refused");
  // Read again from the first, the groups are whole.
  filer.rewindFiler();
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_EQ(next(filer).restype, 70);
  EXPECT_EQ(next(filer).restype, 71);
  EXPECT_EQ(next(filer).restype, 72);
  // A reader's message after a read past the end says what was wanted.
  EXPECT_EQ(filer.readResBuf(&rb), Acad::eDxfReadFailed);
  filer.setError(Acad::eBadDxfSequence, L"expected group 73");
  EXPECT_EQ(filer.filerStatus(), Acad::eDxfReadFailed);
  EXPECT_STREQ(filer.errorMessage(), L"expected group 73");
}
