// The macro dictionary object's DXF record: only the subclass marker and
// the version travel; reading keeps the object's data.
#include "MacroDictTestSupport.h"

#include "filer/memorydxffiler.h"
#include "filer/resbuf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace macrodict_test;
using Obj = KRV_CMacroDictObj;

namespace {

std::vector<plat::DxfItem> ownItems(const plat::MemoryDxfFiler& filer, const Obj& obj)
{
  plat::MemoryDxfFiler basePart;
  obj.AcDbObject::dxfOutFields(&basePart);
  return {filer.items().begin() + static_cast<long>(basePart.items().size()), filer.items().end()};
}

// The object's own groups replaced by `own`, ready to read.
void setOwnItems(plat::MemoryDxfFiler& filer, const Obj& obj, std::vector<plat::DxfItem> own)
{
  plat::MemoryDxfFiler basePart;
  obj.AcDbObject::dxfOutFields(&basePart);
  std::vector<plat::DxfItem> items = basePart.items();
  items.insert(items.end(), own.begin(), own.end());
  filer.setItems(items);
}

plat::DxfItem group(int code, plat::DxfValue value) { return plat::makeDxfItem(code, value); }

}  // namespace

TEST(MacroDictObjDxf, WritesOnlyTheMarkerAndTheVersion)
{
  Obj obj;
  fillAll(obj, 1);
  obj.m_macroType = Obj::kShaft;
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(obj.dxfOutFields(&filer), Acad::eOk);
  const auto own = ownItems(filer, obj);
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].code, 100);
  EXPECT_EQ(own[0].value.string, L"KRV_CMacroDictObj");
  EXPECT_EQ(own[1].code, 70);
  EXPECT_EQ(own[1].value.integer, 1);
}

TEST(MacroDictObjDxf, ReadingKeepsTheObjectsData)
{
  Obj written;
  fillAll(written, 2);
  written.m_macroType = Obj::kColumn;
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(written.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  Obj read;
  fillAll(read, 3);
  read.m_macroType = 5;
  const Obj before(read);
  EXPECT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.m_macroType, 5);
  EXPECT_EQ(read.m_wall, before.m_wall);
  EXPECT_EQ(read.m_stair, before.m_stair);
  EXPECT_EQ(read.m_shaft, before.m_shaft);
  EXPECT_EQ(read.m_column, before.m_column);
}

TEST(MacroDictObjDxf, VersionGroupFirstAndNotNewer)
{
  const Obj obj;
  // Another group where the version belongs: the filer's error, which
  // stays; the record gives nothing more.
  plat::MemoryDxfFiler missing;
  setOwnItems(missing, obj,
              {group(100, plat::DxfValue::ofString(L"KRV_CMacroDictObj")),
               group(71, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 1))});
  Obj read;
  EXPECT_EQ(read.dxfInFields(&missing), Acad::eInvalidDxfCode);
  EXPECT_EQ(missing.filerStatus(), Acad::eInvalidDxfCode);
  EXPECT_EQ(std::wstring(missing.errorMessage()), L"Error: expected object version group code 70");
  resbuf next{};
  EXPECT_EQ(missing.readResBuf(&next), Acad::eInvalidDxfCode);

  // A newer version asks to be kept as a proxy.
  plat::MemoryDxfFiler newer;
  setOwnItems(newer, obj,
              {group(100, plat::DxfValue::ofString(L"KRV_CMacroDictObj")),
               group(70, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 2))});
  EXPECT_EQ(read.dxfInFields(&newer), Acad::eMakeMeProxy);

  // So does one below zero, the bits of a newer version the binary record
  // holds unsigned.
  plat::MemoryDxfFiler negative;
  setOwnItems(negative, obj,
              {group(100, plat::DxfValue::ofString(L"KRV_CMacroDictObj")),
               group(70, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, -1))});
  EXPECT_EQ(read.dxfInFields(&negative), Acad::eMakeMeProxy);
}

TEST(MacroDictObjDxf, ARecordWithoutItsMarkerIsPassedOverAndLeavesTheObject)
{
  // The marker renamed: the version group and whatever follows are passed
  // over to the record's end, so that no group is left for the drawing's
  // reader to refuse, and the object keeps what it held.
  Obj read;
  fillAll(read, 4);
  read.m_macroType = Obj::kWall;
  const Obj before(read);
  plat::MemoryDxfFiler filer;
  setOwnItems(filer, read,
              {group(100, plat::DxfValue::ofString(L"KRV_CMacroDictObjX")),
               group(70, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 7)),
               group(40, plat::DxfValue::ofReal(2.5))});
  EXPECT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_TRUE(filer.atEndOfObject());
  EXPECT_EQ(read.m_macroType, Obj::kWall);
  EXPECT_EQ(read.m_wall, before.m_wall);
}
