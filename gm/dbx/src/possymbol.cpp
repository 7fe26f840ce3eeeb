// The position symbol's construction, accessors, DWG and DXF records, the
// copy of its style's values and its diagnostic output.
#include "KRV_CPosSymbol.h"

#include "KRV_CPosSymbol2ARX.h"
#include "KRVCPositioningStyle.h"
#include "gm_common.h"
#include "gm_filing.h"
#include "krv_postools.h"

#include "krvostream.h"
#include "krvrxuti_dbx.h"

#include "db/dbentname.h"
#include "db/dbhostapp.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "ge/getol.h"
#include "rx/acutmem.h"
#include "filer/filerpeek.h"
#include "krv_versionrule.h"

#include <limits>

using krv::gm::checkStatus;

ACRX_DXF_DEFINE_MEMBERS(KRV_CPosSymbol, AcDbEntity, 31, 81, 0, KRV_POSSYMBOL, TEKORAL_DBX)

namespace {

constexpr const char* kSrc = "gm/dbx/src/possymbol";
// Marks this class's part of a DXF record; dxfOutFields writes it and dxfInFields looks for it.
constexpr const wchar_t* kSubclass = L"KRV_CPosSymbol";

AcDb::DxfCode code(int c) { return static_cast<AcDb::DxfCode>(c); }

constexpr const wchar_t* kBadAlignment = L"the text alignment of the position symbol is no 32-bit integer";

// Takes the caller's line number so that a reported failure points to the reading place and not to
// this helper.
CString readDwgString(AcDbDwgFiler* filer, int line)
{
  CString text;
  checkStatus(plat::readText(filer, text), kSrc, line);
  return text;
}

}  // namespace

KRV_CPosSymbol::KRV_CPosSymbol(bool reserveLowerLine) : m_reserveLowerLine(reserveLowerLine)
{
  // The scale factor depends on the viewport that the extension names. Without an installed
  // extension the member keeps its initial value.
  if (KRV_CPosSymbol2ARX* extension = getProtExt())
    m_scaleFactor = getmmScale(acdbHostApplicationServices()->workingDatabase(), extension->getScaleViewportId());
}

// Frees an outline that is still held. Code that deletes symbEnt earlier must set it to null, as
// KRV_CPosSingle::commonDraw does.
KRV_CPosSymbol::~KRV_CPosSymbol() { delete symbEnt; }

// One extension serves all symbols. The result can be null, so callers test it before use.
KRV_CPosSymbol2ARX* KRV_CPosSymbol::getProtExt() { return KRV_CPosSymbol2ARX::installed(); }
void KRV_CPosSymbol::setProtExt(KRV_CPosSymbol2ARX* extension) { KRV_CPosSymbol2ARX::install(extension); }

// Generates a getter that asserts read access first. For reference types the caller receives the
// member itself and not a copy, so the value changes with the symbol.
#define KRV_POS_READ(TYPE, NAME, FIELD)       \
  TYPE KRV_CPosSymbol::get_##NAME() const     \
  {                                           \
    assertReadEnabled();                      \
    return FIELD;                             \
  }
// Generates a setter. The write assertion must come before the assignment, since the database uses
// it to record the old state for undo.
#define KRV_POS_WRITE(TYPE, NAME, FIELD)         \
  void KRV_CPosSymbol::put_##NAME(TYPE value)    \
  {                                              \
    assertWriteEnabled();                        \
    FIELD = value;                               \
  }

// Xdir has just a getter in this list, because its setter put_Xdir also normalises the value.
KRV_POS_READ(const AcGePoint3d&, Position, Position)
KRV_POS_WRITE(const AcGePoint3d&, Position, Position)
KRV_POS_READ(const AcGeVector3d&, Xdir, m_Xdir)
KRV_POS_READ(const AcGeVector3d&, Normal, m_Normal)
KRV_POS_WRITE(const AcGeVector3d&, Normal, m_Normal)
KRV_POS_READ(const AcGeVector3d&, vecLabel, vecLabel)
KRV_POS_WRITE(const AcGeVector3d&, vecLabel, vecLabel)
KRV_POS_READ(const AcGeVector3d&, vecSubLabel, vecSubLabel)
KRV_POS_WRITE(const AcGeVector3d&, vecSubLabel, vecSubLabel)
KRV_POS_READ(const AcGeVector3d&, vecTxtTop, vecTxtTop)
KRV_POS_WRITE(const AcGeVector3d&, vecTxtTop, vecTxtTop)
KRV_POS_READ(const AcGeVector3d&, vecTxtDown, vecTxtDown)
KRV_POS_WRITE(const AcGeVector3d&, vecTxtDown, vecTxtDown)
KRV_POS_READ(const CString&, strLabel, strLabel)
KRV_POS_READ(const CString&, strSubLabel, strSubLabel)
KRV_POS_READ(const CString&, strTxtTop, strTxtTop)
KRV_POS_READ(const CString&, strTxtDown, strTxtDown)
KRV_POS_READ(const AcDbObjectId&, PosDictId, PosDictId)
KRV_POS_READ(const AcDbEntity*, symbEnt, symbEnt)

#undef KRV_POS_READ
#undef KRV_POS_WRITE

AcDb::TextHorzMode KRV_CPosSymbol::get_TextAlignment() const
{
  // The stored alignment may be any 32-bit integer, so it is checked against the range from
  // kTextLeft to kTextFit before it is used as an enumeration. kTextAlign is the starting value of
  // the answer.
  AcDb::TextHorzMode mode = AcDb::kTextAlign;
  krv::base::storedEnum(TextAlignment, AcDb::kTextLeft, AcDb::kTextFit, mode);
  return mode;
}

void KRV_CPosSymbol::put_Xdir(const AcGeVector3d& value)
{
  assertWriteEnabled();
  m_Xdir = value;
  // The direction is kept at unit length: (3,4,0) is stored as (0.6,0.8,0).
  m_Xdir.normalize(AcGeContext::gTol);
}

// Writes the fields in the order in which dwgInFields reads them; DWG data carries no field names,
// so both must change together. The values copied from the style are not written, since
// initFromStyle takes them again when the record is read.
Acad::ErrorStatus KRV_CPosSymbol::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  es = filer->writeUInt32(kCurrentVersionNumber);
  if (es != Acad::eOk) return es;
  checkStatus(filer->writeHardPointerId(PosDictId), kSrc, __LINE__);
  checkStatus(filer->writeVector3d(m_Normal), kSrc, __LINE__);
  checkStatus(filer->writePoint3d(Position), kSrc, __LINE__);
  checkStatus(filer->writeVector3d(m_Xdir), kSrc, __LINE__);
  for (const CString* text : {&strLabel, &strSubLabel, &strTxtTop, &strTxtDown})
    checkStatus(filer->writeString(static_cast<const wchar_t*>(*text)), kSrc, __LINE__);
  for (const AcGeVector3d* v : {&vecLabel, &vecSubLabel, &vecTxtTop, &vecTxtDown})
    checkStatus(filer->writeVector3d(*v), kSrc, __LINE__);
  checkStatus(filer->writeInt32(TextAlignment), kSrc, __LINE__);
  // This method is const, so the chunk gets a pointer to a local copy and not to the member.
  Adesk::Int32 correct = bCorrectText;
  KRV_CBinaryChunk<Adesk::Int32> chunk(&correct);
  chunk.dwgOutFields(filer);
  checkStatus(filer->writeInt32(kEndMarker), kSrc, __LINE__);
  return filer->filerStatus();
}

// Reads every known version of the record. Version 0 holds nothing more, 100 stores the alignment
// as a boolean, later ones store it as an integer, and from 101 on an end marker follows. Between
// 1 and 99 no alignment is stored and the member keeps its value.
Acad::ErrorStatus KRV_CPosSymbol::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt32 version = 0;
  es = filer->readUInt32(&version);
  if (es != Acad::eOk) return es;
  if (krv::isNewerVersion(version, kCurrentVersionNumber)) return Acad::eMakeMeProxy;
  if (version == 0) return filer->filerStatus();

  AcDbHardPointerId style;
  es = filer->readHardPointerId(&style);
  // An unknown handle is tolerated, so a symbol whose style cannot be resolved can still be read.
  // Other errors are reported.
  KRV_BASE_CHECK(es == Acad::eOk || es == Acad::eUnknownHandle, "es == Acad::eOk ||es == Acad::eUnknownHandle", kSrc,
                 __LINE__);
  PosDictId = style;
  plat::takeLink(this, PosDictId, KRVCPositioningStyle::desc());
  checkStatus(filer->readVector3d(&m_Normal), kSrc, __LINE__);
  checkStatus(filer->readPoint3d(&Position), kSrc, __LINE__);
  checkStatus(filer->readVector3d(&m_Xdir), kSrc, __LINE__);
  for (CString* text : {&strLabel, &strSubLabel, &strTxtTop, &strTxtDown}) *text = readDwgString(filer, __LINE__);
  for (AcGeVector3d* v : {&vecLabel, &vecSubLabel, &vecTxtTop, &vecTxtDown})
    checkStatus(filer->readVector3d(v), kSrc, __LINE__);
  if (version == 100) {
    Adesk::Boolean alignment = Adesk::kFalse;
    checkStatus(filer->readBoolean(&alignment), kSrc, __LINE__);
    // The old form knew two alignments: true becomes centred and false becomes left.
    TextAlignment = alignment ? AcDb::kTextCenter : AcDb::kTextLeft;
  } else if (version > 100) {
    checkStatus(filer->readInt32(&TextAlignment), kSrc, __LINE__);
  }
  bCorrectText = 1;
  KRV_CBinaryChunk<Adesk::Int32> chunk(&bCorrectText);
  chunk.dwgInFields(filer);
  // Fills in the values that the record does not hold. It needs PosDictId, so it must come after
  // the style link is read.
  initFromStyle(PosDictId);
  if (version >= 101) {
    Adesk::Int32 marker = 0;
    // The marker is read to move the filer past it; its value is not compared.
    checkStatus(filer->readInt32(&marker), kSrc, __LINE__);
  }
  return filer->filerStatus();
}

// Uses the same order as the DWG record. The group codes repeat: 210 stands for the normal, the x
// direction and the four vectors, and 90 for the version, the alignment and the end marker. The
// position in the record alone tells them apart, so the order must match dxfInFields.
Acad::ErrorStatus KRV_CPosSymbol::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  const auto fail = [](Acad::ErrorStatus s) { return s != Acad::eOk; };
  if (fail(es = filer->writeItem(AcDb::kDxfSubclass, kSubclass))) return es;
  if (fail(es = filer->writeUInt32(code(90), kCurrentVersionNumber))) return es;
  if (fail(es = filer->writeObjectId(code(340), PosDictId))) return es;
  if (fail(es = filer->writeVector3d(code(210), m_Normal))) return es;
  if (fail(es = filer->writePoint3d(code(10), Position))) return es;
  if (fail(es = filer->writeVector3d(code(210), m_Xdir))) return es;
  for (const CString* text : {&strLabel, &strSubLabel, &strTxtTop, &strTxtDown})
    if (fail(es = filer->writeString(code(1), static_cast<const wchar_t*>(*text)))) return es;
  for (const AcGeVector3d* v : {&vecLabel, &vecSubLabel, &vecTxtTop, &vecTxtDown})
    if (fail(es = filer->writeVector3d(code(210), *v))) return es;
  if (fail(es = filer->writeInt32(code(90), TextAlignment))) return es;
  Adesk::Int32 correct = bCorrectText;
  KRV_CBinaryChunk<Adesk::Int32> chunk(&correct);
  chunk.dxfOutFields(filer);
  checkStatus(filer->writeInt32(code(90), kEndMarker), kSrc, __LINE__);
  return filer->filerStatus();
}

// Reads the version, which must be the next item and carry group 90. Any other item is pushed back
// for the next reader and an error is set on the filer, while version keeps its value.
bool KRV_CPosSymbol::dxfVersionItem(AcDbDxfFiler* filer, Adesk::UInt32& version)
{
  resbuf rb{};
  if (filer->readItem(&rb) == Acad::eOk && rb.restype == 90) {
    version = static_cast<Adesk::UInt32>(krv::gm::dxfInt(rb));
    return true;
  }
  filer->pushBackItem();
  filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d (version #)", 90);
  return false;
}

// Opens the part of a derived class after its base part has been read, passed in as base. True
// means that the version is read and the fields can follow. False means that the caller must
// return answer at once; this can be eOk when the record simply ends after the base part or goes
// on with extended data.
bool KRV_CPosSymbol::dxfFormStart(AcDbDxfFiler* filer, Acad::ErrorStatus base, const wchar_t* subclass,
                                  Adesk::UInt32 currentVersion, Adesk::UInt32& version, Acad::ErrorStatus& answer)
{
  if (base != Acad::eOk) {
    answer = base;
    return false;
  }
  answer = filer->filerStatus();
  // A record that ends with the base part holds none of this form's fields;
  // a group where the form's marker belongs (one of the base part's written
  // twice) refuses the record.
  const bool marked = filer->atSubclassData(subclass);
  if (!marked && !filer->atEndOfObject() && !filer->atExtendedData())
    filer->setError(Acad::eDxfReadFailed, L"a group where the subclass marker %ls belongs", subclass);
  // The order matters: without the marker the version item is not touched, so a record that ends
  // early is not reported as having a wrong group code.
  if (!marked || !dxfVersionItem(filer, version)) {
    answer = filer->filerStatus();
    return false;
  }
  if (krv::isNewerVersion(version, currentVersion)) {
    answer = Acad::eMakeMeProxy;
    return false;
  }
  return true;
}

// Closes a derived class's DWG part with a reserved byte of zero and the end marker; formEndIn is
// its counterpart. The source name is passed in so that failures are reported under the derived
// class's file.
void KRV_CPosSymbol::formEndOut(AcDbDwgFiler* filer, const char* src)
{
  unsigned char reserved = 0;
  KRV_CBinaryChunk<unsigned char> chunk(&reserved);
  chunk.dwgOutFields(filer);
  checkStatus(filer->writeInt32(kEndMarker), src, __LINE__);
}

void KRV_CPosSymbol::formEndOut(AcDbDxfFiler* filer, const char* src)
{
  unsigned char reserved = 0;
  KRV_CBinaryChunk<unsigned char> chunk(&reserved);
  chunk.dxfOutFields(filer);
  checkStatus(filer->writeInt32(code(90), kEndMarker), src, __LINE__);
}

void KRV_CPosSymbol::formEndIn(AcDbDwgFiler* filer, Adesk::UInt32 version, unsigned char& reserved, const char* src)
{
  KRV_CBinaryChunk<unsigned char> chunk(&reserved);
  chunk.dwgInFields(filer);
  // Records below version 101 have no end marker. Reading one there would take the data that
  // follows.
  if (version >= 101) {
    Adesk::Int32 marker = 0;
    checkStatus(filer->readInt32(&marker), src, __LINE__);
  }
}

// The DXF counterpart passes over the marker without keeping it. The chunk reads directly from the
// filer behind items, so the fields before it must already have been taken.
void KRV_CPosSymbol::formEndIn(DxfItems& items, Adesk::UInt32 version, unsigned char& reserved)
{
  KRV_CBinaryChunk<unsigned char> chunk(&reserved);
  chunk.dxfInFields(items.filer());
  if (version >= 101) items.skip(code(90), __LINE__);
}

Acad::ErrorStatus KRV_CPosSymbol::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  if (AcDbEntity::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
  // A record without this class's marker is handed to passOverRecord, and its fields are not read.
  if (!filer->atSubclassData(kSubclass)) return krv::base::passOverRecord(filer);
  Adesk::UInt32 version = 0;
  if (!dxfVersionItem(filer, version)) return filer->filerStatus();
  if (krv::isNewerVersion(version, kCurrentVersionNumber)) return Acad::eMakeMeProxy;
  DxfItems items(filer, kSrc, krv::gm::kDxfRules);
  items.id(PosDictId, code(340), __LINE__);
  // The link is registered with the class it must point to, straight after its id is read.
  plat::takeLink(this, PosDictId, KRVCPositioningStyle::desc());
  items.vector(m_Normal, code(210), __LINE__);
  items.point(Position, code(10), __LINE__);
  items.vector(m_Xdir, code(210), __LINE__);
  for (CString* text : {&strLabel, &strSubLabel, &strTxtTop, &strTxtDown}) items.text(*text, code(1), __LINE__);
  for (AcGeVector3d* v : {&vecLabel, &vecSubLabel, &vecTxtTop, &vecTxtDown}) items.vector(*v, code(210), __LINE__);
  // Any 32-bit alignment is kept; an item that holds no integer refuses the
  // record.
  if (version >= 100 && !items.enumeration(TextAlignment, std::numeric_limits<Adesk::Int32>::min(),
                                           std::numeric_limits<Adesk::Int32>::max(), kBadAlignment, code(90),
                                           __LINE__))
    return filer->filerStatus();
  // Failures of the items above are collected and tested here once, before the style is looked up.
  if (items.failed()) return filer->filerStatus();
  initFromStyle(PosDictId);
  KRV_CBinaryChunk<Adesk::Int32> chunk(&bCorrectText);
  chunk.dxfInFields(filer);
  if (version >= 101) items.skip(code(90), __LINE__);
  return filer->filerStatus();
}

// Copies the display values of a style into the symbol, which afterwards draws from its own
// copies. Later changes to the style therefore show only after another call. A null id or a style
// that cannot be opened leaves all values and m_styleApplied unchanged.
void KRV_CPosSymbol::initFromStyle(const AcDbObjectId& styleId)
{
  if (styleId.isNull()) return;
  assertWriteEnabled();
  // The style is opened through this transaction, so the pointer must not be used beyond this
  // function.
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  const KRVCPositioningStyle* style = krv::gm::openAs<KRVCPositioningStyle>(tm, styleId, AcDb::kForRead);
  if (!style) return;
  ThLabel = style->get_ThLabel();
  ColIndexLabel = style->get_ColIndexLabel();
  ThSubLabel = style->get_ThSubLabel();
  ColIndexSubLabel = style->get_ColIndexSubLabel();
  Shape = style->get_Shape();
  ThTextLine = style->get_ThTextLine();
  ColTextLine = style->get_ColTextLine();
  LabelTextStyleId = style->get_LabelTextStyleId();
  SubLabelTextStyleId = style->get_SubLabelTextStyleId();
  TextLineTextStyleId = style->get_TextLineTextStyleId();
  ColSymbol = style->get_ColSymbol();
  SymbolLinetype = style->get_SymbolLinetype();
  SymbolLineweight = style->get_SymbolLineweight();
  // The one value whose name differs between the symbol and the style.
  TextLenToRound = style->get_TextLenToEllipse();
  FillBackground = style->get_FillBackground();
  ShowText = style->get_ShowText();
  // Taken while a file is read, the style's links may name what the drawing
  // lacks: they are mended once every object is read, and their copies here
  // with them, so that the symbol draws with what its style names.
  for (AcDbObjectId* id : {&LabelTextStyleId, &SubLabelTextStyleId, &TextLineTextStyleId})
    plat::takeLink(this, *id, plat::LinkKind::TextStyle);
  plat::takeLink(this, SymbolLinetype, plat::LinkKind::Linetype);
  // Set last, so it is 1 only after the values have really been copied.
  m_styleApplied = 1;
}

void KRV_CPosSymbol::check() const
{
  // The x direction has to lie in the symbol's plane: a normal of (0,0,1) and a direction of
  // (1,0,0) pass, while a direction with a z part is reported.
  KRV_BASE_CHECK(m_Normal.isPerpendicularTo(m_Xdir), "m_Normal.isPerpendicularTo(m_Xdir)", kSrc, __LINE__);
}

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CPosSymbol& symbol)
{
  const char* const rule = "--------------------------------------------------";
  stream << "\n" << L"Label" << ":        " << symbol.strLabel << "\n";
  stream << L"XDir" << ":         " << symbol.m_Xdir << "\n";
  // Prints the stored integer and not the result of get_TextAlignment, so a value outside the
  // enumeration remains visible.
  stream << L"TxtAlignment" << ": " << symbol.TextAlignment << "\n";
  stream << L"Normal" << ":       " << symbol.m_Normal << "\n";
  stream << L"vecLabel" << ": " << symbol.vecLabel << "\n";
  stream << L"Position" << ":     " << symbol.Position << "\n" << rule;
  return stream;
}
