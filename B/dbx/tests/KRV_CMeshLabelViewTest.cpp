/*
 * Draws the label block of a mesh from a bar mark's view, with no placed mesh given, and checks
 * the texts and the slot flags the draw leaves behind. Set-up builds a bar mark, a view on it and
 * a style with stirrup suffixes. The texts helper then records one draw and returns its non-empty
 * strings, while the flags stay in the shared vecs until a later draw changes them.
 */
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CMeshStyle.h"
#include "KRV_CTextBlockVecs.h"
#include "krvb_meshlabel.h"

#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class MeshLabelView : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CMeshStyle::rxInit();
    styleId = get_MeshStyleObj(L"KRVI25", db, nullptr);
    barMark.reset(newBarMark());
    barMark->getLabelNc() = L"M3";
    barMark->setSMTypeDBX(L"Q257");
    barMark->setSMLength(0.5);
    barMark->setSMText(L"Wall");
    view.reset(newView({{0.0, 0.0}, {1.0, 0.0}}, KRV_CViewObject::kOrig_BM, barMark.get()));
    view->setRcStyleId(styleId);
    KRV_CMeshStyle* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, styleId, AcDb::kForWrite), Acad::eOk);
    style->setStirrupB(L"-B");
    style->setStirrupBT(L"-BT");
    style->setStirrupBend(L"bent");
    // Closed before any draw, because an object still open for write cannot be opened for reading.
    style->close();
  }
  void TearDown() override
  {
    // The view reads the bar mark it was built on, so it goes first, and both go before the base
    // fixture is torn down.
    view.reset();
    barMark.reset();
    BMViewDbTest::TearDown();
  }
  std::vector<std::wstring> texts(AcGePoint3d* outPts = nullptr)
  {
    plat::gi::Recorder recorder;
    drawMeshBlock(&recorder.worldDraw(), AcGeVector3d(1.0, 0.0, 0.0), AcGePoint3d(0.0, 0.0, 0.0), nullptr,
                  view.get(), 2.0, KRV_CNBEnums::kPosTypeSize, 0.0, vecs, outPts, 0);
    std::vector<std::wstring> found;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive))
        if (!text->text.empty()) found.push_back(text->text);
    return found;
  }
  static bool has(const std::vector<std::wstring>& all, const std::wstring& part)
  {
    for (const std::wstring& text : all)
      if (text.find(part) != std::wstring::npos) return true;
    return false;
  }

  AcDbObjectId styleId;
  std::unique_ptr<KRV_CBarMark> barMark;
  std::unique_ptr<KRV_CRcBMView> view;
  KRV_CTextBlockVecs vecs;
};

}  // namespace

TEST_F(MeshLabelView, AStirrupMeshViewLabelsItsBarmarksTypeTextAndStirrupBend)
{
  ASSERT_NE(view->getMeshStyle(), nullptr);
  const std::vector<std::wstring> drawn = texts();
  EXPECT_TRUE(has(drawn, L"M3"));
  // A view always shows a count above 0, with the stirrup suffix of bars
  // across the mesh.
  EXPECT_TRUE(has(drawn, L" 2 Q257-BT"));
  EXPECT_TRUE(has(drawn, L"bent"));
  EXPECT_TRUE(has(drawn, L"Wall"));
  EXPECT_TRUE(has(drawn, L"/"));
  EXPECT_EQ(vecs.getNeeded(0), 1);
  EXPECT_EQ(vecs.getNeeded(1), 1);
  EXPECT_EQ(vecs.getNeeded(2), 1);
  EXPECT_EQ(vecs.getNeeded(3), 0);
  EXPECT_EQ(vecs.getNeeded(5), 1);

  // Bars along the mesh: the other suffix and no stirrup bend.
  barMark->setSMLongDBX(1);
  const std::vector<std::wstring> along = texts();
  EXPECT_TRUE(has(along, L" 2 Q257-B"));
  // The search matches parts of a text, so "Q257-B" is also found in "Q257-BT"; only this check
  // tells the two suffixes apart.
  EXPECT_FALSE(has(along, L"Q257-BT"));
  EXPECT_FALSE(has(along, L"bent"));
  // The first draw left this flag at 1, so 0 shows that a draw also clears the slot of a text it
  // no longer needs.
  EXPECT_EQ(vecs.getNeeded(5), 0);
}
