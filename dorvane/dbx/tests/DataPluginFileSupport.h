#pragma once
// What the tests of the data plugins share: the count of
// recorded reports, a fixture that keeps version notices and layer callbacks
// from leaking between tests, and the plugin frame around a plugin's bytes.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"
#include "base.h"
#include "beDataPlugin.h"
#include "beLayers.h"
#include "serarchives.h"

#include "ap/messagesink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dataplugintest {

inline std::size_t reports(const std::wstring& expression)
{
  std::size_t n = 0;
  for (const RecordedAssertion& raised : AssertionRecorder::raised())
    if (raised.expression == expression) ++n;
  return n;
}

// Version notices go to the test's own drawing.
class DataPluginFileTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    plat::messageSink().clear();
    krv::CreateOrUpdateLayer::Fn none;
    krv::CreateOrUpdateLayer::setCallback(none);
    BaseDbTest::TearDown();
  }
};

// The plugin frame and the data block around the plugin's own bytes.
inline void framed(krv::serialization::BinaryOutArchive& out,
                   const std::function<void(krv::serialization::BinaryOutArchive&)>& own)
{
  out & 1u & 1u & true & krv::be::BEDataPlugin_Base::kMagic;
  own(out);
  out & krv::elem::ElementBase::IPlugin::kMagic;
}

}  // namespace dataplugintest
