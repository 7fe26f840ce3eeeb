// The free-load base part of the DWG and DXF records of every free load.
// Each failing filer call is asserted and filing goes on; an exception is
// reported once per filing function and answered with 2.
#include "KRV_CFreeLoad.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "marvexon_name.h"
#include "krvdxfitems.h"
#include "freeload/loadpoints.h"

#include "db/dbentity.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "rx/acutmem.h"
#include "krv_versionrule.h"

namespace {

constexpr const char* kSrc = "KRV_CFreeLoadFiling";
using krv::preproc::kModuleName;

// Separate for reading and writing in each format, so a report from one function does not silence
// the other three.
bool g_reportedDwgIn = false;
bool g_reportedDwgOut = false;
bool g_reportedDxfIn = false;
bool g_reportedDxfOut = false;

void st(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

// A string the filer hands out, copied and given back.
void readText(AcDbDwgFiler* filer, std::wstring& text, int line)
{
  ACHAR* buffer = nullptr;
  st(filer->readString(&buffer), line);
  // A null buffer empties the text. The DXF overload differs: there a failed read keeps the former
  // text.
  text = buffer ? buffer : L"";
  acutDelBuffer(buffer);
}

void readFlag(AcDbDwgFiler* filer, Adesk::Int32& flag, int line)
{
  // Starts from the present flag, so a read that stores nothing does not clear it. The result is 0
  // or 1 in either case.
  Adesk::Boolean value = flag != 0;
  st(filer->readBoolean(&value), line);
  flag = value ? 1 : 0;
}

void readText(krv::base::DxfItemReader& in, std::wstring& text, int line)
{
  CString value;
  if (in.text(value, AcDb::kDxfText, line)) text = value.GetString();
}

// Takes the integer of the group as it stands, without reducing it to 0 or 1. The flag is replaced
// only when the read succeeds.
void readFlag(krv::base::DxfItemReader& in, Adesk::Int32& flag, int line)
{
  Adesk::Int16 value = 0;
  if (in.int16(value, AcDb::kDxfBool, line)) flag = value;
}

// Records older than 5 held the gravity load as code 13 with the mnemonic "PZ".
void convertOldGravityLoad(Adesk::Int32 version, Adesk::Int32& loadType, std::wstring& loadTypeText)
{
  // The whole code is compared, so 10013 is not converted. From version 5 on, 13 is a load type in
  // its own right and must stay.
  if (version >= 5 || loadType != 13) return;
  loadType = 10;
  // Only the second character changes: "PZ - abc" becomes "PG - abc". A shorter text is left
  // alone, though the code has already become 10.
  if (loadTypeText.size() >= 2) loadTypeText[1] = L'G';
}

}  // namespace

// The element owning an attached load is a structural element: any other
// object, an erased one or one the drawing lacks leaves none once the
// drawing is read.
void KRV_CFreeLoad::takeOwnerElement()
{
  plat::takeLink(this, m_ownerElId, AcDbEntity::desc());
}

// Fixes the order that dwgInFields follows. Every field is written without a condition under the
// current version, so the two functions must be changed together, with kVersion raised for a new
// field.
Acad::ErrorStatus KRV_CFreeLoad::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    st(AcDbEntity::dwgOutFields(filer), __LINE__);
    st(filer->writeInt32(kVersion), __LINE__);
    st(filer->writeInt32(m_iLoadcase), __LINE__);
    st(filer->writeInt32(m_iGroupNb), __LINE__);
    st(filer->writeInt32(m_iLoadType), __LINE__);
    st(filer->writeString(m_strLayer.c_str()), __LINE__);
    st(filer->writeString(m_strLoadType.c_str()), __LINE__);
    st(filer->writeString(m_strLoadName.c_str()), __LINE__);
    st(filer->writeDouble(m_dArrowSize), __LINE__);
    st(filer->writeInt32(m_iRefType), __LINE__);
    // Any value other than 0 is filed as true, so the reader gets back 1 and not the original
    // number.
    st(filer->writeBoolean(m_bSimpleRep != 0), __LINE__);
    st(filer->writeDouble(m_dWidth), __LINE__);
    st(filer->writeBoolean(m_bIsFreeLoad != 0), __LINE__);
    // A soft pointer refers to the element without owning it, so erasing the load does not take
    // the element with it.
    st(filer->writeSoftPointerId(m_ownerElId), __LINE__);
    st(m_reservedChunk.dwgOutFields(filer), __LINE__);
    st(filer->writeInt32(kEndMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CFreeLoad::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    AcDbEntity::dwgInFields(filer);
    Adesk::Int32 version = 0;
    st(filer->readInt32(&version), __LINE__);
    // Tested before the members of this class are read, so they still hold their former values
    // when a newer record is turned into a proxy.
    if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kVersion, kModuleName);

    st(filer->readInt32(&m_iLoadcase), __LINE__);
    st(filer->readInt32(&m_iGroupNb), __LINE__);
    st(filer->readInt32(&m_iLoadType), __LINE__);
    readText(filer, m_strLayer, __LINE__);
    readText(filer, m_strLoadType, __LINE__);
    // From here on each field depends on the version that introduced it. A version 1 record holds
    // neither name, arrow size nor reference type, and those members keep the values the object
    // had before.
    if (version >= 2) readText(filer, m_strLoadName, __LINE__);
    if (version >= 3) st(filer->readDouble(&m_dArrowSize), __LINE__);
    if (version >= 4) st(filer->readInt32(&m_iRefType), __LINE__);
    // Needs both the code and its text, which every version holds, and so can run only after they
    // are read. It touches nothing in the filer, so the reading order is unaffected.
    convertOldGravityLoad(version, m_iLoadType, m_strLoadType);
    if (version >= 6) readFlag(filer, m_bSimpleRep, __LINE__);
    if (version >= 7) st(filer->readDouble(&m_dWidth), __LINE__);
    if (version >= 8) {
      readFlag(filer, m_bIsFreeLoad, __LINE__);
      // readSoftPointerId wants the address of an AcDbSoftPointerId, while the member is a plain
      // object id. The local carries the value across and starts with the present owner.
      AcDbSoftPointerId owner = m_ownerElId;
      st(filer->readSoftPointerId(&owner), __LINE__);
      m_ownerElId = owner;
      // Only records from version 8 on name an owner, so older ones have no link to settle.
      takeOwnerElement();
    }
    // Read without a version test, as the chunk lies between the last versioned field and the
    // marker in every record.
    st(m_reservedChunk.dwgInFields(filer), __LINE__);
    Adesk::Int32 marker = 0;
    // Moves the filer past the end marker, so that a derived class can go on with its own data;
    // the value is not tested.
    st(filer->readInt32(&marker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CFreeLoad::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    st(AcDbEntity::dxfOutFields(filer), __LINE__);
    // Opens this class's section after the base data. The reader looks for the same name before it
    // takes any group.
    st(filer->writeItem(AcDb::kDxfSubclass, kDxfSubclass), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kVersion), __LINE__);
    // Load case, group number and load type share one group code, so only their order tells them
    // apart when they are read back.
    st(filer->writeInt32(AcDb::kDxfInt32, m_iLoadcase), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, m_iGroupNb), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, m_iLoadType), __LINE__);
    st(filer->writeString(AcDb::kDxfText, m_strLayer.c_str()), __LINE__);
    st(filer->writeString(AcDb::kDxfText, m_strLoadType.c_str()), __LINE__);
    st(filer->writeString(AcDb::kDxfText, m_strLoadName.c_str()), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_dArrowSize), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, m_iRefType), __LINE__);
    st(filer->writeBoolean(AcDb::kDxfBool, m_bSimpleRep != 0), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_dWidth), __LINE__);
    st(filer->writeBoolean(AcDb::kDxfBool, m_bIsFreeLoad != 0), __LINE__);
    st(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_ownerElId), __LINE__);
    st(m_reservedChunk.dxfOutFields(filer), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kEndMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CFreeLoad::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    st(AcDbEntity::dxfInFields(filer), __LINE__);
    // Without this class's section there is nothing to read, and the base data already taken in
    // stays.
    if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;

    krv::base::DxfItemReader in(filer, kSrc);
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head = in.version(version, kVersion, AcDb::kDxfInt32, __LINE__);
    // The version decides which groups to expect, so reading stops if it is missing or refused.
    if (head != Acad::eOk) return head;
    krv_warnOnNewVersion(version, kVersion, kModuleName);

    in.int32(m_iLoadcase, AcDb::kDxfInt32, __LINE__);
    in.int32(m_iGroupNb, AcDb::kDxfInt32, __LINE__);
    in.int32(m_iLoadType, AcDb::kDxfInt32, __LINE__);
    readText(in, m_strLayer, __LINE__);
    readText(in, m_strLoadType, __LINE__);
    if (version >= 2) readText(in, m_strLoadName, __LINE__);
    if (version >= 3) in.real(m_dArrowSize, AcDb::kDxfReal, __LINE__);
    if (version >= 4) in.int32(m_iRefType, AcDb::kDxfInt32, __LINE__);
    // Stops before the gravity conversion, which would otherwise work on a code or text that had
    // not been read.
    if (in.failed()) return filer->filerStatus();
    convertOldGravityLoad(version, m_iLoadType, m_strLoadType);
    if (version >= 6) readFlag(in, m_bSimpleRep, __LINE__);
    if (version >= 7) in.real(m_dWidth, AcDb::kDxfReal, __LINE__);
    if (version >= 8) {
      readFlag(in, m_bIsFreeLoad, __LINE__);
      in.id(m_ownerElId, AcDb::kDxfSoftPointerId, __LINE__);
      // Runs right after the id is read, as in the DWG reader, so both formats settle the owner by
      // the same rule.
      takeOwnerElement();
    }
    // Must come before the marker is skipped, matching the order in dxfOutFields.
    krv::preproc::readChunk(in, m_reservedChunk, __LINE__);
    in.skip(AcDb::kDxfInt32, __LINE__);  // the end marker
    return filer->filerStatus();
  });
}
