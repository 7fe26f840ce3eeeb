// The program runner and viewer hooks, and the child-process runner.
#include "win/programrunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

// The runner is shared by the whole process and holds references to this test's locals, so it has
// to be taken out before the test ends.
TEST(ProgramRunner, DoesNothingUntilARunnerIsPutIn)
{
  EXPECT_EQ(plat::runProgram("/bin/true", {}), -1);
  std::string seenPath;
  std::vector<std::string> seenArgs;
  plat::setProgramRunner([&](const std::string& p, const std::vector<std::string>& a) {
    seenPath = p;
    seenArgs = a;
    return 7;
  });
  EXPECT_EQ(plat::runProgram("/opt/tool", {"-o", "a b;c"}), 7);
  EXPECT_EQ(seenPath, "/opt/tool");
  EXPECT_EQ(seenArgs, (std::vector<std::string>{"-o", "a b;c"}));
  // An empty path gives -1 without the runner's 7, although one is installed.
  EXPECT_EQ(plat::runProgram("", {}), -1);
  plat::setProgramRunner({});
  EXPECT_EQ(plat::runProgram("/opt/tool", {}), -1);
}

TEST(ProgramRunner, ChildProcessGetsEachArgumentWhole)
{
  const std::string out = "programrunner-test.txt";
  // Removes what an earlier run may have left, so that the text read below comes from this run.
  std::remove(out.c_str());
  // A shell would split this argument and run the second command.
  const std::string tricky = "x; touch programrunner-injected";
  // After the -c script, "sh" becomes $0 and the tricky text $1; printf '%s' adds no line break,
  // so the file must equal it exactly.
  EXPECT_EQ(plat::spawnAndWait("/bin/sh", {"-c", "printf '%s' \"$1\" > " + out, "sh", tricky}), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, tricky);
  EXPECT_FALSE(std::ifstream("programrunner-injected").good());
  EXPECT_EQ(plat::spawnAndWait("/bin/false", {}), 1);
  // A program that can't be started gives -1, apart from the exit code 1 of one that ran.
  EXPECT_EQ(plat::spawnAndWait("/no/such/program", {}), -1);
  std::remove(out.c_str());
}

TEST(FileViewer, NoneByDefaultThenTheInstalledOne)
{
  EXPECT_FALSE(plat::showFileInViewer("picture.svg"));
  std::string shown;
  plat::setFileViewer([&](const std::string& p) { shown = p; });
  EXPECT_TRUE(plat::showFileInViewer("picture.svg"));
  EXPECT_EQ(shown, "picture.svg");
  plat::setFileViewer({});
  EXPECT_FALSE(plat::showFileInViewer("picture.svg"));
}
