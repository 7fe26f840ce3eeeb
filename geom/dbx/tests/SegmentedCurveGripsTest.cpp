// Grips of the geometry curves: spline point grips of the grip manager,
// segment grips of a segmented curve moved with their joints kept
// together, grip status, and handing a curve's record over to its
// replacement.
#include "AssertionRecorder.h"
#include "GeomCurveTestUtil.h"
#include "GripManager.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbspline.h"

#include <memory>
#include <vector>

using krv::GripManager;
using krv::geom::KRV_GeomCurve;
using krv::geom::KRV_SegmentedCurve;
using namespace geomtest;

namespace {

KRV_SegmentedCurve::Segment line(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine(a, b)));
}

KRV_SegmentedCurve::Segment spline(std::initializer_list<AcGePoint3d> fit)
{
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : fit)
    points.append(p);
  return KRV_SegmentedCurve::createSegment(
      boost::shared_ptr<AcDbCurve>(new AcDbSpline(points, 4, 0.0)));
}

// The host's side of a grip edit: asks for the grips, keeps them, frees
// them at the end.
struct GripEdit {
  AcDbEntity& entity;
  AcDbGripDataPtrArray grips;

  explicit GripEdit(AcDbEntity& e) : entity(e)
  {
    EXPECT_EQ(entity.getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  }
  ~GripEdit()
  {
    entity.gripStatus(AcDb::kGripsToBeDeleted);
    for (int i = 0; i < grips.length(); ++i)
      delete grips[i];
  }
  // Moves the grips at the point (the first `count` of them).
  void move(const AcGePoint3d& at, const AcGeVector3d& offset, int count = 1)
  {
    AcDbVoidPtrArray data;
    for (int i = 0; i < grips.length() && data.length() < count; ++i)
      if (grips[i]->gripPoint().isEqualTo(at))
        data.append(grips[i]->appData());
    ASSERT_EQ(data.length(), count);
    EXPECT_EQ(entity.moveGripPointsAt(data, offset, 0), Acad::eOk);
  }
};

// The curves are entities of a drawing, as the host's are; they stay open
// for write until the test ends.
class CurveGripsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerClasses(); }
  void TearDown() override
  {
    for (AcDbObject* object : posted)
      object->close();
  }
  template <class T>
  T& post(T* entity)
  {
    AcDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, entity), Acad::eOk);
    posted.push_back(entity);
    return *entity;
  }

  AssertionRecorder recorder;
  AcDbDatabase db{false, true};
  std::vector<AcDbObject*> posted;
};

// Counts what the hooks see.
class CountingCurve : public KRV_SegmentedCurve {
public:
  int changed = 0;
  int extraGrips = 0;

protected:
  void onGeometryChanged() override { ++changed; }

private:
  void onGetGripPoints(GripManager::ScopedCreator& scope) const override
  {
    for (int i = 0; i < extraGrips; ++i)
      scope.createPointGrip(AcGePoint3d(-1, -1, 0), GripManager::MoveFn(), GripManager::IconFn(), L"extra");
  }
};

}  // namespace

TEST_F(CurveGripsTest, MovingAnEndGripKeepsTheChainJoined)
{
  KRV_SegmentedCurve& c = post(new KRV_SegmentedCurve);
  ASSERT_TRUE(c.appendSegment(line({0, 0, 0}, {10, 0, 0}), 0));
  ASSERT_TRUE(c.appendSegment(line({10, 0, 0}, {10, 10, 0}), 0));
  {
    GripEdit edit(c);
    edit.move({10, 0, 0}, {2, 0, 0});  // only the first line's end grip
  }
  expectPoint(c.getSegmentAt(0)->endPoint(), {12, 0, 0});
  expectPoint(c.getSegmentAt(1)->startPoint(), {12, 0, 0});
  expectPoint(c.getSegmentAt(1)->endPoint(), {10, 10, 0});
}

TEST_F(CurveGripsTest, ClosedChainRepairsLastJointAndDropsCollapsedSegments)
{
  KRV_SegmentedCurve& c = post(new KRV_SegmentedCurve);
  ASSERT_TRUE(c.appendSegment(line({0, 0, 0}, {10, 0, 0}), 0));
  ASSERT_TRUE(c.appendSegment(line({10, 0, 0}, {10, 10, 0}), 0));
  ASSERT_TRUE(c.appendSegment(line({10, 10, 0}, {0, 0, 0}), KRV_SegmentedCurve::AF_ALLOW_CLOSED));
  ASSERT_TRUE(c.isClosed());
  {
    GripEdit edit(c);
    edit.move({0, 0, 0}, {1, 1, 0});  // the first line's start grip
  }
  expectPoint(c.getSegmentAt(0)->startPoint(), {1, 1, 0});
  expectPoint(c.getSegmentAt(2)->endPoint(), {1, 1, 0});
  EXPECT_TRUE(c.isClosed());
  {
    // Dragging the second line's end onto its start makes it zero-length.
    GripEdit edit(c);
    edit.move({10, 10, 0}, {0, -10, 0});
  }
  EXPECT_EQ(c.getSegmentCount(), 2u);
}

TEST_F(CurveGripsTest, SplineFitPointGripsMoveOnlyTheirSegment)
{
  // A spline of four fit points: four grip-manager grips.
  KRV_SegmentedCurve& c = post(new KRV_SegmentedCurve);
  ASSERT_TRUE(c.appendSegment(line({-10, 0, 0}, {0, 0, 0}), 0));
  ASSERT_TRUE(c.appendSegment(spline({{0, 0, 0}, {3, 2, 0}, {6, -2, 0}, {9, 0, 0}}), 0));
  {
    GripEdit edit(c);
    int managerGrips = 0;
    for (int i = 0; i < edit.grips.length(); ++i)
      if (GripManager::GripInfo::isRecord(edit.grips[i]->appData()))
        ++managerGrips;
    EXPECT_EQ(managerGrips, 4);
    // The spline's first fit point: the line's end follows the spline.
    AcDbVoidPtrArray data;
    for (int i = 0; i < edit.grips.length(); ++i)
      if (GripManager::GripInfo::isRecord(edit.grips[i]->appData()) && edit.grips[i]->gripPoint().isEqualTo(AcGePoint3d(0, 0, 0)))
        data.append(edit.grips[i]->appData());
    ASSERT_EQ(data.length(), 1);
    EXPECT_EQ(c.moveGripPointsAt(data, AcGeVector3d(0, 1, 0), 0), Acad::eOk);
  }
  expectPoint(c.getSegmentAt(1)->startPoint(), {0, 1, 0}, 1e-6);
  expectPoint(c.getSegmentAt(0)->endPoint(), {0, 1, 0}, 1e-6);
  expectPoint(c.getSegmentAt(0)->startPoint(), {-10, 0, 0});
}

TEST_F(CurveGripsTest, GeometryCurveSplineGripsByFitOrControlPoint)
{
  AcGePoint3dArray fit;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 2, 0), AcGePoint3d(6, -2, 0), AcGePoint3d(9, 0, 0)})
    fit.append(p);
  KRV_GeomCurve& fitted = post(new KRV_GeomCurve(boost::shared_ptr<AcDbCurve>(new AcDbSpline(fit, 4, 0.0))));
  {
    GripEdit edit(fitted);
    ASSERT_EQ(edit.grips.length(), 4);
    EXPECT_EQ(std::wstring(edit.grips[1]->toolTipFunc()(edit.grips[1])), L"Move fit point ...");
    edit.move({3, 2, 0}, {0, 1, 0});
    edit.move({6, -2, 0}, {0, 0, 0});  // a zero drag changes nothing
  }
  AcGePoint3d moved;
  ASSERT_EQ(AcDbSpline::cast(fitted.getCurve())->getFitPointAt(1, moved), Acad::eOk);
  expectPoint(moved, {3, 3, 0}, 1e-9);
  ASSERT_EQ(AcDbSpline::cast(fitted.getCurve())->getFitPointAt(2, moved), Acad::eOk);
  expectPoint(moved, {6, -2, 0}, 1e-9);

  AcDbSpline* bare = new AcDbSpline(fit, 4, 0.0);
  bare->purgeFitData();
  KRV_GeomCurve& controlled = post(new KRV_GeomCurve(boost::shared_ptr<AcDbCurve>(bare)));
  GripEdit edit(controlled);
  EXPECT_EQ(edit.grips.length(), bare->numControlPoints());
}

TEST_F(CurveGripsTest, DisabledSegmentGripsLeaveTheDerivedClassGrips)
{
  CountingCurve& c = post(new CountingCurve);
  c.extraGrips = 2;
  ASSERT_TRUE(c.appendSegment(line({0, 0, 0}, {10, 0, 0}), 0));
  c.setSegmentedCurveGripPointsEnabled(false);
  GripEdit edit(c);
  EXPECT_EQ(edit.grips.length(), 2);
  AcDbVoidPtrArray data;
  data.append(edit.grips[0]->appData());
  c.changed = 0;
  EXPECT_EQ(c.moveGripPointsAt(data, AcGeVector3d(1, 0, 0), 0), Acad::eOk);
  EXPECT_EQ(c.changed, 1);
  expectPoint(c.getSegmentAt(0)->endPoint(), {10, 0, 0});
}

TEST_F(CurveGripsTest, HandOverGivesTheRecordAndKeepsTheReplacementsGeometry)
{
  auto* old = new KRV_SegmentedCurve;
  ASSERT_TRUE(old->appendSegment(line({0, 0, 0}, {10, 0, 0}), 0));
  old->setSegmentedCurveGripPointsEnabled(false);
  old->setColorIndex(3);
  AcDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, old), Acad::eOk);

  auto* replacement = new KRV_SegmentedCurve;
  ASSERT_TRUE(replacement->appendSegment(line({0, 5, 0}, {4, 5, 0}), 0));
  ASSERT_TRUE(replacement->appendSegment(line({4, 5, 0}, {4, 9, 0}), 0));
  const KRV_GeomCurve* before = replacement->getSegmentAt(0);
  ASSERT_EQ(old->handOverTo(replacement), Acad::eOk);
  EXPECT_EQ(replacement->colorIndex(), 3);
  ASSERT_EQ(replacement->getSegmentCount(), 2u);
  EXPECT_NE(replacement->getSegmentAt(0), before);  // copies of its own segments
  expectPoint(replacement->getSegmentAt(1)->endPoint(), {4, 9, 0});
  // The grip flag came with the record: the segments offer no grips.
  {
    GripEdit edit(*replacement);
    EXPECT_EQ(edit.grips.length(), 0);
  }
  replacement->close();
  delete old;

  // Not a segmented curve: refused with 20 after the assertion "other".
  auto* third = new KRV_SegmentedCurve;
  AcDbObjectId thirdId;
  ASSERT_EQ(db.addAcDbObject(thirdId, third), Acad::eOk);
  auto* plain = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(third->handOverTo(plain), Acad::eNullEntityPointer);
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"other");
  delete plain;
  third->close();
}
