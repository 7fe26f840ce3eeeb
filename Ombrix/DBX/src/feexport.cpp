// The carpet's finite-element export in its order (holes, the basic
// laying, the additional layings in their passes, the bars left over as
// single bars), the column groups of broken layings, and the carpet's bar
// commands that go to its realisation.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_FEA_ExportInterface.h"
#include "KRV_COMBRIX_Reinforcement.h"

#include <algorithm>
#include <memory>

namespace {
using Group = std::set<const KRV_COMBRIX_AdditionalReinforcement*>;
}  // namespace

// ---- bar commands

double KRV_COMBRIX_Carpet::changeDiameter(int number, double diameter)
{
  // The object must be open for writing before the realisation changes, so this call comes first.
  assertWriteEnabled(true, true);
  // The realisation decides on the diameter, and the caller gets that value back rather than the
  // one requested.
  const double chosen = m_realisation.changeDiameter(number, diameter);
  m_manualChanges = true;
  repaintSteellists();
  recordGraphicsModified(true);
  return chosen;
}

void KRV_COMBRIX_Carpet::describeDefect(int number) const
{
  assertReadEnabled();
  m_realisation.describeDefect(number);
}

// ---- the export

KRV_COMBRIX_FEA_ZTB_Export* KRV_COMBRIX_Carpet::exportZTB() const
{
  // Held until filled, so that a failing bar lookup leaks nothing.
  auto regions = std::make_unique<KRV_COMBRIX_FEA_ZTB_Export>(steelMaterial(), getArea().concreteMaterial(),
                                                              !onLowerLayer(), m_definition.definitionDirection(),
                                                              getCoordSystem());
  exportFEA(*regions);
  // The caller owns the returned object and has to delete it.
  return regions.release();
}

// The set of bars is a worklist. Each stage takes out what it has exported, and the last one
// writes the remainder as single bars, so a stage that forgets to erase a bar makes it appear
// twice in the output.
void KRV_COMBRIX_Carpet::exportFEA(KRV_COMBRIX_FEA_Output& output) const
{
  getArea().exportFEAHoles(output);
  KRV_COMBRIX_BarSet bars;
  m_realisation.getBarsSet(bars);
  KRV_COMBRIX_BarSet exported;
  m_basicReinforcement.exportFEA(output, exported);
  // The basic laying reports its bars in a set of its own. They must leave the worklist before the
  // additional layings look at it.
  for (const KRV_COMBRIX_SteelbarRealisation* bar : exported) bars.erase(bar);
  exportFEAAdditionalAreas(output, bars);
  m_realisation.exportFEASingleBars(output, bars);
}

void KRV_COMBRIX_Carpet::exportFEAAdditionalAreas(KRV_COMBRIX_FEA_Output& output, KRV_COMBRIX_BarSet& bars) const
{
  const std::vector<KRV_COMBRIX_AdditionalReinforcement*> layings = additionalReinforcementAreas();
  // A laying in finished is skipped by all later passes. A laying in grouped already belongs to a
  // column group and must not start a second one.
  std::set<const KRV_COMBRIX_AdditionalReinforcement*> finished, grouped;
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings)
    if (laying->exportFEASimpleArea(output, bars)) finished.insert(laying);
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings)
    if (!finished.count(laying) && laying->exportFEABrokenSimpleArea(output, bars)) finished.insert(laying);
  std::vector<Group> groups;
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings) {
    // One member is enough to find the whole group. If A shares bars with B and B with C, starting
    // at A yields all three, and B and C are then skipped here.
    if (finished.count(laying) || grouped.count(laying)) continue;
    Group group;
    laying->getAreasWithSharedBars(group);
    // A group of one is just the laying itself. It is not marked, and goes on to the later passes.
    if (group.size() <= 1) continue;
    grouped.insert(group.begin(), group.end());
    groups.push_back(group);
  }
  for (const Group& group : groups) {
    // The set is ordered by address, so which member speaks for the group does not follow the
    // order of the layings.
    const KRV_COMBRIX_AdditionalReinforcement* first = *group.begin();
    // Success finishes every member at once. On failure none is marked, and the members go on to
    // the passes below.
    if (first->barDiameter() > 1.0 && first->exportFEACompoundArea(output, bars, group))
      finished.insert(group.begin(), group.end());
  }
  // From here on finished no longer changes. The three remaining passes may all visit the same
  // laying, and what keeps a bar from being exported twice is their check against the shrinking
  // set of bars.
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings)
    if (!finished.count(laying)) laying->exportFEASharedArea(output, bars);
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings)
    if (!finished.count(laying)) laying->exportFEAMultiDiameter(output, bars);
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings)
    if (!finished.count(laying)) laying->exportFEABreakArea(output, bars);
}

void KRV_COMBRIX_Carpet::exportFEABrokenAreaFromBars(KRV_COMBRIX_FEA_Output& output,
                                                     const std::set<unsigned long>& areaBars,
                                                     const std::set<unsigned long>& brokenBars,
                                                     KRV_COMBRIX_BarSet& bars, double diameter, double spacing,
                                                     ExportType type) const
{
  // Group k collects the k-th area bar of every row; a row holding an
  // unbroken area bar ends the groups collected so far.
  std::vector<KRV_COMBRIX_BarSet> groups;
  // A group of one bar is dropped without being erased from bars, so that the bar can still go out
  // as a single bar. The empty polygon means that no edge bars are added to the region.
  const auto flush = [&]() {
    for (const KRV_COMBRIX_BarSet& group : groups) {
      if (group.size() <= 1) continue;
      for (const KRV_COMBRIX_SteelbarRealisation* bar : group) bars.erase(bar);
      exportFEAAreaFromBars(output, group, diameter, spacing, type, {});
    }
    groups.clear();
  };
  for (const std::vector<std::uint32_t>& row : m_realisation.getRawLayout()) {
    // A row without any area bar does not end the groups; it simply adds nothing to them.
    if (std::any_of(row.begin(), row.end(),
                    [&](std::uint32_t index) { return areaBars.count(index) && !brokenBars.count(index); })) {
      flush();
      continue;
    }
    // k counts the area bars of this row, not its columns. Rows {a, b}, {c}, {d, e} give group 0 =
    // {a, c, d} and group 1 = {b, e}.
    std::size_t k = 0;
    for (std::uint32_t index : row) {
      if (!areaBars.count(index)) continue;
      if (groups.size() <= k) groups.resize(k + 1);
      groups[k++].insert(&m_realisation.getBar(index));
    }
  }
  // No further row ends the last groups, so they are written here.
  flush();
}
