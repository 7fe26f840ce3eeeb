// The settings of the bar layout that the carpet properties answer: the
// longest bar (asked of the running CAD application for automatic
// layings), the colour of a bar by its diameter and the labels' layer.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Properties.h"

#include "krv_basecheck.h"
#include "krvtolerance.h"

#include "win/com.h"

#include <cmath>
#include <memory>

namespace {
// The CAD application's automation object: its class while it runs and
// the interface that answers the longest bar.
constexpr GUID kApplicationId = {0x0053E134, 0x2010, 0x464B, {0x8B, 0x6E, 0xE7, 0xCF, 0x50, 0x70, 0x99, 0x74}};
constexpr const wchar_t* kApplicationProgId = L"TekoralB.Application.201";
// The property getter of the longest bar: entry 90 of the interface's
// function table, counted from 0 with the IUnknown and IDispatch entries.
constexpr int kMaxBarLengthEntry = 90;
using MaxBarLengthGetter = HRESULT (*)(IUnknown* self, double* value);

// The running application's interface, else one of a newly started
// application; null when neither can be had.
IUnknown* cadApplication(HRESULT& res)
{
  IUnknown* running = nullptr;
  IUnknown* application = nullptr;
  res = GetActiveObject(kApplicationId, nullptr, &running);
  if (SUCCEEDED(res) && running) {
    res = running->QueryInterface(kApplicationId, reinterpret_cast<void**>(&application));
    running->Release();
    if (SUCCEEDED(res) && application) return application;
  }
  CLSID clsid = GUID_NULL;
  res = CLSIDFromProgID(kApplicationProgId, &clsid);
  if (FAILED(res)) return nullptr;
  IUnknown* created = nullptr;
  res = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&created));
  if (FAILED(res) || !created) return nullptr;
  res = OleRun(created);
  if (SUCCEEDED(res)) res = created->QueryInterface(kApplicationId, reinterpret_cast<void**>(&application));
  created->Release();
  return SUCCEEDED(res) ? application : nullptr;
}
}  // namespace

double KRV_COMBRIX_Properties::maxSteelbarLength(bool automatic) const
{
  if (!automatic || !KRV_COMBRIX_ARX_Interface::instance()) return m_maximalCarpetWidth;
  HRESULT res = S_OK;
  const std::unique_ptr<IUnknown, void (*)(IUnknown*)> application(cadApplication(res),
                                                                   [](IUnknown* p) { p->Release(); });
  if (!application) {
    krv::base::raiseAssert("SUCCEEDED(res)", "Ombrix/DBX/src/Properties", __LINE__);
    _com_issue_error(E_POINTER);
  }
  void* const* table = *reinterpret_cast<void* const* const*>(application.get());
  const auto getter = reinterpret_cast<MaxBarLengthGetter>(table[kMaxBarLengthEntry]);
  double value = 0.0;
  const HRESULT answered = getter(application.get(), &value);
  if (FAILED(answered)) _com_issue_errorex(answered, application.get(), kApplicationId);
  if (std::fabs(value - m_maximalCarpetWidth) > krv::base::kGlEps) {
    m_maximalCarpetWidth = value;
    markAsChanged();
  }
  return value;
}

AcCmColor KRV_COMBRIX_Properties::barColorForDiameter(double diameter)
{
  const auto kept = m_colorPerDiameter.find(diameter);
  if (kept != m_colorPerDiameter.end()) return colour(static_cast<Adesk::UInt16>(kept->second));
  int index = 0;
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance()) {
    index = bridge->colorIndexForDiameter(diameter);
    m_colorPerDiameter[diameter] = index;
  }
  return colour(static_cast<Adesk::UInt16>(index));
}

std::map<double, int> KRV_COMBRIX_Properties::getColorPerDiameter() const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return m_colorPerDiameter;
  std::map<double, int> colours;
  for (double diameter : bridge->existingDiameters()) colours[diameter] = bridge->colorIndexForDiameter(diameter);
  return colours;
}

AcDbObjectId KRV_COMBRIX_Properties::labelLayer() const { return getLayerId(m_labelLayerName, m_labelLayer); }
