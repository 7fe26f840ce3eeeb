// The geometry module in the host: its four classes from start-up to
// unload, registering again finds them registered, and an unload with none
// of its dependants loaded.
#include "GeomCurveTestUtil.h"
#include "endpoint_interface.h"

#include "rx/rxclass.h"
#include "rx/rxdict.h"
#include "rx/rxdlinkr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const wchar_t* kModule = L"krvigeom201_x64.dbx";
const wchar_t* const kClasses[] = {L"KRV_EndpointInterface_Rx", L"KRV_GeomCurve", L"KRV_SegmentedCurve",
                                   L"KRV_GeomAxis"};

AcRxClass* registered(const wchar_t* name) { return AcRxClass::cast(acrxClassDictionary->at(name)); }

}  // namespace

TEST(GeomModule, ClassesLiveFromStartUpToUnload)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_TRUE(linker->loadModule(kModule, false, false));
  for (const wchar_t* name : kClasses)
    ASSERT_NE(registered(name), nullptr) << std::wstring(name).c_str();
  AcRxClass* curve = registered(L"KRV_GeomCurve");
  EXPECT_EQ(std::wstring(curve->dxfName()), L"KRV_GEOM_CURVE");
  EXPECT_EQ(std::wstring(curve->appName()), L"KRV_OE_LOADER_201");
  EXPECT_EQ(registered(L"KRV_EndpointInterface_Rx")->create(), nullptr);
  EXPECT_EQ(registered(L"KRV_EndpointInterface_Rx")->dxfName(), nullptr);
  EXPECT_EQ(registered(L"DwgBufferFiler"), nullptr);  // stays unregistered

  // Registering again finds the same class objects.
  const AcRxClass* axis = registered(L"KRV_GeomAxis");
  geomtest::registerClasses();
  EXPECT_EQ(registered(L"KRV_GeomAxis"), axis);

  // None of the modules it unloads by name is loaded: the classes go anyway.
  EXPECT_TRUE(linker->unloadModule(kModule, false));
  for (const wchar_t* name : kClasses)
    EXPECT_EQ(registered(name), nullptr) << std::wstring(name).c_str();

  // The classes for the tests that follow in this process.
  krv::geom::KRV_EndpointInterface_Rx::rxInit();
  geomtest::registerClasses();
}
