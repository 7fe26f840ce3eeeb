// The module's DXF records, read as the drawing reader reads them, take each
// field only from the group its writer files it under: a group left out,
// written twice or in its neighbour's place, and a count set to 0 or below
// zero, refuse the record, and a version below zero is a newer record's. A
// positional read took one field's value for another's, and a version of
// -1 for version 0.
#include "CarpetTestSupport.h"

#include "KRV_COMBRIX_AdresseInfo.h"
#include "KRV_COMBRIX_AreaSpec.h"
#include "KRV_COMBRIX_BasicParameters.h"
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_COMBRIX_PartitionEdgePlugin.h"
#include "KRV_COMBRIX_PropDictProxy.h"
#include "KRV_COMBRIX_SlabPlugin.h"
#include "KRV_COMBRIX_SteelList.h"
#include "KRV_CReinfAreaObject.h"

#include "DxfRecordDamage.h"

#include "db/dbpline.h"
#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Items = std::vector<plat::DxfItem>;
using dxfdamage::markerAt;
using dxfdamage::ownCodes;

struct Record {
  const char* name;
  const wchar_t* marker;  // the subclass marker the record's own groups follow
  bool versionFirst;      // the version is the first group after the marker
  std::function<std::unique_ptr<AcDbObject>()> make;   // the object as written
  std::function<std::unique_ptr<AcDbObject>()> fresh;  // the object read into
  std::vector<std::size_t> counts;  // the counts of lists, after the marker
  // Groups whose absence leaves another sound record: a list's counts and
  // entries under one code, where a count of 1 and an entry of 0 without
  // either read as one empty entry.
  std::vector<std::size_t> unseen = {};
};

bool holds(const std::vector<std::size_t>& list, std::size_t value)
{
  return std::find(list.begin(), list.end(), value) != list.end();
}

// An item's number set to `value`, whether it is filed as an integer or as
// a real.
void setNumber(plat::DxfItem& item, std::int64_t value)
{
  if (item.value.type == plat::DxfValueType::Real)
    item.value.coords[0] = static_cast<double>(value);
  else
    item.value.integer = value;
}

class DxfFieldGroupsTest : public CarpetTest {
protected:
  static Items written(const AcDbObject& object)
  {
    plat::MemoryDxfFiler f;
    EXPECT_EQ(object.dxfOutFields(&f), Acad::eOk);
    return f.items();
  }
  // The record read as the drawing reader reads it; extended data follows
  // it, as in a drawing, so that a read one group short meets a group
  // rather than the end.
  static Acad::ErrorStatus read(AcDbObject& object, Items items)
  {
    items.push_back(plat::DxfItem{1001, plat::DxfValue::ofString(L"KRV_TAIL")});
    items.push_back(plat::DxfItem{1000, plat::DxfValue::ofString(L"tail")});
    plat::MemoryDxfFiler f;
    f.setItems(std::move(items));
    f.rewindFiler();
    return object.dxfIn(&f);
  }
};

AcDbPolyline* square()
{
  auto* outline = new AcDbPolyline();
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(2, 0), AcGePoint2d(2, 2), AcGePoint2d(0, 2)})
    outline->addVertexAt(outline->numVerts(), p);
  outline->setClosed(true);
  return outline;
}

template <class T>
std::function<std::unique_ptr<AcDbObject>()> freshOf()
{
  return [] { return std::unique_ptr<AcDbObject>(new T()); };
}

}  // namespace

TEST_F(DxfFieldGroupsTest, AGroupOutOfItsPlaceACountOrAVersionChangedNeverShiftsAField)
{
  const std::vector<Record> records = {
      // The realised bars, the slots' layout (under the group of reals), the
      // positions and their bars, the label sets, the gaps, the basic
      // laying's pieces, the area's boundary, areas and holes, the belts, the
      // additional layings and their pieces, the manual laying's pieces, the
      // blocking lengths and the diameter tables.
      {"carpet", L"KRV_COMBRIX_Carpet", true,
       [] { return std::unique_ptr<AcDbObject>(carpettest::filledCarpet()); }, freshOf<KRV_COMBRIX_Carpet>(),
       {21, 29, 30, 32, 36, 40, 43, 48, 77, 94, 95, 120, 127, 132, 141, 149, 156, 160, 163, 170, 175},
       {29, 30}},
      // A carpet whose realisation holds a set of labels: its count and its
      // labels' count.
      {"carpet with a label set", L"KRV_COMBRIX_Carpet", true,
       [] {
         KRV_COMBRIX_Carpet* carpet = carpettest::filledCarpet();
         carpet->getRealisation().getLabelsForScale(0.02);
         return std::unique_ptr<AcDbObject>(carpet);
       },
       freshOf<KRV_COMBRIX_Carpet>(), {40, 42}, {29, 30}},
      {"area requirement", L"KRV_COMBRIX_AreaSpec", true,
       [] { return std::unique_ptr<AcDbObject>(new KRV_COMBRIX_AreaSpec(L"C30/37", true)); },
       freshOf<KRV_COMBRIX_AreaSpec>(), {}},
      {"basic parameters", L"KRV_COMBRIX_BasicParameters", true,
       [] {
         return std::unique_ptr<AcDbObject>(new KRV_COMBRIX_BasicParameters(
             AcGeMatrix3d::translation(AcGeVector3d(3, 4, 0)), AcDbObjectId(), 2.5, 1, 2, 3, 4));
       },
       freshOf<KRV_COMBRIX_BasicParameters>(), {23, 24}},
      {"steel list", L"KRV_COMBRIX_SteelList", true, freshOf<KRV_COMBRIX_SteelList>(),
       freshOf<KRV_COMBRIX_SteelList>(), {}},
      {"paper-space definition", L"KRV_COMBRIX_PaperSpaceDefinition", true,
       freshOf<KRV_COMBRIX_PaperSpaceDefinition>(), freshOf<KRV_COMBRIX_PaperSpaceDefinition>(), {14, 15, 16}},
      {"partition edge plugin", L"KRV_COMBRIX_PartitionEdgePlugin", true,
       [] { return std::unique_ptr<AcDbObject>(new KRV_COMBRIX_PartitionEdgePlugin(0.75)); },
       [] { return std::unique_ptr<AcDbObject>(new KRV_COMBRIX_PartitionEdgePlugin(0.0)); }, {}},
      {"slab plugin", L"KRV_COMBRIX_SlabPlugin", true, freshOf<KRV_COMBRIX_SlabPlugin>(),
       freshOf<KRV_COMBRIX_SlabPlugin>(), {}},
      {"reinforcement area", L"KRV_CReinfAreaObject", true,
       [] {
         std::unique_ptr<AcDbPolyline> outline(square());
         return std::unique_ptr<AcDbObject>(new KRV_CReinfAreaObject(*outline));
       },
       freshOf<KRV_CReinfAreaObject>(), {}},
      {"addresses", L"KRV_COMBRIX_ADRESSEINFOPROXY", true, freshOf<KRV_COMBRIX_AdresseInfoProxy>(),
       freshOf<KRV_COMBRIX_AdresseInfoProxy>(), {}},
      // The properties' version stands among their fields.
      {"properties", L"KRV_COMBRIX_PROPDICTPROXY", false, freshOf<KRV_COMBRIX_PropDictProxy>(),
       freshOf<KRV_COMBRIX_PropDictProxy>(), {30, 32}},
  };

  for (const Record& r : records) {
    SCOPED_TRACE(r.name);
    const std::unique_ptr<AcDbObject> object = r.make();
    const Items items = written(*object);
    const std::size_t own = markerAt(items, r.marker);
    ASSERT_LT(own, items.size());

    // The record as written reads whole and is written back alike.
    std::unique_ptr<AcDbObject> whole = r.fresh();
    ASSERT_EQ(read(*whole, items), Acad::eOk);
    EXPECT_EQ(ownCodes(written(*whole), r.marker), ownCodes(items, r.marker));

    for (std::size_t i = own + 1; i < items.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "item " << i << " (group " << items[i].code << ")");
      Items left = items;
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      if (!holds(r.unseen, i - own)) {
        EXPECT_NE(read(*r.fresh(), left), Acad::eOk) << "left out";
      }
      Items twice = items;
      twice.insert(twice.begin() + static_cast<std::ptrdiff_t>(i), items[i]);
      EXPECT_NE(read(*r.fresh(), twice), Acad::eOk) << "written twice";
      // Two neighbours of different groups in each other's place: the
      // record keeps its length and its last group, and its items their
      // kinds where both are numbers or both points.
      if (i + 1 < items.size() && items[i].code != items[i + 1].code) {
        Items swapped = items;
        std::swap(swapped[i], swapped[i + 1]);
        EXPECT_NE(read(*r.fresh(), swapped), Acad::eOk) << "in the place of the next group";
      }
    }
    // A count set to 0 where its entries follow, or below zero.
    for (std::size_t c : r.counts) {
      SCOPED_TRACE(testing::Message() << "count " << c);
      ASSERT_LT(own + c, items.size());
      const plat::DxfItem& count = items[own + c];
      ASSERT_TRUE(count.code == 90 || count.code == 40) << count.code;
      const double stored = count.value.type == plat::DxfValueType::Real ? count.value.coords[0]
                                                                           : static_cast<double>(count.value.integer);
      for (std::int64_t value : {0, -1}) {
        if (stored == static_cast<double>(value)) continue;
        Items changed = items;
        setNumber(changed[own + c], value);
        EXPECT_NE(read(*r.fresh(), changed), Acad::eOk) << "set to " << value;
      }
    }

    // A version below zero is a newer record's, kept as a proxy.
    if (r.versionFirst) {
      Items newer = items;
      ASSERT_EQ(newer[own + 1].code, 90);
      newer[own + 1].value.integer = -1;
      EXPECT_EQ(read(*r.fresh(), newer), Acad::eMakeMeProxy);
    }
    // The properties and addresses are the drawing's and the process's:
    // they are read back as they were.
    ASSERT_EQ(read(*r.fresh(), items), Acad::eOk);
  }
}
