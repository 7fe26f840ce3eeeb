#pragma once
// The one registry of the process: its tree, the file behind it and the rules
// that keep both in step. Private to the registry implementation.
#include "registry_tree.h"

#include <functional>

namespace plat::reg {

// Brings the tree up to date with the file, then lets f read it. Answers f's
// result.
LONG readTree(const std::function<LONG(const Tree&)>& f);

// Brings the tree up to date, lets f change a copy of it and, when f answers
// ERROR_SUCCESS and set changed, saves the copy; only a saved copy replaces
// the tree. Answers f's result, or ERROR_REGISTRY_IO_FAILED when the file could
// not be written.
LONG writeTree(const std::function<LONG(Tree&, bool& changed)>& f);

}  // namespace plat::reg
