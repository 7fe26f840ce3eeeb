// The structural point shown: its symbol, its local coordinate system with
// the axis labels, its plugins' drawing, and its grips.
#include "bePoint.h"
#include "base/assertSources.h"
#include "beElementProperties.h"

#include "GripManager.h"
#include "SmartAssert.h"
#include "genericload.h"
#include "krv_draw.h"
#include "plugin_general.h"
#include "usesystem.h"

#include "gi/gidraw.h"

namespace krv {
namespace be {

namespace {

constexpr const char* kSource = source::kPoint;

// Switches and sizes of the display settings the point reads.
constexpr unsigned int kSwitchDraw = 0;
constexpr unsigned int kSwitchShowAllCS = 1;
constexpr unsigned int kSwitchShowHighlightedCS = 5;
constexpr unsigned int kSwitchShowAllCS2 = 109;
constexpr unsigned int kSwitchDrawPoints = 105;
constexpr unsigned int kSwitchPointColour = 116;
constexpr unsigned int kColourPoint = 101;
constexpr unsigned int kSizePoint = 101;
constexpr unsigned int kSizeCS = 6;
constexpr Adesk::LongPtr kCSMarker = 1202;

const char kPointDataPluginId[] = "krv.se.point.data.1";

void moveGrip(AcDbEntity* entity, const AcDbObjectId&, void*, const AcGeVector3d& offset)
{
  KRV_BEPoint* elem = KRV_BEPoint::cast(entity);
  KRV_ASSERT_AT(elem, kSource, __LINE__).error("");
  if (!elem)
    return;
  elem->setPosition(elem->getPosition() + offset);
}

}  // namespace

bool KRV_BEPoint::hasGeneral() const
{
  return getPlugin<krv::elem::Plugin_General>() != nullptr;
}

bool KRV_BEPoint::getCSParameter(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z,
                                 double& size) const
{
  origin = getPosition();
  const UseSystem system(this);
  if (!system)
    return false;
  x = getLocalX();
  y = getLocalY();
  z = getLocalZ();
  size = system->visSettings().getSize(kSizeCS);
  return true;
}

bool KRV_BEPoint::isDisplayCS() const
{
  const UseSystem system(this);
  if (!system)
    return false;
  const krv::settings::Settings& settings = system->visSettings();
  if (settings.isOn(kSwitchShowAllCS) && settings.isOn(kSwitchShowAllCS2))
    return true;
  return settings.isOn(kSwitchShowHighlightedCS) &&
         getProperties().getValueNotThrow<bool>(PropId_Highlighted).value_or(false);
}

Adesk::Boolean KRV_BEPoint::subWorldDraw(AcGiWorldDraw* mode)
{
  KRV_ASSERT_AT(mode, kSource, __LINE__).error("");
  if (!mode)
    return true;
  const UseSystem system(this);
  if (!system || system->visSettings().isOff(kSwitchDrawPoints) || system->visSettings().isOff(kSwitchDraw))
    return true;
  triggerOnPreWorldDraw(*mode);
  krv::AcadWorldDraw facade(*mode, *this);
  triggerOnWorldDraw(facade, *system);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  double size = 0.0;
  if (hasGeneral() && getFirstPlugin(kPointDataPluginId) && isDisplayCS() &&
      getCSParameter(origin, x, y, z, size))
    krv::drawCoordinateSystem(facade, origin, x, y, z, size);
  return false;
}

void KRV_BEPoint::subViewportDraw(AcGiViewportDraw* mode)
{
  KRV_ASSERT_AT(mode, kSource, __LINE__).error("");
  if (!mode)
    return;
  const UseSystem system(this);
  const bool general = hasGeneral();
  if (!system || system->visSettings().isOff(kSwitchDraw) ||
      (general && system->visSettings().isOff(kSwitchDrawPoints)))
    return;
  const krv::settings::Settings& settings = system->visSettings();
  krv::AcadViewportDraw facade(*mode, *this);
  const bool load = getPlugin<krv::elem::GenericLoad>() != nullptr;
  if (general && !load) {
    if (settings.isOn(kSwitchPointColour))
      facade.color(settings.getColour(kColourPoint));
    else
      facade.subEntityTraits().setTrueColor(entityColor());
    AcGeVector3d normal = getLocalZ();
    if (normal.isPerpendicularTo(facade.viewDir()))
      normal = facade.viewDir();
    facade.subEntityTraits().setFillType(kAcGiFillAlways);
    facade.geometry().circle(m_position, 0.5 * settings.getSize(kSizePoint), normal);
  }
  triggerOnPreViewportDraw(*mode);
  triggerOnViewportDraw(facade, *system);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  double size = 0.0;
  if (!load && isDisplayCS() && getCSParameter(origin, x, y, z, size)) {
    facade.subEntityTraits().setSelectionMarker(kCSMarker);
    krv::drawCoordinateSystemText(facade, origin, x, y, z, size, size * 0.2);
  }
}

Acad::ErrorStatus KRV_BEPoint::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                                const AcGeVector3d&, const int) const
{
  assertReadEnabled();
  if (!ms_protExt)
    return Acad::eNotApplicable;
  krv::GripManager::ScopedCreator scope(objectId(), grips);
  if (m_refMode != REF_AXIS) {
    const auto* load = getPlugin<krv::elem::GenericLoad>();
    if (hasGeneral() || (load && load->getElement().isNull()))
      scope.createPointGrip(m_position, &moveGrip, krv::GripManager::IconFn(), std::wstring());
  }
  triggerOnGetGrips(scope);
  krv::GripManager::instance().clearFilter();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BEPoint::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                   const int)
{
  assertWriteEnabled();
  krv::GripManager::instance().onMove(this, gripAppData, offset, krv::GripManager::VoidFn());
  registerMoved();
  bringLoadVertexAlong();
  return Acad::eOk;
}

void KRV_BEPoint::subGripStatus(const AcDb::GripStat status)
{
  KRV_CEntity<AcDbEntity>::subGripStatus(status);
  krv::GripManager::instance().onGripStatus(objectId(), status);
}

}  // namespace be
}  // namespace krv
