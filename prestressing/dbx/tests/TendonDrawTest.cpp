// The tendon's arrows: the running direction at 49 % of the line, the
// marked ends, a constant size on screen, nothing on other elements.
#include "PrestressingTestSupport.h"

#include "doc.h"
#include "krv_draw.h"

#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using krv::pt::Plugin_Tendon;

// An element that is no structural line.
class OtherElement : public AcDbEntity, public krv::elem::ElementBase {
public:
  // AcDbEntity is the first base, so it is already constructed when ElementBase receives a
  // reference to this object.
  OtherElement() : ElementBase(static_cast<AcDbObject&>(*this)) {}
  // Both access checks are empty because the element is used straight from the stack, without
  // being opened from a database.
  void acdb_assertWriteEnabled() override {}
  void acdb_assertReadEnabled() const override {}
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return 1; }
  AcDbObjectId acdb_id() const override { return objectId(); }
};

using Triangle = std::vector<AcGePoint3d>;

// Polylines and shells are gathered in drawing order, which the tests rely on when they index the
// result; other primitives are skipped. The number of points is left for expectArrow to check.
std::vector<Triangle> triangles(const plat::gi::DisplayList& list)
{
  std::vector<Triangle> found;
  for (const auto& entry : list) {
    if (const auto* p = std::get_if<plat::gi::Polyline>(&entry.primitive))
      found.push_back(p->points);
    else if (const auto* s = std::get_if<plat::gi::Shell>(&entry.primitive))
      found.push_back(s->vertices);
  }
  return found;
}

class TendonDrawTest : public pttest::PrestressingDbTest {
protected:
  // Draws the element's plugins in a viewport of that many pixels per unit.
  std::vector<Triangle> draw(AcDbEntity& entity, krv::elem::ElementBase& element, double pixelsPerUnit)
  {
    plat::gi::ViewportSpec view;
    view.pixelsPerUnit = pixelsPerUnit;
    plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {view});
    {
      // The inner block ends the facade's life before the display list is read.
      krv::AcadViewportDraw facade(recorder.viewportDraw(0), entity);
      element.triggerOnViewportDraw(facade, system);
    }
    return triangles(recorder.displayList());
  }

  // A line of 100 units (along x unless told) with a tendon of that end kind.
  std::vector<Triangle> drawKind(const char* kind, double pixelsPerUnit = 2.0,
                                 const AcGePoint3d& end = AcGePoint3d(100, 0, 0))
  {
    krv::be::KRV_BECurve curve(boost::shared_ptr<AcDbCurve>(new AcDbLine({0, 0, 0}, end)));
    const boost::shared_ptr<Plugin_Tendon> tendon(new Plugin_Tendon());
    // A null kind leaves the entry out altogether, while an empty string writes an empty entry;
    // the table below covers both.
    if (kind) tendon->setValue().put("tendon._sig.kind", boost::any(std::string(kind)));
    curve.addPlugin(tendon);
    // The curve is passed twice because it is both the entity drawn and the element that holds the
    // plugins.
    return draw(curve, curve, pixelsPerUnit);
  }

  krv::System system;
};

// The head with its tip at P + 1.5 s D and its base s behind, s wide.
void expectArrow(const Triangle& t, const AcGePoint3d& P, const AcGeVector3d& D, double s)
{
  // This ASSERT leaves only the helper, not the calling test; it guards the three indexed accesses
  // below.
  ASSERT_EQ(t.size(), 3u);
  // With P at (49,0,0), D along x and s = 3, the tip lies at (53.5,0,0) and the base corners at
  // (50.5,±1.5,0).
  const AcGePoint3d tip = P + 1.5 * s * D;
  const AcGeVector3d side = AcGeVector3d::kZAxis.crossProduct(D) * (0.5 * s);
  const AcGePoint3d base = P + 0.5 * s * D;
  EXPECT_TRUE(t[0].isEqualTo(tip)) << t[0].x << "," << t[0].y;
  // The tip has to come first, but the two base corners may follow in either order.
  EXPECT_TRUE((t[1].isEqualTo(base + side) && t[2].isEqualTo(base - side)) ||
              (t[1].isEqualTo(base - side) && t[2].isEqualTo(base + side)));
}

}  // namespace

TEST_F(TendonDrawTest, TheKindNamesTheEndsThatGetAnArrow)
{
  const AcGePoint3d middle(49, 0, 0), start(0, 0, 0), end(100, 0, 0);
  const AcGeVector3d along(1, 0, 0);
  // Six pixels at drawKind's default of 2 pixels per unit give 3 units.
  const double s = 6.0 / 2.0;
  // Bit flags for the expected arrows: M | S | E is 7 and stands for three of them.
  enum { M = 1, S = 2, E = 4 };
  // Only the exact lower-case words add end arrows; other case, a trailing blank or a longer word
  // leaves the middle arrow alone.
  const struct {
    const char* kind;
    int arrows;
  } rows[] = {{nullptr, M},        {"", M},         {"le", M | S},  {"ri", M | E},  {"leri", M | S | E},
              {"rile", M | S | E}, {"LE", M},       {"Leri", M},    {"lr", M},      {"le ", M},
              {"left", M}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind ? row.kind : "(none)");
    const std::vector<Triangle> drawn = drawKind(row.kind);
    std::size_t i = 0;
    const int count = (row.arrows & M ? 1 : 0) + (row.arrows & S ? 1 : 0) + (row.arrows & E ? 1 : 0);
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(count));
    // Arrows are expected in the order middle, start, end, so the index advances only for those
    // the row names.
    expectArrow(drawn[i++], middle, along, s);
    if (row.arrows & S) expectArrow(drawn[i++], start, along, s);
    // The end arrow points back into the line: its tip lies at x = 95.5, not beyond 100.
    if (row.arrows & E) expectArrow(drawn[i++], end, -along, s);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(TendonDrawTest, ArrowsKeepSixPixelsWhenZooming)
{
  // The size in units runs from 12 at 0.5 pixels per unit down to 0.1 at 60, while the anchor
  // points stay put.
  for (const double px : {0.5, 4.0, 60.0}) {
    SCOPED_TRACE(px);
    const std::vector<Triangle> drawn = drawKind("ri", px);
    ASSERT_EQ(drawn.size(), 2u);
    expectArrow(drawn[0], {49, 0, 0}, {1, 0, 0}, 6.0 / px);
    expectArrow(drawn[1], {100, 0, 0}, {-1, 0, 0}, 6.0 / px);
  }
}

// Only the presence of a head is checked, since expectArrow crosses the z axis with the direction,
// which gives a zero side for a line along z.
TEST_F(TendonDrawTest, ALineSeenEndOnGetsTheThreeDimensionalHead)
{
  // Along the view the flat head has no direction on screen and draws
  // nothing; the three-dimensional one shows.
  EXPECT_FALSE(drawKind("", 2.0, AcGePoint3d(0, 0, 100)).empty());
}

TEST_F(TendonDrawTest, AViewportWithoutAPixelSizeDrawsNoArrow)
{
  // The kind "leri" would give three arrows at a usable scale, so an empty result shows that the
  // middle arrow is dropped as well.
  for (const double px : {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(px);
    EXPECT_TRUE(drawKind("leri", px).empty());
  }
}

TEST_F(TendonDrawTest, ATendonOnAnotherElementDrawsNothingAndSaysSo)
{
  OtherElement other;
  const boost::shared_ptr<Plugin_Tendon> tendon(new Plugin_Tendon());
  tendon->setValue().put("tendon._sig.kind", boost::any(std::string("leri")));
  other.addPlugin(tendon);
  // Two passes show that the assertion is raised on every drawing, not just on the first; clearing
  // the record keeps the passes apart.
  for (int pass = 0; pass < 2; ++pass) {
    AssertionRecorder::raised().clear();
    EXPECT_TRUE(draw(other, other, 2.0).empty());
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
    EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"elem");
    // The line is compared as a literal, so a change in the line the assertion reports fails this
    // test.
    EXPECT_EQ(AssertionRecorder::raised()[0].line, 252);
  }
}
