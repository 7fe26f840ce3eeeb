#pragma once
// The object lists of one class and drawing by list name, as the outside
// application answered them, with a sequence number that advances whenever a
// list is stored. A copy starts empty.
#include "roreraridu_export.h"

#include "db/dbid.h"
#include "win/cstring.h"

#include <map>
#include <vector>

class RORERARIDU_EXPORT KRV_CRoreraRiduObjectCache {
public:
  KRV_CRoreraRiduObjectCache() = default;
  KRV_CRoreraRiduObjectCache(const KRV_CRoreraRiduObjectCache&) {}
  // Empties the target and resets its number; the source is not read.
  KRV_CRoreraRiduObjectCache& operator=(const KRV_CRoreraRiduObjectCache&);
  virtual ~KRV_CRoreraRiduObjectCache() = default;

  // Removes every list; the number stays.
  void clear() { m_lists.clear(); }
  bool hasList(const CString& name) const { return m_lists.count(name) != 0; }
  // The list must exist (hasList).
  const std::vector<AcDbObjectId>& listOfObjects(const CString& name) const { return m_lists.at(name); }
  void setListOfObject(const CString& name, const std::vector<AcDbObjectId>& ids);
  unsigned long sequenceNumber() const { return m_sequenceNumber; }
  bool hasChanged(unsigned long number) const { return number != m_sequenceNumber; }

private:
  std::map<CString, std::vector<AcDbObjectId>> m_lists;
  unsigned long m_sequenceNumber = 0;
};
