// cadhost: opens a drawing as the host does and lists, audits, draws or
// saves it. See cadhost --help.
#include "cadhostrun.h"
#include "descriptoroutput.h"
#include "iodrawingfiles.h"
#include "modulefault.h"

#include "ap/messagesink.h"

#include <csignal>
#include <iostream>

#include <unistd.h>

namespace {

void carryOn(int) {}

// A write past the file-size limit or into a pipe nobody reads fails with
// its error (EFBIG, EPIPE), which the run tells, instead of ending the
// program without a word. Caught rather than ignored, so that programs the
// modules start get the default back.
void failWritesInsteadOfEnding()
{
  struct sigaction action {};
  action.sa_handler = carryOn;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &action, nullptr);
  sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
  failWritesInsteadOfEnding();
  // What modules print and the boxes they show appear as they come.
  plat::messageSink().setEcho(true);
  cadhost::DescriptorOutput standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  int status = cadhost::kExitFailure;
  try {
    cadhost::IoDrawingFiles files;
    status = cadhost::runCommandLine(argc, argv, files, out, std::cerr);
  } catch (...) {
    // The run tells what modules throw; this is for anything else.
    std::cerr << "cadhost: " << cadhost::exceptionText() << '\n';
  }
  out.flush();
  return status;
}
