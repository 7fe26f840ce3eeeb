#pragma once
// Helpers of the tests of the standard text, hatch, region and spline
// entities: filing round trips outside a database and drawing into the
// recorder.
#include "db/dbentity.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <variant>

namespace stdent_test {

constexpr double kPi = 3.141592653589793;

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

// A copy of the entity through its DWG fields (copy filer, no database).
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

// The DXF groups of the entity (bag filer, no database).
template <class T>
std::vector<plat::DxfItem> dxfItems(const T& source)
{
  plat::MemoryDxfFiler filer(AcDb::kBagFiler);
  EXPECT_EQ(source.dxfOutFields(&filer), Acad::eOk);
  return filer.items();
}

// A new entity read from DXF groups; status the reader's answer.
template <class T>
std::unique_ptr<T> dxfRead(std::vector<plat::DxfItem> items, Acad::ErrorStatus& status)
{
  plat::MemoryDxfFiler filer(AcDb::kBagFiler);
  filer.setItems(std::move(items));
  auto copy = std::make_unique<T>();
  status = copy->dxfInFields(&filer);
  return copy;
}

template <class T>
std::unique_ptr<T> dxfCopy(const T& source)
{
  Acad::ErrorStatus es = Acad::eOk;
  auto copy = dxfRead<T>(dxfItems(source), es);
  EXPECT_EQ(es, Acad::eOk);
  return copy;
}

// The groups of one code, in order.
inline std::vector<plat::DxfItem> groupsOf(const std::vector<plat::DxfItem>& items, int code)
{
  std::vector<plat::DxfItem> result;
  for (const auto& item : items)
    if (item.code == code)
      result.push_back(item);
  return result;
}

// What the entity draws, outside a database.
inline plat::gi::DisplayList drawn(AcGiDrawable* drawable)
{
  plat::gi::Recorder recorder;
  recorder.draw(drawable);
  return recorder.displayList();
}

template <class T>
const T& as(const plat::gi::DisplayEntry& e)
{
  const T* p = std::get_if<T>(&e.primitive);
  if (p == nullptr)
    throw std::runtime_error("unexpected primitive kind");
  return *p;
}

}  // namespace stdent_test
