// krv_hatch_bench: drawing and saving one timber hatch (the general CAD
// module's KRV_CWoodHatch) whose outline has 100,000 and 1,000,000
// vertices: model space drawn to SVG, and the drawing saved as DXF and in
// the binary format with its proxy graphics. The outline is the same
// circle at both sizes, so that the rings and the arcs drawn stay the same
// and only the vertices grow: linear work takes ten times as long for ten
// times the vertices. Not a test: bench/run.sh builds and runs it
// (hatch-figures.py prints the growth).
#include "drawingpicture.h"
#include "hostdocument.h"
#include "iodrawingfiles.h"
#include "modulehost.h"

#include "db/dbdatabase.h"
#include "db/dbhatch.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "rx/rxdict.h"
#include "win/codepage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::filesystem::path workFolder()
{
  const char* env = std::getenv("KRV_BENCH_DIR");
  std::filesystem::path dir = env ? env : (std::filesystem::temp_directory_path() / "krv-bench");
  std::filesystem::create_directories(dir);
  return dir;
}

[[noreturn]] void fail(const std::string& what)
{
  std::fprintf(stderr, "krv_hatch_bench: %s\n", what.c_str());
  std::exit(1);
}

// The general CAD module, loaded once for the process.
void loadModule()
{
  static cadhost::ModuleHost host(plat::fromUtf8(KRV_BENCH_MODULE_DIR));
  static const bool loaded = [] {
    std::string error;
    if (!host.load(L"tekoral201_x64.dbx", error))
      fail(error);
    return true;
  }();
  (void)loaded;
}

// A drawing, open as the host opens one, holding one timber hatch: a circle
// of radius 50 as a polygon of `vertices` vertices, pattern scale 1.5 (some
// 670 rings).
std::unique_ptr<cadhost::HostDocument> hatchDrawing(int vertices)
{
  loadModule();
  auto* cls = AcRxClass::cast(acrxClassDictionary->at(L"KRV_CWoodHatch"));
  AcDbHatch* hatch = cls ? AcDbHatch::cast(cls->create()) : nullptr;
  if (!hatch)
    fail("the module registers no KRV_CWoodHatch");
  auto document = std::make_unique<cadhost::HostDocument>(std::make_unique<AcDbDatabase>(), L"hatch.krvdwg");
  document->opened();
  AcDbDatabase* db = document->database();
  hatch->setDatabaseDefaults(db);
  hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  hatch->setPatternScale(1.5);
  AcGePoint2dArray outline(vertices);
  for (int i = 0; i < vertices; ++i) {
    const double t = 2.0 * M_PI * i / vertices;
    outline.append(AcGePoint2d(50.0 + 50.0 * std::cos(t), 50.0 + 50.0 * std::sin(t)));
  }
  if (hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, outline, AcGeDoubleArray()) != Acad::eOk)
    fail("the outline is refused");
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk || space->appendAcDbEntity(hatch) != Acad::eOk)
    fail("the hatch cannot be added to model space");
  hatch->close();
  space->close();
  if (!document->readComplete(cadhost::HostDocument::Format::Binary))
    fail("a module refused the drawing");
  return document;
}

void report(benchmark::State& state)
{
  state.counters["vertices/s"] = benchmark::Counter(double(state.range(0)) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_HatchDraw(benchmark::State& state)
{
  const std::unique_ptr<cadhost::HostDocument> document = hatchDrawing(static_cast<int>(state.range(0)));
  const std::string path = (workFolder() / "hatch.svg").string();
  std::string error, warning;
  for (auto _ : state)
    if (!cadhost::writeDrawingSvg(document->database(), path, "", error, warning))
      state.SkipWithError(error.c_str());
  report(state);
}

void BM_HatchSave(benchmark::State& state, const char* extension)
{
  const std::unique_ptr<cadhost::HostDocument> document = hatchDrawing(static_cast<int>(state.range(0)));
  const std::string path = (workFolder() / (std::string("hatch") + extension)).string();
  cadhost::IoDrawingFiles files;
  std::string error, warning;
  for (auto _ : state)
    if (!files.save(document->database(), path, error, warning))
      state.SkipWithError(error.c_str());
  report(state);
}

}  // namespace

BENCHMARK(BM_HatchDraw)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HatchSave, dxf, ".dxf")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HatchSave, binary, ".krvdwg")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
