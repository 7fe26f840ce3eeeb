// The carpet's positions: bookkeeping of bar entries, their listing in the
// reinforcement module's position manager, weights and the inline record.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_PositionManagement.h"
#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_Properties.h"
#include "SmartAssert.h"
#include "om_filing.h"
#include "om_weights.h"

#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "krvostream.h"

#include <cmath>
#include <list>
#include <utility>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/PositionManagement";
// Slack for comparing diameters, and for the lengths of listed positions. Carpet positions compare
// lengths with 0.01 instead, see equalPosition.
constexpr double kTol = 2.220446049250313e-10;
// 16,777,216. The readers hold both the number of positions and the number of bar entries of one
// position against it before they loop, so a damaged count ends the read instead of driving the
// loop.
constexpr std::uint32_t kMaxEntries = 1u << 24;
// One metre of belt, kg.
constexpr double kBeltWeightPerMeter = 0.222;

// Decides whether a bar belongs to a position: the diameters must agree but for rounding noise,
// the lengths only to about a centimetre. 3.50 m and 3.505 m are one position, 3.50 m and 3.52 m
// are two.
bool equalPosition(const KRV_COMBRIX_PositionManagement::Position& p, double diameter, double length)
{
  return std::fabs(p.m_diameter - diameter) <= kTol && std::fabs(p.m_length - length) <= 0.01;
}
}  // namespace

// ---- positions listed in the reinforcement module

bool KRV_COMBRIX_PositionManagement::PositionsForB::operator==(const KRV_CAssvBars& other) const
{
  // The cast to a pointer yields null for another kind of KRV_CAssvBars, which then compares as
  // unequal instead of throwing. Bar count and label play no part in equality.
  const auto* b = dynamic_cast<const PositionsForB*>(&other);
  return b && std::fabs(m_diameter - b->m_diameter) <= kTol && std::fabs(m_length - b->m_length) <= kTol &&
         m_stliMaterial == b->m_stliMaterial;
}

// The same test as operator==, made against loose values, so no object has to be built for the
// question. Both must change together.
bool KRV_COMBRIX_PositionManagement::PositionsForB::isCompatible(double diameter, double length,
                                                                const CString& material) const
{
  return std::fabs(m_diameter - diameter) <= kTol && std::fabs(m_length - length) <= kTol && m_stliMaterial == material;
}

int KRV_COMBRIX_PositionManagement::PositionsForB::printInfo(int, std::set<CString*>&) const
{
  CString line;
  line.Format(L"\tL\u00e4nge : %.2f m\tDurchmesser : %.0f mm\n", m_length, m_diameter);
  krvBeep << static_cast<const wchar_t*>(line) << kKrvOut;
  return 1;
}

std::list<CString> KRV_COMBRIX_PositionManagement::PositionsForB::formatForSTLI(double count, const CString&,
                                                                               bool withBendingLine, bool codeA1)
{
  std::list<CString> lines;
  CString first;
  // Format takes variable arguments, so the strings are cast to plain pointers and the count is
  // cut to an int to fit %d: a count of 7.9 is printed as 7.
  first.Format(L"P %s %d  %.1f %.3f  %s '%s' %.1f \n", static_cast<const wchar_t*>(m_bLabel), static_cast<int>(count),
               m_diameter, m_length, L" - ", static_cast<const wchar_t*>(m_stliMaterial), 0.0);
  lines.push_back(first);
  if (withBendingLine) {
    CString second;
    // Only the first field depends on codeA1. The length fills the first of the five number
    // fields; the other four stay 0.0000.
    second.Format(L"BGFM  %s  %s %s %.4f %.4f %.4f %.4f %.4f\n", codeA1 ? L"A1" : L"00", L"---", L"0.0", m_length,
                  0.0, 0.0, 0.0, 0.0);
    lines.push_back(second);
  }
  return lines;
}

// m_listed is left out on purpose of the copied members: addSelf registers one object by its
// address, and a copy at another address has not been registered.
KRV_COMBRIX_PositionManagement::PositionsForB::PositionsForB(const PositionsForB& other)
    : KRV_CAssvBars(other),
      m_carpetPosition(other.m_carpetPosition),
      m_barCount(other.m_barCount),
      m_diameter(other.m_diameter),
      m_length(other.m_length),
      m_bLabel(other.m_bLabel),
      m_stliMaterial(other.m_stliMaterial)
{
}

KRV_COMBRIX_PositionManagement::PositionsForB& KRV_COMBRIX_PositionManagement::PositionsForB::operator=(
    const PositionsForB& other)
{
  // m_listed stays as it was, because assigning new values neither lists this object nor takes it
  // out of the list.
  m_carpetPosition = other.m_carpetPosition;
  m_barCount = other.m_barCount;
  m_diameter = other.m_diameter;
  m_length = other.m_length;
  m_bLabel = other.m_bLabel;
  m_stliMaterial = other.m_stliMaterial;
  return *this;
}

void KRV_COMBRIX_PositionManagement::PositionsForB::addSelf(const CString& label)
{
  // A listed position is not added twice. A second call with another label therefore changes
  // nothing; removeSelf has to come first.
  if (m_listed) return;
  addToPM(this, label);
  m_listed = true;
}

void KRV_COMBRIX_PositionManagement::PositionsForB::removeSelf()
{
  // Makes the call harmless for a position that is not listed, so makeBPosition,
  // retractBPositions, compact and the deleter can all call it without asking first.
  if (!m_listed) return;
  m_listed = false;
  // Once the drawing's position manager has gone with its drawing, nothing
  // holds the position any more; asking for the manager would make a new one.
  if (KRV_CPM<KRV_CAssvBars>::existing()) removeFromPM(this);
}

namespace {
// The deleter of a shared listed position: the manager must not keep it.
void releaseBPosition(KRV_COMBRIX_PositionManagement::PositionsForB* b)
{
  b->removeSelf();
  delete b;
}

bool equalRecords(const KRV_COMBRIX_PositionManagement::Position& a, const KRV_COMBRIX_PositionManagement::Position& b)
{
  // A number of -1 matches any number. Otherwise two records of the same size stay apart: numbers
  // 2 and 5 with 12 mm and 3.50 m are different, -1 and 5 with that size are equal.
  return (a.m_number == b.m_number || a.m_number == -1 || b.m_number == -1) &&
         equalPosition(a, b.m_diameter, b.m_length);
}

// Numbers run 1..n, so the next is n + 1. A record that gives two
// positions one number keeps the later one, and its numbers then leave
// n + 1 to a position that stands: a new one takes the first number none
// holds instead of replacing that position and its bars.
int freeNumber(const std::map<int, KRV_COMBRIX_PositionManagement::Position>& positions)
{
  // With the numbers 1, 2 and 4 the first try is 3 + 1 = 4, which is taken; the walk from 1 then
  // stops at the gap and gives 3. Starting at lower_bound(1) skips zero and negative numbers.
  int number = static_cast<int>(positions.size()) + 1;
  if (!positions.count(number)) return number;
  number = 1;
  for (auto it = positions.lower_bound(1); it != positions.end() && it->first == number; ++it) ++number;
  return number;
}

bool holdsDescriptor(const KRV_COMBRIX_PositionManagement::Position& p, unsigned long descriptor)
{
  // Entries are ordered by descriptor and then by sub-descriptor, so the search for (descriptor,
  // 0) lands on the first entry of that descriptor whatever its sub-descriptor. With (5, 1) and
  // (7, 3), looking for 7 finds (7, 3).
  auto it = p.m_bars.lower_bound({descriptor, 0ul});
  return it != p.m_bars.end() && it->first == descriptor;
}

}  // namespace

// Builds the listed counterpart of a position and puts it in m_positionsForB, but does not list
// it; the caller does that with addSelf. The map owns the object, and the returned pointer holds
// only until its slot is replaced or erased.
KRV_COMBRIX_PositionManagement::PositionsForB* KRV_COMBRIX_PositionManagement::makeBPosition(const Position& position)
{
  BPosition b(new PositionsForB(position.m_number, static_cast<int>(position.m_bars.size()), position.m_diameter,
                                position.m_length),
              releaseBPosition);
  // Without a carpet the steel material keeps the value the constructor gave it.
  if (getCarpet()) b->setSTLIMaterial(getCarpet()->BSteelMaterial());
  // The index operator makes an empty slot for a number not seen before, hence the null test
  // below. The old listing is removed by hand because its deleter runs only when the last shared
  // holder lets go.
  BPosition& slot = m_positionsForB[position.m_number];
  // An earlier listing of the same position goes out of the list first.
  if (slot) slot->removeSelf();
  slot = b;
  return b.get();
}

// Lists again those positions that already carry a label, each under that label. Unlabelled ones
// are left to updatePositionsInB.
void KRV_COMBRIX_PositionManagement::transferExistingPositionsToB()
{
  for (const auto& entry : m_positions)
    if (!entry.second.m_bLabel.IsEmpty()) makeBPosition(entry.second)->addSelf(entry.second.m_bLabel);
}

// Lists every position afresh and overwrites the labels they had. To keep existing labels, use
// transferExistingPositionsToB and updatePositionsInB instead.
void KRV_COMBRIX_PositionManagement::transferPositionsToB()
{
  for (auto& entry : m_positions) {
    PositionsForB* b = makeBPosition(entry.second);
    b->addSelf(CString());
    // Read only after addSelf, so that m_bLabel holds the label the position has once it is
    // listed.
    entry.second.m_bLabel = b->getLabel();
  }
}

// Lists just the positions without a label. Labelled ones are passed over, so labels already given
// do not change.
void KRV_COMBRIX_PositionManagement::updatePositionsInB()
{
  for (auto& entry : m_positions) {
    if (!entry.second.m_bLabel.IsEmpty()) continue;
    PositionsForB* b = makeBPosition(entry.second);
    b->addSelf(CString());
    entry.second.m_bLabel = b->getLabel();
  }
}

void KRV_COMBRIX_PositionManagement::retractBPositions()
{
  // Taken out of the list before the map is cleared, since another holder of the shared pointer
  // would delay the deleter. The labels in m_positions remain, and transferExistingPositionsToB
  // can list the positions under them again.
  for (auto& entry : m_positionsForB) entry.second->removeSelf();
  m_positionsForB.clear();
}

// Copies the labels of the listed positions back, as they may differ by now from those in
// m_positions. Both writers call it first. It is const because they are, yet it changes m_bLabel.
void KRV_COMBRIX_PositionManagement::syncPosToBPos() const
{
  for (const auto& entry : m_positionsForB) {
    auto it = m_positions.find(entry.first);
    if (it != m_positions.end()) it->second.m_bLabel = entry.second->getLabel();
  }
}

// Gives the text shown for a position: the label of its listed counterpart if there is one that is
// not empty, else its number. A number that no position has is printed as it stands, so an unknown
// 9 gives "9".
CString KRV_COMBRIX_PositionManagement::formatPosition(int position) const
{
  const auto b = m_positionsForB.find(position);
  if (b != m_positionsForB.end() && !b->second->getLabel().IsEmpty()) return b->second->getLabel();
  const auto it = m_positions.find(position);
  CString text;
  text.Format(L"%d", it == m_positions.end() ? position : it->second.m_number);
  return text;
}

double KRV_COMBRIX_PositionManagement::roundLength(double length) { return std::trunc(length * 100.0 + 0.5) / 100.0; }

// Rounds the length asked for as addPosition rounds the stored one, then takes the lowest number
// that fits. Returns -1 when none does.
int KRV_COMBRIX_PositionManagement::getPosition(double diameter, double length) const
{
  const double rounded = roundLength(length);
  for (const auto& entry : m_positions)
    if (equalPosition(entry.second, diameter, rounded)) return entry.first;
  return -1;
}

// Files a bar under the position of its size, making that position if needed, and returns its
// number. The entries form a set, so the same descriptor and sub-descriptor pair counts once
// however often it is added.
int KRV_COMBRIX_PositionManagement::addPosition(double diameter, double length, unsigned long descriptor,
                                                unsigned long subDescriptor)
{
  const int found = getPosition(diameter, length);
  if (found >= 0) {
    m_positions[found].m_bars.insert({descriptor, subDescriptor});
    return found;
  }
  Position position;
  position.m_number = freeNumber(m_positions);
  position.m_diameter = diameter;
  position.m_length = roundLength(length);
  position.m_bars.insert({descriptor, subDescriptor});
  m_positions[position.m_number] = position;
  return position.m_number;
}

// Gives a new size to the first position that holds the descriptor with sub-descriptor 0. The size
// belongs to the position, so it changes for all bars in it. Entries with another sub-descriptor
// are not looked for.
void KRV_COMBRIX_PositionManagement::changePosition(double diameter, double length, unsigned long descriptor)
{
  for (auto& entry : m_positions)
    if (entry.second.m_bars.count({descriptor, 0ul})) {
      entry.second.m_diameter = diameter;
      entry.second.m_length = roundLength(length);
      return;
    }
}

// Keeps the numbers free of gaps by moving the highest position into the hole. Of 1 to 5, removing
// 2 turns 5 into 2 and returns 5, so that the caller can change its own references from 5 to 2. A
// return of -1 means that nothing moved: the number was unknown or was the highest itself.
int KRV_COMBRIX_PositionManagement::removePosition(int position)
{
  const auto it = m_positions.find(position);
  if (it == m_positions.end()) return -1;
  // Read before the erase, which could take away this very entry.
  const int highest = m_positions.rbegin()->first;
  auto listed = m_positionsForB.find(position);
  if (listed != m_positionsForB.end()) {
    listed->second->removeSelf();
    m_positionsForB.erase(listed);
  }
  m_positions.erase(it);
  if (position == highest) return -1;
  // A copy, since the erase below destroys the entry it comes from.
  Position moved = m_positions.at(highest);
  m_positions.erase(highest);
  moved.m_number = position;
  m_positions[position] = moved;
  auto b = m_positionsForB.find(highest);
  if (b != m_positionsForB.end()) {
    // This second holder keeps the listed position alive across the erase. Without it the deleter
    // could run there and take the position out of the list.
    BPosition kept = b->second;
    m_positionsForB.erase(b);
    kept->setOMBRIXPos(position);
    m_positionsForB[position] = kept;
  }
  return highest;
}

// Renumbers the positions from 1 by ascending length and merges records that equalRecords finds
// equal. Returns (old, new) pairs for the caller's references. Lengths 5.00, 3.00 and 4.00 under
// 1, 2 and 3 give (2, 1), (3, 2) and (1, 3).
std::vector<std::pair<int, int>> KRV_COMBRIX_PositionManagement::compact()
{
  std::list<Position> work;
  for (const auto& entry : m_positions) work.push_back(entry.second);
  // The sort is stable, so positions of equal length keep the order of their old numbers.
  work.sort([](const Position& a, const Position& b) { return a.m_length < b.m_length; });
  std::vector<std::pair<int, int>> renumbered;
  std::vector<Position> kept;
  while (!work.empty()) {
    Position c = work.front();
    work.pop_front();
    for (auto it = work.begin(); it != work.end();) {
      if (!equalRecords(*it, c)) {
        ++it;
        continue;
      }
      c.m_bars.insert(it->m_bars.begin(), it->m_bars.end());
      // The number c will have: it is appended to kept only after this loop, so its place is the
      // present size plus one.
      renumbered.emplace_back(it->m_number, static_cast<int>(kept.size()) + 1);
      it = work.erase(it);
    }
    kept.push_back(c);
  }
  m_positions.clear();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    // The pair must be noted before the next line overwrites the old number.
    renumbered.emplace_back(kept[i].m_number, number);
    kept[i].m_number = number;
    m_positions[number] = kept[i];
  }
  // The listed positions follow their positions, so that the next write
  // keeps each label with its own position. The renumbering of the kept
  // positions comes last and is taken first; a position merged into
  // another is let go.
  std::map<int, BPosition> rekeyed;
  for (auto pair = renumbered.rbegin(); pair != renumbered.rend(); ++pair) {
    const auto b = m_positionsForB.find(pair->first);
    if (b == m_positionsForB.end() || !b->second) continue;
    BPosition listed = b->second;
    // The emptied slot marks this listing as dealt with. A later pair with the same old number
    // skips it, and the closing loop unlists only those that no pair named.
    b->second.reset();
    if (rekeyed.count(pair->second)) {
      listed->removeSelf();
      continue;
    }
    listed->setOMBRIXPos(pair->second);
    rekeyed[pair->second] = listed;
  }
  for (auto& entry : m_positionsForB)
    if (entry.second) entry.second->removeSelf();
  m_positionsForB.swap(rekeyed);
  return renumbered;
}

// Finds the lowest-numbered position with an entry of this descriptor, whatever the
// sub-descriptor, or -1.
int KRV_COMBRIX_PositionManagement::findPositionOfBar(unsigned long descriptor) const
{
  for (const auto& entry : m_positions)
    if (holdsDescriptor(entry.second, descriptor)) return entry.first;
  return -1;
}

// Counts all bars of the position the descriptor belongs to, not just its own. If that position
// holds (7, 0), (8, 0) and (9, 0), the answer for 7 is 3.
int KRV_COMBRIX_PositionManagement::numberOfBarsForDescriptor(unsigned long descriptor) const
{
  const int number = findPositionOfBar(descriptor);
  return number < 0 ? 0 : static_cast<int>(m_positions.at(number).m_bars.size());
}

int KRV_COMBRIX_PositionManagement::numberOfBarsForPosition(int position) const
{
  const auto it = m_positions.find(position);
  return it == m_positions.end() ? 0 : static_cast<int>(it->second.m_bars.size());
}

void KRV_COMBRIX_PositionManagement::getPositionParameters(int position, double& diameter, double& length) const
{
  const auto it = m_positions.find(position);
  // An unknown position leaves both outputs untouched, so the caller has to give them values
  // beforehand.
  if (it == m_positions.end()) return;
  diameter = it->second.m_diameter;
  length = it->second.m_length;
}

// Takes the descriptor out of all positions. One that loses its last bar stays, with its number
// and size; removePosition is what drops it.
void KRV_COMBRIX_PositionManagement::removeDescriptor(unsigned long descriptor)
{
  for (auto& entry : m_positions) {
    std::set<BarEntry>& bars = entry.second.m_bars;
    // When the entry with sub-descriptor 0 was there, the rest of this position is not searched.
    // Only without it are the entries walked for other sub-descriptors.
    if (bars.erase({descriptor, 0ul})) continue;
    for (auto it = bars.begin(); it != bars.end();) it = it->first == descriptor ? bars.erase(it) : std::next(it);
  }
}

void KRV_COMBRIX_PositionManagement::exchangeDescriptor(unsigned long from, unsigned long to)
{
  for (auto& entry : m_positions) {
    std::set<BarEntry>& bars = entry.second.m_bars;
    if (bars.erase({from, 0ul})) {
      bars.insert({to, 0ul});
      continue;
    }
    // Entries of a set cannot be altered in place, so they are erased and collected here with the
    // new descriptor, then inserted after the walk. Exchanging 7 for 9 turns (7, 1) and (7, 2)
    // into (9, 1) and (9, 2).
    std::set<BarEntry> exchanged;
    for (auto it = bars.begin(); it != bars.end();) {
      if (it->first == from) {
        exchanged.insert({to, it->second});
        it = bars.erase(it);
      } else {
        ++it;
      }
    }
    bars.insert(exchanged.begin(), exchanged.end());
  }
}

// Groups the descriptors of bars with one diameter whose lengths lie close together. The longest
// bar left leads a group and takes the shorter ones within the blocking length of its diameter.
// With 0.5, lengths 6.0, 5.8 and 5.4 group the first two: 5.4 is measured against 6.0, not against
// 5.8.
std::vector<std::set<unsigned long>> KRV_COMBRIX_PositionManagement::findBlockingCandidates(
    const std::vector<std::pair<double, double>>& blockingLengths) const
{
  std::list<Position> sorted;
  for (const auto& entry : m_positions) sorted.push_back(entry.second);
  // std::list::sort is stable: equal lengths keep ascending numbers.
  sorted.sort([](const Position& a, const Position& b) { return a.m_length > b.m_length; });
  std::vector<std::set<unsigned long>> groups;
  for (auto p = sorted.begin(); p != sorted.end(); ++p) {
    // A diameter without an entry keeps 0.0, and then only equal lengths are grouped. The first
    // matching entry counts.
    double blocking = 0.0;
    for (const auto& pair : blockingLengths)
      if (std::fabs(pair.first - p->m_diameter) < kTol) {
        blocking = pair.second;
        break;
      }
    std::set<unsigned long> group;
    // Starts behind p, so erasing q never invalidates p. A position taken here leaves the list and
    // cannot lead or join another group.
    for (auto q = std::next(p); q != sorted.end();) {
      if (std::fabs(p->m_diameter - q->m_diameter) <= kTol && std::fabs(p->m_length - q->m_length) <= blocking) {
        for (const BarEntry& bar : q->m_bars) group.insert(bar.first);
        q = sorted.erase(q);
      } else {
        ++q;
      }
    }
    // Tested before the leader's own bars go in; otherwise a position without any partner would
    // make a group by itself.
    if (group.empty()) continue;
    for (const BarEntry& bar : p->m_bars) group.insert(bar.first);
    groups.push_back(group);
  }
  return groups;
}

double KRV_COMBRIX_PositionManagement::weightOfInterconnects() const
{
  // Lengths of 4 m and 6 m add up to 10 m and weigh 2.22 kg.
  double total = 0.0;
  for (double length : carpetDefinition().interconnectsLengths()) total += length;
  return total * kBeltWeightPerMeter;
}

double KRV_COMBRIX_PositionManagement::weightOfRollingAid() const
{
  return 1.2 * krv::ombrix::weightPerMeter(getProperties(), 12.0);
}

double KRV_COMBRIX_PositionManagement::weightOfRollingAids() const
{
  // Counts one rolling aid for each interconnect, so a carpet without interconnects gets 0.
  return weightOfRollingAid() * carpetDefinition().numberOfInterconnects();
}

void KRV_COMBRIX_PositionManagement::list(const AcGeMatrix3d&) const
{
  krvBeep << static_cast<const wchar_t*>(KRV_COMBRIX_ARX_Interface::getStringFromResource(1046)) << kKrvOut;
  const KRV_COMBRIX_Properties::InputUnit diameters = getProperties().inputUnitForDiameters();
  const KRV_COMBRIX_Properties::InputUnit lengths = getProperties().inputUnitForLengths();
  const CString format = KRV_COMBRIX_ARX_Interface::getStringFromResource(1047);
  for (const auto& entry : m_positions) {
    const Position& p = entry.second;
    CString line;
    // Diameters are kept in millimetres and the factor applies to metres: with a factor of 100, a
    // 12 mm bar shows as 1.2. The arguments must match the placeholders of the resource text in
    // order and type.
    line.Format(static_cast<const wchar_t*>(format), p.m_number, diameters.factor / 1000.0 * p.m_diameter,
                static_cast<const wchar_t*>(diameters.unit), (p.m_length + 0.005) * lengths.factor,
                static_cast<const wchar_t*>(lengths.unit), static_cast<int>(p.m_bars.size()));
    krvBeep << static_cast<const wchar_t*>(line) << kKrvOut;
  }
}

void KRV_COMBRIX_PositionManagement::dwgOutFields(AcDbDwgFiler* filer) const
{
  // Has to come before the first label is written, or the record would keep labels older than
  // those in the list.
  syncPosToBPos();
  // The order of fields here is what dwgInFields reads for versions from 50 on. A change on one
  // side needs the same on the other, with a version test for records already stored.
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_positions.size())), kSrc, __LINE__);
  for (const auto& entry : m_positions) {
    const Position& p = entry.second;
    check(filer->writeInt32(p.m_number), kSrc, __LINE__);
    check(filer->writeDouble(p.m_diameter), kSrc, __LINE__);
    check(filer->writeDouble(p.m_length), kSrc, __LINE__);
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(p.m_bars.size())), kSrc, __LINE__);
    for (const BarEntry& bar : p.m_bars) {
      check(filer->writeUInt32(static_cast<Adesk::UInt32>(bar.first)), kSrc, __LINE__);
      check(filer->writeUInt32(static_cast<Adesk::UInt32>(bar.second)), kSrc, __LINE__);
    }
    check(filer->writeString(static_cast<const wchar_t*>(p.m_bLabel)), kSrc, __LINE__);
  }
}

// Replaces all positions by those of the record. The version decides which fields it holds:
// sub-descriptors from 32 on, labels from 28 on.
void KRV_COMBRIX_PositionManagement::dwgInFields(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  m_positions.clear();
  const std::uint32_t n = in.uint32(__LINE__);
  if (n > kMaxEntries) {
    krv::ombrix::failRead(filer, L"more positions than a record holds");
    return;
  }
  // The status is tested in each round, so a record that breaks off ends the loop at once instead
  // of running to the stated count.
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    Position p;
    p.m_number = in.int32(__LINE__);
    p.m_diameter = in.real(__LINE__);
    p.m_length = in.real(__LINE__);
    const std::uint32_t bars = in.uint32(__LINE__);
    if (bars > kMaxEntries) {
      krv::ombrix::failRead(filer, L"more bar entries than a record holds");
      return;
    }
    for (std::uint32_t b = 0; b < bars && filer->filerStatus() == Acad::eOk; ++b) {
      const unsigned long descriptor = in.uint32(__LINE__);
      // Older records name only the descriptor; 0 is the sub-descriptor that changePosition and
      // removeDescriptor look for first.
      const unsigned long sub = version > 31 ? in.uint32(__LINE__) : 0;
      // The writer goes through a sorted set, so entries arrive in ascending order and the hint at
      // the end spares a search. Entries out of order would still be placed correctly.
      p.m_bars.emplace_hint(p.m_bars.end(), descriptor, sub);
    }
    if (version > 27) p.m_bLabel = in.text(__LINE__);
    // Versions 28 to 49 hold a second text. It is read and dropped, because the next position's
    // number follows it.
    if (version > 27 && version < 50) (void)in.text(__LINE__);
    m_positions[p.m_number] = std::move(p);
  }
}

void KRV_COMBRIX_PositionManagement::dxfOutFields(AcDbDxfFiler* filer) const
{
  syncPosToBPos();
  // The count goes out as a signed number, as dxfInFields reads it. The sequence of fields equals
  // that of dwgOutFields, each under its group code.
  check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_positions.size())), kSrc, __LINE__);
  for (const auto& entry : m_positions) {
    const Position& p = entry.second;
    check(filer->writeInt32(AcDb::kDxfInt32, p.m_number), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfXReal, p.m_diameter), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfXReal, p.m_length), kSrc, __LINE__);
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(p.m_bars.size())), kSrc, __LINE__);
    for (const BarEntry& bar : p.m_bars) {
      check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(bar.first)), kSrc, __LINE__);
      check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(bar.second)), kSrc, __LINE__);
    }
    check(filer->writeString(AcDb::kDxfXTextString, static_cast<const wchar_t*>(p.m_bLabel)), kSrc, __LINE__);
  }
}

void KRV_COMBRIX_PositionManagement::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  m_positions.clear();
  const std::int32_t n = in.int32(AcDb::kDxfInt32, __LINE__);
  if (n > static_cast<std::int32_t>(kMaxEntries)) {
    krv::ombrix::failRead(filer, L"more positions than a record holds");
    return;
  }
  in.entries(n, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
    Position p;
    p.m_number = in.int32(AcDb::kDxfInt32, __LINE__);
    p.m_diameter = in.real(AcDb::kDxfXReal, __LINE__);
    p.m_length = in.real(AcDb::kDxfXReal, __LINE__);
    const std::uint32_t bars = in.uint32(AcDb::kDxfInt32, __LINE__);
    if (bars > kMaxEntries) {
      krv::ombrix::failRead(filer, L"more bar entries than a record holds");
      // Leaves only the callback for this position, before it is stored, so a position with an
      // impossible bar count does not get into the map.
      return;
    }
    in.entries(bars, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
      const unsigned long descriptor = in.uint32(AcDb::kDxfInt32, __LINE__);
      const unsigned long sub = version > 31 ? in.uint32(AcDb::kDxfInt32, __LINE__) : 0;
      p.m_bars.emplace_hint(p.m_bars.end(), descriptor, sub);
    });
    if (version > 27) p.m_bLabel = in.text(AcDb::kDxfXTextString, __LINE__);
    // A text only records before version 50 hold.
    if (version > 27 && version < 50) (void)in.older(__LINE__);
    // Stored last, when the number and all bars are known. Moving spares a copy of the bar set.
    m_positions[p.m_number] = std::move(p);
  });
}
