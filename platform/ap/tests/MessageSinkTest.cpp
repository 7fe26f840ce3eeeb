/*
 * Runs the message sink through one session: plain posts, a post that takes a scripted answer, a
 * post that falls back to its own default, then the recorded list and the joined command-line
 * text.
 */
#include "ap/messagesink.h"

#include <gtest/gtest.h>

TEST(MessageSink, RecordsMessagesAndHandsOutScriptedAnswersInOrder)
{
  auto& sink = plat::messageSink();
  sink.clear();
  sink.post(plat::MessageKind::CommandLine, L"\nfirst");
  sink.scriptAnswer(2, true);
  const auto scripted = sink.post(plat::MessageKind::Dialog, L"Go on?", L"Caption", 0, 1);
  EXPECT_EQ(scripted.code, 2);
  EXPECT_TRUE(scripted.checked);
  // The one scripted answer is spent by now, so the code comes from the last argument, 6.
  const auto fallback = sink.post(plat::MessageKind::MessageBox, L"Again?", L"Caption", 0, 6);
  EXPECT_EQ(fallback.code, 6);
  EXPECT_FALSE(fallback.checked);
  sink.post(plat::MessageKind::CommandLine, L" second");

  ASSERT_EQ(sink.messages().size(), 4u);
  EXPECT_EQ(sink.messages()[1].caption, L"Caption");
  EXPECT_EQ(sink.messages()[1].answer, 2);
  EXPECT_EQ(sink.commandLineText(), L"\nfirst second");
  sink.clear();
  EXPECT_TRUE(sink.messages().empty());
}
