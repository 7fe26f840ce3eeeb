#pragma once
// A drawing for the tests of the free single, line and area loads, with
// their classes registered, and helpers for records written by hand.
#include "KRV_CFreeAreaLoad.h"
#include "KRV_CFreeLineLoad.h"
#include "KRV_CFreeSingleLoad.h"

#include "BaseTestSupport.h"

#include "KRV_VUVTransactionManager.h"

#include "ap/messagesink.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxregsvc.h"

#include <string>
#include <vector>

class FreeLoadClassTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CFreeLoad::rxInit();
    KRV_CFreeSingleLoad::rxInit();
    KRV_CFreeLineLoad::rxInit();
    KRV_CFreeAreaLoad::rxInit();
    acrxBuildClassHierarchy();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }

  // Points along the x axis carrying the values.
  static KRV_CLoadPntVec pointsWith(std::initializer_list<double> values)
  {
    KRV_CLoadPntVec points;
    double x = 0;
    for (double v : values) points.push_back({AcGePoint3d(x++, 0, 0), v});
    return points;
  }
  static std::vector<double> valuesOf(const KRV_CFreeLoad& load)
  {
    std::vector<double> values;
    for (const KRV_CLoadPnt& p : load.getLoadPntVec()) values.push_back(p.m_dLoadValue);
    return values;
  }

  // The entity and free-load parts of `load`, ready for the load's own
  // fields written by hand.
  static void writeBasePart(plat::MemoryDwgFiler& f, const KRV_CFreeLoad& load) { load.KRV_CFreeLoad::dwgOutFields(&f); }

  // The position of the subclass marker in the items; the item count when
  // there is none.
  static std::size_t markerAt(const std::vector<plat::DxfItem>& items, const wchar_t* subclass)
  {
    std::size_t at = 0;
    while (at < items.size() && !(items[at].code == 100 && items[at].value.string == subclass)) ++at;
    return at;
  }
  static std::vector<int> codesFrom(const std::vector<plat::DxfItem>& items, const wchar_t* subclass)
  {
    std::vector<int> codes;
    for (std::size_t i = markerAt(items, subclass); i < items.size(); ++i) codes.push_back(items[i].code);
    return codes;
  }
  bool warned() const { return !plat::messageSink().messages().empty(); }
};
