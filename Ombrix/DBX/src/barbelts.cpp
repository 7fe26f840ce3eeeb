// Bars and belts: every bar taken over at least two belts without ending
// too near to one, bars that come too close on a slot joined, the user's
// changes of a bar's ends and diameter, the overlap a cut needs, the
// description of bars with invalid diameters, and single bars for the
// finite-element export.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_FEA_Output.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_module.h"

#include "ap/commandline.h"
#include "ge/gecint2d.h"
#include "ge/gecomp2d.h"
#include "db/dbsubeid.h"
#include "ge/geline2d.h"
#include "win/messagebox.h"
#include "win/resources.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTol = 2.220446049250313e-10;

CString text(int id) { return KRV_COMBRIX_ARX_Interface::getStringFromResource(id); }
}  // namespace

// Turns a relative position into a point on the bar's own line: the point on the definition line
// is pushed along the roll direction by the distance of the bar's first end. That distance has no
// sign, so the bar is taken to lie on the side the roll direction points to.
AcGePoint2d KRV_COMBRIX_CarpetRealisation::pointOfBar(unsigned long descriptor, double relPos) const
{
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  AcGePoint2d a, b;
  m_bars[descriptor].pointsRealisation(a, b);
  const double offset = definition.definitionLine().distanceTo(a);
  const AcGeVector2d roll = definition.rollDirection();
  return definition.relPosToPoint(relPos) + (roll.length() > 0 ? roll.normal() : roll) * offset;
}

// Callers take the bar out with retractBar first; this puts it back with its new ends. The weight
// is subtracted with the old ends and added with the new ones, so that m_weight stays the sum over
// the bars.
void KRV_COMBRIX_CarpetRealisation::moveBar(unsigned long descriptor, const AcGePoint2d& p1, const AcGePoint2d& p2)
{
  KRV_COMBRIX_SteelbarRealisation& bar = m_bars[descriptor];
  m_weight -= bar.weight(true);
  bar.setPointsRealisation(p1, p2);
  m_weight += bar.weight(true);
  reinsertBar(descriptor);
}

void KRV_COMBRIX_CarpetRealisation::connectAllBarsToInterconnects()
{
  for (std::size_t slot = 0; slot < m_rawLayout.size(); ++slot) connectAllBarsToInterconnects(slot);
}

void KRV_COMBRIX_CarpetRealisation::connectAllBarsToInterconnects(std::size_t slot)
{
  if (!getCarpet()) return;
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  const KRV_COMBRIX_Properties& properties = getProperties();
  // Ends are set a little more than the minimal distance from a belt, so that a bar just moved
  // does not fail the same test by rounding. A minimum of 0.10 gives m = 0.11.
  const double m = properties.interconnectMinimalBarDistance() + 0.01;
  const double D = properties.interconnectDistance();
  const std::vector<double> belts = definition.positionOfInterconnects();
  // Each join removes a bar, so the walk ends.
  for (std::size_t index = 0; index < m_rawLayout[slot].size();) {
    const unsigned long d = m_rawLayout[slot][index];
    // A slot entry that names no bar is stepped over, not removed.
    if (d >= m_bars.size()) {
      ++index;
      continue;
    }
    bool restart = false;
    // Joins the bar found on the slot, if any; true when the walk restarts.
    auto joinFound = [&]() {
      const int o = findBarOverlapping(&m_bars[d], true);
      if (o < 0) return false;
      // The join may erase or renumber bars and change the slot's list, so after true neither d
      // nor index may be used again; callers start over at index 0.
      aggregateAnchorageOfBars(d, static_cast<unsigned long>(o), true);
      return true;
    };
    AcGePoint2d P1, P2;
    m_bars[d].pointsRealisation(P1, P2);
    bool s1 = m_bars[d].point1IsStaggered(), s2 = m_bars[d].point2IsStaggered();
    double f = definition.pointToRelPos(P1), g = definition.pointToRelPos(P2);
    // From here f is the lower position and g the higher one. The stagger flags change places with
    // their ends, because s1 later decides about P1.
    if (f > g) {
      std::swap(P1, P2);
      std::swap(s1, s2);
      std::swap(f, g);
    }
    if (!belts.empty()) {
      const double f0 = f, g0 = g;
      const bool basic = m_bars[d].isBasicBar();
      for (double b : belts) {
        // A basic bar gives way inwards and gets shorter, other bars are lengthened past the belt.
        // With m = 0.11 and a belt at 2.00, a lower end at 1.95 goes to 2.11 on a basic bar and to
        // 1.89 on another.
        if (std::fabs(f - b) < m - kTol) f = basic ? b + m : b - m;
        if (std::fabs(g - b) < m - kTol) g = basic ? b - m : b + m;
      }
      if (f != f0 || g != g0) {
        const AcGePoint2d C = P1 + (P2 - P1) * 0.5;
        retractBar(d);
        AcGePoint2d N1 = pointOfBar(d, f), N2 = pointOfBar(d, g);
        constrainBar(N1, N2, C, true);
        // A staggered end keeps its place even if it is too near to a belt; the other end alone
        // takes the new point.
        moveBar(d, s1 ? P1 : N1, s2 ? P2 : N2);
        if (joinFound()) {
          index = 0;
          continue;
        }
        // The ends are read back because constrainBar may have changed them and
        // setPointsRealisation may store them in the other order.
        m_bars[d].pointsRealisation(P1, P2);
        if (definition.pointToRelPos(P1) > definition.pointToRelPos(P2)) std::swap(P1, P2);
      }
    }
    // At most three rounds, left as soon as the bar is connected, so a bar that cannot reach two
    // belts does not hold up the walk.
    for (int i = 0; i < 3 && !restart; ++i) {
      if (definition.barConnected(P1, P2)) break;
      // t and u become the distances to the next belt below f and above g, with D where none is
      // that near. Leaving the loop at the first belt above g relies on the belts being in
      // ascending order.
      double t = D, u = D;
      for (double b : belts) {
        if (b < f) t = std::min(t, f - b);
        if (b > g) {
          if (b - g <= D) u = b - g;
          break;
        }
      }
      const double v = f - t - m, w = g + u + m;
      // If the next belts on both sides are just one spacing apart, the bar crosses none and both
      // ends grow; otherwise the end with the shorter way does. With D = 1, m = 0.11 and belts at
      // whole numbers, a bar from 1.2 to 1.7 becomes 0.89 to 2.11, and one from 0.8 to 1.5 becomes
      // 0.8 to 2.11.
      if (std::fabs(std::fabs((g + u) - (f - t)) - D) < kTol) {
        f = v;
        g = w;
      } else if (u > t) {
        f = v;
      } else {
        g = w;
      }
      const AcGePoint2d C = P1 + (P2 - P1) * 0.5;
      retractBar(d);
      AcGePoint2d N1 = pointOfBar(d, f), N2 = pointOfBar(d, g);
      constrainBar(N1, N2, C, true);
      moveBar(d, N1, N2);
      if (joinFound()) {
        // A continue here would go on with the round loop only, so the flag carries the restart
        // out to the walk over the slot.
        restart = true;
        break;
      }
      m_bars[d].pointsRealisation(P1, P2);
      if (definition.barConnected(P1, P2)) break;
      // When that was not enough, both ends go past their next belts. The third round reaches one
      // spacing further: F is 0 for i = 0 and 1, and D for i = 2.
      const double F = i >= 2 ? (i - 1) * D : 0.0;
      retractBar(d);
      N1 = pointOfBar(d, v - F);
      N2 = pointOfBar(d, w + F);
      constrainBar(N1, N2, C, true);
      moveBar(d, N1, N2);
      if (joinFound()) {
        restart = true;
        break;
      }
      m_bars[d].pointsRealisation(P1, P2);
    }
    if (restart) {
      index = 0;
      continue;
    }
    ++index;
  }
}

// Joins bar e into bar d, then goes on with any bar the new anchorage runs into. Each round
// removes a bar, so the recursion ends. The result is the lowest descriptor passed as e along the
// way; descriptors held by the caller may name other bars afterwards.
unsigned long KRV_COMBRIX_CarpetRealisation::aggregateAnchorageOfBars(unsigned long d, unsigned long e, bool flag)
{
  if (d >= m_bars.size() || e >= m_bars.size() || d == e) return e;
  retractBar(d);
  retractBar(e);
  m_weight -= m_bars[d].weight(true) + m_bars[e].weight(true);
  // Taken before the erase, which moves the last bar into the freed place. Of ten bars with d = 9
  // and e = 4, the joined bar is found at 4 afterwards; with d = 2 it stays at 2.
  const unsigned long lastBefore = static_cast<unsigned long>(m_bars.size()) - 1;
  m_bars[d].joinBar(m_bars[e]);
  eraseDescriptor(e);
  const unsigned long k = d == lastBefore ? e : d;
  const int r = m_bars[k].calculateAnchorage(flag);
  m_weight += m_bars[k].weight(true);
  const KRV_COMBRIX_SteelbarRealisation& bar = m_bars[k];
  const int position = m_positionManagement.addPosition(bar.diameter(), bar.lengthRealisation(), k, 0);
  if (m_labelSets.empty()) getLabelsForScale(0.02);
  if (position != -1) insertBarIntoPositionList(position, k);
  if (r < 0) return e;
  return std::min(e, aggregateAnchorageOfBars(k, static_cast<unsigned long>(r), flag));
}

// The three requests are kept by the caller, so one answer serves a whole series of bars: 0 is not
// asked yet, 1 yes, 2 no.
void KRV_COMBRIX_CarpetRealisation::changeBar(unsigned long d, const AcGePoint2d& start, const AcGePoint2d& end, double,
                                              UserRequest& shorterRequest, UserRequest& outsideRequest,
                                              UserRequest& warningShown)
{
  if (d >= m_bars.size()) return;
  retractBar(d);
  AcGePoint2d P1, P2;
  m_bars[d].pointsRealisation(P1, P2);
  AcGePoint2d Q1 = start, Q2 = end;
  constrainBar(Q1, Q2, P1, false);
  bool outside = false;
  // A difference in length shows that constrainBar cut the wanted bar: 6.0 asked for and 5.5 left
  // leads to the question. On yes the wanted ends are used after all and the carpet is adjusted to
  // them below.
  if (std::fabs(start.distanceTo(end) - Q1.distanceTo(Q2)) > kTol) {
    if (outsideRequest == 0)
      outsideRequest = AfxMessageBox(text(1191), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES ? 1 : 2;
    if (outsideRequest == 1) {
      Q1 = start;
      Q2 = end;
      outside = true;
    }
  }
  m_weight -= m_bars[d].weight(true);
  m_bars[d].setPointsRealisationOnUserRequest(Q1, Q2, shorterRequest, warningShown);
  m_weight += m_bars[d].weight(true);
  reinsertBar(d);
  // Looked for after the bar is back on its slot with its final ends. Once joined, d may no longer
  // name this bar, so it is not used again.
  const int o = findBarOverlapping(&m_bars[d], true);
  if (o >= 0) {
    aggregateAnchorageOfBars(d, static_cast<unsigned long>(o), false);
    plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
    acutPrintf(L"\n%ls", static_cast<const wchar_t*>(text(1093)));
  }
  if (outside && getCarpet()) getCarpet()->readjustEdgesAndBeltsToBars();
  adjustWeight();
}

double KRV_COMBRIX_CarpetRealisation::changeDiameter(int number, double diameter)
{
  if (!validNumber(number)) return diameter;
  plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return diameter;
  // Numbers shown to the user start at 100: number 103 is the bar with descriptor 3.
  const unsigned long d = static_cast<unsigned long>(number - 100);
  // The bar is shown to the user while the choice is made.
  const AcDbFullSubentPath path =
      getCarpet() ? AcDbFullSubentPath(getCarpet()->objectId(), AcDb::kEdgeSubentType, number) : AcDbFullSubentPath();
  if (getCarpet()) getCarpet()->highlight(path);
  const double chosen = bridge->selectDiameter(m_bars[d], diameter, getProperties().inputUnitForDiameters());
  // A negative choice keeps the bar as it is and hands back the diameter that was passed in.
  if (chosen < 0) return diameter;
  if (std::fabs(chosen - m_bars[d].diameter()) < kTol) return chosen;
  if (getCarpet()) getCarpet()->unhighlight(path);
  retractBar(d);
  m_weight -= m_bars[d].weight(true);
  m_bars[d].turnIntoUnsegmentedBar();
  m_bars[d].setDiameterOnUserRequest(chosen);
  m_weight += m_bars[d].weight(true);
  reinsertBar(d);
  const int c = m_bars[d].calculateAnchorage(true);
  if (c >= 0) aggregateAnchorageOfBars(d, static_cast<unsigned long>(c), true);
  // If d was the last descriptor, the join above has moved its bar to another place and d lies
  // past the end, so the range is checked again.
  if (d < m_bars.size()) {
    const int o = findBarOverlapping(&m_bars[d], true);
    if (o >= 0) aggregateAnchorageOfBars(d, static_cast<unsigned long>(o), true);
  }
  adjustWeight();
  if (getCarpet() && getCarpet()->isAutomaticLaying()) m_positionManagement.updatePositionsInB();
  return chosen;
}

double KRV_COMBRIX_CarpetRealisation::biggestDiameterIntersecting(const AcGeLine2d& line) const
{
  double biggest = 0.0;
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) {
    AcGePoint2d p;
    if (line.intersectWith(bar.realisationAsSegment(), p)) biggest = std::max(biggest, bar.diameter());
  }
  return biggest;
}

// Gives one value for each piece of the composite curve, in its order; 0 means that no bar needs
// an overlap there.
std::vector<double> KRV_COMBRIX_CarpetRealisation::biggestNeededOverlapIntersecting(
    const AcGeCompositeCurve2d& curve) const
{
  AcGeVoidPointerArray curves;
  curve.getCurveList(curves);
  std::vector<double> result(static_cast<std::size_t>(curves.length()), 0.0);
  if (!getCarpet()) return result;
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) {
    const AcGeLineSeg2d segment = bar.realisationAsSegment();
    AcGeCurveCurveInt2d crossings(curve, segment);
    for (int i = 0; i < crossings.numIntPoints(); ++i) {
      const AcGePoint2d p = crossings.intPoint(i);
      // A bar that merely ends on the curve, within 0.001, is not cut by it and needs no overlap.
      if (p.distanceTo(segment.startPoint()) <= 0.001 || p.distanceTo(segment.endPoint()) <= 0.001) continue;
      double onCurve = 0.0, onBar = 0.0;
      crossings.getIntParams(i, onCurve, onBar);
      int index = 0;
      curve.globalToLocalParam(onCurve, index);
      if (index < 0 || index >= static_cast<int>(result.size())) continue;
      // The piece's largest demand wins. The diameter goes in as a thousandth, 16 as 0.016.
      result[index] = std::max(result[index], getCarpet()->overlapLength(bar.diameter() / 1000.0, p));
    }
  }
  return result;
}

bool KRV_COMBRIX_CarpetRealisation::containesInvalidBars() const
{
  return std::any_of(m_bars.begin(), m_bars.end(), [](const auto& bar) { return bar.diameterIsInvalid(); });
}

void KRV_COMBRIX_CarpetRealisation::describeBarsWithInvalidDiameters(const CString& carpetName) const
{
  // Without a carpet the identity matrix leaves the points in the bar's own plane.
  const AcGeMatrix3d system = getCarpet() ? getCarpet()->getCoordSystem() : AcGeMatrix3d();
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) {
    if (!bar.diameterIsInvalid()) continue;
    AcGePoint2d a, b;
    bar.pointsRealisation(a, b);
    const AcGePoint3d p = system * rewritePoint(a), q = system * rewritePoint(b);
    CString line;
    line.Format(text(1201), static_cast<const wchar_t*>(carpetName),
                m_positionManagement.findPositionOfBar(bar.descriptor()), bar.calculatedDiameter() + 0.5, p.x, p.y,
                p.z, q.x, q.y, q.z);
    acutPrintf(L"%ls\n", static_cast<const wchar_t*>(line));
  }
}

void KRV_COMBRIX_CarpetRealisation::describeDefect(int number) const
{
  if (validNumber(number)) m_bars[static_cast<std::size_t>(number - 100)].describeDefect();
}

void KRV_COMBRIX_CarpetRealisation::checkLayout() const
{
  // With no bars, size() - 1 would wrap round to a huge unsigned number.
  if (getCarpet()) getCarpet()->checkDescriptors(m_bars.empty() ? 0 : m_bars.size() - 1);
}

void KRV_COMBRIX_CarpetRealisation::exportFEASingleBars(KRV_COMBRIX_FEA_Output& output,
                                                        const std::set<const KRV_COMBRIX_SteelbarRealisation*>& bars) const
{
  AcGeVector2d direction;
  if (getCarpet()) direction = carpetDefinition().rollDirection();
  if (direction.length() > 0) direction.normalize();
  for (const KRV_COMBRIX_SteelbarRealisation* bar : bars) {
    // A negative stored diameter marks a defect; the export takes its size without the sign.
    const double diameter = std::fabs(bar->storedDiameter());
    double width = diameter / 1000.0;
    const std::vector<KRV_COMBRIX_Reinforcement*> owners = bar->owners();
    // Without a first owner the width stays the diameter itself, 16 giving 0.016. A valid first
    // owner also ensures that pairs is not empty when back() is read.
    if (!owners.empty() && owners.front()) {
      std::vector<std::pair<double, double>> pairs;
      for (const KRV_COMBRIX_Reinforcement* owner : owners)
        if (owner) pairs.emplace_back(owner->barDiameter(), owner->barDistance());
      // Pairs sort by diameter, then by distance, so the last one belongs to the thickest owner.
      // Of (10, 0.15), (12, 0.10) and (12, 0.20) the width is 0.20.
      std::sort(pairs.begin(), pairs.end());
      width = pairs.back().second;
    }
    AcGePoint2d p1, p2;
    bar->pointsRealisation(p1, p2);
    const double anchorage = getCarpet() ? getCarpet()->anchorageLength(diameter) / 1000.0 : 0.0;
    output.addSingleBar(diameter, width, anchorage, p1, p2, direction);
  }
}
