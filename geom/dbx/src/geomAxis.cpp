// KRV_GeomAxis: members, geometry points, attached records, the DWG record
// and the class registration.
#include "geomAxis.h"


#include "geomFiling.h"
#include "krv_versionwarn.h"

#include "SmartAssert.h"
#include "db/dbline.h"
#include "db/dbspline.h"
#include "filer/dwgfiler.h"
#include "filer/filerdefs.h"
#include "filer/filerpeek.h"
#include "rx/rxboiler.h"
#include "acstring.h"
#include "win/codepage.h"

namespace krv {
namespace geom {

namespace {
// The source its reports name.
constexpr const char* kSource = "geom/dbx/src/geomAxis";
}  // namespace

ACRX_DXF_DEFINE_MEMBERS(KRV_GeomAxis, AcDbEntity, 31, 81, 0, KRV_GEOM_AXIS, KRV_OE_LOADER_201)

KRV_CDocData<boost::optional<KRV_GeomAxis::WorkingPlane>> KRV_GeomAxis::s_activeWorkingPlane{
    boost::optional<KRV_GeomAxis::WorkingPlane>()};
boost::function<void(KRV_GeomAxis&, bool)> KRV_GeomAxis::s_subEraseFn;

const std::string& KRV_GeomAxis::CommonDataAccess::getName() const
{
  m_axis.assertReadEnabled();
  return m_data.name;
}

void KRV_GeomAxis::CommonDataAccess::setName(const std::string& name)
{
  m_axis.assertWriteEnabled();
  m_data.name = name;
}

double KRV_GeomAxis::CommonDataAccess::getMinS() const
{
  m_axis.assertReadEnabled();
  return m_data.minS;
}

double KRV_GeomAxis::CommonDataAccess::getMaxS() const
{
  m_axis.assertReadEnabled();
  return m_data.maxS;
}

double KRV_GeomAxis::CommonDataAccess::getArcLength() const
{
  m_axis.assertReadEnabled();
  return m_data.arcLength;
}

AcGeVector3d KRV_GeomAxis::CommonDataAccess::getZAxis() const
{
  m_axis.assertReadEnabled();
  return m_data.zAxis;
}

int KRV_GeomAxis::CommonDataAccess::getSecondaryAxisId() const
{
  m_axis.assertReadEnabled();
  return m_data.secondaryAxisId;
}

void KRV_GeomAxis::CommonDataAccess::setSecondaryAxisId(int id)
{
  m_axis.assertWriteEnabled();
  m_data.secondaryAxisId = id;
}

void KRV_GeomAxis::CommonDataAccess::setData(const std::string& name, double minS, double maxS, double arcLength,
                                             const AcGeVector3d& zAxis, int secondaryAxisId)
{
  m_axis.assertWriteEnabled();
  m_data.name = name;
  m_data.minS = minS;
  m_data.maxS = maxS;
  m_data.arcLength = arcLength;
  m_data.zAxis = zAxis;
  m_data.secondaryAxisId = secondaryAxisId;
}

KRV_GeomAxis::KRV_GeomAxis() = default;

KRV_GeomAxis::~KRV_GeomAxis() = default;

std::unique_ptr<KRV_GeomAxis> KRV_GeomAxis::create() { return std::make_unique<KRV_GeomAxis>(); }

KRV_GeomAxis::CommonDataAccess& KRV_GeomAxis::common() { return m_access; }

const KRV_GeomAxis::CommonDataAccess& KRV_GeomAxis::common() const { return m_access; }

void KRV_GeomAxis::setGeomPoints(const std::deque<GeomPoint>& points)
{
  assertWriteEnabled();
  m_geomPoints = points;
  AcGePoint3dArray positions;
  for (size_t i = 0; i < points.size(); ++i)
    if (i == 0 || !points[i].point.isEqualTo(points[i - 1].point, gTol()))
      positions.append(points[i].point);
  // Fewer than two positions make no curve.
  if (positions.length() < 2) {
    m_vis3d.releaseCurve();
    return;
  }
  boost::shared_ptr<AcDbCurve> curve;
  if (positions.length() == 2)
    curve.reset(new AcDbLine(positions[0], positions[1]));
  else
    curve.reset(new AcDbSpline(positions, 4, 0.0));
  m_vis3d.replaceCurve(curve);
}

std::deque<KRV_GeomAxis::GeomPoint> KRV_GeomAxis::getGeomPoints() const
{
  assertReadEnabled();
  return m_geomPoints;
}

void KRV_GeomAxis::addBlob(const krv::Blob& blob)
{
  assertWriteEnabled();
  if (blob.len != 0)
    m_blobs.push_back(blob);
}

void KRV_GeomAxis::clearBlobs()
{
  assertWriteEnabled();
  m_blobs.clear();
}

const std::deque<krv::Blob>& KRV_GeomAxis::getBlobs() const
{
  assertReadEnabled();
  return m_blobs;
}

void KRV_GeomAxis::set_subErase(boost::function<void(KRV_GeomAxis&, bool)> fn) { s_subEraseFn = std::move(fn); }

Acad::ErrorStatus KRV_GeomAxis::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_ASSERT_AT(filer, kSource, __LINE__);
  if (!filer)
    return Acad::eNullObjectPointer;
  assertReadEnabled();
  KRV_GEOM_FILE(AcDbEntity::dwgOutFields(filer));
  KRV_GEOM_FILE(filer->writeInt32(kVersion));
  KRV_GEOM_FILE(m_vis3d.dwgOutFields(filer));
  KRV_GEOM_FILE(filer->writeDouble(m_common.minS));
  KRV_GEOM_FILE(filer->writeDouble(m_common.maxS));
  KRV_GEOM_FILE(filer->writeDouble(m_common.arcLength));
  KRV_GEOM_FILE(filer->writeVector3d(m_common.zAxis));
  KRV_GEOM_FILE(filer->writeString(plat::fromAnsi(m_common.name).c_str()));
  KRV_GEOM_FILE(filer->writeBoolean(static_cast<Adesk::Boolean>(m_common.secondaryAxisId)));
  KRV_GEOM_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(m_blobs.size())));
  for (const krv::Blob& blob : m_blobs)
    KRV_GEOM_FILE(blob.dwgOut(filer));
  KRV_GEOM_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(m_geomPoints.size())));
  for (const GeomPoint& p : m_geomPoints)
    KRV_GEOM_FILE(filer->writePoint3d(p.point));
  KRV_GEOM_FILE(m_reservedChunk.dwgOutFields(filer));
  KRV_GEOM_FILE(filer->writeInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_GeomAxis::dwgInFields(AcDbDwgFiler* filer)
{
  KRV_ASSERT_AT(filer, kSource, __LINE__);
  if (!filer)
    return Acad::eNullObjectPointer;
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk)
    return es;
  Adesk::Int32 version = 0;
  if (const Acad::ErrorStatus es = readRecordVersion(filer, kVersion, version); es != Acad::eOk)
    return es;
  KRV_GEOM_FILE(m_vis3d.dwgInFields(filer));
  KRV_GEOM_FILE(filer->readDouble(&m_common.minS));
  KRV_GEOM_FILE(filer->readDouble(&m_common.maxS));
  KRV_GEOM_FILE(filer->readDouble(&m_common.arcLength));
  KRV_GEOM_FILE(filer->readVector3d(&m_common.zAxis));
  AcString name;
  KRV_GEOM_FILE(filer->readString(name));
  m_common.name = plat::toAnsi(name.kwszPtr());
  if (version >= 2) {
    Adesk::Boolean secondary = 0;
    KRV_GEOM_FILE(filer->readBoolean(&secondary));
    m_common.secondaryAxisId = secondary;
  }
  m_blobs.clear();
  Adesk::UInt32 blobs = 0;
  KRV_GEOM_FILE(filer->readUInt32(&blobs));
  // Each blob takes at least one item of the record.
  if (!plat::countFits(filer, blobs))
    return Acad::eDwgObjectImproperlyRead;
  for (Adesk::UInt32 i = 0; i < blobs; ++i) {
    m_blobs.emplace_back();
    KRV_GEOM_FILE(m_blobs.back().dwgIn(filer));
  }
  m_geomPoints.clear();
  Adesk::UInt32 points = 0;
  KRV_GEOM_FILE(filer->readUInt32(&points));
  if (!plat::countFits(filer, points))
    return Acad::eDwgObjectImproperlyRead;
  for (Adesk::UInt32 i = 0; i < points; ++i) {
    GeomPoint p;
    KRV_GEOM_FILE(filer->readPoint3d(&p.point));
    m_geomPoints.push_back(p);
  }
  KRV_GEOM_FILE(m_reservedChunk.dwgInFields(filer));
  Adesk::Int32 magicNo = 0;
  KRV_GEOM_FILE(filer->readInt32(&magicNo));
  if (magicNo != kMagic) {
    smartassert::createSmartAssert("magicNo == kMagic")
        .setFileContext(kSource, __LINE__)
        .printValue(static_cast<int>(kVersion), std::string("kVersion"))
        .printValue(static_cast<int>(version), std::string("version"))
        .printValue(static_cast<int>(kMagic), std::string("kMagic"))
        .printValue(static_cast<int>(magicNo), std::string("magicNo"))
        .debug("filing error");
  }
  return Acad::eOk;
}

}  // namespace geom
}  // namespace krv
