#pragma once
// KRV_CObjZtbRecord: the older record object, a signed length and its bytes;
// drawings of earlier versions hold their records in it, and the general
// data of a database is kept in it. DXF carries only its host part.
#include "zodazav_export.h"

#include "db/dbobject.h"
#include "rx/rxboiler.h"

#include <memory>

class ZODAZAV_EXPORT KRV_CObjZtbRecord : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CObjZtbRecord);

  KRV_CObjZtbRecord();
  KRV_CObjZtbRecord(const void* data, Adesk::Int32 len);
  ~KRV_CObjZtbRecord() override;

  const unsigned char* getData() const { return m_data.get(); }
  Adesk::Int32 getLen() const { return m_len; }
  // Replaces the bytes (new storage only when the length changes).
  void setData(const void* data, Adesk::Int32 len);

  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
  void reallocate(Adesk::Int32 len);

  Adesk::Int16 m_version = 0;
  Adesk::Int32 m_len = 0;
  std::unique_ptr<unsigned char[]> m_data;
};
