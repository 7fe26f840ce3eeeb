// The structural hole: its defaults, its DWG and DXF records, the
// forwarding to the entity extension and its listing.
#include "KRV_CStructHole.h"

#include "elem/tasvine_checks.h"
#include "filing/tasvine_filing.h"
#include "frame/tasvine_resources.h"

#include "KRV_CRightClickRx.h"
#include "elem/tasvine_ext.h"

#include "ap/commandline.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "rx/rxboiler.h"
#include "win/crt.h"
#include "krv_versionrule.h"

#include <string>

ACRX_DXF_DEFINE_MEMBERS(KRV_CStructHole, AcDbMText, 21, 126, 0, KRV_STRUCT_HOLE, KRV_OE_LOADER_201)

KRV_CStructHoleRx* KRV_CStructHole::ms_protExt = nullptr;

KRV_CStructHoleRx::~KRV_CStructHoleRx() = default;

namespace {

constexpr const char* kSrcHole = "sthole";
constexpr const wchar_t* kSubclass = L"KRV_STRUCT_HOLE";

Acad::ErrorStatus holeCheck(Acad::ErrorStatus status, int line)
{
  return krv::tasvine::checked(status, kSrcHole, line);
}

}  // namespace

KRV_CStructHole::KRV_CStructHole()
{
  m_version = KRV_CStructElem::kRecordVersion;
  setDefaults();
}

KRV_CStructHole::KRV_CStructHole(AcArray<AcDbObjectId>& edgeIds) : KRV_CStructHole()
{
  m_edgeIdArr = edgeIds;
}

KRV_CStructHole::~KRV_CStructHole() = default;

KRV_CStructHoleRx* KRV_CStructHole::getProtExt() { return ms_protExt; }
void KRV_CStructHole::setProtExt(KRV_CStructHoleRx* protExt) { ms_protExt = protExt; }

void KRV_CStructHole::acdb_assertWriteEnabled() const { const_cast<KRV_CStructHole*>(this)->assertWriteEnabled(); }
void KRV_CStructHole::acdb_assertReadEnabled() const { assertReadEnabled(); }
Adesk::Boolean KRV_CStructHole::acdb_isWriteEnabled() const { return isWriteEnabled(); }

void KRV_CStructHole::setDefaults()
{
  setContents(getDefaultName().c_str());
  holeCheck(setWidth(0.0), __LINE__);
  setAttachment(AcDbMText::kMiddleCenter);
}

std::wstring KRV_CStructHole::getDefaultName() const
{
  if (ms_protExt) return ms_protExt->defaultName(this);
  return static_cast<const wchar_t*>(krv::tasvine::loadString(krv::tasvine::IDS_OPENING_NAME));
}

// ---- entity

Adesk::Boolean KRV_CStructHole::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  static bool reported = false;
  try {
    return AcDbObject::subWorldDraw(worldDraw);
  } catch (...) {
    krv::base::reportCriticalError(reported);
    return Adesk::kTrue;
  }
}

Acad::ErrorStatus KRV_CStructHole::subErase(Adesk::Boolean erasing)
{
  KRV_CRightClickRx* rx = krv::tasvine::rightClickRx(this);
  return rx ? rx->subErase(this, erasing) : Acad::eOk;
}

Acad::ErrorStatus KRV_CStructHole::subExplode(AcDbVoidPtrArray& entitySet) const
{
  KRV_CRightClickRx* rx = krv::tasvine::rightClickRx(this);
  return rx ? rx->explode(this, entitySet) : Acad::eNotApplicable;
}

Acad::ErrorStatus KRV_CStructHole::audit(AcDbAuditInfo* info)
{
  return krv::tasvine::sharedAudit(this, info);
}

Acad::ErrorStatus KRV_CStructHole::getGeomExtents(AcDbExtents& extents)
{
  KRV_CRightClickRx* rx = krv::tasvine::rightClickRx(this);
  return rx ? rx->getGeomExtents(this, extents) : Acad::eNotApplicable;
}

// ---- filing

Acad::ErrorStatus KRV_CStructHole::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eMakeMeProxy, [&] {
    assertReadEnabled();
    holeCheck(AcDbEntity::dwgOutFields(filer), __LINE__);
    holeCheck(filer->writeInt32(KRV_CStructElem::kRecordVersion), __LINE__);
    holeCheck(filer->writeInt32(m_count), __LINE__);
    holeCheck(dwgOutBound(filer), __LINE__);
    holeCheck(m_parentChunk.dwgOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CStructHole::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::tasvine::readKeepingVersion(reported, m_version, KRV_CStructElem::kRecordVersion,
                                          [&] { return readDwgRecord(filer); });
}

Acad::ErrorStatus KRV_CStructHole::readDwgRecord(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  holeCheck(AcDbEntity::dwgInFields(filer), __LINE__);
  holeCheck(filer->readInt32(&m_version), __LINE__);
  if (krv::isNewerVersion(m_version, KRV_CStructElem::kRecordVersion)) return Acad::eMakeMeProxy;
  holeCheck(filer->readInt32(&m_count), __LINE__);
  if (holeCheck(dwgInBound(filer), __LINE__) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
  if (m_version > 1) holeCheck(m_parentChunk.dwgInFields(filer), __LINE__);
  takeEdgeLinks();
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CStructHole::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eMakeMeProxy, [&] {
    assertReadEnabled();
    holeCheck(AcDbEntity::dxfOutFields(filer), __LINE__);
    holeCheck(filer->writeString(static_cast<AcDb::DxfCode>(100), kSubclass), __LINE__);
    holeCheck(filer->writeInt16(static_cast<AcDb::DxfCode>(70), static_cast<Adesk::Int16>(KRV_CStructElem::kRecordVersion)),
              __LINE__);
    holeCheck(dxfOutBound(filer), __LINE__);
    holeCheck(m_parentChunk.dxfOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CStructHole::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::tasvine::readKeepingVersion(reported, m_version, KRV_CStructElem::kRecordVersion,
                                          [&] { return readDxfRecord(filer); });
}

Acad::ErrorStatus KRV_CStructHole::readDxfRecord(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  const Acad::ErrorStatus base = holeCheck(AcDbEntity::dxfInFields(filer), __LINE__);
  if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
  m_edgeIdArr.setLogicalLength(0);
  resbuf rb{};
  while (base == Acad::eOk && !filer->atEndOfObject() && !filer->atExtendedData() &&
         filer->readItem(&rb) == Acad::eOk) {
    Adesk::Int32 version = 0;
    switch (rb.restype) {
    case 70:
      if (krv::tasvine::dxfTake(rb, version) &&
          krv::isNewerVersion(static_cast<Adesk::Int16>(version), KRV_CStructElem::kRecordVersion))
        return Acad::eMakeMeProxy;
      break;
    case 310: m_parentChunk.dxfInFields(&rb); break;
    case 340: dxfInBoundEdge(rb); break;
    default: break;
    }
  }
  takeEdgeLinks();
  return filer->filerStatus();
}

// ---- listing

void KRV_CStructHole::subList() const
{
  assertReadEnabled();
  AcDbEntity::subList();
  InfoList(0);
}

void KRV_CStructHole::Info() const
{
  assertReadEnabled();
  InfoList(1);
}

void KRV_CStructHole::InfoList(int) const
{
  assertReadEnabled();
  acutPrintf(L"\n");
  acutPrintf(L"%s\n", static_cast<const wchar_t*>(krv::tasvine::loadString(krv::tasvine::IDS_OPENING_TITLE)));
  // Built as it grows: any number of edges lists whole.
  wchar_t label[1024];
  wsprintfW(label, L"%6s%-12s", L"", static_cast<const wchar_t*>(krv::tasvine::loadString(krv::tasvine::IDS_EDGES)));
  std::wstring line = label;
  for (int i = 0; i < m_edgeIdArr.length(); ++i) {
    wchar_t number[32];
    wsprintfW(number, L"%-5d", static_cast<int>(getEdgeNr(m_edgeIdArr[i])));
    line += number;
  }
  acutPrintf(L"%s\n", line.c_str());
}
