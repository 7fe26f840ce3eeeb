// Names of spring and constraint layers, layers by name, and the layer
// callback of the companion application.
#include "beLayers.h"

#include "SmartAssert.h"

#include "acadstrc.h"
#include "db/dbdatabase.h"
#include "db/dbsymtb.h"

#include <cwchar>

namespace krv {

CreateOrUpdateLayer::Fn CreateOrUpdateLayer::s_fn;

AcDbObjectId CreateOrUpdateLayer::layer(const std::wstring& name, const krv::ColourRGBA& colour, UpdateMode mode)
{
  if (!s_fn)
    return AcDbObjectId::kNull;
  return s_fn(name, colour, mode);
}

void CreateOrUpdateLayer::setCallback(Fn& fn)
{
  s_fn.swap(fn);
  fn.clear();
}

namespace be {

namespace {

void createLayerName(int number, const wchar_t* kind, const std::wstring& suffix, std::wstring& result)
{
  wchar_t digits[16];
  std::swprintf(digits, sizeof digits / sizeof digits[0], L"%03d", number);
  result = L"X";
  result += digits;
  result += kind;
  result += suffix;
}

// Reports a failing call only when the host has no text for its status.
void checkLayerCall(Acad::ErrorStatus stat)
{
  if (stat != Acad::eOk && !acadErrorStatusText(stat))
    ::krv::smartassert::createSmartAssert("acadErrorStatusText(stat)")
        .setFileContext(__FILE__, __LINE__)
        .printValue(static_cast<int>(stat), "stat");
}

}  // namespace

void createLayerNameForConstraint(int number, const std::wstring& suffix, std::wstring& result)
{
  createLayerName(number, L"ICON_", suffix, result);
}

void createLayerNameForSpring(int number, const std::wstring& suffix, std::wstring& result)
{
  createLayerName(number, L"ISPR_", suffix, result);
}

AcDbObjectId getLayerIdFromName(AcDbDatabase* db, const std::wstring& name)
{
  if (!db) {
    ::krv::smartassert::createSmartAssert("db").setFileContext(__FILE__, __LINE__);
    return AcDbObjectId::kNull;
  }
  AcDbLayerTable* table = nullptr;
  const Acad::ErrorStatus opened = db->getLayerTable(table, AcDb::kForRead);
  checkLayerCall(opened);
  if (opened != Acad::eOk || !table)
    return AcDbObjectId::kNull;
  AcDbObjectId id;
  const Acad::ErrorStatus found = table->getAt(name.c_str(), id, false);
  checkLayerCall(found);
  checkLayerCall(table->close());
  return found == Acad::eOk ? id : AcDbObjectId::kNull;
}

}  // namespace be
}  // namespace krv
