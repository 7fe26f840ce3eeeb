#pragma once
// The associativity sample's links between a source object and a target.
#include "db/dbid.h"

class AcDbDatabase;

namespace assocsample {

// In the drawing's network: an action that erases the target when the
// source is erased and a network action that follows modifications of the
// source, both tagged "sample"; the network object watches the source.
bool addNetwork(AcDbDatabase* db, AcDbObjectId source, AcDbObjectId target);
// An edge from the source to the target in the drawing's global link
// graph, whose reactor watches the source.
bool addLinkGraph(AcDbDatabase* db, AcDbObjectId source, AcDbObjectId target);

}  // namespace assocsample
