// The per-drawing values of the element base and the shade mode, created
// when the module file is loaded and attached to the per-document data
// manager; none of them is saved in the drawing.
#include "KRV_CQuilmarBase.h"
#include "KRV_FE.h"

#include "KRV_CMDIDataManager.h"

KRV_CDocData<std::list<AcDbObjectId>> KRV_CQuilmarBase::ms_movedElements{std::list<AcDbObjectId>()};
KRV_CDocData<bool> KRV_CQuilmarBase::ms_visualizeNumbers{false};
KRV_CDocData<bool> KRV_CQuilmarBase::ms_visualizeGroupNumbers{false};

namespace {

KRV_CDocData<krv::ShadeModeWrapper> g_shadeMode{krv::ShadeModeWrapper()};

}  // namespace

krv::ShadeMode krv::getShadeMode()
{
  return g_shadeMode.get().mode;
}

krv::ShadeMode krv::toggleShadeMode()
{
  ShadeMode& mode = g_shadeMode.get().mode;
  mode = mode == SHADE_MODE_NORMAL ? SHADE_MODE_SHADED : SHADE_MODE_NORMAL;
  return mode;
}
