#pragma once
// Round trips of entities through the memory filers, outside a database,
// and what an entity draws.
#include "db/dbentity.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace curvetest {

// A new entity of the same class read back from what `source` filed.
template <class T>
std::unique_ptr<T> dwgRoundTrip(const T& source, AcDb::FilerType type = AcDb::kFileFiler)
{
  plat::MemoryDwgFiler filer(type);
  EXPECT_EQ(source.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  auto copy = std::make_unique<T>();
  EXPECT_EQ(copy->dwgInFields(&filer), Acad::eOk);
  return copy;
}

template <class T>
std::unique_ptr<T> dxfRoundTrip(const T& source, plat::MemoryDxfFiler* keep = nullptr)
{
  plat::MemoryDxfFiler local(AcDb::kFileFiler);
  plat::MemoryDxfFiler& filer = keep != nullptr ? *keep : local;
  EXPECT_EQ(source.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  auto copy = std::make_unique<T>();
  EXPECT_EQ(copy->dxfInFields(&filer), Acad::eOk);
  return copy;
}

// The record of `source` with its own version raised to 2: the entity part
// as written, then the version, then the class's fields as written.
template <class T>
Acad::ErrorStatus readNewerVersion(const T& source)
{
  plat::MemoryDwgFiler newer(AcDb::kFileFiler);
  source.AcDbEntity::dwgOutFields(&newer);
  newer.writeInt16(2);
  newer.rewind();
  T reader;
  return reader.dwgInFields(&newer);
}

// The group codes of what an entity files, in order.
inline std::vector<int> codesOf(const plat::MemoryDxfFiler& filer)
{
  std::vector<int> codes;
  for (const auto& item : filer.items())
    codes.push_back(item.code);
  return codes;
}

// Deletes the entities of a result array.
inline void deleteAllPieces(AcDbVoidPtrArray& pieces)
{
  for (int i = 0; i < pieces.length(); ++i)
    delete static_cast<AcDbEntity*>(pieces[i]);
  pieces.setLogicalLength(0);
}

// What a drawable draws, outside a database.
inline plat::gi::DisplayList drawn(AcGiDrawable* drawable)
{
  plat::gi::Recorder recorder;
  recorder.draw(drawable);
  return recorder.displayList();
}

}  // namespace curvetest

#define EXPECT_POINT_EQ(a, b)                                                             \
  do {                                                                                    \
    const AcGePoint3d pa_ = (a);                                                          \
    const AcGePoint3d pb_ = (b);                                                          \
    EXPECT_NEAR(pa_.x, pb_.x, 1e-9);                                                      \
    EXPECT_NEAR(pa_.y, pb_.y, 1e-9);                                                      \
    EXPECT_NEAR(pa_.z, pb_.z, 1e-9);                                                      \
  } while (0)

#define EXPECT_VECTOR_EQ(a, b)                                                            \
  do {                                                                                    \
    const AcGeVector3d va_ = (a);                                                         \
    const AcGeVector3d vb_ = (b);                                                         \
    EXPECT_NEAR(va_.x, vb_.x, 1e-9);                                                      \
    EXPECT_NEAR(va_.y, vb_.y, 1e-9);                                                      \
    EXPECT_NEAR(va_.z, vb_.z, 1e-9);                                                      \
  } while (0)
