// Taking bars into a drawing mesh, and the sizes and scale it takes from
// its mesh field.
#include "KRV_CDrawingMesh.h"

#include "KRV_CAcMeshField.h"

#include "krvtolerance.h"

#include "ge/gegbl.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kEps = krv::base::kGlEps;

const KRV_CAcMeshField& needField(const KRV_CAcMeshField* field)
{
  if (!field) throw std::logic_error("drawing mesh without a mesh field");
  return *field;
}

}  // namespace

// Orders by x, then y, then z. Points closer than kEps in all three coordinates rank as equal, so
// a map keyed by them finds one entry for texts that land on practically the same spot.
bool KRV_CDimPts::operator()(const AcGePoint3d& a, const AcGePoint3d& b) const
{
  if (!krv::base::tolEqual(a.x, b.x, kEps)) return a.x + kEps < b.x;
  if (!krv::base::tolEqual(a.y, b.y, kEps)) return a.y + kEps < b.y;
  return a.z + kEps < b.z;
}

int KRV_CDrawingMesh::addBar(const KRV_CPtsDiam& bar)
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  const bool listMesh = field.getMesh().kindOfMesh() == KRV_MeshInfo::kListMesh;
  AcGeTol tol = AcGeContext::gTol;
  // The tolerance is a local copy, so loosening it a thousandfold leaves the global one as it was.
  tol.setEqualVector(tol.equalVector() * 1000.0);
  const AcGeVector3d v = bar.m_end - bar.m_start;
  for (int i = 0; i < 2; ++i) {
    // The first bar of a list fixes its direction. An empty list compares the bar with itself, so
    // only the length test can keep it out, and list 0 is tried before list 1.
    const AcGeVector3d reference = m_bars[i].empty() ? v : m_bars[i].front().m_end - m_bars[i].front().m_start;
    if (reference.isParallelTo(v, tol) && (listMesh || isLongEnough(bar, 1 - i))) {
      m_bars[i].push_back(bar);
      return 1;
    }
  }
  return 0;
}

void KRV_CDrawingMesh::getMaxBarLengths(double& xLength, double& yLength) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  // Only the first bar of list 1 is measured, along x; without one the field's width stands in.
  xLength = m_bars[1].empty() ? field.getWidth() : std::fabs(m_bars[1].front().m_end.x - m_bars[1].front().m_start.x);
  yLength = m_bars[0].empty() ? field.getLength() : std::fabs(m_bars[0].front().m_end.y - m_bars[0].front().m_start.y);
}

double KRV_CDrawingMesh::getNmCorrect() const { return m_pMeshField ? m_pMeshField->getNmCorrect() : 1.0; }
