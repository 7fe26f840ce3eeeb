// The naming schemes of carpets: the names they build, the filing header
// that recreates the right kind, and their records.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetName.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"
#include "om_module.h"

#include "win/resources.h"

#include <cwctype>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "CarpetName";
constexpr const char* kSrcOmbrix = "CarpetNameOmbrix";
constexpr const char* kSrcNumbered = "CarpetNameNumbered";

// The value of a start text: blanks and a sign skipped, then the leading
// digits (0 without any).
int startValueOf(const CString& text)
{
  const wchar_t* p = text.GetString();
  while (*p && std::iswspace(*p)) ++p;
  // One sign at most is taken; a second one is no digit and gives 0.
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  long long value = 0;
  while (*p >= L'0' && *p <= L'9' && value < 0x7FFFFFFF) value = value * 10 + (*p++ - L'0');
  // The loop stops as soon as the value reaches the limit, so the 64-bit number cannot overflow
  // however long the text is. "99999999999" stops at 9999999999 and is cut to 2147483647, while "
  // -0012a" gives -12.
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  return static_cast<int>(negative ? -value : value);
}

// The header of a record: its marker, the kind text and its counter, read
// as far as the stream holds it.
template <class Read>
void readHeader(Read& in, unsigned long& number)
{
  // Serves two starting points. A 0 means the stream is at the start of the record, so the kind
  // text is skipped. A 1 means createFromFiler has already taken the marker and the kind, and the
  // counter follows at once.
  unsigned long first = in.uint32(__LINE__);
  if (first == 0) {
    (void)in.text(__LINE__);
    first = in.uint32(__LINE__);
  }
  if (first != 1) krv::base::raiseAssert("position == 1", kSrc, __LINE__);
  number = in.uint32(__LINE__);
}
// The same of a DXF record, each field under the group its writer files it
// under; a read that failed ends it.
void readHeader(krv::ombrix::DxfItems& in, unsigned long& number)
{
  unsigned long first = in.uint32(AcDb::kDxfInt32, __LINE__);
  // A 0 counts as the marker only if the read itself succeeded.
  if (first == 0 && !in.failed()) {
    (void)in.text(AcDb::kDxfXTextString, __LINE__);
    first = in.uint32(AcDb::kDxfInt32, __LINE__);
  }
  // Leaves number as it was, so after a failed read the name keeps the counter it had.
  if (in.failed()) return;
  if (first != 1) krv::base::raiseAssert("position == 1", kSrc, __LINE__);
  number = in.uint32(AcDb::kDxfInt32, __LINE__);
}
}  // namespace

// With m_allElements set, the list of names is not consulted; otherwise an empty list shows no
// element.
bool KRV_COMBRIX_CarpetName::elementShown(const CString& elementName, const KRV_COMBRIX_PaperSpaceDefinition::Def& record)
{
  return record.m_allElements != 0 || record.m_elementNames.count(elementName) != 0;
}

// Allocates the name with new and hands it to the caller. Both numbered formats build the same
// class and differ in the last argument: true puts the element name before the number, false a
// prefix for layer and direction. Any other format gives the Ombrix kind, which has no use for the
// start number.
KRV_COMBRIX_CarpetName* KRV_COMBRIX_CarpetName::createNameFromIni(const CString& elementName,
                                                                 const CString& startNumberText)
{
  switch (KRV_COMBRIX_Properties::instance().carpetNameFormat()) {
  case KRV_COMBRIX_Properties::kFormatNumbered:
    return new KRV_COMBRIX_CarpetNameNumbered(elementName, startNumberText, true);
  case KRV_COMBRIX_Properties::kFormatNumberedLayer:
    return new KRV_COMBRIX_CarpetNameNumbered(elementName, startNumberText, false);
  default: return new KRV_COMBRIX_CarpetNameOmbrix(elementName);
  }
}

// Compares with plain numbers where createNameFromIni uses named constants, so a change to the
// format values has to be carried over here by hand.
bool KRV_COMBRIX_CarpetName::nameFromIniNeedsStartNumber()
{
  const int format = KRV_COMBRIX_Properties::instance().carpetNameFormat();
  return format == 2 || format == 3;
}

namespace {
// Must know every text that typenameOfClass() writes into a record, as a new kind could otherwise
// be saved but not read back.
KRV_COMBRIX_CarpetName* createOfKind(const CString& kind)
{
  if (kind == L"OMBRIX") return new KRV_COMBRIX_CarpetNameOmbrix();
  if (kind == L"NUMBERED") return new KRV_COMBRIX_CarpetNameNumbered();
  krv::base::raiseAssert("0 == 1", kSrc, __LINE__);
  return nullptr;
}
}  // namespace

// Reads the marker 0 and the kind, and returns an object with default values. The filer then
// stands at the marker 1, where dwgInFields of the new object has to carry on.
KRV_COMBRIX_CarpetName* KRV_COMBRIX_CarpetName::createFromFiler(AcDbDwgFiler* filer)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  if (in.uint32(__LINE__) != 0) krv::base::raiseAssert("position == 0", kSrc, __LINE__);
  return createOfKind(in.text(__LINE__));
}

// Unlike the DWG variant, a failed read gives null without an assertion, so the caller has to test
// the result.
KRV_COMBRIX_CarpetName* KRV_COMBRIX_CarpetName::createFromFiler(AcDbDxfFiler* filer)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  const std::uint32_t position = in.uint32(AcDb::kDxfInt32, __LINE__);
  if (in.failed()) return nullptr;
  if (position != 0) krv::base::raiseAssert("position == 0", kSrc, __LINE__);
  const CString kind = in.text(AcDb::kDxfXTextString, __LINE__);
  return in.failed() ? nullptr : createOfKind(kind);
}

// The layout is 0, kind text, 1, counter. The numbers 0 and 1 are position markers that the
// readers check, so both createFromFiler and readHeader depend on this order. The counter is filed
// with 32 bits.
void KRV_COMBRIX_CarpetName::dwgOutFields(AcDbDwgFiler* filer) const
{
  check(filer->writeUInt32(0), kSrc, __LINE__);
  check(filer->writeString(static_cast<const wchar_t*>(typenameOfClass())), kSrc, __LINE__);
  check(filer->writeUInt32(1), kSrc, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_carpetNumber)), kSrc, __LINE__);
}

// The header is the same in all versions, so the version is not used here; derived kinds may need
// it.
void KRV_COMBRIX_CarpetName::dwgInFields(AcDbDwgFiler* filer, int)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  readHeader(in, m_carpetNumber);
}

// The group codes must match those that readHeader asks for: kDxfInt32 for the numbers and
// kDxfXTextString for the kind.
void KRV_COMBRIX_CarpetName::dxfOutFields(AcDbDxfFiler* filer) const
{
  check(filer->writeUInt32(AcDb::kDxfInt32, 0), kSrc, __LINE__);
  check(filer->writeString(AcDb::kDxfXTextString, static_cast<const wchar_t*>(typenameOfClass())), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, 1), kSrc, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_carpetNumber)), kSrc, __LINE__);
}

void KRV_COMBRIX_CarpetName::dxfInFields(AcDbDxfFiler* filer, int)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  readHeader(in, m_carpetNumber);
}

// ---- the Ombrix kind

KRV_COMBRIX_CarpetName* KRV_COMBRIX_CarpetNameOmbrix::clone() const
{
  // Copies all fields but cuts the link to the carpet, since the copy does not belong to it. Until
  // setCarpet is called again, name() treats the copy as upper layer and eta direction.
  auto* copy = new KRV_COMBRIX_CarpetNameOmbrix(*this);
  copy->setCarpet(nullptr);
  return copy;
}

CString KRV_COMBRIX_CarpetNameOmbrix::name()
{
  // The layer text comes from this module's resources, so the handle must be in place before the
  // string is loaded.
  plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
  const KRV_COMBRIX_Carpet* carpet = getCarpet();
  const bool lower = carpet && carpet->onLowerLayer();
  const bool xsi = carpet && carpet->inXsiDirection();
  const CString layer = KRV_COMBRIX_ARX_Interface::getStringFromResource(lower ? 1036 : 1037);
  CString number;
  number.Format(L"%d", static_cast<int>(carpetNumber()));
  KRV_COMBRIX_Properties& properties = KRV_COMBRIX_Properties::instance();
  const CString direction = xsi ? properties.xsiName() : properties.etaName();
  // With element W1, number 3, layer text L and direction x, the short format gives "W1.3 Lx" and
  // the other one "L W1.3 x".
  if (properties.carpetNameFormat() == KRV_COMBRIX_Properties::kFormatOmbrixShort)
    return m_elementName + L"." + number + L" " + layer + direction;
  return layer + L" " + m_elementName + L"." + number + L" " + direction;
}

// A null pointer or a name of another kind fails the cast and counts as a different element. The
// carpet number plays no part.
bool KRV_COMBRIX_CarpetNameOmbrix::isForSameElement(const KRV_COMBRIX_CarpetName* other) const
{
  const auto* same = dynamic_cast<const KRV_COMBRIX_CarpetNameOmbrix*>(other);
  return same && same->m_elementName == m_elementName;
}

// The base part goes first, because createFromFiler expects the marker and the kind at the very
// start of the record.
void KRV_COMBRIX_CarpetNameOmbrix::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_COMBRIX_CarpetName::dwgOutFields(filer);
  check(filer->writeString(static_cast<const wchar_t*>(m_elementName)), kSrcOmbrix, __LINE__);
}

void KRV_COMBRIX_CarpetNameOmbrix::dwgInFields(AcDbDwgFiler* filer, int version)
{
  KRV_COMBRIX_CarpetName::dwgInFields(filer, version);
  m_elementName = krv::ombrix::DwgReader(filer, kSrcOmbrix).text(__LINE__);
}

void KRV_COMBRIX_CarpetNameOmbrix::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_COMBRIX_CarpetName::dxfOutFields(filer);
  check(filer->writeString(AcDb::kDxfXTextString, static_cast<const wchar_t*>(m_elementName)), kSrcOmbrix, __LINE__);
}

// The base class reads its fields first and leaves the filer at the element name. Each reader
// object works on the same filer, so the position carries over.
void KRV_COMBRIX_CarpetNameOmbrix::dxfInFields(AcDbDxfFiler* filer, int version)
{
  KRV_COMBRIX_CarpetName::dxfInFields(filer, version);
  m_elementName = krv::ombrix::DxfItems(filer, kSrcOmbrix).text(AcDb::kDxfXTextString, __LINE__);
}

// ---- the numbered kind

KRV_COMBRIX_CarpetNameNumbered::KRV_COMBRIX_CarpetNameNumbered(const CString& elementName,
                                                               const CString& startNumberText, bool useElementName)
    : m_elementName(elementName), m_startValue(startValueOf(startNumberText)),
      m_numberWidth(startNumberText.GetLength()), m_useElementName(useElementName)
{
}

// Detached from the carpet in the same way as the clone of the Ombrix kind.
KRV_COMBRIX_CarpetName* KRV_COMBRIX_CarpetNameNumbered::clone() const
{
  auto* copy = new KRV_COMBRIX_CarpetNameNumbered(*this);
  copy->setCarpet(nullptr);
  return copy;
}

CString KRV_COMBRIX_CarpetNameNumbered::formatted(int value) const
{
  CString format;
  // A width read from a damaged record must not make the text endless.
  format.Format(L"%%0%dd", m_numberWidth < 0 ? 0 : (m_numberWidth > 255 ? 255 : m_numberWidth));
  CString text;
  // The width is the length of the start text, so "007" gives the format "%03d" and 12 becomes
  // "012". It is a minimum: 1234 is written in full.
  text.Format(static_cast<const wchar_t*>(format), value);
  return text;
}

// Rebuilds the start text from value and width. Blanks or a plus sign typed by the user come back
// as zeros, because only the length was kept.
CString KRV_COMBRIX_CarpetNameNumbered::startNumber() const { return formatted(m_startValue); }

// Carpet number 1 gets the start value itself, hence the minus 1. With the start text "005",
// carpet 3 has 5 + 3 - 1 = 7 and is numbered "007". Unsigned addition wraps at the limit, where
// signed addition would be undefined.
CString KRV_COMBRIX_CarpetNameNumbered::name()
{
  // 32-bit arithmetic, as the numbers are filed.
  const int value = static_cast<int>(static_cast<std::uint32_t>(m_startValue) +
                                     static_cast<std::uint32_t>(carpetNumber()) - 1u);
  const CString number = formatted(value);
  // Name and number are joined without a separator: element W and "007" give "W007".
  if (m_useElementName) return m_elementName + number;
  CString lowerXsi, lowerEta, upperXsi, upperEta;
  KRV_COMBRIX_Properties::instance().carpetNameLayerDirStr(lowerXsi, lowerEta, upperXsi, upperEta);
  const KRV_COMBRIX_Carpet* carpet = getCarpet();
  const bool lower = carpet && carpet->onLowerLayer();
  const bool xsi = carpet && carpet->inXsiDirection();
  // One of four configured prefixes, chosen by layer and direction. Without a carpet both flags
  // are false and the upper eta prefix is used.
  const CString& prefix = lower ? (xsi ? lowerXsi : lowerEta) : (xsi ? upperXsi : upperEta);
  return prefix + number;
}

// Start value and width are left out of the comparison, so names with different numbering still
// belong together if the element is the same.
bool KRV_COMBRIX_CarpetNameNumbered::isForSameElement(const KRV_COMBRIX_CarpetName* other) const
{
  const auto* same = dynamic_cast<const KRV_COMBRIX_CarpetNameNumbered*>(other);
  return same && same->m_elementName == m_elementName;
}

// The flag stands last because older records end before it; further fields should follow it and be
// read by version.
void KRV_COMBRIX_CarpetNameNumbered::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_COMBRIX_CarpetName::dwgOutFields(filer);
  check(filer->writeString(static_cast<const wchar_t*>(m_elementName)), kSrcNumbered, __LINE__);
  check(filer->writeInt32(m_startValue), kSrcNumbered, __LINE__);
  check(filer->writeInt32(m_numberWidth), kSrcNumbered, __LINE__);
  check(filer->writeBool(m_useElementName), kSrcNumbered, __LINE__);
}

void KRV_COMBRIX_CarpetNameNumbered::dwgInFields(AcDbDwgFiler* filer, int version)
{
  KRV_COMBRIX_CarpetName::dwgInFields(filer, version);
  krv::ombrix::DwgReader in(filer, kSrcNumbered);
  m_elementName = in.text(__LINE__);
  m_startValue = in.int32(__LINE__);
  m_numberWidth = in.int32(__LINE__);
  // Records up to version 37 do not hold the flag. Reading it there would consume the first byte
  // of whatever comes next, so the element name is assumed to be used.
  m_useElementName = version > 37 ? in.byteBool(__LINE__) : true;
}

// Same order as in the DWG record, with a group code for each field that dxfInFields must ask for
// in turn.
void KRV_COMBRIX_CarpetNameNumbered::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_COMBRIX_CarpetName::dxfOutFields(filer);
  check(filer->writeString(AcDb::kDxfXTextString, static_cast<const wchar_t*>(m_elementName)), kSrcNumbered,
        __LINE__);
  check(filer->writeInt32(AcDb::kDxfInt32, m_startValue), kSrcNumbered, __LINE__);
  check(filer->writeInt32(AcDb::kDxfInt32, m_numberWidth), kSrcNumbered, __LINE__);
  check(filer->writeBool(AcDb::kDxfBool, m_useElementName), kSrcNumbered, __LINE__);
}

void KRV_COMBRIX_CarpetNameNumbered::dxfInFields(AcDbDxfFiler* filer, int version)
{
  KRV_COMBRIX_CarpetName::dxfInFields(filer, version);
  krv::ombrix::DxfItems in(filer, kSrcNumbered);
  m_elementName = in.text(AcDb::kDxfXTextString, __LINE__);
  m_startValue = in.int32(AcDb::kDxfInt32, __LINE__);
  m_numberWidth = in.int32(AcDb::kDxfInt32, __LINE__);
  // The same version limit as in dwgInFields: version 38 reads the flag, version 37 takes true and
  // leaves the filer where it is.
  m_useElementName = version > 37 ? in.boolean(AcDb::kDxfBool, __LINE__) : true;
}
