#pragma once
// The entries of the "AssocGraphs" dictionary (below the product data
// dictionary "MARVEXON_DATA") where a drawing keeps its associativity
// network and its global link graph.
#include "db/dbdefs.h"
#include "db/dbid.h"

#include <functional>

class AcDbDatabase;
class AcDbObject;

namespace krv {
namespace assoc {

// The id of the entry name; with createIfNotExists (which asks for write
// mode) the dictionaries and a new object made by make are added where
// missing. A null id when there is none or it cannot be made.
AcDbObjectId assocGraphsEntry(AcDbDatabase* db, const wchar_t* name, AcDb::OpenMode openMode, bool createIfNotExists,
                              const std::function<AcDbObject*()>& make);

}  // namespace assoc
}  // namespace krv
