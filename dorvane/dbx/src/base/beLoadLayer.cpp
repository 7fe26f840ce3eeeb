// The layer of a load: "X___", the kind letter, the load case when there is
// exactly one, then the name of the load's project database.
#include "beAreaLoad.h"
#include "beLayers.h"
#include "beLegacyLoads.h"
#include "freeAreaLoad.h"
#include "freeLineLoad.h"
#include "freePointLoad.h"
#include "freeVolumeLoad.h"

#include "genericload.h"
#include "usesystem.h"

#include "SmartAssert.h"

#include "db/dbentity.h"

#include <cwchar>
#include <string>

namespace krv {
namespace be {

namespace {

constexpr unsigned int kLoadColour = 151;

template <class T>
bool carries(const krv::elem::ElementBase& elem)
{
  return elem.getPlugin<T>() != nullptr;
}

wchar_t kindLetterOf(const krv::elem::ElementBase& elem)
{
  if (carries<legacy::SEPointLoad>(elem)) return L'E';
  if (carries<legacy::SELineLoad>(elem)) return L'L';
  if (carries<legacy::SEAreaLoad>(elem)) return L'B';
  if (carries<krv::elem::FreePointLoad>(elem)) return L'E';
  if (carries<krv::elem::FreeLineLoad>(elem)) return L'L';
  if (carries<krv::elem::FreeAreaLoad>(elem)) return L'B';
  if (carries<krv::elem::FreeVolumeLoad>(elem)) return L'V';
  return 0;
}

std::wstring loadCasePart(const krv::elem::GenericLoad& load)
{
  const std::set<unsigned int>& cases = load.getLoadCases();
  if (cases.size() != 1)
    return L"____";
  wchar_t text[16];
  std::swprintf(text, sizeof text / sizeof text[0], L"%06u_", *cases.begin());
  return text;
}

}  // namespace

void setLoadLayer(AcDbEntity& entity, CreateOrUpdateLayer::UpdateMode mode)
{
  const auto* elem = dynamic_cast<const krv::elem::ElementBase*>(&entity);
  if (!elem) {
    ::krv::smartassert::createSmartAssert("load").setFileContext(__FILE__, __LINE__);
    return;
  }
  const wchar_t kind = kindLetterOf(*elem);
  if (kind == 0) {
    ::krv::smartassert::createSmartAssert("0").setFileContext(__FILE__, __LINE__);
    return;
  }
  setLoadLayer(entity, kind, mode);
}

void setLoadLayer(AcDbEntity& entity, wchar_t kind, CreateOrUpdateLayer::UpdateMode mode)
{
  if (kind == 0) {
    ::krv::smartassert::createSmartAssert("id != 0")
        .setFileContext(__FILE__, __LINE__)
        .debug("cannot update layer: unknown load entity type");
    return;
  }
  const auto* elem = dynamic_cast<const krv::elem::ElementBase*>(&entity);
  if (!elem) {
    ::krv::smartassert::createSmartAssert("elem").setFileContext(__FILE__, __LINE__);
    return;
  }
  const auto* load = elem->getPlugin<krv::elem::GenericLoad>();
  if (!load) {
    ::krv::smartassert::createSmartAssert("load").setFileContext(__FILE__, __LINE__);
    return;
  }
  const std::wstring name = std::wstring(L"X___") + kind + loadCasePart(*load) + elem->getNodDatabaseName();
  const UseSystem system(&entity);
  const krv::ColourRGBA colour =
      system ? system->visSettings().getColour(kLoadColour) : krv::ColourRGBA(0.9, 0.0, 0.0, 0.9);
  CreateOrUpdateLayer::layer(name, colour, mode);
  // The host refuses a name that is not a layer of the drawing.
  entity.setLayer(name.c_str(), true, false);
}

}  // namespace be
}  // namespace krv
