// The carpet realisation: its record, the bar list and slots, the audit of
// orphaned bars and the whole-carpet changes (mirroring, reversing, moving
// the start).
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "om_filing.h"

#include "db/dbaudit.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "ge/gegbl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/CarpetRealisation";
// Vectors no longer than this count as zero: they are not normalised and do not move the start.
constexpr double kTol = 2.220446049250313e-10;
// Upper limit for each count taken from a record, 16777216. It is tested before the entries are
// read, so that a damaged count does not start a huge loop.
constexpr std::uint32_t kMaxEntries = 1u << 24;
// A std::vector that grows copies its elements when their move constructor may throw and they can
// be copied. The assertion stops the build if a new member of the bar brings that about.
static_assert(std::is_nothrow_move_constructible_v<KRV_COMBRIX_SteelbarRealisation>,
              "a bar list grows by moving its bars");
}  // namespace

// Keeps the direction at length one, (3, 4) becoming (0.6, 0.8). A vector too short to have a
// direction is kept as given instead of being normalised.
KRV_COMBRIX_CarpetRealisation::KRV_COMBRIX_CarpetRealisation(const AcGeVector2d& rollDirection)
    : m_rollDirection(rollDirection.length() > kTol ? rollDirection.normal() : rollDirection)
{
}

// Hands the carpet on to everything held at this moment. Bars and labels that come later are not
// reached by it, which is why addBar and both read methods set the carpet on each new one
// themselves.
void KRV_COMBRIX_CarpetRealisation::setCarpet(KRV_COMBRIX_Carpet* carpet)
{
  KRV_CSubEntity::setCarpet(carpet);
  m_positionManagement.setCarpet(carpet);
  for (KRV_COMBRIX_SteelbarRealisation& bar : m_bars) bar.setCarpet(carpet);
  for (LabelSet& set : m_labelSets)
    for (auto& label : set.second) label.second.setCarpet(carpet);
}

// Stores a copy of the bar and returns its index as its descriptor; the caller's own bar keeps its
// old one. Missing slots are added empty: with 5 bars and 3 slots, adding to slot 7 gives
// descriptor 5, grows the layout to 8 slots and lists 5 in the last. Weight and positions are left
// to the caller.
unsigned long KRV_COMBRIX_CarpetRealisation::addBar(const KRV_COMBRIX_SteelbarRealisation& bar, std::uint32_t slot)
{
  const unsigned long descriptor = static_cast<unsigned long>(m_bars.size());
  m_bars.push_back(bar);
  m_bars.back().descriptor(descriptor);
  m_bars.back().setCarpet(getCarpet());
  if (m_rawLayout.size() <= slot) m_rawLayout.resize(slot + 1);
  m_rawLayout[slot].push_back(static_cast<std::uint32_t>(descriptor));
  return descriptor;
}

// Joins a piece to the bar at this place in the list. The descriptor may come from a record, so
// one beyond the list is answered with false and changes nothing.
bool KRV_COMBRIX_CarpetRealisation::reconnectBar(unsigned long descriptor,
                                                 const KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>& piece)
{
  if (descriptor >= m_bars.size()) return false;
  m_bars[descriptor].reconnect(piece);
  return true;
}

double KRV_COMBRIX_CarpetRealisation::diameterOfBar(int number) const
{
  // Bar numbers are descriptors plus 100, so number 103 is the bar at index 3. An invalid number
  // gives -1, which no real diameter can be.
  return validNumber(number) ? m_bars[static_cast<std::size_t>(number - 100)].diameter() : -1.0;
}

// Empties what was computed for the carpet. Spacing, roll direction, the staggering flag and the
// link to the carpet stay, so the realisation can be filled again.
void KRV_COMBRIX_CarpetRealisation::resetRealisation()
{
  m_rawLayout.clear();
  m_bars.clear();
  m_positionManagement.resetPositionManagement();
  m_labelSets.clear();
  m_drawnScales.clear();
  m_weight = 0.0;
  m_gaps.clear();
}

// Mirrors the roll direction and each bar, then arranges the labels anew, as their old places no
// longer fit. Only the first remaining label set is kept, and its scale is the one the labels are
// arranged for.
void KRV_COMBRIX_CarpetRealisation::mirrorXDirections()
{
  m_rollDirection.x = -m_rollDirection.x;
  for (KRV_COMBRIX_SteelbarRealisation& bar : m_bars) bar.mirrorXDirections();
  dropDrawnLabelSets();
  // Needed before the resize: on an empty list that would create a set of scale 0.
  if (m_labelSets.empty()) return;
  m_labelSets.resize(1);
  arrangeLabels(m_labelSets.front().first);
}

// The slots are counted along the roll direction, so turning it round also turns their order: of 5
// slots, slot 1 becomes slot 3. The bars and their descriptors are not touched.
void KRV_COMBRIX_CarpetRealisation::swapRollDirection()
{
  m_rollDirection = -m_rollDirection;
  std::reverse(m_rawLayout.begin(), m_rawLayout.end());
}

// Gives the smallest and largest position of the bars' anchorage ends, measured by the carpet's
// definition. Without bars, a carpet or a measurable end both arguments keep their values, so the
// caller must set them beforehand.
void KRV_COMBRIX_CarpetRealisation::calculateBarEdges(double& smallest, double& largest) const
{
  if (m_bars.empty() || !getCarpet()) return;
  const KRV_COMBRIX_CarpetDefinition& definition = getCarpet()->getDefinition();
  double lo = std::numeric_limits<double>::max(), hi = -std::numeric_limits<double>::max();
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) {
    AcGePoint2d a, b;
    bar.pointsAnchorage(a, b);
    for (const AcGePoint2d& p : {a, b}) {
      const double x = definition.pointToRelPos(p);
      // The order of the arguments matters: when x is no number the comparison is false and
      // std::min returns its first argument, so lo keeps its value. The same holds for hi.
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  }
  // No end measures along the line (each is no number): nothing to give.
  if (lo > hi) return;
  smallest = lo;
  largest = hi;
}

// The bars are counted where the carpet's audit reports them.
Acad::ErrorStatus KRV_COMBRIX_CarpetRealisation::auditOrphanedBars(std::set<KRV_COMBRIX_SteelbarRealisation*>& orphans,
                                                                   AcDbAuditInfo*)
{
  // The set receives addresses of bars inside the list. They hold only until the list grows or
  // loses a bar.
  for (KRV_COMBRIX_SteelbarRealisation& bar : m_bars)
    if (bar.numberOfContainedBars() == 0) orphans.insert(&bar);
  return Acad::eOk;
}

void KRV_COMBRIX_CarpetRealisation::checkOwners(const std::set<const KRV_COMBRIX_Reinforcement*>&,
                                                const std::set<KRV_COMBRIX_Steelbar*>& pieces) const
{
  // A set of plain pointers does not convert to a set of pointers to const, so the copy is made
  // once here and serves every bar.
  const std::set<const KRV_COMBRIX_Steelbar*> held(pieces.begin(), pieces.end());
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) bar.checkBars(held);
}

// Drops the slots that the moved start has passed over. Only the layout shrinks; the bar list
// keeps its order, so the descriptors in the remaining slots stay valid.
void KRV_COMBRIX_CarpetRealisation::startOfCarpetChanged(const AcGeVector2d& shift)
{
  if (shift.length() < kTol || m_grid <= 0.0) return;
  // Rounds to the nearest whole slot. With a spacing of 0.15 a shift of 0.32 gives 2, while a
  // shift of 0.07 gives 0 and changes nothing.
  const std::size_t k = static_cast<std::size_t>(shift.length() / m_grid + 0.5);
  if (k == 0) return;
  // The limit keeps the end of the range inside the layout: a shift of 9 slots on a layout of 4
  // empties it.
  m_rawLayout.erase(m_rawLayout.begin(), m_rawLayout.begin() + static_cast<std::ptrdiff_t>(std::min(k, m_rawLayout.size())));
  adjustWeight();
}

// Measures from the definition line to the last slot, taking the first anchorage end of the first
// bar there. Without slots or a carpet the length is 0.
double KRV_COMBRIX_CarpetRealisation::getRealCarpetLength() const
{
  if (m_rawLayout.empty() || !getCarpet()) return 0.0;
  const KRV_COMBRIX_CarpetDefinition& definition = getCarpet()->getDefinition();
  const AcGeLine2d line = definition.definitionLine();
  const std::vector<std::uint32_t>& last = m_rawLayout.back();
  AcGePoint2d p;
  // The last slot may be empty, or list a descriptor that has no bar; both cases fall back to the
  // grid.
  if (!last.empty() && last.front() < m_bars.size()) {
    AcGePoint2d b;
    m_bars[last.front()].pointsAnchorage(p, b);
  } else {
    // Slot 0 lies at the start itself, so the last of 11 slots at a spacing of 0.15 is 10 steps
    // away, at 1.5.
    p = definition.pointOnLeftEdge() + definition.rollDirection() * (double(m_rawLayout.size() - 1) * m_grid);
  }
  return line.distanceTo(p);
}

// ---- record

void KRV_COMBRIX_CarpetRealisation::dwgOutFields(AcDbDwgFiler* filer) const
{
  // The order of these items is the format: the DWG reader takes them back one by one, with
  // nothing to tell them apart. A new item belongs at the end, behind a version test in both
  // readers.
  check(filer->writeDouble(m_grid), kSrc, __LINE__);
  check(filer->writeInt32(static_cast<Adesk::Int32>(m_bars.size())), kSrc, __LINE__);
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) bar.dwgOutFields(filer);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_rawLayout.size())), kSrc, __LINE__);
  for (const auto& slot : m_rawLayout) {
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(slot.size())), kSrc, __LINE__);
    for (std::uint32_t d : slot) check(filer->writeUInt32(d), kSrc, __LINE__);
  }
  m_positionManagement.dwgOutFields(filer);
  // Must count exactly the sets that the loop below does not skip, or the reader would take the
  // weight for a set's scale or the reverse.
  check(filer->writeUInt32(filedLabelSetCount()), kSrc, __LINE__);
  for (const LabelSet& set : m_labelSets) {
    if (!isFiled(set)) continue;
    check(filer->writeDouble(set.first), kSrc, __LINE__);
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(set.second.size())), kSrc, __LINE__);
    // The key of a label is not filed; the readers form it again from the label's position.
    for (const auto& label : set.second) label.second.dwgOutFields(filer);
  }
  check(filer->writeDouble(m_weight), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_rollDirection), kSrc, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_gaps.size())), kSrc, __LINE__);
  for (std::uint32_t gap : m_gaps) check(filer->writeUInt32(gap), kSrc, __LINE__);
  check(filer->writeBoolean(m_staggeringIsOffset ? 1 : 0), kSrc, __LINE__);
}

void KRV_COMBRIX_CarpetRealisation::dwgInFields(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  auto ok = [&]() { return filer->filerStatus() == Acad::eOk; };
  auto tooMany = [&](std::uint32_t n) {
    if (n <= kMaxEntries) return false;
    krv::ombrix::failRead(filer, L"a count beyond what a record holds");
    return true;
  };
  m_grid = in.real(__LINE__);
  // A negative count turns into a very large one through the cast, -1 into 4294967295, so the
  // single upper limit refuses it as well.
  const std::uint32_t n = static_cast<std::uint32_t>(in.int32(__LINE__));
  m_bars.clear();
  if (tooMany(n)) return;
  // Bar by bar: a count the record cannot hold ends with its items.
  if (!krv::base::readEntries(filer, m_bars, n, [&](KRV_COMBRIX_SteelbarRealisation& bar) {
        // The bar is new and was not reached by setCarpet, so it gets its carpet before it reads
        // its fields.
        bar.setCarpet(getCarpet());
        bar.dwgInFields(filer, version);
      }))
    return;
  m_rawLayout.clear();
  const std::uint32_t slots = in.uint32(__LINE__);
  if (tooMany(slots)) return;
  // The filer's status is asked on each round, so a record that breaks off ends the loop instead
  // of running through the rest of the count.
  for (std::uint32_t s = 0; s < slots && ok(); ++s) {
    const std::uint32_t k = in.uint32(__LINE__);
    if (tooMany(k)) return;
    std::vector<std::uint32_t> slot;
    // A count the rest of the record can hold sizes the slot at once.
    krv::base::reserveHeld(filer, slot, k);
    for (std::uint32_t i = 0; i < k && ok(); ++i) slot.push_back(in.uint32(__LINE__));
    m_rawLayout.push_back(std::move(slot));
  }
  m_positionManagement.dwgInFields(filer, version);
  // The drawn scales go together with the sets, since only filed sets come back from a record.
  m_labelSets.clear();
  m_drawnScales.clear();
  const std::uint32_t sets = in.uint32(__LINE__);
  if (tooMany(sets)) return;
  for (std::uint32_t s = 0; s < sets && ok(); ++s) {
    LabelSet set;
    set.first = in.real(__LINE__);
    const std::uint32_t c = in.uint32(__LINE__);
    if (tooMany(c)) return;
    for (std::uint32_t i = 0; i < c && ok(); ++i) {
      KRV_COMBRIX_PositionLabel label;
      label.setCarpet(getCarpet());
      label.dwgInFields(filer, version);
      set.second.emplace(label.position(), std::move(label));
    }
    m_labelSets.push_back(std::move(set));
  }
  // Brings the sets into ascending order of scale whatever their order in the record, so the first
  // one has the smallest scale.
  m_labelSets.sort([](const LabelSet& a, const LabelSet& b) { return a.first < b.first; });
  m_weight = in.real(__LINE__);
  check(AcGeDwgIO::inFields(filer, m_rollDirection), kSrc, __LINE__);
  m_gaps.clear();
  // Records up to version 5 hold no gaps. The clearing stands before the test, so none are left
  // over from an earlier state.
  if (version > 5) {
    const std::uint32_t g = in.uint32(__LINE__);
    if (tooMany(g)) return;
    for (std::uint32_t i = 0; i < g && ok(); ++i) m_gaps.insert(in.uint32(__LINE__));
  }
  // Older records do not file the flag, and it then keeps the value it had.
  if (version >= 17) m_staggeringIsOffset = in.boolean(__LINE__);
}

void KRV_COMBRIX_CarpetRealisation::dxfOutFields(AcDbDxfFiler* filer) const
{
  check(filer->writeDouble(AcDb::kDxfReal, m_grid), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_bars.size())), kSrc, __LINE__);
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) bar.dxfOutFields(filer);
  // These whole numbers go out under the group of reals, and dxfInFields asks for them under that
  // same group; the two can only be changed together.
  check(filer->writeUInt32(AcDb::kDxfReal, static_cast<Adesk::UInt32>(m_rawLayout.size())), kSrc, __LINE__);
  for (const auto& slot : m_rawLayout) {
    check(filer->writeUInt32(AcDb::kDxfReal, static_cast<Adesk::UInt32>(slot.size())), kSrc, __LINE__);
    for (std::uint32_t d : slot) check(filer->writeUInt32(AcDb::kDxfReal, d), kSrc, __LINE__);
  }
  m_positionManagement.dxfOutFields(filer);
  check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(filedLabelSetCount())), kSrc, __LINE__);
  for (const LabelSet& set : m_labelSets) {
    if (!isFiled(set)) continue;
    check(filer->writeDouble(AcDb::kDxfReal, set.first), kSrc, __LINE__);
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(set.second.size())), kSrc, __LINE__);
    for (const auto& label : set.second) label.second.dxfOutFields(filer);
  }
  check(filer->writeDouble(AcDb::kDxfReal, m_weight), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_rollDirection), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_gaps.size())), kSrc, __LINE__);
  for (std::uint32_t gap : m_gaps) check(filer->writeUInt32(AcDb::kDxfInt32, gap), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_staggeringIsOffset ? 1 : 0), kSrc, __LINE__);
}

void KRV_COMBRIX_CarpetRealisation::dxfInFields(AcDbDxfFiler* filer, int version)
{
  // Follows the order of dxfOutFields. The loops run through entries, which is told the group each
  // entry begins with, in place of the status test the DWG reader makes on each round.
  krv::ombrix::DxfItems in(filer, kSrc);
  auto tooMany = [&](std::uint32_t n) {
    if (n <= kMaxEntries) return false;
    krv::ombrix::failRead(filer, L"a count beyond what a record holds");
    return true;
  };
  m_grid = in.real(AcDb::kDxfReal, __LINE__);
  const std::uint32_t n = in.uint32(AcDb::kDxfInt32, __LINE__);
  m_bars.clear();
  if (tooMany(n)) return;
  // Bar by bar, each beginning with its descriptor: a count the record
  // cannot hold refuses it.
  if (!in.entries(n, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
        m_bars.emplace_back();
        m_bars.back().setCarpet(getCarpet());
        m_bars.back().dxfInFields(filer, version);
      }))
    return;
  m_rawLayout.clear();
  // The layout's counts and descriptors are filed under the group of reals.
  const std::uint32_t slots = in.uint32(AcDb::kDxfReal, __LINE__);
  if (tooMany(slots)) return;
  if (!in.entries(slots, AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
        const std::uint32_t k = in.uint32(AcDb::kDxfReal, __LINE__);
        // Leaves only the lambda, not the method; the refusal itself goes to the filer through
        // failRead.
        if (tooMany(k)) return;
        std::vector<std::uint32_t> slot;
        in.entries(k, AcDb::kDxfReal, __LINE__,
                   [&](Adesk::Int64) { slot.push_back(in.uint32(AcDb::kDxfReal, __LINE__)); });
        m_rawLayout.push_back(std::move(slot));
      }))
    return;
  m_positionManagement.dxfInFields(filer, version);
  m_labelSets.clear();
  m_drawnScales.clear();
  const std::int32_t sets = in.int32(AcDb::kDxfInt32, __LINE__);
  // The sign is tested first because the cast would make a negative count a huge one; such a count
  // goes on to entries as it is.
  if (sets > 0 && tooMany(static_cast<std::uint32_t>(sets))) return;
  // A set begins with its scale, a label with its insertion point.
  if (!in.entries(sets, AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
        LabelSet set;
        set.first = in.real(AcDb::kDxfReal, __LINE__);
        const std::uint32_t c = in.uint32(AcDb::kDxfInt32, __LINE__);
        if (tooMany(c)) return;
        in.entries(c, krv::ombrix::kPointGroup, __LINE__, [&](Adesk::Int64) {
          KRV_COMBRIX_PositionLabel label;
          label.setCarpet(getCarpet());
          label.dxfInFields(filer, version);
          // std::move is only a cast here, so the position is still read from an intact label
          // before its contents move into the set.
          set.second.emplace(label.position(), std::move(label));
        });
        m_labelSets.push_back(std::move(set));
      }))
    return;
  m_labelSets.sort([](const LabelSet& a, const LabelSet& b) { return a.first < b.first; });
  m_weight = in.real(AcDb::kDxfReal, __LINE__);
  krv::ombrix::DxfGeometry(filer, kSrc).vector2d(m_rollDirection, __LINE__);
  m_gaps.clear();
  if (version > 5) {
    const std::uint32_t g = in.uint32(AcDb::kDxfInt32, __LINE__);
    if (tooMany(g)) return;
    if (!in.entries(g, AcDb::kDxfInt32, __LINE__,
                    [&](Adesk::Int64) { m_gaps.insert(in.uint32(AcDb::kDxfInt32, __LINE__)); }))
      return;
  }
  if (version >= 17) m_staggeringIsOffset = in.boolean(AcDb::kDxfBool, __LINE__);
}
