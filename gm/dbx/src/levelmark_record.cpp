// The level mark's own part of its DWG and DXF records, and what the readers
// link to the drawing: user-defined blocks, scale names still to resolve, an
// emergency chain for a mark without one and the layer of damaged marks,
// both made once the file is read.
#include "KRV_CHoehenKote.h"

#include "gm_annoscales.h"
#include "gm_common.h"
#include "gm_filing.h"

#include "krv_versionwarn.h"

#include "db/dbentname.h"
#include "db/dblinks.h"
#include "db/dbhostapp.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"
#include "filer/filerpeek.h"
#include "krv_versionrule.h"

#include <cmath>

using krv::gm::checkStatus;
using krv::gm::dxfInt;
using krv::gm::dxfPoint;
using krv::gm::dxfReal;
using krv::gm::dxfString;
using krv::gm::kSrcMark;

namespace {

const CString kApp = L"Tekoral.ARX";

AcDb::DxfCode code(int c) { return static_cast<AcDb::DxfCode>(c); }

// The damaged-mark message flag of the drawings, built on first use.
KRV_CDocData<bool>& damagedMessageShown()
{
  static KRV_CDocData<bool> shown(false);
  return shown;
}

bool readFlag(AcDbDwgFiler* filer, Adesk::Int32& field, int line)
{
  Adesk::Boolean value = Adesk::kFalse;
  const Acad::ErrorStatus es = filer->readBoolean(&value);
  checkStatus(es, kSrcMark, line);
  field = value ? 1 : 0;
  return es == Acad::eOk;
}

void writeFlag(AcDbDwgFiler* filer, Adesk::Int32 field, int line)
{
  checkStatus(filer->writeBoolean(field != 0 ? Adesk::kTrue : Adesk::kFalse), kSrcMark, line);
}

void readString(AcDbDwgFiler* filer, CString& field, int line)
{
  checkStatus(plat::readText(filer, field), kSrcMark, line);
}

// The damaged-mark message is shown once a drawing.
void showDamagedOnce()
{
  bool& shown = damagedMessageShown().get(nullptr);
  if (!shown) {
    krv::gm::showResMessage(krv::gm::kIdsDamaged);
    shown = true;
  }
}

}  // namespace

// Whether the mark's chain names no object (none, or a handle its file
// lacks), looked at without opening the mark for write.
bool KRV_CHoehenKote::namesNoChainObject(AcDbObjectId mark)
{
  KRV_CHoehenKote* read = nullptr;
  if (acdbOpenObject(read, mark, AcDb::kForRead) != Acad::eOk) return false;
  const bool none = !read->m_chainId.isValid();
  read->close();
  return none;
}

void KRV_CHoehenKote::markDamaged()
{
  moveObjectToLayerForDamagedObjects();
  showDamagedOnce();
}

void KRV_CHoehenKote::repairMarksAfterRead()
{
  repairMarksAfterRead(acdbHostApplicationServices()->workingDatabase());
}

void KRV_CHoehenKote::repairMarksAfterRead(AcDbDatabase* db)
{
  if (!db) return;
  std::map<AcDbObjectId, unsigned> queued;
  queued.swap(ms_readRepairs.get(db));
  if (queued.empty()) return;
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    // The new chains, the layer and the message belong to the marks' own
    // drawing, the working one while they are made.
    const krv::gm::WorkingDatabase scope(db);
    KRV_VUVTransactionManager tm(db);
    // The chains first: each chain made shows the damaged-mark message
    // itself, so it sets the drawing's flag as well, and a damaged mark
    // repaired after it shows none, whatever the order of the marks. A chain
    // that cannot be made shows nothing.
    for (const auto& [id, repairs] : queued) {
      if (!(repairs & kRepairChain)) continue;
      if (!namesNoChainObject(id)) continue;
      KRV_CHoehenKote* mark = krv::gm::openAs<KRV_CHoehenKote>(tm, id, AcDb::kForWrite, false);
      if (mark && !mark->m_chainId.isValid()) {
        mark->m_chainId.setNull();
        mark->createEmergencyChainObject();
        if (!mark->m_chainId.isNull()) damagedMessageShown().get(db) = true;
      }
    }
    // A mark may need both repairs.
    for (const auto& [id, repairs] : queued) {
      if (!(repairs & kRepairDamaged)) continue;
      if (KRV_CHoehenKote* mark = krv::gm::openAs<KRV_CHoehenKote>(tm, id, AcDb::kForWrite, false)) {
        mark->markDamaged();
      } else if (AcDbEntity* kept = krv::gm::openAs<AcDbEntity>(tm, id, AcDb::kForWrite)) {
        // A record that could not be read on is kept whole as a proxy, which
        // goes to the damaged marks' layer all the same.
        krv::gm::moveToDamagedLayer(*kept);
        showDamagedOnce();
      }
    }
    return Acad::eOk;
  });
}

// A drawing read as the working one is repaired at its drawing load; any
// other is repaired as its reading ends, when nothing of the file is left
// to take the handles of what the repairs add.
void KRV_CHoehenKote::queueReadRepair(ReadRepair repair)
{
  AcDbDatabase* db = database();
  if (!db) return;
  const auto [entry, added] = ms_readRepairs.get(db).emplace(objectId(), 0u);
  entry->second |= repair;
  if (added && db != acdbHostApplicationServices()->workingDatabase())
    plat::whenReadingEnds(db, [db]() { repairMarksAfterRead(db); });
}

Acad::ErrorStatus KRV_CHoehenKote::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dwgOutBody(filer); });
}

Acad::ErrorStatus KRV_CHoehenKote::dwgOutBody(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  checkStatus(AcDbEntity::dwgOutFields(filer), kSrcMark, __LINE__);
  const AcDb::FilerType type = filer->filerType();
  checkStatus(filer->writeInt32(kCurrentVersion), kSrcMark, __LINE__);
  checkStatus(filer->writeVector3d(m_normal), kSrcMark, __LINE__);
  checkStatus(filer->writePoint3d(m_symbolBasePoint), kSrcMark, __LINE__);
  checkStatus(filer->writePoint3d(m_bezugsPunkt), kSrcMark, __LINE__);
  checkStatus(filer->writePoint3d(m_textBasePoint), kSrcMark, __LINE__);
  writeFlag(filer, m_userTextPos, __LINE__);
  checkStatus(filer->writeInt16(static_cast<Adesk::Int16>(m_direction)), kSrcMark, __LINE__);
  checkStatus(filer->writeInt16(static_cast<Adesk::Int16>(m_kind)), kSrcMark, __LINE__);
  checkStatus(filer->writeString(m_userDefinedBlock.GetString()), kSrcMark, __LINE__);
  checkStatus(filer->writeHardPointerId(m_symbolBlockId), kSrcMark, __LINE__);
  checkStatus(filer->writeHardPointerId(m_chainId), kSrcMark, __LINE__);
  checkStatus(filer->writeDouble(m_drawingScale), kSrcMark, __LINE__);
  checkStatus(filer->writeDouble(m_secondaryScale), kSrcMark, __LINE__);
  checkStatus(filer->writeHardPointerId(m_dimStyleId), kSrcMark, __LINE__);
  checkStatus(filer->writeString(m_prefixText.GetString()), kSrcMark, __LINE__);
  checkStatus(filer->writeString(m_suffixText.GetString()), kSrcMark, __LINE__);
  writeFlag(filer, m_showHeight, __LINE__);
  writeFlag(filer, m_zeichneStrich, __LINE__);
  writeFlag(filer, m_showFirstExtSeg, __LINE__);
  checkStatus(filer->writePoint3d(m_refExtPoint), kSrcMark, __LINE__);
  writeFlag(filer, m_refExtMoved, __LINE__);
  checkStatus(filer->writePoint3d(m_symExtPoint), kSrcMark, __LINE__);
  writeFlag(filer, m_symExtMoved, __LINE__);
  checkStatus(filer->writeDouble(m_viewportScale), kSrcMark, __LINE__);
  writeFlag(filer, m_hoeheAbsolut, __LINE__);
  checkStatus(filer->writeDouble(m_absoluteHeight), kSrcMark, __LINE__);
  checkStatus(filer->writeDouble(m_cachedHeight), kSrcMark, __LINE__);
  writeFlag(filer, m_annotative, __LINE__);
  if (type == AcDb::kIdXlateFiler) {
    checkStatus(filer->writeUInt32(0), kSrcMark, __LINE__);
  } else {
    const std::map<std::int64_t, AcString> names = krv::gm::annoScaleNamesById(database());
    checkStatus(filer->writeUInt32(static_cast<Adesk::UInt32>(m_annoScales.size())), kSrcMark, __LINE__);
    for (std::int64_t id : m_annoScales) {
      auto it = names.find(id);
      checkStatus(filer->writeString(it != names.end() ? it->second : AcString()), kSrcMark, __LINE__);
    }
  }
  checkStatus(filer->writeUInt32(static_cast<Adesk::UInt32>(m_recordedScaleNames.size())), kSrcMark, __LINE__);
  for (const AcString& name : m_recordedScaleNames) checkStatus(filer->writeString(name), kSrcMark, __LINE__);
  m_turnTextChunk.dwgOutFields(filer);
  checkStatus(filer->writeInt32(ms_dUzurOvede), kSrcMark, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CHoehenKote::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dwgInBody(filer); });
}

Acad::ErrorStatus KRV_CHoehenKote::dwgInBody(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  checkStatus(AcDbEntity::dwgInFields(filer), kSrcMark, __LINE__);
  const AcDb::FilerType type = filer->filerType();
  Adesk::Int32 v = 0;
  checkStatus(filer->readInt32(&v), kSrcMark, __LINE__);
  // A version below zero is the same bits as a newer one unsigned.
  if (krv::isNewerVersion(v, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(v, kCurrentVersion, kApp);

  checkStatus(filer->readVector3d(&m_normal), kSrcMark, __LINE__);
  checkStatus(filer->readPoint3d(&m_symbolBasePoint), kSrcMark, __LINE__);
  checkStatus(filer->readPoint3d(&m_bezugsPunkt), kSrcMark, __LINE__);
  checkStatus(filer->readPoint3d(&m_textBasePoint), kSrcMark, __LINE__);
  readFlag(filer, m_userTextPos, __LINE__);
  Adesk::Int16 direction = 0, kindRead = 0;
  checkStatus(filer->readInt16(&direction), kSrcMark, __LINE__);
  m_direction = direction;
  checkStatus(filer->readInt16(&kindRead), kSrcMark, __LINE__);
  readString(filer, m_userDefinedBlock, __LINE__);
  if (type == AcDb::kFileFiler) addUserDefinedBlock(m_userDefinedBlock);

  if (v >= 4) {
    AcDbHardPointerId block;
    filer->readHardPointerId(&block);
    if (krv::gm::keepsId(block)) m_symbolBlockId = block;
    plat::takeLink(this, m_symbolBlockId, AcDbBlockTableRecord::desc());
  }
  if (type == AcDb::kFileFiler || type == AcDb::kIdXlateFiler || type == AcDb::kDeepCloneFiler)
    m_kind = kindRead;
  else
    kind(static_cast<KotenArt>(kindRead));

  AcDbHardPointerId chain;
  const Acad::ErrorStatus chainStatus = filer->readHardPointerId(&chain);
  checkStatus(chainStatus, kSrcMark, __LINE__);
  if (type == AcDb::kIdXlateFiler || type == AcDb::kIdFiler) {
    if (krv::gm::keepsId(chain)) m_chainId = chain;
  } else if (chainStatus == Acad::eOk && krv::gm::keepsId(chain)) {
    m_chainId = chain;
    // One the file may lack, which its saves file as none: none once it is
    // read, as a chain read as none is.
    if (type == AcDb::kFileFiler && !chain.isValid()) queueReadRepair(kRepairChain);
  } else if (type == AcDb::kFileFiler && m_chainId.isNull() && chain.isNull()) {
    queueReadRepair(kRepairChain);
  }

  checkStatus(filer->readDouble(&m_drawingScale), kSrcMark, __LINE__);
  if (v >= 2) {
    checkStatus(filer->readDouble(&m_secondaryScale), kSrcMark, __LINE__);
    // The factor is the ratio of two scales: one that is no positive normal
    // number is none, and the mark takes a new mark's, as its DXF copy,
    // whose record does not hold the factor, does.
    if (!(std::isnormal(m_secondaryScale) && m_secondaryScale > 0.0)) m_secondaryScale = kNewSecondaryScale;
  } else {
    m_secondaryScale = 0.0;
  }

  AcDbHardPointerId dim;
  if (filer->readHardPointerId(&dim) != Acad::eOk) {
    if (type == AcDb::kFileFiler)
      queueReadRepair(kRepairDamaged);
    else
      markDamaged();
  } else {
    m_dimStyleId = dim;
    plat::takeLink(this, m_dimStyleId, plat::LinkKind::DimStyle);
  }

  readString(filer, m_prefixText, __LINE__);
  readString(filer, m_suffixText, __LINE__);
  readFlag(filer, m_showHeight, __LINE__);
  readFlag(filer, m_zeichneStrich, __LINE__);
  if (v >= 5) {
    readFlag(filer, m_showFirstExtSeg, __LINE__);
    checkStatus(filer->readPoint3d(&m_refExtPoint), kSrcMark, __LINE__);
    readFlag(filer, m_refExtMoved, __LINE__);
    checkStatus(filer->readPoint3d(&m_symExtPoint), kSrcMark, __LINE__);
    readFlag(filer, m_symExtMoved, __LINE__);
  } else {
    m_showFirstExtSeg = 1;
    m_refExtMoved = 0;
    m_symExtMoved = 0;
  }
  if (v >= 6)
    checkStatus(filer->readDouble(&m_viewportScale), kSrcMark, __LINE__);
  else
    m_viewportScale = 1.0;
  readFlag(filer, m_hoeheAbsolut, __LINE__);
  checkStatus(filer->readDouble(&m_absoluteHeight), kSrcMark, __LINE__);
  if (v >= 3) checkStatus(filer->readDouble(&m_cachedHeight), kSrcMark, __LINE__);
  if (v >= 7)
    readFlag(filer, m_annotative, __LINE__);
  else
    m_annotative = 0;
  if (v >= 8) {
    Adesk::UInt32 n = 0;
    checkStatus(filer->readUInt32(&n), kSrcMark, __LINE__);
    m_recordedScaleNames.clear();
    if (type != AcDb::kIdXlateFiler) {
      const Acad::ErrorStatus bad = krv::gm::checkDwgCount(filer, n);
      if (bad != Acad::eOk) return bad;
      readScaleNames(filer, type, n);
    }
    Adesk::UInt32 m = 0;
    checkStatus(filer->readUInt32(&m), kSrcMark, __LINE__);
    const Acad::ErrorStatus bad = krv::gm::checkDwgCount(filer, m);
    if (bad != Acad::eOk) return bad;
    for (Adesk::UInt32 i = 0; i < m; ++i) {
      AcString name;
      checkStatus(filer->readString(name), kSrcMark, __LINE__);
      m_recordedScaleNames.insert(name);
    }
    if (!m_recordedScaleNames.empty() && type == AcDb::kFileFiler) m_loadedLevelmarks.get(nullptr).insert(this);
  }
  m_turnTextChunk.dwgInFields(filer);
  Adesk::Int32 marker = 0;
  checkStatus(filer->readInt32(&marker), kSrcMark, __LINE__);
  return filer->filerStatus();
}

void KRV_CHoehenKote::readScaleNames(AcDbDwgFiler* filer, AcDb::FilerType, Adesk::UInt32 count)
{
  AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  const std::map<AcString, std::int64_t> ids = krv::gm::annoScaleIdsByName(db);
  const bool inXref = db && db->xrefBlockId().isValid();
  m_annoScales.clear();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcString name;
    checkStatus(filer->readString(name), kSrcMark, __LINE__);
    auto it = ids.find(name);
    if (it != ids.end()) {
      m_annoScales.insert(it->second);
    } else if (inXref) {
      AcString extended = name;
      extended += L"_XREF";
      auto xit = ids.find(extended);
      if (xit != ids.end())
        m_annoScales.insert(xit->second);
      else
        m_recordedScaleNames.insert(extended);
    } else {
      m_recordedScaleNames.insert(name);
    }
  }
}

Acad::ErrorStatus KRV_CHoehenKote::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dxfOutBody(filer); });
}

Acad::ErrorStatus KRV_CHoehenKote::dxfOutBody(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  checkStatus(AcDbEntity::dxfOutFields(filer), kSrcMark, __LINE__);
  AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
  filer->dwgVersion(version, maintenance);
  const bool newCodes = static_cast<int>(version) > 22;
  auto flag = [&](int newCode, int oldCode, Adesk::Int32 value) {
    if (newCodes)
      checkStatus(filer->writeBool(code(newCode), value != 0), kSrcMark, __LINE__);
    else
      checkStatus(filer->writeInt16(code(oldCode), static_cast<Adesk::Int16>(value != 0 ? 1 : 0)), kSrcMark, __LINE__);
  };
  checkStatus(filer->writeItem(AcDb::kDxfSubclass, L"KRV_CHoehenKote"), kSrcMark, __LINE__);
  checkStatus(filer->writeInt32(code(90), kCurrentVersion), kSrcMark, __LINE__);
  checkStatus(filer->writeVector3d(code(210), m_normal), kSrcMark, __LINE__);
  checkStatus(filer->writePoint3d(code(10), m_symbolBasePoint), kSrcMark, __LINE__);
  checkStatus(filer->writePoint3d(code(11), m_bezugsPunkt), kSrcMark, __LINE__);
  checkStatus(filer->writePoint3d(code(12), m_textBasePoint), kSrcMark, __LINE__);
  flag(290, 70, m_userTextPos);
  checkStatus(filer->writeInt16(code(71), static_cast<Adesk::Int16>(m_direction)), kSrcMark, __LINE__);
  checkStatus(filer->writeInt16(code(72), static_cast<Adesk::Int16>(m_kind)), kSrcMark, __LINE__);
  checkStatus(filer->writeString(code(2), m_userDefinedBlock.GetString()), kSrcMark, __LINE__);
  checkStatus(filer->writeObjectId(code(330), m_chainId), kSrcMark, __LINE__);
  checkStatus(filer->writeDouble(code(40), m_drawingScale), kSrcMark, __LINE__);
  CString dimName;
  {
    KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
    if (AcDbDimStyleTableRecord* dim = openDimStyle()) {
      AcString name;
      checkStatus(dim->getName(name), kSrcMark, __LINE__);
      dimName = name.kwszPtr();
    }
  }
  checkStatus(filer->writeString(code(3), dimName.GetString()), kSrcMark, __LINE__);
  checkStatus(filer->writeString(code(300), m_prefixText.GetString()), kSrcMark, __LINE__);
  checkStatus(filer->writeString(code(301), m_suffixText.GetString()), kSrcMark, __LINE__);
  flag(291, 73, m_showHeight);
  flag(292, 74, m_zeichneStrich);
  flag(293, 75, m_hoeheAbsolut);
  checkStatus(filer->writeDouble(code(41), m_absoluteHeight), kSrcMark, __LINE__);
  checkStatus(filer->writeDouble(code(42), m_cachedHeight), kSrcMark, __LINE__);
  m_turnTextChunk.dxfOutFields(filer);
  checkStatus(filer->writeInt16(code(76), static_cast<Adesk::Int16>(kCurrentVersion)), kSrcMark, __LINE__);
  flag(294, 77, m_showFirstExtSeg);
  flag(294, 77, m_refExtMoved);
  checkStatus(filer->writePoint3d(code(13), m_refExtPoint), kSrcMark, __LINE__);
  flag(294, 77, m_symExtMoved);
  checkStatus(filer->writePoint3d(code(13), m_symExtPoint), kSrcMark, __LINE__);
  checkStatus(filer->writeDouble(code(43), m_viewportScale), kSrcMark, __LINE__);
  checkStatus(filer->writeBool(code(295), m_annotative != 0), kSrcMark, __LINE__);
  const std::map<std::int64_t, AcString> names = krv::gm::annoScaleNamesById(database());
  checkStatus(filer->writeUInt32(code(90), static_cast<Adesk::UInt32>(m_annoScales.size())), kSrcMark, __LINE__);
  for (std::int64_t id : m_annoScales) {
    auto it = names.find(id);
    checkStatus(filer->writeString(code(300), it != names.end() ? it->second : AcString()), kSrcMark, __LINE__);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CHoehenKote::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dxfInBody(filer); });
}

Acad::ErrorStatus KRV_CHoehenKote::dxfInBody(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  checkStatus(AcDbEntity::dxfInFields(filer), kSrcMark, __LINE__);
  const AcDb::FilerType type = filer->filerType();
  if (!filer->atSubclassData(L"KRV_CHoehenKote")) return Acad::eBadDxfSequence;
  m_symbolBasePoint = AcGePoint3d::kOrigin;
  m_bezugsPunkt = AcGePoint3d::kOrigin;
  m_prefixText.Empty();
  m_suffixText.Empty();
  m_showHeight = 1;
  m_direction = 0;
  m_kind = 0;
  m_drawingScale = 0.0;
  m_zeichneStrich = 1;
  m_hoeheAbsolut = 0;
  m_absoluteHeight = 0.0;
  m_cachedHeight = 0.0;
  m_annotative = 0;

  krv::base::DxfItemReader items(filer, kSrcMark, krv::gm::kDxfRules);
  // A flag is filed as a boolean group, or in files of older releases as a
  // 16-bit integer group of its own.
  const auto flag = [&](int newCode, int oldCode, int line) -> Adesk::Int32 {
    return items.boolean(krv::base::DxfGroup(code(newCode), code(oldCode)), line) ? 1 : 0;
  };
  int v = 0;
  const Acad::ErrorStatus version = items.version(v, static_cast<int>(kCurrentVersion), code(90), __LINE__);
  if (version != Acad::eOk) return version;
  krv_warnOnNewVersion(v, kCurrentVersion, kApp);
  m_normal = items.vector(code(210), __LINE__);
  m_symbolBasePoint = items.point(code(10), __LINE__);
  m_bezugsPunkt = items.point(code(11), __LINE__);
  m_textBasePoint = items.point(code(12), __LINE__);
  m_userTextPos = flag(290, 70, __LINE__);
  m_direction = items.int16(code(71), __LINE__);
  m_kind = items.int16(code(72), __LINE__);
  m_userDefinedBlock = items.text(code(2), __LINE__);
  if (type == AcDb::kFileFiler) addUserDefinedBlock(m_userDefinedBlock);
  {
    const AcDbObjectId chain = items.idOrNull(code(330), __LINE__);
    if (!chain.isNull()) m_chainId = chain;
  }
  m_drawingScale = items.real(code(40), __LINE__);
  {
    const CString dimName = items.text(code(3), __LINE__);
    AcDbDimStyleTable* table = nullptr;
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    // A table that does not open leaves the mark's style as it is.
    if (working && working->getDimStyleTable(table, AcDb::kForRead) == Acad::eOk && table) {
      AcDbObjectId found;
      if (!dimName.IsEmpty() && table->getAt(dimName, found) == Acad::eOk) m_dimStyleId = found;
      table->close();
    }
  }
  m_prefixText = items.text(code(300), __LINE__);
  m_suffixText = items.text(code(301), __LINE__);
  m_showHeight = flag(291, 73, __LINE__);
  m_zeichneStrich = flag(292, 74, __LINE__);
  m_hoeheAbsolut = flag(293, 75, __LINE__);
  m_absoluteHeight = items.real(code(41), __LINE__);
  m_cachedHeight = items.real(code(42), __LINE__);
  m_turnTextChunk.dxfInFields(filer);
  if (items.failed()) return filer->filerStatus();

  // Records of the oldest form end here.
  if (!items.groupFollows(code(76), __LINE__)) {
    m_showFirstExtSeg = 1;
    m_viewportScale = 1.0;
    m_annotative = 0;
    return filer->filerStatus();
  }
  int w = 0;
  const Acad::ErrorStatus partVersion = items.version(w, static_cast<int>(kCurrentVersion), code(76), __LINE__);
  if (partVersion != Acad::eOk) return partVersion;
  if (w >= 5) {
    m_showFirstExtSeg = flag(294, 77, __LINE__);
    m_refExtMoved = flag(294, 77, __LINE__);
    m_refExtPoint = items.point(code(13), __LINE__);
    m_symExtMoved = flag(294, 77, __LINE__);
    m_symExtPoint = items.point(code(13), __LINE__);
  } else {
    m_showFirstExtSeg = 1;
  }
  m_viewportScale = w >= 6 ? items.real(code(43), __LINE__) : 1.0;
  m_annotative = w >= 7 ? (items.boolean(code(295), __LINE__) ? 1 : 0) : 0;
  if (w >= 9) {
    const Adesk::Int32 n = items.int32(code(90), __LINE__);
    const Acad::ErrorStatus bad = krv::gm::checkDxfCount(filer, n);
    if (bad != Acad::eOk) return bad;
    m_annoScales.clear();
    m_recordedScaleNames.clear();
    if (!items.entries(n, code(300), __LINE__,
                       [&](Adesk::Int64) { m_recordedScaleNames.insert(AcString(items.text(code(300), __LINE__).GetString())); }))
      return filer->filerStatus();
    if (!m_recordedScaleNames.empty() && type == AcDb::kFileFiler) m_loadedLevelmarks.get(nullptr).insert(this);
  }
  return filer->filerStatus();
}
