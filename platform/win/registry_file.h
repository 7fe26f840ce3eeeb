#pragma once
// The registry file's text form (docs/registry-file.md). Private to the
// registry implementation.
#include "registry_tree.h"

#include <string>

namespace plat::reg {

std::string serialize(const Tree& tree);

// Strict: any deviation from the format fails. On failure the tree is left
// untouched and error names the line and the fault.
bool parse(const std::string& text, Tree& tree, std::string& error);

}  // namespace plat::reg
