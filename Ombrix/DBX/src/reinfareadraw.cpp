// The reinforcement-area object on screen: which viewports show it, the
// drawing parameters of its outline, the double-headed arrows across the
// area, the line hatch of exclusive areas and the parameter texts on their
// masks.
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_CReinfAreaObject.h"
#include "om_filing.h"
#include "om_reinfarea.h"

#include "KRV_CSaveProxyDbx.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_setupaccess.h"
#include "krvdrawhelpers.h"
#include "krvlabeltext.h"

#include "ap/commandline.h"
#include "db/dbhostapp.h"
#include "db/dbmtext.h"
#include "db/dbopen.h"
#include "db/dbviewport.h"
#include "dbextents.h"
#include "ge/gearc2d.h"
#include "ge/gecint2d.h"
#include "ge/gecomp2d.h"
#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/stepcount.h"
#include "gi/gitraits.h"

#include <cmath>
#include <memory>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/ReinfAreaObject";
// Below this a bulge counts as straight, since an arc built from a bulge of 0 would have no finite
// radius.
constexpr double kBulgeTol = 2.220446049250313e-10;
constexpr double kBarbAngle = 0.5235987755982988;   // 30 degrees
constexpr double kHatchAngle = 0.7853981633974483;  // 45 degrees
constexpr double kBarbLength = 0.3;                 // times the symbol size
constexpr double kHatchSpacing = 0.15;              // times the symbol size

// The one text entity of a drawing that writes every parameter text.
KRV_CDocData<std::shared_ptr<AcDbMText>>& textSlot()
{
  // Starts out empty; commonDrawText makes the entity on first use. Because the areas share it,
  // formatText has to write place, size and direction anew for each text.
  static KRV_CDocData<std::shared_ptr<AcDbMText>> slot{std::shared_ptr<AcDbMText>()};
  return slot;
}

bool g_reportedDraw = false, g_reportedViewportDraw = false;
}  // namespace

namespace krv {
namespace ombrix {

// The default scale stands in whenever no viewport can be read: for an invalid id, a failed open
// or a null pointer.
double reinfAreaViewportScale(const AcDbObjectId& viewportId)
{
  double scale = kReinfAreaDefaultScale;
  if (!viewportId.isValid()) return scale;
  AcDbViewport* viewport = nullptr;
  if (acdbOpenObject(viewport, viewportId, AcDb::kForRead) != Acad::eOk || !viewport) return scale;
  scale = viewport->customScale();
  check(viewport->close(), kSrc, __LINE__);
  return scale;
}

}  // namespace ombrix
}  // namespace krv

// ---- texts

// A parameter that has no place in a label leaves both texts empty: the
// direction then draws its arrows and no text.
std::pair<CString, CString> KRV_CReinfAreaObject::Direction::formatParameters() const
{
  // shown carries the codes a multi-line text understands, while measured is a plain string of
  // about the same width, since formatText measures without reading those codes.
  CString shown, measured;
  bool shows = true;
  switch (m_type) {
  case kReqAs:
    shows = krv_labelFormat(shown, L"%.2fcm{\\H0.7x;\\S2^;}/m", m_reqAs) &&
            krv_labelFormat(measured, L"%.2fcm2/m", m_reqAs);
    break;
  case kDiamDist:
    // A diameter of 12 and a distance of 0.15 give %%c12mm, 15.00cm and, for measuring, 012mm,
    // 15.00cm. The four percent signs print as two, which with the c make the diameter sign; the 0
    // holds its width in the measured text.
    shows = krv_labelFormat(shown, L"%%%%c%.0fmm, %.2fcm", m_diameter, m_distance * 100.0) &&
            krv_labelFormat(measured, L"0%.0fmm, %.2fcm", m_diameter, m_distance * 100.0);
    break;
  case kDiamCount:
    shows = krv_labelFormat(shown, L"%dx%%%%c%.0fmm", static_cast<int>(m_count), m_diameter) &&
            krv_labelFormat(measured, L"%dx0%.0fmm", static_cast<int>(m_count), m_diameter);
    break;
  default:
    shown = L"Undefined";
    measured = L"Undefined";
    break;
  }
  if (!shows) return {};
  return {shown, measured};
}

// ---- drawing parameters

AcGePlane KRV_CReinfAreaObject::planeFromBoundary() const
{
  const AcGeVector3d normal = polyline().normal().normal(AcGeContext::gTol);
  // The elevation is measured along the normal, so normal (0,0,1) with elevation 5 gives the plane
  // through (0,0,5).
  return AcGePlane(AcGePoint3d::kOrigin + normal * polyline().elevation(), normal);
}

// The outline closed from its last vertex back to the first; vertices that
// repeat the one before give no piece.
void KRV_CReinfAreaObject::curveFromBoundary(AcGeCompositeCurve2d& curve) const
{
  const AcDbPolyline& outline = polyline();
  const unsigned int n = outline.numVerts();
  AcGeVoidPointerArray pieces;
  AcGeIntArray owned;
  for (unsigned int i = 0; i < n; ++i) {
    AcGePoint2d from, to;
    double bulge = 0.0;
    outline.getPointAt(i, from);
    // The remainder leads the last vertex back to the first: with 4 vertices, i = 3 ends at 0. The
    // closing piece is thus made, with the last vertex's bulge, even if the polyline is not marked
    // closed.
    outline.getPointAt((i + 1) % n, to);
    outline.getBulgeAt(i, bulge);
    // Skipped before either array grows, because pieces and owned must stay equal in length.
    if (from.isEqualTo(to)) continue;
    if (std::fabs(bulge) < kBulgeTol)
      pieces.append(new AcGeLineSeg2d(from, to));
    else
      pieces.append(new AcGeCircArc2d(from, to, bulge, Adesk::kFalse));
    // 1 hands the piece to the composite curve, which then deletes it; nothing here frees it.
    owned.append(1);
  }
  curve.setCurveList(pieces, owned);
}

void KRV_CReinfAreaObject::prepareDrawParameters(AcGePlane& plane, AcGeMatrix3d& toPlane, AcGeCompositeCurve2d& curve,
                                                 double& size) const
{
  plane = planeFromBoundary();
  toPlane = AcGeMatrix3d::planeToWorld(plane).inverse();
  curveFromBoundary(curve);
  // The common symbol size: barbs take 0.3 of it and the hatch spacing 0.15, so a size of 10 gives
  // 3 and 1.5.
  size = KRV_COMBRIX_Properties::instance().scaleFactor() *
         krv_getScaleFacFromSetup(acdbHostApplicationServices()->workingDatabase());
}

// ---- arrows

// From boundary to boundary through the point along the vector: the
// outermost crossings of that line with the outline, whatever lies between.
void KRV_CReinfAreaObject::calculateArrow(const AcGePoint3d& point, const AcGeVector3d& vector, const AcGePlane& plane,
                                          const AcGeMatrix3d& toPlane, const AcGeCompositeCurve2d& curve, double size,
                                          std::vector<std::vector<AcGePoint3d>>& polylines) const
{
  // Each early return below leaves the list empty, and the callers' loops then draw or add no
  // arrow.
  polylines.clear();
  const AcGePoint3d back = toPlane * (point - vector).orthoProject(plane);
  const AcGePoint3d ahead = toPlane * (point + vector).orthoProject(plane);
  const AcGePoint2d from(back.x, back.y), to(ahead.x, ahead.y);
  if (from.isEqualTo(to)) return;
  const AcGeLine2d line(from, to);
  const AcGeCurveCurveInt2d crossings(curve, line);
  const int count = crossings.numIntPoints();
  // The line is unbounded, so the boundary is found however short the vector is. Fewer than two
  // crossings, as when the line misses the outline, give no arrow.
  if (count < 2) return;

  const AcGePoint3d p = toPlane * point;
  const AcGeVector3d v = toPlane * vector;
  const AcGePoint2d origin(p.x, p.y);
  // Crossings are ranked by signed distance from the point. At -3, 2 and 7 along the vector, first
  // becomes the one at -3 and last the one at 7; the one between is passed over.
  int first = 0, last = 0;
  double lowest = 0.0, highest = 0.0;
  for (int i = 0; i < count; ++i) {
    const AcGePoint2d q = crossings.intPoint(i);
    double distance = origin.distanceTo(q);
    if (v.x * (q.x - p.x) + v.y * (q.y - p.y) < 0) distance = -distance;
    // The first crossing has to seed both ends. With crossings at 4 and 9, a start value of 0
    // would otherwise never be undercut, and lowest would stay at 0.
    if (i == 0 || distance < lowest) {
      lowest = distance;
      first = i;
    }
    if (i == 0 || distance > highest) {
      highest = distance;
      last = i;
    }
  }
  const AcGePoint3d a = plane.evalPoint(crossings.intPoint(first));
  const AcGePoint3d b = plane.evalPoint(crossings.intPoint(last));
  const AcGeVector3d normal = polyline().normal().normal(AcGeContext::gTol);
  const double barb = kBarbLength * size;
  auto turned = [&](const AcGeVector3d& v3, double angle) { return AcGeVector3d(v3).rotateBy(angle, normal); };
  polylines.push_back({a, b});
  // a is the end the vector comes from and b the end it points to, so barbs along the vector at a
  // and against it at b both lean inwards. They are barb long only for a unit vector, which
  // drawing and exploding both pass; a size of 10 then gives 3.
  polylines.push_back({a + barb * turned(vector, kBarbAngle), a, a + barb * turned(vector, -kBarbAngle)});
  polylines.push_back({b + barb * turned(-vector, kBarbAngle), b, b + barb * turned(-vector, -kBarbAngle)});
}

void KRV_CReinfAreaObject::commonDrawArrows(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& vector,
                                            const AcGePlane& plane, const AcGeMatrix3d& toPlane,
                                            const AcGeCompositeCurve2d& curve, double size)
{
  std::vector<std::vector<AcGePoint3d>> polylines;
  calculateArrow(point, vector, plane, toPlane, curve, size, polylines);
  for (const std::vector<AcGePoint3d>& points : polylines)
    draw->rawGeometry()->polyline(static_cast<Adesk::UInt32>(points.size()), points.data());
}

// ---- hatch

// Lines at 45 degrees to the plane's X axis, stepped across the outline's
// extents from corner to corner; each pair of crossings along a line gives
// one piece inside. Extents that would take more than kMaxHatchLines lines
// (an outline point far out) widen the spacing to give no more, and the
// object says so once.
void KRV_CReinfAreaObject::commonDrawHatchExclusive(AcGiCommonDraw* draw)
{
  AcGePlane plane;
  AcGeMatrix3d toPlane;
  AcGeCompositeCurve2d curve;
  double size = 0.0;
  prepareDrawParameters(plane, toPlane, curve, size);
  double spacing = kHatchSpacing * size;
  const AcGeVector3d x = toPlane * AcGeVector3d::kXAxis;
  AcGeVector2d along(x.x, x.y);
  along.rotateBy(kHatchAngle);
  AcGeVector2d step(-along.y, along.x);
  // Written as a negated comparison so that a spacing that is not a number stops here too. step
  // has no length when the world X axis is at right angles to the plane.
  if (!(spacing > 0.0) || step.isZeroLength()) return;
  step.normalize();

  AcDbExtents extents;
  const Acad::ErrorStatus es = polyline().getGeomExtents(extents);
  check(es, kSrc, __LINE__);
  if (es != Acad::eOk) return;
  const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  const double across = lo.distanceTo(hi);
  if (!std::isfinite(across)) return;
  // With a diagonal of 5 and a spacing of 0.03 this asks about 167 lines. Too many widen the
  // spacing so that the diagonal holds kMaxHatchLines steps.
  if (!plat::gi::stepsWithin(std::ceil(across / spacing), kMaxHatchLines)) {
    spacing = across / static_cast<double>(kMaxHatchLines);
    if (!m_hatchWidenedTold) {
      m_hatchWidenedTold = true;
      acutPrintf(L"\nReinforcement area %llX: its outline gives more than %llu hatch lines; they are drawn farther "
                 L"apart.\n",
                 static_cast<unsigned long long>(objectId().handle().value()),
                 static_cast<unsigned long long>(kMaxHatchLines));
    }
  }
  // The diagonal is enough for slanting lines: an outline in the world XY plane, 4 wide and 3
  // high, needs (4 + 3) / 1.414 = 4.95 across them, and its diagonal is 5.
  const std::size_t lines = plat::gi::stepCount(across, spacing, plat::gi::StepRounding::Up, kMaxHatchLines);
  const AcGeMatrix3d toWorld = toPlane.inverse();
  for (std::size_t i = 0; i < lines; ++i) {
    const AcGePoint2d base(hi.x + step.x * spacing * i, lo.y + step.y * spacing * i);
    const AcGeLine2d line(base, along);
    const AcGeCurveCurveInt2d crossings(line, curve);
    const int count = crossings.numIntPoints();
    // Four crossings give the pieces 0 to 1 and 2 to 3, leaving the gap from 1 to 2 empty; this
    // counts on crossings listed in order along the line. An odd last crossing is left out.
    for (int k = 0; k + 1 < count; k += 2) {
      const AcGePoint2d p = crossings.intPoint(k), q = crossings.intPoint(k + 1);
      const AcGePoint3d piece[2] = {toWorld * AcGePoint3d(p.x, p.y, 0.0), toWorld * AcGePoint3d(q.x, q.y, 0.0)};
      draw->rawGeometry()->polyline(2, piece);
    }
  }
}

// ---- texts

bool KRV_CReinfAreaObject::formatText(AcDbMText* text, const AcGiCommonDraw* draw, const AcGePoint3d& point,
                                      const AcGeVector3d& vector, const AcDbObjectId& layer, double scale,
                                      const CString& shown, const CString& measured, AcGePoint3d box[5]) const
{
  if (shown.IsEmpty()) return false;
  AcGeVector3d normal = polyline().normal().normal(AcGeContext::gTol);
  AcGeVector3d direction = vector.normal(AcGeContext::gTol);
  bool flipNormal = false, flipDirection = false;
  krv_arrangeTextDir(normal, direction, draw, flipNormal, flipDirection);
  if (flipNormal) normal = -normal;
  if (flipDirection) direction = -direction;

  const KRV_COMBRIX_Properties& props = KRV_COMBRIX_Properties::instance();
  const AcDbObjectId style = props.boundaryTextStyle();
  // Dividing by the viewport scale keeps the text equally tall on paper: 2.5 at a scale of 0.01
  // becomes 250 in the model.
  const double height = props.boundaryTextHeight() / scale;
  text->setContents(shown.GetString());
  if (style.isValid()) check(text->setTextStyle(style), kSrc, __LINE__);
  check(text->setColorIndex(props.boundaryColor().colorIndex(), Adesk::kTrue), kSrc, __LINE__);
  // Each setting that is refused leaves what the text held from before:
  // another object's place, size or direction.
  bool placed = true;
  // Reports each refusal and remembers it, yet lets the remaining settings run. Only height,
  // normal, direction and location pass through here; a refused style, colour, layer or attachment
  // is reported and the text is still used.
  auto set = [&placed](Acad::ErrorStatus status, int line) {
    check(status, kSrc, line);
    placed = placed && status == Acad::eOk;
  };
  set(text->setTextHeight(height), __LINE__);
  set(text->setNormal(normal), __LINE__);
  set(text->setDirection(direction), __LINE__);
  if (layer.isValid()) check(text->setLayer(layer), kSrc, __LINE__);
  check(text->setAttachment(AcDbMText::kMiddleCenter), kSrc, __LINE__);
  const AcGeVector3d up = normal.crossProduct(direction).normal(AcGeContext::gTol);
  set(text->setLocation(point + height * up), __LINE__);

  AcGiTextStyle measure;
  if (style.isValid()) check(fromAcDbTextStyle(measure, style), kSrc, __LINE__);
  // Set after the style is loaded, so that the size wanted here wins over the style's own.
  measure.setTextSize(height);
  const AcGePoint2d extent = measure.extents(measured.GetString(), Adesk::kTrue, -1, Adesk::kFalse);
  const double width = extent.x, textHeight = extent.y;
  // With a height of 250 the text's middle lies 250 above the point, and the box runs from 125 to
  // 375 if the measured height is 250 too. Text and box are placed separately, so moving one means
  // moving the other.
  const AcGePoint3d bottom = point + up * (height / 2.0);
  box[0] = bottom - direction * (width / 2.0);
  box[1] = bottom + direction * (width / 2.0);
  box[2] = box[1] + up * textHeight;
  box[3] = box[0] + up * textHeight;
  box[4] = box[0];
  return placed;
}

void KRV_CReinfAreaObject::commonDrawText(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& vector,
                                          double scale, const CString& shown, const CString& measured)
{
  std::shared_ptr<AcDbMText>& text = textSlot().get();
  if (!text) text = std::make_shared<AcDbMText>();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  AcGePoint3d box[5];
  if (!formatText(text.get(), draw, point, vector, traits.layerId(), scale, shown, measured, box)) return;
  const AcGiFillType fill = traits.fillType();
  const Adesk::UInt16 colour = traits.color();
  // The mask must be filled and must come before the text, or it would cover the text instead of
  // what lies behind it.
  traits.setFillType(kAcGiFillAlways);
  traits.setTrueColor(getColorForWipeOut(draw, database()).entityColor());
  draw->rawGeometry()->polygon(5, box);
  traits.setFillType(fill);
  traits.setColor(colour);
  draw->rawGeometry()->draw(text.get());
}

// ---- drawing

bool KRV_CReinfAreaObject::showMe(AcDbObjectId viewportId) const
{
  KRV_VUVTransactionManager scope(acdbHostApplicationServices()->workingDatabase(), false);
  const KRV_COMBRIX_PaperSpaceDefinition::Def record =
      KRV_COMBRIX_PaperSpaceDefinition::instance().getDefForId(viewportId);
  // A viewport has separate switches for the upper and lower layer, and the area's own side picks
  // the one that counts.
  if ((m_upperLayer ? record.m_upperLayer : record.m_lowerLayer) == 0) return false;
  // One direction that is both active in the area and switched on in the viewport is enough. An
  // active xsi direction that the viewport leaves off, with eta inactive, gives false.
  return (m_xsiDirection.m_active && record.m_xsiDirection != 0) ||
         (m_etaDirection.m_active && record.m_etaDirection != 0);
}

void KRV_CReinfAreaObject::commonDrawValuesForDir(AcGiCommonDraw* draw, const Direction& direction,
                                                  const AcGePlane& plane, const AcGeMatrix3d& toPlane,
                                                  const AcGeCompositeCurve2d& curve, double size, double scale)
{
  if (!direction.m_active || direction.m_displayDirection.isZeroLength(AcGeContext::gTol)) return;
  const AcGePoint3d point = direction.m_displayPoint;
  const AcGeVector3d vector = direction.m_displayDirection.normal(AcGeContext::gTol);
  commonDrawArrows(draw, point, vector, plane, toPlane, curve, size);
  const std::pair<CString, CString> texts = direction.formatParameters();
  commonDrawText(draw, point, vector, scale, texts.first, texts.second);
}

void KRV_CReinfAreaObject::commonDrawValues(AcGiCommonDraw* draw, double scale)
{
  AcGePlane plane;
  AcGeMatrix3d toPlane;
  AcGeCompositeCurve2d curve;
  double size = 0.0;
  prepareDrawParameters(plane, toPlane, curve, size);
  commonDrawValuesForDir(draw, m_xsiDirection, plane, toPlane, curve, size, scale);
  commonDrawValuesForDir(draw, m_etaDirection, plane, toPlane, curve, size, scale);
}

void KRV_CReinfAreaObject::commonDraw(AcGiCommonDraw* draw)
{
  try {
    double scale = krv::ombrix::kReinfAreaDefaultScale;
    // Only a viewport draw can be filtered by showMe and has a scale of its own. A world draw, as
    // from saveAs, keeps the default scale and skips the test.
    auto* viewportDraw = dynamic_cast<AcGiViewportDraw*>(draw);
    if (viewportDraw) {
      const AcDbObjectId viewportId = viewportDraw->viewportObjectId();
      const bool shown = showMe(viewportId);
      scale = krv::ombrix::reinfAreaViewportScale(viewportId);
      if (!shown) return;
    }
    draw->subEntityTraits().setColor(KRV_COMBRIX_Properties::instance().boundaryColor().colorIndex());
    // One exclusive direction is enough for the hatch. It comes first so that the outline, arrows
    // and text masks are drawn over it.
    if (m_xsiDirection.m_exclusive || m_etaDirection.m_exclusive) commonDrawHatchExclusive(draw);
    if (viewportDraw)
      KRV_CAreaObject::subViewportDraw(viewportDraw);
    else if (auto* worldDraw = dynamic_cast<AcGiWorldDraw*>(draw))
      KRV_CAreaObject::subWorldDraw(worldDraw);
    commonDrawValues(draw, scale);
  } catch (...) {
    // Caught here so that no exception from the drawing runs on into the host; the flag belongs to
    // this catch alone.
    krv::base::reportCriticalError(g_reportedDraw);
  }
}

// Drawn per viewport: the host asks for the viewport draw.
Adesk::Boolean KRV_CReinfAreaObject::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void KRV_CReinfAreaObject::subViewportDraw(AcGiViewportDraw* vd)
{
  try {
    commonDraw(vd);
  } catch (...) {
    krv::base::reportCriticalError(g_reportedViewportDraw);
  }
}

// The proxy graphics, as a viewport without a viewport entity shows it.
void KRV_CReinfAreaObject::saveAs(AcGiWorldDraw* wd, AcDb::SaveType)
{
  if (krv_getSaveProxy() != 0) commonDraw(wd);
}
