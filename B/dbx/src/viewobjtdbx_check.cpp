// The consistency check and the listing of view objects.
#include "KRV_CViewObject.h"

#include "KRV_CAdditions.h"

#include "krvb_checkrunning.h"
#include "krvb_globals.h"
#include "krvb_resources.h"
#include "viewobjtdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "db/dbobject.h"

#include <cfloat>
#include <cmath>

using krv::base::raiseAssert;
using krv::reinf::kSrcViewObject;

namespace {

// Set while a view-object check runs; checks started meanwhile return.
bool g_checkRunning = false;

// 2 pi and the tolerance of angles.
constexpr double kTwoPiPlusEps = 6.283185307401631;

void checkThat(bool condition, const char* text, int line)
{
  if (!condition) raiseAssert(text, kSrcViewObject, line);
}

}  // namespace

// Tests the view's own fields first, then its end points, then opens each listed addition for read
// and has it check itself.
void KRV_CViewObject::check() const
{
  // The running flag is shared by all views, so a check started from within this one, even on
  // another view, returns at once instead of recursing.
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive() || g_checkRunning) return;
  const krv::reinf::CheckRunning running(g_checkRunning);

  checkThat(m_nmCorrection > 0, "m_nmCorrection > 0.", __LINE__);
  checkThat(m_KindOfBlock == KRV_CNBEnums::kNoBlock || m_KindOfBlock == KRV_CNBEnums::kStdBlock,
            "m_KindOfBlock == KRV_CNBEnums::kNoBlock || m_KindOfBlock == KRV_CNBEnums::kStdBlock", __LINE__);
  // The upper limit lies about 2.2e-10 above 2 pi, so a full turn passes, while an angle even
  // slightly below 0 is reported. NaN fails both comparisons.
  checkThat(m_Angle >= 0 && m_Angle < kTwoPiPlusEps, "m_Angle >= 0 && m_Angle < M_2PI+GL_EPS", __LINE__);
  checkThat(m_AnglePoly >= 0 && m_AnglePoly < kTwoPiPlusEps, "m_AnglePoly >= 0 && m_AnglePoly < M_2PI+GL_EPS",
            __LINE__);
  checkThat(m_TransformYourself == 1 || m_TransformYourself == 0,
            "m_TransformYourself==TRUE || m_TransformYourself==FALSE", __LINE__);
  m_EndMarker.check();

  // The constructor gives a view two vertices; the end points are tested only once there are more.
  // Infinite and NaN coordinates fail the FLT_MAX comparison.
  if (numVerts() > 2) {
    AcGePoint3d ptStart;
    if (getStartPoint(ptStart) == Acad::eOk)
      checkThat(std::fabs(ptStart.x) <= FLT_MAX && std::fabs(ptStart.y) <= FLT_MAX,
                "fabs(ptStart[X]) <= FLT_MAX && fabs(ptStart[Y]) <= FLT_MAX", __LINE__);
    AcGePoint3d ptEnd;
    if (getEndPoint(ptEnd) == Acad::eOk)
      checkThat(std::fabs(ptEnd.x) <= FLT_MAX && std::fabs(ptEnd.y) <= FLT_MAX,
                "fabs(ptEnd [X]) <= FLT_MAX && fabs(ptEnd [Y]) <= FLT_MAX", __LINE__);
  }

  checkThat(m_AdditionsIdList.length() >= 0, "m_AdditionsIdList.length() >= 0", __LINE__);
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_AdditionsIdList) {
    AcDbObject* addition = nullptr;
    const Acad::ErrorStatus es = trans.getObject(addition, id, AcDb::kForRead, true, false);
    // The list may still hold ids of erased additions; these are passed over without a report.
    // Other errors are reported below, and a null pointer or an object of another class then drops
    // out at the cast.
    if (es == Acad::ePermanentlyErased || es == Acad::eSkipped) continue;
    krv::base::statusCheck(es, kSrcViewObject, __LINE__);
    if (const auto* opened = dynamic_cast<const KRV_CAdditions*>(addition)) opened->check();
  }
}

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CViewObject& view)
{
  using namespace krv::reinf;
  // Label, colon and blanks add up to 28 characters with the German texts, so the values line up:
  // 12 + 1 + 15 here, 6 + 1 + 21 for the angle. A label of another length shifts its value.
  stream << L"\n" << krv_loadResString(kIdsInsertionPoint, L"Einf\u00fcgepunkt") << L":" << L"               "
         << view.getPtInsert();
  stream << L"\n" << krv_loadResString(kIdsAngle, L"Winkel") << L":" << L"                     " << view.getAngle();
  stream << L"\n" << krv_loadResString(kIdsNormal, L"Normale") << L":" << L"                    " << view.normal();
  stream << L"\n"
         << krv_loadResString(kIdsNmCorrection, L"Nebenma\u00dfstabskorrektur") << L":" << L"     "
         << view.getNmCorrect();
  stream << L"\n" << krv_loadResString(kIdsInABlock, L"In einem Block") << L":" << L"             ";
  // Any kind other than kStdBlock is listed as no.
  if (view.kindOfBlock() == KRV_CNBEnums::kStdBlock)
    stream << krv_loadResString(kIdsYes, L"JA");
  else
    stream << krv_loadResString(kIdsNo, L"NEIN");
  return stream;
}
