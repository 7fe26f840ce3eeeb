// Drawing and listing the node: the circled cross, the support symbol and
// the node number on the node's structural system.
#include "KRV_CWzqNode.h"
#include "krvg_nodesupport.h"

#include "KrvZeichne.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "system.h"
#include "usesystem.h"

#include "ap/commandline.h"
#include "db/dbucs.h"
#include "gi/gigeometry.h"
#include "win/cstring.h"
#include "win/resources.h"

#include <cmath>
#include <string>

namespace {

// Draws a node in two stages and prints its data to the command line. subWorldDraw puts down the
// circled cross and, where wanted, the support symbol; its kFalse result lets the host go on to
// subViewportDraw, which adds the number. Both stages take switches, colours and sizes from the
// node's structural system and draw nothing without one. The radius comes from getNodeRadius,
// where an extension takes precedence over the system's point size.
constexpr const char* kSrc = "quilmar/dbx/src/node/node_draw";

enum : unsigned int {
  SW_ELEMENTS = 0,
  SW_SUPPORTS = 3,
  SW_NODES = 21,
  SW_NODE_NUMBERS = 41,
  CI_SUPPORT = 1,
  CI_NODE = 51,
  SI_TEXT = 4,
  SI_SUPPORT = 5
};

// The two switches are read differently: SW_NODES counts as on for any value but 0, SW_ELEMENTS
// just for 1. With SW_NODES at 2 the nodes show; with SW_ELEMENTS at 2 they don't.
bool nodesShown(const krv::settings::Settings& settings)
{
  return settings.getSwitch(SW_NODES) != 0 && settings.getSwitch(SW_ELEMENTS) == 1;
}

// Float keeps about seven significant digits: 1234567.89 becomes 1234567.875. This affects the
// support record; the circle and cross use the double coordinates.
KRV_Point3d toFloat(const AcGePoint3d& p)
{
  return KRV_Point3d{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

KRV_Point3d toFloat(const AcGeVector3d& v)
{
  return KRV_Point3d{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// A text of the pre-processor module's table, found through the resource
// chain; the English text where no module carries it.
CString preprocessorText(UINT id, const wchar_t* english)
{
  const auto text = plat::loadStringFromChain(id);
  return CString(text ? text->c_str() : english);
}

}  // namespace

void KRV_CWzqNode::drawNodeCircle(AcGiGeometry& geometry, double radius) const
{
  // Reach of the cross along x and y, chosen so that its ends lie on the circle: radius 0.1 gives
  // about 0.0707.
  const double a = std::sqrt(radius * radius * 0.5);
  const AcGePoint3d& p = m_knotPoint;
  const AcGePoint3d first[2] = {AcGePoint3d(p.x - a, p.y - a, p.z), AcGePoint3d(p.x + a, p.y + a, p.z)};
  const AcGePoint3d second[2] = {AcGePoint3d(p.x - a, p.y + a, p.z), AcGePoint3d(p.x + a, p.y - a, p.z)};
  geometry.polyline(2, first);
  geometry.polyline(2, second);
  geometry.circle(p, radius, AcGeVector3d::kZAxis);
}

Adesk::Boolean KRV_CWzqNode::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  static bool reported = false;
  if (!worldDraw) {
    krv::base::raiseAssert("this && wd", kSrc, __LINE__);
    return Adesk::kTrue;
  }
  try {
    krv::UseSystem system(this);
    // kTrue tells the host that drawing is complete, so a node without a system gets no viewport
    // stage either.
    if (!system) return Adesk::kTrue;
    const krv::settings::Settings& settings = system->visSettings();
    if (!nodesShown(settings)) return Adesk::kTrue;
    krv::AcadWorldDraw draw(*worldDraw, *this);
    draw.color(settings.getColour(CI_NODE));
    const double radius = getNodeRadius();
    if (KRV_CWzqNodeARX* protExt = getProtExt()) protExt->worldDraw(this, worldDraw);
    drawNodeCircle(draw.geometry(), radius);

    if (m_knotFix >= 0 && settings.getSwitch(SW_SUPPORTS) == 1) {
      draw.color(settings.getColour(CI_SUPPORT));
      CKrvZeichne sink(worldDraw);
      tagNodeSupport record;
      krvg_initNodeSupport(&record);
      record.kind = 0;
      record.flags |= 0x30000;
      if (system->get_type() == krv::SYSTEM_1)
        record.flags |= tagNodeSupport::F_IN_PLANE_SYSTEM;
      else if (system->get_type() == krv::SYSTEM_3)
        record.flags |= tagNodeSupport::F_PLATE_SYSTEM;
      // m_knotFix is inverted within the low seven bits: 0 gives 0x7F and 3 gives 0x7C. Negative
      // values don't get here, as the test above leaves them without a symbol.
      record.fixity = static_cast<std::uint32_t>(~m_knotFix) & 0x7F;
      record.position = toFloat(m_knotPoint);
      const krv::Converter& converter = system->converter();
      const AcGeVector3d axes[3] = {converter.fromZtb(AcGeVector3d::kXAxis), converter.fromZtb(AcGeVector3d::kYAxis),
                                    converter.fromZtb(AcGeVector3d::kZAxis)};
      for (int k = 0; k < 3; ++k) record.globalAxes[k] = record.localAxes[k] = toFloat(axes[k]);
      record.gravityDirection = system->gravityDirection();
      record.size = static_cast<float>(settings.getSize(SI_SUPPORT));
      krvg_drawNodeSupport(&record, &sink);
    }
  } catch (...) {
    krv::base::reportCriticalError(reported);
    return Adesk::kTrue;
  }
  return Adesk::kFalse;
}

void KRV_CWzqNode::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  static bool reported = false;
  if (!viewportDraw) return;
  try {
    krv::UseSystem system(this);
    if (!system) return;
    const krv::settings::Settings& settings = system->visSettings();
    if (!nodesShown(settings) || settings.getSwitch(SW_NODE_NUMBERS) != 1) return;
    krv::AcadViewportDraw draw(*viewportDraw, *this);
    draw.textSize(settings.getSize(SI_TEXT));
    draw.color(settings.getColour(CI_NODE));
    draw.text(m_knotPoint, std::to_wstring(static_cast<int>(m_number)));
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

// The extension's radius is returned as it is. Otherwise half the point size goes through fromZtb,
// and 0.1 is used, unconverted, where there is no system.
double KRV_CWzqNode::getNodeRadius() const
{
  assertReadEnabled();
  if (KRV_CWzqNodeARX* protExt = getProtExt()) return protExt->getNodeRadius(this);
  krv::UseSystem system(this);
  if (system) return system->converter().fromZtb(system->pointSize() * 0.5);
  return 0.1;
}

void KRV_CWzqNode::subList() const
{
  assertReadEnabled();
  AcDbEntity::subList();
  // The CString is a temporary that lives until acutPrintf returns, so the pointer taken from it
  // stays valid. The cast is needed because variadic arguments aren't converted to const wchar_t*
  // on their own.
  acutPrintf(L"%s %d\n", static_cast<const wchar_t*>(preprocessorText(10753, L"Node Number")),
             static_cast<int>(m_number));
  acutPrintf(L"%s %d\n", static_cast<const wchar_t*>(preprocessorText(10754, L"internal Node Number:")), m_knotInr);
  acutPrintf(L"%s %d\n", static_cast<const wchar_t*>(preprocessorText(10755, L"Constraint : ")), m_knotFix);
  const AcGePoint3d& p = m_knotPoint;
  acutPrintf(L"%s %3f, %3f, %3f\n", static_cast<const wchar_t*>(preprocessorText(10756, L"Node Coordinates (WKS):")),
             p.x, p.y, p.z);
  double wcs[3] = {p.x, p.y, p.z};
  double ucs[3] = {p.x, p.y, p.z};
  // The false makes this a point conversion, so the UCS origin counts as well as its directions.
  acdbWcs2Ucs(wcs, ucs, false);
  acutPrintf(L"%s %3f, %3f, %3f\n",
             static_cast<const wchar_t*>(preprocessorText(10757, L"Node Coordinates (UCS): ")), ucs[0], ucs[1],
             ucs[2]);
}
