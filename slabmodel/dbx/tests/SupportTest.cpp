// Column and elastic supports: their records by flag and owner version, the
// DXF group checks and the listing.
#include "KRV_CColumnSup.h"
#include "SlabTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

namespace {

// Files column and elastic supports on their own, outside a point, and reads them back through
// in-memory filers. A column's layout depends on its rectangular flag, which the record does not
// contain, so the reading object must be built with the same flag. An elastic support is read by
// the version of its owner, passed in by the caller. The listing is checked as text collected by
// the message sink.
class Support : public SlabDbTest {};

// Width Y is set even for a non-rectangular column, so the tests can see it being left out of the
// record. The presence flag keeps its default of 0.
KRV_CColumnSup column(bool rectangular)
{
  KRV_CColumnSup sup(rectangular);
  sup.m_widthX = 0.4;
  sup.m_widthY = 0.6;
  sup.m_length = 3.5;
  sup.m_fixity = 1;
  sup.m_material = 2;
  return sup;
}

}  // namespace

TEST_F(Support, ColumnDwgRecordCarriesWidthYOnlyWhenRectangular)
{
  for (const bool rectangular : {true, false}) {
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(column(rectangular).dwgOutFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().itemCount(), rectangular ? 5u : 4u);
    filer.rewind();
    KRV_CColumnSup back(rectangular);
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.m_widthX, 0.4);
    // The value 0.6 was set but not written, so the fresh object keeps its 0.
    EXPECT_EQ(back.m_widthY, rectangular ? 0.6 : 0.0);
    EXPECT_EQ(back.m_length, 3.5);
    EXPECT_EQ(back.m_fixity, 1.0);
    EXPECT_EQ(back.m_material, 2);
    EXPECT_EQ(back.m_present, 0);
  }
}

TEST_F(Support, ColumnDxfGroupsAreCheckedInOrder)
{
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  KRV_CColumnSup round = column(true);
  // A negative number must keep its sign through the integer group.
  round.m_material = -3;
  // The two arguments are the first real group and the material group. From 140 a rectangular
  // column uses 140 to 143, and a non-rectangular one skips 141.
  ASSERT_EQ(round.dxfOutFields(&filer, 144, 171), Acad::eOk);
  filer.rewindFiler();
  KRV_CColumnSup back(true);
  ASSERT_EQ(back.dxfInFields(&filer, 144, 171), Acad::eOk);
  EXPECT_EQ(back.m_widthY, 0.6);
  EXPECT_EQ(back.m_material, -3);

  // A non-rectangular record read by a rectangular object: 142 where 141 belongs.
  plat::MemoryDxfFiler narrow(AcDb::kFileFiler, db);
  ASSERT_EQ(column(false).dxfOutFields(&narrow, 140, 170), Acad::eOk);
  narrow.rewindFiler();
  KRV_CColumnSup rectangular(true);
  EXPECT_EQ(rectangular.dxfInFields(&narrow, 140, 170), Acad::eDwgObjectImproperlyRead);
  // Groups are stored as they are read, so a failed read leaves the object partly filled: width X
  // is already replaced.
  EXPECT_EQ(rectangular.m_widthX, 0.4);

  // A material under a real group, and a record cut short.
  plat::MemoryDxfFiler wrongKind(AcDb::kFileFiler, db);
  for (int code = 140; code <= 143; ++code) wrongKind.writeDouble(AcDb::DxfCode(code), 1.0);
  // The four reals are complete, but a fifth real stands where the integer group 170 is due.
  wrongKind.writeDouble(AcDb::DxfCode(144), 2.0);
  wrongKind.rewindFiler();
  EXPECT_EQ(KRV_CColumnSup(true).dxfInFields(&wrongKind, 140, 170), Acad::eDwgObjectImproperlyRead);
  plat::MemoryDxfFiler shortRecord(AcDb::kFileFiler, db);
  shortRecord.writeDouble(AcDb::DxfCode(140), 1.0);
  shortRecord.rewindFiler();
  EXPECT_NE(KRV_CColumnSup(false).dxfInFields(&shortRecord, 140, 170), Acad::eOk);
}

TEST_F(Support, ElasticSupportReadsByOwnerVersion)
{
  KRV_CElasticSupport stored(KRV_CElasticSupport::kLocalZ);
  for (int i = 0; i < 9; ++i) stored.m_values[i] = i + 1;
  // Indices 5 and 6 hold 999, which owners before 123 read as 0 and later ones keep.
  stored.m_values[5] = 999.0;
  stored.m_values[6] = 999.0;
  stored.m_int1 = 11;
  stored.m_int2 = 12;
  stored.m_int3 = 13;
  stored.m_value10 = 14.5;
  stored.m_int4 = 15;

  // Written whole; an older owner reads only its part of the fields.
  const struct {
    int version;
    bool int1;
    bool tail;
    double value6;
  } cases[] = {{100, false, false, 0.0}, {122, true, false, 0.0}, {123, true, true, 999.0}};
  for (const auto& c : cases) {
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(stored.dwgOutFields(&filer), Acad::eOk);
    // Nine values, one integer, then the tail of two integers, a double and an integer: 9 + 1 + 4
    // = 14.
    EXPECT_EQ(filer.stream().itemCount(), 14u);
    filer.rewind();
    KRV_CElasticSupport back(KRV_CElasticSupport::kLocalX);
    // Marker values show which fields a read leaves alone: for owner 100 the -1 stays, for 122 it
    // becomes 11 while -2 and -3 remain.
    back.m_int1 = -1;
    back.m_int2 = -2;
    back.m_value10 = -3;
    ASSERT_EQ(back.dwgInFields(&filer, c.version), Acad::eOk);
    EXPECT_EQ(back.m_values[0], 1.0) << c.version;
    EXPECT_EQ(back.m_values[5], c.value6) << c.version;
    EXPECT_EQ(back.m_values[6], c.value6) << c.version;
    EXPECT_EQ(back.m_values[8], 9.0) << c.version;
    EXPECT_EQ(back.m_int1, c.int1 ? 11 : -1) << c.version;
    EXPECT_EQ(back.m_int2, c.tail ? 12 : -2) << c.version;
    EXPECT_EQ(back.m_value10, c.tail ? 14.5 : -3.0) << c.version;
    EXPECT_EQ(back.m_int4, c.tail ? 15 : 1) << c.version;
    // The direction is not filed: the record came from a Z support, and the reader keeps the one
    // it was built with.
    EXPECT_EQ(back.m_direction, KRV_CElasticSupport::kLocalX);
  }
}

TEST_F(Support, ColumnListingPadsItsLabels)
{
  KRV_CColumnSup sup(false);
  sup.m_widthX = 0.3;
  sup.InfoList(0, L"above");
  // The full text is compared, which also proves that a non-rectangular column lists no width Y.
  const std::wstring text = plat::messageSink().commandLineText();
  EXPECT_EQ(text, L"Width               X above0.3\n"
                  L"Length              above0\n"
                  L"Fixity              above0\n"
                  L"Material number     above1\n");
  // Without this the search below would also run over the first listing.
  plat::messageSink().clear();
  column(true).InfoList(1, L"");
  // With 1 as first argument the axis letter follows 23 blanks; with 0 above it followed 15.
  EXPECT_NE(plat::messageSink().commandLineText().find(std::wstring(L"Width") + std::wstring(23, L' ') + L"Y 0.6\n"),
            std::wstring::npos);
}
