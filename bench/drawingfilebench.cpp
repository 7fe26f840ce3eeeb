// Writing and reading 100,000 standard entities through DXF and the binary
// format. Reports entities per second and the peak resident memory of the
// process so far ("peak MB" only grows from one benchmark to the next; run
// one with --benchmark_filter for its own peak). Not a test: bench/run.sh
// builds and runs it.
#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kEntities = 100000;

// Lines, circles, arcs and texts in equal parts on a grid.
std::unique_ptr<AcDbDatabase> makeDrawing()
{
  auto db = std::make_unique<AcDbDatabase>();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    std::abort();
  for (int i = 0; i < kEntities; ++i) {
    const double x = (i % 500) * 10.0, y = (i / 500) * 10.0;
    AcDbEntity* e = nullptr;
    switch (i % 4) {
    case 0: e = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 8, y + 3, 0)); break;
    case 1: e = new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 4.0); break;
    case 2: e = new AcDbArc(AcGePoint3d(x, y, 0), 4.0, 0.0, 2.0); break;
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

double peakMegabytes()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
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

std::filesystem::path fileFor(plat::DrawingFormat format)
{
  return workFolder() / (format == plat::DrawingFormat::Dxf ? "entities.dxf" : "entities.krvdwg");
}

void BM_Write(benchmark::State& state, plat::DrawingFormat format)
{
  const std::unique_ptr<AcDbDatabase> db = makeDrawing();
  const std::wstring path = fileFor(format).wstring();
  for (auto _ : state)
    check(plat::writeDrawingFile(db.get(), path.c_str(), format), state);
  report(state);
}

void BM_Read(benchmark::State& state, plat::DrawingFormat format)
{
  const std::wstring path = fileFor(format).wstring();
  {
    const std::unique_ptr<AcDbDatabase> db = makeDrawing();
    check(plat::writeDrawingFile(db.get(), path.c_str(), format), state);
  }
  for (auto _ : state) {
    AcDbDatabase db(false);
    check(plat::readDrawingFile(&db, path.c_str()), state);
  }
  report(state);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Write, dxf, plat::DrawingFormat::Dxf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, dxf, plat::DrawingFormat::Dxf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, binary, plat::DrawingFormat::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, binary, plat::DrawingFormat::Binary)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
