#pragma once
// Bar additions on views for tests: a view with a reinforcement style, a
// scale and a barmark of its own, the companion's view-object interface
// with the queries additions make, and a drawing whose classes know both.
#include "KRV_CAdditionsTestSupport.h"
#include "KRV_CViewObjectTestSupport.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcStyle.h"
#include "krvb_companion.h"

#include "KRV_CObjSetup.h"

// A view with a reinforcement style, a scale and a barmark of its own.
class StyledView : public TestView {
public:
  using TestView::TestView;
  const KRV_CRcStyle* getRcStyle() const override { return style; }
  const KRV_CMeshStyle* getMeshStyle() const override { return meshStyle; }
  double getScaleFactor() const override { return scale; }
  const KRV_CBarMark* getBarMark() const override { return barMark; }
  const KRV_CRcStyle* style = nullptr;
  const KRV_CMeshStyle* meshStyle = nullptr;
  double scale = 1.0;
  const KRV_CBarMark* barMark = nullptr;
};

// The companion's view-object interface, with its queries for additions.
class AdditionViewExt : public PresentViewObject {
public:
  bool suppressDraw() override { return suppress; }
  CString getRcStyleName(const KRV_CRcStyle*) override { return L"STAB-1"; }
  int getSaveMode() override { return saveMode; }
  bool suppress = false;
  int saveMode = 0;
};

class AdditionsViewDbTest : public AdditionsDbTest {
protected:
  void SetUp() override
  {
    AdditionsDbTest::SetUp();
    KRV_CObjSetup::rxInit();
    KRV_CViewObject::rxInit();
    TestView::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    KRV_CViewObject::setExportLayoutIsActive(false);
    AdditionsDbTest::TearDown();
  }
};
