// The two value classes of the point references, their records and the
// texts of the point-reference enumerations.
#include "KRV_YqxcsecPointRef99.h"
#include "pointRefTexts.h"

#include "KRV_YqxCommon.h"

#include "db/dblinks.h"
#include "rx/acutmem.h"
#include "filer/dwgfiler.h"

namespace krv {
namespace yqx {

namespace {

// The position in each table is the value of the enumerator, so the order must follow the
// enumeration. The type and relation texts also go into the drawing: a changed text would no
// longer be recognised in records already saved.
const wchar_t* const kVariableTypeTexts[] = {L"kKRVYQX_nothingVariableTyp", L"kKRVYQX_pointVariableTyp",
                                             L"kKRVYQX_normalVariableTyp", L"kKRVYQX_traceVariableTyp",
                                             L"kKRVYQX_extendVariableTyp"};
const wchar_t* const kRelationTexts[] = {L"kKRVYQX_relativ", L"kKRVYQX_absolut", L"kKRVYQX_global"};
const wchar_t* const kPointModusTexts[] = {L"kKRVYQX_singlePointModus", L"kKRVYQX_lineModusPolar",
                                           L"kKRVYQX_lineModusConstruction"};
const wchar_t* const kInclinationTexts[] = {L"kKRVYQX_INCnothing", L"kKRVYQX_INC_left", L"kKRVYQX_INC_right",
                                            L"kKRVYQX_INC_var"};

template <std::size_t N>
CString textOf(const wchar_t* const (&texts)[N], int value)
{
  // The lower bound matters because -1 is in use as a variable type in iniPointRef99ByYqxCase; it
  // gives an empty text instead of an access before the table.
  return value >= 0 && value < static_cast<int>(N) ? CString(texts[value]) : CString();
}

template <std::size_t N>
int valueOf(const wchar_t* const (&texts)[N], const CString& text, int current)
{
  // The comparison is exact and case-sensitive. An empty or unknown text returns current, which
  // lets the setters below keep their old value.
  for (std::size_t i = 0; i < N; ++i)
    if (text == texts[i]) return static_cast<int>(i);
  return current;
}

}  // namespace

CString variableTypeText(int value) { return textOf(kVariableTypeTexts, value); }
int variableTypeFromText(const CString& text, int current) { return valueOf(kVariableTypeTexts, text, current); }
CString relationText(int value) { return textOf(kRelationTexts, value); }
int relationFromText(const CString& text, int current) { return valueOf(kRelationTexts, text, current); }
CString pointModusText(int value) { return textOf(kPointModusTexts, value); }
int pointModusFromText(const CString& text, int current) { return valueOf(kPointModusTexts, text, current); }
CString inclinationText(int value) { return textOf(kInclinationTexts, value); }
int inclinationFromText(const CString& text, int current) { return valueOf(kInclinationTexts, text, current); }

void writeText(AcDbDwgFiler* filer, const CString& text)
{
  KRV_YQX_REPORT(filer->writeString(text.GetString()));
}

CString readText(AcDbDwgFiler* filer)
{
  ACHAR* buffer = nullptr;
  KRV_YQX_REPORT(filer->readString(&buffer));
  // The filer allocates the buffer and the caller has to free it, so the text is copied before the
  // release. A null buffer becomes an empty text.
  CString text(buffer ? buffer : L"");
  if (buffer) acutDelBuffer(buffer);
  return text;
}

Acad::ErrorStatus endSubRecord(bool& reported)
{
  reportCriticalError(reported);
  return Acad::eNotApplicable;
}

}  // namespace yqx
}  // namespace krv

using namespace krv::yqx;

// Numbers and title are stored as given, without a check that they match; parsePointText uses this
// for a bare title, with 0 for both numbers.
KRV_YqxcsecPointNumber::KRV_YqxcsecPointNumber(int polygonNumber, int vertexNumber, const CString& title,
                                               const AcDbObjectId& objectId)
    : m_objectId(objectId), m_polygonNumber(polygonNumber), m_vertexNumber(vertexNumber), m_title(title)
{
}

KRV_YqxcsecPointNumber::~KRV_YqxcsecPointNumber() = default;

// The order is object id, polygon number, vertex number, title, end marker, and dwgInFields must
// read the same order. If the id cannot be written, the record ends there; later failures are only
// reported and show in the returned filer status.
Acad::ErrorStatus KRV_YqxcsecPointNumber::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  try {
    KRV_YQX_STOP(filer->writeSoftPointerId(m_objectId));
  } catch (const FilerStop&) {
    return endSubRecord(reported);
  }
  KRV_YQX_REPORT(filer->writeInt32(m_polygonNumber));
  KRV_YQX_REPORT(filer->writeInt32(m_vertexNumber));
  writeText(filer, m_title);
  KRV_YQX_REPORT(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

void KRV_YqxcsecPointNumber::takeObjectLink(AcDbObject* holder)
{
  plat::takeLink(holder, m_objectId, AcDbEntity::desc());
}

Acad::ErrorStatus KRV_YqxcsecPointNumber::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  try {
    // The id is read into a local first, so m_objectId keeps its old value when the read fails.
    AcDbSoftPointerId id;
    KRV_YQX_STOP(filer->readSoftPointerId(&id));
    m_objectId = id;
  } catch (const FilerStop&) {
    return endSubRecord(reported);
  }
  Adesk::Int32 value = 0;
  KRV_YQX_REPORT(filer->readInt32(&value));
  m_polygonNumber = value;
  // Set back to 0 so that the polygon number cannot turn up as the vertex number if the second
  // read delivers nothing.
  value = 0;
  KRV_YQX_REPORT(filer->readInt32(&value));
  m_vertexNumber = value;
  m_title = readText(filer);
  Adesk::Int32 marker = 0;
  // The marker is read to bring the filer past the end of this record; its value is not compared.
  KRV_YQX_REPORT(filer->readInt32(&marker));
  return filer->filerStatus();
}

KRV_YqxcsecAddRefInfo::~KRV_YqxcsecAddRefInfo() = default;

CString KRV_YqxcsecAddRefInfo::getAddRefTypeAsCString() const
{
  return variableTypeText(m_type);
}

void KRV_YqxcsecAddRefInfo::setAddRefTypeFromCString(const CString& text)
{
  // The present type is passed as the fallback, so an unknown text changes nothing.
  m_type = static_cast<KRVYQX_CSEC_REFPOINT_VARIABLETYPE>(variableTypeFromText(text, m_type));
}

CString KRV_YqxcsecAddRefInfo::getRelationTypeAsCString() const
{
  return relationText(m_relation);
}

void KRV_YqxcsecAddRefInfo::setRelationTypeFromCString(const CString& text)
{
  m_relation = static_cast<KRVYQX_CSEC_POINT_RELATION>(relationFromText(text, m_relation));
}

// Type and relation are saved as texts, so the records do not depend on the enumerators' numbers.
// A value outside its table is written as an empty text, and on reading the member then keeps what
// it has.
Acad::ErrorStatus KRV_YqxcsecAddRefInfo::dwgOutFields(AcDbDwgFiler* filer) const
{
  writeText(filer, m_addRef);
  writeText(filer, getAddRefTypeAsCString());
  writeText(filer, getRelationTypeAsCString());
  // Only zero or not zero survives: a value of 5 comes back from dwgInFields as 1.
  KRV_YQX_REPORT(filer->writeBoolean(m_stressPoint != 0 ? Adesk::kTrue : Adesk::kFalse));
  KRV_YQX_REPORT(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

// Reads in exactly the order dwgOutFields writes. The two texts pass through the setters, which
// turn them back into enumerators.
Acad::ErrorStatus KRV_YqxcsecAddRefInfo::dwgInFields(AcDbDwgFiler* filer)
{
  m_addRef = readText(filer);
  setAddRefTypeFromCString(readText(filer));
  setRelationTypeFromCString(readText(filer));
  Adesk::Boolean flag = Adesk::kFalse;
  KRV_YQX_REPORT(filer->readBoolean(&flag));
  m_stressPoint = flag ? 1 : 0;
  Adesk::Int32 marker = 0;
  KRV_YQX_REPORT(filer->readInt32(&marker));
  return filer->filerStatus();
}

// Removes every occurrence of each listed character and tells whether the text changed: "=#R(1)_2"
// becomes "R12" with true, while "R12" stays as it is with false. A minus sign is not in the list
// and remains. A stripped text no longer matches the "=#INCL" and "=#INCR" that
// iniPointRef99ByYqxCase compares with.
bool krv_deleteSpecialCharOfAddRef(CString& text)
{
  static const wchar_t kRemoved[] = L"=#!\u00a7$%&/()?+_";
  int removed = 0;
  for (const wchar_t* c = kRemoved; *c; ++c) removed += text.Remove(*c);
  return removed > 0;
}
