/*
 * Drives the laying view through its editing calls inside a working drawing: numbering, values
 * taken from a barmark, styles, entity overrides, listing and self-check. The fixture appends a
 * view and hands on only its id; the tests open that id, change the view and close it again. Much
 * of what they look at is not held by the view but shared by the module: the number manager, the
 * lists of waiting views, the message sink and the raised assertions. Several tests therefore
 * clear such a store just before the step whose effect they count.
 */
#include "KRV_CRcSLViewTestSupport.h"

#include "KRV_CLoadReactor.h"
#include "KRV_CPM.h"
#include "KRV_CRcStyle.h"
#include "krvb_globals.h"
#include "krvb_rcutils.h"

#include "ap/messagesink.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"

#include <stdexcept>
#include <string>

namespace {

using VO = KRV_CViewObject;

class SLViewEditTest : public SLViewDbTest {
protected:
  // The view stays open until the caller closes it; the default mode is for write because nearly
  // all callers go on to change it.
  KRV_CRcSLView* open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForWrite)
  {
    return openObj<KRV_CRcSLView>(id, mode);
  }
  // The module's manager of the working drawing.
  KRV_CPM<KRV_CRcSLView>& manager() { return *krv_getNSPM(); }
  std::size_t registered(const wchar_t* label)
  {
    // Looks up with find, since an insert on lookup would leave an empty entry behind and upset
    // the checks on the size of the map.
    const auto it = manager().positions().find(CString(label));
    return it == manager().positions().end() ? 0 : it->second.size();
  }
  // A view in model space with that label and one child slot per id.
  AcDbObjectId addSL(const wchar_t* label, std::initializer_list<AcDbObjectId> children = {},
                     KRV_CRcEnums::LayingType type = KRV_CRcEnums::kLT_BV1)
  {
    KRV_CRcSLView* view = newSL({{0, 0}, {10, 0}}, label, type);
    // The child slots are filled while the view is still outside the drawing; after append the
    // tests reach it through its id alone.
    for (const AcDbObjectId& id : children) view->getChildIdListNc().append(id);
    return append(view);
  }
};

}  // namespace

TEST_F(SLViewEditTest, ViewsWithoutBarmarkAreNumberedOnceUnderTheirLabel)
{
  const AcDbObjectId first = addSL(L"3");
  const AcDbObjectId second = addSL(L"3");
  const AcDbObjectId withBarMark = addSL(L"5");
  const AcDbObjectId unlabelled = addSL(L"");
  const AcDbObjectId inBlock = append(newSL({{0, 0}, {1, 0}}, L"6"), addBlock(L"DETAIL"));
  const AcDbObjectId barMark = addBarMark(L"5");
  KRV_CRcSLView* linked = open(withBarMark);
  // Gives the third view a barmark, which is what keeps its label 5 out of the manager below.
  linked->setParentIdDBX(barMark);
  linked->close();
  // The first view goes in twice on purpose: label 3 must end with two entries, not three. The
  // view with a barmark, the one without a label and the one inside a block also report 1, yet
  // none of them is registered.
  for (const AcDbObjectId& id : {first, first, second, withBarMark, unlabelled, inBlock}) {
    KRV_CRcSLView* view = open(id);
    EXPECT_EQ(view->correctPM(), 1);
    view->close();
  }
  EXPECT_EQ(registered(L"3"), 2u);
  EXPECT_EQ(registered(L"5"), 0u);
  EXPECT_EQ(registered(L"6"), 0u);
  // One key in total also rules out an entry under the empty label, which the three lookups above
  // would not notice.
  EXPECT_EQ(manager().positions().size(), 1u);

  KRV_CRcSLView::destroyPM();
  EXPECT_TRUE(manager().positions().empty());
  EXPECT_EQ(KRV_CRcSLView::msg4Empty(),
            CString(L"In the moment, no layings without an assigned barmark, resides in the drawing"));
}

TEST_F(SLViewEditTest, TheBarmarkGivesLabelDiameterTextAndStage)
{
  const AcDbObjectId view = addSL(L"own");
  // The point takes child slot 0 and the view slot 1, so the index 1 expected further down can
  // come only from a search of the barmark's list.
  const AcDbObjectId barMark = addBarMark(L"7", {addPoint(), view});
  KRV_CRcSLView* sl = open(view);
  EXPECT_EQ(sl->getLabel(), CString(L"own"));
  EXPECT_EQ(sl->getDiameter(), 12.0);
  // Without a parent there is no list to search, and the index is -1.
  EXPECT_EQ(sl->getChildIndex(), -1);
  sl->setSoCId(4, 0);
  sl->setParentIdDBX(barMark);
  // Label and diameter now come through the parent: 7 instead of the stored "own", and 0.0 instead
  // of the stored 12.0.
  EXPECT_EQ(sl->getLabel(), CString(L"7"));
  EXPECT_EQ(sl->getDiameter(), 0.0);  // the barmark's
  EXPECT_EQ(sl->getChildIndex(), 1);
  // The first bending-shape view of the barmark is no extract view: the
  // view's own stage.
  EXPECT_EQ(sl->getSoCId(), 4);
  EXPECT_EQ(sl->isItVELaying(), 0);
  // Copies the barmark's values into the view. Without this step the label would fall back to
  // "own" once the parent is set to null; with it the label 7, the grade and the diameter 0.0
  // remain.
  sl->syncSettingsWithBarmark();
  sl->setParentIdDBX(AcDbObjectId::kNull);
  EXPECT_EQ(sl->getLabel(), CString(L"7"));
  EXPECT_EQ(sl->getMaterialNV(), CString(L"B500B"));
  EXPECT_EQ(sl->getDiameterNV(), 0.0);
  sl->close();

  // A barmark that does not list the view raises its assertion.
  const AcDbObjectId stranger = addBarMark(L"8");
  sl = open(view);
  sl->setParentIdDBX(stranger);
  EXPECT_EQ(sl->getChildIndex(), -1);
  EXPECT_EQ(raisedCount(L"viewIds.find ( objectId(), index )"), 1);
  sl->close();
}

TEST_F(SLViewEditTest, EqualityComparesDiametersInTheModulesTolerance)
{
  struct Case {
    double a, b;
    bool equal;
  };
  // From zero, a difference of 1e-10 still counts as equal and 1e-9 no longer does, so the limit
  // lies between the two. The other constructor arguments are the same for both views, which
  // leaves the diameter to decide.
  for (const Case& c : {Case{12.0, 12.0 + 1e-12, true}, Case{12.0, 12.0001, false}, Case{0.0, 1e-10, true},
                        Case{0.0, 1e-9, false}}) {
    KRV_CRcSLView a(VO::kOrig_SL, AcGePoint3d::kOrigin, 0.0, nullptr, KRV_CNBEnums::kNoBlock, c.a);
    KRV_CRcSLView b(VO::kOrig_SL, AcGePoint3d::kOrigin, 0.0, nullptr, KRV_CNBEnums::kNoBlock, c.b);
    EXPECT_EQ(a == b, c.equal) << c.a << " " << c.b;
    EXPECT_EQ(a != b, !c.equal);
  }
}

TEST_F(SLViewEditTest, ListsTakeOnlyViewsOfTheWorkingDrawingAndTheirKinds)
{
  KRV_CRcSLView* harp = open(addSL(L"1", {}, KRV_CRcEnums::kLT_Harp));
  KRV_CRcSLView* pointer = open(addSL(L"2", {}, KRV_CRcEnums::kLT_BV3));
  KRV_CRcSLView* cut = open(addSL(L"3", {}, KRV_CRcEnums::kLT_S1));
  KRV_CRcSLView loose;  // in no drawing
  for (KRV_CRcSLView* view : {harp, pointer, cut, &loose}) {
    // All four views are offered to all three lists; which ones stay is decided inside the add
    // methods.
    KRV_CRcSLView::addCalcDistTo1stBar(view);
    KRV_CRcSLView::addConvertS2ToS1(view);
    KRV_CRcSLView::addCollected4Redraw(view);
  }
  KRV_CRcSLView::addCalcDistTo1stBar(nullptr);
  // The distance list keeps only the harp laying, while the other two lists take the three views
  // of the drawing whatever their type. The loose view and the null pointer leave no trace in any
  // list.
  EXPECT_EQ(KRV_CRcSLView::getCalcDistTo1stBar(), std::set<KRV_CRcSLView*>({harp}));
  EXPECT_EQ(KRV_CRcSLView::getConvertS2ToS1(), std::set<KRV_CRcSLView*>({harp, pointer, cut}));
  EXPECT_EQ(KRV_CRcSLView::getCollected4Redraw(), std::set<KRV_CRcSLView*>({harp, pointer, cut}));
  KRV_CRcSLView::clearCollected4Redraw();

  // A new style id marks the view for redraw; the same id does not.
  const AcDbObjectId style = addPoint();
  // A view starts with a null style id, so setting null is no change and must not queue a redraw.
  harp->setRcStyleId(AcDbObjectId::kNull);
  EXPECT_TRUE(KRV_CRcSLView::getCollected4Redraw().empty());
  harp->setRcStyleId(style);
  EXPECT_EQ(KRV_CRcSLView::getCollected4Redraw().count(harp), 1u);
  KRV_CRcSLView::clearCollected4Redraw();
  harp->setRcStyleId(style);
  EXPECT_TRUE(KRV_CRcSLView::getCollected4Redraw().empty());
  for (KRV_CRcSLView* view : {harp, pointer, cut}) view->close();
}

TEST_F(SLViewEditTest, TheLoadPassGivesQueuedViewsTheCopyOfTheirStyle)
{
  // The style class has to be registered before a style object can be filed in the dictionary and
  // opened again by its class.
  KRV_CRcStyle::rxInit();
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* dict = new AcDbDictionary();
  AcDbObjectId dictId, styleId;
  nod->setAt(kKrvRcStyleDict, dict, dictId);
  auto* style = new KRV_CRcStyle();
  dict->setAt(L"STD", style, styleId);
  // Objects added with setAt stay open for write. Style, dictionary and root dictionary are closed
  // here so that the load pass can open them itself.
  style->close();
  dict->close();
  nod->close();

  const AcDbObjectId id = addSL(L"1");
  KRV_CRcSLView* view = open(id);
  view->setRcStyleId(styleId);
  KRV_CRcSLView::addConvertS2ToS1(view);
  // The queue holds the bare pointer; the view is closed before the pass so that it does not meet
  // an object still open for write.
  view->close();
  krvConvertS2ToS1();
  EXPECT_TRUE(KRV_CRcSLView::getConvertS2ToS1().empty());
  view = open(id, AcDb::kForRead);
  // The view no longer points to STD but to a second style in the same dictionary, named after the
  // first with _S2 added: STD becomes STD_S2.
  EXPECT_NE(view->getRcStyleId(), styleId);
  ASSERT_NE(view->getRcStyle(), nullptr);
  AcDbDictionary* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, dictId, AcDb::kForRead), Acad::eOk);
  std::wstring name;
  EXPECT_EQ(opened->nameAt(view->getRcStyleId(), name), Acad::eOk);
  EXPECT_EQ(name, L"STD_S2");
  opened->close();
  view->close();

  // By name the view takes the style again.
  view = open(id);
  view->setRcStyle(L"STD");
  EXPECT_EQ(view->getRcStyleId(), styleId);
  view->close();
}

TEST_F(SLViewEditTest, StyleComesFromTheCompanionWhenTheViewHasNone)
{
  KRV_CRcSLView* view = open(addSL(L"1"));
  EXPECT_EQ(view->getRcStyle(), nullptr);
  EXPECT_TRUE(view->getRcStyleId().isNull());
  SLCompanion companion;
  companion.defaultRcStyle = addPoint();
  // The view asks the registered companion for a default only because its own style id is null, as
  // the two checks before this show.
  KRV_CViewObject::setProtExt(&companion);
  // The default is no style: the id is taken, the style is not.
  EXPECT_EQ(view->getRcStyle(), nullptr);
  EXPECT_EQ(view->getRcStyleId(), companion.defaultRcStyle);
  view->close();
}

TEST_F(SLViewEditTest, EditingOverridesWithAndWithoutTheCompanion)
{
  KRV_CRcSLView* view = open(addSL(L"1"));
  AcDbVoidPtrArray entities;
  AcGePoint3dArray points;
  AcDbGripDataPtrArray grips;
  AcDbIntArray modes, geomIds;
  // With no companion set, erase and explode are refused, while audit, transform, stretch points
  // and grips report success and do nothing; the point array stays empty.
  EXPECT_EQ(view->subErase(true), Acad::eCannotBeErasedByCaller);
  EXPECT_EQ(view->subExplode(entities), Acad::eCannotExplodeEntity);
  EXPECT_EQ(view->audit(nullptr), Acad::eOk);
  EXPECT_EQ(view->subTransformBy(AcGeMatrix3d::kIdentity), Acad::eOk);
  EXPECT_EQ(view->subGetStretchPoints(points), Acad::eOk);
  EXPECT_EQ(view->subGetGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_EQ(view->subGetGripPoints(points, modes, geomIds), Acad::eOk);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_EQ(view->krviExplodeEnabled(), 0);

  SLCompanion companion;
  KRV_CViewObject::setProtExt(&companion);
  // The same null argument that passed before is now an error, which shows that the call reaches
  // the companion.
  EXPECT_EQ(view->audit(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(view->subErase(true), Acad::eOk);
  EXPECT_EQ(companion.layingErases, 1);
  // A zero offset on a view of the drawing asks nothing.
  AcDbVoidPtrArray appData;
  // For a view in the drawing a zero offset ends early with eOk. The offset (1, 0, 0) gets as far
  // as the companion, whose answer is eInvalidInput.
  EXPECT_EQ(view->subMoveGripPointsAt(appData, AcGeVector3d(0, 0, 0), 0), Acad::eOk);
  EXPECT_EQ(view->subMoveGripPointsAt(appData, AcGeVector3d(1, 0, 0), 0), Acad::eInvalidInput);
  companion.fail = true;
  // Emptied here so that a message found below must come from the two failing calls. A failed
  // erase falls back to the same refusal as without a companion; a failed transform gives
  // eNotApplicable.
  plat::messageSink().clear();
  EXPECT_EQ(view->subErase(true), Acad::eCannotBeErasedByCaller);
  EXPECT_EQ(view->subTransformBy(AcGeMatrix3d::kIdentity), Acad::eNotApplicable);
  EXPECT_FALSE(plat::messageSink().messages().empty());
  view->close();

  // A new view is asked even for a zero offset.
  KRV_CRcSLView fresh;
  companion.fail = false;
  EXPECT_EQ(fresh.subMoveGripPointsAt(appData, AcGeVector3d(0, 0, 0), 0), Acad::eInvalidInput);
}

TEST_F(SLViewEditTest, ListingNamesTheLayingAndItsMissingExtract)
{
  KRV_CRcSLView* view = open(addSL(L"12", {addPoint(), addPoint()}, KRV_CRcEnums::kLT_BV2));
  plat::messageSink().clear();
  view->subList();
  const std::wstring text = plat::messageSink().commandLineText();
  EXPECT_NE(text.find(L"Steelbar laying"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"No extract assigned"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"Position : 12"), std::wstring::npos) << text;
  // The count comes from the two child slots given above, and the position from the label 12.
  EXPECT_NE(text.find(L", 2 Part lengths"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"Insertion point : "), std::wstring::npos) << text;
  // The view has no style, so the style line must be left out altogether.
  EXPECT_EQ(text.find(L"Steelbar style"), std::wstring::npos) << text;
  view->close();
}

TEST_F(SLViewEditTest, CheckNamesEachBrokenCondition)
{
  // Pairs the text of a condition, exactly as the assertion reports it, with a change that breaks
  // this one condition. In initNonGeoSL a null argument leaves its field alone, so each change
  // touches a single member.
  struct Case {
    const wchar_t* expression;
    void (*spoil)(KRV_CRcSLView&);
  };
  const Case cases[] = {
      {L"m_Multiplier >= 0 && m_Multiplier < 1000000",
       [](KRV_CRcSLView& v) {
         const int m = -1;
         v.initNonGeoSL(nullptr, &m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr);
       }},
      {L"m_Diameter >= 0. && m_Diameter < 1000000.",
       [](KRV_CRcSLView& v) {
         const double d = -1.0;
         v.initNonGeoSL(&d, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr);
       }},
      {L"m_LenFromVertex >=-1",
       [](KRV_CRcSLView& v) {
         // -1 is still a permitted value here; -2 is the first one below the range.
         short s = -2;
         v.initNonGeoSL(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, &s, nullptr);
       }},
      {L"m_bDoubleShear ==TRUE || m_bDoubleShear ==FALSE",
       [](KRV_CRcSLView& v) {
         int two = 2;
         v.initNonGeoSL(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        &two, nullptr, nullptr);
       }},
      {L"m_StVarAlign == kFw_Up || m_StVarAlign == kFw_Mid || m_StVarAlign == kFw_Down",
       [](KRV_CRcSLView& v) { v.setStVarAlign(static_cast<KRV_CRcSLView::STVARALIGN>(-1)); }},
  };
  for (const Case& c : cases) {
    KRV_CRcSLView* view = open(addSL(L"1"));
    // The fresh view has to pass first; only then can the single assertion after the change be put
    // down to that change.
    raised().clear();
    view->check();
    EXPECT_TRUE(raised().empty()) << raised().front().expression;
    c.spoil(*view);
    view->check();
    EXPECT_EQ(raisedCount(c.expression), 1) << std::string(c.expression, c.expression + wcslen(c.expression));
    EXPECT_EQ(raised().size(), 1u);
    view->close();
  }
  // A laying type of an old record not converted, and no check at all while
  // checks are switched off.
  KRV_CRcSLView* view = open(addSL(L"1", {}, static_cast<KRV_CRcEnums::LayingType>(4)));
  raised().clear();
  // The switch is global. It has to be set back to 1 below, or the later checks, here and in other
  // tests, would stay silent.
  DebugCheckActive = 0;
  view->check();
  EXPECT_TRUE(raised().empty());
  DebugCheckActive = 1;
  view->check();
  EXPECT_EQ(raised().size(), 1u);
  // Only 0 and 1 are valid symbol numbers. Any other raises the assertion and yields kNoSymbol
  // instead of reading past the two symbols.
  EXPECT_EQ(view->getBendingSymbol(2), VO::kNoSymbol);
  EXPECT_EQ(raisedCount(L"this && (nr == 0 || nr == 1)"), 1);
  view->close();

  // The barmark of a laying is no bar of a stirrup mesh.
  view = open(addSL(L"1"));
  // A barmark with a mesh type, here Q257, breaks the rule that the type of a laying's barmark is
  // empty.
  view->setParentIdDBX(addBarMark(L"9", {}, L"Q257"));
  raised().clear();
  view->check();
  EXPECT_EQ(raisedCount(L"pBarMark->getSMType() == _T(\"\")"), 1);
  view->close();
}
