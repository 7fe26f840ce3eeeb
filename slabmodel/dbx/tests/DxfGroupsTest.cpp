// The parts of the slab model's DXF records read in order (the column
// supports of points and edges, the NURBS edge's version and curve, the
// area's repeated groups), damaged one group at a time: a group written
// twice or left out, a count set to 0, below zero or past its list. Each
// damaged record is refused, but where the record's form ignores a group
// past those it holds; none reads with one field's value taken for another's.
#include "KRV_CNurbsStructuralEdge.h"
#include "KRV_CStructArea.h"
#include "KRV_CStructEdge.h"
#include "KRV_CStructPoint.h"
#include "SlabTestSupport.h"

#include "DxfRecordDamage.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using dxfdamage::Items;

struct Filed : dxfdamage::Filed {
  // The groups read in order: the first and one past the last.
  std::function<std::pair<std::size_t, std::size_t>(const Items&)> inOrder;
  // The counts among them.
  std::function<std::vector<std::size_t>(const Items&)> counts;
  // The groups of which the reader ignores those past the ones the record
  // holds.
  std::vector<int> extraIgnored = {};
};

std::size_t after(const Items& items, int code, std::size_t from = 0)
{
  for (std::size_t i = from; i < items.size(); ++i)
    if (items[i].code == code) return i + 1;
  return items.size();
}

KRV_CColumnSup support(double width, double length)
{
  KRV_CColumnSup s(true);
  s.m_widthX = width;
  s.m_widthY = width;
  s.m_length = length;
  s.m_fixity = 1;
  s.m_material = 2;
  s.m_present = 1;
  return s;
}

// The items of the record's own part: from its subclass marker, the second
// one, on (the host's part before it gives the defaults of the entity read).
Items own(const Items& items)
{
  const std::size_t marker = after(items, 100, after(items, 100)) - 1;
  return Items(items.begin() + static_cast<std::ptrdiff_t>(std::min(marker, items.size())), items.end());
}

class DxfGroups : public SlabDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_CStructPoint::rxInit();
    KRV_CStructEdge::rxInit();
    KRV_CNurbsStructuralEdge::rxInit();
    KRV_CStructArea::rxInit();
    acrxBuildClassHierarchy();
  }

  static std::vector<Filed> records()
  {
    const auto none = [](const Items&) { return std::vector<std::size_t>(); };
    return {
        {{"point with an upper support 0.4 by 0.4, 3.0 long",
          [] {
            auto* point = new KRV_CStructPoint;
            point->setOben(support(0.4, 3.0));
            point->setUnten(support(0.3, 2.5));
            return point;
          },
          [] { return new KRV_CStructPoint; }},
          [](const Items& items) { return std::make_pair(after(items, 73), after(items, 171)); }, none},
        {{"edge with both supports",
          [] {
            auto* edge = new KRV_CStructEdge;
            KRV_CColumnSup above(false), below(false);
            above.m_widthX = 0.4;
            above.m_length = 3.0;
            above.m_present = 1;
            below.m_widthX = 0.5;
            below.m_length = 2.0;
            below.m_present = 1;
            edge->setColumnSupports(above, below);
            return edge;
          },
          [] { return new KRV_CStructEdge; }},
          [](const Items& items) { return std::make_pair(after(items, 77), after(items, 179)); }, none},
        {{"NURBS edge",
          [] {
            return new KRV_CNurbsStructuralEdge(arch());
          },
          [] { return new KRV_CNurbsStructuralEdge; }},
          [](const Items& items) {
            std::size_t marker = 0;
            while (marker < items.size() && items[marker].value.string != L"KRV_CNURBSSTRUCTURALEDGE") ++marker;
            return std::make_pair(marker + 1, items.size());
          },
          // After the version, degree and periodic flag: the counts of the
          // knots, the control points and the weights.
          [](const Items& items) {
            std::vector<std::size_t> counts;
            for (std::size_t i = 0, n = 0; i < items.size(); ++i)
              if (items[i].code == 90 && ++n > 3) counts.push_back(i);
            return counts;
          }},
        {{"area",
          [] {
            auto* area = new KRV_CStructArea;
            area->SetNr(6);
            area->SetThickness(0.3);
            area->SetNOM(9);
            area->SetCB(4);
            area->SetCQ(-1);
            return area;
          },
          [] { return new KRV_CStructArea; }},
          // Its four groups 73, five 40 and two 41.
          [](const Items& items) {
            std::size_t marker = 0;
            while (marker < items.size() && items[marker].value.string != L"KRV_STRUCT_AREA") ++marker;
            return std::make_pair(after(items, 72, marker), after(items, 41, after(items, 41, marker)));
          },
          none, {40, 41}},
    };
  }
};

}  // namespace

TEST_F(DxfGroups, AGroupOutOfItsPlaceOrACountPastItsListRefusesTheRecord)
{
  for (const Filed& r : records()) {
    SCOPED_TRACE(r.what);
    std::unique_ptr<AcDbObject> object(r.make());
    const Items items = dxfdamage::written(*object, db);
    const auto [first, end] = r.inOrder(items);
    ASSERT_LT(first, end) << dxfdamage::codes(items);
    const auto read = [&](const Items& groups, Items& again) { return dxfdamage::readNew(r, groups, again, db); };
    Items again;
    ASSERT_EQ(read(items, again), Acad::eOk);
    EXPECT_TRUE(dxfdamage::sameGroups(own(again), own(items))) << dxfdamage::codes(again);

    // The last group of a block twice falls to a reader by codes, which
    // takes nothing from it.
    const auto ignoredPast = [&](std::size_t i) {
      return std::find(r.extraIgnored.begin(), r.extraIgnored.end(), items[i].code) != r.extraIgnored.end();
    };
    std::vector<dxfdamage::Damaged> cases = dxfdamage::groupsOutOfPlace(items, first, end, [&](std::size_t i) {
      return (i + 1 < end || end == items.size()) && !ignoredPast(i);
    });
    for (std::size_t count : r.counts(items))
      for (dxfdamage::Damaged& c : dxfdamage::countsPastTheirLists(items, count)) cases.push_back(std::move(c));
    for (const dxfdamage::Damaged& c : cases)
      EXPECT_NE(read(c.items, again), Acad::eOk) << c.how << " in " << dxfdamage::codes(c.items);

    // Such a group written twice reads as the record without the last one
    // of its code: the fields take the first ones in order.
    for (std::size_t i = first; i < end; ++i) {
      if (!ignoredPast(i)) continue;
      Items doubled = items;
      doubled.insert(doubled.begin() + static_cast<std::ptrdiff_t>(i), items[i]);
      Items taken = doubled;
      std::size_t last = taken.size();
      while (taken[--last].code != items[i].code) {}
      taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(last));
      ASSERT_EQ(read(doubled, again), Acad::eOk) << "group " << i << " written twice";
      EXPECT_TRUE(dxfdamage::sameGroups(own(again), own(taken))) << "group " << i << ": " << dxfdamage::codes(again);
    }
  }
}

// The elements' numbers are 32-bit in memory and in the binary record, and
// filed under 16-bit groups: a number the group cannot hold stands whole
// under the group's 32-bit twin, and reads back as it was set.
TEST_F(DxfGroups, NumbersBeyondTheirSixteenBitGroupsReadBackWhole)
{
  const auto copied = [&](const AcDbObject& written, AcDbObject& read, Items& items) {
    plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(written.dxfOutFields(&filer), Acad::eOk);
    items = filer.items();
    filer.rewindFiler();
    EXPECT_EQ(read.dxfInFields(&filer), Acad::eOk);
  };
  const auto codesOf = [](const Items& items, int code) {
    return std::count_if(items.begin(), items.end(), [&](const plat::DxfItem& i) { return i.code == code; });
  };
  for (const long n : {12L, 40000L, -40000L, 100000L}) {
    SCOPED_TRACE(n);
    const bool fits = n == 12;
    Items items;
    KRV_CStructPoint point, pointBack;
    point.SetNr(n);
    copied(point, pointBack, items);
    EXPECT_EQ(pointBack.GetNr(), n);
    EXPECT_EQ(codesOf(own(items), 71), fits ? 1 : 0);

    KRV_CStructEdge edge, edgeBack;
    edge.SetNr(n);
    edge.SetIpaIpe(n + 1, n + 2);
    edge.SetPropW(0, n + 3, n + 4, 0.0, 0.0, 0.0, 0.0, 0.0);
    copied(edge, edgeBack, items);
    EXPECT_EQ(edgeBack.GetNr(), n);
    long start = 0, end = 0;
    edgeBack.GetIpaIpe(&start, &end);
    EXPECT_EQ(start, n + 1);
    EXPECT_EQ(end, n + 2);
    EXPECT_EQ(edgeBack.GetNOG(), n + 3);
    EXPECT_EQ(edgeBack.GetNOS(), n + 4);
    for (int code : {71, 73, 74, 75, 76}) EXPECT_EQ(codesOf(own(items), code), fits ? 1 : 0) << code;

    KRV_CStructArea area, areaBack;
    area.SetNr(n);
    area.setIBC(n + 1);
    area.SetNOM(n + 2);
    area.SetNOR(n + 3);
    area.SetITP(n + 4);
    copied(area, areaBack, items);
    EXPECT_EQ(areaBack.GetNr(), n);
    EXPECT_EQ(areaBack.getIBC(), n + 1);
    EXPECT_EQ(areaBack.GetNOM(), n + 2);
    EXPECT_EQ(areaBack.GetNOR(), n + 3);
    EXPECT_EQ(areaBack.GetITP(), n + 4);
    EXPECT_EQ(codesOf(own(items), 73), fits ? 4 : 1);  // the number of groups, 0, stays
  }
}
