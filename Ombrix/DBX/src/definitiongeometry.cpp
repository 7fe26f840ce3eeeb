// The carpet definition's geometry: relative positions, the carpet band,
// belts and bars against belts, central axes, mirroring, reversing the roll
// direction and the definition's grips.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_module.h"

#include "ge/gegbl.h"
#include "krvostream.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>

namespace {
// Slack for comparing relative positions, so that a point on an edge or a belt is not lost to
// rounding.
constexpr double kPosTol = 2.220446049250313e-10;
// Does the same as fold in definition.cpp. The two have to stay alike, because both bring
// m_startOfInterconnects into one belt distance.
double fold(double start, double distance) { return distance > 0.0 ? std::fmod(start, distance) : start; }
}  // namespace

// Measures the distance from the line through the definition point along the roll, and takes only
// the sign from the definition direction. With definition point (0, 0), roll (0, 1) and definition
// direction (1, 0), the point (-3, 7) gives -3. If the roll direction has no length, the distance
// to the definition point is used.
double KRV_COMBRIX_CarpetDefinition::pointToRelPos(const AcGePoint2d& pt) const
{
  const AcGeLine2d along(m_definitionPoint, m_rollDirection);
  const double d = m_rollDirection.length() > 0 ? along.distanceTo(pt) : pt.distanceTo(m_definitionPoint);
  return (pt - m_definitionPoint).dotProduct(m_definitionDirection) < 0 ? -d : d;
}

// Accepts the edges in either order and counts both as inside, with kPosTol to spare on each side.
bool KRV_COMBRIX_CarpetDefinition::relPosInCarpet(double x) const
{
  const double lo = std::min(m_leftEdge, m_rightEdge), hi = std::max(m_leftEdge, m_rightEdge);
  if (x - lo < -kPosTol) return false;
  if (x - hi > kPosTol) return false;
  return true;
}

AcGePoint2d KRV_COMBRIX_CarpetDefinition::getArrowBasePoint() const
{
  const AcGeLine2d base(m_baseLine.startPoint(), m_baseLine.endPoint());
  // Two equal points define no line to project on, so the start point stands in for the foot of
  // the arrow.
  if (m_baseLine.direction().length() <= AcGeContext::gTol.equalPoint()) return m_baseLine.startPoint();
  // The line is unbounded, so the foot may lie beyond the ends of the base line segment.
  return base.closestPointTo(m_arrowPoint);
}

// With edges 1 and 5 and a length of 10, the axis along the roll starts at relative position 3 and
// is 10 long; the one across starts on the left edge, 5 along the roll, and is 4 long.
AcGeLineSeg2d KRV_COMBRIX_CarpetDefinition::getCentralAxis(bool alongRollDirection) const
{
  if (alongRollDirection) {
    const AcGePoint2d s = relPosToPoint(m_leftEdge + (m_rightEdge - m_leftEdge) / 2.0);
    return AcGeLineSeg2d(s, s + m_rollDirection * m_carpetLength);
  }
  const AcGePoint2d s = pointOnLeftEdge() + m_rollDirection * (m_carpetLength / 2.0);
  return AcGeLineSeg2d(s, s + m_definitionDirection * std::fabs(m_leftEdge - m_rightEdge));
}

// Tests against the plain rectangle between the edges, from the definition line to the carpet
// length, whatever the outline of the area.
bool KRV_COMBRIX_CarpetDefinition::isInsideCarpetRect(const AcGePoint2d& pt) const
{
  const double x = pointToRelPos(pt);
  if (x - std::min(m_leftEdge, m_rightEdge) < -kPosTol || x - std::max(m_leftEdge, m_rightEdge) > kPosTol)
    return false;
  double y = definitionLine().distanceTo(pt);
  // distanceTo has no sign; without this a point behind the definition line would pass as one in
  // front of it.
  if ((pt - m_definitionPoint).dotProduct(m_rollDirection) < 0) y = -y;
  return !(y < -kPosTol || y > m_carpetLength + kPosTol);
}

namespace {
// The number of belt lines from `first` on, `distance` apart, before
// `right`; -1 when the values give no number a carpet can hold.
double beltLineCount(double first, double right, double distance)
{
  // Written as a negation so that NaN in either value also gives 0 lines.
  if (!(first < right)) return 0.0;
  // From 0.5 to 5 with 2 between lines this is ceil(2.25) = 3, for 0.5, 2.5 and 4.5. From 1 to 5
  // it is 2, for 1 and 3: a line on the right edge itself is not counted.
  const double count = std::ceil((right - first) / distance);
  return plat::gi::stepsWithin(count, static_cast<std::size_t>(KRV_COMBRIX_CarpetDefinition::kMaxBeltLines)) ? count
                                                                                                             : -1.0;
}
}  // namespace

bool KRV_COMBRIX_CarpetDefinition::tooManyBeltLines(double left, double right, double start) const
{
  const double b = beltDistance();
  // Without a belt distance no lines are laid, so there cannot be too many.
  return b > 0.0 && beltLineCount(left + start, right, b) < 0.0;
}

bool KRV_COMBRIX_CarpetDefinition::tooManyBeltLines() const
{
  return tooManyBeltLines(m_leftEdge, m_rightEdge, m_startOfInterconnects);
}

std::vector<double> KRV_COMBRIX_CarpetDefinition::positionOfInterconnects() const
{
  std::vector<double> positions;
  const double b = beltDistance();
  if (b <= 0.0) return positions;  // no belt lines without a distance between them
  const double first = m_leftEdge + m_startOfInterconnects;
  const double count = beltLineCount(first, m_rightEdge, b);
  // Each line from its index, so that a step too small for the start cannot
  // stall the walk.
  for (double i = 0; i <= count; ++i) {
    const double a = first + i * b;
    if (!(a < m_rightEdge)) break;
    positions.push_back(a);
  }
  return positions;
}

void KRV_COMBRIX_CarpetDefinition::reportTooManyBeltLines() const
{
  CString text;
  text.Format(static_cast<const wchar_t*>(krv::ombrix::moduleString(1208)),
              static_cast<const wchar_t*>(getCarpet() ? getCarpet()->fullName() : getCarpetNameText()),
              kMaxBeltLines);
  krvBeep << static_cast<const wchar_t*>(text) << endl;
}

void KRV_COMBRIX_CarpetDefinition::calculateInterconnects(const AcGeMatrix3d&)
{
  // Only reports; layInterconnects then clears the belts and finds no positions to lay new ones
  // at.
  if (tooManyBeltLines()) reportTooManyBeltLines();
  layInterconnects();
}

// Builds the belts from nothing on each call, cutting every belt line with the carpet's
// realisation. Without a carpet the list ends up empty.
void KRV_COMBRIX_CarpetDefinition::layInterconnects()
{
  m_interconnects.clear();
  for (double a : positionOfInterconnects()) {
    const AcGePoint2d q = relPosToPoint(a);
    const AcGePoint2d q2 = q + m_rollDirection * m_carpetLength;
    // A carpet of no length gives two equal points, which define no line to intersect.
    if (q.distanceTo(q2) <= AcGeContext::gTol.equalPoint() || !getCarpet()) continue;
    AcGePoint2d base;
    AcGeVector2d direction;
    std::vector<double> parameters;
    getCarpet()->getRealisation().getIntersectionPoints(AcGeLine2d(q, q2), base, direction, parameters);
    if (parameters.size() < 2) continue;
    // One belt runs from the first crossing to the last; crossings in between do not split it.
    m_interconnects.emplace_back(base + direction * parameters.front(), base + direction * parameters.back());
    m_interconnects.back().setCarpet(getCarpet());
  }
}

std::vector<double> KRV_COMBRIX_CarpetDefinition::interconnectsLengths() const
{
  std::vector<double> lengths;
  for (const KRV_COMBRIX_Interconnect& belt : m_interconnects) lengths.push_back(belt.length());
  return lengths;
}

// Without a carpet the area gets a bar distance of 0.
void KRV_COMBRIX_CarpetDefinition::calculateStartingEdge()
{
  m_area.calculateStartingEdge(m_rollDirection,
                               getCarpet() ? getCarpet()->getBasicReinforcement().barDistance() : 0.0);
}

// A bar counts as connected once two belts lie within its span. With belts at 0.5, 2.5 and 4.5, a
// bar from 1 to 4 meets one and fails; one from 1 to 4.5 meets two.
bool KRV_COMBRIX_CarpetDefinition::barConnected(const AcGePoint2d& a, const AcGePoint2d& b) const
{
  const double ra = pointToRelPos(a), rb = pointToRelPos(b);
  const double lo = std::min(ra, rb), hi = std::max(ra, rb);
  int found = 0;
  for (const KRV_COMBRIX_Interconnect& belt : m_interconnects) {
    AcGePoint2d s, e;
    belt.getPoints(s, e);
    const double o = pointToRelPos(s);
    // found is raised only after both range tests pass, because && stops at the first that fails.
    if (lo - o < kPosTol && o - hi < kPosTol && ++found >= 2) return true;
  }
  return false;
}

bool KRV_COMBRIX_CarpetDefinition::barToNearToBelt(const AcGePoint2d& a, const AcGePoint2d& b) const
{
  const double m = getProperties().interconnectMinimalBarDistance();
  const double ra = pointToRelPos(a), rb = pointToRelPos(b);
  for (const KRV_COMBRIX_Interconnect& belt : m_interconnects) {
    AcGePoint2d s, e;
    belt.getPoints(s, e);
    const double o = pointToRelPos(s);
    if ((o - m < ra && ra < o + m) || (o - m < rb && rb < o + m)) return true;
  }
  return false;
}

void KRV_COMBRIX_CarpetDefinition::mirrorXDirections()
{
  const double c0 = m_rollDirection.x * m_definitionDirection.y - m_rollDirection.y * m_definitionDirection.x;
  m_rollDirection.x = -m_rollDirection.x;
  m_definitionPoint.x = -m_definitionPoint.x;
  m_definitionDirection.x = -m_definitionDirection.x;
  const double c1 = m_rollDirection.x * m_definitionDirection.y - m_rollDirection.y * m_definitionDirection.x;
  // Negating both x parts always flips the sign of the cross product, so this holds unless the two
  // directions are parallel. Turning the definition direction round restores the handedness.
  if (c1 * c0 < 0) {
    m_definitionDirection = -m_definitionDirection;
    const double oldLeft = m_leftEdge, oldRight = m_rightEdge;
    // Positions change sign with the direction, so left and right trade places: edges 1 and 4
    // become -4 and -1.
    m_leftEdge = -oldRight;
    m_rightEdge = -oldLeft;
    const double oldLeftOverlap = m_leftOverlapLength;
    m_leftOverlapLength = -m_rightOverlapLength;
    m_rightOverlapLength = -oldLeftOverlap;
    m_startOfInterconnects = fold((m_rightEdge - m_leftEdge) - m_startOfInterconnects, beltDistance());
  }
  // Has to come after point, direction and edges are mirrored, since it is built from them.
  m_baseLine.set(pointOnLeftEdge(), pointOnRightEdge());
  m_area.mirrorXDirections();
  m_arrowPoint.x = -m_arrowPoint.x;
  m_textPosition.x = -m_textPosition.x;
  if (m_drawnTextPosition) m_drawnTextPosition->x = -m_drawnTextPosition->x;
  for (KRV_COMBRIX_Interconnect& belt : m_interconnects) belt.mirrorXDirections();
}

// Moves the definition point to the far end of the real carpet and turns both directions, so the
// carpet is described from its other end. Without a carpet the point stays where it is.
void KRV_COMBRIX_CarpetDefinition::swapRollDirection()
{
  const double realLength = getCarpet() ? getCarpet()->getRealisation().getRealCarpetLength() : 0.0;
  // Uses the old roll direction, so it must come before that is negated.
  m_definitionPoint = m_definitionPoint + m_rollDirection * realLength;
  m_rollDirection = -m_rollDirection;
  m_definitionDirection = -m_definitionDirection;
  const double oldLeft = m_leftEdge, oldRight = m_rightEdge;
  m_leftEdge = -oldRight;
  m_rightEdge = -oldLeft;
  std::swap(m_leftOverlapLength, m_rightOverlapLength);
  m_startOfInterconnects = fold((m_rightEdge - m_leftEdge) - m_startOfInterconnects, beltDistance());
  m_baseLine.set(pointOnLeftEdge(), pointOnRightEdge());
}

// A place that was set wins; otherwise the place where the text was last drawn, if there is one,
// and m_textPosition failing that.
AcGePoint2d KRV_COMBRIX_CarpetDefinition::textPlace() const
{
  return m_textPositionSet || !m_drawnTextPosition ? m_textPosition : *m_drawnTextPosition;
}

void KRV_COMBRIX_CarpetDefinition::getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>& osnapModes,
                                                 AcArray<int>& geomIds, const AcGeMatrix3d& matrix, double scale,
                                                 int& index) const
{
  // moveGripPointsAt tests the same condition and counts on this order of arrow, roll symbol and
  // text, with the area's grips after them. A change here must be made there too.
  if (!getCarpet() || !getCarpet()->isAutomaticLaying()) {
    const AcGePoint2d grips[3] = {m_arrowPoint, getArrowBasePoint() + m_rollDirection * m_rollSymbolPosition,
                                  textPlace()};
    for (const AcGePoint2d& grip : grips) index += KRV_COMBRIX_Carpet::appendPointToArray(points, matrix * rewritePoint(grip));
  }
  m_area.getGripPoints(points, osnapModes, geomIds, matrix, scale, index);
}

void KRV_COMBRIX_CarpetDefinition::moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset,
                                                    const AcGeMatrix3d& matrix, double scale, bool inDatabase,
                                                    int& index)
{
  if (!getCarpet() || !getCarpet()->isAutomaticLaying()) {
    const AcGeVector3d moved = matrix * offset;
    const AcGeVector2d v(moved.x, moved.y);
    for (int i = 0; i < indices.length(); ++i) {
      const int k = indices[i];
      if (k == index) {
        m_arrowPoint += v;
      } else if (k == index + 1) {
        // The symbol's present place moved by the drag; its new position is measured from the base
        // line to this point.
        const AcGePoint2d q = getArrowBasePoint() + m_rollDirection * m_rollSymbolPosition + v;
        const AcGeLine2d base(m_baseLine.startPoint(), m_baseLine.endPoint());
        const AcGePoint2d f = base.closestPointTo(q);
        double d = base.distanceTo(q);
        const AcGeVector2d toQ = q - f;
        if (!(toQ.length() > 0 && toQ.isCodirectionalTo(m_rollDirection))) d = -d;
        // Kept on the carpet: with length 10 and position 4, a drag of 8 along the roll gives 12
        // and is held at 10, and one back past the base line ends at 0.
        m_rollSymbolPosition = std::max(0.0, std::min(d, m_carpetLength));
      } else if (k == index + 2) {
        // Starts from where the text is seen, which may be its drawn place. The flag then makes
        // the result hold for later calls of textPlace.
        m_textPosition = textPlace() + v;
        m_textPositionSet = true;
      }
    }
    // Skips the three grips above so that the area finds its own numbers. Under automatic laying
    // they do not exist, and index stays.
    index += 3;
  }
  m_area.moveGripPointsAt(indices, offset, matrix, scale, inDatabase, index);
}
