// Reference counting of bar pieces and the defaults of carpet parts.
#include "CarpetTestSupport.h"

#include "db/dbaudit.h"
#include "ge/geline2d.h"
#include "dbextents.h"

namespace {
// Watches the counted pointer through an object whose destructor adds to a counter outside it, so
// that a deletion can still be seen afterwards. The same counting is then followed through a real
// piece held by a realised bar. The remaining tests call the defaults of a carpet part through a
// class that overrides nothing. The last one changes the working database and the assert handler,
// which other tests share, and puts both back.
struct Counted : KRV_CRefCountBase {
  explicit Counted(int* deaths) : deaths(deaths) {}
  // Copies the pointer to the counter too, so the death of a copy is counted with that of the
  // original.
  Counted(const Counted& other) = default;
  ~Counted() override { ++*deaths; }
  int* deaths;
};

struct Plain : KRV_CSubEntity {
  using KRV_CSubEntity::distanceLinePt;
  using KRV_CSubEntity::getSecondaryScale;
};
}  // namespace

TEST(RefCountTest, HoldersCountAndTheLastOneLetsGo)
{
  int deaths = 0;
  auto* object = new Counted(&deaths);
  {
    KRV_CRefCountPtr<Counted> a(object);
    EXPECT_EQ(object->count(), 1);
    KRV_CRefCountPtr<Counted> b(a);
    EXPECT_EQ(object->count(), 2);
    // Assigning a holder to itself, or an object already held, must leave the count at 2.
    a = a;
    b = a;
    EXPECT_EQ(object->count(), 2);
    EXPECT_TRUE(b.isValid());

    // A copy starts at 0; assignment keeps the target's count.
    Counted copy(*object);
    EXPECT_EQ(copy.count(), 0);
    *object = copy;
    // Two holders still point here; taking over the copy's 0 would upset their later releases.
    EXPECT_EQ(object->count(), 2);
  }
  EXPECT_EQ(deaths, 2);  // the object and the local copy
  KRV_CRefCountPtr<Counted> empty((Counted*)nullptr);
  EXPECT_FALSE(empty.isValid());
  EXPECT_EQ(empty.get(), nullptr);
}

TEST(RefCountTest, ThePieceOfALayingIsMarkedErasedWhenItsRealisedBarLetsGo)
{
  KRV_COMBRIX_ManualReinforcement laying;
  auto* piece = new KRV_COMBRIX_Steelbar(nullptr, AcGePoint2d(0, 0), AcGePoint2d(1, 0), false, false, 10, &laying);
  KRV_COMBRIX_SteelbarRealisation bar;
  {
    KRV_CRefCountPtr<KRV_COMBRIX_Steelbar> holder(piece);
    bar.reconnect(holder);
  }
  // The local holder is gone, so the bar's own count alone keeps the piece alive.
  EXPECT_TRUE(bar.holdsPiece());
  bar.removeAllBars();
  EXPECT_FALSE(bar.holdsPiece());
  EXPECT_TRUE(laying.containedBars().empty());
}

TEST(SubEntityTest, APartThatReplacesNothingFilesAndDrawsNothing)
{
  Plain part;
  EXPECT_FALSE(part.isOwned());
  EXPECT_FALSE(part.worldDraw(nullptr, false, 0.0, KRV_COMBRIX_PaperSpaceDefinition::Def(), 0.02));
  AcDbExtents extents;
  part.getGeomExtents(extents, AcGeMatrix3d::kIdentity, KRV_COMBRIX_PaperSpaceDefinition::Def(), 0.02);
  // The box is still inverted, as a new AcDbExtents is, so the part added nothing.
  EXPECT_GT(extents.minPoint().x, extents.maxPoint().x);
  EXPECT_EQ(part.subentPtr(AcDbFullSubentPath(), AcGeMatrix3d::kIdentity), nullptr);
  EXPECT_EQ(KRV_CSubEntity::convertPoint(AcGePoint3d(1, 2, 3)), AcGePoint2d(1, 2));
  EXPECT_EQ(KRV_CSubEntity::rewritePoint(AcGePoint2d(1, 2)), AcGePoint3d(1, 2, 0));
}

TEST(SubEntityTest, SignedDistancesSecondaryScaleAndTheBaseAudit)
{
  Plain part;
  // The sign is that of the offset from the line's own point (1, 1) along
  // the side, not from the foot of the perpendicular.
  const AcGeLine2d line(AcGePoint2d(1, 1), AcGeVector2d(1, 0));
  // For (0, 4) and side (1, 0) the distance to y = 1 is 3; the offset (-1, 3) along the side gives
  // -1, hence -3. For (1, 4) it gives 0, which counts as positive.
  const struct {
    AcGePoint2d point;
    AcGeVector2d side;
    double distance;
  } cases[] = {{{3, 3}, {0, 1}, 2},  {{3, 3}, {0, -1}, -2}, {{3, -1}, {0, 1}, -2},
               {{5, 1}, {0, -1}, 0}, {{1, 4}, {1, 0}, 3},   {{0, 4}, {1, 0}, -3}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(part.distanceLinePt(line, c.point, c.side), c.distance) << c.point.x << "," << c.point.y;

  AcDbAuditInfo info;
  info.setFixErrors(true);
  EXPECT_EQ(part.audit(&info), Acad::eOk);
  EXPECT_EQ(info.numErrors(), 0);
  EXPECT_EQ(info.numFixes(), 0);

  // Without a drawing the point cannot be converted: reported, and the
  // origin's scale taken.
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  carpettest::asserts().clear();
  krv::smartassert::SmartAssert::regHandlerFn(carpettest::recordAssert);
  EXPECT_EQ(part.getSecondaryScale(AcGePoint3d(5, 5, 0)), 1.0);
  krv::smartassert::SmartAssert::unregHandlerFn(carpettest::recordAssert);
  acdbHostApplicationServices()->setWorkingDatabase(working);
  // The text is that of the asserted expression, so rewording it in the code fails this test.
  EXPECT_EQ(carpettest::asserts(),
            std::vector<std::string>{"acdbWcs2Ucs(asDblArray(pt), asDblArray(pointUCS), Adesk::kFalse) == Adesk::kTrue"});
}
