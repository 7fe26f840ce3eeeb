// The gradient band's drawing: the vertical-curve geometry of its points,
// the profile with its roundings, incline marks and text blocks, and the
// band of station and height texts below the profile.
#include "KRV_CVGrad.h"
#include "krvv_bands.h"
#include "krvv_filing.h"
#include "krvv_resources.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <algorithm>
#include <cmath>
#include <vector>

using krv::alv::isUndefined;

namespace {

// Draws a band in one pass that shares two local structures: the ordinates, keyed by station to
// the millimetre, and the extremes of y and height. worldDrawGradPl walks the points by rising
// station, converts them to drawing coordinates and fills both structures, calling each point's
// rounding and text methods on the way. worldDrawAxes then reads them to lay out the rows of
// texts, so the profile has to come first. Stations count in kilometres, tangents and radii in
// metres; a stretches the heights and b is the number of metres per drawing unit.
constexpr const char* kSrc = "v/DBX/src/krvvgrad_dbx";

// An incline as drawn and printed: an undefined one counts as 0.
double shownIncline(double incline) { return isUndefined(incline) ? 0.0 : incline; }

// The tolerance test of one coordinate, relative only when neither is 0.
bool sameCoordinate(double a, double b)
{
  const double d = std::fabs(a - b);
  // The absolute tolerance decides up to a magnitude of 100; beyond it the relative one is wider,
  // for example 10 times kBandTol at a = 1000.
  return d <= krv::alv::kBandTol || (a != 0.0 && b != 0.0 && d <= std::fabs(a) * krv::alv::kBandTol * 0.01);
}

bool samePoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return sameCoordinate(a.x, b.x) && sameCoordinate(a.y, b.y) && sameCoordinate(a.z, b.z);
}

void line(AcGiCommonDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to)
{
  const AcGePoint3d points[2] = {from, to};
  draw->rawGeometry()->polyline(2, points, nullptr, -1);
}

void text(AcGiCommonDraw* draw, const AcGePoint3d& at, const AcGeVector3d& normal, const AcGeVector3d& direction,
          const CString& value, const AcGiTextStyle& style)
{
  draw->rawGeometry()->text(at, normal, direction, value.GetString(), -1, Adesk::kFalse, style);
}

// Enters a station once: the first call for a key wins and later heights for it are dropped, so
// the order of calls matters. A rounding enters its start, end and dome before worldDrawGradPl
// enters the vertex.
void addOrdinate(KRV_ORDINATE_MAP& ordinates, double station, const AcGePoint3d& point, double height)
{
  const int key = krvv_station_real2sword(station);
  if (ordinates.count(key)) return;
  ORDINATE_VALUE value;
  value.stationText = krv::alv::stationText(station);
  value.point = point;
  value.height = height;
  ordinates.emplace(key, value);
}

CString inclineLabel(double incline)
{
  return krv::alv::valueLabel(L"s = %.*f%%", shownIncline(incline));
}

}  // namespace

// ---- vertical curves

void KRV_CVGradPoint::getRoundingOffPoints(double a, double b, AcGePoint3d v, KRV_ORDINATE_MAP& ordinates,
                                           AcGePoint3d& start, AcGePoint3d& end, AcGePoint2d& startStationHeight) const
{
  // The curve begins t metres before the vertex and ends t after it, both on the straight
  // inclines. With t = 50, inclines of 2 and -1 percent, a = 10 and b = 1, start is v + (-50, -10)
  // and end is v + (50, -5).
  const double t = getTangent();
  const double ip = shownIncline(m_inclinePrev);
  const double iff = shownIncline(m_inclineFollow);
  start = AcGePoint3d(v.x - t / b, v.y - t * ip / 100.0 * a / b, v.z);
  end = AcGePoint3d(v.x + t / b, v.y + t * iff / 100.0 * a / b, v.z);
  // The start again in real units, without a and b. getDomeOrSagPoint counts on from it, so this
  // method has to run first.
  startStationHeight = AcGePoint2d(m_station - t / 1000.0, m_height - t * ip / 100.0);
  addOrdinate(ordinates, startStationHeight.x, start, startStationHeight.y);
  addOrdinate(ordinates, m_station + t / 1000.0, end, m_height + t * iff / 100.0);
}

// Finds the third point of the arc: the highest or lowest point of the curve if one lies inside,
// otherwise the curve at the vertex's station. Only the former gets an ordinate here, as the
// caller enters the vertex itself. The curve is the parabola x * x / (2r) + ip / 100 * x, in
// metres from start, so r must not be 0.
void KRV_CVGradPoint::getDomeOrSagPoint(double a, double b, AcGePoint3d start, AcGePoint3d end, double, double,
                                        KRV_ORDINATE_MAP& ordinates, AcGePoint3d& point,
                                        AcGePoint2d& startStationHeight) const
{
  const double r = signedRadius();
  const double ip = shownIncline(m_inclinePrev);
  // The slope x / r + ip / 100 is zero at x0. With ip = 2 and r = -5000, x0 is 100 m after the
  // start and y0 = -1 + 2 = 1 m above it.
  const double x0 = -ip * r / 100.0;
  const double y0 = x0 * x0 / (2.0 * r) + ip / 100.0 * x0;
  const AcGePoint3d d(start.x + x0 / b, start.y + y0 * a / b, start.z);
  // The arc needs three distinct points, so an extremum on either end is passed over like one
  // outside. With ip = 1 and r = 5000, x0 is -50, before the start.
  if (start.x <= d.x && d.x < end.x && !samePoint(d, start) && !samePoint(d, end)) {
    point = d;
    addOrdinate(ordinates, startStationHeight.x + x0 / 1000.0, d, startStationHeight.y + y0);
    return;
  }
  // Halfway along, the incline has reached the vertex's height and the curve is t * t / (2r) away
  // from it: with t = 75 and r = -5000, 0.5625 m below.
  const double t = getTangent();
  point = AcGePoint3d(start.x + t / b, start.y + (t * t / (2.0 * r) + ip / 100.0 * t) * a / b, start.z);
}

// Draws a circle with a vertical tick and a labelled arm to each side. The arms rise by incline
// times a alone: b scales x and y alike and cancels out, so they run parallel to the profile.
// inclineTextExplode repeats this geometry, and a change here belongs there too.
void KRV_CVGradPoint::inclineText(AcGiCommonDraw* draw, AcGePoint3d v, KRV_CVGrad* band) const
{
  const AcGiTextStyle& style = band->getTextStyle();
  const double m = style.textSize();
  const double a = band->getSuperelevation();
  const AcGeVector3d normal = band->getGradNormal();
  const double ip = shownIncline(m_inclinePrev);
  const double iff = shownIncline(m_inclineFollow);
  // Only the y offset counts in text heights. An offset of (0, 5, 0) at text size 2 lifts the mark
  // 10 units above the vertex.
  const AcGePoint3d base(v.x + m_offset.x, v.y + m_offset.y * m, v.z + m_offset.z);
  const CString t1 = inclineLabel(m_inclinePrev);
  const CString t2 = inclineLabel(m_inclineFollow);
  const double w1 = krv::alv::textWidth(style, t1);
  const double w2 = krv::alv::textWidth(style, t2);
  text(draw, AcGePoint3d(base.x + 1.5 * m, base.y + iff / 100.0 * 1.5 * m * a, 0.0), normal,
       AcGeVector3d(1.5 * m, iff / 100.0 * 1.5 * m * a, -base.z), t2, style);
  line(draw, base, AcGePoint3d(base.x + 2 * m + w2, base.y + iff / 100.0 * (2 * m + w2) * a, 0.0));
  const AcGePoint3d left(base.x - (2 * m + w1), base.y - ip / 100.0 * (2 * m + w1) * a, 0.0);
  line(draw, base, left);
  text(draw, left, normal, base - left, t1, style);
  line(draw, AcGePoint3d(base.x, base.y - m, 0.0), AcGePoint3d(base.x, base.y + m, 0.0));
  draw->rawGeometry()->circle(base, m, normal);
}

// Stacks f, t and H upwards, 1.5 text heights apart. They share one left edge, chosen so that H is
// centred on the offset vertex; H keeps its sign while f is printed without one.
void KRV_CVGradPoint::textBlock(AcGiCommonDraw* draw, AcGePoint3d v, KRV_CVGrad* band) const
{
  const AcGiTextStyle& style = band->getTextStyle();
  const double m = style.textSize();
  const CString h = krv::alv::valueLabel(L"H = %.*fm", signedRadius());
  const CString t = krv::alv::valueLabel(L"t = %.*fm", getTangent());
  const CString f = krv::alv::valueLabel(L"f = %.*fm", std::fabs(getStich()));
  const double x = v.x + m_offset.x - krv::alv::textWidth(style, h) / 2.0;
  const double y0 = v.y + m_offset.y * m + 2 * m;
  const AcGeVector3d normal = band->getGradNormal();
  text(draw, AcGePoint3d(x, y0, 0.0), normal, AcGeVector3d::kXAxis, f, style);
  text(draw, AcGePoint3d(x, y0 + 1.5 * m, 0.0), normal, AcGeVector3d::kXAxis, t, style);
  text(draw, AcGePoint3d(x, y0 + 3 * m, 0.0), normal, AcGeVector3d::kXAxis, h, style);
}

// ---- the band

void KRV_CVGrad::commonDraw(AcGiCommonDraw* draw)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    if (draw->isDragging()) draw->subEntityTraits().setSelectionMarker(0);
    if (m_points.empty()) return Acad::eOk;  // nothing to draw
    KRV_ORDINATE_MAP ordinates;
    ABSZISSE_VALUE extremes;
    // The y extremes must be seeded here, because worldDrawGradPl sets only the height extremes
    // from the first point.
    extremes.maxY = extremes.minY = m_start.y;
    worldDrawGradPl(draw, ordinates, extremes);
    if (KRV_CVGrad2ARX* ext = ms_pProtExt) ext->onDraw(this);
    worldDrawAxes(draw, ordinates, extremes);
    return Acad::eOk;
  });
}

// Two positions are carried along: previous is the last vertex, from which the next is computed,
// and pen is where the line has got to, which after a rounding is the end of the curve and not the
// vertex.
int KRV_CVGrad::worldDrawGradPl(AcGiCommonDraw* draw, KRV_ORDINATE_MAP& ordinates, ABSZISSE_VALUE& extremes)
{
  const CString continuousName = krv_loadResString(krv::alv::kIdsContinuous, L"AUSGEZOGEN");
  const CString dashedName = krv_loadResString(krv::alv::kIdsDashed, L"STRICHLINIE");
  AcDbObjectId continuous, dashed;
  AcDbLinetypeTable* linetypes = nullptr;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // The table stays open until the end of the method, so a return added in between has to close
  // it. If the table lacks the continuous linetype, its id stays null and the trait is not set.
  if (db && db->getLinetypeTable(linetypes, AcDb::kForRead) == Acad::eOk) {
    linetypes->getAt(continuousName.GetString(), continuous);
    linetypes->getAt(dashedName.GetString(), dashed);
  }
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setFillType(kAcGiFillNever);
  traits.setSelectionMarker(2);
  const double a = m_superelevation;
  const double b = divisor();
  AcGePoint3d previous = m_start, pen = m_start;
  const KRV_CVGradPoint* last = nullptr;
  for (const auto& entry : m_points) {
    const KRV_CVGradPoint* p = entry.second;
    const double h = p->getHeight();
    double ordinateHeight = h;
    AcGePoint3d v = m_start;
    if (!last) {
      extremes.maxValue = extremes.minValue = h;
    } else {
      // With b = 100 and a = 10, a step of 0.2 km and 3 m moves the vertex by 2 in x and 0.3 in y.
      v = AcGePoint3d(previous.x + (p->getStation() - last->getStation()) * 1000.0 / b,
                      previous.y + (h - last->getHeight()) * a / b, previous.z);
      const double r = p->getRootRadius();
      if (m_showRadius == 0 || (m_showRadius == 1 && std::fabs(r) <= krv::alv::kBandTol)) {
        line(draw, previous, v);
        pen = v;
      } else if (m_showRadius == 1 && isUndefined(r)) {
        line(draw, pen, v);
        pen = v;
      } else if (m_showRadius == 1) {
        AcGePoint3d start, end, dome;
        AcGePoint2d startStationHeight;
        p->getRoundingOffPoints(a, b, v, ordinates, start, end, startStationHeight);
        line(draw, pen, start);
        p->getDomeOrSagPoint(a, b, start, end, p->getStation(), h, ordinates, dome, startStationHeight);
        if (!samePoint(start, end)) draw->rawGeometry()->circularArc(start, dome, end, kAcGiArcSimple);
        line(draw, start, v);
        line(draw, v, end);
        pen = end;
        if (continuous.isValid()) traits.setLineType(continuous);
        p->textBlock(draw, v, this);
        // The band prints the height of the curve at this station, not of the corner: a height of
        // 100 with a getStich of -0.5 gives 99.5.
        ordinateHeight = h + p->getStich();
      }
      if (!isUndefined(r)) p->inclineText(draw, v, this);
    }
    addOrdinate(ordinates, p->getStation(), v, ordinateHeight);
    // y and height are both taken from the vertex, not from ordinateHeight, because worldDrawAxes
    // derives its scale from the two pairs together.
    extremes.minY = std::min(extremes.minY, v.y);
    extremes.maxY = std::max(extremes.maxY, v.y);
    extremes.minValue = std::min(extremes.minValue, h);
    extremes.maxValue = std::max(extremes.maxValue, h);
    previous = v;
    last = p;
  }
  if (linetypes) krv::alv::check(linetypes->close(), kSrc, __LINE__);
  return 1;
}

void KRV_CVGrad::worldDrawAxes(AcGiCommonDraw* draw, KRV_ORDINATE_MAP& ordinates, ABSZISSE_VALUE& extremes)
{
  if (ordinates.empty() || m_points.empty()) return;
  const double m = m_textStyle.textSize();
  const CString maxLabel = krv::alv::heightText(extremes.maxValue);
  const CString minLabel = krv::alv::heightText(extremes.minValue);
  const double l = 1.1 * std::max(krv::alv::textWidth(m_textStyle, L" " + (L" *" + maxLabel)),
                                  krv::alv::textWidth(m_textStyle, L" " + minLabel));
  // Station texts run downwards, so their width sets the depth of the row. The asterisk leaves
  // room for the one drawAdditionalStations adds.
  const CString firstStation = L" *" + krv::alv::stationText(m_points.begin()->second->getStation());
  const CString lastStation = L" *" + krv::alv::stationText(m_points.rbegin()->second->getStation());
  const double tRow =
      1.1 * std::max(krv::alv::textWidth(m_textStyle, firstStation), krv::alv::textWidth(m_textStyle, lastStation));
  // The datum is the multiple of 10 at or below the lowest height, and c is its y on the profile's
  // scale. Heights from 123 to 143 over 40 units give ref = 120 and c = 40 * 3 / 20 = 6 below
  // minY. A level profile would divide by 0, so it uses minY.
  const double ref = std::floor(extremes.minValue / 10.0) * 10.0;
  const double range = extremes.maxValue - extremes.minValue;
  const double c = std::fabs(range) > krv::alv::kBandTol
                       ? extremes.minY - (extremes.maxY - extremes.minY) * (extremes.minValue - ref) / range
                       : extremes.minY;
  const AcGeVector3d down(0.0, -1.0, 0.0);
  std::vector<double> positions;
  double x = 0.0;
  for (const auto& entry : ordinates) {
    const double here = entry.second.point.x;
    // A column less than one text height after the last one placed is moved on, and the shift
    // carries over. With m = 2, ordinates at 10, 10.5 and 15 get columns at 10, 12 and 15.
    x = !positions.empty() && here - x < m ? x + m : here;
    text(draw, AcGePoint3d(x, c - 0.05 * tRow, 0.0), m_normal, down, entry.second.stationText, m_textStyle);
    positions.push_back(x);
    text(draw, AcGePoint3d(x, c - 1.1 * tRow, 0.0), m_normal, down, krv::alv::heightText(entry.second.height),
         m_textStyle);
  }
  const double lastX = x;
  if (m_drawUserStations)
    drawAdditionalStations(draw, m_userStations, c, c - 1.1 * tRow, positions, down, ordinates);
  if (m_drawAxisStations)
    drawAdditionalStations(draw, m_axisStations, c, c - 1.1 * tRow, positions, down, ordinates);
  const double bottom = c - tRow - l;
  for (double y : {c, c - tRow, bottom}) line(draw, AcGePoint3d(m_start.x, y, 0.0), AcGePoint3d(lastX, y, 0.0));
  line(draw, AcGePoint3d(m_start.x, extremes.maxY, 0.0), AcGePoint3d(m_start.x, bottom, 0.0));
  text(draw, AcGePoint3d(m_start.x - l, extremes.maxY, 0.0), m_normal, AcGeVector3d::kXAxis, maxLabel, m_textStyle);
  text(draw, AcGePoint3d(m_start.x - l, extremes.minY, 0.0), m_normal, AcGeVector3d::kXAxis, minLabel, m_textStyle);
  text(draw, AcGePoint3d(m_start.x - l, extremes.minY - m - 1.0, 0.0), m_normal, AcGeVector3d::kXAxis, m_name,
       m_textStyle);
}

void KRV_CVGrad::drawAdditionalStations(AcGiCommonDraw* draw, const KRV_ORDINATE_MAP& stations, double datum,
                                        double heightRow, std::vector<double>& positions,
                                        const AcGeVector3d& direction, const KRV_ORDINATE_MAP& ordinates) const
{
  std::sort(positions.begin(), positions.end());
  for (const auto& [key, value] : stations) {
    // A station that already has a column is skipped, which works only while both maps form their
    // keys in the same way.
    if (ordinates.count(key)) continue;
    const double x = value.point.x;
    // A station without a text still gets its height printed.
    if (!value.stationText.IsEmpty())
      text(draw, AcGePoint3d(x, datum, 0.0), m_normal, direction, L"*" + value.stationText, m_textStyle);
    positions.push_back(x);
    text(draw, AcGePoint3d(x, heightRow, 0.0), m_normal, direction, krv::alv::heightText(value.height), m_textStyle);
  }
}
