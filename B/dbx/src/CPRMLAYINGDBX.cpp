// Detail-frame layings: construction, class registration, accessors, the
// frames collected for a later redraw and the consistency check.
#include "KRV_CCPRMLaying.h"

#include "CPRMFRAMEDBX.h"
#include "KRV_CCPRMFrame.h"
#include "krvb_globals.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "db/dbhostapp.h"

#include <cmath>

using krv::reinf::kSrcCPRMLaying;

ACRX_DXF_DEFINE_MEMBERS(KRV_CCPRMLaying, AcDbPolyline, 31, 81, 0, KRV_B_CPRMLAYING, DIZAZAVU_ZAR)

KRV_CCPRMLaying2ARX* KRV_CCPRMLaying::ms_pProtExt = nullptr;
KRV_CCPRMLayingContextMenu* KRV_CCPRMLaying::ms_pCPRMLayingContextMenu = nullptr;
KRV_CDocData<KRV_CCPRMLaying::FrameSet> KRV_CCPRMLaying::ms_Collected4Redraw{KRV_CCPRMLaying::FrameSet()};

KRV_CCPRMLaying::KRV_CCPRMLaying(const AcDbObjectId& frameId, int onlyTemporary, double angle4Block)
    : m_FrameId(frameId),
      m_DisplayLength(1),
      m_Dist2Groupline(0.0),
      m_LayingWidth(0.0),
      m_vecToBlock(0.0, 0.0, 0.0),
      m_Angle4Block(angle4Block),
      m_LengthOnly(0.0),
      m_Reserved(0),
      m_VpTextCorrection(1.0),
      m_IsInABlock(0),
      m_OnlyTemporary(onlyTemporary)
{
  calcIsInABlock();
}

KRV_CCPRMLaying::KRV_CCPRMLaying() : KRV_CCPRMLaying(AcDbObjectId::kNull, 0, 0.0) {}

KRV_CCPRMLaying::~KRV_CCPRMLaying() = default;

void KRV_CCPRMLaying::setLengthOnly(double length) { m_LengthOnly = std::fabs(length); }

int KRV_CCPRMLaying::calcIsInABlock()
{
  m_IsInABlock = krv::reinf::cprmInABlock(this, m_IsInABlock);
  return m_IsInABlock;
}

const KRV_CCPRMFrame* KRV_CCPRMLaying::getFrameObj() const
{
  if (m_FrameId.isNull()) return nullptr;
  KRV_VUVTransactionManager trans(database(), true);
  AcDbObject* object = nullptr;
  if (trans.getObject(object, m_FrameId, AcDb::kForRead, true, true) != Acad::eOk || !object) return nullptr;
  if (object->isAProxy()) return nullptr;
  return KRV_CCPRMFrame::cast(object);
}

// ------------------------------------------------------------ redraw set

void KRV_CCPRMLaying::addCollected4Redraw(const KRV_CCPRMFrame* frame)
{
  if (!frame) return;
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  if (frame->database() != working || frame->isInABlock()) return;
  ms_Collected4Redraw.get(working).insert(frame);
}

const KRV_CCPRMLaying::FrameSet& KRV_CCPRMLaying::getCollected4Redraw()
{
  return ms_Collected4Redraw.get(acdbHostApplicationServices()->workingDatabase());
}

void KRV_CCPRMLaying::clearCollected4Redraw()
{
  ms_Collected4Redraw.get(acdbHostApplicationServices()->workingDatabase()).clear();
}

// ------------------------------------------------------------ check

#define KRV_LAYING_ASSERT(cond, text) KRV_BASE_CHECK((cond), (text), kSrcCPRMLaying, __LINE__)

void KRV_CCPRMLaying::check() const
{
  if (DebugCheckActive == 0 || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  KRV_LAYING_ASSERT(m_DisplayLength == Adesk::kTrue || m_DisplayLength == Adesk::kFalse,
                    "m_DisplayLength == Adesk::kTrue || m_DisplayLength == Adesk::kFalse");
  KRV_LAYING_ASSERT(std::fabs(m_Dist2Groupline) < 100000000., "fabs(m_Dist2Groupline) < 100000000.");
  KRV_LAYING_ASSERT(std::fabs(m_LayingWidth) < 100000000., "fabs(m_LayingWidth) < 100000000.");
  KRV_LAYING_ASSERT(krv::reinf::EQUAL(m_StyleGroupline.m_Length, krv::reinf::kUnsetValue, krv::reinf::GL_EPS),
                    "EQUAL ( m_StyleGroupline.m_Length, -FLT_MAX, GL_EPS )");
  KRV_LAYING_ASSERT(!m_StyleGroupline.m_Linetype.IsEmpty(), "!m_StyleGroupline.m_Linetype.IsEmpty()");
  KRV_LAYING_ASSERT(m_StyleGroupline.m_Color >= 0, "m_StyleGroupline.m_Color >= 0");
  KRV_LAYING_ASSERT(m_StyleGroupline.m_LineWeight >= -3, "m_StyleGroupline.m_LineWeight >= -3");
  KRV_LAYING_ASSERT(m_Angle4Block >= 0. && m_Angle4Block < 6.283185307179586,
                    "m_Angle4Block >= 0. && m_Angle4Block < M_2PI");
  KRV_LAYING_ASSERT(m_LengthOnly >= 0., "m_LengthOnly >= 0.");
  KRV_LAYING_ASSERT(krvDBGChk(m_vecToBlock), "krvDBGChk(m_vecToBlock)");

  if (m_FrameId.isNull() || isNewObject()) return;
  const KRV_CCPRMFrame* frame = getFrameObj();
  if (!frame) {
    krv::base::raiseAssert("pCPRMFrame", kSrcCPRMLaying, __LINE__);
    return;
  }
  const KRV_CCPRMFrame::LayingIds& addedLayings = frame->getAddedCPRMLayings();
  KRV_LAYING_ASSERT(m_OnlyTemporary || addedLayings.find(objectId()) != addedLayings.end(),
                    "m_OnlyTemporary || addedLayings.find(objectId()) != addedLayings.end()");
}
