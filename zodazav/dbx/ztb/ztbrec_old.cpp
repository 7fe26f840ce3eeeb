// KRV_CObjZtbRecord: its bytes, its DWG record and its registration.
#include "ztbrec_old.h"

#include "recfiling.h"

#include "SmartAssert.h"
#include "krv_versionwarn.h"

#include <cstring>
#include <new>

ACRX_DXF_DEFINE_MEMBERS(KRV_CObjZtbRecord, AcDbObject, 21, 126, 0, KRV_ZTBRECORD, KRV_OE_LOADER_201)

namespace {

bool s_inReported = false;
bool s_outReported = false;

}  // namespace

KRV_CObjZtbRecord::KRV_CObjZtbRecord() = default;

KRV_CObjZtbRecord::KRV_CObjZtbRecord(const void* data, Adesk::Int32 len)
{
  reallocate(len);
  if (m_data && data && len > 0)
    std::memcpy(m_data.get(), data, static_cast<std::size_t>(len));
}

KRV_CObjZtbRecord::~KRV_CObjZtbRecord() = default;

void KRV_CObjZtbRecord::reallocate(Adesk::Int32 len)
{
  m_data.reset();
  m_len = len > 0 ? len : 0;
  if (m_len > 0) {
    m_data.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(m_len)]());
    KRV_ASSERT(m_data);
    if (!m_data)
      m_len = 0;
  }
}

void KRV_CObjZtbRecord::setData(const void* data, Adesk::Int32 len)
{
  assertWriteEnabled();
  if (len != m_len)
    reallocate(len);
  if (m_data && data && m_len > 0)
    std::memcpy(m_data.get(), data, static_cast<std::size_t>(m_len));
}

Acad::ErrorStatus KRV_CObjZtbRecord::subOpen(AcDb::OpenMode mode) { return AcDbObject::subOpen(mode); }

Acad::ErrorStatus KRV_CObjZtbRecord::subClose() { return AcDbObject::subClose(); }

Acad::ErrorStatus KRV_CObjZtbRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_outReported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    KRV_DOC_FILE(AcDbObject::dwgOutFields(filer));
    KRV_DOC_FILE(filer->writeInt16(m_version));
    KRV_DOC_FILE(filer->writeInt32(m_len));
    KRV_DOC_FILE(filer->writeBytes(m_data.get(), static_cast<Adesk::UIntPtr>(m_len)));
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CObjZtbRecord::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_inReported, Acad::eDwgObjectImproperlyRead, [&] {
    assertWriteEnabled();
    KRV_DOC_FILE(AcDbObject::dwgInFields(filer));
    Adesk::Int16 stored = 0;
    KRV_DOC_FILE(filer->readInt16(&stored));
    if (stored > m_version)
      return Acad::eDwgObjectImproperlyRead;
    krv_warnOnNewVersion(stored, m_version, L"ZODaZAV.ARX");
    Adesk::Int32 len = 0;
    KRV_DOC_FILE(filer->readInt32(&len));
    // A negative length, or one the record does not hold, is refused before
    // any storage is made for it.
    if (len < 0 || !krv::doc::nextBytesHold(filer, static_cast<std::size_t>(len))) {
      filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
      return Acad::eDwgObjectImproperlyRead;
    }
    if (len != m_len)
      reallocate(len);
    KRV_DOC_FILE(filer->readBytes(m_data.get(), static_cast<Adesk::UIntPtr>(m_len)));
    return filer->filerStatus();
  });
}
