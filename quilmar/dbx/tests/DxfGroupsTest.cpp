// Every DXF record of the module, written by its own writer and damaged one
// group at a time: a group written twice or left out, a count set to 0 or
// below, a version below zero. Each damaged record is refused; none reads
// with one field's value taken for another's.
#include "BeamElementTestSupport.h"
#include "LineElementTestSupport.h"

#include "KRV_CBeamLoad.h"
#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarBoundaryLoad.h"
#include "KRV_CQuilmarKinematicConstraint.h"
#include "KRV_CQuilmarNodeLoad.h"
#include "KRV_CQuilmarSpring.h"
#include "KRV_CQuilmarTrussLoad.h"
#include "KRV_CWzqBric.h"
#include "KRV_CWzqQuad.h"
#include "KRV_CWzqQuadLoad.h"

#include "DxfRecordDamage.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using dxfdamage::Items;
using dxfdamage::markerAt;

struct Filed : dxfdamage::Filed {
  const wchar_t* marker;               // the first subclass marker of the module's part
  // The counts of the record's lists: their places in the written items.
  std::function<std::vector<std::size_t>(const Items&)> counts;
  // Codes whose groups the reader skips whatever they hold.
  std::vector<int> skipped;
};

// The place of the n-th group of `code` at or after `from`.
std::size_t nth(const Items& items, std::size_t from, int code, int n)
{
  for (std::size_t i = from; i < items.size(); ++i)
    if (items[i].code == code && n-- == 0) return i;
  return items.size();
}

// Whether item i is of the host's entity part (which a record may hold
// again inside its own): its owner, its marker and the groups up to the next
// marker.
std::vector<bool> hostItems(const Items& items)
{
  std::vector<bool> host(items.size(), false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].code != 100 || items[i].value.string != L"AcDbEntity") continue;
    if (i > 0 && items[i - 1].code == 330) host[i - 1] = true;
    for (std::size_t j = i; j < items.size() && (j == i || items[j].code != 100); ++j) host[j] = true;
  }
  return host;
}

// The items of the module's parts, from its first marker on.
Items moduleItems(const Items& items, const wchar_t* marker)
{
  const std::vector<bool> host = hostItems(items);
  Items own;
  for (std::size_t i = markerAt(items, marker); i < items.size(); ++i)
    if (!host[i]) own.push_back(items[i]);
  return own;
}

class DxfGroups : public LineDbTest {
protected:
  static void SetUpTestSuite()
  {
    LineDbTest::SetUpTestSuite();
    KRV_CQuilmarSpring::rxInit();
    KRV_CQuilmarBoundary::rxInit();
    KRV_CQuilmarKinematicConstraint::rxInit();
    KRV_CWzqQuad::rxInit();
    KRV_CWzqBric::rxInit();
    KRV_CQuilmarLoad::rxInit();
    KRV_CQuilmarNodeLoad::rxInit();
    KRV_CQuilmarTrussLoad::rxInit();
    KRV_CBeamLoad::rxInit();
    KRV_CQuilmarBoundaryLoad::rxInit();
    KRV_CWzqQuadLoad::rxInit();
    acrxBuildClassHierarchy();
  }

  std::vector<Filed> records()
  {
    const AcDbObjectId a = addNode(AcGePoint3d(0, 0, 0));
    const AcDbObjectId b = addNode(AcGePoint3d(4, 0, 0));
    const AcDbObjectId load = addPoint();
    const auto none = [](const Items&) { return std::vector<std::size_t>(); };
    // The attached-loads count of a line element: the group 70 after its nodes.
    const auto lineLoads = [](const Items& items) {
      return std::vector<std::size_t>{nth(items, markerAt(items, L"KRV_CQUILMARLINEAR"), 70, 1)};
    };
    const auto line = [=](auto* element) {
      element->setStartNode(a, false);
      element->setEndNode(b, false);
      element->setGroupNumber(4);
      element->addElementLoad(load);
      return element;
    };
    return {
        {{"truss: section 2, prestress 10.5",
          [=] {
            auto* truss = line(new KRV_CQuilmarTruss);
            truss->setCrossSectionIndex(2);
            truss->setPrestressForce(10.5);
            return truss;
          },
          [] { return new KRV_CQuilmarTruss; }}, L"KRV_CQUILMARLINEAR", lineLoads, {}},
        {{"kinematic constraint on a node at (4,0,0)",
          [=] {
            auto* c = new KRV_CQuilmarKinematicConstraint;
            c->setNode(b);
            c->setReferenceNode2(a);
            c->setInterpolationFactor(0.25);
            c->setMultiplicationFactor(2.5);
            c->setGroupNumber(3);
            return c;
          },
          [] { return new KRV_CQuilmarKinematicConstraint; }}, L"KRV_CQUILMARKINEMATICCONSTRAINT", none, {}},
        {{"beam with three stations",
          [=] {
            auto* beam = line(new KRV_CBeam);
            beam->setUserDefinedSections(KRV_CBeam::Sections{
                beamtest::station(0.0, 1, 2, 3), beamtest::station(0.5, 4, 5, 6), beamtest::station(1.0, 7, 8, 9)});
            return beam;
          },
          [] { return new KRV_CBeam; }}, L"KRV_CBEAM",
          [](const Items& items) {
            std::vector<std::size_t> counts{nth(items, markerAt(items, L"KRV_CQUILMARLINEAR"), 70, 1)};
            // The station count: the group 90 after the flags 290 and 70.
            const std::size_t flags = nth(items, markerAt(items, L"KRV_CQUILMARLINEAR"), 290, 0);
            counts.push_back(nth(items, flags, 90, 0));
            return counts;
          },
          {}},
        {{"cable", [=] { return line(new KRV_CQuilmarCable); }, [] { return new KRV_CQuilmarCable; }},
          L"KRV_CQUILMARLINEAR", lineLoads, {}},
        {{"spring",
          [=] {
            auto* s = new KRV_CQuilmarSpring;
            s->setFirstNodeId(a);
            s->setSecondNodeId(b);
            s->setStiffness(1000.0);
            s->setTransverseStiffness(11.0);
            s->setDampingExpm(35.0);
            return s;
          },
          [] { return new KRV_CQuilmarSpring; }}, L"KRV_CQUILMARSPRING", none, {}},
        {{"boundary of three points",
          [=] {
            auto* boundary = new KRV_CQuilmarBoundary;
            boundary->setPoints({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)});
            boundary->setName(L"edge");
            boundary->setStartBedding(3.0);
            boundary->addElementLoad(load);
            return boundary;
          },
          [] { return new KRV_CQuilmarBoundary; }}, L"KRV_CQUILMARBOUNDARY",
          [](const Items& items) {
            // The node count after the group number; the loads count after
            // bedding type and direction.
            const std::size_t at = markerAt(items, L"KRV_CQUILMARBOUNDARY");
            return std::vector<std::size_t>{nth(items, at, 70, 1), nth(items, at, 70, 4)};
          },
          {}},
        {{"quad",
          [=] {
            auto* quad = new KRV_CWzqQuad;
            quad->addElementLoad(load);
            return quad;
          },
          [] { return new KRV_CWzqQuad; }}, L"KRV_CWzqQuad",
          [](const Items& items) {
            return std::vector<std::size_t>{nth(items, markerAt(items, L"KRV_CWzqQuad"), 70, 1)};
          },
          {}},
        {{"brick", [] { return new KRV_CWzqBric; }, [] { return new KRV_CWzqBric; }}, L"KRV_CWzqBric", none,
          {310, 90}},
        {{"node load", [] { return new KRV_CQuilmarNodeLoad; }, [] { return new KRV_CQuilmarNodeLoad; }},
          L"KRV_CQUILMARLOAD", none, {}},
        {{"beam load", [] { return new KRV_CBeamLoad; }, [] { return new KRV_CBeamLoad; }}, L"KRV_CQUILMARLOAD",
          none, {}},
        {{"truss load", [] { return new KRV_CQuilmarTrussLoad; }, [] { return new KRV_CQuilmarTrussLoad; }},
          L"KRV_CQUILMARLOAD", none, {}},
        {{"boundary load", [] { return new KRV_CQuilmarBoundaryLoad; }, [] { return new KRV_CQuilmarBoundaryLoad; }},
          L"KRV_CQUILMARLOAD", none, {}},
        {{"quad load", [] { return new KRV_CWzqQuadLoad; }, [] { return new KRV_CWzqQuadLoad; }},
          L"KRV_CQUILMARLOAD", none, {}},
    };
  }
};

}  // namespace

TEST_F(DxfGroups, EveryRecordRefusesAGroupTwiceOrLeftOutACountPastItsListAndANegativeVersion)
{
  for (const Filed& r : records()) {
    SCOPED_TRACE(r.what);
    std::unique_ptr<AcDbObject> object(r.make());
    const Items items = dxfdamage::written(*object);
    const std::size_t first = markerAt(items, r.marker);
    ASSERT_LT(first, items.size()) << dxfdamage::codes(items);
    const auto read = [&](const Items& groups, Items& again) { return dxfdamage::readNew(r, groups, again); };
    Items again;
    ASSERT_EQ(read(items, again), Acad::eOk);
    EXPECT_TRUE(dxfdamage::sameGroups(moduleItems(items, r.marker), moduleItems(again, r.marker)))
        << "the record does not read whole: " << dxfdamage::codes(again, first);

    // The host's entity parts and the groups the reader skips are not the
    // module's to check.
    std::vector<bool> skipped = hostItems(items);
    for (std::size_t i = 0; i < items.size(); ++i)
      if (std::find(r.skipped.begin(), r.skipped.end(), items[i].code) != r.skipped.end()) skipped[i] = true;
    std::vector<dxfdamage::Damaged> cases = dxfdamage::groupsOutOfPlace(
        items, first + 1, items.size(), [&](std::size_t i) { return i + 1 < items.size(); }, skipped);
    for (std::size_t count : r.counts(items)) {
      ASSERT_LT(count, items.size()) << dxfdamage::codes(items, first);
      ASSERT_GT(items[count].value.integer, 0) << "count " << count;
      for (dxfdamage::Damaged& c : dxfdamage::countsPastTheirLists(items, count)) cases.push_back(std::move(c));
    }
    // Every version group: the one right after a subclass marker of the
    // module. The cable takes its version signed: a negative one is older.
    for (std::size_t i = first; i + 1 < items.size(); ++i) {
      if (items[i].code != 100 || !(items[i + 1].code == 90 || items[i + 1].code == 70)) continue;
      const dxfdamage::Damaged negative = dxfdamage::withValue(items, i + 1, -1, "version");
      if (items[i].value.string == L"KRV_CQUILMARCABLE") {
        EXPECT_EQ(read(negative.items, again), Acad::eOk);
      } else {
        cases.push_back(negative);
      }
    }
    for (const dxfdamage::Damaged& c : cases)
      EXPECT_NE(read(c.items, again), Acad::eOk) << c.how << " in " << dxfdamage::codes(c.items, first);
  }
}
