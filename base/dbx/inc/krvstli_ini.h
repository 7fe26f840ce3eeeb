#pragma once
// Design codes named by the file name of their steel-list table (older
// drawings) or of their ini file (newer ones).
#include "krvibase_export.h"

#include "win/cstring.h"

// 1 when tableName is a known steel-list table; ini then names its design
// code's ini file. Otherwise 0, and an empty ini becomes "DIN_1045.INI".
// With report set, the substitution is printed as a hint.
KRVIBASE_EXPORT int krvStliTab2Ini(const CString& tableName, CString& ini, int report);

// Replaces the retired ini names "fin_ec.ini" and "fin.ini" by their successor.
KRVIBASE_EXPORT void krvStliMapIni(CString& ini);
