#pragma once
// What the pictures the fuzzing draws may hold: no number that is not
// finite and none beyond reach, whether the SVG writer wrote it or a label
// holds it as text.
#include <string>

namespace krvfuzz {

// The largest number a picture may hold, either sign: beyond it a real no
// longer holds the tenths of its unit, so that a place or a length there
// is none a drawing means, though the writer could still write it whole.
// Every input is held to it, a mutant's huge reals too.
constexpr double kPictureReach = 1e15;

// A fault of a picture's text: which rule it breaks and the text round it.
struct SvgTextFault {
  const char* rule = nullptr;  // null: none
  std::string excerpt;
};

// Reads the text a picture shows (the character data of its elements) and
// the values of its attributes but those the writer fills with its own
// words (colours, the font family, line caps and joins, clip ids, image
// data, the namespace): "nan" or "inf" in any case, whatever stands before
// or after it ("nancm", "-nan/-nan", "infkg"), is a fault, as is a number
// of 25 digits or more before its point and one beyond kPictureReach
// (exponent forms read as such). The names of elements and attributes are
// not read.
SvgTextFault svgTextFault(const std::string& svg);

}  // namespace krvfuzz
