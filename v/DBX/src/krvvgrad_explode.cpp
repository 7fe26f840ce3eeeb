// The gradient band's explode: the profile as one 2D polyline with its
// roundings as arcs, the incline marks and text blocks, and the band below
// the profile as texts and polylines, on the layer "T__GRAD_COPY".
#include "KRV_CVGrad.h"
#include "krvv_bands.h"

#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbpoly2d.h"
#include "db/dbtext.h"
#include "ge/acutgeom.h"

#include <algorithm>
#include <cmath>

using krv::alv::isUndefined;

namespace {

// Turns the band into separate entities, appended as raw pointers to an array whose caller takes
// them over, as usual for an explode. explodeGradPl builds the profile and its marks and fills the
// ordinates and extremes; explodeAxes reads both and so has to run after it. The rounding points
// come from the same two methods the drawing uses, while the rest of the layout is worked out
// again here, so a change to the drawn layout has to be made in both places.
constexpr const wchar_t* kLayer = L"T__GRAD_COPY";
// Three quarters of a full turn in radians: the texts of the band read downwards.
constexpr double kDownward = 4.71238898038469;

double shownIncline(double incline) { return isUndefined(incline) ? 0.0 : incline; }

AcDbEntity* onLayer(AcDbEntity* entity) { return krv::alv::onLayer(entity, kLayer); }

AcDbText* makeText(const AcGePoint3d& at, const CString& value, const AcGiTextStyle& style, double rotation)
{
  return krv::alv::bandText(at, value, style, rotation, kLayer);
}

AcDb2dPolyline* makePolyline(const AcGePoint3dArray& vertices, const AcGeDoubleArray* bulges = nullptr)
{
  return krv::alv::bandPolyline(vertices, bulges, kLayer);
}

double angle(const AcGePoint3d& from, const AcGePoint3d& to)
{
  const ads_point a = {from.x, from.y, from.z};
  const ads_point b = {to.x, to.y, to.z};
  return acutAngle(a, b);
}

// The bulge of the arc from a through d to e: the tangent of a quarter of its
// included angle, negative when it turns clockwise; 0 when a and e coincide.
double bulgeThrough(const AcGePoint3d& a, const AcGePoint3d& d, const AcGePoint3d& e)
{
  if (a.isEqualTo(e)) return 0.0;
  const AcGeVector3d da = a - d, de = e - d;
  const double cross = (d.x - a.x) * (e.y - d.y) - (d.y - a.y) * (e.x - d.x);
  const double phi = da.angleTo(de);
  // A phi of 0 would divide by zero below; the negated test also catches a value that is not a
  // number.
  if (!(phi > 0.0)) return 0.0;
  // phi is the angle at d between the chords to a and e, and the arc's included angle is 360
  // degrees less twice phi. A quarter of that is 90 degrees less phi / 2, whose tangent is 1 /
  // tan(phi / 2). For a = (0, 0), d = (1, 1), e = (2, 0), phi is 90 degrees and cross is -2, which
  // gives -1: a clockwise semicircle.
  const double bulge = 1.0 / std::tan(phi / 2.0);
  return cross < 0.0 ? -bulge : bulge;
}

// The first entry for a key stays, as in the drawing, so that both show the same height where a
// curve's end and a vertex share a station.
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

// Makes five entities: two labels, one polyline for both arms, the tick and the circle. Where the
// drawing passes a direction vector, a text entity needs a rotation, taken from two points on the
// arm. With an incline of 1 percent and a = 10 the slope is 0.1, about 5.7 degrees.
void KRV_CVGradPoint::inclineTextExplode(AcDbVoidPtrArray& entities, AcGePoint3d v, const KRV_CVGrad* band) const
{
  const AcGiTextStyle& style = band->getTextStyle();
  const double m = style.textSize();
  const double a = band->getSuperelevation();
  const double ip = shownIncline(m_inclinePrev);
  const double iff = shownIncline(m_inclineFollow);
  const AcGePoint3d base(v.x + m_offset.x, v.y + m_offset.y * m, v.z + m_offset.z);
  const CString t1 = inclineLabel(m_inclinePrev);
  const CString t2 = inclineLabel(m_inclineFollow);
  const double w1 = krv::alv::textWidth(style, t1);
  const double w2 = krv::alv::textWidth(style, t2);
  const AcGePoint3d p2(base.x + 1.5 * m, base.y + iff / 100.0 * 1.5 * m * a, 0.0);
  entities.append(makeText(p2, t2, style, angle(base, p2)));
  const AcGePoint3d right(base.x + 2 * m + w2, base.y + iff / 100.0 * (2 * m + w2) * a, 0.0);
  const AcGePoint3d left(base.x - (2 * m + w1), base.y - ip / 100.0 * (2 * m + w1) * a, 0.0);
  AcGePoint3dArray mark;
  mark.append(right);
  mark.append(base);
  mark.append(left);
  entities.append(makePolyline(mark));
  // The angle is taken from the outer end towards base, so that the left label reads from left to
  // right.
  entities.append(makeText(left, t1, style, angle(left, base)));
  AcGePoint3dArray tick;
  tick.append(AcGePoint3d(base.x, base.y - m, 0.0));
  tick.append(AcGePoint3d(base.x, base.y + m, 0.0));
  entities.append(makePolyline(tick));
  entities.append(onLayer(new AcDbCircle(base, band->getGradNormal(), m)));
}

// The values and positions match textBlock; the lowest line is f and the highest H.
void KRV_CVGradPoint::textBlockExplode(AcDbVoidPtrArray& entities, AcGePoint3d v, const KRV_CVGrad* band) const
{
  const AcGiTextStyle& style = band->getTextStyle();
  const double m = style.textSize();
  const CString h = krv::alv::valueLabel(L"H = %.*fm", signedRadius());
  const CString t = krv::alv::valueLabel(L"t = %.*fm", getTangent());
  const CString f = krv::alv::valueLabel(L"f = %.*fm", std::fabs(getStich()));
  const double x = v.x + m_offset.x - krv::alv::textWidth(style, h) / 2.0;
  const double y0 = v.y + m_offset.y * m + 2 * m;
  entities.append(makeText(AcGePoint3d(x, y0, 0.0), f, style, 0.0));
  entities.append(makeText(AcGePoint3d(x, y0 + 1.5 * m, 0.0), t, style, 0.0));
  entities.append(makeText(AcGePoint3d(x, y0 + 3 * m, 0.0), h, style, 0.0));
}

// Follows the same branches as worldDrawGradPl but gathers the line into one polyline. The caller
// has to seed extremes.minY and extremes.maxY, which are compared here without being set first;
// the height extremes come from the first point. Without points nothing is appended.
void KRV_CVGrad::explodeGradPl(AcDbVoidPtrArray& entities, KRV_ORDINATE_MAP& ordinates,
                               ABSZISSE_VALUE& extremes) const
{
  if (m_points.empty()) return;
  const double a = m_superelevation;
  const double b = divisor();
  AcGePoint3dArray vertices;
  AcGeDoubleArray bulges;
  // Adds a vertex and its bulge together, because the two arrays have to stay equally long.
  auto vertex = [&](const AcGePoint3d& p, double bulge) {
    vertices.append(p);
    bulges.append(bulge);
  };
  AcGePoint3d previous = m_start, pen = m_start;
  const KRV_CVGradPoint* last = nullptr;
  for (const auto& entry : m_points) {
    const KRV_CVGradPoint* p = entry.second;
    const double h = p->getHeight();
    double ordinateHeight = h;
    AcGePoint3d v = m_start;
    if (!last) {
      extremes.maxValue = extremes.minValue = h;
      vertex(m_start, 0.0);
    } else {
      v = AcGePoint3d(previous.x + (p->getStation() - last->getStation()) * 1000.0 / b,
                      previous.y + (h - last->getHeight()) * a / b, previous.z);
      const double r = p->getRootRadius();
      if (m_showRadius == 0 || (m_showRadius == 1 && std::fabs(r) <= krv::alv::kBandTol)) {
        vertex(v, 0.0);
        pen = v;
      } else if (m_showRadius == 1 && isUndefined(r)) {
        vertex(pen, 0.0);
        vertex(v, 0.0);
        pen = v;
      } else if (m_showRadius == 1) {
        AcGePoint3d start, end, dome;
        AcGePoint2d startStationHeight;
        p->getRoundingOffPoints(a, b, v, ordinates, start, end, startStationHeight);
        p->getDomeOrSagPoint(a, b, start, end, p->getStation(), h, ordinates, dome, startStationHeight);
        // A bulge belongs to the segment that begins at its vertex, so the arc is stored at start,
        // and the 0 at end makes the next segment straight. The corner v is not a vertex of the
        // polyline, although the drawing shows the tangents to it.
        vertex(start, bulgeThrough(start, dome, end));
        vertex(end, 0.0);
        pen = end;
        p->textBlockExplode(entities, v, this);
        ordinateHeight = h + p->getStich();
      }
      if (!isUndefined(r)) p->inclineTextExplode(entities, v, this);
    }
    addOrdinate(ordinates, p->getStation(), v, ordinateHeight);
    extremes.minY = std::min(extremes.minY, v.y);
    extremes.maxY = std::max(extremes.maxY, v.y);
    extremes.minValue = std::min(extremes.minValue, h);
    extremes.maxValue = std::max(extremes.maxValue, h);
    previous = v;
    last = p;
  }
  // Appended last, after the marks and text blocks of the points.
  entities.append(makePolyline(vertices, &bulges));
}

// Lays out the rows below the profile with fixed margins of one unit instead of the drawing's
// factors. Mind the names: c is the depth of the height row here, while in worldDrawAxes it is the
// y of the datum, called datum here. The additional stations are not put out.
void KRV_CVGrad::explodeAxes(AcDbVoidPtrArray& entities, KRV_ORDINATE_MAP& ordinates,
                             ABSZISSE_VALUE& extremes) const
{
  if (ordinates.empty() || m_points.empty()) return;
  const double m = m_textStyle.textSize();
  const CString maxLabel = krv::alv::heightText(extremes.maxValue);
  const CString minLabel = krv::alv::heightText(extremes.minValue);
  const double c = std::max(krv::alv::textWidth(m_textStyle, maxLabel), krv::alv::textWidth(m_textStyle, minLabel)) + 1.0;
  const double d = std::max(krv::alv::textWidth(m_textStyle, krv::alv::stationText(m_points.begin()->second->getStation())),
                            krv::alv::textWidth(m_textStyle, krv::alv::stationText(m_points.rbegin()->second->getStation()))) +
                   1.0;
  const double ref = std::floor(extremes.minValue / 10.0) * 10.0;
  const double range = extremes.maxValue - extremes.minValue;
  // Same rule as in the drawing: heights from 123 to 143 over 40 units put the datum 6 below minY.
  const double datum = std::fabs(range) > krv::alv::kBandTol
                           ? extremes.minY - (extremes.maxY - extremes.minY) * (extremes.minValue - ref) / range
                           : extremes.minY;
  double x = 0.0;
  bool first = true;
  for (const auto& entry : ordinates) {
    const double here = entry.second.point.x;
    // The flag lets the first column keep its own x; each later one stays at least one text height
    // after the column before.
    x = !first && here - x < m ? x + m : here;
    first = false;
    entities.append(makeText(AcGePoint3d(x, datum, 0.0), entry.second.stationText, m_textStyle, kDownward));
    entities.append(makeText(AcGePoint3d(x, datum - d - 1.0, 0.0), krv::alv::heightText(entry.second.height),
                             m_textStyle, kDownward));
  }
  // With a datum of 0, d = 16 and c = 13, the height texts start at -17 and the lowest line is at
  // -30, one unit below the longest label, which is 12 wide.
  const double bottom = datum - d - c - 1.0;
  // After the loop x is the last column's place, shifts included, so the lines reach as far as the
  // texts.
  for (double y : {datum, datum - d, bottom}) {
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(m_start.x, y, 0.0));
    pts.append(AcGePoint3d(x, y, 0.0));
    entities.append(makePolyline(pts));
  }
  AcGePoint3dArray vertical;
  vertical.append(AcGePoint3d(m_start.x, extremes.maxY, 0.0));
  vertical.append(AcGePoint3d(m_start.x, bottom, 0.0));
  entities.append(makePolyline(vertical));
  entities.append(makeText(AcGePoint3d(m_start.x - c, extremes.maxY, 0.0), maxLabel, m_textStyle, 0.0));
  entities.append(makeText(AcGePoint3d(m_start.x - c, extremes.minY, 0.0), minLabel, m_textStyle, 0.0));
  entities.append(makeText(AcGePoint3d(m_start.x - c, extremes.minY - m - 1.0, 0.0), m_name, m_textStyle, 0.0));
}
