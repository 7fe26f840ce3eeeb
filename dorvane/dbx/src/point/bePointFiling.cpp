// The structural point's DWG record: host part, version, element part,
// position, local x and y axes, reference mode, axis and station, the
// reserved byte and the end marker. DXF files carry the host part only.
#define KRV_BE_FILER_SOURCE ::krv::be::source::kPoint
#include "bePoint.h"
#include "base/assertSources.h"

#include "base/endMarkerCheck.h"
#include "frame/dorvane_resources.h"

#include "Exceptions.h"
#include "krv_versionwarn.h"
#include "krvrxuti_dbx.h"

#include "SmartAssert.h"
#include "db/dblinks.h"
#include "geomAxis.h"
#include "krv_versionrule.h"

#include <string>

namespace {
constexpr const char* kSource = krv::be::source::kPoint;
}  // namespace

namespace krv {
namespace be {

namespace {

const char* const kPointDataPluginId = "krv.se.point.data.1";
constexpr unsigned int kHalfSpacePileLengthProperty = 10201;
constexpr unsigned int kHalfSpacePileEnabledProperty = 10207;
// A length up to this counts as no half-space pile.
constexpr double kNoPileLength = 2.220446049250313e-10;

}  // namespace

Acad::ErrorStatus KRV_BEPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
  if (!filer) {
    KRV_REPORT_AT("filer", kSource, __LINE__);
    return Acad::eNullPtr;
  }
  assertReadEnabled();
  try {
    return writeFields(filer);
  }
  KRV_CATCH_ALL
  return Acad::eNotApplicable;
}

Acad::ErrorStatus KRV_BEPoint::writeFields(AcDbDwgFiler* filer) const
{
  KRV_BE_FILE(AcDbEntity::dwgOutFields(filer));
  KRV_BE_FILE(filer->writeInt32(kVersion));
  KRV_BE_FILE(ElementBase::dwgOutFields(*filer));
  KRV_BE_FILE(filer->writePoint3d(m_position));
  // The axes as the matrix holds them: a product with the rebuilt z axis
  // would make a stored axis that is not finite all nan.
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m_xform.getCoordSystem(origin, x, y, z);
  KRV_BE_FILE(filer->writeVector3d(x));
  KRV_BE_FILE(filer->writeVector3d(y));
  KRV_BE_FILE(filer->writeUInt32(m_refMode));
  KRV_BE_FILE(filer->writeSoftPointerId(m_refAxis));
  KRV_BE_FILE(filer->writeDouble(m_refStation));
  KRV_CBinaryChunk<unsigned char> reserved(const_cast<unsigned char*>(&m_reserved));
  KRV_BE_FILE(reserved.dwgOutFields(filer));
  KRV_BE_FILE(filer->writeInt32(kMagic));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_BEPoint::dwgInFields(AcDbDwgFiler* filer)
{
  if (!filer) {
    KRV_REPORT_AT("filer", kSource, __LINE__);
    return Acad::eNullPtr;
  }
  assertWriteEnabled();
  return readHostRecord([&] {
    try {
      return readFields(filer);
    }
    KRV_CATCH_ALL
    return Acad::eNotApplicable;
  });
}

Acad::ErrorStatus KRV_BEPoint::readFields(AcDbDwgFiler* filer)
{
  KRV_BE_FILE(AcDbEntity::dwgInFields(filer));
  Adesk::Int32 version = 0;
  KRV_BE_FILE(filer->readInt32(&version));
  krv_warnOnNewVersion(version, kVersion, kCompanionAppName);
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  KRV_BE_FILE(ElementBase::dwgInFields(*filer));
  if (version == 1)
    switchOnLegacyHalfSpacePile();

  AcGeVector3d x, y;
  KRV_BE_FILE(filer->readPoint3d(&m_position));
  KRV_BE_FILE(filer->readVector3d(&x));
  KRV_BE_FILE(filer->readVector3d(&y));
  // The stored axes are taken as they are; z is rebuilt from them.
  m_xform.setCoordSystem(AcGePoint3d::kOrigin, x, y, x.crossProduct(y).normal());

  Adesk::UInt32 mode = REF_FREE;
  KRV_BE_FILE(filer->readUInt32(&mode));
  m_refMode = static_cast<ReferenceMode>(mode);
  AcDbSoftPointerId axis;
  KRV_BE_FILE(filer->readSoftPointerId(&axis));
  m_refAxis = axis;
  plat::takeLink(this, m_refAxis, krv::geom::KRV_GeomAxis::desc());
  KRV_BE_FILE(filer->readDouble(&m_refStation));
  // The stored byte is consumed; the member keeps its value.
  unsigned char reservedRead = m_reserved;
  KRV_CBinaryChunk<unsigned char> reserved(&reservedRead);
  KRV_BE_FILE(reserved.dwgInFields(filer));

  Adesk::Int32 magicNo = 0;
  KRV_BE_FILE(filer->readInt32(&magicNo));
  checkEndMarker(kVersion, version, kMagic, magicNo, kSource, __LINE__);
  return filer->filerStatus();
}

void KRV_BEPoint::switchOnLegacyHalfSpacePile()
{
  IPlugin* pointData = getFirstPlugin(kPointDataPluginId);
  if (!pointData)
    return;
  const boost::optional<double> length =
      pointData->getProperties().getValueNotThrow<double>(kHalfSpacePileLengthProperty);
  if (length && *length > kNoPileLength)
    pointData->setProperties().setValue<bool>(kHalfSpacePileEnabledProperty, true);
}

}  // namespace be
}  // namespace krv
