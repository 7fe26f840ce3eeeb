// Feeds arbitrary text to the DXF reader; what it reads is written again,
// and a drawing read without fault must save and open again.
#include "db/dbdatabase.h"
#include "io/drawingfile.h"
#include "saveandreopen.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  AcDbDatabase db(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (plat::readDxf(&db, text, L"fuzz.dxf") == Acad::eOk) {
    checkSavesAndReopens(db);
    return 0;
  }
  std::string written;
  plat::writeDxf(&db, written);
  return 0;
}
