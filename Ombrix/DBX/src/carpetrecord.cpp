// The carpet's record in DWG and DXF: its own fields around the inline
// records of its parts, every older version with its defaults, the notices
// of a file read and the carpet-number table.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"
#include "om_module.h"

#include "KRV_CMDIDataManager.h"
#include "krv_versionwarn.h"

#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "win/messagebox.h"
#include "win/resources.h"

#include <stdexcept>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Carpet";
// Stands at the head of each record written here, and the readers choose the layout by it. A field
// added to the record needs a higher number and a version test with a default in both readers.
constexpr int kVersion = krv::ombrix::kRecordVersion;
// More additional layings than this no record holds.
constexpr std::uint32_t kMaxLayings = 1u << 16;
// Limit for one table of pairs, 1048576 entries. It is tested before the entries are read, so a
// damaged count cannot drive the loop.
constexpr std::uint32_t kMaxTable = 1u << 20;

// The DWG and DXF readers keep separate notice flags, so each can show the message once for a
// drawing. As a function's static, the holder is built on first use and not while the module
// loads.
KRV_CDocData<bool>& mirrorNoticeDwg()
{
  static KRV_CDocData<bool> shown{false};
  return shown;
}
KRV_CDocData<bool>& mirrorNoticeDxf()
{
  static KRV_CDocData<bool> shown{false};
  return shown;
}

// Message 1203 once per drawing and reader, for a carpet turned upside
// down that a file brought in.
void tellMirrored(AcDb::FilerType type, const AcGeMatrix3d& coordSystem, KRV_CDocData<bool>& shown)
{
  // Other filers, such as those for undo and copying, pass through the same readers and must not
  // bring up a message box.
  if (type != AcDb::kFileFiler) return;
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  coordSystem.getCoordSystem(origin, x, y, z);
  // The sign of the z axis against world Z decides. An axis of (0,0,-1) gives -1 and is reported;
  // a carpet standing upright gives 0 and is not.
  if (z.dotProduct(AcGeVector3d::kZAxis) >= 0 || shown.get()) return;
  {
    // Must stay alive while the text is loaded, so that message 1203 is looked up in this module's
    // resources. The handle is given back at the end of the block.
    plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
    const CString text = KRV_COMBRIX_ARX_Interface::getStringFromResource(1203);
    MessageBoxW(nullptr, static_cast<const wchar_t*>(text), L"KRV_OMBRIX", MB_OK);
  }
  shown.get() = true;
}

// Raises an element's entry but does not lower it, so carpets may be read in any order. With 7
// stored, a call with 5 changes nothing and a call with 10 stores 10; an element not yet in the
// table is entered as it comes.
void noteCarpetNumber(const CString& element, unsigned long next)
{
  std::map<CString, unsigned long>& numbers = KRV_COMBRIX_Carpet::carpetNumbers();
  auto it = numbers.find(element);
  if (it == numbers.end() || it->second < next) numbers[element] = next;
}

// Reading of an older record's defaults from the drawing's properties.
const KRV_COMBRIX_Properties& properties() { return KRV_COMBRIX_Properties::instance(); }

// The pair count goes first and then both values of each pair in turn, so two pairs make one
// integer and four reals. An empty table is a single 0. readDoublePairs relies on this order.
void writeDoublePairs(AcDbDwgFiler* filer, const std::vector<std::pair<double, double>>& pairs)
{
  check(filer->writeInt32(static_cast<Adesk::Int32>(pairs.size())), kSrc, __LINE__);
  for (const auto& p : pairs) {
    check(filer->writeDouble(p.first), kSrc, __LINE__);
    check(filer->writeDouble(p.second), kSrc, __LINE__);
  }
}
// Same layout as the double pairs, with a boolean as the second value. The reader must use
// readFlagPairs, as nothing in the record tells the two kinds apart.
void writeFlagPairs(AcDbDwgFiler* filer, const std::vector<std::pair<double, bool>>& pairs)
{
  check(filer->writeInt32(static_cast<Adesk::Int32>(pairs.size())), kSrc, __LINE__);
  for (const auto& p : pairs) {
    check(filer->writeDouble(p.first), kSrc, __LINE__);
    check(filer->writeBoolean(p.second ? 1 : 0), kSrc, __LINE__);
  }
}
// The DXF form of the table. The group codes are part of the layout, since the reader asks for
// each item by its code: kDxfInt32 for the count, kDxfReal for both values.
void writeDoublePairs(AcDbDxfFiler* filer, const std::vector<std::pair<double, double>>& pairs)
{
  check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(pairs.size())), kSrc, __LINE__);
  for (const auto& p : pairs) {
    check(filer->writeDouble(AcDb::kDxfReal, p.first), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, p.second), kSrc, __LINE__);
  }
}
// Here the second value carries the code kDxfBool, the one readFlagPairs asks for.
void writeFlagPairs(AcDbDxfFiler* filer, const std::vector<std::pair<double, bool>>& pairs)
{
  check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(pairs.size())), kSrc, __LINE__);
  for (const auto& p : pairs) {
    check(filer->writeDouble(AcDb::kDxfReal, p.first), kSrc, __LINE__);
    check(filer->writeBoolean(AcDb::kDxfBool, p.second ? 1 : 0), kSrc, __LINE__);
  }
}

// A count of a table, refused when the record cannot hold it.
template <class Filer>
bool countFits(Filer* filer, std::uint32_t count, std::uint32_t limit)
{
  // The limit itself still passes: 65536 layings are accepted and 65537 are refused. A refusal
  // marks the read as failed and leaves it to the caller to return without reading the entries.
  if (count <= limit) return true;
  krv::ombrix::failRead(filer, L"a count beyond what a carpet record holds");
  return false;
}

// Returns an empty table for a count of 0 and for one over the limit. The callers assign the
// result, so an old table is replaced in either case.
std::vector<std::pair<double, double>> readDoublePairs(krv::ombrix::DwgReader& in, AcDbDwgFiler* filer)
{
  std::vector<std::pair<double, double>> pairs;
  const std::uint32_t n = in.uint32(__LINE__);
  if (!countFits(filer, n, kMaxTable)) return pairs;
  in.entries(n, krv::base::EntryKind::Real, __LINE__, [&](Adesk::Int64) {
    // The first value is read into a local on its own line because C++ does not fix the order in
    // which call arguments are evaluated. Two reads inside one emplace_back could swap the values
    // of a pair.
    const double d = in.real(__LINE__);
    pairs.emplace_back(d, in.real(__LINE__));
  });
  return pairs;
}
std::vector<std::pair<double, double>> readDoublePairs(krv::ombrix::DxfItems& in, AcDbDxfFiler* filer)
{
  std::vector<std::pair<double, double>> pairs;
  const std::int32_t n = in.int32(AcDb::kDxfInt32, __LINE__);
  // The sign is tested before the cast, because -1 as an unsigned number is 4294967295 and would
  // be taken for a count that is too large.
  if (n > 0 && !countFits(filer, static_cast<std::uint32_t>(n), kMaxTable)) return pairs;
  in.entries(n, AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
    const double d = in.real(AcDb::kDxfReal, __LINE__);
    pairs.emplace_back(d, in.real(AcDb::kDxfReal, __LINE__));
  });
  return pairs;
}

// Mirrors writeFlagPairs: a count, then a real and a boolean for each entry.
std::vector<std::pair<double, bool>> readFlagPairs(krv::ombrix::DwgReader& in, AcDbDwgFiler* filer)
{
  std::vector<std::pair<double, bool>> pairs;
  const std::uint32_t n = in.uint32(__LINE__);
  if (!countFits(filer, n, kMaxTable)) return pairs;
  in.entries(n, krv::base::EntryKind::Real, __LINE__, [&](Adesk::Int64) {
    // Read ahead of the flag for the same reason of evaluation order; swapped reads would also
    // take the wrong type from the stream.
    const double d = in.real(__LINE__);
    pairs.emplace_back(d, in.boolean(__LINE__));
  });
  return pairs;
}
std::vector<std::pair<double, bool>> readFlagPairs(krv::ombrix::DxfItems& in, AcDbDxfFiler* filer)
{
  std::vector<std::pair<double, bool>> pairs;
  const std::int32_t n = in.int32(AcDb::kDxfInt32, __LINE__);
  // The count arrives signed from DXF, so it is converted and held against the limit only when
  // positive.
  if (n > 0 && !countFits(filer, static_cast<std::uint32_t>(n), kMaxTable)) return pairs;
  in.entries(n, AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
    const double d = in.real(AcDb::kDxfReal, __LINE__);
    pairs.emplace_back(d, in.boolean(AcDb::kDxfBool, __LINE__));
  });
  return pairs;
}

// This pair of overloads lets the readLayings template serve both formats: the type of the filer
// picks the DWG or the DXF reader of the laying.
void readLaying(AcDbDwgFiler* filer, KRV_COMBRIX_AdditionalReinforcement& laying, int version)
{
  laying.dwgInFields(filer, version);
}
void readLaying(AcDbDxfFiler* filer, KRV_COMBRIX_AdditionalReinforcement& laying, int version)
{
  laying.dxfInFields(filer, version);
}

// One flag each for reading and writing in the two formats, shared by all carpets of the process.
bool g_reportedDwgIn = false, g_reportedDwgOut = false, g_reportedDxfIn = false, g_reportedDxfOut = false;
}  // namespace


// The additional layings of a record, in the layout of its version. The
// layings held before are handed back to the caller, which frees them once
// the realised bars no longer hold their pieces.
template <class Filer, class Reader>
std::vector<KRV_COMBRIX_AdditionalReinforcement*> KRV_COMBRIX_Carpet::readLayings(Filer* filer, Reader& in,
                                                                                   int version)
{
  std::vector<KRV_COMBRIX_AdditionalReinforcement*> replaced;
  // The swap leaves the member empty, so the layings read below do not mix with the earlier ones,
  // and the old pointers survive in the returned list until the caller releases them.
  replaced.swap(m_additionalReinforcements);
  auto ok = [&]() { return filer->filerStatus() == Acad::eOk; };
  auto readCount = [&]() {
    // Both readers accept a group code here, which lets one body read DWG and DXF. A refused count
    // becomes 0, so the loops that depend on it do not run.
    const std::uint32_t n = in.uint32(AcDb::kDxfInt32, __LINE__);
    return countFits(filer, n, kMaxLayings) ? n : 0u;
  };
  auto read = [&](KRV_COMBRIX_AdditionalReinforcement* laying) {
    // The laying joins the member before its fields are read, so the carpet already owns it if the
    // read fails halfway. It is also given its carpet first, so the link is in place during the
    // read.
    m_additionalReinforcements.push_back(laying);
    laying->setCarpet(this);
    readLaying(filer, *laying, version);
  };
  // Records below version 18 hold no type numbers. The kind follows from the block a laying stands
  // in: plain ones first, then type B ones from version 16 on. A version 17 record with counts 2
  // and 1 gives two plain layings and one type B; in version 15 no second count is read.
  if (version < 18) {
    const std::uint32_t normal = readCount();
    // The filer status is tested before each laying, so a failed read ends the loop and does not
    // fill the carpet with empty layings.
    for (std::uint32_t i = 0; i < normal && ok(); ++i) read(new KRV_COMBRIX_AdditionalReinforcement());
    if (version >= 16) {
      const std::uint32_t typeB = readCount();
      for (std::uint32_t i = 0; i < typeB && ok(); ++i) read(new KRV_COMBRIX_AdditionalReinforcementTypeB());
    }
    return replaced;
  }
  const std::uint32_t n = readCount();
  // A laying of these records begins with its type.
  in.entries(n, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
    // This is the number the writers take from typeOfAddLaying, so createAddLaying has to know
    // each value that function can return.
    const std::uint32_t type = in.uint32(AcDb::kDxfInt32, __LINE__);
    KRV_COMBRIX_AdditionalReinforcement* laying = KRV_COMBRIX_AdditionalReinforcement::createAddLaying(type);
    if (!laying) {
      // Without knowing the laying the rest of the record cannot be read.
      krv::ombrix::failRead(filer, L"an additional laying of an unknown type");
      return;
    }
    read(laying);
  });
  return replaced;
}

// Both readers call this last, because it depends on the automatic laying flag, which stands near
// the end of the record. A read that returned early does not get here.
void KRV_COMBRIX_Carpet::afterFileRead(AcDb::FilerType type)
{
  // Registration and the transfer of positions belong to opening a drawing. Undo, copying and the
  // like use other filer types and leave here.
  if (type != AcDb::kFileFiler) return;
  KRV_COMBRIX_Properties::recordCarpet(objectId());
  if (m_automaticLaying) getPositionManagement()->transferExistingPositionsToB();
}

// ---- DWG

Acad::ErrorStatus KRV_COMBRIX_Carpet::dwgOutFields(AcDbDwgFiler* filer) const
{
  // The sequence of writes is the file format. dwgInFields must read the same items in the same
  // order and with matching types, and a change on one side alone shifts each item after it.
  return krv::base::guardCritical(g_reportedDwgOut, Acad::eNotApplicable, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dwgOutFields(filer), kSrc, __LINE__);
    // Comes directly after the base class data, because the reader needs the version before it can
    // interpret anything that follows.
    check(filer->writeInt32(kVersion), kSrc, __LINE__);
    check(AcGeDwgIO::outFields(filer, m_coordSystem), kSrc, __LINE__);
    check(filer->writeBoolean(m_onLowerLayer ? 1 : 0), kSrc, __LINE__);
    check(filer->writeBoolean(m_inXsiDirection ? 1 : 0), kSrc, __LINE__);
    m_realisation.dwgOutFields(filer);
    m_basicReinforcement.dwgOutFields(filer);
    m_definition.dwgOutFields(filer);
    // The count is followed by a type number and then the fields for each laying. The type must
    // precede the fields, as the reader creates the object from it before it can read them.
    check(filer->writeInt32(static_cast<Adesk::Int32>(m_additionalReinforcements.size())), kSrc, __LINE__);
    for (const KRV_COMBRIX_AdditionalReinforcement* laying : m_additionalReinforcements) {
      check(filer->writeInt32(static_cast<Adesk::Int32>(laying->typeOfAddLaying())), kSrc, __LINE__);
      laying->dwgOutFields(filer);
    }
    m_manualReinforcement.dwgOutFields(filer);
    check(filer->writeString(static_cast<const wchar_t*>(m_steelMaterial)), kSrc, __LINE__);
    check(filer->writeString(static_cast<const wchar_t*>(m_BSteelMaterial)), kSrc, __LINE__);
    check(filer->writeDouble(m_slabWidth), kSrc, __LINE__);
    writeDoublePairs(filer, m_blockingLengthsBasic);
    writeDoublePairs(filer, m_blockingLengthsAdditional);
    check(filer->writeBoolean(m_ignoreMandatoryEdges ? 1 : 0), kSrc, __LINE__);
    check(filer->writeDouble(m_percentInBasicReinforcement), kSrc, __LINE__);
    writeFlagPairs(filer, m_diametersToBeUsedBasic);
    writeFlagPairs(filer, m_diametersToBeUsedAdditional);
    check(filer->writeBoolean(m_usesOldAreas ? 1 : 0), kSrc, __LINE__);
    check(filer->writeBoolean(m_manualChanges ? 1 : 0), kSrc, __LINE__);
    check(filer->writeBoolean(m_automaticLaying ? 1 : 0), kSrc, __LINE__);
    // Goes out through writeBool where the other flags use writeBoolean. The reader matches this
    // with byteBool, so the two calls can only be changed together.
    check(filer->writeBool(m_ignoreExistingReinf), kSrc, __LINE__);
    m_reserved.dwgOutFields(filer);
    // The reader takes this last integer and drops it, so the value does not return with the
    // record, but it is part of the DWG layout. The DXF record has no counterpart.
    check(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
    // The filer keeps its error state, so a write that failed inside one of the parts also shows
    // in this result.
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_Carpet::dwgInFields(AcDbDwgFiler* filer)
{
  // Declared outside the guarded block so that the old layings can still be released when the read
  // returns early.
  std::vector<KRV_COMBRIX_AdditionalReinforcement*> replaced;
  const Acad::ErrorStatus status = krv::base::guardCritical(g_reportedDwgIn, Acad::eNotApplicable, [&]() {
    assertWriteEnabled();
    check(AcDbEntity::dwgInFields(filer), kSrc, __LINE__);
    krv::ombrix::DwgReader in(filer, kSrc);
    const int version = in.int32(__LINE__);
    // The status asks the host to keep the object as a proxy with its data. It is returned before
    // any member of the carpet has been read.
    if (!krv::ombrix::acceptVersion(version)) return Acad::eMakeMeProxy;
    check(AcGeDwgIO::inFields(filer, m_coordSystem), kSrc, __LINE__);
    // The coordinate system is all the notice needs, so it is given before the parts are read, and
    // a failure further on does not suppress it.
    tellMirrored(filer->filerType(), m_coordSystem, mirrorNoticeDwg());
    m_onLowerLayer = in.boolean(__LINE__);
    m_inXsiDirection = in.boolean(__LINE__);
    // The parts lie inline in the carpet's record and get the carpet's version to choose their own
    // layout. They must be read in the order of writing: realisation, basic laying, definition.
    m_realisation.dwgInFields(filer, version);
    m_basicReinforcement.dwgInFields(filer, version);
    m_definition.dwgInFields(filer, version);
    replaced = readLayings(filer, in, version);
    // After a failed laying the position in the stream is unknown, so nothing more is read. The
    // fields below keep the values they had before.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Records below version 37 contain no manual laying. The part is cleared, because the object
    // may have held one before this read.
    if (version >= 37)
      m_manualReinforcement.dwgInFields(filer, version);
    else
      m_manualReinforcement.clear();
    // From here on each field has the version that introduced it, and an older record takes the
    // default. A version 10 record supplies steel, slab width, blocking lengths and the mandatory
    // edge flag; its second steel is copied from the first, the percentage is 1.0 and the
    // diameters come from the properties.
    m_steelMaterial = version >= 3 ? in.text(__LINE__) : CString(L"BST 500 S");
    // The fallback uses the steel read one line earlier, so these two statements cannot change
    // places.
    m_BSteelMaterial = version >= 29 ? in.text(__LINE__) : m_steelMaterial;
    m_slabWidth = version >= 4 ? in.real(__LINE__) : 0.2;
    // Both tables arrived together in version 7. Older records take them from the properties in
    // force while the drawing is read, so the result depends on those and not on the file.
    if (version >= 7) {
      m_blockingLengthsBasic = readDoublePairs(in, filer);
      m_blockingLengthsAdditional = readDoublePairs(in, filer);
    } else {
      m_blockingLengthsBasic = properties().blockingLengthsBasicReinforcement();
      m_blockingLengthsAdditional = properties().blockingLengthsAdditionalReinforcement();
    }
    m_ignoreMandatoryEdges = version >= 8 ? in.boolean(__LINE__) : true;
    m_percentInBasicReinforcement = version >= 13 ? in.real(__LINE__) : 1.0;
    // The two diameter tables follow the same pattern from version 14: basic first, then
    // additional, as written.
    if (version >= 14) {
      m_diametersToBeUsedBasic = readFlagPairs(in, filer);
      m_diametersToBeUsedAdditional = readFlagPairs(in, filer);
    } else {
      m_diametersToBeUsedBasic = properties().diametersToBeUsedBasicReinforcement();
      m_diametersToBeUsedAdditional = properties().diametersToBeUsedAdditionalReinforcement();
    }
    m_usesOldAreas = version >= 21 ? in.boolean(__LINE__) : true;
    // A record too old to say whether it was changed by hand counts as changed.
    m_manualChanges = version >= 22 ? in.boolean(__LINE__) : true;
    m_automaticLaying = version >= 23 ? in.boolean(__LINE__) : false;
    m_ignoreExistingReinf = version >= 24 ? in.byteBool(__LINE__) : true;
    // Read without a version, so this block is expected in records of each accepted version.
    m_reserved.dwgInFields(filer);
    (void)in.int32(__LINE__);
    // Stores the number after this carpet's own, so a carpet numbered 4 raises its element's entry
    // to at least 5. The element name and number are asked for after the parts have been read.
    // This step runs for each filer type, unlike the one that follows.
    noteCarpetNumber(elementName(), carpetNumber() + 1);
    afterFileRead(filer->filerType());
    return filer->filerStatus();
  });
  // Comes after the guarded block, when the realisation has already been read anew. If the read
  // ended before the layings, as with a refused version, the list is empty and the carpet still
  // has its own layings.
  releaseLayings(replaced);
  return status;
}

// ---- DXF

Acad::ErrorStatus KRV_COMBRIX_Carpet::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, Acad::eNotApplicable, [&]() {
    assertReadEnabled();
    check(AcDbEntity::dxfOutFields(filer), kSrc, __LINE__);
    // The marker that separates the carpet's items from those of the base class. dxfInFields looks
    // for exactly this text, so both strings have to stay the same.
    check(filer->writeString(AcDb::kDxfSubclass, L"KRV_COMBRIX_Carpet"), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, kVersion), kSrc, __LINE__);
    check(AcGeDxfIO::outFields(filer, m_coordSystem), kSrc, __LINE__);
    check(filer->writeBool(AcDb::kDxfBool, m_onLowerLayer), kSrc, __LINE__);
    check(filer->writeBool(AcDb::kDxfBool, m_inXsiDirection), kSrc, __LINE__);
    m_realisation.dxfOutFields(filer);
    m_basicReinforcement.dxfOutFields(filer);
    m_definition.dxfOutFields(filer);
    // As in DWG, a count and then a type number ahead of each laying's fields. Both use kDxfInt32,
    // the code that readLayings asks for.
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_additionalReinforcements.size())), kSrc,
          __LINE__);
    for (const KRV_COMBRIX_AdditionalReinforcement* laying : m_additionalReinforcements) {
      check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(laying->typeOfAddLaying())), kSrc, __LINE__);
      laying->dxfOutFields(filer);
    }
    m_manualReinforcement.dxfOutFields(filer);
    // The steels and the slab width use extended data codes, unlike the other reals and flags of
    // this record. The reader asks for the same codes, and files already written depend on them.
    check(filer->writeString(AcDb::kDxfXTextString, static_cast<const wchar_t*>(m_steelMaterial)), kSrc, __LINE__);
    check(filer->writeString(AcDb::kDxfXTextString, static_cast<const wchar_t*>(m_BSteelMaterial)), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfXReal, m_slabWidth), kSrc, __LINE__);
    writeDoublePairs(filer, m_blockingLengthsBasic);
    writeDoublePairs(filer, m_blockingLengthsAdditional);
    check(filer->writeBool(AcDb::kDxfBool, m_ignoreMandatoryEdges), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, m_percentInBasicReinforcement), kSrc, __LINE__);
    writeFlagPairs(filer, m_diametersToBeUsedBasic);
    writeFlagPairs(filer, m_diametersToBeUsedAdditional);
    check(filer->writeBool(AcDb::kDxfBool, m_usesOldAreas), kSrc, __LINE__);
    check(filer->writeBool(AcDb::kDxfBool, m_manualChanges), kSrc, __LINE__);
    check(filer->writeBool(AcDb::kDxfBool, m_automaticLaying), kSrc, __LINE__);
    check(filer->writeBool(AcDb::kDxfBool, m_ignoreExistingReinf), kSrc, __LINE__);
    m_reserved.dxfOutFields(filer);
    std::map<CString, unsigned long>& numbers = carpetNumbers();
    const CString element = elementName();
    const unsigned long number = carpetNumber();
    auto it = numbers.find(element);
    if (it == numbers.end() || it->second < number) numbers[element] = number;
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_Carpet::dxfInFields(AcDbDxfFiler* filer)
{
  std::vector<KRV_COMBRIX_AdditionalReinforcement*> replaced;
  const Acad::ErrorStatus status = krv::base::guardCritical(g_reportedDxfIn, Acad::eNotApplicable, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = AcDbEntity::dxfInFields(filer);
    check(base, kSrc, __LINE__);
    // Without the base class data the filer does not stand at the carpet's own section, so the
    // read ends with the base's status.
    if (base != Acad::eOk) return base;
    // Tells a record whose next section is not the carpet's from one that can be read, before any
    // item is taken from it.
    if (!filer->atSubclassData(L"KRV_COMBRIX_Carpet")) return Acad::eBadDxfSequence;
    krv::ombrix::DxfItems in(filer, kSrc);
    int version = 0;
    // Fetches the version and judges it in one call. Its status is passed on unchanged, and no
    // member has been read at that point.
    const Acad::ErrorStatus versionRead = in.recordVersion(version, __LINE__);
    if (versionRead != Acad::eOk) return versionRead;
    check(AcGeDxfIO::inFields(filer, m_coordSystem), kSrc, __LINE__);
    tellMirrored(filer->filerType(), m_coordSystem, mirrorNoticeDxf());
    m_onLowerLayer = in.boolean(AcDb::kDxfBool, __LINE__);
    m_inXsiDirection = in.boolean(AcDb::kDxfBool, __LINE__);
    // The order of the parts is that of dxfOutFields, and each again picks its layout by the
    // carpet's version.
    m_realisation.dxfInFields(filer, version);
    m_basicReinforcement.dxfInFields(filer, version);
    m_definition.dxfInFields(filer, version);
    // The same template as for DWG, here with the DXF item reader, so a change to the laying
    // layout affects both formats.
    replaced = readLayings(filer, in, version);
    // Stops for the same reason as in DWG: the items after a broken laying can no longer be
    // matched to fields.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (version >= 37)
      m_manualReinforcement.dxfInFields(filer, version);
    else
      m_manualReinforcement.clear();
    m_steelMaterial = version >= 3 ? in.text(AcDb::kDxfXTextString, __LINE__) : CString(L"BST 500S");
    m_BSteelMaterial = version >= 29 ? in.text(AcDb::kDxfXTextString, __LINE__) : m_steelMaterial;
    m_slabWidth = version >= 4 ? in.real(AcDb::kDxfXReal, __LINE__) : 0.2;
    // The version limits from here on equal those of dwgInFields, because one version number
    // covers both formats. A limit changed in one reader has to be changed in the other.
    if (version >= 7) {
      m_blockingLengthsBasic = readDoublePairs(in, filer);
      m_blockingLengthsAdditional = readDoublePairs(in, filer);
    } else {
      m_blockingLengthsBasic = properties().blockingLengthsBasicReinforcement();
      m_blockingLengthsAdditional = properties().blockingLengthsAdditionalReinforcement();
    }
    m_ignoreMandatoryEdges = version >= 8 ? in.boolean(AcDb::kDxfBool, __LINE__) : true;
    m_percentInBasicReinforcement = version >= 13 ? in.real(AcDb::kDxfReal, __LINE__) : 1.0;
    if (version >= 14) {
      m_diametersToBeUsedBasic = readFlagPairs(in, filer);
      m_diametersToBeUsedAdditional = readFlagPairs(in, filer);
    } else {
      m_diametersToBeUsedBasic = properties().diametersToBeUsedBasicReinforcement();
      m_diametersToBeUsedAdditional = properties().diametersToBeUsedAdditionalReinforcement();
    }
    m_usesOldAreas = version >= 21 ? in.boolean(AcDb::kDxfBool, __LINE__) : true;
    m_manualChanges = version >= 22 ? in.boolean(AcDb::kDxfBool, __LINE__) : true;
    m_automaticLaying = version >= 23 ? in.boolean(AcDb::kDxfBool, __LINE__) : false;
    m_ignoreExistingReinf = version >= 24 ? in.boolean(AcDb::kDxfBool, __LINE__) : false;
    m_reserved.dxfInFields(filer);
    // Needs the flags read above, and acts when the DXF data comes through a file filer.
    afterFileRead(filer->filerType());
    return filer->filerStatus();
  });
  // Releases the layings that were swapped out, also after a failed read. The list is empty if the
  // read did not get as far as the layings.
  releaseLayings(replaced);
  return status;
}
