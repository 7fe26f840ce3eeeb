/*
 * Checks the data a bar extract keeps beyond its polyline: the geometry part, the dimension part
 * and the extract that derives from both. The tests cover comparison, copying, casts between the
 * parts, transforms, and filing in DWG and DXF. Old layouts come from Record, which writes the
 * same items to two memory filers and closes them with a sentinel. A test passes the version to
 * the reader, compares the fields, then asks atEnd whether the reader took exactly its own items.
 * Presets that no record contains show which fields a reader left alone.
 */
#include "KRV_CExtractAdds.h"

#include "RcParamTestSupport.h"

#include "ge/gemat3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

constexpr Adesk::Int32 kFollows = 77;  // the value after the record in the enclosing one

// An old record written item by item in both forms.
class Record {
public:
  // The writers append one value to both filers, so the two forms stay in step item by item, and
  // return the record so that a layout reads as one chain in filing order.
  Record& dbl(double v)
  {
    dwg.writeDouble(v);
    dxf.writeDouble(AcDb::kDxfReal, v);
    return *this;
  }
  Record& i16(int v)
  {
    dwg.writeInt16(static_cast<Adesk::Int16>(v));
    dxf.writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(v));
    return *this;
  }
  Record& i32(int v)
  {
    dwg.writeInt32(v);
    dxf.writeInt32(AcDb::kDxfInt32, v);
    return *this;
  }
  Record& boolean(int v)
  {
    dwg.writeBoolean(v);
    dxf.writeBoolean(AcDb::kDxfInt16, v);
    return *this;
  }
  // The extract's switches, under the DXF code of 32-bit integers.
  Record& flag(int v)
  {
    // Differs from boolean() only in DXF, where the switch goes under kDxfInt32 instead of
    // kDxfInt16. The DWG item is the same.
    dwg.writeBoolean(v);
    dxf.writeBoolean(AcDb::kDxfInt32, v);
    return *this;
  }
  // The shape: 32 bits in DWG, 16 in DXF.
  Record& shape(int v)
  {
    dwg.writeInt32(v);
    dxf.writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(v));
    return *this;
  }
  Record& vec(double x, double y, double z)
  {
    dwg.writeVector3d(AcGeVector3d(x, y, z));
    dxf.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(x, y, z));
    return *this;
  }
  Record& id(const AcDbObjectId& v)
  {
    dwg.writeHardPointerId(v);
    dxf.writeObjectId(AcDb::kDxfHardPointerId, v);
    return *this;
  }
  Record& chunk()
  {
    char byte = 5;
    dwg.writeBChunk(ads_binary{1, &byte});
    dxf.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, &byte});
    return *this;
  }
  // Old hook values with one length for each end.
  Record& hooks(int typeStart, double lengthStart, double lengthEnd)
  {
    return i16(typeStart).boolean(1).i16(2).boolean(0).dbl(lengthStart).dbl(lengthEnd);
  }
  // Closes the record and must come after the last item. The sentinel is written to both forms,
  // but only the DWG filer is rewound here; the DXF filer is read from its first item without
  // that.
  Record& end()
  {
    i32(kFollows);
    dwg.rewind();
    return *this;
  }

  // True when the reader stopped exactly at the end of the record.
  bool atEnd(int form)
  {
    // Reads the sentinel, so it can succeed only once per form, after the part's own reader. A
    // reader that took one item too few or too many would meet another value here, or none.
    if (form == 0) {
      Adesk::Int32 next = 0;
      return dwg.readInt32(&next) == Acad::eOk && next == kFollows;
    }
    // Only the value is compared, not the DXF code it came under.
    resbuf rb{};
    return dxf.readResBuf(&rb) == Acad::eOk && rb.resval.rlong == kFollows;
  }

  plat::MemoryDwgFiler dwg;
  plat::MemoryDxfFiler dxf;
};

// Throughout the tests form 0 is DWG and form 1 is DXF.
const char* formName(int form) { return form == 0 ? "DWG" : "DXF"; }

// The fixture supplies db, whose table ids serve as valid object ids. Tests that need no ids use
// plain TEST instead.
class ExtractRecordTest : public RcParamDbTest {};

}  // namespace

TEST(ExtractGeometry, ComparesShapeAndExactDiameterOnly)
{
  KRV_CExGeoAdds a, b;
  EXPECT_EQ(a.m_StDiam, 0.0);
  EXPECT_EQ(a.getShape(), KRV_CNBEnums::kNoShape);
  // Pins the number behind kNoShape, since shapes are filed as plain integers and a renumbered
  // enum would change what stored records mean.
  EXPECT_EQ(a.getShape(), 10);
  EXPECT_EQ(a.getHookValues().m_HookLengthStart, -static_cast<double>(FLT_MAX));
  // The hook values now differ between a and b, yet the two must still compare equal.
  b.m_HookValues.m_HookTypeStart = 3;
  b.m_HookValues.m_HookLengthEnd = 0.2;
  EXPECT_EQ(a == b, 1);
  EXPECT_EQ(a != b, 0);

  // The rows fix the diameter comparison as plain floating-point equality: a difference of 1e-12
  // already counts, -0.0 equals 0.0, and NaN equals nothing. The row with shapes 0 and 1 differs
  // in shape alone.
  const struct {
    double diamA, diamB;
    int shapeA, shapeB;
    int equal;
  } cases[] = {
      {12.0, 12.0, 0, 0, 1},
      {12.0, 12.0 + 1e-12, 0, 0, 0},
      {12.0, 12.0, 0, 1, 0},
      {-0.0, 0.0, 40, 40, 1},
      {std::nan(""), std::nan(""), 3, 3, 0},
  };
  for (const auto& c : cases) {
    a.m_StDiam = c.diamA;
    b.m_StDiam = c.diamB;
    a.setShape(KRV_CNBEnums::ShapeForm(c.shapeA));
    b.setShape(KRV_CNBEnums::ShapeForm(c.shapeB));
    // The pointer difference prints the index of the failing row.
    EXPECT_EQ(a == b, c.equal) << &c - cases;
    EXPECT_EQ(a != b, 1 - c.equal) << &c - cases;
    EXPECT_EQ(b == a, c.equal) << &c - cases;
  }
  a.m_StDiam = std::nan("");
  // An object holding NaN is unequal even to itself, so a shortcut in the comparison that returns
  // equal for identical addresses would fail here.
  EXPECT_EQ(a == a, 0);
  EXPECT_EQ(a != a, 1);
}

TEST_F(ExtractRecordTest, CopiesCarryEverythingButTheReservedBytes)
{
  KRV_CExtractAdds source;
  source.m_StDiam = 14.0;
  source.setShape(KRV_CNBEnums::kC2);
  source.m_HookValues.m_HookTypeEnd = 4;
  source.m_VecDimValues = {{AcGeVector3d(1, 2, 3), 0}, {AcGeVector3d(4, 5, 6), 1}};
  source.m_DimIds.append(db->layerTableId());
  source.m_TransVector.set(7, 8, 9);
  source.m_IsLong = 0;
  source.m_ShowExtrFW = 1;
  source.m_MirrorFlag = 1;
  // Both parts and the extract each declare their own m_ReservedByte, hence the qualified names.
  // The three different values would reveal a copy that took over one of them.
  source.KRV_CExGeoAdds::m_ReservedByte = 1;
  source.KRV_CExDimAdds::m_ReservedByte = 2;
  source.m_ReservedByte = 3;

  // The ASSERT lines guard the indexing that follows them. A failing one leaves only this lambda,
  // and the test goes on after the call.
  auto expectCopy = [&](const KRV_CExtractAdds& copy) {
    EXPECT_EQ(copy.getStDiam(), 14.0);
    EXPECT_EQ(copy.getShape(), KRV_CNBEnums::kC2);
    EXPECT_EQ(copy.getHookValues().m_HookTypeEnd, 4);
    ASSERT_EQ(copy.getNumberDim(), 2);
    EXPECT_EQ(copy.getVecDimValues()[1].m_DimOffset, AcGeVector3d(4, 5, 6));
    EXPECT_EQ(copy.getVecDimValues()[0].m_DimVisible, 0);
    ASSERT_EQ(copy.m_DimIds.length(), 1);
    EXPECT_EQ(copy.m_DimIds[0], db->layerTableId());
    EXPECT_EQ(copy.getTransVector(), AcGeVector3d(7, 8, 9));
    EXPECT_EQ(copy.getIsLong(), 0);
    EXPECT_EQ(copy.getShowExtrFW(), 1);
    EXPECT_EQ(copy.getMirrorFlag(), 1);
    // Each reserved byte is the copy's own, and not taken over.
    EXPECT_EQ(copy.KRV_CExGeoAdds::m_ReservedByte, 0);
    EXPECT_EQ(copy.KRV_CExDimAdds::m_ReservedByte, 0);
    EXPECT_EQ(copy.m_ReservedByte, 0);
    // The chunk descriptor points into its own object. A memberwise copy would leave buf aimed at
    // the source's byte, which dangles once the source is gone.
    EXPECT_EQ(copy.KRV_CExGeoAdds::m_Reserved.buf, reinterpret_cast<const char*>(&copy.KRV_CExGeoAdds::m_ReservedByte));
    EXPECT_EQ(copy.KRV_CExDimAdds::m_Reserved.buf, reinterpret_cast<const char*>(&copy.KRV_CExDimAdds::m_ReservedByte));
    EXPECT_EQ(copy.m_Reserved.buf, reinterpret_cast<const char*>(&copy.m_ReservedByte));
    EXPECT_EQ(copy.m_Reserved.clen, 1);
  };
  const KRV_CExtractAdds constructed(source);
  expectCopy(constructed);
  KRV_CExtractAdds assigned;
  // The target starts with longer lists than the source, five values and two ids. Assignment has
  // to replace them, giving two and one, and must neither append nor leave a tail.
  assigned.m_VecDimValues.resize(5);
  assigned.m_DimIds.append(db->blockTableId());
  assigned.m_DimIds.append(db->blockTableId());
  assigned = source;
  expectCopy(assigned);

  // The parts on their own, as a barmark holds them.
  const KRV_CExGeoAdds geo(source);
  EXPECT_EQ(geo.getShape(), KRV_CNBEnums::kC2);
  EXPECT_EQ(geo.m_Reserved.buf, reinterpret_cast<const char*>(&geo.m_ReservedByte));
  KRV_CExDimAdds dims;
  dims = source;
  EXPECT_EQ(dims.getNumberDim(), 2);
  EXPECT_EQ(dims.m_DimIds.length(), 1);
  EXPECT_EQ(dims.m_Reserved.buf, reinterpret_cast<const char*>(&dims.m_ReservedByte));
  EXPECT_EQ(dims.m_ReservedByte, 0);
}

TEST(ExtractRecord, CrossCastsFindTheOtherPartOfAnExtractOnly)
{
  KRV_CExtractAdds extract;
  KRV_CExGeoAdds& geoPart = extract;
  KRV_CExDimAdds& dimPart = extract;
  // Both references name base parts of one object, so the cast has to land on the address of the
  // sibling part. A part that stands alone has no sibling and answers null, as checked below.
  EXPECT_EQ(geoPart.getExDimAddsNc(), &dimPart);
  EXPECT_EQ(static_cast<const KRV_CExGeoAdds&>(geoPart).getExDimAdds(), &dimPart);
  EXPECT_EQ(dimPart.getExGeoAddsNc(), &geoPart);
  EXPECT_EQ(static_cast<const KRV_CExDimAdds&>(dimPart).getExGeoAdds(), &geoPart);

  KRV_CExGeoAdds geo;
  KRV_CExDimAdds dims;
  EXPECT_EQ(geo.getExDimAdds(), nullptr);
  EXPECT_EQ(geo.getExDimAddsNc(), nullptr);
  EXPECT_EQ(dims.getExGeoAdds(), nullptr);
  EXPECT_EQ(dims.getExGeoAddsNc(), nullptr);
}

TEST(ExtractRecord, TransformsMoveOffsetsAndMirrorFlipsThem)
{
  // The product applies the translation first and then the quarter turn. Offsets are vectors, so
  // the shift by 100 must not show: (1, 0, 0) becomes (0, 1, 0) and (0, 2, 0) becomes (-2, 0, 0).
  const AcGeMatrix3d quarter = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis) *
                               AcGeMatrix3d::translation(AcGeVector3d(100, 100, 0));
  KRV_CExDimAdds dims;
  dims.m_VecDimValues = {{AcGeVector3d(1, 0, 0), 1}, {AcGeVector3d(0, 2, 0), 0}};
  dims.transformBy(quarter);
  EXPECT_TRUE(dims.m_VecDimValues[0].m_DimOffset.isEqualTo(AcGeVector3d(0, 1, 0)));
  EXPECT_TRUE(dims.m_VecDimValues[1].m_DimOffset.isEqualTo(AcGeVector3d(-2, 0, 0)));
  EXPECT_EQ(dims.m_VecDimValues[1].m_DimVisible, 0);

  // Runs from both starting states, because mirroring has to toggle the flag and not just set it.
  for (int flag = 0; flag < 2; ++flag) {
    KRV_CExtractAdds extract;
    extract.m_MirrorFlag = flag;
    extract.m_TransVector.set(1, 0, 0);
    extract.m_VecDimValues = {{AcGeVector3d(1, -2, 3), 1}};
    extract.m_StDiam = 10.0;
    // With 1 as second argument the extract negates its offsets and does not turn them by the
    // matrix, unlike the dimension part on its own: (1, -2, 3) becomes (-1, 2, -3). The
    // translation vector does follow the matrix, so (1, 0, 0) becomes (0, 1, 0).
    extract.transformBy(quarter, 1);
    EXPECT_EQ(extract.getMirrorFlag(), 1 - flag);
    EXPECT_EQ(extract.m_VecDimValues[0].m_DimOffset, AcGeVector3d(-1, 2, -3));
    EXPECT_TRUE(extract.getTransVector().isEqualTo(AcGeVector3d(0, 1, 0)));
    // A second mirroring restores flag and offsets, while the translation vector keeps turning,
    // now to (-1, 0, 0).
    extract.transformBy(quarter, 1);
    EXPECT_EQ(extract.getMirrorFlag(), flag);
    EXPECT_EQ(extract.m_VecDimValues[0].m_DimOffset, AcGeVector3d(1, -2, 3));
    EXPECT_TRUE(extract.getTransVector().isEqualTo(AcGeVector3d(-1, 0, 0)));
    // Without mirroring, flag and offsets stay as they are and only the translation vector turns,
    // to (0, -1, 0).
    extract.transformBy(quarter, 0);
    EXPECT_EQ(extract.getMirrorFlag(), flag);
    EXPECT_EQ(extract.m_VecDimValues[0].m_DimOffset, AcGeVector3d(1, -2, 3));
    EXPECT_TRUE(extract.getTransVector().isEqualTo(AcGeVector3d(0, -1, 0)));
    EXPECT_EQ(extract.getStDiam(), 10.0);
  }
}

TEST_F(ExtractRecordTest, CurrentRecordsRoundTripThroughDwgAndDxf)
{
  KRV_CExtractAdds source;
  source.m_StDiam = 16.0;
  source.setShape(KRV_CNBEnums::k12b);
  source.m_VecDimValues = {{AcGeVector3d(1, 2, 3), 0}, {AcGeVector3d(-4, 5, 0), 1}};
  source.m_DimIds.append(db->layerTableId());
  source.m_DimIds.append(db->linetypeTableId());
  source.m_TransVector.set(0.5, -0.25, 0);
  source.m_IsLong = 0;
  source.m_ShowExtrFW = 1;
  source.m_MirrorFlag = 1;

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(source.dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(source.dxfOutFields(&dxf), Acad::eOk);
  // Pins the order of the DXF items. The extract writes its vector and three switches, then the
  // geometry part, then the dimension part, then its own closing pair. In the dimension part the
  // first 70 counts the two offsets; their switches follow after all offsets, and the next 70
  // counts the two ids.
  const std::vector<int> codes = {210, 90, 90, 90,                                  // extract switches
                                  40, 70, 310, 90,                                  // geometry
                                  70, 210, 210, 70, 70, 70, 340, 340, 310, 90,      // dimensions
                                  310, 90};
  ASSERT_EQ(dxf.items().size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(dxf.items()[i].code, codes[i]) << i;
  EXPECT_EQ(dxf.items().back().value.integer, 12345663);

  for (int form = 0; form < 2; ++form) {
    // Both filers still stand at their end after writing, so they are rewound before reading.
    dwg.rewind();
    dxf.rewindFiler();
    KRV_CExtractAdds read;
    read.m_HookValues.m_HookTypeStart = 2;  // current records hold no hook values
    // The version is handed in by the caller; the code list above shows no item for it at the
    // start of the record.
    const Acad::ErrorStatus es =
        form == 0 ? read.dwgInFields(&dwg, nullptr, 1200) : read.dxfInFields(&dxf, nullptr, 1200);
    ASSERT_EQ(es, Acad::eOk) << formName(form);
    EXPECT_EQ(read == source, 1) << formName(form);
    EXPECT_EQ(read.getShape(), KRV_CNBEnums::k12b);
    EXPECT_EQ(read.getHookValues().m_HookTypeStart, 2);
    ASSERT_EQ(read.getNumberDim(), 2) << formName(form);
    EXPECT_EQ(read.getVecDimValues()[0].m_DimOffset, AcGeVector3d(1, 2, 3));
    EXPECT_EQ(read.getVecDimValues()[0].m_DimVisible, 0);
    EXPECT_EQ(read.getVecDimValues()[1].m_DimOffset, AcGeVector3d(-4, 5, 0));
    EXPECT_EQ(read.getVecDimValues()[1].m_DimVisible, 1);
    EXPECT_EQ(read.m_DimIds, source.m_DimIds) << formName(form);
    EXPECT_EQ(read.getTransVector(), AcGeVector3d(0.5, -0.25, 0));
    EXPECT_EQ(read.getIsLong(), 0);
    EXPECT_EQ(read.getShowExtrFW(), 1);
    EXPECT_EQ(read.getMirrorFlag(), 1);
  }
  // The last pass read the DXF form, so the filer has to stand at its end with no item left over.
  EXPECT_TRUE(dxf.atEOF());
}

// A barmark files the two parts on their own.
TEST(ExtractRecord, PartsRoundTripAndAnEmptyDimensionPartWritesZeroCounts)
{
  KRV_CExGeoAdds geo;
  geo.m_StDiam = 8.0;
  // The sign has to survive the narrow DXF value: a reader that widened it without sign extension
  // would return 65534 instead of -2.
  geo.setShape(KRV_CNBEnums::ShapeForm(-2));  // the DXF record holds it as a 16-bit value
  const KRV_CExDimAdds dims;
  Record record;
  ASSERT_EQ(geo.dwgOutFields(&record.dwg), Acad::eOk);
  // Both parts go into the same filer one after the other, so the dimension reader below works
  // only if the geometry reader stopped at the right item.
  ASSERT_EQ(dims.dwgOutFields(&record.dwg), Acad::eOk);
  ASSERT_EQ(geo.dxfOutFields(&record.dxf), Acad::eOk);
  ASSERT_EQ(dims.dxfOutFields(&record.dxf), Acad::eOk);
  const std::vector<int> codes = {40, 70, 310, 90, 70, 70, 310, 90};
  ASSERT_EQ(record.dxf.items().size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(record.dxf.items()[i].code, codes[i]) << i;
  // Items 4 and 5 are the counts of offsets and ids. Both are written even when zero, so a reader
  // can rely on finding them.
  EXPECT_EQ(record.dxf.items()[4].value.integer, 0);
  EXPECT_EQ(record.dxf.items()[5].value.integer, 0);
  record.end();

  for (int form = 0; form < 2; ++form) {
    KRV_CExGeoAdds geoRead;
    KRV_CExDimAdds dimsRead;
    // Three preset entries prove that a count of zero empties the list instead of leaving it
    // alone.
    dimsRead.m_VecDimValues.resize(3);
    if (form == 0) {
      ASSERT_EQ(geoRead.dwgInFields(&record.dwg, 1200), Acad::eOk);
      ASSERT_EQ(dimsRead.dwgInFields(&record.dwg, 1200), Acad::eOk);
    } else {
      ASSERT_EQ(geoRead.dxfInFields(&record.dxf, 1200), Acad::eOk);
      ASSERT_EQ(dimsRead.dxfInFields(&record.dxf, 1200), Acad::eOk);
    }
    EXPECT_EQ(geoRead == geo, 1) << formName(form);
    EXPECT_EQ(geoRead.getShape(), -2);
    EXPECT_EQ(dimsRead.getNumberDim(), 0);
    EXPECT_EQ(dimsRead.m_DimIds.length(), 0);
    EXPECT_TRUE(record.atEnd(form)) << formName(form);
  }
}

// The field after the diameter depends on the version of the enclosing
// record; before 100 the record ends with the shape.
TEST(ExtractGeometry, OlderRecordsByVersion)
{
  // The rows sit on both sides of the layout changes at 1200, 700, 111, 100 and 33. Version 110,
  // for example, has a vector after the diameter and leaves the hook type at 9, while 111 has hook
  // values there and yields -3.
  const struct {
    long version;
    int hookType;  // expected; 9 keeps the preset
  } cases[] = {{1200, 9}, {1199, -3}, {700, -3}, {111, -3}, {110, 9}, {100, 9}, {99, 9}, {33, 9}, {32, 9}};
  for (const auto& c : cases) {
    Record record;
    record.dbl(12.0);
    if (c.version < 33)
      record.dbl(99.0);
    else if (c.version < 111)
      record.vec(1, 2, 3);
    else if (c.version < 1200)
      record.i16(-3).boolean(1).i16(2).boolean(0).dbl(0.3);
    if (c.version >= 700 && c.version < 1200) record.dbl(0.4);
    record.shape(7);
    if (c.version >= 100) record.chunk().i32(12345663);
    record.end();
    for (int form = 0; form < 2; ++form) {
      KRV_CExGeoAdds geo;
      geo.m_HookValues.m_HookTypeStart = 9;
      const Acad::ErrorStatus es =
          form == 0 ? geo.dwgInFields(&record.dwg, c.version) : geo.dxfInFields(&record.dxf, c.version);
      ASSERT_EQ(es, Acad::eOk) << c.version << formName(form);
      EXPECT_EQ(geo.getStDiam(), 12.0);
      EXPECT_EQ(geo.getShape(), KRV_CNBEnums::kE2) << c.version << formName(form);
      EXPECT_EQ(geo.getHookValues().m_HookTypeStart, c.hookType) << c.version << formName(form);
      if (c.hookType == -3) {
        // From 700 the end has its own length, 0.4. Before that, one length serves both ends, so
        // version 111 gives 0.3 for the end as well.
        EXPECT_EQ(geo.getHookValues().m_HookLengthEnd, c.version >= 700 ? 0.4 : 0.3);
      }
      EXPECT_TRUE(record.atEnd(form)) << c.version << formName(form);
    }
  }
}

// Offsets from 35, their switches from 119, ids from 34; entries the
// resizing adds show their dimension, entries kept keep their switch.
TEST_F(ExtractRecordTest, OlderDimensionRecordsByVersion)
{
  const struct {
    long version;
    bool values, switches, ids, reserved;
  } cases[] = {
      {1200, true, true, true, true}, {119, true, true, true, true},  {118, true, false, true, true},
      {100, true, false, true, true}, {99, true, false, true, false}, {35, true, false, true, false},
      {34, false, false, true, false}, {33, false, false, false, false},
  };
  for (const auto& c : cases) {
    Record record;
    if (c.values) {
      record.i16(3).vec(1, 0, 0).vec(2, 0, 0).vec(3, 0, 0);
      if (c.switches) record.boolean(0).boolean(0).boolean(1);
    }
    // The null id stands in the middle, so dropping it moves the block table id from index 2 to
    // index 1.
    if (c.ids) record.i16(3).id(db->layerTableId()).id(AcDbObjectId::kNull).id(db->blockTableId());
    if (c.reserved) record.chunk().i32(12345663);
    record.end();
    for (int form = 0; form < 2; ++form) {
      KRV_CExDimAdds dims;
      // One preset entry with its switch off makes growth visible. At version 118 the list grows
      // from one to three: entry 0 keeps 0 and the two added entries get 1. At 119 the record's
      // own switches 0, 0, 1 decide.
      dims.m_VecDimValues = {{AcGeVector3d(9, 9, 9), 0}};
      dims.m_DimIds.append(db->UCSTableId());
      const Acad::ErrorStatus es =
          form == 0 ? dims.dwgInFields(&record.dwg, c.version) : dims.dxfInFields(&record.dxf, c.version);
      ASSERT_EQ(es, Acad::eOk) << c.version << formName(form);
      if (c.values) {
        ASSERT_EQ(dims.getNumberDim(), 3) << c.version;
        EXPECT_EQ(dims.m_VecDimValues[2].m_DimOffset, AcGeVector3d(3, 0, 0));
        EXPECT_EQ(dims.m_VecDimValues[0].m_DimVisible, 0);
        EXPECT_EQ(dims.m_VecDimValues[1].m_DimVisible, c.switches ? 0 : 1) << c.version;
        EXPECT_EQ(dims.m_VecDimValues[2].m_DimVisible, 1);
      } else {
        ASSERT_EQ(dims.getNumberDim(), 1) << c.version;
        EXPECT_EQ(dims.m_VecDimValues[0].m_DimOffset, AcGeVector3d(9, 9, 9));
      }
      // Without ids in the record the preset list has to survive unchanged, and is not cleared.
      if (!c.ids) {
        ASSERT_EQ(dims.m_DimIds.length(), 1);
        EXPECT_EQ(dims.m_DimIds[0], db->UCSTableId());
      } else if (form == 0) {  // null ids are dropped from DWG records only
        ASSERT_EQ(dims.m_DimIds.length(), 2) << c.version;
        EXPECT_EQ(dims.m_DimIds[1], db->blockTableId());
      } else {
        ASSERT_EQ(dims.m_DimIds.length(), 3) << c.version;
        EXPECT_TRUE(dims.m_DimIds[1].isNull());
        EXPECT_EQ(dims.m_DimIds[2], db->blockTableId());
      }
      EXPECT_TRUE(record.atEnd(form)) << c.version << formName(form);
    }
  }
}

namespace {

struct OldExtract {
  long version;
  int shape;
  bool placedMesh;  // whether the DWG record is refused for its placed mesh
};

// An extract record of any version: before 35 the offsets stand in the
// extract part, before 34 followed by pairs of vectors; before 33 a shape-0
// extract drops a switch and a value after its geometry. The mirror switch
// (from 118) is 0.
void writeOldExtract(Record& record, const OldExtract& c, const AcDbObjectId& id)
{
  // The items must follow the readers' order exactly. Version 26 with shape 0 gives the vector,
  // two offsets, two vector pairs, one switch, diameter 10, a double, the shape, then a boolean
  // and 4.0, with no dimension part.
  record.vec(1, 2, 0);
  if (c.version < 35) {
    record.i16(2).vec(0.1, 0, 0).vec(0.2, 0, 0);
    // The count is of pairs, so 2 stands before four vectors.
    if (c.version < 34) record.i16(2).vec(5, 5, 5).vec(6, 6, 6).vec(7, 7, 7).vec(8, 8, 8);
  }
  record.flag(0);
  if (c.version >= 32) record.flag(1);
  if (c.version >= 118) record.flag(0);
  record.dbl(10.0);  // geometry: diameter
  if (c.version < 33)
    record.dbl(3.0);
  else if (c.version < 111)
    record.vec(0, 0, 1);
  else if (c.version < 1200)
    record.i16(1).boolean(1).i16(2).boolean(0).dbl(0.3);
  if (c.version >= 700 && c.version < 1200) record.dbl(0.4);
  record.shape(c.shape);
  if (c.version >= 100) record.chunk().i32(12345663);
  // These two items depend on the shape just written, so a reader must know the shape before it
  // can tell whether they follow.
  if (c.version < 33 && c.shape == 0) record.boolean(1).dbl(4.0);
  // Version 34 is the one case with a dimension part that holds ids only, since its offsets still
  // stand in the extract part.
  if (c.version >= 34) {  // dimension part
    if (c.version >= 35) record.i16(2).vec(0.1, 0, 0).vec(0.2, 0, 0);
    if (c.version >= 119) record.boolean(1).boolean(0);
    record.i16(1).id(id);
    if (c.version >= 100) record.chunk().i32(12345663);
  }
  // The extract closes with its own pair after those of the two parts, so from 100 on the record
  // contains three of them.
  if (c.version >= 100) record.chunk().i32(12345663);
  record.end();
}

}  // namespace

TEST_F(ExtractRecordTest, OlderExtractRecordsByVersion)
{
  const OldExtract cases[] = {{1200, 3, false}, {1199, 3, false}, {119, 3, false}, {118, 3, false},
                              {117, 3, false},  {110, 3, false},  {100, 3, false}, {99, 3, false},
                              {35, 3, false},   {34, 3, false},   {33, 0, false},  {33, 3, false},
                              {32, 0, false},   {32, 3, false},   {26, 0, false},  {24, 0, false},
                              {25, 3, true},    {25, 0, true}};
  for (const auto& c : cases) {
    Record record;
    writeOldExtract(record, c, db->layerTableId());
    SCOPED_TRACE(c.version);
    for (int form = 0; form < 2; ++form) {
      SCOPED_TRACE(formName(form));
      KRV_CExtractAdds extract;
      // The mirror flag is preset to 1 while the records hold 0, which separates a switch that was
      // read from one that was skipped.
      extract.m_MirrorFlag = 1;
      extract.m_ShowExtrFW = 1;
      extract.m_DimIds.append(db->blockTableId());
      const Acad::ErrorStatus es = form == 0 ? extract.dwgInFields(&record.dwg, nullptr, c.version)
                                             : extract.dxfInFields(&record.dxf, nullptr, c.version);
      // Only version 25 is refused, and only in DWG; its neighbours 24 and 26 must read. The DXF
      // pass for 25 goes through all the checks below.
      if (form == 0 && c.placedMesh) {
        EXPECT_NE(es, Acad::eOk);
        continue;
      }
      ASSERT_EQ(es, Acad::eOk) << c.version << formName(form);
      EXPECT_EQ(extract.getTransVector(), AcGeVector3d(1, 2, 0));
      EXPECT_EQ(extract.getIsLong(), 0);
      // Holds for both reasons: from 32 the record says 1, and before that the preset 1 is kept.
      EXPECT_EQ(extract.getShowExtrFW(), 1);
      EXPECT_EQ(extract.getMirrorFlag(), c.version >= 118 ? 0 : 1) << c.version;  // else kept
      EXPECT_EQ(extract.getHookValues().m_HookTypeStart, c.version >= 111 && c.version < 1200 ? 1 : 0);
      EXPECT_EQ(extract.getVecDimValues()[1].m_DimVisible, c.version >= 119 ? 0 : 1) << c.version;
      EXPECT_EQ(extract.getStDiam(), 10.0);
      EXPECT_EQ(extract.getShape(), c.shape);
      ASSERT_EQ(extract.getNumberDim(), 2) << c.version << formName(form);
      EXPECT_EQ(extract.getVecDimValues()[1].m_DimOffset, AcGeVector3d(0.2, 0, 0));
      ASSERT_EQ(extract.m_DimIds.length(), 1);
      // Versions before 34 file no ids, so the preset block table id remains. From 34 the id in
      // the record replaces it.
      EXPECT_EQ(extract.m_DimIds[0], c.version >= 34 ? db->layerTableId() : db->blockTableId()) << c.version;
      EXPECT_TRUE(record.atEnd(form)) << c.version << formName(form);
    }
  }
}

// A count that is not there, or negative, cannot size the list: the
// reader leaves through an exception for the enclosing reader to handle.
TEST(ExtractRecord, NegativeDimensionCountsAreRefused)
{
  Record record;
  record.i16(-1).end();
  KRV_CExDimAdds dims;
  EXPECT_THROW(dims.dwgInFields(&record.dwg, 1200), std::length_error);
  EXPECT_THROW(dims.dxfInFields(&record.dxf, 1200), std::length_error);
  // The same object met the bad count in both forms, and its list must still be empty after the
  // two exceptions.
  EXPECT_EQ(dims.getNumberDim(), 0);
}

// The counts are 16-bit: a longer list files its first 32767 entries and
// the record stays readable.
TEST(ExtractRecord, CountsBeyondSixteenBitsAreLimited)
{
  KRV_CExDimAdds dims;
  // One entry more than a signed 16-bit count can hold. The marks sit on the last entry that is
  // kept, index 32766, and on the first that is dropped, index 32767.
  dims.m_VecDimValues.resize(32768);
  dims.m_VecDimValues[32766].m_DimOffset.set(1, 1, 1);
  dims.m_VecDimValues[32767].m_DimOffset.set(2, 2, 2);
  Record record;
  ASSERT_EQ(dims.dwgOutFields(&record.dwg), Acad::eOk);
  ASSERT_EQ(dims.dxfOutFields(&record.dxf), Acad::eOk);
  record.end();
  for (int form = 0; form < 2; ++form) {
    KRV_CExDimAdds read;
    ASSERT_EQ(form == 0 ? read.dwgInFields(&record.dwg, 1200) : read.dxfInFields(&record.dxf, 1200), Acad::eOk);
    ASSERT_EQ(read.getNumberDim(), 32767);
    EXPECT_EQ(read.getVecDimValues().back().m_DimOffset, AcGeVector3d(1, 1, 1));
    // The written count has to match the entries actually filed. With 32768 entries under a count
    // of 32767 the reader would be one item off from there on.
    EXPECT_TRUE(record.atEnd(form)) << formName(form);
  }
}

// A record that ends early: what cannot be read keeps its preset, and the
// reader answers the filer's failure.
TEST(ExtractGeometry, TruncatedRecordLeavesTheShapeUnknown)
{
  for (int form = 0; form < 2; ++form) {
    plat::MemoryDwgFiler dwg;
    // The record stops after the diameter, where a version 1200 record continues with the shape.
    dwg.writeDouble(6.0);
    dwg.rewind();
    plat::MemoryDxfFiler dxf;
    dxf.writeDouble(AcDb::kDxfReal, 6.0);
    KRV_CExGeoAdds geo;
    const Acad::ErrorStatus es = form == 0 ? geo.dwgInFields(&dwg, 1200) : geo.dxfInFields(&dxf, 1200);
    EXPECT_NE(es, Acad::eOk) << formName(form);
    EXPECT_EQ(geo.getStDiam(), 6.0);
    // The unread shape comes out as -1, which differs from the 10 of a new object, so a failed
    // read can be told from an extract with no shape.
    EXPECT_EQ(geo.getShape(), -1) << formName(form);
  }
}
