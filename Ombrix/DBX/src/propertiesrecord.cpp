// The drawing's part of the carpet properties: the record its carrier files
// in DWG and DXF, written in the newest layout and read in every one.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"

#include "krvstli_ini.h"

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/Properties";
// Stands in the place where the oldest layout filed the basic blocking lengths. readRecord
// compares the text found there with this one to learn that a version number follows further on.
// With a different text here, records already filed with this one would be read as version 0 and
// their later fields lost.
constexpr const wchar_t* kNewVersion = L"NEW VERSION";
// Given to all six layer names when the record is older than version 5 and files none.
constexpr const wchar_t* kDefaultLayer = L"KRV_OMBRIX";
// A table count beyond this cannot come from a sound record.
constexpr std::int32_t kMaxTable = 1 << 16;

// The binary sink of writeRecord. Each call passes the caller's __LINE__ on to check, so that a
// failed write is reported with the line of its field rather than with a line in here. The filer
// is borrowed and must outlive the struct.
struct DwgOut {
  AcDbDwgFiler* f;
  void real(double v, int line) const { check(f->writeDouble(v), kSrc, line); }
  void text(const CString& v, int line) const { check(f->writeString(static_cast<const wchar_t*>(v)), kSrc, line); }
  void int32(std::int32_t v, int line) const { check(f->writeInt32(v), kSrc, line); }
  void boolean(bool v, int line) const { check(f->writeBoolean(v ? 1 : 0), kSrc, line); }
};

// Has the same members as DwgOut, so that one writeRecord serves both formats. DXF items also need
// a group code, and the kind of the value alone decides it; DxfIn must ask for the same codes.
struct DxfOut {
  AcDbDxfFiler* f;
  void real(double v, int line) const { check(f->writeDouble(AcDb::kDxfReal, v), kSrc, line); }
  void text(const CString& v, int line) const
  {
    check(f->writeString(AcDb::kDxfXTextString, static_cast<const wchar_t*>(v)), kSrc, line);
  }
  void int32(std::int32_t v, int line) const { check(f->writeInt32(AcDb::kDxfInt32, v), kSrc, line); }
  // Filed as an integer item, 1 or 0, and not under a boolean group; DxfIn::boolean reads an
  // integer back and compares it with 1.
  void boolean(bool v, int line) const { check(f->writeInt32(AcDb::kDxfInt32, v ? 1 : 0), kSrc, line); }
};

// The binary source of readRecord. It offers the same calls as DxfIn, so a member added to one of
// the two is needed in the other as soon as readRecord uses it. The version is taken whole here,
// while DxfIn masks it.
struct DwgIn {
  krv::ombrix::DwgReader r;
  double real(int line) { return r.real(line); }
  CString text(int line) { return r.text(line); }
  std::int32_t int32(int line) { return r.int32(line); }
  bool boolean(int line) { return r.boolean(line); }
  std::int32_t version(int line) { return r.int32(line); }
  void fail(const wchar_t* why) { krv::ombrix::failRead(r.filer(), why); }
  template <class Read>
  bool entries(Adesk::Int64 count, krv::base::EntryKind kind, int line, Read&& read)
  {
    return r.entries(count, kind, line, read);
  }
};

// Each DXF item must be of the type its field is filed with; another type
// fails the read.
constexpr krv::base::DxfItemRules kStrictItems{krv::base::WrongKind::Fail, krv::base::WrongKind::Fail,
                                               krv::base::RealAsInteger::Refused, false,
                                               L"an item of another type than its field"};

// Ties the rules above to the field reader, so that DxfIn is built from a filer and a source name
// alone.
class StrictItems : public krv::ombrix::DxfFieldReader {
public:
  StrictItems(AcDbDxfFiler* filer, const char* source) : DxfFieldReader(filer, source, kStrictItems) {}
};

// Each field under the group DxfOut files its kind under.
struct DxfIn {
  StrictItems r;
  double real(int line) { return r.real(AcDb::kDxfReal, line); }
  CString text(int line) { return r.text(AcDb::kDxfXTextString, line); }
  std::int32_t int32(int line) { return r.int32(AcDb::kDxfInt32, line); }
  // True only for a stored 1.
  bool boolean(int line) { return int32(line) == 1; }
  // The low 16 bits of the stored version.
  std::int32_t version(int line) { return int32(line) & 0xFFFF; }
  void fail(const wchar_t* why) { krv::ombrix::failRead(r.filer(), why); }
  // The tables' entries begin with a real (their diameter).
  template <class Read>
  bool entries(Adesk::Int64 count, krv::base::EntryKind kind, int line, Read&& read)
  {
    // The entries are recognised by the group of their first item, and only the group of reals is
    // provided for here. A table beginning with a text or an integer is refused instead of being
    // searched for under the wrong group.
    if (kind != krv::base::EntryKind::Real) return r.refuse(L"a table whose entries begin with another field");
    return r.entries(count, AcDb::kDxfReal, line, read);
  }
};

bool endsWithTab(const CString& file)
{
  // The bare extension does not count as a file name: ".tab" has four characters and gives false,
  // "a.tab" has five and gives true. The comparison is made on a lowered copy, so "A.TAB" passes
  // too and the caller's text keeps its case.
  if (file.GetLength() <= 4) return false;
  CString tail = file.Right(4);
  tail.MakeLower();
  return tail == L".tab";
}
}  // namespace

// Files every field without a condition, in the order of the newest layout. Nothing in the record
// names a field, so the order is the format: a new field goes to the end, with a higher
// kRecordVersion and a matching version test at the same place in readRecord.
template <class Out>
void KRV_COMBRIX_Properties::writeRecord(Out& out) const
{
  out.real(m_joinDistanceSameDiameter, __LINE__);
  out.real(m_joinDistanceDifferingDiameter, __LINE__);
  // Takes the place of the basic blocking lengths, which follow after the version number.
  out.text(kNewVersion, __LINE__);
  out.text(m_blockingLengthsAdditional, __LINE__);
  out.real(m_offsetFromBoundary, __LINE__);
  out.real(m_offsetFromHole, __LINE__);
  out.text(m_defaultSteelMaterial, __LINE__);
  out.text(m_defaultConcreteMaterial, __LINE__);
  out.text(m_productionPlanTemplateName.get(), __LINE__);
  out.text(m_templateDirectory, __LINE__);
  out.real(m_internalScale, __LINE__);
  out.text(m_standard, __LINE__);
  // The twelve items before this one are the whole of a version 0 record, which is why the number
  // comes so late. Since everything down to the prefixes is written below, the number must be at
  // least 38, or readRecord would leave the last fields unread.
  out.int32(krv::ombrix::kRecordVersion, __LINE__);
  out.text(m_blockingLengthsBasic, __LINE__);
  out.text(m_machineControlFilesDirectory, __LINE__);
  out.text(m_lastUsedElementName, __LINE__);
  out.text(m_stliTabToUse, __LINE__);
  out.text(m_stliTabDirectory, __LINE__);
  out.text(m_xsiName, __LINE__);
  out.text(m_etaName, __LINE__);
  out.int32(m_labelFormat, __LINE__);
  out.boolean(m_showLabelInCheck, __LINE__);
  out.boolean(m_labelsInsideCarpet, __LINE__);
  out.text(m_boundaryLayerName, __LINE__);
  out.text(m_boundaryHoleLayerName, __LINE__);
  out.text(m_boundaryAreaLayerName, __LINE__);
  out.text(m_textLayerName, __LINE__);
  out.text(m_beltLayerName, __LINE__);
  out.text(m_labelLayerName, __LINE__);
  // The weights per metre of the bridge's steel table, the drawing's own
  // table without a bridge.
  const std::map<double, double> weights = getWeightPerMeter();
  // Count and entries come from the same local copy of the table, so they cannot disagree. The
  // reader depends on that, as it takes exactly this many pairs of diameter and weight.
  out.int32(static_cast<std::int32_t>(weights.size()), __LINE__);
  for (const auto& entry : weights) {
    out.real(entry.first, __LINE__);
    out.real(entry.second, __LINE__);
  }
  out.boolean(m_usePerDiameterColoring, __LINE__);
  // The count is written even when colouring per diameter is off, so the colours survive switching
  // it off and the reader needs no second case.
  out.int32(static_cast<std::int32_t>(m_colorPerDiameter.size()), __LINE__);
  for (const auto& entry : m_colorPerDiameter) {
    out.real(entry.first, __LINE__);
    out.int32(entry.second, __LINE__);
  }
  out.real(m_beltDistance, __LINE__);
  out.text(m_labelMaterial, __LINE__);
  out.real(m_minimalBarDistance, __LINE__);
  out.real(m_maximalBarDistance, __LINE__);
  out.real(m_standardPosition, __LINE__);
  out.real(m_overhangStraps, __LINE__);
  out.real(m_maximalCarpetWidth, __LINE__);
  out.int32(m_nameFormat, __LINE__);
  // No count is filed before the prefixes. The reader loops over the same member, so its number of
  // elements is part of the layout.
  for (const CString& prefix : m_prefixes) out.text(prefix, __LINE__);
}

// Reads one field after another straight into the members and gives those the record's version
// lacks a default. Each test must consume just the items that version filed, since one item too
// many or too few shifts all that follow. When a table is refused the method returns early, with
// the fields before it already replaced and those after it as they were.
template <class In>
void KRV_COMBRIX_Properties::readRecord(In& in)
{
  m_joinDistanceSameDiameter = in.real(__LINE__);
  m_joinDistanceDifferingDiameter = in.real(__LINE__);
  m_blockingLengthsBasic = in.text(__LINE__);
  m_blockingLengthsAdditional = in.text(__LINE__);
  m_offsetFromBoundary = in.real(__LINE__);
  m_offsetFromHole = in.real(__LINE__);
  m_defaultSteelMaterial = in.text(__LINE__);
  m_defaultConcreteMaterial = in.text(__LINE__);
  m_productionPlanTemplateName.get() = in.text(__LINE__);
  m_templateDirectory = in.text(__LINE__);
  m_internalScale = in.real(__LINE__);
  m_standard = in.text(__LINE__);
  // Both readers take the standard alike, so that a drawing's two copies
  // name the same one.
  if (m_standard == L"DIN") m_standard = L"DIN 1045";

  // A record without the marker holds real blocking lengths here and no version number, so none
  // may be read: it counts as version 0. With the marker, the true lengths are read just below and
  // replace it.
  const int version = m_blockingLengthsBasic == kNewVersion ? in.version(__LINE__) : 0;
  if (version >= 1) {
    m_blockingLengthsBasic = in.text(__LINE__);
    m_machineControlFilesDirectory = in.text(__LINE__);
  } else {
    m_machineControlFilesDirectory.Empty();
  }
  m_lastUsedElementName = version >= 2 ? in.text(__LINE__) : CString();
  if (version >= 3) {
    m_stliTabToUse = in.text(__LINE__);
    m_stliTabDirectory = in.text(__LINE__);
    // A setting that names a .tab file goes through krvStliTab2Ini together with the default
    // table, and then both the name and its directory are emptied. This has to come before the
    // mapping below, which then sees the emptied name.
    if (endsWithTab(m_stliTabToUse)) {
      krvStliTab2Ini(m_stliTabToUse, m_defaultStliTab, 0);
      m_stliTabToUse.Empty();
      m_stliTabDirectory.Empty();
    }
    krvStliMapIni(m_stliTabToUse);
    krvStliMapIni(m_defaultStliTab);
    // Reached for records of version 3 and later; without a bridge the call is left out.
    if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance()) bridge->propertiesLoaded();
  } else {
    m_stliTabToUse.Empty();
    m_stliTabDirectory.Empty();
  }
  if (version >= 4) {
    m_xsiName = in.text(__LINE__);
    m_etaName = in.text(__LINE__);
    m_labelFormat = in.int32(__LINE__);
    m_showLabelInCheck = in.boolean(__LINE__);
    m_labelsInsideCarpet = in.boolean(__LINE__);
  } else {
    m_xsiName = L"XSI";
    m_etaName = L"ETA";
    m_labelFormat = 0;
    m_showLabelInCheck = true;
    m_labelsInsideCarpet = false;
  }
  if (version >= 5) {
    m_boundaryLayerName = in.text(__LINE__);
    m_boundaryHoleLayerName = in.text(__LINE__);
    // The separate area layer came with version 8. Records of versions 5 to 7 give the area the
    // boundary's layer, and the next item is already the text layer.
    m_boundaryAreaLayerName = version >= 8 ? in.text(__LINE__) : m_boundaryLayerName;
    m_textLayerName = in.text(__LINE__);
    m_beltLayerName = in.text(__LINE__);
    m_labelLayerName = in.text(__LINE__);
  } else {
    m_boundaryLayerName = m_boundaryHoleLayerName = m_boundaryAreaLayerName = kDefaultLayer;
    m_textLayerName = m_beltLayerName = m_labelLayerName = kDefaultLayer;
  }
  // Both readers take the layer names alike, so that a drawing's two copies
  // name the same layers.
  layersPostIniCleanup();
  // Older records leave the weight table as it stands, unlike the colours below, which are cleared
  // for every version.
  if (version >= 6) {
    m_weightPerMeter.clear();
    const std::int32_t n = in.int32(__LINE__);
    // Tested before any entry is read. A count of 65536 still passes; 65537 or a negative one
    // fails the read.
    if (n < 0 || n > kMaxTable) return in.fail(L"more weights than a record holds");
    if (!in.entries(n, krv::base::EntryKind::Real, __LINE__, [&](Adesk::Int64) {
          // The diameter is read in a statement of its own because it is filed first. Written as
          // one assignment, the right side would be evaluated before the index, and weight and
          // diameter would change places. A diameter filed twice keeps its last weight.
          const double diameter = in.real(__LINE__);
          m_weightPerMeter[diameter] = in.real(__LINE__);
        }))
      return;
  }
  m_usePerDiameterColoring = version >= 7 ? in.boolean(__LINE__) : false;
  m_colorPerDiameter.clear();
  if (version >= 7) {
    const std::int32_t n = in.int32(__LINE__);
    if (n < 0 || n > kMaxTable) return in.fail(L"more colours than a record holds");
    if (!in.entries(n, krv::base::EntryKind::Real, __LINE__, [&](Adesk::Int64) {
          const double diameter = in.real(__LINE__);
          m_colorPerDiameter[diameter] = in.int32(__LINE__);
        }))
      return;
  }
  m_beltDistance = version >= 9 ? in.real(__LINE__) : 1.55;
  // The item was filed in versions 10 to 25 and again from 35 on. A version 30 record has none, so
  // the label material becomes "T" and the next item is read as the minimal bar distance.
  m_labelMaterial = (version >= 10 && version <= 25) || version >= 35 ? in.text(__LINE__) : CString(L"T");
  if (version >= 27) {
    m_minimalBarDistance = in.real(__LINE__);
    m_maximalBarDistance = in.real(__LINE__);
    m_standardPosition = in.real(__LINE__);
    m_overhangStraps = in.real(__LINE__);
    m_maximalCarpetWidth = in.real(__LINE__);
  } else {
    m_minimalBarDistance = 0.05;
    m_maximalBarDistance = 0.25;
    m_standardPosition = 0.525;
    m_overhangStraps = 0.06;
    m_maximalCarpetWidth = 15.0;
  }
  m_nameFormat = version >= 36 ? in.int32(__LINE__) : 0;
  // Version 36 brought the name format and version 38 the prefixes, so a version 37 record ends
  // with the format and its prefixes are emptied.
  for (CString& prefix : m_prefixes) prefix = version >= 38 ? in.text(__LINE__) : CString();
}

// Strips blanks from both ends of the six layer names and resets the six layer ids to null. The
// ids may stem from the names held before, so keeping them could pair a new name with an old
// layer.
void KRV_COMBRIX_Properties::layersPostIniCleanup()
{
  for (CString* name : {&m_boundaryLayerName, &m_boundaryHoleLayerName, &m_boundaryAreaLayerName, &m_textLayerName,
                        &m_beltLayerName, &m_labelLayerName})
    name->Trim(L' ');
  for (AcDbObjectId* id : {&m_boundaryLayer, &m_holeLayer, &m_areaLayer, &m_textLayer, &m_beltLayer, &m_labelLayer})
    *id = AcDbObjectId();
}

Acad::ErrorStatus KRV_COMBRIX_Properties::dwgOutFields(AcDbDwgFiler* filer) const
{
  DwgOut out{filer};
  writeRecord(out);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_COMBRIX_Properties::dxfOutFields(AcDbDxfFiler* filer) const
{
  DxfOut out{filer};
  writeRecord(out);
  return filer->filerStatus();
}

// The outcome is the filer's status. On a failure the object may be partly read, so the caller has
// to look at the result before using it.
Acad::ErrorStatus KRV_COMBRIX_Properties::dwgInFields(AcDbDwgFiler* filer)
{
  DwgIn in{krv::ombrix::DwgReader(filer, kSrc)};
  readRecord(in);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_COMBRIX_Properties::dxfInFields(AcDbDxfFiler* filer)
{
  DxfIn in{StrictItems(filer, kSrc)};
  readRecord(in);
  return filer->filerStatus();
}
