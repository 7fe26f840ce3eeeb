// The structural point as an entity: snaps, grips, transform, axis setters,
// the fallbacks without extensions, drawing rows of points and copying
// properties.
#include "KRV_CStructPoint.h"
#include "SlabTestSupport.h"

#include "KRV_CRightClickRx.h"

#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

class PointEntity : public SlabDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_CStructPoint::rxInit();
    acrxBuildClassHierarchy();
  }
};

// Audit answers success and erase an error. The point replaces the first and returns the second,
// and the members show that both hooks were reached.
struct CountingRightClick : KRV_CRightClickRx {
  Acad::ErrorStatus audit(AcDbObject*, AcDbAuditInfo*) override
  {
    ++audits;
    return Acad::eOk;
  }
  Acad::ErrorStatus subErase(AcDbObject*, int erasing) override
  {
    lastErasing = erasing;
    return Acad::eInvalidInput;
  }
  int audits = 0;
  int lastErasing = -1;
};

AcGePoint3dArray rowPoints(int count)
{
  AcGePoint3dArray points;
  // Four points to a row, using integer division for y: i = 6 gives (2, 1, 0). The drawing tests
  // count on this row length.
  for (int i = 0; i < count; ++i) points.append(AcGePoint3d(i % 4, i / 4, 0));
  return points;
}

// A closed quad is told by its five points, four corners and the first one again. Polylines of
// other lengths, such as a single row of four, are not counted.
int closedQuads(const plat::gi::DisplayList& list)
{
  int n = 0;
  for (const auto& entry : list)
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive))
      if (line->points.size() == 5) ++n;
  return n;
}

}  // namespace

TEST_F(PointEntity, SnapsAndGripsAnswerThePosition)
{
  KRV_CStructPoint point(AcGePoint3d(1, 2, 3), 0.0, AcGeVector3d::kZAxis);
  // Of these modes only 5 is refused, with an error and no point; the others add the position
  // once.
  for (const int mode : {1, 2, 3, 4, 5, 10}) {
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    const Acad::ErrorStatus es = point.getOsnapPoints(static_cast<AcDb::OsnapMode>(mode), 0, AcGePoint3d(),
                                                      AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
    EXPECT_EQ(es, mode == 5 ? Acad::eInvalidInput : Acad::eOk) << mode;
    EXPECT_EQ(snaps.length(), mode == 5 ? 0 : 1) << mode;
  }
  AcGePoint3dArray grips, stretch;
  AcDbIntArray modes, ids;
  EXPECT_EQ(point.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(point.getStretchPoints(stretch), Acad::eOk);
  ASSERT_EQ(grips.length(), 1);
  EXPECT_EQ(grips[0], AcGePoint3d(1, 2, 3));
  EXPECT_EQ(stretch.length(), 1);

  // The point has one grip, index 0. Indices that do not name it are skipped, and the call still
  // succeeds without moving anything.
  AcDbIntArray notMine;
  notMine.append(1);
  notMine.append(2);
  EXPECT_EQ(point.moveGripPointsAt(notMine, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(point.position(), AcGePoint3d(1, 2, 3));
  AcDbIntArray mine;
  // Index 0 comes second here, so the whole list has to be searched. The point moves once per
  // call: x goes from 1 to 2, and the stretch below then takes y from 2 to 3.
  mine.append(2);
  mine.append(0);
  EXPECT_EQ(point.moveGripPointsAt(mine, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(point.position(), AcGePoint3d(2, 2, 3));
  EXPECT_EQ(point.moveStretchPointsAt(mine, AcGeVector3d(0, 1, 0)), Acad::eOk);
  EXPECT_EQ(point.position(), AcGePoint3d(2, 3, 3));
}

TEST_F(PointEntity, TransformTurnsTheLocalSystemAndKeepsItsOriginZero)
{
  KRV_CStructPoint point(AcGePoint3d(1, 0, 0), 0.0, AcGeVector3d::kZAxis);
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(3.141592653589793 / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5));
  // The right-hand matrix acts first: (1, 0, 0) turns to (0, 1, 0) and is then lifted to (0, 1,
  // 5).
  EXPECT_EQ(point.transformBy(move * turn), Acad::eOk);
  EXPECT_TRUE(point.position().isEqualTo(AcGePoint3d(0, 1, 5)));
  EXPECT_TRUE(point.xAxis().isEqualTo(AcGeVector3d(0, 1, 0)));
  // The local system holds directions only. The place is kept in position(), so a translation left
  // in the matrix would be applied twice by code that adds both.
  EXPECT_EQ(point.transformation().translation(), AcGeVector3d(0, 0, 0));
}

TEST_F(PointEntity, AxisSettersReDeriveTheOtherAxes)
{
  KRV_CStructPoint point;
  point.setNormal(AcGeVector3d(2, 0, 0));  // parallel to x: y stays
  EXPECT_TRUE(point.normal().isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(point.yAxis().isEqualTo(AcGeVector3d::kYAxis));
  // With y kept and the normal now along x, the x axis follows as y cross normal, which is (0, 0,
  // -1). The length of 2 given above is normalised away.
  EXPECT_TRUE(point.xAxis().isEqualTo(AcGeVector3d::kYAxis.crossProduct(AcGeVector3d::kXAxis)));

  KRV_CStructPoint other;
  other.setXAxis(AcGeVector3d(0, 3, 0));
  EXPECT_TRUE(other.xAxis().isEqualTo(AcGeVector3d::kYAxis));
  // The normal stays z here, and y follows as normal cross x: z cross y gives minus x.
  EXPECT_TRUE(other.yAxis().isEqualTo(-AcGeVector3d::kXAxis));
  EXPECT_TRUE(other.normal().isEqualTo(AcGeVector3d::kZAxis));
  // The new y axis lies along the old normal, so the normal has to give way while the x axis is
  // kept.
  other.setYAxis(AcGeVector3d(0, 0, 1));
  EXPECT_TRUE(other.yAxis().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_TRUE(other.xAxis().isEqualTo(AcGeVector3d::kYAxis));
  // Both counts are zero, so no setter passed through a state with axes that were not unit length
  // or not perpendicular.
  EXPECT_EQ(raised(L"x.isUnitLength(tol)") + raised(L"x.isPerpendicularTo( y, tol )"), 0);
}

TEST_F(PointEntity, WithoutExtensionsEraseExplodeAndAuditAnswerTheirFallbacks)
{
  const AcDbObjectId id = append(new KRV_CStructPoint());
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
  AcDbVoidPtrArray parts;
  // Without an extension the point explodes successfully into nothing, whereas the hole and the
  // area answer eNotApplicable.
  EXPECT_EQ(entity->explode(parts), Acad::eOk);
  EXPECT_EQ(parts.length(), 0);
  EXPECT_EQ(entity->audit(nullptr), Acad::eAuditFailed);
  EXPECT_EQ(entity->erase(true), Acad::eOk);
  EXPECT_TRUE(entity->isErased());
  entity->close();

  // The extension class must be registered before its desc() can serve as the key for addX.
  KRV_CRightClickRx::rxInit();
  CountingRightClick rx;
  KRV_CStructPoint::desc()->addX(KRV_CRightClickRx::desc(), &rx);
  KRV_CStructPoint point;
  EXPECT_EQ(point.audit(nullptr), Acad::eAuditFailed);
  EXPECT_EQ(rx.audits, 1);
  EXPECT_EQ(point.subErase(false), Acad::eInvalidInput);
  EXPECT_EQ(rx.lastErasing, 0);
  // The descriptor lives on after the test and rx does not, so the extension is taken off again.
  KRV_CStructPoint::desc()->delX(KRV_CRightClickRx::desc());
}

TEST_F(PointEntity, RowsOfPointsDrawQuadsAndOneShell)
{
  KRV_CStructPoint point;
  const struct {
    int points;
    int quads;
    // With 3 segments a row has 4 points. Eight points make two rows and 3 quads between them;
    // four make one row, drawn as a single open line; the ninth point fills no row and is ignored.
    int lines;
  } rows[] = {{8, 3, 3}, {4, 0, 1}, {9, 3, 3}};
  for (const auto& c : rows) {
    plat::gi::Recorder recorder;
    point.worldDrawEdges(&recorder.worldDraw(), 3, rowPoints(c.points));
    EXPECT_EQ(closedQuads(recorder.displayList()), c.quads) << c.points;
    EXPECT_EQ(static_cast<int>(recorder.displayList().size()), c.lines) << c.points;
  }

  plat::gi::Recorder few;
  // Nine points hold only two full rows, for which no shell is drawn; the twelve below hold three.
  EXPECT_EQ(point.worldDrawFacets(&few.worldDraw(), 3, rowPoints(9)), 0);
  EXPECT_TRUE(few.displayList().empty());
  plat::gi::Recorder shell;
  point.worldDrawFacets(&shell.worldDraw(), 3, rowPoints(12));
  ASSERT_EQ(shell.displayList().size(), 1u);
  // std::get throws if the entry is not a shell, and front() needs the entry, which the assertion
  // before it has made sure of.
  const auto& faces = std::get<plat::gi::Shell>(shell.displayList().front().primitive);
  // Two caps of three vertices and 2 x 3 quads: 2 * 4 + 6 * 5 = 38 list entries.
  ASSERT_EQ(faces.loops.size(), 8u);
  // The third row has the indices 8 to 11, and its cap leaves out 8. The first quad below runs
  // around from point 0 to its neighbour 4 in the next row, then to 5 and back to 1.
  EXPECT_EQ(faces.loops[1].indices, (std::vector<Adesk::UInt32>{9, 10, 11}));
  EXPECT_EQ(faces.loops[2].indices, (std::vector<Adesk::UInt32>{0, 4, 5, 1}));

  plat::gi::Recorder none;
  EXPECT_EQ(none.draw(&point), 0u);
  EXPECT_TRUE(none.displayList().empty());
}

TEST_F(PointEntity, CopiedPropertiesNameThePointAfterTheOthersKind)
{
  KRV_CStructPoint source;
  source.setBX(0.4);
  source.setIBC(7);
  source.setBY2(2.5);
  source.setNormal(AcGeVector3d::kXAxis);
  source.SetDepth(9);
  KRV_CStructPoint target;
  target.SetNr(31);
  target.SetPropW(&source);
  // The kind comes from the source, the number 31 from the target. With only BX set the source
  // does not count as a column; once BY is 0.3 as well, the name becomes "Column31".
  EXPECT_EQ(target.GetName(), L"Structural point31");
  EXPECT_EQ(target.getIBC(), 7);
  EXPECT_EQ(target.getBY2(), 2.5);
  EXPECT_TRUE(target.normal().isEqualTo(AcGeVector3d::kXAxis));
  // The depth of 9 is not among the copied properties.
  EXPECT_EQ(target.GetDepth(), 0.0);
  source.setBY(0.3);
  target.SetPropW(&source);
  EXPECT_EQ(target.GetName(), L"Column31");

  double bx = 0, by = 0;
  // So small a size is treated as zero, and the support has no usable dimensions until both are
  // set to 0.3.
  target.setBY(1e-12);
  EXPECT_EQ(target.GetSupportDims(bx, by), 0);
  target.setBX(0.3);
  target.setBY(0.3);
  EXPECT_EQ(target.GetSupportDims(bx, by), 1);
  EXPECT_EQ(bx, 0.3);
}

TEST_F(PointEntity, ValueSettersWaitForUndoToEnd)
{
  KRV_CStructPoint point;
  {
    // While undo runs, the value setters are ignored and the position setter still works. The
    // inner scope ends the undo state before the checks, which find BX and the form at their
    // defaults.
    UndoRunning undo;
    point.setBX(1.0);
    point.setForm(2);
    point.setPosition(AcGePoint3d(1, 1, 1));
  }
  EXPECT_EQ(point.getBX(), 0.0);
  EXPECT_EQ(point.getForm(), 0);
  EXPECT_EQ(point.position(), AcGePoint3d(1, 1, 1));
}
