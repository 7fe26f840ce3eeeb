// The position style: its values, its DWG and DXF records and its name.
#include "KRVCPositioningStyle.h"

#include "KRV_CPosSymbol2ARX.h"
#include "gm_common.h"
#include "gm_filing.h"

#include "krvrxuti_dbx.h"

#include "db/dbdict.h"
#include "db/dbentname.h"
#include "db/dblinks.h"
#include "db/dbhostapp.h"
#include "krv_versionrule.h"

#include <functional>

using krv::gm::checkStatus;

// The DXF name given here is what a saved record carries, so a changed name would no longer lead
// existing drawings to this class.
ACRX_DXF_DEFINE_MEMBERS(KRVCPositioningStyle, AcDbObject, 31, 81, 0, KRV_POSSTYLE, TEKORAL_DBX)

namespace {

constexpr const char* kSrc = "gm/dbx/src/positioningstyle";
// dxfOutFields writes this marker and dxfInFields looks for the same text before it changes a
// style value, so both directions depend on this one constant.
constexpr const wchar_t* kSubclass = L"KRVCPositioningStyle";

// The fill flag's one-byte chunk is the flag's whole value, so a chunk of
// one byte or more gives the flag back.
bool flagOfChunk(const ads_binary& chunk, bool fallback)
{
  // Length and pointer are both tested before the byte is read. A chunk holding the byte 1 gives
  // true, one holding 0 gives false, and an empty chunk gives the fallback, for which both readers
  // pass the flag's present value.
  return chunk.clen >= 1 && chunk.buf ? chunk.buf[0] != 0 : fallback;
}

}  // namespace

// The ids are seeded from the drawing's current settings first and the extension runs last, so
// whatever it fills in for the given type replaces these starting values.
KRVCPositioningStyle::KRVCPositioningStyle(StyleType type)
{
  // With no working database the four ids keep the values they were initialised with.
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) {
    m_LabelTextStyleId = db->textstyle();
    m_SubLabelTextStyleId = db->textstyle();
    m_TextLineTextStyleId = db->textstyle();
    m_SymbolLinetype = db->celtype();
  }
  if (KRV_CPosSymbol2ARX* extension = KRV_CPosSymbol2ARX::installed()) extension->fillNewStyle(this, type);
}

KRVCPositioningStyle::~KRVCPositioningStyle() = default;

// Copies the style's values only. AcDbObject's own part is not assigned, so the target keeps its
// identity and its place in a drawing, and the ids go on naming the same records as in the source.
// A new member has to be added to this list by hand.
KRVCPositioningStyle& KRVCPositioningStyle::operator=(const KRVCPositioningStyle& other)
{
  if (this == &other) return *this;
  m_ThLabel = other.m_ThLabel;
  m_ColIndexLabel = other.m_ColIndexLabel;
  m_ThSubLabel = other.m_ThSubLabel;
  m_ColIndexSubLabel = other.m_ColIndexSubLabel;
  m_Shape = other.m_Shape;
  m_ThTextLine = other.m_ThTextLine;
  m_ColTextLine = other.m_ColTextLine;
  m_LabelTextStyleId = other.m_LabelTextStyleId;
  m_SubLabelTextStyleId = other.m_SubLabelTextStyleId;
  m_TextLenToEllipse = other.m_TextLenToEllipse;
  m_ShowText = other.m_ShowText;
  m_FillBackground = other.m_FillBackground;
  m_TextLineTextStyleId = other.m_TextLineTextStyleId;
  m_ColSymbol = other.m_ColSymbol;
  m_SymbolLinetype = other.m_SymbolLinetype;
  m_SymbolLineweight = other.m_SymbolLineweight;
  m_isActual = other.m_isActual;
  return *this;
}

// Generates one getter and one setter for a member. The setter stores the value without a range
// check and reports eOk; assertWriteEnabled has to come before the assignment, because ObjectARX
// uses that call to record the old state for undo and to mark the object as modified.
#define KRV_STYLE_FIELD(TYPE, NAME)                                                   \
  TYPE KRVCPositioningStyle::get_##NAME() const                                       \
  {                                                                                   \
    assertReadEnabled();                                                              \
    return m_##NAME;                                                                  \
  }                                                                                   \
  Acad::ErrorStatus KRVCPositioningStyle::put_##NAME(TYPE value)                      \
  {                                                                                   \
    assertWriteEnabled();                                                             \
    m_##NAME = value;                                                                 \
    return Acad::eOk;                                                                 \
  }

KRV_STYLE_FIELD(double, ThLabel)
KRV_STYLE_FIELD(Adesk::UInt16, ColIndexLabel)
KRV_STYLE_FIELD(double, ThSubLabel)
KRV_STYLE_FIELD(Adesk::UInt16, ColIndexSubLabel)
KRV_STYLE_FIELD(KRVCPositioningStyle::Shape, Shape)
KRV_STYLE_FIELD(double, ThTextLine)
KRV_STYLE_FIELD(Adesk::Int16, ColTextLine)
KRV_STYLE_FIELD(AcDbObjectId, LabelTextStyleId)
KRV_STYLE_FIELD(AcDbObjectId, SubLabelTextStyleId)
KRV_STYLE_FIELD(Adesk::Int16, TextLenToEllipse)
KRV_STYLE_FIELD(Adesk::Int32, ShowText)
KRV_STYLE_FIELD(AcDbObjectId, TextLineTextStyleId)
KRV_STYLE_FIELD(Adesk::Int16, ColSymbol)
KRV_STYLE_FIELD(AcDbObjectId, SymbolLinetype)
KRV_STYLE_FIELD(AcDb::LineWeight, SymbolLineweight)
KRV_STYLE_FIELD(Adesk::Int32, isActual)

#undef KRV_STYLE_FIELD

bool KRVCPositioningStyle::get_FillBackground() const { return m_FillBackground; }
void KRVCPositioningStyle::put_FillBackground(bool value) { m_FillBackground = value; }

// The style does not hold its own name. It is the key of this object's entry in the
// KRV_POSITIONING dictionary, so it is looked up there by object id. Without a database, without
// that dictionary or without an entry for this id the result is an empty string.
CString KRVCPositioningStyle::getStyleName() const
{
  CString name;
  AcDbDatabase* db = database();
  if (!db) return name;
  AcDbDictionary* nod = nullptr;
  checkStatus(db->getNamedObjectsDictionary(nod, AcDb::kForRead), kSrc, __LINE__);
  if (!nod) return name;
  AcDbObject* entry = nullptr;
  // The status is not needed here, since a missing key leaves entry null and the cast below then
  // gives no dictionary.
  nod->getAt(L"KRV_POSITIONING", entry, AcDb::kForRead);
  // The named objects dictionary can be closed already, because entry was opened as an object in
  // its own right.
  checkStatus(nod->close(), kSrc, __LINE__);
  AcDbDictionary* styles = entry ? AcDbDictionary::cast(entry) : nullptr;
  if (!styles) {
    // An entry of another class was still opened by getAt, so it has to be closed before leaving.
    if (entry) entry->close();
    return name;
  }
  AcDbDictionaryIterator* iter = styles->newIterator();
  // An object that is not in a database has a null id and can have no entry, so this is tested
  // before the iterator is positioned.
  if (objectId().isNull() || !iter) {
    krv::base::raiseAssert("objectId() && pDictIter", kSrc, __LINE__);
  } else if (!iter->setPosition(objectId())) {
    krv::base::raiseAssert("bPos == Adesk::kTrue", kSrc, __LINE__);
  } else {
    name = iter->name();
  }
  // The iterator walks the open dictionary and is therefore deleted before that dictionary is
  // closed.
  delete iter;
  checkStatus(styles->close(), kSrc, __LINE__);
  return name;
}

// The record has no field tags, so the order of these writes is the format, and dwgInFields has to
// read in the same order. Failure in the base part or the version ends the record at once; later
// failures go through checkStatus, and the filer's status gives the final answer.
Acad::ErrorStatus KRVCPositioningStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  es = filer->writeUInt32(kCurrentVersionNumber);
  if (es != Acad::eOk) return es;
  checkStatus(filer->writeDouble(m_ThLabel), kSrc, __LINE__);
  checkStatus(filer->writeUInt16(m_ColIndexLabel), kSrc, __LINE__);
  checkStatus(filer->writeDouble(m_ThSubLabel), kSrc, __LINE__);
  checkStatus(filer->writeUInt16(m_ColIndexSubLabel), kSrc, __LINE__);
  // One signed byte, which is the form dwgInFields expects from version 2 on.
  checkStatus(filer->writeInt8(static_cast<Adesk::Int8>(m_Shape)), kSrc, __LINE__);
  checkStatus(filer->writeDouble(m_ThTextLine), kSrc, __LINE__);
  checkStatus(filer->writeInt16(m_ColTextLine), kSrc, __LINE__);
  checkStatus(filer->writeHardPointerId(m_LabelTextStyleId), kSrc, __LINE__);
  checkStatus(filer->writeHardPointerId(m_SubLabelTextStyleId), kSrc, __LINE__);
  checkStatus(filer->writeHardPointerId(m_TextLineTextStyleId), kSrc, __LINE__);
  checkStatus(filer->writeInt16(m_ColSymbol), kSrc, __LINE__);
  checkStatus(filer->writeHardPointerId(m_SymbolLinetype), kSrc, __LINE__);
  checkStatus(filer->writeInt32(m_SymbolLineweight), kSrc, __LINE__);
  // Only zero or non-zero survives the record: a value of 2 would be read back as 1.
  checkStatus(filer->writeBool(m_isActual != 0), kSrc, __LINE__);
  checkStatus(filer->writeInt16(m_TextLenToEllipse), kSrc, __LINE__);
  checkStatus(filer->writeBool(m_ShowText != 0), kSrc, __LINE__);
  bool fill = m_FillBackground;
  // The chunk works through a non-const pointer, which this const method cannot give for its
  // member, so it gets a local copy.
  KRV_CBinaryChunk<bool> chunk(&fill);
  chunk.dwgOutFields(filer);
  // Follows the chunk, and dwgInFields has to step over it from version 2 on.
  checkStatus(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
  return filer->filerStatus();
}

// The text styles and the symbol's linetype read name live records of their
// tables: any other object, an erased one or one the drawing lacks gives
// Standard and ByLayer once the drawing is read.
void KRVCPositioningStyle::takeLinks()
{
  // The loop goes over pointers so that takeLink works on the members themselves. Both readers
  // call this once, after all four ids have been stored.
  for (AcDbObjectId* style : {&m_LabelTextStyleId, &m_SubLabelTextStyleId, &m_TextLineTextStyleId})
    plat::takeLink(this, *style, plat::LinkKind::TextStyle);
  plat::takeLink(this, m_SymbolLinetype, plat::LinkKind::Linetype);
}

// Reads what dwgOutFields writes, and older layouts too. The version decides which fields are
// present; a field missing from an old record leaves its member unchanged.
Acad::ErrorStatus KRVCPositioningStyle::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt32 version = 0;
  es = filer->readUInt32(&version);
  if (es != Acad::eOk) return es;
  // Tested before any style value is read, because the layout of a newer record is unknown. With
  // this status ObjectARX keeps the object as a proxy instead of loading it half understood.
  if (krv::isNewerVersion(version, kCurrentVersionNumber)) return Acad::eMakeMeProxy;
  // Version 0 has no fields to read, so the members keep their values.
  if (version == 0) return filer->filerStatus();

  checkStatus(filer->readDouble(&m_ThLabel), kSrc, __LINE__);
  checkStatus(filer->readUInt16(&m_ColIndexLabel), kSrc, __LINE__);
  checkStatus(filer->readDouble(&m_ThSubLabel), kSrc, __LINE__);
  checkStatus(filer->readUInt16(&m_ColIndexSubLabel), kSrc, __LINE__);
  // Version 1 stored a single boolean: true becomes kStadium and false kCircle. Later versions
  // store the shape's number itself.
  if (version == 1) {
    bool round = false;
    checkStatus(filer->readBool(&round), kSrc, __LINE__);
    m_Shape = round ? kStadium : kCircle;
  } else {
    Adesk::Int8 shape = 0;
    checkStatus(filer->readInt8(&shape), kSrc, __LINE__);
    m_Shape = static_cast<Shape>(shape);
  }
  checkStatus(filer->readDouble(&m_ThTextLine), kSrc, __LINE__);
  checkStatus(filer->readInt16(&m_ColTextLine), kSrc, __LINE__);
  // One variable serves all four reads, because each id is copied into its member before the next
  // read overwrites it.
  AcDbHardPointerId id;
  checkStatus(filer->readHardPointerId(&id), kSrc, __LINE__);
  m_LabelTextStyleId = id;
  checkStatus(filer->readHardPointerId(&id), kSrc, __LINE__);
  m_SubLabelTextStyleId = id;
  checkStatus(filer->readHardPointerId(&id), kSrc, __LINE__);
  m_TextLineTextStyleId = id;
  checkStatus(filer->readInt16(&m_ColSymbol), kSrc, __LINE__);
  checkStatus(filer->readHardPointerId(&id), kSrc, __LINE__);
  m_SymbolLinetype = id;
  takeLinks();
  Adesk::Int32 weight = 0;
  checkStatus(filer->readInt32(&weight), kSrc, __LINE__);
  m_SymbolLineweight = static_cast<AcDb::LineWeight>(weight);
  bool flag = false;
  checkStatus(filer->readBool(&flag), kSrc, __LINE__);
  m_isActual = flag ? 1 : 0;
  // A version 3 record has this number but no text flag, and version 4 has both. In a version 2
  // record the fill chunk follows m_isActual directly, so reading either value there would shift
  // everything behind it.
  if (version >= 3) checkStatus(filer->readInt16(&m_TextLenToEllipse), kSrc, __LINE__);
  if (version >= 4) {
    checkStatus(filer->readBool(&flag), kSrc, __LINE__);
    m_ShowText = flag ? 1 : 0;
  }
  // Starts out empty, so if nothing is delivered flagOfChunk keeps the present fill flag.
  ads_binary stored{0, nullptr};
  checkStatus(filer->readBChunk(&stored), kSrc, __LINE__);
  m_FillBackground = flagOfChunk(stored, m_FillBackground);
  // The filer allocated this buffer and the caller has to free it, which can only happen after the
  // flag has been taken from it.
  acdbFree(stored.buf);
  if (version >= 2) {
    // Read only to move past the number that the writer puts behind the chunk; the value is
    // dropped.
    Adesk::Int32 marker = 0;
    checkStatus(filer->readInt32(&marker), kSrc, __LINE__);
  }
  return filer->filerStatus();
}

// Group codes repeat here: 40 occurs three times, 70 six times and 340 four times. A value is
// recognised by its place in the sequence and not by its code, so an entry can only be moved
// together with its read in dxfInFields.
Acad::ErrorStatus KRVCPositioningStyle::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  AcDbObject::dxfOutFields(filer);
  const auto code = [](int c) { return static_cast<AcDb::DxfCode>(c); };
  // The first write that fails ends the record.
  const std::function<Acad::ErrorStatus()> writes[] = {
      [&] { return filer->writeItem(AcDb::kDxfSubclass, kSubclass); },
      [&] { return filer->writeUInt32(code(90), kCurrentVersionNumber); },
      [&] { return filer->writeDouble(code(40), m_ThLabel); },
      [&] { return filer->writeUInt16(code(70), m_ColIndexLabel); },
      [&] { return filer->writeDouble(code(40), m_ThSubLabel); },
      [&] { return filer->writeUInt16(code(70), m_ColIndexSubLabel); },
      [&] { return filer->writeInt16(code(70), static_cast<Adesk::Int16>(m_Shape)); },
      [&] { return filer->writeDouble(code(40), m_ThTextLine); },
      [&] { return filer->writeInt16(code(70), m_ColTextLine); },
      [&] { return filer->writeObjectId(code(340), m_LabelTextStyleId); },
      [&] { return filer->writeObjectId(code(340), m_SubLabelTextStyleId); },
      [&] { return filer->writeObjectId(code(340), m_TextLineTextStyleId); },
      [&] { return filer->writeInt16(code(70), m_ColSymbol); },
      [&] { return filer->writeObjectId(code(340), m_SymbolLinetype); },
      [&] { return filer->writeInt16(code(370), static_cast<Adesk::Int16>(m_SymbolLineweight)); },
      [&] { return filer->writeBool(code(290), m_isActual != 0); },
      [&] { return filer->writeInt16(code(70), m_TextLenToEllipse); },
      [&] { return filer->writeBool(code(290), m_ShowText != 0); },
  };
  // The entries capture filer and code by reference, which holds because they run within this
  // call. Nothing is written until this loop reaches the entry.
  for (const auto& write : writes) {
    const Acad::ErrorStatus es = write();
    if (es != Acad::eOk) return es;
  }
  bool fill = m_FillBackground;
  KRV_CBinaryChunk<bool> chunk(&fill);
  // The fill flag closes the DXF record. Unlike the DWG record, no further number follows it.
  chunk.dxfOutFields(filer);
  return Acad::eOk;
}

Acad::ErrorStatus KRVCPositioningStyle::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  if (AcDbObject::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
  // A record without this class's marker is handed on before any style value has been changed.
  if (!filer->atSubclassData(kSubclass)) return krv::base::passOverRecord(filer);
  const auto code = [](int c) { return static_cast<AcDb::DxfCode>(c); };
  krv::base::DxfItemReader items(filer, kSrc, krv::gm::kDxfRules);
  Adesk::UInt32 version = 0;
  // The version has to be known first, since the last fields depend on it. Any status other than
  // eOk leaves before a style value is assigned.
  const Acad::ErrorStatus versionRead = items.version(version, kCurrentVersionNumber, code(90), __LINE__);
  if (versionRead != Acad::eOk) return versionRead;
  items.real(m_ThLabel, code(40), __LINE__);
  items.uint16(m_ColIndexLabel, code(70), __LINE__);
  items.real(m_ThSubLabel, code(40), __LINE__);
  items.uint16(m_ColIndexSubLabel, code(70), __LINE__);
  // The shape as the binary record holds it, in 8 bits.
  Adesk::Int16 shape = 0;
  // The inner cast keeps the low 8 bits, so 258 becomes 2. If neither condition holds, the shape
  // stays as it was.
  if (items.int16(shape, code(70), __LINE__) || items.atItem()) m_Shape = static_cast<Shape>(static_cast<Adesk::Int8>(shape));
  items.real(m_ThTextLine, code(40), __LINE__);
  items.int16(m_ColTextLine, code(70), __LINE__);
  for (AcDbObjectId* style : {&m_LabelTextStyleId, &m_SubLabelTextStyleId, &m_TextLineTextStyleId}) {
    const AcDbObjectId id = items.idOrNull(code(340), __LINE__);
    // The id is stored only when the reader stands at an item, so a value missing from the record
    // does not wipe out the present style.
    if (items.atItem()) *style = id;
  }
  items.int16(m_ColSymbol, code(70), __LINE__);
  {
    const AcDbObjectId linetype = items.idOrNull(code(340), __LINE__);
    if (items.atItem()) m_SymbolLinetype = linetype;
  }
  // Has to wait for the linetype above, because it checks all four ids together.
  takeLinks();
  Adesk::Int16 weight = 0;
  if (items.int16(weight, code(370), __LINE__) || items.atItem()) m_SymbolLineweight = static_cast<AcDb::LineWeight>(weight);
  krv::gm::readFlag(items, m_isActual, code(290), __LINE__);
  // The same limits as in the DWG record: version 3 brings this number, version 4 the text flag
  // after it.
  if (version > 2) items.int16(m_TextLenToEllipse, code(70), __LINE__);
  if (version > 3) krv::gm::readFlag(items, m_ShowText, code(290), __LINE__);
  items.skip(AcDb::kDxfBinaryChunk, __LINE__);
  // The byte is taken straight from the current item, and the same helper as for DWG decides
  // whether it counts.
  if (items.atItem()) m_FillBackground = flagOfChunk(items.item().resval.rbinary, m_FillBackground);
  return filer->filerStatus();
}
