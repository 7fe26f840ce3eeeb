#include "krvpolyline.h"

#include "krvtolerance.h"

#include "krv_basecheck.h"

#include "db/dbpline.h"
#include "ge/gearc3d.h"
#include "ge/gegbl.h"
#include "ge/geline3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "ge/getol.h"
#include "ge/gevec2d.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

using krv::base::kGlEps;
using krv::base::tolEqual;

namespace {

constexpr const char* kSrcGlRx = "base/dbx/src/krvglrxdbx";
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;

#define KRV_PL_CHECK(expr) krv::base::statusCheck((expr), kSrcGlRx, __LINE__)

bool tolEqualPoint(const AcGePoint3d& p, const AcGePoint3d& q)
{
  return tolEqual(p.x, q.x) && tolEqual(p.y, q.y) && tolEqual(p.z, q.z);
}

bool tolEqualVector(const AcGeVector3d& p, const AcGeVector3d& q)
{
  return tolEqual(p.x, q.x) && tolEqual(p.y, q.y) && tolEqual(p.z, q.z);
}

// The 2D vertex of a 3D point in the plane of a polyline with base point B.
AcGePoint2d planeVertex(const AcDbPolyline& pline, const AcGePoint3d& base, const AcGePoint3d& point)
{
  const AcGePlane plane(base, pline.normal());
  const AcGePoint2d p = point.convert2d(plane);
  const AcGePoint2d o = AcGePoint3d(0, 0, 0).convert2d(plane);
  return AcGePoint2d(p.x - o.x, p.y - o.y);
}

AcGePoint3d vertex3d(const AcDbPolyline& pline, unsigned int index)
{
  AcGePoint3d p(0, 0, 0);
  KRV_PL_CHECK(pline.getPointAt(index, p));
  return p;
}

unsigned int segmentCount(const AcDbPolyline& pline)
{
  const unsigned int n = pline.numVerts();
  return pline.isClosed() ? n : n - 1;
}

bool isLineLike(AcDbPolyline::SegType type)
{
  return type == AcDbPolyline::kLine || type == AcDbPolyline::kCoincident || type == AcDbPolyline::kPoint;
}

// The properties of the source without its vertices. A width set on the
// target without vertices would reach none: the copy's vertices are added
// with the width of none (0).
void copyProperties(const AcDbPolyline& source, AcDbPolyline& target)
{
  target.reset(false, 0);
  target.setNormal(source.normal());
  target.setElevation(source.elevation());
  target.setThickness(source.thickness());
  target.setPlinegen(source.hasPlinegen());
  target.setClosed(source.isClosed());
}

// A polyline of one vertex moves its plane through the point.
void takeElevationOf(AcDbPolyline& pline, const AcGePoint3d& point)
{
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  KRV_PL_CHECK(pline.getPlane(plane, planarity));
  pline.setElevation(plane.signedDistanceTo(point) + pline.elevation());
}

void addVertex(AcDbPolyline& target, unsigned int index, const AcGePoint3d& point, double bulge)
{
  KRV_PL_CHECK(krvAddVertexAt(target, index, point, bulge, -1.0, -1.0));
}

// Adds vertices behind the first one as krvAddVertexAt does, with the plane
// through the target's start point made once: once the first vertex and its
// elevation are set, vertices added behind it change neither.
class VertexAdder {
public:
  explicit VertexAdder(AcDbPolyline& target) : m_target(target) {}

  void add(unsigned int index, const AcGePoint3d& point, double bulge)
  {
    if (m_target.numVerts() == 0 || index == 0) {
      m_plane.reset();
      addVertex(m_target, index, point, bulge);
      return;
    }
    if (!m_plane) m_plane.emplace(m_target);
    // The target's vertices have the width of none (0), as copied: its
    // constant width.
    const Acad::ErrorStatus es = m_target.addVertexAt(index, m_plane->vertex(point), bulge, 0.0, 0.0, 0);
    if (m_target.numVerts() == 1) {  // the add failed: the one vertex takes the point's elevation
      takeElevationOf(m_target, point);
      m_plane.reset();
    }
    KRV_PL_CHECK(es);
  }

private:
  AcDbPolyline& m_target;
  std::optional<krvStartPlane> m_plane;
};

// The source backwards: a closed one starts again at vertex 0, an open one
// at its last vertex; arcs keep their side.
void reversePoly(const AcDbPolyline& source, AcDbPolyline& target)
{
  copyProperties(source, target);
  if (source.numVerts() == 0) return;
  VertexAdder adder(target);
  const unsigned int k = segmentCount(source);
  for (unsigned int i = 0; i < k; ++i) {
    const unsigned int u = k - 1 - i;
    const AcDbPolyline::SegType type = source.segType(u);
    if (isLineLike(type)) {
      AcGeLineSeg3d seg;
      KRV_PL_CHECK(source.getLineSegAt(u, seg));
      adder.add(i, seg.endPoint(), 0.0);
    } else if (type == AcDbPolyline::kArc) {
      AcGeCircArc3d arc;
      KRV_PL_CHECK(source.getArcSegAt(u, arc));
      double bulge = 0.0;
      KRV_PL_CHECK(source.getBulgeAt(u, bulge));
      adder.add(i, arc.endPoint(), -bulge);
    }
  }
  if (!source.isClosed()) adder.add(k, vertex3d(source, 0), 0.0);
}

// The direct comparison, without reversing or mirroring.
bool sameShape(const AcDbPolyline& f, const AcDbPolyline& g, const double* tolerance,
               const AcArray<double>* segmentTolerances)
{
  if (f.isClosed() != g.isClosed() || f.numVerts() != g.numVerts()) return false;
  const unsigned int n = f.numVerts();
  for (unsigned int j = 0; j + 1 < n; ++j)
    if (f.segType(j) != g.segType(j)) return false;

  AcDbPolyline moved;
  krv_moveIntoPoly(g, f, moved);
  AcGeTol tol;
  if (tolerance) {
    tol.setEqualPoint(*tolerance);
    tol.setEqualVector(*tolerance);
  }
  for (unsigned int j = 0; j + 1 < n; ++j) {
    if (segmentTolerances && static_cast<int>(j) < segmentTolerances->length()) {
      tol.setEqualPoint((*segmentTolerances)[static_cast<int>(j)]);
      tol.setEqualVector((*segmentTolerances)[static_cast<int>(j)]);
    }
    const AcGePoint3d fj = vertex3d(f, j);
    const AcGePoint3d mj = vertex3d(moved, j);
    if (!tolEqualPoint(fj, mj)) moved.transformBy(AcGeMatrix3d::translation(fj - mj));
    const AcDbPolyline::SegType type = f.segType(j);
    if (isLineLike(type)) {
      AcGeLineSeg3d a, b;
      KRV_PL_CHECK(f.getLineSegAt(j, a));
      KRV_PL_CHECK(moved.getLineSegAt(j, b));
      if (!a.isEqualTo(b, tol)) return false;
    } else if (type == AcDbPolyline::kArc) {
      AcGeCircArc3d a, b;
      KRV_PL_CHECK(f.getArcSegAt(j, a));
      KRV_PL_CHECK(moved.getArcSegAt(j, b));
      if (!a.isEqualTo(b, tol)) return false;
    }
  }
  return true;
}

// The last copies krv_copyPoly made, kept to be made again from their
// vertices: a copy depends on nothing but the source's normal, elevation,
// closedness, vertices and bulges and on the geometry context (its
// tolerances and its rule for the plane axes), all of which the key holds
// bit for bit. Only copies that took a vertex for each of the source's are
// kept.
class CopyMemo {
public:
  // Reads the source into the key of the next look-up or keep.
  void readKey(const AcDbPolyline& source)
  {
    const unsigned int n = source.numVerts();
    const AcGeVector3d normal = source.normal();
    m_key.resize(kHead + 3 * std::size_t(n));
    double* key = m_key.data();
    key[0] = normal.x;
    key[1] = normal.y;
    key[2] = normal.z;
    key[3] = source.elevation();
    key[4] = source.isClosed() ? 1.0 : 0.0;
    key[5] = AcGeContext::gTol.equalPoint();
    key[6] = AcGeContext::gTol.equalVector();
    key += kHead;
    for (unsigned int i = 0; i < n; ++i, key += 3) {
      AcGePoint2d point(0, 0);
      double bulge = 0.0;
      source.getPointAt(i, point);
      source.getBulgeAt(i, bulge);
      key[0] = point.x;
      key[1] = point.y;
      key[2] = bulge;
    }
  }

  // Makes target the kept copy of the key read last; false where none is
  // kept or its vertices cannot be added to target.
  bool copyKept(const AcDbPolyline& source, AcDbPolyline& target) const
  {
    for (const Entry& entry : m_entries)
      if (entry.orthoVector == AcGeContext::gOrthoVector && entry.key.size() == m_key.size() &&
          std::memcmp(entry.key.data(), m_key.data(), m_key.size() * sizeof(double)) == 0)
        return entry.copyTo(source, target);
    return false;
  }

  // Keeps copy under the key read last, in place of the oldest one kept.
  void keep(const AcDbPolyline& copy)
  {
    Entry& entry = m_entries[m_next];
    m_next = (m_next + 1) % m_entries.size();
    entry.key = m_key;
    entry.orthoVector = AcGeContext::gOrthoVector;
    entry.elevation = copy.elevation();
    const unsigned int n = copy.numVerts();
    entry.points.resize(n);
    entry.bulges.resize(n);
    for (unsigned int i = 0; i < n; ++i) {
      copy.getPointAt(i, entry.points[i]);
      copy.getBulgeAt(i, entry.bulges[i]);
    }
  }

private:
  static constexpr std::size_t kHead = 7;
  struct Entry {
    // Adds the vertices as krv_copyPolyAgain takes them from an earlier
    // copy; false where one cannot be added.
    bool copyTo(const AcDbPolyline& source, AcDbPolyline& target) const
    {
      copyProperties(source, target);
      for (unsigned int i = 0; i < points.size(); ++i) {
        // The vertices added so far have the width of none: the copy's
        // constant width, which a width of -1 asks for.
        if (target.addVertexAt(i, points[i], bulges[i], 0.0, 0.0, 0) != Acad::eOk) return false;
        if (i == 0) target.setElevation(elevation);
      }
      return true;
    }

    std::vector<double> key;
    void (*orthoVector)(const AcGeVector3d&, AcGeVector3d&) = nullptr;
    double elevation = 0.0;
    std::vector<AcGePoint2d> points;
    std::vector<double> bulges;
  };
  std::array<Entry, 4> m_entries;
  std::size_t m_next = 0;
  std::vector<double> m_key;
};

CopyMemo& copyMemo()
{
  static CopyMemo memo;
  return memo;
}

// The copy of krv_copyPoly, made segment by segment.
Acad::ErrorStatus copySegments(const AcDbPolyline& source, AcDbPolyline& target)
{
  copyProperties(source, target);
  const unsigned int n = source.numVerts();
  if (n == 0) return Acad::eOk;
  VertexAdder adder(target);
  const krvSpaceVertices vertices(source);
  const auto spaceVertex = [&](unsigned int index) {
    AcGePoint3d point;
    KRV_PL_CHECK(vertices.at(index, point));
    return point;
  };
  const unsigned int k = source.isClosed() ? n : n - 1;
  for (unsigned int i = 0; i < k; ++i) {
    // A segment of two or more vertices without bulge is straight (a line
    // or coincident): it starts at its vertex in space, no segment made.
    double bulge = 0.0;
    KRV_PL_CHECK(source.getBulgeAt(i, bulge));
    if (bulge == 0.0 && n > 1) {
      adder.add(i, spaceVertex(i), 0.0);
      continue;
    }
    const AcDbPolyline::SegType type = source.segType(i);
    if (type == AcDbPolyline::kLine || type == AcDbPolyline::kCoincident) {
      adder.add(i, spaceVertex(i), 0.0);
    } else if (isLineLike(type)) {
      AcGeLineSeg3d seg;
      KRV_PL_CHECK(source.getLineSegAt(i, seg));
      adder.add(i, seg.startPoint(), 0.0);
    } else if (type == AcDbPolyline::kArc) {
      AcGeCircArc3d arc;
      if (source.getArcSegAt(i, arc) != Acad::eOk && source.getArcSegAt(i + 1, arc) != Acad::eOk) continue;
      adder.add(i, arc.startPoint(), bulge);
    }
  }
  if (!source.isClosed()) adder.add(k, spaceVertex(k), 0.0);
  return Acad::eOk;
}

}  // namespace

krvStartPlane::krvStartPlane(const AcDbPolyline& pline)
{
  AcGePoint3d start(0, 0, 0);
  KRV_PL_CHECK(pline.getStartPoint(start));
  m_plane.set(start, pline.normal());
  m_origin = AcGePoint3d(0, 0, 0).convert2d(m_plane);
}

AcGePoint2d krvStartPlane::vertex(const AcGePoint3d& point) const
{
  const AcGePoint2d p = point.convert2d(m_plane);
  return AcGePoint2d(p.x - m_origin.x, p.y - m_origin.y);
}

Acad::ErrorStatus krvAddVertexAt(AcDbPolyline& pline, unsigned int index, const AcGePoint3d& point, double bulge,
                                 double startWidth, double endWidth)
{
  // The first vertex goes into the plane through its own point.
  AcGePoint3d start(point);
  if (pline.numVerts() > 0) KRV_PL_CHECK(pline.getStartPoint(start));
  const AcGePoint2d vertex = planeVertex(pline, start, point);
  const Acad::ErrorStatus es = pline.addVertexAt(index, vertex, bulge, startWidth, endWidth, 0);
  if (pline.numVerts() == 1) takeElevationOf(pline, point);
  return es;
}

Acad::ErrorStatus krvSetPointAt(AcDbPolyline& pline, unsigned int index, const AcGePoint3d& point)
{
  AcGePoint3d start(0, 0, 0);
  KRV_PL_CHECK(pline.getStartPoint(start));
  return pline.setPointAt(index, planeVertex(pline, start, point));
}

int krvIsItaRectangle(const AcDbPolyline& pline)
{
  if (pline.numVerts() != 4 || pline.hasBulges() || !pline.isClosed()) return 0;
  AcGePoint3d p[5];
  for (unsigned int i = 0; i < 4; ++i) p[i] = vertex3d(pline, i);
  p[4] = p[0];
  AcGeVector3d v[5];
  for (int i = 0; i < 4; ++i) v[i] = p[i + 1] - p[i];
  v[4] = v[0];
  const AcGeVector3d normal = pline.normal();
  for (int i = 0; i < 4; ++i) {
    const double angle = v[i].angleTo(v[i + 1], normal);
    if (!tolEqual(angle, kHalfPi) && !tolEqual(angle, kThreeHalfPi)) return 0;
  }
  return 1;
}

krvSpaceVertices::krvSpaceVertices(const AcDbPolyline& pline)
    : m_pline(pline), m_elevation(pline.elevation()),
      m_world(plat::isWorldNormal(pline.normal()) && std::isfinite(m_elevation))
{
  if (!m_world) m_toWorld = AcGeMatrix3d::planeToWorld(pline.normal());
}

Acad::ErrorStatus krvSpaceVertices::at(unsigned int index, AcGePoint3d& point) const
{
  AcGePoint2d p(0, 0);
  const Acad::ErrorStatus es = m_pline.getPointAt(index, p);
  // The world plane's matrix moves nothing: its sums of finite coordinates
  // are the coordinates plus a positive zero.
  if (!m_world)
    point = m_toWorld * AcGePoint3d(p.x, p.y, m_elevation);
  else if (std::isfinite(p.x) && std::isfinite(p.y))
    point.set(p.x + 0.0, p.y + 0.0, m_elevation + 0.0);
  else
    point = AcGeMatrix3d::planeToWorld(m_pline.normal()) * AcGePoint3d(p.x, p.y, m_elevation);
  return es;
}

Acad::ErrorStatus krv_copyPoly(const AcDbPolyline& source, AcDbPolyline& target)
{
  // A single vertex is copied as no segment; the memo holds copies of
  // segments.
  if (source.numVerts() < 2) return copySegments(source, target);
  CopyMemo& memo = copyMemo();
  memo.readKey(source);
  if (memo.copyKept(source, target)) return Acad::eOk;
  const Acad::ErrorStatus es = copySegments(source, target);
  if (target.numVerts() == source.numVerts()) memo.keep(target);
  return es;
}

Acad::ErrorStatus krv_copyPolyAgain(const AcDbPolyline& source, const AcDbPolyline& earlier, AcDbPolyline& target)
{
  if (&earlier == &target) return Acad::eOk;
  // A single vertex is copied as no segment: it is copied again with what
  // the copy reports.
  const unsigned int n = source.numVerts();
  if (n < 2 || earlier.numVerts() != n) return krv_copyPoly(source, target);
  copyProperties(source, target);
  // The vertices in the order the copy added them, so that their widths
  // come out as the copy's did.
  for (unsigned int i = 0; i < n; ++i) {
    AcGePoint2d point(0, 0);
    double bulge = 0.0;
    if (earlier.getPointAt(i, point) != Acad::eOk || earlier.getBulgeAt(i, bulge) != Acad::eOk ||
        target.addVertexAt(i, point, bulge, -1.0, -1.0, 0) != Acad::eOk)
      return krv_copyPoly(source, target);
    if (i == 0) target.setElevation(earlier.elevation());
  }
  return Acad::eOk;
}

Acad::ErrorStatus krv_moveIntoPoly(const AcDbPolyline& source, const AcDbPolyline& reference, AcDbPolyline& target)
{
  krv_copyPoly(source, target);
  const AcGeVector3d refNormal = reference.normal();
  if (reference.numVerts() >= 2 && !tolEqualVector(refNormal, target.normal())) {
    const AcGeVector3d tn = target.normal();
    const AcGeVector3d tx = krv_GetArbitraryXAxis(tn);
    const AcGeVector3d rx = krv_GetArbitraryXAxis(refNormal);
    const AcGePoint3d origin(0, 0, 0);
    target.transformBy(
        AcGeMatrix3d::alignCoordSys(origin, tx, tn.crossProduct(tx), tn, origin, rx, refNormal.crossProduct(rx), refNormal));
  }
  const AcGePoint3d a = vertex3d(reference, 0);
  const AcGePoint3d b = vertex3d(target, 0);
  double turn = 0.0;
  if (reference.numVerts() >= 2) {
    const AcGeVector3d d = (a - vertex3d(reference, 1)).normal();
    const AcGeVector3d e = (b - vertex3d(target, 1)).normal();
    if (!tolEqualVector(d, e)) turn = d.angleTo(e, refNormal);
  }
  target.transformBy(AcGeMatrix3d::translation(a - b));
  if (std::fabs(turn) > kGlEps) target.transformBy(AcGeMatrix3d::rotation(-turn, refNormal, a));
  return Acad::eOk;
}

int krv_comparePoly(const AcDbPolyline& first, const AcDbPolyline& second, const double* tolerance,
                    const AcArray<double>* segmentTolerances, const bool* tryReversed, const bool* tryMirrored)
{
  if (sameShape(first, second, tolerance, segmentTolerances)) return 1;
  int result = 0;
  if (tryReversed && *tryReversed) {
    AcDbPolyline reversed;
    reversePoly(second, reversed);
    result = krv_comparePoly(first, reversed, tolerance, segmentTolerances, nullptr, nullptr);
  }
  if (!result && tryMirrored && *tryMirrored) {
    AcGePoint3d s(0, 0, 0), e(0, 0, 0);
    KRV_PL_CHECK(second.getStartPoint(s));
    KRV_PL_CHECK(second.getEndPoint(e));
    if (tolEqualPoint(s, e) && second.numVerts() > 1) e = vertex3d(second, 1);
    AcDbPolyline copy;
    krv_copyPoly(second, copy);
    if (!s.isEqualTo(e)) {
      copy.transformBy(AcGeMatrix3d::mirroring(AcGeLine3d(s, e)));
      result = krv_comparePoly(first, copy, tolerance, segmentTolerances, tryReversed, nullptr);
    }
    if (!result) {
      AcDbPolyline pointCopy;
      krv_copyPoly(second, pointCopy);
      pointCopy.transformBy(AcGeMatrix3d::mirroring(s));
      result = krv_comparePoly(first, pointCopy, tolerance, segmentTolerances, tryReversed, nullptr);
    }
  }
  return result;
}

void krv_keepPolyAngles(const AcDbPolyline& reference, AcDbPolyline& target, int vertex, int towardsStart)
{
  const int d = towardsStart ? -1 : 1;
  const int a = vertex + d;
  const int e = vertex - d;
  auto point2d = [](const AcDbPolyline& pl, int index) {
    AcGePoint2d p(0, 0);
    KRV_PL_CHECK(pl.getPointAt(static_cast<unsigned int>(index), p));
    return p;
  };
  AcGePoint2d pa = point2d(target, a);
  const AcGePoint2d pn = point2d(target, vertex);
  const AcGePoint2d pe = point2d(target, e);
  const AcGePoint2d rn = point2d(reference, vertex);
  const AcGePoint2d re = point2d(reference, e);
  const double g = (pe - pn).angleTo(pa - pn);
  const AcGeVector2d shift = pn - rn;
  pa += shift;
  double r = 0.0;
  if (!tolEqual(g, kHalfPi)) {
    r = (rn - re).angleTo(pn - pe);
    AcGePoint2d turned = rn;
    turned.rotateBy(r, re);
    if (!(turned - re).isParallelTo(pn - pe)) r = -r;
  }
  pa.rotateBy(r, pn);
  target.setPointAt(static_cast<unsigned int>(a), pa);
  const int count = static_cast<int>(target.numVerts());
  for (int i = vertex + 2 * d; i >= 0 && i < count; i += d) {
    AcGePoint2d p = point2d(target, i);
    p += shift;
    p.rotateBy(r, pn);
    target.setPointAt(static_cast<unsigned int>(i), p);
  }
}
