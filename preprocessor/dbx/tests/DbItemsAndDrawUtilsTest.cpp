// Project-database records inside DWG data, the project database's
// coordinate system, the text of load points, and the draw helpers.
#include "krvgutildbx.h"

#include "BaseTestSupport.h"
#include "krv_labelcases.h"

#include "filer/memorydwgfiler.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"

#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// The helpers work on the db that the base fixture supplies. Getting the systems in and reading
// them back both go through that one database, so the order in which a test adds records decides
// what a later dbKs call finds.
class DbItemsTest : public BaseDbTest {
protected:
  // Puts one coordinate system into the UCS table. The ASSERT macros return from this helper
  // alone, so a failure here marks the test as failed but does not stop it. Record and table are
  // closed at the end because the next call opens the table for write again.
  void addUcs(const wchar_t* name, const AcGePoint3d& origin, const AcGeVector3d& x, const AcGeVector3d& y)
  {
    AcDbUCSTable* table = nullptr;
    ASSERT_EQ(db->getUCSTable(table, AcDb::kForWrite), Acad::eOk);
    auto* ucs = new AcDbUCSTableRecord();
    ucs->setName(name);
    ucs->setOrigin(origin);
    ucs->setXAxis(x);
    ucs->setYAxis(y);
    ASSERT_EQ(table->add(ucs), Acad::eOk);
    ucs->close();
    table->close();
  }
  // The matrix starts as identity, the default of AcGeMatrix3d. When getDbKs finds no system and
  // leaves its argument alone, the caller therefore gets identity back and can test for that.
  AcGeMatrix3d dbKs(const wchar_t* suffix)
  {
    AcGeMatrix3d m;
    getDbKs(m, CString(suffix));
    return m;
  }
};

// Bytes 1 to 100. No two are equal and none is 0xEE (238), so a byte copied to the wrong place
// differs from what is expected there, and a copied byte is never mistaken for the filler.
std::array<unsigned char, 100> record()
{
  std::array<unsigned char, 100> bytes;
  std::iota(bytes.begin(), bytes.end(), 1);
  return bytes;
}

}  // namespace

TEST_F(DbItemsTest, ZtbItemsReadIntoBuffersThatHoldThem)
{
  const auto bytes = record();
  // The item is 100 bytes long in each case: an exact fit, a buffer with room to spare, and one
  // that is 20 bytes short.
  const struct {
    long bufferSize;
    Acad::ErrorStatus status;
  } cases[] = {{100, Acad::eOk}, {120, Acad::eOk}, {80, Acad::eMakeMeProxy}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bufferSize);
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    ASSERT_EQ(KrvZtbWriteItem(&f, bytes.data(), 100), Acad::eOk);
    // A value behind the item. Reading 77 back later shows that the reader stopped exactly at the
    // item's end.
    f.writeInt32(77);
    f.rewind();
    std::array<unsigned char, 120> buffer;
    buffer.fill(0xEE);
    // The length goes in as the buffer's size and must come out unchanged: with a buffer of 120 it
    // stays 120 and does not become the item's 100.
    long length = c.bufferSize;
    EXPECT_EQ(KrvZtbReadItem(&f, buffer.data(), length), c.status);
    EXPECT_EQ(length, c.bufferSize);
    // A refused read must not leave a partial copy. With 0 copied bytes the loop expects the
    // filler in the whole buffer; with 100 it expects the filler from index 100 on.
    const std::size_t copied = c.status == Acad::eOk ? 100 : 0;
    for (std::size_t i = 0; i < buffer.size(); ++i)
      ASSERT_EQ(buffer[i], i < copied ? bytes[i] : 0xEE) << i;
    if (c.status == Acad::eOk) {
      Adesk::Int32 next = 0;
      f.readInt32(&next);
      EXPECT_EQ(next, 77);
    }
  }
}

TEST_F(DbItemsTest, ZtbItemCountsThatCannotBeTakenFailTheRead)
{
  // An empty record is its count alone.
  plat::MemoryDwgFiler empty(AcDb::kCopyFiler, db);
  ASSERT_EQ(KrvZtbWriteItem(&empty, nullptr, 0), Acad::eOk);
  EXPECT_EQ(empty.stream().itemCount(), 1u);
  empty.rewind();
  long length = 10;
  unsigned char buffer[10] = {};
  EXPECT_EQ(KrvZtbReadItem(&empty, buffer, length), Acad::eOk);
  // The reader took the count and moved no further, since no data follows a count of 0.
  EXPECT_EQ(empty.stream().position(), 1u);

  // A negative count, and no count at all.
  plat::MemoryDwgFiler negative(AcDb::kCopyFiler, db);
  negative.writeInt32(-4);
  negative.rewind();
  EXPECT_EQ(KrvZtbReadItem(&negative, buffer, length), Acad::eMakeMeProxy);
  plat::MemoryDwgFiler none(AcDb::kCopyFiler, db);
  // A double where the count should be. The test asks for some error and does not fix which one,
  // as the code depends on the filer.
  none.writeDouble(1.0);
  none.rewind();
  EXPECT_NE(KrvZtbReadItem(&none, buffer, length), Acad::eOk);

  // A negative length to write writes nothing.
  plat::MemoryDwgFiler refused(AcDb::kCopyFiler, db);
  EXPECT_EQ(KrvZtbWriteItem(&refused, buffer, -1), Acad::eInvalidInput);
  EXPECT_EQ(refused.stream().itemCount(), 0u);
}

TEST_F(DbItemsTest, TheProjectDatabaseSystemIsNamedBySuffixOrLayers)
{
  const AcGePoint3d origin(10, 20, 0);
  // The axes are turned by 90 degrees about z: x is +Y and y is -X, so z = x cross y is still +Z.
  addUcs(L"ASO_G_A", origin, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis);
  // Here y is +Z, so z = X cross Z = -Y. That sets this system apart from the other two by its z
  // axis as well as by its origin.
  addUcs(L"ASO_G_B", AcGePoint3d(1, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  addUcs(L"ASO_G_BC", AcGePoint3d(2, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);

  AcGePoint3d o;
  AcGeVector3d x, y, z;
  dbKs(L"A").getCoordSystem(o, x, y, z);
  EXPECT_TRUE(o.isEqualTo(origin));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kZAxis));
  // No matching layer: "ASO_G_" is not there, the matrix stays.
  EXPECT_TRUE(dbKs(L"").isEqualTo(AcGeMatrix3d::kIdentity));

  addLayer(L"X___1234_B", false);
  // With an empty suffix the layer names supply it. The B of the X layer leads to ASO_G_B, while
  // the Q of the Y layer must have no part in the name.
  addLayer(L"Y___1234_Q", false);
  dbKs(L"").getCoordSystem(o, x, y, z);
  EXPECT_TRUE(o.isEqualTo(AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(z.isEqualTo(-AcGeVector3d::kYAxis));

  // A second X layer adds its letter to the first: B and C give ASO_G_BC, whose origin is (2, 0,
  // 0).
  addLayer(L"X___5678_C", false);
  dbKs(L"").getCoordSystem(o, x, y, z);
  EXPECT_TRUE(o.isEqualTo(AcGePoint3d(2, 0, 0)));

  // The axes form: the world axes without a matching system.
  getDbKs(x, y, z, CString(L"A"));
  EXPECT_TRUE(y.isEqualTo(-AcGeVector3d::kXAxis));
  // The three vectors still hold the axes of system A from the call before, so this also shows
  // that the axes are set anew and not just left alone.
  getDbKs(x, y, z, CString(L"none"));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(y.isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kZAxis));
}

TEST(LoadCoordinates, TextOfThePointsANatureNeeds)
{
  // The 0.005 in the last point checks the rounding to two decimals: it has to appear as 0.01.
  const std::vector<AcGePoint3d> four = {{1, 2, 3}, {4.5, 5, 6}, {7, 8, 9}, {-1, 0.005, 0}};
  const struct {
    LoadNature nature;
    std::size_t points;
    bool ok;
    // A point load needs one point, a line load two and an area load four. Surplus points are
    // ignored, so a line load given four writes the first two. Too few points, or a nature without
    // a text form, return false and keep the old text.
    const wchar_t* text;
  } cases[] = {
      {kPointLoad, 1, true, L"1.00, 2.00, 3.00"},
      {kLineLoad, 4, true, L"1.00, 2.00, 3.00, - , 4.50, 5.00, 6.00"},
      {kAreaLoad, 4, true,
       L"1.00, 2.00, 3.00, - , 4.50, 5.00, 6.00, - , 7.00, 8.00, 9.00, - , -1.00, 0.01, 0.00"},
      {kVolumeLoad, 4, false, L"before"},
      {kLineLoad, 1, false, L"before"},
      {kAreaLoad, 3, false, L"before"},
      {kPointLoad, 0, false, L"before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.nature) * 10 + static_cast<int>(c.points));
    CString text(L"before");
    const std::vector<AcGePoint3d> points(four.begin(), four.begin() + c.points);
    EXPECT_EQ(getLoadCoordinatesAsString(text, c.nature, points), c.ok);
    EXPECT_EQ(std::wstring(text.GetString()), c.text);
  }
}

TEST(LoadCoordinates, APointBeyondReachIsLeftOutOfTheText)
{
  for (double value : krvtest::unshowableValues()) {
    SCOPED_TRACE(value);
    CString text;
    // The call still succeeds when one coordinate cannot be shown. The whole second point is
    // dropped, not just its y, but the separator in front of it stays.
    ASSERT_TRUE(getLoadCoordinatesAsString(text, kLineLoad, {{1, 2, 3}, {4, value, 6}}));
    EXPECT_EQ(std::wstring(text.GetString()), L"1.00, 2.00, 3.00, - , ");
  }
}

TEST_F(DbItemsTest, DrawHelpersDrawALineAndTexts)
{
  plat::gi::ViewportSpec view;
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {view});
  krvg_line(&recorder.worldDraw(), AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
  // The world form of krvg_text has no colour argument, so the text must come out in the colour
  // set here.
  recorder.worldDraw().subEntityTraits().setColor(3);
  krvg_text(&recorder.worldDraw(), CString(L"Last 1"), AcGePoint3d(1, 1, 0), AcGeVector3d::kXAxis,
            AcGeVector3d::kZAxis, 0.5);
  AcGiViewportDraw& vp = recorder.viewportDraw(0);
  // The viewport form takes a colour as its last argument. It is to draw in that colour, 1, and
  // put the 7 set here back afterwards.
  vp.subEntityTraits().setColor(7);
  krvg_text(&vp, L"LF 2", AcGePoint3d(5, 5, 0), 2.0, L"Standard", 1);
  // The cast selects the viewport overload. A null draw context must be passed over without a
  // crash and without a third text in the list.
  krvg_text(static_cast<AcGiViewportDraw*>(nullptr), L"none", AcGePoint3d(), 1.0, L"Standard", 1);
  EXPECT_EQ(vp.subEntityTraits().color(), 7);

  const plat::gi::DisplayList& list = recorder.displayList();
  // A lower bound, because a helper may record other entries too. The texts are therefore picked
  // out by kind further down.
  ASSERT_GE(list.size(), 3u);
  const auto* line = std::get_if<plat::gi::Polyline>(&list.front().primitive);
  ASSERT_TRUE(line);
  ASSERT_EQ(line->points.size(), 2u);
  EXPECT_TRUE(line->points[1].isEqualTo(AcGePoint3d(3, 4, 0)));
  EXPECT_EQ(line->baseMarker, -1);

  std::vector<const plat::gi::DisplayEntry*> texts;
  for (const auto& entry : list)
    if (std::holds_alternative<plat::gi::Text>(entry.primitive)) texts.push_back(&entry);
  ASSERT_EQ(texts.size(), 2u);
  const auto& mtext = std::get<plat::gi::Text>(texts[0]->primitive);
  EXPECT_EQ(mtext.text, L"Last 1");
  EXPECT_EQ(texts[0]->traits.color.colorIndex(), 3);
  const auto& flat = std::get<plat::gi::Text>(texts[1]->primitive);
  EXPECT_EQ(flat.text, L"LF 2");
  EXPECT_EQ(texts[1]->traits.color.colorIndex(), 1);
  EXPECT_EQ(texts[1]->viewport, 0);
  EXPECT_DOUBLE_EQ(flat.style.textSize(), 2.0);
  // Flat on the screen: along the screen's x, facing the viewer.
  EXPECT_TRUE(flat.xAxis.normal().isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(flat.position.isEqualTo(AcGePoint3d(5, 5, 0)));
}

// A text whose place is not a point is drawn nowhere, neither at the origin.
TEST_F(DbItemsTest, DrawHelpersDrawNoTextWithoutAPlace)
{
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  const double inf = std::numeric_limits<double>::infinity();
  // One coordinate is bad at a time, a different one in each point, so a check that covers x alone
  // would not pass. Both forms of the helper get each point.
  for (const AcGePoint3d& at : {AcGePoint3d(std::nan(""), 1, 0), AcGePoint3d(1, inf, 0), AcGePoint3d(1, 1, -inf)}) {
    krvg_text(&recorder.worldDraw(), CString(L"Last 1"), at, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, 0.5);
    krvg_text(&recorder.viewportDraw(0), L"LF 2", at, 2.0, L"Standard", 1);
  }
  for (const auto& entry : recorder.displayList())
    EXPECT_FALSE(std::holds_alternative<plat::gi::Text>(entry.primitive));
}
