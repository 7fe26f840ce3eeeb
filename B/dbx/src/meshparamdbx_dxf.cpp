// The DXF record of the mesh parameters: the items of the DWG record with
// group codes; read by position.
#include "KRV_CMeshParam.h"

#include "KRV_CStliTab.h"
#include "krv_versionwarn.h"
#include "krvb_companion.h"
#include "krvb_filing.h"
#include "krvrxuti_dbx.h"
#include "krvstli_ini.h"

#include "filer/dxffiler.h"

namespace {

constexpr const char* kSrcMeshParam = "B/dbx/src/meshparamdbx_dxf";

#define KRV_MP_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshParam, __LINE__)

bool g_dxfInReported = false;
bool g_dxfOutReported = false;

void writeGrades(AcDbDxfFiler* filer, const KRV_CMeshParam::GradeMap& grades)
{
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

// Pairs are added to what the map holds.
void readGrades(krv::reinf::DxfGroups& in, KRV_CMeshParam::GradeMap& grades)
{
  const int n = in.int16(__LINE__);
  for (int i = 0; i < n && !in.failed(); ++i) {
    const AcDbObjectId id = in.id(__LINE__);
    const CString grade = in.text(__LINE__);
    if (!id.isNull()) grades[id] = grade;
  }
}

}  // namespace

Acad::ErrorStatus KRV_CMeshParam::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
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
    writeGrades(filer, m_SteelGrade);
    writeGrades(filer, m_MeshGrade);
    writeGrades(filer, m_ConcreteGrade);
    KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_ConcreteLapLength));
    KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_BfeInfluenceFactor[0]));
    KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_BfeInfluenceFactor[1]));
    KRV_MP_CHECK(m_AllLima.dxfOutFields(filer));
    double zid = m_ZiDScale;
    KRV_MP_CHECK(KRV_CBinaryChunk<double>(&zid).dxfOutFields(filer));
    KRV_MP_CHECK(filer->writeInt32(AcDb::kDxfInt32, kMarker));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CMeshParam::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    krv::reinf::DxfGroups in(filer, kSrcMeshParam);
    const long version = in.int32(__LINE__);
    if (version < kOldestVersion || version > kCurrentVersion) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kCurrentVersion, CString(L"TekoralB.ARX"));
    const bool fromFile = filer->filerType() == AcDb::kFileFiler;
    in.int32(__LINE__);  // marker

    if (version < 600) {
      const bool oldDin = in.int16(__LINE__) == 1;
      m_OldDvbFileName = oldDin ? L"krvbsusr_43.dvb" : L"krvbsusr_49.dvb";
      m_UsedStandardSettings = StdDepReinfSettings::kNotChosen;
      convertTableName(oldDin ? L"DIN_1045.INI" : L"OEN_4300.INI", fromFile);
      krvStliMapIni(m_UsedNorm);
    } else {
      const CString norm = in.text(__LINE__);
      if (version >= 900)
        m_UsedNorm = norm;
      else
        convertTableName(norm, fromFile);
      krvStliMapIni(m_UsedNorm);
      m_UsedStandardSettings = version >= 1003
                                   ? static_cast<StdDepReinfSettings::ReinfSettingsType>(in.int16(__LINE__))
                                   : StdDepReinfSettings::kNotChosen;
      m_OldDvbFileName = in.text(__LINE__);
      if (version >= 902) {
        CString ini = in.text(__LINE__);
        krvStliMapIni(ini);
        KRV_CStliTab::instance()->setIniName(ini);
      }
    }
    m_CountMode = static_cast<KRV_CParamEnums::CountMode>(in.int16(__LINE__));
    m_Prefix = in.text(__LINE__);
    m_CountVar = in.text(__LINE__);
    m_Suffix = in.text(__LINE__);
    m_TolEqLong = in.real(__LINE__);
    m_TolEqCross = in.real(__LINE__);
    m_TolSimLong = in.real(__LINE__);
    m_TolSimCross = in.real(__LINE__);
    if (version >= 700) m_UseLike4Poly = in.int32(__LINE__);
    if (version >= 800 && version <= 899) in.next(__LINE__);
    m_TbPerVp = version >= 800 ? in.int32(__LINE__) : 0;
    if (version >= 200) m_LengthFac = static_cast<short>(in.int16(__LINE__));
    if (version >= 700) {
      readGrades(in, m_SteelGrade);
      readGrades(in, m_MeshGrade);
      readGrades(in, m_ConcreteGrade);
    } else if (version >= 400) {
      setSteelGrade(in.text(__LINE__));
      setMeshGrade(in.text(__LINE__));
      setConcreteGrade(in.text(__LINE__));
    }
    if (version >= 400)
      m_ConcreteLapLength = in.real(__LINE__);
    else if (!krv::reinf::CompanionExtensions::meshField)
      initDefaultValuesDBX();
    if (version >= 800) {
      m_BfeInfluenceFactor[0] = in.real(__LINE__);
      m_BfeInfluenceFactor[1] = in.real(__LINE__);
    }
    if (version >= 600) KRV_MP_CHECK(m_AllLima.dxfInFields(filer, version));
    if (version >= 100) {
      double zid = m_ZiDScale;
      KRV_MP_CHECK(KRV_CBinaryChunk<double>(&zid).dxfInFields(filer));
      m_ZiDScale = zid;
    }
    in.int32(__LINE__);  // marker
    m_InitDone = 1;
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}
