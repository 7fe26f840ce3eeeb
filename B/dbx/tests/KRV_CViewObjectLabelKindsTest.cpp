// The text kinds that laying views ask of their style for the number and
// the spacing of their label: a set of bars shown in its line's set list
// takes kinds of its own.
#include "KRV_CRcSoBViewTestSupport.h"

#include <vector>

namespace {

// Reaches the protected text-kind members of any view.
struct KindAccess : KRV_CViewObject {
  using KRV_CViewObject::getRcEnumDist;
  using KRV_CViewObject::getRcEnumNrDiam;
};

class LabelKindsTest : public LayingViewDbTest {
protected:
  struct Kinds {
    int nrDiam, dist;
  };
  Kinds kindsOf(AcDbObjectId id)
  {
    const KRV_CViewObject* view = openView<KRV_CViewObject>(id, AcDb::kForRead);
    EXPECT_NE(view, nullptr);
    if (!view) return {-1, -1};
    const Kinds kinds{static_cast<int>((view->*(&KindAccess::getRcEnumNrDiam))()),
                      static_cast<int>((view->*(&KindAccess::getRcEnumDist))())};
    const_cast<KRV_CViewObject*>(view)->close();
    return kinds;
  }
};

}  // namespace

TEST_F(LabelKindsTest, ASetOfBarsInTheSetListTakesItsOwnKindsForNumberAndSpacing)
{
  // One laying: no set list.
  const AcDbObjectId single = addLineView(KRV_CRcEnums::kLT_BV1);
  const AcDbObjectId alone = addSetOfBars(single);
  const AcDbObjectId aloneBar = addSingleBar(alone);
  // Two layings of a labelled line: the line draws its set list.
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1);
  const AcDbObjectId first = addSetOfBars(line);
  const AcDbObjectId second = addSetOfBars(line);
  const AcDbObjectId bar = addSingleBar(first);
  {
    const KRV_CRcSLView* view = openView<KRV_CRcSLView>(line, AcDb::kForRead);
    ASSERT_TRUE(view->drawSetList());
    const_cast<KRV_CRcSLView*>(view)->close();
  }

  const struct {
    AcDbObjectId id;
    const char* what;
    int nrDiam, dist;
  } cases[] = {
      {first, "set of bars in the set list", 26, 27},
      {second, "second set of bars in the set list", 26, 27},
      {alone, "set of bars of a single laying", 21, 22},
      {line, "laying line with a set list", 21, 22},
      {bar, "single bar of a set in the set list", 21, 22},
      {aloneBar, "single bar of a single laying", 21, 22},
      {single, "laying line of a single laying", 21, 22},
  };
  for (const auto& c : cases) {
    const Kinds kinds = kindsOf(c.id);
    EXPECT_EQ(kinds.nrDiam, c.nrDiam) << c.what;
    EXPECT_EQ(kinds.dist, c.dist) << c.what;
  }

  // Without its label the line draws no set list.
  KRV_CRcSLView* view = openView<KRV_CRcSLView>(line);
  view->getLabelNc().Empty();
  view->close();
  const Kinds kinds = kindsOf(first);
  EXPECT_EQ(kinds.nrDiam, 21);
  EXPECT_EQ(kinds.dist, 22);
}
