#pragma once
// The checks every drawing the fuzzing makes goes through, in the libFuzzer
// target and in the replay test alike: the drawing is opened as the host
// opens it and, when it opens, must
//   - audit so that a second audit with fixes finds nothing but the
//     defects no audit repairs (plat::db::Unrepairable);
//   - have every entity listed by the block that owns it (a vertex, an
//     attribute or a sequence end by the entity that owns it) and every
//     entity a block lists name that block as its owner;
//   - save in both formats to files that open again, holding as many
//     objects of every kind as the drawing saved;
//   - draw model space and every layout, each object within a time, into an
//     SVG picture whose numbers are all finite, with no "nan" or "inf";
//   - stay, from its opening to its last draw, within a peak memory of a
//     fixed room and a fixed multiple of the file's size.
// A failed check tells the check and what broke it and aborts, so that the
// fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <string>

namespace krvfuzz {

// Loads every module the program's folder holds of the loader's list and
// quiets the message echo; once, before the first check.
void prepareChecks();

// Checks one input: a format byte (even DXF, odd binary) and the drawing.
void checkInput(const std::uint8_t* data, std::size_t size);

// Tells that `check` failed, with `detail`, and aborts.
[[noreturn]] void failCheck(const char* check, const std::string& detail);

// The seconds one object's draw may take (KRV_FUZZ_DRAW_SECONDS, else 20).
double drawSeconds();

}  // namespace krvfuzz
