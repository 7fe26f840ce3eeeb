// The rectangle's construction, setters, queries and filing: every parameter
// is read from the four vertices and every setter rewrites them.
#include "KRV_CRectangle.h"

#include "KRV_CInfoDialogBase.h"
#include "gm_common.h"

#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/geline2d.h"
#include "ge/gemat3d.h"

#include <cmath>

using krv::gm::checkStatus;

// Gives a closed polyline of four vertices the behaviour of a rectangle and files nothing beyond
// the polyline itself. The setters that take picked points work out four corners and hand them to
// create, which fills an empty polyline or replaces the corners of an existing one. The corner
// order carries the meaning: vertex 0 to 3 is the length and gives the angle, vertex 0 to 1 is the
// width, and 0-2 and 1-3 are the diagonals that give the centre. The other setters and the queries
// read the corners anew on each call.
ACRX_DXF_DEFINE_MEMBERS(KRV_CRectangle, AcDbPolyline, 31, 81, 3071, KRV_RECTLWPOLYLINE, TEKORAL_DBX)

KRV_CRectangle2ARX* KRV_CRectangle::ms_pProtExt = nullptr;

namespace {

constexpr const char* kSrc = "gm/dbx/src/krv_rect";
constexpr double kPi = 3.14159265358979323846;
const CLSID kRectangleClassId = {0xB517636A, 0x2010, 0x40E8, {0xBF, 0x5D, 0xC6, 0xDA, 0xBC, 0x4B, 0x96, 0x2B}};

AcGeVector2d normalOf(const AcGeVector2d& d) { return AcGeVector2d(-d.y, d.x); }

// Where the line through p along dp meets the line through q along dq.
bool meet(const AcGePoint2d& p, const AcGeVector2d& dp, const AcGePoint2d& q, const AcGeVector2d& dq, AcGePoint2d& x)
{
  // Without a direction there is no line, and parallel lines do not cross. The callers then return
  // 0 before they reach create, so the rectangle stays as it was.
  if (dp.isZeroLength() || dq.isZeroLength()) return false;
  return AcGeLine2d(p, dp).intersectWith(AcGeLine2d(q, dq), x);
}

AcGePoint2d mirrored(const AcGePoint2d& p, const AcGePoint2d& on, const AcGeVector2d& along)
{
  AcGePoint2d m = p;
  m.mirror(AcGeLine2d(on, along));
  return m;
}

AcGeMatrix3d currentUcs()
{
  AcGeMatrix3d m;
  acdbUcsMatrix(m, acdbHostApplicationServices()->workingDatabase());
  return m;
}

// Gives degrees from 0 up to but not including 360: straight down, -90, becomes 270. The last test
// is for rounding: a tiny negative such as -1e-17 plus 360 comes out as exactly 360 and must
// become 0.
double angleOf(const AcGeVector2d& v)
{
  double a = std::atan2(v.y, v.x) * 180.0 / kPi;
  if (a < 0.0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}

}  // namespace

// The 4 is a storage hint; numVerts() is still 0, so the first create takes its branch for an
// empty polyline.
KRV_CRectangle::KRV_CRectangle() : AcDbPolyline(4) {}

KRV_CRectangle::KRV_CRectangle(const AcGePoint2d& p0, const AcGePoint2d& p1, const AcGePoint2d& p2,
                               const AcGePoint2d& p3, int ucs)
    : AcDbPolyline(4)
{
  create(p0, p1, p2, p3, ucs);
}

KRV_CRectangle::KRV_CRectangle(const KRV_CRectangle& other) : AcDbPolyline(4) { copyPolyline(other); }

KRV_CRectangle& KRV_CRectangle::operator=(const KRV_CRectangle& other)
{
  // copyPolyline empties the target first, so copying an object onto itself would lose its
  // vertices.
  if (this != &other) copyPolyline(other);
  return *this;
}

// The polyline part of another object: its vertices, plane and widths, and
// its entity properties.
void KRV_CRectangle::copyPolyline(const AcDbPolyline& other)
{
  reset(Adesk::kFalse, 0);
  for (unsigned i = 0; i < other.numVerts(); ++i) {
    AcGePoint2d p;
    double bulge = 0.0, start = -1.0, end = -1.0;
    Adesk::Int32 id = 0;
    other.getPointAt(i, p);
    other.getBulgeAt(i, bulge);
    other.getWidthsAt(i, start, end);
    other.getVertexIdentifierAt(i, id);
    addVertexAt(i, p, bulge, start, end, id);
  }
  setClosed(other.isClosed());
  setNormal(other.normal());
  setElevation(other.elevation());
  setThickness(other.thickness());
  setPlinegen(other.hasPlinegen());
  double width = 0.0;
  if (other.getConstantWidth(width) == Acad::eOk && width != 0.0) setConstantWidth(width);
  setPropertiesFrom(&other);
}

KRV_CRectangle::~KRV_CRectangle() = default;

KRV_CRectangle2ARX* KRV_CRectangle::getProtExt() { return ms_pProtExt; }
void KRV_CRectangle::setProtExt(KRV_CRectangle2ARX* bridge) { ms_pProtExt = bridge; }

// The rectangle reports its own class id only while an instance is registered with
// KRV_CInfoDialogBase; otherwise, or for a null clsid, the entity base answers.
Acad::ErrorStatus KRV_CRectangle::subGetClassID(CLSID* clsid) const
{
  if (KRV_CInfoDialogBase::instance() && clsid) {
    *clsid = kRectangleClassId;
    return Acad::eOk;
  }
  return AcDbEntity::subGetClassID(clsid);
}

AcGePoint2d KRV_CRectangle::toOwn(const AcGePoint3d& world) const
{
  AcGePoint3d own;
  const AcGeVector3d n = normal();
  acdbWcs2Ecs(asDblArray(world), asDblArray(own), asDblArray(n), false);
  return AcGePoint2d(own.x, own.y);
}

// With no vertices yet, the points go in flat and transformBy then carries the whole polyline,
// plane included, to the current UCS. With vertices there, the plane stays, and each UCS point is
// taken to world and into that plane. Replaced corners lose their bulge and own widths.
int KRV_CRectangle::create(const AcGePoint2d& q0, const AcGePoint2d& q1, const AcGePoint2d& q2,
                           const AcGePoint2d& q3, int ucs)
{
  const AcGePoint2d q[4] = {q0, q1, q2, q3};
  if (numVerts() == 0) {
    for (unsigned k = 0; k < 4; ++k) checkStatus(addVertexAt(k, q[k], 0.0, -1.0, -1.0, 0), kSrc, __LINE__);
    setClosed(Adesk::kTrue);
    if (ucs) checkStatus(transformBy(currentUcs()), kSrc, __LINE__);
    return 1;
  }
  for (unsigned k = 0; k < 4; ++k) {
    AcGePoint2d p = q[k];
    if (ucs) p = toOwn(AcGePoint3d(p.x, p.y, 0.0).transformBy(currentUcs()));
    if (k < numVerts()) checkStatus(removeVertexAt(k), kSrc, __LINE__);
    checkStatus(addVertexAt(k, p, 0.0, -1.0, -1.0, 0), kSrc, __LINE__);
  }
  setClosed(Adesk::kTrue);
  return 1;
}

void KRV_CRectangle::corners(AcGePoint2d v[4]) const
{
  for (unsigned k = 0; k < 4; ++k) {
    v[k] = AcGePoint2d::kOrigin;
    checkStatus(getPointAt(k, v[k]), kSrc, __LINE__);
  }
}

void KRV_CRectangle::worldCorners(AcGePoint3d w[4]) const
{
  for (unsigned k = 0; k < 4; ++k) {
    w[k] = AcGePoint3d::kOrigin;
    checkStatus(getPointAt(k, w[k]), kSrc, __LINE__);
  }
}

// Takes two opposite corners: (0,0) and (4,2) give (0,0), (0,2), (4,2), (4,0), so the length of 4
// lies along x and the angle is 0.
int KRV_CRectangle::set2p(const AcGePoint2d& a, const AcGePoint2d& b, int ucs)
{
  return create(a, AcGePoint2d(a.x, b.y), b, AcGePoint2d(b.x, a.y), ucs);
}

// p1 to p2 is one side; p3 gives only how far off the opposite side is. (0,0), (0,2) and (4,5)
// give x1 = (4,0) and x2 = (4,2).
int KRV_CRectangle::set3p(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3, int ucs)
{
  const AcGeVector2d d = p1 - p2, n = normalOf(d);
  AcGePoint2d x1, x2;
  if (!meet(p3, d, p1, n, x1) || !meet(x1, d, p2, n, x2)) return 0;
  return create(p1, p2, x2, x1, ucs);
}

// p1 and p3 are opposite corners and p2 gives the direction of a side. startCorner turns the same
// ring of corners: p1 becomes vertex 2 for 0, vertex 3 for 1, vertex 0 for 2 and vertex 1 for 3.
// Values without a case, negative ones included, act like 2.
int KRV_CRectangle::set3pDir(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3, int ucs,
                             int startCorner)
{
  const AcGeVector2d d = p1 - p2, n = normalOf(d);
  AcGePoint2d y1, y2;
  if (!meet(p1, d, p3, n, y1) || !meet(p3, d, p1, n, y2)) return 0;
  switch (static_cast<unsigned>(startCorner)) {
  case 0: case 4: case 8: return create(p3, y2, p1, y1, ucs);
  case 1: case 5: return create(y1, p3, y2, p1, ucs);
  case 3: case 7: return create(y2, p1, y1, p3, ucs);
  default: return create(p1, y1, p3, y2, ucs);
  }
}

// m is the middle of a side, e its end and w sets the distance of the opposite side: (0,0), (2,0),
// (5,3) give (-2,0), (2,0), (2,3), (-2,3).
int KRV_CRectangle::setBase(const AcGePoint2d& m, const AcGePoint2d& e, const AcGePoint2d& w, int ucs)
{
  const AcGeVector2d d = m - e, n = normalOf(d);
  AcGePoint2d x1, x2;
  if (!meet(w, d, m, n, x1) || !meet(x1, d, e, n, x2)) return 0;
  return create(mirrored(e, m, n), e, x2, mirrored(x2, m, n), ucs);
}

int KRV_CRectangle::setBaseDir(const AcGePoint2d& m, const AcGePoint2d& q, const AcGePoint2d& c, int ucs)
{
  const AcGeVector2d d = m - q, n = normalOf(d);
  AcGePoint2d x1, x2;
  if (!meet(m, d, c, n, x1) || !meet(c, d, m, n, x2)) return 0;
  return create(mirrored(x1, m, n), x1, c, mirrored(c, m, n), ucs);
}

// z is the centre, e the middle of one side and w sets half the other extent: (0,0), (2,0), (7,1)
// give (-2,-1), (-2,1), (2,1), (2,-1).
int KRV_CRectangle::setCenter(const AcGePoint2d& z, const AcGePoint2d& e, const AcGePoint2d& w, int ucs)
{
  const AcGeVector2d d = z - e, n = normalOf(d);
  AcGePoint2d x1, x2;
  if (!meet(w, d, z, n, x1) || !meet(x1, d, e, n, x2)) return 0;
  const AcGePoint2d a = mirrored(x2, z, d);
  return create(mirrored(a, z, n), mirrored(x2, z, n), x2, a, ucs);
}

int KRV_CRectangle::setCenterDir(const AcGePoint2d& z, const AcGePoint2d& q, const AcGePoint2d& c, int ucs)
{
  const AcGeVector2d d = z - q, n = normalOf(d);
  AcGePoint2d x1, x2;
  if (!meet(z, d, c, n, x1) || !meet(c, d, z, n, x2)) return 0;
  const AcGePoint2d ca = mirrored(c, z, d);
  return create(mirrored(ca, z, n), mirrored(c, z, n), c, ca, ucs);
}

int KRV_CRectangle::setAngle(double degrees)
{
  AcGePoint2d v[4];
  corners(v);
  AcGePoint2d c = AcGePoint2d::kOrigin;
  getCenterPoint2d(c);
  // The turn is the difference to the present angle: from 30 to 90 degrees the corners turn by 60
  // about the centre.
  const double r = degrees * kPi / 180.0 - std::atan2((v[3] - v[0]).y, (v[3] - v[0]).x);
  for (unsigned k : {0u, 3u, 1u, 2u}) {
    AcGePoint2d p = v[k];
    p.rotateBy(r, c);
    checkStatus(setPointAt(k, p), kSrc, __LINE__);
  }
  return 1;
}

// Both ends move by half the difference, so the centre stays: from 10 to 6, s is 2 and each end
// moves in by 2. A side without length has no direction; u is then zero and the corners are
// written back unchanged.
int KRV_CRectangle::setLength(double length)
{
  AcGePoint2d v[4];
  corners(v);
  AcGeVector2d u = v[0] - v[3];
  const double s = (u.length() - length) / 2.0;
  if (!u.isZeroLength()) u.normalize();
  else u = AcGeVector2d(0.0, 0.0);
  v[0] -= s * u;
  v[1] -= s * u;
  v[3] += s * u;
  v[2] += s * u;
  for (unsigned k : {0u, 3u, 1u, 2u}) checkStatus(setPointAt(k, v[k]), kSrc, __LINE__);
  return 1;
}

int KRV_CRectangle::setWidth(double width)
{
  AcGePoint2d v[4];
  corners(v);
  AcGeVector2d u = v[0] - v[1];
  const double s = (u.length() - width) / 2.0;
  if (!u.isZeroLength()) u.normalize();
  else u = AcGeVector2d(0.0, 0.0);
  v[0] -= s * u;
  v[3] -= s * u;
  v[1] += s * u;
  v[2] += s * u;
  for (unsigned k : {0u, 1u, 3u, 2u}) checkStatus(setPointAt(k, v[k]), kSrc, __LINE__);
  return 1;
}

int KRV_CRectangle::setMiddlePoint(const AcGePoint3d& point)
{
  AcGePoint3d own;
  const AcGeVector3d n = normal();
  acdbWcs2Ecs(asDblArray(point), asDblArray(own), asDblArray(n), false);
  // The plane moves to the point's height and the corners by the offset within it: centre (2,1)
  // and own (10,5,3) give elevation 3 and a move of (8,4).
  setElevation(own.z);
  AcGePoint2d v[4];
  corners(v);
  AcGePoint2d c = AcGePoint2d::kOrigin;
  getCenterPoint2d(c);
  const AcGeVector2d move = AcGePoint2d(own.x, own.y) - c;
  for (unsigned k = 0; k < 4; ++k) checkStatus(setPointAt(k, v[k] + move), kSrc, __LINE__);
  return 1;
}

double KRV_CRectangle::getAngle() const
{
  AcGePoint2d v[4];
  corners(v);
  return angleOf(v[3] - v[0]);
}

int KRV_CRectangle::getCenterPoint2d(AcGePoint2d& centre) const
{
  AcGePoint2d v[4];
  corners(v);
  AcGePoint2d x;
  if (!AcGeLine2d(v[0], v[2]).intersectWith(AcGeLine2d(v[1], v[3]), x)) return 0;
  centre = x;
  return 1;
}

int KRV_CRectangle::getCenterPoint3d(AcGePoint3d& centre) const
{
  AcGePoint3d w[4];
  worldCorners(w);
  // Both diagonals lie in the rectangle's plane: meet them there.
  const AcGePoint2d a0 = toOwn(w[0]), a2 = toOwn(w[2]), a1 = toOwn(w[1]), a3 = toOwn(w[3]);
  AcGePoint2d x;
  if (a0.isEqualTo(a2) || a1.isEqualTo(a3) || !AcGeLine2d(a0, a2).intersectWith(AcGeLine2d(a1, a3), x)) return 0;
  AcGeMatrix3d ecs;
  getEcs(ecs);
  centre = AcGePoint3d(x.x, x.y, elevation()).transformBy(ecs);
  return 1;
}

// Appends the side midpoints in the order 0-1, 1-2, 2-3, 3-0 and does not empty the array first.
int KRV_CRectangle::getEdgePoints3d(AcGePoint3dArray& points) const
{
  AcGePoint3d w[4];
  worldCorners(w);
  for (int k = 0; k < 4; ++k) points.append(w[(k + 1) % 4] + (w[k] - w[(k + 1) % 4]) * 0.5);
  return 1;
}

Acad::ErrorStatus KRV_CRectangle::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    AcDbPolyline::dwgOutFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CRectangle::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    AcDbPolyline::dwgInFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CRectangle::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    AcDbPolyline::dxfOutFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CRectangle::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbPolyline::dxfInFields(filer);
    // An error from the polyline's read is given first; the filer's status counts only when that
    // read went well.
    return es != Acad::eOk ? es : filer->filerStatus();
  });
}
