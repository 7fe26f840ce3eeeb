/*
 * Checks the replacement texts that a view gives the dimensions of legs whose lengths vary from
 * bar to bar. The fixture's texts() does the whole run: it fills a table with leg columns, builds
 * a barmark on it, sets the style's unit, and lets a view write into a string array whose index is
 * the dimension position. The tests then compare that array, empty positions included. Database,
 * class registration and dimension prefix must be set up before texts() is called, and the style
 * is shared by the calls within one test.
 */
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CRcBMStVar.h"
#include "KRV_CRcParam.h"
#include "KRV_CStVarLeg.h"

#include <string>
#include <vector>

namespace {

// One table column. The leg number counts from 0, and start and end stay 0 unless a test gives
// them.
struct Leg {
  Adesk::Int16 number;
  std::vector<double> lengths;
  double start = 0.0;
  double end = 0.0;
};

class BMViewDimsTest : public BMViewDrawTest {
protected:
  void SetUp() override
  {
    BMViewDrawTest::SetUp();
    KRV_CRcBMStVar::rxInit();
    // Registering a class takes effect in the runtime class tree only once the hierarchy is
    // rebuilt, so this follows rxInit().
    acrxBuildClassHierarchy();
    KRV_CRcParam::instanceNc(db)->setDimPreSuffix(L"");
  }

  // The replacement texts (count of them) of a view of that shape whose
  // barmark's table holds legs, its style in that unit.
  std::vector<std::wstring> texts(int shape, const std::vector<Leg>& legs, int units, int count = 7,
                                  bool letters = false)
  {
    auto* table = new KRV_CRcBMStVar(nullptr, 0, AcGePoint3d::kOrigin);
    for (const Leg& leg : legs) {
      KRV_CStVarLeg column(leg.number, leg.start, leg.end);
      AcArray<double> values;
      for (double v : leg.lengths) values.append(v);
      column.setLeg(values);
      table->getColumnsNc().push_back(column);
    }
    const AcDbObjectId tableId = append(table);
    // The table is reached again through its id after append and stays open for read until the
    // barmark has been constructed with it.
    table = openObj<KRV_CRcBMStVar>(tableId, AcDb::kForRead);
    KRV_CExGeoAdds geo;
    geo.setShape(KRV_CNBEnums::ShapeForm(shape));
    geo.m_StDiam = 12.0;
    const AcDbObjectId markId = append(new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B",
                                                        L"", 0, KRV_CNBEnums::kNoBlock, table, 1.0, 2.0));
    table->close();

    // addStyle() fills styleId, so a second call of texts() in one test reuses the style; unit and
    // letter mode are therefore set anew on every call.
    if (styleId.isNull()) addStyle()->close();
    KRV_CRcStyle* style = openObj<KRV_CRcStyle>(styleId);
    style->setUnit(KRV_CNBEnums::Units(units));
    style->setDimAtExtract(KRV_CRcEnums::DimAtExtract(letters ? 1 : 0));
    style->close();

    KRV_CRcBMView* view = newView({{0, 0}, {1, 0}, {1, 1}});
    view->setBarMarkId(markId);
    view->setRcStyleId(styleId);
    CStringArray out;
    // The array gets its size before the call, as the view fills existing positions and does not
    // add new ones.
    out.SetSize(count);
    view->cDrawStVarDimension(out);
    // This view was never appended to the database, so it is still owned here.
    delete view;
    std::vector<std::wstring> result;
    for (INT_PTR i = 0; i < out.GetSize(); ++i) result.emplace_back(static_cast<const wchar_t*>(out[i]));
    return result;
  }
};

}  // namespace

TEST_F(BMViewDimsTest, VaryingLegsShowTheirRangeInTableOrderAndTheStylesUnit)
{
  const struct {
    int shape;
    Leg leg;
    int units;
    int index;
    const wchar_t* text;
  } cases[] = {
      {0, {0, {2.40, 2.20, 2.00}}, 0, 1, L"2.40...2.00"},  // B1: leg 0 is dimension 1
      {0, {1, {1.20, 1.00, 0.80}}, 0, 0, L"1.20...80"},
      {9, {1, {0.45, 0.60}}, 1, 1, L"450...600"},
      {9, {1, {0.45, 0.60}}, 2, 1, L"17.7...23.6"},
      {9, {1, {0.45, 0.60}}, 3, 1, L"45...60"},
      {9, {1, {0.45, 0.60}}, 4, 1, L"450...600"},
      {KRV_CNBEnums::kE3, {0, {1.20, 0.80}}, 0, 0, L"R=1.20...80"},
      {2, {0, {0.5, 0.6}}, 1, 1, L"500...600"},  // B3: leg 0 is dimension 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::wstring> got = texts(c.shape, {c.leg}, c.units);
    // Positions other than the expected one must stay empty, which also catches a text written to
    // the wrong dimension.
    for (int i = 0; i < static_cast<int>(got.size()); ++i)
      EXPECT_EQ(got[i], i == c.index ? std::wstring(c.text) : std::wstring()) << i;
  }
}

// Prefix and suffix enclose the range once, not each number. The radius text of kE3 goes without
// them.
TEST_F(BMViewDimsTest, RangesStandBetweenTheParametersDimensionPrefixAndSuffix)
{
  KRV_CRcParam::instanceNc(db)->setDimPreSuffix(L"-");
  EXPECT_EQ(texts(9, {{1, {0.45, 0.60}}}, 1)[1], L"-450...600-");
  EXPECT_EQ(texts(9, {{1, {1.20, 0.80}}}, 0)[1], L"-1.20...80-");
  EXPECT_EQ(texts(KRV_CNBEnums::kE3, {{0, {1.20, 0.80}}}, 1)[0], L"R=1200...800");
}

TEST_F(BMViewDimsTest, AConstantLegGetsNoTextAndPositionsBeyondTheArrayAreLeftOut)
{
  std::vector<std::wstring> got = texts(9, {{1, {0.5, 0.5}}}, 0);
  for (const std::wstring& t : got) EXPECT_TRUE(t.empty());
  // A column without lengths has no range to show.
  got = texts(9, {{1, {}}}, 0);
  for (const std::wstring& t : got) EXPECT_TRUE(t.empty());
  // Leg 5 has no place in an array of three, so the array must keep its size and stay empty.
  got = texts(9, {{5, {0.5, 0.6}}}, 1, 3);
  ASSERT_EQ(got.size(), 3u);
  for (const std::wstring& t : got) EXPECT_TRUE(t.empty());
}

TEST_F(BMViewDimsTest, TheDiagonalOfC3IsTheRangeOfBothVaryingLegsInTextsOneAndThree)
{
  // The diagonal is computed bar by bar: 0.30 and 0.40 give 0.50, shown as 50, and 0.60 and 0.80
  // give 1.00. Here start and end repeat the first and last length of each leg.
  const std::vector<std::wstring> got =
      texts(5, {{1, {0.30, 0.60}, 0.30, 0.60}, {2, {0.40, 0.80}, 0.40, 0.80}}, 0);
  EXPECT_EQ(got[1], L"50...1.00");
  EXPECT_EQ(got[3], L"50...1.00");
  // Legs 1 and 2 of C3 are dimensions 5 and 6.
  EXPECT_EQ(got[5], L"30...60");
  EXPECT_EQ(got[6], L"40...80");
}

// In letter mode the leg's range 0.5 to 0.6 is replaced by a letter. Leg 2, counted from 0, gets
// the third one, C.
TEST_F(BMViewDimsTest, WithLettersAtExtractsALegShowsItsLetterAndTheDiagonalF)
{
  KRV_CRcParam::instanceNc(db)->setUpperCaseForPartLength(true);
  const std::vector<std::wstring> got = texts(3, {{2, {0.5, 0.6}}}, 0, 7, true);
  // Between two copies of the style's part-length wrapper ("-" by default).
  EXPECT_EQ(got[3], L"-C-");  // C1: leg 2 is dimension 3
  EXPECT_EQ(got[1], L"-F-");
  KRV_CRcParam::instanceNc(db)->setUpperCaseForPartLength(false);
}
