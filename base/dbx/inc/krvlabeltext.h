#pragma once
// The one path by which a number becomes text in a picture: labels, marks,
// tables and lists a drawable draws. A number that is not finite or lies
// beyond the reach of the drawing (plat::gi::kReach, 1e15, either sign)
// has no place in a picture: it is never written as "nan", "inf" or
// hundreds of digits. A label that would hold one is not made; the caller
// leaves the number out as it leaves out an unset value, or draws nothing.
// Numbers that show are written exactly as printf writes them on the host.
// krv_labelShows and krv_numberLabel (krvnumeric.h) are this rule for one
// number; krv_rtos1 and krv_ftos keep to it too and leave their buffer
// empty for a number that does not show.
#include "krvnumeric.h"

#include "win/cstring.h"

#include <string>
#include <type_traits>

namespace krv::label {

template <typename T>
bool shows(const T& value)
{
  if constexpr (std::is_floating_point_v<std::decay_t<T>>)
    return krv_labelShows(static_cast<double>(value));
  else
    return true;
}

}  // namespace krv::label

// Fills text with `format` (the platform's printf rules) applied to args.
// When a real among args has no place in a label, text becomes the empty
// text and the answer is false.
template <typename... A>
bool krv_labelFormat(CString& text, const wchar_t* format, const A&... args)
{
  if (!format || !(krv::label::shows(args) && ...)) {
    text.Empty();
    return false;
  }
  text.Format(format, args...);
  return true;
}

// The label `format` makes of args; the empty text, which draws nothing,
// when a real among them has no place in a label.
template <typename... A>
CString krv_labelText(const wchar_t* format, const A&... args)
{
  CString text;
  krv_labelFormat(text, format, args...);
  return text;
}

// The number as a wide output stream of the global locale writes it with
// `precision` (std::fixed when `fixed`, else the stream's default
// notation); the empty text when it has no place in a label.
KRVIBASE_EXPORT std::wstring krv_labelStreamed(double x, int precision = 6, bool fixed = false);
