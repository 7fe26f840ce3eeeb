// Editing an axis: grips and their moves, transformation, explosion into
// plain entities with readable captions, and the listing.
#include "AxisTestSupport.h"

#include "db/dbarc.h"
#include "db/dbaudit.h"
#include "db/dbcircle.h"
#include "ap/language.h"
#include "ap/messagesink.h"
#include "db/dbtext.h"
#include "rx/acutmem.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;

void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9)
{
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

AcDbIntArray indices(std::initializer_list<int> list)
{
  AcDbIntArray a;
  for (int i : list) a.append(i);
  return a;
}

// Explodes the axis and takes ownership of the raw pointers it hands out, so they are freed even
// when an assertion ends the test early. The order is kept, because the tests look up the parts by
// index.
std::vector<std::unique_ptr<AcDbEntity>> exploded(const KRV_CAxis& axis)
{
  AcDbVoidPtrArray set;
  EXPECT_EQ(axis.explode(set), Acad::eOk);
  std::vector<std::unique_ptr<AcDbEntity>> entities;
  for (int i = 0; i < set.length(); ++i) entities.emplace_back(static_cast<AcDbEntity*>(set[i]));
  return entities;
}

}  // namespace

TEST_F(AxisTest, StraightAxesHaveThreeGripsArcsFourAndGridsNone)
{
  KRV_CAxis straight(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  KRV_CAxis arc(AcGePoint3d(1, 1, 0), 5.0, 0.0, kPi / 2, AcGeVector3d::kZAxis);
  KRV_CAxisRaster grid;
  AcGePoint3dArray points;
  AcDbIntArray modes, ids;
  ASSERT_EQ(straight.getGripPoints(points, modes, ids), Acad::eOk);
  ASSERT_EQ(points.length(), 3);
  // The grips come in a fixed order: start, end, middle, and for an arc the centre as the fourth.
  // The move tests below address them by these indices.
  EXPECT_EQ(points[2], AcGePoint3d(5, 0, 0));
  // The array is emptied before the next call, so that the length checked afterwards belongs to
  // that call alone.
  points.setLogicalLength(0);
  ASSERT_EQ(arc.getGripPoints(points, modes, ids), Acad::eOk);
  ASSERT_EQ(points.length(), 4);
  expectNear(points[2], AcGePoint3d(1 + 5 * std::cos(kPi / 4), 1 + 5 * std::sin(kPi / 4), 0));
  EXPECT_EQ(points[3], AcGePoint3d(1, 1, 0));
  points.setLogicalLength(0);
  // A grid answers eOk with no points: having no grips is not a failure.
  ASSERT_EQ(grid.getGripPoints(points, modes, ids), Acad::eOk);
  EXPECT_EQ(points.length(), 0);
  ASSERT_EQ(grid.getStretchPoints(points, modes, ids), Acad::eOk);
  EXPECT_EQ(points.length(), 0);
  ASSERT_EQ(straight.getStretchPoints(points, modes, ids), Acad::eOk);
  // The stretch points of a straight axis are as many as its grips. The array was still empty
  // after the grid's call.
  EXPECT_EQ(points.length(), 3);
}

TEST_F(AxisTest, MovingGripsOfAStraightAxis)
{
  const AcGeVector3d up(0, 2, 0);
  const struct {
    std::initializer_list<int> grips;
    AcGeVector3d offset;
    AcGePoint3d start, end;
  } cases[] = {
      {{2}, up, AcGePoint3d(0, 2, 0), AcGePoint3d(10, 2, 0)},   // the middle alone moves the axis
      {{0, 2}, up, AcGePoint3d(0, 2, 0), AcGePoint3d(10, 0, 0)},  // with an end only that end
      {{0}, AcGeVector3d(10, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)},  // onto the end: nothing
      {{2}, AcGeVector3d(0, 0, 5), AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)},   // out of the plane: nothing
  };
  for (const auto& c : cases) {
    // A fresh axis for each case, so no move builds on the one before.
    KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    // Refused moves answer eOk as well. Whether anything moved can be seen only from the points,
    // not from the status.
    EXPECT_EQ(axis.moveGripPointsAt(indices(c.grips), c.offset), Acad::eOk);
    expectNear(axis.startPoint(), c.start);
    expectNear(axis.endPoint(), c.end);
  }
}

TEST_F(AxisTest, MovingGripsOfAnArc)
{
  KRV_CAxis arc(AcGePoint3d(0, 0, 0), 5.0, 0.0, kPi / 2, AcGeVector3d::kZAxis);
  // Grip 3 is the centre. It carries the whole arc along and leaves the radius and the angles
  // alone.
  ASSERT_EQ(arc.moveGripPointsAt(indices({3}), AcGeVector3d(1, 2, 0)), Acad::eOk);
  EXPECT_EQ(arc.centerPoint(), AcGePoint3d(1, 2, 0));
  EXPECT_EQ(arc.radius(), 5.0);
  EXPECT_EQ(arc.endAng(), kPi / 2);

  // The middle pulled outwards: the ends stay, the arc passes through it.
  KRV_CAxis bent(AcGePoint3d(0, 0, 0), 5.0, 0.0, kPi / 2, AcGeVector3d::kZAxis);
  AcGePoint3d s0, e0, m0;
  bent.calcArcPoints(s0, e0, m0);
  // The centre is the origin, so the direction from there to the middle is the outward radius. The
  // middle goes from distance 5 to 6.
  const AcGeVector3d pull = (m0 - AcGePoint3d::kOrigin).normal() * 1.0;
  ASSERT_EQ(bent.moveGripPointsAt(indices({2}), pull), Acad::eOk);
  AcGePoint3d s, e, m;
  bent.calcArcPoints(s, e, m);
  // The new arc is the circle through the two old ends and the pulled middle. Its centre moves to
  // about (1.58,1.58) and its radius drops from 5 to about 3.77, although the middle was pulled
  // outwards.
  expectNear(s, s0, 1e-9);
  expectNear(e, e0, 1e-9);
  AcGePoint3d closest;
  bent.getClosestPointTo(m0 + pull, closest);
  // A point that lies on the arc is its own closest point, which shows that the arc passes through
  // the pulled position.
  expectNear(closest, m0 + pull, 1e-9);
  EXPECT_GT(bent.radius(), 0.0);
}

TEST_F(AxisTest, TransformingMovesTheGeometryAsTheHostArcDoes)
{
  AcGeMatrix3d mirror;
  // The mirror plane stands on the X axis at the origin, so x changes its sign and y stays.
  mirror.setToMirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
  KRV_CAxis straight(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 1, 0));
  ASSERT_EQ(straight.transformBy(mirror), Acad::eOk);
  EXPECT_EQ(straight.startPoint(), AcGePoint3d(-1, 0, 0));
  EXPECT_EQ(straight.endPoint(), AcGePoint3d(-3, 1, 0));

  KRV_CAxis arc(AcGePoint3d(2, 0, 0), 1.0, 0.0, kPi / 2, AcGeVector3d::kZAxis);
  // Mirroring reverses the sense in which an arc runs, which has to be balanced by the angles or
  // the normal. The platform's own arc with the same data sets the expected way of doing it.
  AcDbArc host(AcGePoint3d(2, 0, 0), AcGeVector3d::kZAxis, 1.0, 0.0, kPi / 2);
  ASSERT_EQ(arc.transformBy(mirror), Acad::eOk);
  host.transformBy(mirror);
  expectNear(arc.centerPoint(), host.center());
  EXPECT_NEAR(arc.startAng(), host.startAngle(), 1e-12);
  EXPECT_NEAR(arc.endAng(), host.endAngle(), 1e-12);
  EXPECT_TRUE(arc.storedNormal().isEqualTo(host.normal()));
}

TEST_F(AxisTest, ExplodingGivesTheLineThenACircleAndAReadableTextPerCaption)
{
  KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  axis.setPosNumber(L"A");
  axis.setTextColorIndex(6);
  // The axis and its label get different colours, so the parts show which one they took: the
  // circle the axis's 1, the text the label's 6.
  axis.setColorIndex(1);

  axis.setSymbolType(0);
  auto plain = exploded(axis);
  // Without a symbol the explosion gives no text either. Drawing differs here: it still shows the
  // labels when the symbol type is 0.
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_TRUE(AcDbLine::cast(plain[0].get()));

  axis.setSymbolType(1);
  auto parts = exploded(axis);
  // Only the start is captioned by default, so there is one circle and one text after the line. A
  // second caption would add another pair.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_TRUE(AcDbLine::cast(parts[0].get()));
  const AcDbCircle* circle = AcDbCircle::cast(parts[1].get());
  const AcDbText* text = AcDbText::cast(parts[2].get());
  ASSERT_TRUE(circle);
  ASSERT_TRUE(text);
  const double s = axis.getmmScale(nullptr);
  const double r = axis.getCircleRadius(s);
  // The circle touches the start of the axis from outside: its centre lies one radius before the
  // origin.
  expectNear(circle->center(), AcGePoint3d(-r, 0, 0));
  EXPECT_NEAR(circle->radius(), r, 1e-12);
  EXPECT_EQ(circle->colorIndex(), 1);
  // The label reads across the axis. For an axis along +X that is +Y, a rotation of 90 degrees.
  EXPECT_NEAR(text->rotation(), kPi / 2, 1e-12);
  EXPECT_EQ(text->colorIndex(), 6);
  EXPECT_EQ(text->linetypeId(), db->continuousLinetype());
  ACHAR* label = text->textString();
  EXPECT_EQ(std::wstring(label), L"A");
  // The text hands out a buffer of its own that the caller has to release. The comparison above
  // works on a copy.
  acutDelBuffer(label);

  // Turned captions read the other way.
  axis.setbExplTurnText(1);
  auto turned = exploded(axis);
  ASSERT_EQ(turned.size(), 3u);
  // The turn flag adds half a circle: 90 degrees becomes 270.
  EXPECT_NEAR(AcDbText::cast(turned[2].get())->rotation(), 3 * kPi / 2, 1e-12);
}

TEST_F(AxisTest, ExplodingInTheZeroDirectionWithoutAnOpenableViewportKeepsTheSetupFrame)
{
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  axistest::RightClick rightClick;
  // The id belongs to a block table record, so it is valid but cannot be opened as a viewport.
  // This leads into the fallback to the setup's directions.
  rightClick.viewport = db->modelSpaceId();  // not a viewport
  KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
  axis.setAngleZero(1);
  auto parts = exploded(axis);
  // The axis has no label, and yet the text entity is there: line, circle and an empty text.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(rightClick.viewportQueries, 1);
  // Along the setup's 0 degree direction: the world X axis, rotation 2pi.
  EXPECT_NEAR(AcDbText::cast(parts[2].get())->rotation(), 2 * kPi, 1e-12);
}

TEST_F(AxisTest, TheListingShowsTheGeometryThenTheSettings)
{
  KRV_CAxis axis(AcGePoint3d(1, 2, 0), AcGePoint3d(5, 2, 0));
  axis.setPosNumber(L"A");
  // The sink collects everything that is printed, so it is emptied before each listing to keep the
  // searches to one axis.
  plat::messageSink().clear();
  axis.list();
  const std::wstring text = plat::messageSink().commandLineText();
  EXPECT_NE(text.find(L"Startpoint    : X = 1.000000, Y = 2.000000, Z = 0.000000\n"
                      L"Endpoint      : X = 5.000000, Y = 2.000000, Z = 0.000000\n\n"),
            std::wstring::npos)
      << plat::toUtf8(text);
  EXPECT_NE(text.find(L"Label   : A\n"), std::wstring::npos);
  EXPECT_NE(text.find(L"Symbol        : Circle\nCaption start        : Yes\nCaption end        : No\n"),
            std::wstring::npos)
      << plat::toUtf8(text);
  // The listing has to end with this entry, with no line break after it.
  EXPECT_EQ(text.substr(text.size() - std::wstring(L"Minimum size of symbol        : None").size()),
            L"Minimum size of symbol        : None");

  // Under a German interface the German table's texts.
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  plat::messageSink().clear();
  axis.list();
  // The interface language applies to the whole program. It is set back before the results are
  // checked, so the rest of the test lists in English again.
  plat::setInterfaceLanguage(plat::kLanguageEnglish);
  const std::wstring german = plat::messageSink().commandLineText();
  EXPECT_NE(german.find(L"Startpunkt    : X = 1.000000"), std::wstring::npos) << plat::toUtf8(german);
  EXPECT_NE(german.find(L"Beschriftung Anfang        : Ja\n"), std::wstring::npos) << plat::toUtf8(german);

  // An arc lists its centre, radius and angles in degrees, and no points.
  KRV_CAxis arc(AcGePoint3d(1, 1, 0), 2.0, 0.0, kPi / 2, AcGeVector3d::kZAxis);
  plat::messageSink().clear();
  arc.list();
  const std::wstring arcText = plat::messageSink().commandLineText();
  EXPECT_EQ(arcText.find(L"Startpoint"), std::wstring::npos);
  // The angles are stored in radians and listed in degrees: pi / 2 appears as 90.
  EXPECT_NE(arcText.find(L"end angle   : 90.000000\n"), std::wstring::npos) << plat::toUtf8(arcText);

  // Without a text style the listing ends after the geometry.
  axis.setTextStyleId(AcDbObjectId::kNull);
  plat::messageSink().clear();
  axis.list();
  EXPECT_EQ(plat::messageSink().commandLineText().find(L"Label"), std::wstring::npos);

  // A grid lists nothing.
  KRV_CAxisRaster grid;
  plat::messageSink().clear();
  grid.list();
  EXPECT_EQ(plat::messageSink().commandLineText(), L"");
}

// A text style link read from a file may name an object of another class,
// an erased style or nothing: the axis draws and explodes with the
// drawing's current text style, and the audit finds the link and relinks it.
TEST_F(AxisTest, ATextStyleLinkToNoTextStyleIsAnAuditErrorAndDrawsWithTheCurrentStyle)
{
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  auto* gone = new AcDbTextStyleTableRecord();
  gone->setName(L"Gone");
  AcDbObjectId goneId;
  ASSERT_EQ(styles->add(goneId, gone), Acad::eOk);
  // The style is erased after it has been added, so its id is not null and still leads to an
  // object, just one that may no longer be used.
  gone->erase();
  gone->close();
  styles->close();
  const AcDbObjectId current = db->textstyle();
  ASSERT_FALSE(current.isNull());
  const AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  // Three kinds of wrong link: an entity, a record of another table, and a text style that is
  // erased.
  for (const AcDbObjectId& wrong : {line, db->layerZero(), goneId}) {
    auto* made = new KRV_CAxis(AcGePoint3d(1, 2, 0), AcGePoint3d(5, 2, 0));
    made->setPosNumber(L"A");
    made->setTextStyleId(wrong);
    const AcDbObjectId id = add(made);
    KRV_CAxis* axis = nullptr;
    // Opened for write because the repairing audit further down changes the link.
    ASSERT_EQ(acdbOpenObject(axis, id, AcDb::kForWrite), Acad::eOk);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(axis->explode(pieces), Acad::eOk);
    int texts = 0;
    for (int i = 0; i < pieces.length(); ++i) {
      std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(pieces[i]));
      if (const AcDbText* text = AcDbText::cast(piece.get())) {
        EXPECT_EQ(text->textStyle(), current);
        ++texts;
      }
    }
    // Guards the loop above, which would check nothing if the explosion gave no text.
    EXPECT_GT(texts, 0);
    // An audit without repair counts the error and leaves the link as it is.
    AcDbAuditInfo look(false);
    axis->audit(&look);
    EXPECT_EQ(look.numErrors(), 1);
    EXPECT_EQ(axis->textStyleId(), wrong);
    // Emptied after the first audit, so the line looked for below comes from the repairing one.
    plat::messageSink().clear();
    AcDbAuditInfo fix(true);
    axis->audit(&fix);
    EXPECT_EQ(fix.numFixes(), 1);
    EXPECT_EQ(axis->textStyleId(), current);
    // The repair has its line.
    const std::wstring line = L"KRV_CAxis(" + plat::db::auditHandle(id) + L")  Text style " +
                              plat::db::auditHandle(wrong) + L"  Not a text style  Set to the current text style";
    EXPECT_NE(plat::messageSink().commandLineText().find(line), std::wstring::npos);
    // A second audit finds nothing, so the repair is complete after one pass.
    AcDbAuditInfo again(true);
    axis->audit(&again);
    EXPECT_EQ(again.numErrors(), 0);
    axis->close();
  }
}
