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

std::set<AcDbDatabase*>& loadingDatabases()
{
  static std::set<AcDbDatabase*> loading;
  return loading;
}

KRV_CDocData<std::vector<AcDbObjectId>>& recordedCarpets()
{
  static KRV_CDocData<std::vector<AcDbObjectId>> slot{std::vector<AcDbObjectId>()};
  return slot;
}

// After the first German linetype name missed, only English names are
// tried.
bool g_germanLinetypesMissing = false;

template <class Table>
AcDbObjectId lookUp(AcDbDatabase* db, Acad::ErrorStatus (AcDbDatabase::*getTable)(Table*&, AcDb::OpenMode),
                    const wchar_t* name)
{
  AcDbObjectId id;
  if (!db) return id;
  Table* table = nullptr;
  if ((db->*getTable)(table, AcDb::kForRead) != Acad::eOk || !table) return id;
  table->getAt(name, id, false);
  table->close();
  return id;
}

AcDbObjectId linetype(const wchar_t* german, const wchar_t* english)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!g_germanLinetypesMissing) {
    const AcDbObjectId id = lookUp<AcDbLinetypeTable>(db, &AcDbDatabase::getLinetypeTable, german);
    if (id.isValid()) return id;
    g_germanLinetypesMissing = true;
  }
  const AcDbObjectId id = lookUp<AcDbLinetypeTable>(db, &AcDbDatabase::getLinetypeTable, english);
  if (id.isValid()) return id;
  return lookUp<AcDbLinetypeTable>(db, &AcDbDatabase::getLinetypeTable, L"CONTINUOUS");
}

// A length of the design code; a negative one is no length.
double designLength(double value)
{
  if (value < 0) throw L"";
  return value;
}
}  // namespace

namespace {
#define OMBRIX_CHECK(expr) krv::base::statusCheck((expr), "Ombrix/DBX/src/Properties", __LINE__)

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
    KRV_CSimpleDocLockDBX lock;
    const Acad::ErrorStatus upgraded = nod->upgradeOpen();
    OMBRIX_CHECK(upgraded);
    AcDbObjectId id;
    const Acad::ErrorStatus added =
        upgraded == Acad::eOk ? nod->setAt(KRV_COMBRIX_PropDictProxy::kEntry, carrier, id) : upgraded;
    OMBRIX_CHECK(added);
    if (added == Acad::eOk)
      OMBRIX_CHECK(carrier->close());
    else
      delete carrier;
  }
  OMBRIX_CHECK(nod->close());
}
}  // namespace

KRV_COMBRIX_Properties& KRV_COMBRIX_Properties::instance(AcDbDatabase* db)
{
  std::shared_ptr<KRV_COMBRIX_Properties>& properties = drawingProperties().get();
  if (properties) {
    bool& reinit = reinitNeeded().get();
    if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance(); reinit && bridge) {
      properties->mergeInitFromFile();
      reinit = false;
      bridge->propertiesLoaded();
    }
    return *properties;
  }
  properties = std::make_shared<KRV_COMBRIX_Properties>();
  KRV_COMBRIX_Properties& made = *properties;
  if (!KRV_COMBRIX_ARX_Interface::instance()) reinitNeeded().get() = true;
  made.initFromFile();
  addCarrier(db ? db : acdbHostApplicationServices()->workingDatabase());
  return made;
}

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
      carrier->assertWriteEnabled(true, true);
      OMBRIX_CHECK(carrier->close());
    }
  }
  OMBRIX_CHECK(nod->close());
}

double KRV_COMBRIX_Properties::scale() const { return krv_getScaleFacFromSetup(acdbHostApplicationServices()->workingDatabase()); }

AcCmColor KRV_COMBRIX_Properties::colour(Adesk::UInt16 index)
{
  AcCmColor c;
  c.setColorIndex(index);
  return c;
}

AcDbObjectId KRV_COMBRIX_Properties::layerId(const CString& name, AcDbObjectId& kept) const
{
  if (kept.isValid() && !kept.isErased()) return kept;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectId id = lookUp<AcDbLayerTable>(db, &AcDbDatabase::getLayerTable, name);
  if (id.isValid()) {
    kept = id;
    return id;
  }
  return lookUp<AcDbLayerTable>(db, &AcDbDatabase::getLayerTable, L"KRV_OMBRIX");
}

AcDbObjectId KRV_COMBRIX_Properties::boundaryLayer() const { return layerId(m_boundaryLayerName, m_boundaryLayer); }
AcDbObjectId KRV_COMBRIX_Properties::definitionTextLayer() const { return layerId(m_textLayerName, m_textLayer); }
AcDbObjectId KRV_COMBRIX_Properties::interconnectsLayer() const { return layerId(m_beltLayerName, m_beltLayer); }
AcDbObjectId KRV_COMBRIX_Properties::boundaryLinetype() const { return linetype(L"STRICHPUNKT", L"DASHDOT"); }
AcDbObjectId KRV_COMBRIX_Properties::definitionLinetype() const { return linetype(L"STRICHLINIE", L"DASHED"); }
AcDbObjectId KRV_COMBRIX_Properties::interconnectsLinetype() const { return linetype(L"AUSGEZOGEN", L"CONTINUOUS"); }

AcDbObjectId KRV_COMBRIX_Properties::definitionTextStyle() const
{
  return lookUp<AcDbTextStyleTable>(acdbHostApplicationServices()->workingDatabase(),
                                    &AcDbDatabase::getTextStyleTable, L"Standard");
}

KRV_COMBRIX_Properties::CarpetNameFormat KRV_COMBRIX_Properties::carpetNameFormat() const
{
  const int format = m_nameFormat != 0 ? m_nameFormat - 1 : m_labelFormat;
  return format >= 0 && format <= 3 ? static_cast<CarpetNameFormat>(format) : kFormatOmbrix;
}

void KRV_COMBRIX_Properties::setNamePrefixes(const CString& lowerXsi, const CString& lowerEta,
                                             const CString& upperXsi, const CString& upperEta)
{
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
  if (!bridge) return;
  for (const CString& name : layerNames()) bridge->createLayer(name);
}

double KRV_COMBRIX_Properties::anchorageLength(bool lowerLayer, double diameter, const CString& concrete,
                                               const CString& steel, double slabWidth) const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return 0.0;
  double value = 0.0;
  try {
    value = bridge->anchorageLength(standard(), lowerLayer, diameter, concrete, steel, slabWidth, 0.0);
  } catch (...) {
    MessageBoxW(nullptr, static_cast<const wchar_t*>(KRV_COMBRIX_ARX_Interface::getStringFromResource(1149)),
                L"KRV_OMBRIX", MB_OK | MB_ICONWARNING);
    return 0.0;
  }
  return designLength(value);
}

double KRV_COMBRIX_Properties::overlapLength(bool lowerLayer, double diameter, const CString& concrete,
                                             const CString& steel, double slabWidth) const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return 0.0;
  double value = 0.0;
  try {
    value = bridge->overlapLength(standard(), lowerLayer, diameter, concrete, steel, slabWidth, 0.0, 0.0, -1.0);
  } catch (...) {
    MessageBoxW(nullptr, static_cast<const wchar_t*>(KRV_COMBRIX_ARX_Interface::getStringFromResource(1149)),
                L"KRV_OMBRIX", MB_OK | MB_ICONWARNING);
    return 0.0;
  }
  return designLength(value);
}

std::vector<std::pair<double, double>>
KRV_COMBRIX_Properties::blockingLengths(const std::vector<std::pair<double, double>>& set) const
{
  std::vector<std::pair<double, double>> result;
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return result;
  for (double d : bridge->existingDiameters()) {
    double length = 0.0;
    for (const auto& entry : set)
      if (entry.first == d) length = entry.second;
    result.emplace_back(d, length);
  }
  return result;
}

std::vector<std::pair<double, bool>> KRV_COMBRIX_Properties::usableDiameters(const std::vector<double>& excluded) const
{
  std::vector<std::pair<double, bool>> result;
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return result;
  for (double d : bridge->existingDiameters())
    result.emplace_back(d, std::find(excluded.begin(), excluded.end(), d) == excluded.end());
  return result;
}

std::vector<std::pair<double, double>> KRV_COMBRIX_Properties::blockingLengthsBasicReinforcement() const
{
  return blockingLengths(m_blockingBasic);
}
std::vector<std::pair<double, double>> KRV_COMBRIX_Properties::blockingLengthsAdditionalReinforcement() const
{
  return blockingLengths(m_blockingAdditional);
}
std::vector<std::pair<double, bool>> KRV_COMBRIX_Properties::diametersToBeUsedBasicReinforcement() const
{
  return usableDiameters(m_excludedBasic);
}
std::vector<std::pair<double, bool>> KRV_COMBRIX_Properties::diametersToBeUsedAdditionalReinforcement() const
{
  return usableDiameters(m_excludedAdditional);
}

void KRV_COMBRIX_Properties::recordCarpet(const AcDbObjectId& carpet) { recordedCarpets().get().push_back(carpet); }

void KRV_COMBRIX_Properties::redrawRecordedCarpets()
{
  std::vector<AcDbObjectId>& carpets = recordedCarpets().get();
  for (const AcDbObjectId& id : carpets) {
    AcDbEntity* carpet = nullptr;
    if (acdbOpenObject(carpet, id, AcDb::kForWrite, false) == Acad::eOk && carpet) {
      carpet->recordGraphicsModified(true);
      carpet->close();
    }
  }
  carpets.clear();
}
