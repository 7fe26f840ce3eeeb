// Drawing of detail frames: the outline and the label, per viewport and as
// proxy graphics, and the closest-point query.
#include "KRV_CCPRMFrame.h"

#include "CPRMFRAMEDBX.h"
#include "KRV_CBMGrid.h"
#include "KRV_CViewObject.h"
#include "krvb_cmdqueries.h"
#include "krvb_companion.h"
#include "KRV_CRcParam.h"
#include "krvb_meshdraw.h"
#include "krvb_meshfieldstatics.h"
#include "krvb_proxygraphics.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CSaveProxyDbx.h"
#include "krvcommondraw.h"
#include "krvdrawhelpers.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "ge/geassign.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

using krv::base::guardCritical;
using krv::base::reportCriticalError;

namespace {

bool g_viewportDrawReported = false;
bool g_saveAsReported = false;
bool g_closestReported = false;

// Alternates on every closest-point query during "BREAK"; the message comes
// on the first, third, fifth ... of them.
bool g_breakToggle = false;

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

bool isPlot(AcGiCommonDraw* draw) { return draw->context() && draw->context()->isPlotGeneration(); }

const AcGeVector3d kUnplaced(krv::reinf::kUnsetValue, krv::reinf::kUnsetValue, krv::reinf::kUnsetValue);

}  // namespace

void KRV_CCPRMFrame::commonDraw(AcGiCommonDraw* draw)
{
  if (KRV_CViewObject2ARX* ext = KRV_CViewObject::getProtExt())
    if (ext->suppressDraw()) return;
  if (KRV_CViewObject::getExportLayoutIsActive()) return;
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  if (!(isPlot(draw) && param->getCPRMPlotFrame() == 0)) krv_CommonDrawPline(draw, *this, -1, false, 0.0);
  if (database() != workingDatabase() || draw->regenType() > kAcGiSaveWorldDrawForProxy) return;

  const CString label = getText2Draw(draw);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(static_cast<Adesk::UInt16>(m_StyleText.m_Color));
  traits.setLineWeight(m_StyleText.m_LineWeight);

  AcGiTextStyle style;
  AcGiTextStyle filled = style;
  if (fromAcDbTextStyle(filled, m_StyleText.m_TextStyle.GetString()) == Acad::eOk) style = filled;
  style.loadStyleRec(database());
  const double size = krvGetTextSize(draw, 1.0, m_StyleText.m_Height) / KRV_CBMGrid::getVPCorrect();
  style.setTextSize(size);

  // A label never placed stands half its height above the frame, in every
  // view at the size it has there; the record keeps it unplaced.
  AcGeVector3d toBlock = m_vecToBlock;
  if (toBlock.isEqualTo(kUnplaced)) {
    const AcGeVector3d up(0.0, 0.5 * size, 0.0);
    acdbUcs2Wcs(asDblArray(up), asDblArray(toBlock), true);
  }

  const AcDbObjectId key = krv::reinf::cprmViewportKey(draw);
  // A plot or save of a viewport that the screen never showed places the
  // label as the screen would.
  const bool cached = m_TextPosMap.count(key) != 0 && m_TextDirMap.count(key) != 0;
  if (!krvIsPlotOrSave(draw) || !cached) getPtText2Draw(m_TextPosMap[key], m_TextDirMap[key], toBlock);
  krv_CommonDrawText(draw, m_TextPosMap[key], normal(), m_TextDirMap[key], label.GetString(), -1, 0, style, false,
                     0.0);
}

Adesk::Boolean KRV_CCPRMFrame::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void KRV_CCPRMFrame::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    if (krv::reinf::MeshFieldStatics::deferDrawUntilLoaded(this)) return;
    KRV_CDrawScaler scaler(viewportDraw);
    commonDraw(viewportDraw);
  } catch (...) {
    reportCriticalError(g_viewportDrawReported);
  }
}

void KRV_CCPRMFrame::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st)
{
  if (!krv::reinf::writeProxyGraphics()) return;
  const krv::reinf::ProxyGraphicsScale scale(mode);
  try {
    AcDbPolyline::saveAs(mode, st);
    commonDraw(mode);
  } catch (...) {
    reportCriticalError(g_saveAsReported);
  }
}

Acad::ErrorStatus KRV_CCPRMFrame::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const
{
  return guardCritical(g_closestReported, [&]() {
    return krv::reinf::closestPointUnlessBreak(this, givenPoint, pointOnCurve, extend, g_breakToggle,
                                               [&](AcGePoint3d& start) { KRV_FRAME_CHECK(getStartPoint(start)); });
  });
}
