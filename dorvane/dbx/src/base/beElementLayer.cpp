// The layer of a structural element: "X" with the group number or "___",
// the kind of the element, then the name of its project database.
#include "beArea.h"
#include "beCurve.h"
#include "beLayers.h"
#include "bePoint.h"

#include "plugin_general.h"
#include "usesystem.h"

#include "SmartAssert.h"

#include <cwchar>
#include <regex>
#include <string>

namespace krv {
namespace be {

namespace {

constexpr unsigned int kGroupProperty = 30003;
const char* const kElasticLinkId = "krv.se.element_to_element.1";
const char* const kConstraintLinkId = "krv.se.constraint_element.1";
const char* const kStructuralAreaDataId = "krv.se.area.data";
const char* const kStructuralOpeningDataId = "krv.se.opening.data";
const char* const kAttributeAreaDataId = "krv.se.attribute_area.data";

// Group part, kind part, database name: the layers the system names itself.
bool isSystemLayerName(const std::wstring& name)
{
  static const std::wregex pattern(L"X(___|[0-9]{3})[A-Z]{4}_[A-Z]+");
  return std::regex_match(name, pattern);
}

struct Kind {
  const wchar_t* part;
  unsigned int colourIndex;
};

// By the entity's exact class; classes derived from these get neither.
Kind kindOf(const AcDbEntity& entity, const BEBase& elem)
{
  const AcRxClass* cls = entity.isA();
  const auto has = [&elem](const char* id) { return elem.getFirstPlugin(id) != nullptr; };
  if (cls == KRV_BEPoint::desc())
    return {L"ISPT_", 101};
  if (cls == KRV_BECurve::desc()) {
    if (elem.getPlugin<krv::elem::Plugin_General>())
      return {L"ISEG_", 102};
    if (has(kElasticLinkId))
      return {L"ISPR_", 107};
    if (has(kConstraintLinkId))
      return {L"ICON_", 108};
    return {L"IXXX_", 102};
  }
  if (cls == KRV_BEArea::desc()) {
    if (has(kStructuralAreaDataId))
      return {L"ISAR_", 103};
    if (has(kStructuralOpeningDataId))
      return {L"ISHO_", 104};
    if (has(kAttributeAreaDataId))
      return {L"IATT_", 105};
    return {L"IXXX_", 103};
  }
  return {L"", 0};
}

std::wstring groupPart(const krv::System& system, const BEBase& elem)
{
  const boost::optional<unsigned int> group = elem.getProperties().getValueNotThrow<unsigned int>(kGroupProperty);
  if (system.getGroupLayerMode() != 1 || !group || *group >= 1000)
    return L"X___";
  wchar_t text[8];
  std::swprintf(text, sizeof text / sizeof text[0], L"X%03u", *group);
  return text;
}

}  // namespace

void setElementLayer(BEBase& elem, CreateOrUpdateLayer::UpdateMode mode, bool force)
{
  auto* entity = dynamic_cast<AcDbEntity*>(&elem);
  if (!entity) {
    ::krv::smartassert::createSmartAssert("dynamic_cast<AcDbEntity*>(&elem) != 0").setFileContext(__FILE__, __LINE__);
    return;
  }
  if (!force) {
    const KRV_CSaveLayer current(entity->layer());
    const std::wstring name = current.c_str();
    if (!name.empty() && name != L"0" && !isSystemLayerName(name))
      return;
  }
  const UseSystem system(entity);
  if (!system)
    return;
  const Kind kind = kindOf(*entity, elem);
  const std::wstring name = groupPart(*system, elem) + kind.part + elem.getNodDatabaseName();
  CreateOrUpdateLayer::layer(name, system->visSettings().getColour(kind.colourIndex), mode);
  // The host refuses a name that is not a layer of the drawing.
  entity->setLayer(name.c_str(), true, false);
}

}  // namespace be
}  // namespace krv
