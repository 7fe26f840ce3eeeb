// The beam's drawing, its label settings and its protocol extension: the
// extension draws when one is set, else the beam takes colour 52 of its
// structural system and draws as a line element.
#include "KRV_CBeam.h"

#include "krv_basecheck.h"
#include "system.h"
#include "usesystem.h"
#include "visualization_settings.h"

#include "gi/gitraits.h"
#include "gi/gidraw.h"

namespace {

constexpr const char* kSrc = "krv_cbeam";

enum : unsigned int { SW_BEAM_LABELS = 43, CI_BEAM = 52 };

bool s_worldDrawReported = false;
bool s_viewportDrawReported = false;

}  // namespace

KRV_CBeamARX* KRV_CBeam::ms_pProtocolExtension = nullptr;

KRV_CQuilmarLinearARX* KRV_CBeam::getProtocolExtension() const
{
  return ms_pProtocolExtension;
}

KRV_CBeamARX* KRV_CBeam::getProtExt()
{
  return ms_pProtocolExtension;
}

void KRV_CBeam::setProtExt(KRV_CBeamARX* extension)
{
  ms_pProtocolExtension = extension;
}

bool KRV_CBeam::getVis_text_on() const
{
  krv::UseSystem system(this);
  if (system) return system->visSettings().isOn(SW_BEAM_LABELS);
  krv::base::raiseAssert("system", kSrc, __LINE__);
  return true;
}

krv::ColourRGBA KRV_CBeam::getVis_text_color() const
{
  krv::UseSystem system(this);
  if (system) return system->visSettings().getColour(CI_BEAM);
  krv::base::raiseAssert("system", kSrc, __LINE__);
  return krv::Colours::Blue;
}

Adesk::Boolean KRV_CBeam::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  Adesk::Boolean result = Adesk::kFalse;
  krv::base::guardCritical(s_worldDrawReported, [&] {
    if (!worldDraw) {
      krv::base::raiseAssert("this && mode", kSrc, __LINE__);
      return Acad::eOk;
    }
    if (KRV_CBeamARX* protExt = getProtExt()) {
      result = protExt->worldDraw(this, worldDraw);
      return Acad::eOk;
    }
    // A segment of a continuous beam lives in no database: it draws in the
    // colour its beam has set.
    if (database() != nullptr) {
      krv::UseSystem system(this);
      if (system) worldDraw->subEntityTraits().setTrueColor(system->visSettings().getColour(CI_BEAM).toEntityColor());
    }
    result = KRV_CQuilmarLinear::subWorldDraw(worldDraw);
    return Acad::eOk;
  });
  return result;
}

void KRV_CBeam::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  krv::base::guardCritical(s_viewportDrawReported, [&] {
    if (KRV_CBeamARX* protExt = getProtExt())
      protExt->viewportDraw(this, viewportDraw);
    else
      KRV_CQuilmarLinear::subViewportDraw(viewportDraw);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CBeam::subGetClassID(CLSID* classId) const
{
  KRV_CBeamARX* protExt = getProtExt();
  return protExt ? protExt->getClassID(classId) : Acad::eOk;
}
