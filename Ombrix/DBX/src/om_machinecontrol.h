#pragma once
// What the two writers of the machine-control file share: narrow
// formatting, the line end and the conversion of metres into whole
// numbers of the file.
#include "win/cstring.h"

#include <cstdio>
#include <string>

namespace krv {
namespace ombrix {
namespace machinecontrol {

// Every line of the file ends so, whatever the platform's text mode does.
constexpr const char* kLineEnd = "\r\n";

// printf into a narrow text of any length.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// The text in the ANSI code page.
std::string ansi(const CString& text);

// Truncation toward zero, and the next whole number up, of a value that
// came out of a multiplication of metres: a value within a millionth of a
// whole number is that number, so that 2.01 m are 2010 mm and a bar of
// 1.10 m stays 110 cm although 1.1 * 100 is a little more than 110.
int cutToInteger(double value);
int raiseToInteger(double value);

}  // namespace machinecontrol
}  // namespace ombrix
}  // namespace krv
