// Filing of the style entries and the report of names a drawing lacks.
#include "KRV_CStyleSub.h"

#include "krvb_filing.h"
#include "krvb_resources.h"
#include "krvostream.h"

#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/filerpeek.h"

#include <cmath>
#include <memory>

namespace {

const char* const kSrcStyleSub = "B/dbx/src/KRV_CStyleSub";

#define KRV_SUB_CHECK(expr) ::krv::base::statusCheck((expr), kSrcStyleSub, __LINE__)

// Filled by the first call of defaultLinetype and kept from then on.
std::unique_ptr<CString> g_defaultLinetype;

CString readDwgString(AcDbDwgFiler* filer)
{
  CString text;
  KRV_SUB_CHECK(plat::readText(filer, text));
  return text;
}

// Special line weights are negative, and the cast back restores them: -3 is masked to 65533 and
// becomes -3 again as a 16-bit value.
Adesk::Int16 lowBits(AcDb::LineWeight weight) { return static_cast<Adesk::Int16>(static_cast<int>(weight) & 0xFFFF); }

// "<kind> not found!" and "Use '<name>' instead of <kind> '<replacement>'".
void reportMissing(const CString& name, const CString& kindWord, const CString& replacement)
{
  const CString useInstead = krv_loadResString(krv::reinf::kIdsUseInsteadOf, L"Verwende an Stelle von '%s' %s");
  CString detail;
  // With the fallback texts a missing line type DASH gives: Verwende an Stelle von 'DASH'
  // Linientyp 'AUSGEZOGEN'.
  detail.Format(useInstead.GetString(), name.GetString(),
                (kindWord + L" '" + replacement + L"'").GetString());
  const CString notFound = krv_loadResString(krv::reinf::kIdsNotFound, L"%s nicht gefunden");
  krvSetFormat(krvBeep, notFound.GetString()) << kindWord << L"!\n" << detail << kKrvHint;
}

// The word naming a kind of table record in a report: loaded only for a
// report, never for a name the table holds.
struct KindWord {
  unsigned int resourceId;
  const wchar_t* fallback;
};

// Steps 2 to 4 of resolving a stored name: `holds` asks the table.
template <class Holds>
CString resolveName(const CString& stored, bool haveTable, Holds holds, const KindWord& kind,
                    const CString& replacementName, CString& lastMissingName, int& repeatCount)
{
  // Counts how often the same missing name comes up, with both counters owned by the caller and
  // carried from entry to entry. For the missing names A, A, B the count is 0, 1, 0, so A and B
  // are each reported once. A name found in between does not change lastMissingName, so a
  // following A stays silent as well.
  if (stored == lastMissingName)
    ++repeatCount;
  else
    repeatCount = 0;
  // Without a table nothing can be checked, and the stored name is taken as it is.
  if (!haveTable || holds(stored)) return stored;
  if (repeatCount == 0)
    reportMissing(stored, krv_loadResString(kind.resourceId, kind.fallback), replacementName);
  lastMissingName = stored;
  return replacementName;
}

CString resolveLinetype(const CString& stored, AcDbLinetypeTable* table, const CString& replacementName,
                        CString& lastMissingName, int& repeatCount)
{
  // The linetype table stays open, in contrast to the text style table below, so one table can
  // serve several lines.
  return resolveName(
      stored, table != nullptr, [&](const CString& name) { return table->has(name.GetString()); },
      KindWord{krv::reinf::kIdsLineTypeWord, L"Linientyp"}, replacementName, lastMissingName, repeatCount);
}

// The text style table, when given, is closed once the name is resolved.
CString resolveTextStyle(const CString& stored, AcDbTextStyleTable* table, const CString& replacementName,
                         CString& lastMissingName, int& repeatCount)
{
  const CString taken = resolveName(
      stored, table != nullptr, [&](const CString& name) { return table->has(name.GetString()); },
      KindWord{krv::reinf::kIdsTextStyleWord, L"Textstil"}, replacementName, lastMissingName, repeatCount);
  // The lookup above needs the table open, so closing comes last. The caller must not use or close
  // the pointer afterwards and needs a newly opened table for the next text entry.
  if (table) KRV_SUB_CHECK(table->close());
  return taken;
}

}  // namespace

bool krv::reinf::EQUAL(double value, double other, double eps)
{
  // No tolerance holds for a value that is not finite: its relative bound
  // would be infinite too, and an infinite length equal to every other.
  if (!std::isfinite(value) || !std::isfinite(other)) return false;
  const double d = std::fabs(value - other);
  // For a first value of zero the relative bound would be zero too, so eps alone decides.
  return d <= eps || (value != 0.0 && d <= std::fabs(value) * eps * 0.01);
}

// ------------------------------------------------------------ line

const CString& KRV_CStyleLine::defaultLinetype()
{
  // The resource is loaded on first use, and every later call returns a reference to the same
  // string.
  if (!g_defaultLinetype)
    g_defaultLinetype = std::make_unique<CString>(krv_loadResString(krv::reinf::kIdsContinuous, L"AUSGEZOGEN"));
  return *g_defaultLinetype;
}

KRV_CStyleLine::KRV_CStyleLine()
    : m_Linetype(defaultLinetype()), m_Color(2), m_Length(krv::reinf::kUnsetValue), m_LineWeight(AcDb::kLnWtByLwDefault)
{
}

// The name is resolved while reading: one that the table lacks is replaced in the entry itself, so
// the next save writes the replacement.
Acad::ErrorStatus KRV_CStyleLine::dwgInFields(AcDbDwgFiler* filer, long version, AcDbLinetypeTable* table,
                                              const CString& replacementName, CString& lastMissingName,
                                              int& repeatCount)
{
  m_Linetype = resolveLinetype(readDwgString(filer), table, replacementName, lastMissingName, repeatCount);
  KRV_SUB_CHECK(filer->readInt16(&m_Color));
  KRV_SUB_CHECK(filer->readDouble(&m_Length));
  // Older records carry no line weight; reading on would take a value of the next item, so the
  // member keeps what it has.
  if (version >= 200) {
    Adesk::Int16 weight = lowBits(m_LineWeight);
    KRV_SUB_CHECK(filer->readInt16(&weight));
    // The 16-bit value is widened with its sign, which brings back the negative special weights.
    m_LineWeight = static_cast<AcDb::LineWeight>(weight);
  }
  return filer->filerStatus();
}

// Writes the weight in every case, so the record has to be filed with a version of at least 200.
Acad::ErrorStatus KRV_CStyleLine::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_SUB_CHECK(filer->writeString(m_Linetype.GetString()));
  KRV_SUB_CHECK(filer->writeInt16(m_Color));
  KRV_SUB_CHECK(filer->writeDouble(m_Length));
  KRV_SUB_CHECK(filer->writeInt16(lowBits(m_LineWeight)));
  return filer->filerStatus();
}

// No table is consulted here, so a name that the drawing lacks is kept as stored and not reported.
Acad::ErrorStatus KRV_CStyleLine::dxfInFields(AcDbDxfFiler* filer, long version)
{
  krv::reinf::DxfGroups groups(filer, kSrcStyleSub);
  m_Linetype = groups.text(AcDb::kDxfText, __LINE__);
  m_Color = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  m_Length = groups.real(AcDb::kDxfReal, __LINE__);
  if (version >= 200) m_LineWeight = static_cast<AcDb::LineWeight>(groups.int16(AcDb::kDxfInt16, __LINE__));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CStyleLine::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_SUB_CHECK(filer->writeString(AcDb::kDxfText, m_Linetype.GetString()));
  KRV_SUB_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_Color));
  KRV_SUB_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Length));
  // Goes through lowBits like the DWG record, so both formats hold the same number.
  KRV_SUB_CHECK(filer->writeInt16(AcDb::kDxfInt16, lowBits(m_LineWeight)));
  return filer->filerStatus();
}

// ------------------------------------------------------------ text

KRV_CStyleText::KRV_CStyleText()
    : m_Color(2), m_Scale(krv::reinf::kUnsetValue), m_Height(3.5), m_LineWeight(AcDb::kLnWtByLwDefault)
{
}

// Differs from the line entry in order and threshold: the height comes before the colour, and the
// weight exists from version 401. The given table is closed when the method returns.
Acad::ErrorStatus KRV_CStyleText::dwgInFields(AcDbDwgFiler* filer, long version, AcDbTextStyleTable* table,
                                              const CString& replacementName, CString& lastMissingName,
                                              int& repeatCount)
{
  m_TextStyle = resolveTextStyle(readDwgString(filer), table, replacementName, lastMissingName, repeatCount);
  KRV_SUB_CHECK(filer->readDouble(&m_Height));
  KRV_SUB_CHECK(filer->readInt16(&m_Color));
  KRV_SUB_CHECK(filer->readDouble(&m_Scale));
  if (version >= 401) {
    // Starts from the present weight, so the variable is never without a value.
    Adesk::Int16 weight = lowBits(m_LineWeight);
    KRV_SUB_CHECK(filer->readInt16(&weight));
    m_LineWeight = static_cast<AcDb::LineWeight>(weight);
  }
  return filer->filerStatus();
}

// The order is style, height, colour, scale, weight; the reader depends on it, as the values
// follow each other without names.
Acad::ErrorStatus KRV_CStyleText::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_SUB_CHECK(filer->writeString(m_TextStyle.GetString()));
  KRV_SUB_CHECK(filer->writeDouble(m_Height));
  KRV_SUB_CHECK(filer->writeInt16(m_Color));
  KRV_SUB_CHECK(filer->writeDouble(m_Scale));
  KRV_SUB_CHECK(filer->writeInt16(lowBits(m_LineWeight)));
  return filer->filerStatus();
}

// Takes the style name unchecked, like the DXF reader of the line entry, and so needs no table or
// replacement name.
Acad::ErrorStatus KRV_CStyleText::dxfInFields(AcDbDxfFiler* filer, long version)
{
  krv::reinf::DxfGroups groups(filer, kSrcStyleSub);
  m_TextStyle = groups.text(AcDb::kDxfText, __LINE__);
  m_Height = groups.real(AcDb::kDxfReal, __LINE__);
  m_Color = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  m_Scale = groups.real(AcDb::kDxfReal, __LINE__);
  // The same threshold as in dwgInFields; the two must be changed together.
  if (version >= 401) m_LineWeight = static_cast<AcDb::LineWeight>(groups.int16(AcDb::kDxfInt16, __LINE__));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CStyleText::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_SUB_CHECK(filer->writeString(AcDb::kDxfText, m_TextStyle.GetString()));
  KRV_SUB_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Height));
  KRV_SUB_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_Color));
  KRV_SUB_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Scale));
  KRV_SUB_CHECK(filer->writeInt16(AcDb::kDxfInt16, lowBits(m_LineWeight)));
  return filer->filerStatus();
}

// ------------------------------------------------------------ arrangement

KRV_CCustomArrangement::KRV_CCustomArrangement() : m_bCustomArranged(0) {}

Acad::ErrorStatus KRV_CCustomArrangement::dwgInFields(AcDbDwgFiler* filer, long version)
{
  KRV_SUB_CHECK(filer->readBoolean(&m_bCustomArranged));
  // The last vector was added with version 400. An older record holds one less, and the last
  // element then keeps its present value.
  const int count = version >= 400 ? kVectorCount : kVectorCount - 1;
  for (int i = 0; i < count; ++i) KRV_SUB_CHECK(filer->readVector3d(&m_Vectors[i]));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CCustomArrangement::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_SUB_CHECK(filer->writeBoolean(m_bCustomArranged));
  // Writes the whole array, so the number of elements has to agree with the kVectorCount that the
  // reader expects.
  for (const AcGeVector3d& v : m_Vectors) KRV_SUB_CHECK(filer->writeVector3d(v));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CCustomArrangement::dxfInFields(AcDbDxfFiler* filer, long version)
{
  krv::reinf::DxfGroups groups(filer, kSrcStyleSub);
  // The flag is written as a boolean under its own group code and read back here as a 16-bit
  // integer.
  m_bCustomArranged = groups.int16(kDxfFlagGroup, __LINE__);
  const int count = version >= 400 ? kVectorCount : kVectorCount - 1;
  for (int i = 0; i < count; ++i) {
    AcGePoint3d point;
    // A group that yields no point leaves its vector unchanged, and the loop goes on with the next
    // one.
    if (krv::base::dxfItemPoint(groups.next(AcDb::kDxfNormalX, __LINE__), point)) m_Vectors[i] = point.asVector();
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CCustomArrangement::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_SUB_CHECK(filer->writeBoolean(kDxfFlagGroup, m_bCustomArranged));
  // All vectors share one group code, so their order alone assigns them to the array elements.
  for (const AcGeVector3d& v : m_Vectors) KRV_SUB_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, v));
  return filer->filerStatus();
}
