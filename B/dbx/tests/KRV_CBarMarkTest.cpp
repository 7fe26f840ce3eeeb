/*
 * Checks the barmark as an object in a drawing, from class registration and construction through
 * drawing, erasing, copying and auditing to reading and destruction. Two partners matter: the
 * managers, in which a drawn and labelled barmark is registered, and the bridge set by setProtExt,
 * which answers erase and audit calls. Without a bridge an erase is refused. Much of the state is
 * static or tied to the working drawing, so the order of calls counts and several tests put back
 * what they change. Failed checks are collected in raised().
 */
#include "KRV_CBarMarkTestSupport.h"

#include "KRV_CPM.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "KRV_CSpiralData.h"
#include "krvb_isbarmark.h"
#include "krvb_rcutils.h"

#include "krv_basecheck.h"

#include "ap/messagesink.h"
#include "db/dbidmap.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"
#include "win/guid.h"

#include <cfloat>

namespace {

using BarMarkTest = BarMarkDbTest;

TEST_F(BarMarkTest, RegistersItsClassWithItsDxfNameAndVersions)
{
  AcRxClass* desc = KRV_CBarMark::desc();
  ASSERT_NE(desc, nullptr);
  EXPECT_STREQ(desc->name(), L"KRV_CBarMark");
  EXPECT_STREQ(desc->dxfName(), L"KRV_B_VODIVE_BARMARK");
  EXPECT_STREQ(desc->appName(), L"DIZAZAVU_ZAR");
  EXPECT_EQ(desc->myParent(), AcDbEntity::desc());
  int dwg = 0, maintenance = 0;
  desc->getClassVersion(dwg, maintenance);
  EXPECT_EQ(dwg, 31);
  EXPECT_EQ(maintenance, 81);
  KRV_CBarMark::rxInit();  // registered already: nothing changes
  EXPECT_EQ(KRV_CBarMark::desc(), desc);

  // The host's empty barmark, made before a record is read into it.
  std::unique_ptr<AcRxObject> created(desc->create());
  // The cast gives a second pointer to the same object; created remains the owner.
  auto* barMark = KRV_CBarMark::cast(created.get());
  ASSERT_NE(barMark, nullptr);
  EXPECT_EQ(barMark->isA(), desc);
  EXPECT_TRUE(krvIsBarMark(barMark));
  EXPECT_EQ(barMark->getShape(), KRV_CNBEnums::kNoShape);
  // -FLT_MAX marks a value that was not set, here and for the lengths further down.
  EXPECT_EQ(barMark->getBendingRadius(), -FLT_MAX);
  EXPECT_EQ(barMark->getBendingRadiusHook(), -FLT_MAX);
  EXPECT_TRUE(barMark->getLabel().IsEmpty());
  EXPECT_TRUE(barMark->getMaterial().IsEmpty());
  EXPECT_EQ(barMark->getShowInBendinglist(), 1);
  EXPECT_EQ(barMark->getDisplayComment(), 0);
  EXPECT_EQ(barMark->getVE_LL(), -FLT_MAX);
  EXPECT_EQ(barMark->getSMLength(), -FLT_MAX);
  EXPECT_TRUE(barMark->getStVarId().isNull());
  EXPECT_EQ(barMark->getSpiralData(), nullptr);
  EXPECT_TRUE(barMark->isExtract());
  EXPECT_FALSE(barMark->isAStirrup());
  // Unset values are allowed: a barmark fresh from the host must pass its own check without a
  // report.
  barMark->check();
  EXPECT_TRUE(raised().empty());
}

TEST_F(BarMarkTest, ConstructionTakesItsArgumentsAndTheCurrentStage)
{
  KRV_CSoCList* stages = KRV_CRcParam::instanceNc(nullptr)->getSoCListNc();
  ASSERT_NE(stages, nullptr);
  const int stage = stages->add(L"Wall", 1);
  // The constructor picks up the current stage, so the stage has to be made current before the
  // barmark is built.
  ASSERT_TRUE(stages->setCurrentSoC(stage));
  // The barmark is never appended to a drawing, so the unique_ptr must free it.
  std::unique_ptr<KRV_CBarMark> barMark(newBarMark(KRV_CNBEnums::kB1, 3, KRV_CNBEnums::kStdBlock));
  EXPECT_EQ(barMark->getSoCId(), stage);
  EXPECT_EQ(barMark->getAddNumber(), 3);
  EXPECT_EQ(barMark->kindOfBlock(), KRV_CNBEnums::kStdBlock);
  EXPECT_EQ(barMark->getMaterial(), CString(L"B500B"));
  EXPECT_EQ(barMark->getComment(), CString(L"note"));
  EXPECT_EQ(barMark->getBendAngle(), 0.5);
  EXPECT_EQ(barMark->getBendingRadius(), 1.0);
  // A B1 bar bends its hooks like the bar.
  EXPECT_EQ(barMark->getBendingRadiusHook(), 1.0);
  // The base's answers are the barmark's.
  barMark->getLabelNc() = L"7";
  const KRV_CRcBase& base = *barMark;
  // The qualified calls bypass the virtual functions of the barmark, which puts the base's own
  // implementation to the test.
  EXPECT_EQ(base.KRV_CRcBase::getLabel(), CString(L"7"));
  EXPECT_EQ(base.KRV_CRcBase::getMaterial(), CString(L"B500B"));
  EXPECT_EQ(base.KRV_CRcBase::getDiameter(), barMark->getDiameter());
}

TEST_F(BarMarkTest, ASpiralBarmarkTakesOverTheWaitingSpiralData)
{
  // A reference to the static pointer itself, so the assignment below fills the slot that the
  // constructor looks into.
  KRV_CSpiralData*& waiting = KRV_CBarMark::getStaticSpiralData();
  waiting = new KRV_CSpiralData(nullptr);
  waiting->setDist(1, 2.5);
  waiting->setPitch(1, 0.1);
  // A copy, because the slot is emptied once a barmark takes the data over.
  const KRV_CSpiralData expected(*waiting);

  std::unique_ptr<KRV_CBarMark> plain(newBarMark(KRV_CNBEnums::kB1));
  EXPECT_EQ(plain->getSpiralData(), nullptr);
  ASSERT_NE(KRV_CBarMark::getStaticSpiralData(), nullptr);  // still waiting

  std::unique_ptr<KRV_CBarMark> spiral(newBarMark(KRV_CNBEnums::k77));
  // The data changes hands: its owner becomes the new barmark and the slot returns to null. A
  // second barmark therefore gets nothing, and no two barmarks share one object.
  ASSERT_NE(spiral->getSpiralData(), nullptr);
  EXPECT_TRUE(*spiral->getSpiralData() == expected);
  EXPECT_EQ(spiral->getSpiralData()->getOwner(), spiral.get());
  EXPECT_EQ(KRV_CBarMark::getStaticSpiralData(), nullptr);

  std::unique_ptr<KRV_CBarMark> second(newBarMark(KRV_CNBEnums::kE1));
  EXPECT_EQ(second->getSpiralData(), nullptr);
}

TEST_F(BarMarkTest, CheckReportsBrokenInvariantsOnly)
{
  struct Case {
    const char* name;
    // Damages one value of a barmark that is otherwise in order, so that a single check fails.
    std::function<void(KRV_CBarMark&)> breakIt;
    std::wstring expression;
  };
  const std::vector<Case> cases = {
      {"add number", [](KRV_CBarMark&) {}, L"m_AddNumber >= 0"},
      {"long bar", [](KRV_CBarMark& b) { b.setSMLongDBX(2); }, L"m_SMLong == Adesk::kTrue || m_SMLong == Adesk::kFalse"},
      {"mesh length", [](KRV_CBarMark& b) { b.setSMLength(0.0); },
       L"EQUAL(m_SMLength, -FLT_MAX, GL_EPS) || m_SMLength > GL_EPS"},
      {"long info", [](KRV_CBarMark&) { KRV_CBarMark::setLongInfo(2); },
       L"ms_LongInfo == TRUE || ms_LongInfo == FALSE"},
      {"ask for like", [](KRV_CBarMark&) { KRV_CBarMark::setAskForLike(-1); },
       L"ms_AskForLike == TRUE || ms_AskForLike == FALSE"},
  };
  for (const Case& c : cases) {
    // Reports pile up from case to case; clearing them makes the expected count of one hold for
    // this case.
    raised().clear();
    // The add number is broken through the constructor with -1, which is why its case has an empty
    // function and is recognised by its expression.
    std::unique_ptr<KRV_CBarMark> barMark(newBarMark(KRV_CNBEnums::kNoShape, c.expression == L"m_AddNumber >= 0" ? -1 : 0));
    c.breakIt(*barMark);
    barMark->check();
    ASSERT_EQ(raised().size(), 1u) << c.name;
    EXPECT_EQ(raised()[0].expression, c.expression) << c.name;
    EXPECT_EQ(raised()[0].file, "B/dbx/src/barmarkdbx") << c.name;

    // Switched off, and during undo, nothing is checked.
    raised().clear();
    // Each of the two switches is tried on its own and put back, as the next case needs the checks
    // active again.
    DebugCheckActive = 0;
    barMark->check();
    DebugCheckActive = 1;
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
    barMark->check();
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    EXPECT_TRUE(raised().empty()) << c.name;
    // These flags are static and outlive the barmark. A long info of 2 left in place would give
    // the following case two reports instead of one.
    KRV_CBarMark::setLongInfo(0);
    KRV_CBarMark::setAskForLike(0);
  }
  std::unique_ptr<KRV_CBarMark> sound(newBarMark());
  sound->setSMLength(3.0);
  sound->check();
  EXPECT_TRUE(raised().empty());
}

TEST_F(BarMarkTest, ABarmarkWithoutViewsErasesItselfWhenDrawnOnlyThroughTheBridge)
{
  const AcDbObjectId id = addBarMark(L"1");
  regenerate(id);  // without the companion the erase is refused
  EXPECT_FALSE(isErased(id));
  EXPECT_TRUE(raised().empty());

  BarMarkBridge bridge;
  // From here on an erase would go through, so the barmark survives the next four redraws only
  // because of the condition that each of them sets up.
  KRV_CBarMark::setProtExt(&bridge);
  // Dragging, another regeneration kind, the erase list and undo leave it.
  plat::gi::RecorderOptions dragging;
  dragging.dragging = true;
  regenerate(id, dragging);
  plat::gi::RecorderOptions hidden;
  hidden.regenType = kAcGiHideOrShadeCommand;
  regenerate(id, hidden);
  KRV_CBarMark* barMark = openForWrite<KRV_CBarMark>(id);
  KRV_CRcBase::addToEraseList(barMark);
  barMark->close();
  regenerate(id);
  // The erase list must be emptied before the undo flag is tried; otherwise the list would already
  // explain why nothing is erased.
  KRV_CRcBase::clearEraseList();
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"U");
  regenerate(id);
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_EQ(bridge.erases, 0);
  EXPECT_FALSE(isErased(id));

  // No condition holds the erase back any more, and this plain redraw erases the barmark through
  // the bridge exactly once.
  regenerate(id);
  EXPECT_EQ(bridge.erases, 1);
  EXPECT_TRUE(isErased(id));

  // A barmark of no drawing cannot be opened to erase it: reported.
  std::unique_ptr<KRV_CBarMark> loose(newBarMark());
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  // Drawn directly through the recorder, as a barmark outside a drawing has no id to regenerate
  // by. The failed open is reported once and the bridge is not called.
  recorder.draw(loose.get());
  EXPECT_EQ(raisedCount(L"krvGetObject<KRV_CBarMark>( pTrans, objectId(), AcDb::kForWrite )"), 1);
  EXPECT_EQ(bridge.erases, 1);
}

TEST_F(BarMarkTest, ABarmarkWithViewsRegistersWhenDrawn)
{
  const AcDbObjectId point = addPoint();
  const AcDbObjectId id = addBarMark(L"4", {point});
  // It has a view just like the other one, so the empty label is what keeps it out of the manager.
  const AcDbObjectId unnumbered = addBarMark(L"", {point});
  EXPECT_FALSE(registered(id));
  regenerate(id);
  regenerate(unnumbered);
  EXPECT_TRUE(registered(id));
  EXPECT_FALSE(registered(unnumbered));
  EXPECT_FALSE(isErased(id));
  // The unlabelled barmark was drawn later but leaves the last label alone.
  EXPECT_EQ(krv_RcEnginePM()->lastLabel(), CString(L"4"));
}

TEST_F(BarMarkTest, SavingProxyGraphicsDoesTheDrawingBookkeepingOnlyWhenAsked)
{
  const AcDbObjectId point = addPoint();
  const AcDbObjectId id = addBarMark(L"6", {point});
  // The order matters: once registered, the barmark would still be found in the round with 0, so
  // that round has to come first.
  for (const Adesk::Int16 proxy : {0, 1}) {
    ASSERT_EQ(db->setSaveproxygraphics(proxy), Acad::eOk);
    KRV_CBarMark* barMark = openForWrite<KRV_CBarMark>(id);
    plat::gi::Recorder recorder;
    barMark->saveAs(&recorder.worldDraw(), AcDb::kR12Save);
    EXPECT_EQ(krv_RcEnginePM()->contains(barMark), proxy == 1);
    barMark->close();
    // Saving emits no graphics with either setting; the setting affects the registration alone.
    EXPECT_TRUE(recorder.displayList().empty());
  }
}

TEST_F(BarMarkTest, ErasingIsRefusedWithoutTheBridgeAndFollowedByTheManagersDuringUndo)
{
  const AcDbObjectId point = addPoint();
  const AcDbObjectId id = addBarMark(L"2", {point});
  // The mesh type Q257 puts this barmark under the second manager, the one from krv_getPM, which
  // is looked at separately below.
  const AcDbObjectId stirrup = addBarMark(L"M1", {point}, L"Q257");
  // Drawing is what registers a barmark, so both are drawn before their managers are examined.
  regenerate(id);
  regenerate(stirrup);
  ASSERT_TRUE(registered(id));

  KRV_CBarMark* barMark = openForWrite<KRV_CBarMark>(id);
  EXPECT_EQ(barMark->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_TRUE(krv_RcEnginePM()->contains(barMark));  // outside undo the managers stay
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  // The answer is the same refusal as before, yet during undo the barmark leaves its manager even
  // though it is not erased.
  EXPECT_EQ(barMark->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(krv_RcEnginePM()->contains(barMark));
  barMark->close();
  EXPECT_FALSE(isErased(id));

  KRV_CBarMark* mesh = openForWrite<KRV_CBarMark>(stirrup);
  // The undo flag set above is still on, so this mesh is dropped by its refused erase as well.
  EXPECT_TRUE(krv_getPM()->contains(mesh));
  EXPECT_EQ(mesh->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(krv_getPM()->contains(mesh));
  mesh->close();

  // With the bridge its answer counts; un-erasing during undo registers
  // again.
  BarMarkBridge bridge;
  KRV_CBarMark::setProtExt(&bridge);
  barMark = openForWrite<KRV_CBarMark>(id);
  EXPECT_EQ(barMark->erase(), Acad::eOk);
  // The undo flag is still on here, which is why un-erasing puts the barmark back into the
  // manager. Both calls go to the bridge and make its count 2.
  EXPECT_EQ(barMark->erase(false), Acad::eOk);
  EXPECT_TRUE(krv_RcEnginePM()->contains(barMark));
  barMark->close();
  EXPECT_EQ(bridge.erases, 2);

  // An exception in the bridge is reported once and answered with status 2.
  bridge.fail = true;
  // Emptied so that the text searched below stems from the two failing calls.
  plat::messageSink().clear();
  barMark = openForWrite<KRV_CBarMark>(id);
  EXPECT_EQ(barMark->erase(), Acad::eNotApplicable);
  // The second failure gets the same status but must not be reported again.
  EXPECT_EQ(barMark->erase(), Acad::eNotApplicable);
  barMark->close();
  const std::wstring text = plat::messageSink().commandLineText();
  const std::wstring critical = krv::base::kCriticalErrorText;
  ASSERT_NE(text.find(critical), std::wstring::npos);
  // The search goes on one character behind the first hit; finding nothing there proves that the
  // text appears once.
  EXPECT_EQ(text.find(critical, text.find(critical) + 1), std::wstring::npos);
}

TEST_F(BarMarkTest, CopiesWithoutTheCompanionCarryNoBarmarks)
{
  const AcDbObjectId id = addBarMark(L"3");
  KRV_CBarMark* barMark = openForWrite<KRV_CBarMark>(id);
  AcDbIdMapping idMap;
  // Any non-null pointer will do here, as it is never dereferenced: the null afterwards shows that
  // the method itself cleared it. It is set again before the second call for the same reason.
  AcDbObject* clone = reinterpret_cast<AcDbObject*>(barMark);
  EXPECT_EQ(barMark->subDeepClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  clone = reinterpret_cast<AcDbObject*>(barMark);
  EXPECT_EQ(barMark->subWblockClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);

  // The class id is the host's default until the companion's views run.
  CLSID defaultId{};
  EXPECT_EQ(barMark->subGetClassID(&defaultId), Acad::eOk);
  struct Views : KRV_CViewObject2ARX {
    void assertRcParamWriteEnabled() override {}
    int onRcParamTextsRead() override { return 0; }
    int onRcParamTextsWrite() override { return 0; }
  } views;
  // The class id depends on whether this pointer is set, not on what the object answers.
  krv::reinf::CompanionExtensions::viewObject = &views;
  CLSID companionId{};
  EXPECT_EQ(barMark->subGetClassID(&companionId), Acad::eOk);
  EXPECT_EQ(plat::guidToString(companionId), L"{0053E7FB-2010-464B-8B6E-E7CF50709974}");
  EXPECT_NE(companionId, defaultId);
  barMark->close();
}

TEST_F(BarMarkTest, AuditAnswersTheBridgeOrOk)
{
  std::unique_ptr<KRV_CBarMark> barMark(newBarMark());
  // Without a bridge the audit succeeds, even with a null argument.
  EXPECT_EQ(barMark->audit(nullptr), Acad::eOk);
  BarMarkBridge bridge;
  bridge.auditAnswer = Acad::eInvalidInput;
  KRV_CBarMark::setProtExt(&bridge);
  EXPECT_EQ(barMark->audit(nullptr), Acad::eInvalidInput);
  bridge.fail = true;
  // An exception in the bridge becomes eNotApplicable, the same status that a failing erase gives.
  EXPECT_EQ(barMark->audit(nullptr), Acad::eNotApplicable);
  // The call that threw is counted too, while the first audit took place before the bridge was
  // set.
  EXPECT_EQ(bridge.audits, 2);
}

TEST_F(BarMarkTest, ListingShowsLabelAndSteelGrade)
{
  std::unique_ptr<KRV_CBarMark> barMark(newBarMark());
  barMark->getLabelNc() = L"5";
  // The listing is expected at position 0, so earlier output has to be removed.
  plat::messageSink().clear();
  barMark->list();
  // A position of 0 means that the output begins with this text; whatever follows it is not
  // checked.
  EXPECT_EQ(plat::messageSink().commandLineText().find(
                L"\nDas ist ein Auszug\nPosition/Mark:     \"5\"\nMaterial     :     \"B500B\"\nZus\u00e4tze:   keine"),
            0u);
}

TEST_F(BarMarkTest, CollectedSetsTakeOnlyFittingBarmarks)
{
  KRV_CBarMark* inModel = openForWrite<KRV_CBarMark>(addBarMark(L"1"));
  KRV_CBarMark* inBlock = newBarMark();
  append(inBlock, addBlock(L"DETAIL"));
  std::unique_ptr<KRV_CBarMark> loose(newBarMark());

  KRV_CBarMark::addCollected4Redraw(inModel);
  KRV_CBarMark::addCollected4Redraw(inBlock);     // inside a block
  KRV_CBarMark::addCollected4Redraw(loose.get());  // of no drawing
  // Of the three candidates only the one in model space is collected; the other two are dropped
  // without an error.
  EXPECT_EQ(KRV_CBarMark::getCollected4Redraw(), std::set<KRV_CBarMark*>{inModel});
  KRV_CBarMark::clearCollected4Redraw();
  EXPECT_TRUE(KRV_CBarMark::getCollected4Redraw().empty());

  // A null pointer is ignored. Unlike the set for redrawing, this one accepts a barmark that
  // belongs to no drawing.
  KRV_CBarMark::addCollected4Reestablish(nullptr);
  KRV_CBarMark::addCollected4Reestablish(loose.get());
  EXPECT_EQ(KRV_CBarMark::getCollected4Reestablish(), std::set<KRV_CBarMark*>{loose.get()});
  KRV_CBarMark::clearCollected4Reestablish();
  inModel->close();
}

TEST_F(BarMarkTest, PerDrawingValuesBelongToTheirDrawing)
{
  KRV_CBarMark::setBGFM(1);
  KRV_CBarMark::setCopyAndChangeAreaActive(true);
  KRV_CBarMark::setFadedOutObjtsExist(true, db);
  KRV_CBarMark::getstaticSetOfStirrup105().insert(nullptr);
  AcDbDatabase* other = new AcDbDatabase(true, true);
  // Calls without a drawing argument refer to the working one, so after this switch they must show
  // the initial values and not those set above.
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_EQ(KRV_CBarMark::getBGFM(), 0);
  EXPECT_FALSE(KRV_CBarMark::getCopyAndChangeAreaActive());
  EXPECT_FALSE(KRV_CBarMark::getFadedOutObjtsExist(nullptr));
  // Naming the first drawing still gives its value although another one is the working drawing.
  EXPECT_TRUE(KRV_CBarMark::getFadedOutObjtsExist(db));
  EXPECT_TRUE(KRV_CBarMark::getstaticSetOfStirrup105().empty());
  // -1 stands for a drawing into which no barmark record has been read yet.
  EXPECT_EQ(KRV_CBarMark::getDWGVersionNumber(), -1);
  // The first drawing becomes the working one again before the other is destroyed, so that the
  // working drawing is never a deleted one.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);
  EXPECT_EQ(KRV_CBarMark::getBGFM(), 1);
  EXPECT_EQ(KRV_CBarMark::getstaticSetOfStirrup105().size(), 1u);
  EXPECT_TRUE(KRV_CBarMark::getNotCompleteVPDrawActive());
}

TEST_F(BarMarkTest, IsToDeleteWithoutViewsWhileNotErased)
{
  std::unique_ptr<KRV_CBarMark> barMark(newBarMark());
  EXPECT_EQ(barMark->isToDelete(), 1);
  // A plain point serves as the view: the answer depends on whether the list holds an id, not on
  // the kind of object behind it.
  barMark->getViewIdsNc().append(addPoint());
  EXPECT_EQ(barMark->isToDelete(), 0);  // no children needed
}

TEST_F(BarMarkTest, DestructionLeavesTheManager)
{
  KRV_CBarMark* barMark = newBarMark();
  barMark->getLabelNc() = L"9";
  ASSERT_TRUE(krv_RcEnginePM()->add(barMark));
  KRV_CBarMark::setAskForLike(1);
  delete barMark;
  // A dash is the answer when the manager holds no barmark, so the destructor must have removed
  // this one.
  EXPECT_EQ(krv_RcEnginePM()->lastLabel(), CString(L"-"));
  std::unique_ptr<KRV_CBarMark> check(newBarMark());
  check->check();
  EXPECT_TRUE(raised().empty());  // ms_AskForLike is 0 again
}

TEST_F(BarMarkTest, DestructionLeavesNoManagerHoldingTheBarmark)
{
  // Registered under a label it no longer carries, and among the meshes.
  KRV_CBarMark* renamed = newBarMark();
  renamed->getLabelNc() = L"1";
  ASSERT_TRUE(krv_RcEnginePM()->add(renamed));
  // The manager filed it under 1 while it now carries 2. A removal that looked for the current
  // label would miss it and leave a dangling pointer behind.
  renamed->setLabel(L"2");
  KRV_CBarMark* stirrup = newBarMark();
  stirrup->getLabelNc() = L"M1";
  stirrup->setSMTypeDBX(L"Q257");
  ASSERT_TRUE(krv_getPM()->add(stirrup));
  delete renamed;
  delete stirrup;
  EXPECT_TRUE(krv_RcEnginePM()->positions().empty());
  EXPECT_TRUE(krv_getPM()->positions().empty());

  // Destroying a barmark makes no manager for a drawing that has none.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  delete newBarMark();
  // existing() looks for a manager without making one; the functions used above might create it
  // and so spoil the test.
  EXPECT_EQ(KRV_CPM<KRV_CBarMark>::existing(), nullptr);
  EXPECT_EQ(KRV_CPM<KRV_CMeshBarBase>::existing(), nullptr);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);
}

TEST_F(BarMarkTest, ReadingKeepsTheRecordVersionOfTheDrawing)
{
  std::unique_ptr<KRV_CBarMark> barMark(newBarMark());
  // 150 has the older layout with the extra id and text, and 1201 is one above the 1200 that a
  // barmark writes itself.
  for (const Adesk::Int32 version : {150, 1201}) {
    // A base record of that version with empty lists.
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    barMark->AcDbEntity::dwgOutFields(&filer);
    filer.writeInt32(version);
    if (version < 200) filer.writeSoftPointerId(AcDbObjectId::kNull);
    // Three zeros stand for the two fixed counts and an empty list of views, in the same order as
    // in writeFields.
    for (int i = 0; i < 3; ++i) filer.writeInt32(0);
    if (version < 200) filer.writeString(L"old");
    char reserved = 0;
    KRV_CBinaryChunk<char>(&reserved).dwgOutFields(&filer);
    filer.writeInt32(48664173);
    filer.rewind();
    // The barmark's own fields are missing: only the refusal is certain.
    const Acad::ErrorStatus es = barMark->dwgInFields(&filer);
    // A newer record is refused with the status that makes the host keep the object as a proxy.
    // Its version is remembered all the same, as the check after this branch shows.
    if (version == 1201) {
      EXPECT_EQ(es, Acad::eMakeMeProxy);
    }
    EXPECT_EQ(KRV_CBarMark::getDWGVersionNumber(), version);
  }
  // The DXF reader keeps it too.
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(barMark->dxfOutFields(&dxf), Acad::eOk);
  // The reader starts where the filer stands, so it has to go back to the first group.
  dxf.rewindFiler();
  EXPECT_EQ(barMark->dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(KRV_CBarMark::getDWGVersionNumber(), 1200);

  // Other bar objects leave the slot alone.
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  // This object runs through a write and a read of its own, and the 1200 from the barmark must
  // still be there afterwards.
  RcTestObject legacy;
  legacy.dwgOutFields(&filer);
  filer.rewind();
  legacy.dwgInFields(&filer);
  EXPECT_EQ(KRV_CBarMark::getDWGVersionNumber(), 1200);
}

}  // namespace
