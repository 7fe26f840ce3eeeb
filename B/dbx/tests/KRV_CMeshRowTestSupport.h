#pragma once
// Placed meshes with given values for the mesh-row tests, and the assertion
// recorder.
#include "KRV_CMeshPlaced.h"

#include "SmartAssert.h"

#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace meshrowtest {

// Expression text and line of each assertion raised.
inline std::vector<std::pair<std::string, int>>& asserts()
{
  static std::vector<std::pair<std::string, int>> raised;
  return raised;
}

inline void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  asserts().emplace_back(std::string(context.getExpression().begin(), context.getExpression().end()),
                         context.getFileLine());
}

// Registers the recorder for the lifetime of the scope.
struct AssertRecorder {
  AssertRecorder()
  {
    asserts().clear();
    krv::smartassert::SmartAssert::regHandlerFn(recordAssert);
  }
  ~AssertRecorder() { krv::smartassert::SmartAssert::unregHandlerFn(recordAssert); }
  AssertRecorder(const AssertRecorder&) = delete;
  AssertRecorder& operator=(const AssertRecorder&) = delete;
};

// Writes a current placed-mesh record with the given label and real sizes.
inline void writeMeshRecord(plat::MemoryDwgFiler& dwg, const wchar_t* label, double length, double width)
{
  dwg.writeVector2d(AcGeVector2d(0.5, 1.5));
  dwg.writeDouble(length);
  dwg.writeDouble(width);
  dwg.writeString(label);
  dwg.writeInt32(1);
  dwg.writeString(L"");
  dwg.writeBoolean(0);
  dwg.writeDouble(-1.0);
  dwg.writeInt16(-1);
  dwg.writeDouble(-1.0);
  dwg.writeBoolean(0);
  dwg.writeInt32(0);
  dwg.writeInt32(0);
  unsigned char byte = 0;
  dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
  dwg.writeInt32(KRV_CMeshPlaced::kEndMarker);
}

// A placed mesh (without a row) with the given label and real sizes.
inline std::unique_ptr<KRV_CMeshPlaced> makeMesh(const wchar_t* label, double length, double width)
{
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  writeMeshRecord(dwg, label, length, width);
  dwg.rewind();
  auto mesh = std::make_unique<KRV_CMeshPlaced>();
  long version = 1200;
  EXPECT_EQ(mesh->dwgInFields(&dwg, nullptr, version), Acad::eOk);
  return mesh;
}

}  // namespace meshrowtest
