// The peripheral reinforcement: its pieces, record, drawing and erase.
#include "KRV_YqxsectionPeriphericReinforcement.h"

#include "KRV_VUVTransactionManager.h"
#include "KRV_YqxCommon.h"
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxsectionPolygon.h"
#include "KRV_YqxpointReinforcement.h"
#include "krv_basecheck.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "rx/acutmem.h"
#include "rx/rxregsvc.h"

using namespace krv::yqx;

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxsectionPeriphericReinforcement, AcDbEntity, 31, 81, 0,
                        KRV_YQX_SECTION_PERIPHERIC_REINFORCEMENT, KRV_OE_LOADER_201)

KRV_YqxsectionPeriphericReinforcement_2ARX* KRV_YqxsectionPeriphericReinforcement::ms_pProtExt = nullptr;

namespace {

constexpr const char* kSrc = "brisvaneSectionPeriphericReinforcementDbx";
const wchar_t* const kLineText = L"kKRVYQX_SectionPeriphericLineReinf";
const wchar_t* const kPointText = L"kKRVYQX_SectionPeriphericPointReinf";

void stop(Acad::ErrorStatus es, int line)
{
  stopUnlessOk(es, kSrc, line);
}

}  // namespace

KRV_YqxsectionPeriphericReinforcement::KRV_YqxsectionPeriphericReinforcement() : m_elements(0, 8) {}

KRV_YqxsectionPeriphericReinforcement::KRV_YqxsectionPeriphericReinforcement(
    const AcArray<AcDbEntity*>& elements, KRVYQX_SECTION_PERIPHERIC_REINF_TYPE type,
    const AcDbObjectId& idSectionPolygon)
    : m_elements(elements), m_reinfType(type), m_idSectionPolygon(idSectionPolygon)
{
}

KRV_YqxsectionPeriphericReinforcement::~KRV_YqxsectionPeriphericReinforcement()
{
  deleteElements();
}

void KRV_YqxsectionPeriphericReinforcement::deleteElements()
{
  for (int i = 0; i < m_elements.length(); ++i) delete m_elements[i];
  m_elements.setLogicalLength(0);
}

void KRV_YqxsectionPeriphericReinforcement::appendElem(AcDbEntity* element)
{
  assertWriteEnabled();
  m_elements.append(element);
}

AcDbObjectId KRV_YqxsectionPeriphericReinforcement::getIdSectionPolygon() const
{
  assertReadEnabled();
  return m_idSectionPolygon;
}

void KRV_YqxsectionPeriphericReinforcement::setIdSectionPolygon(AcDbObjectId id)
{
  assertWriteEnabled();
  m_idSectionPolygon = id;
}

KRVYQX_SECTION_PERIPHERIC_REINF_TYPE KRV_YqxsectionPeriphericReinforcement::getReinfType() const
{
  assertReadEnabled();
  return m_reinfType;
}

void KRV_YqxsectionPeriphericReinforcement::setReinfType(KRVYQX_SECTION_PERIPHERIC_REINF_TYPE type)
{
  assertWriteEnabled();
  m_reinfType = type;
}

CString KRV_YqxsectionPeriphericReinforcement::getTypeAsCString() const
{
  switch (m_reinfType) {
    case kKRVYQX_SectionPeriphericLineReinf: return CString(kLineText);
    case kKRVYQX_SectionPeriphericPointReinf: return CString(kPointText);
    default: return CString();
  }
}

void KRV_YqxsectionPeriphericReinforcement::setTypeFromCString(const CString& text)
{
  if (text == kLineText)
    m_reinfType = kKRVYQX_SectionPeriphericLineReinf;
  else if (text == kPointText)
    m_reinfType = kKRVYQX_SectionPeriphericPointReinf;
}

void KRV_YqxsectionPeriphericReinforcement::acdb_assertReadEnabled() const { assertReadEnabled(); }
void KRV_YqxsectionPeriphericReinforcement::acdb_assertWriteEnabled() { assertWriteEnabled(); }
AcRxClass* KRV_YqxsectionPeriphericReinforcement::acdb_isA() const { return isA(); }
int KRV_YqxsectionPeriphericReinforcement::acdb_isNewObject() const { return isNewObject() ? 1 : 0; }
AcDbObjectId KRV_YqxsectionPeriphericReinforcement::acdb_id() const { return objectId(); }

Acad::ErrorStatus KRV_YqxsectionPeriphericReinforcement::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  AcDbEntity::dwgOutFields(filer);
  return fileRecord([&]() -> Acad::ErrorStatus {
    stop(filer->writeInt32(kRecordVersion), __LINE__);
    stop(filer->writeString(getTypeAsCString().GetString()), __LINE__);
    stop(filer->writeInt32(m_elements.length()), __LINE__);
    for (int i = 0; i < m_elements.length(); ++i) stop(m_elements[i]->dwgOutFields(filer), __LINE__);
    stop(filer->writeSoftPointerId(m_idSectionPolygon), __LINE__);
    stop(filer->writeInt32(kEndMarker), __LINE__);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxsectionPeriphericReinforcement::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  AcDbEntity::dwgInFields(filer);
  return fileRecord([&]() -> Acad::ErrorStatus {
    Adesk::Int32 version = 0;
    filer->readInt32(&version);
    warnOnVersion(version);
    ACHAR* buffer = nullptr;
    reportUnlessOk(filer->readString(&buffer), kSrc, __LINE__);
    const CString text(buffer ? buffer : L"");
    if (buffer) acutDelBuffer(buffer);
    setTypeFromCString(text);
    deleteElements();
    Adesk::Int32 count = 0;
    stop(filer->readInt32(&count), __LINE__);
    if (count < 0) stop(Acad::eDwgObjectImproperlyRead, __LINE__);
    const bool lines = text == kLineText;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcDbEntity* piece = lines ? static_cast<AcDbEntity*>(new KRV_YqxlineReinforcement())
                                : static_cast<AcDbEntity*>(new KRV_YqxpointReinforcement());
      piece->dwgInFields(filer);
      m_elements.append(piece);
      // A count beyond the record ends with the first piece it does not
      // hold.
      stop(filer->filerStatus(), __LINE__);
    }
    AcDbSoftPointerId id;
    stop(filer->readSoftPointerId(&id), __LINE__);
    m_idSectionPolygon = id;
    plat::takeLink(this, m_idSectionPolygon, KRV_YqxsectionPolygon::desc());
    Adesk::Int32 dUzurOvede = 0;
    const Adesk::Int32 iTestValue = kEndMarker;
    stop(filer->readInt32(&dUzurOvede), __LINE__);
    if (dUzurOvede != iTestValue) krv::base::raiseAssert("dUzurOvede == iTestValue", kSrc, __LINE__);
    return Acad::eOk;
  });
}

Adesk::Boolean KRV_YqxsectionPeriphericReinforcement::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  for (int i = 0; i < m_elements.length(); ++i) m_elements[i]->worldDraw(worldDraw);
  return Adesk::kFalse;
}

Acad::ErrorStatus KRV_YqxsectionPeriphericReinforcement::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() -> Acad::ErrorStatus {
    if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
    if (es != Acad::eOk) return es;
    if (ms_pProtExt) ms_pProtExt->onErase(this, erasing);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxsectionPeriphericReinforcement::subDeepClone(AcDbObject*, AcDbObject*& clone, AcDbIdMapping&,
                                                                      Adesk::Boolean) const
{
  static bool reported = false;
  clone = nullptr;
  return krv::base::guardCritical(reported, Acad::eOk, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    clone = nullptr;
    return Acad::eOk;
  });
}
