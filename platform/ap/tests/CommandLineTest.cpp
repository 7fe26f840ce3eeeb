#include "ap/commandline.h"
#include "ap/messagesink.h"
#include "win/cstring.h"

#include <gtest/gtest.h>

TEST(AcutPrintf, FormatsWithHostRulesIntoTheSink)
{
  auto& sink = plat::messageSink();
  sink.clear();
  const CString name(L"Bar");
  EXPECT_EQ(acutPrintf(L"\n%s: %d", name, 3), 7);
  EXPECT_EQ(acutPrintf(L" X=%9.4q0 %S", 1.0 / 3.0, "B\xfcgel"), 18);
  EXPECT_EQ(acutPrintf(L" 100%%"), 5);

  ASSERT_EQ(sink.messages().size(), 3u);
  EXPECT_EQ(sink.messages()[0].kind, plat::MessageKind::CommandLine);
  EXPECT_EQ(sink.commandLineText(), L"\nBar: 3 X=   0.3333 B\u00fcgel 100%");
  sink.clear();
}
