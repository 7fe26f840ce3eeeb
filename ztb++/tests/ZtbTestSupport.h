#pragma once
// The tests' database types with their creators, registered once per
// process, and a fixture that records the assertions of each test and closes
// every database the test left open.
#include "AssertionRecorder.h"
#include "MemoryZtb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ztbtest {

using krv::ztb::SharedPtr;
using krv::ztb::ZtbType;

const ZtbType kMemory = static_cast<ZtbType>(1);
const ZtbType kOtherMemory = static_cast<ZtbType>(2);
const ZtbType kFailing = static_cast<ZtbType>(3);    // the creator gives nothing
const ZtbType kUnopened = static_cast<ZtbType>(4);   // the database is not open
const ZtbType kNoCreator = static_cast<ZtbType>(5);  // never registered
const ZtbType kNullCreator = static_cast<ZtbType>(6);  // registered as null

// The names the creators were called with, in order.
inline std::vector<std::wstring>& creatorCalls()
{
  static std::vector<std::wstring> calls;
  return calls;
}

inline SharedPtr<krv::ztb::IZtb> createCounted(const std::wstring& name, krv::ztb::ZtbLockMode mode)
{
  creatorCalls().push_back(name);
  return createMemoryZtb(name, mode);
}

inline SharedPtr<krv::ztb::IZtb> createNothing(const std::wstring& name, krv::ztb::ZtbLockMode)
{
  creatorCalls().push_back(name);
  return {};
}

inline SharedPtr<krv::ztb::IZtb> createUnopened(const std::wstring& name, krv::ztb::ZtbLockMode)
{
  creatorCalls().push_back(name);
  auto ztb = std::make_shared<MemoryZtb>(name);
  ztb->opened = false;
  return ztb;
}

inline void registerCreatorsOnce()
{
  static const bool done = [] {
    auto& manager = krv::ztb::ZtbManager::instance();
    manager.regCreator(kMemory, &createCounted);
    manager.regCreator(kOtherMemory, &createCounted);
    manager.regCreator(kFailing, &createNothing);
    manager.regCreator(kUnopened, &createUnopened);
    manager.regCreator(kNullCreator, nullptr);
    return true;
  }();
  (void)done;
}

class ZtbTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    registerCreatorsOnce();
    creatorCalls().clear();
    AssertionRecorder::raised().clear();
  }
  void TearDown() override { krv::ztb::ZtbManager::instance().closeAll(); }

  static std::vector<RecordedAssertion>& raised() { return AssertionRecorder::raised(); }

  krv::ztb::ZtbManager& manager = krv::ztb::ZtbManager::instance();
  AssertionRecorder recorder;
};

}  // namespace ztbtest
