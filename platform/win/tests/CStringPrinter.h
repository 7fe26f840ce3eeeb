#pragma once
#include "win/codepage.h"
#include "win/cstring.h"

#include <ostream>

// Shows strings as text in test failures.
inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << plat::toUtf8(s.GetString()) << '"'; }
inline void PrintTo(const CStringA& s, std::ostream* os) { *os << '"' << plat::toUtf8(plat::fromAnsi(s.GetString())) << '"'; }
