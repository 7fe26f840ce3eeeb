// The connecting elements and the bending symbol as runtime classes, and
// the symbols and listings of the connecting elements.
#include "KRV_CAdditionsTestSupport.h"

#include "krvb_resources.h"

#include "ap/messagesink.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"

#include <memory>
#include <string>
#include <variant>

namespace {

// Checks the runtime registration of the coupling, nut, thread and bending classes, then the
// symbols and listings of the three connecting elements. Symbols are drawn by drawSymbol, which
// places them at (1,1) with the bar running along x and returns the points of each polyline or
// shell, and expectPoints compares these with coordinates worked out by hand. The bending symbol
// appears here as the class that draws nothing through cDrawSymbol.
class ConnectingElementTest : public AdditionsDbTest {
protected:
  // The points of every primitive the symbol draws, one list per primitive.
  static std::vector<std::vector<AcGePoint3d>> drawSymbol(KRV_CAdditions& element, double length, double width)
  {
    const AcGePoint3d p(1, 1, 0);
    AcGeVector3d dir(1, 0, 0), perp(0, 1, 0);
    // cDrawSymbol has no width parameter, so the width can reach a symbol only through the vectors
    // prepared here. Leaving out this call would draw with plain unit vectors.
    element.getVectors(length, width, dir, perp);
    plat::gi::Recorder recorder;
    EXPECT_EQ(element.cDrawSymbol(&recorder.worldDraw(), p, dir, perp, length), 0);
    std::vector<std::vector<AcGePoint3d>> drawn;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) drawn.push_back(line->points);
      if (const auto* shell = std::get_if<plat::gi::Shell>(&entry.primitive)) drawn.push_back(shell->vertices);
    }
    return drawn;
  }

  static void expectPoints(const std::vector<AcGePoint3d>& drawn, const std::vector<AcGePoint3d>& expected)
  {
    // The sizes must match before points are compared by index. A failed assertion leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
      EXPECT_TRUE(drawn[i].isEqualTo(expected[i])) << i << ": " << drawn[i].x << " " << drawn[i].y;
  }
};

}  // namespace

TEST_F(ConnectingElementTest, TheFourAdditionsAreRegisteredBelowThePolyline)
{
  const struct {
    AcRxClass* cls;
    const wchar_t* name;
    const wchar_t* dxfName;
  } cases[] = {
      {KRV_CRcCoupling::desc(), L"KRV_CRcCoupling", L"KRV_B_VODIVE_COUPLINGBOX"},
      {KRV_CRcNut::desc(), L"KRV_CRcNut", L"KRV_B_VODIVE_NUT"},
      {KRV_CRcThread::desc(), L"KRV_CRcThread", L"KRV_B_VODIVE_THREAD"},
      {KRV_CRcBending::desc(), L"KRV_CRcBending", L"KRV_B_VODIVE_BENDING"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.cls, nullptr) << c.name;
    EXPECT_EQ(std::wstring(c.cls->name()), c.name);
    EXPECT_EQ(std::wstring(c.cls->dxfName()), c.dxfName);
    EXPECT_EQ(std::wstring(c.cls->appName()), L"DIZAZAVU_ZAR");
    // The registered parent is the polyline itself. KRV_CAdditions is a C++ base that does not
    // show up as the runtime parent, which is why the object is examined below with dynamic_cast.
    EXPECT_EQ(c.cls->myParent(), AcDbPolyline::desc());
    // create returns a new object owned by the caller; the smart pointer frees it.
    std::unique_ptr<AcRxObject> made(c.cls->create());
    const auto* addition = dynamic_cast<const KRV_CAdditions*>(made.get());
    ASSERT_NE(addition, nullptr);
    EXPECT_EQ(addition->isA(), c.cls);
    EXPECT_TRUE(addition->getViewObjId().isNull());
    EXPECT_EQ(addition->getVertex(), 0);
    EXPECT_EQ(addition->getText(), L"");
  }
  std::unique_ptr<AcRxObject> thread(KRV_CRcThread::desc()->create());
  // Nut and thread are siblings below the polyline, so a cast from one to the other yields null.
  EXPECT_EQ(KRV_CRcNut::cast(thread.get()), nullptr);
  EXPECT_NE(KRV_CRcThread::cast(thread.get()), nullptr);
  // Registering again changes nothing.
  KRV_CRcCoupling::rxInit();
  // The class pointer must stay the same, since other code may already hold it.
  EXPECT_EQ(KRV_CRcCoupling::desc(), cases[0].cls);
}

TEST_F(ConnectingElementTest, ConnectingElementsShowTheLeader)
{
  EXPECT_EQ(KRV_CRcCoupling(AcDbObjectId::kNull, 1, AcGePoint3d(), 0, L"a", L"b").getShowLine(), 1);
  // The leader is on in a default-constructed element too, whereas a bending symbol starts with it
  // off.
  EXPECT_EQ(KRV_CRcNut().getShowLine(), 1);
  EXPECT_EQ(KRV_CRcThread().getMaterial(), L"");
}

TEST_F(ConnectingElementTest, ACouplerBoxIsAFilledRectangleAheadOfTheCorner)
{
  // 0.12 long and 0.05 wide: the sizes of a box without outlines.
  KRV_CRcCoupling coupling;
  // The second size is half the width: the box reaches from x = 1 to 1.12 and 0.025 to either side
  // of y = 1, which makes 0.05 across.
  const auto drawn = drawSymbol(coupling, 0.12, 0.025);
  ASSERT_EQ(drawn.size(), 1u);
  const std::vector<AcGePoint3d>& box = drawn.front();
  // Only the first four vertices are compared, so a shell with further vertices still passes.
  ASSERT_GE(box.size(), 4u);
  expectPoints({box.begin(), box.begin() + 4}, {AcGePoint3d(1, 1.025, 0), AcGePoint3d(1.12, 1.025, 0),
                                                 AcGePoint3d(1.12, 0.975, 0), AcGePoint3d(1, 0.975, 0)});
}

TEST_F(ConnectingElementTest, ANutIsARectangleOutlineOfHalfItsLength)
{
  KRV_CRcNut nut;
  const auto drawn = drawSymbol(nut, 0.025, 0.025);
  ASSERT_EQ(drawn.size(), 1u);
  // Half the length of 0.025 gives the depth 0.0125, and the full length is the reach to either
  // side. The first point is repeated at the end to close the outline.
  expectPoints(drawn.front(), {AcGePoint3d(1, 1.025, 0), AcGePoint3d(1.0125, 1.025, 0), AcGePoint3d(1.0125, 0.975, 0),
                               AcGePoint3d(1, 0.975, 0), AcGePoint3d(1, 1.025, 0)});
  // The width plays no part.
  EXPECT_EQ(drawSymbol(nut, 0.025, 0.5), drawn);
}

TEST_F(ConnectingElementTest, AThreadIsACrossCentredOnTheCorner)
{
  KRV_CRcThread thread;
  const auto drawn = drawSymbol(thread, 0.025, 0.025);
  ASSERT_EQ(drawn.size(), 2u);
  // Each stroke runs through the corner (1,1) and reaches one length, 0.025, in x and y to both
  // sides.
  expectPoints(drawn[0], {AcGePoint3d(0.975, 1.025, 0), AcGePoint3d(1.025, 0.975, 0)});
  expectPoints(drawn[1], {AcGePoint3d(1.025, 1.025, 0), AcGePoint3d(0.975, 0.975, 0)});
  EXPECT_EQ(drawSymbol(thread, 0.025, 0.5), drawn);
  // Twice the length, twice the cross.
  const auto twice = drawSymbol(thread, 0.05, 0.025);
  expectPoints(twice[0], {AcGePoint3d(0.95, 1.05, 0), AcGePoint3d(1.05, 0.95, 0)});
}

TEST_F(ConnectingElementTest, TheBaseDrawsNoSymbol)
{
  KRV_CRcBending bending;
  plat::gi::Recorder recorder;
  // The return value 1 tells that no symbol was drawn; the elements that do draw one return 0.
  EXPECT_EQ(bending.cDrawSymbol(&recorder.worldDraw(), AcGePoint3d(), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 1.0),
            1);
  EXPECT_TRUE(recorder.displayList().empty());
}

TEST_F(ConnectingElementTest, TheListingNamesTheKindOfElement)
{
  using namespace krv::reinf;
  // setDatabaseDefaults below puts each element on the current layer, so layer 0 has to be current
  // for the listing to end in \" : 0\".
  db->setClayer(db->layerZero());
  const struct {
    std::unique_ptr<KRV_CAdditions> element;
    unsigned typeWord;
  } cases[] = {
      {std::make_unique<KRV_CRcCoupling>(AcDbObjectId::kNull, 0, AcGePoint3d(1, 2, 3), 0, L"L", L"M"), kIdsCollar},
      {std::make_unique<KRV_CRcNut>(AcDbObjectId::kNull, 0, AcGePoint3d(1, 2, 3), 0, L"L", L"M"), kIdsAnchorNut},
      {std::make_unique<KRV_CRcThread>(AcDbObjectId::kNull, 0, AcGePoint3d(1, 2, 3), 0, L"L", L"M"), kIdsThread},
  };
  for (const auto& c : cases) {
    c.element->setDatabaseDefaults(db);
    // The sink collects across iterations; cleared here, it holds one element's listing, whose
    // heading must start at position 0.
    plat::messageSink().clear();
    c.element->list();
    const std::wstring text = plat::messageSink().commandLineText();
    const std::wstring first = std::wstring(krv_loadResString(kIdsConnectingElement, L"").GetString()) + L": " +
                               krv_loadResString(kIdsType, L"Typ").GetString() + L" " +
                               krv_loadResString(c.typeWord, L"").GetString();
    EXPECT_EQ(text.find(first), 0u) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(std::wstring(krv_loadResString(kIdsInsertionPoint, L"").GetString()) + L" : "),
              std::wstring::npos);
    EXPECT_NE(text.find(std::wstring(krv_loadResString(kIdsLayer, L"").GetString()) + L" : 0"), std::wstring::npos);
    // Neither the label nor the material is listed.
    EXPECT_EQ(text.find(L"\nM"), std::wstring::npos);
  }
}
