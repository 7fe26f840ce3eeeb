// The dimension arrays of bending shapes, measured on the view's corners.
#include "krvb_shapedims.h"

#include "creatshpdbx_frame.h"
#include "krvb_perpfoot.h"

#include "krv_basecheck.h"

#include "db/dbpline.h"

#include <cmath>
#include <vector>

using krv::reinf::shapes::kSrcCreatShp;
using krv::reinf::shapes::readCorners;

namespace {

AcGePoint3d foot(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b)
{
  AcGePoint3d f;
  krv_LotRX(p, a, b, f);
  return f;
}

// The array is set to exactly the number of computed values, so longer contents from an earlier
// call don't survive; the length must be set before the elements are written.
int store(AcArray<double>& values, const std::vector<double>& computed)
{
  const int count = static_cast<int>(computed.size());
  values.setLogicalLength(count);
  for (int i = 0; i < count; ++i) values[i] = computed[static_cast<std::size_t>(i)];
  return count;
}

// The straight part, run and rise of a cranked view, and further straight
// parts |P2P3| and |P4P5| as asked.
std::vector<double> crankValues(const AcDbPolyline& view, double c, int straightParts)
{
  // Just as many corners are read as the values below need, so a view with three vertices isn't
  // asked for a fourth.
  const std::vector<AcGePoint3d> p = readCorners(view, straightParts >= 2 ? 6u : straightParts == 1 ? 4u : 3u);
  const AcGePoint3d f = foot(p[2], p[0], p[1]);
  // The order is straight part, run, rise, then the further straight parts; inclined and the
  // callers rely on these positions. Corners (0,0), (10,0), (13,4), (20,4) with correction 1 and
  // one further straight part give {10, 3, 4, 7}.
  std::vector<double> e{p[0].distanceTo(p[1]) / c, p[1].distanceTo(f) / c, p[2].distanceTo(f) / c};
  if (straightParts >= 1) e.push_back(p[2].distanceTo(p[3]) / c);
  if (straightParts >= 2) e.push_back(p[4].distanceTo(p[5]) / c);
  return e;
}

// Takes values in the order of crankValues; a run of 3 and a rise of 4 give 5.
double inclined(const std::vector<double>& e) { return std::sqrt(e[1] * e[1] + e[2] * e[2]); }

// The projection of a leg onto the bottom line, signed by whether it runs
// along the bottom's direction.
double signedRun(const AcGePoint3d& from, const AcGePoint3d& to, const AcGeVector3d& bottom)
{
  const double length = from.distanceTo(to);
  return (to - from).normal().dotProduct(bottom) > 0.0 ? length : -length;
}

}  // namespace

// The lengths of the first two sides, in the order of the vertices. The correction divides each
// measured length, here and in the functions below, and must not be zero.
int calcDimArrayB1(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  const std::vector<AcGePoint3d> p = readCorners(view, 3);
  return store(values, {p[0].distanceTo(p[1]) / correction, p[1].distanceTo(p[2]) / correction});
}

int calcDimArrayB2(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  return calcDimArrayB1(values, view, correction);
}

int calcDimArrayB4(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  const std::vector<AcGePoint3d> p = readCorners(view, 4);
  return store(values, {p[0].distanceTo(p[1]) / correction, p[1].distanceTo(p[2]) / correction,
                        p[2].distanceTo(p[3]) / correction});
}

// The end corners are dropped onto the line through the middle side. Corners (-3,4), (0,0),
// (10,0), (13,4) give {3, 4, 10, 3}; with the first corner at (3,4), its leg leans inwards and the
// first value becomes -3. The height is taken from the first corner alone.
int calcDimArrayB3(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  const std::vector<AcGePoint3d> p = readCorners(view, 4);
  const AcGePoint3d f0 = foot(p[0], p[1], p[2]);
  const AcGePoint3d f3 = foot(p[3], p[1], p[2]);
  const AcGeVector3d bottom = (p[2] - p[1]).normal();
  return store(values, {signedRun(f0, p[1], bottom) / correction, f0.distanceTo(p[0]) / correction,
                        p[1].distanceTo(p[2]) / correction, signedRun(p[2], f3, bottom) / correction});
}

int calcDimArrayC1(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  return store(values, crankValues(view, correction, 0));
}

int calcDimArrayC2(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  return store(values, crankValues(view, correction, 1));
}

// Six corners are read, but the second inclined leg, from the fourth corner to the fifth, adds no
// value of its own.
int calcDimArrayC3(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  return store(values, crankValues(view, correction, 2));
}

// The sloping length leads, then the straight part and the rise; the run enters through the
// sloping length alone.
int calcDimArray15(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  const std::vector<double> e = crankValues(view, correction, 0);
  return store(values, {inclined(e), e[0], e[2]});
}

// The corners of the example in crankValues give {10, 5, 7, 4}: straight part, sloping length,
// second straight part, rise.
int calcDimArray26(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  const std::vector<double> e = crankValues(view, correction, 1);
  return store(values, {e[0], inclined(e), e[3], e[2]});
}

// Same order as calcDimArray26, with the third straight part put last.
int calcDimArray46(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  const std::vector<double> e = crankValues(view, correction, 2);
  return store(values, {e[0], inclined(e), e[3], e[2], e[4]});
}

// The three side lengths come first, then the heights of both end corners over the line of the
// middle side. Corners (-3,4), (0,0), (10,0), (13,4) give {5, 10, 5, 4, 4}. The heights are
// unsigned, so they don't tell on which side an end lies.
int calcDimArray25(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  const std::vector<AcGePoint3d> p = readCorners(view, 4);
  const AcGePoint3d f0 = foot(p[0], p[1], p[2]);
  const AcGePoint3d f3 = foot(p[3], p[1], p[2]);
  return store(values, {p[0].distanceTo(p[1]) / correction, p[1].distanceTo(p[2]) / correction,
                        p[2].distanceTo(p[3]) / correction, p[0].distanceTo(f0) / correction,
                        p[3].distanceTo(f3) / correction});
}

// Undoes what createShape33 does with its dimensions. Its first corners for {20, 4, 12} have the
// distances 18, 4 and 8; adding half the bend's diameter to the first and the whole diameter to
// the last gives 20, 4 and 12 again.
int calcDimArray33(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  const std::vector<AcGePoint3d> p = readCorners(view, 4);
  const double e1 = p[1].distanceTo(p[2]) / correction;
  const double e0 = p[0].distanceTo(p[1]) / correction + e1 / 2.0;
  const double e2 = p[2].distanceTo(p[3]) / correction + e1;
  return store(values, {e0, e1, e2});
}

// Vertex 0 isn't needed and isn't read; its place stays in the list so that the indices match
// those of the view. The side from the third vertex to the fourth comes first in the result,
// before the one leading to it.
int calcDimArrayD2(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  std::vector<AcGePoint3d> p(6, AcGePoint3d::kOrigin);
  for (unsigned int i = 1; i < 6; ++i) {
    AcGePoint3d q;
    const Acad::ErrorStatus es = view.getPointAt(i, q);
    krv::base::statusCheck(es, kSrcCreatShp, __LINE__);
    // A vertex that can't be read stays at the origin, and the lengths are still computed with it.
    if (es == Acad::eOk) p[i] = q;
  }
  return store(values, {p[2].distanceTo(p[3]) / correction, p[1].distanceTo(p[2]) / correction,
                        p[4].distanceTo(p[5]) / correction});
}
