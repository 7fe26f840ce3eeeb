#pragma once
// Texts in project-database records: four characters to a 32-bit word,
// lowest byte first, padded with blanks.
#include "zodazav_export.h"

#include <cstdint>

namespace krv {
namespace ztb {

// Fills count words from the text; characters beyond 4*count are dropped.
ZODAZAV_EXPORT void textToWords(std::int32_t* words, int count, const char* text);
// The text of count words without trailing blanks; text holds 4*count+1.
ZODAZAV_EXPORT void wordsToText(const std::int32_t* words, int count, char* text);

}  // namespace ztb
}  // namespace krv
