// Carpet positions: their labels among the barmarks and laying-line views
// of the drawing, their registration, the moves that keep them on fitting
// barmarks, their numbers of bars and their steel-list lines.
#include "KRV_CAssvBars.h"

#include "KRV_CBarMark.h"
#include "KRV_CMeshBarBase.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "krvb_rcutils.h"

#include "krvostream.h"

#include <cwchar>
#include <utility>

namespace {

struct CodeUnitLess {
  bool operator()(const CString& a, const CString& b) const { return a.Compare(b.GetString()) < 0; }
};

using LabelSet = std::set<CString, CodeUnitLess>;

bool isStraightWithoutHooks(const KRV_CBarMark& mark)
{
  const KRV_CNBEnums::ShapeForm shape = mark.getShape();
  return (shape == KRV_CNBEnums::kA1 || shape == KRV_CNBEnums::k00) && mark.getNrOfHooks() == 0;
}

// Whether a manager has an entry with exactly this label.
template <class T>
bool hasKey(const KRV_CPM<T>* manager, const CString& label)
{
  if (!manager) return false;
  for (const auto& entry : manager->positions())
    if (entry.first == label) return true;
  return false;
}

bool carriedByCarpet(const CString& label)
{
  for (const auto& entry : getASSVPM().positions())
    if ((*entry.second.begin())->getLabel() == label) return true;
  return false;
}

// The positions from `first` on in manager order (its entry's set, then the
// following entries) that carry exactly `label`.
template <class Visit>
void walkLabel(const KRV_CPM<KRV_CAssvBars>& manager, KRV_CPM<KRV_CAssvBars>::Positions::const_iterator entry,
               const CString& label, Visit visit)
{
  for (; entry != manager.positions().end(); ++entry)
    for (KRV_CAssvBars* position : entry->second) {
      if (position->getLabel() != label) return;
      visit(position);
    }
}

// Takes the position out of the carpet manager, gives it the label and
// registers it again.
void relabel(KRV_CAssvBars* position, const CString& label)
{
  getASSVPM().remove(position);
  position->setBLabel(label);
  getASSVPM().add(position);
}

}  // namespace

CString KRV_CAssvBars::m_greatest;

KRV_CPM<KRV_CAssvBars>& getASSVPM() { return *KRV_CPM<KRV_CAssvBars>::instance(nullptr); }

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CAssvBars&) { return stream; }

bool KRV_CAssvBars::posSort(const CString& a, const CString& b) { return KRV_CMeshBarBase::posSort(a, b); }
krv::reinf::LabelOrder KRV_CAssvBars::labelOrder() { return KRV_CMeshBarBase::labelOrder(); }

CString KRV_CAssvBars::firstPos() { return KRV_CBarMark::firstPos(); }

CString KRV_CAssvBars::nextPos(const CString& label) { return KRV_CBarMark::nextPos(label); }

CString KRV_CAssvBars::nextFreePos(const CString& label)
{
  CString x = label;
  for (;;) {
    const CString next = nextPos(x);
    // A count mode that counts nothing ends the search on its label.
    if (next == x) return x;
    x = next;
    if (!carriedByCarpet(x) && !hasKey(krv_RcEnginePM(), x) && !hasKey(krv_getNSPM(), x)) return x;
  }
}

CString KRV_CAssvBars::lastUsedPos() { return m_greatest; }

CString KRV_CAssvBars::msg4Empty() { return CString(); }

void KRV_CAssvBars::newGreatest()
{
  CString greatest;
  for (const auto& entry : getASSVPM().positions()) {
    const CString label = (*entry.second.begin())->getLabel();
    if (posSort(greatest, label)) greatest = label;
  }
  m_greatest = greatest;
}

void KRV_CAssvBars::objectAddedToPM(const KRV_CAssvBars*) {}

void KRV_CAssvBars::objectDeletedFromPM(const KRV_CAssvBars*) {}

std::size_t KRV_CAssvBars::barNumberForLabel(const CString& label)
{
  const KRV_CPM<KRV_CAssvBars>& manager = getASSVPM();
  const auto entry = manager.positions().find(label);
  if (entry == manager.positions().end()) return 0;
  std::size_t sum = 0;
  walkLabel(manager, entry, label, [&](KRV_CAssvBars* position) { sum += position->numberOfBars(); });
  return sum;
}

bool KRV_CAssvBars::fitsBarmark(const KRV_CBarMark& mark, std::map<const KRV_CBarMark*, double>& legLengths) const
{
  if (!isStraightWithoutHooks(mark)) return false;
  auto known = legLengths.find(&mark);
  if (known == legLengths.end()) known = legLengths.emplace(&mark, mark.getLegLength(0, 1, nullptr)).first;
  return isCompatible(mark.getDiameter(), known->second, mark.getMaterial());
}

int KRV_CAssvBars::printSTLI(FILE* file, double value, int stageId, std::vector<CString>&) const
{
  if (krv_RcEnginePM()->findNextByLabel(getLabel(), 0)) return 0;
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  const CString stageName = param->getSoCList() ? param->getSoCList()->getName(stageId) : CString();
  const bool bgfm = KRV_CBarMark::getBGFM() == 1;
  const bool shapeCodeA1 = param->getNorm4Shape() != 1;
  for (const CString& line : const_cast<KRV_CAssvBars*>(this)->formatForSTLI(value, stageName, bgfm, shapeCodeA1))
    std::fwprintf(file, L"%ls\n", line.GetString());
  return 1;
}

void KRV_CAssvBars::addToPM(KRV_CAssvBars* position, const CString& label)
{
  position->setBLabel(label.IsEmpty() ? findPosition(position) : label);
  getASSVPM().add(position);
  newGreatest();
}

void KRV_CAssvBars::removeFromPM(KRV_CAssvBars* position)
{
  if (getASSVPM().contains(position)) getASSVPM().remove(position);
  newGreatest();
}

CString KRV_CAssvBars::findPosition(const KRV_CAssvBars* position)
{
  for (const auto& entry : getASSVPM().positions()) {
    const KRV_CAssvBars* first = *entry.second.begin();
    if (first != position && *position == *first) return first->getLabel();
  }
  if (const KRV_CBarMark* mark = findExtract(position)) return mark->getLabel();
  return nextFreePos(CString());
}

const KRV_CBarMark* KRV_CAssvBars::findExtract(const KRV_CAssvBars* position)
{
  std::map<const KRV_CBarMark*, double> legLengths;
  for (const auto& entry : krv_RcEnginePM()->positions()) {
    const KRV_CBarMark* mark = *entry.second.begin();
    if (position->fitsBarmark(*mark, legLengths)) return mark;
  }
  return nullptr;
}

void KRV_CAssvBars::extractsChanged()
{
  // Without carpet positions no label moves: every barmark registered (each
  // calls this) would otherwise walk all barmarks.
  if (getASSVPM().positions().empty()) {
    newGreatest();
    return;
  }
  LabelSet marks, carpet;
  for (const auto& entry : krv_RcEnginePM()->positions()) marks.insert(entry.first);
  for (const auto& entry : getASSVPM().positions()) carpet.insert(entry.first);
  LabelSet shared;
  for (const CString& label : marks)
    if (carpet.count(label)) shared.insert(label);

  std::map<const KRV_CBarMark*, double> legLengths;
  for (const CString& label : shared) {
    KRV_CAssvBars* first = getASSVPM().findNextByLabel(label, 0);
    const KRV_CBarMark* mark = krv_RcEnginePM()->findNextByLabel(label, 0);
    if (!first || !mark || first->fitsBarmark(*mark, legLengths)) continue;
    const CString other = findPosition(first);
    // Every position of the label moves once; a new label that the label
    // order cannot tell from the old one does not make the move endless.
    const auto entry = getASSVPM().positions().find(label);
    std::size_t count = entry == getASSVPM().positions().end() ? 0 : entry->second.size();
    while (count-- > 0) {
      KRV_CAssvBars* position = getASSVPM().findNextByLabel(label, 0);
      if (!position) break;
      relabel(position, other);
    }
  }
  syncA1Extracts();
}

void KRV_CAssvBars::syncA1Extracts()
{
  std::map<const KRV_CBarMark*, double> legLengths;
  std::vector<std::pair<KRV_CAssvBars*, CString>> moves;
  const KRV_CPM<KRV_CAssvBars>& carpet = getASSVPM();
  for (const auto& markEntry : krv_RcEnginePM()->positions()) {
    const KRV_CBarMark* mark = *markEntry.second.begin();
    if (!isStraightWithoutHooks(*mark)) continue;
    for (auto entry = carpet.positions().begin(); entry != carpet.positions().end(); ++entry) {
      const KRV_CAssvBars* first = *entry->second.begin();
      if (!first->fitsBarmark(*mark, legLengths)) continue;
      walkLabel(carpet, entry, first->getLabel(),
                [&](KRV_CAssvBars* position) { moves.emplace_back(position, mark->getLabel()); });
    }
  }
  for (const auto& move : moves) relabel(move.first, move.second);
  newGreatest();
}
