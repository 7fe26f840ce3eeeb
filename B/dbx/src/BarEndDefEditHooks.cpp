// Editing the hooks of a bar-end pair: adding a hook and changing its type,
// with the lengths that keep the two hooks of a bar consistent.
#include "KRV_CBarEndDef.h"
#include "KRV_CBarMark.h"
#include "KRV_CButtBarEnd.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CRcParam.h"
#include "KRV_CViewObject.h"
#include "TekoralBArxInterface.h"
#include "krvb_companion.h"
#include "krvb_rcutils.h"

#include <algorithm>
#include <cmath>

namespace {

// Shapes whose two hooks must be of one type.
bool equalHooksShape(KRV_CNBEnums::ShapeForm shape) { return shape == 0 || shape == 1 || shape == 36; }

// The companion application's default length of a hook of that type on the
// barmark's bar, in bar diameters.
double defaultHookLength(KRV_CBarEnd::HookType type, const KRV_CBarMark& barMark)
{
  const double d = barMark.getDiameter();
  return TekoralBArxInterface::krvHookLength(barMark.getShape(), d, KRV_CBarEndDefAcad::convertHookType(type),
                                             barMark.getMaterial()) *
         1000.0 / d;
}

// The type, side and length of a hook end; an end without side counts as
// left, length 0.
struct HookOf {
  KRV_CBarEnd::HookType type;
  KRV_CBarEnd::HookDir dir = KRV_CBarEnd::kLeft;
  double length = 0.0;
  explicit HookOf(const KRV_CBarEnd& end) : type(end.hookType()) { end.hookParameters(dir, length); }
};

}  // namespace

std::unique_ptr<KRV_CBarEnd> KRV_CBarEndDefAcad::createHookObj(KRV_CBarEnd::HookType type, KRV_CBarEnd::HookDir dir,
                                                               double length)
{
  switch (type) {
    case KRV_CBarEnd::kStandardHook: return std::make_unique<KRV_CStandardHookBarEnd>(dir, length);
    case KRV_CBarEnd::kAngleHook: return std::make_unique<KRV_CAngleHookBarEnd>(dir, length);
    case KRV_CBarEnd::k180Hook: return std::make_unique<KRV_C180HookBarEnd>(dir, length);
    case KRV_CBarEnd::kParallelHook: return std::make_unique<KRV_CParallelHookBarEnd>(dir, length, 1);
    default: return std::make_unique<KRV_CButtBarEnd>();
  }
}

bool KRV_CBarEndDefAcad::hookTypesMayDiffer(KRV_CBarEnd::HookType a, KRV_CBarEnd::HookType b,
                                            const KRV_CBarMark* barMark)
{
  return !(a != b && a != KRV_CBarEnd::kNoHook && b != KRV_CBarEnd::kNoHook && equalHooksShape(barMark->getShape()));
}

double KRV_CBarEndDefAcad::getNewHookLength(KRV_CBarEnd::HookType oldType, double oldLength,
                                            KRV_CBarEnd::HookType newType, const KRV_CBarMark* barMark)
{
  const double d = barMark->getDiameter();
  const CString& material = barMark->getMaterial();
  const KRV_CNBEnums::ShapeForm shape = barMark->getShape();
  if (krvGetRcParam()->getHookLenInputExtension() != 0) {
    // The length is the straight part beyond the bend: the new hook keeps
    // the real length of the old one.
    const double dr = getRealBarDiameter(d);
    KRV_CViewObject2ARX* views = KRV_CViewObject::getProtExt();
    const double roll = views ? views->getBendingRollDiameter(d, &material, equalHooksShape(shape) ? 0 : 1, 0) : 0.0;
    return (krvRealHookLength(oldLength, d, dr, convertHookType(oldType), roll) -
            krvRealHookLength(0.0, d, dr, convertHookType(newType), roll)) /
           d * 1000.0;
  }
  const double oldDefault =
      TekoralBArxInterface::krvHookLength(shape, d, convertHookType(oldType), material) / d * 1000.0;
  const double newDefault =
      TekoralBArxInterface::krvHookLength(shape, d, convertHookType(newType), material) / d * 1000.0;
  const double diff = std::fabs(oldLength - oldDefault);
  const bool atOldDefault =
      diff <= 0.01 || (oldLength != 0.0 && oldDefault != 0.0 && diff <= std::fabs(oldLength) * 0.01 * 0.01);
  if (atOldDefault) return newDefault;
  return std::max(oldLength, newDefault);
}

void KRV_CBarEndDefAcad::addHook(KRV_CBarEndDef& pair, bool atStart, KRV_CBarEnd::HookType type,
                                 const KRV_CBarMark* barMark)
{
  double length = defaultHookLength(type, *barMark);
  KRV_CBarEnd::HookDir side = atStart ? KRV_CBarEnd::kRight : KRV_CBarEnd::kLeft;
  const KRV_CBarEnd* other = pair.endAt(!atStart);
  if (other && other->isHook()) {
    const HookOf hook(*other);
    if (!hookTypesMayDiffer(hook.type, type, barMark)) {
      length = std::max(length, getNewHookLength(hook.type, hook.length, type, barMark));
      install(pair, !atStart, createHookObj(type, hook.dir, length));
    } else {
      length = std::max(length, hook.length);
    }
    // Sides count from each end outwards: the opposite side of the other
    // end's hook is the same side of the bar.
    side = hook.dir == KRV_CBarEnd::kLeft ? KRV_CBarEnd::kRight : KRV_CBarEnd::kLeft;
  }
  install(pair, atStart, createHookObj(type, side, length));
}

void KRV_CBarEndDefAcad::changeHookType(KRV_CBarEndDef& pair, bool atStart, KRV_CBarEnd::HookType type,
                                        const KRV_CBarMark* barMark)
{
  const KRV_CBarEnd* chosen = pair.endAt(atStart);
  KRV_CBarEnd::HookType oldType = KRV_CBarEnd::kNoHook;
  KRV_CBarEnd::HookDir side = KRV_CBarEnd::kLeft;
  double oldLength = 0.0;
  if (chosen) {
    const HookOf hook(*chosen);
    oldType = hook.type;
    side = hook.dir;
    oldLength = hook.length;
  }
  double length = getNewHookLength(oldType, oldLength, type, barMark);
  const KRV_CBarEnd* other = pair.endAt(!atStart);
  if (other && other->isHook()) {
    const HookOf hook(*other);
    if (!hookTypesMayDiffer(hook.type, type, barMark)) {
      length = std::max(length, getNewHookLength(hook.type, hook.length, type, barMark));
      install(pair, !atStart, createHookObj(type, hook.dir, length));
    } else {
      length = std::max(length, hook.length);
    }
  }
  install(pair, atStart, createHookObj(type, side, length));
}
