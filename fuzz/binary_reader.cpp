// Feeds arbitrary bytes to the binary drawing reader; what it reads is
// written again.
#include "db/dbdatabase.h"
#include "io/drawingfile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  AcDbDatabase db(false);
  const std::vector<std::uint8_t> bytes(data, data + size);
  plat::readBinaryDrawing(&db, bytes, L"fuzz.krvdwg");
  std::vector<std::uint8_t> written;
  plat::writeBinaryDrawing(&db, written);
  return 0;
}
