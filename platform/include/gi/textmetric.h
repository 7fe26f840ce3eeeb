#pragma once
#include "adesk.h"
#include "ge/gepnt2d.h"

#include <string>

// The one text metric of the platform (docs/text-metric.md). Text styles,
// text and multi-line text measures and the picture writers all measure with
// it, so a text occupies the same box wherever it is asked for.
//
// Every character shown takes the same advance: 0.6 times the text height,
// times the width factor and the tracking factor. A line is as high as the
// text height.
namespace plat::gi {

constexpr double kCharAdvance = 0.6;

// The characters a string shows. `length` < 0 takes the string up to its
// terminator, otherwise at most `length` characters of it (fewer when the
// terminator comes first). Unless `raw` is set, the control sequences are
// read: %%d degree sign, %%p plus-minus sign, %%c diameter sign, %%% percent
// sign, %%nnn the character of decimal code nnn, %%u and %%o (underline and
// overline switches) show nothing; any other "%%" stays as written. A null
// string shows nothing.
std::wstring shownText(const ACHAR* text, int length, bool raw);
// The same into `shown`, reusing its room.
void shownTextInto(const ACHAR* text, int length, bool raw, std::wstring& shown);

// Width and height of one line of `characters` characters.
AcGePoint2d lineExtents(std::size_t characters, double height, double widthFactor, double tracking = 1.0);

// lineExtents of shownText(text, length, raw).
AcGePoint2d textExtents(const ACHAR* text, int length, bool raw, double height, double widthFactor,
                        double tracking = 1.0);

}  // namespace plat::gi
