/*
 * Writes and reads the start of a record, so that the elements share one order and one version
 * rule. The head functions pass the host entity's part first and hand on to the version functions,
 * which elements with a common part of their own can call directly. A reader goes on to its fields
 * only after eOk.
 */
#include "fe/record_head.h"

#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "krv_versionwarn.h"

#include "db/dbentity.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

namespace krv {
namespace fe {

bool acceptVersion(int version, int current)
{
  // The refusal comes first, so a newer record gets no notice. With current 4, version 5 answers
  // false, while 3 and 4 reach the notice call and are accepted.
  if (krv::isNewerVersion(version, current)) return false;
  krv_warnOnNewVersion(version, current, L"KRVQUILMAR.ARX");
  return true;
}

Acad::ErrorStatus readDwgVersion(AcDbDwgFiler* filer, Adesk::UInt16 current, const char* src,
                                 Adesk::UInt16& version)
{
  version = 0;
  krv::base::statusCheck(filer->readUInt16(&version), src, __LINE__);
  // eMakeMeProxy asks the host to keep the record as a proxy, so its data is not lost.
  return acceptVersion(version, current) ? Acad::eOk : Acad::eMakeMeProxy;
}

void writeDxfVersion(AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 version, const char* src)
{
  // The marker goes before the version because readDxfHead looks for the marker first.
  krv::base::statusCheck(filer->writeItem(AcDb::kDxfSubclass, subclass), src, __LINE__);
  krv::base::statusCheck(filer->writeInt32(AcDb::kDxfInt32, version), src, __LINE__);
}

Acad::ErrorStatus readDxfVersion(krv::base::DxfItemReader& read, Adesk::Int32 current, Adesk::Int32& version)
{
  version = 0;
  const Acad::ErrorStatus es = read.version(version, current, AcDb::kDxfInt32, __LINE__);
  // The reader has already refused what it must, so the notice is given only for an accepted
  // version.
  if (es == Acad::eOk) krv_warnOnNewVersion(version, current, L"KRVQUILMAR.ARX");
  return es;
}

void writeDwgHead(const AcDbEntity& entity, AcDbDwgFiler* filer, Adesk::UInt16 version, const char* src)
{
  krv::base::statusCheck(entity.AcDbEntity::dwgOutFields(filer), src, __LINE__);
  krv::base::statusCheck(filer->writeUInt16(version), src, __LINE__);
}

Acad::ErrorStatus readDwgHead(AcDbEntity& entity, AcDbDwgFiler* filer, Adesk::UInt16 current, const char* src,
                              Adesk::UInt16& version)
{
  // DWG fields carry no tags, so they must be read in the order writeDwgHead files them.
  krv::base::statusCheck(entity.AcDbEntity::dwgInFields(filer), src, __LINE__);
  return readDwgVersion(filer, current, src, version);
}

void writeDxfHead(const AcDbEntity& entity, AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 version,
                  const char* src)
{
  krv::base::statusCheck(entity.AcDbEntity::dxfOutFields(filer), src, __LINE__);
  writeDxfVersion(filer, subclass, version, src);
}

Acad::ErrorStatus readDxfHead(AcDbEntity& entity, AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 current,
                              const char* src, const wchar_t* noVersion, Adesk::Int32& version)
{
  krv::base::statusCheck(entity.AcDbEntity::dxfInFields(filer), src, __LINE__);
  if (!filer->atSubclassData(subclass)) return Acad::eBadDxfSequence;
  krv::base::DxfItemReader read(filer, src);
  // Tested before the version is read, so that a missing one is reported with the caller's own
  // text.
  if (!read.groupFollows(AcDb::kDxfInt32, __LINE__)) return filer->setError(Acad::eInvalidDxfCode, L"%ls", noVersion);
  return readDxfVersion(read, current, version);
}

}  // namespace fe
}  // namespace krv
