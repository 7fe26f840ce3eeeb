// Geometry links: attaching line ends and points to a source point, passing
// the source point's changes on, grip filters, erase clean-up, the tie drawn
// from the source point and the records.
#include "beGeometryLink.h"
#include "base/assertSources.h"

#include "beBase.h"
#include "beCurve.h"
#include "bePluginGeneral.h"
#include "bePoint.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "SmartAssert.h"
#include "doc/doc.h"
#include "krv_draw.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"
#include "usesystem.h"
#include "visualization_settings.h"

#include "db/dbhostapp.h"

#include <exception>
#include <vector>
#include <boost/make_shared.hpp>

namespace {
constexpr const char* kSource = krv::be::source::kGeometryLink;
}  // namespace

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration slnRegistration("krv.geometry_link.sln_on_spt.1",
                                                           &GeometryLink_SLN_on_SPT::createPlugin);
const krv::elem::PluginCreatorRegistration sptRegistration("krv.geometry_link.spt_on_spt.1",
                                                           &GeometryLink_SPT_on_SPT::createPlugin);
const krv::elem::PluginCreatorRegistration linksRegistration("krv.geometry_links.1",
                                                             &Plugin_GeometryLinks::createPlugin);

// A bit in the flags given to onOwnerChanged(), not a plain value: flags of 6 contain it, flags of
// 5 do not.
const unsigned int kChangeFollows = 2;

void raise(const char* expression, int line)
{
  KRV_REPORT_AT(expression, kSource, line);
}

void raiseDebug(const char* expression, const char* message, int line)
{
  KRV_REPORT_AT(expression, kSource, line).debug(message);
}

// The version of a block: a newer one is reported and read all the same.
unsigned int readVersion(krv::serialization::IInArchive& ar, int line)
{
  // The callers here go on without using the result. The call still matters, because it moves the
  // archive past the version word.
  unsigned int version = 0;
  ar & version;
  if (version > GeometryLinkTargetBase::kVersion)
    KRV_REPORT_AT("version <= kVersion", kSource, line)
        .printValue(version, std::string("version"))
        .printValue(GeometryLinkTargetBase::kVersion, std::string("kVersion"))
        .debug("version mismatch");
  krv_warnOnNewVersion(static_cast<int>(version), 1, L"VAVIDUREDI.RUR");
  return version;
}

// Here a mismatch returns false, and the callers pass that on as the result of loading the block.
// The line is the caller's, so the report shows which block failed.
bool readMagic(krv::serialization::IInArchive& ar, int line)
{
  unsigned int magic = 0;
  ar & magic;
  if (magic == GeometryLinkTargetBase::kMagic)
    return true;
  KRV_REPORT_AT("magic == kMagic", kSource, line)
      .printValue(magic, std::string("magic"))
      .printValue(GeometryLinkTargetBase::kMagic, std::string("kMagic"))
      .debug("filing error");
  return false;
}

// The plugin of `owner` at address `plugin`, when the owner still holds it.
template <class T>
const T* heldPlugin(const krv::elem::ElementBase& owner, const T* plugin)
{
  // The given pointer is compared but not dereferenced, so it may belong to a plugin that the
  // owner has already dropped; the result is then null.
  const T* found = nullptr;
  owner.forEachPlugin<T>([&](const T* p) {
    if (p == plugin)
      found = p;
  });
  return found;
}

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

// ---- GeometryLinkTargetBase ------------------------------------------------

GeometryLinkTargetBase::~GeometryLinkTargetBase() = default;

// A missing property and a stored null id both come back as null. Code that has to tell them apart
// reads the property with getValueNotThrow().
AcDbObjectId GeometryLinkTargetBase::sourcePoint() const
{
  return getProperties().getValue<AcDbObjectId>(PropId_GeometryLinkSource, AcDbObjectId::kNull);
}

// Takes the erased owner off the lists kept at its source point. Otherwise the point would go on
// trying to notify an element that is gone.
void GeometryLinkTargetBase::onErase(bool erasing)
{
  assertWriteEnabled();
  // With erasing false, as when an erase is undone, nothing is done: this method does not enter
  // the owner in the lists again.
  if (!erasing || !owner())
    return;
  const boost::optional<AcDbObjectId> source = getProperties().getValueNotThrow<AcDbObjectId>(PropId_GeometryLinkSource);
  if (!source || source->isNull() || !source->isValid())
    return;
  // If the source point cannot be opened, the exception ends the clean-up here and the erase
  // itself goes on undisturbed.
  try {
    KRV_VUVTransactionManager tm(workingDatabase());
    // Opened for write, because the lists held by the source point's plugins are about to change.
    BEBase* element = krvGetObject<BEBase>(tm, *source, AcDb::kForWrite);
    if (!element)
      return;
    const AcDbObjectId self = owner()->acdb_id();
    element->forEachPlugin<krv::elem::Plugin_ConnectedElements>(
        [&](krv::elem::Plugin_ConnectedElements* connected) { connected->remove(self); });
  } catch (const std::exception&) {
  }
}

bool GeometryLinkTargetBase::onSave(krv::serialization::IOutArchive& ar) const
{
  // The base block carries no data, just version and magic. The link type follows in a block of
  // its own, written by saveLinkType().
  ar & kVersion & kMagic;
  return true;
}

bool GeometryLinkTargetBase::onLoad(krv::serialization::IInArchive& ar, unsigned int)
{
  readVersion(ar, __LINE__);
  return readMagic(ar, __LINE__);
}

void GeometryLinkTargetBase::saveLinkType(krv::serialization::IOutArchive& ar, unsigned int type)
{
  ar & kVersion & type & kMagic;
}

// type is filled in before the magic number is checked, so the caller has a value even when false
// is returned.
bool GeometryLinkTargetBase::loadLinkType(krv::serialization::IInArchive& ar, unsigned int& type)
{
  readVersion(ar, __LINE__);
  ar & type;
  return readMagic(ar, __LINE__);
}

// ---- GeometryLink_SLN_on_SPT -----------------------------------------------

GeometryLink_SLN_on_SPT::GeometryLink_SLN_on_SPT() = default;
GeometryLink_SLN_on_SPT::~GeometryLink_SLN_on_SPT() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> GeometryLink_SLN_on_SPT::createPlugin()
{
  return boost::make_shared<GeometryLink_SLN_on_SPT>();
}

const std::string& GeometryLink_SLN_on_SPT::static_pluginId()
{
  static const std::string id("krv.geometry_link.sln_on_spt.1");
  return id;
}

const std::string& GeometryLink_SLN_on_SPT::pluginId() const { return static_pluginId(); }

// Attaches one end of a line to a source point. A link with the same end and the same source is
// not added twice, but start and end may both hang on one point through two separate links.
void GeometryLink_SLN_on_SPT::addTo(BEBase& line, LinkType type, const AcDbObjectId& sourcePoint)
{
  bool found = false;
  line.forEachPlugin<GeometryLink_SLN_on_SPT>([&](GeometryLink_SLN_on_SPT* link) {
    if (!found && link->m_type == type && link->sourcePoint() == sourcePoint)
      found = true;
  });
  if (found)
    return;
  const auto created = createPlugin();
  // The plugin is attached before its type and source are set. The grip filter installed by
  // onAttached() therefore reads m_type when it is asked, not when it is created.
  line.addPlugin(created);
  auto* link = dynamic_cast<GeometryLink_SLN_on_SPT*>(created.get());
  // If the line did not take the plugin over, nothing is written into it.
  if (!link || link->owner() != &line) {
    raise("link", __LINE__);
    return;
  }
  link->setLinkType(type);
  link->setProperties().setValue<AcDbObjectId>(PropId_GeometryLinkSource, sourcePoint);
}

GeometryLink_SLN_on_SPT::LinkType GeometryLink_SLN_on_SPT::linkType() const
{
  assertReadEnabled();
  return m_type;
}

void GeometryLink_SLN_on_SPT::setLinkType(LinkType type)
{
  assertWriteEnabled();
  m_type = type;
}

// Moves the linked end of the owner's line to the changed point.
// Plugin_GeometryLinks::onOwnerChanged() calls this for every link of an attached element, so
// links to other points receive the call as well and must turn it away.
void GeometryLink_SLN_on_SPT::onLinkedObjectHasChanged(krv::elem::ElementBase& linkedElement)
{
  assertWriteEnabled();
  const auto* point = dynamic_cast<const KRV_BEPoint*>(&linkedElement);
  if (!point) {
    raise("linkedElem", __LINE__);
    return;
  }
  auto* line = dynamic_cast<KRV_BECurve*>(owner());
  if (!line) {
    raise("ownerElem", __LINE__);
    return;
  }
  // The end branch below uses the segment count minus one as an index, which needs at least one
  // segment.
  if (line->empty()) {
    raise("!ownerElem->empty()", __LINE__);
    return;
  }
  const boost::optional<AcDbObjectId> source = getProperties().getValueNotThrow<AcDbObjectId>(PropId_GeometryLinkSource);
  if (!source) {
    raise("source1", __LINE__);
    return;
  }
  // The change came from a point that this link does not follow, which is normal for a line tied
  // to two points.
  if (*source != point->objectId())
    return;
  // Stations are passed on only if point and line both refer to an axis. In any other combination
  // the position itself is copied.
  const bool byStation =
      point->getReferenceMode() == KRV_BEPoint::REF_AXIS && line->getReferenceMode() == KRV_BECurve::REF_AXIS;
  switch (m_type) {
  case kStart:
    if (byStation)
      line->setRefParameter1(point->getRefStation());
    else
      line->getSegmentAtForWrite(0)->setStartPoint(point->getPosition());
    break;
  // The end belongs to the last segment: a line of four segments changes segment 3, while the
  // start branch changes segment 0.
  case kEnd:
    if (byStation)
      line->setRefParameter2(point->getRefStation());
    else
      line->getSegmentAtForWrite(line->getSegmentCount() - 1)->setEndPoint(point->getPosition());
    break;
  default:
    return;
  }
  // Reached only after an end was set; an unknown link type has already returned.
  krv::MovedElements::instance(line->database()).add(line->objectId(), line->isA());
}

void GeometryLink_SLN_on_SPT::onAttached()
{
  krv::elem::ElementBase* element = owner();
  if (!element)
    return;
  const GeometryLink_SLN_on_SPT* self = this;
  // The filter outlives no plugin: it asks the owner whether it still
  // holds this one before using it.
  element->addGripFilter([element, self](const AcGePoint3d& p) {
    const GeometryLink_SLN_on_SPT* link = heldPlugin(*element, self);
    // Once the link is gone the filter answers true for every point and so stops restricting
    // grips. It remains on the element, as nothing here removes it.
    return !link || link->filterGrip(p);
  });
}

// Answers false for a point lying on the linked end, within the system's point size, and true
// elsewhere. With a point size of 0.5, a point 0.3 or exactly 0.5 from the start gives false for a
// start link, and one at 0.8 gives true.
bool GeometryLink_SLN_on_SPT::filterGrip(const AcGePoint3d& p) const
{
  const auto* line = dynamic_cast<const KRV_BECurve*>(owner());
  if (!line || line->empty())
    return true;
  const krv::UseSystem system(line);
  // Without a system there is no point size to compare with, and the point is turned down.
  if (system.empty())
    return false;
  switch (m_type) {
  case kStart:
    return p.distanceTo(line->startPoint()) > system->pointSize();
  case kEnd:
    return p.distanceTo(line->endPoint()) > system->pointSize();
  default:
    return true;
  }
}

void GeometryLink_SLN_on_SPT::onAppendElementInfo(krv::ElementInfoContext& ctx) const
{
  if (ctx.m_brief)
    return;
  const boost::optional<AcDbObjectId> source = getProperties().getValueNotThrow<AcDbObjectId>(PropId_GeometryLinkSource);
  if (!source || source->isNull() || !source->isValid())
    return;
  try {
    KRV_VUVTransactionManager tm(workingDatabase());
    const BEBase* element = krvGetObject<BEBase>(tm, *source, AcDb::kForRead);
    if (!element)
      return;
    const auto* general = element->getPlugin<BEPlugin_General>();
    // A source point without the general plugin is listed with number 0. If the point cannot be
    // opened, the line is left out altogether.
    ctx.m_stream << L"  linked to SPT " << (general ? general->getNumber() : 0u) << L"\n";
  } catch (const std::exception&) {
  }
}

bool GeometryLink_SLN_on_SPT::onSave(krv::serialization::IOutArchive& ar) const
{
  GeometryLinkTargetBase::onSave(ar);
  saveLinkType(ar, m_type);
  return true;
}

// Reads the two blocks in the order onSave() wrote them; the link-type block supplies the result.
// A number that is neither kStart nor kEnd is kept as it is and falls into the default branches,
// where it moves no end.
bool GeometryLink_SLN_on_SPT::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  GeometryLinkTargetBase::onLoad(ar, version);
  unsigned int type = 0;
  const bool ok = loadLinkType(ar, type);
  m_type = static_cast<LinkType>(type);
  return ok;
}

// ---- GeometryLink_SPT_on_SPT -----------------------------------------------

GeometryLink_SPT_on_SPT::GeometryLink_SPT_on_SPT() = default;
GeometryLink_SPT_on_SPT::~GeometryLink_SPT_on_SPT() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> GeometryLink_SPT_on_SPT::createPlugin()
{
  return boost::make_shared<GeometryLink_SPT_on_SPT>();
}

const std::string& GeometryLink_SPT_on_SPT::static_pluginId()
{
  static const std::string id("krv.geometry_link.spt_on_spt.1");
  return id;
}

const std::string& GeometryLink_SPT_on_SPT::pluginId() const { return static_pluginId(); }

// Ties a point to a source point at a fixed offset. A point holds at most one link per source made
// this way: a second call with the same source and another delta returns early and the first
// offset stays.
void GeometryLink_SPT_on_SPT::addFixedLinkTo(BEBase& point, const AcDbObjectId& sourcePoint,
                                             const AcGeVector3d& delta)
{
  bool found = false;
  point.forEachPlugin<GeometryLink_SPT_on_SPT>([&](GeometryLink_SPT_on_SPT* link) {
    if (link->sourcePoint() == sourcePoint)
      found = true;
  });
  if (found)
    return;
  const auto created = createPlugin();
  point.addPlugin(created);
  auto* link = dynamic_cast<GeometryLink_SPT_on_SPT*>(created.get());
  if (!link || link->owner() != &point) {
    raise("link", __LINE__);
    return;
  }
  link->setLinkType(kFixed);
  link->setProperties().setValue<AcDbObjectId>(PropId_GeometryLinkSource, sourcePoint);
  link->setProperties().setValue<AcGeVector3d>(PropId_GeometryLinkOffset, delta);
}

GeometryLink_SPT_on_SPT::LinkType GeometryLink_SPT_on_SPT::linkType() const
{
  assertReadEnabled();
  return m_type;
}

void GeometryLink_SPT_on_SPT::setLinkType(LinkType type)
{
  assertWriteEnabled();
  m_type = type;
}

// Keeps the owner at its stored offset from the source point. Links of another type or to another
// source return quietly, and so does a link without a source, because the null id matches no
// stored point.
void GeometryLink_SPT_on_SPT::onLinkedObjectHasChanged(krv::elem::ElementBase& linkedElement)
{
  assertWriteEnabled();
  const auto* source = dynamic_cast<const KRV_BEPoint*>(&linkedElement);
  if (!source) {
    raise("linkedElem", __LINE__);
    return;
  }
  auto* point = dynamic_cast<KRV_BEPoint*>(owner());
  if (!point) {
    raise("ownerElem", __LINE__);
    return;
  }
  if (m_type != kFixed || sourcePoint() != source->objectId())
    return;
  const boost::optional<AcGeVector3d> delta = getProperties().getValueNotThrow<AcGeVector3d>(PropId_GeometryLinkOffset);
  // An offset that is missing is reported and the point stays where it is, rather than being moved
  // onto the source.
  if (!delta) {
    raiseDebug("delta", "geometry link data invalid", __LINE__);
    return;
  }
  // The offset runs from source to owner: a source at (1, 2, 0) with an offset of (0, 0, 3) puts
  // the point at (1, 2, 3).
  point->setPosition(source->getPosition() + *delta);
}

void GeometryLink_SPT_on_SPT::onAttached()
{
  krv::elem::ElementBase* element = owner();
  if (!element)
    return;
  const GeometryLink_SPT_on_SPT* self = this;
  // Built like the filter of the line link, including the check that the plugin is still held.
  element->addGripFilter([element, self](const AcGePoint3d& p) {
    const GeometryLink_SPT_on_SPT* link = heldPlugin(*element, self);
    return !link || link->filterGrip(p);
  });
}

// A fixed link restricts no grips, so the filter installed above lets every point through.
bool GeometryLink_SPT_on_SPT::filterGrip(const AcGePoint3d&) const { return true; }

// Draws the tie from the source point to the owner. A source property that is missing counts as
// damaged data and is reported; a null or invalid id just means there is no tie to draw.
void GeometryLink_SPT_on_SPT::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  const auto* point = dynamic_cast<const KRV_BEPoint*>(owner());
  if (!point) {
    raise("ownerElem", __LINE__);
    return;
  }
  if (m_type != kFixed)
    return;
  const boost::optional<AcDbObjectId> sourceId = getProperties().getValueNotThrow<AcDbObjectId>(PropId_GeometryLinkSource);
  if (!sourceId) {
    raiseDebug("sourceId", "geometry link data invalid", __LINE__);
    return;
  }
  if (sourceId->isNull() || !sourceId->isValid())
    return;
  // Declared outside the try block, so that just the coordinates leave the transaction and the
  // source point is not used after it has ended.
  AcGePoint3d from;
  try {
    KRV_VUVTransactionManager tm(workingDatabase());
    const KRV_BEPoint* source = krvGetObject<KRV_BEPoint>(tm, *sourceId, AcDb::kForRead);
    if (!source) {
      raiseDebug("sourceElem", "geometry link data invalid", __LINE__);
      return;
    }
    from = source->getPosition();
  } catch (const std::exception&) {
    raiseDebug("sourceElem", "geometry link data invalid", __LINE__);
    return;
  }
  draw.color(krv::Colours::Red);
  // The scale follows the system's units: if fromZtb(1.0) yields 100, it is 0.02 * 100 = 2.
  // Colour, scale and line type have to be set before the line is drawn.
  draw.subEntityTraits().setLineTypeScale(0.02 * system.converter().fromZtb(1.0));
  draw.lineType(L"STRICHPUNKT");
  draw.line(from, point->getPosition());
}

void GeometryLink_SPT_on_SPT::onAppendElementInfo(krv::ElementInfoContext& ctx) const
{
  if (!ctx.m_brief)
    ctx.m_stream << L"  linked to SPT\n";
}

bool GeometryLink_SPT_on_SPT::onSave(krv::serialization::IOutArchive& ar) const
{
  GeometryLinkTargetBase::onSave(ar);
  saveLinkType(ar, m_type);
  return true;
}

bool GeometryLink_SPT_on_SPT::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  GeometryLinkTargetBase::onLoad(ar, version);
  unsigned int type = 0;
  const bool ok = loadLinkType(ar, type);
  m_type = static_cast<LinkType>(type);
  return ok;
}

// ---- Plugin_GeometryLinks --------------------------------------------------

Plugin_GeometryLinks::Plugin_GeometryLinks() : Plugin_ConnectedElements(kOwning) {}
Plugin_GeometryLinks::~Plugin_GeometryLinks() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> Plugin_GeometryLinks::createPlugin()
{
  return boost::make_shared<Plugin_GeometryLinks>();
}

const std::string& Plugin_GeometryLinks::static_pluginId()
{
  static const std::string id("krv.geometry_links.1");
  return id;
}

const std::string& Plugin_GeometryLinks::pluginId() const { return static_pluginId(); }

// The source point's side of the links. When the point changes, every attached element is opened
// for write and each of its geometry links is told, which then moves its own owner.
void Plugin_GeometryLinks::onOwnerChanged(krv::elem::ElementBase& owner, unsigned int flags)
{
  if (!(flags & kChangeFollows))
    return;
  KRV_VUVTransactionManager tm(workingDatabase());
  // Walks a copy of the ids, so a callback that changes the list does not invalidate the loop.
  const std::vector<AcDbObjectId> attached(begin(), end());
  for (const AcDbObjectId& id : attached) {
    // A bad entry is reported and skipped, so the remaining elements still follow the point. The
    // same goes for an element that cannot be opened.
    if (id.isNull()) {
      raiseDebug("*it", "reference to linked object is invalid (null)", __LINE__);
      continue;
    }
    krv::elem::ElementBase* other = nullptr;
    try {
      other = krvGetObject<krv::elem::ElementBase>(tm, id, AcDb::kForWrite);
    } catch (const std::exception&) {
      other = nullptr;
    }
    if (!other) {
      raise("other", __LINE__);
      continue;
    }
    // All links of the element are called and each compares its stored source with this owner. A
    // line tied to the point at both ends gets two calls, one for each end.
    other->forEachPlugin<GeometryLinkTargetBase>(
        [&](GeometryLinkTargetBase* link) { link->onLinkedObjectHasChanged(owner); });
  }
}

bool Plugin_GeometryLinks::onSave(krv::serialization::IOutArchive& ar) const
{
  // The list of ids goes first and this class's version and magic close the record, so onLoad()
  // has to read the list before it can check them.
  Plugin_ConnectedElements::onSave(ar);
  ar & kVersion & kMagic;
  return true;
}

bool Plugin_GeometryLinks::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  // A list that could not be read leaves nothing sound behind it.
  if (!Plugin_ConnectedElements::onLoad(ar, version))
    return false;
  readVersion(ar, __LINE__);
  return readMagic(ar, __LINE__);
}

}  // namespace be
}  // namespace krv
