#pragma once
// An address of the carpet's producer, orderer, building site or customer:
// eight texts in the order of the registry, the drawing and the
// machine-control file.
#include "ombrix_export.h"

#include "win/cstring.h"

class OMBRIX_EXPORT KRV_COMBRIX_AdresseInfo {
public:
  struct DataSet {
    CString name1, name2, street, zipPlace, country, phone, fax, eMail;

    const CString& field(int k) const
    {
      const CString* fields[] = {&name1, &name2, &street, &zipPlace, &country, &phone, &fax, &eMail};
      return *fields[k];
    }
    bool isEmpty() const
    {
      for (int k = 0; k < 8; ++k)
        if (!field(k).IsEmpty()) return false;
      return true;
    }
  };
  enum SetDescriptor { kProducer = 0, kOrderedBy = 1, kBuildingSite = 2, kCustomer = 3 };
};
