// The DXF filer files an integer only where its group can hold it: one
// beyond its group's width is refused with the group named, never wrapped.
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using plat::MemoryDxfFiler;

namespace {

AcDb::DxfCode code(int c) { return static_cast<AcDb::DxfCode>(c); }

struct Write {
  const char* what;
  std::function<void(MemoryDxfFiler&)> write;
  bool filed;
  std::int64_t read;  // the value read back where it is filed
};

}  // namespace

TEST(DxfGroupWidth, AValueIsFiledOnlyWhereItsGroupHoldsIt)
{
  const Write writes[] = {
      {"Int32 40000 under 70", [](MemoryDxfFiler& f) { f.writeInt32(code(70), 40000); }, false, 0},
      {"Int32 70000 under 71", [](MemoryDxfFiler& f) { f.writeInt32(code(71), 70000); }, false, 0},
      {"Int32 -32769 under 72", [](MemoryDxfFiler& f) { f.writeInt32(code(72), -32769); }, false, 0},
      {"Int32 32767 under 70", [](MemoryDxfFiler& f) { f.writeInt32(code(70), 32767); }, true, 32767},
      {"Int32 -32768 under 79", [](MemoryDxfFiler& f) { f.writeInt32(code(79), -32768); }, true, -32768},
      {"Boolean 40000 under 70", [](MemoryDxfFiler& f) { f.writeBoolean(code(70), 40000); }, false, 0},
      {"Int32 40000 under 370", [](MemoryDxfFiler& f) { f.writeInt32(code(370), 40000); }, false, 0},
      {"Int32 40000 under 90", [](MemoryDxfFiler& f) { f.writeInt32(code(90), 40000); }, true, 40000},
      {"Int64 2^40 under 90", [](MemoryDxfFiler& f) { f.writeInt64(code(90), Adesk::Int64(1) << 40); }, false, 0},
      {"Int32 300 under 280", [](MemoryDxfFiler& f) { f.writeInt32(code(280), 300); }, false, 0},
      // An unsigned value keeps its bits in the group's signed form.
      {"UInt16 40000 under 70", [](MemoryDxfFiler& f) { f.writeUInt16(code(70), 40000); }, true, -25536},
      {"UInt32 4000000000 under 70", [](MemoryDxfFiler& f) { f.writeUInt32(code(70), 4000000000u); }, false, 0},
      {"UInt8 200 under 280", [](MemoryDxfFiler& f) { f.writeUInt8(code(280), 200); }, true, -56},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.what);
    MemoryDxfFiler filer;
    w.write(filer);
    if (!w.filed) {
      EXPECT_NE(filer.filerStatus(), Acad::eOk);
      EXPECT_NE(std::wstring(filer.errorMessage()).find(L"group"), std::wstring::npos) << filer.errorMessage();
      EXPECT_EQ(filer.count(), 0u);
      continue;
    }
    ASSERT_EQ(filer.filerStatus(), Acad::eOk);
    ASSERT_EQ(filer.count(), 1u);
    EXPECT_EQ(filer.items()[0].value.integer, w.read);
  }
}
