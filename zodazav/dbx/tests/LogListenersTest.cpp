// The two listeners of the channel logger: the log file and the command line.
#include "logger.h"

#include "ap/messagesink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

TEST(LogListeners, FileGetsEveryLineConsoleOnlySeriousOnes)
{
  // A file of this process's own: the program may run whole and shuffled
  // side by side.
  const std::string file = ::testing::TempDir() + "krv_log_listeners_" + std::to_string(::getpid()) + ".txt";
  // The log of an earlier run is replaced, not written in place: a second
  // name of it keeps its lines.
  const std::string kept = file + ".kept";
  std::ofstream(file) << "earlier\n";
  std::filesystem::create_hard_link(file, kept);
  krv::addLogListener("sys", boost::shared_ptr<krv::ILogListener>(new krv::FileLogListener(file)));
  krv::addListener(new krv::AcadConsoleLogger);
  plat::messageSink().clear();
  krv::log("sys", krv::DEBUG, "text");
  krv::log("assoc", krv::ERROR, "msg");
  krv::log("assoc", krv::DEBUG, "quiet");
  for (const char* channel : {"doc", "db", "sys", "MovedElementsReactor", "NamedSel"})
    krv::log(channel, krv::FATAL, "hidden");
  EXPECT_EQ(plat::messageSink().commandLineText(), L"\n[assoc] ERROR : msg");
  krv::clearLogs();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[] [sys] DEBUG : text\n[] [sys] FATAL : hidden\n");
  std::ifstream earlier(kept);
  std::stringstream keptText;
  keptText << earlier.rdbuf();
  EXPECT_EQ(keptText.str(), "earlier\n");
  std::remove(file.c_str());
  std::remove(kept.c_str());
}

}  // namespace
