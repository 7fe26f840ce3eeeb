// The cross-fall band's drawing and explode: the two sides over the zero
// line, the table of stations and values below them, and the legend.
#include "KRV_CVQnb.h"
#include "krvv_bands.h"
#include "krvv_filing.h"
#include "krvv_resources.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbpoly2d.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr const char* kSrc = "v/DBX/src/krvvqnb_dbx";
constexpr const wchar_t* kLayer = L"T__QNB_COPY";
constexpr const wchar_t* kHiddenName = L"VERDECKT";
// A fixed text with a decimal comma; the other values in the table and legend are formatted by
// heightText.
constexpr const wchar_t* kZeroLabel = L"0,0000";
// Three quarters of a turn in radians, 270 degrees, so exploded text reads downward. It matches
// the direction (0, -1, 0) that worldDrawAxes gives its text.
constexpr double kDownward = 4.71238898038469;

void polyline(AcGiCommonDraw* draw, const std::vector<AcGePoint3d>& points)
{
  // A side with a single point thus shows no line, yet sidePoints has still entered it in the
  // ordinates, so its value can appear in the table.
  if (points.size() < 2) return;
  draw->rawGeometry()->polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), nullptr, -1);
}

void line(AcGiCommonDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to) { polyline(draw, {from, to}); }

void text(AcGiCommonDraw* draw, const AcGePoint3d& at, const AcGeVector3d& normal, const AcGeVector3d& direction,
          const CString& value, const AcGiTextStyle& style)
{
  draw->rawGeometry()->text(at, normal, direction, value.GetString(), -1, Adesk::kFalse, style);
}

// The three linetypes of the band, looked up in the working drawing.
struct Linetypes {
  AcDbObjectId continuous, hidden, dashDot;
  AcDbLinetypeTable* table = nullptr;

  // Without a working drawing or a linetype table the ids stay null and drawing goes on. The
  // lookups' own statuses are not examined, so a missing linetype does not stop the draw either.
  explicit Linetypes(int line)
  {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return;
    krv::alv::check(db->getLinetypeTable(table, AcDb::kForRead), kSrc, line);
    if (!table) return;
    table->getAt(krv_loadResString(krv::alv::kIdsContinuous, L"AUSGEZOGEN").GetString(), continuous);
    table->getAt(kHiddenName, hidden);
    table->getAt(krv_loadResString(krv::alv::kIdsDashDot, L"STRICHPUNKT").GetString(), dashDot);
  }
  // Resets the pointer so that a second call does nothing. The drawing methods close the table
  // themselves when done, and the destructor closes it only if they were left early.
  void close(int line)
  {
    if (table) krv::alv::check(table->close(), kSrc, line);
    table = nullptr;
  }
  ~Linetypes() { close(__LINE__); }
};

// The entries of the right side in turn, one to each column of the left:
// null where the right side has no more.
class RightEntries {
public:
  // Pairs by position, not by station: the second right entry goes to the second left column
  // whatever its station, and right entries beyond the number of left columns are not shown. It
  // holds iterators into the map, which must outlive it.
  explicit RightEntries(const KRV_ORDINATE_MAP& right) : mAt(right.begin()), mEnd(right.end()) {}
  const ORDINATE_VALUE* next() { return mAt == mEnd ? nullptr : &(mAt++)->second; }

private:
  KRV_ORDINATE_MAP::const_iterator mAt, mEnd;
};

// The x of the k-th column: one text height right of the previous one when
// it would stand closer.
double columnX(double here, double previous, bool first, double h)
{
  return !first && std::fabs(previous - here) < h ? previous + h : here;
}

}  // namespace

// Turns a side's points into vertices and, on the way, fills the ordinates for the table and
// widens the extremes. The caller must have set minY and maxY beforehand, since they are only ever
// widened here.
std::vector<AcGePoint3d> KRV_CVQnb::sidePoints(const PointMap& side, bool left, KRV_ORDINATE_MAP& ordinates,
                                               ABSZISSE_VALUE& extremes) const
{
  std::vector<AcGePoint3d> vertices;
  const double b = divisor();
  double x = m_start.x, lastStation = 0.0;
  for (const auto& entry : side) {
    KRV_CVQnbPoint* p = entry.second;
    // With m_din at 1 the left side changes sign, so a cross fall of 2.5 is drawn, tabled and
    // counted in the extremes as -2.5. The right side never does.
    const double c = left && m_din == 1 ? -p->getCrossFall() : p->getCrossFall();
    const double s = p->getStation();
    // The first point sits at the start point's x whatever its station; later ones advance by the
    // station difference. With a divisor of 500, stations 10 and 25 lie 15 * 1000 / 500 = 30
    // apart.
    if (!vertices.empty()) x += (s - lastStation) * 1000.0 / b;
    // The first left point restarts the value range, so the left side must be processed before the
    // right. After the reverse order the right side's extremes would be lost.
    if (left && vertices.empty()) extremes.maxValue = extremes.minValue = c;
    // The superelevation stretches the height: a cross fall of 2.5 with a factor of 10 and a start
    // y of 100 gives y 125.
    const AcGePoint3d v(x, c * m_superelevation + m_start.y, m_start.z);
    vertices.push_back(v);
    const int key = krvv_station_real2sword(s);
    if (!ordinates.count(key)) {
      ORDINATE_VALUE value;
      value.stationText = krv::alv::stationText(s);
      value.point = v;
      value.height = c;
      ordinates.emplace(key, value);
    }
    extremes.minY = std::min(extremes.minY, v.y);
    extremes.maxY = std::max(extremes.maxY, v.y);
    extremes.maxValue = std::max(extremes.maxValue, c);
    extremes.minValue = std::min(extremes.minValue, c);
    lastStation = s;
  }
  return vertices;
}

void KRV_CVQnb::commonDraw(AcGiCommonDraw* draw)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    if (draw->isDragging()) draw->subEntityTraits().setSelectionMarker(0);
    if (m_left.empty() && m_right.empty()) return Acad::eOk;  // nothing to draw
    KRV_ORDINATE_MAP left, right;
    ABSZISSE_VALUE extremes;
    // Seeded with the zero line's y, so the table below clears that line even when every vertex
    // lies above it.
    extremes.maxY = extremes.minY = m_start.y;
    // Must precede worldDrawAxes, which takes its columns from the ordinate maps and its row
    // positions from the extremes filled here.
    worldDrawQnbPl(draw, left, right, extremes);
    worldDrawAxes(draw, left, right, extremes);
    return Acad::eOk;
  });
}

int KRV_CVQnb::worldDrawQnbPl(AcGiCommonDraw* draw, KRV_ORDINATE_MAP& left, KRV_ORDINATE_MAP& right,
                              ABSZISSE_VALUE& extremes)
{
  Linetypes linetypes(825);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setFillType(draw->isDragging() ? kAcGiFillNever : kAcGiFillAlways);
  traits.setSelectionMarker(2);
  traits.setLineType(linetypes.continuous);
  AcGePoint3d last = m_start;
  const std::vector<AcGePoint3d> leftVertices = sidePoints(m_left, true, left, extremes);
  polyline(draw, leftVertices);
  if (!leftVertices.empty()) last = leftVertices.back();
  traits.setLineType(linetypes.hidden);
  const std::vector<AcGePoint3d> rightVertices = sidePoints(m_right, false, right, extremes);
  polyline(draw, rightVertices);
  // The right side decides where the zero line ends if it has points; otherwise the left side's
  // last vertex does.
  if (!rightVertices.empty()) last = rightVertices.back();
  traits.setLineType(linetypes.dashDot);
  line(draw, m_start, AcGePoint3d(last.x, m_start.y, last.z));
  linetypes.close(__LINE__);
  return 1;
}

void KRV_CVQnb::worldDrawAxes(AcGiCommonDraw* draw, KRV_ORDINATE_MAP& left, KRV_ORDINATE_MAP& right,
                              ABSZISSE_VALUE& extremes)
{
  if (m_left.empty() || left.empty()) return;  // the table needs the left side's stations
  const double h = m_textStyle.textSize();
  // Only the first and last station texts are measured, and the wider one plus ten percent sets
  // the height of the station row, as the text runs downward.
  const double m = 1.1 * std::max(krv::alv::textWidth(m_textStyle, krv::alv::stationText(m_left.begin()->second->getStation())),
                                  krv::alv::textWidth(m_textStyle, krv::alv::stationText(m_left.rbegin()->second->getStation())));
  const CString tMax = krv::alv::heightText(extremes.maxValue);
  const CString tMin = krv::alv::heightText(extremes.minValue);
  // Measured with a sign in front, so that the rows leave room for one.
  const double v = 1.1 * std::max(krv::alv::textWidth(m_textStyle, L"+" + tMax), krv::alv::textWidth(m_textStyle, L"-" + tMin));
  // The rules from top to bottom are f, g, i and j, with stations between f and g, left values
  // between g and i, and right values below. With minY 100, m 20 and v 10 they lie at 91, 69, 58
  // and 47.
  const double f = extremes.minY - 0.9 * v;
  const double g = f - 1.1 * m;
  const double i = g - 1.1 * v;
  const double j = i - 1.1 * v;
  const AcGeVector3d down(0.0, -1.0, 0.0);
  double x = 0.0, yL = 0.0, yR = 0.0;
  std::size_t k = 0;
  RightEntries rightEntries(right);
  for (const auto& entry : left) {
    x = columnX(entry.second.point.x, x, k == 0, h);
    text(draw, AcGePoint3d(x, f - 0.05 * m, 0.0), m_normal, down, entry.second.stationText, m_textStyle);
    text(draw, AcGePoint3d(x, g - 0.05 * v, 0.0), m_normal, down, krv::alv::heightText(entry.second.height),
         m_textStyle);
    const ORDINATE_VALUE* r = rightEntries.next();
    if (r) text(draw, AcGePoint3d(x, i - 0.05 * v, 0.0), m_normal, down, krv::alv::heightText(r->height), m_textStyle);
    // Notes where both sides begin, for the vertical line that joins them at the start. With no
    // right entry both heights are equal and that line has no length.
    if (k == 0) {
      yL = entry.second.point.y;
      yR = r ? r->point.y : yL;
    }
    ++k;
  }
  Linetypes linetypes(__LINE__);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setLineType(linetypes.continuous);
  // x still holds the last column's position, including any shift by columnX, so the rules reach
  // as far as the text does.
  for (double y : {f, g, i, j}) line(draw, AcGePoint3d(m_start.x, y, 0.0), AcGePoint3d(x, y, 0.0));
  line(draw, AcGePoint3d(m_start.x, yL, 0.0), AcGePoint3d(m_start.x, yR, 0.0));
  line(draw, AcGePoint3d(m_start.x, f, 0.0), AcGePoint3d(m_start.x, j, 0.0));
  const double xL = m_start.x - v - 1.0;
  const AcGeVector3d along = AcGeVector3d::kXAxis;
  text(draw, AcGePoint3d(xL, extremes.maxY, 0.0), m_normal, along, tMax, m_textStyle);
  text(draw, AcGePoint3d(xL, extremes.minY, 0.0), m_normal, along, tMin, m_textStyle);
  text(draw, AcGePoint3d(xL, m_start.y, 0.0), m_normal, along, kZeroLabel, m_textStyle);
  text(draw, AcGePoint3d(xL, m_start.y - h - 1.0, 0.0), m_normal, along, m_name, m_textStyle);
  // The legend labels sit halfway down their rows: with g 69, i 58 and j 47 that is 63.5 and 52.5.
  // The short sample line beside each label uses the linetype of its side.
  const double leftRow = (g + i) / 2.0, rightRow = (i + j) / 2.0;
  text(draw, AcGePoint3d(xL, leftRow, 0.0), m_normal, along, krv::alv::loadDirect(krv::alv::kIdsLeft), m_textStyle);
  line(draw, AcGePoint3d(xL - 10.0, leftRow, 0.0), AcGePoint3d(xL - 1.0, leftRow, 0.0));
  text(draw, AcGePoint3d(xL, rightRow, 0.0), m_normal, along, krv::alv::loadDirect(krv::alv::kIdsRight), m_textStyle);
  traits.setLineType(linetypes.hidden);
  line(draw, AcGePoint3d(xL - 10.0, rightRow, 0.0), AcGePoint3d(xL - 1.0, rightRow, 0.0));
  linetypes.close(1151);
}

// Appends the left side, the right side and the zero line, in that order. The side loop runs left
// first because sidePoints restarts the value range there.
void KRV_CVQnb::explodeQNBPls(AcDbVoidPtrArray& entities, KRV_ORDINATE_MAP& left, KRV_ORDINATE_MAP& right,
                              ABSZISSE_VALUE& extremes) const
{
  if (m_left.empty() && m_right.empty()) return;  // nothing to explode
  AcGePoint3d last = m_start;
  for (int side = 0; side < 2; ++side) {
    const std::vector<AcGePoint3d> vertices =
        sidePoints(side == 0 ? m_left : m_right, side == 0, side == 0 ? left : right, extremes);
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : vertices) points.append(p);
    entities.append(krv::alv::bandPolyline(points, nullptr, kLayer));
    if (!vertices.empty()) last = vertices.back();
  }
  AcGePoint3dArray zero;
  zero.append(m_start);
  zero.append(AcGePoint3d(last.x, m_start.y, last.z));
  entities.append(krv::alv::bandPolyline(zero, nullptr, kLayer));
}

// Lays the table out with its own fixed margins, not the ten percent of worldDrawAxes, so
// positions differ a little from the drawn band. A change to the rows or the legend has to be made
// in both methods.
void KRV_CVQnb::explodeAxes(AcDbVoidPtrArray& entities, KRV_ORDINATE_MAP& left, KRV_ORDINATE_MAP& right,
                            ABSZISSE_VALUE& extremes) const
{
  if (m_left.empty() || left.empty()) return;
  // Explode does not size the style itself; it takes the size already in it.
  const double h = m_textStyle.textSize();
  auto textAt = [&](double x, double y, const CString& value, double rotation) {
    entities.append(krv::alv::bandText(AcGePoint3d(x, y, 0.0), value, m_textStyle, rotation, kLayer));
  };
  // Table rules and the joining line at the start become polylines; the table's left edge and the
  // legend samples become plain lines.
  auto lineFrom = [&](double x1, double y1, double x2, double y2, bool asLine) {
    if (asLine) {
      entities.append(krv::alv::onLayer(new AcDbLine(AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x2, y2, 0.0)), kLayer));
      return;
    }
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(x1, y1, 0.0));
    pts.append(AcGePoint3d(x2, y2, 0.0));
    entities.append(krv::alv::bandPolyline(pts, nullptr, kLayer));
  };
  const double mp = std::max(krv::alv::textWidth(m_textStyle, krv::alv::stationText(m_left.begin()->second->getStation())),
                             krv::alv::textWidth(m_textStyle, krv::alv::stationText(m_left.rbegin()->second->getStation()))) +
                    3.0;
  const CString tMax = krv::alv::heightText(extremes.maxValue);
  const CString tMin = krv::alv::heightText(extremes.minValue);
  const double vp =
      std::max(krv::alv::textWidth(m_textStyle, L"+" + tMax), krv::alv::textWidth(m_textStyle, L"-" + tMin)) + 1.0;
  // r and s are the depths of the third and fourth rules. With minY 100, mp 23 and vp 11 they are
  // 36 and 47, and the four rules lie at 99, 76, 63 and 52.
  const double r = vp + mp + 2.0;
  const double s = 2.0 * vp + mp + 2.0;
  const double minY = extremes.minY;
  double x = 0.0, yL = 0.0, yR = 0.0;
  std::size_t k = 0;
  RightEntries rightEntries(right);
  for (const auto& entry : left) {
    x = columnX(entry.second.point.x, x, k == 0, h);
    // Each text starts h below minY or below its row's offset. With h 3.5 and the numbers above,
    // the columns start at 96.5, 73.5 and 60.5.
    textAt(x, minY - h, entry.second.stationText, kDownward);
    textAt(x, minY - h - mp, krv::alv::heightText(entry.second.height), kDownward);
    const ORDINATE_VALUE* rightValue = rightEntries.next();
    if (rightValue) textAt(x, minY - h - r, krv::alv::heightText(rightValue->height), kDownward);
    if (k == 0) {
      yL = entry.second.point.y;
      yR = rightValue ? rightValue->point.y : yL;
    }
    ++k;
  }
  for (double y : {minY - 1.0, minY - mp - 1.0, minY - r - 1.0, minY - s - 1.0}) lineFrom(m_start.x, y, x, y, false);
  lineFrom(m_start.x, yL, m_start.x, yR, false);
  lineFrom(m_start.x, minY - 1.0, m_start.x, minY - s - 1.0, true);
  const double xL = m_start.x - vp - 1.0;
  textAt(xL, extremes.maxY, tMax, 0.0);
  textAt(xL, minY, tMin, 0.0);
  textAt(xL, m_start.y, kZeroLabel, 0.0);
  textAt(xL, m_start.y - h - 1.0, m_name, 0.0);
  // Label heights come from the row sizes: minY 100, mp 23 and vp 11 give 71.5 for the left and
  // 60.5 for the right. The samples lie half a text height above that, level with the middle of
  // the label.
  const double yl = minY - mp - 0.5 * vp;
  textAt(xL, yl, krv::alv::loadDirect(krv::alv::kIdsLeft), 0.0);
  lineFrom(xL - 10.0, yl + 0.5 * h, xL - 1.0, yl + 0.5 * h, true);
  const double yr = minY - mp - 1.5 * vp;
  textAt(xL, yr, krv::alv::loadDirect(krv::alv::kIdsRight), 0.0);
  lineFrom(xL - 10.0, yr + 0.5 * h, xL - 1.0, yr + 0.5 * h, true);
}
