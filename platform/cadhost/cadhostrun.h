#pragma once
#include "hostdocument.h"
#include "hostoptions.h"

#include <iosfwd>
#include <string>
#include <vector>

class AcDbDatabase;

// The program: opens the drawing as the host does and carries out what the
// options ask for.
namespace cadhost {

enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

// Reading and writing drawing files. Every failure answers false with a
// one-line reason that names the file (and the place in it, for a damaged
// one).
class DrawingFiles {
public:
  virtual ~DrawingFiles() = default;
  // The file's format and the applications its class table names, read
  // before any object.
  virtual bool inspect(const std::string& path, HostDocument::Format& format,
                       std::vector<std::wstring>& applications, std::string& error) = 0;
  // Reads the drawing into an empty database.
  virtual bool read(const std::string& path, HostDocument::Format format, AcDbDatabase* db, std::string& error) = 0;
  // The records the last read kept as they were read because their
  // modules' readers refused them, one line each naming the file and the
  // place (the read went through); none by default.
  virtual std::vector<std::string> keptRecords() const { return {}; }
  // Saves: DXF for a ".dxf" name, else the binary format. A save that went
  // through may say what it could not keep in `warning` (one line naming
  // the file); it is empty otherwise.
  virtual bool save(AcDbDatabase* db, const std::string& path, std::string& error, std::string& warning) = 0;
};

// The order of the work: modules of --load, the drawing's demand-loaded
// modules, reading (dwgFileOpened ... kLoadDwgMsg), then --list, --audit,
// --svg and --save, closing (kUnloadDwgMsg, databaseToBeDestroyed) and
// unloading the modules. Listings and the audit report go to `out`,
// warnings and errors (one line each, "cadhost: ...") to `err`. Once the
// drawing is read every action asked for is tried even if one fails; a
// drawing read with records kept as read (each told on a line of its own)
// is served so too, and the run ends with exit status 1. An
// exception a module throws ends the work where it is: the drawing is
// closed and the modules unloaded without anything more written, and it
// becomes the one line "cadhost: <drawing>: <place>: exception: <text>"
// (the place names the object where known), with exit status 1.
int run(const Options& options, DrawingFiles& files, std::ostream& out, std::ostream& err);

// The whole command line: options, --help, usage errors, then run().
int runCommandLine(int argc, const char* const argv[], DrawingFiles& files, std::ostream& out, std::ostream& err);

}  // namespace cadhost
