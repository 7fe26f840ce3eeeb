// Packing texts into project-database words and back.
#include "ztbwords.h"

#include <cstring>

namespace krv {
namespace ztb {

void textToWords(std::int32_t* words, int count, const char* text)
{
  const std::size_t len = text ? std::strlen(text) : 0;
  std::size_t pos = 0;
  for (int k = 0; k < count; ++k) {
    std::uint32_t word = 0;
    for (int b = 0; b < 4; ++b) {
      const unsigned char c = pos < len ? static_cast<unsigned char>(text[pos++]) : ' ';
      word |= static_cast<std::uint32_t>(c) << (8 * b);
    }
    words[k] = static_cast<std::int32_t>(word);
  }
}

void wordsToText(const std::int32_t* words, int count, char* text)
{
  for (int k = 0; k < count; ++k) {
    const std::uint32_t word = static_cast<std::uint32_t>(words[k]);
    for (int b = 0; b < 4; ++b)
      text[4 * k + b] = static_cast<char>((word >> (8 * b)) & 0xFF);
  }
  text[4 * (count > 0 ? count : 0)] = '\0';
  for (std::size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n)
    text[n - 1] = '\0';
}

}  // namespace ztb
}  // namespace krv
