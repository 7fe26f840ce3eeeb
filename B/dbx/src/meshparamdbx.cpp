// The per-drawing mesh parameters: creation, the grades per layout space,
// the default values and the design code's general name.
#include "KRV_CMeshParam.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krvb_companion.h"
#include "krvb_drawnlinks.h"
#include "krvb_lookups.h"
#include "KRV_CStyleSub.h"
#include "KRV_CAcMeshField.h"
#include "krvstli_ini.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dblayout.h"

#include <stdexcept>
#include <utility>

// Keeps one set of mesh parameters per drawing, made when instance is first asked for it. Each of
// the three grades is a map from a layout's block record to a text, with the null id holding
// grades whose space is not known. Readers go through grade, which may ask the companion
// extensions for a default and store it, and fileGradesReadWithoutSpace later moves the entries of
// the null id to a real space. Code that changes the parameters is meant to come through
// instanceNc, which asks for write access first.
KRV_CDocDataP<KRV_CMeshParam*> KRV_CMeshParam::ms_pInstance;

namespace {

KRV_CMeshField2ARX* meshFieldExtension() { return krv::reinf::CompanionExtensions::meshField; }
AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

// Each map starts with one empty entry for the current space, so grade finds an entry but still
// treats it as not filled in.
KRV_CMeshParam::KRV_CMeshParam() : m_ConcreteLapLength(krv::reinf::kUnsetValue)
{
  const AcDbObjectId key = currentSpaceKey();
  m_SteelGrade.emplace(key, CString());
  m_MeshGrade.emplace(key, CString());
  m_ConcreteGrade.emplace(key, CString());
}

KRV_CMeshParam::~KRV_CMeshParam() = default;

// The object goes into no slot of ms_pInstance; the caller owns it.
std::unique_ptr<KRV_CMeshParam> KRV_CMeshParam::detached() { return std::unique_ptr<KRV_CMeshParam>(new KRV_CMeshParam()); }

const KRV_CMeshParam* KRV_CMeshParam::instance(AcDbDatabase* db)
{
  KRV_CMeshParam*& slot = ms_pInstance.get(db);
  KRV_CMeshField2ARX* meshField = meshFieldExtension();
  if (!slot) {
    // The slot is filled before the companion is called, so a nested call of instance for the same
    // drawing finds this object instead of making a second one.
    slot = new KRV_CMeshParam();
    if (meshField)
      meshField->initMeshParam(slot, db);
    else if (slot->m_UsedNorm.IsEmpty())
      slot->m_UsedNorm = L"DIN_1045.INI";
  }
  // The companion application is asked until the parameters were read.
  if (meshField && slot->m_InitDone == 0) meshField->initMeshParam(slot, nullptr);
  return slot;
}

KRV_CMeshParam* KRV_CMeshParam::instanceNc(AcDbDatabase* db)
{
  // Null counts as the working drawing. For other drawings the parameters are handed out without
  // asking for write access.
  if (!db || db == workingDatabase()) assertWriteEnabled();
  return const_cast<KRV_CMeshParam*>(instance(db));
}

void KRV_CMeshParam::assertWriteEnabled()
{
  if (KRV_CMeshField2ARX* meshField = meshFieldExtension()) meshField->assertMeshParamWriteEnabled();
}

// The key always belongs to the working drawing. It is null without a database, a layout manager
// or an active space, and also when the space's record cannot be opened.
AcDbObjectId KRV_CMeshParam::currentSpaceKey()
{
  AcDbDatabase* db = workingDatabase();
  AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
  if (!db || !layouts) return AcDbObjectId::kNull;
  const AcDbObjectId id =
      krv::reinf::DrawnLinks::activeSpace(db, [db, layouts]() { return layouts->getActiveLayoutBTRId(db); });
  if (id.isNull()) return AcDbObjectId::kNull;
  // Opened as the views' links are: once in a draw or a save's graphics.
  const AcDbObject* space = krv::reinf::DrawnLinks::object(id, false, [db, &id]() -> AcDbObject* {
    try {
      KRV_VUVTransactionManager transaction(db);
      AcDbObject* opened = nullptr;
      return transaction.getObject(opened, id, AcDb::kForRead, false, true) == Acad::eOk ? opened : nullptr;
    } catch (const std::runtime_error&) {
      return nullptr;
    }
  });
  return space ? id : AcDbObjectId::kNull;
}

// Unlike currentSpaceKey it answers for a given drawing, falls back to model space and does not
// open the record.
AcDbObjectId KRV_CMeshParam::spaceKeyOf(AcDbDatabase* db)
{
  if (!db) return currentSpaceKey();
  AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
  const AcDbObjectId active = layouts ? layouts->getActiveLayoutBTRId(db) : AcDbObjectId::kNull;
  return active.isNull() ? db->modelSpaceId() : active;
}

void KRV_CMeshParam::fileGradesReadWithoutSpace(AcDbDatabase* db)
{
  KRV_CMeshParam* params = ms_pInstance.get(db);
  if (!params) return;
  const AcDbObjectId space = spaceKeyOf(db ? db : workingDatabase());
  // With a null space the target below would be the unplaced entry itself, and the erase would
  // lose the grade.
  if (space.isNull()) return;
  for (GradeMap* grades : {&params->m_SteelGrade, &params->m_MeshGrade, &params->m_ConcreteGrade}) {
    const auto unplaced = grades->find(AcDbObjectId::kNull);
    if (unplaced == grades->end() || unplaced->second.IsEmpty()) continue;
    CString& placed = (*grades)[space];
    // A grade the space already has wins. The entry of the null id goes in both cases, while an
    // empty one was skipped above and stays.
    if (placed.IsEmpty()) placed = unplaced->second;
    grades->erase(AcDbObjectId::kNull);
  }
}

KRV_CMeshParam::GradeMap& KRV_CMeshParam::gradeMap(Grade which) const
{
  switch (which) {
  case Grade::kSteel: return m_SteelGrade;
  case Grade::kMesh: return m_MeshGrade;
  default: return m_ConcreteGrade;
  }
}

// Looks up the entry first, then asks the companion, then falls back to the first entry. It is
// const yet may add to the map, and the reference it returns can point into that map, so it must
// not be kept across an erase of that entry.
const CString& KRV_CMeshParam::grade(Grade which, AcDbDatabase* db) const
{
  GradeMap& grades = gradeMap(which);
  const bool working = !db || db == workingDatabase();
  AcDbObjectId key = currentSpaceKey();
  // The current space means nothing in another drawing's map, so its first entry is taken instead.
  const auto entry = working ? grades.find(key) : grades.begin();
  if (entry != grades.end() && !entry->second.IsEmpty()) return entry->second;

  // A grade filled in for another drawing than the working one goes under
  // the null id: the working drawing's layouts mean nothing there, and
  // entries of the null id are not filed.
  if (!working) key = AcDbObjectId::kNull;
  KRV_CMeshField2ARX* meshField = meshFieldExtension();
  if (meshField) meshField->assertMeshParamWriteEnabled();
  KRV_CViewObject2ARX* viewObject = krv::reinf::CompanionExtensions::viewObject;
  // Steel needs only the view-object extension, mesh and concrete need both.
  if (viewObject && (which == Grade::kSteel || meshField)) {
    CString asked;
    if (which == Grade::kSteel)
      viewObject->getDefaultSteelGrade(asked, 1);
    else if (which == Grade::kMesh)
      meshField->getDefaultMeshGrade(asked, 1);
    else
      meshField->getDefaultConcreteGrade(asked, 1);
    // Creates the entry or fills the empty one. An empty answer is stored too, but the next call
    // asks again.
    CString& stored = grades[key];
    stored = asked;
    return stored;
  }
  // A space without a grade of its own shows the first one; nothing is
  // stored for it, so that drawing a layout leaves the parameters as they
  // were filed.
  static const CString none;
  return grades.empty() ? none : grades.begin()->second;
}

const CString& KRV_CMeshParam::getSteelGrade(AcDbDatabase* db) const { return grade(Grade::kSteel, db); }
const CString& KRV_CMeshParam::getMeshGrade(AcDbDatabase* db) const { return grade(Grade::kMesh, db); }
const CString& KRV_CMeshParam::getConcreteGrade(AcDbDatabase* db) const { return grade(Grade::kConcrete, db); }

// The three setters write to the space current at the time of the call, whichever drawing the
// object belongs to.
void KRV_CMeshParam::setSteelGrade(const CString& grade) { m_SteelGrade[currentSpaceKey()] = grade; }
void KRV_CMeshParam::setMeshGrade(const CString& grade) { m_MeshGrade[currentSpaceKey()] = grade; }
void KRV_CMeshParam::setConcreteGrade(const CString& grade) { m_ConcreteGrade[currentSpaceKey()] = grade; }

void KRV_CMeshParam::initDefaultValuesDBX() { initDefaultValuesDBX(currentSpaceKey()); }

void KRV_CMeshParam::initDefaultValuesDBX(const AcDbObjectId& spaceKey)
{
  CString grade;
  assertWriteEnabled();
  krv_bmmatrDBX(grade);
  m_MeshGrade[spaceKey] = grade;
  assertWriteEnabled();
  krv_bsmatrDBX(grade);
  m_SteelGrade[spaceKey] = grade;
  assertWriteEnabled();
  wchar_t concrete[16] = {};
  // The text is copied into a CString while the local buffer still exists.
  m_ConcreteGrade[spaceKey] = CString(krv_bbmatrDBX(concrete));
  // The lap length is one value for the whole drawing, so setting the defaults of one space resets
  // it for all.
  m_ConcreteLapLength = 3.0;
}

CString KRV_CMeshParam::getUsedNormFallBack() const
{
  const CString norm = m_UsedNorm;
  const int underscore = norm.Find(L'_');
  // Cuts at the first underscore: DIN_1045.INI becomes DIN.INI. A name that starts with an
  // underscore (index 0) or has none (-1) comes back unchanged, so the part before .INI is never
  // empty.
  if (underscore >= 1) return norm.Left(underscore) + L".INI";
  return norm;
}

void KRV_CMeshParam::convertTableName(const CString& stored, bool fromFile)
{
  KRV_CMeshField2ARX* meshField = meshFieldExtension();
  krvStliTab2Ini(stored, m_UsedNorm, fromFile && !meshField);
  if (!fromFile) return;
  // The pair of old and new name is stored before the companion is notified, so it is in place
  // when that call runs.
  KRV_CAcMeshField::ms_Tab2Ini.get(nullptr) = std::make_pair(stored, m_UsedNorm);
  if (meshField) meshField->notifyTab2IniConversion();
}

const KRV_CAllLima& KRV_CMeshParam::getAllLima() const
{
  // The project data is asked for on every access, through a cast because this reader is const.
  const_cast<KRV_CAllLima&>(m_AllLima).getProjectData();
  return m_AllLima;
}

KRV_CAllLima& KRV_CMeshParam::getAllLimaNc()
{
  m_AllLima.getProjectData();
  return m_AllLima;
}

const KRV_CMeshParam* krv_getMeshParam() { return KRV_CMeshParam::instance(nullptr); }
// The null drawing makes instanceNc ask for write access first, which krv_getMeshParam does not
// do.
KRV_CMeshParam* krv_getMeshParamNc() { return KRV_CMeshParam::instanceNc(nullptr); }
