#pragma once
// KRV_YqxsectionPeriphericReinforcement: the reinforcement laid along the
// boundary of one section polygon, a group of line or point reinforcements
// that the group owns, files inline in its record and draws.
#include "KRV_CEntity.h"
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "db/dbentity.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

enum KRVYQX_SECTION_PERIPHERIC_REINF_TYPE : int {
  kKRVYQX_SectionPeriphericLineReinf = 0,
  kKRVYQX_SectionPeriphericPointReinf = 1,
};

class KRV_BRISVANE_EXPORT KRV_YqxsectionPeriphericReinforcement : public KRV_CEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxsectionPeriphericReinforcement);

  KRV_YqxsectionPeriphericReinforcement();
  // Takes over the pieces.
  KRV_YqxsectionPeriphericReinforcement(const AcArray<AcDbEntity*>& elements,
                                        KRVYQX_SECTION_PERIPHERIC_REINF_TYPE type,
                                        const AcDbObjectId& idSectionPolygon);
  ~KRV_YqxsectionPeriphericReinforcement() override;

  // The group takes the piece over.
  void appendElem(AcDbEntity* element);
  const AcArray<AcDbEntity*>& elements() const { return m_elements; }
  AcDbObjectId getIdSectionPolygon() const;
  void setIdSectionPolygon(AcDbObjectId id);
  KRVYQX_SECTION_PERIPHERIC_REINF_TYPE getReinfType() const;
  void setReinfType(KRVYQX_SECTION_PERIPHERIC_REINF_TYPE type);
  // The enumerator's name; empty for another value.
  CString getTypeAsCString() const;
  // Another text leaves the type as it is.
  void setTypeFromCString(const CString& text);
  void check() const {}

  static KRV_YqxsectionPeriphericReinforcement_2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_YqxsectionPeriphericReinforcement_2ARX* protExt) { ms_pProtExt = protExt; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  virtual void acdb_assertReadEnabled() const;
  virtual void acdb_assertWriteEnabled();
  virtual AcRxClass* acdb_isA() const;
  virtual int acdb_isNewObject() const;
  virtual AcDbObjectId acdb_id() const;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;

private:
  void deleteElements();

  AcArray<AcDbEntity*> m_elements;
  KRVYQX_SECTION_PERIPHERIC_REINF_TYPE m_reinfType = kKRVYQX_SectionPeriphericLineReinf;
  AcDbObjectId m_idSectionPolygon;

  static KRV_YqxsectionPeriphericReinforcement_2ARX* ms_pProtExt;
};
