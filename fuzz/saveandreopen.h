#pragma once
// The rule the drawing-file readers keep, checked on every input the fuzz
// targets read: a drawing that opens and audits clean saves in both
// formats, and each saved file opens again (the binary one, in either of
// its versions, to a drawing that is saved to the same bytes). A break
// aborts, so that the fuzzer keeps the input that shows it.
#include "db/dbaudit.h"
#include "db/dbdatabase.h"
#include "io/drawingfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// One saved drawing to open again: its format and how it is read into a
// database.
struct DrawingReader {
  bool dxf = false;
  std::function<Acad::ErrorStatus(AcDbDatabase*)> read;
};

// How a target opens a saved drawing: into a new database, read with
// `read`; false when it does not open. When it opens and `saved` is given,
// the drawing is saved into it in the binary format (false when that
// fails).
using Reopen = bool (*)(const DrawingReader& read, std::vector<std::uint8_t>* saved);

// A database of its own and nothing else around it.
inline bool reopenPlain(const DrawingReader& read, std::vector<std::uint8_t>* saved)
{
  AcDbDatabase db(false);
  if (read.read(&db) != Acad::eOk)
    return false;
  return !saved || plat::writeBinaryDrawing(&db, *saved) == Acad::eOk;
}

// Tells which step broke the rule, with the last file error, and aborts.
[[noreturn]] inline void brokenRule(const char* what)
{
  std::fprintf(stderr, "the drawing audits clean, but %s: %ls\n", what, plat::lastIoError().text().c_str());
  std::abort();
}

// With KRV_FUZZ_SAVES naming a folder, the two binary saves that differ
// are left there (saved.krvdwg, again.krvdwg) to be compared.
inline void keepSaves(const std::vector<std::uint8_t>& saved, const std::vector<std::uint8_t>& again)
{
  const char* folder = std::getenv("KRV_FUZZ_SAVES");
  if (!folder)
    return;
  for (const auto& [name, bytes] : {std::make_pair("/saved.krvdwg", &saved), std::make_pair("/again.krvdwg", &again)}) {
    if (FILE* out = std::fopen((std::string(folder) + name).c_str(), "wb")) {
      std::fwrite(bytes->data(), 1, bytes->size(), out);
      std::fclose(out);
    }
  }
}

// Audits with fixes, then checks: what audits clean must save and reopen.
inline void checkSavesAndReopens(AcDbDatabase& db, Reopen reopen = reopenPlain)
{
  AcDbAuditInfo fixing(true);
  db.audit(&fixing);
  AcDbAuditInfo checking(false);
  db.audit(&checking);
  if (checking.numErrors() != 0)
    return;
  std::string text;
  std::vector<std::uint8_t> bytes, compact;
  if (plat::writeDxf(&db, text) != Acad::eOk)
    brokenRule("its DXF save fails");
  if (plat::writeBinaryDrawing(&db, bytes) != Acad::eOk ||
      plat::writeBinaryDrawing(&db, compact, plat::kBinaryDrawingFormatVersion) != Acad::eOk)
    brokenRule("its binary save fails");
  std::vector<std::uint8_t> again, againCompact;
  const DrawingReader fromDxf{true, [&](AcDbDatabase* d) { return plat::readDxf(d, text, L"saved.dxf"); }};
  const DrawingReader fromBinary{false,
                                 [&](AcDbDatabase* d) { return plat::readBinaryDrawing(d, bytes, L"saved.krvdwg"); }};
  const DrawingReader fromCompact{
      false, [&](AcDbDatabase* d) { return plat::readBinaryDrawing(d, compact, L"saved.krvdwg"); }};
  if (!reopen(fromDxf, nullptr))
    brokenRule("its DXF save does not open");
  if (!reopen(fromBinary, &again) || !reopen(fromCompact, &againCompact))
    brokenRule("its binary save does not open");
  if (again != bytes || againCompact != bytes) {
    keepSaves(bytes, again != bytes ? again : againCompact);
    brokenRule("its binary save opens to a drawing that saves otherwise");
  }
}
