// DXF records of axes and grids with one item of another kind than its
// field's: the read fails with the filer's DXF error and nothing crashes.
#include "AxisTestSupport.h"

#include <functional>

namespace {

using plat::DxfItem;
using plat::DxfValue;
using plat::DxfValueType;

DxfItem realItem(double v) { return DxfItem{40, DxfValue::ofReal(v)}; }
DxfItem textItem(const wchar_t* v) { return DxfItem{1, DxfValue::ofString(v)}; }
DxfItem shortItem(std::int16_t code, std::int64_t v) { return DxfItem{code, DxfValue::ofInteger(DxfValueType::Int16, v)}; }

// The index of the first item at or after `from` with that code.
std::size_t indexOf(const std::vector<DxfItem>& items, int code, std::size_t from = 0)
{
  while (from < items.size() && items[from].code != code) ++from;
  return from;
}

struct Case {
  const char* what;
  // The index of the item to replace in the record's items.
  std::function<std::size_t(const std::vector<DxfItem>&)> at;
  DxfItem with;
};

class AxisWrongItemsTest : public AxisTest {
protected:
  // Reads the record with one item replaced and expects a clean refusal.
  template <class T>
  void expectRefused(const T& source, const Case& c)
  {
    plat::MemoryDxfFiler written(AcDb::kFileFiler, db);
    ASSERT_EQ(source.dxfOutFields(&written), Acad::eOk);
    std::vector<DxfItem> items = written.items();
    const std::size_t at = c.at(items);
    ASSERT_LT(at, items.size()) << c.what;
    items[at] = c.with;
    plat::MemoryDxfFiler damaged(AcDb::kFileFiler, db);
    damaged.setItems(items);
    T target;
    EXPECT_EQ(target.dxfInFields(&damaged), Acad::eDxfReadFailed) << c.what;
    EXPECT_EQ(damaged.filerStatus(), Acad::eDxfReadFailed) << c.what;
  }
};

// The subclass marker of a free axis or grid; its version follows.
std::size_t marker(const std::vector<DxfItem>& items, const wchar_t* name)
{
  std::size_t at = 0;
  while (at < items.size() && !(items[at].code == 100 && items[at].value.string == name)) ++at;
  return at;
}

}  // namespace

TEST_F(AxisWrongItemsTest, AnAxisItemOfAnotherKindFailsTheRead)
{
  KRV_CAxis axis;
  axis.setPosNumber(L"D");
  const auto after = [](std::size_t n) {
    return [n](const std::vector<DxfItem>& items) { return marker(items, L"KRV_AXIS") + n; };
  };
  const Case cases[] = {
      {"a text for the version", after(1), textItem(L"102")},
      {"an integer for the start point", after(2), shortItem(70, 1)},
      {"a real for the label", after(6), realItem(123456.789)},
      {"a real for the text style", after(7), realItem(2.5)},
      {"a text for the text colour", after(8), textItem(L"7")},
      {"a real for the axis type", after(10), realItem(1.0)},
      {"a text for a caption flag", after(15), textItem(L"1")},
  };
  for (const Case& c : cases) expectRefused(axis, c);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(AxisWrongItemsTest, AGridItemOfAnotherKindFailsTheRead)
{
  KRV_CAxisRaster grid(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  auto* member = new KRV_CAxis(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  member->setAxisRaster(&grid);
  member->setPosNumber(L"A");
  grid.vecAxisNc(0).push_back(member);
  grid.axisArrayNc(1) = {{2, 5.0}};
  // The grid's own part ends with the axis part's chunk; the version and the
  // along count follow it. The grid's fields are counted from the end.
  const auto ownPart = [](std::size_t n) {
    return [n](const std::vector<DxfItem>& items) { return indexOf(items, 310) + n; };
  };
  const auto fromEnd = [](std::size_t n) {
    return [n](const std::vector<DxfItem>& items) { return items.size() - n; };
  };
  const auto memberItem = [](int code) {
    return [code](const std::vector<DxfItem>& items) { return indexOf(items, code, indexOf(items, 310) + 3); };
  };
  const Case cases[] = {
      {"a real for the along count", ownPart(2), realItem(1.0)},
      {"a real for the member's label", memberItem(1), realItem(123456.789)},
      {"a real for the member's text style", memberItem(340), realItem(2.5)},
      {"a text for a spacing record's number", fromEnd(20), textItem(L"2")},
      {"a text for the grid type", fromEnd(18), textItem(L"1")},
      {"a real for the insert corner", fromEnd(17), realItem(2.0)},
      {"a real for the cross label", fromEnd(3), realItem(0.5)},
  };
  for (const Case& c : cases) expectRefused(grid, c);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

// A group written twice or left out, a count set to 0 and a version below
// zero: the record is refused, or kept as a newer one, and no field takes
// its neighbour's group. Extended data follows each record, as in a drawing.
TEST_F(AxisWrongItemsTest, AGroupWrittenTwiceOrLeftOutRefusesTheRecord)
{
  KRV_CAxis axis;
  axis.setPosNumber(L"D");
  KRV_CAxisRaster grid(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  auto* member = new KRV_CAxis(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  member->setAxisRaster(&grid);
  grid.vecAxisNc(0).push_back(member);
  grid.axisArrayNc(1) = {{2, 5.0}};
  enum Kind { kTwice, kLeftOut, kSetTo };
  struct Mutation {
    const char* what;
    const AcDbEntity* source;
    Kind kind;
    std::function<std::size_t(const std::vector<DxfItem>&)> at;
    std::int64_t value;
    Acad::ErrorStatus expected;
  };
  const auto afterAxis = [](std::size_t n) {
    return [n](const std::vector<DxfItem>& items) { return marker(items, L"KRV_AXIS") + n; };
  };
  const auto gridPart = [](std::size_t n) {
    return [n](const std::vector<DxfItem>& items) { return indexOf(items, 310) + n; };
  };
  const auto fromEnd = [](std::size_t n) {
    return [n](const std::vector<DxfItem>& items) { return items.size() - n; };
  };
  const Mutation cases[] = {
      {"the start point written twice", &axis, kTwice, afterAxis(2), 0, Acad::eDxfReadFailed},
      {"the start point left out", &axis, kLeftOut, afterAxis(2), 0, Acad::eDxfReadFailed},
      {"a caption flag written twice", &axis, kTwice, afterAxis(15), 0, Acad::eDxfReadFailed},
      {"axis version -1", &axis, kSetTo, afterAxis(1), -1, Acad::eMakeMeProxy},
      {"the along count set to 0", &grid, kSetTo, gridPart(2), 0, Acad::eDxfReadFailed},
      {"a spacing record's number left out", &grid, kLeftOut, fromEnd(20), 0, Acad::eDxfReadFailed},
      {"the grid type written twice", &grid, kTwice, fromEnd(18), 0, Acad::eDxfReadFailed},
      {"grid version -1", &grid, kSetTo, gridPart(1), -1, Acad::eMakeMeProxy},
  };
  for (const Mutation& c : cases) {
    SCOPED_TRACE(c.what);
    plat::MemoryDxfFiler written(AcDb::kFileFiler, db);
    ASSERT_EQ(c.source->dxfOutFields(&written), Acad::eOk);
    std::vector<DxfItem> items = written.items();
    const std::size_t at = c.at(items);
    ASSERT_LT(at, items.size());
    if (c.kind == kTwice) items.insert(items.begin() + static_cast<long>(at), items[at]);
    if (c.kind == kLeftOut) items.erase(items.begin() + static_cast<long>(at));
    if (c.kind == kSetTo) items[at].value.integer = c.value;
    items.push_back(DxfItem{1001, DxfValue::ofString(L"KRV_TAIL")});
    items.push_back(DxfItem{1000, DxfValue::ofString(L"tail")});
    plat::MemoryDxfFiler damaged(AcDb::kFileFiler, db);
    damaged.setItems(items);
    std::unique_ptr<AcDbEntity> target(c.source == &axis ? static_cast<AcDbEntity*>(new KRV_CAxis())
                                                         : new KRV_CAxisRaster());
    EXPECT_EQ(target->dxfInFields(&damaged), c.expected);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}
