#pragma once
// Routes the C run-time names that glibc shares with the host's run-time to
// the host-rule versions of win/crt.h. Include this LAST in a module source,
// after every standard-library and boost header: a header read after it
// would have its own calls of these names rerouted too.
#include <cstdio>
#include <cwchar>
#include <string>

#include "win/crt.h"

#define swprintf(...) ::plat::crt::swprintf(__VA_ARGS__)
#define vswprintf(...) ::plat::crt::vswprintf(__VA_ARGS__)
#define fwprintf(...) ::plat::crt::fwprintf(__VA_ARGS__)
#define vfwprintf(...) ::plat::crt::vfwprintf(__VA_ARGS__)
