// Every DXF record of the pre-processor, written by its own writer and
// damaged one group at a time: a group written twice or left out, a count
// set to 0, below zero or past its list, a version below zero. Each damaged
// record is refused; none reads with one field's value taken for another's.
#include "KRV_CFreeAreaLoad.h"
#include "KRV_CFreeLineLoad.h"
#include "KRV_CFreeSingleLoad.h"
#include "KRV_CLcPar.h"
#include "KRV_CWzqFreeVolumeLoad.h"
#include "KRV_CWzqLoadDistributionArea.h"

#include "BaseTestSupport.h"

#include "DxfRecordDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using dxfdamage::Items;

struct Filed : dxfdamage::Filed {
  // The places of the counts of the record's lists, from its first marker.
  std::vector<std::size_t> counts;
  // Whether the reader stops before the record's last group.
  bool lastUnread;
};

// The first subclass marker of the module's part.
std::size_t firstMarker(const Items& items)
{
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == 100 && items[i].value.string.rfind(L"KRV_", 0) == 0) return i;
  return items.size();
}

KRV_CLoadPntVec threePoints()
{
  return {{AcGePoint3d(0, 0, 0), 1.5}, {AcGePoint3d(2, 0, 0), 2.5}, {AcGePoint3d(2, 3, 0), 3.5}};
}

class DxfGroups : public BaseDbTest {
protected:
  static std::vector<Filed> records()
  {
    return {
        {{"load-case parameters",
          [] {
            LC r{};
            r.iNb = 12;
            r.dPsi0 = 0.7;
            r.dPsi1 = 0.6;
            r.dPsi2 = 0.3;
            r.dUnfavourFac = 1.35;
            KRV_CLcPar::storeName(r, L"dead load");
            r.bFlag = Adesk::kTrue;
            r.dPsi12 = 0.9;
            return new KRV_CLcPar(r);
          },
          [] { return new KRV_CLcPar; }}, {}, false},
        {{"single load",
          [] {
            auto* load = new KRV_CFreeSingleLoad;
            load->setLoadPnt({AcGePoint3d(1, 2, 3), 4.5});
            return load;
          },
          [] { return new KRV_CFreeSingleLoad; }}, {}, false},
        {{"line load of three points",
          [] {
            auto* load = new KRV_CFreeLineLoad;
            load->setLoadPntVec(threePoints());
            return load;
          },
          [] { return new KRV_CFreeLineLoad; }},
          // After its free-load part: the marker, the version, the stored
          // count and the count of the points.
          {3},
          false},
        {{"area load of three points",
          [] {
            auto* load = new KRV_CFreeAreaLoad;
            load->setLoadPntVec(threePoints());
            return load;
          },
          [] { return new KRV_CFreeAreaLoad; }}, {3}, true},
        {{"volume load with three referenced numbers",
          [] {
            auto* load = new KRV_CWzqFreeVolumeLoad;
            load->setLoadValueAtReferencePoint(2.0);
            load->setRefList({11, -4, 9});
            return load;
          },
          [] { return new KRV_CWzqFreeVolumeLoad; }}, {8}, false},
        {{"load distribution area",
          [] {
            auto* area = new KRV_CWzqLoadDistributionArea;
            area->setGroup(3);
            area->setThickness(0.25);
            return area;
          },
          [] { return new KRV_CWzqLoadDistributionArea; }}, {5}, false},
    };
  }
};

}  // namespace

TEST_F(DxfGroups, EveryRecordRefusesAGroupOutOfItsPlaceACountPastItsListAndANegativeVersion)
{
  for (const Filed& r : records()) {
    SCOPED_TRACE(r.what);
    std::unique_ptr<AcDbObject> object(r.make());
    const Items items = dxfdamage::written(*object, db);
    const std::size_t first = firstMarker(items);
    ASSERT_LT(first, items.size());
    const auto read = [&](const Items& groups, Items& again) { return dxfdamage::readNew(r, groups, again, db); };
    Items again;
    ASSERT_EQ(read(items, again), Acad::eOk);
    EXPECT_TRUE(dxfdamage::sameGroups(Items(again.begin() + firstMarker(again), again.end()),
                                      Items(items.begin() + first, items.end())))
        << dxfdamage::codes(again, firstMarker(again));

    // The module's part of a free load begins after its free-load part.
    std::size_t own = items.size();
    while (own > first && items[own - 1].code != 100) --own;
    if (own > first) --own;

    const std::size_t end = r.lastUnread ? items.size() - 1 : items.size();
    std::vector<dxfdamage::Damaged> cases =
        dxfdamage::groupsOutOfPlace(items, first + 1, end, [&](std::size_t i) { return i + 1 < end; });
    for (std::size_t offset : r.counts) {
      const std::size_t count = own + offset;
      ASSERT_LT(count, items.size());
      ASSERT_EQ(items[count].code, 90) << dxfdamage::codes(items, own);
      for (dxfdamage::Damaged& c : dxfdamage::countsPastTheirLists(items, count)) cases.push_back(std::move(c));
    }
    for (std::size_t i = first; i + 1 < items.size(); ++i)
      if (items[i].code == 100 && items[i + 1].code == 90)
        cases.push_back(dxfdamage::withValue(items, i + 1, -1, "version"));
    for (const dxfdamage::Damaged& c : cases)
      EXPECT_NE(read(c.items, again), Acad::eOk) << c.how << " in " << dxfdamage::codes(c.items, first);
  }
}
