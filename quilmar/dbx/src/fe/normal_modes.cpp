// Texts of the module's string table, and the display texts of the normal
// modes of springs and kinematic constraints in both directions.
#include "KRV_FE.h"

#include "frame/quilmar_resources.h"

#include "SmartAssert.h"

#include "win/resources.h"

#include <map>

namespace {

// One row of the mode table: the string id to load and the text used when that id cannot be
// loaded.
struct NormalModeText {
  unsigned int id;
  const wchar_t* fallback;
};

// By mode, 0 to 5.
const NormalModeText kNormalModeTexts[] = {
    {105, L"Automatisch"}, {106, L"Global X"}, {107, L"Global Y"},
    {108, L"Global Z"},    {109, L"Manuell"},  {110, L"Eigengewichtsrichtung"},
};

// Derived from the table, six rows now, so values 0 to 5 pass the range check and fill the reverse
// map; a new row extends both.
constexpr int kNormalModeCount = static_cast<int>(sizeof(kNormalModeTexts) / sizeof(kNormalModeTexts[0]));

// Indexes the table unchecked: the callers keep the mode in 0 to 5.
CString normalModeText(int mode)
{
  return KRV_FE::krv_quilmarDbx_str(kNormalModeTexts[mode].id, CString(kNormalModeTexts[mode].fallback));
}

}  // namespace

// The module's resources must be in force before LoadString, which then searches its string table.
CString KRV_FE::krv_quilmarDbx_str(unsigned int id, const CString& fallback)
{
  plat::ScopedResourceHandle resources(krv::quilmar::moduleInstance());
  CString text;
  if (text.LoadString(id)) return text;
  return fallback;
}

CString KRV_FE::getStringForNormalMode(NormalMode mode)
{
  plat::ScopedResourceHandle resources(krv::quilmar::moduleInstance());
  const int value = static_cast<int>(mode);
  // The enum may hold a value cast from elsewhere, so it is checked before it indexes the table.
  if (value < 0 || value >= kNormalModeCount) {
    krv::smartassert::createSmartAssert("0")
        .setFileContext(__FILE__, __LINE__)
        .printValue(value, "nm")
        .debug("no string defined for this normal mode.");
    return CString();
  }
  return normalModeText(value);
}

KRV_FE::NormalMode KRV_FE::getNormalModeForString(const CString& text)
{
  plat::ScopedResourceHandle resources(krv::quilmar::moduleInstance());
  // Filled on the first call and kept: the texts loaded then are the ones matched later.
  static const std::map<CString, NormalMode> modes = [] {
    std::map<CString, NormalMode> map;
    for (int mode = 0; mode < kNormalModeCount; ++mode) map[normalModeText(mode)] = static_cast<NormalMode>(mode);
    return map;
  }();
  auto it = modes.find(text);
  // A text that matches no entry exactly counts as manual.
  return it == modes.end() ? NM_MANUAL : it->second;
}
