// Taking bars into a drawing mesh and the values it takes from its field.
#include "KRV_CDrawingMesh.h"

#include "KRV_CAcMeshFieldFileTestSupport.h"
#include "KRV_CDrawingMeshTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using A = KRV_CMeshDrawTestAccess;

namespace {

KRV_CPtsDiam bar(double x0, double y0, double x1, double y1)
{
  KRV_CPtsDiam b;
  b.m_start.set(x0, y0, 0);
  b.m_end.set(x1, y1, 0);
  b.m_diameter = 0.008;
  return b;
}

class DrawingMeshBars : public MeshFieldStyleDbTest {
protected:
  void SetUp() override
  {
    MeshFieldStyleDbTest::SetUp();
    // The field is created after the base class has set up and released before it tears down, so
    // it does not outlive what the base provides.
    field = std::make_unique<KRV_CAcMeshField>();
    A::mesh(*field).m_KindOfMesh = KRV_MeshInfo::kListMesh;
    A::width(*field) = 0.8;
    A::length(*field) = 2.0;
  }
  void TearDown() override
  {
    field.reset();
    MeshFieldStyleDbTest::TearDown();
  }

  std::unique_ptr<KRV_CAcMeshField> field;
};

}  // namespace

TEST_F(DrawingMeshBars, AddBarSortsByDirectionOnListMeshes)
{
  KRV_CDrawingMesh dm(field.get());
  // Equal x at both ends puts a bar into list 0, equal y into list 1; 1 reports that it was taken.
  EXPECT_EQ(dm.addBar(bar(0.1, 0, 0.1, 2)), 1);
  EXPECT_EQ(dm.addBar(bar(0, 0.3, 0.8, 0.3)), 1);
  EXPECT_EQ(dm.addBar(bar(0.2, 0, 0.2, 1)), 1);
  // Parallel to neither axis, so it goes into neither list.
  EXPECT_EQ(dm.addBar(bar(0, 0, 0.5, 0.5)), 0);
  ASSERT_EQ(dm.bars(0).size(), 2u);
  ASSERT_EQ(dm.bars(1).size(), 1u);
  EXPECT_EQ(dm.bars(1)[0], bar(0, 0.3, 0.8, 0.3));

  // Other meshes take only bars that cross two bars of the other list.
  A::mesh(*field).m_KindOfMesh = KRV_MeshInfo::kDrawingMesh;
  KRV_CDrawingMesh other(field.get());
  // List 1 is still empty, so there is nothing to cross. appendBar then fills it without this
  // check.
  EXPECT_EQ(other.addBar(bar(0.1, 0, 0.1, 2)), 0);
  other.appendBar(1, bar(0, 0.5, 0.8, 0.5));
  other.appendBar(1, bar(0, 1.5, 0.8, 1.5));
  // Ending at y = 1 it crosses only the bar at 0.5; the next one reaches 2 and crosses 1.5 as
  // well.
  EXPECT_EQ(other.addBar(bar(0.1, 0, 0.1, 1)), 0);
  EXPECT_EQ(other.addBar(bar(0.1, 0, 0.1, 2)), 1);
  ASSERT_EQ(other.bars(0).size(), 1u);

  // Without a field there is no kind of mesh to decide by, and addBar throws.
  KRV_CDrawingMesh none;
  EXPECT_THROW(none.addBar(bar(0, 0, 1, 0)), std::logic_error);
}

TEST_F(DrawingMeshBars, SizesAndScaleComeFromTheField)
{
  KRV_CDrawingMesh dm(field.get());
  double x = 0, y = 0;
  // With no bars the field's width and length stand in. Later the bars count, whichever way they
  // run: 0.7 - 0.1 = 0.6 and 2.5 - 0.5 = 2.0.
  dm.getMaxBarLengths(x, y);
  EXPECT_EQ(x, 0.8);
  EXPECT_EQ(y, 2.0);
  dm.appendBar(0, bar(0.1, 2.5, 0.1, 0.5));
  dm.appendBar(1, bar(0.7, 0.3, 0.1, 0.3));
  dm.getMaxBarLengths(x, y);
  EXPECT_DOUBLE_EQ(x, 0.6);
  EXPECT_DOUBLE_EQ(y, 2.0);

  A::nm(*field) = 2.5;
  EXPECT_EQ(dm.getNmCorrect(), 2.5);
  EXPECT_EQ(KRV_CDrawingMesh().getNmCorrect(), 1.0);
}

