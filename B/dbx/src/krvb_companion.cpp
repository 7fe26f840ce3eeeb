/*
 * Storage for the three extension pointers, null from static initialization until something
 * assigns them.
 */
#include "krvb_companion.h"

namespace krv {
namespace reinf {
KRV_CBarMark2ARX* CompanionExtensions::barMark = nullptr;
KRV_CViewObject2ARX* CompanionExtensions::viewObject = nullptr;
KRV_CMeshField2ARX* CompanionExtensions::meshField = nullptr;
}  // namespace reinf
}  // namespace krv
