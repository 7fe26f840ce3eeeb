#pragma once
// The position manager of a drawing: position labels, in the label order of
// the object kind T, with the objects registered under each. A label is
// present only while it has objects; the empty label is never registered.
// One manager per drawing and object kind, made on first use; nothing of it
// is filed: it fills again as the objects register.
//
// T answers getLabel() and isExtract() and has the statics posSort(a, b)
// (the label order) and labelOrder() (the same order with its parts read
// once, which every search of the manager uses), objectAddedToPM(object) / objectDeletedFromPM(object)
// (a label got its first / lost its last object) and newGreatest() (the
// greatest label changed).
#include "tekoralb_export.h"

#include "KRV_CMDIDataManager.h"
#include "krvb_labelorder.h"
#include "krvb_meshfieldstatics.h"
#include "win/cstring.h"

#include <functional>
#include <iterator>
#include <map>
#include <set>

class KRV_CAssvBars;
class KRV_CBarMark;
class KRV_CMeshBarBase;
class KRV_CRcSLView;

// The placed-mesh order of position labels: whether label a comes before
// label b, given the mesh labels' prefix, suffix and count mode (0 numeric).
// Numbers compare by value (2 before 10, Pos2 before Pos10), a label that
// begins with a digit comes before one that does not, and the empty label
// comes first.
TEKORALB_EXPORT bool krvPlacedMeshOrder(const CString& a, const CString& b, const CString& prefix,
                                        const CString& suffix, int countMode);

// The label after `label`: its counted part (the label without as many
// leading characters as the prefix has and as many trailing ones as the
// suffix has) counted on, numerically (mode 0, at least as many digits as
// firstCounter has) or in letters (mode 1), between prefix and suffix.
TEKORALB_EXPORT CString krvGetNextPos(const CString& label, const CString& prefix, const CString& suffix,
                                      int countMode, const CString& firstCounter);

template <class T>
class KRV_CPM {
public:
  // A label searched for with the order of its search, T::labelOrder(),
  // made at the search's first comparison: a search that compares nothing
  // reads no parts.
  struct Probe {
    const CString& label;
    mutable krv::reinf::LabelOrder kept;
    mutable bool made = false;
    const krv::reinf::LabelOrder& order() const
    {
      if (!made) {
        kept = T::labelOrder();
        made = true;
      }
      return kept;
    }
  };
  struct LabelLess {
    using is_transparent = void;
    bool operator()(const CString& a, const CString& b) const { return T::posSort(a, b); }
    bool operator()(const Probe& a, const CString& b) const { return a.order()(a.label, b); }
    bool operator()(const CString& a, const Probe& b) const { return b.order()(a, b.label); }
  };
  // Extracts first, then by address.
  struct ObjectLess {
    bool operator()(const T* a, const T* b) const
    {
      const bool ea = a->isExtract(), eb = b->isExtract();
      if (ea != eb) return ea;
      return std::less<const T*>()(a, b);
    }
  };
  using Objects = std::set<T*, ObjectLess>;
  using Positions = std::map<CString, Objects, LabelLess>;

  // The manager of db (null: the working drawing).
  static KRV_CPM* instance(AcDbDatabase* db = nullptr)
  {
    KRV_CPM*& manager = ms_PMMDI.get(db);
    if (!manager) manager = new KRV_CPM();
    return manager;
  }

  // The manager of db (null: the working drawing) when one was made; null
  // otherwise.
  static KRV_CPM* existing(AcDbDatabase* db = nullptr) { return ms_PMMDI.get(db); }

  // Registers the object under its label; false for the empty label. While
  // a mesh field is being edited nothing is registered (and true answered).
  bool add(T* object) { return addAt(object, nullptr); }

  // The same with `at` the place of the object's label, place(label), that
  // the caller looked up and has not changed the manager since.
  bool add(T* object, typename Positions::const_iterator at) { return addAt(object, &at); }

  // Where the label's entry is or a new one would go: one search, every
  // comparison of labels weighing them as labels. A label after the
  // greatest goes at the end without a search: a drawing's objects mostly
  // register in the order of their labels as it is loaded.
  typename Positions::const_iterator place(const CString& label) const
  {
    const Probe searched = probe(label);
    if (!m_positions.empty() && m_positions.key_comp()(m_positions.rbegin()->first, searched)) return m_positions.end();
    return m_positions.lower_bound(searched);
  }

  // Whether `at`, the place of the label, is the label's entry.
  bool isEntryOf(typename Positions::const_iterator at, const CString& label) const
  {
    return at != m_positions.end() && !m_positions.key_comp()(probe(label), at->first);
  }

  // Takes the object out of the entry of its label; false for the empty
  // label.
  bool remove(T* object)
  {
    const CString label = object->getLabel();
    if (label.IsEmpty()) return false;
    const auto it = find(label);
    if (it == m_positions.end()) return true;
    ++m_changes;
    it->second.erase(object);
    if (it->second.empty()) {
      const CString greatest = lastLabel();
      m_positions.erase(it);
      T::objectDeletedFromPM(object);
      if (lastLabel() != greatest) T::newGreatest();
    }
    return true;
  }

  // Takes the object out of every entry that holds it, whatever label it
  // carries now (a label changed after registration leaves the object under
  // the old one); entries that become empty go as in remove(). True when
  // the object was held.
  bool forget(T* object)
  {
    bool found = false;
    for (auto it = m_positions.begin(); it != m_positions.end();) {
      if (!it->second.erase(object)) {
        ++it;
        continue;
      }
      ++m_changes;
      found = true;
      if (!it->second.empty()) {
        ++it;
        continue;
      }
      const CString greatest = lastLabel();
      it = m_positions.erase(it);
      T::objectDeletedFromPM(object);
      if (lastLabel() != greatest) T::newGreatest();
    }
    return found;
  }

  bool contains(const T* object) const
  {
    const CString label = object->getLabel();
    if (label.IsEmpty()) return false;
    const auto it = find(label);
    return it != m_positions.end() && it->second.count(const_cast<T*>(object)) != 0;
  }

  // The greatest label; "-" while the manager is empty.
  CString lastLabel() const { return m_positions.empty() ? CString(L"-") : m_positions.rbegin()->first; }

  // The number of barmarks under the label: 0 when the label has no entry or
  // its first object is no extract or a stirrup-mesh bar. The extracts of an
  // entry come first: counting ends at the first other object.
  int countExtracts(const CString& label) const { return countExtracts(find(label)); }

  // The same for the entry `it` of positions() (its end: none).
  int countExtracts(typename Positions::const_iterator it) const
  {
    if (it == m_positions.end()) return 0;
    const T* first = *it->second.begin();
    if (!first->isExtract() || first->isAStirrup()) return 0;
    int count = 1;
    for (auto object = std::next(it->second.begin()); object != it->second.end() && (*object)->isExtract(); ++object)
      ++count;
    return count;
  }

  // The first object of the label, or with `second` the second one; null
  // when there is none.
  T* findNextByLabel(const CString& label, int second) const
  {
    const auto it = find(label);
    if (it == m_positions.end()) return nullptr;
    auto object = it->second.begin();
    if (second && ++object == it->second.end()) return nullptr;
    return *object;
  }

  const Positions& positions() const { return m_positions; }

  // Moves on with every object registered or taken out: what was looked up
  // in positions() before a change may be stale after it.
  unsigned long changes() const { return m_changes; }

  // The number of objects under the label; -1 when the label is absent.
  int countOfLabel(const CString& label) const
  {
    const auto it = find(label);
    return it == m_positions.end() ? -1 : static_cast<int>(it->second.size());
  }

  // The first extract registered under the label of `object` (barmark
  // managers of meshes only); null when there is none. The extracts of an
  // entry come first, so only its first object can be one: the meshes under
  // a label are not walked.
  template <class Mesh>
  KRV_CBarMark* findExtract(const Mesh* object) const
  {
    const auto it = find(object->getLabel());
    if (it == m_positions.end() || it->second.empty()) return nullptr;
    T* const first = *it->second.begin();
    return first->isExtract() ? dynamic_cast<KRV_CBarMark*>(first) : nullptr;
  }

  // The first label from `start` on, counted with T::nextPos, that has no
  // entry.
  CString nextFreeLabel(const CString& start) const
  {
    CString label = start;
    while (find(label) != m_positions.end()) {
      const CString next = T::nextPos(label);
      // A count mode that counts nothing ends the search on its label.
      if (next == label) break;
      label = next;
    }
    return label;
  }

  // The label the object must carry: `wanted` (or its own label) when the
  // first object there equals it; else the label of the first entry whose
  // first object equals it; else of the first whose first object is alike,
  // after which the object is made like that one; else `wanted` when it is
  // free; else the first free label of the numbering.
  CString correctLabel(T* object, const CString* wanted)
  {
    const CString label = wanted ? *wanted : object->getLabel();
    const auto own = label.IsEmpty() ? m_positions.end() : find(label);
    // The label asked for stays, also where its entry was made under an
    // equivalent spelling.
    if (own != m_positions.end() && **own->second.begin() == *object) return label;
    for (const auto& entry : m_positions)
      if (**entry.second.begin() == *object) return entry.first;
    for (const auto& entry : m_positions) {
      T* const first = *entry.second.begin();
      if (first->like(*object, true)) {
        const CString found = entry.first;
        object->makeLike(*first);
        return found;
      }
    }
    if (!label.IsEmpty() && own == m_positions.end()) return label;
    return nextFreeLabel(T::firstPos());
  }

  // Dropped with its drawing. Exported, so that every module that asks for
  // the manager of a drawing gets the same one.
  static TEKORALB_EXPORT KRV_CDocDataP<KRV_CPM*> ms_PMMDI;

private:
  static Probe probe(const CString& label) { return Probe{label, krv::reinf::LabelOrder(), false}; }
  typename Positions::const_iterator find(const CString& label) const { return m_positions.find(probe(label)); }
  typename Positions::iterator find(const CString& label) { return m_positions.find(probe(label)); }

  bool addAt(T* object, const typename Positions::const_iterator* at)
  {
    if (krv::reinf::MeshFieldStatics::getBEditActive()) return true;
    const CString& label = object->getLabel();
    if (label.IsEmpty()) return false;
    ++m_changes;
    // The place given made mutable: erasing nothing there searches nothing.
    const auto given = at ? *at : place(label);
    const auto it = m_positions.erase(given, given);
    if (isEntryOf(it, label)) {
      it->second.insert(object);
      return true;
    }
    // The greatest label changes when the new entry is the last one: its
    // label differs in text from every other one, which would be its entry
    // otherwise; an empty manager's greatest is "-".
    const bool wasEmpty = m_positions.empty();
    const auto entry = m_positions.emplace_hint(it, label, Objects());
    entry->second.insert(object);
    const bool greatest = std::next(entry) == m_positions.end() && !(wasEmpty && entry->first == CString(L"-"));
    T::objectAddedToPM(object);
    if (greatest) T::newGreatest();
    return true;
  }

  Positions m_positions;
  unsigned long m_changes = 0;
};

template <class T>
KRV_CDocDataP<KRV_CPM<T>*> KRV_CPM<T>::ms_PMMDI;

// The managers of the module's object kinds live in the module alone
// (krvb_positionmanagers.cpp); other modules use those.
extern template KRV_CDocDataP<KRV_CPM<KRV_CAssvBars>*> KRV_CPM<KRV_CAssvBars>::ms_PMMDI;
extern template KRV_CDocDataP<KRV_CPM<KRV_CBarMark>*> KRV_CPM<KRV_CBarMark>::ms_PMMDI;
extern template KRV_CDocDataP<KRV_CPM<KRV_CMeshBarBase>*> KRV_CPM<KRV_CMeshBarBase>::ms_PMMDI;
extern template KRV_CDocDataP<KRV_CPM<KRV_CRcSLView>*> KRV_CPM<KRV_CRcSLView>::ms_PMMDI;

// The working drawing's position manager of meshes and barmarks.
TEKORALB_EXPORT KRV_CPM<KRV_CMeshBarBase>* krv_getPM();
