#pragma once
// Rounding, angle normalisation, number-to-text conversion, trimming,
// code-page tests and the mapping of DXF group codes onto result types.
#include "krvibase_export.h"

#include "win/cstring.h"

#include <cstddef>

// x rounded to n decimals (n < 0 rounds to tens, hundreds ...), halves away
// from zero.
KRVIBASE_EXPORT double krv_round(double x, int n);
// x rounded to a multiple of step; a step of (almost) 0 leaves x.
KRVIBASE_EXPORT double krv_round1(double x, double step);
// The angle brought into [0, 2 pi).
KRVIBASE_EXPORT double krv_wmod(double x);
// Writes x with d decimals (d < 0: the working drawing's linear precision)
// into buffer, which holds bufferSize characters. 5100 on success; -5001
// for a null buffer or a text that does not fit (the buffer then holds the
// empty text).
KRVIBASE_EXPORT int krv_rtos1(double x, int d, wchar_t* buffer, std::size_t bufferSize);
// Writes x with `decimals` decimals into buffer (bufferSize characters) and
// cuts trailing zeros down to minDecimals decimals, the '.' too when none is
// left. Answers the buffer; a text that does not fit leaves it empty.
KRVIBASE_EXPORT wchar_t* krv_ftos(double x, short minDecimals, short decimals, wchar_t* buffer,
                                  std::size_t bufferSize);
// Whether a number has a place in a label: finite and within the reach of
// the drawing (plat::gi::kReach, 1e15), as a place in a picture. A
// value that is not a number, an infinity or one of the far ends of the
// doubles (1e308) is left out of every label, never shown as "nan", "inf"
// or hundreds of digits.
KRVIBASE_EXPORT bool krv_labelShows(double x);
// The label of one number: `format` (printf's, a "*" precision taking
// `decimals`, then the number) applied to x; the empty text, which draws
// nothing, when x has no place in a label.
KRVIBASE_EXPORT CString krv_numberLabel(const wchar_t* format, int decimals, double x);
// Removes trailing blanks (U+0020) in place.
KRVIBASE_EXPORT wchar_t* krv_strim(wchar_t* s);
// True when every character of the text has a form in the ANSI code page.
KRVIBASE_EXPORT bool krv_convertableToAscii(const CString& text);
// The result-buffer value type of a DXF group code; *isXdata is 1 for the
// extended-data codes (1000 and above), else 0.
KRVIBASE_EXPORT short krv_dxftype(int code, int kind, int* isXdata);
