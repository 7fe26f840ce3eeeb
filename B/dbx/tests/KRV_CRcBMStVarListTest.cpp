// The listing of a variable-length table on the command line and its
// diagnostic dump.
#include "KRV_CRcBMStVarTestSupport.h"
#include "KRV_CRcBMStVarViewTestSupport.h"

#include "krvostream.h"

#include "ap/language.h"
#include "ap/messagesink.h"

#include <cfloat>
#include <string>

namespace {

using S = KRV_CNBEnums;

// The legs measure 1, 2, 3, 4 and 5, together 15. A column for leg 1 with length 1.0 therefore
// gives a developed length of 15 - 2 + 1 = 14.
const std::vector<AcGePoint3d> kFiveLegs{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {4, 2, 0}, {4, 6, 0}, {9, 6, 0}};

class StyleNamingCompanion : public ViewCompanion {
public:
  CString getRcStyleName(const KRV_CRcStyle*) override { return L"STYLE-T"; }
};

class StVarListTest : public StVarViewTest {
protected:
  void TearDown() override
  {
    // The extension pointer and the language are shared by the whole process, so both are put back
    // before the next test runs.
    KRV_CViewObject::setProtExt(nullptr);
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
    StVarViewTest::TearDown();
  }

  std::wstring listing(AcDbObjectId id)
  {
    Open open(db, id);
    // Emptied first, so that the returned text holds this listing and nothing printed earlier.
    plat::messageSink().clear();
    open.table->subList();
    return plat::messageSink().commandLineText();
  }

  std::wstring dump(AcDbObjectId id)
  {
    Open open(db, id);
    KRV_COStream stream;
    stream << *open.table;
    // The text is copied before the stream frees its buffer; a stream that holds no text gives a
    // null pointer, which becomes an empty string.
    const std::wstring text = stream.getStr() ? stream.getStr() : L"";
    // The stream keeps its text until told to free it.
    stream.del();
    return text;
  }

  // How the stream writes a value.
  template <class T>
  static std::wstring written(const T& value)
  {
    // Expected values go through the same stream as the dump, so the tests don't depend on how it
    // formats numbers and points.
    KRV_COStream stream;
    stream << value;
    const std::wstring text = stream.getStr();
    stream.del();
    return text;
  }
};

bool has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

}  // namespace

TEST_F(StVarListTest, ListingShowsCountsShapeDiameterMeanLengthStyleAndPlace)
{
  // Row 0 has 3 bars and 1 additional, row 1 has 2. The total is 3 + 2 = 5, but the mean weighs
  // the additional bar too: (4 x 14 + 2 x 14.5) / 6 = 14.17. No laying multiplies the additional
  // bars, so they are listed as 0.
  const AcDbObjectId id =
      addTable(S::kE2, kFiveLegs, {column(1, {1.0, 1.5})}, {{3, 1}, {2, 0}}, 1.0, {}, true);
  std::wstring text = listing(id);
  EXPECT_TRUE(has(text, L"\tSTVAR-Laying Position 12")) << text;
  // Additional bars are not in the total.
  EXPECT_TRUE(has(text, L"\tTotal number : 5")) << text;
  EXPECT_TRUE(has(text, L"\tBending form : E2\n\tDiameter : 12.0 mm "))
      << text;
  // Rows of 14 m and 14.5 m with 4 and 2 bars.
  EXPECT_TRUE(has(text, L"\tMiddle length : 14.17\n\tAdditional bars : 0")) << text;
  EXPECT_TRUE(has(text, L"\tInsertion point : " + written(AcGePoint3d(0, 0, 0)))) << text;
  EXPECT_TRUE(has(text, L"\tLayer : ")) << text;
  // The style's name comes from the companion, so without one the whole line is left out.
  EXPECT_FALSE(has(text, L"Steelbar style")) << text;

  StyleNamingCompanion companion;
  KRV_CViewObject::setProtExt(&companion);
  EXPECT_TRUE(has(listing(id), L"\tSteelbar style : STYLE-T")) << listing(id);

  // The same table is listed again: the labels change with the language, the numbers and their
  // format don't.
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  text = listing(id);
  EXPECT_TRUE(has(text, L"\tSTVAR-Verlegung Position 12")) << text;
  EXPECT_TRUE(has(text, L"\tGesamte St\u00fcckzahl : 5")) << text;
  EXPECT_TRUE(has(text, L"\tBiegeform : E2")) << text;
  EXPECT_TRUE(has(text, L"\tDurchmesser : 12.0 mm ")) << text;
  EXPECT_TRUE(has(text, L"\tMittlere L\u00e4nge : 14.17\n\tZusatzeisen : 0")) << text;
}

TEST_F(StVarListTest, ListingWithoutTheBarmarkLeavesOutItsValues)
{
  const AcDbObjectId id = addTable(S::kE2, kFiveLegs, {column(1, {1.0})}, {{3, 1}});
  {
    KRV_CRcBMStVar* table = openObj<KRV_CRcBMStVar>(id);
    // The table keeps its rows but loses the link. It is closed again before listing opens it.
    table->setBarMarkId(AcDbObjectId::kNull);
    table->close();
  }
  const std::wstring text = listing(id);
  EXPECT_TRUE(has(text, L"\tTotal number : 3")) << text;
  EXPECT_FALSE(has(text, L"Bending form")) << text;
  // The count comes from the rows alone, but the legs without a column are the barmark's, so the
  // mean falls back to 0.00.
  EXPECT_TRUE(has(text, L"\tMiddle length : 0.00")) << text;
  EXPECT_TRUE(has(text, L"\tLayer : ")) << text;
}

TEST_F(StVarListTest, DumpShowsPointLengthsSumsAndMeanLength)
{
  const AcDbObjectId id =
      addTable(S::kE2, kFiveLegs, {column(1, {1.0, 1.5})}, {{3, 1}, {2, 0}}, 1.0, {}, true);
  std::wstring text = dump(id);
  const std::wstring head = L"\nInsertion point:               " + written(AcGePoint3d(0, 0, 0)) +
                            L"\nNumber   Pos.   -A-   -B-   -C-   -D-   -E-   Length";
  // Compared from the first character, so nothing may be written ahead of the insertion point.
  EXPECT_EQ(text.substr(0, head.size()), head) << text;
  // Column 0's lengths, then the developed length of row 0.
  EXPECT_TRUE(has(text, written(1.0) + L" " + written(1.5) + L" " + written(14.0))) << text;
  // 85 / 6 is the mean from (4 x 14 + 2 x 14.5) / 6, here unrounded.
  EXPECT_TRUE(has(text, L"\nMiddle length:" + written(85.0 / 6.0))) << text;

  // An unplaced table, and one with more columns than rows: the columns
  // beyond the rows have no developed length to show.
  {
    KRV_CRcBMStVar* table = openObj<KRV_CRcBMStVar>(id);
    // Three columns against one row: the first column is followed by the length of row 0, the
    // other two by nothing. Shrinking to one row keeps row 0 with its bars.
    table->getColumnsNc() = {column(0, {1.0, 2.0}), column(1, {1.0, 1.5}), column(3, {4.0, 4.0})};
    table->setNumber(1);
    table->close();
  }
  {
    // Built without a point, so the dump has to recognise the unset insertion point instead of
    // printing its coordinates.
    auto* unplaced = new KRV_CRcBMStVar(nullptr, 0);
    const AcDbObjectId other = append(unplaced);
    EXPECT_TRUE(has(dump(other), L"Insertion point:                not yet defined\n")) << dump(other);
  }
  text = dump(id);
  // Row 0: 1 + 1 + 3 + 4 + 5.
  EXPECT_TRUE(has(text, written(1.0) + L" " + written(2.0) + L" " + written(14.0) + written(1.0) + L" " +
                            written(1.5) + L" " + written(4.0) + L" " + written(4.0) + L" \nMiddle"))
      << text;
}
