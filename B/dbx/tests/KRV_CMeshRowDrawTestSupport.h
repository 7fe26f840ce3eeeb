#pragma once
// A mesh field with one row of meshes side by side along x, for the tests
// of row corners and row drawing.
#include "KRV_CAcMeshFieldFileTestSupport.h"
#include "KRV_CDrawingMeshTestSupport.h"
#include "KRV_CMeshRowTestSupport.h"
#include "KRV_CViewObject.h"

#include "gi/displaylist.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace meshrowtest {

using A = KRV_CMeshDrawTestAccess;

inline KRV_CNBEnums::CornerPT corner(int c) { return static_cast<KRV_CNBEnums::CornerPT>(c); }

class MeshRowDrawTest : public MeshFieldStyleDbTest {
protected:
  void SetUp() override
  {
    MeshFieldStyleDbTest::SetUp();
    field = std::make_unique<KRV_CAcMeshField>();
    A::mesh(*field).m_Type = L"Q188A";
    A::width(*field) = 2.0;
    A::length(*field) = 5.0;
    A::styleId(*field) = standardStyle();
  }
  void TearDown() override
  {
    KRV_CViewObject::setExportLayoutIsActive(false);
    KRV_CAcMeshField::getStaticVisibleLabels().clear();
    field.reset();
    MeshFieldStyleDbTest::TearDown();
  }

  // Meshes side by side along x (2 wide), of the given real lengths.
  KRV_CMeshRow& row(const std::vector<double>& lengths, const wchar_t* label = L"P1")
  {
    A::rows(*field).assign(1, KRV_CMeshRow(field.get()));
    KRV_CMeshRow& r = A::rows(*field)[0];
    std::vector<std::unique_ptr<KRV_CMeshPlaced>> meshes;
    std::vector<KRV_CMeshPlaced*> raw;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      meshes.push_back(meshrowtest::makeMesh(label, lengths[i], 2.0));
      const AcGeVector2d d(2.0 * static_cast<double>(i), 0.0);
      meshes.back()->initGeoPL(&d, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      raw.push_back(meshes.back().get());
    }
    r.deletePlacedArray();
    r.copyPlacedArray(raw);
    return r;
  }

  static std::vector<std::vector<AcGePoint3d>> polylines(const plat::gi::DisplayList& list)
  {
    std::vector<std::vector<AcGePoint3d>> out;
    for (const auto& entry : list)
      if (const auto* p = std::get_if<plat::gi::Polyline>(&entry.primitive)) out.push_back(p->points);
    return out;
  }

  std::unique_ptr<KRV_CAcMeshField> field;
};

inline bool samePoints(const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].isEqualTo(b[i])) return false;
  return true;
}

}  // namespace meshrowtest
