#pragma once
#include <cstdarg>
#include <string>
#include <type_traits>

// The one formatter with the Windows C run-time's printf rules. Every wide
// printf-like entry of the platform (CString::Format, acutPrintf, the CRT
// stand-ins) goes through it, so format strings written for the host never
// reach glibc's wide printf.
//
// Wide formats: %s and %c take wide arguments, %S, %hs, %C and %hc narrow
// ones (Windows-1252), %ls, %ws, %lc and %wc wide ones. Narrow formats swap
// the defaults of %s/%S and %c/%C.
// Integers: %d %i %u %o %x %X; no size or l = 32 bits, h = 16, hh = 8,
// ll, I64, I, z, j, t = 64, I32 = 32.
// Reals: %f %F %e %E %g %G in the "C" locale whatever the process locale,
// with at least three exponent digits ("1e-005"); the host's real format
// %q0 is printed as %g with the same flags, width and precision.
// Also %p (16 upper-case hex digits), %%, the flags "-+ #0", width and
// precision, each also as '*'. A conversion the rules do not know (including
// %n) is copied to the output as written and takes no argument.
namespace plat {

std::wstring formatMsvc(const wchar_t* format, va_list args);
std::wstring formatMsvcArgs(const wchar_t* format, ...);
// Narrow format and result, both in the ANSI code page.
std::string formatMsvcA(const char* format, va_list args);
std::string formatMsvcArgsA(const char* format, ...);

namespace msvc {

template <typename T, typename = void>
struct HasGetString : std::false_type {};
template <typename T>
struct HasGetString<T, std::void_t<decltype(std::declval<const T&>().GetString())>>
    : std::true_type {};

// What a variadic argument becomes on its way into a C ellipsis: a string
// class passes its character pointer, as it does on the host; scalars pass
// unchanged. Any other class type is refused at compile time instead of
// being passed by hidden reference and printed as garbage.
template <typename T>
decltype(auto) vararg(const T& value)
{
  using D = std::decay_t<T>;
  if constexpr (HasGetString<D>::value) {
    return value.GetString();
  } else if constexpr (std::is_array_v<T>) {
    return static_cast<const std::remove_extent_t<T>*>(value);
  } else {
    static_assert(std::is_scalar_v<D>,
                  "only numbers, pointers and string classes can be passed to a printf-like call");
    return value;
  }
}

}  // namespace msvc
}  // namespace plat
