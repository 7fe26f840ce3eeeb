// The general plugin of the structural elements: its short record after the
// base's, the element's label and the element's coordinate system.
#include "bePluginGeneral.h"
#include "base/assertSources.h"

#include "beArea.h"
#include "beBeam.h"
#include "beCurve.h"
#include "bePluginBeam.h"
#include "bePoint.h"

#include "SmartAssert.h"
#include "doc/doc.h"
#include "geomUtils.h"
#include "krv_draw.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"

#include "win/cstring.h"
#include "krv_versionrule.h"

#include <cmath>
#include <string>
#include <boost/make_shared.hpp>

namespace {
constexpr const char* kSource = krv::be::source::kGeneral;
}  // namespace

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration registration("krv.se.general", &BEPlugin_General::createPlugin);

// The abbreviation of "cross section", from the finite-element module's
// strings; empty when no loaded module has it.
const unsigned int kCrossSectionText = 58001;
// Lines shorter than this get no label.
const double kShortestLabelledLine = 2.220446049250313e-10;

std::wstring crossSectionText()
{
  CString text;
  if (!text.LoadString(kCrossSectionText))
    return std::wstring();
  return std::wstring(text.GetString());
}

// The point midway between the line's ends by distance; its start point when
// that cannot be computed.
AcGePoint3d labelBase(const KRV_BECurve& line)
{
  // Parameters are turned into distances first, because the middle parameter of a curve need not
  // be its middle by length. End distances 0 and 8 give the point at 4. The chain stops at the
  // first call that fails.
  double startParam = 0.0, endParam = 0.0, startDist = 0.0, endDist = 0.0;
  AcGePoint3d point;
  if (line.getStartParam(startParam) == Acad::eOk && line.getEndParam(endParam) == Acad::eOk &&
      line.getDistAtParam(startParam, startDist) == Acad::eOk && line.getDistAtParam(endParam, endDist) == Acad::eOk &&
      line.getPointAtDist(0.5 * (startDist + endDist), point) == Acad::eOk)
    return point;
  line.getStartPoint(point);
  return point;
}

}  // namespace

BEPlugin_General_PE::~BEPlugin_General_PE() = default;

BEPlugin_General_PE* BEPlugin_General::s_protExt = nullptr;

BEPlugin_General::BEPlugin_General() = default;
BEPlugin_General::~BEPlugin_General() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_General::createPlugin()
{
  return boost::make_shared<BEPlugin_General>();
}

const std::string& BEPlugin_General::static_pluginId()
{
  static const std::string id("krv.se.general");
  return id;
}

const std::string& BEPlugin_General::pluginId() const { return static_pluginId(); }

// Points and areas answer with their own transform, and lines get one built from their geometry.
// Any other owner, or none, fails all the casts and is left to the base class.
boost::optional<AcGeMatrix3d> BEPlugin_General::getCoordinateSystem() const
{
  const krv::elem::ElementBase* element = owner();
  if (const auto* point = dynamic_cast<const KRV_BEPoint*>(element))
    return point->getXform();
  if (const auto* line = dynamic_cast<const KRV_BECurve*>(element)) {
    AcGePoint3d origin;
    line->getStartPoint(origin);
    // The x axis is the tangent at 0.5 while the origin is the start point, so on a curved line x
    // need not be the tangent at the origin.
    const AcGeVector3d x = krv::geom::getTangentAtS(*line, 0.5);
    const AcGeVector3d z = line->normal();
    // The order of the factors makes the system right-handed: z = (0, 0, 1) and x = (1, 0, 0) give
    // y = (0, 1, 0). Swapping them would mirror it.
    const AcGeVector3d y = z.crossProduct(x);
    AcGeMatrix3d m;
    m.setCoordSystem(origin, x, y, z);
    return m;
  }
  if (const auto* area = dynamic_cast<const KRV_BEArea*>(element))
    return area->getXform();
  return Plugin_General::getCoordinateSystem();
}

// Name "B1" and number 12 give "B1 (12)"; without a name it is "(12)". Number 0 means no number,
// so an element with neither gives an empty text, which onWorldDraw uses to skip points and lines.
std::wstring BEPlugin_General::_createText() const
{
  std::wstring text = getName();
  const unsigned int number = getNumber();
  if (number != 0) {
    if (!text.empty())
      text += L' ';
    text += L"(" + std::to_wstring(number) + L")";
  }
  return text;
}

bool BEPlugin_General::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!Plugin_General::onSave(ar))
    return false;
  // This block has no fields of its own, only its version and the marker.
  ar & kVersion & kMagic;
  return true;
}

bool BEPlugin_General::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!Plugin_General::onLoad(ar, version))
    return false;
  // Base records of version 1 have no block of this class after them. Reading one would take data
  // that belongs to whatever follows. The version is known only after the base has loaded, so this
  // test cannot move up.
  if (lastLoadVersion() == 1)
    return true;
  unsigned int blockVersion = 0;
  ar & blockVersion;
  if (krv::isNewerVersion(blockVersion, kVersion))
    KRV_REPORT_AT("version <= kVersion", kSource, __LINE__)
        .printValue(blockVersion, std::string("version"))
        .printValue(kVersion, std::string("kVersion"))
        .debug("");
  krv_warnOnNewVersion(static_cast<int>(blockVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  // Blocks of version 2 or higher are refused before their marker is read.
  if (blockVersion >= 2)
    return false;
  unsigned int magic = 0;
  ar & magic;
  if (magic == kMagic)
    return true;
  KRV_REPORT_AT("magic == kMagic", kSource, __LINE__)
      .printValue(magic, std::string("magic"))
      .printValue(kMagic, std::string("kMagic"))
      .debug("filing error");
  return false;
}

bool BEPlugin_General::onSave(krv::KeyValueStorage& kv) const { return Plugin_General::onSave(kv); }

bool BEPlugin_General::onLoad(const krv::KeyValueStorage& kv) { return Plugin_General::onLoad(kv); }

void BEPlugin_General::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  const krv::settings::Settings& settings = system.visSettings();
  krv::elem::ElementBase* element = owner();
  // At most the kind of the owner differs from here on: a null owner fails all three casts as well
  // and ends in the report below.
  const auto* elemPt = dynamic_cast<const KRV_BEPoint*>(element);
  const auto* elemLn = dynamic_cast<const KRV_BECurve*>(element);
  const auto* elemAr = dynamic_cast<const KRV_BEArea*>(element);
  if (!elemPt && !elemLn && !elemAr) {
    KRV_REPORT_AT("elemPt || elemLn || elemAr", kSource, __LINE__);
    return;
  }
  if (elemPt && settings.isOff(101))
    return;
  if (elemLn && settings.isOff(102))
    return;
  if (elemAr) {
    // An area that carries the attribute plugin is switched by setting 123, a plain one by 103.
    const bool attributeArea = element->getFirstPlugin("krv.se.attribute_area.data") != nullptr;
    if (settings.isOff(attributeArea ? 123 : 103))
      return;
  }

  std::wstring text = _createText();
  const double h = settings.getSize(4);
  if (elemAr) {
    // Drawn even without a text, in the colour the area draws with.
    const AcGePoint3d position = elemAr->getCSOrigin().value_or(AcGePoint3d::kOrigin) + h * AcGeVector3d::kXAxis;
    // The up vector is turned to the side of the view direction. With normal (0, 0, 1) it starts
    // as (0, 0, -1); a view direction of (0, 0, 1) gives a negative product, so it becomes (0, 0,
    // 1). A zero normal has no side and falls back to the z axis.
    AcGeVector3d up = -elemAr->normal();
    if (up.isZeroLength())
      up = AcGeVector3d::kZAxis;
    else if (up.dotProduct(draw.viewDir()) < 0.0)
      up.negate();
    draw.textAttachment(AcDbMText::kTopLeft);
    draw.textSize(h);
    draw.text(position, text, elemAr->localX(), up);
    return;
  }
  AcGeVector3d direction = AcGeVector3d::kXAxis;
  AcGeVector3d up = AcGeVector3d::kZAxis;
  AcGePoint3d position;

  if (elemPt) {
    if (text.empty())
      return;
    position = elemPt->getPosition() + getTextAttachmentOffset();
    up = -elemPt->getLocalZ();
    direction = elemPt->getLocalX();
    // Setting 116 chooses between the common label colour and the colour of the point itself.
    // Lines do the same below with setting 117.
    if (settings.isOn(116))
      draw.color(settings.getColour(101));
    else
      draw.subEntityTraits().setTrueColor(elemPt->entityColor());
  } else {
    // The test for an empty line comes first, so no length is asked of a line without segments.
    if (elemLn->empty() || getCurveLength(*elemLn) < kShortestLabelledLine)
      return;
    const auto* beam = dynamic_cast<const BEPlugin_Beam*>(element->getFirstPlugin("krv.se.line.beam"));
    // The cross sections are added before the test for an empty text, so a beam without name and
    // number is still labelled. If the abbreviation is "CS", sections 3 and 4 give "B1 (12) CS 3 -
    // 4", and 3 at both ends gives "B1 (12) CS 3".
    if (beam && beam->getType() != -1) {
      text += L" " + crossSectionText() + L" " + std::to_wstring(beam->getStartCrossSection());
      if (beam->getEndCrossSection() != beam->getStartCrossSection())
        text += L" - " + std::to_wstring(beam->getEndCrossSection());
    }
    if (text.empty())
      return;
    position = labelBase(*elemLn) + getTextAttachmentOffset();
    up = -elemLn->normal();
    AcGeVector3d derivative;
    // If no derivative is available, the label keeps the x axis as its direction.
    if (elemLn->getFirstDeriv(position, derivative) == Acad::eOk)
      direction = derivative;
    // For this system type the text plane is turned about the line direction. This has to come
    // before the shift below, which is computed from up: with direction (1, 0, 0) and up (0, 0,
    // -1) the shift goes to -y without the turn and to +z with it.
    if (static_cast<int>(system.get_type()) == 1)
      up = up.crossProduct(direction).normal();
    // Moves the label off the line by 0.3 of the text height, so a height of 2.5 gives 0.75.
    position += up.crossProduct(direction).normal() * (h * 0.3);
    if (settings.isOn(117))
      draw.color(settings.getColour(102));
    else
      draw.subEntityTraits().setTrueColor(elemLn->entityColor());
  }
  draw.textSize(h);
  draw.text(position, text, direction, up);
}

}  // namespace be
}  // namespace krv
