// The older constraint data: the record list, its records of versions 1 to
// 6 with their conversions, the key/value form, the chains drawn from the
// constrained element and the distance to a referenced point.
#include "beConstraintData.h"
#include "base/assertSources.h"

#include "beBeam.h"
#include "beCurve.h"
#include "bePoint.h"
#include "links/linkStations.h"
#include "plugins/recordCount.h"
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

#include "db/dbentity.h"
#include "db/dblinks.h"
#include "krv_versionrule.h"

#include <exception>
#include <stdexcept>
#include <boost/make_shared.hpp>

namespace {
constexpr const char* kSource = krv::be::source::kConstraintElement;
}  // namespace

namespace krv {
namespace be {
namespace deprecated {

namespace {

const krv::elem::PluginCreatorRegistration constraintDataRegistration("krv.se.constraints.1",
                                                                      &BEPlugin_ConstraintData::createPlugin);

// The smallest record of versions 4 and later: four words less type2 and two flags.
constexpr std::uint64_t kRecordBytes = 14;

void raise(const char* expression, const char* message, int line)
{
  KRV_REPORT_AT(expression, kSource, line).debug(message);
}

AcDbDatabase* databaseOf(const krv::elem::ElementBase* owner)
{
  const auto* object = dynamic_cast<const AcDbObject*>(owner);
  return object ? object->database() : nullptr;
}

}  // namespace

BEPlugin_ConstraintData::BEPlugin_ConstraintData() = default;
BEPlugin_ConstraintData::~BEPlugin_ConstraintData() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_ConstraintData::createPlugin()
{
  return boost::make_shared<BEPlugin_ConstraintData>();
}

const std::string& BEPlugin_ConstraintData::static_pluginId()
{
  static const std::string id("krv.se.constraints.1");
  return id;
}

const std::string& BEPlugin_ConstraintData::pluginId() const { return static_pluginId(); }

// ---- the list --------------------------------------------------------------

std::size_t BEPlugin_ConstraintData::size() const
{
  assertReadEnabled();
  return m_constraints.size();
}

const ConstraintInfo& BEPlugin_ConstraintData::at(std::size_t idx) const
{
  assertReadEnabled();
  return m_constraints.at(idx);
}

void BEPlugin_ConstraintData::add(const ConstraintInfo& info)
{
  assertWriteEnabled();
  m_constraints.push_back(info);
}

void BEPlugin_ConstraintData::clear()
{
  assertWriteEnabled();
  m_constraints.clear();
}

void BEPlugin_ConstraintData::setAt(std::size_t idx, const ConstraintInfo& info)
{
  assertWriteEnabled();
  m_constraints.at(idx) = info;
}

void BEPlugin_ConstraintData::removeAt(std::size_t idx)
{
  assertWriteEnabled();
  ConstraintInfo& removed = m_constraints.at(idx);
  std::swap(removed, m_constraints.back());
  m_constraints.pop_back();
}

boost::optional<AcGeVector3d> BEPlugin_ConstraintData::calculateDistance(std::size_t idx) const
{
  assertReadEnabled();
  const ConstraintInfo& constraint = m_constraints.at(idx);
  if (constraint.elemType != krv::SE::CRET_SPT)
    KRV_REPORT_AT("constraint.elemType == SE::CRET_SPT", kSource, __LINE__)
        .printValue(static_cast<int>(constraint.elemType), std::string("constraint.elemType"))
        .debug("");
  const auto* from = dynamic_cast<const KRV_BEPoint*>(owner());
  if (!from) {
    raise("from", "", __LINE__);
    return boost::none;
  }
  if (constraint.elemId.isNull() || constraint.elemId.isErased()) {
    raise("!constraint.elemId.isNull() && !constraint.elemId.isErased()", "", __LINE__);
    return boost::none;
  }
  try {
    KRV_VUVTransactionManager tm(from->database());
    if (const KRV_BEPoint* to = krvGetObject<KRV_BEPoint>(tm, constraint.elemId, AcDb::kForRead))
      return to->getPosition() - from->getPosition();
  } catch (const std::exception&) {
  }
  raise("to", "", __LINE__);
  return boost::none;
}

// ---- drawing ---------------------------------------------------------------

void BEPlugin_ConstraintData::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  const krv::settings::Settings& settings = system.visSettings();
  if (settings.isOff(6) || !isEnabled())
    return;
  const auto* point = dynamic_cast<const KRV_BEPoint*>(owner());
  const auto* line = dynamic_cast<const KRV_BECurve*>(owner());
  if (!point && !line)
    return;
  const double u = 0.5 * system.converter().fromZtb(1.0);
  KRV_VUVTransactionManager tm(databaseOf(owner()));
  CKrvZeichne sink(&draw.wd());
  tagFeder record;
  record.type = tagFeder::T_COUPLING;
  record.length = static_cast<float>(settings.getSize(5));
  auto symbol = [&](const AcGePoint3d& from, const AcGePoint3d& to) {
    record.position = symbolPoint(from);
    record.endPoint = symbolPoint(to);
    krvg_drawFeder(&record, &sink);
  };

  for (const ConstraintInfo& constraint : m_constraints) {
    if (constraint.elemId.isNull() && !constraint.refPoint)
      continue;
    if (constraint.elemType == krv::SE::CRET_SPT) {
      boost::optional<AcGePoint3d> target;
      if (!constraint.elemId.isNull()) {
        const KRV_BEPoint* to = nullptr;
        try {
          to = krvGetObject<KRV_BEPoint>(tm, constraint.elemId, AcDb::kForRead);
        } catch (const std::exception&) {
          to = nullptr;
        }
        if (to)
          target = to->getPosition();
        else
          raise("targetSPT", "", __LINE__);
      } else if (constraint.refPoint) {
        target = constraint.refPoint;
      } else {
        raise("constraint.refPoint", "SPT constraint to SPT needs reference element id or position!", __LINE__);
      }
      if (!target)
        return;
      if (point) {
        symbol(point->getPosition(), *target);
      } else {
        double d0 = 0.0, end = 0.0;
        const double length = getCurveLengthAndDistances(*line, d0, end);
        forEachStationTo(*line, length, d0, linkSpacings(length, u), *target, symbol);
      }
    } else if (constraint.elemType == krv::SE::CRET_SLN && line) {
      const KRV_BECurve* to = nullptr;
      try {
        to = krvGetObject<KRV_BECurve>(tm, constraint.elemId, AcDb::kForRead);
      } catch (const std::exception&) {
        to = nullptr;
      }
      if (!to) {
        raise("targetSLN", "", __LINE__);
        return;
      }
      double d0 = 0.0, end = 0.0, e0 = 0.0, end2 = 0.0;
      const double length = getCurveLengthAndDistances(*line, d0, end);
      const double length2 = getCurveLengthAndDistances(*to, e0, end2);
      forEachStationBetween(*line, length, d0, *to, length2, e0, linkSpacings((length + length2) / 2.0, u), symbol);
    }
  }
}

// ---- key/value form and records --------------------------------------------

bool BEPlugin_ConstraintData::onSave(krv::KeyValueStorage& kv) const
{
  std::string prefix;
  if (dynamic_cast<const KRV_BECurve*>(owner()))
    prefix = "sln/";
  else if (dynamic_cast<const KRV_BEPoint*>(owner()))
    prefix = "spt/";
  kv.put(prefix + "constraint/enabled", !m_constraints.empty());
  kv.put(prefix + "constraint/size", static_cast<int>(m_constraints.size()));
  for (std::size_t i = 0; i < m_constraints.size(); ++i)
    saveConstraintInfo(kv, prefix + "constraint/" + std::to_string(i) + "/", m_constraints[i]);
  return true;
}

bool BEPlugin_ConstraintData::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!BEDataPlugin_Base::onSave(ar))
    return false;
  ar & kVersion & static_cast<unsigned int>(m_constraints.size());
  for (const ConstraintInfo& c : m_constraints) {
    ar & static_cast<unsigned int>(c.type) & static_cast<unsigned int>(c.type2) & static_cast<unsigned int>(c.group) &
        static_cast<unsigned int>(c.elemType) & AcDbSoftPointerId(c.elemId);
    ar & c.direction.has_value();
    if (c.direction)
      ar & *c.direction;
    ar & c.refPoint.has_value();
    if (c.refPoint)
      ar & *c.refPoint;
  }
  ar & kMagic;
  return true;
}

bool BEPlugin_ConstraintData::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!BEDataPlugin_Base::onLoad(ar, version))
    return false;
  unsigned int recordVersion = 0;
  ar & recordVersion;
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  if (krv::isNewerVersion(recordVersion, kVersion))
    return false;
  m_constraints.clear();
  auto readWord = [&ar]() {
    unsigned int word = 0;
    ar & word;
    return word;
  };
  if (recordVersion >= 4) {
    const unsigned int count = readWord();
    if (!countFitsRecord(ar, count, kRecordBytes)) {
      KRV_REPORT_AT("count fits the record", kSource, __LINE__)
          .printValue(count, std::string("count"))
          .debug("filing error");
      return false;
    }
    const bool onLine = dynamic_cast<const KRV_BECurve*>(owner()) != nullptr;
    for (unsigned int i = 0; i < count; ++i) {
      ConstraintInfo c;
      c.type = static_cast<krv::SE::SpecialConstraint>(readWord());
      if (recordVersion >= 5) {
        c.type2 = static_cast<std::int32_t>(readWord());
      } else if (onLine) {
        c.type2 = krv::SE::toZTB_SLN(c.type);
        c.type = 0;
      }
      c.group = static_cast<std::int32_t>(readWord());
      c.elemType = static_cast<krv::SE::ReferenceElementType>(readWord());
      AcDbSoftPointerId id;
      ar & id;
      c.elemId = id;
      bool present = false;
      ar & present;
      if (present) {
        AcGeVector3d d;
        ar & d;
        c.direction = d;
      }
      ar & present;
      if (present) {
        AcGePoint3d p;
        ar & p;
        c.refPoint = p;
      }
      m_constraints.push_back(c);
    }
  } else {
    ConstraintInfo c;
    c.group = static_cast<std::int32_t>(readWord());
    readWord();
    readWord();
    bool noDirection = false;
    AcGeVector3d d;
    ar & noDirection & d;
    if (!noDirection)
      c.direction = d;
    c.type = static_cast<krv::SE::SpecialConstraint>(readWord());
    c.elemType = static_cast<krv::SE::ReferenceElementType>(readWord());
    AcDbSoftPointerId id;
    ar & id;
    c.elemId = id;
    if (recordVersion >= 3) {
      bool present = false;
      ar & present;
      if (present) {
        AcGePoint3d p;
        ar & p;
        c.refPoint = p;
      }
    }
    if (c != ConstraintInfo())
      m_constraints.push_back(c);
  }
  const auto* object = dynamic_cast<const AcDbObject*>(owner());
  if (recordVersion < 6 && object && object->isA() == KRV_BEPoint::desc())
    for (ConstraintInfo& c : m_constraints)
      if (c.elemType == krv::SE::CRET_SPT && c.type >= 1 && c.type <= 6)
        c.type += 499;
  // Each record's element is a link of the archive's holder to a
  // structural element (an entity), taken where the record now stands.
  for (ConstraintInfo& c : m_constraints)
    plat::takeLink(ar.holder(), c.elemId, AcDbEntity::desc());
  if (recordVersion >= 2) {
    const unsigned int magic = readWord();
    if (magic != kMagic)
      KRV_REPORT_AT("magic == kMagic", kSource, __LINE__)
          .printValue(magic, std::string("magic"))
          .printValue(kMagic, std::string("kMagic"))
          .debug("");
  }
  return true;
}

}  // namespace deprecated
}  // namespace be
}  // namespace krv
