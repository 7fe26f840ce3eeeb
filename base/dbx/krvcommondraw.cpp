/*
 * Draws circles, polylines, polygons and text through a common draw object, whether that is a
 * world draw or a viewport draw. Polylines, polygons and text can ask for a background: a mask
 * filled in the colour from getColorForWipeOut goes out first and the real geometry is drawn over
 * it. The mask has to change the traits that the caller set, so a guard object saves them and
 * restores them before the real geometry follows. While dragging, masks are left out.
 */
#include "krvcommondraw.h"

#include "krv_basecheck.h"
#include "krvdrawhelpers.h"
#include "krvpolyline.h"
#include "krvtolerance.h"

#include "dbextents.h"
#include "db/dbpline.h"
#include "ge/gearc3d.h"
#include "ge/gelnsg3d.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"
#include "win/cstring.h"

#include "gi/stepcount.h"

#include <cmath>
#include <vector>

namespace {

constexpr const char* kSrcCommonDraw = "base/dbx/src/commondr";

bool isViewportDraw(const AcGiCommonDraw* draw)
{
  return draw && draw->isKindOf(AcGiViewportDraw::desc());
}

bool isWorldDraw(const AcGiCommonDraw* draw)
{
  return draw && draw->isKindOf(AcGiWorldDraw::desc());
}

bool pointsEqual(const AcGePoint3d& p, const AcGePoint3d& q)
{
  using krv::base::tolEqual;
  return tolEqual(p.x, q.x) && tolEqual(p.y, q.y) && tolEqual(p.z, q.z);
}

// Fills with the masking colour while it lives; puts the traits back after.
class BackgroundGuard {
public:
  // Reads the three traits before changing them, since the destructor puts these values back. The
  // draw object has to outlive the guard, which keeps a reference to its traits.
  explicit BackgroundGuard(AcGiCommonDraw* draw) : m_traits(draw->subEntityTraits())
  {
    m_fill = m_traits.fillType();
    m_color = m_traits.color();
    m_trueColor = m_traits.trueColor();
    AcGiContext* context = draw->context();
    m_traits.setFillType(kAcGiFillAlways);
    m_traits.setTrueColor(getColorForWipeOut(draw, context ? context->database() : nullptr).entityColor());
  }
  ~BackgroundGuard()
  {
    m_traits.setTrueColor(m_trueColor);
    m_traits.setColor(m_color);
    m_traits.setFillType(m_fill);
  }
  BackgroundGuard(const BackgroundGuard&) = delete;
  BackgroundGuard& operator=(const BackgroundGuard&) = delete;

private:
  AcGiSubEntityTraits& m_traits;
  AcGiFillType m_fill;
  Adesk::UInt16 m_color;
  AcCmEntityColor m_trueColor;
};

void drawBackgroundPolygon(AcGiCommonDraw* draw, unsigned long count, const AcGePoint3d* points)
{
  // The polygon call below passes false for the background; with true the two functions would call
  // each other without end. The count test drops outlines that came out empty.
  BackgroundGuard guard(draw);
  if (count > 1) krv_CommonDrawPolygon(draw, count, points, false);
}

// The outline of a closed polyline pushed outwards by the margin: straight
// edges moved away from the middle of the extents, arcs sampled on a
// larger radius so that their chords stay outside the arc.
std::vector<AcGePoint3d> backgroundOutline(const AcDbPolyline& polyline, double margin)
{
  using krv::base::statusCheck;
  std::vector<AcGePoint3d> outline;
  AcDbExtents extents;
  statusCheck(polyline.getGeomExtents(extents), kSrcCommonDraw, __LINE__);
  const AcGePoint3d c = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) * 0.5;

  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    switch (polyline.segType(i)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg3d seg;
      statusCheck(polyline.getLineSegAt(i, seg), kSrcCommonDraw, __LINE__);
      // Outward for an edge is the direction from the middle to the edge's nearest point. For a
      // square from (0,0) to (10,10) and margin 1, the bottom edge gives (0,-1) and (10,-1), the
      // right edge (11,0) and (11,10), so the corner between them comes out bevelled.
      const AcGeVector3d v = (seg.closestPointTo(c, AcGeContext::gTol) - c).normal();
      outline.push_back(seg.startPoint() + v * margin);
      outline.push_back(seg.endPoint() + v * margin);
      break;
    }
    case AcDbPolyline::kArc: {
      AcGeCircArc3d arc;
      statusCheck(polyline.getArcSegAt(i, arc), kSrcCommonDraw, __LINE__);
      double bulge = 0.0;
      statusCheck(polyline.getBulgeAt(i, bulge), kSrcCommonDraw, __LINE__);
      // A bulge is the tangent of a quarter of the arc's angle: a half circle has bulge 1 and
      // theta pi, and asks stepCount for 8 + 2 = 10.
      const double theta = 4.0 * std::atan(bulge);
      const int k = static_cast<int>(plat::gi::stepCount(8.0 * theta / 3.141592653589793 + 2.0));
      // A clockwise arc gives no usable count: it adds no points.
      if (k < 1) break;
      const double r = arc.radius();
      const double s = 2.0 * r * std::sin(theta / k / 2.0);
      // The root term is the distance from the centre to the chord of one step, so outer is the
      // radius, plus the arc's height over that chord, plus the margin. With r = 10, theta = pi
      // and k = 10 the distance is 9.877 and outer is 10.123 + margin.
      const double outer = 2.0 * r - std::sqrt(4.0 * r * r - s * s) / 2.0 + margin;
      const AcGeCircArc3d sampled(arc.center(), arc.normal(), arc.refVec(), outer, arc.startAng(), arc.endAng());
      AcGePoint3dArray samples;
      sampled.getSamplePoints(k, samples);
      for (int j = 0; j < samples.length(); ++j)
        if (outline.empty() || !pointsEqual(outline.back(), samples[j])) outline.push_back(samples[j]);
      break;
    }
    default:
      break;
    }
  }
  // The last segment can end where the first began; polygon closes the shape itself, so the
  // repeated point is dropped.
  if (outline.size() >= 2 && pointsEqual(outline.back(), outline.front())) outline.pop_back();
  return outline;
}

}  // namespace

int krv_CommonDrawCircle(const AcGiCommonDraw* pDraw, const AcGePoint3d& center, double radius,
                         const AcGeVector3d& normal)
{
  auto* draw = const_cast<AcGiCommonDraw*>(pDraw);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const AcGiContext* context = draw->context();
  if (traits.fillType() == kAcGiFillAlways && context && context->isPlotGeneration()) {
    // A plotter does not fill circles: a ring as wide as the radius around
    // a circle of half the radius covers the disc.
    AcDbPolyline ring;
    ring.setColorIndex(traits.color(), true);
    ring.setLayer(traits.layerId(), true, false);
    // With radius 10 the vertices lie 5 to each side of the centre, bulge 1 makes both segments
    // half circles, and the width of 10 covers distances 0 to 10 from the centre.
    const AcGeVector3d x = krv_GetArbitraryXAxis(normal).normal() * (radius / 2.0);
    krvAddVertexAt(ring, 0, center + x, 1.0, radius, radius);
    krvAddVertexAt(ring, 1, center - x, 1.0, radius, radius);
    ring.setClosed(true);
    if (isViewportDraw(draw)) {
      ring.viewportDraw(static_cast<AcGiViewportDraw*>(draw));
      return 0;
    }
    if (!isWorldDraw(draw)) return 0;
    return ring.worldDraw(static_cast<AcGiWorldDraw*>(draw));
  }
  return draw->rawGeometry()->circle(center, radius, normal);
}

int krv_CommonDrawPline(AcGiCommonDraw* pDraw, const AcDbPolyline& polyline, int firstMarker, bool background,
                        double margin)
{
  if (polyline.isClosed() && background && !pDraw->isDragging()) {
    const std::vector<AcGePoint3d> outline = backgroundOutline(polyline, margin);
    drawBackgroundPolygon(pDraw, static_cast<unsigned long>(outline.size()), outline.data());
  }
  if (isViewportDraw(pDraw)) return krv_vpdPline(static_cast<AcGiViewportDraw*>(pDraw), polyline, firstMarker);
  // A draw object of neither kind is passed on as null, which krv_wdPline reports before it
  // returns 1 without drawing.
  return krv_wdPline(isWorldDraw(pDraw) ? static_cast<AcGiWorldDraw*>(pDraw) : nullptr, polyline, firstMarker);
}

int krv_CommonDrawPolygon(AcGiCommonDraw* pDraw, unsigned long count, const AcGePoint3d* points, bool background)
{
  if (background && !pDraw->isDragging()) drawBackgroundPolygon(pDraw, count, points);
  return pDraw->rawGeometry()->polygon(static_cast<Adesk::UInt32>(count), points);
}

int krv_CommonDrawText(AcGiCommonDraw* pDraw, const AcGePoint3d& position, const AcGeVector3d& normal,
                       const AcGeVector3d& direction, const wchar_t* text, long length, int raw,
                       const AcGiTextStyle& style, bool background, double margin)
{
  const bool empty = !text || !*text || length == 0;
  if (pDraw->regenType() == kAcGiForExplode && empty) return 1;
  if (background && !pDraw->isDragging()) {
    // The guard lives in this block only: its destructor has to run before the text call below, or
    // the text would take the masking colour.
    BackgroundGuard guard(pDraw);
    const AcGePoint2d e = style.extents(text, Adesk::kTrue, static_cast<int>(length), raw ? Adesk::kTrue : Adesk::kFalse);
    const double width = e.x;
    const double height = e.y;
    const AcGeVector3d u = direction.normal();
    CString full = length < 0 ? CString(text) : CString(text, static_cast<int>(length));
    CString trimmed = full;
    trimmed.TrimLeft();
    AcGeVector3d shift;
    if (trimmed.GetLength() < full.GetLength()) {
      const AcGePoint2d t = style.extents(trimmed, Adesk::kTrue, trimmed.GetLength(), raw ? Adesk::kTrue : Adesk::kFalse);
      // Leading blanks are not masked: with a full width of 10 and a trimmed width of 8, the left
      // edge moves 2 along the text.
      shift = u * (width - t.x);
    }
    // For text along X with normal Z this is -Y, so subtracting w goes up. Width 10, height 3 and
    // margin 1 without leading blanks give the corners (-1,4), (11,4), (11,-1) and (-1,-1)
    // relative to the position.
    const AcGeVector3d w = u.crossProduct(normal).normal();
    AcGePoint3d points[5];
    points[0] = position - u * margin - w * (height + margin) + shift;
    points[1] = position + u * (width + margin) - w * (height + margin);
    points[2] = position + u * (width + margin) + w * margin;
    points[3] = position - u * margin + w * margin + shift;
    points[4] = points[0];
    pDraw->rawGeometry()->polygon(5, points);
  }
  return pDraw->rawGeometry()->text(position, normal, direction, text, static_cast<Adesk::Int32>(length),
                                    raw ? Adesk::kTrue : Adesk::kFalse, style);
}
