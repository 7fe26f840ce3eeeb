#pragma once
// Starting an outside program with its path and its arguments apart (no
// command processor, so no argument is ever read as a command), and showing
// a file in a viewer. Both do nothing until the host or a test puts a
// runner or a viewer in.
#include "krvexport.h"

#include <functional>
#include <string>
#include <vector>

namespace plat {

using ProgramRunner = std::function<int(const std::string& path, const std::vector<std::string>& arguments)>;
using FileViewer = std::function<void(const std::string& path)>;

// The runner's exit code; -1 without a runner or for an empty path.
KRV_EXPORT int runProgram(const std::string& path, const std::vector<std::string>& arguments);
// An empty function takes the runner out.
KRV_EXPORT void setProgramRunner(ProgramRunner runner);
// A runner that starts the program as a child process (no shell) and waits
// for it; the child's exit code, or -1 when it could not be started.
KRV_EXPORT int spawnAndWait(const std::string& path, const std::vector<std::string>& arguments);

// False when no viewer is installed.
KRV_EXPORT bool showFileInViewer(const std::string& path);
KRV_EXPORT void setFileViewer(FileViewer viewer);

}  // namespace plat
