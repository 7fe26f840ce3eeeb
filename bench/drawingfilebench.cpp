// Writing and reading 100,000 standard entities through DXF and the binary
// format, in a mix and as polylines only. Reports entities per second and the
// peak resident memory of each benchmark's own work ("peak MB": the process's
// peak, reset before the benchmark; a reader's peak holds the drawing it read,
// a writer's the drawing it writes; "held MB" is what the process holds with
// the drawing alone: a writer's before it writes, after one save that brought
// the writing code in, a reader's with the drawing read). Not a test:
// bench/run.sh builds and runs it.
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "io/drawingfile.h"
#include "win/codepage.h"
#include "win/files.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kEntities = 100000;

// What a drawing holds: lines, polylines with bulges, circles and texts in
// equal parts, or polylines only (the standard entity the reinforcement
// benchmark compares its objects with).
enum class Mix { Entities, Polylines };

// The entities on a grid.
std::unique_ptr<AcDbDatabase> makeDrawing(Mix mix)
{
  auto db = std::make_unique<AcDbDatabase>();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    std::abort();
  for (int i = 0; i < kEntities; ++i) {
    const double x = (i % 500) * 10.0, y = (i / 500) * 10.0;
    AcDbEntity* e = nullptr;
    switch (mix == Mix::Polylines ? 2 : i % 4) {
    case 0: e = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 8, y + 3, 0)); break;
    case 1: e = new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 4.0); break;
    case 2: {
      auto* pline = new AcDbPolyline();
      pline->addVertexAt(0, AcGePoint2d(x, y), 0.0);
      pline->addVertexAt(1, AcGePoint2d(x + 6, y), 0.5);
      pline->addVertexAt(2, AcGePoint2d(x + 6, y + 4), -0.25);
      pline->addVertexAt(3, AcGePoint2d(x, y + 4), 0.0);
      pline->setClosed(true);
      e = pline;
      break;
    }
    default: e = new AcDbText(AcGePoint3d(x, y, 0), L"Pos. 12", AcDbObjectId::kNull, 2.5, 0.0); break;
    }
    if (space->appendAcDbEntity(e) != Acad::eOk)
      std::abort();
    e->close();
  }
  space->close();
  return db;
}

std::filesystem::path workFolder()
{
  const char* env = std::getenv("KRV_BENCH_DIR");
  std::filesystem::path dir = env ? env : (std::filesystem::temp_directory_path() / "krv-bench");
  std::filesystem::create_directories(dir);
  return dir;
}

// A figure of /proc/self/status in MB ("VmHWM:", "VmRSS:"), 0 without it.
double statusMegabytes(const char* field)
{
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t n = std::char_traits<char>::length(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0)
      return std::strtod(line.c_str() + n, nullptr) / 1024.0;  // kB
  return 0.0;
}

// The peak resident memory since the last resetPeak (the process's peak
// where the kernel cannot reset it).
double peakMegabytes()
{
  if (const double peak = statusMegabytes("VmHWM:"))
    return peak;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Gives freed memory back and starts the peak afresh, so that each
// benchmark reports the peak of its own work.
void resetPeak()
{
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

void report(benchmark::State& state)
{
  state.counters["entities/s"] = benchmark::Counter(double(kEntities) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["peak MB"] = peakMegabytes();
}

void check(Acad::ErrorStatus es, benchmark::State& state)
{
  if (es != Acad::eOk)
    state.SkipWithError(plat::toUtf8(plat::lastIoError().text()).c_str());
}

std::filesystem::path fileFor(plat::DrawingFormat format, Mix mix)
{
  const std::string stem = mix == Mix::Polylines ? "polylines" : "entities";
  return workFolder() / (stem + (format == plat::DrawingFormat::Dxf ? ".dxf" : ".krvdwg"));
}

void BM_Write(benchmark::State& state, plat::DrawingFormat format, Mix mix = Mix::Entities)
{
  const std::unique_ptr<AcDbDatabase> db = makeDrawing(mix);
  const std::wstring path = plat::widePath(fileFor(format, mix));
  check(plat::writeDrawingFile(db.get(), path.c_str(), format), state);
  resetPeak();  // the drawing in memory counts, as a writer needs it
  const double held = statusMegabytes("VmRSS:");
  for (auto _ : state)
    check(plat::writeDrawingFile(db.get(), path.c_str(), format), state);
  report(state);
  state.counters["held MB"] = held;
}

void BM_Read(benchmark::State& state, plat::DrawingFormat format, Mix mix = Mix::Entities)
{
  const std::wstring path = plat::widePath(fileFor(format, mix));
  {
    const std::unique_ptr<AcDbDatabase> db = makeDrawing(mix);
    check(plat::writeDrawingFile(db.get(), path.c_str(), format), state);
  }
  resetPeak();
  double held = 0.0;
  for (auto _ : state) {
    auto db = std::make_unique<AcDbDatabase>(false);
    check(plat::readDrawingFile(db.get(), path.c_str()), state);
    // Freeing the drawing is not reading it; each read starts with the
    // memory given back, as the first did.
    state.PauseTiming();
    held = std::max(held, statusMegabytes("VmRSS:"));
    db.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
  report(state);
  state.counters["held MB"] = held;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Write, dxf, plat::DrawingFormat::Dxf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, dxf, plat::DrawingFormat::Dxf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, binary, plat::DrawingFormat::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, binary, plat::DrawingFormat::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, polylines_dxf, plat::DrawingFormat::Dxf, Mix::Polylines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, polylines_dxf, plat::DrawingFormat::Dxf, Mix::Polylines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, polylines_binary, plat::DrawingFormat::Binary, Mix::Polylines)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, polylines_binary, plat::DrawingFormat::Binary, Mix::Polylines)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
