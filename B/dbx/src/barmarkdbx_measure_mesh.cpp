// The barmark as the bar of a stirrup mesh: the placed meshes under its
// label, their mesh fields, whether it is laid and whether it has something
// in a stage.
#include "KRV_CBarMark.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRow.h"
#include "KRV_CPM.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CStyleSub.h"

#include <iterator>

namespace {

// A placed mesh carrying the label, or null.
const KRV_CMeshPlaced* placedWithLabel(const KRV_CMeshBarBase* object, const CString& label)
{
  const auto* placed = dynamic_cast<const KRV_CMeshPlaced*>(object);
  return placed && placed->getLabel() == label ? placed : nullptr;
}

}  // namespace

int KRV_CBarMark::getAllMeshFields(std::set<KRV_CAcMeshField*>& out, int stage) const
{
  if (!isAStirrup()) return 0;
  const KRV_CMeshBarBase* self = this;
  for (const auto& entry : krv_getPM()->positions()) {
    const auto& objects = entry.second;
    if (objects.empty() || *objects.begin() != self) continue;
    // The placed meshes follow the barmark in its entry.
    for (auto it = std::next(objects.begin()); it != objects.end(); ++it) {
      const KRV_CMeshPlaced* placed = placedWithLabel(*it, m_Label);
      if (!placed) break;
      KRV_CAcMeshField* field = placed->getMeshFieldNc();
      if (field && (stage < 0 || field->getSoCId() == stage)) out.insert(field);
    }
    break;
  }
  return 1;
}

int KRV_CBarMark::getAllMeshPlaced(std::vector<KRV_CMeshPlaced*>& out, int stage) const
{
  if (!isAStirrup()) return 0;
  for (const auto& entry : krv_getPM()->positions()) {
    const auto& objects = entry.second;
    if (objects.empty() || (*objects.begin())->getLabel() != m_Label) continue;
    // The first object of the entry is taken for -1 only; the placed meshes
    // following it for any negative stage.
    auto it = objects.begin();
    if (auto* first = dynamic_cast<KRV_CMeshPlaced*>(*it)) {
      const KRV_CAcMeshField* field = first->getMeshField();
      if (stage == -1 || (field && field->getSoCId() == stage)) out.push_back(first);
    }
    for (++it; it != objects.end(); ++it) {
      if (!placedWithLabel(*it, m_Label)) break;
      auto* placed = dynamic_cast<KRV_CMeshPlaced*>(*it);
      const KRV_CAcMeshField* field = placed->getMeshField();
      if (stage < 0 || (field && field->getSoCId() == stage)) out.push_back(placed);
    }
    break;
  }
  return 1;
}

int KRV_CBarMark::existChild4SoC(int stage) const
{
  if (isAStirrup()) {
    std::vector<KRV_CMeshPlaced*> placed;
    getAllMeshPlaced(placed, stage);
    return placed.empty() ? 0 : 1;
  }
  const KRV_CRcBMView* orig = getBMOrig();
  if (orig && orig->isVEBar()) {
    if (m_SoCId >= 1 && m_SoCId != stage) return 0;
    return getVE_CM(nullptr, nullptr) > krv::reinf::GL_EPS ? 1 : 0;
  }
  for (int i = 0; i < m_ChildIdList.length(); ++i) {
    const KRV_CRcSLView* child = getChildNr(i);
    if (child && child->getSoCId() == stage) return 1;
  }
  return 0;
}

int KRV_CBarMark::getSMLayed() const
{
  if (m_SMType.IsEmpty()) return getNrOfChildren() != 0 ? 1 : 0;
  const auto& positions = krv_getPM()->positions();
  auto entry = positions.begin();
  while (entry != positions.end() &&
         (entry->second.empty() || (*entry->second.begin())->getLabel() != m_Label))
    ++entry;
  if (entry == positions.end()) return 0;
  // Every object after the first one of that entry, up to the end of the
  // manager.
  for (auto it = std::next(entry->second.begin());; ++it) {
    while (it == entry->second.end()) {
      if (++entry == positions.end()) return 0;
      it = entry->second.begin();
    }
    const KRV_CMeshPlaced* placed = placedWithLabel(*it, m_Label);
    const KRV_CMeshRow* row = placed ? placed->getMeshRow() : nullptr;
    const KRV_CAcMeshField* field = row ? row->getMeshField() : nullptr;
    if (field && field->getMeshView() != 3) return 1;
  }
}
