// Writing the DWG record of the mesh parameters.
#include "KRV_CMeshParam.h"

#include "KRV_CStliTab.h"
#include "krvb_filing.h"
#include "krvrxuti_dbx.h"

#include "filer/dwgfiler.h"

namespace {

// Writes the mesh parameters as one flat run of values, starting with the version and enclosed by
// the same marker near the start and at the end. No field carries a name, so a reader depends on
// the order and width of each write. The three grade maps go through writeGrades, each as a count
// followed by pairs of id and text.
constexpr const char* kSrcMeshParam = "B/dbx/src/meshparamdbx_dwg";

// A macro, so that __LINE__ gives the line of the failing write.
#define KRV_MP_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshParam, __LINE__)

bool g_dwgOutReported = false;

void writeGrades(AcDbDwgFiler* filer, const KRV_CMeshParam::GradeMap& grades)
{
  // The count must use the same filter as the loop below: three entries with one null id give n =
  // 2 and two pairs. Counting all three would make a reader take the next field for an id.
  Adesk::Int16 n = 0;
  for (const auto& entry : grades)
    if (!entry.first.isNull()) ++n;
  KRV_MP_CHECK(filer->writeInt16(n));
  for (const auto& entry : grades) {
    if (entry.first.isNull()) continue;
    KRV_MP_CHECK(filer->writeSoftPointerId(AcDbSoftPointerId(entry.first)));
    KRV_MP_CHECK(filer->writeString(entry.second.GetString()));
  }
}

}  // namespace

Acad::ErrorStatus KRV_CMeshParam::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    KRV_MP_CHECK(filer->writeInt32(kCurrentVersion));
    KRV_MP_CHECK(filer->writeInt32(kMarker));
    KRV_MP_CHECK(filer->writeString(m_UsedNorm.GetString()));
    KRV_MP_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_UsedStandardSettings)));
    KRV_MP_CHECK(filer->writeString(m_OldDvbFileName.GetString()));
    // Comes from the shared table object and not from a member, so the record holds the name in
    // force at the time of writing.
    KRV_MP_CHECK(filer->writeString(KRV_CStliTab::instance()->getIniName().GetString()));
    KRV_MP_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_CountMode)));
    KRV_MP_CHECK(filer->writeString(m_Prefix.GetString()));
    KRV_MP_CHECK(filer->writeString(m_CountVar.GetString()));
    KRV_MP_CHECK(filer->writeString(m_Suffix.GetString()));
    KRV_MP_CHECK(filer->writeDouble(m_TolEqLong));
    KRV_MP_CHECK(filer->writeDouble(m_TolEqCross));
    KRV_MP_CHECK(filer->writeDouble(m_TolSimLong));
    KRV_MP_CHECK(filer->writeDouble(m_TolSimCross));
    KRV_MP_CHECK(filer->writeBoolean(m_UseLike4Poly));
    KRV_MP_CHECK(filer->writeBoolean(m_TbPerVp));
    KRV_MP_CHECK(filer->writeInt16(m_LengthFac));
    writeGrades(filer, m_SteelGrade);
    writeGrades(filer, m_MeshGrade);
    writeGrades(filer, m_ConcreteGrade);
    KRV_MP_CHECK(filer->writeDouble(m_ConcreteLapLength));
    KRV_MP_CHECK(filer->writeDouble(m_BfeInfluenceFactor[0]));
    KRV_MP_CHECK(filer->writeDouble(m_BfeInfluenceFactor[1]));
    KRV_MP_CHECK(m_AllLima.dwgOutFields(filer));
    // The chunk takes a pointer it could write through, so the const method hands it a copy.
    double zid = m_ZiDScale;
    KRV_MP_CHECK(KRV_CBinaryChunk<double>(&zid).dwgOutFields(filer));
    KRV_MP_CHECK(filer->writeInt32(kMarker));
    return filer->filerStatus();
  } catch (...) {
    // Exceptions end here and reach the caller as a status; what was written before stays with the
    // filer.
    krv::base::reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}
