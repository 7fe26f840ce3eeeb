// Applying a style's line and text entries to draw contexts.
#include "RcStyleTestSupport.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CObjSetup.h"
#include "krv_setupaccess.h"
#include "krvb_drawnlinks.h"
#include "krvlinetypeid.h"
#include "krvvpdraw.h"

#include "db/dbdict.h"
#include "db/dbproxygraphics.h"
#include "db/dbsymtb.h"
#include "gi/gitextstyle.h"

#include <functional>

namespace {

class RcStyleDrawTest : public RcStyleDbTest {
protected:
  void SetUp() override
  {
    RcStyleDbTest::SetUp();
    KRV_CObjSetup::rxInit();
    AcDbTextStyleTable* styles = nullptr;
    ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord();
    record->setName(L"T3");
    styles->add(textStyleId, record);
    record->close();
    styles->close();
  }

  // A style whose text 3 names "T3" with height 4, colour 43 and lineweight 3.
  static void readTexts(KRV_CRcStyle& style, OldValues values = OldValues())
  {
    plat::MemoryDwgFiler filer;
    KRV_CRcStyle base;
    base.AcDbObject::dwgOutFields(&filer);
    values.ext = extBytes(defaultExt());
    writeOldRecord(filer, 1200, values);
    filer.rewind();
    ASSERT_EQ(style.dwgInFields(&filer), Acad::eOk);
  }

  // A mesh style whose first text names "T3" with height 4.
  static void meshStyleOfT3(KRV_CMeshStyle& style)
  {
    KRV_CStyleText text;
    text.m_TextStyle = L"T3";
    text.m_Height = 4.0;
    style.setMSText(KRV_CMSEnums::kTxPos0, text);
  }

  // Gives "T3"'s record the width factor x.
  void setXScale(double x)
  {
    AcDbTextStyleTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, textStyleId, AcDb::kForWrite), Acad::eOk);
    record->setXScale(x);
    record->close();
  }

  // A reinforcement style and a mesh style naming "T3", filled by draws
  // into one context while the test's drawing is the working one.
  struct StylesDrawn {
    explicit StylesDrawn(AcDbDatabase* db) : working(acdbHostApplicationServices()->workingDatabase())
    {
      acdbHostApplicationServices()->setWorkingDatabase(db);
      readTexts(style);
      meshStyleOfT3(meshStyle);
    }
    ~StylesDrawn() { acdbHostApplicationServices()->setWorkingDatabase(working); }
    AcDbDatabase* const working;
    KRV_CRcStyle style;
    KRV_CMeshStyle meshStyle;
    KRV_CGiWorldDraw draw;
  };

  AcDbObjectId textStyleId;
};

// A recording draw context that also notes every text drawn, empty ones included.
class TextCountingDraw : public KRV_CGiWorldDraw {
public:
  struct Drawn {
    AcGePoint3d position;
    std::wstring text;
    double size;
  };

  AcGiGeometry* rawGeometry() const override { return &m_geometry; }

  mutable std::vector<Drawn> texts;

private:
  class Geometry : public KRV_CGiWorldGeometry {
  public:
    explicit Geometry(TextCountingDraw* owner) : KRV_CGiWorldGeometry(owner, 1), m_owner(owner) {}
    using KRV_CGiWorldGeometry::text;
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d&, const AcGeVector3d&, const ACHAR* string,
                        Adesk::Int32, Adesk::Boolean, const AcGiTextStyle& style) const override
    {
      m_owner->texts.push_back({position, string ? string : L"", style.textSize()});
      return Adesk::kFalse;
    }

  private:
    TextCountingDraw* m_owner;
  };

  mutable Geometry m_geometry{this};
};

constexpr auto kLine = KRV_CRcEnums::kLnSetOfBars;
constexpr auto kText = KRV_CRcEnums::kTx3;

}  // namespace

TEST_F(RcStyleDrawTest, LineEntrySetsTheTraitsAndAnswersItsScaledSize)
{
  krv_getDwgScaleFromSetup(db);  // creates the setup object
  ASSERT_EQ(krv_setDwgScaleToSetup(100.0, db), Acad::eOk);
  KRV_CRcStyle style;
  KRV_CStyleLine line;
  line.m_Linetype = L"Continuous";
  line.m_Color = 5;
  line.m_LineWeight = AcDb::kLnWt035;
  const struct {
    double size;
    double drawn;
  } cases[] = {{krv::reinf::kUnsetValue, krv::reinf::kUnsetValue}, {2.0, 4.0}, {0.0, 0.0}};
  for (const auto& c : cases) {
    line.m_Length = c.size;
    style.setRcLine(kLine, line);
    KRV_CGiWorldDraw draw;
    draw.subEntityTraits().setLineTypeScale(7.0);
    EXPECT_EQ(style.set_RcLine(&draw, nullptr, kLine), c.drawn) << c.size;
    const AcGiSubEntityTraits& traits = draw.subEntityTraits();
    EXPECT_EQ(traits.color(), 5);
    EXPECT_EQ(traits.lineTypeScale(), 1.0);
    EXPECT_EQ(traits.lineWeight(), AcDb::kLnWt035);
    EXPECT_EQ(traits.lineTypeId(), krvGetLinetypeId(nullptr, L"Continuous"));
    EXPECT_TRUE(traits.lineTypeId().isValid());
  }
}

TEST_F(RcStyleDrawTest, LinetypeNamesResolve)
{
  AcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForRead), Acad::eOk);
  AcDbObjectId continuous;
  linetypes->getAt(L"Continuous", continuous);
  linetypes->close();
  EXPECT_EQ(krvGetLinetypeId(nullptr, L"Continuous"), continuous);
  // A missing name, and the by-layer and by-block names without an entity,
  // give the drawing's current linetype.
  for (const wchar_t* name : {L"NOPE", L"_bylayer", L"_byblock"})
    EXPECT_EQ(krvGetLinetypeId(nullptr, name), db->celtype()) << name;
}

TEST_F(RcStyleDrawTest, TextEntryFillsTheStylesTextStyle)
{
  KRV_CRcStyle style;
  readTexts(style);
  ASSERT_EQ(style.getRcText(kText).m_TextStyle, CString(L"T3"));
  ASSERT_EQ(style.getAdjSize(), 1);

  KRV_CGiWorldDraw draw;
  const AcGiTextStyle& filled = style.set_RcText(&draw, kText, 2.0);
  EXPECT_EQ(std::wstring(filled.styleName()), L"T3");
  EXPECT_EQ(filled.textSize(), krvGetTextSize(&draw, 2.0, 4.0));
  EXPECT_EQ(draw.subEntityTraits().color(), 43);
  EXPECT_EQ(draw.subEntityTraits().lineWeight(), 3);

  // Without size adjustment the caller's factor is ignored.
  style.setAdjSize(0);
  EXPECT_EQ(style.set_RcText(nullptr, kText, 2.0).textSize(), krvGetTextSize(nullptr, 1.0, 4.0));
  int colour = 0;
  double height = 0.0;
  AcDb::LineWeight weight = AcDb::kLnWtByLayer;
  // Not in a drawing: no table to look the name up in.
  EXPECT_TRUE(style.getRcTextId(&draw, kText, 2.0, colour, height, weight).isNull());
  EXPECT_EQ(colour, 43);
  EXPECT_EQ(weight, 3);
  EXPECT_EQ(height, krvGetTextSize(&draw, 1.0, 4.0));
}

TEST_F(RcStyleDrawTest, TextIdComesFromTheStylesDrawing)
{
  auto* style = new KRV_CRcStyle();
  readTexts(*style);
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  nod->setAt(L"STYLE", style, id);
  nod->close();
  int colour = 0;
  double height = 0.0;
  AcDb::LineWeight weight = AcDb::kLnWtByLayer;
  EXPECT_EQ(style->getRcTextId(nullptr, kText, 1.0, colour, height, weight), textStyleId);
  // Text 4 named a style the drawing lacks; reading gave it the current one.
  EXPECT_EQ(style->getRcTextId(nullptr, KRV_CRcEnums::kTxLap, 1.0, colour, height, weight), db->textstyle());
  style->close();
}

TEST_F(RcStyleDrawTest, TextEntryDrawsAnEmptyTextOnlyWhenItHasASize)
{
  KRV_CRcStyle style;
  OldValues values;
  values.zeroHeightText = KRV_CRcEnums::kTxLapAlt;
  readTexts(style, values);
  TextCountingDraw draw;

  const AcGiTextStyle& filled = style.set_RcText(&draw, kText, 1.0);
  EXPECT_GT(filled.textSize(), 1e-4);
  ASSERT_EQ(draw.texts.size(), 1u);
  EXPECT_TRUE(draw.texts[0].text.empty());
  EXPECT_EQ(draw.texts[0].position, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(draw.texts[0].size, filled.textSize());

  draw.texts.clear();
  EXPECT_LE(style.set_RcText(&draw, KRV_CRcEnums::kTxLapAlt, 1.0).textSize(), 1e-4);
  EXPECT_TRUE(draw.texts.empty());
}

TEST_F(RcStyleDrawTest, MissingTextStyleKeepsTheLastOne)
{
  // Names read from DXF are not resolved: only "T3" is in the drawing.
  plat::MemoryDxfFiler filer;
  KRV_CRcStyle base;
  base.AcDbObject::dxfOutFields(&filer);
  DxfRows rows(filer);
  OldValues values;
  values.ext = extBytes(defaultExt());
  writeOldRecord(rows, 1200, values);
  filer.rewindFiler();
  KRV_CRcStyle style;
  ASSERT_EQ(style.dxfInFields(&filer), Acad::eOk);
  ASSERT_EQ(style.getRcText(KRV_CRcEnums::kTxLapAlt).m_TextStyle, CString(L"T5"));

  EXPECT_EQ(std::wstring(style.set_RcText(nullptr, kText, 1.0).styleName()), L"T3");
  const AcGiTextStyle& kept = style.set_RcText(nullptr, KRV_CRcEnums::kTxLapAlt, 1.0);
  EXPECT_EQ(std::wstring(kept.styleName()), L"T3");
  EXPECT_EQ(kept.textSize(), krvGetTextSize(nullptr, 1.0, 6.0));
}

// A draw of a view fills a reinforcement or mesh style's text style from
// its record once; a record changed between two draws gives the next its
// new width factor, as every fill outside a draw does.
TEST_F(RcStyleDrawTest, ADrawFillsTheTextStyleOnceAndTheNextDrawReadsTheRecordAnew)
{
  StylesDrawn drawn(db);
  KRV_CRcStyle& style = drawn.style;
  KRV_CMeshStyle& meshStyle = drawn.meshStyle;
  KRV_CGiWorldDraw& draw = drawn.draw;
  using Fill = std::function<const AcGiTextStyle&(double)>;
  const Fill fills[] = {[&](double k) -> const AcGiTextStyle& { return style.set_RcText(&draw, kText, k); },
                        [&](double k) -> const AcGiTextStyle& {
                          return meshStyle.set_Textstyle(&draw, KRV_CMSEnums::kTxPos0, k);
                        }};
  for (const Fill& fill : fills) {
    setXScale(0.75);
    {
      const krv::reinf::DrawnLinks links;
      EXPECT_DOUBLE_EQ(fill(1.0).xScale(), 0.75);
      EXPECT_DOUBLE_EQ(fill(2.0).xScale(), 0.75);
    }
    setXScale(1.5);
    {
      const krv::reinf::DrawnLinks links;
      EXPECT_DOUBLE_EQ(fill(1.0).xScale(), 1.5);
    }
    setXScale(0.5);
    EXPECT_DOUBLE_EQ(fill(1.0).xScale(), 0.5);
    EXPECT_DOUBLE_EQ(fill(1.0).xScale(), 0.5);
  }
}

// A save's graphics are drawn of tables that do not change meanwhile: each
// style fills its text style once for all the views drawn, though the views
// fill other styles in between; the next save reads the record anew.
TEST_F(RcStyleDrawTest, ASavesGraphicsFillEachTextStyleOnceAndTheNextSaveReadsTheRecordAnew)
{
  StylesDrawn drawn(db);
  KRV_CRcStyle& style = drawn.style;
  KRV_CMeshStyle& meshStyle = drawn.meshStyle;
  KRV_CGiWorldDraw& draw = drawn.draw;
  // One view's draw of the style, another's of the mesh style.
  const auto drawnScale = [&]() {
    const krv::reinf::DrawnLinks links;
    return style.set_RcText(&draw, kText, 1.0).xScale();
  };
  const auto drawnMeshScale = [&]() {
    const krv::reinf::DrawnLinks links;
    return meshStyle.set_Textstyle(&draw, KRV_CMSEnums::kTxPos0, 1.0).xScale();
  };
  setXScale(0.75);
  {
    const plat::db::ProxyGraphicsSave save(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(drawnScale(), 0.75);
    EXPECT_DOUBLE_EQ(drawnMeshScale(), 0.75);
    setXScale(1.5);
    EXPECT_DOUBLE_EQ(drawnScale(), 0.75) << "filled once in the save";
    EXPECT_DOUBLE_EQ(drawnMeshScale(), 0.75);
  }
  {
    const plat::db::ProxyGraphicsSave save(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(drawnScale(), 1.5) << "the next save reads the record anew";
    EXPECT_DOUBLE_EQ(drawnMeshScale(), 1.5);
  }
  EXPECT_DOUBLE_EQ(drawnScale(), 1.5);
  setXScale(0.5);
  EXPECT_DOUBLE_EQ(drawnScale(), 0.5) << "outside a save every draw reads the record";
}
