// The tendon support line: its curve, its kind and value distribution, the
// moved-element record of every change, and its DWG record.
#include "KRV_TendonSupportLine.h"

#include "MovedElements.h"
#include "SmartAssert.h"
#include "tendon/tendonchecks.h"

#include "db/dbline.h"
#include "db/dbspline.h"
#include "filer/dwgfiler.h"
#include "krv_versionwarn.h"
#include "marvexon_name.h"
#include "krvrxuti_dbx.h"
#include "krv_versionrule.h"

#include <algorithm>

namespace krv {

ACRX_DXF_DEFINE_MEMBERS(KRV_TendonSupportLine, AcDbCurve, 31, 81, 0, KRV_TENDONSUPPORTLINE, KRV_OE_LOADER_201)

KRV_TendonSupportLineArx* KRV_TendonSupportLine::ms_protocolExtension = nullptr;

namespace {

// The automation wrapper's class, {BF231D74-2F19-4219-85B1-E4CD85A2886B}.
const CLSID kSupportLineClassId = {0xBF231D74, 0x2F19, 0x4219, {0x85, 0xB1, 0xE4, 0xCD, 0x85, 0xA2, 0x88, 0x6B}};

using krv::preproc::kModuleName;

}  // namespace

KRV_TendonSupportLineArx::~KRV_TendonSupportLineArx() = default;

KRV_TendonSupportLine::KRV_TendonSupportLine()
    : ElementBase(static_cast<AcDbObject&>(*this)), m_distDistribution(std::make_shared<ConstantDistanceDistribution>())
{
  m_distDistribution->setValue1(0.1);
}

KRV_TendonSupportLine::~KRV_TendonSupportLine() = default;

void KRV_TendonSupportLine::addToMoved() const
{
  const AcDbObjectId id = objectId();
  if (!id.isNull())
    MovedElements::instance(database()).add(id, isA());
}

std::shared_ptr<AcDbCurve> KRV_TendonSupportLine::replaceCurve(std::shared_ptr<AcDbCurve> curve)
{
  assertWriteEnabled();
  CurveType kind = CT_NONE;
  if (curve && curve->isKindOf(AcDbLine::desc()))
    kind = CT_LINE;
  else if (curve && curve->isKindOf(AcDbSpline::desc()))
    kind = CT_SPLINE;
  const bool isSupported = kind != CT_NONE;
  KRV_ASSERT(isSupported);
  if (!isSupported)
    return {};
  std::shared_ptr<AcDbCurve> previous = std::move(m_curve);
  m_curve = std::move(curve);
  addToMoved();
  m_curveType = kind;
  return previous;
}

double KRV_TendonSupportLine::getLength() const
{
  assertReadEnabled();
  if (!m_curve)
    return 0.0;
  double startParam = 0.0, endParam = 0.0, startDist = 0.0, endDist = 0.0;
  KRV_TENDON_STATUS(m_curve->getStartParam(startParam));
  KRV_TENDON_STATUS(m_curve->getEndParam(endParam));
  KRV_TENDON_STATUS(m_curve->getDistAtParam(endParam, endDist));
  KRV_TENDON_STATUS(m_curve->getDistAtParam(startParam, startDist));
  return std::fabs(endDist - startDist);
}

std::pair<bool, double> KRV_TendonSupportLine::getValueAtDist(double d) const
{
  assertReadEnabled();
  if (d < 0.) {
    KRV_ASSERT(d >= 0.)(d).debug("out of range");
    return {false, 0.0};
  }
  if (!m_curve) {
    KRV_ASSERT(m_curve.get()).debug("no curve attached");
    return {false, 0.0};
  }
  const double L = getLength();
  if (d > L) {
    KRV_ASSERT(d <= L)(d)(L).debug("out of range");
    return {false, 0.0};
  }
  // A curve without length has no ratio to take a value at.
  if (L <= 0.) {
    KRV_ASSERT(L > 0.)(L).debug("curve of length 0");
    return {false, 0.0};
  }
  double ratio = d / L;
  if (!m_distDistribution) {
    KRV_ASSERT(m_distDistribution.get()).debug("no distribution defined");
    return {false, 0.0};
  }
  if (!(ratio >= 0. && ratio <= 1.)) {
    KRV_ASSERT(ratio >= 0. && ratio <= 1.)(ratio).debug("ratio out of range (0..1)");
    ratio = std::min(1.0, std::max(0.0, ratio));
  }
  return {true, m_distDistribution->getValueAt(ratio)};
}

void KRV_TendonSupportLine::setDistribution(DistanceDistributionType type)
{
  assertWriteEnabled();
  // Another type would leave the type and the distribution's record
  // disagreeing: the line keeps what it has.
  if (!(type == DDT_Constant || type == DDT_Linear)) {
    KRV_ASSERT(type == DDT_Constant || type == DDT_Linear)(type);
    return;
  }
  replaceDistribution(type);
  addToMoved();
}

void KRV_TendonSupportLine::replaceDistribution(DistanceDistributionType type)
{
  const double first = m_distDistribution ? m_distDistribution->getValue1() : 0.1;
  const double second = m_distDistribution ? m_distDistribution->getValue2() : 0.1;
  m_distributionType = type;
  if (type == DDT_Constant)
    m_distDistribution = std::make_shared<ConstantDistanceDistribution>();
  else
    m_distDistribution = std::make_shared<LinearDistanceDistribution>();
  m_distDistribution->setValue1(first);
  m_distDistribution->setValue2(second);
}

KRV_TendonSupportLine::DistanceDistributionType KRV_TendonSupportLine::getDistribution() const
{
  assertReadEnabled();
  return static_cast<DistanceDistributionType>(m_distributionType);
}

void KRV_TendonSupportLine::setType(PointType type)
{
  assertWriteEnabled();
  m_type = type;
  addToMoved();
}

KRV_TendonSupportLine::PointType KRV_TendonSupportLine::getType() const
{
  assertReadEnabled();
  return static_cast<PointType>(m_type);
}

void KRV_TendonSupportLine::setAlignment(PointAlignment alignment)
{
  assertWriteEnabled();
  m_alignment = alignment;
  addToMoved();
}

KRV_TendonSupportLine::PointAlignment KRV_TendonSupportLine::getAlignment() const
{
  assertReadEnabled();
  return static_cast<PointAlignment>(m_alignment);
}

void KRV_TendonSupportLine::setValue1(double value)
{
  assertWriteEnabled();
  if (m_distDistribution) {
    m_distDistribution->setValue1(value);
    addToMoved();
  }
}

void KRV_TendonSupportLine::setValue2(double value)
{
  assertWriteEnabled();
  if (m_distDistribution) {
    m_distDistribution->setValue2(value);
    addToMoved();
  }
}

double KRV_TendonSupportLine::getValue1() const
{
  assertReadEnabled();
  return m_distDistribution ? m_distDistribution->getValue1() : 0.0;
}

double KRV_TendonSupportLine::getValue2() const
{
  assertReadEnabled();
  return m_distDistribution ? m_distDistribution->getValue2() : 0.0;
}

Acad::ErrorStatus KRV_TendonSupportLine::subGetClassID(CLSID* clsid) const
{
  if (clsid)
    *clsid = kSupportLineClassId;
  return Acad::eOk;
}

// ---- DWG record

Acad::ErrorStatus KRV_TendonSupportLine::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_ASSERT(filer);
  if (!filer)
    return Acad::eNullObjectPointer;
  assertReadEnabled();
  return writeFields(filer);
}

Acad::ErrorStatus KRV_TendonSupportLine::writeFields(AcDbDwgFiler* filer) const
{
  KRV_ASSERT(m_distDistribution);
  KRV_TENDON_FILE(filer->writeInt32(kVersion));
  KRV_TENDON_FILE(AcDbEntity::dwgOutFields(filer));
  KRV_TENDON_FILE(filer->writeInt32(m_type));
  KRV_TENDON_FILE(filer->writeInt32(m_distributionType));
  if (m_distDistribution)
    KRV_TENDON_NESTED(m_distDistribution->dwgOutFields(filer));
  KRV_TENDON_FILE(filer->writeInt32(m_curve ? 1 : 0));
  if (m_curve) {
    KRV_TENDON_FILE(filer->writeInt32(m_curveType));
    KRV_TENDON_FILE(m_curve->dwgOutFields(filer));
  }
  KRV_TENDON_FILE(filer->writeInt32(m_alignment));
  unsigned char reserved = m_reserved;
  KRV_TENDON_FILE((KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(filer)));
  KRV_TENDON_FILE(filer->writeInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_TendonSupportLine::dwgInFields(AcDbDwgFiler* filer)
{
  KRV_ASSERT(filer);
  if (!filer)
    return Acad::eNullObjectPointer;
  assertWriteEnabled();
  m_curve.reset();
  return readFields(filer);
}

Acad::ErrorStatus KRV_TendonSupportLine::readFields(AcDbDwgFiler* filer)
{
  Adesk::Int32 version = 0;
  KRV_TENDON_FILE(filer->readInt32(&version));
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, kModuleName);
  KRV_TENDON_FILE(AcDbEntity::dwgInFields(filer));
  KRV_TENDON_FILE(filer->readInt32(&m_type));
  Adesk::Int32 distributionType = 0;
  KRV_TENDON_FILE(filer->readInt32(&distributionType));
  // The record that follows is the distribution's of that type; a type the
  // line does not know leaves no record it can read.
  if (distributionType != DDT_Constant && distributionType != DDT_Linear) {
    KRV_ASSERT(distributionType == DDT_Constant || distributionType == DDT_Linear)(distributionType)
        .debug("unsupported distribution");
    return Acad::eMakeMeProxy;
  }
  // Reading is no change of the line: the fresh distribution is made
  // without a moved-element record.
  replaceDistribution(static_cast<DistanceDistributionType>(distributionType));
  KRV_TENDON_NESTED(m_distDistribution->dwgInFields(filer));
  Adesk::Int32 hasCurve = 0;
  KRV_TENDON_FILE(filer->readInt32(&hasCurve));
  if (hasCurve != 0) {
    Adesk::Int32 type = 0;
    KRV_TENDON_FILE(filer->readInt32(&type));
    if (type > 2) {
      KRV_ASSERT(type < CT_LAST)(type).debug("unsupported type");
      return Acad::eMakeMeProxy;
    }
    std::shared_ptr<AcDbCurve> curve;
    if (type == CT_LINE)
      curve = std::make_shared<AcDbLine>();
    else if (type == CT_SPLINE)
      curve = std::make_shared<AcDbSpline>();
    else
      return Acad::eMakeMeProxy;
    m_curve = curve;
    m_curveType = type;
    KRV_TENDON_FILE(curve->dwgInFields(filer));
  }
  m_alignment = 1;
  if (version >= 2)
    KRV_TENDON_FILE(filer->readInt32(&m_alignment));
  unsigned char reserved = 0;
  KRV_TENDON_FILE((KRV_CBinaryChunk<unsigned char>(&reserved).dwgInFields(filer)));
  Adesk::Int32 magicNo = 0;
  KRV_TENDON_FILE(filer->readInt32(&magicNo));
  KRV_ASSERT(magicNo == kMagic)(kVersion)(version)(kMagic)(magicNo).debug("filing error");
  return Acad::eOk;
}

}  // namespace krv
