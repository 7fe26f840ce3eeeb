#pragma once
// The position manager of a drawing: position labels, in label order, with
// the objects registered under each. A label is present only while it has
// objects. One manager per drawing and object kind, made on first use.
#include "tekoralb_export.h"

#include "KRV_CMDIDataManager.h"
#include "win/cstring.h"

#include <map>
#include <set>

class KRV_CMeshBarBase;

template <class T>
class KRV_CPM {
public:
  using Positions = std::map<CString, std::set<T*>>;  // labels in CString::Compare order

  // The manager of db (null: the working drawing).
  static KRV_CPM* instance(AcDbDatabase* db = nullptr)
  {
    KRV_CPM*& manager = ms_PMMDI.get(db);
    if (!manager) manager = new KRV_CPM();
    return manager;
  }

  void add(const CString& label, T* object) { m_positions[label].insert(object); }
  void remove(const CString& label, T* object)
  {
    const auto it = m_positions.find(label);
    if (it == m_positions.end()) return;
    it->second.erase(object);
    if (it->second.empty()) m_positions.erase(it);
  }
  const Positions& positions() const { return m_positions; }

  // Dropped with its drawing.
  static KRV_CDocDataP<KRV_CPM*> ms_PMMDI;

private:
  Positions m_positions;
};

template <class T>
KRV_CDocDataP<KRV_CPM<T>*> KRV_CPM<T>::ms_PMMDI;

// The working drawing's position manager of meshes and barmarks.
TEKORALB_EXPORT KRV_CPM<KRV_CMeshBarBase>* krv_getPM();
