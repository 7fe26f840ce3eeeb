// The spring records: the combined code of the older record, the limit
// encodings, the stiffness type and the conversions between the records and
// the project database's spring and line-support records.
#include "beSpringTypes.h"
#include "base/assertSources.h"

#include "doc.h"

#include "SmartAssert.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
constexpr const char* kSource = krv::be::source::kSpringTypes;
}  // namespace

namespace krv {
namespace SPT {

namespace {

// The not-active marker of the limits, as the float nearest to 1e-12.
const float kMarker = 1e-12f;
constexpr double kMarkerEps = Spring::s_eps;
// Below this a value counts as zero for the nonlinear flag.
constexpr double kZero = 2.220446049250313e-10;
// Reference areas up to this make the work law a work-law number.
const float kWorklawArea = 0.0011920929f;

bool isMarker(double value) { return std::fabs(value - 1e-12) < kMarkerEps; }

bool isZero(double value) { return std::fabs(value) <= kZero; }

bool isZero(const boost::optional<float>& value) { return !value || isZero(*value); }

void reportDirection(int dir, int line)
{
  KRV_REPORT_AT("dir >= -6 && dir <= 6", kSource, line)
      .printValue(dir, std::string("dir"))
      .debug("");
}

}  // namespace

// ---------------------------------------------------------------- Spring

Spring::Spring() : riss(kMarker), flie(kMarker) {}

bool Spring::operator==(const Spring& other) const
{
  const std::int32_t* a = &leadingWord;
  const std::int32_t* b = &other.leadingWord;
  static_assert(offsetof(Spring, dil) - offsetof(Spring, leadingWord) == 13 * 4, "fourteen words");
  return std::memcmp(a, b, 14 * 4) == 0 && objectId == other.objectId;
}

int Spring::group() const { return std::abs(iri / 100) % 999; }

be::SEBedding::Direction Spring::direction() const
{
  const int sign = iri < 0 ? -1 : 1;
  const int dir = sign * (std::abs(iri) - group() * 100);
  if (dir < -6 || dir > 6)
    reportDirection(dir, __LINE__);
  return dir;
}

void Spring::fixIRI()
{
  const int group2 = (iri % 100) / 94;
  if (group2 != 0 && group2 != 1)
    KRV_REPORT_AT("group2 == 0 || group2 == 1", kSource, __LINE__)
        .printValue(group2, std::string("group2"))
        .debug("");
  const int base = ((iri / 100 + group2) % 999) * 100;
  const int dir = iri - base;
  if (dir < -6 || dir > 6)
    reportDirection(dir, __LINE__);
  iri = dir < 0 ? -(-dir + base) : dir + base;
}

bool Spring::hasRISS() const { return !isMarker(riss); }

bool Spring::hasFLIE() const { return !isMarker(flie); }

void Spring::setRISS(double value) { riss = isMarker(value) ? kMarker : static_cast<float>(value); }

void Spring::setFLIE(double value) { flie = isMarker(value) ? kMarker : static_cast<float>(value); }

// ------------------------------------------------------ SpringConnection

const boost::optional<AcGeVector3d> SpringConnection::NoVector;
const boost::optional<float> SpringConnection::NoValue;

SpringConnection::SpringConnection() { std::memset(&m_data, 0, sizeof m_data); }

SpringConnection::SpringConnection(const SpringConnection& other) = default;

const SpringConnection& SpringConnection::operator=(const SpringConnection& other)
{
  m_data = other.m_data;
  m_customDirection = other.m_customDirection;
  m_direction = other.m_direction;
  m_riss = other.m_riss;
  m_flie = other.m_flie;
  m_nonlinear = other.m_nonlinear;
  return *this;
}

SpringConnection::~SpringConnection()
{
  m_customDirection.reset();
  m_riss.reset();
  m_flie.reset();
}

bool SpringConnection::operator==(const SpringConnection& other) const
{
  if (std::memcmp(&m_data, &other.m_data, sizeof m_data) != 0)
    return false;
  if (m_customDirection.has_value() != other.m_customDirection.has_value())
    return false;
  if (m_customDirection && !m_customDirection->isEqualTo(*other.m_customDirection, AcGeContext::gTol))
    return false;
  return m_direction == other.m_direction && m_riss == other.m_riss && m_flie == other.m_flie &&
         m_nonlinear == other.m_nonlinear;
}

void SpringConnection::set_riss(boost::optional<float> v)
{
  if (v && isMarker(*v))
    v.reset();
  m_riss = v;
}

void SpringConnection::set_flie(boost::optional<float> v)
{
  if (v && isMarker(*v))
    v.reset();
  m_flie = v;
}

void SpringConnection::setNonlinearFromValues()
{
  m_nonlinear = !(isZero(m_data.gap) && isZero(m_flie) && isZero(m_riss) && isZero(m_data.mue) &&
                  isZero(m_data.coh) && isZero(m_data.dil));
}

void SpringConnection::setFromZtbData(const tagZTB_GPT_SPR& record, const krv::Converter& converter)
{
  m_data.number = record.number;
  m_data.group = record.group;
  m_data.worklaw = record.worklaw;
  m_direction = record.direction;
  const AcGeVector3d vector = converter.fromZtb(AcGeVector3d(record.vector[0], record.vector[1], record.vector[2]));
  if (!vector.isZeroLength(AcGeContext::gTol))
    m_customDirection = vector;
  m_data.aref = record.aref;
  m_data.cp = record.cp;
  m_data.cq = record.cq;
  m_data.cm = record.cm;
  m_data.pre = record.pre;
  m_data.gap = record.gap;
  set_flie(rissflie_fromZTBtoUI(record.flie));
  set_riss(rissflie_fromZTBtoUI(record.riss));
  m_data.mue = record.mue;
  m_data.coh = record.coh;
  m_data.dil = record.dil;
  setNonlinearFromValues();
}

tagZTB_SLN_SUPP SpringConnection::getAsSLNSuppData() const
{
  tagZTB_SLN_SUPP record;
  std::memset(&record, 0, sizeof record);
  record.group = m_data.group;
  if (m_data.worklaw > 0) {
    record.worklaw = m_data.worklaw;
    record.aref = m_data.aref;
  } else {
    record.cp = m_data.cp;
    record.cq = m_data.cq;
    record.cm = m_data.cm;
  }
  return record;
}

void SpringConnection::setFromSPTSpring(const Spring& spring)
{
  m_data.group = spring.group();
  m_data.worklaw = spring.nwl;
  m_direction = spring.direction();
  m_data.cp = spring.cp;
  m_data.cq = spring.cq;
  m_data.cm = spring.cm;
  m_data.pre = spring.pre;
  m_data.gap = spring.gap;
  set_flie(spring.flie);
  set_riss(spring.riss);
  m_data.mue = spring.mue;
  m_data.coh = spring.coh;
  m_data.dil = spring.dil;
  setNonlinearFromValues();
}

// ------------------------------------------------------- free functions

boost::optional<float> rissflie_fromZTBtoUI(float value)
{
  if (static_cast<float>(std::fabs(static_cast<double>(value))) < kMarkerEps)
    return boost::none;
  return isMarker(value) ? 0.0f : value;
}

double rissflie_fromUItoZTB(double value)
{
  if (isMarker(value))
    return 0.0;
  if (std::fabs(value) < kMarkerEps)
    return 1e-12;
  return value;
}

StiffnessType getStiffnessTypeFromSpring(const SpringConnection& spring)
{
  if (spring.m_data.worklaw <= 0)
    return 0;
  return std::fabs(spring.m_data.aref) <= kWorklawArea ? 2 : 1;
}

}  // namespace SPT
}  // namespace krv
