// The draw a loaded drawing owes its views: noted when the drawing is
// loaded, made when the drawing is first drawn, saved or cloned from, and
// only for that drawing.
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CLoadReactor.h"
#include "krvb_loadedviews.h"

#include "KRV_CGiWorldDraw.h"

#include "db/dbidmap.h"
#include "rx/rxevent.h"

#include <functional>
#include <memory>
#include <string>

namespace {

class LoadedViewsTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    acrxEvent->addReactor(&reactor);
  }
  void TearDown() override
  {
    acrxEvent->removeReactor(&reactor);
    BMViewDbTest::TearDown();
  }
  KRV_CLoadReactor reactor;
};

}  // namespace

TEST_F(LoadedViewsTest, OwedFromTheLoadUntilTheDrawingIsFirstDrawnSavedOrClonedFrom)
{
  const AcDbObjectId viewId = append(newView({{0, 0}, {2, 0}}));
  // Another drawing, loaded too, keeps what it owes.
  auto* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  krv::reinf::noteLoadedViewsDue();
  acdbHostApplicationServices()->setWorkingDatabase(db);

  struct Case {
    const char* what;
    std::function<void()> first;
  };
  const Case cases[] = {
      {"a view drawn",
       [&] {
         KRV_CRcBMView* view = openObj(viewId, AcDb::kForRead);
         ASSERT_NE(view, nullptr);
         KRV_CGiWorldDraw world(kAcGiStandardDisplay, 0, 0);
         view->worldDraw(&world);
         view->close();
       }},
      {"saved", [&] { plat::fireBeginSave(db, L"a.krvdwg"); }},
      {"cloned from",
       [&] {
         AcDbIdMapping map;
         map.setOrigDb(db);
         map.setDestDb(other);
         plat::fireBeginDeepClone(other, map);
       }},
  };
  EXPECT_FALSE(krv::reinf::loadedViewsDue(db));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    krv::reinf::noteLoadedViewsDue();
    EXPECT_TRUE(krv::reinf::loadedViewsDue(db));
    c.first();
    EXPECT_FALSE(krv::reinf::loadedViewsDue(db));
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
    EXPECT_TRUE(krv::reinf::loadedViewsDue(other));
  }

  // Made for a drawing that is not the working one: the working drawing is
  // the same afterwards.
  krv::reinf::drawLoadedViewsIfDue(other);
  EXPECT_FALSE(krv::reinf::loadedViewsDue(other));
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
  destroyDatabase(other);
}
