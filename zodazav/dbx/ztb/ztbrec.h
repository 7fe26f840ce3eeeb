#pragma once
// krv::KRV_ZtbRecord: the record object of the in-drawing project database,
// one byte block filed as version, block and end mark. DXF carries only its
// host part.
#include "zodazav_export.h"

#include "krv_blob.h"

#include "db/dbobject.h"
#include "rx/rxboiler.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>

namespace krv {

class ZODAZAV_EXPORT KRV_ZtbRecord : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_ZtbRecord);

  static const Adesk::UInt32 kVersion;
  static const Adesk::UInt32 kMagic;

  KRV_ZtbRecord();
  KRV_ZtbRecord(const void* data, std::size_t len);
  ~KRV_ZtbRecord() override;
  KRV_ZtbRecord(const KRV_ZtbRecord&) = delete;
  KRV_ZtbRecord& operator=(const KRV_ZtbRecord&) = delete;

  const unsigned char* getDataPtr() const;
  std::size_t getDataSize() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
  boost::shared_ptr<krv::Blob> m_blob;
};

}  // namespace krv
