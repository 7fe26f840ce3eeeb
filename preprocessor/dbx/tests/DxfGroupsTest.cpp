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

#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Items = std::vector<plat::DxfItem>;

struct Filed {
  const char* what;
  std::function<AcDbObject*()> make;   // the object as written
  std::function<AcDbObject*()> blank;  // a new one to read into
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

std::string codes(const Items& items, std::size_t from)
{
  std::string text;
  for (std::size_t i = from; i < items.size(); ++i) text += std::to_string(items[i].code) + " ";
  return text;
}

KRV_CLoadPntVec threePoints()
{
  return {{AcGePoint3d(0, 0, 0), 1.5}, {AcGePoint3d(2, 0, 0), 2.5}, {AcGePoint3d(2, 3, 0), 3.5}};
}

class DxfGroups : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_CLcPar::rxInit();
    KRV_CFreeLoad::rxInit();
    KRV_CFreeSingleLoad::rxInit();
    KRV_CFreeLineLoad::rxInit();
    KRV_CFreeAreaLoad::rxInit();
    KRV_CWzqFreeVolumeLoad::rxInit();
    KRV_CWzqLoadDistributionArea::rxInit();
    acrxBuildClassHierarchy();
  }

  Items written(const AcDbObject& object)
  {
    plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(object.dxfOutFields(&filer), Acad::eOk);
    return filer.items();
  }

  Acad::ErrorStatus read(const Filed& r, const Items& items, Items& again)
  {
    plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
    filer.setItems(items);
    std::unique_ptr<AcDbObject> object(r.blank());
    const Acad::ErrorStatus es = object->dxfInFields(&filer);
    again = written(*object);
    return es;
  }

  static std::vector<Filed> records()
  {
    return {
        {"load-case parameters",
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
         [] { return new KRV_CLcPar; }, {}, false},
        {"single load",
         [] {
           auto* load = new KRV_CFreeSingleLoad;
           load->setLoadPnt({AcGePoint3d(1, 2, 3), 4.5});
           return load;
         },
         [] { return new KRV_CFreeSingleLoad; }, {}, false},
        {"line load of three points",
         [] {
           auto* load = new KRV_CFreeLineLoad;
           load->setLoadPntVec(threePoints());
           return load;
         },
         // After its free-load part: the marker, the version, the stored
         // count and the count of the points.
         [] { return new KRV_CFreeLineLoad; }, {3}, false},
        {"area load of three points",
         [] {
           auto* load = new KRV_CFreeAreaLoad;
           load->setLoadPntVec(threePoints());
           return load;
         },
         [] { return new KRV_CFreeAreaLoad; }, {3}, true},
        {"volume load with three referenced numbers",
         [] {
           auto* load = new KRV_CWzqFreeVolumeLoad;
           load->setLoadValueAtReferencePoint(2.0);
           load->setRefList({11, -4, 9});
           return load;
         },
         [] { return new KRV_CWzqFreeVolumeLoad; }, {8}, false},
        {"load distribution area",
         [] {
           auto* area = new KRV_CWzqLoadDistributionArea;
           area->setGroup(3);
           area->setThickness(0.25);
           return area;
         },
         [] { return new KRV_CWzqLoadDistributionArea; }, {5}, false},
    };
  }
};

}  // namespace

TEST_F(DxfGroups, EveryRecordRefusesAGroupOutOfItsPlaceACountPastItsListAndANegativeVersion)
{
  for (const Filed& r : records()) {
    SCOPED_TRACE(r.what);
    std::unique_ptr<AcDbObject> object(r.make());
    const Items items = written(*object);
    std::size_t first = firstMarker(items);
    ASSERT_LT(first, items.size());
    Items again;
    ASSERT_EQ(read(r, items, again), Acad::eOk);
    const std::size_t firstAgain = firstMarker(again);
    ASSERT_EQ(codes(again, firstAgain), codes(items, first));
    for (std::size_t i = 0; first + i < items.size(); ++i)
      EXPECT_EQ(plat::dxfValueText(again[firstAgain + i].value), plat::dxfValueText(items[first + i].value))
          << "group " << first + i;

    // The module's part of a free load begins after its free-load part.
    std::size_t own = items.size();
    while (own > first && items[own - 1].code != 100) --own;
    if (own > first) --own;

    std::vector<std::pair<std::string, Items>> cases;
    const std::size_t end = r.lastUnread ? items.size() - 1 : items.size();
    for (std::size_t i = first + 1; i < end; ++i) {
      Items removed = items;
      removed.erase(removed.begin() + static_cast<std::ptrdiff_t>(i));
      cases.emplace_back("group " + std::to_string(i) + " left out", removed);
      if (i + 1 == end) continue;  // a group twice at the end is the last read
      Items twice = items;
      twice.insert(twice.begin() + static_cast<std::ptrdiff_t>(i), items[i]);
      cases.emplace_back("group " + std::to_string(i) + " written twice", twice);
    }
    for (std::size_t offset : r.counts) {
      const std::size_t count = own + offset;
      ASSERT_LT(count, items.size());
      ASSERT_EQ(items[count].code, 90) << codes(items, own);
      for (std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, items[count].value.integer + 1}) {
        Items damaged = items;
        damaged[count].value.integer = value;
        cases.emplace_back("count set to " + std::to_string(value), damaged);
      }
    }
    for (std::size_t i = first; i + 1 < items.size(); ++i) {
      if (items[i].code != 100 || items[i + 1].code != 90) continue;
      Items damaged = items;
      damaged[i + 1].value.integer = -1;
      cases.emplace_back("version -1 after group " + std::to_string(i), damaged);
    }
    for (const auto& [how, damaged] : cases) {
      Items readBack;
      EXPECT_NE(read(r, damaged, readBack), Acad::eOk) << how << " in " << codes(damaged, first);
    }
  }
}
