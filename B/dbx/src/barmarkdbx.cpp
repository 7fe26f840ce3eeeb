// The barmark: construction, its runtime class, the per-drawing values and
// the answers it gives from its own members.
#include "KRV_CBarMark.h"

#include "KRV_CBarMark2ARX.h"
#include "KRV_CBMGrid.h"
#include "KRV_CPM.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "KRV_CSpiralData.h"
#include "krvb_classtable.h"
#include "krvb_companion.h"
#include "krvb_rcutils.h"
#include "barmarkdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbhostapp.h"
#include "rx/rxregsvc.h"

#include <cfloat>

namespace {

constexpr double kNotSet = -FLT_MAX;

// The host's pseudo-constructor: an empty barmark to read a record into.
AcRxObject* createBarMark()
{
  // Two butt ends, copied into every barmark made to be read: the pair
  // depends on nothing and is never changed.
  static const KRV_CBarEndDefAcad kButtEnds;
  return new KRV_CBarMark(KRV_CExGeoAdds(), KRV_CExDimAdds(), kButtEnds, 0.0, CString(), CString(), 0,
                          KRV_CNBEnums::kNoBlock, nullptr, kNotSet, kNotSet);
}

}  // namespace

ACRX_DEFINE_MEMBERS(KRV_CBarMark)

void KRV_CBarMark::rxInit() { KRV_CBarMark::rxInit(nullptr); }

void KRV_CBarMark::rxInit(AppNameChangeFuncPtr appNameChange)
{
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CBarMark")) return;
  gpDesc = newAcRxClass(L"KRV_CBarMark", L"AcDbEntity", 31, 81, 0, &createBarMark, L"KRV_B_VODIVE_BARMARK",
                        L"DIZAZAVU_ZAR", appNameChange);
}

// ---- per-drawing values

KRV_CDocData<int> KRV_CBarMark::ms_LongInfo{0};
KRV_CDocData<int> KRV_CBarMark::ms_AskForLike{0};
KRV_CDocData<int> KRV_CBarMark::ms_BGFM{0};
KRV_CDocData<KRV_CSpiralData*> KRV_CBarMark::ms_pSpiralData{nullptr};
KRV_CDocData<std::set<KRV_CBarMark*>> KRV_CBarMark::ms_Collected4Redraw{std::set<KRV_CBarMark*>()};
KRV_CDocData<std::set<KRV_CBarMark*>> KRV_CBarMark::ms_Collected4Reestablish{std::set<KRV_CBarMark*>()};
KRV_CDocData<long> KRV_CBarMark::ms_DWGVersionNumber{-1};
KRV_CDocData<bool> KRV_CBarMark::ms_CalculateNewTopPosition{false};
KRV_CDocData<std::set<KRV_CBMGrid*>> KRV_CBarMark::ms_GridsToBeRedrawn{std::set<KRV_CBMGrid*>()};
KRV_CDocData<bool> KRV_CBarMark::ms_CopyAndChangeAreaActive{false};
KRV_CDocData<bool> KRV_CBarMark::ms_FadedOutObjtsExist{false};
bool KRV_CBarMark::ms_NotCompleteVPDrawActive = true;

KRV_CBarMark2ARX* KRV_CBarMark::getProtExt() { return krv::reinf::CompanionExtensions::barMark; }

void KRV_CBarMark::setProtExt(KRV_CBarMark2ARX* ext) { krv::reinf::CompanionExtensions::barMark = ext; }

void KRV_CBarMark::setLongInfo(int value) { ms_LongInfo.set(value); }
void KRV_CBarMark::setAskForLike(int value) { ms_AskForLike.set(value); }
void KRV_CBarMark::setBGFM(int value) { ms_BGFM.set(value); }
int KRV_CBarMark::getBGFM() { return ms_BGFM.get(nullptr); }
bool KRV_CBarMark::getCalculateNewTopPosition() { return ms_CalculateNewTopPosition.get(nullptr); }
void KRV_CBarMark::clearCalculateNewTopPosition() { ms_CalculateNewTopPosition.set(false); }
bool KRV_CBarMark::getCopyAndChangeAreaActive() { return ms_CopyAndChangeAreaActive.get(nullptr); }
void KRV_CBarMark::setCopyAndChangeAreaActive(bool value) { ms_CopyAndChangeAreaActive.set(value); }
bool KRV_CBarMark::getFadedOutObjtsExist(AcDbDatabase* db) { return ms_FadedOutObjtsExist.get(db); }

void KRV_CBarMark::setFadedOutObjtsExist(bool value, AcDbDatabase* db)
{
  // From now on the load reactor reads and clears the flag.
  krv::reinf::fadedOutObjtsFlag() = &ms_FadedOutObjtsExist;
  ms_FadedOutObjtsExist.get(db) = value;
}
long KRV_CBarMark::getDWGVersionNumber() { return ms_DWGVersionNumber.get(nullptr); }
KRV_CSpiralData*& KRV_CBarMark::getStaticSpiralData() { return ms_pSpiralData.get(nullptr); }
std::set<KRV_CBarMark*>& KRV_CBarMark::getCollected4Redraw() { return ms_Collected4Redraw.get(nullptr); }
void KRV_CBarMark::clearCollected4Redraw() { ms_Collected4Redraw.get(nullptr).clear(); }
std::set<KRV_CBarMark*>& KRV_CBarMark::getCollected4Reestablish() { return ms_Collected4Reestablish.get(nullptr); }
void KRV_CBarMark::clearCollected4Reestablish() { ms_Collected4Reestablish.get(nullptr).clear(); }

void KRV_CBarMark::addCollected4Reestablish(KRV_CBarMark* barMark)
{
  if (barMark) ms_Collected4Reestablish.get(nullptr).insert(barMark);
}

void KRV_CBarMark::addCollected4Redraw(KRV_CBarMark* barMark)
{
  if (!barMark) return;
  if (barMark->database() != acdbHostApplicationServices()->workingDatabase()) return;
  if (barMark->calcKindOfBlock() != KRV_CNBEnums::kNoBlock) return;
  ms_Collected4Redraw.get(nullptr).insert(barMark);
}

std::set<KRV_CBMGrid*>& KRV_CBarMark::getGridsToBeRedrawn() { return ms_GridsToBeRedrawn.get(nullptr); }
void KRV_CBarMark::deleteGridsToBeRedrawn() { ms_GridsToBeRedrawn.get(nullptr).clear(); }

void KRV_CBarMark::setGridToBeRedrawn(KRV_CBMGrid* grid)
{
  ms_GridsToBeRedrawn.get(nullptr).insert(grid);
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  // The host redraws the grid; a grid marked that has not drawn since is
  // not opened again.
  if (grid->isRedrawMarked()) return;
  KRV_VUVTransactionManager transaction(nullptr, false);
  AcDbObject* opened = nullptr;
  const Acad::ErrorStatus status = transaction.getObject(opened, grid->objectId(), AcDb::kForWrite, false, false);
  krv::base::statusCheck(status, krv::reinf::kSrcBarMark, __LINE__);
  if (status != Acad::eOk || !opened) return;
  opened->assertWriteEnabled();
  static_cast<AcDbEntity*>(opened)->recordGraphicsModified(true);
  grid->setRedrawMarked(true);
}

std::set<KRV_CBarMark*>& KRV_CBarMark::getstaticSetOfStirrup105()
{
  static KRV_CDocData<std::set<KRV_CBarMark*>> s_set{std::set<KRV_CBarMark*>()};
  return s_set.get(nullptr);
}

bool KRV_CBarMark::getNotCompleteVPDrawActive() { return ms_NotCompleteVPDrawActive; }
void KRV_CBarMark::setNotCompleteVPDrawActive(bool value) { ms_NotCompleteVPDrawActive = value; }

// ---- construction

KRV_CBarMark::KRV_CBarMark(const KRV_CExGeoAdds& geo, const KRV_CExDimAdds& dim, const KRV_CBarEndDefAcad& barEnds,
                           double bendAngle, const CString& material, const CString& comment,
                           Adesk::Int16 addNumber, KRV_CNBEnums::KindOfBlock kind, KRV_CRcBMStVar* table,
                           double bendingRadius, double bendingRadiusHook)
    : KRV_CRcBase(this, kind),
      m_GeoData(geo),
      m_DimData(dim),
      m_Material(material),
      m_Comment(comment),
      m_AddNumber(addNumber),
      m_VECurrentMeter(kNotSet),
      m_VELapLength(kNotSet),
      m_VECPRMAddition(kNotSet),
      m_BendingRadius(bendingRadius),
      m_BendingRadiusHook(bendingRadiusHook),
      m_BendAngle(bendAngle),
      m_SMLength(kNotSet),
      m_BarEndDef(barEnds)
{
  KRV_VUVTransactionManager trans(database());
  // A catalogue shape takes its bending-roll diameter from the bar
  // measurements, and its hook diameter from the view extension; B1, B2 and
  // 31 bars bend their hooks like the bar.
  const KRV_CNBEnums::ShapeForm form = m_GeoData.getShape();
  if (form != KRV_CNBEnums::kNoShape) {
    m_BendingRadius = getDBR();
    KRV_CViewObject2ARX* views = krv::reinf::CompanionExtensions::viewObject;
    if (m_BendingRadiusHook < 0.0 && views)
      m_BendingRadiusHook = views->getBendingRollDiameter(m_GeoData.getStDiam(), &m_Material, 1, 0);
    if (form == KRV_CNBEnums::kB1 || form == KRV_CNBEnums::kB2 || form == KRV_CNBEnums::k51)
      m_BendingRadiusHook = getDBR();
  }

  if (table) m_StVarId = table->objectId();

  const KRV_CNBEnums::ShapeForm shape = m_GeoData.getShape();
  if (shape == KRV_CNBEnums::kE1 || shape == KRV_CNBEnums::k77) {
    KRV_CSpiralData*& waiting = ms_pSpiralData.get(nullptr);
    if (waiting) {
      m_pSpiralData = new KRV_CSpiralData(this);
      *m_pSpiralData = *waiting;
      m_pSpiralData->setOwner(this);
      delete waiting;
      waiting = nullptr;
    }
  }

  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  if (param && param->getSoCList()) m_SoCId = param->getSoCList()->getCurrentSoCId();
}

KRV_CBarMark::~KRV_CBarMark()
{
  // Only managers that exist can hold the barmark; none is made here (the
  // drawing may be on its way out).
  if (acdbHostApplicationServices()->workingDatabase()) {
    KRV_CPM<KRV_CBarMark>* manager = KRV_CPM<KRV_CBarMark>::existing();
    if (manager && manager->contains(this)) {
      manager->remove(this);
      ms_AskForLike.set(0);
    }
    // No manager of the drawing may keep the barmark: it may still stand
    // under a label it no longer carries, or among the meshes.
    if (manager) manager->forget(this);
    if (KRV_CPM<KRV_CMeshBarBase>* meshes = KRV_CPM<KRV_CMeshBarBase>::existing()) meshes->forget(this);
  }
  delete m_pSpiralData;
}

// ---- answers from the members

double KRV_CBarMark::getDiameter() const { return m_GeoData.getStDiam(); }
const CString& KRV_CBarMark::getLabel() const { return m_Label; }
const CString& KRV_CBarMark::getMaterial() const { return m_Material; }
const CString& KRV_CBarMark::getComment() const { return m_Comment; }
int KRV_CBarMark::isToDelete() const { return getNrOfViews() == 0 && !isErased() ? 1 : 0; }

Adesk::Int16 KRV_CBarMark::getAddNumber() const { return m_AddNumber; }
bool KRV_CBarMark::isAStirrup() const { return !m_SMType.IsEmpty(); }
bool KRV_CBarMark::isExtract() const { return true; }
AcDbObjectId KRV_CBarMark::getObjectId() const { return objectId(); }
CString KRV_CBarMark::getMeshType() const { return m_SMType; }
int KRV_CBarMark::isLocked() const { return m_IsLocked; }

void KRV_CBarMark::setSMTypeDBX(const CString& text)
{
  assertWriteEnabled();
  m_SMType = text;
}

void KRV_CBarMark::setSMText(const CString& text)
{
  assertWriteEnabled();
  m_SMText = text;
}

// ---- the variable-length table

const KRV_CRcBMStVar* KRV_CBarMark::getStVar() const
{
  if (m_StVarId.isNull()) return nullptr;
  KRV_VUVTransactionManager trans(m_StVarId.database());
  AcDbObject* object = nullptr;
  if (trans.getObject(object, m_StVarId, AcDb::kForRead, true, true) != Acad::eOk || !object) return nullptr;
  return object->isAProxy() ? nullptr : KRV_CRcBMStVar::cast(object);
}

KRV_CRcBMStVar* KRV_CBarMark::getStVarNc()
{
  if (m_StVarId.isNull()) return nullptr;
  KRV_VUVTransactionManager trans(m_StVarId.database());
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = trans.getObject(object, m_StVarId, AcDb::kForWrite, true, true);
  if (es != Acad::eOk) krv::base::statusCheck(es, krv::reinf::kSrcBarMark, __LINE__);
  KRV_CRcBMStVar* table = object && !object->isAProxy() ? KRV_CRcBMStVar::cast(object) : nullptr;
  if (!table) m_StVarId = AcDbObjectId::kNull;
  return table;
}
