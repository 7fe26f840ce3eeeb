// Drawing the line element: the forwarding of the draw calls to the
// extension, the display sizes of the element's structural system, and the
// routines that draw its local axes and its label.
#include "KRV_CQuilmarLinear.h"

#include "KRV_CBeam.h"
#include "KRV_CQuilmarRod.h"
#include "KRV_FE.h"
#include "frame/quilmar_resources.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "system.h"
#include "usesystem.h"

#include <string>

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarlinear";

enum : unsigned int { SI_TEXT = 4, SI_COORDINATE_SYSTEM = 6 };

bool s_worldDrawReported = false;
bool s_viewportDrawReported = false;

// Size idx of the element's system; the assertion "system" and 1.0 without.
double systemSize(const AcDbEntity* entity, unsigned int idx, bool assertMissing)
{
  krv::UseSystem system(entity);
  if (system) return system->visSettings().getSize(idx);
  if (assertMissing) krv::base::raiseAssert("system", kSrc, __LINE__);
  return 1.0;
}

}  // namespace

Adesk::Boolean KRV_CQuilmarLinear::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  Adesk::Boolean result = Adesk::kTrue;
  krv::base::guardCritical(s_worldDrawReported, [&] {
    KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
    result = protExt ? protExt->worldDraw(this, worldDraw) : AcDbObject::subWorldDraw(worldDraw);
    return Acad::eOk;
  });
  return result;
}

void KRV_CQuilmarLinear::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  krv::base::guardCritical(s_viewportDrawReported, [&] {
    if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension())
      protExt->viewportDraw(this, viewportDraw);
    else
      AcDbObject::subViewportDraw(viewportDraw);
    return Acad::eOk;
  });
}

double KRV_CQuilmarLinear::getVis_RefSys_size() const
{
  return systemSize(this, SI_COORDINATE_SYSTEM, true);
}

double KRV_CQuilmarLinear::getVis_text_size() const
{
  return systemSize(this, SI_TEXT, true);
}

void KRV_CQuilmarLinear::getCSParameter(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z,
                                        double& size) const
{
  getLocalCoordinateSystem(origin, x, y, z);
  origin = getPointOnLine(0.5);
  krv::UseSystem system(this);
  if (system) size = system->visSettings().getSize(SI_COORDINATE_SYSTEM);
}

Acad::ErrorStatus KRV_CQuilmarLinear::drawLocalCoordinateSystem(krv::AcadWorldDraw& draw, double offset) const
{
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  double size = 1.0;
  getCSParameter(origin, x, y, z, size);
  krv::drawCoordinateSystem(draw, origin + x * offset, x, y, z, size);
  return Acad::eOk;
}

void KRV_CQuilmarLinear::drawLocalCoordinateSystemText(krv::AcadViewportDraw& draw, double offset) const
{
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  double size = 1.0;
  getCSParameter(origin, x, y, z, size);
  krv::drawCoordinateSystemText(draw, origin + x * offset, x, y, z, size, 0.2 * size);
}

std::wstring KRV_CQuilmarLinear::crossSectionText() const
{
  if (const KRV_CBeam* beam = KRV_CBeam::cast(this))
    return std::to_wstring(beam->getStartCrossSection()) + L"-" + std::to_wstring(beam->getEndCrossSection());
  if (const KRV_CQuilmarRod* rod = dynamic_cast<const KRV_CQuilmarRod*>(this))
    return std::to_wstring(rod->getCrossSectionIndex());
  return std::wstring();
}

void KRV_CQuilmarLinear::drawCrossSectionNumber(const krv::settings::Settings& settings, krv::AcadCommonDraw& draw,
                                                double offset) const
{
  const std::wstring text = crossSectionText();
  if (!text.empty()) drawText(settings, draw, text, offset);
}

void KRV_CQuilmarLinear::drawText(const krv::settings::Settings& settings, krv::AcadCommonDraw& draw,
                                  const std::wstring&, double offset) const
{
  const AcGePoint3d position = getPointOnLine(0.5) + (endPoint() - startPoint()).normal() * offset;
  draw.textSize(settings.getSize(SI_TEXT));
  const CString word = KRV_FE::krv_quilmarDbx_str(krv::quilmar::IDS_CROSS_SECTION, CString(L"QS"));
  const std::wstring label = std::to_wstring(getNumber()) + L" " + static_cast<const wchar_t*>(word) + L" " +
                             crossSectionText();
  draw.text(position, label);
}
