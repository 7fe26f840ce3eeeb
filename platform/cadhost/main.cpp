// cadhost: opens a drawing as the host does and lists, audits, draws or
// saves it. See cadhost --help.
#include "cadhostrun.h"
#include "iodrawingfiles.h"
#include "modulefault.h"

#include "ap/messagesink.h"

#include <iostream>

int main(int argc, char** argv)
{
  // What modules print and the boxes they show appear as they come.
  plat::messageSink().setEcho(true);
  int status = cadhost::kExitFailure;
  try {
    cadhost::IoDrawingFiles files;
    status = cadhost::runCommandLine(argc, argv, files, std::cout, std::cerr);
  } catch (...) {
    // The run tells what modules throw; this is for anything else.
    std::cerr << "cadhost: " << cadhost::exceptionText() << '\n';
  }
  std::cout.flush();
  return status;
}
