// The node-support record: its layout, initial state, normalisation and the
// upgrade of records of older layouts.
#include "krvg_nodesupport.h"
#include "nodesupport_draw.h"
#include "symbol_geometry.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

// Prepares node-support records and brings older layouts to the current one before
// drawCurrentNodeSupport sees them. Current records are drawn in place, so the drawing's changes
// reach the caller. Older ones are copied over an initialised record, and only the extent comes
// back. The asserted offsets protect both the copying and the layout shared with callers.
static_assert(sizeof(tagNodeSupport) == 264, "the node-support record has 264 bytes");
static_assert(offsetof(tagNodeSupport, position) == 20, "position at 20");
static_assert(offsetof(tagNodeSupport, globalAxes) == 32, "global axes at 32");
static_assert(offsetof(tagNodeSupport, localAxes) == 68, "local axes at 68");
static_assert(offsetof(tagNodeSupport, gravityDirection) == 104, "gravity at 104");
static_assert(offsetof(tagNodeSupport, boxMin) == 112, "box at 112");
static_assert(offsetof(tagNodeSupport, systemPoint) == 160, "system point at 160");
static_assert(offsetof(tagNodeSupport, auxPoints) == 172, "auxiliary points at 172");
static_assert(offsetof(tagNodeSupport, extentMin) == 220, "extent at 220");
static_assert(offsetof(tagNodeSupport, reserved2) == 244, "reserved2 at 244");
static_assert(offsetof(tagNodeSupport, reserved3) == 248, "reserved3 at 248");
static_assert(offsetof(tagNodeSupport, colour) == 252, "colour at 252");
static_assert(offsetof(tagNodeSupport, keepRotationFixity) == 260, "keep switches end at 264");

using krv::symbols::snap;

namespace {

void setUnitAxes(KRV_Point3d axes[3])
{
  axes[0] = KRV_Point3d{1, 0, 0};
  axes[1] = KRV_Point3d{0, 1, 0};
  axes[2] = KRV_Point3d{0, 0, 1};
}

}  // namespace

// Needs a valid pointer and returns the same one. Anything the record held before is lost.
tagNodeSupport* krvg_initNodeSupport(tagNodeSupport* record)
{
  std::memset(static_cast<void*>(record), 0, sizeof *record);
  record->version = tagNodeSupport::kVersion;
  setUnitAxes(record->globalAxes);
  setUnitAxes(record->localAxes);
  record->reserved2 = -1;
  record->colour = 2;
  // With both switches at 1 the remapping in the drawing code clears no bits. Upgraded records
  // take these values, so their fixity is not reduced.
  record->keepPartialFixity = 1;
  record->keepRotationFixity = 1;
  return record;
}

// Box corners and auxiliary points are touched only if their option says they are in use. The
// drawing code calls this on the record it works on.
void krvg_normalizeNodeSupport(tagNodeSupport* record)
{
  snap(record->position);
  for (int k = 0; k < 3; ++k) {
    snap(record->globalAxes[k]);
    snap(record->localAxes[k]);
  }
  if (record->options & tagNodeSupport::O_BOX) {
    snap(record->boxMin);
    snap(record->boxMax);
  }
  if (record->options & tagNodeSupport::O_SYSTEM_BOX) {
    snap(record->systemBoxMin);
    snap(record->systemBoxMax);
  }
  if (record->options & tagNodeSupport::O_AUX_POINTS)
    for (KRV_Point3d& p : record->auxPoints) snap(p);
}

int krvg_drawNodeSupport(tagNodeSupport* record, CKrvBaseDraw* sink)
{
  // Null counts as nothing to draw and gives 0, whereas the spring record's function returns -1.
  if (!record) return 0;
  if (record->version >= tagNodeSupport::kVersion) return krv::symbols::drawCurrentNodeSupport(*record, sink);

  // An older layout is a prefix of the current one: copy what it has.
  tagNodeSupport current;
  krvg_initNodeSupport(&current);
  const char* from = reinterpret_cast<const char*>(record);
  char* to = reinterpret_cast<char*>(&current);
  // Copies bytes 4 to 219: the version in front stays current, and the extent behind is a result.
  // Colour and the keep switches are not taken from an older record.
  std::memcpy(to + 4, from + 4, offsetof(tagNodeSupport, extentMin) - 4);
  if (record->version >= 2) current.reserved2 = record->reserved2;
  if (record->version >= 3) current.reserved3 = record->reserved3;
  const int result = krv::symbols::drawCurrentNodeSupport(current, sink);
  // The extent lies before offset 244, where version 2 adds its field, so version 1 records can
  // receive it too.
  if (record->options & tagNodeSupport::O_EXTENT) {
    record->extentMin = current.extentMin;
    record->extentMax = current.extentMax;
  }
  return result;
}
