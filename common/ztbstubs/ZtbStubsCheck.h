#pragma once
// Checks in a module's tests that the module itself answers the six
// project-database C functions: found in that module's own file (not
// through another module that exports the same names), each call answering
// that nothing was done, with one report per call or none.
#include "AssertionRecorder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace krvtest {

inline void expectZtbStubsIn(const std::string& moduleFile, bool reportsUse)
{
  // The module is linked into the test program, so it is loaded already.
  void* module = dlopen(moduleFile.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(module, nullptr) << moduleFile << ": " << dlerror();
  auto symbol = [&](const char* name) {
    void* address = dlsym(module, name);
    Dl_info info{};
    EXPECT_NE(address, nullptr) << name;
    EXPECT_NE(dladdr(address, &info), 0) << name;
    EXPECT_NE(std::string(info.dli_fname ? info.dli_fname : "").find(moduleFile), std::string::npos)
        << name << " comes from " << (info.dli_fname ? info.dli_fname : "?");
    return address;
  };
  using IntFn = int (*)();
  AssertionRecorder recorder;
  EXPECT_EQ(reinterpret_cast<IntFn>(symbol("krv_ztb_get"))(), 3);
  EXPECT_EQ(reinterpret_cast<IntFn>(symbol("krv_ztb_put"))(), 3);
  EXPECT_EQ(reinterpret_cast<IntFn>(symbol("krv_ztb_status"))(), 3);
  EXPECT_EQ(reinterpret_cast<IntFn>(symbol("krv_ztb_getupdate_ex"))(), -1);
  EXPECT_EQ(reinterpret_cast<const char* (*)()>(symbol("krv_ztb_getname"))(), nullptr);
  reinterpret_cast<void (*)()>(symbol("krv_ztb_free_ex"))();
  EXPECT_EQ(AssertionRecorder::raised().size(), reportsUse ? 6u : 0u);
  for (const RecordedAssertion& raised : AssertionRecorder::raised())
    EXPECT_EQ(raised.messages, std::vector<std::wstring>{L"Debug      : Attempt to use ZTB STUBs!"});
  dlclose(module);
}

}  // namespace krvtest
