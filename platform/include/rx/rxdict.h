#pragma once
#include "rx/rxobject.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Iteration over runtime collections.
class AcRxIterator : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxIterator);
  virtual bool done() const = 0;
  virtual bool next() = 0;
  virtual AcRxObject* object() const = 0;
};

class AcRxDictionaryIterator : public AcRxIterator {
public:
  ACRX_DECLARE_MEMBERS(AcRxDictionaryIterator);
  virtual const ACHAR* key() const = 0;
};

// A dictionary of runtime objects by name (keys compare exactly). It does
// not own its objects: remove() and atPut() hand the object they take out
// back to the caller.
class AcRxDictionary : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxDictionary);

  AcRxObject* at(const ACHAR* key) const;
  // Stores object under key and answers the object it replaced, or null.
  AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
  // Takes the entry out and answers its object, or null.
  AcRxObject* remove(const ACHAR* key);
  bool has(const ACHAR* key) const;
  Adesk::UInt32 numEntries() const { return static_cast<Adesk::UInt32>(m_entries.size()); }
  // Entries in key order, as they were when the iterator was made. The
  // caller deletes the iterator.
  AcRxDictionaryIterator* newIterator() const;

private:
  // Looked up by view: a look-up makes no string of its key.
  std::map<std::wstring, AcRxObject*, std::less<>> m_entries;
};

// The system registry: "ClassDictionary", "ServiceDictionary",
// "DynamicLinker" and "AcRxEvent". It lives as long as the process.
AcRxDictionary* acrxSysRegistry();

#define acrxClassDictionary AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_CLASS_DICTIONARY))
#define acrxServiceDictionary AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_SERVICE_DICTIONARY))

// The object a registered service name stands for.
class AcRxService : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxService);
};
