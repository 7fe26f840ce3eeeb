#pragma once
// The bodies a structural area draws in hidden-line and shaded views, as
// vertex and face lists for the host's shell and mesh: the slab of a plane
// area (thickness per edge), the patch spanned by four sides and the rows
// of a polygon mesh.
#include "geomSegmentedCurve.h"
#include "krvidorvane_export.h"

#include "acarray.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <boost/optional.hpp>

#include <vector>

namespace krv {
namespace be {

// What the slab is made of, in drawing lengths.
struct KRVIDORVANE_EXPORT SlabInput {
  double thickness = 0.0;
  // 1: below the plane (against the normal), 2: above, otherwise centred.
  int alignment = 0;
  bool hasEdgeData = false;
  // Per edge, the first of them: its thickness looking forward, when set.
  std::vector<boost::optional<double>> edgeThickness;
  // Edge 0 looking backward.
  boost::optional<double> firstEdgeBackward;
};

struct KRVIDORVANE_EXPORT ShellData {
  std::vector<AcGePoint3d> vertices;
  std::vector<Adesk::Int32> faces;
};

// The slab over the outline with normal z; false (nothing built) when fewer
// than three vertices result, and the outline is to be drawn instead.
KRVIDORVANE_EXPORT bool buildSlab(const krv::geom::KRV_SegmentedCurve& outline, const AcGeVector3d& z, const SlabInput& input,
               double deviation, bool solid, ShellData& shell);

// The patch over four sides, vertices column by column; false when the
// outline has not four segments.
KRVIDORVANE_EXPORT bool buildPatch(const krv::geom::KRV_SegmentedCurve& outline, ShellData& shell);

}  // namespace be
}  // namespace krv
