// The header variables kept in memory: the paper-space UCS, DIMCLRD, the
// show-all-annotative switches of the drawing and its layouts, and the
// external-reference block of a drawing.
#include "DbTestClasses.h"

#include "db/dbdict.h"
#include "db/dblayout.h"

using HeaderViewsTest = DbTest;

TEST_F(HeaderViewsTest, PaperSpaceUcsTakesPerpendicularAxesOnly)
{
  EXPECT_TRUE(db->pucsxdir().isEqualTo(AcGeVector3d::kXAxis));
  // The axes need not be unit length: (0, 2, 0) and (-3, 0, 0) have a dot product of 0, so they
  // pass, and the x axis reads back as (0, 1, 0).
  EXPECT_EQ(db->setPucs(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 2, 0), AcGeVector3d(-3, 0, 0)), Acad::eOk);
  EXPECT_TRUE(db->pucsxdir().isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(db->pucsorg().isEqualTo(AcGePoint3d(1, 2, 0)));
  // Here the dot product is 1, so the call fails, and the check after it shows that the earlier
  // axes stay.
  EXPECT_EQ(db->setPucs(AcGePoint3d(), AcGeVector3d(1, 0, 0), AcGeVector3d(1, 1, 0)), Acad::eInvalidInput);
  EXPECT_TRUE(db->pucsxdir().isEqualTo(AcGeVector3d::kYAxis));
  // The model-space UCS is a separate one.
  EXPECT_TRUE(db->ucsxdir().isEqualTo(AcGeVector3d::kXAxis));
}

TEST_F(HeaderViewsTest, DimclrdAnnoAllVisibleAndXrefBlockKeepWhatIsSet)
{
  EXPECT_TRUE(db->dimclrd().isByBlock());
  AcCmColor red;
  red.setColorIndex(1);
  db->setDimclrd(red);
  EXPECT_EQ(db->dimclrd().colorIndex(), 1);

  EXPECT_TRUE(db->annoAllVisible());
  db->setAnnoAllVisible(false);
  EXPECT_FALSE(db->annoAllVisible());

  // A new drawing has no such block; setting the null id later brings it back to that state.
  EXPECT_FALSE(db->xrefBlockId().isValid());
  db->setXrefBlockId(db->modelSpaceId());
  EXPECT_EQ(db->xrefBlockId(), db->modelSpaceId());
  db->setXrefBlockId(AcDbObjectId::kNull);
  EXPECT_TRUE(db->xrefBlockId().isNull());
}

TEST_F(HeaderViewsTest, LayoutsShowAllAnnotativeObjectsUntilSwitchedOff)
{
  AcDbDictionary* layouts = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(layouts, AcDb::kForRead), Acad::eOk);
  AcDbObjectId layoutId;
  ASSERT_EQ(layouts->getAt(L"Layout1", layoutId), Acad::eOk);
  layouts->close();
  AcDbLayout* layout = nullptr;
  ASSERT_EQ(acdbOpenObject(layout, layoutId, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(layout->annoAllVisible());
  layout->setAnnoAllVisible(false);
  layout->close();
  // Reopened for reading, so the value checked is the one that outlived the close.
  ASSERT_EQ(acdbOpenObject(layout, layoutId, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(layout->annoAllVisible());
  layout->close();
  // The layout's switch is separate from the drawing's, which stays on.
  EXPECT_TRUE(db->annoAllVisible());
}
