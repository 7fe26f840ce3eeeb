/*
 * Exercises the common base of the views through a small concrete view: construction, filing,
 * kinds by class name, owning block, invariant checks and text listing. Most views live on the
 * stack; those that need an owner or a list of additions are appended to the drawing and reopened
 * by id. Checks that fail inside the tested code do not stop it but are collected, and the tests
 * read them back through raised(). The secondary-scale list, the protocol extension and the check
 * switch outlive a single view, so a test that changes one of them puts it back.
 */
#include "KRV_CViewObjectTestSupport.h"

#include "krvb_companion.h"
#include "krvb_drawnlinks.h"
#include "krvb_globals.h"
#include "viewobjtdbx.h"

#include "KRV_CRegion.h"
#include "KRV_CSecondaryScale.h"
#include "krv_setupaccess.h"
#include "krvostream.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/gepoly3d.h"

#include <cfloat>
#include <memory>
#include <string>

ACRX_DXF_DEFINE_MEMBERS(TestView, KRV_CViewObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_TESTVIEW,
                        KrvReinfTests)

AcRxClass* NamedView::s_desc = nullptr;

namespace {

using VO = KRV_CViewObject;

// Returns the points in 3D, so a comparison covers the elevation as well as the plane coordinates.
std::vector<AcGePoint3d> vertices(const AcDbPolyline& pline)
{
  std::vector<AcGePoint3d> pts;
  for (unsigned int i = 0; i < pline.numVerts(); ++i) {
    AcGePoint3d pt;
    EXPECT_EQ(pline.getPointAt(i, pt), Acad::eOk);
    pts.push_back(pt);
  }
  return pts;
}

class ViewObjectTest : public ViewDbTest {};

}  // namespace

TEST_F(ViewObjectTest, TheBaseHasItsRuntimeClassButIsNoClassOfTheModule)
{
  TestView view;
  EXPECT_TRUE(view.isKindOf(KRV_CViewObject::desc()));
  EXPECT_TRUE(view.isKindOf(AcDbPolyline::desc()));
  // The cast follows runtime classes: it accepts the derived view and gives null for a plain
  // polyline.
  EXPECT_EQ(KRV_CViewObject::cast(&view), &view);
  AcDbPolyline plain;
  EXPECT_EQ(KRV_CViewObject::cast(&plain), nullptr);
  // Nothing can be made of the base by its class.
  EXPECT_EQ(KRV_CViewObject::desc()->create(), nullptr);
}

TEST_F(ViewObjectTest, DefaultsAndConstruction)
{
  TestView none;
  // Even a default view has two vertices, both at the origin, and not an empty polyline.
  EXPECT_EQ(vertices(none), (std::vector<AcGePoint3d>{AcGePoint3d::kOrigin, AcGePoint3d::kOrigin}));
  EXPECT_EQ(none.getViewType(), VO::kUndefined);
  EXPECT_EQ(none.getPtInsert(), AcGePoint3d::kOrigin);
  EXPECT_EQ(none.getAngle(), 0.0);
  EXPECT_EQ(none.getAnglePoly(), 0.0);
  EXPECT_EQ(none.getNmCorrect(), 1.0);
  EXPECT_EQ(none.kindOfBlock(), KRV_CNBEnums::kNoBlock);
  EXPECT_EQ(none.rcBase(), nullptr);
  EXPECT_TRUE(none.origViewId().isNull());
  EXPECT_EQ(none.getNrOfAdds(), 0);
  EXPECT_EQ(none.getTransYourselfFlag(), 1);
  EXPECT_EQ(none.getViewportTBCorrection(), 1.0);
  EXPECT_EQ(none.getWorldDrawActive(), 0);
  EXPECT_EQ(none.reserved(), 0);
  EXPECT_EQ(none.getEndMarker().getEndMarkerExist(0), 0);
  EXPECT_EQ(none.getEndMarker().getEndMarkerExist(1), 0);

  // Declared before the view, which keeps a bare pointer to it, so that it is destroyed after the
  // view.
  RcTestObject barMark;
  TestView view(&barMark, VO::kOrig_SB, AcGePoint3d(3, 4, 0), 1.5, 7.0, KRV_CNBEnums::kStdBlock);
  EXPECT_EQ(view.rcBase(), &barMark);
  EXPECT_EQ(vertices(view), (std::vector<AcGePoint3d>{AcGePoint3d(3, 4, 0), AcGePoint3d(3, 4, 0)}));
  for (unsigned int i = 0; i < 2; ++i) {
    // The bulge starts at 1.0, so a 0.0 afterwards must have been written by the call.
    double bulge = 1.0, start = 0.0, end = 0.0;
    EXPECT_EQ(view.getBulgeAt(i, bulge), Acad::eOk);
    EXPECT_EQ(view.getWidthsAt(i, start, end), Acad::eOk);
    EXPECT_EQ(bulge, 0.0);
  }
  EXPECT_EQ(view.getViewType(), VO::kOrig_SB);
  EXPECT_EQ(view.getAngle(), 1.5);
  // 7.0 is more than a full turn (about 6.283). The constructor neither wraps nor refuses it;
  // check() is what reports such an angle.
  EXPECT_EQ(view.getAnglePoly(), 7.0);  // stored as given
  EXPECT_EQ(view.kindOfBlock(), KRV_CNBEnums::kStdBlock);

  // The values run opposite to the method names: after setting the flag reads 0, and after
  // deleting it reads the default 1 again.
  view.setTransYourselfFlag();
  EXPECT_EQ(view.getTransYourselfFlag(), 0);
  view.deleteTransYourselfFlag();
  EXPECT_EQ(view.getTransYourselfFlag(), 1);
}

TEST_F(ViewObjectTest, ANewViewTakesTheSecondaryScaleAtItsInsertionPoint)
{
  KRV_CRegion::rxInit();
  KRV_CSecondaryScale::rxInit();
  ASSERT_EQ(krv_setDwgScaleToSetup(100.0), Acad::eOk);
  // The drawing's scale is 100 and this area's is 50, so a view inserted inside gets 100 / 50 = 2.
  // The point (20, 1) lies beyond x = 10 and keeps 1.
  get_SecScaleList().append(append(new KRV_CSecondaryScale(AcGePoint2d(0, 0), AcGePoint2d(10, 10), 50.0, 0)));
  const TestView inside(nullptr, VO::kOrig_SL, AcGePoint3d(1, 1, 0), 0, 0, KRV_CNBEnums::kNoBlock);
  EXPECT_DOUBLE_EQ(inside.getNmCorrect(), 2.0);
  const TestView outside(nullptr, VO::kOrig_SL, AcGePoint3d(20, 1, 0), 0, 0, KRV_CNBEnums::kNoBlock);
  EXPECT_DOUBLE_EQ(outside.getNmCorrect(), 1.0);
  // The list is reached through a global function and holds an id from this test's drawing, so it
  // is emptied before the test ends.
  get_SecScaleList().removeAll();
}

TEST_F(ViewObjectTest, TheFactorysViewLeavesTheCorrectionToItsRecord)
{
  KRV_CRegion::rxInit();
  KRV_CSecondaryScale::rxInit();
  ASSERT_EQ(krv_setDwgScaleToSetup(100.0), Acad::eOk);
  // The area surrounds the origin, where default views are inserted. A lookup would therefore give
  // 2, and a correction of 1 shows that none was made.
  get_SecScaleList().append(append(new KRV_CSecondaryScale(AcGePoint2d(-10, -10), AcGePoint2d(10, 10), 50.0, 0)));

  // The vertices of any new view; the correction is not looked up.
  std::unique_ptr<AcRxObject> made(krv::reinf::makeForFiling<TestView>());
  auto& filing = static_cast<TestView&>(*made);
  // Made after the factory has returned, so it also shows that the lookup is left out for the
  // factory's view alone.
  const TestView ordinary;
  EXPECT_EQ(vertices(filing), vertices(ordinary));
  EXPECT_EQ(filing.elevation(), ordinary.elevation());
  EXPECT_EQ(filing.kindOfBlock(), ordinary.kindOfBlock());
  EXPECT_EQ(filing.getNmCorrect(), 1.0);
  EXPECT_DOUBLE_EQ(ordinary.getNmCorrect(), 2.0);
  // Only the one view made inside: a view made after a scope that made
  // none looks it up too.
  { const krv::reinf::ViewForFiling unused; }
  EXPECT_DOUBLE_EQ(TestView().getNmCorrect(), 2.0);

  // Filled by a filer it is what a view constructed as always becomes.
  TestView source(nullptr, VO::kOrig_SoB, AcGePoint3d(3, 4, 0), 0.5, 0.25, KRV_CNBEnums::kStdBlock);
  // 0.75 is neither the default 1 nor the looked-up 2, so a view that has it after reading can
  // only have taken it from the record.
  source.setNmCorrect(0.75);
  // This field is filed behind the common block, so it comes back right only if the block's reader
  // stops exactly at the block's end.
  source.own = 12;
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(source.dxfOutFields(&dxf), Acad::eOk);
  ASSERT_EQ(source.dwgOutFields(&dwg), Acad::eOk);
  // A second factory view for the DWG pass, because the first one is filled from DXF and would no
  // longer be fresh.
  std::unique_ptr<AcRxObject> fromDwg(krv::reinf::makeForFiling<TestView>());
  TestView ordinaryDxf, ordinaryDwg;
  // Reads the source's record into the view, files the view again and returns that output as text
  // lines. The rewind is needed because two views read the same record in turn. Comparing the
  // output covers every filed field without naming them.
  const auto dxfOf = [&dxf](TestView& view) {
    dxf.rewindFiler();
    EXPECT_EQ(view.dxfInFields(&dxf), Acad::eOk);
    plat::MemoryDxfFiler out(AcDb::kFileFiler);
    EXPECT_EQ(view.dxfOutFields(&out), Acad::eOk);
    std::vector<std::vector<std::pair<int, std::string>>> lines;
    for (const plat::DxfItem& item : out.items()) lines.push_back(plat::dxfItemLines(item));
    return lines;
  };
  // The same round trip for DWG, compared as raw bytes.
  const auto dwgOf = [&dwg](TestView& view) {
    dwg.rewind();
    EXPECT_EQ(view.dwgInFields(&dwg), Acad::eOk);
    plat::MemoryDwgFiler out(AcDb::kFileFiler);
    EXPECT_EQ(view.dwgOutFields(&out), Acad::eOk);
    return out.stream().bytes();
  };
  EXPECT_EQ(dxfOf(filing), dxfOf(ordinaryDxf));
  EXPECT_EQ(filing.getNmCorrect(), 0.75);
  EXPECT_EQ(dwgOf(static_cast<TestView&>(*fromDwg)), dwgOf(ordinaryDwg));
  get_SecScaleList().removeAll();
}

TEST_F(ViewObjectTest, KindsByNameAreTheClassesRegisteredUnderTheName)
{
  // A view of a class it is given.
  struct ClassView : TestView {
    AcRxClass* cls = nullptr;
    AcRxClass* isA() const override { return cls; }
  };
  using krv::reinf::isSingleBarView;
  const NamedViewClass first(L"KRV_CRcSBView");
  ClassView own, below, other;
  // Taken now, because a nested NamedViewClass below replaces s_desc while it lives; own must keep
  // the first class.
  own.cls = NamedView::s_desc;
  // The parent is given by name only, so the hierarchy has to be built before this class counts as
  // lying below it.
  AcRxClass* lower = newAcRxClass(L"KrvTestBelowSingleBar", L"KRV_CRcSBView");
  acrxBuildClassHierarchy();
  below.cls = lower;
  other.cls = TestView::desc();
  EXPECT_TRUE(isSingleBarView(&own));
  EXPECT_TRUE(isSingleBarView(&below));
  EXPECT_FALSE(isSingleBarView(&other));
  EXPECT_FALSE(krv::reinf::isBendingShapeView(&own));
  EXPECT_FALSE(isSingleBarView(nullptr));
  {
    // A class of the name that is no longer found by it is no kind of it.
    const NamedViewClass second(L"KRV_CRcSBView");
    EXPECT_FALSE(isSingleBarView(&own));
  }
  // The inner scope has ended and given the name back to the first class, so the answer is true
  // again.
  EXPECT_TRUE(isSingleBarView(&own));
  {
    // In a draw each class has its own answer, and each name its own.
    const krv::reinf::DrawnLinks draw;
    EXPECT_TRUE(isSingleBarView(&own));
    EXPECT_TRUE(isSingleBarView(&below));
    EXPECT_FALSE(isSingleBarView(&other));
    EXPECT_FALSE(krv::reinf::isBendingShapeView(&own));
    // Asked once more after other classes and another name, so an answer remembered for the wrong
    // class or name would show here.
    EXPECT_TRUE(isSingleBarView(&own));
  }
  {
    // The class found by the name changed between two draws.
    const NamedViewClass second(L"KRV_CRcSBView");
    // The previous draw answered true for this same class. This one must answer false, so nothing
    // remembered may pass from one draw to the next.
    const krv::reinf::DrawnLinks draw;
    EXPECT_FALSE(isSingleBarView(&own));
  }
  const krv::reinf::DrawnLinks draw;
  EXPECT_TRUE(isSingleBarView(&own));
  // Deleted while its parent class still exists, since first is destroyed only when the test ends.
  deleteAcRxClass(lower);
}

TEST_F(ViewObjectTest, KindOfBlockFollowsTheOwningBlock)
{
  const AcDbObjectId block = addBlock(L"DETAIL");
  const AcDbObjectId inBlock = append(new TestView(), block);
  // Put in model space but given the kind of a view in a block, so the stored kind and the owner
  // disagree.
  const AcDbObjectId inModel = append(new TestView(nullptr, VO::kOrig_SL, AcGePoint3d(1, 1, 0), 0, 0,
                                                    KRV_CNBEnums::kStdBlock));
  TestView* a = openView(inBlock);
  EXPECT_EQ(a->calcKindOfBlock(), KRV_CNBEnums::kStdBlock);
  a->close();
  TestView* b = openView(inModel);
  // Appending leaves the given kind as it was; only calcKindOfBlock() goes by the owner and turns
  // it into kNoBlock.
  EXPECT_EQ(b->kindOfBlock(), KRV_CNBEnums::kStdBlock);
  EXPECT_EQ(b->calcKindOfBlock(), KRV_CNBEnums::kNoBlock);
  b->close();
  // Without an owner the kind stays.
  TestView loose(nullptr, VO::kOrig_SL, AcGePoint3d::kOrigin, 0, 0, KRV_CNBEnums::kStdBlock);
  EXPECT_EQ(loose.calcKindOfBlock(), KRV_CNBEnums::kStdBlock);
}

TEST_F(ViewObjectTest, AnswersOfTheBase)
{
  TestView view(nullptr, VO::kOrig_SL, AcGePoint3d(2, 0, 0), 0.75, 0.5, KRV_CNBEnums::kNoBlock);
  AcArray<AcDbObjectId> ids;
  EXPECT_EQ(view.infoEditMultiEnabled(ids), 0);
  EXPECT_EQ(view.krviExplodeEnabled(), 0);
  EXPECT_EQ(view.getAngle4TextBlock(), 0.75);
  EXPECT_EQ(view.getAngle4Object(), 0.75);
  EXPECT_EQ(view.getCreateVersion(), 1200);
  EXPECT_EQ(view.getExInFwReestablish(), 1);
  EXPECT_EQ(view.get3DBarData().numControlPoints(), 0);
  // Two different views give the same address: the empty 3D bar is one shared object, not data of
  // the single view.
  EXPECT_EQ(&view.get3DBarData(), &TestView().get3DBarData());
  EXPECT_EQ(view.getScaleFactor(), 1.0);
  EXPECT_EQ(view.getMeshStyle(), nullptr);
  EXPECT_EQ(view.getMeshStyleNc(), nullptr);
  EXPECT_EQ(view.getMirrorFlag(), 0);
  EXPECT_EQ(view.getPtInsertSpiral(1), AcGePoint3d::kOrigin);
  EXPECT_EQ(view.isA3DBar(), 0);
  EXPECT_EQ(view.isToDrawOutline(nullptr, 0), KRV_CNBEnums::kSchematic);
  EXPECT_EQ(view.getRcEnumLabel(), 19);
  EXPECT_EQ(view.getRcEnumNrDiam(), 21);
  EXPECT_EQ(view.getRcEnumDist(), 22);
  EXPECT_EQ(view.getRcEnumText(), 20);
  EXPECT_EQ(view.getRcEnumMult(), 23);
  EXPECT_EQ(view.getRcEnumComment(), 14);

  // The curve: planar, starting at 0, no spline, not extended.
  EXPECT_TRUE(view.isPlanar());
  // Starts at 5.0, so the 0.0 checked below must come from the call.
  double param = 5.0;
  EXPECT_EQ(view.getStartParam(param), Acad::eOk);
  EXPECT_EQ(param, 0.0);
  AcDbSpline* spline = nullptr;
  EXPECT_EQ(view.getSpline(spline), Acad::eNotApplicable);
  EXPECT_EQ(spline, nullptr);
  // Both forms of extend answer eOk and yet change nothing: the two vertices stay at (2, 0, 0).
  // The status does not tell a caller that the curve grew.
  EXPECT_EQ(view.extend(3.0), Acad::eOk);
  EXPECT_EQ(view.extend(Adesk::kTrue, AcGePoint3d(9, 9, 0)), Acad::eOk);
  EXPECT_EQ(vertices(view), (std::vector<AcGePoint3d>{AcGePoint3d(2, 0, 0), AcGePoint3d(2, 0, 0)}));

  struct Case {
    VO::ViewType type;
    int ve;
  };
  // Of the types listed only kVE_BM and kVE_BMSoC answer 1; the other bending-shape types do not.
  for (const Case& c : {Case{VO::kOrig_BM, 0}, Case{VO::kFormwork_BM, 0}, Case{VO::kCopy_BM, 0}, Case{VO::kVE_BM, 1},
                        Case{VO::kOrig_SL, 0}, Case{VO::kOrig_SB, 0}, Case{VO::kSpiral, 0}, Case{VO::kUndefined, 0},
                        Case{VO::kSoC_BM, 0}, Case{VO::kVE_BMSoC, 1}}) {
    view.setViewType(c.type);
    EXPECT_EQ(view.isVEBar(), c.ve) << c.type;
  }
}

TEST_F(ViewObjectTest, OnlyBendingShapeViewsHaveSymbolsOfTheirOwn)
{
  TestView laying;
  EXPECT_EQ(laying.getBendingSymbol(0), VO::kNoSymbol);
  // The view is neither of the two kinds named in the expression, so the getter raises once and
  // still returns kNoSymbol. The setter's text differs only in the missing const.
  EXPECT_EQ(raisedCount(L"KRV_CRcBMView::cast(this) || dynamic_cast<const KRV_CLayingBase*>(this)"), 1);
  laying.setBendingSymbol(VO::kUpBending, 1);
  EXPECT_EQ(raisedCount(L"KRV_CRcBMView::cast(this) || dynamic_cast<KRV_CLayingBase*>(this)"), 1);
  EXPECT_EQ(laying.getBendingSymbol(1), VO::kNoSymbol);

  // While this scope lives, a NamedView passes the kind test as a bending-shape view. The call
  // below therefore gets as far as the index test, where 2 is refused because only 0 and 1 exist.
  const NamedViewClass bmClass(L"KRV_CRcBMView");
  NamedView bm;
  raised().clear();
  EXPECT_EQ(bm.getBendingSymbol(2), VO::kNoSymbol);
  ASSERT_EQ(raised().size(), 1u);
  EXPECT_EQ(raised()[0].expression, L"this && (nr == 0 || nr == 1)");
}

TEST_F(ViewObjectTest, PurgeFilingGoesToTheCompanionApplication)
{
  struct Companion : KRV_CViewObject2ARX {
    const KRV_CViewObject* view = nullptr;
    AcDbDwgFiler* filer = nullptr;
    void assertRcParamWriteEnabled() override {}
    int onRcParamTextsRead() override { return 0; }
    int onRcParamTextsWrite() override { return 0; }
    void dwgOutFieldsPurge(const KRV_CViewObject* v, AcDbDwgFiler* f) override
    {
      view = v;
      filer = f;
      // Writes something, so a moved position shows that the companion was handed the working
      // filer.
      f->writeInt32(99);
    }
  } companion;

  TestView view;
  plat::MemoryDwgFiler f(AcDb::kPurgeFiler);
  view.dwgOutFieldsPurge(&f);
  // With no companion set, purge filing writes nothing and the position stays at 0.
  EXPECT_EQ(f.tell(), 0);

  KRV_CViewObject::setProtExt(&companion);
  EXPECT_EQ(KRV_CViewObject::getProtExt(), &companion);
  view.dwgOutFieldsPurge(&f);
  // The companion is a local, so the class must let go of it before the test returns.
  KRV_CViewObject::setProtExt(nullptr);
  EXPECT_EQ(companion.view, &view);
  EXPECT_EQ(companion.filer, &f);
  EXPECT_GT(f.tell(), 0);
}

TEST_F(ViewObjectTest, CheckRaisesForEachBrokenInvariant)
{
  struct Case {
    const char* what;
    void (*spoil)(TestView&);
    const wchar_t* expected;
  };
  // Each row breaks one invariant of an otherwise valid view and gives the expression that must be
  // raised. The text is compared whole, so rewording a check in the code means changing its row
  // here.
  const Case cases[] = {
      {"nm", [](TestView& v) { v.setNmCorrect(0.0); }, L"m_nmCorrection > 0."},
      {"kind", [](TestView& v) { v.setKindRaw(2); },
       L"m_KindOfBlock == KRV_CNBEnums::kNoBlock || m_KindOfBlock == KRV_CNBEnums::kStdBlock"},
      {"angle", [](TestView& v) { v.setAngles(-0.1, 0.0); }, L"m_Angle >= 0 && m_Angle < M_2PI+GL_EPS"},
      {"angle 2pi", [](TestView& v) { v.setAngles(6.2831853075, 0.0); }, L"m_Angle >= 0 && m_Angle < M_2PI+GL_EPS"},
      {"poly angle", [](TestView& v) { v.setAngles(0.0, 7.0); },
       L"m_AnglePoly >= 0 && m_AnglePoly < M_2PI+GL_EPS"},
      {"transform", [](TestView& v) { v.setTransformRaw(2); },
       L"m_TransformYourself==TRUE || m_TransformYourself==FALSE"},
      {"marker", [](TestView& v) { v.getEndMarkerNc().setEndMarkerExist(1, 3); },
       L"m_bEndMarkerExist[i] == Adesk::kTrue || m_bEndMarkerExist[i] == Adesk::kFalse"},
      {"start",
       [](TestView& v) {
         // The third vertex is needed because the range of the start and end is not checked on a
         // two-vertex view. 1e39 is beyond FLT_MAX (about 3.4e38), and the minus sign shows that
         // the magnitude counts.
         v.addVertexAt(2, AcGePoint2d(1, 1));
         v.setPointAt(0, AcGePoint2d(-1e39, 0));
       },
       L"fabs(ptStart[X]) <= FLT_MAX && fabs(ptStart[Y]) <= FLT_MAX"},
      {"end",
       [](TestView& v) {
         // The new last vertex is out of range in Y while the start stays at the origin, so only
         // the check of the end is raised.
         v.addVertexAt(2, AcGePoint2d(0, 1e39));
       },
       L"fabs(ptEnd [X]) <= FLT_MAX && fabs(ptEnd [Y]) <= FLT_MAX"},
  };
  {
    // 6.2831853 is just below a full turn (6.28318530718) and passes, whereas 6.2831853075 in the
    // table lies past the tolerance. The third vertex added next brings the range checks into play
    // as well.
    TestView sound(nullptr, VO::kOrig_SL, AcGePoint3d(1, 1, 0), 6.2831853, 0.0, KRV_CNBEnums::kNoBlock);
    sound.addVertexAt(2, AcGePoint2d(5, 5));
    sound.check();
    EXPECT_TRUE(raised().empty());
  }
  for (const Case& c : cases) {
    raised().clear();
    // A fresh view for each row, so that one broken field does not add its report to the next.
    TestView view;
    c.spoil(view);
    view.check();
    ASSERT_EQ(raised().size(), 1u) << c.what;
    EXPECT_EQ(raised()[0].expression, c.expected) << c.what;
    // The end marker checks its own members, so its report names another source file than the
    // view's.
    const bool ofMarker = std::string(c.what) == "marker";
    EXPECT_EQ(raised()[0].file, ofMarker ? "ENDMARKERDBX" : "B/dbx/src/viewobjtdbx") << c.what;

    // Switched off, nothing is checked.
    raised().clear();
    DebugCheckActive = 0;
    view.check();
    // Switched on again at once, because the next row relies on the checks being active.
    DebugCheckActive = 1;
    EXPECT_TRUE(raised().empty()) << c.what;
  }
  // Two vertices far out are not the start and end of a bar.
  raised().clear();
  TestView two;
  two.setPointAt(0, AcGePoint2d(1e39, 0));
  two.check();
  EXPECT_TRUE(raised().empty());
}

TEST_F(ViewObjectTest, CheckOpensTheAdditions)
{
  // Plain points will do as additions here, since check() is only expected to open the ids and not
  // to look at the class.
  const AcDbObjectId kept = addPoint();
  const AcDbObjectId erased = addPoint();
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, erased, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(obj->erase(), Acad::eOk);
  obj->close();

  const AcDbObjectId viewId = append(new TestView());
  TestView* view = openView(viewId);
  view->getAdditionsIdListNc() = idList({kept, erased});
  // Nothing is raised although one entry is erased: an erased addition still counts as one that
  // can be opened.
  view->check();
  EXPECT_TRUE(raised().empty());
  // A null entry cannot be opened.
  view->getAdditionsIdListNc().append(AcDbObjectId::kNull);
  view->check();
  // Exactly one report, for the null entry; the kept and the erased point are still accepted.
  EXPECT_EQ(raised().size(), 1u);
  view->removeAllAddition();
  EXPECT_EQ(view->getNrOfAdds(), 0);
  view->close();
}

TEST_F(ViewObjectTest, Listing)
{
  TestView view(nullptr, VO::kOrig_SL, AcGePoint3d(1, 2, 3), 0.5, 0.0, KRV_CNBEnums::kStdBlock);
  view.setNmCorrect(2.0);
  KRV_COStream stream;
  stream << view;
  const std::wstring text = stream.getStr();
  const std::wstring expected[] = {
      L"\nInsertion point:               ",
      L"\nAngle:                     0.500000",
      L"\nNormale:                    ",
      L"\nCorrection of secondary scale:     2.000000",
      L"\nIn a block:             YES",
  };
  // Each search starts behind the part found before, so the parts must come in this order, though
  // other text may stand between them.
  std::size_t at = 0;
  for (const std::wstring& part : expected) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::wstring::npos) << std::string(part.begin(), part.end());
    at = found + part.size();
  }
  EXPECT_NE(text.find(L"X: "), std::wstring::npos);
  stream.del();

  TestView free;
  KRV_COStream second;
  second << free;
  const std::wstring last = second.getStr();
  // Compares just the tail, so the block line must be the last thing listed, with nothing behind
  // it, not even a line break.
  EXPECT_EQ(last.substr(last.size() - std::wstring(L"In a block:             NO").size()),
            L"In a block:             NO");
  second.del();
}
