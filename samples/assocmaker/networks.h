#pragma once
// The associativity sample's links between a source object and a target.
#include "db/dbid.h"

#include <memory>
#include <vector>

class AcDbDatabase;

namespace krv::assoc {
class Action;
}

namespace assocsample {

// In the drawing's network: an action that erases the target when the
// source is erased and a network action that follows modifications of the
// source, both tagged "sample", then the actions `more`; the network object
// watches the source.
bool addNetwork(AcDbDatabase* db, AcDbObjectId source, AcDbObjectId target,
                const std::vector<std::shared_ptr<krv::assoc::Action>>& more = {});
// An edge from the source to the target in the drawing's global link
// graph, whose reactor watches the source.
bool addLinkGraph(AcDbDatabase* db, AcDbObjectId source, AcDbObjectId target);

}  // namespace assocsample
