#pragma once
// A named selection of the document sample: a drawing object in the
// named-object dictionary keeping a set of objects, a second set and names.
#include "db/dbid.h"

#include <initializer_list>
#include <set>

class AcDbDatabase;

namespace docsample {

// Adds the selection under `key`; false when the key is taken or the
// dictionary cannot be opened.
bool addNamedSelection(AcDbDatabase* db, const wchar_t* key, const std::set<AcDbObjectId>& objects,
                       const std::set<AcDbObjectId>& secondObjects, std::initializer_list<const wchar_t*> names);

}  // namespace docsample
