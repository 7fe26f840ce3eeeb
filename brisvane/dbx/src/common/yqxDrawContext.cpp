// The drawing context, taken from the main frame the companion names.
#include "KRV_YqxDrawContext.h"
#include "KRV_YqxCommon.h"
#include "KRV_YqxProtExt.h"
#include "KRV_YqxmainFrame.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include <cmath>

namespace {

constexpr const char* kSource = "base/src/brisvane/dbx/BrisvaneCommon.h";

}  // namespace

KRV_YqxDrawContext::KRV_YqxDrawContext(const AcDbEntity* elem)
{
  if (!elem) {
    krv::base::raiseAssert("elem", kSource, __LINE__);
    return;
  }
  KRV_VUVTransactionManager transaction(elem->database());
  KRV_YqxDbxArxProtExt* pe = KRV_YqxDbxArxProtExt::getProtExt();
  if (!pe) return;
  const AcDbObjectId frameId = pe->getCurrentMainFrameId();
  if (frameId.isNull()) return;
  AcDbObject* object = nullptr;
  if (transaction.getObject(object, frameId, AcDb::kForRead, false, false) != Acad::eOk) object = nullptr;
  const KRV_YqxmainFrame* pMainFrame = KRV_YqxmainFrame::cast(object);
  if (!pMainFrame) {
    krv::base::raiseAssert("pMainFrame", kSource, __LINE__);
    return;
  }
  const double distance = pMainFrame->getMaMiDistance();
  if (std::fabs(distance) > krv::yqx::kZeroTolerance) scale = distance * 0.05;
  AcGeMatrix3d system;
  pMainFrame->getSystemMatrix(system, true);
  normal = system * AcGeVector3d::kZAxis;
  editable = pMainFrame->isEditable();
}
