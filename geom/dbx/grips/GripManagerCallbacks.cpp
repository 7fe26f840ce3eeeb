// The grip manager's callbacks of its grips: drawing as vector icons,
// hover, hot grip, grip-operation status, the right-click menu and the tool
// tip.
#include "GripColors.h"
#include "GripManager.h"

#include "SmartAssert.h"

#include "gi/gidraw.h"
#include "gi/giviewport.h"
#include "win/menu.h"

namespace krv {

namespace {
// The source its reports name.
constexpr const char* kSource = "geom/dbx/grips/GripManager";
}  // namespace

bool GripManager::gripWorldDraw(AcDbGripData* pThis, AcGiWorldDraw* pWd, const AcDbObjectId&,
                                AcDbGripOperations::DrawType, AcGePoint3d*, double)
{
  KRV_ASSERT_AT(pThis, kSource, 310);
  KRV_ASSERT_AT(pWd, kSource, 311);
  GripInfo* info = getGripInfo(pThis);
  if (!info || !pWd)
    return false;
  if ((info->flags & GripInfo::WORLD_DRAW) && info->worldDrawFn)
    info->worldDrawFn(pWd);
  return false;
}

void GripManager::gripViewportDraw(AcDbGripData* pThis, AcGiViewportDraw* pVd, const AcDbObjectId&,
                                   AcDbGripOperations::DrawType type, AcGePoint3d*, int gripSize)
{
  KRV_ASSERT_AT(pThis, kSource, 344);
  KRV_ASSERT_AT(pVd, kSource, 345);
  GripInfo* info = getGripInfo(pThis);
  if (!info || !pVd)
    return;
  if ((info->flags & GripInfo::VIEWPORT_DRAW) && info->viewportDrawFn)
    info->viewportDrawFn(pVd);
  if (!(info->flags & (GripInfo::HAS_ICON | GripInfo::DEFAULT_ICON)))
    return;

  const AcGePoint3d& point = pThis->gripPoint();
  AcGiViewport& viewport = pVd->viewport();
  AcGePoint2d pixels;
  viewport.getNumPixelsInUnitSquare(point, pixels, true);
  const double c = 2.0 * gripSize / pixels.x;

  AcGeMatrix3d placement;
  if (info->kind == 0) {
    placement = AcGeMatrix3d::translation(point - AcGePoint3d(c / 2, c / 2, 0.0).asVector() - AcGePoint3d::kOrigin);
  } else {
    const AcGeVector3d d = viewport.viewDir().normal();
    AcGeVector3d up;
    viewport.getCameraUpVector(up);
    const AcGeVector3d u = (-up).normal();
    const AcGeVector3d x = u.crossProduct(d).normal();
    placement.setCoordSystem(point - x * (c / 2) - u * (c / 2), x, u, d);
  }
  const AcGeMatrix3d xform = placement * AcGeMatrix3d::scaling(c);

  try {
    VectorIconDraw iconDraw(pVd->geometry(), pVd->subEntityTraits(), xform);
    if (info->flags & GripInfo::DEFAULT_ICON)
      drawGripPointIcon_Default(iconDraw, type);
    if ((info->flags & GripInfo::HAS_ICON) && info->iconFn)
      info->iconFn(iconDraw, type);
  } catch (const VectorIconDraw::ApplicationWantsControlException&) {
    // The host wants control back: the icon ends here.
  }
}

AcDbGripOperations::ReturnValue GripManager::hoverFunc(AcDbGripData* pThis, const AcDbObjectId&, int)
{
  KRV_ASSERT_AT(pThis, kSource, 485);
  GripInfo* info = getGripInfo(pThis);
  if (!info)
    return AcDbGripOperations::eOk;
  GripManager& manager = instance();
  manager.m_hoveredGrips.emplace(pThis, info->shared_from_this());
  if (info->hoverBeginFn)
    info->hoverBeginFn();
  if (manager.m_beginHoverFn)
    manager.m_beginHoverFn(*info);
  return AcDbGripOperations::eOk;
}

void GripManager::endAllHoverOps()
{
  if (m_endHoverFn)
    m_endHoverFn();
  std::map<AcDbGripData*, boost::shared_ptr<GripInfo>> hovered;
  hovered.swap(m_hoveredGrips);
  for (const auto& grip : hovered)
    if (grip.second->hoverEndFn)
      grip.second->hoverEndFn();
}

AcDbGripOperations::ReturnValue GripManager::hotGripOperation(AcDbGripData* pThis, const AcDbObjectId& id, int)
{
  KRV_ASSERT_AT(pThis, kSource, 459);
  GripInfo* info = getGripInfo(pThis);
  if (!info)
    return AcDbGripOperations::eOk;
  // The record stays while its action runs, even if the action drops the
  // object's grips.
  const boost::shared_ptr<GripInfo> keep = info->shared_from_this();
  instance().endAllHoverOps();
  if (info->movable != 0)
    return AcDbGripOperations::eOk;
  if (info->toggleFn)
    info->toggleFn(id, pThis);
  return AcDbGripOperations::eGetNewGripPoints;
}

void GripManager::gripOpStatus(AcDbGripData* pThis, const AcDbObjectId&, AcDbGripOperations::GripStatus status)
{
  KRV_ASSERT_AT(pThis, kSource, 423);
  GripInfo* info = getGripInfo(pThis);
  if (!info)
    return;
  if (info->gripOpStatusFn)
    info->gripOpStatusFn(status);
  if (status == AcDbGripOperations::kGripEnd && info->gripEndFn)
    info->gripEndFn();
}

AcDbGripOperations::ReturnValue GripManager::gripRtClkHandler(AcDbGripDataArray&, const AcArray<AcDbObjectId>&,
                                                              ACHAR*&, HMENU& menu,
                                                              ContextMenuItemIndexPtr& callback)
{
  menu = CreatePopupMenu();
  if (menu) {
    AppendMenuW(menu, 0, 1, L"Print Center Coordinate for the entity");
    AppendMenuW(menu, 0, 2, L"Normal Coordinate for the entity");
    callback = &contextMenuItemIndex;
  }
  return AcDbGripOperations::eOk;
}

const ACHAR* GripManager::gripToolTip(AcDbGripData* pThis)
{
  GripInfo* info = getGripInfo(pThis);
  return info ? info->toolTip.c_str() : nullptr;
}

void GripManager::contextMenuItemIndex(unsigned) {}

}  // namespace krv
