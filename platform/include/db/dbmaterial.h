/*
 * Declares a database object whose own state is two strings, a name and a description, with
 * setters that report a status and filers for DWG and DXF.
 */
#pragma once
#include "db/dbobject.h"

#include <string>

// A named material of the material dictionary.
class AcDbMaterial : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbMaterial);
  AcDbMaterial();
  ~AcDbMaterial() override;

  const ACHAR* name() const;
  Acad::ErrorStatus setName(const ACHAR* name);
  const ACHAR* description() const;
  Acad::ErrorStatus setDescription(const ACHAR* description);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  // Must write in the order dwgInFields reads, since DWG values carry no tags.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::wstring mName;
  std::wstring mDescription;
};
