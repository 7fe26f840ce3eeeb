/*
 * Checks a placed mesh and its label-placement data through their public calls. Most meshes are
 * not built by setters: a helper writes a DWG record into memory, rewinds it and lets the mesh
 * read it back, so a test can also give it values that break its rules. Broken rules end up in a
 * shared list of assertion texts, which the tests compare or expect to be empty. Some state
 * outlives a single mesh: the position manager, the drawing's tolerances, the check switch and the
 * companion pointer. Tests that change the switch or the pointer put it back before they end.
 */
#include "KRV_CMeshPlaced.h"

#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CPM.h"
#include "krvb_companion.h"
#include "krvb_globals.h"

#include "AssertingDbTestSupport.h"
#include "SmartAssert.h"
#include "krvostream.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A reference to the shared list, not a copy: clearing it here empties the very list the assertion
// handler fills.
std::vector<std::string>& g_asserts = assertingdb::asserts();
using assertingdb::recordAssert;

using MeshPlaced = AssertingDbTest;

// A placed mesh whose values come from a current DWG record.
void fill(KRV_CMeshPlaced& mesh, const wchar_t* label, Adesk::Int32 multi, Adesk::Int32 drawBars, double shownAngle,
          double length = 4000.0, double width = 2000.0, const wchar_t* type = nullptr,
          const wchar_t* material = L"")
{
  // The order and the types of these writes must match what dwgInFields reads at version 1200. A
  // value added to the record there has to be added here and in the hand-written placeholder
  // record further down.
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  dwg.writeVector2d(AcGeVector2d(1.0, 2.0));
  dwg.writeDouble(length);
  dwg.writeDouble(width);
  dwg.writeString(label);
  dwg.writeInt32(multi);
  dwg.writeString(L"");
  dwg.writeBoolean(drawBars);
  dwg.writeDouble(shownAngle);
  dwg.writeInt16(-1);
  dwg.writeDouble(-1.0);
  // This flag tells the reader whether the fields of an own mesh follow. Without a type it is 0
  // and the next values are read straight after it.
  dwg.writeBoolean(type ? 1 : 0);
  if (type) {
    KRV_CMesh own;
    own.m_Type = type;
    own.m_Material = material;
    own.dwgOutFields(&dwg);
  }
  dwg.writeInt32(0);
  dwg.writeInt32(0);
  unsigned char byte = 0;
  dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
  dwg.writeInt32(KRV_CMeshPlaced::kEndMarker);
  // The filer stands at the end after writing, so it has to go back to the start before the mesh
  // can read.
  dwg.rewind();
  long version = 1200;
  // A fatal assertion in a helper leaves only the helper. If the read fails the test is marked as
  // failed, but the calling test still runs on with a partly filled mesh.
  ASSERT_EQ(mesh.dwgInFields(&dwg, nullptr, version), Acad::eOk);
}

// Stands in for the companion that decides whether two meshes are alike. It notes the arguments of
// the last call and returns a preset answer; the other overrides do nothing and exist to make the
// type concrete.
struct Companion : KRV_CMeshField2ARX {
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
  int likeMeshPlaced(const KRV_CMeshPlaced* mesh, const KRV_CMeshPlaced* other, bool ask) override
  {
    asked = ask;
    seen = {mesh, other};
    return answer;
  }
  int answer = 1;
  bool asked = false;
  std::pair<const KRV_CMeshPlaced*, const KRV_CMeshPlaced*> seen{nullptr, nullptr};
};

}  // namespace

TEST_F(MeshPlaced, NewMeshHasItsDefaults)
{
  const KRV_CMeshPlaced mesh;
  EXPECT_EQ(mesh.getDisplacement(), AcGeVector2d(0.0, 0.0));
  // The largest negative float stands for a size not yet set; the empty placeholder record below
  // carries the same value.
  EXPECT_EQ(mesh.getRealLength(), -3.4028234663852886e38);
  EXPECT_EQ(mesh.getRealWidth(), -3.4028234663852886e38);
  EXPECT_EQ(mesh.getMulti(), 1);
  EXPECT_EQ(mesh.getDrawBars(), 0);
  EXPECT_EQ(mesh.getShownAngle(), -1.0);
  EXPECT_EQ(mesh.getShownLength(), -1.0);
  EXPECT_EQ(mesh.getShownIndex(), -1);
  EXPECT_EQ(mesh.getGSMarker(), -1);
  EXPECT_EQ(mesh.getMesh(), nullptr);
  EXPECT_EQ(mesh.getMeshRow(), nullptr);
  EXPECT_FALSE(mesh.isExtract());
  EXPECT_EQ(mesh.getAddNumber(), 0);
  EXPECT_EQ(mesh.getRadius(), 0.0);
  EXPECT_FALSE(mesh.singleBarsDrawn());
  KRV_CMeshPlaced withBars;
  fill(withBars, L"", 1, 1, -1.0);
  EXPECT_TRUE(withBars.singleBarsDrawn());
}

TEST_F(MeshPlaced, CheckRaisesEachBrokenRuleAndPassesPlaceholders)
{
  KRV_CMeshPlaced broken;
  fill(broken, L"M1", -2, 2, 7.0);
  broken.check();
  // Without a row; with a negative multiplier, a bar switch of 2 and an
  // angle beyond a full turn.
  const std::vector<std::string> expected = {
      "m_Multiplicator >= 0", "m_pMeshRow", "m_DrawBars == Adesk::kTrue || m_DrawBars == Adesk::kFalse",
      "m_ShownAngle == -1. ||(m_ShownAngle >= 0. && m_ShownAngle <= M_2PI )"};
  // Comparing vectors also compares their order, so the rules must be raised in this sequence. The
  // texts are the checked conditions themselves: rewording a condition in check() means changing
  // it here too.
  EXPECT_EQ(g_asserts, expected);

  // An empty placeholder: no sizes, multiplier -1, no label, no text.
  g_asserts.clear();
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  dwg.writeVector2d(AcGeVector2d());
  dwg.writeDouble(-3.4028234663852886e38);
  dwg.writeDouble(-3.4028234663852886e38);
  dwg.writeString(L"");
  dwg.writeInt32(-1);
  dwg.writeString(L"");
  // A switch of 3 would break the rule that the mesh above broke with 2, and this mesh has no row
  // either. The empty list below therefore shows that a placeholder is exempt from both rules.
  dwg.writeBoolean(3);
  dwg.writeDouble(-1.0);
  dwg.writeInt16(-1);
  dwg.writeDouble(-1.0);
  dwg.writeBoolean(0);
  dwg.writeInt32(0);
  dwg.writeInt32(0);
  unsigned char byte = 0;
  dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
  dwg.writeInt32(KRV_CMeshPlaced::kEndMarker);
  dwg.rewind();
  KRV_CMeshPlaced placeholder;
  long version = 1200;
  ASSERT_EQ(placeholder.dwgInFields(&dwg, nullptr, version), Acad::eOk);
  placeholder.check();
  EXPECT_TRUE(g_asserts.empty());

  // Switched off, nothing is checked.
  DebugCheckActive = 0;
  // This mesh still breaks four rules, so an empty list can only come from the switch. The switch
  // is global and must go back to 1, or later checks would stay silent.
  broken.check();
  DebugCheckActive = 1;
  EXPECT_TRUE(g_asserts.empty());
}

TEST_F(MeshPlaced, EraseLeavesAndUnerasJoinsThePositionManager)
{
  KRV_CPM<KRV_CMeshBarBase>* manager = krv_getPM();
  KRV_CMeshPlaced unlabelled;
  // The argument 0 means un-erase and 1 means erase. Without a label there is no position to join,
  // so the manager stays empty.
  EXPECT_EQ(unlabelled.subErase(0), Acad::eOk);
  EXPECT_EQ(manager->positions().size(), 0u);

  // On the heap because the test has to destroy it midway, while it is still registered.
  auto* mesh = new KRV_CMeshPlaced;
  fill(*mesh, L"M4", 1, 0, -1.0);
  KRV_CMeshPlaced other;
  fill(other, L"M4", 1, 0, -1.0);
  // Erasing a mesh the manager does not hold changes nothing.
  EXPECT_EQ(mesh->subErase(1), Acad::eOk);
  EXPECT_EQ(mesh->subErase(0), Acad::eOk);
  EXPECT_TRUE(manager->contains(mesh));
  EXPECT_EQ(other.subErase(0), Acad::eOk);
  EXPECT_EQ(mesh->subErase(1), Acad::eOk);
  EXPECT_FALSE(manager->contains(mesh));
  // Both meshes share the position M4. Erasing one takes out that object and leaves the other
  // under the label.
  EXPECT_TRUE(manager->contains(&other));

  // A mesh destroyed while registered leaves the manager, even under a
  // label it no longer carries.
  EXPECT_EQ(mesh->subErase(0), Acad::eOk);
  // The mesh was registered as M4 and now carries M9, with the blanks around it trimmed. A removal
  // that looked only under the current label would miss it and leave a dangling pointer in the
  // manager.
  mesh->setLabel(L"  M9 ");
  EXPECT_EQ(mesh->getLabel(), CString(L"M9"));
  // Set just before the delete so that the 0 read afterwards shows the flag does not survive the
  // mesh's destruction.
  KRV_CMeshPlaced::setAskForLike(1);
  delete mesh;
  EXPECT_EQ(KRV_CMeshPlaced::getAskForLike(), 0);
  ASSERT_EQ(manager->positions().count(CString(L"M4")), 1u);
  EXPECT_EQ(manager->positions().at(CString(L"M4")).size(), 1u);
  EXPECT_EQ(other.subErase(1), Acad::eOk);
  // When its last mesh leaves, the label's entry goes too, rather than staying behind as an empty
  // list.
  EXPECT_TRUE(manager->positions().empty());
}

TEST_F(MeshPlaced, LikenessIsTheCompanionsDecision)
{
  KRV_CMeshPlaced a, b;
  // With no companion installed nobody can decide, and the answer is no.
  EXPECT_FALSE(a.like(b, true));
  Companion companion;
  krv::reinf::CompanionExtensions::meshField = &companion;
  EXPECT_TRUE(a.like(b, true));
  EXPECT_TRUE(companion.asked);
  EXPECT_EQ(companion.seen.first, &a);
  EXPECT_EQ(companion.seen.second, &b);
  // The answer is not taken as a plain truth value: 1 means alike, while 2 is non-zero and still
  // counts as not alike.
  companion.answer = 2;
  EXPECT_FALSE(a.like(b, false));
  // Through the common interface the other object answers.
  companion.answer = 1;
  const KRV_CMeshBarBase& base = b;
  // The overload for the base type passes the question on to its argument, so the companion sees b
  // first, the reverse of the direct call.
  EXPECT_TRUE(a.like(base, false));
  EXPECT_EQ(companion.seen.first, &b);
  // The companion lives on this test's stack, so the global pointer must be cleared before it goes
  // out of scope.
  krv::reinf::CompanionExtensions::meshField = nullptr;
}

TEST_F(MeshPlaced, EqualMeshesShareTypeMaterialAndSizeWithinTheTolerances)
{
  // The drawing's equality tolerances are 1 hundredth each.
  struct Case {
    const wchar_t* type;
    const wchar_t* material;
    double length;
    double width;
    bool equal;
  };
  // The relative deviation decides here: 0.3 of 4000 is 0.000075 and passes, while 1 of 4000 and
  // 0.5 of 2000 are both 0.00025 and fail.
  const Case cases[] = {
      {L"Q257A", L"B500A", 4000.0, 2000.0, true},
      {L"Q257A", L"", 4000.0, 2000.0, true},  // an empty material matches
      {L"Q257A", L"B500B", 4000.0, 2000.0, false},
      {L"q257a", L"B500A", 4000.0, 2000.0, false},  // names are case-sensitive
      {L"Q257A", L"B500A", 4000.3, 2000.0, true},   // within the relative tolerance
      {L"Q257A", L"B500A", 4001.0, 2000.0, false},
      {L"Q257A", L"B500A", 4000.0, 2000.5, false},
  };
  KRV_CMeshPlaced pattern;
  fill(pattern, L"M1", 1, 0, -1.0, 4000.0, 2000.0, L"Q257A", L"B500A");
  for (const Case& c : cases) {
    KRV_CMeshPlaced other;
    // The label differs from the pattern's M1 on purpose: it plays no part in equality.
    fill(other, L"M2", 1, 0, -1.0, c.length, c.width, c.type, c.material);
    EXPECT_EQ(pattern == other, c.equal) << c.type << " " << c.material << " " << c.length << " " << c.width;
    EXPECT_EQ(pattern != other, !c.equal);
    const KRV_CMeshBarBase& base = other;
    EXPECT_EQ(pattern == base, c.equal);
  }
  // Wider tolerances of the drawing apply at once.
  KRV_CMeshParam::instanceNc(nullptr)->setTolEqLong(200.0);
  KRV_CMeshPlaced longer;
  fill(longer, L"M3", 1, 0, -1.0, 4001.0, 2000.0, L"Q257A", L"B500A");
  EXPECT_TRUE(pattern == longer);
}

TEST_F(MeshPlaced, MinimalChangeSizeGrowsOnlyWithinTheSimilarityTolerances)
{
  KRV_CMeshParam* param = KRV_CMeshParam::instanceNc(nullptr);
  param->setTolSimLong(50.0);   // half a unit
  param->setTolSimCross(20.0);  // a fifth
  KRV_CMeshPlaced mesh;
  fill(mesh, L"M1", 1, 0, -1.0, 4000.0, 2000.0);
  EXPECT_EQ(mesh.minimalChangeSize(4000.0, 2000.0), 1);
  // 0.6 exceeds the 0.5 allowed lengthwise, and in the next call 0.3 exceeds the 0.2 allowed
  // crosswise. A refused call must leave both sizes as they were.
  EXPECT_EQ(mesh.minimalChangeSize(4000.6, 2000.0), 0);
  EXPECT_EQ(mesh.minimalChangeSize(4000.0, 2000.3), 0);
  EXPECT_EQ(mesh.getRealLength(), 4000.0);
  EXPECT_EQ(mesh.getRealWidth(), 2000.0);
  // A deviation of exactly 0.5 is still accepted, so the limit is inclusive. Both new sizes are
  // exact in binary, which lets the results be compared without a tolerance.
  EXPECT_EQ(mesh.minimalChangeSize(4000.5, 2000.125), 1);
  EXPECT_EQ(mesh.getRealLength(), 4000.5);
  EXPECT_EQ(mesh.getRealWidth(), 2000.125);
}

TEST_F(MeshPlaced, ListingNamesEveryValue)
{
  KRV_CMeshPlaced mesh;
  fill(mesh, L"M7", 2, 0, -1.0);
  KRV_COStream stream;
  stream << mesh;
  // Copied into a string of its own, so it can still be compared after the stream's del().
  const std::wstring text = stream.getStr();
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // listing begins with a line break.
  EXPECT_EQ(text.rfind(L"\n", 0), 0u);
  for (const wchar_t* part : {L":         ", L"4000", L"2000", L":           \"M7\"", L":      2", L"\nText:               "})
    EXPECT_NE(text.find(part), std::wstring::npos) << part;
  stream.del();
  // Through the common interface a placed mesh lists the same.
  KRV_COStream common;
  common << static_cast<const KRV_CMeshBarBase&>(mesh);
  EXPECT_EQ(std::wstring(common.getStr()), text);
  common.del();
}

// Runs without the database fixture, so it registers the assertion handler itself and has to
// unregister it again.
TEST(MeshRwPlData, DefaultsCheckAndFilingByOwnerVersion)
{
  std::vector<std::string> asserts;
  g_asserts.clear();
  krv::smartassert::SmartAssert::regHandlerFn(recordAssert);
  KRV_CMeshRwPlData data;
  EXPECT_EQ(data.getMBView(), KRV_CNBEnums::kUndefined);
  EXPECT_EQ(data.getLocationMB(), 0.5);
  EXPECT_EQ(data.getLocationDist(), 0.0);
  EXPECT_EQ(data.getLocationAngle(), 0.0);
  EXPECT_EQ(data.getDistLabel(), -3.4028234663852886e38);
  data.check();
  EXPECT_TRUE(g_asserts.empty());

  data.setMBView(static_cast<KRV_CNBEnums::MBView>(-1));
  // A full turn is already out of range here, whereas the shown angle of a placed mesh may reach
  // it. Together with the view of -1 that makes two broken rules.
  data.setLocationAngle(6.283185307179586);
  data.check();
  EXPECT_EQ(g_asserts.size(), 2u);
  krv::smartassert::SmartAssert::unregHandlerFn(recordAssert);

  data.setMBView(KRV_CNBEnums::kPosType);
  data.setLocationMB(0.7);
  data.setLocationDist(3.0);
  data.setLocationAngle(2.0);
  data.setDistLabel(11.0);
  plat::MemoryDwgFiler dwg;
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(data.dwgOutFields(&dwg), Acad::eOk);
  ASSERT_EQ(data.dxfOutFields(&dxf), Acad::eOk);
  // Group code 90 holds a 32-bit integer, the view, and 40 a double. The four doubles share one
  // code, so only their order tells them apart.
  const std::vector<int> codes = {90, 40, 40, 40, 40};
  ASSERT_EQ(dxf.items().size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(dxf.items()[i].code, codes[i]);
  for (int form = 0; form < 2; ++form) {
    dwg.rewind();
    dxf.rewindFiler();
    KRV_CMeshRwPlData read;
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, 1200) : read.dxfInFields(&dxf, 1200), Acad::eOk);
    EXPECT_EQ(read.getMBView(), KRV_CNBEnums::kPosType);
    EXPECT_EQ(read.getLocationMB(), 0.7);
    EXPECT_EQ(read.getLocationDist(), 3.0);
    EXPECT_EQ(read.getLocationAngle(), 2.0);
    EXPECT_EQ(read.getDistLabel(), 11.0);
  }
  // An owner before 109 stored three values.
  plat::MemoryDwgFiler old;
  old.writeInt32(KRV_CNBEnums::kOnlyPos);
  old.writeDouble(0.1);
  // The third old value is the label distance, not the location distance that comes third among
  // the current doubles. The reader must skip the fields it lacks, which keep their default of 0.
  old.writeDouble(22.0);
  old.rewind();
  KRV_CMeshRwPlData read;
  ASSERT_EQ(read.dwgInFields(&old, 108), Acad::eOk);
  EXPECT_EQ(read.getMBView(), KRV_CNBEnums::kOnlyPos);
  EXPECT_EQ(read.getLocationMB(), 0.1);
  EXPECT_EQ(read.getLocationDist(), 0.0);
  EXPECT_EQ(read.getDistLabel(), 22.0);
}

TEST_F(MeshPlaced, PlacingStoresWhatIsGivenAndResizingLeavesThePositionManager)
{
  KRV_CMeshPlaced mesh;
  fill(mesh, L"M5", 1, 0, -1.0);
  ASSERT_EQ(mesh.subErase(0), Acad::eOk);
  KRV_CPM<KRV_CMeshBarBase>* manager = krv_getPM();
  ASSERT_TRUE(manager->contains(&mesh));

  // The same size and label values alone keep the mesh registered.
  const double sameLength = 4000.0, location = 0.8, angle = 1.5;
  const AcGeVector2d offset(7.0, 8.0);
  // A null pointer means "leave as it is". The length is given but equals the stored 4000, so it
  // does not count as a resize.
  mesh.initGeoPL(&offset, &sameLength, nullptr, &location, nullptr, nullptr, &angle);
  EXPECT_TRUE(manager->contains(&mesh));
  EXPECT_EQ(mesh.getDisplacement(), offset);
  EXPECT_EQ(mesh.getRealWidth(), 2000.0);
  EXPECT_EQ(mesh.getPlDataId().getLocationMB(), 0.8);
  EXPECT_EQ(mesh.getPlDataId().getLocationAngle(), 1.5);
  EXPECT_EQ(mesh.getPlDataId().getLocationDist(), 0.0);

  const double width = 1800.0, distLabel = 3.0, distance = 4.0;
  // The width changes from 2000 to 1800, which takes the mesh out of its position, since meshes
  // sharing one are expected to match in size.
  mesh.initGeoPL(nullptr, nullptr, &width, nullptr, &distLabel, &distance, nullptr);
  EXPECT_FALSE(manager->contains(&mesh));
  EXPECT_EQ(mesh.getRealWidth(), 1800.0);
  EXPECT_EQ(mesh.getRealLength(), 4000.0);
  EXPECT_EQ(mesh.getDisplacement(), offset);
  EXPECT_EQ(mesh.getPlDataId().getDistLabel(), 3.0);
  EXPECT_EQ(mesh.getPlDataId().getLocationDist(), 4.0);
  EXPECT_EQ(mesh.getPlDataId().getLocationMB(), 0.8);
}
