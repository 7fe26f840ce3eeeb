#pragma once
#include <cstdint>

// Windows integer and string types with their Windows widths: long, DWORD,
// BOOL and HRESULT are 32 bits; pointer-sized types are 64 bits.
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::int32_t;
using LONG_PTR = std::int64_t;
using ULONG_PTR = std::uint64_t;
using INT_PTR = std::int64_t;
using UINT_PTR = std::uint64_t;
using DWORD_PTR = std::uint64_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using WCHAR = wchar_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPBOOL = BOOL*;
using LPVOID = void*;
using LPCVOID = const void*;
using HANDLE = void*;

// Module handles, distinct pointer types as Windows declares them.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
// An exported function of unknown type. void (*)() rather than the INT_PTR
// Windows names: the compiler accepts casts from it to every function type
// without -Wcast-function-type warnings, and it is only ever cast.
using FARPROC = void (*)();

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
