// What a variable-length table shows: the caption and row texts built from
// the columns, the style and the barmark, and where a drawing pass puts
// them.
#include "KRV_CRcBMStVarTestSupport.h"
#include "KRV_CRcBMStVarViewTestSupport.h"

#include "KRV_CDrawScaler.h"
#include "rc_stvardbx.h"
#include "krv_labelcases.h"

#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace {

using S = KRV_CNBEnums;

const std::vector<AcGePoint3d> kFiveLegs{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {4, 2, 0}, {4, 6, 0}, {9, 6, 0}};
// X1 whose leg 1 is a quarter circle of radius 1.
const std::vector<AcGePoint3d> kArcX1{
    {0, 0, 0}, {1, 0, 0.41421356237309503}, {2, 1, 0}, {2, 2, 0}};

class StVarDrawTest : public StVarViewTest {
protected:
  KRV_CStVarTable texts(AcDbObjectId id)
  {
    Open open(db, id);
    KRV_CStVarTable table = KRV_CStVarTableTestAccess::make();
    open.table->getTableTexts(table);
    return table;
  }

  template <class F>
  void changeTable(AcDbObjectId id, F change)
  {
    KRV_CRcBMStVar* table = this->template openObj<KRV_CRcBMStVar>(id);
    ASSERT_NE(table, nullptr);
    change(*table);
    table->close();
  }

  // The short form switched on through the table's own DXF record.
  void setShortForm(AcDbObjectId id)
  {
    changeTable(id, [](KRV_CRcBMStVar& table) {
      plat::MemoryDxfFiler out;
      ASSERT_EQ(table.dxfOutFields(&out), Acad::eOk);
      std::vector<plat::DxfItem> items = out.items();
      std::size_t at = 0;
      for (std::size_t i = 0; i + 3 < items.size(); ++i)
        if (items[i].code == 90 && items[i + 1].code == 290 && items[i + 2].code == 290 && items[i + 3].code == 290)
          at = i + 1;
      ASSERT_NE(at, 0u);
      items[at] = plat::makeDxfItem(290, items[at - 1].value);
      plat::MemoryDxfFiler in;
      in.setItems(items);
      ASSERT_EQ(table.dxfInFields(&in), Acad::eOk);
      ASSERT_EQ(table.shortTable(), 1);
    });
  }

  // The texts one regeneration records, in order.
  std::vector<plat::gi::Text> draw(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    obj->close();
    std::vector<plat::gi::Text> drawn;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) drawn.push_back(*text);
    return drawn;
  }

  static std::vector<CString> parts(std::initializer_list<const wchar_t*> texts)
  {
    std::vector<CString> list;
    for (const wchar_t* t : texts) list.emplace_back(t);
    return list;
  }
};

double width(const plat::gi::Text& text) { return text.style.extents(text.text.c_str(), true, -1, false).x; }

}  // namespace

TEST_F(StVarDrawTest, CaptionAndRowsOfAnOrdinaryShape)
{
  changeStyle([](KRV_CRcStyle& st) { st.setUnit(S::kUnitCm); });
  const AcDbObjectId id = addTable(S::kNoShape, kFiveLegs, {column(1, {1.25, 2.5})}, {{3, 0}, {1, 2}});
  const KRV_CStVarTable table = texts(id);
  EXPECT_EQ(table.m_Caption.m_First, CString(L"Pos."));
  EXPECT_EQ(table.m_Caption.m_Parts, parts({L"-b-[cm]"}));
  EXPECT_EQ(table.m_Caption.m_Sum, CString(L"-L-[cm]"));
  ASSERT_EQ(table.m_Rows.size(), 2u);
  // Counts right-aligned, the sub-position counted on from the label.
  EXPECT_EQ(table.m_Rows[0].m_First, CString(L"  3x12.1"));
  EXPECT_EQ(table.m_Rows[1].m_First, CString(L"  1(+2)x12.2"));
  EXPECT_EQ(table.m_Rows[0].m_Parts, parts({L"125.00"}));
  EXPECT_EQ(table.m_Rows[1].m_Parts, parts({L"250.00"}));
  // Legs 1, 2 (from the table), 3, 4, 5 in centimetres.
  EXPECT_EQ(table.m_Rows[0].m_Sum, CString(L"1425.00"));
  EXPECT_EQ(table.m_Rows[1].m_Sum, CString(L"1550.00"));
}

TEST_F(StVarDrawTest, AdditionalBarsFollowTheMultiplierAndLengthsRoundUpAtHalf)
{
  const AcDbObjectId id = addTable(S::kNoShape, kFiveLegs, {column(1, {0.125})}, {{4, 2}});
  Open open(db, id);
  KRV_CStVarTableRowText line;
  open.table->getTableTextsRows(0, line, 0, 0, 0, 0, 0, 0, 3);
  EXPECT_EQ(line.m_First, CString(L" 12(+6)x12.1"));
  // 0.125 prints as 0.13, not as 0.12.
  EXPECT_EQ(line.m_Parts, parts({L" 0.13"}));
}

TEST_F(StVarDrawTest, TextsPutTogetherReadAsTheFormatterWroteThem)
{
  const AcDbObjectId id = addTable(S::kNoShape, kFiveLegs, {column(1, {1.25})}, {{3, 0}});
  const auto setLabel = [&](const CString& label) {
    KRV_VUVTransactionManager trans(db);
    krvGetObject<KRV_CBarMark>(trans, barMarkId, AcDb::kForWrite)->getLabelNc() = label;
  };
  // Counts of every width, with and without additions, and labels short,
  // long and with a terminator inside.
  struct RowCase {
    Adesk::Int16 number;
    Adesk::Int16 adds;
    int multiplier;
    CString label;
  };
  const RowCase rows[] = {
      {3, 0, 1, L"12"},      {12, 2, 3, L"1"},     {999, 0, 1, L""},     {1000, 7, 10, L"123456"},
      {-4, 0, 1, L"7"},      {-120, 1, 1, L"A"},   {5, 0, 1, CString(L"1\0" L"23", 4)},
  };
  for (const RowCase& c : rows) {
    changeTable(id, [&](KRV_CRcBMStVar& t) { t.getNumRows() = {{c.number, c.adds}}; });
    setLabel(c.label);
    Open open(db, id);
    KRV_CStVarTableRowText line;
    open.table->getTableTextsRows(0, line, 0, 0, 0, 0, 0, 0, c.multiplier);
    CString adds;
    if (c.adds > 0) adds.Format(L"(+%d)", c.adds * c.multiplier);
    CString expected;
    expected.Format(L"%3d%sx%-4s", c.number * c.multiplier, adds.GetString(), open.table->getLabel(0).GetString());
    EXPECT_EQ(line.m_First, expected) << c.number << " " << c.adds;
    const KRV_CRcParam* const param = params();
    CString label;
    label.Format(L"%s%s", c.label.GetString(),
                 (param->getPrefixSub() + param->getCountVarSub() + param->getSuffixSub()).GetString());
    EXPECT_EQ(open.table->getLabel(0), label) << c.number;
  }

  // The sum's caption takes the style's affixes as they stand.
  for (const wchar_t* fix : {L"", L"-", L"%", L"a%sb"}) {
    changeStyle([&](KRV_CRcStyle& st) {
      st.setStVarPreSuffix(fix);
      st.setStVarLenSum(L"L%d");
    });
    const KRV_CStVarTable table = texts(id);
    CString expected;
    expected.Format(L"%s%s%s[%s]", fix, L"L%d", fix, L"m");
    EXPECT_EQ(table.m_Caption.m_Sum, expected) << fix;
  }
  // So do the column captions, a '%' in them included.
  for (const wchar_t* fix : {L"", L"-", L"%", L"%%", L"a%sb", L"%d%f%s%n"}) {
    changeStyle([&](KRV_CRcStyle& st) { st.setStVarPreSuffix(fix); });
    const CString affix(fix);
    EXPECT_EQ(texts(id).m_Caption.m_Parts, parts({affix + L"b" + affix + L"[m]"})) << fix;
  }
  changeStyle([](KRV_CRcStyle& st) { st.setStVarPreSuffix(L"-"); });
  EXPECT_EQ(texts(id).m_Caption.m_Parts, parts({L"-b-[m]"}));

  // The number formats of every precision, the widest ones among them.
  for (std::uint32_t precision : {0u, 2u, 12u, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu}) {
    changeStyle([&](KRV_CRcStyle& st) {
      st.setStVarPrecision(precision);
      st.setStVarPrecisionArc(precision);
    });
    Open open(db, id);
    CString length, arc;
    length.Format(L"%%%u.%uf", precision + 3, precision);
    arc.Format(L"%%%u.%uf", precision + 5, precision);
    EXPECT_EQ(open.table->getStrPartTable(0), length) << precision;
    EXPECT_EQ(open.table->getStrPartTable(1), arc) << precision;
    EXPECT_EQ(open.table->getStrSumTable(), length) << precision;
    if (precision > 40) {
      // No more decimals than a double has, nor blanks beyond the widest
      // text of them.
      CString most;
      most.Format(krv::reinf::fixedFormat(std::min(precision + 3, 1079u), std::min(precision, 1074u)).GetString(),
                  2.0 / 3.0);
      EXPECT_EQ(open.table->partText(0, 2.0 / 3.0), most) << precision;
      continue;
    }
    CString value;
    value.Format(length.GetString(), 2.0 / 3.0);
    EXPECT_EQ(open.table->partText(0, 2.0 / 3.0), value) << precision;
  }
}

TEST(StVarNumberTexts, RealsWrittenWithoutTheFormatterReadAsItsOwn)
{
  const double values[] = {0.0,      -0.0, 0.125, 0.135, 2.5, -2.5, 1e-300, 12345.675,
                           -3.14159, 1e15, -1e15, 562949953421311.5};
  const unsigned precisions[] = {0u, 1u, 2u, 7u, 40u, 41u};
  const unsigned widths[] = {0u, 1u, 5u, 9u, 60u, 400u, 401u};
  for (double v : values)
    for (unsigned p : precisions)
      for (unsigned w : widths) {
        CString expected;
        expected.Format(krv::reinf::fixedFormat(w, p).GetString(), v);
        EXPECT_EQ(krv::reinf::fixedText(v, w, p), expected) << v << " " << w << "." << p;
      }
  // Values that have no place in a label give no text at all.
  for (double v : krvtest::unshowableValues())
    for (unsigned p : precisions)
      for (unsigned w : widths) EXPECT_EQ(krv::reinf::fixedText(v, w, p), CString()) << v << " " << w << "." << p;
  CString format;
  format.Format(L"%%%u.%uf", 4294967295u, 123u);
  EXPECT_EQ(krv::reinf::fixedFormat(4294967295u, 123u), format);
}

TEST_F(StVarDrawTest, LengthsBeyondReachLeaveTheirCellsEmpty)
{
  for (double v : krvtest::unshowableValues()) {
    const AcDbObjectId id = addTable(S::kNoShape, kFiveLegs, {column(1, {1.25, v})}, {{3, 0}, {1, 0}});
    const KRV_CStVarTable table = texts(id);
    ASSERT_EQ(table.m_Rows.size(), 2u) << v;
    EXPECT_EQ(table.m_Rows[0].m_Parts, parts({L" 1.25"})) << v;
    EXPECT_EQ(table.m_Rows[1].m_Parts, parts({L""})) << v;
    EXPECT_EQ(table.m_Rows[1].m_Sum, CString()) << v;
    for (const plat::gi::Text& text : draw(id)) EXPECT_TRUE(krvtest::showsNoUnshowable(text.text)) << text.text;
  }
}

TEST_F(StVarDrawTest, ArcColumnsShowLengthAngleOrBoth)
{
  struct Case {
    int length;
    int radiusAngle;
    std::vector<CString> caption;
    std::vector<CString> row;
  };
  const std::vector<Case> cases{
      {0, 1, parts({L"-2-[\u00b0]"}), parts({L"  90.0"})},
      {1, 1, parts({L"-2-[m]", L"[\u00b0]"}), parts({L" 1.57", L"  90.0"})},
      {1, 0, parts({L"-2-[m]"}), parts({L" 1.57"})},
      {0, 0, parts({L"-2-"}), parts({L""})},
  };
  for (const Case& c : cases) {
    KRV_CStVarLeg arc = column(1, {M_PI / 2.0});
    arc.setTypeOfInput(KRV_CRcEnums::kAngle4Arc);
    arc.setDisplayLength(c.length);
    arc.setDisplayRadiusAngle(c.radiusAngle);
    const KRV_CStVarTable table = texts(addTable(S::kX1, kArcX1, {arc}, {{1, 0}}));
    EXPECT_EQ(table.m_Caption.m_Parts, c.caption) << c.length << c.radiusAngle;
    ASSERT_EQ(table.m_Rows.size(), 1u);
    EXPECT_EQ(table.m_Rows[0].m_Parts, c.row) << c.length << c.radiusAngle;
  }
  // A radius column is captioned with the style's radius text and unit.
  KRV_CStVarLeg radius = column(1, {M_PI / 2.0});
  radius.setTypeOfInput(KRV_CRcEnums::kRadius4Arc);
  radius.setDisplayLength(0);
  radius.setDisplayRadiusAngle(1);
  const KRV_CStVarTable table = texts(addTable(S::kX1, kArcX1, {radius}, {{1, 0}}));
  EXPECT_EQ(table.m_Caption.m_Parts, parts({L"-2-r[m]"}));
  EXPECT_EQ(table.m_Rows[0].m_Parts, parts({L" 1.00"}));
}

TEST_F(StVarDrawTest, DiagonalAndSumColumnsFollowTheirSwitches)
{
  // C1 with its side b varying gets the diagonal f.
  const std::vector<AcGePoint3d> c1{{0, 0, 0}, {0.2, 0, 0}, {0.5, 0.4, 0}};
  const AcDbObjectId id = addTable(S::kC1, c1, {column(1, {0.3})}, {{1, 0}});
  KRV_CStVarTable table = texts(id);
  EXPECT_EQ(table.m_Caption.m_Parts, parts({L"-b-[m]", L"-f-[m]"}));
  EXPECT_EQ(table.m_Rows[0].m_Parts, parts({L" 0.30", L" 0.50"}));
  EXPECT_EQ(table.m_Rows[0].m_Sum, CString(L" 0.70"));

  // "25" with its legs 0 and 2 varying gets the uprights d and e.
  const std::vector<AcGePoint3d> s25{{0, 0.2, 0}, {0.4, 0, 0}, {1.4, 0, 0}, {1.9, 0.3, 0}};
  const KRV_CStVarTable uprights = texts(addTable(S::k25, s25, {column(0, {0.8}), column(2, {1.0})}, {{1, 0}}));
  EXPECT_EQ(uprights.m_Caption.m_Parts, parts({L"-a-[m]", L"-c-[m]", L"-d-[m]", L"-e-[m]"}));
  EXPECT_EQ(uprights.m_Rows[0].m_Parts.size(), 4u);
  EXPECT_EQ(uprights.m_Rows[0].m_Parts[1], CString(L" 1.00"));

  changeTable(id, [](KRV_CRcBMStVar& t) {
    t.setDisplayColumnF(0);
    t.setDisplaySum(0);
  });
  table = texts(id);
  EXPECT_EQ(table.m_Caption.m_Parts, parts({L"-b-[m]"}));
  EXPECT_EQ(table.m_Rows[0].m_Parts, parts({L" 0.30"}));
  EXPECT_TRUE(table.m_Caption.m_Sum.IsEmpty());
  EXPECT_TRUE(table.m_Rows[0].m_Sum.IsEmpty());
}

TEST_F(StVarDrawTest, TheShortFormShowsTheStepsAndTheRangeOfLengths)
{
  const AcDbObjectId id = addTable(S::kNoShape, kFiveLegs, {column(0, {1.0, 1.1, 1.2})}, {{1, 0}, {1, 0}, {1, 0}});
  setShortForm(id);
  const KRV_CStVarTable table = texts(id);
  ASSERT_EQ(table.m_Rows.size(), 3u);
  EXPECT_EQ(table.m_Rows[0].m_First, get_RcStyleObj(L"STANDARD", db)->getStVarDeltaStr());
  EXPECT_EQ(table.m_Rows[0].m_Parts, parts({L" 0.10"}));
  // The first row's length, then the last one's.
  EXPECT_EQ(table.m_Rows[0].m_Sum, CString(L"15.00-15.20"));

  // Drawn, only the first line follows the caption.
  EXPECT_EQ(draw(id).size(), 3u + 3u);
}

TEST_F(StVarDrawTest, APassDrawsTheGridAtTheInsertionPoint)
{
  const AcDbObjectId id = addTable(S::kNoShape, kFiveLegs, {column(1, {1.25, 2.5})}, {{3, 0}, {1, 2}});
  const std::vector<plat::gi::Text> drawn = draw(id);
  // Caption, then two rows: first text, one value, the sum each.
  ASSERT_EQ(drawn.size(), 9u);
  EXPECT_EQ(drawn[0].text, L"Pos.");
  EXPECT_EQ(drawn[1].text, L"-b-[m]");
  EXPECT_EQ(drawn[3].text, L"3x12.1");  // two common blanks trimmed
  EXPECT_EQ(drawn[6].text, L"1(+2)x12.2");
  EXPECT_EQ(drawn[4].text, L"1.25");  // one common blank trimmed

  const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
  const auto at = [&](std::size_t i) {
    AcGePoint3d p = drawn[i].position;
    return p.transformBy(toModel);
  };
  // Caption and rows start on the same indent; the lines run down by one
  // and a half value heights below a third of the caption's height.
  const double captionHeight = drawn[0].style.extents(L"Pos.", true, -1, false).y;
  const double valueHeight = drawn[3].style.extents(L"L", false, -1, false).y;
  EXPECT_NEAR(at(3).x, at(0).x, 1e-9);
  EXPECT_NEAR(at(6).x, at(0).x, 1e-9);
  EXPECT_GT(at(0).x, 0.0);
  EXPECT_NEAR(at(0).y, 0.0, 1e-9);
  EXPECT_NEAR(at(3).y, -captionHeight / 3.0 - 1.5 * valueHeight, 1e-9);
  EXPECT_NEAR(at(6).y, -captionHeight / 3.0 - 3.0 * valueHeight, 1e-9);
  // A value narrower than its caption is centred under it.
  EXPECT_NEAR(at(4).x + width(drawn[4]) / 2.0, at(1).x + width(drawn[1]) / 2.0, 1e-9);
  // Every text reads along the table's direction.
  for (const plat::gi::Text& text : drawn) EXPECT_TRUE(text.xAxis.normal().isEqualTo(AcGeVector3d::kXAxis));

  // Not drawn while the companion suppresses drawing or an export layout
  // is active.
  struct Suppressing : ViewCompanion {
    bool suppressDraw() override { return true; }
  } suppressing;
  KRV_CViewObject::setProtExt(&suppressing);
  EXPECT_TRUE(draw(id).empty());
  KRV_CViewObject::setProtExt(nullptr);
  KRV_CViewObject::setExportLayoutIsActive(true);
  EXPECT_TRUE(draw(id).empty());
  KRV_CViewObject::setExportLayoutIsActive(false);
  EXPECT_EQ(draw(id).size(), 9u);

  // Not drawn while hidden or not placed.
  changeTable(id, [](KRV_CRcBMStVar& t) { t.setShowTable(0); });
  EXPECT_TRUE(draw(id).empty());
  auto* unplaced = new KRV_CRcBMStVar();
  unplaced->setBarMarkId(barMarkId);
  const AcDbObjectId none = append(unplaced);
  EXPECT_TRUE(draw(none).empty());
}
