#pragma once
// The four addresses of a carpet's machine-control file (producer, orderer,
// building site, customer) kept for the running process, with the current
// user's registry as their fallback and list of producers, and the drawing
// object that files them.
#include "ombrix_export.h"

#include "db/dbobject.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;

class OMBRIX_EXPORT KRV_COMBRIX_AdresseInfo {
public:
  // One address: eight texts in the order of the registry, the drawing and
  // the machine-control file.
  struct DataSet {
    CString name1, name2, street, zipPlace, country, phone, fax, eMail;

    static constexpr int kFieldCount = 8;
    const CString& field(int k) const { return const_cast<DataSet*>(this)->field(k); }
    CString& field(int k)
    {
      CString* fields[] = {&name1, &name2, &street, &zipPlace, &country, &phone, &fax, &eMail};
      return *fields[k];
    }
    bool isEmpty() const
    {
      for (int k = 0; k < kFieldCount; ++k)
        if (!field(k).IsEmpty()) return false;
      return true;
    }
    bool operator==(const DataSet& other) const
    {
      for (int k = 0; k < kFieldCount; ++k)
        if (field(k) != other.field(k)) return false;
      return true;
    }
  };
  enum SetDescriptor { kProducer = 0, kOrderedBy = 1, kBuildingSite = 2, kCustomer = 3 };
  static constexpr int kSetCount = 4;

  // The process's addresses; the first call gives the working drawing its
  // filing object.
  static KRV_COMBRIX_AdresseInfo& instance();

  KRV_COMBRIX_AdresseInfo(const KRV_COMBRIX_AdresseInfo&) = default;
  KRV_COMBRIX_AdresseInfo& operator=(const KRV_COMBRIX_AdresseInfo&) = default;
  ~KRV_COMBRIX_AdresseInfo() = default;

  // The address in memory, or the registry's while that one is empty.
  DataSet getDataSet(SetDescriptor kind) const;
  void setDataSet(SetDescriptor kind, const DataSet& set);
  DataSet readFromRegistry(SetDescriptor kind) const;
  // A producer also goes into the list of producers.
  void writeToRegistry(SetDescriptor kind, const DataSet& set);
  std::vector<CString> getProducerList() const;
  DataSet getProducerDataSet(const CString& name) const;
  // True once the customer address in memory holds a text.
  bool adressesValid() const;

  // The four addresses of the drawing record.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, int version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, int version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // The registry key of the addresses below the current user.
  static constexpr const wchar_t* kRoot = L"SOFTWARE\\Korvalis\\OMBRIX";

private:
  KRV_COMBRIX_AdresseInfo() = default;

  void fillWithDefault(SetDescriptor kind, DataSet& set) const;
  void readFromRegistry(const CString& key, DataSet& set) const;
  void writeToRegistry(const CString& key, const DataSet& set);
  void setProducerDataSet(const DataSet& set);

  DataSet m_sets[kSetCount];
  static KRV_COMBRIX_AdresseInfo* m_pInstance;
};

// The drawing's carrier of the process's addresses: an empty object in the
// named-object dictionary under "KRV_OMBRIX_ADRESS_INFO".
class OMBRIX_EXPORT KRV_COMBRIX_AdresseInfoProxy : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_AdresseInfoProxy);

  KRV_COMBRIX_AdresseInfoProxy() = default;
  ~KRV_COMBRIX_AdresseInfoProxy() override = default;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  static constexpr const wchar_t* kEntry = L"KRV_OMBRIX_ADRESS_INFO";
};
