// The DWG and DXF records of mesh styles, with the reading of every older
// record version.
#include "KRV_CMeshStyle.h"

#include "krv_versionrule.h"
#include "krv_versionwarn.h"
#include "krvb_entrynames.h"
#include "krvb_filing.h"
#include "krvb_resources.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "win/codepage.h"

#include <cstring>
#include <string>

namespace {

// One routine, readRecord, decodes both DWG and DXF; a small reader class per format supplies the
// same set of calls, so the version rules stand in one place. dwgInFields and dxfInFields run the
// base class part, build their reader and hand over. The version number read first decides which
// later values are taken from the filer, which are derived from entries already read, and which
// keep what the object holds. The two writers have no such branches, since they file the current
// version only. Nothing but order ties a value to its member, so a reader and its writer have to
// change together.
constexpr const char* kSrcMeshStyleFile = "B/dbx/src/meshstyledbx_file";

// A macro and not a function, so that __LINE__ is the line of the failing call.
#define KRV_MSF_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshStyleFile, __LINE__)

// The lowest version still read: 22 is decoded, 21 ends in eObsoleteVersion.
constexpr long kOldestVersion = 22;
const wchar_t* const kContinuousDe = L"AUSGEZOGEN";
const wchar_t* const kSimplex7 = L"SIMPLEX7";

// One flag for each direction and format, handed to reportCriticalError by the matching method, so
// a failure in one does not touch the state of the other three.
bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// The name of a symbol table record; empty when it cannot be opened.
template <class Record>
CString recordName(const AcDbObjectId& id)
{
  return krv::reinf::symbolRecordName<Record>(id, kSrcMeshStyleFile);
}

// Records older than the first version read: the drawing's styles are
// dropped, to be made anew.
void dropStyleDictionary()
{
  AcDbDatabase* db = workingDatabase();
  AcDbDictionary* nod = nullptr;
  // Without a database or a writable named objects dictionary nothing is dropped; the caller
  // returns eObsoleteVersion either way.
  if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk || !nod) return;
  if (nod->has(kKrvMeshStyleDict)) KRV_MSF_CHECK(nod->remove(kKrvMeshStyleDict));
  KRV_MSF_CHECK(nod->close());
}

// Reads of a DWG record; the names of its line and text entries are
// checked against the style's drawing.
class DwgIn : public krv::reinf::EntryNameRun {
public:
  // readRecord branches on this where the two layouts differ: the tilt angle, the place of the
  // axis flag and the value dropped below version 200.
  static constexpr bool kDwg = true;

  DwgIn(AcDbDwgFiler* filer, AcDbDatabase* db) : EntryNameRun(db, kSrcMeshStyleFile), m_items{filer, kSrcMeshStyleFile}
  {
  }

  // The replacement linetype: the drawing's current one, "ByLayer" when
  // it cannot be had.
  void beginLines()
  {
    // Without a drawing the name stays empty and so also ends as "ByLayer".
    const CString current = drawing() ? recordName<AcDbLinetypeTableRecord>(drawing()->celtype()) : CString();
    EntryNameRun::beginLines(current.IsEmpty() ? CString(L"ByLayer") : current);
  }
  void beginTexts()
  {
    // Unlike the linetype, the replacement text style is taken from the working database and not
    // from drawing(); without one an empty name is passed on.
    AcDbDatabase* working = workingDatabase();
    EntryNameRun::beginTexts(working ? recordName<AcDbTextStyleTableRecord>(working->textstyle()) : CString());
  }

  long int32() { return m_items.int32(__LINE__); }
  int int16() { return m_items.int16(__LINE__); }
  // DWG items carry no group codes. The unnamed parameter is there so that readRecord can pass a
  // group to either reader.
  int flag(krv::base::DxfGroup = AcDb::kDxfInt16) { return m_items.boolean(__LINE__); }
  double real() { return m_items.real(__LINE__); }
  CString text() { return m_items.text(__LINE__); }
  // Lines and texts go through readLine and readText instead of the entry's own dwgInFields, which
  // is where this reader's name check differs from the DXF one.
  void line(KRV_CStyleLine& entry, long version) { KRV_MSF_CHECK(readLine(entry, m_items.filer, version)); }
  void textEntry(KRV_CStyleText& entry, long version) { KRV_MSF_CHECK(readText(entry, m_items.filer, version)); }
  void arrangement(KRV_CCustomArrangement& entry, long version)
  {
    KRV_MSF_CHECK(entry.dwgInFields(m_items.filer, version));
  }
  void chunk(KRV_CBinaryChunk<KRV_CMSBinaryData>& c) { c.dwgInFields(m_items.filer); }
  Acad::ErrorStatus status() const { return m_items.filer->filerStatus(); }
  // The `count` arrangements with their distances, `read(i)` reading entry
  // i: a count the record cannot hold is a bad record.
  template <class Read>
  void arrangements(Adesk::Int64 count, Read&& read)
  {
    m_items.counted(count, 2, read);
  }

private:
  krv::reinf::DwgItems m_items;
};

// Reads of a DXF record, item by item in order; the entries keep the
// names the record holds.
class DxfIn {
public:
  static constexpr bool kDwg = false;

  explicit DxfIn(AcDbDxfFiler* filer) : m_filer(filer), m_groups(filer, kSrcMeshStyleFile) {}

  // Each kind under the code the writer files it under; a flag under the
  // code its place names, one of 70 whole as the binary record holds it
  // (beyond 16 bits under 90).
  long int32() { return m_groups.int32(AcDb::kDxfInt32, __LINE__); }
  int int16() { return m_groups.int16(AcDb::kDxfInt16, __LINE__); }
  int flag() { return m_groups.int32(krv::base::kInt16OrTwin, __LINE__); }
  int flag(krv::base::DxfGroup group) { return m_groups.int16(group, __LINE__); }
  double real() { return m_groups.real(AcDb::kDxfReal, __LINE__); }
  CString text() { return m_groups.text(AcDb::kDxfText, __LINE__); }
  // The DXF reader replaces no names, so these three are empty; they must exist because readRecord
  // calls them on both readers.
  void beginLines() {}
  void endLines() {}
  void beginTexts() {}
  void line(KRV_CStyleLine& entry, long version) { KRV_MSF_CHECK(entry.dxfInFields(m_filer, version)); }
  void textEntry(KRV_CStyleText& entry, long version) { KRV_MSF_CHECK(entry.dxfInFields(m_filer, version)); }
  void arrangement(KRV_CCustomArrangement& entry, long version)
  {
    KRV_MSF_CHECK(entry.dxfInFields(m_filer, version));
  }
  void chunk(KRV_CBinaryChunk<KRV_CMSBinaryData>& c) { m_groups.chunk(c, __LINE__); }
  Acad::ErrorStatus status() const { return m_filer->filerStatus(); }
  // The `count` arrangements with their distances, each read only where
  // its flag's group follows: a count running past them is a bad record.
  template <class Read>
  void arrangements(Adesk::Int64 count, Read&& read)
  {
    m_groups.counted(count, KRV_CCustomArrangement::kDxfFlagGroup, __LINE__, read);
  }

private:
  AcDbDxfFiler* m_filer;
  krv::reinf::DxfGroups m_groups;
};

}  // namespace

// Instantiated for DwgIn and DxfIn, so each call on `in` must compile for both, even inside a
// branch on kDwg. A new value needs a raised kCurrentVersion, a version test here and a write at
// the same place in both writers; otherwise every later value of older records is read from the
// wrong position.
template <class Reader>
Acad::ErrorStatus KRV_CMeshStyle::readRecord(Reader& in)
{
  const long v = in.int32();
  // Tested before any other value is read, since the layout of a newer record is unknown here.
  // eMakeMeProxy has the host keep the object as a proxy.
  if (krv::isNewerVersion(v, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(static_cast<int>(v), kCurrentVersion, L"TekoralB.ARX");
  if (v < kOldestVersion) {
    // Only a DWG read drops the dictionary; a DXF read of such a version just reports it.
    if (Reader::kDwg) dropStyleDictionary();
    return Acad::eObsoleteVersion;
  }
  in.int32();  // marker
  m_Layer = in.text();
  m_TiltAngle = 0.0;
  // DWG records of versions 22 to 25 hold no angle and get 0.0; in DXF it is read for every
  // version.
  if (!Reader::kDwg || v >= 26) m_TiltAngle = in.real();

  // Line entries; those older records lack are derived from others.
  const CString dashed = krv_loadResString(krv::reinf::kIdsDashed, L"STRICHLINIE");
  in.beginLines();
  // A derived entry takes nothing from the filer, so these tests also keep the read position
  // right. In version 650, for example, entries 6, 7, 12, 20, 21 and 24 are skipped and the others
  // read. Members a branch does not set keep the value the object had.
  for (int i = 0; i < kLineCount; ++i) {
    KRV_CStyleLine& line = m_MSLine[i];
    if (v < 600 && i == 4) {
      line.m_Linetype = kContinuousDe;
    } else if (v < 600 && i == 5) {
      line.m_Linetype = kContinuousDe;
      line.m_Length = 0.1;
    } else if (v < 700 && i == 24) {
      line.m_Linetype = kContinuousDe;
      line.m_Color = 1;
      line.m_Length = 0.05;
    } else if (v < 700 && (i == 6 || i == 7)) {
      // Copying works only because the source has the lower index and was read earlier in this
      // loop: 0 for entries 6 and 7, 8 for entry 12.
      line = m_MSLine[0];
      if (i == 6) line.m_Linetype = dashed;
    } else if (v < 700 && i == 12) {
      line = m_MSLine[8];
      line.m_Linetype = dashed;
    } else if (v < 700 && i == 20) {
      line.m_Linetype = kContinuousDe;
      line.m_Color = 1;
    } else if (v < 711 && i == 21) {
      // kept
    } else {
      in.line(line, v);
      // Old scales in other units; an unset scale stays unset.
      const bool set = !krv::reinf::isUnset(line.m_Length);
      // A length of 5.0 in entry 15 becomes 0.5.
      if (v < 400 && i == 15 && set) line.m_Length /= 10;
      // Takes effect for versions 700 to 1002 only, as entry 24 is not read below 700: 0.05
      // becomes 0.1.
      if (v < 1003 && i == 24 && set) line.m_Length *= 2;
    }
  }
  in.endLines();

  // Text entries.
  in.beginTexts();
  for (int i = 0; i < kTextCount; ++i) {
    KRV_CStyleText& text = m_MSText[i];
    if ((v < 30 && i == 21) || (v < 600 && i == 7)) {
      text.m_TextStyle = kSimplex7;
      text.m_Color = 1;
      text.m_Scale = 0.0;
      text.m_Height = 3.5;
    } else if (v < 700 && (i == 28 || i == 29)) {
      // Entries 22 and 27 were read earlier in the loop. With a height of 5.5 in entry 22, entry
      // 28 gets 2.75 and entry 29 gets 2.0.
      text.m_TextStyle = kSimplex7;
      text.m_Color = m_MSText[27].m_Color;
      text.m_Height = i == 28 ? m_MSText[22].m_Height * 0.5 : m_MSText[22].m_Height / 2.75;
    } else {
      in.textEntry(text, v);
    }
  }
  // Completes line entry 21, which the line loop left alone. It has to wait for the text loop,
  // because text entry 29 is read, or below version 700 derived, only there.
  if (v < 711) m_MSLine[21].m_Color = m_MSText[29].m_Color;

  // Flags; DXF keeps the axis flag second.
  m_FrameForm = static_cast<KRV_CMSEnums::FrameForm>(in.int16());
  if (!Reader::kDwg) m_Axis = in.flag();
  // The value is read and dropped to reach the next one. A DWG record of version 150 thus runs:
  // frame form, dropped number, size flag, dropped flag, axis, actual flag.
  if (v < 200) {
    if (Reader::kDwg)
      in.int16();
    else
      in.flag();
  }
  if (v >= 31) m_AdjSize = in.flag();
  if (v >= 801) m_MultiAtNum = in.flag();
  // Filed under a group of its own, as dxfOutFields writes it; the other flags use the 16-bit
  // group.
  if (v >= 900) m_WipeOut4Text = in.flag(AcDb::kDxfBool);
  if (v >= 115 && v <= 599) in.flag();
  if (Reader::kDwg) m_Axis = in.flag();
  m_IsActual = in.flag();
  if (v >= 700) m_Intersec = static_cast<KRV_CMSEnums::Intersec>(in.int16());

  if (v >= 300) {
    // Each entry is made only once the record is known to hold it; the
    // style's own entries are read over (older records leave an entry's
    // last vector as it was).
    std::size_t made = 0;
    // `made` rises only after both the arrangement and its distance have been read, so it counts
    // complete pairs.
    in.arrangements(in.int16(), [&](Adesk::Int64) {
      if (made == m_CustomArrangements.size()) m_CustomArrangements.emplace_back();
      if (made == m_CALocationDist.size()) m_CALocationDist.push_back(0.0);
      in.arrangement(m_CustomArrangements[made], v);
      m_CALocationDist[made++] = in.real();
    });
    // Cuts surplus entries when the style held more than the record: five before and three read
    // leaves three. Both vectors must end equally long, as the writers index the distances by the
    // arrangement count.
    m_CustomArrangements.resize(made);
    m_CALocationDist.resize(made, 0.0);
  }
  if (v >= 700) {
    m_CappedSupernatant = in.real();
    m_CappedGap = in.real();
    m_Unit = static_cast<KRV_CNBEnums::Units>(in.int16());
    m_BendingDiamText = in.text();
  }
  if (v >= 708) {
    m_Overlap = in.text();
    m_Distance = in.text();
    m_Along = in.text();
    m_Across = in.text();
  }
  if (v >= 803) {
    m_StirrupB = in.text();
    m_StirrupBT = in.text();
    m_StirrupBend = in.text();
  }
  // This text stands before the one added at 800 because the record has that order. In version 850
  // m_Text4Dim follows m_StirrupBend directly.
  if (v >= 900) m_BM4SoCText = in.text();
  if (v >= 800) m_Text4Dim = in.text();
  if (v >= 100) in.chunk(m_BinData);
  if (v < 800) {
    const char* begin = m_BinValue.m_Text4DimA;
    // The search is bounded by the array's size, so a text filling the whole array without a
    // terminator is taken at full length. A zero at index 5 gives 5 characters.
    const void* end = std::memchr(begin, 0, sizeof m_BinValue.m_Text4DimA);
    const std::size_t length = end ? static_cast<const char*>(end) - begin : sizeof m_BinValue.m_Text4DimA;
    m_Text4Dim = plat::fromAnsi(std::string(begin, length)).c_str();
  }
  in.int32();  // end marker
  return in.status();
}

Acad::ErrorStatus KRV_CMeshStyle::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    KRV_MSF_CHECK(AcDbObject::dwgInFields(filer));
    // An object still being read in may have no database yet; the filer's is used then.
    DwgIn in(filer, database() ? database() : filer->database());
    return readRecord(in);
  } catch (...) {
    krv::base::reportCriticalError(g_dwgInReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CMeshStyle::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    const Acad::ErrorStatus base = AcDbObject::dxfInFields(filer);
    if (base != Acad::eOk) return base;
    // The filer must stand at this style's own subclass marker, the name dxfOutFields writes;
    // otherwise the values that follow belong to something else.
    if (!filer->atSubclassData(L"KRV_CMeshStyle")) return Acad::eBadDxfSequence;
    DxfIn in(filer);
    return readRecord(in);
  } catch (...) {
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CMeshStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    KRV_MSF_CHECK(AcDbObject::dwgOutFields(filer));
    // Always the current version, whatever version the style was read from, so an old record is
    // upgraded when it is saved.
    KRV_MSF_CHECK(filer->writeInt32(kCurrentVersion));
    KRV_MSF_CHECK(filer->writeInt32(kMarker));
    KRV_MSF_CHECK(filer->writeString(m_Layer.GetString()));
    KRV_MSF_CHECK(filer->writeDouble(m_TiltAngle));
    for (const KRV_CStyleLine& line : m_MSLine) KRV_MSF_CHECK(line.dwgOutFields(filer));
    for (const KRV_CStyleText& text : m_MSText) KRV_MSF_CHECK(text.dwgOutFields(filer));
    KRV_MSF_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_FrameForm)));
    // The order is that of readRecord for DWG, with the axis flag fourth.
    for (Adesk::Int32 flag : {m_AdjSize, m_MultiAtNum, m_WipeOut4Text, m_Axis, m_IsActual})
      KRV_MSF_CHECK(filer->writeBoolean(flag));
    KRV_MSF_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_Intersec)));
    KRV_MSF_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_CustomArrangements.size())));
    for (std::size_t i = 0; i < m_CustomArrangements.size(); ++i) {
      KRV_MSF_CHECK(m_CustomArrangements[i].dwgOutFields(filer));
      KRV_MSF_CHECK(filer->writeDouble(m_CALocationDist[i]));
    }
    KRV_MSF_CHECK(filer->writeDouble(m_CappedSupernatant));
    KRV_MSF_CHECK(filer->writeDouble(m_CappedGap));
    KRV_MSF_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_Unit)));
    // The same order in which readRecord fetches these texts across its version blocks; swapping
    // two would exchange their contents without an error.
    for (const CString* text : {&m_BendingDiamText, &m_Overlap, &m_Distance, &m_Along, &m_Across, &m_StirrupB,
                                &m_StirrupBT, &m_StirrupBend, &m_BM4SoCText, &m_Text4Dim})
      KRV_MSF_CHECK(filer->writeString(text->GetString()));
    KRV_MSF_CHECK(m_BinData.dwgOutFields(filer));
    KRV_MSF_CHECK(filer->writeInt32(kMarker));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CMeshStyle::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    AcDbObject::dxfOutFields(filer);
    filer->writeString(AcDb::kDxfSubclass, L"KRV_CMeshStyle");
    KRV_MSF_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
    KRV_MSF_CHECK(filer->writeInt32(AcDb::kDxfInt32, kMarker));
    KRV_MSF_CHECK(filer->writeString(AcDb::kDxfText, m_Layer.GetString()));
    KRV_MSF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_TiltAngle));
    for (const KRV_CStyleLine& line : m_MSLine) KRV_MSF_CHECK(line.dxfOutFields(filer));
    for (const KRV_CStyleText& text : m_MSText) KRV_MSF_CHECK(text.dxfOutFields(filer));
    KRV_MSF_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_FrameForm)));
    // Here the axis flag comes first of the flags, right after the frame form, where readRecord
    // looks for it in DXF.
    for (Adesk::Int32 flag : {m_Axis, m_AdjSize, m_MultiAtNum}) KRV_MSF_CHECK(filer->writeBoolean(AcDb::kDxfInt16, flag));
    KRV_MSF_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_WipeOut4Text));
    KRV_MSF_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_IsActual));
    KRV_MSF_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_Intersec)));
    KRV_MSF_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_CustomArrangements.size())));
    for (std::size_t i = 0; i < m_CustomArrangements.size(); ++i) {
      KRV_MSF_CHECK(m_CustomArrangements[i].dxfOutFields(filer));
      KRV_MSF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_CALocationDist[i]));
    }
    KRV_MSF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_CappedSupernatant));
    KRV_MSF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_CappedGap));
    KRV_MSF_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_Unit)));
    for (const CString* text : {&m_BendingDiamText, &m_Overlap, &m_Distance, &m_Along, &m_Across, &m_StirrupB,
                                &m_StirrupBT, &m_StirrupBend, &m_BM4SoCText, &m_Text4Dim})
      KRV_MSF_CHECK(filer->writeString(AcDb::kDxfText, text->GetString()));
    KRV_MSF_CHECK(m_BinData.dxfOutFields(filer));
    KRV_MSF_CHECK(filer->writeInt32(AcDb::kDxfInt32, kMarker));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}
