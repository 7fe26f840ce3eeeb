#pragma once
// Switches of a drawing's reinforcement parameters that only their record
// sets: the parameters are written as DXF, the switch is changed in the
// record, and the record is read back.
#include "KRV_CRcParam.h"

#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace rcparamstored {

inline std::vector<plat::DxfItem> record(const KRV_CRcParam& params)
{
  plat::MemoryDxfFiler out;
  EXPECT_EQ(params.dxfOutFields(&out), Acad::eOk);
  return out.items();
}

inline void readBack(KRV_CRcParam& params, std::vector<plat::DxfItem> items)
{
  plat::MemoryDxfFiler in;
  in.setItems(std::move(items));
  EXPECT_EQ(params.dxfInFields(&in), Acad::eOk);
}

// The lock switch and the switch against plotting a multiplier of 0 are
// filed one and two groups after the inside-cut switch, whose group is
// found as the one that changes with it.
inline void setAfterInsideCut(KRV_CRcParam& params, std::size_t groupsAfter, int value)
{
  const int cut = params.getLinLay2InsideCut();
  params.setLinLay2InsideCut(0);
  const std::vector<plat::DxfItem> off = record(params);
  params.setLinLay2InsideCut(1);
  std::vector<plat::DxfItem> items = record(params);
  params.setLinLay2InsideCut(cut);
  ASSERT_EQ(off.size(), items.size());
  std::size_t at = 0;
  while (at < items.size() && off[at].value.integer == items[at].value.integer) ++at;
  ASSERT_LT(at + groupsAfter, items.size());
  items[at].value.integer = cut;
  items[at + groupsAfter].value.integer = value;
  readBack(params, std::move(items));
}

inline void setB2LockVisible(KRV_CRcParam& params, int value)
{
  setAfterInsideCut(params, 1, value);
  ASSERT_EQ(params.getB2LockVisible(), value);
}

inline void setNoPlotMult_0(KRV_CRcParam& params, int value)
{
  setAfterInsideCut(params, 2, value);
  ASSERT_EQ(params.getNoPlotMult_0(), value);
}

// The axis-length switch lies at byte 72 of the 144 bytes of the extension
// record.
inline void setUseAxisLength(KRV_CRcParam& params, int value)
{
  std::vector<plat::DxfItem> items = record(params);
  bool found = false;
  for (plat::DxfItem& item : items) {
    if (item.code != 310 || item.value.binary.size() != 144) continue;
    const Adesk::Int32 stored = value;
    std::memcpy(&item.value.binary[72], &stored, sizeof stored);
    found = true;
  }
  ASSERT_TRUE(found);
  readBack(params, std::move(items));
  ASSERT_EQ(params.getUseAxisLength(), value);
}

}  // namespace rcparamstored
