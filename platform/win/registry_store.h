#pragma once
// The one registry of the process: its tree, the file behind it and the rules
// that keep both in step. Private to the registry implementation.
#include "registry_tree.h"

#include <functional>

namespace plat::reg {

// Brings the tree up to date with the file, then lets f read it. Answers f's
// result.
LONG readTree(const std::function<LONG(const Tree&)>& f);

// Lets f change the tree in place, setting changed when it did; f changes
// nothing where it answers anything but ERROR_SUCCESS. With a file, the
// first change of a change set takes the file's lock and brings the tree up
// to date; the lock is kept, and the changes are written, until the set is
// saved (saveChanges). Answers f's result, or ERROR_REGISTRY_IO_FAILED
// when the file may not be written (it cannot be locked, or is no regular
// file): then f is not called.
LONG writeTree(const std::function<LONG(Tree&, bool& changed)>& f);

// Ends the change set: writes its changes, if any, in one save and lets the
// lock go. A save that fails forgets the set's changes (the tree is the
// file's again) and answers ERROR_REGISTRY_IO_FAILED. A set still open when
// the process ends is saved then.
LONG saveChanges();

}  // namespace plat::reg
