#include "db/dbpline.h"
#include "partread.h"

#include "db/dbaudit.h"
#include "db/dbarc.h"
#include "db/dbline.h"
#include "dbcurvehelp.h"
#include "entityhelp.h"
#include "stdenthelp.h"
#include "dbplineseg.h"
#include "dxfhelp.h"
#include "ge/gearc2d.h"
#include "ge/gearc3d.h"
#include "ge/gelnsg2d.h"
#include "ge/gelnsg3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "objectstate.h"

#include <algorithm>
#include <cmath>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbPolyline)

namespace curve = plat::db::curve;
using plat::db::pline::Seg;

namespace {

// Reading stops short of absurd counts in damaged records.
constexpr Adesk::Int32 kMaxVertices = 1 << 24;

// The vertices room is made for at the first one added.
constexpr std::size_t kFirstRoom = 4;

// The list a read gathers its vertices in before the polyline takes them:
// one per thread, its room kept from read to read up to a few thousand
// vertices. A read within a read gets a list of its own.
template <typename Item>
class ReadList {
public:
  ReadList() : mList(std::move(spare())) { mList.clear(); }
  ~ReadList()
  {
    if (mList.capacity() <= kKeptAtMost)
      spare() = std::move(mList);
  }
  ReadList(const ReadList&) = delete;
  ReadList& operator=(const ReadList&) = delete;
  std::vector<Item>& list() { return mList; }

private:
  static constexpr std::size_t kKeptAtMost = 4096;
  static std::vector<Item>& spare()
  {
    thread_local std::vector<Item> kept;
    return kept;
  }
  std::vector<Item> mList;
};

bool isFiniteValue(double v)
{
  return std::isfinite(v);
}

// The edges of a wide arc segment: centre + (radius + side w(u) / 2) in
// the direction of the angle start + u sweep, the width w going linearly
// from the segment's start width to its end width. Calls add with the
// plane points where a world coordinate (x = dot with (cos phi, sin phi)
// of the plane point, per phi given) is extreme along an edge, and with
// the corners at both ends.
template <class Add>
void wideArcPoints(const Seg& seg, double startWidth, double endWidth, const std::vector<double>& phis, Add add)
{
  const AcGePoint2d c = seg.center();
  const double r = seg.radius();
  const double t0 = seg.startAngle();
  const double sweep = seg.sweep();
  for (double side : {-0.5, 0.5}) {
    const auto rho = [&](double u) { return r + side * (startWidth + (endWidth - startWidth) * u); };
    const auto at = [&](double u) {
      const double t = t0 + u * sweep;
      return c + AcGeVector2d(std::cos(t), std::sin(t)) * rho(u);
    };
    add(at(0.0));
    add(at(1.0));
    const double drho = side * (endWidth - startWidth);
    for (double phi : phis) {
      // d/du of rho(u) cos(t(u) - phi): where it changes sign the edge turns.
      const auto slope = [&](double u) {
        const double t = t0 + u * sweep - phi;
        return drho * std::cos(t) - rho(u) * sweep * std::sin(t);
      };
      constexpr int kSteps = 256;
      double u0 = 0.0;
      double g0 = slope(u0);
      for (int i = 1; i <= kSteps; ++i) {
        const double u1 = static_cast<double>(i) / kSteps;
        const double g1 = slope(u1);
        if (g0 == 0.0) {
          add(at(u0));
        } else if ((g0 < 0.0) != (g1 < 0.0) && g1 != 0.0) {
          double lo = u0, hi = u1, glo = g0;
          for (int k = 0; k < 100 && hi - lo > 1e-16; ++k) {
            const double mid = 0.5 * (lo + hi);
            const double gm = slope(mid);
            if ((gm < 0.0) == (glo < 0.0)) {
              lo = mid;
              glo = gm;
            } else {
              hi = mid;
            }
          }
          add(at(0.5 * (lo + hi)));
        }
        u0 = u1;
        g0 = g1;
      }
      if (g0 == 0.0)
        add(at(1.0));
    }
  }
}

}  // namespace

// The kept vertices.

namespace {

// Widths and identifiers of 0 need no room; -0 widths are kept as read.
bool isNone(double width)
{
  return width == 0.0 && !std::signbit(width);
}

}  // namespace

void AcDbPolyline::VertexStore::clear()
{
  mNodes.clear();
  mExtras.reset();
}

void AcDbPolyline::VertexStore::resize(std::size_t n)
{
  mNodes.resize(n);
  if (mExtras)
    mExtras->resize(n);
}

const AcDbPolyline::Extra& AcDbPolyline::VertexStore::extra(std::size_t i) const
{
  static const Extra none;
  return mExtras ? (*mExtras)[i] : none;
}

AcDbPolyline::Extra& AcDbPolyline::VertexStore::extraToChange(std::size_t i)
{
  if (!mExtras)
    mExtras = std::make_unique<std::vector<Extra>>(mNodes.size());
  return (*mExtras)[i];
}

AcDbPolyline::Vertex AcDbPolyline::VertexStore::at(std::size_t i) const
{
  Vertex v;
  v.point = mNodes[i].point;
  v.bulge = mNodes[i].bulge;
  const Extra& e = extra(i);
  v.startWidth = e.startWidth;
  v.endWidth = e.endWidth;
  v.id = e.id;
  return v;
}

void AcDbPolyline::VertexStore::insert(std::size_t i, const Vertex& v)
{
  // Polylines built vertex by vertex mostly get a few: room for them at
  // once rather than a move at the second and third.
  if (mNodes.capacity() == 0)
    mNodes.reserve(kFirstRoom);
  if (i == mNodes.size())
    mNodes.push_back(Node{v.point, v.bulge});
  else
    mNodes.insert(mNodes.begin() + std::ptrdiff_t(i), Node{v.point, v.bulge});
  const bool plain = isNone(v.startWidth) && isNone(v.endWidth) && v.id == 0;
  if (mExtras)
    mExtras->insert(mExtras->begin() + std::ptrdiff_t(i), Extra{v.startWidth, v.endWidth, v.id});
  else if (!plain)
    extraToChange(i) = Extra{v.startWidth, v.endWidth, v.id};
}

void AcDbPolyline::VertexStore::erase(std::size_t i)
{
  mNodes.erase(mNodes.begin() + std::ptrdiff_t(i));
  if (mExtras)
    mExtras->erase(mExtras->begin() + std::ptrdiff_t(i));
}

void AcDbPolyline::VertexStore::assign(const std::vector<Vertex>& vertices)
{
  std::vector<Node> nodes;
  nodes.reserve(vertices.size());
  bool plain = true;
  for (const Vertex& v : vertices) {
    nodes.push_back(Node{v.point, v.bulge});
    plain = plain && isNone(v.startWidth) && isNone(v.endWidth) && v.id == 0;
  }
  mNodes = std::move(nodes);
  mExtras.reset();
  if (!plain) {
    mExtras = std::make_unique<std::vector<Extra>>();
    mExtras->reserve(vertices.size());
    for (const Vertex& v : vertices)
      mExtras->push_back(Extra{v.startWidth, v.endWidth, v.id});
  }
}

std::vector<AcDbPolyline::Vertex> AcDbPolyline::VertexStore::whole() const
{
  std::vector<Vertex> vertices;
  vertices.reserve(mNodes.size());
  for (std::size_t i = 0; i < mNodes.size(); ++i)
    vertices.push_back(at(i));
  return vertices;
}

AcDbPolyline::AcDbPolyline() = default;

AcDbPolyline::AcDbPolyline(unsigned int numVerts)
{
  mVertices.reserve(std::min(numVerts, 1u << 16));
}

AcDbPolyline::~AcDbPolyline() = default;

unsigned int AcDbPolyline::numSegs() const
{
  const auto n = static_cast<unsigned int>(mVertices.size());
  if (n < 2)
    return 0;
  return mClosed ? n : n - 1;
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& p) const
{
  return plat::db::pline::toWorld(mNormal, mElevation, p);
}

AcGeVector3d AcDbPolyline::toWorld(const AcGeVector2d& v) const
{
  const AcGeVector3d x = curve::ecsXAxis(mNormal);
  const AcGeVector3d y = mNormal.crossProduct(x);
  return x * v.x + y * v.y;
}

AcGePoint2d AcDbPolyline::toPlane(const AcGePoint3d& p) const
{
  const AcGePoint3d e = curve::wcsToEcs(mNormal) * p;
  return AcGePoint2d(e.x, e.y);
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge,
                                            double startWidth, double endWidth, Adesk::Int32 vertexIdentifier)
{
  if (index > mVertices.size())
    return Acad::eInvalidIndex;
  if (!isFiniteValue(pt.x) || !isFiniteValue(pt.y) || !isFiniteValue(bulge) || !isFiniteValue(startWidth) || !isFiniteValue(endWidth))
    return Acad::eInvalidInput;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // Without widths kept every width is 0, the constant one too.
  double constant = 0.0;
  if ((startWidth < 0.0 || endWidth < 0.0) && mVertices.hasExtras() && getConstantWidth(constant) != Acad::eOk)
    constant = 0.0;
  assertWriteEnabled();
  Vertex v;
  v.point = pt;
  v.bulge = bulge;
  v.startWidth = startWidth < 0.0 ? constant : startWidth;
  v.endWidth = endWidth < 0.0 ? constant : endWidth;
  v.id = vertexIdentifier;
  mVertices.insert(index, v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index)
{
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mVertices.erase(index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reset(Adesk::Boolean reuse, unsigned int numVerts)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  if (!reuse)
    mVertices.clear();
  else if (numVerts < mVertices.size())
    mVertices.resize(numVerts);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const
{
  assertReadEnabled();
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  pt = toWorld(mVertices[index].point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt)
{
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  if (!isFiniteValue(pt.x) || !isFiniteValue(pt.y))
    return Acad::eInvalidInput;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mVertices[index].point = pt;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  if (!isFiniteValue(bulge))
    return Acad::eInvalidInput;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mVertices[index].bulge = bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
  assertReadEnabled();
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  startWidth = mVertices.extra(index).startWidth;
  endWidth = mVertices.extra(index).endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  if (!isFiniteValue(startWidth) || !isFiniteValue(endWidth) || startWidth < 0.0 || endWidth < 0.0)
    return Acad::eInvalidInput;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  if (!mVertices.hasExtras() && isNone(startWidth) && isNone(endWidth))
    return Acad::eOk;
  Extra& extra = mVertices.extraToChange(index);
  extra.startWidth = startWidth;
  extra.endWidth = endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getVertexIdentifierAt(unsigned int index, Adesk::Int32& id) const
{
  assertReadEnabled();
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  id = mVertices.extra(index).id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setVertexIdentifierAt(unsigned int index, Adesk::Int32 suggestedValue)
{
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  if (!mVertices.hasExtras() && suggestedValue == 0)
    return Acad::eOk;
  mVertices.extraToChange(index).id = suggestedValue;
  return Acad::eOk;
}

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const
{
  assertReadEnabled();
  const auto n = static_cast<unsigned int>(mVertices.size());
  if (n == 0 || index >= n)
    return kEmpty;
  if (n == 1 || (!mClosed && index == n - 1))
    return kPoint;
  const Node& a = mVertices[index];
  const Node& b = mVertices[(index + 1) % n];
  if (a.point.isEqualTo(b.point))
    return kCoincident;
  return std::fabs(a.bulge) > plat::db::pline::kBulgeTol ? kArc : kLine;
}

namespace {

// Whether a segment of the type is a line to ask for.
Acad::ErrorStatus lineSegStatus(AcDbPolyline::SegType type)
{
  if (type == AcDbPolyline::kEmpty || type == AcDbPolyline::kPoint)
    return Acad::eInvalidIndex;
  return type == AcDbPolyline::kArc ? Acad::eNotApplicable : Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& ln) const
{
  const Acad::ErrorStatus es = lineSegStatus(segType(index));
  if (es == Acad::eOk)
    ln.set(mVertices[index].point, mVertices[(index + 1) % mVertices.size()].point);
  return es;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& ln) const
{
  const Acad::ErrorStatus es = lineSegStatus(segType(index));
  if (es == Acad::eOk)
    ln.set(toWorld(mVertices[index].point), toWorld(mVertices[(index + 1) % mVertices.size()].point));
  return es;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const
{
  const SegType type = segType(index);
  if (type == kEmpty || type == kPoint)
    return Acad::eInvalidIndex;
  if (type != kArc)
    return Acad::eNotApplicable;
  const Node& a = mVertices[index];
  const Node& b = mVertices[(index + 1) % mVertices.size()];
  arc.set(a.point, b.point, a.bulge, Adesk::kFalse);
  return Acad::eOk;
}

// In world coordinates the arc runs counter-clockwise about the polyline's
// normal, or about the opposite normal for a negative bulge.
Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const
{
  const SegType type = segType(index);
  if (type == kEmpty || type == kPoint)
    return Acad::eInvalidIndex;
  if (type != kArc)
    return Acad::eNotApplicable;
  const Node& v = mVertices[index];
  const Seg seg{v.point, mVertices[(index + 1) % mVertices.size()].point, v.bulge};
  arc.set(toWorld(seg.point(0.0)), toWorld(seg.point(0.5)), toWorld(seg.point(1.0)));
  return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::onSegAt(unsigned int index, const AcGePoint2d& pt2d, double& param) const
{
  const SegType type = segType(index);
  if (type != kLine && type != kArc && type != kCoincident)
    return Adesk::kFalse;
  const Node& v = mVertices[index];
  const Seg seg{v.point, mVertices[(index + 1) % mVertices.size()].point, v.bulge};
  double u = 0.0;
  if (!seg.isOn(pt2d, AcGeContext::gTol.equalPoint(), u))
    return Adesk::kFalse;
  param = index + u;
  return Adesk::kTrue;
}

// The polyline as a whole.

void AcDbPolyline::setClosed(Adesk::Boolean closed)
{
  assertWriteEnabled();
  mClosed = closed != Adesk::kFalse;
}

void AcDbPolyline::setPlinegen(Adesk::Boolean plinegen)
{
  assertWriteEnabled();
  mPlinegen = plinegen != Adesk::kFalse;
}

Adesk::Boolean AcDbPolyline::hasPlinegen() const
{
  assertReadEnabled();
  return mPlinegen;
}

void AcDbPolyline::setElevation(double elevation)
{
  if (!isFiniteValue(elevation))
    return;
  assertWriteEnabled();
  mElevation = elevation;
}

double AcDbPolyline::elevation() const
{
  assertReadEnabled();
  return mElevation;
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness)
{
  if (!isFiniteValue(thickness))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  plat::db::keepThickness(this, thickness);
  return Acad::eOk;
}

double AcDbPolyline::thickness() const
{
  assertReadEnabled();
  return plat::db::thicknessOf(this);
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width)
{
  if (!isFiniteValue(width) || width < 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  if (!mVertices.hasExtras() && isNone(width))
    return Acad::eOk;
  for (std::size_t i = 0; i < mVertices.size(); ++i) {
    Extra& extra = mVertices.extraToChange(i);
    extra.startWidth = extra.endWidth = width;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const
{
  assertReadEnabled();
  if (mVertices.empty()) {
    width = 0.0;
    return Acad::eOk;
  }
  const double w = mVertices.extra(0).startWidth;
  for (std::size_t i = 0; i < mVertices.size(); ++i)
    if (mVertices.extra(i).startWidth != w || mVertices.extra(i).endWidth != w)
      return Acad::eNotApplicable;
  width = w;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal)
{
  if (!plat::db::ent::validNormal(normal))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = normal.normal();
  return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::isOnlyLines() const
{
  return !hasBulges();
}

Adesk::Boolean AcDbPolyline::hasBulges() const
{
  assertReadEnabled();
  for (const Node& v : mVertices)
    if (std::fabs(v.bulge) > plat::db::pline::kBulgeTol)
      return Adesk::kTrue;
  return Adesk::kFalse;
}

Adesk::Boolean AcDbPolyline::hasVertexIdentifiers() const
{
  assertReadEnabled();
  for (std::size_t i = 0; mVertices.hasExtras() && i < mVertices.size(); ++i)
    if (mVertices.extra(i).id != 0)
      return Adesk::kTrue;
  return Adesk::kFalse;
}

Adesk::Boolean AcDbPolyline::hasWidth() const
{
  assertReadEnabled();
  for (std::size_t i = 0; mVertices.hasExtras() && i < mVertices.size(); ++i)
    if (mVertices.extra(i).startWidth != 0.0 || mVertices.extra(i).endWidth != 0.0)
      return Adesk::kTrue;
  return Adesk::kFalse;
}

// Entity protocol.

Adesk::Boolean AcDbPolyline::isPlanar() const
{
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane.set(toWorld(AcGePoint2d(0.0, 0.0)), mNormal);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

void AcDbPolyline::getEcs(AcGeMatrix3d& retVal) const
{
  assertReadEnabled();
  retVal = curve::ecsToWcs(mNormal);
}

// Through the geometry's own polyline primitive, which draws the segments
// with their widths; a single vertex as a dot.
Adesk::Boolean AcDbPolyline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  if (const double thickness = plat::db::thicknessOf(this); thickness != 0.0)
    worldDraw->subEntityTraits().setThickness(thickness);
  AcGiWorldGeometry& geometry = worldDraw->geometry();
  if (mVertices.size() == 1) {
    const AcGePoint3d p = toWorld(mVertices[0].point);
    const AcGePoint3d dot[2] = {p, p};
    geometry.polyline(2, dot, &mNormal);
  } else if (numSegs() > 0) {
    geometry.pline(*this);
  }
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eInvalidExtents;
  AcDbExtents box;
  for (const Node& v : mVertices)
    box.addPoint(toWorld(v.point));
  const unsigned int n = static_cast<unsigned int>(mVertices.size());
  // The angles phi of the plane direction along which each world
  // coordinate grows (none where the coordinate stays constant).
  const AcGeVector3d xAxis = toWorld(AcGeVector2d(1.0, 0.0));
  const AcGeVector3d yAxis = toWorld(AcGeVector2d(0.0, 1.0));
  std::vector<double> phis;
  for (int k = 0; k < 3; ++k)
    if (xAxis[k] != 0.0 || yAxis[k] != 0.0)
      phis.push_back(std::atan2(yAxis[k], xAxis[k]));
  const auto add = [&](const AcGePoint2d& p) { box.addPoint(toWorld(p)); };
  for (unsigned int i = 0; i < numSegs(); ++i) {
    const Node& v = mVertices[i];
    const Seg seg{v.point, mVertices[(i + 1) % n].point, v.bulge};
    const double sw = std::fabs(mVertices.extra(i).startWidth), ew = std::fabs(mVertices.extra(i).endWidth);
    if (sw != 0.0 || ew != 0.0) {
      if (seg.isArc()) {
        wideArcPoints(seg, sw, ew, phis, add);
      } else if (!seg.a.isEqualTo(seg.b)) {
        // The band's corners, square to the segment at its ends.
        AcGeVector2d side = (seg.b - seg.a).perpVector();
        side.normalize();
        for (double k : {-0.5, 0.5}) {
          add(seg.a + side * (k * sw));
          add(seg.b + side * (k * ew));
        }
      }
      continue;
    }
    if (!seg.isArc())
      continue;
    const AcGeVector2d sa = seg.a - seg.center();
    const AcGeVector2d sb = seg.b - seg.center();
    const double a0 = std::atan2(sa.y, sa.x);
    const double a1 = std::atan2(sb.y, sb.x);
    const double from = seg.bulge > 0.0 ? a0 : a1;
    const double to = seg.bulge > 0.0 ? a1 : a0;
    curve::addArcExtents(box, toWorld(seg.center()), mNormal, seg.radius(), curve::normalizeAngle(from),
                         curve::angleFrom(curve::normalizeAngle(from), to));
  }
  if (const double thickness = plat::db::thicknessOf(this); thickness != 0.0)
    curve::extrude(box, mNormal * thickness);
  extents = box;
  return Acad::eOk;
}

// Shape-keeping matrices: the vertices move with the plane; a mirroring
// turns the sense of the arcs round.
Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  AcGeVector3d n;
  if (!curve::keepsShape(xform) || !curve::transformNormal(xform, mNormal, n))
    return Acad::eNotApplicable;
  const double scale = xform.scale();
  const bool mirror = curve::mirrors(xform);
  const AcGeMatrix3d toNew = curve::wcsToEcs(n) * xform * curve::ecsToWcs(mNormal);
  const AcGePoint3d origin = toNew * AcGePoint3d(0.0, 0.0, mElevation);
  AcGeVector3d extrusion = mNormal * plat::db::thicknessOf(this);
  extrusion.transformBy(xform);
  assertWriteEnabled();
  for (std::size_t i = 0; i < mVertices.size(); ++i) {
    Node& v = mVertices[i];
    const AcGePoint3d p = toNew * AcGePoint3d(v.point.x, v.point.y, mElevation);
    v.point.set(p.x, p.y);
    if (mirror)
      v.bulge = -v.bulge;
    if (mVertices.hasExtras() || !std::isfinite(scale)) {
      Extra& extra = mVertices.extraToChange(i);
      extra.startWidth *= scale;
      extra.endWidth *= scale;
    }
  }
  mElevation = origin.z;
  mNormal = n;
  plat::db::keepThickness(this, plat::db::thicknessOf(this) == 0.0 ? 0.0 : extrusion.dotProduct(n));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subExplode(AcDbVoidPtrArray& entitySet) const
{
  assertReadEnabled();
  const unsigned int n = static_cast<unsigned int>(mVertices.size());
  for (unsigned int i = 0; i < numSegs(); ++i) {
    const Node& v = mVertices[i];
    const Seg seg{v.point, mVertices[(i + 1) % n].point, v.bulge};
    if (seg.a.isEqualTo(seg.b))
      continue;
    AcDbCurve* piece = nullptr;
    if (seg.isArc()) {
      double a0 = 0.0, a1 = 0.0;
      plat::db::pline::explodedArcAngles(seg, a0, a1);
      auto* arc = new AcDbArc(toWorld(seg.center()), mNormal, seg.radius(), a0, a1);
      arc->setThickness(plat::db::thicknessOf(this));
      piece = arc;
    } else {
      auto* line = new AcDbLine(toWorld(seg.a), toWorld(seg.b));
      line->setNormal(mNormal);
      line->setThickness(plat::db::thicknessOf(this));
      piece = line;
    }
    piece->setPropertiesFrom(this);
    entitySet.append(piece);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                  const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray&) const
{
  assertReadEnabled();
  const unsigned int n = static_cast<unsigned int>(mVertices.size());
  AcGePoint3d p;
  switch (osnapMode) {
  case AcDb::kOsModeEnd:
    for (const Node& v : mVertices)
      snapPoints.append(toWorld(v.point));
    break;
  case AcDb::kOsModeMid:
  case AcDb::kOsModeCen:
    for (unsigned int i = 0; i < numSegs(); ++i) {
      const Seg seg{mVertices[i].point, mVertices[(i + 1) % n].point, mVertices[i].bulge};
      if (osnapMode == AcDb::kOsModeMid && !seg.a.isEqualTo(seg.b))
        snapPoints.append(toWorld(seg.point(0.5)));
      else if (osnapMode == AcDb::kOsModeCen && seg.isArc())
        snapPoints.append(toWorld(seg.center()));
    }
    break;
  case AcDb::kOsModeNear:
    if (getClosestPointTo(pickPoint, p) == Acad::eOk)
      snapPoints.append(p);
    break;
  case AcDb::kOsModePerp:
    if (getClosestPointTo(lastPoint, p) == Acad::eOk)
      snapPoints.append(p);
    break;
  default: break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                 AcDbIntArray&) const
{
  assertReadEnabled();
  for (const Node& v : mVertices) {
    gripPoints.append(toWorld(v.point));
    osnapModes.append(AcDb::kOsModeEnd);
  }
  return Acad::eOk;
}

// A vertex moves by the part of the offset in the polyline's plane.
Acad::ErrorStatus AcDbPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  if (!plat::db::ent::finite(offset))
    return Acad::eInvalidInput;
  for (int i = 0; i < indices.length(); ++i)
    if (indices[i] < 0 || !validIndex(static_cast<unsigned int>(indices[i])))
      return Acad::eInvalidIndex;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  const AcGeVector3d x = curve::ecsXAxis(mNormal);
  const AcGeVector3d y = mNormal.crossProduct(x);
  const AcGeVector2d step(offset.dotProduct(x), offset.dotProduct(y));
  assertWriteEnabled();
  for (int i = 0; i < indices.length(); ++i)
    mVertices[static_cast<unsigned int>(indices[i])].point += step;
  return Acad::eOk;
}

// Filing.

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, curve::kFieldsVersion)) != Acad::eOk)
      return es;
    bool closed = false;
    bool plinegen = false;
    double elevation = 0.0;
    double thickness = 0.0;
    AcGeVector3d normal;
    Adesk::Int32 count = 0;
    filer->readBool(&closed);
    filer->readBool(&plinegen);
    filer->readDouble(&elevation);
    filer->readDouble(&thickness);
    filer->readVector3d(&normal);
    if ((es = filer->readInt32(&count)) != Acad::eOk)
      return es;
    if (count < 0 || count > kMaxVertices)
      return Acad::eDwgObjectImproperlyRead;
    ReadList<Vertex> read;
    std::vector<Vertex>& vertices = read.list();
    vertices.reserve(std::min<Adesk::Int32>(count, 1 << 16));
    for (Adesk::Int32 i = 0; i < count; ++i) {
      Vertex v;
      filer->readPoint2d(&v.point);
      filer->readDouble(&v.bulge);
      filer->readDouble(&v.startWidth);
      filer->readDouble(&v.endWidth);
      if ((es = filer->readInt32(&v.id)) != Acad::eOk)
        return es;
      vertices.push_back(v);
    }
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    mClosed = closed;
    mPlinegen = plinegen;
    mElevation = elevation;
    plat::db::keepThickness(this, thickness);
    mNormal = plat::db::ent::normalOrZ(normal);
    mVertices.assign(vertices);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(curve::kFieldsVersion);
  filer->writeBool(mClosed);
  filer->writeBool(mPlinegen);
  filer->writeDouble(mElevation);
  filer->writeDouble(plat::db::thicknessOf(this));
  filer->writeVector3d(mNormal);
  filer->writeInt32(static_cast<Adesk::Int32>(mVertices.size()));
  for (std::size_t i = 0; i < mVertices.size(); ++i) {
    const Vertex v = mVertices.at(i);
    filer->writePoint2d(v.point);
    filer->writeDouble(v.bulge);
    filer->writeDouble(v.startWidth);
    filer->writeDouble(v.endWidth);
    filer->writeInt32(v.id);
  }
  return filer->filerStatus();
}

// The LWPOLYLINE record: count, flags (1 closed, 128 linetype generation),
// constant width when the widths do not vary, elevation, thickness, then per
// vertex its point, widths (when they vary), bulge and identifier (when
// set), and the normal.
Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbPolyline");
  filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(mVertices.size()));
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>((mClosed ? 1 : 0) | (mPlinegen ? 128 : 0)));
  double constant = 0.0;
  const bool varying = getConstantWidth(constant) != Acad::eOk;
  if (!varying)
    filer->writeDouble(curve::code(43), constant);
  if (mElevation != 0.0)
    filer->writeDouble(AcDb::kDxfElevation, mElevation);
  if (const double thickness = plat::db::thicknessOf(this); thickness != 0.0)
    filer->writeDouble(AcDb::kDxfThickness, thickness);
  const bool ids = hasVertexIdentifiers();
  for (std::size_t i = 0; i < mVertices.size(); ++i) {
    const Vertex v = mVertices.at(i);
    filer->writePoint2d(AcDb::kDxfXCoord, v.point);
    if (varying) {
      filer->writeDouble(curve::code(40), v.startWidth);
      filer->writeDouble(curve::code(41), v.endWidth);
    }
    if (v.bulge != 0.0)
      filer->writeDouble(curve::code(42), v.bulge);
    if (ids)
      filer->writeInt32(curve::code(91), v.id);
  }
  curve::writeNormal(filer, mNormal);
  return filer->filerStatus();
}

// The reader takes the polyline's own groups and stops at the first group
// that cannot be one of them, leaving it to whatever follows (a derived
// class, or the record a polyline is embedded in): a second count; once the
// announced vertices are read, anything but the last vertex's own widths,
// bulge and identifier (each once) or one normal; anything after the normal
// once the vertices are read. Without a count (or with a negative one) the
// vertices are counted as they come.
Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = plat::db::dxf::subclass(filer, L"AcDbPolyline")) != Acad::eOk)
    return es;
  Adesk::Int32 count = -1;
  bool countGiven = false;
  int flags = 0;
  double constant = 0.0;
  double elevation = 0.0;
  double thickness = 0.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  bool normalGiven = false;
  ReadList<Vertex> read;
  std::vector<Vertex>& vertices = read.list();
  bool widthsGiven = false;
  // The groups 40, 41, 42 and 91 the last vertex read has taken.
  unsigned int vertexGroups = 0;
  const auto vertexBit = [](int code) -> unsigned int {
    switch (code) {
    case 40: return 1u;
    case 41: return 2u;
    case 42: return 4u;
    case 91: return 8u;
    default: return 0u;
    }
  };
  const auto isOwn = [&](int code) {
    const bool allRead = countGiven && count >= 0 && vertices.size() >= static_cast<std::size_t>(count);
    if (normalGiven && (allRead || !countGiven || count < 0))
      return false;
    if (code == 90)
      return !countGiven;
    if (!allRead)
      return true;
    if (code == 210)
      return !normalGiven;
    if (count == 0)
      return code == 70 || code == 43 || code == 38 || code == 39;
    const unsigned int bit = vertexBit(code);
    return bit != 0 && (vertexGroups & bit) == 0;
  };
  resbuf rb;
  while (plat::db::dxf::next(filer, rb)) {
    const int code = rb.restype;
    if (!isOwn(code)) {
      filer->pushBackItem();
      break;
    }
    if (code == AcDb::kDxfXCoord) {
      Vertex v;
      v.point.set(rb.resval.rpoint[0], rb.resval.rpoint[1]);
      vertices.push_back(v);
      vertexGroups = 0;
      continue;
    }
    if ((code == 40 || code == 41 || code == 42 || code == 91) && vertices.empty())
      return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", 10);
    vertexGroups |= vertexBit(code);
    switch (code) {
    case 90:
      count = rb.resval.rlong;
      countGiven = true;
      // Room for the announced vertices, within reason for a damaged count.
      if (count > 0 && vertices.empty())
        vertices.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), std::size_t(1) << 16));
      continue;
    case 70: flags = rb.resval.rint; continue;
    case 43: constant = rb.resval.rreal; continue;
    case 38: elevation = rb.resval.rreal; continue;
    case 39: thickness = rb.resval.rreal; continue;
    case 40:
      vertices.back().startWidth = rb.resval.rreal;
      widthsGiven = true;
      continue;
    case 41:
      vertices.back().endWidth = rb.resval.rreal;
      widthsGiven = true;
      continue;
    case 42: vertices.back().bulge = rb.resval.rreal; continue;
    case 91: vertices.back().id = rb.resval.rlong; continue;
    case 210:
      normal.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
      normalGiven = true;
      continue;
    default: filer->pushBackItem(); break;
    }
    break;
  }
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  if (count >= 0 && static_cast<std::size_t>(count) != vertices.size())
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: %d vertices announced, %d found", count,
                           static_cast<int>(vertices.size()));
  if (!widthsGiven)
    for (Vertex& v : vertices)
      v.startWidth = v.endWidth = constant;
  mVertices.assign(vertices);
  mClosed = (flags & 1) != 0;
  mPlinegen = (flags & 128) != 0;
  mElevation = elevation;
  plat::db::keepThickness(this, thickness);
  mNormal = plat::db::ent::normalOrZ(normal);
  // A negative count is taken as "count the vertices" and left to the audit.
  mBadCount = countGiven && count < 0 ? count : 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::audit(AcDbAuditInfo* info)
{
  Acad::ErrorStatus es = AcDbCurve::audit(info);
  if (es != Acad::eOk || mBadCount == 0)
    return es;
  plat::db::auditError(info, plat::db::auditName(this), L"Number of vertices " + std::to_wstring(mBadCount),
                       L"Invalid", [this]() -> std::wstring {
                         if (!isWriteEnabled())
                           return {};
                         if (mVertices.empty())
                           return erase() == Acad::eOk ? L"Erased" : L"";
                         assertWriteEnabled();
                         mBadCount = 0;
                         return L"Set to " + std::to_wstring(mVertices.size());
                       });
  return Acad::eOk;
}
