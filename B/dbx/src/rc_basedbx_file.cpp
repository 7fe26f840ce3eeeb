// The base record of bar objects in DWG and DXF: the entity's own data, the
// record version, the child and view id lists, a reserved byte and the end
// marker. The subclass's own fields follow it.
#include "KRV_CRcBase.h"

#include "KRV_CBarMark.h"

#include "krvb_filing.h"
#include "krvb_isbarmark.h"
#include "rc_basedbx.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvrxuti_dbx.h"

#include "acstring.h"
#include "db/dbentname.h"
#include "db/dbpline.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "krv_versionrule.h"

#include <algorithm>
#include <cstdint>
#include <set>

using krv::reinf::kSrcRcBase;

#define KRV_RCB_CHECK(expr) ::krv::base::statusCheck((expr), kSrcRcBase, __LINE__)

namespace {

// Lists of this length or longer break the invariant of bar objects; a
// record that asks for one is damaged.
constexpr Adesk::Int32 kListLimit = 100000;

bool validLength(long n) { return n >= 0 && n < kListLimit; }

// Each id once, at the place of its last occurrence; null ids go.
void keepLastOccurrences(AcArray<AcDbObjectId>& ids)
{
  std::set<AcDbObjectId> later;
  AcArray<AcDbObjectId> kept;
  for (int i = ids.length() - 1; i >= 0; --i)
    if (!ids[i].isNull() && later.insert(ids[i]).second) kept.append(ids[i]);
  kept.reverse();
  ids = kept;
}

using krv::reinf::removeNullIds;
using krv::reinf::withoutNullIds;

// The children a record files: a barmark's without the null entries, as its
// views are filed; every other bar object's with their places.
AcArray<AcDbObjectId> filedChildren(const KRV_CRcBase& object, const AcArray<AcDbObjectId>& children)
{
  return krvIsBarMark(&object) ? withoutNullIds(children) : children;
}

// A list of length n, every entry null.
void resetList(AcArray<AcDbObjectId>& ids, Adesk::Int32 n)
{
  ids.removeAll();
  ids.setLogicalLength(n);
}

Acad::ErrorStatus damagedDwg(AcDbDwgFiler* filer)
{
  filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return Acad::eDwgObjectImproperlyRead;
}

// The status of a damaged record, with the count that cannot be right.
Acad::ErrorStatus damagedDxf(AcDbDxfFiler* filer, const wchar_t* name, long count)
{
  const int shown = count < INT32_MIN ? INT32_MIN : count > INT32_MAX ? INT32_MAX : static_cast<int>(count);
  filer->setError(Acad::eDwgObjectImproperlyRead, L"\nError: %s record with a wrong list count %d", name, shown);
  return Acad::eDwgObjectImproperlyRead;
}

}  // namespace

// A barmark keeps the version of the record being read in its per-drawing
// slot; the readers of its own fields branch on it.
void KRV_CRcBase::keepRecordVersion(Adesk::Int32 version) const
{
  if (dynamic_cast<const KRV_CBarMark*>(this)) KRV_CBarMark::ms_DWGVersionNumber.get(nullptr) = version;
}

Acad::ErrorStatus KRV_CRcBase::dwgOutFieldsRc(AcDbDwgFiler* filer) const
{
  KRV_RCB_CHECK(AcDbEntity::dwgOutFields(filer));
  KRV_RCB_CHECK(filer->writeInt32(kCurrentVersion));
  const AcArray<AcDbObjectId> children = filedChildren(*this, m_ChildIdList);
  KRV_RCB_CHECK(filer->writeInt32(children.length()));
  KRV_RCB_CHECK(filer->writeInt32(children.length()));
  for (const AcDbObjectId& id : children) KRV_RCB_CHECK(filer->writeSoftPointerId(id));

  const AcArray<AcDbObjectId> views = withoutNullIds(m_ViewIdList);
  KRV_RCB_CHECK(filer->writeInt32(views.length()));
  for (const AcDbObjectId& id : views) KRV_RCB_CHECK(filer->writeSoftPointerId(id));

  char reserved = m_Reserved;
  KRV_CBinaryChunk<char>(&reserved).dwgOutFields(filer);
  KRV_RCB_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CRcBase::dwgOutFieldsEmptyRc(AcDbDwgFiler* filer) const
{
  KRV_RCB_CHECK(AcDbEntity::dwgOutFields(filer));
  KRV_RCB_CHECK(filer->writeInt32(kCurrentVersion));
  for (int list = 0; list < 3; ++list) KRV_RCB_CHECK(filer->writeInt32(0));  // children (length, count), views
  char reserved = m_Reserved;
  KRV_CBinaryChunk<char>(&reserved).dwgOutFields(filer);
  KRV_RCB_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

// The children name laying views or further bar objects (entities either
// way), the views name bending-shape views (which the class tree keeps below
// the polyline, as every view): any other object, an erased one or one the
// drawing lacks leaves the entry null once the drawing is read, a view the
// list, as the writers leave a null view out.
void KRV_CRcBase::takeListLinks()
{
  plat::takeLinks(this, m_ChildIdList, AcDbEntity::desc());
  plat::takeLinks(this, m_ViewIdList, AcDbPolyline::desc(), plat::NullLinks::LeftOut);
}

Acad::ErrorStatus KRV_CRcBase::dwgInFieldsRc(AcDbDwgFiler* filer, Adesk::Int32& version)
{
  KRV_RCB_CHECK(AcDbEntity::dwgInFields(filer));
  version = 0;
  KRV_RCB_CHECK(filer->readInt32(&version));
  keepRecordVersion(version);
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kCurrentVersion, krv::reinf::moduleNameForWarnings());

  AcDbSoftPointerId oldParent;
  if (version < kVersionOldParent) filer->readSoftPointerId(&oldParent);

  Adesk::Int32 length = 0;
  Adesk::Int32 count = 0;
  KRV_RCB_CHECK(filer->readInt32(&length));
  KRV_RCB_CHECK(filer->readInt32(&count));
  if (!validLength(length) || count < 0 || count > length) return damagedDwg(filer);
  if (version < kVersionOldParent) m_OldParentId = oldParent;
  resetList(m_ChildIdList, length);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    m_ChildIdList[i] = id;
  }
  if (krvIsBarMark(this)) keepLastOccurrences(m_ChildIdList);

  Adesk::Int32 views = 0;
  KRV_RCB_CHECK(filer->readInt32(&views));
  if (!validLength(views)) return damagedDwg(filer);
  resetList(m_ViewIdList, views);
  for (Adesk::Int32 i = 0; i < views; ++i) {
    AcDbSoftPointerId id;
    const Acad::ErrorStatus es = filer->readSoftPointerId(&id);
    KRV_RCB_CHECK(es);
    if (es != Acad::eOk) return Acad::eMakeMeProxy;
    m_ViewIdList[i] = id;
  }
  takeListLinks();

  if (version < kVersionOldParent) {
    AcString oldText;
    KRV_RCB_CHECK(filer->readString(oldText));
  }
  char dropped = 0;
  KRV_CBinaryChunk<char>(&dropped).dwgInFields(filer);
  Adesk::Int32 marker = 0;
  KRV_RCB_CHECK(filer->readInt32(&marker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CRcBase::dxfOutFieldsRc(AcDbDxfFiler* filer, const wchar_t* name) const
{
  KRV_RCB_CHECK(AcDbEntity::dxfOutFields(filer));
  KRV_RCB_CHECK(filer->writeString(AcDb::kDxfSubclass, name));
  KRV_RCB_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
  const AcArray<AcDbObjectId> children = filedChildren(*this, m_ChildIdList);
  KRV_RCB_CHECK(filer->writeInt32(AcDb::kDxfInt32, children.length()));
  KRV_RCB_CHECK(filer->writeInt32(AcDb::kDxfInt32, children.length()));
  for (const AcDbObjectId& id : children) KRV_RCB_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, id));
  const AcArray<AcDbObjectId> views = withoutNullIds(m_ViewIdList);
  KRV_RCB_CHECK(filer->writeInt32(AcDb::kDxfInt32, views.length()));
  for (const AcDbObjectId& id : views) KRV_RCB_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, id));
  char reserved = m_Reserved;
  KRV_CBinaryChunk<char>(&reserved).dxfOutFields(filer);
  KRV_RCB_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CRcBase::dxfInFieldsRc(AcDbDxfFiler* filer, const wchar_t* name, Adesk::Int32& version)
{
  KRV_RCB_CHECK(AcDbEntity::dxfInFields(filer));
  if (!filer->atSubclassData(name)) return Acad::eBadDxfSequence;
  krv::reinf::DxfGroups in(filer, kSrcRcBase);
  Adesk::Int32 found = 0;
  const Acad::ErrorStatus versionRead = in.version(found, kCurrentVersion, AcDb::kDxfInt32, __LINE__);
  if (versionRead != Acad::eOk && versionRead != Acad::eMakeMeProxy) return versionRead;
  // A newer record keeps the version it was filed with.
  version = versionRead == Acad::eOk ? found : in.intValue();
  keepRecordVersion(version);
  if (versionRead != Acad::eOk || found < kVersionOldParent) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kCurrentVersion, krv::reinf::moduleNameForWarnings());

  const long length = in.int32(AcDb::kDxfInt32, __LINE__);
  const long count = in.int32(AcDb::kDxfInt32, __LINE__);
  if (!validLength(length)) return damagedDxf(filer, name, length);
  if (count < 0 || count > length) return damagedDxf(filer, name, count);
  resetList(m_ChildIdList, static_cast<Adesk::Int32>(length));
  if (!in.entries(count, AcDb::kDxfSoftPointerId, __LINE__,
                  [&](Adesk::Int64 i) { m_ChildIdList[static_cast<int>(i)] = in.id(AcDb::kDxfSoftPointerId, __LINE__); }))
    return filer->filerStatus();
  if (krvIsBarMark(this)) removeNullIds(m_ChildIdList);

  const long views = in.int32(AcDb::kDxfInt32, __LINE__);
  if (!validLength(views)) return damagedDxf(filer, name, views);
  // Each view is entered only once the record is known to hold it.
  m_ViewIdList.removeAll();
  if (!in.entries(views, AcDb::kDxfSoftPointerId, __LINE__,
                  [&](Adesk::Int64) { m_ViewIdList.append(in.id(AcDb::kDxfSoftPointerId, __LINE__)); }))
    return filer->filerStatus();
  // No view is null, as the binary record holds the list.
  removeNullIds(m_ViewIdList);
  takeListLinks();

  char dropped = 0;
  in.chunkOf(dropped, __LINE__);
  in.int32(AcDb::kDxfInt32, __LINE__);  // end marker
  return filer->filerStatus();
}
