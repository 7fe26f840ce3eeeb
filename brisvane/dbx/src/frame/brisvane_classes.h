/*
 * Gathers the module's entity classes into one constant table of function pointers, so that
 * start-up can walk a loop instead of naming each class. The module's registerClasses calls rxInit
 * row by row in table order and builds the class hierarchy once afterwards. A further class needs
 * both its header and a row here.
 */
#pragma once
// The module's registered entity classes, in the order the start-up
// registers them.
#include "KRV_Yqxcalculate.h"
#include "KRV_YqxcircularReinforcement.h"
#include "KRV_YqxcsecPointRef99.h"
#include "KRV_YqxinsertedSteelSection.h"
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxmainFrame.h"
#include "KRV_YqxsectionPeriphericReinforcement.h"
#include "KRV_YqxsectionPolygon.h"
#include "KRV_YqxsectionWeld.h"
#include "KRV_YqxshearCut.h"
#include "KRV_YqxstandardSection.h"
#include "KRV_YqxstressPoint.h"
#include "KRV_YqxpointReinforcement.h"
#include "KRV_YqxsectionNonEffective.h"
#include "KRV_YqxsectionCircle.h"
#include "KRV_YqxsectionPanel.h"

namespace krv {
namespace yqx {

struct RegisteredClass {
  void (*rxInit)();
  AcRxClass* (*desc)();
};

// Takes the class name once for both pointers, so a row cannot pair the rxInit of one class with
// the desc of another. It is undefined again after the table to keep it out of the including
// files.
#define KRV_YQX_CLASS(CLASS_NAME) \
  RegisteredClass { &CLASS_NAME::rxInit, &CLASS_NAME::desc }

inline const RegisteredClass kRegisteredClasses[] = {
    KRV_YQX_CLASS(KRV_YqxmainFrame),
    KRV_YQX_CLASS(KRV_YqxsectionPolygon),
    KRV_YQX_CLASS(KRV_YqxsectionCircle),
    KRV_YQX_CLASS(KRV_YqxlineReinforcement),
    KRV_YQX_CLASS(KRV_YqxsectionPanel),
    KRV_YQX_CLASS(KRV_YqxcsecPointRef99),
    KRV_YQX_CLASS(KRV_YqxstressPoint),
    KRV_YQX_CLASS(KRV_YqxshearCut),
    KRV_YQX_CLASS(KRV_Yqxcalculate),
    KRV_YQX_CLASS(KRV_YqxcircularReinforcement),
    KRV_YQX_CLASS(KRV_YqxpointReinforcement),
    KRV_YQX_CLASS(KRV_YqxsectionWeld),
    KRV_YQX_CLASS(KRV_YqxsectionNonEffective),
    KRV_YQX_CLASS(KRV_YqxinsertedSteelSection),
    KRV_YQX_CLASS(KRV_YqxsectionPeriphericReinforcement),
    KRV_YQX_CLASS(KRV_YqxstandardSection),
};

#undef KRV_YQX_CLASS

}  // namespace yqx
}  // namespace krv
