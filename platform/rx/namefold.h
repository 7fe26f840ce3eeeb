#pragma once
// Internal to the platform: names of modules and files compare ignoring case
// with the platform's one locale-independent folding.
#include "win/casefold.h"

namespace plat::rxdetail {
using plat::equalNoCase;
using plat::foldCase;
}  // namespace plat::rxdetail
