// Constraint links: the constraint record on an element-to-element link, the
// target's kind, the chains of constraint symbols drawn between the joined
// elements, the key/value form and the record.
#include "beConstraintLink.h"
#include "base/assertSources.h"

#include "beBeam.h"
#include "beCurve.h"
#include "bePoint.h"
#include "links/linkStations.h"
#include "springs/symbolDraw.h"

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
#include "db/dbhostapp.h"
#include "gi/gidraw.h"

#include <exception>
#include <boost/make_shared.hpp>

namespace {
constexpr const char* kSource = krv::be::source::kConstraintElement;
}  // namespace

namespace krv {
namespace be {

namespace {

// Registered during static initialisation. The id has to equal the one static_pluginId() returns,
// because both name the same plugin.
const krv::elem::PluginCreatorRegistration constraintRegistration("krv.se.constraint_element.1",
                                                                  &BEPlugin_ConstraintLink::createPlugin);

const double GL_EPS = 2.220446049250313e-10;

// The caller passes its own __LINE__, so the report points at the check that failed and not at
// this helper.
void raise(const char* expression, int line)
{
  KRV_REPORT_AT(expression, kSource, line).debug("");
}

bool usable(const AcDbObjectId& id) { return !id.isNull() && !id.isErased() && id.isValid(); }

// The record is shared by all symbols of one draw call. Just the two ends are overwritten here, so
// the type, flags and length set in onWorldDraw() carry over from symbol to symbol.
void drawCoupling(tagFeder& record, const AcGePoint3d& from, const AcGePoint3d& to, CKrvZeichne& sink)
{
  record.position = symbolPoint(from);
  record.endPoint = symbolPoint(to);
  krvg_drawFeder(&record, &sink);
}

}  // namespace

BEPlugin_ConstraintLink::BEPlugin_ConstraintLink() = default;
BEPlugin_ConstraintLink::~BEPlugin_ConstraintLink() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_ConstraintLink::createPlugin()
{
  return boost::make_shared<BEPlugin_ConstraintLink>();
}

const std::string& BEPlugin_ConstraintLink::static_pluginId()
{
  static const std::string id("krv.se.constraint_element.1");
  return id;
}

const std::string& BEPlugin_ConstraintLink::pluginId() const { return static_pluginId(); }

// The non-const overload demands write access even if the caller only reads; readers go through
// the const overload below.
ConstraintInfo& BEPlugin_ConstraintLink::getConstraintInfo()
{
  assertWriteEnabled();
  return m_info;
}

const ConstraintInfo& BEPlugin_ConstraintLink::getConstraintInfo() const
{
  assertReadEnabled();
  return m_info;
}

// Keeps m_info.elemType in step with the target. A change of any id other than the target
// reference is ignored, and otherwise the kind is worked out afresh from the class of the
// referenced entity.
void BEPlugin_ConstraintLink::onReferenceIdChanged(const AcDbObjectId& id)
{
  if (id.isNull() || !owner() || id != m_targetReference)
    return;
  const AcDbObjectId target = getTargetReference();
  krv::SE::ReferenceElementType kind = krv::SE::CRET_NONE;
  try {
    KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
    const AcDbEntity* entity = target.isNull() ? nullptr : krvGetObject<AcDbEntity>(tm, target, AcDb::kForRead);
    // isA() gives the exact runtime class, so an object of a class derived from KRV_BECurve or
    // KRV_BEPoint does not match and lands in the report below.
    if (entity && entity->isA() == KRV_BECurve::desc())
      kind = krv::SE::CRET_SLN;
    else if (entity && entity->isA() == KRV_BEPoint::desc())
      kind = krv::SE::CRET_SPT;
    else if (entity)
      KRV_REPORT_AT("0", kSource, __LINE__)
          .debug("Constraint reference must be a SLN or SPT.");
  } catch (const std::exception&) {
    // A target that cannot be opened counts as no target. The earlier kind is overwritten below,
    // and with CRET_NONE onWorldDraw() draws nothing.
    kind = krv::SE::CRET_NONE;
  }
  m_info.elemType = kind;
}

// ---- drawing ---------------------------------------------------------------

void BEPlugin_ConstraintLink::onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw)
{
  assertReadEnabled();
  const krv::UseSystem system(&entity);
  if (system.empty()) {
    raise("sys", __LINE__);
    return;
  }
  // Switch 126 decides between the shared colour 108 and the entity's own colour. onViewportDraw()
  // repeats the rule, so both passes show the link in the same colour.
  if (system->visSettings().isOn(126))
    draw.subEntityTraits().setTrueColor(system->visSettings().getColour(108).toEntityColor());
  else
    draw.subEntityTraits().setTrueColor(entity.entityColor());
}

// Adds the annotations to the symbols of onWorldDraw(): an end marker for a point link to a point,
// end numbers for a link between two curves. A curve linked to a point gets neither.
void BEPlugin_ConstraintLink::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  assertReadEnabled();
  const krv::settings::Settings& settings = system.visSettings();
  if (settings.isOff(6))
    return;
  const auto* line = dynamic_cast<const KRV_BECurve*>(owner());
  if (settings.isOn(126))
    setTrueColour(draw, settings.getColour(108));
  else if (line)
    draw.subEntityTraits().setTrueColor(line->entityColor());
  // The layer is set ahead of both branches, so marker and numbers share it. Without an owner an
  // empty name is passed.
  setConstraintDrawLayer(m_info.group, owner() ? owner()->getNodDatabaseName() : std::wstring(), system, draw);
  if (m_type == kPointLink && m_info.elemType == krv::SE::CRET_SPT) {
    drawEndMarker(draw, system);
    return;
  }
  // The owner merely has to be a curve here; the positions drawn below come from the source and
  // target curves, not from the owner.
  if (m_type == kPointLink || m_info.elemType != krv::SE::CRET_SLN || !line)
    return;
  const AcDbObjectId sourceId = getSourceReference(), targetId = getTargetReference();
  if (!usable(sourceId) || !usable(targetId)) {
    raise("referencesOk", __LINE__);
    return;
  }
  // The transaction runs on the database that holds the source, which need not be the working
  // database. The id must therefore have passed usable() first.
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
  drawEndNumbers(source->startPoint(), target->startPoint(), draw, system);
}

// Draws the chains in one of three patterns. A point link gets one symbol from start to end of the
// owner's line, a curve linked to a point gets symbols from stations on the curve to that point,
// and two linked curves get symbols between stations on both.
void BEPlugin_ConstraintLink::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  const krv::settings::Settings& settings = system.visSettings();
  if (settings.isOff(6))
    return;
  const auto* line = dynamic_cast<const KRV_BECurve*>(owner());
  if (!line || m_info.elemType == krv::SE::CRET_NONE)
    return;
  tagFeder record;
  record.type = tagFeder::T_COUPLING;
  record.flags = tagFeder::F_QUIET;
  // The link length is half of size 5: a size of 3.0 gives 1.5.
  record.length = static_cast<float>(0.5 * settings.getSize(5));
  CKrvZeichne sink(&draw.wd());
  setConstraintDrawLayer(m_info.group, line->getNodDatabaseName(), system, draw);
  // Captures the record by reference, so every station reuses the settings made above, and the
  // station walkers need to know nothing about drawing.
  auto symbol = [&](const AcGePoint3d& s, const AcGePoint3d& t) { drawCoupling(record, s, t, sink); };

  if (m_type == kPointLink) {
    if (m_info.elemType != krv::SE::CRET_SPT)
      return;
    // A link line too short to carry the chain is drawn as a plain chain.
    if (getCurveLength(*line) < GL_EPS) {
      // The qualified call bypasses virtual dispatch, so the segmented curve's own drawing runs
      // and not an override in KRV_BECurve. The cast is needed because the owner is reached
      // through a const pointer.
      const_cast<KRV_BECurve*>(line)->KRV_BESegmentedCurve::subWorldDraw(&draw.wd());
      return;
    }
    symbol(line->startPoint(), line->endPoint());
    drawCoordinateSystem(draw, system);
    return;
  }
  const AcDbObjectId sourceId = getSourceReference(), targetId = getTargetReference();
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
  double d0 = 0.0, sourceEnd = 0.0;
  // Besides the length, the call fills in the distances at the curve's two ends. The start
  // distance d0 is handed on to the station walk together with the length.
  const double length = getCurveLengthAndDistances(*source, d0, sourceEnd);
  // Half of one Ztb unit in the system's units: if fromZtb(1.0) yields 100, u is 50.
  const double u = 0.5 * system.converter().fromZtb(1.0);
  if (m_info.elemType == krv::SE::CRET_SPT) {
    const KRV_BEPoint* target = krvGetObject<KRV_BEPoint>(tm, targetId, AcDb::kForRead);
    if (!target) {
      raise("refElem", __LINE__);
      return;
    }
    forEachStationTo(*source, length, d0, linkSpacings(length, u), target->getPosition(), symbol);
  } else if (m_info.elemType == krv::SE::CRET_SLN) {
    const KRV_BECurve* target = krvGetObject<KRV_BECurve>(tm, targetId, AcDb::kForRead);
    if (!target) {
      raise("refElem", __LINE__);
      return;
    }
    double e0 = 0.0, targetEnd = 0.0;
    const double length2 = getCurveLengthAndDistances(*target, e0, targetEnd);
    // One linkSpacings() result serves both curves, so stations can be paired one to one. It is
    // taken from the mean length: curves of 4 and 6 are spaced as if both were 5 long.
    forEachStationBetween(*source, length, d0, *target, length2, e0, linkSpacings((length + length2) / 2.0, u),
                          symbol);
  }
}

// ---- key/value form and record ---------------------------------------------

bool BEPlugin_ConstraintLink::onSave(krv::KeyValueStorage& kv) const
{
  saveConstraintInfo(kv, m_type == kPointLink ? "spt/constraint/" : "sln/constraint/", m_info);
  return true;
}

// The order of the fields is the file format and onLoad() reads them back in the same order. The
// signed type2 and group travel as unsigned values: -1 is written as 4294967295 and becomes -1
// again through the cast on loading.
bool BEPlugin_ConstraintLink::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!BEPlugin_ElementToElementLink::onSave(ar))
    return false;
  ar & kVersion & static_cast<unsigned int>(m_info.type) & static_cast<unsigned int>(m_info.type2) &
      static_cast<unsigned int>(m_info.group) & static_cast<unsigned int>(m_info.elemType);
  // The flag goes first, because the reader has to know whether a vector follows before it reaches
  // the closing magic number.
  ar & m_info.direction.has_value();
  if (m_info.direction)
    ar & *m_info.direction;
  ar & kMagic;
  return true;
}

bool BEPlugin_ConstraintLink::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!BEPlugin_ElementToElementLink::onLoad(ar, version))
    return false;
  unsigned int recordVersion = 0;
  ar & recordVersion;
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  // Versions 0 and 1 share the layout below. Anything higher is refused before a constraint field
  // is read, so m_info keeps its values, though the base part has already been loaded.
  if (recordVersion >= 2)
    return false;
  unsigned int type = 0, type2 = 0, group = 0, elemType = 0;
  ar & type & type2 & group & elemType;
  m_info.type = static_cast<krv::SE::SpecialConstraint>(type);
  m_info.type2 = static_cast<std::int32_t>(type2);
  m_info.group = static_cast<std::int32_t>(group);
  m_info.elemType = static_cast<krv::SE::ReferenceElementType>(elemType);
  bool hasDirection = false;
  ar & hasDirection;
  if (hasDirection) {
    AcGeVector3d d;
    ar & d;
    m_info.direction = d;
  }
  unsigned int magic = 0;
  ar & magic;
  // A mismatch is reported but does not fail the load; the fields read above stay in place.
  if (magic != kMagic)
    KRV_REPORT_AT("magic == kMagic", kSource, __LINE__)
        .printValue(magic, std::string("magic"))
        .printValue(kMagic, std::string("kMagic"))
        .debug("");
  return true;
}

}  // namespace be
}  // namespace krv
