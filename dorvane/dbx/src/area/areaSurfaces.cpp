// The slab and the patch of a structural area as shell data.
#include "area/areaSurfaces.h"

#include "SmartAssert.h"
#include "geomTol.h"
#include "krv_checkstatus.h"

#include "db/dbcurveconv.h"
#include "ge/gepoly3d.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace krv {
namespace be {

namespace {

// The caller passes its own line so the report names the place of the failed check. The file name
// is filled in here, so the helper suits callers in this source file only.
void raiseDebug(const char* expression, int line)
{
  KRV_REPORT_AT(expression, __FILE__, line).debug("");
}

// The points that stand for a segment after its start: the end point of a
// line, the points of a polyline within the deviation of any other curve.
std::vector<AcGePoint3d> segmentPoints(const krv::geom::KRV_GeomCurve& segment, double deviation)
{
  if (segment.getCurveType() == krv::geom::CT_LINE)
    return {segment.endPoint()};
  // The conversion hands back a new gelib curve that the caller owns, hence the unique_ptr below.
  // On failure raw is set back to null, so the smart pointer never deletes a pointer left by a
  // failed call.
  AcGeCurve3d* raw = nullptr;
  if (!segment.getCurve() || acdbConvertAcDbCurveToGelibCurve(segment.getCurve(), raw) != Acad::eOk)
    raw = nullptr;
  const std::unique_ptr<AcGeCurve3d> crv(raw);
  if (!crv) {
    raiseDebug("crv.get()", __LINE__);
    // Without a gelib curve, or without fit points below, the segment shrinks to its chord: the
    // outline stays connected but loses the curvature.
    return {segment.endPoint()};
  }
  const AcGePolyline3d polyline(*crv, deviation);
  if (polyline.numFitPoints() == 0)
    return {segment.endPoint()};
  std::vector<AcGePoint3d> points;
  for (int i = 0; i < polyline.numFitPoints(); ++i)
    points.push_back(polyline.fitPointAt(i));
  return points;
}

}  // namespace

bool buildSlab(const krv::geom::KRV_SegmentedCurve& outline, const AcGeVector3d& z, const SlabInput& input,
               double deviation, bool solid, ShellData& shell)
{
  // Cleared before any check, so a false return never leaves the data of an earlier build with the
  // caller.
  shell = ShellData();
  if (outline.empty())
    return false;
  const double t = solid ? input.thickness : 0.0;
  std::vector<boost::optional<double>> slots;
  // The smaller of the two counts keeps the copy inside the thickness list and never takes more
  // entries than the outline has segments.
  if (solid && input.hasEdgeData)
    slots.assign(input.edgeThickness.begin(),
                 input.edgeThickness.begin() +
                     static_cast<std::ptrdiff_t>(std::min(outline.getSegmentCount(), input.edgeThickness.size())));
  // An edge entry counts by being present, whatever its value, so a slab of zero general thickness
  // can still be thick through a single edge.
  const bool thick = t > krv::geom::GL_EPS || std::any_of(slots.begin(), slots.end(), [](const auto& s) { return s; });

  // Stays zero for alignments 1 and 2. Otherwise extrusion() sets it as a side effect, so that
  // function has to run before a point is shifted by it.
  AcGeVector3d offset;
  // Gives the vector from the outline face to the opposite face for thickness u. Alignment 1 goes
  // against z and 2 along z. Any other value centres the slab: with a unit z and u = 0.2 the
  // outline face moves to +0.1 and the opposite one lands at -0.1.
  const auto extrusion = [&](double u) {
    if (input.alignment == 1)
      return -u * z;
    if (input.alignment == 2)
      return u * z;
    offset = 0.5 * u * z;
    return -u * z;
  };
  const AcGeVector3d e0 = thick && solid ? extrusion(t) : AcGeVector3d();

  std::vector<AcGePoint3d> extruded;
  AcGeVector3d ext = e0;
  if (input.hasEdgeData && input.firstEdgeBackward)
    ext = extrusion(*input.firstEdgeBackward);
  const AcGePoint3d first = outline.getSegmentAt(0)->startPoint() + offset;
  shell.vertices.push_back(first);
  if (input.hasEdgeData)
    extruded.push_back(first + ext);

  for (std::size_t i = 0; i < outline.getSegmentCount() && i < slots.size(); ++i) {
    if (solid)
      ext = slots[i] ? extrusion(*slots[i]) : e0;
    for (const AcGePoint3d& p : segmentPoints(*outline.getSegmentAt(i), deviation)) {
      shell.vertices.push_back(p + offset);
      if (solid)
        extruded.push_back(p + offset + ext);
    }
  }
  // The closing point repeats the first.
  shell.vertices.pop_back();
  if (!extruded.empty())
    extruded.pop_back();

  const auto n = static_cast<Adesk::Int32>(shell.vertices.size());
  // The side faces pair vertex i with vertex n + i, which holds only when both lists are equally
  // long. Fewer than three points enclose no area.
  if (n < 3 || extruded.size() != shell.vertices.size()) {
    shell = ShellData();
    return false;
  }
  // Each face is stored as its vertex count followed by its indices. For n = 4 the outline face is
  // 4, 0, 1, 2, 3 and the opposite one 4, 4, 5, 6, 7.
  shell.faces.push_back(n);
  for (Adesk::Int32 i = 0; i < n; ++i)
    shell.faces.push_back(i);
  shell.vertices.insert(shell.vertices.end(), extruded.begin(), extruded.end());
  shell.faces.push_back(n);
  for (Adesk::Int32 i = 0; i < n; ++i)
    shell.faces.push_back(n + i);
  // One quad per outline edge; for n = 4 and i = 0 it is 0, 1, 5, 4. The edge from the last point
  // back to the first would need index n as its successor, so it is written separately below as 7,
  // 4, 0, 3.
  for (Adesk::Int32 i = 0; i + 1 < n; ++i)
    shell.faces.insert(shell.faces.end(), {4, i, i + 1, n + i + 1, n + i});
  shell.faces.insert(shell.faces.end(), {4, 2 * n - 1, n, 0, n - 1});
  return true;
}

bool buildPatch(const krv::geom::KRV_SegmentedCurve& outline, ShellData& shell)
{
  shell = ShellData();
  if (outline.getSegmentCount() != 4) {
    raiseDebug("getSegmentCount() == 4", __LINE__);
    return false;
  }
  const auto seg = [&](int k) { return outline.getSegmentAt(static_cast<std::size_t>(k)); };
  static const char* const kJoints[] = {
      "getSegmentAt(0)->endPoint().isEqualTo( getSegmentAt(1)->startPoint() )",
      "getSegmentAt(1)->endPoint().isEqualTo( getSegmentAt(2)->startPoint() )",
      "getSegmentAt(2)->endPoint().isEqualTo( getSegmentAt(3)->startPoint() )",
      "getSegmentAt(3)->endPoint().isEqualTo( getSegmentAt(0)->startPoint() )"};
  static const char* const kPointQueries[] = {
      "getSegmentAt(0)->getPointAtDist(d,pt)", "getSegmentAt(1)->getPointAtDist(d,pt)",
      "getSegmentAt(2)->getPointAtDist(d,pt)", "getSegmentAt(3)->getPointAtDist(d,pt)"};
  double s[4], e[4], L[4];
  for (int k = 0; k < 4; ++k) {
    // A gap between neighbouring sides is only reported; the patch is still built from the sides
    // as they are.
    if (!seg(k)->endPoint().isEqualTo(seg((k + 1) % 4)->startPoint()))
      raiseDebug(kJoints[k], __LINE__);
    double startParam = 0.0, endParam = 0.0;
    s[k] = e[k] = 0.0;
    // The chain stops at the first query that fails, and the side then counts as having length 0.
    const bool measured = seg(k)->getStartParam(startParam) == Acad::eOk &&
                          seg(k)->getEndParam(endParam) == Acad::eOk &&
                          seg(k)->getDistAtParam(startParam, s[k]) == Acad::eOk &&
                          seg(k)->getDistAtParam(endParam, e[k]) == Acad::eOk;
    L[k] = measured ? std::fabs(e[k] - s[k]) : 0.0;
  }
  // Opposite sides are averaged, and the mesh width is 4.5 % of the sum of both averages: a = 6
  // and b = 4 give w = 0.45.
  const double a = (L[0] + L[2]) / 2, b = (L[1] + L[3]) / 2;
  const double w = 0.045 * (a + b);
  // Four sides of no length span nothing.
  if (!(w > 0.0))
    return false;
  // At least one step each way, because C and R are divisors below.
  const int C = std::max(1, static_cast<int>(plat::gi::stepCount(a, w, plat::gi::StepRounding::Down)));
  const int R = std::max(1, static_cast<int>(plat::gi::stepCount(b, w, plat::gi::StepRounding::Down)));

  const auto pointAt = [&](int k, double d) {
    // Rounding in L * c / C may step just past the end of the curve, so the distance is held
    // within the side's range.
    d = std::min(std::max(d, s[k]), e[k]);
    AcGePoint3d pt;
    if (!krv::arx::checkErrorStatusEqual(seg(k)->getPointAtDist(d, pt), Acad::eOk, kPointQueries[k], __FILE__,
                                         __LINE__))
      return AcGePoint3d::kOrigin;
    return pt;
  };
  std::vector<AcGePoint3d> grid(static_cast<std::size_t>((R + 1) * (C + 1)));
  // Points are stored column by column, R + 1 to a column: with R = 2, P(1, 2) is element 2 * 3 +
  // 1 = 7. The face indices at the end repeat this formula and must change with it.
  const auto P = [&](int r, int c) -> AcGePoint3d& { return grid[static_cast<std::size_t>(c * (R + 1) + r)]; };
  for (int c = 0; c <= C; ++c) {
    P(0, c) = pointAt(0, L[0] * c / C);
    // The sides run round the outline, so side 2 runs opposite to side 0 and is walked from its
    // end; the same holds for side 3 against side 1. Only then do equal c or r face each other.
    P(R, c) = pointAt(2, L[2] - L[2] * c / C);
  }
  // Rows 0 and R are left out, since the corners already come from sides 0 and 2.
  for (int r = 1; r < R; ++r) {
    P(r, C) = pointAt(1, L[1] * r / R);
    P(r, 0) = pointAt(3, L[3] - L[3] * r / R);
  }
  // Needs the whole border filled first, as each inner point is blended from its four border
  // points.
  for (int r = 1; r < R; ++r)
    for (int c = 1; c < C; ++c) {
      const double beta = static_cast<double>(r) / R, gamma = static_cast<double>(c) / C;
      // A Coons patch: the blend between left and right plus the blend between top and bottom,
      // minus the bilinear blend of the corners, which both contain. At the middle, with two
      // opposite border points raised by 1 and all else at 0, the result is 0.5 + 0.5 = 1.
      const AcGeVector3d v = (1 - gamma) * P(r, 0).asVector() + gamma * P(r, C).asVector() +
                             (1 - beta) * P(0, c).asVector() + beta * P(R, c).asVector() -
                             (1 - gamma) * ((1 - beta) * P(0, 0).asVector() + beta * P(R, 0).asVector()) -
                             gamma * ((1 - beta) * P(0, C).asVector() + beta * P(R, C).asVector());
      P(r, c) = AcGePoint3d::kOrigin + v;
    }
  shell.vertices = grid;
  // One quad per grid cell, R * C in all. With R = 2 the first cell is 0, 3, 4, 1.
  for (int c = 0; c < C; ++c)
    for (int r = 0; r < R; ++r)
      shell.faces.insert(shell.faces.end(), {4, c * (R + 1) + r, (c + 1) * (R + 1) + r, (c + 1) * (R + 1) + r + 1,
                                             c * (R + 1) + r + 1});
  return true;
}

}  // namespace be
}  // namespace krv
