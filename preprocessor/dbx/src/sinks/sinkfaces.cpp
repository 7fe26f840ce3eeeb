// Walking a shell's face list for the sinks that draw faces one by one.
#include "sinkfaces.h"

#include "SmartAssert.h"

#include <cstdlib>
#include <limits>

namespace krv::sinks {

void forEachFace(int faceListLength, const int* faces, const std::function<void(int, const int*)>& visit)
{
  if (!faces) return;
  int i = 0;
  while (i < faceListLength) {
    const int count = faces[i];
    // The smallest int has no absolute value: no face list holds that many.
    KRV_ASSERT(count != std::numeric_limits<int>::min())(count).debug("face size outside any face list");
    if (count == std::numeric_limits<int>::min()) return;
    const int indices = std::abs(count);
    const int remaining = faceListLength - i - 1;
    KRV_ASSERT(indices <= remaining)(indices)(remaining).debug("face runs past the face list");
    if (indices > remaining) return;
    visit(count, faces + i + 1);
    i += 1 + indices;
  }
}

bool facePoints(int count, const int* indices, int n, const KRV_Point3d* points, bool absolute,
                std::vector<KRV_Point3d>& out)
{
  out.clear();
  for (int k = 0; k < count; ++k) {
    const int index = absolute ? std::abs(indices[k]) : indices[k];
    const bool inside = index >= 0 && index < n;
    KRV_ASSERT(inside)(index)(n).debug("face index outside the points");
    if (!inside) return false;
    out.push_back(points[index]);
  }
  return true;
}

void drawShellEdges(CKrvBaseDraw& sink, int n, const KRV_Point3d* points, int faceListLength, const int* faces)
{
  std::vector<KRV_Point3d> outline;
  forEachFace(faceListLength, faces, [&](int count, const int* indices) {
    const bool fits = count >= 1 && count <= kMaxEdgeVertices;
    KRV_ASSERT(fits)(count).debug("face size outside 1 to 255");
    if (!fits || !facePoints(count, indices, n, points, false, outline)) return;
    outline.push_back(outline.front());
    sink.Polyline(static_cast<int>(outline.size()), outline.data());
  });
}

void fillShellFaces(CKrvBaseDraw& sink, int n, const KRV_Point3d* points, int faceListLength, const int* faces)
{
  std::vector<KRV_Point3d> area;
  forEachFace(faceListLength, faces, [&](int count, const int* indices) {
    if (facePoints(count, indices, n, points, false, area)) sink.Fillarea(static_cast<int>(area.size()), area.data());
  });
}

}  // namespace krv::sinks
