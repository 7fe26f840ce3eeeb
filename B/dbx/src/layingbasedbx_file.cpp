// The tree part of a laying view's record: the parent, the child list, a
// reserved byte and the closing value, after the view-object block.
#include "KRV_CLayingBase.h"
#include "db/dbpline.h"

#include "krvb_filing.h"

#include "krv_basecheck.h"
#include "krvrxuti_dbx.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

namespace {

constexpr const char* kSrcLayingBase = "B/dbx/src/layingbasedbx";

}  // namespace

#define KRV_LB_CHECK(expr) ::krv::base::statusCheck((expr), kSrcLayingBase, __LINE__)

Acad::ErrorStatus KRV_CLayingBase::dwgOutFieldsRc(AcDbDwgFiler* filer) const
{
  const Acad::ErrorStatus es = dwgOutFieldsVO(filer);
  if (es != Acad::eOk) return es;
  KRV_LB_CHECK(filer->writeSoftPointerId(m_ParentId));
  // A write-block copy takes the style along.
  if (filer->filerType() == AcDb::kWblockCloneFiler) KRV_LB_CHECK(filer->writeHardPointerId(getRcStyleId()));
  const Adesk::Int32 length = m_ChildIdList.length();
  const Adesk::Int32 count = nrOfChildIdsFiled();
  KRV_LB_CHECK(filer->writeInt32(length));
  KRV_LB_CHECK(filer->writeInt32(count));
  for (Adesk::Int32 i = 0; i < count; ++i) KRV_LB_CHECK(filer->writeSoftPointerId(m_ChildIdList[i]));
  char reserved = m_ReserveByte;
  KRV_CBinaryChunk<char>(&reserved).dwgOutFields(filer);
  KRV_LB_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

// The parent names a barmark or a laying view (an entity either way), the
// children name views (which the class tree knows as polylines): any other
// object, an erased one or one the drawing lacks leaves the link null once
// the drawing is read, a child in its slot.
void KRV_CLayingBase::takeTreeLinks()
{
  plat::takeLink(this, m_ParentId, AcDbEntity::desc());
  plat::takeLinks(this, m_ChildIdList, AcDbPolyline::desc());
}

Acad::ErrorStatus KRV_CLayingBase::dwgInFieldsRc(AcDbDwgFiler* filer, long& version)
{
  const Acad::ErrorStatus es = dwgInFieldsVO(filer, version);
  if (es == Acad::eMakeMeProxy) return es;
  if (version < kVersionTree) return filer->filerStatus();

  AcDbSoftPointerId parent;
  KRV_LB_CHECK(filer->readSoftPointerId(&parent));
  m_ParentId = parent;
  if (filer->filerType() == AcDb::kWblockCloneFiler) {
    AcDbHardPointerId style;
    KRV_LB_CHECK(filer->readHardPointerId(&style));
  }
  Adesk::Int32 length = 0;
  Adesk::Int32 count = 0;
  KRV_LB_CHECK(filer->readInt32(&length));
  KRV_LB_CHECK(filer->readInt32(&count));
  // A damaged length ends with the filer instead of an endless list.
  if (length < 0 || length >= 100000 || count < 0 || filer->filerStatus() != Acad::eOk) {
    m_ChildIdList.removeAll();
    if (filer->filerStatus() == Acad::eOk) filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return filer->filerStatus();
  }
  m_ChildIdList.setLogicalLength(0);
  for (Adesk::Int32 i = 0; i < length; ++i) m_ChildIdList.append(AcDbObjectId::kNull);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    KRV_LB_CHECK(filer->readSoftPointerId(&id));
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (i < length) m_ChildIdList[i] = id;
  }
  takeTreeLinks();
  KRV_CBinaryChunk<char>(&m_ReserveByte).dwgInFields(filer);
  Adesk::Int32 closing = 0;
  KRV_LB_CHECK(filer->readInt32(&closing));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CLayingBase::dxfOutFieldsRc(AcDbDxfFiler* filer, const wchar_t* marker) const
{
  const Acad::ErrorStatus es = dxfOutFieldsVO(filer, marker);
  if (es != Acad::eOk) return es;
  KRV_LB_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_ParentId));
  const Adesk::Int32 length = m_ChildIdList.length();
  const Adesk::Int32 count = nrOfChildIdsFiled();
  KRV_LB_CHECK(filer->writeInt32(AcDb::kDxfInt32, length));
  KRV_LB_CHECK(filer->writeInt32(AcDb::kDxfInt32, count));
  for (Adesk::Int32 i = 0; i < count; ++i)
    KRV_LB_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_ChildIdList[i]));
  char reserved = m_ReserveByte;
  KRV_CBinaryChunk<char>(&reserved).dxfOutFields(filer);
  KRV_LB_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CLayingBase::dxfInFieldsRc(AcDbDxfFiler* filer, const wchar_t* marker, long& version)
{
  const Acad::ErrorStatus es = dxfInFieldsVO(filer, marker, version);
  if (es == Acad::eMakeMeProxy || es == Acad::eBadDxfSequence) return es;
  if (version < kVersionTree) return filer->filerStatus();

  // The groups are taken in the written order, each under its writer's code.
  krv::reinf::DxfGroups in(filer, kSrcLayingBase);
  m_ParentId = in.id(AcDb::kDxfSoftPointerId, __LINE__);
  const long length = in.int32(AcDb::kDxfInt32, __LINE__);
  const long count = in.int32(AcDb::kDxfInt32, __LINE__);
  if (length < 0 || length >= 100000 || count < 0 || in.failed()) {
    m_ChildIdList.removeAll();
    if (!in.failed())
      filer->setError(Acad::eDwgObjectImproperlyRead, L"\nError: %s record with a wrong list count %d", marker,
                      static_cast<int>(length < 0 || length >= 100000 ? length : count));
    return filer->filerStatus();
  }
  m_ChildIdList.setLogicalLength(0);
  for (long i = 0; i < length; ++i) m_ChildIdList.append(AcDbObjectId::kNull);
  if (!in.entries(count, AcDb::kDxfSoftPointerId, __LINE__, [&](Adesk::Int64 i) {
        const AcDbObjectId id = in.id(AcDb::kDxfSoftPointerId, __LINE__);
        if (i < length) m_ChildIdList[static_cast<int>(i)] = id;
      }))
    return filer->filerStatus();
  takeTreeLinks();
  in.chunkOf(m_ReserveByte, __LINE__);
  in.int32(AcDb::kDxfInt32, __LINE__);  // closing value
  return filer->filerStatus();
}
