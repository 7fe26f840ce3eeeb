// Every record of the pre-processor that files its version as a 32-bit
// integer, with a version of -1 or INT32_MIN in place of each one it files:
// the bits of a version above the current one, so both readers keep the
// record as newer.
#include "KRV_CFreeAreaLoad.h"
#include "KRV_CFreeLineLoad.h"
#include "KRV_CFreeSingleLoad.h"
#include "KRV_CLcPar.h"
#include "KRV_CWzqFreeVolumeLoad.h"

#include "BaseTestSupport.h"

#include "DwgRecordDamage.h"
#include "DxfRecordDamage.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace {

using dxfdamage::Items;

// One kind of record: how to make a filled object and a blank one, and a function for each version
// it files. The length of beforeVersions is checked against the versions found in the DXF output,
// so a kind that gains a version needs another entry here.
struct Record {
  dxfdamage::Filed filed;
  // The parts filed before each version the record holds.
  std::vector<std::function<void(const AcDbObject&, AcDbDwgFiler&)>> beforeVersions;
};

// The qualified call goes round virtual dispatch, so the host's part alone is filed and not the
// whole record of the derived class.
const auto kHostPart = [](const AcDbObject& o, AcDbDwgFiler& f) { o.AcDbObject::dwgOutFields(&f); };
const auto kEntityPart = [](const AcDbObject& o, AcDbDwgFiler& f) {
  static_cast<const AcDbEntity&>(o).AcDbEntity::dwgOutFields(&f);
};
// Files everything up to the end of the free-load part, which is what stands before a load's
// second version. The cast is unchecked, so this may be listed for classes derived from
// KRV_CFreeLoad and no others.
const auto kFreeLoadPart = [](const AcDbObject& o, AcDbDwgFiler& f) {
  static_cast<const KRV_CFreeLoad&>(o).KRV_CFreeLoad::dwgOutFields(&f);
};

KRV_CLoadPntVec twoPoints() { return {{AcGePoint3d(0, 0, 0), 1.5}, {AcGePoint3d(2, 0, 0), 2.5}}; }

// The table holds functions, not objects: an object comes into being when make or blank is called,
// and the caller then owns it.
std::vector<Record> records()
{
  return {
      {{"load-case parameters",
        [] {
          LC r{};
          r.iNb = 3;
          KRV_CLcPar::storeName(r, L"wind");
          return new KRV_CLcPar(r);
        },
        [] { return new KRV_CLcPar; }},
       {kHostPart}},
      {{"single load",
        [] {
          auto* load = new KRV_CFreeSingleLoad;
          load->setLoadPnt({AcGePoint3d(1, 2, 3), 4.5});
          return load;
        },
        [] { return new KRV_CFreeSingleLoad; }},
       {kEntityPart, kFreeLoadPart}},
      {{"line load",
        [] {
          auto* load = new KRV_CFreeLineLoad;
          load->setLoadPntVec(twoPoints());
          return load;
        },
        [] { return new KRV_CFreeLineLoad; }},
       {kEntityPart, kFreeLoadPart}},
      {{"area load",
        [] {
          auto* load = new KRV_CFreeAreaLoad;
          load->setLoadPntVec(twoPoints());
          return load;
        },
        [] { return new KRV_CFreeAreaLoad; }},
       {kEntityPart, kFreeLoadPart}},
      {{"volume load",
        [] {
          auto* load = new KRV_CWzqFreeVolumeLoad;
          load->setRefList({7});
          return load;
        },
        [] { return new KRV_CWzqFreeVolumeLoad; }},
       {kEntityPart, kFreeLoadPart}},
  };
}

class RecordVersion : public BaseDbTest {};

}  // namespace

TEST_F(RecordVersion, AVersionBelowZeroIsNewerInBothFormats)
{
  for (const Record& r : records()) {
    SCOPED_TRACE(r.filed.what);
    std::unique_ptr<AcDbObject> object(r.filed.make());
    const Items items = dxfdamage::written(*object, db);
    std::vector<std::size_t> dxfVersions;
    // A version is taken to be a 90 group directly after a 100 marker whose text begins with KRV_.
    // The index stored is that of the 90 group, hence i + 1. Writing the limit as i + 1 < size
    // also keeps an empty list from wrapping round.
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
      if (items[i].code == 100 && items[i].value.string.rfind(L"KRV_", 0) == 0 && items[i + 1].code == 90)
        dxfVersions.push_back(i + 1);
    ASSERT_EQ(dxfVersions.size(), r.beforeVersions.size()) << dxfdamage::codes(items);

    // Read as unsigned, -1 is 4294967295 and INT32_MIN is 2147483648, both far above a current
    // version. A signed comparison would take them for old versions and read on.
    for (Adesk::Int32 version : {-1, INT32_MIN}) {
      SCOPED_TRACE(version);
      for (const auto& before : r.beforeVersions) {
        // The number of integers filed before a version is its index counted from zero, so the
        // position follows the base classes' records and is not written down here.
        const long at = dwgdamage::int32sFiled([&](AcDbDwgFiler& f) { before(*object, f); });
        dwgdamage::Int32Swap dwg(at, version, db);
        ASSERT_EQ(object->dwgOutFields(&dwg), Acad::eOk);
        dwg.rewind();
        // A blank object for each reading, so nothing left from an earlier refused record can
        // affect the next.
        std::unique_ptr<AcDbObject> read(r.filed.blank());
        EXPECT_EQ(read->dwgInFields(&dwg), Acad::eMakeMeProxy) << "binary version after " << at << " integers";
      }
      for (std::size_t at : dxfVersions) {
        // Starts from the undamaged items every time, so one version is wrong in each reading
        // while the others stay current.
        const dxfdamage::Damaged c = dxfdamage::withValue(items, at, version, "version");
        Items again;
        EXPECT_EQ(dxfdamage::readNew(r.filed, c.items, again, db), Acad::eMakeMeProxy) << "DXF group " << at;
      }
    }
  }
}
