// krv::KRV_ZtbRecord: its byte block, its DWG record and its registration.
#include "ztbrec.h"

#include "recfiling.h"

#include "krv_checkstatus.h"
#include "krv_versionwarn.h"
#include "krv_versionrule.h"

#include <limits>

namespace krv {

ACRX_DXF_DEFINE_MEMBERS(KRV_ZtbRecord, AcDbObject, 21, 126, 0, KRV_ZTBRECORD, KRV_OE_LOADER_201)

const Adesk::UInt32 KRV_ZtbRecord::kVersion = 1;
const Adesk::UInt32 KRV_ZtbRecord::kMagic = 0xabf7d542u;

namespace {

bool s_inReported = false;
bool s_outReported = false;

bool ok(Acad::ErrorStatus es, int line)
{
  return arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", __FILE__, line);
}

// The block: its count, then the bytes. A count the record does not hold is
// refused before anything is allocated.
Acad::ErrorStatus readBlock(AcDbDwgFiler* filer, krv::Blob& blob)
{
  blob.clear();
  Adesk::UInt32 count = 0;
  Acad::ErrorStatus es = filer->readUInt32(&count);
  if (!ok(es, __LINE__))
    return es;
  if (count == 0)
    return Acad::eOk;
  if (!doc::nextBytesHold(filer, count)) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return Acad::eDwgObjectImproperlyRead;
  }
  blob.allocate(count);
  es = filer->readBytes(blob.data, count);
  if (!ok(es, __LINE__))
    return es;
  return Acad::eOk;
}

Acad::ErrorStatus writeBlock(AcDbDwgFiler* filer, const krv::Blob* blob)
{
  const std::size_t len = blob ? blob->len : 0;
  if (len > std::numeric_limits<Adesk::UInt32>::max())
    return Acad::eInvalidInput;
  Acad::ErrorStatus es = filer->writeUInt32(static_cast<Adesk::UInt32>(len));
  if (!ok(es, __LINE__))
    return es;
  if (len != 0) {
    es = filer->writeBytes(blob->data, len);
    if (!ok(es, __LINE__))
      return es;
  }
  return Acad::eOk;
}

}  // namespace

KRV_ZtbRecord::KRV_ZtbRecord() = default;

KRV_ZtbRecord::KRV_ZtbRecord(const void* data, std::size_t len) : m_blob(new krv::Blob)
{
  m_blob->assign(data, len);
}

KRV_ZtbRecord::~KRV_ZtbRecord() = default;

const unsigned char* KRV_ZtbRecord::getDataPtr() const
{
  assertReadEnabled();
  return m_blob ? m_blob->data : nullptr;
}

std::size_t KRV_ZtbRecord::getDataSize() const
{
  assertReadEnabled();
  return m_blob ? m_blob->len : 0;
}

Acad::ErrorStatus KRV_ZtbRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  return base::guardCritical(s_outReported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    KRV_DOC_FILE(AcDbObject::dwgOutFields(filer));
    KRV_DOC_FILE(filer->writeUInt32(kVersion));
    KRV_DOC_FILE(writeBlock(filer, m_blob.get()));
    KRV_DOC_FILE(filer->writeUInt32(kMagic));
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_ZtbRecord::dwgInFields(AcDbDwgFiler* filer)
{
  return base::guardCritical(s_inReported, Acad::eDwgObjectImproperlyRead, [&] {
    assertWriteEnabled();
    KRV_DOC_FILE(AcDbObject::dwgInFields(filer));
    Adesk::UInt32 version = 0;
    KRV_DOC_FILE(filer->readUInt32(&version));
    if (krv::isNewerVersion(version, kVersion))
      return Acad::eDwgObjectImproperlyRead;
    krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"ZODaZAV.ARX");
    m_blob.reset(new krv::Blob);
    const Acad::ErrorStatus blockStatus = KRV_DOC_FILE(readBlock(filer, *m_blob));
    if (blockStatus == Acad::eDwgObjectImproperlyRead && filer->filerStatus() != Acad::eOk)
      return filer->filerStatus();
    Adesk::UInt32 magic = 0;
    KRV_DOC_FILE(filer->readUInt32(&magic));
    return filer->filerStatus();
  });
}

}  // namespace krv
