/*
 * Checks how mesh labels are ordered and counted up, and how placed meshes are registered under
 * them with a shared manager. A test gives a mesh a size and a label and calls correctPM, which
 * keeps the label, joins the mesh to an equal one or moves it to a free label. Which mesh holds a
 * label therefore depends on the order of these calls. Mesh parameters, manager and companion are
 * reached globally, so the fixture sets the parameters anew and drops the other two after each
 * test. Multipliers, the listing line, copying and lookup cost are checked on the same field.
 */
#include "KRV_CMeshPlacedTestSupport.h"

#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CPM.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "krvb_companion.h"

#include "AssertingDbTestSupport.h"
#include "RcParamTestSupport.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Access = KRV_CMeshPlacedTestAccess;

// Stands in for the companion and records what it is told. The allowed flag steers the notice of a
// new greatest label: true leads to a recorded command, false to a counted deferral.
struct Companion : KRV_CMeshField2ARX {
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
  bool isNoticeAllowed() override { return allowed; }
  void deferNotice() override { ++deferred; }
  void sendCommand(const wchar_t* command) override { commands.emplace_back(command); }
  // Erasing a mesh field is the companion's.
  Acad::ErrorStatus subErase(KRV_CAcMeshField*, Adesk::Boolean) override { return Acad::eOk; }
  bool allowed = true;
  int deferred = 0;
  std::vector<std::wstring> commands;
};

class MeshNumbering : public AssertingDbTest {
protected:
  void SetUp() override
  {
    AssertingDbTest::SetUp();
    // The parameters are a shared instance, so values left by another test would change the
    // labels; each one the numbering tests lean on is set here.
    param = KRV_CMeshParam::instanceNc(nullptr);
    param->setPrefix(L"M");
    param->setSuffix(L"");
    param->setCountVar(L"1");
    param->setCountMode(KRV_CParamEnums::CountMode(0));
    field = new KRV_CAcMeshField;
    Access::meshType(*field).m_Type = L"Q257A";
    Access::makeRows(*field, 2, 2);
    // All four meshes start out equal at 5 x 2. Since equal meshes share a label, a test that
    // needs a distinct position has to resize a mesh first.
    for (int r = 0; r < 2; ++r)
      for (int i = 0; i < 2; ++i) size(mesh(r, i), 5.0, 2.0);
  }
  void TearDown() override
  {
    delete field;
    // Dropping the manager keeps labels registered by one test from being taken for occupied in
    // the next. The companion is cleared because tests install one that lives on their own stack.
    KRV_CMeshPlaced::destroyPM();
    KRV_CAcMeshField::setProtExt(nullptr);
    AssertingDbTest::TearDown();
  }
  KRV_CMeshPlaced& mesh(int row, int i) { return Access::mesh(*field, row, i); }
  static void size(KRV_CMeshPlaced& m, double length, double width) { m.initGeoPL(nullptr, &length, &width, nullptr, nullptr, nullptr, nullptr); }

  KRV_CMeshParam* param = nullptr;
  KRV_CAcMeshField* field = nullptr;
};

// Holds the expected answer for both argument orders. False in both means that neither label comes
// before the other.
struct OrderCase {
  const wchar_t* prefix;
  int countMode;
  const wchar_t* a;
  const wchar_t* b;
  bool aFirst;
  bool bFirst;
};

}  // namespace

TEST_F(MeshNumbering, LabelsAreOrderedByTheirNumbersBesidePrefixAndSuffix)
{
  // Behind the prefix, mode 0 compares numbers, so M2 precedes M10, and a number precedes a
  // letter. Mode 1 compares text, so M10 precedes M2. Under prefix M a tail after the number does
  // not count, hence M5a and M5b tie, while without a prefix 1a precedes 1b.
  const OrderCase cases[] = {
      {L"M", 0, L"M2", L"M10", true, false},
      {L"M", 0, L"M10", L"Ma", true, false},
      {L"M", 0, L"5", L"A", true, false},
      // Leading zeros: text order in letter mode, the same number otherwise.
      {L"M", 1, L"M05", L"M5", true, false},
      {L"M", 0, L"M05", L"M5", false, false},
      {L"M", 0, L"M5a", L"M5b", false, false},
      {L"M", 1, L"M10", L"M2", true, false},
      {L"", 0, L"A2", L"A10", true, false},
      {L"", 0, L"A02", L"A10", true, false},
      {L"", 0, L"1a", L"1b", true, false},
      {L"", 0, L"", L"1", true, false},
      {L"", 0, L"M3", L"M3", false, false},
  };
  for (const OrderCase& c : cases) {
    param->setPrefix(c.prefix);
    param->setCountMode(KRV_CParamEnums::CountMode(c.countMode));
    SCOPED_TRACE(std::wstring(c.a) + L" / " + c.b);
    EXPECT_EQ(KRV_CMeshBarBase::posSort(c.a, c.b), c.aFirst);
    // Asking in reverse as well tells a tie from a plain "not before", which a single call cannot
    // do.
    EXPECT_EQ(KRV_CMeshBarBase::posSort(c.b, c.a), c.bFirst);
  }
}

TEST_F(MeshNumbering, FirstAndNextLabelsFollowTheMeshParameters)
{
  struct NextCase {
    const wchar_t* label;
    int mode;
    const wchar_t* start;
    const wchar_t* next;
  };
  // In mode 0 the start value sets the least number of digits: with 01, M01 leads to M02, and with
  // 001, M99 leads to M100. In mode 1 letters count up and keep their case: Maz carries to Mba, a
  // lone z grows to za. Mode 2 leaves the label as it is.
  const NextCase cases[] = {
      {L"M9", 0, L"1", L"M10"},   {L"M09", 0, L"01", L"M10"}, {L"M01", 0, L"01", L"M02"},
      {L"M99", 0, L"001", L"M100"}, {L"M", 0, L"1", L"M1"},     {L"M", 1, L"1", L"MA"},
      {L"Ma", 1, L"a", L"Mb"},    {L"Maz", 1, L"a", L"Mba"},  {L"Mz", 1, L"a", L"Mza"},
      {L"MY", 1, L"a", L"MZ"},    {L"M7", 2, L"1", L"M7"},
  };
  for (const NextCase& c : cases) {
    param->setCountMode(KRV_CParamEnums::CountMode(c.mode));
    param->setCountVar(c.start);
    EXPECT_EQ(KRV_CMeshBarBase::nextPos(c.label), CString(c.next)) << c.label;
  }
  param->setSuffix(L"x");
  param->setCountVar(L"01");
  // The first label is prefix, start value and suffix put together: M + 01 + x.
  EXPECT_EQ(KRV_CMeshBarBase::firstPos(), CString(L"M01x"));
  // Either language is accepted, since the test does not fix the one in use.
  const std::wstring empty = KRV_CMeshBarBase::msg4Empty().GetString();
  EXPECT_TRUE(empty == L"There are currently no meshes in the drawing" ||
              empty == L"In der Zeichnung gibt es momentan keine Matten")
      << std::string(empty.begin(), empty.end());
}

TEST_F(MeshNumbering, EqualMeshesShareALabelAndOthersTakeTheNextFreeOne)
{
  KRV_CPM<KRV_CMeshBarBase>* manager = krv_getPM();
  mesh(0, 0).setLabel(L"M1");
  EXPECT_EQ(mesh(0, 0).correctPM(nullptr), 1);
  EXPECT_TRUE(manager->contains(&mesh(0, 0)));
  // Alone under its label: a simple label view.
  EXPECT_EQ(mesh(0, 0).getPlData(nullptr).getMBView(), KRV_CNBEnums::MBView(0));

  // An equal mesh with another label joins M1.
  mesh(0, 1).setLabel(L"M7");
  // Mesh (0, 1) has the same type and size as the registered (0, 0), so it gives up M7 although
  // that label is free.
  mesh(0, 1).correctPM(nullptr);
  EXPECT_EQ(mesh(0, 1).getLabel(), CString(L"M1"));
  EXPECT_EQ(manager->countOfLabel(L"M1"), 2);
  EXPECT_EQ(mesh(0, 1).getPlData(nullptr).getMBView(), KRV_CNBEnums::MBView(1));

  // A longer mesh that claims M1 gets the next free label.
  size(mesh(1, 0), 6.0, 2.0);
  mesh(1, 0).setLabel(L"M1");
  // At 6.0 long this mesh differs from the 5.0 long holder of M1, so it cannot share the label,
  // and M2 is the next one not in use.
  mesh(1, 0).correctPM(nullptr);
  EXPECT_EQ(mesh(1, 0).getLabel(), CString(L"M2"));
  // A free label it asks for it keeps.
  size(mesh(1, 1), 7.0, 2.0);
  mesh(1, 1).setLabel(L"M9");
  mesh(1, 1).correctPM(nullptr);
  EXPECT_EQ(mesh(1, 1).getLabel(), CString(L"M9"));
  EXPECT_EQ(manager->lastLabel(), CString(L"M9"));
  // A label nobody is registered under answers -1, not 0.
  EXPECT_EQ(manager->countOfLabel(L"M4"), -1);

  // Registered meshes stay as they are.
  mesh(0, 1).correctPM(nullptr);
  EXPECT_EQ(mesh(0, 1).getLabel(), CString(L"M1"));
  EXPECT_EQ(manager->countOfLabel(L"M1"), 2);

  // An unlabelled mesh is not registered and shows a simple label.
  KRV_CMeshPlaced& empty = mesh(0, 0);
  // The mesh is taken out of the manager while it still bears the label it was registered under,
  // and the label is emptied after that.
  manager->remove(&empty);
  empty.setLabel(L"");
  // Starts from a view other than 0, so that the reset by correctPM can be seen.
  empty.getPlDataNc(nullptr).setMBView(KRV_CNBEnums::MBView(3));
  empty.correctPM(nullptr);
  EXPECT_FALSE(manager->contains(&empty));
  EXPECT_EQ(empty.getPlData(nullptr).getMBView(), KRV_CNBEnums::MBView(0));
}

TEST_F(MeshNumbering, RowLabelsShowTheCountFromTheThirdMeshBesideTheFirstRow)
{
  KRV_CPM<KRV_CMeshBarBase>* manager = krv_getPM();
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 2; ++i) mesh(r, i).setLabel(L"M1");
  // Mesh (1, 1) bears the label too but is not registered, so the count is 3 and not 4.
  mesh(0, 0).correctPM(nullptr);
  mesh(0, 1).correctPM(nullptr);
  mesh(1, 0).correctPM(nullptr);
  EXPECT_EQ(manager->countOfLabel(L"M1"), 3);
  // The first row never counts; the second does from three meshes on.
  EXPECT_EQ(Access::row(*field, 0).getRwData(nullptr).getMBView(), KRV_CNBEnums::MBView(0));
  EXPECT_EQ(Access::row(*field, 1).getRwData(nullptr).getMBView(), KRV_CNBEnums::MBView(1));
}

TEST_F(MeshNumbering, ALockedFieldThatWouldRenumberIsErasedAndItsDrawingEnds)
{
  Companion companion;
  KRV_CAcMeshField::setProtExt(&companion);
  // The field has to be in the database to be erased, and the drawing owns it from here on; that
  // is why the pointer is set to null at the end, ahead of the teardown's delete.
  appendEntity(db, field);
  plat::messageSink().clear();
  mesh(0, 0).setLabel(L"M1");
  mesh(0, 0).correctPM(nullptr);
  size(mesh(0, 1), 9.0, 2.0);
  mesh(0, 1).setLabel(L"M1");
  // The lock is set after the first mesh has taken M1. The 9.0 long mesh then claims M1 as well
  // and would need another label, which a locked field refuses.
  Access::isLocked(*field) = 1;
  // The exception is a plain int and leaves the mesh as it was: same label, not registered.
  EXPECT_THROW(mesh(0, 1).correctPM(nullptr), int);
  EXPECT_EQ(mesh(0, 1).getLabel(), CString(L"M1"));
  EXPECT_FALSE(krv_getPM()->contains(&mesh(0, 1)));
  EXPECT_TRUE(field->isErased());
  // The user is told in a box.
  bool told = false;
  for (const plat::Message& message : plat::messageSink().messages())
    told = told || (message.kind == plat::MessageKind::MessageBox &&
                    (message.text.find(L"Locked positions") != std::wstring::npos ||
                     message.text.find(L"Matten bestehen bereits") != std::wstring::npos));
  EXPECT_TRUE(told);
  EXPECT_TRUE(assertingdb::asserts().empty());
  field = nullptr;
}

TEST_F(MeshNumbering, TheCompanionHearsOfANewGreatestLabel)
{
  Companion companion;
  KRV_CAcMeshField::setProtExt(&companion);
  mesh(0, 0).setLabel(L"M3");
  mesh(0, 0).correctPM(nullptr);
  // M3 is the first label in an empty manager and so the greatest, which sends one command. The
  // later M2 stays below it and sends none; M5 is greater again but meets a companion that allows
  // no notice, so it is deferred.
  ASSERT_EQ(companion.commands.size(), 1u);
  EXPECT_EQ(companion.commands[0], L"(S:KRV_B_BNNEWTOP) ");
  // Not the greatest: nothing.
  size(mesh(0, 1), 9.0, 2.0);
  mesh(0, 1).setLabel(L"M2");
  mesh(0, 1).correctPM(nullptr);
  EXPECT_EQ(companion.commands.size(), 1u);
  companion.allowed = false;
  size(mesh(1, 0), 8.0, 2.0);
  mesh(1, 0).setLabel(L"M5");
  mesh(1, 0).correctPM(nullptr);
  EXPECT_EQ(companion.deferred, 1);
  EXPECT_EQ(companion.commands.size(), 1u);

  // A fresh manager starts empty.
  KRV_CMeshPlaced::destroyPM();
  EXPECT_EQ(krv_getPM()->lastLabel(), CString(L"-"));
}

TEST_F(MeshNumbering, AStirrupMeshWithoutExtractFollowsLabelChangesOrStaysOut)
{
  Access::isAStirrup(*field) = 1;
  mesh(0, 0).setLabel(L"M1");
  mesh(0, 0).correctPM(nullptr);
  EXPECT_FALSE(krv_getPM()->contains(&mesh(0, 0)));
  EXPECT_EQ(mesh(0, 0).getExtract(), nullptr);
  EXPECT_EQ(mesh(0, 0).getTotalNr(L"M1"), 0.0);

  // Changes are followed in order of the new labels; without an extract
  // under the last one the label keeps the last change.
  KRV_CAcMeshField::addLabel2Change({CString(L"M2"), CString(L"M1")});
  KRV_CAcMeshField::addLabel2Change({CString(L"M3"), CString(L"M2")});
  EXPECT_EQ(mesh(0, 0).try2FindChangedLabel(), FALSE);
  EXPECT_EQ(mesh(0, 0).getLabel(), CString(L"M3"));
  // The list of changes is shared by all fields and would otherwise rename meshes in later tests.
  KRV_CAcMeshField::clearLabels2Change();
}

TEST_F(MeshNumbering, SteelListCountsTheMultiplierThePositionsAndTheStage)
{
  KRV_CMeshPlaced& m = mesh(0, 0);
  m.setLabel(L"M1");
  // Adds a stage with multiplier 3 and keeps its index. Asking for -1 or for that index gives 3,
  // any other index tried here gives 0.
  const int stage = KRV_CRcParam::instanceNc(nullptr)->getSoCListNc()->add(L"Walls", 3);
  Access::soc(*field) = stage;
  EXPECT_EQ(m.getRealMulti(-1, 0), 3.0);
  EXPECT_EQ(m.getRealMulti(stage, 0), 3.0);
  EXPECT_EQ(m.getRealMulti(stage + 1, 0), 0.0);
  // The mesh-position view counts the field's positions, unless the label
  // is not counted.
  Access::meshView(*field) = 3;
  Access::nrMPOS(*field) = 4;
  // Multiplier times positions: 3 * 4 = 12. The call through the base class must give the same
  // number.
  EXPECT_EQ(m.getRealMulti(-1, 0), 12.0);
  EXPECT_EQ(static_cast<const KRV_CMeshBarBase&>(m).getRealMulti(-1, 0), 12.0);
  m.getPlDataIdNc().setMBView(KRV_CNBEnums::MBView(2));
  EXPECT_EQ(m.getRealMulti(-1, 0), 0.0);
}

TEST_F(MeshNumbering, ListingLineNamesTypeSizeAndMaterial)
{
  Access::meshType(*field).m_Material = L"B500A";
  size(mesh(0, 0), 5.25, 2.0);
  // The sink collects messages, so it is emptied first to leave just the listing line.
  plat::messageSink().clear();
  EXPECT_EQ(mesh(0, 0).printInfo(0, nullptr), TRUE);
  const std::wstring line = plat::messageSink().commandLineText();
  // Without a mesh style the sizes have two decimals.
  for (const wchar_t* part : {L"\t", L" : Q257A   \t", L" : 5.25/2.00\t", L"B500A"})
    EXPECT_NE(line.find(part), std::wstring::npos) << std::string(line.begin(), line.end());
}

TEST_F(MeshNumbering, MakingAMeshLikeAnotherCarriesItsEqualsInEveryRowAlong)
{
  size(mesh(1, 1), 7.0, 2.0);
  KRV_CMeshPlaced other;
  size(other, 5.2, 2.1);
  // The meshes equal to (0, 0) before the call take the new size with it, across both rows. Mesh
  // (1, 1) was made 7.0 long beforehand and so keeps its size.
  static_cast<KRV_CMeshBarBase&>(mesh(0, 0)).makeLike(other);
  for (const auto& [row, i] : {std::pair<int, int>{0, 0}, {0, 1}, {1, 0}}) {
    EXPECT_EQ(mesh(row, i).getRealLength(), 5.2) << row << i;
    EXPECT_EQ(mesh(row, i).getRealWidth(), 2.1) << row << i;
  }
  EXPECT_EQ(mesh(1, 1).getRealLength(), 7.0);
}

// The shortest of a few timings of `calls` questions for the barmark of the
// mesh's label.
double extractLookupSeconds(const KRV_CMeshPlaced& mesh, int calls)
{
  // Other load on the machine can lengthen a round but not shorten it, so the smallest of five is
  // the steadiest figure. The lookup is expected to find nothing; if it does find an extract, -1.0
  // makes the caller's check fail.
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
      if (mesh.getExtract()) return -1.0;
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

TEST_F(MeshNumbering, AMeshFindsItsBarmarkAtTheSameCostHoweverManyMeshesShareItsLabel)
{
  // Every mesh registered, and every stirrup mesh drawn, asks for the barmark
  // of its label: a walk over the meshes under the label made registering a
  // drawing's meshes quadratic in the meshes of one position.
  KRV_CAcMeshField many;
  Access::meshType(many).m_Type = L"Q257A";
  Access::makeRows(many, 1, 2000);
  KRV_CPM<KRV_CMeshBarBase>* manager = krv_getPM();
  for (std::size_t i = 0; i < 2000; ++i) {
    KRV_CMeshPlaced& m = Access::mesh(many, 0, i);
    size(m, 5.0, 2.0);
    m.setLabel(L"M1");
    // All 2000 meshes get size and label, but just 20 are registered before the first timing.
    // Adding them directly bypasses correctPM, so its comparison of meshes plays no part.
    if (i < 20) {
      ASSERT_TRUE(manager->add(&m));
    }
  }
  const KRV_CMeshPlaced& asking = Access::mesh(many, 0, 0);
  const double few = extractLookupSeconds(asking, 2000);
  for (std::size_t i = 20; i < 2000; ++i) ASSERT_TRUE(manager->add(&Access::mesh(many, 0, i)));
  ASSERT_EQ(manager->countOfLabel(L"M1"), 2000);
  const double lots = extractLookupSeconds(asking, 2000);
  ASSERT_GE(few, 0.0) << "no barmark is registered";
  ASSERT_GE(lots, 0.0) << "no barmark is registered";
  // A hundred times the meshes: a walk over them would take some hundred
  // times as long.
  EXPECT_LT(lots, 5.0 * few + 0.002) << few << " s for 20 meshes, " << lots << " s for 2000";
  // The field is local and is destroyed before the teardown drops the manager, so its meshes are
  // taken out here; otherwise the manager would be left with pointers to meshes that no longer
  // exist.
  for (std::size_t i = 0; i < 2000; ++i) manager->remove(&Access::mesh(many, 0, i));
}
