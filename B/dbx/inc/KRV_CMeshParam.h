#pragma once
// The mesh and material parameters of one drawing: material grades per
// layout space, the design code, the numbering of mesh positions, the
// tolerances of equal and similar meshes, a few switches and factors and
// the drawing's list-mesh store. One object per drawing database, created
// on first use and filed inside the drawing object KRV_CDictParam.
#include "tekoralb_export.h"

#include "KRV_CAllLima.h"
#include "KRV_CMDIDataManager.h"
#include "KRV_CParamEnums.h"

#include "acadstrc.h"
#include "db/dbid.h"
#include "win/cstring.h"

#include <cstddef>
#include <map>
#include <memory>
#include <new>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;

// The design-code dependent standard settings a drawing uses; the values
// are the companion application's, -1 means none chosen.
struct StdDepReinfSettings {
  enum ReinfSettingsType : Adesk::Int32 { kNotChosen = -1 };
};

class TEKORALB_EXPORT KRV_CMeshParam {
public:
  // A grade per layout space: the block table record of the layout.
  using GradeMap = std::map<AcDbObjectId, CString>;

  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  static constexpr Adesk::Int32 kMarker = 12345663;
  static constexpr Adesk::Int32 kOldestVersion = 22;

  ~KRV_CMeshParam();
  KRV_CMeshParam(const KRV_CMeshParam&) = delete;
  // Parameters of no drawing, as a new drawing's: what an erased holder's
  // record is read into (KRV_CDictParam::dwgInFields).
  static std::unique_ptr<KRV_CMeshParam> detached();
  KRV_CMeshParam& operator=(const KRV_CMeshParam&) = delete;
  // Parameters exist once per drawing: arrays of them cannot be made.
  static void* operator new[](std::size_t) { throw std::bad_alloc(); }
  static void operator delete[](void*) noexcept {}

  // The drawing's parameters (db null: the working drawing), created and
  // initialised on first use; never null.
  static const KRV_CMeshParam* instance(AcDbDatabase* db);
  // As instance; the working drawing's are first announced for change.
  static KRV_CMeshParam* instanceNc(AcDbDatabase* db);
  // Tells the companion application that the working drawing's parameters
  // are about to change.
  static void assertWriteEnabled();

  // The default grades of the current space and the concrete lap length 3.0.
  void initDefaultValuesDBX();
  // The same under the given space's key.
  void initDefaultValuesDBX(const AcDbObjectId& spaceKey);
  // The general ini name of the design code: "DIN_1045.INI" gives "DIN.INI".
  CString getUsedNormFallBack() const;

  // The grade of the working drawing's current space; for another drawing
  // the first entry of the map. A missing or empty grade is filled in.
  const CString& getSteelGrade(AcDbDatabase* db) const;
  const CString& getMeshGrade(AcDbDatabase* db) const;
  const CString& getConcreteGrade(AcDbDatabase* db) const;
  void setSteelGrade(const CString& grade);
  void setMeshGrade(const CString& grade);
  void setConcreteGrade(const CString& grade);
  const GradeMap& steelGrades() const { return m_SteelGrade; }
  const GradeMap& meshGrades() const { return m_MeshGrade; }
  const GradeMap& concreteGrades() const { return m_ConcreteGrade; }

  // The key of the working drawing's current space: the block table record
  // of its active layout, the null id when that cannot be opened.
  static AcDbObjectId currentSpaceKey();
  // The key of a drawing's space while it is read: its active layout's
  // block table record, else its model space's, the null id while neither
  // is read; the working drawing's current space without a drawing.
  static AcDbObjectId spaceKeyOf(AcDbDatabase* db);
  // Once a drawing is loaded: the grades its parameters were read with
  // under the null id (an older record read before the drawing's spaces)
  // go to its current space, where they are filed.
  static void fileGradesReadWithoutSpace(AcDbDatabase* db);

  // The list-mesh store; the companion application's project data is
  // attached first when it is missing.
  const KRV_CAllLima& getAllLima() const;
  KRV_CAllLima& getAllLimaNc();

  const CString& getUsedNorm() const { return m_UsedNorm; }
  void setUsedNorm(const CString& norm) { m_UsedNorm = norm; }
  StdDepReinfSettings::ReinfSettingsType getUsedStandardSettings() const { return m_UsedStandardSettings; }
  void setUsedStandardSettings(StdDepReinfSettings::ReinfSettingsType v) { m_UsedStandardSettings = v; }
  CString getOldDvbFileName() const { return m_OldDvbFileName; }
  void setOldDvbFileName(const CString& name) { m_OldDvbFileName = name; }
  KRV_CParamEnums::CountMode getCountMode() const { return m_CountMode; }
  void setCountMode(KRV_CParamEnums::CountMode mode) { m_CountMode = mode; }
  const CString& getPrefix() const { return m_Prefix; }
  void setPrefix(const CString& v) { m_Prefix = v; }
  const CString& getCountVar() const { return m_CountVar; }
  void setCountVar(const CString& v) { m_CountVar = v; }
  const CString& getSuffix() const { return m_Suffix; }
  void setSuffix(const CString& v) { m_Suffix = v; }
  double getTolEqLong() const { return m_TolEqLong; }
  void setTolEqLong(double v) { m_TolEqLong = v; }
  double getTolEqCross() const { return m_TolEqCross; }
  void setTolEqCross(double v) { m_TolEqCross = v; }
  double getTolSimLong() const { return m_TolSimLong; }
  void setTolSimLong(double v) { m_TolSimLong = v; }
  double getTolSimCross() const { return m_TolSimCross; }
  void setTolSimCross(double v) { m_TolSimCross = v; }
  int getUseLike4Poly() const { return m_UseLike4Poly; }
  void setUseLike4Poly(int v) { m_UseLike4Poly = v; }
  // Text blocks per viewport: per-viewport records are kept under the
  // current viewport's id instead of the null id.
  int getTbPerVp() const { return m_TbPerVp; }
  void setTbPerVp(int v) { m_TbPerVp = v; }
  short getLengthFac() const { return m_LengthFac; }
  void setLengthFac(short v) { m_LengthFac = v; }
  double getConcreteLapLength() const { return m_ConcreteLapLength; }
  void setConcreteLapLength(double v) { m_ConcreteLapLength = v; }
  // index 0 or 1.
  double getBfeInfluenceFactor(int index) const { return m_BfeInfluenceFactor[index]; }
  void setBfeInfluenceFactor(int index, double v) { m_BfeInfluenceFactor[index] = v; }
  double getZiDScale() const { return m_ZiDScale; }
  void setZiDScale(double v) { m_ZiDScale = v; }
  int getInitDone() const { return m_InitDone; }
  void setInitDone() { m_InitDone = 1; }

  // db: the drawing being read.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, AcDbDatabase* db);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  KRV_CMeshParam();

  enum class Grade { kSteel, kMesh, kConcrete };
  const CString& grade(Grade which, AcDbDatabase* db) const;
  GradeMap& gradeMap(Grade which) const;
  // Maps a stored steel-list table name onto the design code; a mapping
  // made while a drawing file is read is recorded for the companion.
  void convertTableName(const CString& stored, bool fromFile);
  template <class Reader>
  Acad::ErrorStatus readRecord(Reader& in);

  CString m_UsedNorm;
  StdDepReinfSettings::ReinfSettingsType m_UsedStandardSettings = StdDepReinfSettings::kNotChosen;
  CString m_OldDvbFileName;
  KRV_CParamEnums::CountMode m_CountMode = KRV_CParamEnums::CountMode(0);
  CString m_Prefix;
  CString m_CountVar = L"1";
  CString m_Suffix;
  double m_TolEqLong = 1.0;
  double m_TolEqCross = 1.0;
  double m_TolSimLong = 5.0;
  double m_TolSimCross = 5.0;
  Adesk::Int32 m_UseLike4Poly = 1;
  Adesk::Int32 m_TbPerVp = 0;
  short m_LengthFac = 1;
  // Getters fill in missing grades.
  mutable GradeMap m_SteelGrade;
  mutable GradeMap m_MeshGrade;
  mutable GradeMap m_ConcreteGrade;
  double m_ConcreteLapLength;
  double m_BfeInfluenceFactor[2] = {0.25, 0.5};
  KRV_CAllLima m_AllLima;
  double m_ZiDScale = 25.0;
  Adesk::Int32 m_InitDone = 0;

  static KRV_CDocDataP<KRV_CMeshParam*> ms_pInstance;
};

// The working drawing's mesh parameters, for reading and for change.
TEKORALB_EXPORT const KRV_CMeshParam* krv_getMeshParam();
TEKORALB_EXPORT KRV_CMeshParam* krv_getMeshParamNc();
