#pragma once
// Round trips of entities through the memory filers, outside a database,
// and what an entity draws into the recorder.
#include "db/dbentity.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace entfiling {

// The object's DWG fields read into a fresh object of its class.
template <class T>
std::unique_ptr<T> dwgCopy(const T& source, Acad::ErrorStatus expected = Acad::eOk)
{
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler);
  EXPECT_EQ(source.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  auto copy = std::make_unique<T>();
  EXPECT_EQ(copy->dwgInFields(&filer), expected);
  return copy;
}

// A record of a later class version than the reader knows is refused for
// a proxy: the entity fields, then the version.
template <class T>
void expectNewerVersionRefused()
{
  T source;
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  source.AcDbEntity::dwgOutFields(&filer);
  filer.writeInt16(99);
  filer.rewind();
  T target;
  EXPECT_EQ(target.dwgInFields(&filer), Acad::eMakeMeProxy) << T::desc()->name();
}

// Every record cut short fails to read (and nothing crashes); every DXF
// group list cut short reads or fails without crashing.
template <class T>
void expectCutRecordsFail(const T& source)
{
  plat::MemoryDwgFiler full(AcDb::kCopyFiler);
  ASSERT_EQ(source.dwgOutFields(&full), Acad::eOk);
  const plat::ItemStream& stream = full.stream();
  for (std::size_t k = 0; k < stream.itemCount(); ++k) {
    std::vector<std::uint8_t> bytes(stream.bytes().begin(),
                                    stream.bytes().begin() + static_cast<long>(stream.byteOffset(k)));
    plat::MemoryDwgFiler cut(AcDb::kCopyFiler);
    cut.stream() = plat::ItemStream(std::move(bytes));
    cut.rewind();
    T target;
    EXPECT_NE(target.dwgInFields(&cut), Acad::eOk) << "cut at item " << k;
  }
  plat::MemoryDxfFiler groups;
  ASSERT_EQ(source.dxfOutFields(&groups), Acad::eOk);
  for (std::size_t k = 0; k < groups.items().size(); ++k) {
    plat::MemoryDxfFiler cut;
    cut.setItems(std::vector<plat::DxfItem>(groups.items().begin(), groups.items().begin() + static_cast<long>(k)));
    T target;
    target.dxfInFields(&cut);
  }
}

// The object's DXF groups.
template <class T>
std::vector<plat::DxfItem> dxfItems(const T& source)
{
  plat::MemoryDxfFiler filer;
  EXPECT_EQ(source.dxfOutFields(&filer), Acad::eOk);
  return filer.items();
}

// Groups read into a fresh object of the class; the status of the read.
template <class T>
Acad::ErrorStatus dxfRead(const std::vector<plat::DxfItem>& items, T& target)
{
  plat::MemoryDxfFiler filer;
  filer.setItems(items);
  return target.dxfInFields(&filer);
}

template <class T>
std::unique_ptr<T> dxfCopy(const T& source)
{
  auto copy = std::make_unique<T>();
  EXPECT_EQ(dxfRead(dxfItems(source), *copy), Acad::eOk);
  return copy;
}

// The groups from the subclass marker `marker` on (the entity's own part).
inline std::vector<plat::DxfItem> itemsFrom(const std::vector<plat::DxfItem>& items, const wchar_t* marker)
{
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == 100 && items[i].value.string == marker)
      return std::vector<plat::DxfItem>(items.begin() + static_cast<long>(i), items.end());
  ADD_FAILURE() << "no subclass marker";
  return {};
}

inline std::vector<int> codes(const std::vector<plat::DxfItem>& items)
{
  std::vector<int> result;
  for (const plat::DxfItem& item : items)
    result.push_back(item.code);
  return result;
}

// What the drawable draws through a world draw (and viewport draws when
// asked for).
inline plat::gi::DisplayList drawn(AcGiDrawable* drawable,
                                   const std::vector<plat::gi::ViewportSpec>& viewports = {})
{
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), viewports);
  recorder.draw(drawable);
  return recorder.displayList();
}

template <class P>
const P& as(const plat::gi::DisplayEntry& entry)
{
  const P* p = std::get_if<P>(&entry.primitive);
  if (p == nullptr)
    throw std::runtime_error("unexpected primitive kind");
  return *p;
}

inline void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-12)
{
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

inline void expectVector(const AcGeVector3d& actual, const AcGeVector3d& expected, double tol = 1e-12)
{
  expectPoint(AcGePoint3d::kOrigin + actual, AcGePoint3d::kOrigin + expected, tol);
}

}  // namespace entfiling
