// The free single load: its DWG and DXF records with their version
// history, its grip, transformation and stretch, the range check and the
// property copy.
#include "FreeLoadClassFixture.h"

#include "ge/gemat3d.h"

namespace {

// A load is exercised either through in-memory filers or by direct calls, and its point, value and
// reference type are then compared with fixed numbers. DWG input comes from the load's own
// dwgOutFields or from writeRecord, which can stamp a version number the class itself no longer
// writes. DXF input is made by writing one record, editing a copy of its item list and handing
// that back with setItems. A filer must be rewound or given its items again before each read,
// because writing and reading share one position.
class FreeSingleLoadTest : public FreeLoadClassTest {
protected:
  // A record of `version` with the base part of a load of `code` and
  // reference type `refType`, then the point (1, 2, 3) and `value`.
  void writeRecord(plat::MemoryDwgFiler& f, int version, long code, long refType, double value)
  {
    // Only the load type and reference type go through this object. The point and value are
    // written by hand below, so its own stay unused.
    KRV_CFreeSingleLoad base;
    base.setLoadType(code);
    base.setRefType(refType);
    writeBasePart(f, base);
    // A DWG record carries no field tags, so the order version, point, value, chunk, end marker is
    // the format itself. A swapped field would shift everything read after it.
    f.writeInt32(version);
    f.writePoint3d(AcGePoint3d(1, 2, 3));
    f.writeDouble(value);
    unsigned char reserved = 0;
    KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(&f);
    f.writeInt32(12345);  // the end marker is not compared
    f.rewind();
  }
};

}  // namespace

TEST_F(FreeSingleLoadTest, DwgRecordFollowsTheBasePartAndReadsBack)
{
  KRV_CFreeSingleLoad written;
  written.setLoadType(12);
  // The reference type is left alone, so the 108 expected after reading back is the default of a
  // new load.
  written.setLoadPnt({AcGePoint3d(4, 5, 6), -7.5});
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(written.dwgOutFields(&f), Acad::eOk);

  f.rewind();
  KRV_CFreeSingleLoad skip;
  // The qualified call reads just the base part and leaves the filer at the first field of the
  // derived part. An unqualified call would consume the whole record.
  ASSERT_EQ(skip.KRV_CFreeLoad::dwgInFields(&f), Acad::eOk);
  Adesk::Int32 i = 0;
  f.readInt32(&i);
  EXPECT_EQ(i, 3);
  AcGePoint3d p;
  f.readPoint3d(&p);
  EXPECT_EQ(p, AcGePoint3d(4, 5, 6));
  double d = 0;
  f.readDouble(&d);
  EXPECT_EQ(d, -7.5);
  ads_binary chunk{};
  f.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 1);
  // readBChunk allocates the buffer and the caller has to free it.
  acutDelBuffer(chunk.buf);
  f.readInt32(&i);
  EXPECT_EQ(i, 30071996);

  f.rewind();
  KRV_CFreeSingleLoad read;
  ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(read.getLoadPnt(), AcGePoint3d(4, 5, 6));
  EXPECT_EQ(read.getLoadValue(), -7.5);
  EXPECT_EQ(read.getLoadType(), 12);
  EXPECT_EQ(read.getRefType(), 108);
  EXPECT_FALSE(warned());
}

TEST_F(FreeSingleLoadTest, OlderDwgRecordsConvertValueAndReferenceType)
{
  // The value is divided only when version 1 meets load type 33: 2500 / 1000 = 2.5, while type 40
  // of the same version keeps 2500. Reference type 100 turns into 104 in a version 2 record and
  // stays 100 in version 3.
  const struct {
    int version;
    long code;
    long refType;
    double value;
    double valueRead;
    long refTypeRead;
  } cases[] = {
      {1, 33, 108, 2500, 2.5, 108},  // old displacement values were 1000 times larger
      {2, 33, 108, 2500, 2500, 108},
      {1, 40, 108, 2500, 2500, 108},
      {2, 10, 100, 3, 3, 104},
      {3, 10, 100, 3, 3, 100},
  };
  for (const auto& c : cases) {
    // The trace number identifies the row on failure: version 1 with code 33 gives 1033, version 2
    // with code 10 gives 2010.
    SCOPED_TRACE(c.version * 1000 + c.code);
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    writeRecord(f, c.version, c.code, c.refType, c.value);
    KRV_CFreeSingleLoad read;
    ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(read.getLoadPnt(), AcGePoint3d(1, 2, 3));
    EXPECT_DOUBLE_EQ(read.getLoadValue(), c.valueRead);
    EXPECT_EQ(read.getRefType(), c.refTypeRead);
  }

  // Messages from the old records are dropped, so the final check for a warning concerns the
  // version 4 record alone.
  plat::messageSink().clear();
  plat::MemoryDwgFiler newer(AcDb::kCopyFiler, db);
  writeRecord(newer, 4, 10, 108, 9);
  KRV_CFreeSingleLoad read;
  // Version 4 is one above the version the class writes. The reader gives up before the value is
  // taken, so 0 remains instead of 9, and it does so without a warning.
  EXPECT_EQ(read.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(read.getLoadValue(), 0.0);
  EXPECT_FALSE(warned());
}

TEST_F(FreeSingleLoadTest, DxfRecordHasItsGroupsAndKeepsTheReferenceType)
{
  KRV_CFreeSingleLoad written;
  written.setLoadType(33);
  written.setRefType(100);
  written.setLoadPnt({AcGePoint3d(1, 2, 3), 2500});
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  // In order: subclass marker, version, point, value, binary chunk, end marker.
  EXPECT_EQ(codesFrom(items, L"KRV_CFreeSingleLoad"), (std::vector<int>{100, 90, 10, 40, 310, 90}));
  // Offsets count from the marker: at + 1 is the version and at + 5 the end marker. A size of at +
  // 6 means nothing follows the record.
  const std::size_t at = markerAt(items, L"KRV_CFreeSingleLoad");
  ASSERT_EQ(items.size(), at + 6);
  EXPECT_EQ(items[at + 1].value.integer, 3);
  EXPECT_EQ(items[at + 5].value.integer, 30071996);

  dxf.setItems(items);
  KRV_CFreeSingleLoad read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(read.getLoadPnt(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(read.getLoadValue(), 2500);
  EXPECT_EQ(read.getRefType(), 100);

  // Version 2: the DXF reader leaves the reference type; version 1 converts.
  for (int version : {2, 1}) {
    // Each round starts from the untouched list, so the version is the only difference.
    std::vector<plat::DxfItem> old = items;
    old[at + 1].value.integer = version;
    dxf.setItems(old);
    KRV_CFreeSingleLoad fromOld;
    ASSERT_EQ(fromOld.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(fromOld.getRefType(), 100);
    // The load type is 33, so version 1 gives 2500 / 1000 = 2.5 here as well.
    EXPECT_DOUBLE_EQ(fromOld.getLoadValue(), version == 1 ? 2.5 : 2500);
  }

  std::vector<plat::DxfItem> newer = items;
  newer[at + 1].value.integer = 4;
  dxf.setItems(newer);
  EXPECT_EQ(read.dxfInFields(&dxf), Acad::eMakeMeProxy);

  std::vector<plat::DxfItem> unmarked = items;
  // Only the marker's name changes. The reader must reject the record on that alone, before it
  // takes any fields.
  unmarked[at].value.string = L"KRV_CFreeLineLoad";
  dxf.setItems(unmarked);
  EXPECT_EQ(read.dxfInFields(&dxf), Acad::eBadDxfSequence);
}

TEST_F(FreeSingleLoadTest, GripTransformAndStretchWhileFreeTheGripMoveAlways)
{
  KRV_CFreeSingleLoad load;
  load.setLoadPnt({AcGePoint3d(1, 1, 0), 4});
  const AcGeVector3d offset(2, 0, 0);
  // The load has a single grip with index 0. Indices 1 and 2 match nothing, which is still
  // reported as eOk.
  AcDbIntArray indices;
  indices.append(1);
  indices.append(2);
  EXPECT_EQ(load.moveGripPointsAt(indices, offset), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(), AcGePoint3d(1, 1, 0));
  // The list becomes {1, 0} and, after the append, {1, 0, 0}. The x coordinate goes from 1 to 3; a
  // move for each zero would give 5.
  indices[1] = 0;
  indices.append(0);  // moved once however often it is named
  EXPECT_EQ(load.moveGripPointsAt(indices, offset), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(), AcGePoint3d(3, 1, 0));

  AcGePoint3dArray grips, stretch;
  AcDbIntArray modes, ids;
  EXPECT_EQ(load.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(load.getStretchPoints(stretch), Acad::eOk);
  ASSERT_EQ(grips.length(), 1);
  EXPECT_EQ(grips[0], AcGePoint3d(3, 1, 0));
  EXPECT_EQ(stretch.length(), 1);
  AcDbIntArray first;
  first.append(0);
  EXPECT_EQ(load.moveStretchPointsAt(first, AcGeVector3d(0, 1, 0)), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(), AcGePoint3d(3, 2, 0));
  EXPECT_EQ(load.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5))), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(), AcGePoint3d(3, 2, 5));
  // Moving and transforming touch the point alone, never the value.
  EXPECT_EQ(load.getLoadValue(), 4);

  // Attached: no grip, no transformation, yet the grip move still moves it.
  load.setIsFreeLoad(0);
  // The array still holds the grip from the earlier call and is emptied so that a length of 0
  // proves none was added.
  grips.setLogicalLength(0);
  EXPECT_EQ(load.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  // An attached load answers eOk although it ignores the matrix, so callers can't tell from the
  // status whether it moved.
  EXPECT_EQ(load.transformBy(AcGeMatrix3d::translation(AcGeVector3d(9, 9, 9))), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(), AcGePoint3d(3, 2, 5));
  // (3, 2, 5) plus (-3, -2, -5) lands on the origin.
  EXPECT_EQ(load.moveGripPointsAt(first, AcGeVector3d(-3, -2, -5)), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(), AcGePoint3d(0, 0, 0));
}

TEST_F(FreeSingleLoadTest, PointListCheckAndPropertyCopy)
{
  KRV_CFreeSingleLoad load;
  // The lower limit belongs to the permitted range, so check raises nothing.
  load.setLoadPnt({AcGePoint3d(1, 2, 3), -1000000});
  load.check();
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  // Writing back its own list changes nothing, and an empty list is ignored rather than resetting
  // the point and value.
  load.setLoadPntVec(load.getLoadPntVec());
  load.setLoadPntVec({});
  EXPECT_EQ(load.getLoadPnt(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(load.getLoadValue(), -1000000);
  EXPECT_EQ(load.getIsUdl(), 1);
  // The upper limit is excluded, so exactly 1000000 fails. The count of one below also covers the
  // earlier check call.
  load.setLoadPnt({AcGePoint3d(1, 2, 3), 1000000});
  load.check();
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression,
            L"m_LoadPnt.m_dLoadValue >= -1000000 && m_LoadPnt.m_dLoadValue < 1000000");

  // From another single load the point comes too; from a line load only the base.
  KRV_CFreeSingleLoad target;
  target.copyPropertiesFrom(load);
  EXPECT_EQ(target.getLoadPnt(), AcGePoint3d(1, 2, 3));
  KRV_CFreeLineLoad line;
  line.setLoadCase(9);
  // The line load has points of its own, which must not replace the target's point. The load case
  // 9 shows that the base part was copied all the same.
  line.setLoadPntVec(pointsWith({1, 2}));
  target.copyPropertiesFrom(line);
  EXPECT_EQ(target.getLoadcase(), 9);
  EXPECT_EQ(target.getLoadPnt(), AcGePoint3d(1, 2, 3));
}
