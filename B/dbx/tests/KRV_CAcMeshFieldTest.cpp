/*
 * Tests a mesh field's defaults, rule checks, statics, per-viewport label distances, geometry and
 * behaviour inside a drawing. Tests mostly write the field's members directly through an access
 * struct and then call the public methods that read them. Failed checks do not stop a test; their
 * condition texts collect in one shared list, which the tests compare and clear between phases.
 * The companion extension is a class-wide pointer, so tests that set it to a local object set it
 * back to null before they end.
 */
#include "KRV_CAcMeshField.h"

#include "KRV_CDrawingMesh.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CPolyMeshTestSupport.h"
#include "krvb_globals.h"

#include "AssertingDbTestSupport.h"
#include "SmartAssert.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "krv_dbhelpers.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

// The run-time state a field gets from its record and its editing, which
// are not part of these tests.
struct KRV_CAcMeshFieldTestAccess {
  // These accessors hand out references, or a pointer to the first element for arrays, so an
  // assignment lands in the field itself. That allows values which break its rules, as the check
  // tests need.
  static int& meshView(KRV_CAcMeshField& f) { return f.m_MeshView; }
  static int& sideView(KRV_CAcMeshField& f) { return f.m_SideView; }
  static double& width(KRV_CAcMeshField& f) { return f.m_Width; }
  static double& length(KRV_CAcMeshField& f) { return f.m_Length; }
  static double& angle(KRV_CAcMeshField& f) { return f.m_Angle; }
  static double& radius(KRV_CAcMeshField& f) { return f.m_Radius; }
  static double& nm(KRV_CAcMeshField& f) { return f.m_nmCorrection; }
  static double* sizeMBMPOS(KRV_CAcMeshField& f) { return f.m_SizeMBMPOS; }
  static double& distBothSides(KRV_CAcMeshField& f) { return f.m_DistBothSides; }
  static AcGePoint3d& ptInsert(KRV_CAcMeshField& f) { return f.m_PtInsert; }
  static int& isAStirrup(KRV_CAcMeshField& f) { return f.m_IsAStirrup; }
  static int& rectangular(KRV_CAcMeshField& f) { return f.m_Rectangular; }
  static KRV_CMesh& mesh(KRV_CAcMeshField& f) { return f.m_Mesh; }
  static std::vector<KRV_CMPOSArrow>& arrows(KRV_CAcMeshField& f) { return f.m_Arrows4MPOS; }
  static std::vector<AcGeVector3d>& lapLengthVecs(KRV_CAcMeshField& f) { return f.m_LapLengthVecs; }
  static short& multArea(KRV_CAcMeshField& f) { return f.m_MultArea; }
  static short& mfdt(KRV_CAcMeshField& f) { return f.m_MFDT; }
  static short& nrMPOS(KRV_CAcMeshField& f) { return f.m_NrMPOS; }
  static double& bsdbr(KRV_CAcMeshField& f) { return f.m_BSdbr; }
  static int& sizeChanged(KRV_CAcMeshField& f) { return f.m_SizeChanged; }
  static Adesk::Boolean& drawFrame(KRV_CAcMeshField& f) { return f.m_DrawFrame; }
  static Adesk::Boolean& drawZMDim(KRV_CAcMeshField& f) { return f.m_DrawZMDim; }
  static double& oldWidth(KRV_CAcMeshField& f) { return f.m_OldWidth; }
  static double& oldLength(KRV_CAcMeshField& f) { return f.m_OldLength; }
  static int& kindOfBlock(KRV_CAcMeshField& f) { return f.m_KindOfBlock; }
  static int& drawExcess(KRV_CAcMeshField& f) { return f.m_DrawExcessSeparatly; }
  static int& displace2nd(KRV_CAcMeshField& f) { return f.m_Displace2nd; }
  static int* layout(KRV_CAcMeshField& f) { return f.m_Layout; }
  static KRV_CDrawingMesh*& drawingMesh(KRV_CAcMeshField& f) { return f.m_pDrawingMesh; }
};

namespace {

using Access = KRV_CAcMeshFieldTestAccess;

// An alias of the support code's list, not a copy: clearing it here empties the list that failed
// checks are recorded in.
std::vector<std::string>& g_asserts = assertingdb::asserts();
using assertingdb::recordAssert;

using MeshField = AssertingDbTest;

// Answers a label request with 42.0 and 7, values the field does not give by itself in these
// tests, and counts the requests. A test can thus tell whether a distance came from here or from
// the viewport's memory.
struct Companion : KRV_CMeshField2ARX {
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
  int getDistLabel(const KRV_CAcMeshField*, const std::vector<AcGePoint3d>&, double& dist,
                   const AcGiCommonDraw*) override
  {
    ++calls;
    dist = 42.0;
    return 7;
  }
  int calls = 0;
};

void expectPoints(const std::vector<AcGePoint3d>& pts, const std::vector<AcGePoint3d>& expected, const char* what)
{
  // An ASSERT leaves only this helper, not the calling test. It keeps the loop from reading past
  // the shorter vector; the failure is still recorded.
  ASSERT_EQ(pts.size(), expected.size());
  for (std::size_t i = 0; i < pts.size(); ++i)
    EXPECT_TRUE(pts[i].isEqualTo(expected[i], AcGeTol())) << what << " p" << i << " " << pts[i].x << ","
                                                          << pts[i].y << "," << pts[i].z;
}

}  // namespace

TEST_F(MeshField, NewFieldHasItsDefaultsAndPassesItsCheck)
{
  KRV_CAcMeshField field;
  ASSERT_EQ(field.numVerts(), 2u);
  for (unsigned i = 0; i < 2; ++i) {
    AcGePoint2d pt;
    ASSERT_EQ(field.getPointAt(i, pt), Acad::eOk);
    EXPECT_EQ(pt, AcGePoint2d(0.0, 0.0));
  }
  EXPECT_EQ(field.normal(), AcGeVector3d(0.0, 0.0, 1.0));
  EXPECT_EQ(field.getLayout(0), KRV_CAcMeshField::kLayoutNotDefined);
  EXPECT_EQ(field.getLayout(1), KRV_CAcMeshField::kLayoutNotDefined);
  EXPECT_EQ(field.getMFDT(), -1);
  // The value -FLT_MAX stands for unset; the field's check accepts it beside values from zero
  // upwards, just as it accepts -1 for m_MFDT.
  EXPECT_EQ(Access::bsdbr(field), -FLT_MAX);
  EXPECT_EQ(field.getNmCorrect(), 1.0);
  EXPECT_EQ(field.getSideView(), 1);
  EXPECT_EQ(field.isRectangular(), 1);
  EXPECT_EQ(field.getMesh().getType(), CString());
  EXPECT_EQ(field.getMinLapLength(0), field.getMesh().getLapLength(0));
  EXPECT_EQ(field.getMinLapLength(1), field.getMesh().getLapLength(1));
  EXPECT_FALSE(field.isAStirrup());
  EXPECT_EQ(field.getDrawingMeshNc(), nullptr);
  field.check();
  // Only the unfilled mesh type fails its own check.
  EXPECT_EQ(g_asserts.size(), 7u);
  EXPECT_EQ(g_asserts.front(), "m_Type.GetLength() > 0");
  // The field frees its drawing mesh.
  Access::drawingMesh(field) = new KRV_CDrawingMesh(&field);
}

TEST_F(MeshField, CompanionFillsTheMeshTypeAndItsLapLengths)
{
  // Fills in what a plain field leaves empty: a type name, sizes, steel areas and lap lengths. A
  // missing type name becomes a question mark, so the name is never empty.
  struct Filling : Companion {
    void initMesh(KRV_CMesh* mesh, const CString* type, const CString*, const double*, const double*) override
    {
      mesh->m_Type = type ? *type : CString(L"?");
      mesh->m_MaxLength = 6000.0;
      mesh->m_MaxWidth = 2300.0;
      mesh->m_As[0] = 2.57;
      mesh->m_As[1] = 1.0;
      mesh->m_LapLength[0] = 400.0;
      mesh->m_LapLength[1] = 250.0;
    }
  } companion;
  // The companion is needed only while the constructor runs, because that is where the mesh gets
  // filled. Everything asserted afterwards comes from values the field holds itself.
  KRV_CAcMeshField::setProtExt(&companion);
  const CString type(L"Q257A");
  KRV_CAcMeshField field(&type);
  KRV_CAcMeshField::setProtExt(nullptr);
  EXPECT_EQ(field.getMesh().getType(), type);
  EXPECT_EQ(field.getMinLapLength(0), 400.0);
  EXPECT_EQ(field.getMinLapLength(1), 250.0);
  field.check();
  EXPECT_TRUE(g_asserts.empty());
}

TEST_F(MeshField, ClassIsRegisteredOnceUnderItsNames)
{
  KRV_CAcMeshField::rxInit();
  AcRxClass* const first = KRV_CAcMeshField::desc();
  // A second registration must leave the class descriptor in place; a new one would break the
  // pointer comparison below and any descriptor pointer kept from before.
  KRV_CAcMeshField::rxInit();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(KRV_CAcMeshField::desc(), first);
  EXPECT_EQ(std::wstring(first->name()), L"KRV_CAcMeshField");
  EXPECT_EQ(std::wstring(first->dxfName()), L"KRV_B_REINFORCEMENT_MESH");
  EXPECT_EQ(std::wstring(first->appName()), L"DIZAZAVU_ZAR");
  EXPECT_EQ(first->myParent(), AcDbPolyline::desc());
  // The object made through the descriptor belongs to the caller, hence the delete at the end.
  AcRxObject* made = first->create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), first);
  EXPECT_TRUE(made->isKindOf(AcDbPolyline::desc()));
  EXPECT_EQ(static_cast<KRV_CAcMeshField*>(made)->numVerts(), 2u);
  delete made;
}

TEST_F(MeshField, CheckRaisesEachBrokenRuleInOrder)
{
  KRV_CAcMeshField field;
  // Each of these writes breaks one rule, and the expected texts follow the order in which the
  // check tests them. The angle 7.0 lies just above a full turn of about 6.283.
  Access::angle(field) = 7.0;
  Access::multArea(field) = -1;
  Access::nm(field) = 0.0;
  Access::mfdt(field) = 0;
  Access::nrMPOS(field) = -2;
  Access::bsdbr(field) = -5.0;
  // The arrow itself is not at fault; arrows are allowed only in the mesh-position view, and this
  // field is in another one.
  Access::arrows(field).push_back(KRV_CMPOSArrow{1.0, 0.0});
  Access::sizeChanged(field) = -1;
  Access::drawFrame(field) = 2;
  Access::drawZMDim(field) = 3;
  Access::oldWidth(field) = -1.0;
  // NaN compares false with everything, so the rule m_OldLength >= 0. fails for it as it does for
  // a negative number.
  Access::oldLength(field) = std::nan("");
  Access::kindOfBlock(field) = 2;
  Access::drawExcess(field) = -1;
  Access::displace2nd(field) = 3;
  // Both entries are outside the accepted layouts. The check tests them one by one with the same
  // condition text, so that text is recorded twice.
  Access::layout(field)[0] = 14;
  Access::layout(field)[1] = -1;
  field.check();
  const std::vector<std::string> head = {
      "m_Angle >= -GL_EPS && m_Angle < M_2PI + GL_EPS",
      "m_MultArea >= 0",
      "m_nmCorrection > 0.",
      "m_MFDT == 1 || m_MFDT == 2 || m_MFDT == -1",
      "m_NrMPOS >= 0",
      "m_BSdbr >= 0. || EQUAL(m_BSdbr,-FLT_MAX, GL_EPS)",
      "!m_Arrows4MPOS.size() || m_MeshView == KRV_CNBEnums::kMPOS",
      "m_SizeChanged == TRUE || m_SizeChanged == FALSE",
      "m_DrawFrame == Adesk::kTrue || m_DrawFrame == Adesk::kFalse",
      "m_DrawZMDim == Adesk::kTrue || m_DrawZMDim == Adesk::kFalse",
      "m_OldWidth >= 0.",
      "m_OldLength >= 0.",
      "m_KindOfBlock == KRV_CNBEnums::kNoBlock || m_KindOfBlock == KRV_CNBEnums::kStdBlock",
      "m_DrawExcessSeparatly == TRUE || m_DrawExcessSeparatly == FALSE",
  };
  // Makes sure there are three entries after the head, so that the indexes n - 3 to n - 1 below
  // are valid and do not overlap it.
  ASSERT_GE(g_asserts.size(), head.size() + 3);
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(g_asserts[i], head[i]) << i;
  // The mesh type's own check (an unnamed type) comes before the last three.
  const std::size_t n = g_asserts.size();
  // Calling rfind with position 0 tests for a prefix; only the start of these long conditions is
  // compared.
  EXPECT_EQ(g_asserts[n - 3].rfind("m_Displace2nd == KRV_CNBEnums::kInX", 0), 0u);
  EXPECT_EQ(g_asserts[n - 2].rfind("m_Layout[i] == kNotCovered_X_Meshes_LapFix", 0), 0u);
  EXPECT_EQ(g_asserts[n - 1], g_asserts[n - 2]);

  // Lap-length vectors in the mesh-position view.
  KRV_CAcMeshField mpos;
  // This needs a second field: arrows break their rule outside the mesh-position view, lap-length
  // vectors break theirs inside it, so one field cannot show both.
  Access::meshView(mpos) = KRV_CNBEnums::kMPOS;
  Access::lapLengthVecs(mpos).push_back(AcGeVector3d(1.0, 0.0, 0.0));
  g_asserts.clear();
  mpos.check();
  ASSERT_FALSE(g_asserts.empty());
  EXPECT_EQ(g_asserts[0], "!m_LapLengthVecs.size()|| m_MeshView != KRV_CNBEnums::kMPOS");
}

TEST_F(MeshField, CheckEndsWithTheOutlineRecord)
{
  // An outline record with a negative minimal width and a hole left open.
  AcDbPolyline hole;
  // The vertices are (0,0), (1,1) and (2,4), and the polyline is never closed, which is what the
  // record's last rule rejects.
  for (unsigned i = 0; i < 3; ++i) hole.addVertexAt(i, AcGePoint2d(i, i * i));
  polymeshtest::Values bad;
  // Only the first value breaks a rule: -0.5 is neither zero or more nor the -1 that is also
  // accepted. The 2.0 passes.
  bad.minimalSize.set(-0.5, 2.0);
  KRV_CAcMeshField field;
  polymeshtest::makeRecord(field.getPolyMeshDataNc(), {&hole}, bad);
  // What the field's own rules find (its mesh type is unnamed), then the
  // record's.
  KRV_CAcMeshField plain;
  g_asserts.clear();
  plain.check();
  // Taking the list of an untouched field as the base avoids spelling out the mesh's own
  // conditions. Comparing whole lists then proves that the record adds exactly two entries and
  // that they come last.
  std::vector<std::string> expected = g_asserts;
  expected.push_back("m_MinimalSize[X] >= 0. || EQUAL ( m_MinimalSize[X],-1., GL_EPS )");
  expected.push_back("pPoly && pPoly->isClosed()");
  g_asserts.clear();
  field.check();
  EXPECT_EQ(g_asserts, expected);
}

TEST_F(MeshField, StaticsAreThoseOfTheModule)
{
  KRV_CAcMeshField::setLoadComplete(1);
  EXPECT_EQ(krv::reinf::MeshFieldStatics::getLoadComplete(), 1);
  // The first pair wrote through the field class and read through the module; this one goes the
  // other way, so both must share one storage. The flag is put back afterwards.
  krv::reinf::MeshFieldStatics::setBEditActive(1);
  EXPECT_EQ(KRV_CAcMeshField::getBEditActive(), 1);
  krv::reinf::MeshFieldStatics::setBEditActive(0);
  KRV_CAcMeshField::getStaticVisibleLabels().insert(L"M1");
  EXPECT_EQ(krv::reinf::MeshFieldStatics::getStaticVisibleLabels().count(L"M1"), 1u);
  // The label set outlives the test, so the entry is removed again.
  KRV_CAcMeshField::getStaticVisibleLabels().clear();
  Companion companion;
  KRV_CAcMeshField::setProtExt(&companion);
  EXPECT_EQ(krv::reinf::CompanionExtensions::meshField, &companion);
  KRV_CAcMeshField::setProtExt(nullptr);
  EXPECT_EQ(KRV_CAcMeshField::getProtExt(), nullptr);
}

TEST_F(MeshField, ViewportRecordChecksAndRoundTrips)
{
  KRV_CMeshFieldData data;
  EXPECT_EQ(data.m_DistLabelMem[0], -FLT_MAX);
  EXPECT_EQ(data.m_DistLabelMem[1], -FLT_MAX);
  data.check();
  EXPECT_TRUE(g_asserts.empty());
  data.m_DistLabelMem[1] = std::nan("");
  data.check();
  EXPECT_EQ(g_asserts, std::vector<std::string>{"krvDBGChk(m_DistLabelMem[1])"});

  // Both numbers are exact in binary, so they can be compared for equality after the round trip,
  // and they differ, so swapped slots would show.
  data.m_DistLabelMem[0] = 12.5;
  data.m_DistLabelMem[1] = -3.25;
  plat::MemoryDwgFiler dwg;
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(data.dwgOutFields(&dwg), Acad::eOk);
  ASSERT_EQ(data.dxfOutFields(&dxf), Acad::eOk);
  ASSERT_EQ(dxf.items().size(), 2u);
  EXPECT_EQ(dxf.items()[0].code, 40);
  EXPECT_EQ(dxf.items()[1].code, 40);
  // Pass 0 reads the DWG form and pass 1 the DXF form, each into a fresh record whose slots start
  // at -FLT_MAX.
  for (int form = 0; form < 2; ++form) {
    dwg.rewind();
    dxf.rewindFiler();
    KRV_CMeshFieldData read;
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, 1200) : read.dxfInFields(&dxf, 1200), Acad::eOk);
    EXPECT_EQ(read.m_DistLabelMem[0], 12.5) << form;
    EXPECT_EQ(read.m_DistLabelMem[1], -3.25) << form;
  }
}

TEST_F(MeshField, LabelDistanceAlternatesBetweenTheRememberedOnes)
{
  KRV_CAcMeshField field;
  const std::vector<AcGePoint3d> pts(4);
  double dist = -FLT_MAX;
  // Nothing remembered and no extension: the distance stays unset.
  EXPECT_EQ(field.getDistLabel(pts, dist, nullptr), 1);
  EXPECT_EQ(dist, -FLT_MAX);

  KRV_CAcMeshField other;
  // The null viewport selects the record that the calls below, which also pass null, will read.
  KRV_CMeshFieldData& record = other.getMeshFieldDataNc(nullptr);
  record.m_DistLabelMem[0] = 10.0;
  record.m_DistLabelMem[1] = 20.0;
  // The distance is input as well as output: -FLT_MAX asks for one. Without this reset the result
  // of an earlier call would count as a distance given and be kept.
  dist = -FLT_MAX;
  // Every call moves on one slot, used or not. The calls on this field go slot 0 (10), slot 1
  // (20), slot 0 (5 kept), then the toggle passes slot 1, slot 0 (10), and last slot 1 (20).
  EXPECT_EQ(other.getDistLabel(pts, dist, nullptr), 1);
  EXPECT_EQ(dist, 10.0);
  dist = -FLT_MAX;
  other.getDistLabel(pts, dist, nullptr);
  EXPECT_EQ(dist, 20.0);
  // A distance given is kept.
  dist = 5.0;
  other.getDistLabel(pts, dist, nullptr);
  EXPECT_EQ(dist, 5.0);
  // That call read slot 0 (and kept the distance given); a toggle skips
  // slot 1, so slot 0 comes again.
  other.toggleActualDistLabel();
  dist = -FLT_MAX;
  other.getDistLabel(pts, dist, nullptr);
  EXPECT_EQ(dist, 10.0);

  // The extension computes what the viewport does not remember.
  Companion companion;
  KRV_CAcMeshField::setProtExt(&companion);
  dist = -FLT_MAX;
  EXPECT_EQ(field.getDistLabel(pts, dist, nullptr), 7);
  EXPECT_EQ(dist, 42.0);
  dist = -FLT_MAX;
  EXPECT_EQ(other.getDistLabel(pts, dist, nullptr), 1);
  EXPECT_EQ(dist, 20.0);
  // Only the field without remembered distances asked the extension; the other one was answered
  // from its record although the extension was set.
  EXPECT_EQ(companion.calls, 1);
  KRV_CAcMeshField::setProtExt(nullptr);
}

TEST_F(MeshField, CornerPointsFollowTheView)
{
  KRV_CAcMeshField field;
  Access::width(field) = 2.0;
  Access::length(field) = 5.0;
  Access::ptInsert(field) = AcGePoint3d(10.0, 20.0, 0.0);
  Access::nm(field) = 2.0;
  std::vector<AcGePoint3d> pts(4);

  // Plan view, turned by a quarter: the width runs along y, the length
  // along -x; the correction doubles both.
  Access::angle(field) = M_PI / 2.0;
  EXPECT_EQ(field.getCornerPts(pts, 1, nullptr, 0), 1);
  // Width 2 times correction 2 gives 4, so y runs from 20 to 24; length 5 times 2 gives 10, so x
  // runs from 10 down to 0.
  expectPoints(pts, {{10, 20, 0}, {10, 24, 0}, {0, 24, 0}, {0, 20, 0}}, "plan");
  // A factor passed in replaces the field's correction instead of multiplying it: 2 * 0.5 = 1
  // gives y 21 and 5 * 0.5 = 2.5 gives x 7.5.
  double factor = 0.5;
  field.getCornerPts(pts, 1, &factor, 0);
  expectPoints(pts, {{10, 20, 0}, {10, 21, 0}, {7.5, 21, 0}, {7.5, 20, 0}}, "plan with factor");
  Access::angle(field) = 0.0;

  // Flat side views: a segment along the width, or along the length.
  Access::meshView(field) = 2;
  // These two calls pass 0 as second argument and expect the plain sizes, though the correction is
  // still 2: 10 + 2 = 12 here and 20 + 5 = 25 below. Four points are still filled, so corners of
  // the flat segment coincide.
  field.getCornerPts(pts, 0, nullptr, 0);
  expectPoints(pts, {{10, 20, 0}, {12, 20, 0}, {12, 20, 0}, {10, 20, 0}}, "side view 1");
  Access::sideView(field) = 0;
  field.getCornerPts(pts, 0, nullptr, 0);
  expectPoints(pts, {{10, 20, 0}, {10, 25, 0}, {10, 25, 0}, {10, 25, 0}}, "side view 0");

  // Mesh-position view: centred, correction ignored, default box sizes.
  Access::meshView(field) = KRV_CNBEnums::kMPOS;
  field.getCornerPts(pts, 1, nullptr, 0);
  // The insertion point (10, 20) is the centre of a box of 0.6 by 0.4, giving 10 ± 0.3 and 20 ±
  // 0.2. The field's width and length play no part.
  expectPoints(pts, {{9.7, 19.8, 0}, {10.3, 19.8, 0}, {10.3, 20.2, 0}, {9.7, 20.2, 0}}, "mpos");

  // Other views leave the points.
  Access::meshView(field) = 4;
  const std::vector<AcGePoint3d> before = pts;
  field.getCornerPts(pts, 1, nullptr, 0);
  expectPoints(pts, before, "view 4");

  // Both sides: shifted across by the distance, scaled by the correction.
  Access::distBothSides(field) = 1.5;
  Access::sideView(field) = 1;
  std::vector<AcGePoint3d> sides = {{0, 0, 0}, {1, 0, 0}};
  field.bothSidesPts(sides);
  // The shift is 1.5 * 2 = 3 towards negative y, applied in place to however many points the
  // vector holds, here two.
  expectPoints(sides, {{0, -3, 0}, {1, -3, 0}}, "both sides");
}

TEST_F(MeshField, StirrupNamesEditedMeshBlocksAndPlane)
{
  KRV_CAcMeshField field;
  struct Case {
    const wchar_t* name;
    int stirrup;
    const wchar_t* naked;
  };
  // The endings -B and -BT are cut only while the stirrup flag is set. Another ending stays, and
  // so does -B without the flag.
  for (const Case& c : {Case{L"Q257-B", 1, L"Q257"}, Case{L"Q257-BT", 1, L"Q257"}, Case{L"Q257-X", 1, L"Q257-X"},
                        Case{L"Q257-B", 0, L"Q257-B"}}) {
    Access::mesh(field).m_Type = c.name;
    Access::isAStirrup(field) = c.stirrup;
    EXPECT_EQ(field.getNakedType(), CString(c.naked)) << c.name << c.stirrup;
  }

  KRV_CMeshPlaced edited;
  field.setMesh4Edit(&edited);
  // A new field is rectangular, and a rectangular field ignores the mesh offered for editing; it
  // is taken only once the flag is 0.
  EXPECT_EQ(field.getMesh4Edit(), nullptr);
  Access::rectangular(field) = 0;
  field.setMesh4Edit(&edited);
  EXPECT_EQ(field.getMesh4Edit(), &edited);
  // The field keeps the bare pointer, and the local mesh is destroyed before the field, so the
  // pointer is dropped here.
  field.setMesh4Edit(nullptr);

  Access::kindOfBlock(field) = 1;
  // This field is in no drawing, so there is no owning block to look at and the stored kind is
  // returned even with argument 1.
  EXPECT_EQ(field.kindOfBlock(1), KRV_CNBEnums::kStdBlock);
  EXPECT_EQ(field.nrInBlcRefTbl(), 0u);

  Access::ptInsert(field) = AcGePoint3d(0.0, 0.0, 1.0);
  // The x and y values do not matter, only the distance from the plane at z = 1. An offset of
  // 0.001 still counts as on the plane, one of about 0.00119 no longer does.
  EXPECT_EQ(field.testPtOnPLane(AcGePoint3d(5.0, 5.0, 1.0 + 0.001)), 1);
  EXPECT_EQ(field.testPtOnPLane(AcGePoint3d(5.0, 5.0, 1.0 - 0.0011920928955078125)), 0);
  EXPECT_FALSE(field.bendedSideView());
  Access::radius(field) = -1.0;
  EXPECT_TRUE(field.bendedSideView());
}

TEST_F(MeshField, MeshPositionArrowsAndEndPoints)
{
  KRV_CAcMeshField field;
  Access::meshView(field) = KRV_CNBEnums::kMPOS;
  Access::ptInsert(field) = AcGePoint3d(1.0, 1.0, 0.0);
  Access::nm(field) = 2.0;
  // The box edge runs along x; a point straight above lies a quarter turn on.
  const KRV_CMPOSArrow arrow = field.getMPOSArrow(AcGePoint3d(1.0, 5.0, 0.0));
  // The point lies 4 above the insertion point, and the arrow stores that length without the
  // correction: 4 / 2 = 2.
  EXPECT_DOUBLE_EQ(arrow.distance, 2.0);
  EXPECT_NEAR(arrow.angle, M_PI / 2.0, 1e-12);
  EXPECT_FALSE(field.hasMPOSaMeshline());
  Access::nrMPOS(field) = 6;
  EXPECT_EQ(field.getNrMPOS4CPRM(), 6.0);

  Access::arrows(field).push_back(arrow);
  const AcGePoint3d end = field.getMPOSEndPoint(0);
  AcGeVector3d ortho;
  AcGeContext::gOrthoVector(field.normal(), ortho);
  // The way back applies the correction again, 2 * 2 = 4, starting from the direction derived from
  // the normal and turning it by the arrow's angle. Both directions must use the same reference,
  // or arrows would jump when reread.
  AcGeVector3d expected = ortho * 4.0;
  expected.rotateBy(M_PI / 2.0, field.normal());
  EXPECT_TRUE(end.isEqualTo(AcGePoint3d(1.0, 1.0, 0.0) + expected, AcGeTol()));
}

TEST_F(MeshField, FieldInModelSpaceLiesInNoBlockAndAnnouncesDimensionChanges)
{
  KRV_CAcMeshField::rxInit();
  // Allocated on the heap because the database takes over the object once it is added; the test
  // therefore closes it and never deletes it.
  auto* field = new KRV_CAcMeshField;
  Access::kindOfBlock(*field) = 1;
  AcDbObjectId id;
  krv_AddToDatabaseDbx(field, id, db->modelSpaceId());
  ASSERT_FALSE(id.isNull());
  AcDbObject* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
  KRV_CAcMeshField* inDrawing = KRV_CAcMeshField::cast(opened);
  ASSERT_NE(inDrawing, nullptr);
  EXPECT_EQ(inDrawing->kindOfBlock(0), KRV_CNBEnums::kStdBlock);
  // Argument 1 takes the owning block into account: model space is no ordinary block, so the
  // answer is kNoBlock although the stored kind, seen with argument 0, is still kStdBlock.
  EXPECT_EQ(inDrawing->kindOfBlock(1), KRV_CNBEnums::kNoBlock);
  // The field must be open for write here. Asking for the changeable vector is what marks it
  // modified, since the field cannot notice a later push_back on the container.
  inDrawing->getVecPosZMDimNc().push_back(KRV_CPosZMDim());
  EXPECT_TRUE(inDrawing->isModified());
  inDrawing->close();
}
