#pragma once
// One dialog box's settings kept in the drawing: value names mapped to
// integers, reals or texts, in the dictionary "REGISTRY" below a parent
// dictionary the caller names.
#include "krvibase_export.h"

#include "db/dbobject.h"
#include "win/cstring.h"

#include <map>

class KRVIBASE_EXPORT KRV_CRegistry : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CRegistry);

  struct Entry {
    Adesk::Int32 entryType = 0;  // 0 integer, 1 real, 2 text
    Adesk::Int32 intValue = 0;
    double doubleValue = 0.0;
    CString stringValue;
  };

  using Entries = std::map<CString, Entry>;  // ordered as CString::Compare orders

  static constexpr Adesk::Int32 kVersion = 1;
  static constexpr Adesk::UInt32 kEndMarker = 0xfe4198abu;

  KRV_CRegistry();
  ~KRV_CRegistry() override;

  // False when no entry has the name (value unchanged). The entry's type is
  // not checked: the integer of a real entry is its integer field (0).
  bool getValue(const CString& valueName, int& value) const;
  bool getValue(const CString& valueName, double& value) const;
  bool getValue(const CString& valueName, CString& value) const;
  // Replaces an entry of that name, whatever its type.
  void setValue(const CString& valueName, int value);
  void setValue(const CString& valueName, double value);
  void setValue(const CString& valueName, const CString& value);

  const Entries& entries() const { return m_entries; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  Acad::ErrorStatus readDwg(AcDbDwgFiler* filer);
  Acad::ErrorStatus writeDwg(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus readDxf(AcDbDxfFiler* filer);
  Acad::ErrorStatus writeDxf(AcDbDxfFiler* filer) const;

  Entries m_entries;
};

// Finds the dialog box's store below parentDictId; null when there is none.
// The store is open for write; the caller closes it.
KRVIBASE_EXPORT KRV_CRegistry* krv_openRegistryForRead(const CString& dialogBoxName, const AcDbObjectId& parentDictId);
// Finds or creates the dialog box's store; open for write, closed by the caller.
KRVIBASE_EXPORT KRV_CRegistry* krv_openRegistryForWrite(const CString& dialogBoxName, const AcDbObjectId& parentDictId);
