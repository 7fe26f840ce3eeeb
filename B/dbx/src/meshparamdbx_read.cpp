// Reading the records of the mesh parameters, DWG and DXF, of every
// version. Both readers take the items in the same order; they differ in
// how items are read, from which version the standard-settings choice is
// there, and how grade maps are taken.
#include "KRV_CMeshParam.h"

#include "KRV_CStliTab.h"
#include "krv_versionwarn.h"
#include "krvb_companion.h"
#include "krvb_filing.h"
#include "krvrxuti_dbx.h"
#include "krvstli_ini.h"

#include "db/dbsymtb.h"
#include "rx/rxclass.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

namespace {

constexpr const char* kSrcMeshParamRead = "B/dbx/src/meshparamdbx_read";

#define KRV_MPR_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshParamRead, __LINE__)

bool g_dwgInReported = false;
bool g_dxfInReported = false;

// A grade is kept for a layout space only: the id names a live block table
// record of the drawing. A pair naming any other object, or an erased
// record, can never be asked for, and the getters' fallback to the first
// entry would take it in one reading and not in the next (a DXF copy holds
// no erased record).
bool namesALayoutSpace(const AcDbObjectId& id)
{
  if (id.isNull() || !id.isValid() || id.isErased()) return false;
  const AcRxClass* kind = id.objectClass();
  return kind != nullptr && kind->isDerivedFrom(AcDbBlockTableRecord::desc());
}

class DwgIn {
public:
  static constexpr long kStandardSettingsFrom = 1103;

  DwgIn(AcDbDwgFiler* filer, AcDbDatabase* db) : m_items{filer, kSrcMeshParamRead}, m_db(db) {}

  long int32() { return m_items.int32(__LINE__); }
  int int16() { return m_items.int16(__LINE__); }
  int flag() { return m_items.boolean(__LINE__); }
  double real() { return m_items.real(__LINE__); }
  CString text() { return m_items.text(__LINE__); }
  bool fromFile() const { return m_items.filer->filerType() == AcDb::kFileFiler; }
  AcDbDatabase* database() const { return m_db ? m_db : m_items.filer->database(); }

  // The map is replaced; only pairs whose layout still exists are kept.
  void grades(KRV_CMeshParam::GradeMap& grades)
  {
    grades.clear();
    const int n = int16();
    for (int i = 0; i < n && m_items.ok(); ++i) {
      AcDbSoftPointerId id;
      KRV_MPR_CHECK(m_items.filer->readSoftPointerId(&id));
      const CString grade = text();
      if (namesALayoutSpace(id)) grades[id] = grade;
    }
  }
  void store(KRV_CAllLima& store, long version) { KRV_MPR_CHECK(store.dwgInFields(m_items.filer, version, m_db)); }
  void chunk(KRV_CBinaryChunk<double>& c) { KRV_MPR_CHECK(c.dwgInFields(m_items.filer)); }
  Acad::ErrorStatus status() const { return m_items.filer->filerStatus(); }

private:
  krv::reinf::DwgItems m_items;
  AcDbDatabase* m_db;
};

class DxfIn {
public:
  static constexpr long kStandardSettingsFrom = 1003;

  explicit DxfIn(AcDbDxfFiler* filer) : m_filer(filer), m_groups(filer, kSrcMeshParamRead) {}

  // Each kind under the code the writer files it under.
  long int32() { return m_groups.int32(AcDb::kDxfInt32, __LINE__); }
  int int16() { return m_groups.int16(AcDb::kDxfInt16, __LINE__); }
  int flag() { return static_cast<int>(m_groups.int32(AcDb::kDxfBool, __LINE__)); }
  double real() { return m_groups.real(AcDb::kDxfReal, __LINE__); }
  CString text() { return m_groups.text(AcDb::kDxfText, __LINE__); }
  bool fromFile() const { return m_filer->filerType() == AcDb::kFileFiler; }
  AcDbDatabase* database() const { return m_filer->database(); }

  // Pairs are added to what the map holds; as in DWG, only those whose
  // layout space exists (a pair naming none would not be read back).
  void grades(KRV_CMeshParam::GradeMap& grades)
  {
    const int n = int16();
    m_groups.entries(n, AcDb::kDxfSoftPointerId, __LINE__, [&](Adesk::Int64) {
      const AcDbObjectId id = m_groups.id(AcDb::kDxfSoftPointerId, __LINE__);
      const CString grade = text();
      if (namesALayoutSpace(id)) grades[id] = grade;
    });
  }
  void store(KRV_CAllLima& store, long version) { KRV_MPR_CHECK(store.dxfInFields(m_filer, version)); }
  void chunk(KRV_CBinaryChunk<double>& c) { m_groups.chunk(c, __LINE__); }
  Acad::ErrorStatus status() const { return m_filer->filerStatus(); }

private:
  AcDbDxfFiler* m_filer;
  krv::reinf::DxfGroups m_groups;
};

}  // namespace

template <class Reader>
Acad::ErrorStatus KRV_CMeshParam::readRecord(Reader& in)
{
  const long version = in.int32();
  if (version < kOldestVersion || krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kCurrentVersion, L"TekoralB.ARX");
  const bool fromFile = in.fromFile();
  in.int32();  // marker

  if (version < 600) {
    const bool oldDin = in.int16() == 1;
    m_OldDvbFileName = oldDin ? L"krvbsusr_43.dvb" : L"krvbsusr_49.dvb";
    m_UsedStandardSettings = StdDepReinfSettings::kNotChosen;
    convertTableName(oldDin ? L"DIN_1045.INI" : L"OEN_4300.INI", fromFile);
    krvStliMapIni(m_UsedNorm);
  } else {
    const CString norm = in.text();
    if (version >= 900)
      m_UsedNorm = norm;
    else
      convertTableName(norm, fromFile);
    krvStliMapIni(m_UsedNorm);
    m_UsedStandardSettings = version >= Reader::kStandardSettingsFrom
                                 ? static_cast<StdDepReinfSettings::ReinfSettingsType>(in.int16())
                                 : StdDepReinfSettings::kNotChosen;
    m_OldDvbFileName = in.text();
    if (version >= 902) {
      CString ini = in.text();
      krvStliMapIni(ini);
      KRV_CStliTab::instance()->setIniName(ini);
    }
  }
  m_CountMode = static_cast<KRV_CParamEnums::CountMode>(in.int16());
  m_Prefix = in.text();
  m_CountVar = in.text();
  m_Suffix = in.text();
  m_TolEqLong = in.real();
  m_TolEqCross = in.real();
  m_TolSimLong = in.real();
  m_TolSimCross = in.real();
  if (version >= 700) m_UseLike4Poly = in.flag();
  if (version >= 800 && version <= 899) in.flag();
  m_TbPerVp = version >= 800 ? in.flag() : 0;
  if (version >= 200) m_LengthFac = static_cast<short>(in.int16());
  if (version >= 700) {
    in.grades(m_SteelGrade);
    in.grades(m_MeshGrade);
    in.grades(m_ConcreteGrade);
  } else {
    // Grades a record holds without their space, or lacks, replace the maps
    // under the space of the drawing being read, as the maps of a newer
    // record are replaced; a drawing whose spaces are not read yet has them
    // under the null id until it is loaded.
    const AcDbObjectId space = spaceKeyOf(in.database());
    if (version >= 400) {
      m_SteelGrade = {{space, in.text()}};
      m_MeshGrade = {{space, in.text()}};
      m_ConcreteGrade = {{space, in.text()}};
    } else if (!krv::reinf::CompanionExtensions::meshField) {
      m_SteelGrade.clear();
      m_MeshGrade.clear();
      m_ConcreteGrade.clear();
      initDefaultValuesDBX(space);
    }
  }
  if (version >= 400) m_ConcreteLapLength = in.real();
  if (version >= 800) {
    m_BfeInfluenceFactor[0] = in.real();
    m_BfeInfluenceFactor[1] = in.real();
  }
  if (version >= 600) in.store(m_AllLima, version);
  if (version >= 100) {
    double zid = m_ZiDScale;
    KRV_CBinaryChunk<double> chunk(&zid);
    in.chunk(chunk);
    m_ZiDScale = zid;
  }
  in.int32();  // marker
  m_InitDone = 1;
  return in.status();
}

Acad::ErrorStatus KRV_CMeshParam::dwgInFields(AcDbDwgFiler* filer, AcDbDatabase* db)
{
  try {
    DwgIn in(filer, db);
    return readRecord(in);
  } catch (...) {
    krv::base::reportCriticalError(g_dwgInReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CMeshParam::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    DxfIn in(filer);
    return readRecord(in);
  } catch (...) {
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}
