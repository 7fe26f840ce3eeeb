#pragma once
// KRV_CWzqBase: the common base of the model elements of the pre-processor
// and of the finite-element and slab models. It links an element to one
// named project database of the drawing by the id of that database's object
// and its name. A mix-in: the class deriving from it is also a host object
// and supplies the two access checks.
#include "marvexon_export.h"

#include "dbelement.h"

#include <string>

class MARVEXON_EXPORT KRV_CWzqBase : public krv::doc::DatabaseElementBase {
public:
  KRV_CWzqBase();
  ~KRV_CWzqBase() override;

  // Stores the id, and the name unless it is this element's own name.
  void setNodDatabaseId(const AcDbObjectId& id, const std::wstring& name) override;
  AcDbObjectId getNodDatabaseId() const override;
  // Valid while the element lives and its name is not set again.
  const std::wstring& getNodDatabaseName() const override;
  void appendElementInfo(krv::ElementInfoContext& context) const override;
  // Derived classes check their data and edit their info here.
  virtual void check() const;
  virtual void infoEdit();
  // The access checks of the host object.
  virtual void acdb_assertReadEnabled() const = 0;
  virtual void acdb_assertWriteEnabled() = 0;

private:
  AcDbObjectId m_nodDatabaseId;
  std::wstring m_nodDatabaseName;
};
