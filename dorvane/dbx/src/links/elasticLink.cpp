// Elastic links: the list of spring connections, the spring symbols drawn
// between the link's ends or along the joined lines, the element
// information, the key/value form and the records of every version.
#include "beElasticLink.h"
#include "base/assertSources.h"

#include "beBeam.h"
#include "beCurve.h"
#include "bePoint.h"
#include "links/linkStations.h"
#include "plugins/recordCount.h"
#include "springs/symbolDraw.h"

#include "Exceptions.h"
#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "KrvZeichne.h"
#include "SmartAssert.h"
#include "doc/doc.h"
#include "keyvalue_storage.h"
#include "krv_draw.h"
#include "krv_versionwarn.h"
#include "krvg_feder.h"
#include "krvserialization.h"
#include "usesystem.h"

#include "db/dbentity.h"
#include "gi/gidraw.h"
#include "krv_versionrule.h"

#include <boost/make_shared.hpp>
#include <boost/algorithm/string/replace.hpp>

#include <cmath>
#include <stdexcept>

namespace {
constexpr const char* kSource = krv::be::source::kLinkElement;
}  // namespace

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration elasticRegistration("krv.se.element_to_element.1",
                                                               &BEPlugin_ElasticLink::createPlugin);

// Lower limit for lengths: the double epsilon 2.2204460492503131e-16 times 1000000, the same
// product that the length report in onWorldDraw() prints.
const double GL_EPS = 2.220446049250313e-10;
// Stiffness values up to this size count as zero. It is the float epsilon, about 1.19e-7, times
// 10000.
const float kStiffnessEps = 0.0011920928955078125f;
// The smallest connection record.
constexpr std::uint64_t kConnectionBytes = 52;

void raise(const char* expression, int line)
{
  KRV_REPORT_AT(expression, kSource, line);
}

// The two flags are independent. Both set means two symbols, neither set means none.
struct Kind {
  bool translational = false;
  bool rotational = false;
};

// Decides which symbols a connection gets. The sign of a stiffness does not matter, and a work law
// alone is enough for a coil. With cp = cq = 0, work law 3 and cm = 0.001 the result is
// translational only, because 0.001 lies below kStiffnessEps.
Kind classify(const krv::SPT::SpringConnection& c)
{
  Kind kind;
  kind.translational =
      std::fabs(c.get_cp()) > kStiffnessEps || std::fabs(c.get_cq()) > kStiffnessEps || c.getWorklaw() != 0;
  kind.rotational = std::fabs(c.get_cm()) > kStiffnessEps;
  return kind;
}

// The direction of a connection's symbol; false leaves the record's as it is.
bool symbolDirection(const krv::SPT::SpringConnection& c, const AcGePoint3d& p1, const AcGePoint3d& p2,
                     const krv::System& system, AcGeVector3d& direction)
{
  const int code = c.getDirection();
  // Code 8 follows the link itself from p1 to p2, so it is settled before the system's axes are
  // fetched.
  if (code == 8) {
    direction = (p2 - p1).normal();
    return true;
  }
  AcGeVector3d x, y, z;
  system.getCoordinateSystem(x, y, z);
  // Codes n and n + 3 share an axis and a minus sign reverses it: 2 and 5 give y, -5 gives -y.
  // Code 7 takes the vector stored in the connection. Other codes, such as 0 or -7, reach the
  // default branch and leave direction untouched.
  switch (code) {
  case 1: case 4: direction = x; return true;
  case 2: case 5: direction = y; return true;
  case 3: case 6: direction = z; return true;
  case -1: case -4: direction = -x; return true;
  case -2: case -5: direction = -y; return true;
  case -3: case -6: direction = -z; return true;
  case 7:
    if (c.getDirectionVector()) {
      direction = *c.getDirectionVector();
      return true;
    }
    raise("dir", __LINE__);
    return false;
  default:
    return false;
  }
}

// A record for the symbols of one link: quiet, beside the line, size t.
tagFeder symbolRecord(double size)
{
  tagFeder record;
  // The flags are added to those a new record starts with, not put in their place. A size of 2.0
  // gives a coil diameter of 1.0 and an offset of 2.0.
  record.flags |= tagFeder::F_QUIET | tagFeder::F_OFFSET;
  record.coilDiameter = static_cast<float>(0.5 * size);
  record.offsetLength = static_cast<float>(size);
  return record;
}

// The connection's symbols from p1 to p2: a coil when it is translational,
// a spiral when it is rotational.
void drawSpringSymbol(const krv::SPT::SpringConnection& c, const AcGePoint3d& p1, const AcGePoint3d& p2,
                      tagFeder record, const krv::System& system, CKrvZeichne& sink)
{
  // The record arrives by value, so each call fills in its own copy, and a direction or type set
  // for one connection does not leak into the next symbol.
  record.position = symbolPoint(p1);
  record.endPoint = symbolPoint(p2);
  record.length = static_cast<float>(p1.distanceTo(p2));
  AcGeVector3d direction;
  if (symbolDirection(c, p1, p2, system, direction))
    record.direction = symbolPoint(direction);
  // Both symbols use the same ends and direction; the type is all that changes between the two
  // draws.
  const Kind kind = classify(c);
  if (kind.translational) {
    record.type = tagFeder::T_SPRING_2PT;
    krvg_drawFeder(&record, &sink);
  }
  if (kind.rotational) {
    record.type = tagFeder::T_ROT_SPRING_2PT;
    krvg_drawFeder(&record, &sink);
  }
}

bool usable(const AcDbObjectId& id) { return !id.isNull() && !id.isErased() && id.isValid(); }

}  // namespace

BEPlugin_ElasticLink::BEPlugin_ElasticLink() = default;
BEPlugin_ElasticLink::~BEPlugin_ElasticLink() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_ElasticLink::createPlugin()
{
  return boost::make_shared<BEPlugin_ElasticLink>();
}

const std::string& BEPlugin_ElasticLink::static_pluginId()
{
  static const std::string id("krv.se.element_to_element.1");
  return id;
}

const std::string& BEPlugin_ElasticLink::pluginId() const { return static_pluginId(); }

// ---- the list --------------------------------------------------------------

bool BEPlugin_ElasticLink::checkIndex(std::size_t idx, int line) const
{
  // Tells the caller whether idx is usable and reports a bad one under the caller's line number.
  // setAt() and removeAt() skip their work on false, so a bad index leaves the list unchanged.
  if (idx < m_connections.size())
    return true;
  const std::size_t count = m_connections.size();
  KRV_REPORT_AT("idx < size()", kSource, line)
      .printValue(idx, std::string("idx"))
      .printValue(count, std::string("size()"))
      .debug("out of bounds");
  return false;
}

std::size_t BEPlugin_ElasticLink::size() const
{
  assertReadEnabled();
  return m_connections.size();
}

// Read access is checked when the iterator is taken, not while it is being used.
BEPlugin_ElasticLink::Connections::const_iterator BEPlugin_ElasticLink::begin() const
{
  assertReadEnabled();
  return m_connections.begin();
}

BEPlugin_ElasticLink::Connections::const_iterator BEPlugin_ElasticLink::end() const
{
  assertReadEnabled();
  return m_connections.end();
}

const krv::SPT::SpringConnection& BEPlugin_ElasticLink::at(std::size_t idx) const
{
  assertReadEnabled();
  // The result is not needed here: a reference has to be returned, so a bad index is reported
  // first and then left to the container's own checked at().
  checkIndex(idx, __LINE__);
  return m_connections.at(idx);
}

void BEPlugin_ElasticLink::setAt(std::size_t idx, const krv::SPT::SpringConnection& connection)
{
  assertWriteEnabled();
  if (checkIndex(idx, __LINE__))
    m_connections[idx] = connection;
}

// Later connections move up by one: removing index 1 of four turns the old 2 and 3 into 1 and 2.
// Indices a caller has kept must be adjusted.
void BEPlugin_ElasticLink::removeAt(std::size_t idx)
{
  assertWriteEnabled();
  if (checkIndex(idx, __LINE__))
    m_connections.erase(m_connections.begin() + static_cast<std::ptrdiff_t>(idx));
}

void BEPlugin_ElasticLink::push_back(const krv::SPT::SpringConnection& connection)
{
  assertWriteEnabled();
  m_connections.push_back(connection);
}

void BEPlugin_ElasticLink::clear()
{
  assertWriteEnabled();
  m_connections.clear();
}

// ---- drawing ---------------------------------------------------------------

void BEPlugin_ElasticLink::onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw)
{
  const krv::UseSystem system(&entity);
  if (system.empty()) {
    raise("sys", __LINE__);
    return;
  }
  // Switch 121 selects the shared colour 107; with it off the link takes the colour of its entity.
  // onViewportDraw() follows the same rule.
  if (system->visSettings().isOn(121))
    draw.subEntityTraits().setTrueColor(system->visSettings().getColour(107).toEntityColor());
  else
    draw.subEntityTraits().setTrueColor(entity.entityColor());
}

// Line links are passed on to worldDrawSLnLink(). Otherwise the symbols of every connection are
// drawn between the ends of the owner's line, all from the same two points.
void BEPlugin_ElasticLink::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  if (system.visSettings().isOff(120))
    return;
  if (m_type == kLineLink) {
    worldDrawSLnLink(draw, system);
    return;
  }
  if (!owner()) {
    raise("elem", __LINE__);
    return;
  }
  const auto* line = dynamic_cast<const KRV_BECurve*>(owner());
  // The emptiness test has to come before the length and the end points are asked for.
  if (!line || line->empty())
    return;
  // A link line too short to carry symbols is drawn as a plain chain.
  if (getCurveLength(*line) < GL_EPS) {
    const_cast<KRV_BECurve*>(line)->KRV_BESegmentedCurve::subWorldDraw(&draw.wd());
    return;
  }
  const AcGePoint3d a = line->startPoint(), b = line->endPoint();
  // This is the straight distance between the ends, not the curve length tested above. The two
  // differ on a bent line, and a closed one can be long while its ends coincide.
  const double length = a.distanceTo(b);
  if (length < GL_EPS)
    KRV_REPORT_AT("L>=GL_EPS", kSource, __LINE__)
        .printValue(length, std::string("L"))
        .printValue(GL_EPS, std::string("(2.2204460492503131e-016*1000000.)"));
  // Collects the kinds of the whole list; a single connection with a noticeable stiffness or a
  // work law is enough to set a flag.
  Kind all;
  for (const krv::SPT::SpringConnection& c : m_connections) {
    const Kind k = classify(c);
    all.translational = all.translational || k.translational;
    all.rotational = all.rotational || k.rotational;
  }
  // Reached with an empty list too, since both flags then stay false. The plain line keeps such a
  // link visible.
  if (!all.translational && !all.rotational) {
    draw.line(a, b);
    return;
  }
  {
    // The inner block ends the sink's life before drawCoordinateSystem() draws to the same target.
    CKrvZeichne sink(&draw.wd());
    const tagFeder record = symbolRecord(system.visSettings().getSize(5));
    for (const krv::SPT::SpringConnection& c : m_connections) {
      // Set anew for each connection, because the layer depends on the group and connections of
      // one link may belong to different groups.
      setSpringDrawLayer(c.getGroup(), line->getNodDatabaseName(), system, draw);
      drawSpringSymbol(c, a, b, record, system, sink);
    }
  }
  drawCoordinateSystem(draw, system);
}

// Repeats one symbol along the source curve. The first connection stands for the whole list and
// supplies both the layer and the symbol; further connections are not drawn here. The target
// decides whether the symbols converge on a point or run across to a second curve.
void BEPlugin_ElasticLink::worldDrawSLnLink(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  if (system.visSettings().isOff(120) || m_connections.empty())
    return;
  const AcDbObjectId sourceId = getSourceReference(), targetId = getTargetReference();
  // References that cannot be used end the drawing silently here, while onViewportDraw() reports
  // the same state for a target curve.
  if (!usable(sourceId) || !usable(targetId) || !owner())
    return;
  KRV_VUVTransactionManager tm(sourceId.database());
  const KRV_BECurve* source = krvGetObject<KRV_BECurve>(tm, sourceId, AcDb::kForRead);
  if (!source) {
    raise("fromSLN", __LINE__);
    return;
  }
  const tagFeder record = symbolRecord(system.visSettings().getSize(5));
  double d0 = 0.0, sourceEnd = 0.0;
  const double f = getCurveLengthAndDistances(*source, d0, sourceEnd);
  CKrvZeichne sink(&draw.wd());
  // front() relies on the test for an empty list at the top of this method.
  const krv::SPT::SpringConnection& first = m_connections.front();
  setSpringDrawLayer(first.getGroup(), owner()->getNodDatabaseName(), system, draw);
  const double u = 0.5 * system.converter().fromZtb(1.0);
  auto symbol = [&](const AcGePoint3d& s, const AcGePoint3d& t) { drawSpringSymbol(first, s, t, record, system, sink); };
  // The class is read from the id, so the target need not be opened to choose the branch. A target
  // of any other class draws nothing.
  const AcRxClass* kind = targetId.objectClass();
  if (kind == KRV_BEPoint::desc()) {
    const KRV_BEPoint* target = krvGetObject<KRV_BEPoint>(tm, targetId, AcDb::kForRead);
    if (!target) {
      raise("refElem", __LINE__);
      return;
    }
    forEachStationTo(*source, f, d0, linkSpacings(f, u), target->getPosition(), symbol);
  } else if (kind == KRV_BECurve::desc()) {
    const KRV_BECurve* target = krvGetObject<KRV_BECurve>(tm, targetId, AcDb::kForRead);
    if (!target) {
      raise("toSLN", __LINE__);
      return;
    }
    double e0 = 0.0, targetEnd = 0.0;
    const double h = getCurveLengthAndDistances(*target, e0, targetEnd);
    // Both curves share one spacing based on their mean length: with f = 4 and h = 8 it is worked
    // out for 6, and the stations can be paired.
    forEachStationBetween(*source, f, d0, *target, h, e0, linkSpacings((f + h) / 2.0, u), symbol);
    // The ends are joined explicitly once the walk is done. A point target has no such step.
    symbol(source->endPoint(), target->endPoint());
  }
}

// Point links get end markers, and links to a curve get end numbers at the two start points. For a
// link whose target is a point on a line link nothing is drawn here.
void BEPlugin_ElasticLink::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  assertReadEnabled();
  const krv::settings::Settings& settings = system.visSettings();
  if (settings.isOff(120))
    return;
  if (settings.isOn(121))
    setTrueColour(draw, settings.getColour(107));
  else if (const auto* entity = dynamic_cast<const AcDbEntity*>(owner()))
    draw.subEntityTraits().setTrueColor(entity->entityColor());
  const std::wstring suffix = owner() ? owner()->getNodDatabaseName() : std::wstring();
  if (m_type != kPointLink) {
    const AcDbObjectId targetId = getTargetReference();
    // The null test has to precede the class query. Any target but a curve ends the drawing before
    // the references are checked further.
    if (targetId.isNull() || targetId.objectClass() != KRV_BECurve::desc())
      return;
    if (m_connections.empty()) {
      raise("0", __LINE__);
      return;
    }
    if (!dynamic_cast<const KRV_BECurve*>(owner()))
      return;
    const AcDbObjectId sourceId = getSourceReference();
    if (!usable(sourceId) || !usable(targetId)) {
      raise("referencesOk", __LINE__);
      return;
    }
    KRV_VUVTransactionManager tm(sourceId.database());
    const KRV_BECurve* source = krvGetObject<KRV_BECurve>(tm, sourceId, AcDb::kForRead);
    if (!source) {
      raise("fromSLN", __LINE__);
      return;
    }
    const KRV_BECurve* target = krvGetObject<KRV_BECurve>(tm, targetId, AcDb::kForRead);
    if (!target) {
      raise("targetSLN", __LINE__);
      return;
    }
    setSpringDrawLayer(m_connections.front().getGroup(), suffix, system, draw);
    drawEndNumbers(source->startPoint(), target->startPoint(), draw, system);
    return;
  }
  // Every connection draws its marker on the layer of its own group, so three connections give
  // three markers and an empty list gives none.
  for (const krv::SPT::SpringConnection& c : m_connections) {
    setSpringDrawLayer(c.getGroup(), suffix, system, draw);
    drawEndMarker(draw, system);
  }
}

// ---- information and key/value form ----------------------------------------

void BEPlugin_ElasticLink::onAppendElementInfo(krv::ElementInfoContext& ctx) const
{
  try {
    assertReadEnabled();
    std::wstring text = L"Elastic constraint (%1 spring element(s)).";
    // With three connections the line reads "Elastic constraint (3 spring element(s)).".
    boost::algorithm::replace_all(text, L"%1", std::to_wstring(m_connections.size()));
    ctx.m_stream << text << L"\n";
  }
  KRV_CATCH_ALL
}

bool BEPlugin_ElasticLink::onSave(krv::KeyValueStorage& kv) const
{
  std::string prefix;
  if (m_type == kPointLink)
    prefix = "elastic_link_spt_spt/";
  else if (m_type == kLineLink)
    prefix = "elastic_link_sln_sln/";
  else
    KRV_REPORT_AT("0", kSource, __LINE__).debug("Unknown link type.");
  for (const krv::SPT::SpringConnection& c : m_connections)
    c.save(kv, prefix);
  return true;
}

// ---- records ---------------------------------------------------------------

bool BEPlugin_ElasticLink::onSave(krv::serialization::IOutArchive& ar) const
{
  // The version comes before the base part, unlike in the constraint link. onLoad() depends on
  // this, because the version tells it whether a base part follows at all.
  ar & kVersion;
  if (!BEPlugin_ElementToElementLink::onSave(ar))
    return false;
  // The count precedes the connections so that the reader can check it against the record before
  // it loops.
  ar & static_cast<unsigned int>(m_connections.size());
  for (const krv::SPT::SpringConnection& c : m_connections)
    c.save(ar);
  ar & kMagic;
  return true;
}

// The version decides which blocks are in the record. Versions up to 4 hold the two references,
// from 4 on there is a base part, up to 2 a single legacy spring, and from 2 on a list. A version
// 2 record thus runs: references, legacy spring, count, connections, magic. The order of the
// blocks below must not change.
bool BEPlugin_ElasticLink::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  unsigned int recordVersion = 0;
  ar & recordVersion;
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  if (krv::isNewerVersion(recordVersion, kVersion))
    return false;
  if (recordVersion >= 4 && !BEPlugin_ElementToElementLink::onLoad(ar, version))
    return false;
  // Version 4 has both forms. The references read here come after the base part and replace
  // whatever it put into these two members.
  if (recordVersion <= 4) {
    AcDbSoftPointerId source, target;
    ar & source & target;
    m_sourceReference = source;
    m_targetReference = target;
    takeReferences(ar);
  }
  bool haveLegacy = false;
  krv::SPT::Spring legacy;
  if (recordVersion <= 2) {
    legacy.leadingWord = 12;
    // The two 1e-12 presets act as markers: a value still equal to them after loading is
    // recognised further down as not set.
    legacy.setRISS(1e-12);
    legacy.setFLIE(1e-12);
    // The spring has to be read even when a list follows, because it lies ahead of the list in the
    // archive. In version 2 it is used only if that list turns out empty.
    krv::SPT::load(ar, legacy);
    haveLegacy = true;
  }
  // Loading replaces the list. If the count is refused below, the list stays empty.
  m_connections.clear();
  if (recordVersion >= 2) {
    unsigned int count = 0;
    ar & count;
    // Checked before the loop, so that a damaged count does not drive it past the end of the
    // record. At 52 bytes each, ten connections need at least 520 bytes.
    if (!countFitsRecord(ar, count, kConnectionBytes)) {
      KRV_REPORT_AT("count fits the record", kSource, __LINE__)
          .printValue(count, std::string("count"))
          .debug("filing error");
      return false;
    }
    for (unsigned int i = 0; i < count; ++i) {
      krv::SPT::SpringConnection c;
      c.load(ar);
      // For versions 2 and 3 the nonlinear setting is derived from the loaded values, so this has
      // to follow load(). From version 4 on it is left as load() set it.
      if (recordVersion <= 3)
        c.setNonlinearFromValues();
      m_connections.push_back(c);
    }
  }
  // Turns the legacy spring into the one connection of the list. Version 1 records get here every
  // time, as they have no list of their own.
  if (haveLegacy && m_connections.empty()) {
    krv::SPT::SpringConnection c;
    const int direction = legacy.direction();
    // A legacy direction of 0 becomes 8, which symbolDirection() draws along the link. Other codes
    // are kept, so 3 stays 3.
    c.setDirection(direction == 0 ? 8 : direction);
    c.setGroup(legacy.group());
    // Copied only when it differs from the 1e-12 preset by more than s_eps; otherwise the new
    // connection keeps its own default. The same holds for flie below.
    if (std::fabs(legacy.riss - 1e-12) > krv::SPT::Spring::s_eps)
      c.set_riss(legacy.riss);
    if (std::fabs(legacy.flie - 1e-12) > krv::SPT::Spring::s_eps)
      c.set_flie(legacy.flie);
    c.setWorklaw(legacy.nwl);
    c.set_cp(legacy.cp);
    c.set_cq(legacy.cq);
    c.set_cm(legacy.cm);
    c.set_pre(legacy.pre);
    c.set_gap(legacy.gap);
    c.set_mue(legacy.mue);
    c.set_coh(legacy.coh);
    c.set_dil(legacy.dil);
    // Works from the values, so it has to come after all the setters above.
    c.setNonlinearFromValues();
    m_connections.push_back(c);
  }
  unsigned int magic = 0;
  ar & magic;
  // Records below version 4 end with the magic number of the base link class, later ones with that
  // of this class. The text of the report follows the same choice.
  const unsigned int expected = recordVersion >= 4 ? kMagic : BEPlugin_ElementToElementLink::kMagic;
  if (magic != expected)
    ::krv::smartassert::createSmartAssert(recordVersion >= 4 ? "magic == kMagic"
                                                             : "magic == BEPlugin_ElementToElementLink::kMagic")
        .setFileContext(kSource, __LINE__)
        .printValue(magic, std::string("magic"))
        .printValue(expected, std::string("kMagic"));
  return true;
}

}  // namespace be
}  // namespace krv
