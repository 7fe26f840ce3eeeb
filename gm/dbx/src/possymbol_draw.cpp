// The position symbol's layout and drawing: the outline measured from the
// label, the eleven outline shapes, the readable-text correction, the
// background fill, the upper and lower text lines, and proxy graphics.
#include "KRV_CPosArea.h"
#include "KRV_CPosLine.h"
#include "KRV_CPosSingle.h"

#include "gm_common.h"
#include "krv_postools.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_CSaveProxyDbx.h"
#include "krv_setupaccess.h"
#include "krvdrawhelpers.h"
#include "krvpolyline.h"
#include "krvvpdraw.h"

#include "db/dbcircle.h"
#include "db/dbhostapp.h"
#include "db/dbpline.h"
#include "ge/acutgeom.h"
#include "ge/geline3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

#include <cmath>
#include <vector>

namespace {

constexpr const char* kSrc = "gm/dbx/src/possymbol";
constexpr double kPi = 3.14159265358979323846;
// Slack for the half-turn limits in getTextVector, and the width difference below which
// FixTxtAlignment leaves a line where it is.
constexpr double kTurnTol = 2.220446049250313e-10;

AcGePoint3d polar(const AcGePoint3d& p, double angle, double dist)
{
  ads_point from = {p.x, p.y, p.z};
  ads_point to = {0.0, 0.0, 0.0};
  acutPolar(from, angle, dist, to);
  return AcGePoint3d(to[0], to[1], to[2]);
}

// The caller owns the result. Only x and y of the points are kept, and a corner without a bulge
// gets 0, a straight edge. Bulge i belongs to the edge from corner i to the next one.
AcDbPolyline* closedPolyline(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges = {})
{
  auto* pl = new AcDbPolyline(static_cast<unsigned>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i)
    pl->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y),
                    i < bulges.size() ? bulges[i] : 0.0, -1.0, -1.0);
  pl->setClosed(Adesk::kTrue);
  return pl;
}

AcDbPolyline* regularPolygon(const AcGePoint3d& c, int corners, double radius, double firstAngle)
{
  // Brings the angle into the range from -pi to pi. The loop then starts one step past it, so the
  // last corner is the one at firstAngle: for five corners from 90 degrees they lie at 162, 234,
  // 306, 18 and 90.
  const double a0 = std::atan2(std::sin(firstAngle), std::cos(firstAngle));
  std::vector<AcGePoint3d> points;
  for (int k = 1; k <= corners; ++k) {
    const double a = a0 + k * 2.0 * kPi / corners;
    points.emplace_back(c.x + radius * std::cos(a), c.y + radius * std::sin(a), 0.0);
  }
  return closedPolyline(points);
}

// The lines of a lower text, split at the two characters "\n".
std::vector<CString> lowerLines(const CString& text)
{
  std::vector<CString> lines;
  CString rest = text;
  // An empty line between two separators is kept, but a separator at the very end adds none:
  // "a\n\nb" gives "a", "" and "b", while "a\n" gives only "a". An empty text gives no lines.
  while (!rest.IsEmpty()) {
    const int at = rest.Find(L"\\n");
    if (at < 0) {
      lines.push_back(rest);
      rest.Empty();
    } else {
      lines.push_back(rest.Left(at));
      rest = rest.Mid(at + 2);
    }
  }
  return lines;
}

AcGePoint2d extentsOf(const AcGiTextStyle& style, const CString& text)
{
  return style.extents(static_cast<const wchar_t*>(text), Adesk::kFalse, -1, Adesk::kFalse);
}

// Null for a symbol that is no line symbol and for one that may be moved freely. The callers take
// null to mean that the centre is not tied to a line.
const KRV_CPosLine* fixedLine(const KRV_CPosSymbol* symbol)
{
  const KRV_CPosLine* line = KRV_CPosLine::cast(symbol);
  return line && line->get_moveSymbolFree() == 0 ? line : nullptr;
}

// The foot of the point on the unbounded line through the line symbol's ends.
AcGePoint3d footOnLine(const KRV_CPosLine& line, const AcGePoint3d& p)
{
  const AcGeVector3d d = line.get_EndPoint() - line.get_StartPoint();
  // Coinciding ends give no direction to build a line from, so the start point serves as the foot.
  if (d.isZeroLength()) return line.get_StartPoint();
  return AcGeLine3d(line.get_StartPoint(), d).closestPointTo(p);
}

}  // namespace

void KRV_CPosSymbol::buildTextStyle(AcGiTextStyle& style, const AcDbObjectId& id, double height) const
{
  if (!id.isNull()) fromAcDbTextStyle(style, id);
  // Set after the style record is loaded, since loading brings the record's own text size. All
  // measuring depends on m_scaleFactor, so commonDraw has to update it first.
  style.setTextSize(height * m_scaleFactor);
}

// The symbol is drawn per viewport: its size follows the viewport's scale.
Adesk::Boolean KRV_CPosSymbol::subWorldDraw(AcGiWorldDraw*)
{
  assertReadEnabled();
  return Adesk::kFalse;
}

void KRV_CPosSymbol::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    commonDraw(viewportDraw, viewportDraw->viewportObjectId());
  } catch (...) {
  }
}

void KRV_CPosSymbol::saveAs(AcGiWorldDraw* mode, AcDb::SaveType)
{
  static bool reported = false;
  if (!krv_getSaveProxy()) return;
  try {
    // A proxy belongs to no viewport, hence the null id. The qualified name runs this class's
    // drawing even for a derived symbol.
    KRV_CPosSymbol::commonDraw(mode, AcDbObjectId::kNull);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

// Measures the label, and the sub label if there is one, into the raw sizes the outline is built
// from. The two are not added up: each size takes the larger of both. getSymbEnt may replace rad
// afterwards to suit the shape.
void KRV_CPosSymbol::getRadWidthHeight(double& rad, double& width, double& height, double& angle) const
{
  const auto measure = [&](const CString& text, const AcDbObjectId& styleId, double th, const AcGeVector3d& offset,
                           double& w, double& h) {
    AcGiTextStyle style;
    buildTextStyle(style, styleId, th);
    const int n = text.GetLength();
    // Measures a run of H instead of the real text, so the outline depends on the number of
    // characters and not on their widths. "7" and "12" both count as "HHH", "1234" as "HHHH", and
    // an empty label still gets a size.
    const CString hs = n < 4 ? CString(L"HHH") : CString(L'H', n);
    const AcGePoint2d ext = extentsOf(style, hs);
    // The absolute value makes the outline grow by the same amount whichever way the text is
    // shifted.
    w = ext.x + std::fabs(offset.x);
    h = ext.y + std::fabs(offset.y);
  };
  double bL = 0.0, hL = 0.0;
  measure(strLabel, LabelTextStyleId, ThLabel, vecLabel, bL, hL);
  if (strSubLabel.IsEmpty()) {
    rad = std::max(bL, hL) / 2.0;
    width = bL;
    height = hL;
  } else {
    double bS = 0.0, hS = 0.0;
    measure(strSubLabel, SubLabelTextStyleId, ThSubLabel, vecSubLabel, bS, hS);
    rad = std::max(std::max(bL, hL) / 2.0, std::max(bS, hS) / 2.0);
    width = std::max(bL, bS);
    height = std::max(hL, hS);
  }
  // Padding of one scaled unit: a label measuring 10 by 4 at scale 1 gives a radius of 5 + 1 = 6,
  // a width of 11 and a height of 5.
  rad += m_scaleFactor;
  width += m_scaleFactor;
  height += m_scaleFactor;
  angle = krv_GetArbitraryXAxis(m_Normal).angleTo(m_Xdir, m_Normal);
}

// Builds the outline as a new entity that the caller must delete or keep; it stays null for an
// unknown shape. rad is replaced for the triangles and for shapes 7 to 10. These values come from
// width alone, so calling it again with the changed rad gives the same outline. shape returns what
// was really built, which can differ from the Shape field.
void KRV_CPosSymbol::getSymbEnt(const AcGePoint3d& centre, double angle, double& rad, double& width, double height,
                                AcDbEntity*& ent, KRVCPositioningStyle::Shape& shape) const
{
  ent = nullptr;
  shape = Shape;
  // A label too long for a circle gets the stadium instead. Callers must go on with the returned
  // shape, or they would draw a circle around it.
  if (shape == KRVCPositioningStyle::kCircle && strLabel.GetLength() > TextLenToRound)
    shape = KRVCPositioningStyle::kStadium;
  const AcGePoint3d c(centre.x, centre.y, 0.0);
  const double w = width, h = height;
  // Corners run clockwise from the upper right one, seen along the symbol's direction: len long
  // and 2r high. With this order a bulge of -1 on the first and third edge makes half circles that
  // point outwards.
  const auto box = [&](double len, double r, std::vector<double> bulges) {
    const AcGePoint3d p1 = polar(polar(c, angle, len / 2.0), angle + kPi / 2.0, r);
    const AcGePoint3d p2 = polar(p1, angle - kPi / 2.0, 2.0 * r);
    const AcGePoint3d p3 = polar(p2, angle, -len);
    const AcGePoint3d p4 = polar(p1, angle, -len);
    return closedPolyline({p1, p2, p3, p4}, bulges);
  };
  switch (static_cast<int>(shape)) {
  case -1:
  case 3: ent = box(1.1 * w, 0.75 * h, {}); break;
  case 0: ent = new AcDbCircle(centre, m_Normal, rad); break;
  // The half circles add 1.5 h to the straight part. For a width of 20 and a height of 5 the
  // straight part is 14, the ends have radius 3.75 and the whole is 21.5 long.
  case 1: ent = box(w - 1.2 * h, 0.75 * h, {-1.0, 0.0, -1.0, 0.0}); break;
  case 2: {
    const AcGePoint3d p1 = polar(polar(c, angle, rad), angle + kPi / 2.0, rad);
    const AcGePoint3d p2 = polar(p1, angle - kPi / 2.0, 2.0 * rad);
    ent = closedPolyline({p1, p2, polar(p2, angle, -2.0 * rad), polar(p1, angle, -2.0 * rad)});
    break;
  }
  case 4:
  case 5: {
    // An equilateral triangle around the centre: the tip lies s away, the opposite side s / 2 away
    // on the other side. Shape 4 points up, shape 5 down. rad becomes half a side: for a width of
    // 10, s is 11, the side about 19.05 and rad about 9.53.
    const double s = 1.1 * w, d = std::sqrt(3.0) * s;
    const double up = shape == 4 ? 1.0 : -1.0;
    const AcGePoint3d p1 = polar(polar(c, angle - up * kPi / 2.0, s / 2.0), angle, d / 2.0);
    ent = closedPolyline({p1, polar(p1, angle, -d), polar(c, angle + up * kPi / 2.0, s)});
    rad = d / 2.0;
    break;
  }
  case 6: {
    // The corner distance is chosen so that each side is as long as the label width: for 10 the
    // corners lie about 7.07 from the centre.
    const double e = std::sqrt(2.0) * w / 2.0;
    ent = closedPolyline({polar(c, angle + kPi / 2.0, e), polar(c, angle, e), polar(c, angle - kPi / 2.0, e),
                          polar(c, angle, -e)});
    break;
  }
  case 7:
    // The factor is about 0.727, so a width of 10 gives a corner radius of about 7.27. One corner
    // points up.
    rad = std::sqrt(5.0 - 2.0 * std::sqrt(5.0)) * w;
    ent = regularPolygon(c, 5, rad, angle + kPi / 2.0);
    break;
  case 8:
  case 9:
  case 10:
    // Opposite corners end up 1.2 widths apart.
    rad = 0.6 * w;
    ent = regularPolygon(c, shape == 8 ? 6 : shape == 9 ? 8 : 10, rad, angle);
    break;
  default: krv::base::raiseAssert("0", kSrc, __LINE__); break;
  }
}

// Puts the point at the given distance from the line, on the side where it already is. With the
// line along the X axis, (5, 3) and a distance of 8 give (5, 8). A point on the line has no side
// and stays on it; a symbol not tied to a line is left alone.
void KRV_CPosSymbol::calcNewPositionPoint(AcGePoint3d& pt, const double& dist) const
{
  const KRV_CPosLine* line = fixedLine(this);
  if (!line) return;
  const AcGePoint3d foot = footOnLine(*line, pt);
  const AcGeVector3d away = pt - foot;
  pt = away.isZeroLength() ? foot : foot + away.normal() * dist;
}

// For a symbol that is no line symbol the arguments keep the caller's values.
void KRV_CPosSymbol::getLineVector(AcGePoint3d& start, AcGePoint3d& end, AcGeVector3d& dir) const
{
  if (const KRV_CPosLine* line = KRV_CPosLine::cast(this)) {
    start = line->get_StartPoint();
    end = line->get_EndPoint();
    dir = end - start;
  }
}

// Only a single symbol can be turned here. The decision is made on the direction as seen through
// the view setup, but the returned axes are built from m_Xdir itself.
bool KRV_CPosSymbol::getTextVector(const AcGeMatrix3d& setup, AcGeVector3d& xdir, AcGeVector3d& ydir) const
{
  bool turned = KRV_CPosSingle::cast(this) != nullptr;
  const AcGeVector3d v = AcGeVector3d(m_Xdir).transformBy(setup.inverse());
  if (turned) {
    const double a = krv_GetArbitraryXAxis(m_Normal).angleTo(v, m_Normal);
    // The upper limit belongs to the range and the lower one does not: 180 and 270 degrees are
    // turned, 90 is not.
    turned = kPi / 2.0 + kTurnTol < a && a <= 3.0 * kPi / 2.0 + kTurnTol;
  }
  xdir = turned ? -m_Xdir : m_Xdir;
  // Derived from the direction after the turn, so both axes flip together and the text is rotated,
  // not mirrored.
  ydir = m_Normal.crossProduct(xdir);
  xdir.normalize();
  ydir.normalize();
  return turned;
}

// Turns the text by half a circle when it would read the wrong way in the view and bCorrectText
// allows it. Otherwise all arguments stay as they are, so the caller must have set textPos
// already.
void KRV_CPosSymbol::correctText(AcGePoint3d& centre, AcGePoint3d& textPos, AcGeVector3d& xdir, AcGeVector3d& ydir,
                                 AcGiCommonDraw* draw, double& angle) const
{
  bool turnText = false;
  if (!xdir.isZeroLength()) {
    bool back = false;
    if (draw) {
      krv_arrangeTextDir(m_Normal, xdir, draw, back, turnText);
    } else {
      KRV_CGiViewportDraw recording(AcDbObjectId::kNull, kAcGiStandardDisplay, 1,
                                    static_cast<Adesk::LongPtr>(-2147483648LL));
      krv_arrangeTextDir(m_Normal, xdir, &recording, back, turnText);
    }
  }
  if (!turnText || !bCorrectText) return;
  if (const KRV_CPosLine* line = fixedLine(this)) {
    double rad = 0.0, width = 0.0, height = 0.0, a = 0.0;
    getRadWidthHeight(rad, width, height, a);
    const AcGePoint3d foot = footOnLine(*line, centre);
    // The half turn swaps above and below, so a symbol tied to a line may have to change sides.
    // With the line along the X axis, ydir up, the centre at (5, 8) and a radius of 8, it moves to
    // (5, -8). A centre already on that side stays.
    const AcGePoint3d candidate = foot - ydir * rad;
    if (!(centre - foot).isCodirectionalTo(candidate - foot)) centre = candidate;
  }
  xdir = -xdir;
  ydir = -ydir;
  angle += kPi;
  textPos = centre;
}

// The order matters: scale, then style, then sizes, then the centre's distance from the line, then
// the text directions, and only then the drawing. Each step reads what the earlier ones have set.
void KRV_CPosSymbol::commonDraw(AcGiCommonDraw* draw, const AcDbObjectId& viewportId)
{
  try {
    if (AcDbDatabase* db = database()) {
      AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
      // With tile mode on, or without a working drawing, the scale comes from the viewport id; in
      // a layout it comes from the drawing unit and the viewport's own scale. A symbol without a
      // database keeps its last factor.
      if (!working || working->tilemode())
        m_scaleFactor = getmmScale(db, viewportId);
      else
        m_scaleFactor = krv_scaleFacFromMeter(1.0, working) / krvGetViewportScale(draw);
    }
    if (m_styleApplied == 0) {
      // Applying the style changes the symbol, so it needs write access. The symbol is downgraded
      // only if it was upgraded here; if the upgrade fails, it is drawn with the values it has.
      const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
      if (isWriteEnabled()) initFromStyle(PosDictId);
      if (upgraded) downgradeOpen();
    }
    AcGePoint3d centre = Position;
    double rad = 0.0, width = 0.0, height = 0.0, angle = 0.0;
    getRadWidthHeight(rad, width, height, angle);
    {
      // This outline is thrown away: it is built only to learn the final radius and shape, which
      // decide how far the centre must stand off its line. Boxes and the stadium reach 0.75
      // heights from the centre, so the full height leaves a gap to a parallel line.
      AcDbEntity* probe = nullptr;
      KRVCPositioningStyle::Shape shape = Shape;
      getSymbEnt(centre, angle, rad, width, height, probe, shape);
      delete probe;
      const bool byHeight = shape == KRVCPositioningStyle::kNoShape || shape == 1 || shape == 3;
      calcNewPositionPoint(centre, byHeight ? height : rad);
    }
    AcGiTextStyle labelStyle;
    buildTextStyle(labelStyle, LabelTextStyleId, ThLabel);
    if (!strSubLabel.IsEmpty()) {
      AcGiTextStyle subStyle;
      buildTextStyle(subStyle, SubLabelTextStyleId, ThSubLabel);
    }
    const double lw = extentsOf(labelStyle, strLabel).x;
    // The height of a fixed letter keeps labels at the same level, whatever characters they hold.
    const double lh = extentsOf(labelStyle, L"M").y;
    AcGePoint3d labelPos = centre;
    AcGeMatrix3d setup;
    getMatSetup(viewportId, m_Normal, setup);
    AcGeVector3d xdir, ydir;
    const bool turned = getTextVector(setup, xdir, ydir);
    correctText(centre, labelPos, xdir, ydir, draw, angle);
    // Goes from the centre to the start of the text, and so must wait until correctText has
    // settled the centre and both axes.
    labelPos -= xdir * (lw / 2.0) + ydir * (lh / 2.0);

    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    m_markerCounter = 0;
    traits.setColor(ColIndexLabel);
    traits.setSelectionMarker(0);
    // The fill has to come before the label, or it would cover it.
    if (FillBackground) fillSymbol(centre, angle, rad, width, height, draw);
    draw->rawGeometry()->text(labelPos, m_Normal, xdir, static_cast<const wchar_t*>(strLabel), -1, Adesk::kFalse,
                              labelStyle);
    m_markerCounter = 1;
    traits.setColor(static_cast<Adesk::UInt16>(ColSymbol));
    traits.setSelectionMarker(1);
    // The symbol owns its last outline, so the old one is freed before getSymbEnt overwrites the
    // pointer.
    delete symbEnt;
    symbEnt = nullptr;
    KRVCPositioningStyle::Shape shape = Shape;
    getSymbEnt(centre, angle, rad, width, height, symbEnt, shape);
    if (shape == KRVCPositioningStyle::kCircle)
      draw->rawGeometry()->circle(centre, rad, m_Normal);
    else if (shape != KRVCPositioningStyle::kNoShape && symbEnt)
      if (const AcDbPolyline* pl = AcDbPolyline::cast(symbEnt)) draw->rawGeometry()->pline(*pl);
    // Comes last because it overwrites ydir with the step between text lines.
    drawTexts(draw, centre, xdir, ydir, rad, angle, turned);
  } catch (...) {
  }
}

void KRV_CPosSymbol::drawSymbol(const AcGePoint3d& centre, double angle, double& rad, double& width, double height,
                                AcGiCommonDraw* draw) const
{
  // The method is const for its callers, yet it replaces the outline kept in symbEnt; rad can
  // change as well.
  auto* self = const_cast<KRV_CPosSymbol*>(this);
  delete self->symbEnt;
  self->symbEnt = nullptr;
  KRVCPositioningStyle::Shape shape = Shape;
  getSymbEnt(centre, angle, rad, width, height, self->symbEnt, shape);
  if (shape == KRVCPositioningStyle::kCircle)
    draw->rawGeometry()->circle(centre, rad, m_Normal);
  else if (const AcDbPolyline* pl = AcDbPolyline::cast(symbEnt))
    draw->rawGeometry()->pline(*pl);
}

void KRV_CPosSymbol::fillSymbol(const AcGePoint3d& centre, double angle, double& rad, double& width, double height,
                                AcGiCommonDraw* draw) const
{
  auto* self = const_cast<KRV_CPosSymbol*>(this);
  delete self->symbEnt;
  self->symbEnt = nullptr;
  KRVCPositioningStyle::Shape shape = Shape;
  getSymbEnt(centre, angle, rad, width, height, self->symbEnt, shape);
  // Leaves before any trait is changed, so there is nothing to restore.
  if (shape == KRVCPositioningStyle::kNoShape || !symbEnt) return;
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const AcGiFillType savedFill = traits.fillType();
  const Adesk::UInt16 savedColor = traits.color();
  traits.setFillType(kAcGiFillAlways);
  traits.setTrueColor(getColorForWipeOut(draw, database()).entityColor());
  if (AcDbCircle::cast(symbEnt)) {
    draw->rawGeometry()->circle(centre, rad, m_Normal);
  } else if (const AcDbPolyline* pl = AcDbPolyline::cast(symbEnt)) {
    std::vector<AcGePoint3d> points;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      krv::gm::checkStatus(pl->getPointAt(i, p), kSrc, __LINE__);
      points.push_back(p);
    }
    // Repeats the first corner to close the ring.
    if (!points.empty()) points.push_back(points.front());
    draw->rawGeometry()->polygon(static_cast<Adesk::UInt32>(points.size()), points.data());
  }
  // Without this the outline drawn next would be filled too, and in the background colour.
  traits.setFillType(savedFill);
  traits.setColor(savedColor);
}

void KRV_CPosSymbol::getTextLinePosition(const AcGePoint3d& centre, double angle, double rad,
                                         const AcGeVector3d& xdir, const AcGeVector3d& ydir, AcGePoint3d& top,
                                         AcGePoint3d& down, int turned) const
{
  (void)xdir;
  double k = KRV_CPosArea::cast(this) ? 2.0 : 1.2;
  // drawTexts adds half a turn to the angle of a turned symbol. The negative factor cancels it, so
  // the texts stay on the same side of the symbol.
  if (turned) k = -k;
  top = down = polar(centre, angle, rad * k);
  if (strTxtTop.IsEmpty() && strTxtDown.IsEmpty()) return;
  AcGiTextStyle style;
  buildTextStyle(style, TextLineTextStyleId, ThTextLine);
  const double hT = extentsOf(style, L"L").y;
  // An upper text on its own is centred on the symbol's axis. With a lower text, or room reserved
  // for one, the two are spread around it: for a letter height of 10 the upper goes up 5 and the
  // lower down 12, 17 apart before the offsets are added.
  if (strTxtDown.IsEmpty() && !m_reserveLowerLine) {
    top -= ydir * (hT * 0.5);
  } else {
    top += ydir * (hT * 0.5);
    down -= ydir * (hT * 1.2);
  }
  top += vecTxtTop;
  down += vecTxtDown;
}

// The upper text is measured as one line, the lower one line by line. The result is the column
// width that FixTxtAlignment aligns every line to.
AcGePoint2d KRV_CPosSymbol::findLongestString(const AcGiTextStyle& style) const
{
  if (strTxtTop.IsEmpty() && strTxtDown.IsEmpty()) return AcGePoint2d(0.0, 0.0);
  const AcGePoint2d topExt = extentsOf(style, strTxtTop);
  AcGePoint2d widest(0.0, 0.0);
  bool any = false;
  for (const CString& line : lowerLines(strTxtDown)) {
    const AcGePoint2d ext = extentsOf(style, line);
    if (!any || ext.x > widest.x) widest = ext;
    any = true;
  }
  return topExt.x > widest.x ? topExt : widest;
}

Acad::ErrorStatus KRV_CPosSymbol::FixTxtAlignment(AcGePoint3d& pos, const CString& text, const AcGiTextStyle& style,
                                                  const AcGeVector3d& xdir, const AcGeVector3d&) const
{
  const double w = extentsOf(style, text).x;
  const double W = m_longestText.x;
  const double diff = std::fabs(w - W);
  if (diff <= kTurnTol || (w != 0.0 && W != 0.0 && diff <= std::fabs(w) * kTurnTol * 0.01)) return Acad::eOk;
  // Text running against the symbol's direction has already been moved back by its own width in
  // drawTexts, so the shifts below are reversed. For a column of 30 and a line of 10, left
  // alignment shifts by 20 more when reversed and not at all otherwise; right alignment does the
  // opposite.
  const bool reversed = m_Xdir.angleTo(xdir) == kPi && KRV_CPosSingle::cast(this) != nullptr;
  switch (TextAlignment) {
  case AcDb::kTextLeft:
    if (reversed) pos -= xdir * (W - w);
    break;
  case AcDb::kTextCenter:
    if (reversed)
      pos -= xdir * (W / 2.0 - w / 2.0);
    else
      pos += xdir * (W / 2.0 - w / 2.0);
    break;
  case AcDb::kTextRight:
    if (!reversed) pos += xdir * (W - w);
    break;
  // Other alignments leave the position as it is; drawTexts ignores the status and draws the line
  // there.
  default: return Acad::eNotApplicable;
  }
  return Acad::eOk;
}

void KRV_CPosSymbol::drawTexts(AcGiCommonDraw* draw, AcGePoint3d& centre, AcGeVector3d& xdir, AcGeVector3d& ydir,
                               double rad, double angle, bool turned)
{
  if (ShowText != 1 || (strTxtTop.IsEmpty() && strTxtDown.IsEmpty())) return;
  AcGePoint3d top, down;
  getTextLinePosition(centre, turned ? angle + kPi : angle, rad, xdir, ydir, top, down, turned ? 1 : 0);
  // The distance from the upper to the lower text, offsets included, is also the step between
  // lower lines, so moving one of the two texts changes the spacing of all that follow.
  ydir = down - top;
  const AcGeVector3d step = ydir;
  AcGiTextStyle style;
  buildTextStyle(style, TextLineTextStyleId, ThTextLine);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  ++m_markerCounter;
  traits.setColor(static_cast<Adesk::UInt16>(ColTextLine));
  traits.setSelectionMarker(m_markerCounter);
  const AcGeVector3d dir = xdir.normal();
  AcGePoint3d pos = top;
  // A turned text runs back towards the symbol, so it starts one text width away and ends at the
  // anchor.
  if (turned) pos -= xdir * extentsOf(style, strTxtTop).x;
  // Must be set before the first FixTxtAlignment call, which reads it as the column width.
  m_longestText = findLongestString(style);
  if (!strTxtTop.IsEmpty()) {
    FixTxtAlignment(pos, strTxtTop, style, xdir, step);
    draw->rawGeometry()->text(pos, m_Normal, dir, static_cast<const wchar_t*>(strTxtTop), -1, Adesk::kFalse, style);
  }
  if (strTxtDown.IsEmpty()) return;
  traits.setSelectionMarker(m_markerCounter);
  for (const CString& line : lowerLines(strTxtDown)) {
    ++m_markerCounter;
    traits.setColor(static_cast<Adesk::UInt16>(ColTextLine));
    // Each line starts again from the lower anchor, because the turn and the alignment have
    // shifted pos by amounts that depend on the previous line's width.
    pos = down;
    if (turned) pos -= xdir * extentsOf(style, line).x;
    FixTxtAlignment(pos, line, style, xdir, step);
    draw->rawGeometry()->text(pos, m_Normal, dir, static_cast<const wchar_t*>(line), -1, Adesk::kFalse, style);
    down += step;
  }
}
