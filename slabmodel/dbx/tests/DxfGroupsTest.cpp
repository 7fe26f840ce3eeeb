// The parts of the slab model's DXF records read in order (the column
// supports of points and edges, the NURBS edge's version and curve),
// damaged one group at a time: a group written twice or left out, a count
// set to 0, below zero or past its list. Each damaged
// record is refused; none reads with one field's value taken for another's.
#include "KRV_CNurbsStructuralEdge.h"
#include "KRV_CStructEdge.h"
#include "KRV_CStructPoint.h"
#include "SlabTestSupport.h"

#include "filer/memorydxffiler.h"
#include "ge/geknotv.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  // The groups read in order: the first and one past the last.
  std::function<std::pair<std::size_t, std::size_t>(const Items&)> inOrder;
  // The counts among them.
  std::function<std::vector<std::size_t>(const Items&)> counts;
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

AcGeNurbCurve3d arch()
{
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(5, 5, 0));
  points.append(AcGePoint3d(10, 0, 0));
  const double knots[] = {0, 0, 0, 1, 1, 1};
  AcGeDoubleArray weights;
  for (double w : {1.0, 0.5, 1.0}) weights.append(w);
  return AcGeNurbCurve3d(2, AcGeKnotVector(6, knots), points, weights);
}

// The items of the record's own part: from its subclass marker, the second
// one, on (the host's part before it gives the defaults of the entity read).
Items own(const Items& items)
{
  const std::size_t marker = after(items, 100, after(items, 100)) - 1;
  return Items(items.begin() + static_cast<std::ptrdiff_t>(std::min(marker, items.size())), items.end());
}

std::string codes(const Items& items)
{
  std::string text;
  for (const plat::DxfItem& item : items) text += std::to_string(item.code) + " ";
  return text;
}

class DxfGroups : public SlabDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_CStructPoint::rxInit();
    KRV_CStructEdge::rxInit();
    KRV_CNurbsStructuralEdge::rxInit();
    acrxBuildClassHierarchy();
  }

  Items written(const AcDbObject& object)
  {
    plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(object.dxfOutFields(&filer), Acad::eOk);
    return filer.items();
  }

  // The status of reading `items` into a new object, and its record as it
  // writes it again.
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
    const auto none = [](const Items&) { return std::vector<std::size_t>(); };
    return {
        {"point with an upper support 0.4 by 0.4, 3.0 long",
         [] {
           auto* point = new KRV_CStructPoint;
           point->setOben(support(0.4, 3.0));
           point->setUnten(support(0.3, 2.5));
           return point;
         },
         [] { return new KRV_CStructPoint; },
         [](const Items& items) { return std::make_pair(after(items, 73), after(items, 171)); }, none},
        {"edge with both supports",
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
         [] { return new KRV_CStructEdge; },
         [](const Items& items) { return std::make_pair(after(items, 77), after(items, 179)); }, none},
        {"NURBS edge",
         [] {
           return new KRV_CNurbsStructuralEdge(arch());
         },
         [] { return new KRV_CNurbsStructuralEdge; },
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
    };
  }
};

}  // namespace

TEST_F(DxfGroups, AGroupOutOfItsPlaceOrACountPastItsListRefusesTheRecord)
{
  for (const Filed& r : records()) {
    SCOPED_TRACE(r.what);
    std::unique_ptr<AcDbObject> object(r.make());
    const Items items = written(*object);
    const auto [first, end] = r.inOrder(items);
    ASSERT_LT(first, end) << codes(items);
    Items again;
    ASSERT_EQ(read(r, items, again), Acad::eOk);
    const Items mine = own(items), mineAgain = own(again);
    ASSERT_EQ(codes(mineAgain), codes(mine));
    for (std::size_t i = 0; i < mine.size(); ++i)
      EXPECT_EQ(plat::dxfValueText(mineAgain[i].value), plat::dxfValueText(mine[i].value)) << "group " << i;

    std::vector<std::pair<std::string, Items>> cases;
    for (std::size_t i = first; i < end; ++i) {
      Items removed = items;
      removed.erase(removed.begin() + static_cast<std::ptrdiff_t>(i));
      cases.emplace_back("group " + std::to_string(i) + " left out", removed);
      // The last group of a block twice falls to a reader by codes, which
      // takes nothing from it.
      if (i + 1 == end && end < items.size()) continue;
      Items twice = items;
      twice.insert(twice.begin() + static_cast<std::ptrdiff_t>(i), items[i]);
      cases.emplace_back("group " + std::to_string(i) + " written twice", twice);
    }
    for (std::size_t count : r.counts(items)) {
      for (std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, items[count].value.integer + 1}) {
        Items damaged = items;
        damaged[count].value.integer = value;
        cases.emplace_back("count " + std::to_string(count) + " set to " + std::to_string(value), damaged);
      }
    }
    for (const auto& [how, damaged] : cases) {
      Items readBack;
      EXPECT_NE(read(r, damaged, readBack), Acad::eOk) << how << " in " << codes(damaged);
    }
  }
}
