// Realised bars: the record, the pieces they hold, their extent, the diameter
// that carries the pieces' combined cross-section, anchorage and the clip to
// the carpet area, and the weight.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_SteelbarRealisation.h"
#include "om_filing.h"

#include "ap/commandline.h"
#include "win/messagebox.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "ge/geintrvl.h"
#include "ge/geline2d.h"

#include <algorithm>
#include <cmath>
#include <utility>


namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/SteelbarRealisation";
constexpr double kTol = 2.220446049250313e-10;

// A vector without length gives the zero vector instead of a division by zero; callers use this
// for bars whose ends coincide.
AcGeVector2d unit(const AcGeVector2d& v) { return v.length() > 0.0 ? v / v.length() : AcGeVector2d(); }

// A stretch along the bar with the single diameter whose cross-section equals that of all pieces
// counted there so far.
struct Entry {
  AcGeInterval interval;
  double value;
};
}  // namespace

// Starts a realised bar from one piece: pure and realised ends are equal until anchorage is
// calculated. An invalid holder leaves the members at their defaults.
KRV_COMBRIX_SteelbarRealisation::KRV_COMBRIX_SteelbarRealisation(const BarHolder& piece)
{
  if (!piece.isValid()) return;
  const KRV_COMBRIX_Steelbar* bar = piece.get();
  setCarpet(bar->getCarpet());
  m_descriptor = bar->descriptor();
  m_pieces.push_back(piece);
  bar->points(m_realisation1, m_realisation2);
  m_pure1 = m_realisation1;
  m_pure2 = m_realisation2;
  m_diameter = bar->diameter();
  m_calculatedDiameter = std::fabs(m_diameter);
  m_point1IsStaggered = bar->is1Staggered();
  m_point2IsStaggered = bar->is2Staggered();
}

// The coordinate by which ends are ordered and overlaps measured. Without a carpet x takes its
// place, so only bars with an extent in x can then be ordered.
double KRV_COMBRIX_SteelbarRealisation::relPos(const AcGePoint2d& p) const
{
  return getCarpet() ? carpetDefinition().pointToRelPos(p) : p.x;
}

// Turns the bar's sense only. The stagger flags belong to the ends and must move with them, or
// anchorage would later be added at the wrong end.
void KRV_COMBRIX_SteelbarRealisation::reverse()
{
  std::swap(m_pure1, m_pure2);
  std::swap(m_realisation1, m_realisation2);
  std::swap(m_point1IsStaggered, m_point2IsStaggered);
}

// ---- pieces

bool KRV_COMBRIX_SteelbarRealisation::holdsPiece() const
{
  for (const BarHolder& holder : m_pieces)
    if (holder.isValid()) return true;
  return false;
}

bool KRV_COMBRIX_SteelbarRealisation::contains(const KRV_COMBRIX_Steelbar* piece) const
{
  for (const BarHolder& holder : m_pieces)
    if (holder.get() == piece) return true;
  return false;
}

// Keeps one entry per holder, null for an empty one, so callers must test each pointer.
std::vector<KRV_COMBRIX_Reinforcement*> KRV_COMBRIX_SteelbarRealisation::owners() const
{
  std::vector<KRV_COMBRIX_Reinforcement*> result;
  for (const BarHolder& holder : m_pieces) result.push_back(holder.get() ? holder.get()->owner() : nullptr);
  return result;
}

bool KRV_COMBRIX_SteelbarRealisation::containsBasicBars() const
{
  for (KRV_COMBRIX_Reinforcement* owner : owners())
    if (owner && owner->isBasicReinforcement()) return true;
  return false;
}

// Stricter than containsBasicBars(): the bar must consist of exactly one piece, and that one must
// be basic.
bool KRV_COMBRIX_SteelbarRealisation::isBasicBar() const
{
  if (m_pieces.size() != 1 || !m_pieces.front().get()) return false;
  const KRV_COMBRIX_Reinforcement* owner = m_pieces.front().get()->owner();
  return owner && owner->isBasicReinforcement();
}

// Only a bar of a single piece can be segmented; as soon as another piece is added it is treated
// as one continuous bar.
bool KRV_COMBRIX_SteelbarRealisation::isSegmented() const
{
  return m_pieces.size() == 1 && m_pieces.front().get() && m_pieces.front().get()->isSegmented();
}

unsigned long long KRV_COMBRIX_SteelbarRealisation::segments() const
{
  if (!isSegmented()) return 1;
  return static_cast<const KRV_COMBRIX_SegmentedSteelbar*>(m_pieces.front().get())->pointsForSegments(false).size() / 2;
}

void KRV_COMBRIX_SteelbarRealisation::turnIntoUnsegmentedBar()
{
  if (!isSegmented()) return;
  // The copy is made through the base class and so takes only the common part; the strategy is
  // dropped.
  m_pieces.front() = BarHolder(new KRV_COMBRIX_Steelbar(*m_pieces.front().get()));
}

// The pieces must carry the same number, because their records store it and find the realised bar
// by it when read.
void KRV_COMBRIX_SteelbarRealisation::descriptor(unsigned long d)
{
  m_descriptor = d;
  for (BarHolder& holder : m_pieces)
    if (holder.get()) holder->descriptor(d);
}

// Widens the pure extent to cover the piece and then computes the diameter anew. A bar from 2 to 5
// that receives a piece from 4 to 7 ends up from 2 to 7. An empty holder changes nothing and
// counts as success.
bool KRV_COMBRIX_SteelbarRealisation::addBar(BarHolder piece, bool& messageShown)
{
  if (!piece.get()) return true;
  piece->descriptor(m_descriptor);
  m_pieces.push_back(piece);
  double a = relPos(m_pure1), b = relPos(m_pure2);
  // The extension below takes end 1 as the lower one, so the bar is turned first if needed.
  if (a > b) {
    reverse();
    std::swap(a, b);
  }
  AcGePoint2d q1, q2;
  piece->points(q1, q2);
  double c = relPos(q1), d = relPos(q2);
  if (c > d) std::swap(c, d);
  // The extent along the bar: against the definition direction when the
  // pure ends still coincide.
  const AcGeVector2d along =
      m_pure1.distanceTo(m_pure2) > 0.0
          ? unit(m_pure2 - m_pure1)
          : (getCarpet() ? unit(carpetDefinition().definitionDirection()) : AcGeVector2d(1, 0));
  if (a > c) m_pure1 = m_pure1 - along * (a - c);
  if (d > b) m_pure2 = m_pure2 + along * (d - b);
  // The vector points outward at end 1. A realised end that no longer reaches beyond its pure end
  // is set onto it; one that sticks out, for instance by its anchorage, stays.
  const AcGeVector2d n = unit(m_pure1 - m_pure2);
  if (n.dotProduct(m_realisation1 - m_pure1) < kTol) m_realisation1 = m_pure1;
  if (n.dotProduct(m_pure2 - m_realisation2) < kTol) m_realisation2 = m_pure2;
  return findNewDiameter(messageShown);
}

// Splits the realised range into stretches, adds up the cross-sections of the pieces on each, and
// picks a diameter for the worst. With pieces of 12 over 0 to 6 and 4 to 10, the stretch from 4 to
// 6 needs sqrt(144 + 144) = 16.97 and the others 12. Returns false if no allowed diameter is large
// enough.
bool KRV_COMBRIX_SteelbarRealisation::findNewDiameter(bool& messageShown)
{
  const double r1 = relPos(m_realisation1), r2 = relPos(m_realisation2);
  std::vector<Entry> entries{{AcGeInterval(std::min(r1, r2), std::max(r1, r2), 1e-12), 0.0}};
  for (const BarHolder& holder : m_pieces) {
    const KRV_COMBRIX_Steelbar* piece = holder.get();
    if (!piece) continue;
    const double D = piece->diameter();
    AcGePoint2d p1, p2;
    piece->points(p1, p2);
    const double e1 = relPos(p1), e2 = relPos(p2);
    const AcGeInterval E(std::min(e1, e2), std::max(e1, e2), 0.01);
    // The count is fixed before the loop: stretches appended for this piece already include it and
    // must not be visited again, or its cross-section would count twice.
    const size_t existing = entries.size();
    for (size_t i = 0; i < existing; ++i) {
      Entry& entry = entries[i];
      // Areas grow with the square of the diameter, so the squares are added; a negative sign has
      // no effect.
      const double combined = std::sqrt(entry.value * entry.value + D * D);
      if (E.isEqualTo(entry.interval)) {
        entry.value = combined;
        continue;
      }
      AcGeInterval common;
      // A contact shorter than 0.01 is not taken as an overlap.
      if (!E.intersectWith(entry.interval, common) || common.length() < 0.01) continue;
      AcGeInterval left, right;
      const int rests = entry.interval.subtract(E, left, right);
      const double old = entry.value;
      common.setTolerance(1e-12);
      if (rests == 0) {
        entry.value = combined;
      } else if (rests == 1) {
        // The entry is overwritten before push_back, which may move the vector's storage and make
        // the reference invalid.
        entry = {left, old};
        entries.push_back({common, combined});
      } else {
        entry = {left, old};
        entries.push_back({common, combined});
        entries.push_back({right, old});
      }
    }
  }
  double needed = 0.0;
  for (const Entry& entry : entries) needed = std::max(needed, entry.value);
  double shortfall = 0.0;
  m_diameter = findNextBiggerDiameter(needed, shortfall);
  capDiameter();
  bool ok = true;
  if (m_diameter < 0) {
    // The flag is the caller's, so one flag passed along for several bars gives one message, and
    // passing true keeps the method silent.
    if (!messageShown) {
      AfxMessageBox(KRV_COMBRIX_ARX_Interface::getStringFromResource(1061), MB_OK);
      messageShown = true;
    }
    ok = false;
  }
  m_calculatedDiameter = std::fabs(m_diameter);
  return ok;
}

// Picks the smallest allowed diameter not below the need. From 8, 10 and 12 a need of 11 gives 12;
// a need of 14 gives -14 with a shortfall of 2, the sign marking that nothing fits.
double KRV_COMBRIX_SteelbarRealisation::findNextBiggerDiameter(double needed, double& shortfall) const
{
  shortfall = 0.0;
  if (!KRV_COMBRIX_ARX_Interface::instance() || !getCarpet()) return needed;
  const std::vector<double> allowed = getCarpet()->allowedDiameters(containsBasicBars() ? 0 : 1);
  double candidate = 1e10, largest = 0.0;
  for (double d : allowed) {
    if (needed - d < kTol) candidate = std::min(candidate, d);
    largest = std::max(largest, d);
  }
  // If nothing fits, or the list is empty, the candidate is still 1e10 and lies above the largest
  // diameter.
  if (largest - candidate < -kTol) {
    shortfall = needed - largest;
    return -needed;
  }
  return candidate;
}

// Limits the amount to the smallest capped piece and keeps the sign: -20 with a piece capped at 16
// becomes -16.
void KRV_COMBRIX_SteelbarRealisation::capDiameter()
{
  double m = std::fabs(m_diameter);
  for (const BarHolder& holder : m_pieces)
    if (holder.get() && holder.get()->isCapped()) m = std::min(m, holder.get()->diameter());
  m_diameter = m_diameter < 0 ? -m : m;
}

bool KRV_COMBRIX_SteelbarRealisation::isCapped() const
{
  for (const BarHolder& holder : m_pieces)
    if (holder.get() && holder.get()->isCapped()) return true;
  return false;
}

// Takes the larger diameter and does not combine cross-sections as addBar() does: 12 and 16 give
// 16. The other bar may be turned by the call and still holds its pieces afterwards.
void KRV_COMBRIX_SteelbarRealisation::joinBar(KRV_COMBRIX_SteelbarRealisation& other)
{
  if (relPos(m_realisation1) > relPos(m_realisation2)) reverse();
  if (relPos(other.m_realisation1) > relPos(other.m_realisation2)) other.reverse();
  const double a = relPos(m_realisation1), b = relPos(m_realisation2);
  const double c = relPos(other.m_realisation1), d = relPos(other.m_realisation2);
  if (a > c) {
    m_pure1 = other.m_pure1;
    m_realisation1 = other.m_realisation1;
  }
  if (d > b) {
    m_pure2 = other.m_pure2;
    m_realisation2 = other.m_realisation2;
  }
  m_diameter = std::max(std::fabs(m_diameter), std::fabs(other.m_diameter));
  capDiameter();
  m_calculatedDiameter = m_diameter;
  for (const BarHolder& holder : other.m_pieces) {
    m_pieces.push_back(holder);
    // From here on the pieces answer to this bar's descriptor, also when they are saved.
    if (m_pieces.back().get()) m_pieces.back()->descriptor(m_descriptor);
  }
}

// One piece without its own anchorage is enough; a bar without pieces needs none.
bool KRV_COMBRIX_SteelbarRealisation::needsAnchorage() const
{
  for (const BarHolder& holder : m_pieces)
    if (holder.get() && !holder.get()->containsAnchorage()) return true;
  return false;
}

namespace {
// The area's crossings of the line through a segment: origin, unit direction
// and ascending parameters.
struct Crossings {
  AcGePoint2d origin;
  AcGeVector2d direction;
  std::vector<double> q;
  // The distance from the origin with a sign for the side. It is meant for points on the line,
  // where at() is its inverse: with origin (0, 0) and direction (1, 0), the point (-2, 0) gives
  // -2.
  double t(const AcGePoint2d& x) const
  {
    const double d = x.distanceTo(origin);
    return direction.dotProduct(x - origin) < kTol ? -d : d;
  }
  AcGePoint2d at(double s) const { return origin + direction * s; }
};

Crossings crossings(const KRV_COMBRIX_Area& area, const AcGeLineSeg2d& segment, bool withHoles)
{
  Crossings c;
  const AcGeLine2d line(segment.startPoint(), segment.endPoint());
  area.getIntersectionPoints(line, c.origin, c.direction, c.q, withHoles);
  c.direction = unit(c.direction);
  // The clipping reads the crossings in pairs as entry and exit, which holds only in ascending
  // order.
  std::sort(c.q.begin(), c.q.end());
  return c;
}
}  // namespace

// Lengthens the ends that are not staggered, then clips the bar to the area. With pure ends at 1
// and 5, a length of 0.5 and crossings at 0.8 and 10, the realised bar runs from 0.8 to 5.5.
// Returns -2 without a carpet or when the bar lies outside the area, otherwise the result of the
// overlap search.
int KRV_COMBRIX_SteelbarRealisation::calculateAnchorage(bool withHoles)
{
  if (!getCarpet()) return -2;
  const AcGePoint2d P1 = m_pure1, P2 = m_pure2;
  if (needsAnchorage()) {
    const double L = getCarpet()->anchorageLength(std::fabs(m_diameter) / 1000.0);
    // Measured from the pure end and not from the last realised one, so repeated calls do not make
    // the bar grow.
    if (!m_point1IsStaggered) m_realisation1 = P1 + unit(P1 - P2) * L;
    if (!m_point2IsStaggered) m_realisation2 = P2 + unit(P2 - P1) * L;
  }
  const Crossings c = crossings(carpetArea(), realisationAsSegment(), withHoles);
  const std::vector<double>& q = c.q;
  const size_t k = q.size();
  double m = c.t(m_pure1), o = c.t(m_pure2);
  if (m > o) {
    reverse();
    std::swap(m, o);
  }
  if (k == 0) return -2;
  if (k >= 2) {
    // The bar ends before the first crossing or begins after the last one.
    if (q[k - 1] - m < kTol || o - q[0] < kTol) return -2;
    if (!m_point1IsStaggered && m - q[0] < kTol) {
      m_pure1 = m_realisation1 = c.at(q[0]);
      // The loop below compares with m, so it has to follow the moved end.
      m = q[0];
    }
    if (!m_point2IsStaggered && q[k - 1] - o < kTol) {
      m_pure2 = m_realisation2 = c.at(q[k - 1]);
      o = q[k - 1];
    }
  }
  for (size_t i = 0; i + 1 < k; i += 2) {
    // The start lies in this inner stretch, so the bar may not leave it. With crossings 0, 4, 6
    // and 10, a bar from 2 to 8 is cut at 4, and its pure end comes back with it.
    if (q[i] - m < kTol && q[i + 1] - m > kTol) {
      if (!m_point1IsStaggered) m_realisation1 = c.at(std::max(c.t(m_realisation1), q[i]));
      if (!m_point2IsStaggered) {
        const double end = std::min(c.t(m_realisation2), q[i + 1]);
        m_realisation2 = c.at(end);
        if (o > end) m_pure2 = m_realisation2;
      }
    }
    if (i + 2 < k) {
      const double r = q[i + 1], s = q[i + 2];
      // Both ends lie in the same gap between two inner stretches, so nothing of the bar is left.
      if (r - m < kTol && s - m > kTol && r - o < kTol && s - o > kTol) return -2;
      // Only the start lies in the gap: it moves to the next entry, and the next round then clips
      // the realised ends. With the same crossings, a bar from 5 to 8 begins at 6.
      if (!m_point1IsStaggered && r - m < kTol && s - m > kTol) {
        m_pure1 = c.at(s);
        m = s;
      }
    }
  }
  if (m_point1IsStaggered || m_point2IsStaggered) constrainStaggeredBar(withHoles);
  // Comes last because the search needs the final ends.
  return carpetRealisation().findBarOverlapping(this, true);
}

// Clips both realised ends to the neighbouring crossings around the bar's middle: 1 to 9 with
// crossings at 2 and 8 becomes 2 to 8. The pure ends stay, and a bar whose middle lies between no
// two crossings is left alone.
void KRV_COMBRIX_SteelbarRealisation::constrainStaggeredBar(bool withHoles)
{
  if (!carpetArea().areaSpecId().isValid()) return;
  const Crossings c = crossings(carpetArea(), realisationAsSegment(), withHoles);
  double C = c.t(m_realisation1), D = c.t(m_realisation2);
  if (C > D) std::swap(C, D);
  const double middle = c.t(m_realisation1 + (m_realisation2 - m_realisation1) * 0.5);
  for (size_t i = 0; i + 1 < c.q.size(); ++i)
    if (c.q[i] < middle && middle < c.q[i + 1]) {
      C = std::max(C, c.q[i]);
      D = std::min(D, c.q[i + 1]);
      m_realisation1 = c.at(C);
      m_realisation2 = c.at(D);
      return;
    }
}

// ---- geometry

void KRV_COMBRIX_SteelbarRealisation::pointsRealisation(AcGePoint2d& start, AcGePoint2d& end, unsigned long n) const
{
  if (isSegmented() && n != 0) {
    const std::vector<AcGePoint2d> points =
        static_cast<const KRV_COMBRIX_SegmentedSteelbar*>(m_pieces.front().get())->pointsForSegments(false);
    // A segment number beyond the bar's segments names its last segment.
    const size_t last = points.size() / 2;
    if (last > 0) {
      // With three segments, number 5 becomes 3 and reads the points 4 and 5.
      const size_t k = std::min<size_t>(n, last);
      start = points[2 * k - 2];
      end = points[2 * k - 1];
      return;
    }
  }
  pointsRealisation(start, end);
}

std::vector<AcGePoint2d> KRV_COMBRIX_SteelbarRealisation::pointsRealisationAll() const
{
  if (isSegmented())
    return static_cast<const KRV_COMBRIX_SegmentedSteelbar*>(m_pieces.front().get())->pointsForSegments(true);
  return {m_realisation1, m_realisation2};
}

namespace {
// Moves the second point by 0.001 in x and y when the ends coincide, so the segment always has a
// direction and a line can be laid through it.
AcGeLineSeg2d nonDegenerate(const AcGePoint2d& a, const AcGePoint2d& b)
{
  return AcGeLineSeg2d(a, a.distanceTo(b) < kTol ? b + AcGeVector2d(0.001, 0.001) : b);
}
}  // namespace

AcGeLineSeg2d KRV_COMBRIX_SteelbarRealisation::pureAsSegment() const { return nonDegenerate(m_pure1, m_pure2); }

AcGeLineSeg2d KRV_COMBRIX_SteelbarRealisation::realisationAsSegment() const
{
  return nonDegenerate(m_realisation1, m_realisation2);
}

// Unlike the version without a number, this one does not widen coinciding ends.
AcGeLineSeg2d KRV_COMBRIX_SteelbarRealisation::realisationAsSegment(unsigned long n) const
{
  AcGePoint2d a, b;
  pointsRealisation(a, b, n);
  return AcGeLineSeg2d(a, b);
}

double KRV_COMBRIX_SteelbarRealisation::lengthRealisation(unsigned long n) const
{
  AcGePoint2d a, b;
  pointsRealisation(a, b, n);
  return a.distanceTo(b);
}

// The ends keep their places and flags, but their order along the carpet may now be reversed;
// methods that need ascending ends turn the bar themselves.
void KRV_COMBRIX_SteelbarRealisation::mirrorXDirections()
{
  for (BarHolder& holder : m_pieces)
    if (holder.get()) holder->mirrorXDirections();
  for (AcGePoint2d* p : {&m_realisation1, &m_realisation2, &m_pure1, &m_pure2}) p->x = -p->x;
}

// ---- diameter and weight

double KRV_COMBRIX_SteelbarRealisation::diameter() const
{
  if (m_diameter >= 0 || !getCarpet()) return m_diameter;
  const std::vector<double> allowed = getCarpet()->allowedDiameters(containsBasicBars() ? 0 : 1);
  // Without allowed diameters the bar keeps the diameter it would need.
  return allowed.empty() ? std::fabs(m_diameter) : allowed.back();
}

double KRV_COMBRIX_SteelbarRealisation::weightPerMeter(double diameter)
{
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance()) return bridge->weightPerMeter(diameter);
  return KRV_COMBRIX_Properties::instance().getCachedWeightPerMeter(diameter);
}

// Counts the realised length, anchorage included, from end to end; segments are not weighed one by
// one.
double KRV_COMBRIX_SteelbarRealisation::weight(bool) const
{
  return weightPerMeter(diameter()) * realisationAsSegment().length();
}

double KRV_COMBRIX_SteelbarRealisation::weight(double diameter, double length)
{
  return weightPerMeter(diameter) * length;
}

// Adds the piece to a copy of the bar and returns the gain in weight. If either side is capped,
// ten times the bar's weight is returned instead, which makes the overlap look expensive to a
// caller comparing weights.
double KRV_COMBRIX_SteelbarRealisation::weightOverlappingWith(const BarHolder& piece, bool& ok) const
{
  if ((piece.get() && piece.get()->isCapped()) || isCapped()) return 10.0 * weight(true);
  KRV_COMBRIX_SteelbarRealisation copy(*this);
  // Set beforehand so that the trial shows no message box.
  bool shown = true;
  ok = copy.addBar(piece, shown);
  return copy.weight(true) - weight(true);
}

// ---- record

void KRV_COMBRIX_SteelbarRealisation::dwgOutFields(AcDbDwgFiler* filer) const
{
  krv::ombrix::check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_descriptor)), kSrc, __LINE__);
  krv::ombrix::check(AcGeDwgIO::outFields(filer, m_realisation1), kSrc, __LINE__);
  krv::ombrix::check(AcGeDwgIO::outFields(filer, m_realisation2), kSrc, __LINE__);
  krv::ombrix::check(filer->writeDouble(m_diameter), kSrc, __LINE__);
  krv::ombrix::check(filer->writeDouble(m_calculatedDiameter), kSrc, __LINE__);
  krv::ombrix::check(AcGeDwgIO::outFields(filer, m_pure1), kSrc, __LINE__);
  krv::ombrix::check(AcGeDwgIO::outFields(filer, m_pure2), kSrc, __LINE__);
}

void KRV_COMBRIX_SteelbarRealisation::dwgInFields(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  m_descriptor = in.uint32(__LINE__);
  krv::ombrix::check(AcGeDwgIO::inFields(filer, m_realisation1), kSrc, __LINE__);
  krv::ombrix::check(AcGeDwgIO::inFields(filer, m_realisation2), kSrc, __LINE__);
  m_diameter = in.real(__LINE__);
  // Records of version 0 have no such item, so it is derived without a read, and the pure points
  // follow directly.
  m_calculatedDiameter = version >= 1 ? in.real(__LINE__) : std::fabs(m_diameter);
  krv::ombrix::check(AcGeDwgIO::inFields(filer, m_pure1), kSrc, __LINE__);
  krv::ombrix::check(AcGeDwgIO::inFields(filer, m_pure2), kSrc, __LINE__);
}

void KRV_COMBRIX_SteelbarRealisation::dxfOutFields(AcDbDxfFiler* filer) const
{
  krv::ombrix::check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_descriptor)), kSrc, __LINE__);
  krv::ombrix::check(AcGeDxfIO::outFields(filer, m_realisation1), kSrc, __LINE__);
  krv::ombrix::check(AcGeDxfIO::outFields(filer, m_realisation2), kSrc, __LINE__);
  krv::ombrix::check(filer->writeDouble(AcDb::kDxfXReal, m_diameter), kSrc, __LINE__);
  krv::ombrix::check(filer->writeDouble(AcDb::kDxfXReal, m_calculatedDiameter), kSrc, __LINE__);
  krv::ombrix::check(AcGeDxfIO::outFields(filer, m_pure1), kSrc, __LINE__);
  krv::ombrix::check(AcGeDxfIO::outFields(filer, m_pure2), kSrc, __LINE__);
}

void KRV_COMBRIX_SteelbarRealisation::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  krv::ombrix::DxfGeometry geom(filer, kSrc);
  m_descriptor = in.uint32(AcDb::kDxfInt32, __LINE__);
  geom.point2d(m_realisation1, __LINE__);
  geom.point2d(m_realisation2, __LINE__);
  m_diameter = in.real(AcDb::kDxfXReal, __LINE__);
  m_calculatedDiameter = version >= 1 ? in.real(AcDb::kDxfXReal, __LINE__) : std::fabs(m_diameter);
  geom.point2d(m_pure1, __LINE__);
  geom.point2d(m_pure2, __LINE__);
}
