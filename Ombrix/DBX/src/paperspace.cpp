// The display records of viewports and layouts: their XData form, merging a
// viewport's record over its layout's, and storing and finding them.
#include "KRV_COMBRIX_PaperSpaceDefinition.h"

#include "krv_basecheck.h"

#include "db/dbentity.h"
#include "db/dbhandle.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/resbuf.h"
#include "rx/acutmem.h"

#include <array>

#include <string>

namespace {
constexpr const char* kSrc = "PaperSpaceDefinition";
#define PSD_CHECK(expr) krv::base::statusCheck((expr), kSrc, __LINE__)

// A stored switch or set mode: 0, 1 or 2; anything else is 0.
int relayValue(long stored, int line)
{
  if (stored >= 0 && stored <= 2) return static_cast<int>(stored);
  krv::base::raiseAssert("0 == 1", kSrc, line);
  return 0;
}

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

resbuf* appendText(resbuf* behind, int type, const wchar_t* text)
{
  resbuf* rb = append(behind, type);
  acutNewString(text, rb->resval.rstring);
  return rb;
}

template <class Record>
std::array<int Record::*, 12> relayFields()
{
  return {&Record::m_leading,     &Record::m_upperLayer,     &Record::m_lowerLayer,     &Record::m_etaDirection,
          &Record::m_xsiDirection, &Record::m_productionPlan, &Record::m_layingPlan,     &Record::m_checkPlan,
          &Record::m_allElements,  &Record::m_elementNamesMode, &Record::m_allCarpets,   &Record::m_carpetIdsMode};
}
}  // namespace

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

Def::Def(bool lowerLayer, bool xsiDirection, PlanType type, bool allElements, bool allCarpets,
         const CString& elementName, AcDbObjectId carpetId)
    : m_upperLayer(lowerLayer ? 0 : 1), m_lowerLayer(lowerLayer ? 1 : 0), m_etaDirection(xsiDirection ? 0 : 1),
      m_xsiDirection(xsiDirection ? 1 : 0), m_productionPlan(type == kProductionPlan ? 1 : 0),
      m_layingPlan(type == kLayingPlan ? 1 : 0), m_checkPlan(type == kCheckPlan ? 1 : 0),
      m_allElements(allElements ? 1 : 0), m_allCarpets(allCarpets ? 1 : 0)
{
  if (!elementName.IsEmpty()) m_elementNames.insert(elementName);
  if (!carpetId.isNull()) m_carpetIds.insert(carpetId);
}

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
    wchar_t hex[17] = {};
    object->objectId().handle().getIntoAsciiBuffer(hex);
    PSD_CHECK(object->close());
    last = appendText(last, AcDb::kDxfXdHandle, hex);
  }
  last = appendInt(last, 1);
  appendText(last, AcDb::kDxfXdAsciiString, static_cast<const wchar_t*>(m_text));
}

void Def::getFromXData(const resbuf* rb)
{
  const auto fields = relayFields<Def>();
  for (std::size_t k = 0; k < fields.size() && rb; ++k, rb = rb->rbnext)
    this->*fields[k] = relayValue(rb->resval.rlong, k == 9 || k == 11 ? 945 : 926);
  m_elementNames.clear();
  for (; rb && rb->restype == AcDb::kDxfXdAsciiString; rb = rb->rbnext)
    m_elementNames.insert(CString(rb->resval.rstring ? rb->resval.rstring : L""));
  m_carpetIds.clear();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  for (; rb && rb->restype == AcDb::kDxfXdHandle; rb = rb->rbnext) {
    AcDbObjectId id;
    if (db && rb->resval.rstring && db->getAcDbObjectId(id, false, AcDbHandle(rb->resval.rstring)) == Acad::eOk &&
        !id.isNull())
      m_carpetIds.insert(id);
  }
  m_text.Empty();
  if (rb && rb->restype == AcDb::kDxfXdInteger32 && rb->rbnext && rb->rbnext->resval.rstring &&
      rb->rbnext->restype == AcDb::kDxfXdAsciiString)
    m_text = rb->rbnext->resval.rstring;
}

void Def::mergeWith(const Def& other)
{
  const auto fields = relayFields<Def>();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k == 9 || k == 11) continue;  // the set modes stay this record's own
    if (other.*fields[k] != kRBRelay) this->*fields[k] = other.*fields[k];
  }
  if (&other != this) {
    if (other.m_elementNamesMode == kRCReplace) m_elementNames = other.m_elementNames;
    if (other.m_elementNamesMode == kRCAdd) m_elementNames.insert(other.m_elementNames.begin(), other.m_elementNames.end());
    if (other.m_carpetIdsMode == kRCReplace) m_carpetIds = other.m_carpetIds;
    if (other.m_carpetIdsMode == kRCAdd) m_carpetIds.insert(other.m_carpetIds.begin(), other.m_carpetIds.end());
  }
}

void Def::relayAll(bool relay)
{
  const Def defaults;
  for (int Def::*field : relayFields<Def>()) this->*field = relay ? int(kRBRelay) : defaults.*field;
}

KRV_COMBRIX_PaperSpaceDefinition& KRV_COMBRIX_PaperSpaceDefinition::instance()
{
  static KRV_COMBRIX_PaperSpaceDefinition* definition = new KRV_COMBRIX_PaperSpaceDefinition();
  return *definition;
}

namespace {
// The object's own record, and the layout of its owner block when it is an
// entity (null otherwise).
bool ownRecord(AcDbObjectId id, Def& record, AcDbObjectId* layout)
{
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(object, id, AcDb::kForRead);
  PSD_CHECK(opened);
  if (opened != Acad::eOk || !object) return false;
  bool found = false;
  if (resbuf* xdata = object->xData(KRV_COMBRIX_PaperSpaceDefinition::kApplication)) {
    record.getFromXData(xdata->rbnext);
    acutRelRb(xdata);
    found = true;
  }
  if (layout) {
    if (auto* entity = AcDbEntity::cast(object); entity && entity->blockId().isValid()) {
      AcDbBlockTableRecord* block = nullptr;
      const Acad::ErrorStatus blockOpened = acdbOpenObject(block, entity->blockId(), AcDb::kForRead);
      PSD_CHECK(blockOpened);
      if (blockOpened == Acad::eOk && block) {
        *layout = block->getLayoutId();
        PSD_CHECK(block->close());
      }
    }
  }
  PSD_CHECK(object->close());
  return found;
}
}  // namespace

Def KRV_COMBRIX_PaperSpaceDefinition::getDefForId(AcDbObjectId id) const
{
  bool fromLayout = false;
  return getDefForId(id, fromLayout);
}

Def KRV_COMBRIX_PaperSpaceDefinition::getDefForId(AcDbObjectId id, bool& fromLayout) const
{
  Def result;
  fromLayout = false;
  if (!id.isValid()) return result;
  AcDbObjectId layout;
  Def own;
  const bool hasOwn = ownRecord(id, own, &layout);
  if (!layout.isValid()) return hasOwn ? own : result;
  result = getDefForId(layout);
  if (hasOwn)
    result.mergeWith(own);
  else
    fromLayout = true;
  return result;
}

bool KRV_COMBRIX_PaperSpaceDefinition::getDefForIdRaw(AcDbObjectId id, Def& record) const
{
  if (!id.isValid()) return false;
  Def own;
  if (!ownRecord(id, own, nullptr)) return false;
  record = own;
  return true;
}

void KRV_COMBRIX_PaperSpaceDefinition::addDefForId(AcDbObjectId id, const Def& record) const
{
  if (!id.isValid()) return;
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(object, id, AcDb::kForWrite);
  PSD_CHECK(opened);
  if (opened != Acad::eOk || !object) return;
  resbuf* chain = acutNewRb(AcDb::kDxfRegAppName);
  acutNewString(kApplication, chain->resval.rstring);
  record.addToXData(chain);
  PSD_CHECK(object->setXData(chain));
  acutRelRb(chain);
  PSD_CHECK(object->close());
}
