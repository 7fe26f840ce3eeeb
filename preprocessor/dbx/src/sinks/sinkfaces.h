#pragma once
// The face list of a shell as the sinks walk it: per face its vertex count
// and that many indices into the point array. A face whose indices would
// run past the list's length ends the walk; a face naming a point outside
// the array is skipped. Both raise a debug assertion.
#include "KrvBaseDraw.h"

#include <functional>
#include <vector>

namespace krv::sinks {

// The largest face the outline drawing takes.
constexpr int kMaxEdgeVertices = 255;

// Calls visit(count, indices) for each face in order, the count as it
// stands; the indices of a face with a negative count are its absolute
// value many.
void forEachFace(int faceListLength, const int* faces, const std::function<void(int, const int*)>& visit);

// The points at the count indices (their absolute values when `absolute`);
// false when one lies outside the n points.
bool facePoints(int count, const int* indices, int n, const KRV_Point3d* points, bool absolute,
                std::vector<KRV_Point3d>& out);

// The outline of each face through the sink's Polyline, closed by its first
// point again. Faces of fewer than one or more than 255 vertices are skipped.
void drawShellEdges(CKrvBaseDraw& sink, int n, const KRV_Point3d* points, int faceListLength, const int* faces);

// Each face filled through the sink's Fillarea.
void fillShellFaces(CKrvBaseDraw& sink, int n, const KRV_Point3d* points, int faceListLength, const int* faces);

}  // namespace krv::sinks
