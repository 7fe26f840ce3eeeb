// Feeds arbitrary bytes to the binary drawing reader; what it reads is
// written again, and a drawing read without fault must save and open again.
#include "db/dbdatabase.h"
#include "io/drawingfile.h"
#include "saveandreopen.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  AcDbDatabase db(false);
  const std::vector<std::uint8_t> bytes(data, data + size);
  if (plat::readBinaryDrawing(&db, bytes, L"fuzz.krvdwg") == Acad::eOk) {
    checkSavesAndReopens(db);
    return 0;
  }
  std::vector<std::uint8_t> written;
  plat::writeBinaryDrawing(&db, written);
  return 0;
}
