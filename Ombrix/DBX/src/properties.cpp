// The carpet properties of each drawing: the values a drawing starts with,
// the layers, linetypes and text style looked up in the drawing, the lengths
// the outside application computes, and the carpets redrawn after loading.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_COMBRIX_PropDictProxy.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "krv_basecheck.h"
#include "krv_setupaccess.h"
#include "krvostream.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "win/messagebox.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {
KRV_CDocData<std::shared_ptr<KRV_COMBRIX_Properties>>& drawingProperties()
{
  // Made on the first call and empty at the start; instance() takes the empty pointer as the sign
  // that the properties still have to be set up.
  static KRV_CDocData<std::shared_ptr<KRV_COMBRIX_Properties>> slot{std::shared_ptr<KRV_COMBRIX_Properties>()};
  return slot;
}

// The drawing's properties were set up while no bridge was registered: the
// values the drawing does not keep are read again once one is.
KRV_CDocData<bool>& reinitNeeded()
{
  static KRV_CDocData<bool> slot{false};
  return slot;
}

// One set for the whole module. The pointers serve only as keys and are neither followed nor owned
// here; databaseIsLoaded has to remove each one again, or isBeingLoaded goes on answering true for
// that address.
std::set<AcDbDatabase*>& loadingDatabases()
{
  static std::set<AcDbDatabase*> loading;
  return loading;
}

// Carpets waiting for a redraw: recordCarpet adds to them, redrawRecordedCarpets works them off
// and empties the list.
KRV_CDocData<std::vector<AcDbObjectId>>& recordedCarpets()
{
  static KRV_CDocData<std::vector<AcDbObjectId>> slot{std::vector<AcDbObjectId>()};
  return slot;
}

// A macro and not a function, so that __LINE__ names the line of the check.
#define OMBRIX_CHECK(expr) krv::base::statusCheck((expr), "Ombrix/DBX/src/Properties", __LINE__)

// Once a primary (German) linetype name was missing in some drawing, only
// the fallback names are looked up while the module stays loaded.
bool ms_primaryLinetypeMissing = false;

// A symbol table of the working drawing, opened for read; null (with the
// status checked) when it cannot be opened.
template <class Table>
Table* openTable(Acad::ErrorStatus (AcDbDatabase::*getTable)(Table*&, AcDb::OpenMode))
{
  // The caller must close the table it gets. Null stands both for a missing working drawing and
  // for a table that did not open.
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return nullptr;
  Table* table = nullptr;
  const Acad::ErrorStatus status = (db->*getTable)(table, AcDb::kForRead);
  OMBRIX_CHECK(status);
  return status == Acad::eOk ? table : nullptr;
}

// Looks up a linetype in steps: the primary name, the fallback, then CONTINUOUS, and a null id if
// even that is missing. STRICHLINIE thus falls back to DASHED.
AcDbObjectId getLineType(const wchar_t* primary, const wchar_t* fallback)
{
  AcDbObjectId id;
  AcDbLinetypeTable* table = openTable(&AcDbDatabase::getLinetypeTable);
  if (!table) return id;
  if (!ms_primaryLinetypeMissing) {
    if (table->getAt(primary, id, false) == Acad::eOk) {
      table->close();
      return id;
    }
    // The flag is shared by all linetypes: once STRICHPUNKT was not found, STRICHLINIE is no
    // longer tried either, and DASHED is looked up directly.
    ms_primaryLinetypeMissing = true;
  }
  Acad::ErrorStatus status = table->getAt(fallback, id, false);
  OMBRIX_CHECK(status);
  if (status != Acad::eOk) {
    status = table->getAt(L"CONTINUOUS", id, false);
    OMBRIX_CHECK(status);
    if (status != Acad::eOk) id = AcDbObjectId();
  }
  table->close();
  return id;
}

// A length the bridge computes: a failing bridge gives a warning and 0.0,
// a negative length is no length and is thrown.
template <class Ask>
double designLength(Ask&& ask)
{
  double value = 0.0;
  try {
    value = ask();
  } catch (...) {
    AfxMessageBox(static_cast<const wchar_t*>(KRV_COMBRIX_ARX_Interface::getStringFromResource(1149)),
                  MB_ICONWARNING);
    return 0.0;
  }
  // Stands behind the try block, because the catch above would turn its throw into a warning and
  // 0.0. A result of 0.0 passes; -1.0 is thrown as a wide string pointer, which the callers of the
  // length methods must expect.
  if (value < 0) throw static_cast<const wchar_t*>(L"");
  return value;
}

// The carrier joins the dictionary of db unless it has one.
void addCarrier(AcDbDatabase* db)
{
  if (!db) return;
  AcDbDictionary* nod = nullptr;
  const Acad::ErrorStatus opened = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
  OMBRIX_CHECK(opened);
  if (opened != Acad::eOk || !nod) return;
  if (!nod->has(KRV_COMBRIX_PropDictProxy::kEntry)) {
    auto* carrier = new KRV_COMBRIX_PropDictProxy();
    // The document lock is taken before the dictionary is opened for writing and holds to the end
    // of this block.
    KRV_CSimpleDocLockDBX lock;
    const Acad::ErrorStatus upgraded = nod->upgradeOpen();
    OMBRIX_CHECK(upgraded);
    AcDbObjectId id;
    // A failed upgrade is passed on as the result of adding, so that both failures end in the same
    // branch, which deletes the carrier.
    const Acad::ErrorStatus added =
        upgraded == Acad::eOk ? nod->setAt(KRV_COMBRIX_PropDictProxy::kEntry, carrier, id) : upgraded;
    OMBRIX_CHECK(added);
    // Once setAt succeeds the database owns the carrier, and it may only be closed. Before that it
    // still belongs to this function and has to be deleted.
    if (added == Acad::eOk)
      OMBRIX_CHECK(carrier->close());
    else
      delete carrier;
  }
  OMBRIX_CHECK(nod->close());
}
}  // namespace

// Returns the drawing's properties and sets them up on the first call. The argument only says
// which database gets the carrier; with null it is the working one. Later calls ignore it.
KRV_COMBRIX_Properties& KRV_COMBRIX_Properties::instance(AcDbDatabase* db)
{
  std::shared_ptr<KRV_COMBRIX_Properties>& properties = drawingProperties().get();
  if (properties) {
    bool& reinit = reinitNeeded().get();
    if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance(); reinit && bridge) {
      properties->mergeInitFromFile();
      // Cleared before the bridge is told, so that a call from there back into instance() does not
      // merge a second time.
      reinit = false;
      bridge->propertiesLoaded();
    }
    return *properties;
  }
  // Put in the slot before the values are read and the carrier is added. If either step asks for
  // instance(), it finds this object instead of making another.
  properties = std::make_shared<KRV_COMBRIX_Properties>();
  KRV_COMBRIX_Properties& made = *properties;
  if (!KRV_COMBRIX_ARX_Interface::instance()) reinitNeeded().get() = true;
  made.initFromFile();
  addCarrier(db ? db : acdbHostApplicationServices()->workingDatabase());
  return made;
}

// These calls bracket the loading of a database. The set holds it once, so a single
// databaseIsLoaded ends the state even after two announcements.
void KRV_COMBRIX_Properties::databaseIsAboutToBeLoaded(AcDbDatabase* db) { loadingDatabases().insert(db); }
void KRV_COMBRIX_Properties::databaseIsLoaded(AcDbDatabase* db) { loadingDatabases().erase(db); }
bool KRV_COMBRIX_Properties::isBeingLoaded(AcDbDatabase* db) { return loadingDatabases().count(db) > 0; }

void KRV_COMBRIX_Properties::markAsChanged()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  AcDbDictionary* nod = nullptr;
  const Acad::ErrorStatus opened = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
  OMBRIX_CHECK(opened);
  if (opened != Acad::eOk || !nod) return;
  if (nod->has(KRV_COMBRIX_PropDictProxy::kEntry)) {
    AcDbObject* carrier = nullptr;
    const Acad::ErrorStatus got = nod->getAt(KRV_COMBRIX_PropDictProxy::kEntry, carrier, AcDb::kForWrite);
    OMBRIX_CHECK(got);
    if (got == Acad::eOk && carrier) {
      // The carrier holds no values of its own; they are in the properties object. Asserting write
      // access marks it as modified, so the drawing counts as changed and the carrier is filed
      // again. In a drawing without a carrier nothing is marked.
      carrier->assertWriteEnabled(true, true);
      OMBRIX_CHECK(carrier->close());
    }
  }
  OMBRIX_CHECK(nod->close());
}

double KRV_COMBRIX_Properties::scale() const
{
  // Asked from the setup at each call, since the scale may change at any time; m_scale just keeps
  // the last answer.
  m_scale = krv_getScaleFacFromSetup(acdbHostApplicationServices()->workingDatabase());
  return m_scale;
}

AcCmColor KRV_COMBRIX_Properties::colour(Adesk::UInt16 index)
{
  AcCmColor c;
  c.setColorIndex(index);
  return c;
}

AcDbObjectId KRV_COMBRIX_Properties::getLayerId(const CString& name, AcDbObjectId& cachedId) const
{
  // The cached id is used only while its layer exists. After the layer is erased, the name is
  // looked up again.
  if (cachedId.isValid() && !cachedId.isErased()) return cachedId;
  AcDbLayerTable* table = openTable(&AcDbDatabase::getLayerTable);
  if (!table) return AcDbObjectId();
  AcDbObjectId id;
  if (table->has(name)) {
    OMBRIX_CHECK(table->getAt(name, cachedId, false));
    id = cachedId;
  } else {
    // The common layer stands in; the cache waits for the named layer.
    const Acad::ErrorStatus status = table->getAt(L"KRV_OMBRIX", id, false);
    OMBRIX_CHECK(status);
    if (status != Acad::eOk) id = AcDbObjectId();
  }
  table->close();
  return id;
}

AcDbObjectId KRV_COMBRIX_Properties::boundaryLayer() const { return getLayerId(m_boundaryLayerName, m_boundaryLayer); }
AcDbObjectId KRV_COMBRIX_Properties::boundaryHoleLayer() const
{
  return getLayerId(m_boundaryHoleLayerName, m_holeLayer);
}
AcDbObjectId KRV_COMBRIX_Properties::boundaryAreaLayer() const
{
  return getLayerId(m_boundaryAreaLayerName, m_areaLayer);
}
AcDbObjectId KRV_COMBRIX_Properties::definitionTextLayer() const { return getLayerId(m_textLayerName, m_textLayer); }
AcDbObjectId KRV_COMBRIX_Properties::interconnectsLayer() const { return getLayerId(m_beltLayerName, m_beltLayer); }

std::set<AcDbObjectId> KRV_COMBRIX_Properties::allLayers() const
{
  // Being a set, it can hold fewer ids than there are layers listed: names that are missing from
  // the drawing all yield the common layer. If that is missing too, a null id is among them.
  return {boundaryLayer(),       boundaryHoleLayer(),  boundaryAreaLayer(),
          definitionTextLayer(), interconnectsLayer(), labelLayer()};
}

AcDbObjectId KRV_COMBRIX_Properties::boundaryLinetype() const { return getLineType(L"STRICHPUNKT", L"DASHDOT"); }
AcDbObjectId KRV_COMBRIX_Properties::definitionLinetype() const { return getLineType(L"STRICHLINIE", L"DASHED"); }
AcDbObjectId KRV_COMBRIX_Properties::interconnectsLinetype() const
{
  return getLineType(L"AUSGEZOGEN", L"CONTINUOUS");
}

AcDbObjectId KRV_COMBRIX_Properties::definitionTextStyle() const
{
  AcDbObjectId id;
  AcDbTextStyleTable* table = openTable(&AcDbDatabase::getTextStyleTable);
  if (!table) return id;
  // A missing style is no error here and gives a null id without a status check.
  if (table->getAt(L"Standard", id, false) != Acad::eOk) id = AcDbObjectId();
  table->close();
  return id;
}

// A name format other than 0 takes precedence and is stored one higher than its value; 0 means
// that the label format applies. A stored 3 gives 2, and 0 with a label format of 1 gives 1.
KRV_COMBRIX_Properties::CarpetNameFormat KRV_COMBRIX_Properties::carpetNameFormat() const
{
  // Wide enough for the lowest stored name format.
  const long long format = m_nameFormat != 0 ? static_cast<long long>(m_nameFormat) - 1 : m_labelFormat;
  // Values outside 0 to 3 must not be cast to the enumeration: a stored 7 gives 6 and ends as
  // kFormatOmbrix.
  return format >= 0 && format <= 3 ? static_cast<CarpetNameFormat>(format) : kFormatOmbrix;
}

void KRV_COMBRIX_Properties::setNamePrefixes(const CString& lowerXsi, const CString& lowerEta,
                                             const CString& upperXsi, const CString& upperEta)
{
  // The order of the four slots is shared with carpetNameLayerDirStr and must stay the same in
  // both.
  m_prefixes[0] = lowerXsi;
  m_prefixes[1] = lowerEta;
  m_prefixes[2] = upperXsi;
  m_prefixes[3] = upperEta;
}

void KRV_COMBRIX_Properties::carpetNameLayerDirStr(CString& lowerXsi, CString& lowerEta, CString& upperXsi,
                                                   CString& upperEta) const
{
  lowerXsi = m_prefixes[0];
  lowerEta = m_prefixes[1];
  upperXsi = m_prefixes[2];
  upperEta = m_prefixes[3];
}

void KRV_COMBRIX_Properties::createLayers() const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  // Layers are made by the bridge alone, so without one the drawing stays as it is.
  if (!bridge) return;
  for (const CString& name : layerNames()) bridge->createLayer(name);
}

double KRV_COMBRIX_Properties::anchorageLength(bool lowerLayer, double diameter, const CString& concrete,
                                               const CString& steel, double slabWidth) const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  // No bridge means 0.0 without a warning, whereas a bridge that fails gives 0.0 with one. The
  // caller cannot tell the two apart by the value.
  if (!bridge) return 0.0;
  return designLength(
      [&] { return bridge->anchorageLength(standard(), lowerLayer, diameter, concrete, steel, slabWidth, 0.0); });
}

double KRV_COMBRIX_Properties::anchorageLength(bool lowerLayer, double diameter, const CString& concrete,
                                               const CString& steel, double value5, double value6,
                                               double value7) const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return 0.0;
  return designLength([&] {
    // standard() is called inside the lambda, so an exception from it is also met by the warning
    // in designLength.
    return bridge->anchorageLength(standard(), lowerLayer, diameter, concrete, steel, value5, 0.0, value6, value7);
  });
}

double KRV_COMBRIX_Properties::overlapLength(bool lowerLayer, double diameter, const CString& concrete,
                                             const CString& steel, double slabWidth) const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return 0.0;
  return designLength([&] {
    // The -1.0 is an argument for the bridge. The test for negative lengths in designLength looks
    // only at the result.
    return bridge->overlapLength(standard(), lowerLayer, diameter, concrete, steel, slabWidth, 0.0, 0.0, -1.0);
  });
}

double KRV_COMBRIX_Properties::overlapLength(bool lowerLayer, double diameter, const CString& concrete,
                                             const CString& steel, double value5, double value6,
                                             double value7) const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return 0.0;
  return designLength([&] {
    return bridge->overlapLength(standard(), lowerLayer, diameter, concrete, steel, value5, 0.0, value6, value7, 0.0,
                                 -1.0);
  });
}

// Keeps the id and not a pointer, as the carpet is opened only when it is redrawn.
void KRV_COMBRIX_Properties::recordCarpet(const AcDbObjectId& carpet) { recordedCarpets().get().push_back(carpet); }

void KRV_COMBRIX_Properties::redrawRecordedCarpets()
{
  std::vector<AcDbObjectId>& carpets = recordedCarpets().get();
  for (const AcDbObjectId& id : carpets) {
    AcDbEntity* carpet = nullptr;
    // Carpets that cannot be opened, such as erased ones, are passed over.
    if (acdbOpenObject(carpet, id, AcDb::kForWrite, false) == Acad::eOk && carpet) {
      // Needs the carpet open for writing; marking its graphics as modified makes it be drawn anew
      // although no value changed.
      carpet->recordGraphicsModified(true);
      carpet->close();
    }
  }
  // Also drops the ids that could not be opened, so they are not tried again next time.
  carpets.clear();
}
