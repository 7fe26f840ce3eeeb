// The drawing entry of a bending-shape view: the viewport draw, and the
// common drawing that decides whether and what is drawn.
#include "KRV_CRcBMView.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBMGrid.h"
#include "KRV_CBarEndAddDraw.h"
#include "KRV_CBarMark.h"
#include "KRV_CBarMark2ARX.h"
#include "KRV_CMeshBarBase.h"
#include "KRV_CPM.h"
#include "KRV_CRcParam.h"
#include "krvb_companion.h"
#include "krvb_drawnlinks.h"
#include "rc_vwbmdbx.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CObjOpenPtr.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvcommondraw.h"
#include "krvb_lookups.h"
#include "krvb_meshlabel.h"
#include "krvb_vpvisible.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "db/dbdatabase.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"

namespace {

constexpr double kEps = 2.220446049250313e-10;

// A barmark listing no view (a null entry, which a link read that named
// what a view is not leaves, is none: no file holds it).
bool isBarMarkOrphan(const KRV_CBarMark* barMark)
{
  if (!barMark || barMark->isErased()) return true;
  const AcArray<AcDbObjectId>& views = barMark->getViewIds();
  return std::all_of(views.begin(), views.end(), [](const AcDbObjectId& id) { return id.isNull(); });
}

}  // namespace

void KRV_CRcBMView::subViewportDraw(AcGiViewportDraw* vd)
{
  static bool s_reported = false;
  try {
    KRV_VUVTransactionManager trans(database());
    KRV_CDrawScaler scaler(vd);
    const krv::reinf::DrawnLinks links;
    m_WorldDrawActive = 1;
    commonDraw(vd);
    m_WorldDrawActive = 0;
  } catch (...) {
    m_WorldDrawActive = 0;
    krv::base::reportCriticalError(s_reported);
  }
}

void KRV_CRcBMView::eraseOrphan()
{
  if (KRV_VUVTransactionManager::getUndoRedoActive() || !getProtExt() || !objectId().isValid()) return;
  KRV_VUVTransactionManager trans(database());
  KRV_CRcBMView* self = krvGetObject<KRV_CRcBMView>(trans, objectId(), AcDb::kForWrite);
  if (!self) return;
  const Acad::ErrorStatus es = self->erase(Adesk::kTrue);
  if (es != Acad::eOk && es != Acad::eCannotBeErasedByCaller)
    krv::base::raiseAssert("es == Acad::eOk || es == Acad::eCannotBeErasedByCaller", krv::reinf::kSrcBMView,
                           __LINE__);
}

void KRV_CRcBMView::commonDraw(AcGiCommonDraw* draw)
{
  if (KRV_CViewObject2ARX* ext = getProtExt())
    if (ext->suppressDraw()) return;
  if (getExportLayoutIsActive()) return;

  const KRV_CBarMark* barMark = getBarMark();
  if (isBarMarkOrphan(barMark) || (m_rScaleFactor < kEps && m_ViewType == kFormwork_BM)) {
    eraseOrphan();
    return;
  }
  if (!isVisibleInVP(draw, barMark)) return;
  const bool stirrup = barMark->isAStirrup();
  if (stirrup) {
    const std::set<CString>& labels = KRV_CAcMeshField::getStaticVisibleLabels();
    if (!labels.empty() && labels.find(getLabel()) == labels.end()) return;
  }
  if (!commonDrawBase(draw)) return;

  const KRV_CRcStyle* rcStyle = stirrup ? nullptr : getInitialRcStyleObj();
  const KRV_CMeshStyle* meshStyle = stirrup ? getInitialMeshStyleObj() : nullptr;
  if (!rcStyle && !meshStyle) return;
  krvSetViewLineStyle(rcStyle, meshStyle, draw, this, m_ViewType);

  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  const bool extract = m_ViewType == kOrig_BM || m_ViewType == kCopy_BM || m_ViewType == kSoC_BM;
  if (param && param->getNoExtractPlot() && extract && draw->context() && draw->context()->isPlotGeneration()) return;

  KRV_CSimpleDocLockDBX lock(database());
  const bool regenCmd = isRegenCommand();
  const bool temporaryScale = m_rScaleFactor < kEps && m_WdNoBlock && m_WdNoDim;
  if (temporaryScale) m_rScaleFactor = 1.0;

  AcDbPolyline real;
  if (!m_WdOnlyTextBlock && m_rScaleFactor > kEps) {
    const KRV_CNBEnums::ExtractDisplay outline = isToDrawOutline(draw, 0);
    if (!draw->isDragging() && draw->regenType() == kAcGiStandardDisplay && !m_WdNoBlock && !regenCmd &&
        m_ViewType == kOrig_BM && KRV_CAcMeshField::getProtExt() && !KRV_VUVTransactionManager::getUndoRedoActive())
      if (KRV_CBarMark2ARX* barMarkExt = KRV_CBarMark::getProtExt()) barMarkExt->barMarkDrawn(barMark);
    AcGePolyline3d copy3D = get3DBarData();
    std::unique_ptr<KRV_CBarEndAddDraw> barEnds;
    std::vector<AcGePoint3d> dimPts;
    if (m_ViewType == kFormwork_BM && !getExInFwReestablish() && getCreateVersion() < 1100) {
      krv_CommonDrawPline(draw, *this, 1, false, 0.0);
    } else if ((m_ViewType == kOrig_BM || m_ViewType == kSoC_BM) && isE1ViewToggled()) {
      commonDrawE1Changed(draw, real);
    } else if (!isVEBar()) {
      barEnds = std::make_unique<KRV_CBarEndAddDraw>(draw, rcStyle, meshStyle, m_ViewType, m_nmCorrection);
      commonDrawRealPoly(draw, real, outline, barEnds.get(), dimPts, nullptr, nullptr, 1);
    }
    const CString shape = barMark ? krvGetShapeAsStr(barMark->getShape()) : CString();
    const bool keepScale = shape == L"E3" || shape == L"33" || (shape == L"B3" && draw->isDragging());
    if (!keepScale) correct4ScaleFactor(real, copy3D);
    const bool drawDims = !isE1ViewToggled() && !(m_WdNoBlock && m_WdNoDim) && extract;
    if (drawDims) cDrawDimension(draw, real, dimPts, outline);
    if (drawDims && barEnds) {
      const bool inGrid = KRV_CBMGrid::getBMGrid(getSoCId(), barMark) != nullptr;
      barEnds->drawBarEndLabels(1000 + barMark->getDimData().getNumberDim(), this, inGrid);
    }
    if (barEnds) barEnds->drawSymbols(this);
  }
  if (temporaryScale) m_rScaleFactor = 0.0;

  if (m_ViewType != kFormwork_BM && !m_WdNoBlock) {
    if (stirrup) {
      double count = -1.0;
      if (const KRV_CPM<KRV_CMeshBarBase>* pm = krv_getPM()) {
        const auto entry = pm->positions().find(getLabel());
        if (entry != pm->positions().end()) {
          double sum = 0.0;
          for (const KRV_CMeshBarBase* object : entry->second) sum += object->getRealMulti(m_SoCId, 1);
          count = std::ceil(sum);
        }
      }
      if (count < 0.0) count = 0.0;
      const AcGePoint3d blockPoint = m_ptInsert + getBMViewData(draw).getVecToBlock();
      drawMeshBlock(draw, AcGeVector3d(1, 0, 0), blockPoint, nullptr, this, count,
                    static_cast<KRV_CNBEnums::MBView>(m_SMMBView), getAngle4TextBlock(), getTextBlockVecsNc(draw),
                    nullptr, 0);
    } else {
      AcDbPolyline frame;
      drawBlock(draw, frame);
    }
  }

  if (!KRV_CGiViewportDraw::cast(draw) && draw->regenType() == kAcGiStandardDisplay && !regenCmd)
    redrawAdditions();

  if (!m_WdOutLine && !m_WdOnlyTextBlock && m_rScaleFactor > kEps) {
    const bool inGrid = KRV_CBMGrid::getBMGrid(getSoCId(), barMark) != nullptr;
    for (int end = 0; end < 2; ++end)
      if (m_EndMarker.getEndMarkerExist(end) && !isA3DBar() &&
          (!inGrid || (m_ViewType != kOrig_BM && m_ViewType != kSoC_BM)))
        cDrawEndMarker(draw, end, real);
    cDrawBendingSymbols(draw);
  }
}

int KRV_CRcBMView::isVisibleInVP(AcGiCommonDraw* draw, const KRV_CBarMark* bm) const
{
  const AcDbDatabase* db = database();
  if ((db && !db->xrefBlockId().isNull()) || !isVisibleInVPNeeded(draw)) return 1;
  const KRV_CBMGrid* grid = nullptr;
  if (m_ViewType == kOrig_BM || m_ViewType == kSoC_BM || m_ViewType == kVE_BMSoC)
    grid = KRV_CBMGrid::getBMGrid(getSoCId(), bm);
  std::vector<AcGePoint3d> points;
  if (isA3DBar()) {
    // A 3D bar is always drawn.
  } else if (grid) {
    points.push_back(getPt4Scaling());
    points.push_back(grid->getPtInsert());
  } else if (m_ViewType == kFormwork_BM && AcDbPolyline::numVerts() > 1) {
    const unsigned int n = AcDbPolyline::numVerts();
    for (unsigned int i = 0; i + 1 < n; ++i) {
      AcGePoint3d p;
      KRV_BM_CHECK(getPointAt(i, p));
      points.push_back(p);
      if (getPointAtParam(i + 0.5, p) == Acad::eOk) points.push_back(p);
    }
    AcGePoint3d end;
    KRV_BM_CHECK(getEndPoint(end));
    points.push_back(end);
  } else if (m_ViewType == kVE_BM) {
    AcGePoint3d pts[6];
    getTextBlockPts(draw, pts, 1);
    points.push_back(pts[0]);
    for (int j : {1, 2, 4, 5}) {
      points.push_back(pts[0] + 2.0 * (pts[0] - pts[j]));
      points.push_back(pts[0] - 2.0 * (pts[0] - pts[j]));
    }
  }
  return ptsVisibleInVP(points, draw);
}

bool KRV_CRcBMView::isRegenCommand()
{
  const CString command = krvGetCurrentCmd();
  return command == L"REGEN" || command == L"LAYOUT_CONTROL";
}
