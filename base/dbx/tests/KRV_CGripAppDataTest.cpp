/*
 * Tests the grip helper data, which is kept in one list per document and shared by the grips of
 * different entities. krvAddGripPoint() appends a grip and points its application data at the list
 * entry with the same position, creating entries as needed. The grips can therefore be deleted
 * without touching the list, and the list goes away with its document. The converters move between
 * such data, plain indices and points, with a hull type that owns its items.
 */
#include "BaseTestSupport.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGripAppData.h"

#include <memory>

namespace {

// Grip arrays own their grip data, as the host's grip machinery does.
struct Grips {
  AcArray<AcDbGripData*> array;
  // Deletes the grips only. Their application data belongs to the document's list and must outlive
  // them.
  ~Grips()
  {
    for (int i = 0; i < array.length(); ++i) delete array[i];
  }
};

int indexOf(const AcDbGripData& grip) { return static_cast<const KRV_CGripAppData*>(grip.appData())->index(); }

}  // namespace

using KRV_CGripAppDataTest = BaseDbTest;

TEST_F(KRV_CGripAppDataTest, ListEntriesAreMadeOnceAndReusedPerDocument)
{
  std::vector<KRV_CGripAppData*>& list = KRV_CGripAppData::getVecDataApp();
  EXPECT_TRUE(list.empty());
  {
    Grips first;
    // The grip's position in its array picks the entry, so three grips on an empty list create
    // entries 0 to 2.
    for (int i = 0; i < 3; ++i) krvAddGripPoint(first.array, AcGePoint3d(i, 0, 0), 0);
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(first.array[i]->appData(), list[i]);
      EXPECT_EQ(list[i]->index(), i);
      EXPECT_EQ(list[i]->scale(), 1.0);
      EXPECT_EQ(list[i]->dimData(), nullptr);
    }
  }
  // Grips of another entity of the same document reuse the entries.
  list[1]->setScale(4.0);
  // The new array starts again at position 0, so its two grips share entries 0 and 1 and the list
  // stays at three.
  Grips second;
  krvAddGripPoint(second.array, AcGePoint3d(5, 5, 0), 0);
  AcDbGripData& grip = krvAddGripPoint(second.array, AcGePoint3d(6, 6, 0), 0);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(&grip, second.array[1]);
  EXPECT_EQ(grip.appData(), list[1]);
  EXPECT_EQ(indexOf(grip), 1);
  EXPECT_EQ(grip.gripPoint(), AcGePoint3d(6, 6, 0));

  // Another document has its own list; closing it drops that list.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  // getVecDataApp() looks up the list of the working database, so switching it is enough to reach
  // a separate list. The reference taken at the top still means the first document's list.
  acdbHostApplicationServices()->setWorkingDatabase(other);
  {
    Grips grips;
    krvAddGripPoint(grips.array, AcGePoint3d::kOrigin, 0);
    EXPECT_EQ(KRV_CGripAppData::getVecDataApp().size(), 1u);
    EXPECT_NE(grips.array[0]->appData(), list[0]);
  }
  // The grips block has ended by now, so no grip is left pointing at an entry that is about to go.
  destroyDatabase(other);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_EQ(KRV_CGripAppData::getVecDataApp().size(), 3u);
}

TEST_F(KRV_CGripAppDataTest, GripsAddedByOtherMeansDoNotReadPastTheList)
{
  Grips grips;
  AcDbGripData foreign[2];
  // Heap copies are needed because the Grips destructor deletes what the array holds.
  grips.array.append(new AcDbGripData(foreign[0]));
  grips.array.append(new AcDbGripData(foreign[1]));
  AcDbGripData& grip = krvAddGripPoint(grips.array, AcGePoint3d(1, 2, 3), 0);
  const std::vector<KRV_CGripAppData*>& list = KRV_CGripAppData::getVecDataApp();
  // The two foreign grips occupy positions 0 and 1 without having made entries, so adding the
  // third must fill the list up to index 2 before using it.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(indexOf(grip), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i]->index(), i);
}

TEST_F(KRV_CGripAppDataTest, ScaleModeOneFollowsTheDrawingScale)
{
  db->setInsunits(AcDb::kUnitsMillimeters);
  Grips grips;
  {
    // Without a draw context the scaler just refreshes the factor, which is 1000 for millimetres.
    // Mode 1 multiplies the point by it and mode 0 stores the point as given.
    KRV_CDrawScaler scaler(nullptr);
    krvAddGripPoint(grips.array, AcGePoint3d(1, 2, 0), 1);
    krvAddGripPoint(grips.array, AcGePoint3d(1, 2, 0), 0);
  }
  EXPECT_TRUE(grips.array[0]->gripPoint().isEqualTo(AcGePoint3d(1000, 2000, 0)));
  EXPECT_EQ(grips.array[1]->gripPoint(), AcGePoint3d(1, 2, 0));
}

TEST_F(KRV_CGripAppDataTest, Converters)
{
  Grips grips;
  for (int i = 0; i < 3; ++i) krvAddGripPoint(grips.array, AcGePoint3d(i, 2 * i, 0), 0);
  AcArray<void*> appData;
  appData.append(grips.array[2]->appData());
  appData.append(grips.array[0]->appData());
  AcArray<int> indices;
  // The leading 9 shows that the converter appends to the target and does not clear it: the result
  // is 9, 2, 0.
  indices.append(9);
  krvCopyAppData2IntArray(appData, indices);
  ASSERT_EQ(indices.length(), 3);
  EXPECT_EQ(indices[1], 2);
  EXPECT_EQ(indices[2], 0);

  AcArray<AcGePoint3d> points;
  krvCopyGripData2PtArray(grips.array, points);
  ASSERT_EQ(points.length(), 3);
  EXPECT_EQ(points[2], AcGePoint3d(2, 4, 0));

  // A hull owns what it was given (the leak check sees the deletes); a copy
  // owns its own items.
  auto hull = std::make_unique<KRV_CGripAppDataHull>();
  EXPECT_EQ(hull->growLength(), 8);
  // Creates a new item for each index, with the default scale of 1.0.
  krvCopyIntArray2AppData(indices, *hull);
  ASSERT_EQ(hull->length(), 3);
  for (int i = 0; i < 3; ++i) {
    const auto* item = static_cast<const KRV_CGripAppData*>((*hull)[i]);
    EXPECT_EQ(item->index(), indices[i]);
    EXPECT_EQ(item->scale(), 1.0);
  }
  KRV_CGripAppDataHull copy(*hull);
  // The source goes first, so the reads below would hit deleted items if the copy had only taken
  // over the pointers.
  hull.reset();
  ASSERT_EQ(copy.length(), 3);
  EXPECT_EQ(static_cast<const KRV_CGripAppData*>(copy[0])->index(), 9);
  const AcArray<void*>& asAppData = copy;
  AcArray<int> again;
  krvCopyAppData2IntArray(asAppData, again);
  EXPECT_EQ(again.length(), 3);
}
