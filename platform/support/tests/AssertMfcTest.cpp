#include "krv_assert_mfc.h"

#include "ap/messagesink.h"

#include <gtest/gtest.h>

using krv::smartassert::SmartAssert;

TEST(AssertMfcHandler, ShowsFailuresThatAreNotIgnored)
{
  plat::messageSink().clear();
  SmartAssert::regHandlerFn(krv_assert_mfc_handler);
  { KRV_ASSERT(1 + 1 == 3).error("arithmetic"); }
  ASSERT_EQ(plat::messageSink().messages().size(), 1u);
  const auto& shown = plat::messageSink().messages()[0];
  EXPECT_EQ(shown.kind, plat::MessageKind::Alert);
  EXPECT_NE(shown.text.find(L"ERROR LEVEL ASSERTION FAILED:"), std::wstring::npos);
  EXPECT_NE(shown.text.find(L"Error      : arithmetic"), std::wstring::npos);

  SmartAssert::ignore_level(krv::smartassert::AL_WARNING);
  { KRV_ASSERT(false).warning("quiet"); }
  EXPECT_EQ(plat::messageSink().messages().size(), 1u);
  SmartAssert::unregHandlerFn(krv_assert_mfc_handler);
}
