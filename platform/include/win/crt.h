#pragma once
#include "win/msvcformat.h"
#include "win/windef.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <type_traits>

// The Windows C run-time functions the modules call, with the host's rules.
//
// Names that glibc also declares with the same signature (swprintf,
// vswprintf, fwprintf, vfwprintf) cannot be overloaded. They live in
// namespace plat::crt; call them as plat::crt::swprintf(...), or include
// win/crtmacros.h as the LAST include of a module source, after every
// standard-library and boost header, to route the plain names to them.
// glibc's own functions stay untouched for everything else.
//
// Functions glibc does not have (_wtoi, _wcsicmp, wsprintfW ...) are
// declared globally under their Windows names.

#ifndef _MAX_PATH
#define _MAX_PATH 260
#endif
#ifndef _MAX_DRIVE
#define _MAX_DRIVE 3
#endif
#ifndef _MAX_DIR
#define _MAX_DIR 256
#endif
#ifndef _MAX_FNAME
#define _MAX_FNAME 256
#endif
#ifndef _MAX_EXT
#define _MAX_EXT 256
#endif

namespace plat::crt {

// Writes at most count characters including the terminator and always
// terminates when count > 0. Answers the number of characters written
// without the terminator, or -1 when the text did not fit (then the buffer
// holds its first count - 1 characters).
int vswprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args);
int swprintfArgs(wchar_t* buffer, std::size_t count, const wchar_t* format, ...);

template <typename... A>
int swprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, const A&... args)
{
  return swprintfArgs(buffer, count, format, plat::msvc::vararg(args)...);
}

// Writes the text to a byte stream in the ANSI code page (characters it
// lacks become '?'); answers the number of characters, or -1 on a write
// error. The stream stays byte-oriented, so narrow output can follow.
int vfwprintf(std::FILE* stream, const wchar_t* format, va_list args);
int fwprintfArgs(std::FILE* stream, const wchar_t* format, ...);

template <typename... A>
int fwprintf(std::FILE* stream, const wchar_t* format, const A&... args)
{
  return fwprintfArgs(stream, format, plat::msvc::vararg(args)...);
}

}  // namespace plat::crt

// The legacy form without a count: only for arrays, whose size bounds it.
// A plain pointer is refused at compile time; use swprintf with a count.
template <typename Buf, typename... A>
int _swprintf(Buf& buffer, const wchar_t* format, const A&... args)
{
  static_assert(std::is_array_v<Buf> && std::is_same_v<std::remove_extent_t<Buf>, wchar_t>,
                "_swprintf needs a wchar_t array; use plat::crt::swprintf with a count");
  return plat::crt::swprintfArgs(buffer, std::extent_v<Buf>, format, plat::msvc::vararg(args)...);
}

// The Windows form writes at most 1024 characters including the terminator;
// an array smaller than that bounds it further. Answers the number of
// characters written without the terminator.
namespace plat::crt {
constexpr std::size_t kWsprintfLimit = 1024;
int wvsprintfW(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args);
int wsprintfArgs(wchar_t* buffer, std::size_t count, const wchar_t* format, ...);
}  // namespace plat::crt

template <typename Buf, typename... A>
int wsprintfW(Buf&& buffer, LPCWSTR format, const A&... args)
{
  using B = std::remove_reference_t<Buf>;
  if constexpr (std::is_array_v<B>) {
    static_assert(std::is_same_v<std::remove_extent_t<B>, wchar_t>, "wsprintfW needs a wchar_t buffer");
    constexpr std::size_t n = std::extent_v<B> < plat::crt::kWsprintfLimit ? std::extent_v<B> : plat::crt::kWsprintfLimit;
    return plat::crt::wsprintfArgs(buffer, n, format, plat::msvc::vararg(args)...);
  } else {
    static_assert(std::is_convertible_v<B, wchar_t*>, "wsprintfW needs a wchar_t buffer");
    return plat::crt::wsprintfArgs(buffer, plat::crt::kWsprintfLimit, format, plat::msvc::vararg(args)...);
  }
}

// Text to number, as the Windows run-time reads them: leading white space,
// a sign, digits; reading stops at the first other character; no digits
// give 0. Integers saturate at the 32-bit limits. _wtof reads in the "C"
// locale (also exponents, "inf", "nan").
int _wtoi(const wchar_t* text);
LONG _wtol(const wchar_t* text);
double _wtof(const wchar_t* text);

// Case-insensitive comparison with ASCII and Latin-1 folding
// (win/casefold.h): negative, 0 or positive.
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count);
int _stricmp(const char* a, const char* b);
// In place; answer their argument.
wchar_t* _wcsupr(wchar_t* text);
wchar_t* _wcslwr(wchar_t* text);

// Splits a path into drive ("C:" when the path starts with a letter and a
// colon), folder (up to and including the last '/' or '\'), file name
// without extension, and extension (from the last '.' of the file name).
// Any output may be null; the others receive at most _MAX_DRIVE, _MAX_DIR,
// _MAX_FNAME and _MAX_EXT characters including the terminator. A path of
// _MAX_PATH characters or more, or a part too long for its buffer, leaves
// every output empty and sets errno to ERANGE.
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext);
// Joins the parts into a buffer of _MAX_PATH characters: a separator is
// added after a folder that has none, a '.' before an extension that has
// none. A result that does not fit leaves the buffer empty and sets errno
// to ERANGE.
void _wmakepath(wchar_t* path, const wchar_t* drive, const wchar_t* dir, const wchar_t* fname, const wchar_t* ext);
// Creates one folder; '\' in the path is taken as a separator. Answers 0,
// or -1 with errno set (EEXIST when it exists).
int _wmkdir(const wchar_t* path);
