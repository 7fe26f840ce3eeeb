/*
 * Exercises the record of the markers at a bar's two ends by filing it through in-memory DWG and
 * DXF filers and by running its self-check. Asserts raised on the way are gathered as expression
 * texts in one shared list, which the fixture empties before a test and the test then compares
 * with what should have been reported. Most cases start from one sample record marked at end 1
 * only, so that a marked and an unmarked end are seen side by side.
 */
#include "KRV_CEndMarker.h"

#include "krvb_globals.h"

#include "SmartAssert.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Lives at namespace scope because the assert handler is a plain function and has no fixture to
// write to.
std::vector<std::wstring> g_raised;
void recordAssert(const krv::smartassert::SmartAssertContext& context) { g_raised.push_back(context.getExpression()); }

// Must match the asserted expression character for character. It names the index as i, so a bad
// flag at either end gives the same text.
const wchar_t* const kFlagCondition = L"m_bEndMarkerExist[i] == Adesk::kTrue || m_bEndMarkerExist[i] == Adesk::kFalse";

class EndMarkerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Emptied before the handler is registered, so a test sees its own asserts only.
    g_raised.clear();
    krv::smartassert::SmartAssert::regHandlerFn(&recordAssert);
  }
  void TearDown() override { krv::smartassert::SmartAssert::unregHandlerFn(&recordAssert); }
};

// A record with a marker at the bar's end only.
KRV_CEndMarker markedAtEnd()
{
  KRV_CEndMarker marker;
  marker.setEndMarkerExist(1, 1);
  marker.setVecEndMarker(1, 0, AcGeVector3d(1, 2, 3));
  marker.setVecEndMarker(1, 1, AcGeVector3d(-4, 5, 0));
  // Vectors of an end without a marker are not filed.
  marker.setVecEndMarker(0, 0, AcGeVector3d(9, 9, 9));
  return marker;
}

}  // namespace

TEST_F(EndMarkerTest, DefaultsAndCopies)
{
  KRV_CEndMarker marker;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(marker.getEndMarkerExist(i), 0);
    EXPECT_EQ(marker.getVecLabelOffset(i), AcGeVector3d());
    for (int j = 0; j < 2; ++j) EXPECT_EQ(marker.getVecEndMarker(i, j), AcGeVector3d());
  }
  marker = markedAtEnd();
  marker.setVecLabelOffset(1, AcGeVector3d(0, 1, 0));
  // Copied from an assigned record, so the values have passed through both assignment and the copy
  // constructor.
  const KRV_CEndMarker copy(marker);
  EXPECT_EQ(copy.getEndMarkerExist(1), 1);
  EXPECT_EQ(copy.getVecEndMarker(1, 1), AcGeVector3d(-4, 5, 0));
  EXPECT_EQ(copy.getVecLabelOffset(1), AcGeVector3d(0, 1, 0));
}

TEST_F(EndMarkerTest, DwgWritesVectorsOfMarkedEndsOnly)
{
  // Lengths are checked against a filer given the same primitive writes, which keeps the test free
  // of assumed byte sizes.
  plat::MemoryDwgFiler empty;
  ASSERT_EQ(KRV_CEndMarker().dwgOutFields(&empty), Acad::eOk);
  plat::MemoryDwgFiler twoFlags;
  twoFlags.writeBoolean(0);
  twoFlags.writeBoolean(0);
  EXPECT_EQ(empty.tell(), twoFlags.tell());

  plat::MemoryDwgFiler f;
  ASSERT_EQ(markedAtEnd().dwgOutFields(&f), Acad::eOk);
  f.rewind();
  // 7 is neither flag value, so a read that left its variable alone would show up below.
  Adesk::Boolean start = 7, end = 7;
  AcGeVector3d v0, v1;
  f.readBoolean(&start);
  f.readBoolean(&end);
  f.readVector3d(&v0);
  f.readVector3d(&v1);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  plat::MemoryDwgFiler four;
  four.writeBoolean(0);
  four.writeBoolean(1);
  four.writeVector3d(v0);
  four.writeVector3d(v1);
  EXPECT_EQ(f.tell(), four.tell());
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(v0, AcGeVector3d(1, 2, 3));
  EXPECT_EQ(v1, AcGeVector3d(-4, 5, 0));

  KRV_CEndMarker read;
  f.rewind();
  ASSERT_EQ(read.dwgInFields(&f, 1200), Acad::eOk);
  EXPECT_EQ(read.getEndMarkerExist(0), 0);
  EXPECT_EQ(read.getEndMarkerExist(1), 1);
  // The sample held (9, 9, 9) here; zero shows that it never reached the filer.
  EXPECT_EQ(read.getVecEndMarker(0, 0), AcGeVector3d());
  EXPECT_EQ(read.getVecEndMarker(1, 0), AcGeVector3d(1, 2, 3));
  EXPECT_EQ(read.getVecEndMarker(1, 1), AcGeVector3d(-4, 5, 0));
  EXPECT_TRUE(g_raised.empty());

  // A flag of 2 is reported and taken as set.
  plat::MemoryDwgFiler two;
  // Each flag is followed at once by its own two vectors, before the flag of the next end.
  two.writeBoolean(2);
  two.writeVector3d(AcGeVector3d(1, 0, 0));
  two.writeVector3d(AcGeVector3d(0, 1, 0));
  two.writeBoolean(0);
  two.rewind();
  KRV_CEndMarker odd;
  ASSERT_EQ(odd.dwgInFields(&two, 900), Acad::eOk);
  EXPECT_EQ(odd.getVecEndMarker(0, 1), AcGeVector3d(0, 1, 0));
  // One entry only: the 2 of end 0 is reported, the 0 of end 1 is not.
  EXPECT_EQ(g_raised, std::vector<std::wstring>{kFlagCondition});
}

TEST_F(EndMarkerTest, DxfReadsItemsByPosition)
{
  plat::MemoryDxfFiler empty;
  ASSERT_EQ(KRV_CEndMarker().dxfOutFields(&empty), Acad::eOk);
  ASSERT_EQ(empty.items().size(), 2u);
  for (const plat::DxfItem& item : empty.items()) {
    EXPECT_EQ(item.code, 70);
    EXPECT_EQ(item.value.integer, 0);
  }

  plat::MemoryDxfFiler f;
  ASSERT_EQ(markedAtEnd().dxfOutFields(&f), Acad::eOk);
  // Items 0 and 1 are the flags 0 and 1, items 2 and 3 the vectors of end 1.
  ASSERT_EQ(f.items().size(), 4u);
  EXPECT_EQ(f.items()[2].code, 210);
  EXPECT_EQ(f.items()[3].code, 210);
  KRV_CEndMarker read;
  read.setVecEndMarker(0, 1, AcGeVector3d(8, 8, 8));
  f.rewindFiler();
  ASSERT_EQ(read.dxfInFields(&f, 1200), Acad::eOk);
  EXPECT_EQ(read.getEndMarkerExist(1), 1);
  EXPECT_EQ(read.getVecEndMarker(1, 1), AcGeVector3d(-4, 5, 0));
  // An end read without a marker keeps its vectors.
  EXPECT_EQ(read.getVecEndMarker(0, 1), AcGeVector3d(8, 8, 8));

  // A flag item of 2 marks the end; -1 (sign-extended) as well.
  plat::MemoryDxfFiler odd;
  odd.writeInt16(AcDb::kDxfInt16, 2);
  odd.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(1, 1, 0));
  odd.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(2, 2, 0));
  odd.writeInt16(AcDb::kDxfInt16, -1);
  odd.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(3, 3, 0));
  odd.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(4, 4, 0));
  odd.rewindFiler();
  KRV_CEndMarker both;
  ASSERT_EQ(both.dxfInFields(&odd, 1200), Acad::eOk);
  // The flags stay as read, 2 and -1, and unlike in DWG reading no assert is raised.
  EXPECT_EQ(both.getEndMarkerExist(0), 2);
  EXPECT_EQ(both.getEndMarkerExist(1), -1);
  EXPECT_EQ(both.getVecEndMarker(0, 1), AcGeVector3d(2, 2, 0));
  EXPECT_EQ(both.getVecEndMarker(1, 1), AcGeVector3d(4, 4, 0));
  EXPECT_TRUE(g_raised.empty());
}

TEST_F(EndMarkerTest, CheckTestsFlagsAndEveryVector)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  KRV_CEndMarker marker = markedAtEnd();
  marker.check();
  EXPECT_TRUE(g_raised.empty());

  marker.setEndMarkerExist(0, -1);
  // Not filed, still tested, and the cached offsets are not.
  marker.setVecEndMarker(0, 1, AcGeVector3d(nan, 0, 0));
  marker.setVecLabelOffset(1, AcGeVector3d(nan, 0, 0));
  marker.check();
  // The flag is reported ahead of the vector. There is one entry of each, since end 1 has a valid
  // flag and the other three vectors are finite.
  EXPECT_EQ(g_raised, (std::vector<std::wstring>{kFlagCondition, L"krvDBGChk ( m_VecEndMarker[i][j] )"}));

  g_raised.clear();
  // The record still holds its bad values, so an empty list proves the switch. It is global and
  // must be set back for the tests that follow.
  DebugCheckActive = 0;
  marker.check();
  DebugCheckActive = 1;
  EXPECT_TRUE(g_raised.empty());
}
