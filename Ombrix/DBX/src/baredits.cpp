// Edits of single realised bars: their parameters, and deleting a bar with
// the bookkeeping of positions, labels, layout and descriptors it needs.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_Reinforcement.h"

#include <algorithm>

// ---- the realised bar

void KRV_COMBRIX_SteelbarRealisation::eraseContainedBars()
{
  for (BarHolder& holder : m_pieces)
    if (holder.isValid() && holder->owner()) holder->owner()->eraseBar(holder.get());
  m_pieces.clear();
}

// ---- the realisation

void KRV_COMBRIX_CarpetRealisation::getBarParameters(int number, double& diameter, double& length) const
{
  if (!validNumber(number)) return;
  const KRV_COMBRIX_SteelbarRealisation& bar = m_bars[static_cast<std::size_t>(number - 100)];
  diameter = bar.diameter();
  length = bar.lengthRealisation();
}

void KRV_COMBRIX_CarpetRealisation::deleteBar(int number)
{
  if (validNumber(number)) deleteBarDescriptor(static_cast<unsigned long>(number - 100));
}

void KRV_COMBRIX_CarpetRealisation::deleteBarDescriptor(unsigned long descriptor)
{
  if (descriptor >= m_bars.size()) return;
  retractBar(descriptor);
  eraseDescriptor(descriptor);
  // The weight is the outside application's sum of the bars' weights; this
  // module keeps no table of weights per metre to recompute it.
}

void KRV_COMBRIX_CarpetRealisation::retractBar(unsigned long descriptor)
{
  if (m_positionManagement.numberOfBarsForDescriptor(descriptor) > 1) {
    m_positionManagement.removeDescriptor(descriptor);
    removeBarFromPositionList(descriptor);
    return;
  }
  const int position = m_positionManagement.findPositionOfBar(descriptor);
  if (position < 0) return;
  removePositionFromLabels(position, m_positionManagement.removePosition(position));
}

namespace {
// The first slot of the layout listing the descriptor loses it.
void removeFromFirstSlot(std::vector<std::vector<std::uint32_t>>& layout, unsigned long descriptor,
                         std::vector<std::uint32_t>** slotFound = nullptr)
{
  for (std::vector<std::uint32_t>& slot : layout) {
    auto it = std::find(slot.begin(), slot.end(), static_cast<std::uint32_t>(descriptor));
    if (it == slot.end()) continue;
    slot.erase(it);
    if (slotFound) *slotFound = &slot;
    return;
  }
}
}  // namespace

void KRV_COMBRIX_CarpetRealisation::eraseDescriptor(unsigned long descriptor)
{
  const unsigned long last = static_cast<unsigned long>(m_bars.size()) - 1;
  removeFromFirstSlot(m_rawLayout, descriptor);
  m_bars[descriptor].eraseContainedBars();
  if (descriptor != last) {
    m_bars[descriptor] = m_bars[last];
    m_bars[descriptor].descriptor(descriptor);
    std::vector<std::uint32_t>* slot = nullptr;
    removeFromFirstSlot(m_rawLayout, last, &slot);
    if (slot) slot->push_back(static_cast<std::uint32_t>(descriptor));
    m_positionManagement.exchangeDescriptor(last, descriptor);
    exchangeDescriptorInPositionList(last, descriptor);
  }
  m_bars.pop_back();
}

void KRV_COMBRIX_CarpetRealisation::removeBarFromPositionList(unsigned long descriptor)
{
  using Entry = KRV_COMBRIX_PositionManagement::BarEntry;
  for (LabelSet& set : m_labelSets) {
    auto& labels = set.second;
    auto whole = std::find_if(labels.begin(), labels.end(),
                              [&](const auto& l) { return l.second.bars().count(Entry(descriptor, 0ul)) > 0; });
    if (whole != labels.end()) {
      whole->second.removeSteelbar(Entry(descriptor, 0ul));
      if (whole->second.bars().empty()) labels.erase(whole);
      continue;
    }
    for (;;) {
      auto holding = std::find_if(labels.begin(), labels.end(), [&](const auto& l) {
        return std::any_of(l.second.bars().begin(), l.second.bars().end(),
                           [&](const Entry& e) { return e.first == descriptor; });
      });
      if (holding == labels.end()) break;
      const Entry first = *std::find_if(holding->second.bars().begin(), holding->second.bars().end(),
                                        [&](const Entry& e) { return e.first == descriptor; });
      holding->second.removeSteelbar(first);
      if (holding->second.bars().empty()) labels.erase(holding);
    }
  }
}

void KRV_COMBRIX_CarpetRealisation::removePositionFromLabels(int position, int moved)
{
  for (LabelSet& set : m_labelSets) {
    auto& labels = set.second;
    labels.erase(position);
    if (moved == -1) continue;
    auto range = labels.equal_range(moved);
    std::vector<KRV_COMBRIX_PositionLabel> renumbered;
    for (auto it = range.first; it != range.second; ++it) {
      renumbered.push_back(it->second);
      renumbered.back().position(position);
    }
    labels.erase(range.first, range.second);
    for (const KRV_COMBRIX_PositionLabel& label : renumbered) labels.emplace(position, label);
  }
}

void KRV_COMBRIX_CarpetRealisation::exchangeDescriptorInPositionList(unsigned long from, unsigned long to)
{
  using Entry = KRV_COMBRIX_PositionManagement::BarEntry;
  for (LabelSet& set : m_labelSets)
    for (auto& entry : set.second) {
      KRV_COMBRIX_PositionLabel& label = entry.second;
      std::vector<Entry> held;
      for (const Entry& e : label.bars())
        if (e.first == from) held.push_back(e);
      for (const Entry& e : held) {
        label.removeSteelbar(e);
        label.addSteelbar(to, e.second);
      }
    }
}
