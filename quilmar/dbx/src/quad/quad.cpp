// The quad's data, its class-wide values and its geometric queries on the
// four face vertices and the corner node ids.
#include "KRV_CWzqQuad.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"

#include "ge/gegbl.h"
#include "ge/geintrvl.h"
#include "ge/geline3d.h"
#include "ge/gelnsg3d.h"
#include "ge/getol.h"

// Registers the quad and answers questions about its shape, thickness and local axes. Corner
// positions come from the base face through vertex(), node ids and corner thicknesses from
// m_nodes; both use the same index 0 to 3 around a ring that next() and previous() close. A
// triangle is a quad with a repeated neighbour, so getCornerPoints and getEdges drop corners that
// coincide. Of the in-plane axes just x is stored; y is derived from it and the normal. The
// setters of quad data change nothing during undo and redo.
ACRX_DXF_DEFINE_MEMBERS(KRV_CWzqQuad, AcDbFace, 31, 81, 0, KRV_CWZQQUAD, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/src/quad/quad";

int next(int k)
{
  return (k + 1) % 4;
}

// Adding 3 instead of subtracting 1 keeps the result in 0 to 3, since -1 % 4 is -1 in C++: k = 0
// gives 3.
int previous(int k)
{
  return (k + 3) % 4;
}

}  // namespace

KRV_CWzqQuadARX::~KRV_CWzqQuadARX() = default;

KRV_CWzqQuadARX* KRV_CWzqQuad::ms_pProtExt = nullptr;
KRV_CDocData<KRV_CWzqQuad::ExplodeMode> KRV_CWzqQuad::ms_explodeMode{KRV_CWzqQuad::EXPLODE_VOLUME_EDGES};

KRV_CWzqQuad::KRV_CWzqQuad() = default;

KRV_CWzqQuad::~KRV_CWzqQuad() = default;

KRV_CWzqQuadARX* KRV_CWzqQuad::getProtExt()
{
  return ms_pProtExt;
}

void KRV_CWzqQuad::setProtExt(KRV_CWzqQuadARX* protExt)
{
  ms_pProtExt = protExt;
}

void KRV_CWzqQuad::setExplodeMode(ExplodeMode mode)
{
  ms_explodeMode.set(mode);
}

KRV_CWzqQuad::ExplodeMode KRV_CWzqQuad::getExplodeMode()
{
  return ms_explodeMode.get();
}

// Built once, on first use. Points count as equal within 0.001 here, while comparisons that pass
// no tolerance use the library's global one.
const AcGeTol& KRV_CWzqQuad::quadTolerance()
{
  static const AcGeTol tol = [] {
    AcGeTol t;
    t.setEqualPoint(0.001);
    return t;
  }();
  return tol;
}

AcGePoint3d KRV_CWzqQuad::vertex(int k) const
{
  AcGePoint3d point;
  krv::base::statusCheck(getVertexAt(static_cast<Adesk::UInt16>(k), point), kSrc, __LINE__);
  return point;
}

AcDbObjectId KRV_CWzqQuad::getNodeIdAt(int position) const
{
  assertReadEnabled();
  if (position < 0 || position > 3) {
    KRV_ASSERT((position >= 0 && position <= 3))(position)(this->getNumber()).debug("invalid index!");
    return AcDbObjectId::kNull;
  }
  return m_nodes[position].nodeId;
}

// Positions 0 to 3 are the corners and 4 is the middle, which has a value of its own and isn't
// averaged from the corners. Other positions reach the assert and yield 0.0.
double KRV_CWzqQuad::getThicknessAt(int position) const
{
  assertReadEnabled();
  if (position >= 0 && position <= 3) return m_nodes[position].thickness;
  if (position == 4) return m_middleThickness;
  KRV_ASSERT((1==0) && "invalid index!")(position)(this->getNumber());
  return 0.0;
}

double KRV_CWzqQuad::getCrossOrthoAt(int position) const
{
  assertReadEnabled();
  if (position >= 0 && position <= 4) return m_crossOrtho[position];
  KRV_ASSERT((1==0) && "invalid index!")(position)(this->getNumber());
  return 0.0;
}

bool KRV_CWzqQuad::getEqualThickness() const
{
  assertReadEnabled();
  return m_equalThickness == 1;
}

void KRV_CWzqQuad::setEqualThickness(bool equal)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  m_equalThickness = equal ? 1 : 0;
}

KRV_CWzqQuad::Excentricity KRV_CWzqQuad::getExcentricity() const
{
  assertReadEnabled();
  return static_cast<Excentricity>(m_excentricity);
}

int KRV_CWzqQuad::getMaterialIndex() const
{
  assertReadEnabled();
  return m_material;
}

int KRV_CWzqQuad::getReinforcementMaterialIndex() const
{
  assertReadEnabled();
  return m_reinforcementMaterial;
}

bool KRV_CWzqQuad::isPlateElement() const
{
  assertReadEnabled();
  return m_plate == 1;
}

bool KRV_CWzqQuad::isFrameElement() const
{
  assertReadEnabled();
  return m_frame == 1;
}

bool KRV_CWzqQuad::isRotationalElement() const
{
  assertReadEnabled();
  return m_rotational == 1;
}

bool KRV_CWzqQuad::isOrthotropicElement() const
{
  assertReadEnabled();
  return m_orthotropic == 1;
}

double KRV_CWzqQuad::getBedding() const
{
  assertReadEnabled();
  return m_bedding;
}

double KRV_CWzqQuad::getTangentialBedding() const
{
  assertReadEnabled();
  return m_tangentialBedding;
}

double KRV_CWzqQuad::getReservedValue() const
{
  assertReadEnabled();
  return m_reserved;
}

AcGeVector3d KRV_CWzqQuad::getNormal() const
{
  assertReadEnabled();
  return m_normal;
}

AcGeVector3d KRV_CWzqQuad::getLocalXAxis() const
{
  assertReadEnabled();
  return m_localXAxis.normal();
}

AcGeVector3d KRV_CWzqQuad::getLocalYAxis() const
{
  assertReadEnabled();
  return m_normal.crossProduct(m_localXAxis.normal());
}

Acad::ErrorStatus KRV_CWzqQuad::setLocalXAxis(const AcGeVector3d& vector)
{
  const AcGeVector3d normal = m_normal;
  KRV_ASSERT(normal.isZeroLength() == Adesk::kFalse);
  // Crossing with the normal twice removes the part of vector along it: normal (0,0,1) and vector
  // (1,0,5) give (0,1,0), then (1,0,0). A vector parallel to the normal leaves nothing to use, so
  // callers must not pass one.
  const AcGeVector3d x = normal.crossProduct(vector).crossProduct(normal).normal();
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  m_localXAxis = x;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqQuad::setLocalYAxis(const AcGeVector3d& vector)
{
  const AcGeVector3d normal = m_normal;
  KRV_ASSERT(normal.isZeroLength() == Adesk::kFalse);
  // This is the x axis for which the in-plane part of vector becomes y: (0,1,0) crossed with
  // normal (0,0,1) gives (1,0,0), and getLocalYAxis turns that back into (0,1,0).
  const AcGeVector3d x = vector.crossProduct(normal).normal();
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  m_localXAxis = x;
  return Acad::eOk;
}

// The angle is in radians and turns by the right-hand rule about the normal, so half pi takes x to
// the former y. setLocalXAxis then projects the result into the plane again.
void KRV_CWzqQuad::rotateAroundZ(double angle)
{
  AcGeVector3d x = getLocalXAxis();
  x.rotateBy(angle, getNormal());
  setLocalXAxis(x.normal());
}

// Compares node ids and not coordinates, so two different nodes at one place still make a quad.
bool KRV_CWzqQuad::isTriangle() const
{
  for (int k = 0; k < 4; ++k)
    if (m_nodes[k].nodeId == m_nodes[next(k)].nodeId) return true;
  return false;
}

bool KRV_CWzqQuad::isQuad() const
{
  return !isTriangle();
}

bool KRV_CWzqQuad::isGeometryValid() const
{
  KRV_ASSERT(m_nodes[0].nodeId != m_nodes[1].nodeId)(this->getNumber());
  KRV_ASSERT(m_nodes[0].nodeId != m_nodes[2].nodeId)(this->getNumber());
  KRV_ASSERT(m_nodes[1].nodeId != m_nodes[2].nodeId)(this->getNumber());
  KRV_ASSERT(m_nodes[1].nodeId != m_nodes[3].nodeId)(this->getNumber());
  return true;
}

bool KRV_CWzqQuad::isConvex() const
{
  assertReadEnabled();
  if (isTriangle()) return true;
  AcGeVector3d reference;
  for (int k = 0; k < 4; ++k) {
    const AcGePoint3d p = vertex(previous(k));
    const AcGePoint3d v = vertex(k);
    const AcGePoint3d q = vertex(next(k));
    if (p.isEqualTo(v)) continue;
    const AcGeVector3d a = (v - p).normal();
    const AcGeVector3d b = (q - v).normal();
    if (a.isCodirectionalTo(b)) continue;
    // The cross product shows to which side the outline turns at this corner. For (0,0), (4,0),
    // (1,1), (0,4) its z part is positive at corners 0 and 1 but negative at corner 2, so that
    // quad isn't convex.
    const AcGeVector3d c = a.crossProduct(b);
    if (k == 0)
      reference = c;
    else if (!c.isCodirectionalTo(reference))
      return false;
  }
  return true;
}

bool KRV_CWzqQuad::isConcave() const
{
  return !isConvex();
}

bool KRV_CWzqQuad::isCornerPoint(const AcGePoint3d& point) const
{
  assertReadEnabled();
  for (int k = 0; k < 4; ++k)
    if (vertex(k).isEqualTo(point)) return true;
  return false;
}

bool KRV_CWzqQuad::isOnEdge(const AcGePoint3d& point) const
{
  int index = 0;
  return isOnEdge(point, index);
}

// A corner belongs to two edges and the first match wins: vertex 1 gives 0, vertex 3 gives 2. If
// no edge holds the point, index is left untouched.
bool KRV_CWzqQuad::isOnEdge(const AcGePoint3d& point, int& index) const
{
  assertReadEnabled();
  for (int k = 0; k < 4; ++k) {
    if (AcGeLineSeg3d(vertex(k), vertex(next(k))).isOn(point)) {
      index = k;
      return true;
    }
  }
  return false;
}

int KRV_CWzqQuad::getCornerPoints(std::deque<AcGePoint3d>& points) const
{
  assertReadEnabled();
  points.clear();
  for (int k = 0; k < 4; ++k) {
    const AcGePoint3d v = vertex(k);
    if (!v.isEqualTo(vertex(previous(k)))) points.push_back(v);
  }
  return static_cast<int>(points.size());
}

int KRV_CWzqQuad::getEdges(std::deque<Edge>& edges) const
{
  assertReadEnabled();
  edges.clear();
  for (int k = 0; k < 4; ++k) {
    const AcGePoint3d from = vertex(k);
    const AcGePoint3d to = vertex(next(k));
    if (!from.isEqualTo(to)) edges.emplace_back(from, to);
  }
  return static_cast<int>(edges.size());
}

bool KRV_CWzqQuad::getThicknessAtPointOnEdge(const AcGePoint3d& point, double& thickness) const
{
  assertReadEnabled();
  for (int k = 0; k < 4; ++k) {
    const AcGeLineSeg3d segment(vertex(k), vertex(next(k)));
    double t = 0.0;
    if (!segment.isOn(point, t)) continue;
    AcGeInterval interval(1e-12);
    segment.getInterval(interval);
    KRV_ASSERT(interval.isBounded());
    const double length = interval.length();
    const double tk = m_nodes[k].thickness;
    const double tn = m_nodes[next(k)].thickness;
    // Dividing by the interval length turns the segment's parameter into a share from 0 to 1,
    // however the segment is parametrised. Between 0.2 and 0.3 a point a quarter along gets 0.225.
    // A zero-length interval takes the first corner's value, which avoids dividing by zero.
    thickness = length > 0.0 ? tk + (t - interval.lowerBound()) / length * (tn - tk) : tk;
    return true;
  }
  return false;
}

AcGePoint3d KRV_CWzqQuad::getMiddlePoint() const
{
  assertReadEnabled();
  const AcGePoint3d v[4] = {vertex(0), vertex(1), vertex(2), vertex(3)};
  AcGePoint3d middle;
  // With corners 2 and 3 together, two medians meet in the centroid: (0,0), (3,0), (0,3) gives
  // (1,1).
  if (v[2].isEqualTo(v[3], quadTolerance())) {
    const AcGePoint3d m01 = v[0] + 0.5 * (v[1] - v[0]);
    const AcGePoint3d m12 = v[1] + 0.5 * (v[2] - v[1]);
    if (!AcGeLine3d(m01, v[2]).intersectWith(AcGeLine3d(m12, v[0]), middle)) return AcGePoint3d::kOrigin;
    return middle;
  }
  // Here the crossing of the diagonals is taken, not the average of the corners. If they miss each
  // other, as in a warped quad, the result is the origin.
  if (!AcGeLine3d(v[2], v[0]).intersectWith(AcGeLine3d(v[1], v[3]), middle)) return AcGePoint3d::kOrigin;
  return middle;
}
