// The program runner and the file viewer hooks, and the child-process
// runner a host may install.
#include "win/programrunner.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace plat {

namespace {

ProgramRunner& runner()
{
  static ProgramRunner installed;
  return installed;
}

FileViewer& viewer()
{
  static FileViewer installed;
  return installed;
}

}  // namespace

int runProgram(const std::string& path, const std::vector<std::string>& arguments)
{
  if (!runner() || path.empty()) return -1;
  return runner()(path, arguments);
}

void setProgramRunner(ProgramRunner r)
{
  runner() = std::move(r);
}

int spawnAndWait(const std::string& path, const std::vector<std::string>& arguments)
{
  std::vector<std::string> argv_text;
  argv_text.push_back(path);
  argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool showFileInViewer(const std::string& path)
{
  if (!viewer()) return false;
  viewer()(path);
  return true;
}

void setFileViewer(FileViewer v)
{
  viewer() = std::move(v);
}

}  // namespace plat
