#pragma once
// Records a drawing holds without their bytes. DXF keeps only the host part
// of a record object, so a drawing read from a DXF copy holds each of its
// records empty, under the handle the copy gave it. A record written where
// such a record stands takes its place and its handle: the copy saved again
// holds the same objects, and a DXF copy settles from its second trip on.
#include "zodazav_export.h"

#include "db/dbid.h"

#include <cstddef>

class AcDbObject;

namespace krv {
namespace ztb {

// Whether the object is a record object, of either class, holding no bytes.
ZODAZAV_EXPORT bool isRecordWithoutBytes(const AcDbObject* obj);
// The same of the object an id names, opened for read on its own, and owned
// by `owner` (the dictionary whose entry names it).
ZODAZAV_EXPORT bool isRecordWithoutBytes(AcDbObjectId id, AcDbObjectId owner);

// Puts `record` (not yet in a drawing) in the place of the record without
// bytes that `id` names, under that id, and closes it. False, with `record`
// left to the caller, when `id` names no such record or it cannot be
// opened for write on its own.
ZODAZAV_EXPORT bool takePlaceOfRecord(AcDbObjectId id, AcDbObject* record);

}  // namespace ztb
}  // namespace krv
