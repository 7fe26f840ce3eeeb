// Writing the DXF record of the mesh parameters: the items of the DWG
// record with group codes.
#include "KRV_CMeshParam.h"

#include "KRV_CStliTab.h"
#include "krvb_filing.h"
#include "krvrxuti_dbx.h"

#include "filer/dxffiler.h"

namespace {

// Files the mesh parameters as one flat run of group codes and values, in which an item is known
// only by its position. The order therefore has to match the one readRecord takes for the current
// version. dxfOutFields writes the items between two markers and hands the three grade maps to
// writeGrades; anything thrown on the way is reported and becomes eNotApplicable.
constexpr const char* kSrcMeshParam = "B/dbx/src/meshparamdbx_dxf";

#define KRV_MP_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshParam, __LINE__)

bool g_dxfOutReported = false;

void writeGrades(AcDbDxfFiler* filer, const KRV_CMeshParam::GradeMap& grades)
{
  // The reader takes exactly n pairs, so both loops must skip the same entries: a map of three
  // with one null id writes 2 and then two pairs.
  Adesk::Int16 n = 0;
  for (const auto& entry : grades)
    if (!entry.first.isNull()) ++n;
  KRV_MP_CHECK(filer->writeInt16(AcDb::kDxfInt16, n));
  for (const auto& entry : grades) {
    if (entry.first.isNull()) continue;
    KRV_MP_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, entry.first));
    KRV_MP_CHECK(filer->writeString(AcDb::kDxfText, entry.second.GetString()));
  }
}

}  // namespace

Acad::ErrorStatus KRV_CMeshParam::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    // readRecord picks its branches by this number, so an item added, dropped or moved below needs
    // a new version and a matching branch there.
    KRV_MP_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
    KRV_MP_CHECK(filer->writeInt32(AcDb::kDxfInt32, kMarker));
    KRV_MP_CHECK(filer->writeString(AcDb::kDxfText, m_UsedNorm.GetString()));
    KRV_MP_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_UsedStandardSettings)));
    KRV_MP_CHECK(filer->writeString(AcDb::kDxfText, m_OldDvbFileName.GetString()));
    KRV_MP_CHECK(filer->writeString(AcDb::kDxfText, KRV_CStliTab::instance()->getIniName().GetString()));
    KRV_MP_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_CountMode)));
    KRV_MP_CHECK(filer->writeString(AcDb::kDxfText, m_Prefix.GetString()));
    KRV_MP_CHECK(filer->writeString(AcDb::kDxfText, m_CountVar.GetString()));
    KRV_MP_CHECK(filer->writeString(AcDb::kDxfText, m_Suffix.GetString()));
    KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_TolEqLong));
    KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_TolEqCross));
    KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_TolSimLong));
    KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_TolSimCross));
    KRV_MP_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_UseLike4Poly));
    KRV_MP_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_TbPerVp));
    KRV_MP_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_LengthFac));
    // The three maps are filed alike, so swapping two calls would still read back, but into the
    // wrong maps.
    writeGrades(filer, m_SteelGrade);
    writeGrades(filer, m_MeshGrade);
    writeGrades(filer, m_ConcreteGrade);
    KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_ConcreteLapLength));
    KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_BfeInfluenceFactor[0]));
    KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_BfeInfluenceFactor[1]));
    KRV_MP_CHECK(m_AllLima.dxfOutFields(filer));
    // The chunk takes a pointer to a changeable double, which this const method cannot give for
    // the member, hence the local copy.
    double zid = m_ZiDScale;
    KRV_MP_CHECK(KRV_CBinaryChunk<double>(&zid).dxfOutFields(filer));
    KRV_MP_CHECK(filer->writeInt32(AcDb::kDxfInt32, kMarker));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}
