/*
 * Recalculates the dimension offsets of a stirrup polyline in place. krvCorrOldDim gives some
 * shapes fixed offsets; for the others it walks the segments, has getHalfLegVector find the
 * segment that carries each dimension, and shifts and turns the offset to suit that segment. The
 * table from dimension number to segment is setIndexRotate, which works on values its caller has
 * preset.
 */
#include "krvb_stirrup.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvpolyline.h"

#include "db/dbobject.h"
#include "db/dbpline.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr const char* kSrcStirrup = "B/dbx/src/stirrupdbx";
constexpr double kPi = 3.141592653589793;

// The offset older versions gave the dimensions of stirrups and links
// below their legs.
const AcGeVector3d kStirrupOffset(0.0, -0.1225, 0.0);

// Vertex `index`; the origin when the polyline has no such vertex.
AcGePoint3d vertexAt(const AcDbPolyline& pline, unsigned int index, int line)
{
  AcGePoint3d point;
  krv::base::statusCheck(pline.getPointAt(index, point), kSrcStirrup, line);
  return point;
}

// The B1 case of getHalfLegVector: its dimension 0 runs from vertex 3 back
// to vertex 2, every other one from vertex 1 to vertex 2; both are seen
// turned by a half turn.
void getHalfLegVectorB1(const AcDbPolyline& pline, int dim, double& angle, AcGeVector3d& result)
{
  angle = kPi;
  AcGePoint3d p0;
  AcGePoint3d p1;
  if (dim == 0) {
    p1 = vertexAt(pline, 2, __LINE__);
    p0 = vertexAt(pline, 3, __LINE__);
  } else {
    p0 = vertexAt(pline, 1, __LINE__);
    p1 = vertexAt(pline, 2, __LINE__);
  }
  result = (p1 - p0) / 2.0;
}

// Half of the vector of the segment that carries dimension `dim`. B1 also
// sets `angle` to a half turn; other shapes leave it.
AcGeVector3d getHalfLegVector(const AcDbPolyline& pline, KRV_CNBEnums::ShapeForm code, int dim, double& angle)
{
  // Preset to the dimension's own number, because setIndexRotate leaves alone what it has no entry
  // for. Without a shape code, dimension i therefore sits on segment i.
  int mode = dim;
  int leg = dim;
  bool rotate = false;
  if (code != KRV_CNBEnums::kNoShape) setIndexRotate(code, dim, mode, leg, rotate);
  AcGeVector3d result;
  if (code == KRV_CNBEnums::kB1) {
    getHalfLegVectorB1(pline, dim, angle, result);
    return result;
  }
  // Segment n runs from vertex n to vertex n + 1: for C2 and dimension 3 the table gives 1, so the
  // half vector comes from vertices 1 and 2.
  const auto first = static_cast<unsigned int>(mode);
  const AcGePoint3d p0 = vertexAt(pline, first, __LINE__);
  const AcGePoint3d p1 = vertexAt(pline, first + 1, __LINE__);
  return (p1 - p0) / 2.0;
}

// Sets offsets first .. last (those that exist) to `offset`.
void setOffsets(std::vector<KRV_CDimValues>& dims, std::size_t first, std::size_t last, const AcGeVector3d& offset)
{
  // `last` is included, and the size test keeps a short list from being overrun: with 3 entries, a
  // range of 2 to 3 changes just entry 2.
  for (std::size_t i = first; i <= last && i < dims.size(); ++i) dims[i].m_DimOffset = offset;
}

}  // namespace

// Looks up the segment (`mode`) for dimension `dim` of a shape. A combination without an entry
// leaves the arguments as they came in, so callers must set `mode` and `leg` to `dim` and `rotate`
// to false beforehand; `rotate` is switched on here but never off.
void setIndexRotate(KRV_CNBEnums::ShapeForm code, int dim, int& mode, int& leg, bool& rotate)
{
  auto set = [&mode, &leg](int newMode, int newLeg) {
    mode = newMode;
    leg = newLeg;
  };
  switch (code) {
    case KRV_CNBEnums::kB1:
      if (dim == 0)
        set(0, 1);
      else if (dim == 1)
        set(1, 2);
      break;
    case KRV_CNBEnums::kB2:
    case KRV_CNBEnums::k51:  // code 36, shown as "31"
      if (dim == 0) set(2, 2);
      break;
    case KRV_CNBEnums::kB3:
      switch (dim) {
        case 0: set(1, 1); break;
        case 1: set(0, 1); break;
        case 2: set(1, 1); break;
        case 3: set(3, 1); break;
        // Counts back from the preset value: dimension 4, passed in with mode 4, lands on segment
        // 3.
        default: set(mode - 1, 1); break;
      }
      break;
    case KRV_CNBEnums::kC1:
    case KRV_CNBEnums::k15:
      // Dimensions 2 and 3 go back to segments 1 and 2, while 0 and 1 keep their own, so segment 1
      // carries both dimension 1 and dimension 2.
      if (dim == 2)
        set(1, 0);
      else if (dim == 3)
        set(2, 0);
      break;
    case KRV_CNBEnums::kC2:
    case KRV_CNBEnums::k26:
      if (dim == 3)
        set(1, 0);
      else if (dim == 4)
        set(2, 0);
      break;
    case KRV_CNBEnums::kC3:
    case KRV_CNBEnums::k46:
      switch (dim) {
        case 5: set(1, 0); break;
        case 6: set(2, 0); break;
        case 7: set(3, 0); break;
        case 8: set(4, 2); break;
        case 9: set(5, 5); break;
        default: break;
      }
      break;
    case KRV_CNBEnums::kD1:
      set(0, 0);
      break;
    case KRV_CNBEnums::kE2:
      switch (dim) {
        case 0: set(0, 0); break;
        case 1: set(2, 2); break;
        case 2: set(1, 1); break;
        case 3: set(2, 2); break;
        default: set(3, 3); break;
      }
      break;
    case KRV_CNBEnums::kD2:
      switch (dim) {
        case 0: set(2, 2); break;
        case 1: set(1, 1); break;
        case 2: set(4, 4); break;
        default: break;
      }
      break;
    case KRV_CNBEnums::kE3:
      // Dimension 0 takes segment 1 and is the turned one; later ones skip ahead by two, so
      // dimension 1 takes segment 3.
      if (dim == 0) {
        set(1, 1);
        rotate = true;
      } else if (dim > 0) {
        set(dim + 2, dim + 2);
      }
      break;
    case KRV_CNBEnums::kD3a:
      if (dim == 2) rotate = true;
      break;
    default:
      break;
  }
}

// Changes `dims` in place. For shapes with fixed offsets a second run gives the same result; for
// the others each run subtracts and turns again, so it must run once per set of offsets.
void krvCorrOldDim(const AcDbPolyline* pPoly, double scale, KRV_CNBEnums::ShapeForm code,
                   std::vector<KRV_CDimValues>& dims)
{
  const int numVerts = static_cast<int>(pPoly->numVerts());
  KRV_VUVTransactionManager trans(nullptr, false);
  AcDbObject* opened = nullptr;
  // Marking the graphics as modified needs the polyline open for write, hence this comes first.
  // Both precede the switch so that the shapes that return early are marked too.
  trans.getObject(opened, pPoly->objectId(), AcDb::kForWrite, false, true);
  const_cast<AcDbPolyline*>(pPoly)->recordGraphicsModified(true);

  const AcGeVector3d zero(0.0, 0.0, 0.0);
  switch (code) {
    case KRV_CNBEnums::kB3:
      setOffsets(dims, 0, 0, kStirrupOffset);
      setOffsets(dims, 1, 1, -kStirrupOffset);
      setOffsets(dims, 2, 3, kStirrupOffset);
      return;
    case KRV_CNBEnums::kC1:
    case KRV_CNBEnums::k15:
      setOffsets(dims, 0, 1, kStirrupOffset);
      // setIndexRotate puts dimensions 2 and 3 back on segments 1 and 2, and these repeats get no
      // offset.
      setOffsets(dims, 2, 3, zero);
      return;
    case KRV_CNBEnums::kC2:
    case KRV_CNBEnums::k26:
      setOffsets(dims, 0, 2, kStirrupOffset);
      setOffsets(dims, 3, 4, zero);
      return;
    case KRV_CNBEnums::kC3:
    case KRV_CNBEnums::k46:
      setOffsets(dims, 0, 4, kStirrupOffset);
      setOffsets(dims, 5, 8, zero);
      return;
    default:
      break;
  }

  // A view without a scale has no drawn size to take the offsets from.
  if (scale == 0.0) return;
  const AcGeVector3d normal = pPoly->normal();
  const AcGeVector3d xAxis = krv_GetArbitraryXAxis(normal);
  // n vertices are taken as n - 1 segments. With no vertices the count is -1 and the loop does not
  // run.
  const int count = std::min(numVerts - 1, static_cast<int>(dims.size()));
  for (int i = 0; i < count; ++i) {
    double angle = 0.0;
    const AcGeVector3d half = getHalfLegVector(*pPoly, code, i, angle);
    const double theta = half.angleTo(xAxis, normal);
    AcGeVector3d& offset = dims[static_cast<std::size_t>(i)].m_DimOffset;
    // Subtract before turning, as the half vector is still in the polyline's directions. With
    // normal +Z, x axis (1, 0, 0), scale 100 and a leg from (0, 0) to (0, 200), offset (0.5, 1)
    // becomes (0.5, 0); theta is 270 degrees, so the turn gives (0, -0.5).
    offset -= half / scale;
    offset.rotateBy(theta + angle, normal);
  }
}
