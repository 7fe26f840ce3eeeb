// The value distributions of the tendon support line and their records.
#include "KRV_TendonSupportLine.h"

#include "SmartAssert.h"
#include "tendon/tendonchecks.h"

#include "filer/dwgfiler.h"
#include "krv_versionwarn.h"
#include "marvexon_name.h"
#include "krv_versionrule.h"

namespace krv {

namespace {

// Version, the values, the end marker; a wrong marker is reported and the
// values read stay.
Acad::ErrorStatus readValues(AcDbDwgFiler* filer, Adesk::Int32 kVersion, Adesk::Int32 kMagic, double* values,
                             int count)
{
  Adesk::Int32 version = 0;
  KRV_TENDON_FILE(filer->readInt32(&version));
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, krv::preproc::kModuleName);
  for (int i = 0; i < count; ++i)
    KRV_TENDON_FILE(filer->readDouble(&values[i]));
  Adesk::Int32 magicNo = 0;
  KRV_TENDON_FILE(filer->readInt32(&magicNo));
  KRV_ASSERT(magicNo == kMagic)(kVersion)(version)(kMagic)(magicNo).debug("filing error");
  return Acad::eOk;
}

Acad::ErrorStatus writeValues(AcDbDwgFiler* filer, Adesk::Int32 kVersion, Adesk::Int32 kMagic, const double* values,
                              int count)
{
  KRV_TENDON_FILE(filer->writeInt32(kVersion));
  for (int i = 0; i < count; ++i)
    KRV_TENDON_FILE(filer->writeDouble(values[i]));
  KRV_TENDON_FILE(filer->writeInt32(kMagic));
  return Acad::eOk;
}

}  // namespace

KRV_TendonSupportLine::IDistanceDistribution::~IDistanceDistribution() = default;

Acad::ErrorStatus KRV_TendonSupportLine::ConstantDistanceDistribution::dwgOutFields(AcDbDwgFiler* filer) const
{
  return writeValues(filer, kVersion, kMagic, &m_value1, 1);
}

Acad::ErrorStatus KRV_TendonSupportLine::ConstantDistanceDistribution::dwgInFields(AcDbDwgFiler* filer)
{
  return readValues(filer, kVersion, kMagic, &m_value1, 1);
}

double KRV_TendonSupportLine::LinearDistanceDistribution::getValueAt(double s) const
{
  KRV_ASSERT(s >= 0. && s <= 1.)(s).debug("out of range");
  if (s <= 0.)
    return m_value1;
  if (s >= 1.)
    return m_value2;
  return m_value1 + (m_value2 - m_value1) * s;
}

Acad::ErrorStatus KRV_TendonSupportLine::LinearDistanceDistribution::dwgOutFields(AcDbDwgFiler* filer) const
{
  const double values[2] = {m_value1, m_value2};
  return writeValues(filer, kVersion, kMagic, values, 2);
}

Acad::ErrorStatus KRV_TendonSupportLine::LinearDistanceDistribution::dwgInFields(AcDbDwgFiler* filer)
{
  double values[2] = {m_value1, m_value2};
  const Acad::ErrorStatus es = readValues(filer, kVersion, kMagic, values, 2);
  m_value1 = values[0];
  m_value2 = values[1];
  return es;
}

}  // namespace krv
