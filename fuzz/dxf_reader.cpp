// Feeds arbitrary text to the DXF reader; what it reads is written again.
#include "db/dbdatabase.h"
#include "io/drawingfile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  AcDbDatabase db(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  plat::readDxf(&db, text, L"fuzz.dxf");
  std::string written;
  plat::writeDxf(&db, written);
  return 0;
}
