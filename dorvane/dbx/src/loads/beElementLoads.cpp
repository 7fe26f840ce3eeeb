// The element-load plugins: the old id set with its legacy list, the
// connected set of an element's loads with its record, its key/value form,
// the refresh on owner changes and the text column of area loads; and the
// conversions between a load plugin and the flat load record.
#include "beElementLoads.h"
#include "base/assertSources.h"
#include "beArea.h"
#include "beBase.h"
#include "freeAreaLoad.h"
#include "freeLineLoad.h"
#include "openElement.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "doc.h"
#include "keyvalue_storage.h"
#include "krv_versionwarn.h"
#include "krv_draw.h"
#include "krvserialization.h"
#include "tools.h"
#include "visualization_settings.h"

#include "db/dbhostapp.h"
#include "filer/dwgfiler.h"

#include <stdexcept>
#include <boost/make_shared.hpp>

namespace {
// Keeps the loads that belong to an element and converts a load between its plugin and a flat
// record. The older set files bare ids through the DWG filer; takeFrom copies them into the
// connected set, which then carries the loads. A change of the owner makes the connected set
// rebuild the display geometry of its loads, and the drawing of an area gives its area loads their
// places in a text column. Both plugins end their archive record with the same version and magic
// pair.
constexpr const char* kSource = krv::be::source::kElementLoads;
}  // namespace

namespace krv {
namespace be {

namespace {

// The ids given here and those returned by static_pluginId are separate strings and have to stay
// equal.
const krv::elem::PluginCreatorRegistration registerLoads1("krv.se.loads.1", &BEPlugin_ElementLoads1::createPlugin);
const krv::elem::PluginCreatorRegistration registerLoads2("krv.se.loads.2", &BEPlugin_ElementLoads2::createPlugin);

// These ids serve both to find a load on its element and to choose its key prefix in
// elementLoadsPrefix, so they have to match what pluginId of the free loads returns.
const char kFreePointLoadId[] = "krv.load.freepointload.1";
const char kFreeLineLoadId[] = "krv.load.freelineload.1";
const char kFreeAreaLoadId[] = "krv.load.freeareaload.1";

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

krv::elem::ElementBase* openElement(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcDb::OpenMode mode)
{
  return openAs<krv::elem::ElementBase>(tm, id, mode);
}

// The first load plugin of that exact kind, found by its id.
krv::elem::GenericLoad* freeLoadOf(krv::elem::ElementBase& element, const char* id)
{
  // dynamic_cast turns a null plugin and one that is no GenericLoad alike into null, so callers
  // need a single test.
  return dynamic_cast<krv::elem::GenericLoad*>(element.getFirstPlugin(id));
}

// Reads the version and then the magic, in the order writeTrailer files them. A newer version is
// only reported and reading goes on; a wrong magic makes the result false, which both onLoad
// methods pass on.
bool readTrailer(krv::serialization::IInArchive& ar)
{
  unsigned int version = 0;
  ar & version;
  if (version > BEPlugin_ElementLoads2::kVersion) {
    const unsigned int current = BEPlugin_ElementLoads2::kVersion;
    KRV_REPORT_AT("version <= kVersion", kSource, __LINE__)
        .printValue(version, std::string("version"))
        .printValue(current, std::string("kVersion"))
        .debug("version mismatch");
  }
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(BEPlugin_ElementLoads2::kVersion),
                       L"VAVIDUREDI.RUR");
  unsigned int magic = 0;
  ar & magic;
  if (magic == BEPlugin_ElementLoads2::kMagic)
    return true;
  const unsigned int expected = BEPlugin_ElementLoads2::kMagic;
  KRV_REPORT_AT("magic == kMagic", kSource, __LINE__)
      .printValue(magic, std::string("magic"))
      .printValue(expected, std::string("kMagic"))
      .debug("filing error");
  return false;
}

// The last step of both archive onSave methods; its order has to stay that of readTrailer.
void writeTrailer(krv::serialization::IOutArchive& ar)
{
  ar & BEPlugin_ElementLoads2::kVersion & BEPlugin_ElementLoads2::kMagic;
}

}  // namespace

// ---- BEPlugin_ElementLoads1

BEPlugin_ElementLoads1::BEPlugin_ElementLoads1() = default;
BEPlugin_ElementLoads1::~BEPlugin_ElementLoads1() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_ElementLoads1::createPlugin()
{
  return boost::make_shared<BEPlugin_ElementLoads1>();
}

const std::string& BEPlugin_ElementLoads1::static_pluginId()
{
  // A function-local static is built on first use, so the id can be asked for even while other
  // static objects are being initialised.
  static const std::string id("krv.se.loads.1");
  return id;
}

const std::string& BEPlugin_ElementLoads1::pluginId() const { return static_pluginId(); }

void BEPlugin_ElementLoads1::add(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_ids.insert(id);
}

// Erasing by value does nothing for an id that is not in the set, so callers need not test first.
void BEPlugin_ElementLoads1::remove(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_ids.erase(id);
}

void BEPlugin_ElementLoads1::removeAll()
{
  assertWriteEnabled();
  m_ids.clear();
}

const BEPlugin_ElementLoads1::Ids& BEPlugin_ElementLoads1::ids() const
{
  // The result is a reference to the live set: a later add, remove or _read changes what the
  // caller sees through it.
  assertReadEnabled();
  return m_ids;
}

// Replaces the set by a count and that many hard pointer ids, the layout _write produces. When the
// filer fails, the ids read so far stay in the set and the error is returned.
Acad::ErrorStatus BEPlugin_ElementLoads1::_read(AcDbDwgFiler* pFiler)
{
  assertWriteEnabled();
  KRV_ASSERT_AT(pFiler, kSource, __LINE__).error("");
  if (!pFiler)
    return Acad::eNullPtr;
  m_ids.clear();
  Adesk::UInt32 count = 0;
  Acad::ErrorStatus es = pFiler->readUInt32(&count);
  if (es != Acad::eOk)
    return es;
  // Each id is one filer call: a damaged count ends at the record's end.
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcDbHardPointerId id;
    if ((es = pFiler->readHardPointerId(&id)) != Acad::eOk)
      return es;
    // Null ids are dropped but still counted by the loop: a count of 3 with one null id leaves at
    // most 2 entries.
    if (!id.isNull())
      m_ids.insert(id);
  }
  return Acad::eOk;
}

// The count goes first because _read needs it to know how many ids follow. The first filer error
// ends the writing.
Acad::ErrorStatus BEPlugin_ElementLoads1::_write(AcDbDwgFiler* pFiler) const
{
  assertReadEnabled();
  KRV_ASSERT_AT(pFiler, kSource, __LINE__).error("");
  if (!pFiler)
    return Acad::eNullPtr;
  Acad::ErrorStatus es = pFiler->writeUInt32(static_cast<Adesk::UInt32>(m_ids.size()));
  if (es != Acad::eOk)
    return es;
  for (const AcDbObjectId& id : m_ids)
    if ((es = pFiler->writeHardPointerId(id)) != Acad::eOk)
      return es;
  return Acad::eOk;
}

// Opens each load that still exists for write; the two true arguments ask for automatic undo
// recording and for the object to be marked as modified.
void BEPlugin_ElementLoads1::assertWriteEnabledForAll()
{
  KRV_VUVTransactionManager tm(workingDatabase());
  for (const AcDbObjectId& id : m_ids) {
    if (id.isNull() || id.isErased())
      continue;
    AcDbObject* object = nullptr;
    // The last two arguments leave erased objects closed and open loads on locked layers as well.
    if (tm->getObject(object, id, AcDb::kForWrite, false, true) == Acad::eOk && object)
      object->assertWriteEnabled(true, true);
  }
}

void BEPlugin_ElementLoads1::recordGraphicsModifiedForAll()
{
  KRV_VUVTransactionManager tm(workingDatabase());
  for (const AcDbObjectId& id : m_ids) {
    if (id.isNull() || id.isErased())
      continue;
    if (AcDbEntity* entity = krvGetEntity(tm, id, AcDb::kForWrite, false))
      entity->recordGraphicsModified(true);
  }
}

// The archive record holds the trailer alone; the ids travel through _read and _write.
bool BEPlugin_ElementLoads1::onSave(krv::serialization::IOutArchive& ar) const
{
  writeTrailer(ar);
  return true;
}

bool BEPlugin_ElementLoads1::onLoad(krv::serialization::IInArchive& ar, unsigned int)
{
  return readTrailer(ar);
}

// ---- BEPlugin_ElementLoads2

BEPlugin_ElementLoads2::BEPlugin_ElementLoads2() : Plugin_ConnectedElements(kOwning)
{
  setBehaviour(kEraseConnectedOnErase | kRefreshConnectedOnTransform);
}

BEPlugin_ElementLoads2::~BEPlugin_ElementLoads2() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_ElementLoads2::createPlugin()
{
  return boost::make_shared<BEPlugin_ElementLoads2>();
}

const std::string& BEPlugin_ElementLoads2::static_pluginId()
{
  static const std::string id("krv.se.loads.2");
  return id;
}

const std::string& BEPlugin_ElementLoads2::pluginId() const { return static_pluginId(); }

// The other set is only read, so clearing or removing it is left to the caller.
void BEPlugin_ElementLoads2::takeFrom(const BEPlugin_ElementLoads1& other)
{
  assertWriteEnabled();
  for (const AcDbObjectId& id : other.ids())
    insertConnected(id);
  // The old list of an area read from a file ends here: its ids are taken
  // where they now stand.
  takeConnected();
}

void BEPlugin_ElementLoads2::notifyOwnerChanged(BEBase& element)
{
  element.acdb_assertWriteEnabled();
  element.forEachPlugin<BEPlugin_ElementLoads2>(
      [](BEPlugin_ElementLoads2* plugin) { plugin->recordGraphicsModifiedForAll(); });
}

// The base part goes first and the trailer last, the order in which onLoad reads them. When the
// base part fails, no trailer is written.
bool BEPlugin_ElementLoads2::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!Plugin_ConnectedElements::onSave(ar))
    return false;
  writeTrailer(ar);
  return true;
}

bool BEPlugin_ElementLoads2::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  // The version argument serves the base part alone; the trailer brings its own.
  if (!Plugin_ConnectedElements::onLoad(ar, version))
    return false;
  return readTrailer(ar);
}

// Writes the loads as records numbered from 0, beside their number. Two point loads give the keys
// spt/loads/size, spt/loads/0 and spt/loads/1. Loads that are erased or cannot be opened are left
// out, so the size counts the records and not the connected ids.
bool BEPlugin_ElementLoads2::onSave(krv::KeyValueStorage& kv) const
{
  assertReadEnabled();
  KRV_VUVTransactionManager tm(workingDatabase());
  std::vector<krv::elem::LoadData> records;
  std::string prefix;
  for (const AcDbObjectId& id : *this) {
    // isEffectivelyErased also catches a load that is not erased itself but whose owner is.
    if (id.isNull() || id.isErased() || id.isEffectivelyErased())
      continue;
    krv::elem::ElementBase* element = openElement(tm, id, AcDb::kForRead);
    if (!element)
      continue;
    const auto* load = element->getPlugin<krv::elem::GenericLoad>();
    if (!load)
      continue;
    krv::elem::LoadData data;
    krv::elem::loadPluginToLoadData(*load, data);
    records.push_back(data);
    // The first load of a known kind sets the prefix for the whole set; an unknown kind leaves it
    // empty and the next load is asked.
    if (prefix.empty())
      prefix = elementLoadsPrefix(*load);
  }
  // The size is written for an empty set too, as 0 under plain loads/size, since no load has given
  // a prefix.
  kv.put(prefix + "loads/size", static_cast<int>(records.size()));
  for (std::size_t i = 0; i < records.size(); ++i)
    kv.put(prefix + "loads/" + std::to_string(i), records[i]);
  return true;
}

// Nothing is taken back from the key/value form, and the call still reports success.
bool BEPlugin_ElementLoads2::onLoad(const krv::KeyValueStorage&) { return true; }

// Has the connected loads rebuild their display geometry when one of the two lowest flag bits is
// set: flags of 4 return at once, flags of 6 go on because bit 2 is set.
void BEPlugin_ElementLoads2::onOwnerChanged(krv::elem::ElementBase&, unsigned int changeFlags)
{
  if ((changeFlags & 3u) == 0)
    return;
  assertWriteEnabled();
  KRV_VUVTransactionManager tm(workingDatabase());
  for (auto it = begin(); it != end(); ++it) {
    // A bad id is reported and passed over, so that it does not keep the other loads from being
    // refreshed.
    if (!(!it->isNull() && it->isValid())) {
      KRV_ASSERT_AT(!it->isNull() && it->isValid(), kSource, __LINE__).error("");
      continue;
    }
    krv::elem::ElementBase* element = openElement(tm, *it, AcDb::kForWrite);
    if (!element)
      continue;
    auto* load = element->getPlugin<krv::elem::GenericLoad>();
    KRV_ASSERT_AT(load, kSource, __LINE__).error("");
    if (load)
      load->onUpdateVisualisationGeometry();
  }
}

// Lays out the column for a text height c of half textSize4. With textSize4 = 2, x = (1,0,0) and z
// = (0,0,1), c is 1 and y is (0,-1,0); the first anchor is then the origin plus (2,-4.5,0) and
// each further line lies 1.5 lower.
BEPlugin_ElementLoads2::TextColumn BEPlugin_ElementLoads2::textColumn(const boost::optional<AcGePoint3d>& origin,
                                                                      const AcGeVector3d& x,
                                                                      const AcGeVector3d& areaNormal,
                                                                      const AcGeVector3d& viewDir, double textSize4)
{
  // A missing origin is reported, and the column then starts at the world origin.
  if (!origin)
    KRV_REPORT_AT("0", kSource, __LINE__).error("");
  const AcGePoint3d o = origin ? *origin : AcGePoint3d::kOrigin;
  AcGeVector3d z = -areaNormal;
  if (z.isZeroLength())
    z = AcGeVector3d::kZAxis;
  // The normal is turned so that it never points against viewDir.
  if (z.dotProduct(viewDir) < 0.0)
    z = -z;
  const double c = textSize4 * 0.5;
  // y is derived after the normal has been turned, so a flipped normal also reverses the way the
  // lines run.
  const AcGeVector3d y = x.crossProduct(z).normal();
  TextColumn column;
  column.firstAnchor = o + (4.0 * c + c / 2.0) * y + 2.0 * c * x;
  column.direction = x;
  column.normal = z;
  column.down = (c + c / 2.0) * y;
  column.textSize = c;
  return column;
}

// Works in two passes: placeAreaLoadTexts chooses the places, then the loop opens each of those
// loads again and stores its place in it. Other owners than areas are left alone.
void BEPlugin_ElementLoads2::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  const auto* area = dynamic_cast<const KRV_BEArea*>(owner());
  if (!area || system.visSettings().isOff(115))
    return;
  // The area's loads write their texts in a column beside its origin.
  const TextColumn column =
      textColumn(area->getCSOrigin(), area->localX(), area->normal(), draw.viewDir(), system.visSettings().getSize(4));
  const AcDbObjectId areaId = area->objectId();
  const std::vector<TextPlacement> placements = placeAreaLoadTexts(column, areaId);
  // The area's own database is used and not the working one, so the loads are looked up where the
  // area stands.
  KRV_VUVTransactionManager tm(areaId.database());
  for (const TextPlacement& placement : placements) {
    krv::elem::ElementBase* element = openElement(tm, placement.load, AcDb::kForWrite);
    auto* load = element ? dynamic_cast<krv::elem::FreeAreaLoad*>(freeLoadOf(*element, kFreeAreaLoadId)) : nullptr;
    if (!load)
      continue;
    krv::elem::FreeAreaLoad::DrawAsTextData data;
    data.position = placement.position;
    data.direction = column.direction;
    data.normal = column.normal;
    data.textSize = column.textSize;
    data.attachment = 1;
    load->setDrawAsTextData(data);
  }
}

// Gives a place to each area load that refers to this area. A skipped load uses up no place: with
// A, B and C in the set and B belonging to another element, A gets the first anchor and C the one
// directly below it.
std::vector<BEPlugin_ElementLoads2::TextPlacement> BEPlugin_ElementLoads2::placeAreaLoadTexts(
    const TextColumn& column, const AcDbObjectId& areaId) const
{
  std::vector<TextPlacement> placements;
  KRV_VUVTransactionManager tm(areaId.database());
  AcGePoint3d anchor = column.firstAnchor;
  for (const AcDbObjectId& id : *this) {
    if (id.isNull() || id.isErased())
      continue;
    krv::elem::ElementBase* element = openElement(tm, id, AcDb::kForWrite);
    if (!element)
      continue;
    const krv::elem::GenericLoad* load = freeLoadOf(*element, kFreeAreaLoadId);
    if (!load || load->getElement() != areaId)
      continue;
    placements.push_back({id, anchor});
    anchor += column.down;
  }
  return placements;
}

// An empty result means a kind of load without a prefix; onSave takes it as no prefix found yet.
std::string elementLoadsPrefix(const krv::elem::GenericLoad& load)
{
  const std::string& id = load.pluginId();
  if (id == kFreePointLoadId)
    return "spt/";
  if (id == kFreeLineLoadId)
    return "sln/";
  if (id == kFreeAreaLoadId)
    return "sar/";
  return std::string();
}

}  // namespace be

namespace elem {

namespace {
// Shared by both conversions, so that a name stored by one is found by the other.
constexpr unsigned int kLoadNameProperty = 30001;
}

// Applies a record to an existing load. The distribution is set before the vertices are fetched,
// so the record's values are written last. The load needs a vertex for each value the record
// holds, as at() throws std::out_of_range for a missing one.
void loadData2LoadPlugin(const LoadData& data, GenericLoad& load)
{
  load.setLoadCases(data.loadCases);
  load.setType(data.type);
  load.setClass(static_cast<LOAD_KIND>(data.kind));
  // An empty name removes the property; loadPluginToLoadData reads a missing property back as an
  // empty name.
  if (!data.name.empty())
    load.setProperties().setValue<std::wstring>(kLoadNameProperty, data.name);
  else
    load.setProperties().remove(kLoadNameProperty);

  if (auto* line = dynamic_cast<FreeLineLoad*>(&load)) {
    KRV_ASSERT_AT(data.distribution && data.distributionCurve, kSource, __LINE__).error("");
    if (data.distribution)
      line->setLineLoadDistribution(static_cast<LineLoadDistribution>(*data.distribution));
    if (data.distributionCurve)
      line->setPredefDistributionCurve(*data.distributionCurve);
  } else if (auto* area = dynamic_cast<FreeAreaLoad*>(&load)) {
    KRV_ASSERT_AT(data.distribution, kSource, __LINE__).error("");
    if (data.distribution)
      area->setAreaLoadDistribution(static_cast<AreaLoadDistribution>(*data.distribution));
  }

  // This is a copy, so the changes reach the load only through setVertices below.
  GenericLoad::Vertices vertices = load.getVertices();
  KRV_ASSERT_AT(!vertices.empty(), kSource, __LINE__).error("");
  vertices.at(0).value = data.value1;
  if (data.value2)
    vertices.at(1).value = *data.value2;
  if (data.value3)
    vertices.at(2).value = *data.value3;
  if (data.geometryParameters) {
    KRV_ASSERT_AT(vertices.size() >= 1, kSource, __LINE__).error("");
    // The positions go to the two end vertices; with three vertices the middle one keeps its
    // param.
    vertices.at(0).param = data.geometryParameters->first;
    vertices.back().param = data.geometryParameters->second;
  }
  load.setVertices(vertices);
  load.onUpdateVisualisationGeometry();
}

// Fields that do not apply to the load are not reset, so the caller should pass a fresh record, as
// onSave does.
void loadPluginToLoadData(const GenericLoad& load, LoadData& data)
{
  data.name = load.getProperties().getValueNotThrow<std::wstring>(kLoadNameProperty).value_or(std::wstring());
  data.kind = load.getClass();
  data.type = load.getType();
  data.loadCases = load.getLoadCases();
  const GenericLoad::Vertices& vertices = load.getVertices();
  if (const auto* line = dynamic_cast<const FreeLineLoad*>(&load)) {
    data.distribution = static_cast<int>(line->getLineLoadDistribution());
    data.distributionCurve = line->getPredefDistributionCurve();
    // Only a line load with exactly two vertices has its start and end positions recorded.
    if (vertices.size() == 2) {
      EditTwoVerticesData positions;
      positions.first = vertices.front().param;
      positions.second = vertices.back().param;
      data.geometryParameters = positions;
    }
  } else if (const auto* area = dynamic_cast<const FreeAreaLoad*>(&load)) {
    data.distribution = static_cast<int>(area->getAreaLoadDistribution());
  }
  // A load without vertices makes at() throw std::out_of_range.
  data.value1 = vertices.at(0).value;
  if (vertices.size() > 1)
    data.value2 = vertices[1].value;
  if (vertices.size() > 2)
    data.value3 = vertices[2].value;
}

}  // namespace elem
}  // namespace krv
