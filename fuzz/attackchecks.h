#pragma once
// The checks every drawing the fuzzing makes goes through, in the libFuzzer
// target and in the replay test alike: the drawing is opened as the host
// opens it and, when it opens (records its modules refused kept as read),
// must
//   - save as read, before any audit, in both formats, to files that open
//     again holding every object and whose copies read alike;
//   - audit so that every error counted has its line, no object changes
//     that the lines do not account for (one they name or one naming
//     those), and a second audit with fixes finds nothing but the defects
//     no audit repairs (plat::db::Unrepairable), changes nothing and prints
//     only those;
//   - have every entity listed by the block that owns it, a vertex, an
//     attribute or a face record by the entity of its kind that owns it
//     (a polyline, a block reference, a mesh), a record by its table and
//     every other object held by its owner, and everything a block, a
//     table or an entity lists name it as its owner;
//   - save in both formats, whatever errors its audit left, to files that
//     open again to drawings that audit clean but for the defects no audit
//     repairs (saveandreopen.h), holding as many objects of every kind as
//     the drawing saved, and whose DXF and binary copies read to the same
//     records of every module's classes, then of every class, with their
//     proxy graphics, and draw the same picture;
//   - draw model space and every layout, each object within a time, into an
//     SVG picture without "nan" or "inf" and whose numbers are all within
//     reach (svgtext.h);
//   - stay, from its opening to its last draw, within three times the
//     memory room the platform gives the file's read (memoryRoom).
// A failed check tells the check and what broke it and aborts, so that the
// fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

class AcDbDatabase;

namespace krvfuzz {

// Loads every module the program's folder holds of the loader's list and
// quiets the message echo; once, before the first check.
void prepareChecks();
// The same with the modules of `folder`.
void prepareChecks(const std::wstring& folder);

// How an input's drawing was read: refused, opened, or opened with records
// its modules refused kept as read (plat::IoError::kept).
enum class InputRead { Refused, Opened, OpenedWithKeptRecords };
const char* inputReadName(InputRead read);

// Checks one input: a format byte (even DXF, odd binary) and the drawing.
InputRead checkInput(const std::uint8_t* data, std::size_t size);

// Tells that `check` failed, with `detail`, and aborts.
[[noreturn]] void failCheck(const char* check, const std::string& detail);

// The checks checkInput makes, one by one.
// What the drawing saves as it was read, before any audit: both formats
// reopen, hold every object and read to the same records across them.
void checkSavesAsRead(AcDbDatabase& db);
// Two audits with fixes of the drawing, `asRead` its DXF save before them:
// what each did (lines printed, objects changed), not only its counts.
void checkAuditSettles(AcDbDatabase& db, const std::string& asRead);
// The owners of every object.
void checkOwners(AcDbDatabase& db);
// The saves, their copies and the records the copies read to.
void checkSaves(AcDbDatabase& db);
// The picture of `what`.
void checkSvgText(const std::string& svg, const std::string& what);
// The layouts drawn.
void checkLayoutDraws(AcDbDatabase* db);
// The DXF names of the classes whose records are compared across the
// formats: those of every module prepareChecks loaded.
const std::set<std::string>& comparedKinds();

// The peak memory an input may take: three times the room the platform
// gives the read of a file of `fileBytes`, whose record blocks unpack to
// `unpackedBytes` (plat::readRoomBytes), for the drawing read, a copy of
// it reopened and their saves, which the checks hold at once.
std::uint64_t memoryRoom(bool binary, std::uint64_t fileBytes, std::uint64_t unpackedBytes);

// The seconds one object's draw may take (KRV_FUZZ_DRAW_SECONDS, else 20).
double drawSeconds();

}  // namespace krvfuzz
