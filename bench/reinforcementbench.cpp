// krv_reinforcement_bench: times what cadhost does with a drawing of the
// reinforcement module's objects, step by step, in one process: loading the
// module, opening (reading, with the host's notifications), auditing,
// drawing model space to SVG, saving as DXF and in the binary format, the
// same saves without proxy graphics, and closing. Prints one JSON object: per step the milliseconds and the peak
// resident memory the step added over what the process held before it.
// Not a test: bench/run.sh builds and runs it (see reinforcement-figures.py;
// building-figures.py times the building drawing with it, loading the
// object-enabler loader, which loads every module).
//   krv_reinforcement_bench MODULEFOLDER DRAWING OUTFOLDER [MODULE]
// MODULE is the module loaded first (default: the reinforcement module).
#include "cadhostrun.h"
#include "drawingpicture.h"
#include "drawingreport.h"
#include "hostdocument.h"
#include "iodrawingfiles.h"
#include "modulehost.h"

#include "db/dbdatabase.h"
#include "win/codepage.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A field of /proc/self/status in megabytes.
double statusMegabytes(const char* field)
{
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0)
      return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;  // kB
  return 0.0;
}

struct Step {
  std::string name;
  double ms = 0.0;
  double peakMb = 0.0;  // over the resident memory before the step
};

// Runs one step with the memory given back first and the peak started
// afresh, so that the step's peak is its own.
Step measure(const std::string& name, const std::function<bool()>& work)
{
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const double before = statusMegabytes("VmRSS");
  const auto start = std::chrono::steady_clock::now();
  if (!work()) {
    std::fprintf(stderr, "krv_reinforcement_bench: %s failed\n", name.c_str());
    std::exit(1);
  }
  const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
  return {name, ms.count(), statusMegabytes("VmHWM") - before};
}

void fail(const std::string& error)
{
  std::fprintf(stderr, "krv_reinforcement_bench: %s\n", error.c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s MODULEFOLDER DRAWING OUTFOLDER [MODULE]\n", argv[0]);
    return 2;
  }
  const std::wstring module = plat::fromUtf8(argc == 5 ? argv[4] : "tekoralb201_x64.dbx");
  const std::string drawing = argv[2], out = argv[3];
  cadhost::IoDrawingFiles files;
  cadhost::ModuleHost host(plat::fromUtf8(argv[1]));
  std::unique_ptr<cadhost::HostDocument> document;
  std::string error, warning;
  std::vector<Step> steps;

  steps.push_back(measure("load", [&] { return host.load(module, error); }));
  if (!error.empty())
    fail(error);
  steps.push_back(measure("open", [&] {
    cadhost::HostDocument::Format format{};
    std::vector<std::wstring> applications;
    std::vector<std::string> warnings;
    if (!files.inspect(drawing, format, applications, error))
      return false;
    host.demandLoad(applications, warnings);
    document = std::make_unique<cadhost::HostDocument>(std::make_unique<AcDbDatabase>(false),
                                                       plat::fromUtf8(drawing));
    document->opened();
    return files.read(drawing, format, document->database(), error) && document->readComplete(format);
  }));
  steps.push_back(measure("audit", [&] {
    std::ostringstream report;
    const cadhost::AuditResult audit = cadhost::auditDrawing(document->database(), report);
    if (audit.found > 0)
      error = "the audit found errors";
    return audit.found == 0;
  }));
  steps.push_back(measure("svg", [&] { return cadhost::writeDrawingSvg(document->database(), out + "/bench.svg", "", error, warning); }));
  steps.push_back(measure("save dxf", [&] { return files.save(document->database(), out + "/bench.dxf", error, warning); }));
  steps.push_back(measure("save binary", [&] { return files.save(document->database(), out + "/bench.krvdwg", error, warning); }));
  // The same saves of a drawing without proxy graphics: what graphics add.
  const Adesk::Int16 graphics = document->database()->saveproxygraphics();
  document->database()->setSaveproxygraphics(0);
  steps.push_back(measure("save dxf plain", [&] { return files.save(document->database(), out + "/bench-plain.dxf", error, warning); }));
  steps.push_back(measure("save binary plain",
                          [&] { return files.save(document->database(), out + "/bench-plain.krvdwg", error, warning); }));
  document->database()->setSaveproxygraphics(graphics);
  steps.push_back(measure("close", [&] {
    document->close();
    document.reset();
    return host.unloadAll().empty();
  }));
  if (!error.empty())
    fail(error);

  std::cout << "{";
  for (std::size_t i = 0; i < steps.size(); ++i)
    std::cout << (i ? ", " : "") << '"' << steps[i].name << "\": {\"ms\": " << steps[i].ms
              << ", \"peak_mb\": " << steps[i].peakMb << "}";
  std::cout << "}\n";
  return 0;
}
