#include "cadhostrun.h"

#include "descriptoroutput.h"
#include "drawingpicture.h"
#include "drawingreport.h"
#include "modulefault.h"
#include "modulehost.h"

#include "db/dbdatabase.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"
#include "win/files.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

namespace cadhost {

namespace {

// Why the --modules folder is none: missing, another kind of file, or what
// the system answered (a path longer than it takes).
std::string notAFolder(const std::string& folder, const std::error_code& ec)
{
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
    return ec == std::errc::filename_too_long
               ? "the path of " + std::to_string(folder.size()) + " bytes is too long for the system (" + ec.message() + ")"
               : ec.message();
  std::error_code kind;
  return std::filesystem::exists(std::filesystem::symlink_status(folder, kind)) ? "not a folder" : "no such folder";
}

// The warnings of a step, where it gave any, a line each; cleared.
void tellWarning(std::string& warning, std::ostream& err)
{
  for (std::size_t at = 0; at < warning.size();) {
    const std::size_t end = std::min(warning.find('\n', at), warning.size());
    err << "cadhost: warning: " << warning.substr(at, end - at) << '\n';
    at = end + 1;
  }
  warning.clear();
}

// The run from loading the modules to saving; `place` follows it.
int work(const Options& options, DrawingFiles& files, ModuleHost& host, std::unique_ptr<HostDocument>& document,
         std::string& place, std::ostream& out, std::ostream& err)
{
  std::string error, fileWarning;
  for (const std::string& module : options.loads) {
    place = "loading '" + module + "'";
    if (!host.load(plat::widePath(module), error)) {
      err << "cadhost: " << error << '\n';
      return kExitFailure;
    }
  }

  place = "opening";
  HostDocument::Format format = HostDocument::Format::Binary;
  std::vector<std::wstring> applications;
  if (!files.inspect(options.file, format, applications, error)) {
    err << "cadhost: " << error << '\n';
    return kExitFailure;
  }
  place = "loading the drawing's modules";
  // The drawing is served with the modules that loaded; the run fails after.
  std::vector<std::string> notLoaded;
  host.demandLoad(applications, notLoaded);
  for (const std::string& failure : notLoaded)
    err << "cadhost: " << failure << '\n';

  place = "opening";
  document = std::make_unique<HostDocument>(std::make_unique<AcDbDatabase>(false), plat::fromUtf8KeepingBytes(options.file));
  document->opened();
  place = "reading";
  if (!files.read(options.file, format, document->database(), error)) {
    err << "cadhost: " << error << '\n';
    return kExitFailure;
  }
  const std::vector<std::string> kept = files.keptRecords();
  // The drawing is served with the records its modules refused kept as
  // read, as with a module that did not load; the run fails after.
  for (const std::string& record : kept)
    err << "cadhost: " << record << '\n';
  int status = notLoaded.empty() && kept.empty() ? kExitOk : kExitFailure;
  if (!document->readComplete(format))
    err << "cadhost: warning: a module did not take the drawing\n";

  // Output that cannot be written (a pipe closed early) is told once; the
  // rest is still done.
  const bool outputWritable = out.good();
  place = "listing";
  if (options.list)
    listDrawing(document->database(), out);
  place = "audit";
  if (options.audit && auditDrawing(document->database(), out).remaining > 0)
    status = kExitFailure;
  if ((options.list || options.audit) && !out.flush()) {
    if (outputWritable)
      err << "cadhost: cannot write the " << (options.list ? "listing" : "audit report") << ": "
          << outputFailure(out) << '\n';
    status = kExitFailure;
  }
  place = "drawing";
  if (!options.svg.empty() && sameFile(options.svg, options.file)) {
    err << "cadhost: cannot write '" << options.svg << "': it is the drawing itself\n";
    status = kExitFailure;
  } else if (!options.svg.empty() &&
             !writeDrawingSvg(document->database(), options.svg, options.layout, error, fileWarning)) {
    err << "cadhost: " << error << '\n';
    status = kExitFailure;
  }
  tellWarning(fileWarning, err);
  place = "saving '" + options.save + "'";
  if (!options.save.empty() && !files.save(document->database(), options.save, error, fileWarning)) {
    err << "cadhost: " << error << '\n';
    status = kExitFailure;
  }
  tellWarning(fileWarning, err);
  return status;
}

}  // namespace

int run(const Options& options, DrawingFiles& files, std::ostream& out, std::ostream& err)
{
  std::error_code ec;
  if (!options.modules.empty() && !std::filesystem::is_directory(options.modules, ec)) {
    err << "cadhost: " << options.modules << ": " << notAFolder(options.modules, ec) << '\n';
    return kExitFailure;
  }
  plat::takeModuleLoadFailures();
  ModuleHost host(options.modules.empty() ? programFolder() : plat::widePath(options.modules));
  std::unique_ptr<HostDocument> document;
  // Where the work is, for an exception a module throws (which ends it).
  std::string place;
  bool faulted = false;
  const auto fault = [&](const std::string& text) {
    err << "cadhost: " << options.file << ": " << text << '\n';
    faulted = true;
    return kExitFailure;
  };
  int status = kExitOk;
  try {
    status = work(options, files, host, document, place, out, err);
  } catch (const ObjectFault& e) {
    status = fault(e.what());
  } catch (...) {
    status = fault(place + ": " + exceptionText());
  }
  // Closing and unloading tell the modules too; only the first fault of a
  // run is told.
  try {
    place = "closing";
    if (document)
      document->close();
    place = "unloading the modules";
    const std::string thrown = host.unloadAll();
    if (!thrown.empty())
      status = faulted ? kExitFailure : fault(thrown);
  } catch (...) {
    const std::string text = place + ": " + exceptionText();
    status = faulted ? kExitFailure : fault(text);
  }
  // Modules that a module (the loader) could not load: the drawing was
  // served without them.
  for (const plat::ModuleLoadFailure& failure : plat::takeModuleLoadFailures()) {
    if (host.told(failure)) continue;
    err << "cadhost: " << plat::toUtf8KeepingBytes(failure.file) << " " << plat::toUtf8KeepingBytes(failure.reason) << '\n';
    status = kExitFailure;
  }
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
