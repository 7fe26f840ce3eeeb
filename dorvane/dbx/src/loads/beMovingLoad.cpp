// Moving loads: the stations along the line, the copies of the source
// loads made at each, their texts, the record of both plugins and the
// source's notification of the lines that move it.
#include "beMovingLoad.h"
#include "base/assertSources.h"
#include "beArea.h"
#include "beCurve.h"
#include "beLayers.h"
#include "bePoint.h"
#include "freeAreaLoad.h"
#include "freeLineLoad.h"
#include "freePointLoad.h"
#include "openElement.h"

#include "ElementLog.h"
#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "SmartAssert.h"
#include "areaplugins/pluginRecordChecks.h"
#include "doc.h"
#include "geomUtils.h"
#include "krv_draw.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"
#include "usesystem.h"

#include "db/dbhostapp.h"
#include "gi/gidraw.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <boost/make_shared.hpp>

namespace {
// Shows loads moving along a line by copying the source loads to stations of that line.
// calculateLoads turns the line's length into stations, makes and places the copies with shifted
// load cases, and keeps them with their text positions for onWorldDraw. The source plugin sits as
// a reactor on a source element: when that element is modified or erased, it passes its connected
// lines to MovedElements, and on erasing it also takes the element out of the lines' connected
// sets.
constexpr const char* kSource = krv::be::source::kMovingLoad;
}  // namespace

namespace krv {

namespace {

const krv::elem::PluginCreatorRegistration registerMovingLoad("krv.se.movingload.1",
                                                              &BEPlugin_MovingLoad::createPlugin);
const krv::elem::PluginCreatorRegistration registerMovingLoadSource("krv.se.movingloadsource.1",
                                                                    &BEPlugin_MovingLoadSource::createPlugin);

constexpr unsigned int kTextSizeIndex = 4;
constexpr unsigned int kTextColourIndex = 151;

// Callers pass their own __LINE__, so the report names the place of the failed check and not this
// function.
void raise(const char* expression, int line) { KRV_REPORT_AT(expression, kSource, line); }

// The distances at the curve's ends; a failed query leaves the rest at 0.
void endDistances(const AcDbCurve& curve, double& ds, double& de)
{
  ds = de = 0.0;
  double start = 0.0, end = 0.0;
  if (curve.getStartParam(start) != Acad::eOk || curve.getEndParam(end) != Acad::eOk ||
      curve.getDistAtParam(start, ds) != Acad::eOk)
    return;
  curve.getDistAtParam(end, de);
}

// The point at the fraction S of the curve's length, with S held within 0 and 1. On a curve
// running from distance 2 to 10, S = 0.25 gives the point at distance 4. When no parameter is
// found for the distance, the origin is returned.
AcGePoint3d pointAtS(const AcDbCurve& curve, double S)
{
  double ds = 0.0, de = 0.0;
  endDistances(curve, ds, de);
  S = std::min(1.0, std::max(0.0, S));
  AcGePoint3d p;
  double param = 0.0;
  if (curve.getParamAtDist(ds + (de - ds) * S, param) == Acad::eOk)
    curve.getPointAtParam(param, p);
  return p;
}

// The difference is taken because the distance at the start need not be 0. A curve whose end
// parameters cannot be read has length 0.
double lineLength(const AcDbCurve& curve)
{
  double ds = 0.0, de = 0.0;
  endDistances(curve, ds, de);
  return std::fabs(de - ds);
}

// An object that is not in a database yet falls back on the working one.
AcDbDatabase* databaseOf(const AcDbObject& object)
{
  return object.database() ? object.database() : acdbHostApplicationServices()->workingDatabase();
}

// The copy of a source element carrying a free load of the same kind, with
// the source's geometry; null for another kind of load.
be::BEBase* copyOfSource(const be::BEBase& source, const krv::elem::FreeLoadBase& load)
{
  // The copy is returned as a raw pointer that the caller owns; calculateLoads puts it into a
  // shared_ptr at once.
  if (dynamic_cast<const krv::elem::FreePointLoad*>(&load)) {
    auto* point = new be::KRV_BEPoint;
    // The test keeps a point that already has a free point load from getting a second one.
    if (!point->getPlugin<krv::elem::FreePointLoad>())
      point->addPlugin(krv::elem::FreePointLoad::createPlugin());
    // When the source is of another class, this is reported and the copy is still returned, with
    // the geometry it was constructed with. Lines and areas below are treated alike.
    if (const auto* from = dynamic_cast<const be::KRV_BEPoint*>(&source))
      point->setPosition(from->getPosition());
    else
      raise("srcPt", __LINE__);
    return point;
  }
  if (dynamic_cast<const krv::elem::FreeLineLoad*>(&load)) {
    auto* line = new be::KRV_BECurve;
    line->addPlugin(krv::elem::FreeLineLoad::createPlugin());
    if (const auto* from = dynamic_cast<const be::KRV_BECurve*>(&source))
      from->copyGeometryTo(*line);
    else
      raise("srcCrv", __LINE__);
    return line;
  }
  if (dynamic_cast<const krv::elem::FreeAreaLoad*>(&load)) {
    auto* area = new be::KRV_BEArea;
    area->addPlugin(krv::elem::FreeAreaLoad::createPlugin());
    if (const auto* from = dynamic_cast<const be::KRV_BEArea*>(&source))
      from->copyGeometryTo(*area);
    else
      raise("srcCrv", __LINE__);
    return area;
  }
  return nullptr;
}

// The source load's settings on the copy's load, with the copy's cases.
void copyLoadSettings(const krv::elem::FreeLoadBase& src, krv::elem::FreeLoadBase& nl,
                      const std::set<unsigned int>& cases)
{
  // The distribution first, so that the vertices keep their own values.
  if (auto* line = dynamic_cast<krv::elem::FreeLineLoad*>(&nl)) {
    if (const auto* from = dynamic_cast<const krv::elem::FreeLineLoad*>(&src)) {
      line->setLineLoadDistribution(from->getLineLoadDistribution());
      line->setPredefDistributionCurve(from->getPredefDistributionCurve());
    } else {
      raise("sourcePlugin", __LINE__);
    }
  } else if (auto* area = dynamic_cast<krv::elem::FreeAreaLoad*>(&nl)) {
    if (const auto* from = dynamic_cast<const krv::elem::FreeAreaLoad*>(&src))
      area->setAreaLoadDistribution(from->getAreaLoadDistribution());
    else
      raise("sourcePlugin", __LINE__);
  }
  nl.setVertices(src.getVertices());
  nl.setLoadCases(cases);
  nl.setType(src.getType());
  nl.setCategory(src.getCategory());
  nl.setDistribution(src.getDistribution());
  nl.setReferenceType(src.getReferenceType());
  nl.setAffectedNos(src.getAffectedNos());
  nl.setProjectionType(src.getProjectionType());
  nl.setDepth(src.getDepth());
}

// The set yields the cases in ascending order: 12 and 3 give "LC 3,12". An empty set gives the
// bare "LC ".
std::wstring loadCaseText(const std::set<unsigned int>& cases)
{
  std::wstring text = L"LC ";
  bool first = true;
  for (unsigned int c : cases) {
    if (!first) text += L",";
    text += std::to_wstring(c);
    first = false;
  }
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// BEPlugin_MovingLoad

BEPlugin_MovingLoad::BEPlugin_MovingLoad() : Plugin_ConnectedElements(kOwning)
{
  setBehaviour(kRefreshConnectedOnTransform);
}

BEPlugin_MovingLoad::~BEPlugin_MovingLoad() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_MovingLoad::createPlugin()
{
  return boost::make_shared<BEPlugin_MovingLoad>();
}

const std::string& BEPlugin_MovingLoad::static_pluginId()
{
  static const std::string id("krv.se.movingload.1");
  return id;
}

const std::string& BEPlugin_MovingLoad::pluginId() const { return static_pluginId(); }

BEPlugin_MovingLoad::Generator BEPlugin_MovingLoad::getGenerator() const
{
  assertReadEnabled();
  return m_generator;
}

// Changing a setting does not touch the existing copies; they follow with the next run of
// calculateLoads(CaseMap). The same goes for the segment count, the segment length and the load
// case delta.
void BEPlugin_MovingLoad::setGenerator(Generator generator)
{
  assertWriteEnabled();
  m_generator = generator;
}

std::size_t BEPlugin_MovingLoad::getSegmentCount() const
{
  assertReadEnabled();
  return m_segmentCount;
}

void BEPlugin_MovingLoad::setSegmentCount(std::size_t count)
{
  assertWriteEnabled();
  m_segmentCount = count;
}

double BEPlugin_MovingLoad::getSegmentLength() const
{
  assertReadEnabled();
  return m_segmentLength;
}

// The value is compared with the line's length after toZtb, so it is given in that converted unit.
void BEPlugin_MovingLoad::setSegmentLength(double length)
{
  assertWriteEnabled();
  m_segmentLength = length;
}

int BEPlugin_MovingLoad::getLoadCaseDelta() const
{
  assertReadEnabled();
  return m_loadCaseDelta;
}

void BEPlugin_MovingLoad::setLoadCaseDelta(int delta)
{
  assertWriteEnabled();
  m_loadCaseDelta = delta;
}

// onSave does not file the copies, so they have to be calculated again after loading.
const BEPlugin_MovingLoad::Loads& BEPlugin_MovingLoad::getCalculatedLoads() const
{
  assertReadEnabled();
  return m_loads;
}

const BEPlugin_MovingLoad::Positions& BEPlugin_MovingLoad::getLoadPositions() const
{
  assertReadEnabled();
  return m_positions;
}

// The number of stations asked for, before the cap; as a double it can hold a quotient far beyond
// the cap. A length of 10 with segments of 3 gives floor(3.33) = 3. In the other mode the segment
// count is returned whatever the length.
double BEPlugin_MovingLoad::requestedStations(double length) const
{
  if (m_generator != GEN_SEGMENT_LENGTH)
    return static_cast<double>(m_segmentCount);
  // A segment length of 0 or less, or a line of length 0, gives none.
  if (!(m_segmentLength > 0.0) || !(length > 0.0))
    return 0.0;
  return std::floor(length / m_segmentLength);
}

// The stations as fractions of the length, without the start of the line. Four segments give 0.25,
// 0.5, 0.75 and 1; a length of 10 with segments of 3 gives 0.3, 0.6 and 0.9. The set keeps them in
// ascending order and merges equal ones.
std::set<double> BEPlugin_MovingLoad::stations(double length) const
{
  std::set<double> result;
  const double requested = requestedStations(length);
  const std::size_t n = plat::gi::stepCount(requested, kMaxStations);
  if (requested > static_cast<double>(kMaxStations))
    KRV_REPORT_AT("stations <= kMaxStations", kSource, __LINE__)
        .printValue(requested, std::string("stations"))
        .printValue(kMaxStations, std::string("kMaxStations"))
        .warning("Too many stations: the moving load is placed at the first ones only.");
  // Rounding can lift the last quotient slightly above 1; the clamp keeps it on the line.
  const auto clamped = [](double s) { return std::min(1.0, std::max(0.0, s)); };
  for (std::size_t i = 1; i <= n; ++i)
    result.insert(clamped(m_generator == GEN_SEGMENT_LENGTH
                              ? static_cast<double>(i) * m_segmentLength / length
                              : static_cast<double>(i) / static_cast<double>(m_segmentCount)));
  return result;
}

// Refills both lists and returns the number of stations asked for before the cap, which
// logStations needs. The lists stay empty and the result is 0 when the owner is no line, the
// system is not available or no source can be opened. A completed run also empties caseMap, which
// is the caller's own object here.
double BEPlugin_MovingLoad::calculateLoads(Loads& loads, Positions& positions, CaseMap& caseMap) const
{
  assertReadEnabled();
  loads.clear();
  positions.clear();
  const auto* line = dynamic_cast<const be::KRV_BECurve*>(owner());
  if (!line) {
    raise("elem", __LINE__);
    return 0.0;
  }
  const UseSystem system(line);
  if (!system)
    return 0.0;

  KRV_VUVTransactionManager tm(databaseOf(*line));
  std::vector<const be::BEBase*> sources;
  // The sources are opened once, ahead of the stations. Ids that do not open as a BEBase drop out
  // here, among them the layers that createReferenceForEachLoadLayer adds to the same set.
  for (auto it = begin(); it != end(); ++it)
    if (const be::BEBase* source = be::openAs<be::BEBase>(tm, *it, AcDb::kForRead))
      sources.push_back(source);
  if (sources.empty())
    return 0.0;

  // The point and tangent at the start are the reference: each copy is moved and turned by the
  // difference between them and those at its station.
  const AcGeVector3d t0 = krv::geom::getTangentAtS(*line, 0.0);
  const AcGePoint3d p0 = pointAtS(*line, 0.0);
  const AcGeVector3d n = line->normal();
  // The length is converted for the comparison with the segment length; the stations are plain
  // fractions and can be used on the unconverted line.
  const double length = system->converter().toZtb(lineLength(*line));
  const std::set<double> where = stations(length);

  unsigned int k = 0;
  // The set runs in ascending order, so k numbers the stations from the start of the line,
  // beginning with 1.
  for (double S : where) {
    ++k;
    const AcGeVector3d t = krv::geom::getTangentAtS(*line, S);
    const AcGePoint3d p = pointAtS(*line, S);
    // Gathers the cases of all sources at this station, as they share one text.
    std::set<unsigned int> made;
    for (const be::BEBase* e : sources) {
      const auto* src = e->getPlugin<krv::elem::FreeLoadBase>();
      if (!src) {
        raise("0", __LINE__);
        continue;
      }
      boost::shared_ptr<be::BEBase> copy(copyOfSource(*e, *src));
      if (!copy)
        continue;
      copy->setNodDatabaseId(line->getNodDatabaseId(), line->getNodDatabaseName());
      auto* nl = copy->getPlugin<krv::elem::FreeLoadBase>();
      std::set<unsigned int> cases;
      for (unsigned int c : src->getLoadCases()) {
        // Station k adds k times the delta: with a delta of 10, case 5 becomes 15 at the first
        // station and 25 at the second. The sum is formed in unsigned arithmetic, where wrapping
        // is defined, so a delta of -1 turns case 5 into 4.
        const int mapped = static_cast<int>(static_cast<unsigned int>(c) +
                                            k * static_cast<unsigned int>(m_loadCaseDelta));
        // Calling an empty function object would throw, and onOwnerChanged passes one.
        if (caseMap)
          caseMap(static_cast<int>(c), mapped);
        cases.insert(static_cast<unsigned int>(mapped));
        made.insert(static_cast<unsigned int>(mapped));
      }
      copyLoadSettings(*src, *nl, cases);
      auto* entity = dynamic_cast<AcDbEntity*>(copy.get());
      // The shift has to come first: the rotation turns about p, and only after the shift is the
      // copy placed relative to p as its source is to p0. The angle is counted about the line's
      // normal, so bends to either side turn the copy the matching way.
      entity->transformBy(AcGeMatrix3d::translation(p - p0));
      entity->transformBy(AcGeMatrix3d::rotation(t0.angleTo(t, n), n, p));
      be::setLoadLayer(*entity, CreateOrUpdateLayer::UM_DRAWING);
      // Comes last, when the settings, place and layer of the copy are final.
      nl->onUpdateVisualisationGeometry();
      loads.push_back(copy);
    }
    positions.push_back(Position(p, made));
  }
  caseMap.clear();
  return requestedStations(length);
}

// Calculates into the caller's list and leaves the plugin's own copies alone. caseMap is taken by
// value, so emptying it at the end of the run does not reach the caller.
void BEPlugin_MovingLoad::calculateLoads(Loads& loads, CaseMap caseMap) const
{
  assertReadEnabled();
  Positions positions;
  calculateLoads(loads, positions, caseMap);
}

// The order matters: clearLoads needs the old copies to find the layer ids to take out, and the
// new layer references can be added only once m_loads is filled again.
void BEPlugin_MovingLoad::calculateLoads(CaseMap caseMap)
{
  assertWriteEnabled();
  clearLoads();
  const double requested = calculateLoads(m_loads, m_positions, caseMap);
  createReferenceForEachLoadLayer();
  logStations(requested);
  // The copies are drawn as part of the line, so the line has to be redrawn to show them.
  if (auto* line = dynamic_cast<AcDbEntity*>(owner()))
    line->recordGraphicsModified(true);
  else
    raise("elem", __LINE__);
}

void BEPlugin_MovingLoad::logStations(double requested)
{
  auto* line = dynamic_cast<be::KRV_BECurve*>(owner());
  if (!line)
    return;
  const bool capped = requested > static_cast<double>(kMaxStations);
  // A line whose runs were never capped keeps filing no log.
  if (!capped && line->isLogEmpty())
    return;
  krv::ElementLog& log = line->assertLog();
  // Removing the old message first leaves at most one in the log, and none once the line is no
  // longer capped.
  log.remove(kMsgStationsCapped);
  if (capped)
    log.append(krv::WARNING, kMsgStationsCapped,
               std::deque<boost::any>{requested, static_cast<unsigned long long>(kMaxStations)}, 0);
}

// Takes the copies' layers out of the connected set before the copies are dropped, as only the
// copies know them. The positions are cleared later by calculateLoads.
void BEPlugin_MovingLoad::clearLoads()
{
  assertWriteEnabled();
  for (const auto& load : m_loads)
    if (const auto* entity = dynamic_cast<const AcDbEntity*>(load.get()))
      remove(entity->layerId());
  m_loads.clear();
}

// After this the connected set holds two kinds of ids, the source elements and the layers of the
// copies.
void BEPlugin_MovingLoad::createReferenceForEachLoadLayer()
{
  assertWriteEnabled();
  for (const auto& load : m_loads)
    if (const auto* entity = dynamic_cast<const AcDbEntity*>(load.get()))
      if (!entity->layerId().isNull())
        add(entity->layerId());
}

// The flags are not looked at: any change of the owner leads to a full recalculation.
void BEPlugin_MovingLoad::onOwnerChanged(krv::elem::ElementBase&, unsigned int)
{
  assertWriteEnabled();
  calculateLoads(CaseMap());
}

// Does nothing to the copies beyond the write check; they are renewed by calculateLoads.
void BEPlugin_MovingLoad::onPostTransform(const AcGeMatrix3d&) { assertWriteEnabled(); }

void BEPlugin_MovingLoad::onErase(bool erasing) { Plugin_ConnectedElements::onErase(erasing); }

// Draws what the last calculateLoads left behind and calculates nothing itself. The copies come
// first, then one text at each station.
void BEPlugin_MovingLoad::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  auto* line = dynamic_cast<be::KRV_BECurve*>(owner());
  if (!line) {
    raise("elem", __LINE__);
    return;
  }
  for (const auto& load : m_loads) {
    if (!load) {
      raise("loadPtr", __LINE__);
      continue;
    }
    // Set again at each drawing, so the copies follow a line whose values have changed since they
    // were made.
    load->setNodDatabaseId(line->getNodDatabaseId(), line->getNodDatabaseName());
    if (auto* entity = dynamic_cast<AcDbEntity*>(load.get()))
      draw.wd().geometry().draw(entity);
  }
  draw.textSize(system.visSettings().getSize(kTextSizeIndex));
  draw.color(system.visSettings().getColour(kTextColourIndex));
  // The texts go on the line's layer and not on the layers of the loads.
  draw.wd().subEntityTraits().setLayer(line->layerId());
  // A true result from text ends the drawing, and the remaining texts are left out.
  for (const Position& position : m_positions)
    if (draw.text(position.first, loadCaseText(position.second)))
      return;
}

// Files the settings and not the copies or positions. The order of the values, from version to
// magic, is the one onLoad expects.
bool BEPlugin_MovingLoad::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!Plugin_ConnectedElements::onSave(ar))
    return false;
  const unsigned int generator = m_generator;
  // size_t differs in width between 32-bit and 64-bit builds, so the count is filed as an unsigned
  // int.
  const unsigned int count = static_cast<unsigned int>(m_segmentCount);
  ar & kVersion & generator & count & m_segmentLength & m_loadCaseDelta & kMagic;
  return true;
}

// The values are read into locals of the types that onSave filed and only then passed to the
// members. A wrong magic is reported, but the settings stay and the result is true.
bool BEPlugin_MovingLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!Plugin_ConnectedElements::onLoad(ar, version))
    return false;
  unsigned int recordVersion = 0;
  ar & recordVersion;
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  // Returns before any setting is touched, so the members keep the values they had.
  if (recordVersion >= 2)
    return false;
  unsigned int generator = 0, count = 0;
  double length = 0.0;
  int delta = 0;
  ar & generator & count & length & delta;
  m_generator = static_cast<Generator>(generator);
  m_segmentCount = count;
  m_segmentLength = length;
  m_loadCaseDelta = delta;
  unsigned int magic = 0;
  ar & magic;
  be::reportPluginMagic(magic, kMagic, kSource, __LINE__);
  return true;
}

// ---------------------------------------------------------------------------
// BEPlugin_MovingLoadSource

BEPlugin_MovingLoadSource::BEPlugin_MovingLoadSource() : Plugin_ConnectedElements(kNonOwning) {}

// Dropped while still on its entity, the reactor leaves it with the plugin.
BEPlugin_MovingLoadSource::~BEPlugin_MovingLoadSource()
{
  if (const auto* entity = dynamic_cast<const AcDbEntity*>(owner()))
    entity->removeReactor(this);
}

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_MovingLoadSource::createPlugin()
{
  return boost::make_shared<BEPlugin_MovingLoadSource>();
}

const std::string& BEPlugin_MovingLoadSource::static_pluginId()
{
  static const std::string id("krv.se.movingloadsource.1");
  return id;
}

const std::string& BEPlugin_MovingLoadSource::pluginId() const { return static_pluginId(); }

// addReactor sets a transient reactor, which is not filed with the entity, so it has to be set
// whenever the plugin is attached.
void BEPlugin_MovingLoadSource::onAttached()
{
  if (!owner()) {
    raise("owner()", __LINE__);
    return;
  }
  if (const auto* entity = dynamic_cast<const AcDbEntity*>(owner()))
    entity->addReactor(this);
  else
    raise("ent", __LINE__);
}

// Works on the former owner handed in and not on owner(), so that the reactor leaves the entity it
// was set on. Without a former owner there is nothing to undo.
void BEPlugin_MovingLoadSource::onDetached(krv::elem::ElementBase* formerOwner)
{
  if (!formerOwner)
    return;
  if (const auto* entity = dynamic_cast<const AcDbEntity*>(formerOwner))
    entity->removeReactor(this);
  else
    raise("ent", __LINE__);
}

void BEPlugin_MovingLoadSource::modified(const AcDbObject*) { _triggerUpdateOfMovingLoads(); }

// Only hands the line ids to the MovedElements of their database and opens no line here, as this
// runs inside the notification of the modified source.
void BEPlugin_MovingLoadSource::_triggerUpdateOfMovingLoads()
{
  for (auto it = begin(); it != end(); ++it) {
    if (it->isNull()) {
      raise("!it->isNull()", __LINE__);
      continue;
    }
    krv::MovedElements::instance(it->database()).add<be::KRV_BECurve>(*it);
  }
}

// Erasing and unerasing both announce the lines; only erasing removes the source from them. The
// base call comes last, after both steps have used the connected set.
void BEPlugin_MovingLoadSource::onErase(bool erasing)
{
  _triggerUpdateOfMovingLoads();
  const auto* self = dynamic_cast<const AcDbObject*>(owner());
  if (erasing && self) {
    KRV_VUVTransactionManager tm(databaseOf(*self));
    const AcDbObjectId selfId = self->objectId();
    // A copy of the ids, so that a change to the connected set during the loop cannot upset the
    // iteration.
    const std::vector<AcDbObjectId> lines(begin(), end());
    for (const AcDbObjectId& id : lines) {
      if (id.isErased())
        continue;
      auto* element = be::openAs<krv::elem::ElementBase>(tm, id, AcDb::kForWrite);
      if (!element) {
        raise("*itElem", __LINE__);
        continue;
      }
      // The source is removed from every connected-elements plugin of the line, whichever of them
      // holds it.
      for (auto plugin = element->getConstPluginIterator(); !plugin.done(); plugin.next())
        if (auto* connected = dynamic_cast<krv::elem::Plugin_ConnectedElements*>(plugin.current().get()))
          connected->remove(selfId);
    }
  }
  Plugin_ConnectedElements::onErase(erasing);
}

bool BEPlugin_MovingLoadSource::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!Plugin_ConnectedElements::onSave(ar))
    return false;
  ar & kVersion & kMagic;
  return true;
}

bool BEPlugin_MovingLoadSource::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  // The tail is read only after the base part has succeeded, matching the order in onSave.
  return Plugin_ConnectedElements::onLoad(ar, version) && be::readSourceTail(ar, kVersion, kMagic, kSource, __LINE__);
}

}  // namespace krv
