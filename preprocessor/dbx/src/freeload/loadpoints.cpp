// Load points of the free single, line and area loads: their filing with
// the counts read checked, record heads, grips and transformation.
#include "loadpoints.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvdxfitems.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

#include <algorithm>

void krv::preproc::filed(Acad::ErrorStatus status, const char* file, int line)
{
  krv::base::statusCheck(status, file, line);
}

void krv::preproc::readFlag(AcDbDwgFiler* filer, Adesk::Int32& flag, const char* file, int line)
{
  Adesk::Boolean value = flag != 0;
  filed(filer->readBoolean(&value), file, line);
  flag = value ? 1 : 0;
}

void krv::preproc::readFlag(krv::base::DxfItemReader& in, Adesk::Int32& flag, krv::base::DxfGroup group, int line)
{
  // A flag is 0 or 1 whatever integer the group holds, as the binary reader
  // takes it.
  Adesk::Int16 value = 0;
  if (in.int16(value, group, line)) flag = value != 0 ? 1 : 0;
}

void krv::preproc::writePoints(AcDbDwgFiler* filer, Adesk::Int32 storedCount, const KRV_CLoadPntVec& points,
                               const char* file)
{
  filed(filer->writeInt32(storedCount), file, __LINE__);
  filed(filer->writeInt32(static_cast<Adesk::Int32>(points.size())), file, __LINE__);
  for (const KRV_CLoadPnt& p : points) {
    filed(filer->writeDouble(p.m_dLoadValue), file, __LINE__);
    filed(filer->writePoint3d(p.point), file, __LINE__);
  }
}

void krv::preproc::writePoints(AcDbDxfFiler* filer, Adesk::Int32 storedCount, const KRV_CLoadPntVec& points,
                               const char* file)
{
  filed(filer->writeInt32(AcDb::kDxfInt32, storedCount), file, __LINE__);
  filed(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(points.size())), file, __LINE__);
  for (const KRV_CLoadPnt& p : points) {
    filed(filer->writeDouble(AcDb::kDxfReal, p.m_dLoadValue), file, __LINE__);
    filed(filer->writePoint3d(AcDb::kDxfXCoord, p.point), file, __LINE__);
  }
}

bool krv::preproc::readPoints(AcDbDwgFiler* filer, Adesk::Int32& storedCount, KRV_CLoadPntVec& points,
                              const char* file)
{
  Adesk::Int32 stored = storedCount;
  Adesk::Int32 n = 0;
  filed(filer->readInt32(&stored), file, __LINE__);
  filed(filer->readInt32(&n), file, __LINE__);
  // The list grows entry by entry: a length beyond the record ends with
  // the first read that fails, never with room made for it beforehand.
  bool sound = n >= 0 && filer->filerStatus() == Acad::eOk;
  KRV_CLoadPntVec read;
  for (Adesk::Int32 i = 0; sound && i < n; ++i) {
    KRV_CLoadPnt p;
    filed(filer->readDouble(&p.m_dLoadValue), file, __LINE__);
    filed(filer->readPoint3d(&p.point), file, __LINE__);
    sound = filer->filerStatus() == Acad::eOk;
    if (sound) read.push_back(p);
  }
  if (!sound) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return false;
  }
  storedCount = stored;
  points = std::move(read);
  return true;
}

bool krv::preproc::readPoints(krv::base::DxfItemReader& in, Adesk::Int32& storedCount, KRV_CLoadPntVec& points)
{
  Adesk::Int32 stored = storedCount;
  Adesk::Int32 n = 0;
  if (!in.int32(stored, AcDb::kDxfInt32, __LINE__) || !in.int32(n, AcDb::kDxfInt32, __LINE__))
    return in.failed() ? false : in.refuse(L"no point count");
  if (n < 0) return in.refuse(L"a negative point count");
  KRV_CLoadPntVec read;
  const bool pointsRead = in.entries(n, AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
    KRV_CLoadPnt p;
    if (in.real(p.m_dLoadValue, AcDb::kDxfReal, __LINE__) && in.point(p.point, AcDb::kDxfXCoord, __LINE__))
      read.push_back(p);
  });
  if (!pointsRead) return false;
  storedCount = stored;
  points = std::move(read);
  return true;
}

void krv::preproc::writeHead(AcDbDwgFiler* filer, Adesk::Int32 version, Adesk::Int32 storedCount,
                             const KRV_CLoadPntVec& points, const char* file)
{
  filed(filer->writeInt32(version), file, __LINE__);
  writePoints(filer, storedCount, points, file);
}

void krv::preproc::writeHead(AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 version,
                             Adesk::Int32 storedCount, const KRV_CLoadPntVec& points, const char* file)
{
  filed(filer->writeItem(AcDb::kDxfSubclass, subclass), file, __LINE__);
  filed(filer->writeInt32(AcDb::kDxfInt32, version), file, __LINE__);
  writePoints(filer, storedCount, points, file);
}

krv::preproc::RecordHead krv::preproc::readHead(AcDbDwgFiler* filer, Acad::ErrorStatus base, Adesk::Int32 current,
                                                Adesk::Int32& storedCount, KRV_CLoadPntVec& points, const char* file)
{
  RecordHead head;
  if (base == Acad::eMakeMeProxy) {
    head.status = Acad::eMakeMeProxy;
    return head;
  }
  filed(filer->readInt32(&head.version), file, __LINE__);
  if (krv::isNewerVersion(head.version, current)) {
    head.status = Acad::eMakeMeProxy;
    return head;
  }
  krv_warnOnNewVersion(head.version, current, kModuleName);
  if (!readPoints(filer, storedCount, points, file)) {
    head.status = filer->filerStatus();
    return head;
  }
  head.readOn = true;
  return head;
}

krv::preproc::RecordHead krv::preproc::readHead(krv::base::DxfItemReader& in, const wchar_t* subclass,
                                                Acad::ErrorStatus base, Adesk::Int32 current,
                                                Adesk::Int32& storedCount, KRV_CLoadPntVec& points)
{
  RecordHead head;
  AcDbDxfFiler* filer = in.filer();
  if (base == Acad::eMakeMeProxy) {
    head.status = Acad::eMakeMeProxy;
  } else if (!filer->atSubclassData(subclass)) {
    head.status = Acad::eBadDxfSequence;
  } else if ((head.status = in.version(head.version, current, AcDb::kDxfInt32, __LINE__)) != Acad::eOk) {
    // A negative version is newer, as the binary record's bits are.
  } else {
    krv_warnOnNewVersion(head.version, current, kModuleName);
    head.readOn = readPoints(in, storedCount, points);
    if (!head.readOn) head.status = filer->filerStatus();
  }
  return head;
}

void krv::preproc::spreadFirstValue(KRV_CLoadPntVec& points)
{
  for (std::size_t i = 1; i < points.size(); ++i) points[i].m_dLoadValue = points[0].m_dLoadValue;
}

void krv::preproc::movePoints(KRV_CLoadPntVec& points, const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  std::vector<bool> moved(points.size(), false);
  for (int k = 0; k < indices.length(); ++k) {
    const int i = indices[k];
    if (i < 0 || static_cast<std::size_t>(i) >= points.size() || moved[i]) continue;
    points[i].point += offset;
    moved[i] = true;
  }
}

void krv::preproc::transformPoints(KRV_CLoadPntVec& points, const AcGeMatrix3d& xform)
{
  for (KRV_CLoadPnt& p : points) p.point.transformBy(xform);
}

void krv::preproc::appendPoints(const KRV_CLoadPntVec& points, AcGePoint3dArray& to)
{
  for (const KRV_CLoadPnt& p : points) to.append(p.point);
}
