// The display records of viewports and layouts: their XData form, merging a
// viewport's record over its layout's, and storing and finding them.
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_VUVTransactionManager.h"
#include "om_filing.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krv_walkguard.h"

#include "db/dbentity.h"
#include "db/dbhandle.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dblinks.h"
#include "db/dbviewport.h"
#include "filer/resbuf.h"
#include "rx/acutmem.h"

#include <array>
#include <memory>
#include <string>

namespace {
// Passed with every status check and assertion here, so that a report names this source next to
// the line number.
constexpr const char* kSrc = "PaperSpaceDefinition";
#define PSD_CHECK(expr) krv::base::statusCheck((expr), kSrc, __LINE__)

// A stored switch or set mode: 0, 1 or 2; anything else is 0.
int relayValue(long stored, int line)
{
  // The check comes before the cast to int, so no stored number outside the three modes reaches a
  // record: a stored 2 comes back as 2, a stored 3 or -1 raises the assertion and comes back as 0.
  // The line is the caller's, which lets a report tell a switch from a set mode.
  if (stored >= 0 && stored <= 2) return static_cast<int>(stored);
  krv::base::raiseAssert("0 == 1", kSrc, line);
  return 0;
}

// Overwrites rbnext, so the item passed in has to be the tail of its chain; anything that hung
// behind it would be cut off and never released. The new item belongs to the chain and goes when
// the head is released with acutRelRb.
resbuf* append(resbuf* behind, int type)
{
  resbuf* rb = acutNewRb(type);
  behind->rbnext = rb;
  return rb;
}

resbuf* appendInt(resbuf* behind, int value)
{
  resbuf* rb = append(behind, AcDb::kDxfXdInteger32);
  rb->resval.rlong = value;
  return rb;
}

// The text is copied into a buffer of the item's own, because acutRelRb frees the string together
// with the item; a pointer into a CString must not be put there.
resbuf* appendText(resbuf* behind, int type, const wchar_t* text)
{
  resbuf* rb = append(behind, type);
  acutNewString(text, rb->resval.rstring);
  return rb;
}

// The one list that fixes the order of the twelve numbers in XData, DWG and DXF alike. Reading
// goes by position, so a field moved or inserted here makes records already stored read wrongly.
// Counted from 0, entries 9 and 11 are the two set modes, and the loops below test for these
// indices; they have to change together with the list.
template <class Record>
std::array<int Record::*, 12> relayFields()
{
  return {&Record::m_leading,     &Record::m_upperLayer,     &Record::m_lowerLayer,     &Record::m_etaDirection,
          &Record::m_xsiDirection, &Record::m_productionPlan, &Record::m_layingPlan,     &Record::m_checkPlan,
          &Record::m_allElements,  &Record::m_elementNamesMode, &Record::m_allCarpets,   &Record::m_carpetIdsMode};
}
}  // namespace

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

// Exactly one switch of each layer pair and each direction pair becomes 1: lowerLayer = true gives
// m_upperLayer 0 and m_lowerLayer 1. At most one of the three plan switches is set, and a type
// that is none of them leaves all three at 0. Fields not listed keep their defaults from the
// class.
Def::Def(bool lowerLayer, bool xsiDirection, PlanType type, bool allElements, bool allCarpets,
         const CString& elementName, AcDbObjectId carpetId)
    : m_upperLayer(lowerLayer ? 0 : 1), m_lowerLayer(lowerLayer ? 1 : 0), m_etaDirection(xsiDirection ? 0 : 1),
      m_xsiDirection(xsiDirection ? 1 : 0), m_productionPlan(type == kProductionPlan ? 1 : 0),
      m_layingPlan(type == kLayingPlan ? 1 : 0), m_checkPlan(type == kCheckPlan ? 1 : 0),
      m_allElements(allElements ? 1 : 0), m_allCarpets(allCarpets ? 1 : 0)
{
  // An empty name or a null id adds no entry, so the set stays empty instead of holding a member
  // that matches nothing.
  if (!elementName.IsEmpty()) m_elementNames.insert(elementName);
  if (!carpetId.isNull()) m_carpetIds.insert(carpetId);
}

// Hangs the record behind the given item: twelve integers, the names as strings, the carpets as
// handles, then the integer 1 and the free text. getFromXData tells the parts apart by item type
// and order alone, since no counts are written. The caller owns the chain and has to pass its
// tail.
void Def::addToXData(resbuf* behind) const
{
  resbuf* last = behind;
  for (int Def::*field : relayFields<Def>()) last = appendInt(last, this->*field);
  for (const CString& name : m_elementNames)
    last = appendText(last, AcDb::kDxfXdAsciiString, static_cast<const wchar_t*>(name));
  for (const AcDbObjectId& id : m_carpetIds) {
    if (!id.isValid()) continue;
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus opened = acdbOpenObject(object, id, AcDb::kForRead);
    PSD_CHECK(opened);
    if (opened != Acad::eOk || !object) continue;  // an object that cannot be opened names no handle
    // A handle has 64 bits, at most 16 hexadecimal digits, and the seventeenth place holds the
    // terminating zero.
    wchar_t hex[17] = {};
    object->objectId().handle().getIntoAsciiBuffer(hex);
    PSD_CHECK(object->close());
    last = appendText(last, AcDb::kDxfXdHandle, hex);
  }
  // The integer separates the free text from the lists. Without it, a record with no carpets would
  // have its text directly behind the names, and the reader would take the text for one more name.
  last = appendInt(last, 1);
  appendText(last, AcDb::kDxfXdAsciiString, static_cast<const wchar_t*>(m_text));
}

// Reads what addToXData wrote, starting at the first integer; the caller has already stepped over
// the application name. A chain that ends within the twelve integers leaves the remaining fields
// as they were, while the two sets and the text are emptied in any case and filled from what
// follows.
void Def::getFromXData(const resbuf* rb)
{
  const auto fields = relayFields<Def>();
  for (std::size_t k = 0; k < fields.size() && rb; ++k, rb = rb->rbnext) {
    // Only an integer item holds a field; any other kind counts as 0.
    Adesk::Int64 stored = 0;
    krv::base::dxfItemInteger(*rb, krv::base::RealAsInteger::Refused, stored);
    // An item that is refused leaves stored at 0, which is a valid value and so raises no
    // assertion.
    this->*fields[k] = relayValue(static_cast<Adesk::Int32>(stored), k == 9 || k == 11 ? 945 : 926);
  }
  m_elementNames.clear();
  // The run of names ends at the first item of another type, be it a handle or the separating
  // integer. No count is needed, but names and handles must not be mixed in the chain.
  for (; rb && rb->restype == AcDb::kDxfXdAsciiString; rb = rb->rbnext)
    m_elementNames.insert(CString(rb->resval.rstring ? rb->resval.rstring : L""));
  m_carpetIds.clear();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  for (; rb && rb->restype == AcDb::kDxfXdHandle; rb = rb->rbnext) {
    AcDbObjectId id;
    // The false argument forbids making an id for a handle the database does not know, so a handle
    // that leads nowhere is dropped from the set without a report.
    if (db && rb->resval.rstring && db->getAcDbObjectId(id, false, AcDbHandle(rb->resval.rstring)) == Acad::eOk &&
        !id.isNull())
      m_carpetIds.insert(id);
  }
  m_text.Empty();
  // The value of the separating integer is not looked at, only its type and the string behind it.
  // If either is absent, the text stays empty.
  if (rb && rb->restype == AcDb::kDxfXdInteger32 && rb->rbnext && rb->rbnext->resval.rstring &&
      rb->rbnext->restype == AcDb::kDxfXdAsciiString)
    m_text = rb->rbnext->resval.rstring;
}

// Lays the other record over this one. A field of the other that holds kRBRelay leaves this
// record's value alone, and any other value wins: with 1 here, a 0 there gives 0, while kRBRelay
// there keeps the 1.
void Def::mergeWith(const Def& other)
{
  const auto fields = relayFields<Def>();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k == 9 || k == 11) continue;  // the set modes stay this record's own
    if (other.*fields[k] != kRBRelay) this->*fields[k] = other.*fields[k];
  }
  // The other record's mode decides what happens to each set. With {A} here and {B} there,
  // kRCReplace gives {B} and kRCAdd gives {A, B}; any other mode leaves {A}. Merging a record with
  // itself is kept out, because a set must not be given its own range to insert.
  if (&other != this) {
    if (other.m_elementNamesMode == kRCReplace) m_elementNames = other.m_elementNames;
    if (other.m_elementNamesMode == kRCAdd) m_elementNames.insert(other.m_elementNames.begin(), other.m_elementNames.end());
    if (other.m_carpetIdsMode == kRCReplace) m_carpetIds = other.m_carpetIds;
    if (other.m_carpetIdsMode == kRCAdd) m_carpetIds.insert(other.m_carpetIds.begin(), other.m_carpetIds.end());
  }
}

// With relay set, all twelve fields, the two set modes among them, become kRBRelay; otherwise each
// goes back to the value a newly made record has. The names and carpet ids are not touched.
void Def::relayAll(bool relay)
{
  const Def defaults;
  for (int Def::*field : relayFields<Def>()) this->*field = relay ? int(kRBRelay) : defaults.*field;
}

// Writes the twelve fields, then each set with its count in front. The counts are needed because a
// DWG stream carries no item types by which a reader could see a list end. dwgInFields has to take
// the same values in the same order and width.
void Def::dwgOutFields(AcDbDwgFiler* filer) const
{
  for (int Def::*field : relayFields<Def>()) PSD_CHECK(filer->writeUInt32(static_cast<Adesk::UInt32>(this->*field)));
  PSD_CHECK(filer->writeUInt32(static_cast<Adesk::UInt32>(m_elementNames.size())));
  for (const CString& name : m_elementNames) PSD_CHECK(filer->writeString(static_cast<const wchar_t*>(name)));
  PSD_CHECK(filer->writeUInt32(static_cast<Adesk::UInt32>(m_carpetIds.size())));
  for (const AcDbObjectId& id : m_carpetIds) PSD_CHECK(filer->writeSoftPointerId(id));
}

// Each value read is the next in the stream, so nothing may be skipped here, not even a value that
// is then refused. A field of 4294967295 is outside 0 to 2 whether it arrives as that number or as
// -1, and becomes 0.
void Def::dwgInFields(AcDbDwgFiler* filer)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  const auto fields = relayFields<Def>();
  for (std::size_t k = 0; k < fields.size(); ++k)
    this->*fields[k] = relayValue(static_cast<long>(in.uint32(__LINE__)), k == 9 || k == 11 ? 945 : 926);
  // Members are taken one by one while the filer has them: a count read
  // from the file sizes nothing.
  m_elementNames.clear();
  // A count of a million with only three names behind it ends at the first failed read, not after
  // a million rounds.
  for (Adesk::UInt32 n = in.uint32(__LINE__); n > 0 && filer->filerStatus() == Acad::eOk; --n) {
    const CString name = in.text(__LINE__);
    // The status is asked again after the read, so that the text returned by a failed read does
    // not become a name.
    if (filer->filerStatus() == Acad::eOk) m_elementNames.insert(name);
  }
  m_carpetIds.clear();
  for (Adesk::UInt32 n = in.uint32(__LINE__); n > 0 && filer->filerStatus() == Acad::eOk; --n) {
    AcDbSoftPointerId id;
    PSD_CHECK(filer->readSoftPointerId(&id));
    if (filer->filerStatus() == Acad::eOk) m_carpetIds.insert(id);
  }
}

// The same sequence as in DWG, with a group code for each kind of value: the two set modes go out
// under kDxfBool like the switches, the counts under kDxfInt32. dxfInFields asks for exactly these
// codes.
void Def::dxfOutFields(AcDbDxfFiler* filer) const
{
  for (int Def::*field : relayFields<Def>())
    PSD_CHECK(filer->writeUInt32(AcDb::kDxfBool, static_cast<Adesk::UInt32>(this->*field)));
  PSD_CHECK(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_elementNames.size())));
  for (const CString& name : m_elementNames)
    PSD_CHECK(filer->writeString(AcDb::kDxfXTextString, static_cast<const wchar_t*>(name)));
  PSD_CHECK(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_carpetIds.size())));
  for (const AcDbObjectId& id : m_carpetIds) PSD_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, id));
}

void Def::dxfInFields(AcDbDxfFiler* filer)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  const auto fields = relayFields<Def>();
  for (std::size_t k = 0; k < fields.size(); ++k)
    this->*fields[k] =
        relayValue(static_cast<long>(in.uint32(AcDb::kDxfBool, __LINE__)), k == 9 || k == 11 ? 945 : 926);
  m_elementNames.clear();
  // When the names cannot be taken in full, reading stops here. The position in the group sequence
  // is then no longer known, and the carpet count must not be read from it; m_carpetIds keeps what
  // it had.
  if (!in.entries(in.uint32(AcDb::kDxfInt32, __LINE__), AcDb::kDxfXTextString, __LINE__,
                  [&](Adesk::Int64) { m_elementNames.insert(in.text(AcDb::kDxfXTextString, __LINE__)); }))
    return;
  m_carpetIds.clear();
  in.entries(in.uint32(AcDb::kDxfInt32, __LINE__), AcDb::kDxfSoftPointerId, __LINE__,
             [&](Adesk::Int64) { m_carpetIds.insert(in.id(AcDb::kDxfSoftPointerId, __LINE__)); });
}

// The class name and the DXF name are stored in drawings. Changing either would leave existing
// objects without their class when such a drawing is read.
ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_PaperSpaceDefinition, AcDbObject, 31, 81, 0, KRV_OMBRIX_PAPERSPACEDEFINITION,
                        KRV_OMBRIX_DBX)

const Adesk::Int32 KRV_COMBRIX_PaperSpaceDefinition::ms_dUzurOvede = 1520828143;

namespace {
// One flag for each direction of filing, handed to guardCritical by the matching method and shared
// by all objects of the class.
bool g_reportedDwgIn = false, g_reportedDwgOut = false, g_reportedDxfIn = false, g_reportedDxfOut = false;
}  // namespace

KRV_COMBRIX_PaperSpaceDefinition::KRV_COMBRIX_PaperSpaceDefinition() = default;

KRV_COMBRIX_PaperSpaceDefinition::KRV_COMBRIX_PaperSpaceDefinition(const Def& record) : m_def(record) {}

KRV_COMBRIX_PaperSpaceDefinition& KRV_COMBRIX_PaperSpaceDefinition::instance()
{
  // Made on first use; it goes with the module's code.
  static const std::unique_ptr<KRV_COMBRIX_PaperSpaceDefinition> definition(new KRV_COMBRIX_PaperSpaceDefinition());
  return *definition;
}

// Hands out a copy, so the caller can change it freely and the object stays as it is until setDef
// is called. The object has to be open for reading.
Def KRV_COMBRIX_PaperSpaceDefinition::containedDef() const
{
  assertReadEnabled();
  return m_def;
}

// The assertion stands before the assignment because it also marks the object as modified and lets
// the undo recording take the old state first.
void KRV_COMBRIX_PaperSpaceDefinition::setDef(const Def& record)
{
  assertWriteEnabled();
  m_def = record;
}

// The order is that of the stream: base class, version, record, viewport list, reserved chunk,
// test value. A change of this sequence needs a new version number and a matching branch in
// dwgInFields.
Acad::ErrorStatus KRV_COMBRIX_PaperSpaceDefinition::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    assertReadEnabled();
    PSD_CHECK(AcDbObject::dwgOutFields(filer));
    PSD_CHECK(filer->writeInt32(krv::ombrix::kRecordVersion));
    m_def.dwgOutFields(filer);
    PSD_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_viewportIds.size())));
    for (const AcDbObjectId& id : m_viewportIds) PSD_CHECK(filer->writeSoftPointerId(id));
    m_reservedChunk.dwgOutFields(filer);
    PSD_CHECK(filer->writeInt32(ms_dUzurOvede));
    return filer->filerStatus();
  });
}

// The viewports name viewports: an entry naming any other object, an erased
// one or one the drawing lacks is left null once the drawing is read, in its
// place. The record's carpets name carpets: such an entry leaves the set.
void KRV_COMBRIX_PaperSpaceDefinition::takeListLinks()
{
  plat::takeLinks(this, m_viewportIds, AcDbViewport::desc());
  plat::takeLinks(this, m_def.m_carpetIds, KRV_COMBRIX_Carpet::desc());
}

Acad::ErrorStatus KRV_COMBRIX_PaperSpaceDefinition::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, [&]() {
    assertWriteEnabled();
    PSD_CHECK(AcDbObject::dwgInFields(filer));
    krv::ombrix::DwgReader in(filer, kSrc);
    const int version = in.int32(__LINE__);
    // A version that is not accepted turns the object into a proxy. The host then keeps its data
    // as it stands in the drawing, and nothing behind the version number is interpreted.
    if (!krv::ombrix::acceptVersion(version)) return Acad::eMakeMeProxy;
    m_def.dwgInFields(filer);
    // A record of version 0 has no viewport list. Reading a count there would take a value that
    // belongs to the reserved chunk, and everything after it would be shifted.
    if (version > 0) {
      m_viewportIds.clear();
      for (Adesk::UInt32 n = in.uint32(__LINE__); n > 0 && filer->filerStatus() == Acad::eOk; --n) {
        AcDbSoftPointerId id;
        PSD_CHECK(filer->readSoftPointerId(&id));
        if (filer->filerStatus() == Acad::eOk) m_viewportIds.push_back(id);
      }
    }
    // Has to come after both lists are filled, since it works on the ids just read.
    takeListLinks();
    m_reservedChunk.dwgInFields(filer);
    // Read all the same, so that the filer stands behind the whole record when the method returns.
    in.int32(__LINE__);  // the test value, not compared
    return filer->filerStatus();
  });
}

// The subclass marker opens the record's own part, and dxfInFields looks for this very string.
// Unlike the DWG form, this one ends with the reserved chunk and has no test value.
Acad::ErrorStatus KRV_COMBRIX_PaperSpaceDefinition::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    assertReadEnabled();
    PSD_CHECK(AcDbObject::dxfOutFields(filer));
    PSD_CHECK(filer->writeItem(AcDb::kDxfSubclass, L"KRV_COMBRIX_PaperSpaceDefinition"));
    PSD_CHECK(filer->writeInt32(AcDb::kDxfInt32, krv::ombrix::kRecordVersion));
    m_def.dxfOutFields(filer);
    PSD_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_viewportIds.size())));
    for (const AcDbObjectId& id : m_viewportIds) PSD_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, id));
    m_reservedChunk.dxfOutFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_PaperSpaceDefinition::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = AcDbObject::dxfInFields(filer);
    PSD_CHECK(base);
    // If the base class could not read its part, the groups that follow cannot be assigned to this
    // record, so the status goes back before any member changes.
    if (base != Acad::eOk) return base;
    if (!filer->atSubclassData(L"KRV_COMBRIX_PaperSpaceDefinition")) return Acad::eBadDxfSequence;
    krv::ombrix::DxfItems in(filer, kSrc);
    int version = 0;
    const Acad::ErrorStatus versionRead = in.recordVersion(version, __LINE__);
    if (versionRead != Acad::eOk) return versionRead;
    m_def.dxfInFields(filer);
    // The same rule as in DWG: only a version above 0 carries the viewport list, and an older
    // record leaves the list as it was.
    if (version > 0) {
      m_viewportIds.clear();
      in.entries(in.int32(AcDb::kDxfInt32, __LINE__), AcDb::kDxfSoftPointerId, __LINE__,
                 [&](Adesk::Int64) { m_viewportIds.push_back(in.id(AcDb::kDxfSoftPointerId, __LINE__)); });
    }
    takeListLinks();
    m_reservedChunk.dxfInFields(filer);
    return filer->filerStatus();
  });
}

// Looks through the listed viewports in order and returns the first whose record shows the
// production plan and names the carpet, or a null id if there is none. The record is the one
// merged with the layout, so either condition may be met by the layout's record.
AcDbObjectId KRV_COMBRIX_PaperSpaceDefinition::findViewportContainingProductionPlanForCarpet(const AcDbObjectId& carpet)
{
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance()) {
    // The list is handed to the bridge to be brought up to date, which is a change of this object;
    // it therefore has to be open for writing. Without the bridge the stored list is searched as
    // it is, and no write access is asked for.
    assertWriteEnabled();
    bridge->syncViewportDefinitions(m_viewportIds);
  }
  for (const AcDbObjectId& viewport : m_viewportIds) {
    const Def record = getDefForId(viewport);
    // Only the value 1 counts as shown; a field still at kRBRelay is no match.
    if (record.m_productionPlan == 1 && record.m_carpetIds.count(carpet) > 0) return viewport;
  }
  return AcDbObjectId();
}

namespace {
// The object's own record, and the layout of its owner block when it is an
// entity (null otherwise). Read through the drawing's transactions, so that
// an object an edit holds open reads all the same.
bool ownRecord(AcDbObjectId id, Def& record, AcDbObjectId* layout)
{
  KRV_VUVTransactionManager transactions(id.database());
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus opened = transactions.getObject(object, id, AcDb::kForRead, false, true);
  PSD_CHECK(opened);
  if (opened != Acad::eOk || !object) return false;
  // Stays false for an object without XData of this application. The layout is still looked up
  // below, because the caller needs it most when the object has no record of its own.
  bool found = false;
  if (resbuf* xdata = object->xData(KRV_COMBRIX_PaperSpaceDefinition::kApplication)) {
    // The first item is the application name, and the twelve integers start behind it.
    record.getFromXData(xdata->rbnext);
    // xData hands over a chain of its own making. The record has copied its strings and ids by
    // now, so the chain can go.
    acutRelRb(xdata);
    found = true;
  }
  if (layout) {
    if (auto* entity = AcDbEntity::cast(object); entity && entity->blockId().isValid()) {
      AcDbObject* block = nullptr;
      const Acad::ErrorStatus blockOpened =
          transactions.getObject(block, entity->blockId(), AcDb::kForRead, false, true);
      PSD_CHECK(blockOpened);
      // A block that is no layout has a null layout id, so an entity inside an ordinary block
      // definition ends with its own record alone.
      if (auto* owner = AcDbBlockTableRecord::cast(block); blockOpened == Acad::eOk && owner)
        *layout = owner->getLayoutId();
    }
  }
  return found;
}
}  // namespace

// For callers that do not need to know whether the object had a record of its own.
Def KRV_COMBRIX_PaperSpaceDefinition::getDefForId(AcDbObjectId id) const
{
  bool fromLayout = false;
  return getDefForId(id, fromLayout);
}

// The layout's record is the base and the object's own is merged over it. If the layout shows the
// check plan and the viewport holds kRBRelay there, the check plan stays on; a 0 in the viewport
// turns it off. fromLayout becomes true only when there is a layout and the object has no record
// itself, even if the layout has none either and the result is a default record.
Def KRV_COMBRIX_PaperSpaceDefinition::getDefForId(AcDbObjectId id, bool& fromLayout) const
{
  Def result;
  fromLayout = false;
  if (!id.isValid()) return result;
  // The record of an entity merges that of its block's layout: a layout link
  // that leads back to an object the lookup is in ends it there.
  static const char kWalk = 0;
  // The address of kWalk, not its value, identifies this kind of walk. The guard lives until the
  // method returns and so covers the nested call for the layout.
  const krv::base::WalkGuard walk(&kWalk, static_cast<const AcDbStub*>(id));
  if (!walk.entered()) return result;
  AcDbObjectId layout;
  Def own;
  const bool hasOwn = ownRecord(id, own, &layout);
  // No layout to merge with: the object's own record stands alone, which is the case for a layout
  // itself and ends the recursion.
  if (!layout.isValid()) return hasOwn ? own : result;
  result = getDefForId(layout);
  if (hasOwn)
    result.mergeWith(own);
  else
    fromLayout = true;
  return result;
}

// The object's own record without the layout's, for callers that must tell what is stored from
// what is inherited. The result is read into a local first, so the caller's record is unchanged
// whenever the answer is false.
bool KRV_COMBRIX_PaperSpaceDefinition::getDefForIdRaw(AcDbObjectId id, Def& record) const
{
  if (!id.isValid()) return false;
  Def own;
  if (!ownRecord(id, own, nullptr)) return false;
  record = own;
  return true;
}

// Stores the record as the object's XData under kApplication, taking the place of what that
// application had there before. An invalid id or an object that cannot be opened for writing ends
// the call without a change.
void KRV_COMBRIX_PaperSpaceDefinition::addDefForId(AcDbObjectId id, const Def& record) const
{
  if (!id.isValid()) return;
  KRV_VUVTransactionManager transactions(id.database());
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus opened = transactions.getObject(object, id, AcDb::kForWrite, false, true);
  PSD_CHECK(opened);
  if (opened != Acad::eOk || !object) return;
  // The chain has to begin with the application name; it is what xData later searches by, and what
  // ownRecord steps over.
  resbuf* chain = acutNewRb(AcDb::kDxfRegAppName);
  acutNewString(kApplication, chain->resval.rstring);
  record.addToXData(chain);
  PSD_CHECK(object->setXData(chain));
  // setXData copies the items into the object, so the chain is still owned here and is released
  // whether or not the call succeeded.
  acutRelRb(chain);
}
