#pragma once
#include "db/dbobject.h"

#include <string>

class AcString;

// A layout: a named sheet (or the model) shown through its block.
class AcDbLayout : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbLayout);
  AcDbLayout();
  ~AcDbLayout() override;

  Acad::ErrorStatus getLayoutName(const ACHAR*& name) const;
  Acad::ErrorStatus getLayoutName(AcString& name) const;
  const ACHAR* getLayoutName() const;
  Acad::ErrorStatus setLayoutName(const ACHAR* name);
  AcDbObjectId getBlockTableRecordId() const;
  Acad::ErrorStatus setBlockTableRecordId(AcDbObjectId id);
  int getTabOrder() const;
  void setTabOrder(int order);
  bool modelType() const;
  // Whether the layout's viewports show every annotative object, whatever
  // its scales (on by default).
  bool annoAllVisible() const { return mAnnoAllVisible; }
  void setAnnoAllVisible(bool allVisible);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::wstring mName;
  AcDbHardPointerId mBlock;
  int mTabOrder = 0;
  bool mAnnoAllVisible = true;
};

// The layouts of databases and which one is active. Without tile mode the
// active layout of a database is its current paper-space layout.
class AcDbLayoutManager : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbLayoutManager);
  AcDbLayoutManager() = default;
  ~AcDbLayoutManager() override = default;

  // The databases are the working database when null.
  virtual Acad::ErrorStatus getActiveLayoutName(AcString& name, bool allowModel, const AcDbDatabase* db = nullptr);
  virtual const ACHAR* findActiveLayout(bool allowModel, const AcDbDatabase* db = nullptr);
  virtual AcDbObjectId getActiveLayoutBTRId(const AcDbDatabase* db = nullptr);
  virtual AcDbObjectId findLayoutNamed(const ACHAR* name, const AcDbDatabase* db = nullptr);
  virtual Acad::ErrorStatus getLayoutNamed(const ACHAR* name, AcDbLayout*& layout,
                                           AcDb::OpenMode mode = AcDb::kForRead, const AcDbDatabase* db = nullptr);
  virtual bool layoutExists(const ACHAR* name, const AcDbDatabase* db = nullptr);
  // Makes the named layout current; "Model" turns tile mode on.
  virtual Acad::ErrorStatus setCurrentLayout(const ACHAR* name, AcDbDatabase* db = nullptr);
  virtual int countLayouts(AcDbDatabase* db = nullptr);

private:
  std::wstring mActiveName;
};
