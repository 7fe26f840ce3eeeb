// The drawing of the finite-element loads from their owner elements: single
// loads as one arrow, line loads as a row of arrows along the loaded stretch
// with a line over their tails, node loads with their offset; the figures
// and texts of the extension; the grip of node loads.
#include "KRV_CQuilmarLoad.h"

#include "KRV_CBeam.h"
#include "KRV_CQuilmarLinear.h"
#include "KRV_CQuilmarNodeLoad.h"
#include "KRV_CWzqQuadLoad.h"
#include "KRV_FE.h"
#include "loads/load_owner.h"

#include "KRV_VUVTransactionManager.h"
#include "geomUtils.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "load_draw.h"
#include "loadtypes.h"
#include "system.h"
#include "usesystem.h"

#include "dbextents.h"
#include "ge/gemat3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "gi/stepcount.h"

#include <cmath>

namespace {

// Draws a load in two passes that share commonDraw. The world pass draws shafts and connecting
// lines, the viewport pass arrow heads and texts, which depend on the view. commonDraw checks
// visibility, owner and display switch, then picks the figure by element kind: one arrow, a row of
// arrows, or a figure of the extension. Points come from the owner element at each draw, arrow
// vectors from calcDirVec. Both passes must compute the same points, or heads and shafts come
// apart.
constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarload";
// An offset no longer than this counts as none and gets no connecting line.
constexpr double kOffsetTolerance = 2.220446049250313e-10;

// Display switches of the load kinds.
enum : unsigned int {
  kSwitchNodeLoads = 21,
  kSwitchBeamLoads = 23,
  kSwitchTrussLoads = 24,
  kSwitchCableLoads = 25,
  kSwitchQuadLoads = 26,
  kSwitchBoundaryLoads = 30
};
constexpr unsigned int kSizeArrowSpacing = 3;
// The most arrows a load's row holds: a length or spacing beyond a drawing's
// size draws this many, not a row no picture can hold.
constexpr std::size_t kMostLoadArrows = 10000;

bool s_worldDrawReported = false;
bool s_viewportDrawReported = false;

bool isOff(const krv::System& system, unsigned int index) { return system.visSettings().isOff(index); }

void line(AcGiCommonDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to)
{
  // rawGeometry belongs to the common base of both draw kinds. The null normal and the marker -1
  // leave the polyline without a normal and without a subentity marker of its own.
  const AcGePoint3d points[2] = {from, to};
  draw->rawGeometry()->polyline(2, points, nullptr, -1);
}

// Moment types have a tens digit of 2 and double arrow heads.
bool doubledHead(int loadType) { return (loadType / 10) % 10 == 2; }

// A zero vector has no direction to normalise and is returned as it is, which happens for loads of
// value zero.
AcGeVector3d unit(const AcGeVector3d& v) { return v.isZeroLength() ? v : v.normal(); }

// The ends of the line element projected along n onto the plane through the
// corner of its extents that n looks at first.
bool projectedEnds(const KRV_CQuilmarLinear& linear, const AcGeVector3d& n, AcGePoint3d& p1, AcGePoint3d& p2)
{
  AcDbExtents extents;
  // Without a direction or extents there is no plane to project on, and p1 and p2 stay untouched.
  if (n.isZeroLength() || linear.getGeomExtents(extents) != Acad::eOk) return false;
  // The sign of the component sum picks the corner. For n = (0, 0, -1) the sum is -1, so the
  // maximum corner is taken: with extents from z = 0 to z = 3, an end at z = 0 moves up to z = 3,
  // and a load from above is shown at the top of the element.
  const AcGePoint3d corner = n.x + n.y + n.z >= 0 ? extents.minPoint() : extents.maxPoint();
  const AcGeVector3d normal = n.normal();
  const auto project = [&](const AcGePoint3d& p) { return p - normal * (p - corner).dotProduct(normal); };
  p1 = project(linear.getStartPoint());
  p2 = project(linear.getEndPoint());
  return true;
}

}  // namespace

Adesk::Boolean KRV_CQuilmarLoad::subWorldDraw(AcGiWorldDraw* draw)
{
  try {
    commonDraw(draw);
    // kFalse makes the graphics system call subViewportDraw as well; kTrue would leave the arrows
    // without heads and texts.
    return Adesk::kFalse;
  } catch (...) {
    krv::base::reportCriticalError(s_worldDrawReported);
    return Adesk::kTrue;
  }
}

void KRV_CQuilmarLoad::subViewportDraw(AcGiViewportDraw* draw)
{
  try {
    commonDraw(draw);
  } catch (...) {
    krv::base::reportCriticalError(s_viewportDrawReported);
  }
}

void KRV_CQuilmarLoad::commonDraw(AcGiCommonDraw* draw)
{
  try {
    krv::UseSystem system(this);
    if (!system) {
      krv::base::raiseAssert("system", kSrc, __LINE__);
      return;
    }
    // Without a living owner there is no place to draw at. Loads read from version 1 or 2 beam
    // records are therefore not drawn until they get an owner.
    if (m_visible == 0 || m_ownerElementId.isNull() || m_ownerElementId.isErased()) return;
    AcGiWorldDraw* world = dynamic_cast<AcGiWorldDraw*>(draw);
    // Nothing is drawn in the world pass while dragging.
    if (world && world->isDragging()) return;
    if (!world && !dynamic_cast<AcGiViewportDraw*>(draw)) return;
    draw->subEntityTraits().setTrueColor(get_vis_color(system).toEntityColor());
    // The line type matters just here, because shafts and connecting lines are drawn in the world
    // pass.
    if (world) {
      AcDbObjectId lineType;
      krv::base::statusCheck(krvg_getAnyLinetypeIdFromString(CString(L"AUSGEZOGEN"), lineType), kSrc, __LINE__);
      draw->subEntityTraits().setLineType(lineType);
    }
    switch (m_elementType) {
    case kNode: {
      if (isOff(*system, kSwitchNodeLoads)) return;
      AcGePoint3d point;
      krv::base::statusCheck(KRV_FE::getNodePoint(m_ownerElementId, point), kSrc, __LINE__);
      const KRV_CQuilmarNodeLoad* nodeLoad = KRV_CQuilmarNodeLoad::cast(this);
      // The offset is kept by the node load class alone, so a load of another class with the node
      // kind draws nothing.
      if (!nodeLoad) return;
      AcGeVector3d axes[3] = {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis};
      getDbKSVecs(axes[0], axes[1], axes[2]);
      AcGeMatrix3d toDrawing;
      // The axes begin as the world axes and getDbKSVecs may replace them; each is brought to unit
      // length so that the offset keeps its size. With the x axis at (0, 1, 0), an offset of (2,
      // 0, 0) becomes (0, 2, 0).
      toDrawing.setCoordSystem(AcGePoint3d::kOrigin, unit(axes[0]), unit(axes[1]), unit(axes[2]));
      drawSingleLoad(draw, point, toDrawing * nodeLoad->getExcentricOffset());
      return;
    }
    case kBoundary:
      // The base method is empty; the boundary load's own version hands the figure to its
      // extension.
      if (world && !isOff(*system, kSwitchBoundaryLoads)) drawBoundaryLoad(world);
      return;
    case kBeam: {
      // The class is tested as well as the kind, so another load class with the beam kind is not
      // drawn here.
      if (!krv::fe::isOfClass(this, L"KRV_CBeamLoad") || isOff(*system, kSwitchBeamLoads)) return;
      if (m_distribution != kSingleLoad) return drawLineLoad(draw);
      KRV_VUVTransactionManager tm;
      AcDbObject* object = nullptr;
      krv::base::statusCheck(tm.getObject(object, m_ownerElementId, AcDb::kForRead, true, false), kSrc, __LINE__);
      if (const KRV_CBeam* beam = KRV_CBeam::cast(object))
        drawSingleLoad(draw, beam->getPointOnLine(m_startParam), AcGeVector3d(0, 0, 0));
      return;
    }
    case kQuad: {
      if (isOff(*system, kSwitchQuadLoads)) return;
      KRV_CQuilmarLoadARX* extension = getProtocolExtension();
      // The extension is called in both passes and has to tell them apart itself.
      if (extension && KRV_CWzqQuadLoad::cast(this)) extension->drawQuadLoad(this, draw);
      return;
    }
    default:
      // Truss and cable loads share one element kind, so the class of the load decides which
      // display switch applies.
      if (krv::fe::isOfClass(this, L"KRV_CQuilmarTrussLoad") && isOff(*system, kSwitchTrussLoads)) return;
      if (krv::fe::isOfClass(this, L"KRV_CQuilmarCableLoad") && isOff(*system, kSwitchCableLoads)) return;
      drawLineLoad(draw);
    }
  } catch (...) {
  }
}

void KRV_CQuilmarLoad::drawLineLoad(AcGiCommonDraw* draw)
{
  KRV_VUVTransactionManager tm;
  AcDbObject* object = nullptr;
  krv::base::statusCheck(tm.getObject(object, m_ownerElementId, AcDb::kForRead, true, false), kSrc, __LINE__);
  const KRV_CQuilmarLinear* linear = KRV_CQuilmarLinear::cast(object);
  if (!linear) return;
  AcGiWorldDraw* world = dynamic_cast<AcGiWorldDraw*>(draw);
  AcGePoint3d p1 = linear->getPointOnLine(m_startParam);
  // The length is added to the start parameter: start 0.25 and length 0.5 give the points at 0.25
  // and 0.75.
  AcGePoint3d p2 = linear->getPointOnLine(m_startParam + m_loadLength);
  const AcGeVector3d a1 = calcDirVec(m_startValue);
  const AcGeVector3d a2 = calcDirVec(m_endValue);
  // The arrow vectors run in a straight line from a1 to a2, and d is the whole change along the
  // row.
  AcGeVector3d d = a2 - a1;
  // The last two digits name the kind of load, so 1037 is looked up as 37.
  if (krv::elem::isProjected(m_iLoadType % 100)) {
    AcGePoint3d q1;
    AcGePoint3d q2;
    // The plane faces against the start arrow's tail, that is, along the way the load acts. The
    // points p1 and p2 are replaced together or not at all.
    if (projectedEnds(*linear, -unit(a1), q1, q2)) {
      p1 = q1;
      p2 = q2;
    } else {
      krv::base::raiseAssert("0", kSrc, __LINE__);
    }
    if (world) line(draw, p1, p2);
  }
  AcGeVector3d l = p2 - p1;
  const double len = l.length();
  l = unit(l);
  krv::UseSystem system(this);
  if (!system) {
    krv::base::raiseAssert("sys", kSrc, __LINE__);
    return;
  }
  double spacing = system->visSettings().getSize(kSizeArrowSpacing);
  // Keeps a spacing of zero from becoming a divisor.
  if (spacing == 0.0) spacing = 1.0;
  // At least one step, so both ends get an arrow even when the stretch is shorter than the
  // spacing. Rounding down widens the gaps: length 5 with spacing 2 gives 2 steps of 2.5 and
  // arrows at 0, 2.5 and 5.
  const int count = static_cast<int>(std::max<std::size_t>(1, plat::gi::stepCount(len, spacing, plat::gi::StepRounding::Down, kMostLoadArrows)));
  const double step = len == 0.0 ? 0.0 : len / count;
  const double dLength = d.length();
  // With arrow lengths 1 and 3 in the same direction and 2 steps, dstep is 1 and the arrows are 1,
  // 2 and 3 long. Equal values give 0 and arrows of one length.
  const double dstep = dLength == 0.0 ? 0.0 : dLength / count;
  d = unit(d);
  if (world) {
    // The bound is inclusive: count steps need count + 1 arrows. The viewport loop below repeats
    // the same formulas to set its heads on these shafts, so change both together.
    for (int i = 0; i <= count; ++i) {
      const AcGePoint3d base = p1 + l * (step * i);
      line(draw, base + (a1 + d * (dstep * i)), base);
    }
    line(draw, p1 + a1, p2 + a2);
    return;
  }
  auto* viewport = dynamic_cast<AcGiViewportDraw*>(draw);
  if (!viewport) return;
  {
    krv::AcadViewportDraw facade(*viewport);
    for (int i = 0; i <= count; ++i) {
      const AcGePoint3d base = p1 + l * (step * i);
      const AcGeVector3d v = a1 + d * (dstep * i);
      krv::drawArrowHead2D(facade, base, unit(v), krv::elem::getArrowHeadLen(*system, v.length()),
                           doubledHead(m_iLoadType), true);
    }
  }
  // The texts stand at the ends of the row and show the start and end values, even when the two
  // are equal.
  drawLoadTypeText(viewport, m_startValue, p1);
  drawLoadTypeText(viewport, m_endValue, p2);
}

void KRV_CQuilmarLoad::drawSingleLoad(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& offset)
{
  krv::UseSystem system(this);
  if (!system) {
    krv::base::raiseAssert("system", kSrc, __LINE__);
    return;
  }
  const AcGeVector3d a = calcDirVec(m_startValue);
  // The arrow points at the offset place, and its shaft runs back from there by a. The end value
  // plays no part in a single load.
  const AcGePoint3d tip = point + offset;
  if (dynamic_cast<AcGiWorldDraw*>(draw)) {
    if (offset.length() > kOffsetTolerance) line(draw, point, tip);
    line(draw, tip, tip + a);
    return;
  }
  auto* viewport = dynamic_cast<AcGiViewportDraw*>(draw);
  if (!viewport) return;
  {
    krv::AcadViewportDraw facade(*viewport);
    krv::drawArrowHead2D(facade, tip, unit(a), krv::elem::getArrowHeadLen(*system, a.length()),
                         doubledHead(m_iLoadType), true);
  }
  drawLoadTypeText(viewport, m_startValue, point);
}

void KRV_CQuilmarLoad::drawLoadTypeText(AcGiWorldDraw* draw, double value, const AcGePoint3d& position) const
{
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  // The boundary load has its own version of this overload; the viewport one below serves the
  // arrows drawn in this file.
  if (draw && extension) extension->drawLoadTypeText(this, draw, value, position);
}

void KRV_CQuilmarLoad::drawLoadTypeText(AcGiViewportDraw* draw, double value, AcGePoint3d position) const
{
  KRV_CQuilmarLoadARX* extension = getProtocolExtension();
  if (draw && extension) extension->drawLoadTypeText(this, draw, value, position);
}

void KRV_CQuilmarLoad::drawBoundaryLoad(AcGiWorldDraw*) {}

Acad::ErrorStatus KRV_CQuilmarLoad::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                     AcDbIntArray&) const
{
  // The other kinds offer no grips and still answer eOk. The grip sits on the node itself, without
  // the load's offset.
  if (m_elementType != kNode) return Acad::eOk;
  AcGePoint3d point;
  krv::base::statusCheck(KRV_FE::getNodePoint(m_ownerElementId, point), kSrc, __LINE__);
  gripPoints.append(point);
  return Acad::eOk;
}
