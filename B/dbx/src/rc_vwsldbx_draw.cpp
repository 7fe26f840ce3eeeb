// The laying-line view's drawing: the start of every draw, the group line
// and the angle and extents of the label block.
#include "KRV_CRcSLView.h"

#include "KRV_CMSEnums.h"
#include "KRV_CRcStyle.h"
#include "KRV_CStyleSub.h"
#include "krvb_companion.h"
#include "krvb_globals.h"
#include "krvb_meshgeom.h"
#include "rc_vwsldbx.h"
#include "viewobjtdbx_label_texts.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvgeomqueries.h"
#include "krvnumeric.h"

#include "db/dbline.h"
#include "gi/acgi.h"

#include <limits>

using krv::base::reportCriticalError;

namespace {

bool g_viewportDrawReported = false;

// The sub-entity marker that stands for the whole entity.
constexpr Adesk::Int64 kAnyMarker = -2147483648LL;

// The frame form that draws the laying line as the polyline itself.
constexpr int kFrameFormSlot = 5;

}  // namespace

void KRV_CRcSLView::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    drawScaled(viewportDraw);
  } catch (...) {
    reportCriticalError(g_viewportDrawReported);
  }
}

void KRV_CRcSLView::commonDraw(AcGiCommonDraw* draw)
{
  if (KRV_CViewObject2ARX* ext = getProtExt())
    if (ext->suppressDraw()) return;
  if (getExportLayoutIsActive()) return;
  KRV_VUVTransactionManager trans(database());

  const bool dragging = draw->isDragging();
  if (!dragging) {
    if (!m_ParentId.isNull())
      calcKindOfBlock();
    else
      correctPM();
  }

  if (!commonDrawBase(draw) || m_ViewType == kSpiral) return;
  const bool standard = draw->regenType() == kAcGiStandardDisplay;
  if (!dragging && standard && !KRV_CGiViewportDraw::cast(draw)) HotGripSL.get(nullptr) = -1;

  // Offsets of lap texts that do not match the gaps between the children
  // count as none (the lap texts are placed there); the record keeps them
  // as they are, since drawing changes nothing filed.
  const int children = m_ChildIdList.length();
  if (children <= 1 || getLabel().IsEmpty()) return;

  // The block drawn into the record of the group line's draw has the texts
  // of the block drawn below.
  const krv::reinf::LabelTexts::SharedTexts sharedTexts(this);
  // The lines of the laying, in the style's line of laying lines; a view
  // whose style cannot be opened draws none.
  if (dragging || drawSLBaseLine()) {
    if (const KRV_CRcStyle* style = getRcStyle()) {
      style->set_RcLine(draw, this, KRV_CRcEnums::kLnSetList);
      if (m_bDrawGroupLine) {
        if (m_SLValues.m_TBAlignment == KRV_CRcEnums::kTBAlignLeader) {
          // A block hung on a leader from the first vertex: the leader
          // replaces the group line.
          AcGePoint3d first;
          KRV_SL_CHECK(getPointAt(0, first));
          const AcGePoint3d pts[2] = {first, m_ptInsert};
          AcGeVector3d stroke(0, 0, 0);
          cDrawLine2TextBlock(draw, pts, stroke, 0);
        } else if (numVerts() != 2 || segType(0) != AcDbPolyline::kLine ||
                   static_cast<int>(style->getFrameForm()) == kFrameFormSlot) {
          krv_CommonDrawPline(draw, *this, 1, false, 0.0);
        } else {
          drawGroupLine(draw);
        }
      }
      commonDrawSpacing(draw);
      if (m_bDrawPartLenDim) drawLapLength(draw);
    }
  }

  // The label block; its frame is not kept.
  AcDbPolyline frame;
  drawBlock(draw, frame);
}

// The chord from the start to the first crossing with what the view draws
// without group line and lap lengths; the whole polyline when the chord
// crosses nothing or its first two crossings coincide.
void KRV_CRcSLView::drawGroupLine(AcGiCommonDraw* draw)
{
  const Adesk::Int32 savedPartLen = m_bDrawPartLenDim;
  const Adesk::Int32 savedGroupLine = m_bDrawGroupLine;
  m_bDrawPartLenDim = 0;
  m_bDrawGroupLine = 0;
  try {
    AcGePoint3d start, end;
    KRV_SL_CHECK(getStartPoint(start));
    KRV_SL_CHECK(getEndPoint(end));
    AcDbLine chord(start, end);
    AcGePoint3dArray points;
    krv_intersectWith(this, &chord, AcDb::kOnBothOperands, points, kAnyMarker, kAnyMarker, nullptr);
    const bool same = points.length() >= 2 && krv::reinf::EQUAL(points[0].x, points[1].x) &&
                      krv::reinf::EQUAL(points[0].y, points[1].y) && krv::reinf::EQUAL(points[0].z, points[1].z);
    if (points.isEmpty() || same) {
      krv_CommonDrawPline(draw, *this, 1, false, 0.0);
    } else {
      const AcGePoint3d pts[2] = {start, findNearestPt(start, points)};
      draw->rawGeometry()->polyline(2, pts);
    }
  } catch (...) {
    m_bDrawPartLenDim = savedPartLen;
    m_bDrawGroupLine = savedGroupLine;
    throw;
  }
  m_bDrawPartLenDim = savedPartLen;
  m_bDrawGroupLine = savedGroupLine;
}

int KRV_CRcSLView::drawSetList() const
{
  return m_ChildIdList.length() > 1 && !getLabel().IsEmpty() ? Adesk::kTrue : Adesk::kFalse;
}

double KRV_CRcSLView::getAngle4TextBlock() const
{
  const KRV_CSLSoBData& data = m_SLSoBData.get(KRV_CVpDepData<KRV_CSLSoBData>::actualKey(nullptr));
  return krv_wmod(data.getAngle4Block() + m_Angle);
}

Acad::ErrorStatus KRV_CRcSLView::getGeomExtentsOnlyTextBlock(AcDbExtents& ext, double angle, AcGePoint3d& basePt,
                                                             int flag) const
{
  const Adesk::Int32 saved = m_bDrawGroupLineBetween;
  m_bDrawGroupLineBetween = 0;
  Acad::ErrorStatus es = Acad::eOk;
  try {
    es = getGeomExtents(ext, angle, basePt, flag);
  } catch (...) {
    m_bDrawGroupLineBetween = saved;
    throw;
  }
  m_bDrawGroupLineBetween = saved;
  return es;
}
