#pragma once
// The product dictionaries of a drawing's named-object dictionary:
// "MARVEXON" (one dictionary per project database) and "MARVEXON_DATA".
#include "zodazav_export.h"

#include "acstring.h"
#include "db/dbid.h"

class AcDbDatabase;

namespace krv {
namespace dictionary {

ZODAZAV_EXPORT AcDbObjectId getMarvexon(AcDbDatabase* db);
ZODAZAV_EXPORT AcDbObjectId getMarvexonDATA(AcDbDatabase* db);
ZODAZAV_EXPORT AcDbObjectId getOrCreateMarvexon(AcDbDatabase* db);
ZODAZAV_EXPORT AcDbObjectId getOrCreateMarvexonDATA(AcDbDatabase* db);
ZODAZAV_EXPORT AcDbObjectId getOrCreateX(AcDbDatabase* db, const AcString& name);
ZODAZAV_EXPORT AcDbObjectId getX(AcDbDatabase* db, const AcString& name);
// Erases both product dictionaries with everything below them.
ZODAZAV_EXPORT void eraseMarvexon(AcDbDatabase* db);

}  // namespace dictionary
}  // namespace krv
