// A realised bar towards the drawing and the user: its drawing through its
// first piece, extents, grips and stretch points, the changes of its ends
// and lengths with the questions they ask, the move onto its slot, the
// audit and the description of its defects.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_COMBRIX_SteelbarRealisation.h"
#include "om_audit.h"
#include "om_module.h"

#include "ap/commandline.h"
#include "db/dbaudit.h"
#include "db/dbline.h"
#include "dbextents.h"
#include "ge/geline2d.h"
#include "win/messagebox.h"
#include "win/resources.h"

#include <cmath>

namespace {
constexpr double kTol = 2.220446049250313e-10;

// A vector without length gives the zero vector, not a division by zero; callers then find no
// direction and no movement.
AcGeVector2d unit(const AcGeVector2d& v) { return v.length() > 0.0 ? v / v.length() : AcGeVector2d(); }

// Compares the cross product with a tolerance that grows with the lengths but not below tol
// itself. A zero vector passes as parallel to everything, so a bar without length does not count
// as askew.
bool parallel(const AcGeVector2d& a, const AcGeVector2d& b, double tol)
{
  return std::fabs(a.x * b.y - a.y * b.x) <= tol * std::max(1.0, a.length() * b.length());
}

// "%.1f" without a trailing ".0".
CString shortNumber(double value)
{
  CString text;
  text.Format(L"%.1f", value);
  if (text.GetLength() >= 2 && text.Right(2) == L".0") text = text.Left(text.GetLength() - 2);
  return text;
}
}  // namespace

// The first piece draws the whole bar from its realised ends, so a bar of several pieces appears
// once. The last argument tells it whether it is the sole piece.
bool KRV_COMBRIX_SteelbarRealisation::worldDraw(AcGiViewportDraw* draw, bool dragging, double,
                                                const KRV_COMBRIX_PaperSpaceDefinition::Def&, double)
{
  if (m_pieces.empty() || !m_pieces.front().get()) return false;
  return m_pieces.front()->drawBarAs(m_realisation1, m_realisation2, m_diameter, draw, dragging, m_pieces.size() == 1);
}

void KRV_COMBRIX_SteelbarRealisation::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                                     const KRV_COMBRIX_PaperSpaceDefinition::Def&, double) const
{
  // The same shift as for the stretch points, so that extents and grips stay together; without a
  // carpet there is none.
  const AcGeVector2d offset = getCarpet() ? carpetDefinition().visualBarOffsetVector() : AcGeVector2d();
  extents.addPoint(matrix * rewritePoint(m_realisation1 + offset));
  extents.addPoint(matrix * rewritePoint(m_realisation2 + offset));
}

void KRV_COMBRIX_SteelbarRealisation::getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>&, AcArray<int>&,
                                                    const AcGeMatrix3d& matrix, double scale, int& count) const
{
  getStretchPoints(points, matrix, scale, count);
}

void KRV_COMBRIX_SteelbarRealisation::getStretchPoints(AcArray<AcGePoint3d>& points, const AcGeMatrix3d& matrix,
                                                       double, int& count) const
{
  const AcGeVector2d offset = getCarpet() ? carpetDefinition().visualBarOffsetVector() : AcGeVector2d();
  // The first end must go in before the second, because moveEnds finds the ends again by their
  // place in this order.
  count += KRV_COMBRIX_Carpet::appendPointToArray(points, matrix * rewritePoint(m_realisation1 + offset));
  count += KRV_COMBRIX_Carpet::appendPointToArray(points, matrix * rewritePoint(m_realisation2 + offset));
}

void KRV_COMBRIX_SteelbarRealisation::moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset,
                                                       const AcGeMatrix3d& matrix, double, bool viaCarpet, int& count)
{
  // Fresh requests for each call, so every grip move may ask its questions anew. A stretch passes
  // in the caller's requests and keeps the answers from bar to bar.
  UserRequest shorter = 0, outside = 0, warning = 0;
  moveEnds(indices, offset, matrix, viaCarpet, count, shorter, outside, warning);
}

void KRV_COMBRIX_SteelbarRealisation::moveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset,
                                                          const AcGeMatrix3d& matrix, double, bool viaCarpet,
                                                          int& count, UserRequest& shorterRequest,
                                                          UserRequest& outsideRequest, UserRequest& warningShown)
{
  moveEnds(indices, offset, matrix, viaCarpet, count, shorterRequest, outsideRequest, warningShown);
}

// Moves the ends whose grip indices were picked, along the bar alone. count runs on from bar to
// bar, which is how a bar knows its own two indices.
void KRV_COMBRIX_SteelbarRealisation::moveEnds(const AcArray<int>& indices, const AcGeVector3d& offset,
                                               const AcGeMatrix3d& matrix, bool viaCarpet, int& count,
                                               UserRequest& shorterRequest, UserRequest& outsideRequest,
                                               UserRequest& warningShown)
{
  const int first = count;
  // Advanced before any return, or the bars that follow would take the wrong indices. A bar that
  // starts at count 4 owns 4 and 5, and the next one starts at 6.
  count += 2;
  const AcGeVector2d u = unit(m_realisation1 - m_realisation2);
  const AcGeVector3d moved = matrix * offset;
  // Keeps the part of the offset that lies along the bar, so a drag cannot push it off its slot.
  // For a bar along x an offset of (3, 2) becomes (3, 0). The sign of u does not matter, as it
  // enters twice.
  const AcGeVector2d delta = u * u.dotProduct(AcGeVector2d(moved.x, moved.y));
  AcGePoint2d new1 = m_realisation1, new2 = m_realisation2;
  bool matched = false;
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == first) new1 = m_realisation1 + delta, matched = true;
    if (indices[i] == first + 1) new2 = m_realisation2 + delta, matched = true;
  }
  if (!matched) return;
  KRV_COMBRIX_Carpet* carpet = getCarpet();
  if (viaCarpet && carpet) {
    // changeBar may join this bar with another and erase or move it in the list, so no member is
    // read after the call; the carpet pointer was fetched beforehand for that reason.
    carpet->getRealisation().changeBar(m_descriptor, new1, new2, std::fabs(m_diameter), shorterRequest,
                                       outsideRequest, warningShown);
  } else {
    // Writes the ends directly, leaving the carpet's weight, slots and positions untouched.
    m_realisation1 = new1;
    m_realisation2 = new2;
  }
  if (carpet) carpet->madeManualChange();
}

AcDbEntity* KRV_COMBRIX_SteelbarRealisation::subentPtr(const AcDbFullSubentPath&, const AcGeMatrix3d& matrix) const
{
  // The line is a new object that belongs to the caller. It lies on the realised ends without the
  // visual offset.
  return new AcDbLine(matrix * rewritePoint(m_realisation1), matrix * rewritePoint(m_realisation2));
}

// ---- changing the ends

void KRV_COMBRIX_SteelbarRealisation::setPointsRealisation(const AcGePoint2d& p1, const AcGePoint2d& p2)
{
  // The same two ends in either order are no change, so rounding and mere reversal leave the bar
  // as it is.
  const bool same = p1.distanceTo(m_realisation1) < kTol && p2.distanceTo(m_realisation2) < kTol;
  const bool swapped = p1.distanceTo(m_realisation2) < kTol && p2.distanceTo(m_realisation1) < kTol;
  if (same || swapped) return;
  // Keeps the realised bar running the same way as the pure one, so that end 1 of both belongs
  // together. Ends given the other way round are stored exchanged, and callers must not expect
  // their own order back.
  if (unit(p1 - p2).isEqualTo(unit(m_pure1 - m_pure2))) {
    m_realisation1 = p1;
    m_realisation2 = p2;
  } else {
    m_realisation1 = p2;
    m_realisation2 = p1;
  }
}

void KRV_COMBRIX_SteelbarRealisation::setPointsRealisationOnUserRequest(const AcGePoint2d& p1, const AcGePoint2d& p2,
                                                                        UserRequest& shorterRequest,
                                                                        UserRequest& warningShown)
{
  const AcGeVector2d u = unit(m_pure1 - m_pure2), v = unit(p1 - p2);
  const AcGeVector2d dir = getCarpet() ? carpetDefinition().definitionDirection() : u;
  // Warns of a bar off the carpet's direction, once per series, but does not stop the change.
  if ((!parallel(u, dir, kTol) || !parallel(v, dir, kTol)) && warningShown == 0) {
    AfxMessageBox(KRV_COMBRIX_ARX_Interface::getStringFromResource(1195), MB_OK | MB_ICONWARNING);
    warningShown = 1;
  }
  AcGePoint2d a = p1, b = p2;
  // a and b are the new ends in the order of the pure bar, for the test of shortening.
  if (u.dotProduct(v) <= 0) std::swap(a, b);
  // u points from pure end 2 to pure end 1, so a positive product means that a new end lies inside
  // the pure bar. With pure ends at 6 and 0, a = 5.5 gives 0.5 and b = 0.4 gives 0.4, both
  // shortened; a = 6.5 gives -0.5 and is not. Less than 0.001 is ignored.
  const bool shortened = (m_pure1.distanceTo(a) > 0.001 && u.dotProduct(m_pure1 - a) > kTol) ||
                         (m_pure2.distanceTo(b) > 0.001 && u.dotProduct(b - m_pure2) > kTol);
  if (!shortened) {
    m_realisation1 = p1;
    m_realisation2 = p2;
    // New ends that do not run the way the pure bar runs turn it round.
    if (!u.isCodirectionalTo(v)) std::swap(m_pure1, m_pure2);
    return;
  }
  if (shorterRequest == 0)
    shorterRequest = AfxMessageBox(KRV_COMBRIX_ARX_Interface::getStringFromResource(1064),
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES
                         ? 1
                         : 2;
  // Without a yes the bar keeps its old ends.
  if (shorterRequest != 1) return;
  // The pure end follows when the realised end moves by more than the stretch between them. From
  // 6.5 with the pure end at 6.0, a move to 5.5 takes the pure end along, while a move to 6.2
  // leaves it. The test needs the old realised end, so it must come before the assignment.
  if (m_realisation1.distanceTo(p1) > m_realisation1.distanceTo(m_pure1)) m_pure1 = p1;
  m_realisation1 = p1;
  if (m_realisation2.distanceTo(p2) > m_realisation2.distanceTo(m_pure2)) m_pure2 = p2;
  m_realisation2 = p2;
}

// Both ends move by half the difference, so the middle stays: from 6 to 5 each end comes in by
// 0.5. A longer length makes a negative and moves them out. The realised ends are left alone.
void KRV_COMBRIX_SteelbarRealisation::setLengthPure(double length)
{
  const double a = lengthPure() - length;
  const AcGeVector2d u = unit(m_pure2 - m_pure1);
  m_pure1 += u * (a / 2.0);
  m_pure2 -= u * (a / 2.0);
}

void KRV_COMBRIX_SteelbarRealisation::setLengthRealisation(double length)
{
  const double old = lengthRealisation();
  const double b = old - length;
  if (std::fabs(b) < kTol) return;
  const AcGeVector2d u = unit(m_realisation2 - m_realisation1);
  m_realisation1 += u * (b / 2.0);
  m_realisation2 -= u * (b / 2.0);
  // A shortened bar takes its realised ends as pure ends too, so that the pure bar does not stick
  // out; lengthening leaves the pure bar as it was.
  if (length < old) {
    m_pure1 = m_realisation1;
    m_pure2 = m_realisation2;
  }
}

// Slot k lies k times the grid from the definition line, slot 4 of a grid of 0.05 at 0.20. Only
// the first pure end is measured, so a bar that is askew can still pass.
bool KRV_COMBRIX_SteelbarRealisation::isOnSlot() const
{
  if (!getCarpet()) return false;
  const int k = carpetRealisation().getSlotOfBar(m_descriptor);
  return std::fabs(k * carpetRealisation().grid() - carpetDefinition().definitionLine().distanceTo(m_pure1)) <= 0.001;
}

void KRV_COMBRIX_SteelbarRealisation::moveBarToSlot()
{
  if (!getCarpet()) return;
  const int k = carpetRealisation().getSlotOfBar(m_descriptor);
  AcGePoint2d origin;
  AcGeVector2d direction;
  carpetDefinition().definitionLine(origin, direction);
  // The slot's line runs parallel to the definition line. Dropping all four ends onto it sets the
  // bar straight on the slot it is listed under; an askew bar gets shorter by this. Weight and
  // positions are not brought up to date here.
  const AcGeLine2d moved(origin + unit(carpetDefinition().rollDirection()) * (k * carpetRealisation().grid()),
                         direction);
  for (AcGePoint2d* p : {&m_realisation1, &m_realisation2, &m_pure1, &m_pure2}) *p = moved.closestPointTo(*p);
}

// ---- audit

void KRV_COMBRIX_SteelbarRealisation::deleteBar()
{
  std::vector<BarHolder> pieces;
  // The pieces are moved into a local list first, since deleting the descriptor can take this
  // object out of the realisation. After that call no member may be touched.
  pieces.swap(m_pieces);
  if (getCarpet()) carpetRealisation().deleteBarDescriptor(m_descriptor);
  for (BarHolder& holder : pieces)
    if (holder.isValid() && holder->owner()) holder->owner()->eraseBar(holder.get());
}

bool KRV_COMBRIX_SteelbarRealisation::hasFiniteEnds() const
{
  for (const AcGePoint2d* p : {&m_realisation1, &m_realisation2, &m_pure1, &m_pure2})
    if (!std::isfinite(p->x) || !std::isfinite(p->y)) return false;
  return true;
}

// Compares end by end, so the same bar stored the other way round is different. NaN in the same
// place in both counts as equal.
bool KRV_COMBRIX_SteelbarRealisation::sameEnds(const KRV_COMBRIX_SteelbarRealisation& other) const
{
  using krv::ombrix::sameValue;
  const AcGePoint2d* mine[] = {&m_realisation1, &m_realisation2, &m_pure1, &m_pure2};
  const AcGePoint2d* theirs[] = {&other.m_realisation1, &other.m_realisation2, &other.m_pure1, &other.m_pure2};
  for (int i = 0; i < 4; ++i)
    if (!sameValue(mine[i]->x, theirs[i]->x) || !sameValue(mine[i]->y, theirs[i]->y)) return false;
  return true;
}

namespace {
// Pure and realised bar run along the carpet's definition direction.
bool liesAlong(const KRV_COMBRIX_SteelbarRealisation& bar)
{
  AcGePoint2d pure1, pure2, realisation1, realisation2;
  bar.pointsPure(pure1, pure2);
  bar.pointsRealisation(realisation1, realisation2);
  const AcGeVector2d u = unit(pure1 - pure2), r = unit(realisation1 - realisation2);
  // Without a carpet the pure bar is its own measure, and the test is just whether the realised
  // bar runs along it.
  const AcGeVector2d dir = bar.getCarpet() ? bar.getCarpet()->getDefinition().definitionDirection() : u;
  const double tol = AcGeContext::gTol.equalVector();
  return parallel(u, r, tol) && parallel(u, dir, tol);
}
}  // namespace

// Checks in an order that matters: finite ends first, as the direction cannot be judged without
// them, then the direction, then the pieces.
Acad::ErrorStatus KRV_COMBRIX_SteelbarRealisation::audit(AcDbAuditInfo* info)
{
  using krv::ombrix::auditDefect;
  CString bar;
  bar.Format(L"bar %lu", m_descriptor + 100);
  if (!hasFiniteEnds()) {
    // Nothing else of it can be told: a repair deletes the whole bar, and
    // with it this object's place in the realisation.
    auditDefect(info, getCarpet(), bar + L" has an end that is not a finite number", L"finite ends", [this] {
      deleteBar();
      return CString(L"deleted");
    });
    // Left whether or not a repair was made, because after one the members belong to no bar or to
    // another.
    return Acad::eOk;
  }
  // Askew: put back onto its slot, unless the carpet places no slot where
  // its ends could be numbers or the bar would not lie along it there (a
  // direction whose digits its ends cannot follow).
  if (!liesAlong(*this)) {
    // The repair is tried on a copy, which has the same descriptor and so the same slot. The real
    // bar stays untouched, and if the trial fails a null repair tells auditDefect that nothing can
    // be done.
    KRV_COMBRIX_SteelbarRealisation moved(*this);
    moved.moveBarToSlot();
    auditDefect(info, getCarpet(), bar + L" askew", L"along the carpet",
                moved.hasFiniteEnds() && liesAlong(moved) ? std::function<CString()>([this] {
                  moveBarToSlot();
                  return CString(L"moved onto its slot");
                })
                                      : nullptr);
  }
  // Its pieces name it, each once.
  for (std::size_t i = 0; i < m_pieces.size(); ++i) {
    // Empty holders are skipped; they have no descriptor to compare, and two of them would look
    // like one piece held twice.
    if (!m_pieces[i].isValid()) continue;
    if (m_pieces[i]->descriptor() != m_descriptor) {
      CString value;
      value.Format(L"%s holds a piece of bar %lu", bar.GetString(), m_pieces[i]->descriptor() + 100);
      auditDefect(info, getCarpet(), value, L"pieces of the bar they lie in", [&] {
        m_pieces[i]->descriptor(m_descriptor);
        return CString(L"the piece named for it");
      });
    }
    for (std::size_t j = i + 1; j < m_pieces.size(); ++j) {
      if (m_pieces[j].get() != m_pieces[i].get()) continue;
      auditDefect(info, getCarpet(), bar + L" holds a piece twice", L"each piece once", [&] {
        // The erase moves the next piece into place j, so j steps back and the loop looks at that
        // place again. As j is at least i + 1, it cannot fall below zero.
        m_pieces.erase(m_pieces.begin() + static_cast<std::ptrdiff_t>(j--));
        return CString(L"the second let go");
      });
    }
  }
  return Acad::eOk;
}

// ---- defects

void KRV_COMBRIX_SteelbarRealisation::describeDefect() const
{
  if (!getCarpet()) return;
  plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
  const KRV_COMBRIX_Properties& properties = getProperties();
  const KRV_COMBRIX_Properties::InputUnit diameterUnit = properties.inputUnitForDiameters();
  const KRV_COMBRIX_Properties::InputUnit lengthUnit = properties.inputUnitForLengths();
  const CString diameterText = shortNumber(diameter());
  // Fewer decimals for larger factors, so the last digit stays at a thousandth of the base length:
  // a factor of 1 gives 3 digits, 100 gives 1 and 1000 gives 0. The 0.5 keeps the cast from
  // cutting a whole number down.
  int digits = 3 - static_cast<int>(std::ceil(std::log10(lengthUnit.factor)) + 0.5);
  // A factor above 1000 would give a negative count, which is no valid precision in the format
  // built below.
  if (digits < 0) digits = 0;
  CString format, lengthText;
  format.Format(L"%%.%df", digits);
  lengthText.Format(format, realisationAsSegment().length() * lengthUnit.factor);
  auto message = [](int id) { return KRV_COMBRIX_ARX_Interface::getStringFromResource(id); };
  auto printPart = [&](const CString& text) { acutPrintf(L" %ls", static_cast<const wchar_t*>(text)); };
  CString line;
  line.Format(message(1192), static_cast<const wchar_t*>(diameterText),
              static_cast<const wchar_t*>(diameterUnit.unit), static_cast<const wchar_t*>(lengthText),
              static_cast<const wchar_t*>(lengthUnit.unit));
  acutPrintf(L"\n%ls", static_cast<const wchar_t*>(line));
  bool defect = false;
  // A negative stored diameter marks the bar as invalid; the number without its sign goes into the
  // message.
  if (m_diameter < 0) {
    CString needed;
    needed.Format(message(1197), static_cast<const wchar_t*>(shortNumber(-m_diameter)),
                  static_cast<const wchar_t*>(diameterUnit.unit));
    printPart(needed);
    defect = true;
  }
  const KRV_COMBRIX_Carpet* carpet = getCarpet();
  const bool automatic = carpet->isAutomaticLaying();
  // The tolerance lets a bar of just the maximal length pass.
  if (realisationAsSegment().length() > properties.maxSteelbarLength(automatic) + kTol) {
    printPart(message(1187));
    defect = true;
  }
  // Belts and gaps are checked for carpets that are not laid automatically; an automatic one is
  // judged by diameter and length alone.
  if (!automatic) {
    const KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
    if (!definition.barConnected(m_realisation1, m_realisation2)) {
      printPart(message(1188));
      defect = true;
    }
    if (definition.barToNearToBelt(m_realisation1, m_realisation2)) {
      printPart(message(1189));
      defect = true;
    }
    // A bad gap is reported whatever was found before. Message 1185 is printed when neither the
    // gap nor an earlier check found a defect, so the line does not end without a verdict.
    if (!carpet->getRealisation().isGapBetweenBarsOk(m_descriptor))
      printPart(message(1205));
    else if (!defect)
      printPart(message(1185));
  } else if (!defect) {
    printPart(message(1185));
  }
}
