// krv_open_within_memory: opens a drawing as cadhost does, audits, draws
// and saves it in both formats, then checks the process's peak memory
// against the room a read of its bytes has: 96 MB and 1,000 times the bytes
// read (the file's own and, for a binary file, the record bytes unpacked
// from its blocks); in a build without the address sanitizer, whose
// allocator keeps memory of its own, also at most 500 MB.
//   krv_open_within_memory DRAWING OUTDIR [CADHOST-OPTION...]
// The cadhost options (--load ...) go before the drawing. Exit status 0
// when the peak is within the room, whether the drawing was read or
// refused; 1 otherwise; 2 for a wrong command line.
#include "cadhostrun.h"
#include "iodrawingfiles.h"

#include "ap/messagesink.h"
#include "io/drawingfile.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// The drawing files of cadhost, telling the record bytes a read unpacked.
class CountingFiles : public cadhost::IoDrawingFiles {
public:
  bool read(const std::string& path, cadhost::HostDocument::Format format, AcDbDatabase* db,
            std::string& error) override
  {
    const bool read = IoDrawingFiles::read(path, format, db, error);
    unpacked = plat::lastUnpackedBytes();
    return read;
  }
  std::uint64_t unpacked = 0;
};

// The process's peak resident memory in bytes (VmHWM), 0 where not told.
std::uint64_t peakMemory()
{
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) {
      std::istringstream kb(line.substr(6));
      std::uint64_t value = 0;
      kb >> value;
      return value << 10;
    }
  return 0;
}

int runHost(CountingFiles& files, std::vector<std::string> args)
{
  args.insert(args.begin(), "cadhost");
  std::vector<const char*> argv;
  for (const std::string& a : args)
    argv.push_back(a.c_str());
  std::ostringstream out;
  return cadhost::runCommandLine(static_cast<int>(argv.size()), argv.data(), files, out, std::cerr);
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 3) {
    std::cerr << "usage: krv_open_within_memory DRAWING OUTDIR [CADHOST-OPTION...]\n";
    return 2;
  }
  const std::string drawing = argv[1], out = argv[2];
  const std::vector<std::string> options(argv + 3, argv + argc);
  struct stat file {};
  if (::stat(drawing.c_str(), &file) != 0) {
    std::cerr << "krv_open_within_memory: no file " << drawing << '\n';
    return 1;
  }
  plat::messageSink().setEcho(false);
  CountingFiles files;
  std::vector<std::string> drawn = options;
  for (const char* a : {"--audit", "--svg"})
    drawn.push_back(a);
  drawn.push_back(out + "/drawn.svg");
  drawn.push_back("--save");
  drawn.push_back(out + "/saved.krvdwg");
  drawn.push_back(drawing);
  const int first = runHost(files, drawn);
  const std::uint64_t bytesRead = static_cast<std::uint64_t>(file.st_size) + files.unpacked;
  std::vector<std::string> saved = options;
  saved.push_back("--save");
  saved.push_back(out + "/saved.dxf");
  saved.push_back(drawing);
  const int second = runHost(files, saved);

  const std::uint64_t peak = peakMemory();
  const std::uint64_t room = (std::uint64_t(96) << 20) + 1000 * bytesRead;
  std::cout << drawing << ": exit " << first << " and " << second << ", peak " << (peak >> 20) << " MB, room "
            << (room >> 20) << " MB for " << bytesRead << " bytes read\n";
  bool within = peak != 0 && peak <= room;
#if !defined(__SANITIZE_ADDRESS__)
  if (peak > (std::uint64_t(500) << 20)) {
    std::cout << drawing << ": peak beyond 500 MB\n";
    within = false;
  }
#endif
  return within ? 0 : 1;
}
