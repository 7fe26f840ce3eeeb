// The label placement record of placed meshes and mesh rows: check and
// filing by the owner's version.
#include "KRV_CMeshRwPlData.h"

#include "krvb_filing.h"
#include "krvb_globals.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

#include <cfloat>

namespace {

// Files one label placement as a plain run of values, the view as an integer and then the reals,
// in one order that DWG and DXF share. Nothing in the record tells one real from another, so
// writers and readers must change together. The writers put out the full present layout, while the
// readers go by the owner's version and pass over two reals that earlier records do not hold. The
// filing methods do not call the check.
constexpr const char* kSrcRwPlData = "nbmeshrwdbx";
// From this owner version on the record holds the offset and the angle.
constexpr long kOffsetAndAngleFrom = 109;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

#define KRV_RWPL_CHECK(expr) ::krv::base::statusCheck((expr), kSrcRwPlData, __LINE__)

void KRV_CMeshRwPlData::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  // The cast folds both ends of the range into one comparison: a view of -1 turns into a huge
  // unsigned number and fails just as one above kUndefined does.
  KRV_BASE_CHECK(static_cast<unsigned>(m_MBView) <= static_cast<unsigned>(KRV_CNBEnums::kUndefined),
                 "m_MBView == KRV_CNBEnums::kPosTypeSize || m_MBView == KRV_CNBEnums::kPosType || m_MBView == "
                 "KRV_CNBEnums::kOnlyPos || m_MBView == KRV_CNBEnums::kUndefined",
                 kSrcRwPlData, 1477);
  // A NaN makes both comparisons false and an infinity one of them, so the range test also catches
  // values that are not finite.
  KRV_BASE_CHECK(m_LocationMB > -FLT_MAX && m_LocationMB < FLT_MAX,
                 "m_LocationMB > -FLT_MAX && m_LocationMB < FLT_MAX", kSrcRwPlData, 1478);
  KRV_BASE_CHECK(m_LocationDist > -FLT_MAX && m_LocationDist < FLT_MAX,
                 "m_LocationDist > -FLT_MAX && m_LocationDist < FLT_MAX", kSrcRwPlData, 1479);
  // The range is half open: a full turn has to be stored as 0, since kTwoPi itself fails.
  KRV_BASE_CHECK(m_LocationAngle >= 0. && m_LocationAngle < kTwoPi, "m_LocationAngle >= 0. && m_LocationAngle < M_2PI",
                 kSrcRwPlData, 1480);
  KRV_BASE_CHECK(krvDBGChk(m_DistLabel), "krvDBGChk(m_DistLabel)", kSrcRwPlData, 1481);
}

Acad::ErrorStatus KRV_CMeshRwPlData::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_RWPL_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_MBView)));
  KRV_RWPL_CHECK(filer->writeDouble(m_LocationMB));
  KRV_RWPL_CHECK(filer->writeDouble(m_LocationDist));
  KRV_RWPL_CHECK(filer->writeDouble(m_LocationAngle));
  KRV_RWPL_CHECK(filer->writeDouble(m_DistLabel));
  // A failed write reaches the caller through the filer's own status, as the results of the single
  // checks are not used here.
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMeshRwPlData::dwgInFields(AcDbDwgFiler* filer, long version)
{
  // Preset with the present view, so that a read that leaves the variable alone keeps the member
  // as it was.
  Adesk::Int32 view = static_cast<Adesk::Int32>(m_MBView);
  KRV_RWPL_CHECK(filer->readInt32(&view));
  m_MBView = static_cast<KRV_CNBEnums::MBView>(view);
  KRV_RWPL_CHECK(filer->readDouble(&m_LocationMB));
  // In a record of version 108 the label distance follows directly on m_LocationMB; offset and
  // angle then keep what the object held before the read.
  if (version >= kOffsetAndAngleFrom) {
    KRV_RWPL_CHECK(filer->readDouble(&m_LocationDist));
    KRV_RWPL_CHECK(filer->readDouble(&m_LocationAngle));
  }
  KRV_RWPL_CHECK(filer->readDouble(&m_DistLabel));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMeshRwPlData::dxfOutFields(AcDbDxfFiler* filer) const
{
  // The four reals below share one group code, so only their order identifies them.
  KRV_RWPL_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_MBView)));
  KRV_RWPL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LocationMB));
  KRV_RWPL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LocationDist));
  KRV_RWPL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LocationAngle));
  KRV_RWPL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_DistLabel));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMeshRwPlData::dxfInFields(AcDbDxfFiler* filer, long version)
{
  krv::reinf::DxfGroups groups(filer, kSrcRwPlData);
  m_MBView = static_cast<KRV_CNBEnums::MBView>(groups.int32(AcDb::kDxfInt32, __LINE__));
  m_LocationMB = groups.real(AcDb::kDxfReal, __LINE__);
  if (version >= kOffsetAndAngleFrom) {
    m_LocationDist = groups.real(AcDb::kDxfReal, __LINE__);
    m_LocationAngle = groups.real(AcDb::kDxfReal, __LINE__);
  }
  m_DistLabel = groups.real(AcDb::kDxfReal, __LINE__);
  return filer->filerStatus();
}
