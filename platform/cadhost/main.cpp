// cadhost: opens a drawing as the host does and lists, audits, draws or
// saves it. See cadhost --help.
#include "cadhostrun.h"
#include "iodrawingfiles.h"

#include "ap/messagesink.h"

#include <iostream>

int main(int argc, char** argv)
{
  // What modules print and the boxes they show appear as they come.
  plat::messageSink().setEcho(true);
  cadhost::IoDrawingFiles files;
  const int status = cadhost::runCommandLine(argc, argv, files, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
