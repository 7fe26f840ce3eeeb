#include "cadhostrun.h"

#include "drawingpicture.h"
#include "drawingreport.h"
#include "modulehost.h"

#include "db/dbdatabase.h"
#include "win/codepage.h"

#include <filesystem>
#include <memory>
#include <ostream>

namespace cadhost {

int run(const Options& options, DrawingFiles& files, std::ostream& out, std::ostream& err)
{
  std::error_code ec;
  if (!options.modules.empty() && !std::filesystem::is_directory(options.modules, ec)) {
    err << "cadhost: " << options.modules << ": no such folder\n";
    return kExitFailure;
  }
  ModuleHost host(options.modules.empty() ? programFolder() : plat::fromUtf8(options.modules));
  for (const std::string& module : options.loads) {
    std::string error;
    if (!host.load(plat::fromUtf8(module), error)) {
      err << "cadhost: " << error << '\n';
      return kExitFailure;
    }
  }

  HostDocument::Format format = HostDocument::Format::Binary;
  std::vector<std::wstring> applications;
  std::string error;
  if (!files.inspect(options.file, format, applications, error)) {
    err << "cadhost: " << error << '\n';
    return kExitFailure;
  }
  std::vector<std::string> warnings;
  host.demandLoad(applications, warnings);
  for (const std::string& warning : warnings)
    err << "cadhost: warning: " << warning << '\n';

  HostDocument document(std::make_unique<AcDbDatabase>(false), plat::fromUtf8(options.file));
  document.opened();
  if (!files.read(options.file, format, document.database(), error)) {
    err << "cadhost: " << error << '\n';
    document.close();
    return kExitFailure;
  }
  int status = kExitOk;
  if (!document.readComplete(format))
    err << "cadhost: warning: a module did not take the drawing\n";

  if (options.list)
    listDrawing(document.database(), out);
  if (options.audit && auditDrawing(document.database(), out).remaining > 0)
    status = kExitFailure;
  if (!options.svg.empty() && !writeModelSpaceSvg(document.database(), options.svg, error)) {
    err << "cadhost: " << error << '\n';
    status = kExitFailure;
  }
  if (!options.save.empty() && !files.save(document.database(), options.save, error)) {
    err << "cadhost: " << error << '\n';
    status = kExitFailure;
  }
  document.close();
  host.unloadAll();
  return status;
}

int runCommandLine(int argc, const char* const argv[], DrawingFiles& files, std::ostream& out, std::ostream& err)
{
  const ParsedCommandLine parsed = parseCommandLine(argc, argv);
  switch (parsed.outcome) {
  case ParsedCommandLine::Help:
    out << usageText();
    return kExitOk;
  case ParsedCommandLine::Error:
    err << "cadhost: " << parsed.error << " (see cadhost --help)\n";
    return kExitUsage;
  case ParsedCommandLine::Run:
    break;
  }
  return run(parsed.options, files, out, err);
}

}  // namespace cadhost
