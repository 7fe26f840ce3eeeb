#pragma once
// The drawing of an older program version: its layings are still described
// by set lists, sets of bars and single bars beside the laying views they
// list, in the records those versions wrote. Reading it with the module
// turns them into the laying views' own data.
#include "reinforcementbay.h"

#include "db/dbdatabase.h"

namespace sample {

// The slab's outline, two barmarks with their bending-shape views and the
// layings of both as an older version left them; the number of objects of
// the module it added (old objects included).
int addOlderLayings(AcDbDatabase* db, const DrawingSetup& setup);

}  // namespace sample
