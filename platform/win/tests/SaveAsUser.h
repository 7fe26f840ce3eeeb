#pragma once
// For the tests of saving a file: a folder of the test's own, and a save
// made in a child process that is another user (as the superuser).
#include "win/codepage.h"
#include "win/filereplace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace savetest {

// A new folder below the temporary folder, named from `stem`.
inline std::filesystem::path makeFolder(const std::string& stem)
{
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "_XXXXXX")).string();
  EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
  return pattern;
}

struct ChildSave {
  int status = -1;   // the child's exit status: 0 saved, 1 not, 2 it could not become the user
  std::string said;  // the warning of a save, else why it failed
};

// Saves `text` as the file at path in a child process that is the user of
// that id and group alone.
inline ChildSave saveAsUser(const std::filesystem::path& path, const std::string& text, uid_t user, gid_t group)
{
  ChildSave result;
  int said[2];
  if (::pipe(said) != 0) return result;
  const pid_t child = ::fork();
  if (child < 0) return result;
  if (child == 0) {
    ::close(said[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0) ::_exit(2);
    std::wstring why, warning;
    const bool saved = plat::writeFileReplacing(plat::fromUtf8KeepingBytes(path.string()), text.data(), text.size(),
                                                why, warning);
    const std::string line = plat::toUtf8(saved ? warning : why);
    ::_exit(::write(said[1], line.data(), line.size()) == static_cast<ssize_t>(line.size()) && saved ? 0 : 1);
  }
  ::close(said[1]);
  char buffer[256];
  for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;) result.said.append(buffer, static_cast<std::size_t>(n));
  ::close(said[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace savetest
