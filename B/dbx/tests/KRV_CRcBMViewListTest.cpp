// The listing of a bending-shape view on the command line.
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CBarMarkTestSupport.h"

#include "ap/language.h"
#include "ap/messagesink.h"

#include <string>

namespace {

// Test double that remembers the last barmark and the two numbers handed to it. The null pointer
// and the {-1, -1} pair are start values that differ from what the test expects, so a listing that
// never calls the bridge is noticed.
class ListingBarMarkBridge : public BarMarkBridge {
public:
  void listBarMark(const KRV_CBarMark* barMark, int a, int b) override
  {
    listed = barMark;
    args = {a, b};
  }
  const KRV_CBarMark* listed = nullptr;
  std::pair<int, int> args{-1, -1};
};

// Gives each kind of style its own fixed name, so the listed text reveals which of the two lookups
// the view used.
class StyleNamingCompanion : public ViewCompanion {
public:
  CString getRcStyleName(const KRV_CRcStyle*) override { return L"STYLE-R"; }
  CString getMeshStyleName(const KRV_CMeshStyle*) override { return L"STYLE-M"; }
};

class BMViewListTest : public BMViewDrawTest {
protected:
  void TearDown() override
  {
    // The interface language is global state. It is put back even after a failed expectation,
    // otherwise the English texts expected by other tests would come out in German.
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
    BMViewDrawTest::TearDown();
  }

  std::wstring listing(const AcDbObjectId& id)
  {
    KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
    // The sink is emptied just before list(), so the returned text holds this one listing and
    // nothing from creating or opening the view.
    plat::messageSink().clear();
    view->list();
    view->close();
    return plat::messageSink().commandLineText();
  }

  CString label()
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId, AcDb::kForRead);
    const CString text = mark->getLabel();
    mark->close();
    return text;
  }
};

}  // namespace

TEST_F(BMViewListTest, TheKindOfViewHeadsTheListingWithItsPositionAndBendingForm)
{
  const struct {
    KRV_CViewObject::ViewType type;
    const wchar_t* kind;
  } cases[] = {
      {KRV_CViewObject::kOrig_BM, L"Steelbar extract, Position "},
      {KRV_CViewObject::kFormwork_BM, L"Steelbar extract in the formwork, Position "},
      {KRV_CViewObject::kCopy_BM, L"Extract copy, Position "},
      {KRV_CViewObject::kVE_BM, L"VE-Laying, Position "},
      {KRV_CViewObject::kVE_BMSoC, L"VE-Laying, Position "},
      {KRV_CViewObject::kSoC_BM, L", Position "},
  };
  for (const auto& c : cases) {
    const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -5}}, 3, {}, c.type);
    const std::wstring text = listing(id);
    // Kind, label and the bending form heading are joined into one search string, so the test also
    // fixes their order and the exact blank and line break between them.
    const std::wstring head = std::wstring(c.kind) + label().GetString() + L" \nBending form :";
    EXPECT_NE(text.find(head), std::wstring::npos) << c.type << ": " << text;
    EXPECT_EQ(text.find(L"Achtung"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"Insertion point : "), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"Layer : "), std::wstring::npos) << text;
    // Laying-unit views have no counted bars.
    const bool layingUnit = c.type == KRV_CViewObject::kVE_BM || c.type == KRV_CViewObject::kVE_BMSoC;
    // Comparing two truth values checks both directions: the bar count must be there for the other
    // kinds and must be missing for the two laying-unit kinds.
    EXPECT_EQ(text.find(L" layed bars") != std::wstring::npos, !layingUnit) << c.type << ": " << text;
  }
}

TEST_F(BMViewListTest, TheCompanionsAddTheBarmarkLinesAndTheStyleName)
{
  const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -5}});
  // Listed before either companion is registered, this shows that the style line comes from the
  // companion and not from the view alone.
  EXPECT_EQ(listing(id).find(L"style"), std::wstring::npos);

  ListingBarMarkBridge bridge;
  StyleNamingCompanion companion;
  KRV_CBarMark::setProtExt(&bridge);
  KRV_CViewObject::setProtExt(&companion);
  // Without a reinforcement style the view lists its mesh style.
  std::wstring text = listing(id);
  EXPECT_NE(text.find(L"mesh style : STYLE-M"), std::wstring::npos) << text;
  EXPECT_NE(bridge.listed, nullptr);
  EXPECT_EQ(bridge.args, std::make_pair(1, 0));

  // The style is closed at once, and the view is closed after taking its id, because listing()
  // opens the view again for reading.
  addStyle()->close();
  KRV_CRcBMView* view = openObj(id);
  view->setRcStyleId(styleId);
  view->close();
  text = listing(id);
  EXPECT_NE(text.find(L"Steelbar style : STYLE-R"), std::wstring::npos) << text;
  // The reinforcement style takes the place of the mesh style line, it is not listed in addition
  // to it.
  EXPECT_EQ(text.find(L"mesh style"), std::wstring::npos) << text;
}

TEST_F(BMViewListTest, TheGermanListingUsesTheGermanTexts)
{
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  const std::wstring text = listing(addView({{0, 0}, {10, 0}, {10, -5}}, 3, {}, KRV_CViewObject::kFormwork_BM));
  EXPECT_NE(text.find(L"Stabstahlauszug in der Schalung, Position "), std::wstring::npos) << text;
  EXPECT_NE(text.find(L" verlegte Eisen"), std::wstring::npos) << text;
}
