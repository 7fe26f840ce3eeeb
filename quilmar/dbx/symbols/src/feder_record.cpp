// The spring-symbol record: its layout, initial state, normalisation and the
// upgrade of records of older layouts.
#include "krvg_feder.h"
#include "feder_draw.h"
#include "symbol_geometry.h"

#include <cstddef>
#include <cstring>

// Brings spring records of any layout version to the current one and passes them to
// drawCurrentFeder. A record that is already current is drawn in place. An older one is copied
// range by range into a freshly constructed record, whose defaults stand in for the fields the
// older layout lacks, and the results are then copied back. The asserted offsets are the bounds of
// those copies, so the layout and the copying code must change together.
static_assert(sizeof(tagFeder) == 324, "the spring-symbol record has 324 bytes");
static_assert(offsetof(tagFeder, position) == 16, "position at 16");
static_assert(offsetof(tagFeder, length) == 52, "length at 52");
static_assert(offsetof(tagFeder, localAxes) == 60, "local axes at 60");
static_assert(offsetof(tagFeder, extentMin) == 96, "extent at 96");
static_assert(offsetof(tagFeder, axes) == 120, "version 2 begins at 120");
static_assert(offsetof(tagFeder, packedEndCodes) == 192, "packed end codes at 192");
static_assert(offsetof(tagFeder, secondDirection) == 216, "second direction at 216");
static_assert(offsetof(tagFeder, startSymbolPoint) == 228, "symbol points at 228");
static_assert(offsetof(tagFeder, endAxes) == 252, "version 3 begins at 252");
static_assert(offsetof(tagFeder, reserved4) == 288, "reserved4 at 288");
static_assert(offsetof(tagFeder, reserved5) == 292, "reserved5 at 292");
static_assert(offsetof(tagFeder, startCode) == 296, "version 6 begins at 296");
static_assert(offsetof(tagFeder, offsetDirection) == 304, "version 7 begins at 304");
static_assert(offsetof(tagFeder, offsetLength) == 316, "offset length at 316");
static_assert(offsetof(tagFeder, colour) == 320, "colour at 320");

using krv::symbols::snap;

tagFeder::tagFeder()
{
  // Clears the whole object, so the non-zero defaults have to be assigned after it.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  version = kVersion;
  reserved4 = -1;
  colour = 2;
}

// Does nothing for null. It does not look at the version and writes as far as endAxes, so the
// record must hold at least the bytes before offset 288.
void krvg_normalizeFeder(tagFeder* record)
{
  if (!record) return;
  snap(record->position);
  snap(record->endPoint);
  snap(record->direction);
  for (int k = 0; k < 3; ++k) {
    if (record->options & tagFeder::O_LOCAL_AXES) snap(record->localAxes[k]);
    snap(record->axes[k]);
    snap(record->endAxes[k]);
  }
  snap(record->secondDirection);
}

namespace {

// Copies the bytes [begin, end) of the caller's record.
void copyRange(tagFeder& to, const tagFeder& from, std::size_t begin, std::size_t end)
{
  std::memcpy(reinterpret_cast<char*>(&to) + begin, reinterpret_cast<const char*>(&from) + begin, end - begin);
}

}  // namespace

int krvg_drawFeder(tagFeder* record, CKrvBaseDraw* sink)
{
  if (!record) return -1;
  if (record->version >= tagFeder::kVersion) return krv::symbols::drawCurrentFeder(*record, sink);

  // An older layout is a prefix of the current one: only what its version
  // holds is read from the caller's record.
  const int version = record->version;
  tagFeder current;
  // Starts at type, so current keeps its own version, and stops before the extent, which is a
  // result and not an input.
  copyRange(current, *record, offsetof(tagFeder, type), offsetof(tagFeder, extentMin));
  if (version >= 2) copyRange(current, *record, offsetof(tagFeder, axes), offsetof(tagFeder, startSymbolPoint));
  if (version >= 3) copyRange(current, *record, offsetof(tagFeder, endAxes), offsetof(tagFeder, reserved4));
  if (version >= 4) current.reserved4 = record->reserved4;
  if (version >= 5) current.reserved5 = record->reserved5;
  if (version >= 6) {
    current.startCode = record->startCode;
    current.endCode = record->endCode;
  } else if (version >= 2) {
    // Before version 6 both end codes share one integer, seven bits each: 643 = 5 * 128 + 3 gives
    // start code 3 and end code 5. A version 1 record has neither form, and both codes stay 0.
    current.startCode = record->packedEndCodes & 0x7F;
    current.endCode = (record->packedEndCodes >> 7) & 0x7F;
  }
  // Stops before colour, so an upgraded record is drawn with the constructor's colour 2.
  if (version >= 7) copyRange(current, *record, offsetof(tagFeder, offsetDirection), offsetof(tagFeder, colour));

  const int result = krv::symbols::drawCurrentFeder(current, sink);
  if (record->options & tagFeder::O_EXTENT) {
    record->extentMin = current.extentMin;
    record->extentMax = current.extentMax;
  }
  // The symbol points lie at 228, beyond the 120 bytes of a version 1 record, so writing them
  // there would overrun the caller's memory.
  if (version >= 2) {
    record->startSymbolPoint = current.startSymbolPoint;
    record->endSymbolPoint = current.endSymbolPoint;
  }
  return result;
}
