// The DWG and DXF records of reinforcement styles, with the reading of
// every older record version.
#include "KRV_CRcStyle.h"

#include "KRV_CRcParam.h"
#include "krv_versionwarn.h"
#include "krvb_avoidr12.h"
#include "krvb_entrynames.h"
#include "krvb_filing.h"
#include "krvb_resources.h"
#include "krvnumeric.h"
#include "krvrxuti_dbx.h"
#include "rcstyledbx_check.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "win/codepage.h"
#include "krv_versionrule.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Files reinforcement styles through one reading and one writing template, each run with a small
// adapter for DWG or DXF. The adapters offer the same method names and hide what differs: group
// codes, the opening marker and the resolving of names. Writing produces just the current layout,
// while reading follows the stored version number and takes fields in the order they were filed,
// so a new field needs the same place in both templates and a version test in the reader. The four
// filing methods catch exceptions and turn them into error statuses, each with its own report
// flag.
bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// The replacement text style: the drawing's current one without an
// external-reference prefix; empty when it cannot be opened.
CString currentTextStyleName(AcDbDatabase* db)
{
  if (!db) return CString();
  std::wstring text =
      krv::reinf::symbolRecordName<AcDbTextStyleTableRecord>(db->textstyle(), krv::reinf::kSrcRcStyle).GetString();
  // Searching from the end also strips nested prefixes: "A|B|NOTES" becomes "NOTES", and a name
  // without a bar stays as it is.
  const std::size_t bar = text.rfind(L'|');
  if (bar != std::wstring::npos) text.erase(0, bar + 1);
  return CString(text.c_str());
}

// A record read from a DWG filer. The names of its line and text entries
// are resolved in the style's drawing: a name the drawing lacks is replaced
// by "ByLayer" or the current text style, once reported for a run of equal
// names.
class DwgIn : public krv::reinf::EntryNameRun {
public:
  DwgIn(AcDbDwgFiler* filer, AcDbDatabase* db)
      : EntryNameRun(db, krv::reinf::kSrcRcStyle), m_items{filer, krv::reinf::kSrcRcStyle}, m_filer(filer)
  {
  }

  void beginLines() { EntryNameRun::beginLines(L"ByLayer"); }
  // The replacement name is worked out once here, before the text entries, and not again for each
  // of them.
  void beginTexts() { EntryNameRun::beginTexts(currentTextStyleName(drawing())); }

  Adesk::Int32 int32() { return m_items.int32(__LINE__); }
  Acad::ErrorStatus version(long& v)
  {
    // The stored number is passed on as it is; readRecord decides whether it is too new. The DXF
    // reader can already refuse a version in its own method.
    v = int32();
    return Acad::eOk;
  }
  int int16() { return m_items.int16(__LINE__); }
  // The group code has no meaning in DWG and is ignored; the parameter lets readRecord make the
  // same call on both readers.
  int boolean(krv::base::DxfGroup = AcDb::kDxfInt16) { return m_items.boolean(__LINE__); }
  double real() { return m_items.real(__LINE__); }
  std::uint32_t uint32()
  {
    Adesk::UInt32 v = 0;
    KRV_STYLE_CHECK(m_filer->readUInt32(&v));
    return v;
  }
  CString text() { return m_items.text(__LINE__); }
  // Consumes the opening marker without comparing it. The DXF counterpart does nothing, because
  // the DXF writer files no opening marker.
  void marker() { int32(); }
  void line(KRV_CStyleLine& entry, long version) { KRV_STYLE_CHECK(readLine(entry, m_filer, version)); }
  void text(KRV_CStyleText& entry, long version) { KRV_STYLE_CHECK(readText(entry, m_filer, version)); }
  void arrangement(KRV_CCustomArrangement& entry, long version)
  {
    KRV_STYLE_CHECK(entry.dwgInFields(m_filer, version));
  }
  template <class T>
  void chunk(KRV_CBinaryChunk<T>& c)
  {
    c.dwgInFields(m_filer);
  }
  // The `count` arrangements, `read(i)` reading entry i: a count the record
  // cannot hold is a bad record.
  template <class Read>
  void arrangements(Adesk::Int64 count, Read&& read)
  {
    m_items.counted(count, 1, read);
  }
  Acad::ErrorStatus status() const { return m_filer->filerStatus(); }

private:
  krv::reinf::DwgItems m_items;
  AcDbDwgFiler* m_filer;
};

// A record read from a DXF filer, group by group in order; the entries
// keep the names the record holds.
class DxfIn {
public:
  explicit DxfIn(AcDbDxfFiler* filer) : m_filer(filer), m_groups(filer, krv::reinf::kSrcRcStyle) {}

  // Each kind under the code the writer files it under; a flag under the
  // code its place names. A version below zero is a newer record's.
  Adesk::Int32 int32() { return static_cast<Adesk::Int32>(m_groups.int32(AcDb::kDxfInt32, __LINE__)); }
  Acad::ErrorStatus version(long& v)
  {
    return m_groups.version(v, static_cast<long>(KRV_CRcStyle::kCurrentVersion), AcDb::kDxfInt32, __LINE__);
  }
  int int16() { return m_groups.int16(AcDb::kDxfInt16, __LINE__); }
  int boolean(krv::base::DxfGroup group = AcDb::kDxfInt16) { return m_groups.int16(group, __LINE__); }
  double real() { return m_groups.real(AcDb::kDxfReal, __LINE__); }
  // Read as a signed group and converted, so a stored -1 comes back as 4294967295.
  std::uint32_t uint32() { return static_cast<std::uint32_t>(m_groups.int32(AcDb::kDxfInt32, __LINE__)); }
  CString text() { return m_groups.text(AcDb::kDxfText, __LINE__); }
  void marker() {}
  void beginLines() {}
  void endLines() {}
  void beginTexts() {}
  void line(KRV_CStyleLine& entry, long version) { KRV_STYLE_CHECK(entry.dxfInFields(m_filer, version)); }
  void text(KRV_CStyleText& entry, long version) { KRV_STYLE_CHECK(entry.dxfInFields(m_filer, version)); }
  void arrangement(KRV_CCustomArrangement& entry, long version)
  {
    KRV_STYLE_CHECK(entry.dxfInFields(m_filer, version));
  }
  template <class T>
  void chunk(KRV_CBinaryChunk<T>& c)
  {
    m_groups.chunk(c, __LINE__);
  }
  // The `count` arrangements, each read only where its flag's group
  // follows: a count running past them is a bad record.
  template <class Read>
  void arrangements(Adesk::Int64 count, Read&& read)
  {
    m_groups.counted(count, KRV_CCustomArrangement::kDxfFlagGroup, __LINE__, read);
  }
  Acad::ErrorStatus status() const { return m_filer->filerStatus(); }

private:
  AcDbDxfFiler* m_filer;
  krv::reinf::DxfGroups m_groups;
};

// The 8-bit diameter sign of old records; it must end within its 12 bytes.
CString oldDiamSignText(const KRV_CRcStyle::ExtRecord& ext)
{
  const char* begin = ext.oldDiamSign;
  // The search is limited to the array, so bytes without a terminator are not read past its end. A
  // zero in the first byte gives an empty sign.
  const char* end = static_cast<const char*>(std::memchr(begin, 0, sizeof ext.oldDiamSign));
  if (!end) throw krv::reinf::BadRecord();
  return CString(plat::fromAnsi(std::string(begin, end)).c_str());
}

}  // namespace

// Reads a record of any version up to the current one into this style. A field the stored version
// lacks is not read and keeps the value the style already had, unless a later step derives it from
// another field. Each read moves the filer on, so even values no longer used must be read at their
// place.
template <class Reader>
Acad::ErrorStatus KRV_CRcStyle::readRecord(Reader& in)
{
  long v = 0;
  // Comes before any member is changed, so a refused version leaves the style as it was.
  const Acad::ErrorStatus versionRead = in.version(v);
  if (versionRead != Acad::eOk) return versionRead;
  // A version below zero is no older layout: the stored number is above
  // every version as an unsigned one, a newer record.
  if (krv::isNewerVersion(v, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(static_cast<int>(v), kCurrentVersion, L"TekoralB.ARX");
  in.marker();

  m_Layer = in.text();
  m_Unit = static_cast<KRV_CNBEnums::Units>(in.int16());
  m_DrawStyle = static_cast<KRV_CRcEnums::DrawStyle>(in.int16());
  m_Intersec = static_cast<KRV_CMSEnums::Intersec>(in.int16());
  m_BMCopyText = in.text();
  m_DistText = in.text();
  m_PosAngleNull = in.boolean();

  // Line entries.
  in.beginLines();
  // Entry 30 exists only from version 1200 on; older records leave it as constructed.
  const int lineCount = v >= 1200 ? 31 : 30;
  const CString dashed = krv_loadResString(krv::reinf::kIdsDashed, L"STRICHLINIE");
  for (int i = 0; i < lineCount; ++i) {
    // These entries did not exist yet in such records, so nothing may be read for them. Version
    // 103, for example, skips 9, 10, 23 and 29, copies 1, 3 and 12 below, and so reads 23 entries
    // of the table plus the extra line after entry 14.
    if ((v < 104 && i == 9) || (v < 400 && i == 23) || (v < 711 && i == 10) || (v < 900 && i == 29)) continue;
    // Before 704 these three were not stored: each becomes a dashed copy of the entry before it.
    // This relies on the ascending loop, which has already read 0, 2 and 11.
    if (v < 704 && (i == 1 || i == 3 || i == 12)) {
      m_RcLine[i] = m_RcLine[i == 12 ? 11 : i - 1];
      m_RcLine[i].m_Linetype = dashed;
      continue;
    }
    in.line(m_RcLine[i], v);
    // Old records hold one more line directly after entry 14. It must be read here to keep the
    // following entries in step, and writeRecord does not file it again.
    if (v < 400 && i == 14) in.line(m_LineOldS2, v);
  }
  in.endLines();
  // Entry 23 is given a real zero length, so getRcLineSize returns 0 for it and not the unset
  // value.
  if (krv::reinf::isUnset(m_RcLine[23].m_Length)) m_RcLine[23].m_Length = 0.0;

  // Text entries; records before 900 hold four more that are dropped.
  in.beginTexts();
  const int textCount = v >= 1200 ? 28 : 26;
  int dropped = 0;
  for (int j = 0; j < textCount + dropped; ++j) {
    // j counts the places of the old numbering and d is the index in today's table. For version
    // 800, place 1 is dropped, so place 2 goes to entry 1; after the fourth drop, at 21, place 22
    // goes to entry 18. The loop then runs to place 29, which is entry 25.
    const int d = j - dropped;
    // Entries missing from older records; they keep their constructed values, and j still moves
    // on, so the places dropped below stay right.
    if ((v < 114 && (d == 12 || d == 13)) || (v < 400 && (d == 14 || d == 15))) continue;
    if (v < 900) {
      if (d == 25) continue;  // a copy of text 15, below
      if (j == 1 || j == 3 || j == 8 || j == 21) {
        // Read into a temporary entry only to move the filer past it.
        KRV_CStyleText scratch;
        in.text(scratch, v);
        ++dropped;
        continue;
      }
    }
    in.text(m_RcText[d], v);
  }
  // Entry 10 was skipped above for these versions and takes just its colour from text 15. It has
  // to wait until the texts are read.
  if (v < 711) m_RcLine[10].m_Color = m_RcText[15].m_Color;
  if (v < 900) {
    m_RcText[25] = m_RcText[15];
    // Replaces what was read into entry 4 a moment ago, so it must stay after the loop.
    m_RcText[4] = m_RcText[24];
  }

  m_FrameForm = static_cast<KRV_CMSEnums::FrameForm>(in.int16());
  m_AdjSize = in.boolean();
  // The group code has to match the one writeRecord passes for the same field; most flags use the
  // default code.
  if (v >= 1000) m_MinPosSize = in.boolean(AcDb::kDxfBool);
  // Versions 115 to 599 hold a flag at this place that is read and discarded; below 115 there is
  // none.
  if (v >= 600)
    m_MultiAtNum = in.boolean();
  else if (v >= 115)
    in.boolean();
  m_IsActual = in.boolean();
  m_Always = in.boolean();
  // The scale is in the record only when m_Always is 0, the same condition writeRecord uses, so
  // m_Always must be read first.
  if (m_Always == 0) m_FromScale = in.real();
  if (v >= 600) m_SumDemerge = in.boolean();
  if (v >= 1000) m_SimpleReal = in.boolean();
  // Three cases: from 900 on the flag is kept, up to 108 a flag at this place is discarded, and
  // from 109 to 899 nothing is stored.
  if (v >= 900)
    m_WipeOut4Text = in.boolean(AcDb::kDxfBool);
  else if (v <= 108)
    in.boolean();
  m_MinDiameter = in.real();
  if (v < 400) m_RadiusOldS2 = in.real();
  // Older records hold the value in another measure, converted by 0.04 with a lower limit of 0.6:
  // a stored 30 becomes 1.2, while 10 gives 0.4 and is raised to 0.6.
  if (v < 1100) m_MinDiameter = std::max(0.6, krv_round(m_MinDiameter * 0.04, 1));

  if (v >= 101) m_VEText = in.text();
  m_VElfdmText = in.text();
  m_VELapLText = in.text();
  if (v >= 114) {
    m_SpiralWinding = in.text();
    m_SpiralPitch = in.text();
  }
  if (v >= 115) m_E3Lap = in.text();
  // The two precisions came with different versions, so a record from 117 to 899 goes straight
  // from this one to the position text.
  if (v >= 117) m_StVarPrecision = in.uint32();
  if (v >= 900) m_StVarPrecisionArc = in.uint32();
  if (v >= 117) m_StVarPosText = in.text();
  if (v >= 700) m_StVariMText = in.text();
  if (v >= 900) {
    m_StVarDeltaStr = in.text();
    m_StVarRadius = in.text();
    m_StVarLenSum = in.text();
    m_StVarPreSuffix = in.text();
    m_DimAtExtract = static_cast<KRV_CRcEnums::DimAtExtract>(in.int16());
  }
  if (v >= 201) {
    m_BendingDiamText = in.text();
    // Each entry is made only once the record is known to hold it.
    m_CustomArrangements.clear();
    in.arrangements(in.int16(), [&](Adesk::Int64) {
      m_CustomArrangements.emplace_back();
      in.arrangement(m_CustomArrangements.back(), v);
    });
    // Keeps at least five arrangements, as the constructor makes: a record with 3 gets two default
    // ones added, and one with 7 keeps all 7.
    if (m_CustomArrangements.size() < 5) m_CustomArrangements.resize(5);
  }
  if (v >= 400) {
    m_CappedSupernatant = in.real();
    m_CappedGap = in.real();
  }
  if (v >= 700) {
    m_TextAfterDiam = in.text();
    m_TextBevorLen = in.text();
    m_TextAfterLen = in.text();
    m_DisplayUnit = in.boolean();
  }
  if (v >= 800) m_DiamSign = in.text();
  if (v >= 900) m_BM4SoCText = in.text();
  if (v >= 1101) {
    m_StVarPreSuffixForPartLength = in.text();
    m_StVarAlternatingMarking = static_cast<KRV_CRcEnums::StVarAlternatingMarking>(in.int16());
  } else {
    // One text served both purposes before 1101. Below 900 that text is not stored either, so both
    // then have the value the style had before reading.
    m_StVarPreSuffixForPartLength = m_StVarPreSuffix;
  }

  // Works directly on m_Ext, so the old values used below are available only after this read.
  KRV_CBinaryChunk<ExtRecord> chunk(&m_Ext);
  in.chunk(chunk);
  // Has an effect outside the style: reading a record with this flag set also switches the setting
  // on the KRV_CRcParam object.
  if (m_Ext.oldBarNumberAsDiam != 0) KRV_CRcParam::instanceNc(nullptr)->setBarNumberAsDiam(1);
  if (v < 800) m_DiamSign = oldDiamSignText(m_Ext);
  // Only a stored 1 switches the marking on. From 1101 on the value has its own field, and the one
  // in the chunk is not consulted.
  if (v < 1101)
    m_StVarAlternatingMarking =
        m_Ext.oldAlternatingMarking == 1 ? KRV_CRcEnums::kAlternatingMarking : KRV_CRcEnums::kNoAlternatingMarking;
  // Present in both formats, unlike the opening marker. The value is read but not compared.
  in.int32();  // closing marker
  return in.status();
}

namespace {

// Writes to a DWG filer, row by row.
class DwgOut {
public:
  explicit DwgOut(AcDbDwgFiler* filer) : m_filer(filer) {}
  void version(Adesk::Int32 v) { KRV_STYLE_CHECK(m_filer->writeInt32(v)); }
  void marker() { KRV_STYLE_CHECK(m_filer->writeInt32(static_cast<Adesk::Int32>(KRV_CRcStyle::kMarker))); }
  void endMarker() { marker(); }
  void text(const CString& s) { KRV_STYLE_CHECK(m_filer->writeString(s.GetString())); }
  void int16(int value, AcDb::DxfCode = AcDb::kDxfInt16)
  {
    // Keeps the low 16 bits, so -1 is masked to 65535 and filed as -1 again.
    KRV_STYLE_CHECK(m_filer->writeInt16(static_cast<Adesk::Int16>(value & 0xFFFF)));
  }
  // Written as a 16-bit integer because readRecord takes enumerations with int16().
  void enum16(int value) { int16(value); }
  void boolean(int value, AcDb::DxfCode = AcDb::kDxfInt16) { KRV_STYLE_CHECK(m_filer->writeBoolean(value)); }
  void real(double value) { KRV_STYLE_CHECK(m_filer->writeDouble(value)); }
  void uint32(std::uint32_t value) { KRV_STYLE_CHECK(m_filer->writeUInt32(value)); }
  template <class Entry>
  void entry(const Entry& e)
  {
    KRV_STYLE_CHECK(e.dwgOutFields(m_filer));
  }
  template <class T>
  void chunk(const KRV_CBinaryChunk<T>& c)
  {
    c.dwgOutFields(m_filer);
  }

private:
  AcDbDwgFiler* m_filer;
};

// Writes to a DXF filer, row by row with the rows' group codes.
class DxfOut {
public:
  explicit DxfOut(AcDbDxfFiler* filer) : m_filer(filer) {}
  void version(Adesk::Int32 v)
  {
    // dxfInFields looks for this subclass name before it reads anything of the style, so it must
    // precede the version.
    KRV_STYLE_CHECK(m_filer->writeString(AcDb::kDxfSubclass, L"KRV_CRcStyle"));
    KRV_STYLE_CHECK(m_filer->writeInt32(AcDb::kDxfInt32, v));
  }
  void marker() {}
  void endMarker()
  {
    KRV_STYLE_CHECK(m_filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(KRV_CRcStyle::kMarker)));
  }
  void text(const CString& s) { KRV_STYLE_CHECK(m_filer->writeString(AcDb::kDxfText, s.GetString())); }
  void int16(int value, AcDb::DxfCode code = AcDb::kDxfInt16)
  {
    KRV_STYLE_CHECK(m_filer->writeInt16(code, static_cast<Adesk::Int16>(value & 0xFFFF)));
  }
  // Enumerations go to DXF through the Boolean write.
  void enum16(int value) { boolean(value); }
  void boolean(int value, AcDb::DxfCode code = AcDb::kDxfInt16)
  {
    KRV_STYLE_CHECK(m_filer->writeBoolean(code, value));
  }
  void real(double value) { KRV_STYLE_CHECK(m_filer->writeDouble(AcDb::kDxfReal, value)); }
  void uint32(std::uint32_t value) { KRV_STYLE_CHECK(m_filer->writeUInt32(AcDb::kDxfInt32, value)); }
  template <class Entry>
  void entry(const Entry& e)
  {
    KRV_STYLE_CHECK(e.dxfOutFields(m_filer));
  }
  template <class T>
  void chunk(const KRV_CBinaryChunk<T>& c)
  {
    c.dxfOutFields(m_filer);
  }

private:
  AcDbDxfFiler* m_filer;
};

}  // namespace

// Files the current layout whatever version the style was read from, so saving an old style
// converts it. The sequence must mirror readRecord field for field, and the sizes of the line and
// text tables must equal the counts it uses for the current version.
template <class Writer>
void KRV_CRcStyle::writeRecord(Writer& out) const
{
  out.version(kCurrentVersion);
  out.marker();
  out.text(m_Layer);
  out.enum16(m_Unit);
  out.enum16(m_DrawStyle);
  out.enum16(m_Intersec);
  out.text(m_BMCopyText);
  out.text(m_DistText);
  out.boolean(m_PosAngleNull);
  for (const KRV_CStyleLine& line : m_RcLine) out.entry(line);
  for (const KRV_CStyleText& text : m_RcText) out.entry(text);
  out.enum16(m_FrameForm);
  out.boolean(m_AdjSize);
  out.boolean(m_MinPosSize, AcDb::kDxfBool);
  out.boolean(m_MultiAtNum);
  out.boolean(m_IsActual);
  out.boolean(m_Always);
  // The reader tests the same condition on the flag just filed; writing the scale unconditionally
  // would shift all that follows.
  if (m_Always == 0) out.real(m_FromScale);
  out.boolean(m_SumDemerge);
  out.boolean(m_SimpleReal);
  out.boolean(m_WipeOut4Text, AcDb::kDxfBool);
  out.real(m_MinDiameter);
  out.text(m_VEText);
  out.text(m_VElfdmText);
  out.text(m_VELapLText);
  out.text(m_SpiralWinding);
  out.text(m_SpiralPitch);
  out.text(m_E3Lap);
  out.uint32(m_StVarPrecision);
  out.uint32(m_StVarPrecisionArc);
  out.text(m_StVarPosText);
  out.text(m_StVariMText);
  out.text(m_StVarDeltaStr);
  out.text(m_StVarRadius);
  out.text(m_StVarLenSum);
  out.text(m_StVarPreSuffix);
  out.int16(m_DimAtExtract);
  out.text(m_BendingDiamText);
  // The count goes first, since the reader makes its entries from it.
  out.int16(static_cast<int>(m_CustomArrangements.size()));
  for (const KRV_CCustomArrangement& entry : m_CustomArrangements) out.entry(entry);
  out.real(m_CappedSupernatant);
  out.real(m_CappedGap);
  out.text(m_TextAfterDiam);
  out.text(m_TextBevorLen);
  out.text(m_TextAfterLen);
  out.boolean(m_DisplayUnit);
  out.text(m_DiamSign);
  out.text(m_BM4SoCText);
  out.text(m_StVarPreSuffixForPartLength);
  out.enum16(m_StVarAlternatingMarking);
  // A copy, so that the reserved field can be filed as zero without changing the style in this
  // const method. It must outlive the chunk, which points at it.
  ExtRecord ext = m_Ext;
  ext.reserved = 0;
  const KRV_CBinaryChunk<ExtRecord> chunk(&ext);
  out.chunk(chunk);
  out.endMarker();
}

namespace {

// In a database-only host a style read from a file works with its own
// drawing as the working drawing.
void takeStylesDatabase(const AcDbObject* style, AcDb::FilerType type)
{
  // Limited to file reading, so other filer types, such as those for undo or copying, leave the
  // working drawing alone. The setting is not put back after the read.
  if (acdbHostApplicationServices()->prodcode() == AcDbHostApplicationServices::kProd_AcDb &&
      type == AcDb::kFileFiler && style->database())
    acdbHostApplicationServices()->setWorkingDatabase(style->database());
}

Acad::ErrorStatus badRecord(AcDbDwgFiler* filer)
{
  // The status is set on the filer as well, so code that asks the filer and not the return value
  // also learns of the failure.
  filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return Acad::eDwgObjectImproperlyRead;
}

}  // namespace

Acad::ErrorStatus KRV_CRcStyle::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    takeStylesDatabase(this, filer->filerType());
    KRV_STYLE_CHECK(AcDbObject::dwgInFields(filer));
    // A style not yet in a database has its names resolved in the working drawing, which the step
    // above may just have changed.
    DwgIn in(filer, database() ? database() : workingDatabase());
    return readRecord(in);
  } catch (const krv::reinf::BadRecord&) {
    krv::base::reportCriticalError(g_dwgInReported);
    return badRecord(filer);
  } catch (...) {
    krv::base::reportCriticalError(g_dwgInReported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CRcStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    KRV_STYLE_CHECK(AcDbObject::dwgOutFields(filer));
    DwgOut out(filer);
    writeRecord(out);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CRcStyle::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    takeStylesDatabase(this, filer->filerType());
    const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    // Without the style's own data the style stays as it was made.
    if (es != Acad::eOk) return filer->filerStatus();
    // Data of another subclass is passed over, and the style keeps the values it has.
    if (!filer->atSubclassData(L"KRV_CRcStyle")) return krv::base::passOverRecord(filer);
    DxfIn in(filer);
    return readRecord(in);
  } catch (const krv::reinf::BadRecord&) {
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eDwgObjectImproperlyRead;
  } catch (...) {
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CRcStyle::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    assertReadEnabled();
    // Asked before the base class writes, so when it answers true this method files nothing and
    // still reports success.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    KRV_STYLE_CHECK(AcDbObject::dxfOutFields(filer));
    DxfOut out(filer);
    writeRecord(out);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}
