#pragma once
// The rule the drawing-file readers keep, checked on every input the fuzz
// targets read: a drawing that opens and audits clean saves in both
// formats, and each saved file opens again (the binary one, in either of
// its versions, to a drawing that is saved to the same bytes). A break aborts, so that the fuzzer
// keeps the input that shows it.
#include "db/dbaudit.h"
#include "db/dbdatabase.h"
#include "io/drawingfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

inline void checkSavesAndReopens(AcDbDatabase& db)
{
  AcDbAuditInfo fixing(true);
  db.audit(&fixing);
  AcDbAuditInfo checking(false);
  db.audit(&checking);
  if (checking.numErrors() != 0)
    return;
  std::string text;
  std::vector<std::uint8_t> bytes, compact;
  if (plat::writeDxf(&db, text) != Acad::eOk || plat::writeBinaryDrawing(&db, bytes) != Acad::eOk ||
      plat::writeBinaryDrawing(&db, compact, plat::kBinaryDrawingFormatVersion) != Acad::eOk)
    std::abort();
  AcDbDatabase fromDxf(false);
  AcDbDatabase fromBinary(false);
  AcDbDatabase fromCompact(false);
  std::vector<std::uint8_t> again, againCompact;
  if (plat::readDxf(&fromDxf, text, L"saved.dxf") != Acad::eOk ||
      plat::readBinaryDrawing(&fromBinary, bytes, L"saved.krvdwg") != Acad::eOk ||
      plat::writeBinaryDrawing(&fromBinary, again) != Acad::eOk || again != bytes ||
      plat::readBinaryDrawing(&fromCompact, compact, L"saved.krvdwg") != Acad::eOk ||
      plat::writeBinaryDrawing(&fromCompact, againCompact) != Acad::eOk || againCompact != bytes)
    std::abort();
}
