// The structural element base: counts, numbers, support code, constraint,
// name and clone flags, with the access checks through the element's entity.
#include "KRV_CStructElem.h"

#include "elem/tasvine_checks.h"
#include "frame/tasvine_resources.h"

#include "KRV_VUVTransactionManager.h"
#include "krvdrawhelpers.h"
#include "SmartAssert.h"

#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "filer/dwgfiler.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstring>

using krv::tasvine::checked;

bool KRV_CStructElem::m_sPromptWrongZCoo = true;

namespace {

bool undoRedo()
{
  return KRV_VUVTransactionManager::getUndoRedoActive();
}

const AcDbEntity* entityOf(const KRV_CStructElem* element)
{
  return dynamic_cast<const AcDbEntity*>(element);
}

void assertRead(const KRV_CStructElem* element)
{
  if (const AcDbEntity* entity = entityOf(element)) entity->assertReadEnabled();
}

void assertWrite(KRV_CStructElem* element)
{
  if (const AcDbEntity* entity = entityOf(element)) const_cast<AcDbEntity*>(entity)->assertWriteEnabled();
}

}  // namespace

void krv::tasvine::disabledCode(const char* file, int line)
{
  KRV_REPORT_AT("false", file, line).debug("DISABLED CODE");
}

long KRV_CStructElem::GetNr() const
{
  assertRead(this);
  return m_number;
}

long KRV_CStructElem::GetCount() const
{
  assertRead(this);
  return m_count;
}

void KRV_CStructElem::CountPlus()
{
  assertWrite(this);
  ++m_count;
}

void KRV_CStructElem::CountMinus()
{
  assertWrite(this);
  if (m_count > 0) --m_count;
}

void KRV_CStructElem::CountSet(long count)
{
  assertWrite(this);
  m_count = static_cast<Adesk::Int32>(count);
}

void KRV_CStructElem::CountReset()
{
  assertWrite(this);
  m_count = 0;
}

void KRV_CStructElem::CountDel()
{
  assertWrite(this);
  m_count = -1;
}

void KRV_CStructElem::SetFix(long code)
{
  assertWrite(this);
  m_ibc = static_cast<Adesk::Int32>(code);
}

void KRV_CStructElem::SetNr(long number)
{
  m_number = static_cast<Adesk::Int32>(number);
}

std::wstring KRV_CStructElem::GetName() const
{
  acdb_assertReadEnabled();
  return m_name;
}

void KRV_CStructElem::SetName(const std::wstring& name)
{
  if (undoRedo()) return;
  acdb_assertWriteEnabled();
  storeName(name);
}

void KRV_CStructElem::storeName(const std::wstring& name)
{
  const std::size_t n = std::min(name.size(), kNameLength);
  std::copy_n(name.c_str(), n, m_name);
  std::fill(m_name + n, m_name + kNameLength + 1, L'\0');
}

void KRV_CStructElem::storeDxfName(std::wstring name)
{
  std::replace(name.begin(), name.end(), L'\uFFFD', L'?');
  storeName(name);
}

long KRV_CStructElem::getIBC() const
{
  acdb_assertReadEnabled();
  return m_ibc;
}

void KRV_CStructElem::setIBC(long code)
{
  if (undoRedo()) return;
  acdb_assertWriteEnabled();
  m_ibc = static_cast<Adesk::Int32>(code);
}

AcDbObjectId KRV_CStructElem::getConstrId() const
{
  acdb_assertReadEnabled();
  return m_constrId;
}

int KRV_CStructElem::getCoupled() const
{
  acdb_assertReadEnabled();
  return m_coupled;
}

void KRV_CStructElem::setCoupled(int number)
{
  if (undoRedo()) return;
  acdb_assertWriteEnabled();
  m_coupled = number;
}

void KRV_CStructElem::clearConstr()
{
  if (undoRedo()) return;
  acdb_assertWriteEnabled();
  m_constrId = AcDbObjectId::kNull;
  m_constrValue = 0;
  m_coupled = 0;
  m_ibc = 0;
}

bool KRV_CStructElem::getHasToBeTransformed() const
{
  acdb_assertReadEnabled();
  return m_hasToBeTransformed;
}

void KRV_CStructElem::setHasToBeTransformed(bool flag)
{
  if (undoRedo()) return;
  acdb_assertWriteEnabled();
  m_hasToBeTransformed = flag;
}

bool KRV_CStructElem::getIsCopiedObject() const
{
  acdb_assertReadEnabled();
  return m_isCopied;
}

void KRV_CStructElem::setIsCopiedObject(bool flag)
{
  if (undoRedo()) return;
  acdb_assertWriteEnabled();
  m_isCopied = flag;
}

bool KRV_CStructElem::getIsEndDeepClonedObject() const
{
  acdb_assertReadEnabled();
  return m_isEndDeepCloned;
}

void KRV_CStructElem::setIsEndDeepClonedObject(bool flag)
{
  if (undoRedo()) return;
  acdb_assertWriteEnabled();
  m_isEndDeepCloned = flag;
}

void KRV_CStructElem::getGlobalSystem(AcGeVector3d&, AcGeVector3d&, AcGeVector3d&, const std::wstring&) const
{
  krv::tasvine::disabledCode(krv::tasvine::kSrcElem, 82);
}

bool KRV_CStructElem::getAudit()
{
  return ms_runAudit.get();
}

void KRV_CStructElem::setAudit(bool run)
{
  ms_runAudit.set(run);
}

bool KRV_CStructElem::getErrorFixed()
{
  return ms_errorFixed.get();
}

void KRV_CStructElem::setErrorFixed(bool fixed)
{
  ms_errorFixed.set(fixed);
}

void KRV_CStructElem::promptWrongZCoo()
{
  m_sPromptWrongZCoo = true;
}

Adesk::Int32 KRV_CStructElem::packedFixity() const
{
  const Adesk::UInt32 word = (static_cast<Adesk::UInt32>(m_ibc) & 0x3FFFu) |
                             ((static_cast<Adesk::UInt32>(m_elementFlag) & 1u) << 14) |
                             (static_cast<Adesk::UInt32>(m_coupled) << 15);
  return static_cast<Adesk::Int32>(word);
}

void KRV_CStructElem::unpackFixity(Adesk::Int32 word)
{
  const Adesk::UInt32 bits = static_cast<Adesk::UInt32>(word);
  m_ibc = static_cast<Adesk::Int32>(bits & 0x3FFFu);
  m_elementFlag = static_cast<Adesk::Int32>((bits >> 14) & 1u);
  m_coupled = static_cast<Adesk::Int32>(bits >> 15);
}

void KRV_CStructElem::nameBytes(char (&bytes)[33]) const
{
  std::memset(bytes, 0, sizeof bytes);
  const std::string narrow = plat::toAnsi(m_name);
  std::memcpy(bytes, narrow.data(), std::min<std::size_t>(narrow.size(), sizeof bytes - 1));
}

void KRV_CStructElem::setNameFromBytes(const char (&bytes)[33])
{
  const std::size_t n = static_cast<std::size_t>(std::find(bytes, bytes + sizeof bytes, '\0') - bytes);
  storeName(plat::fromAnsi(std::string(bytes, n)));
}

void initializeCloneOptions(KRV_CStructElem* element)
{
  if (!element) return;
  if (!undoRedo()) {
    element->acdb_assertWriteEnabled();
    element->m_isCopied = false;
  }
  if (!undoRedo()) {
    element->acdb_assertWriteEnabled();
    element->m_isEndDeepCloned = false;
  }
  if (!undoRedo()) {
    element->acdb_assertWriteEnabled();
    element->m_hasToBeTransformed = false;
  }
}

AcGeVector3d GetNormal()
{
  double normal[3] = {0, 0, 1};
  krv_get_nvec(normal);
  return AcGeVector3d(normal[0], normal[1], normal[2]);
}

long getEdgeNr(const AcDbObjectId& id)
{
  if (id.isNull()) return 0;
  try {
    KRV_VUVTransactionManager manager(acdbHostApplicationServices()->workingDatabase(), false);
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus status = manager.getObject(object, id, AcDb::kForRead, true, false);
    checked(status, krv::tasvine::kSrcUtil, 75);
    AcRxClass* edgeClass = plat::rxFindClass(L"KRV_CStructEdge");
    if (status != Acad::eOk || !object || !edgeClass || !object->isKindOf(edgeClass)) return 0;
    const auto* edge = dynamic_cast<const KRV_CStructElem*>(object);
    if (!edge) return 0;
    const long number = edge->GetNr();
    return object->isErased() ? -number : number;
  } catch (const std::exception&) {
    return 0;
  }
}

std::wstring getFixString(long code)
{
  static const wchar_t* const kTexts[] = {L"PX ", L"PY ", L"PZ ", L"MX ", L"MY ", L"MZ ", L"MB ",
                                          L"px ", L"py ", L"pz ", L"mx ", L"my ", L"mz "};
  std::wstring text;
  for (std::size_t bit = 0; bit < std::size(kTexts); ++bit)
    if (code & (1L << bit)) text += kTexts[bit];
  if (text.empty()) text = static_cast<const wchar_t*>(krv::tasvine::loadString(krv::tasvine::IDS_UNSUPPORTED));
  return text;
}

Acad::ErrorStatus krvWriteBedding(AcDbDwgFiler* filer, const T_BEDDING& bedding)
{
  static const int kOrder[9] = {0, 2, 1, 3, 4, 5, 6, 7, 8};
  Acad::ErrorStatus status = Acad::eOk;
  for (int index : kOrder) status = checked(filer->writeDouble(bedding.value[index]), krv::tasvine::kSrcElem, __LINE__);
  return status;
}

Acad::ErrorStatus krvReadBedding(AcDbDwgFiler* filer, T_BEDDING& bedding)
{
  static const int kOrder[9] = {0, 2, 1, 3, 4, 5, 6, 7, 8};
  Acad::ErrorStatus status = Acad::eOk;
  for (int index : kOrder) status = checked(filer->readDouble(&bedding.value[index]), krv::tasvine::kSrcElem, __LINE__);
  return status;
}

Acad::ErrorStatus dwgOutFieldsBedding(AcDbDwgFiler* filer, T_BEDDING bedding)
{
  return krvWriteBedding(filer, bedding);
}

Acad::ErrorStatus dwgInFieldsBedding(AcDbDwgFiler* filer, T_BEDDING& bedding)
{
  return krvReadBedding(filer, bedding);
}
