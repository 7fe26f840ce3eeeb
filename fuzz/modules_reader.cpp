// Reads drawings with the reinforcement module (and through it the base
// module) loaded, so that the records of the modules' own objects go through
// their readers and writers instead of staying proxies. The first byte
// chooses the format: even for DXF text, odd for the binary drawing format;
// the rest is the drawing. What was read is written again in both formats.
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
  // The modules lie beside this program, as in an installation.
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) plat::addModuleSearchFolder(program.parent_path().wstring());
  if (!acrxDynamicLinker->loadModule(L"tekoralb201_x64.dbx", false, false)) {
    std::fprintf(stderr, "krv_fuzz_modules: the reinforcement module could not be loaded\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0) return 0;
  const bool binary = (data[0] & 1) != 0;
  // As the host opens a drawing: the drawing being read is the working
  // one, and the modules hear of its end before it goes.
  auto* db = new AcDbDatabase(false);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  if (binary) {
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    plat::readBinaryDrawing(db, bytes, L"fuzz.krvdwg");
  } else {
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    plat::readDxf(db, text, L"fuzz.dxf");
  }
  std::string dxf;
  plat::writeDxf(db, dxf);
  std::vector<std::uint8_t> bytes;
  plat::writeBinaryDrawing(db, bytes);
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return 0;
}
