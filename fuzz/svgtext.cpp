/*
 * Walks an SVG string once from left to right and stops at the first run that holds a fault. Text
 * between tags and quoted attribute values go through the same checker, while comments and the
 * values of a fixed set of attributes are passed over. A result whose rule is null means that the
 * scan reached the end without a fault.
 */
#include "svgtext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include <strings.h>

namespace krvfuzz {

namespace {

// The attributes whose values the SVG writer makes of its own words, never
// of a number or a drawing's text.
const std::set<std::string>& wordAttributes()
{
  static const std::set<std::string> names = {
      "xmlns",  "encoding",     "fill",         "stroke",    "stroke-linecap",      "stroke-linejoin",
      "fill-rule", "font-family", "lengthAdjust", "clip-path", "preserveAspectRatio", "vector-effect",
      "id",     "href"};
  return names;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

SvgTextFault faultAt(const char* rule, const std::string& svg, std::size_t at)
{
  // The clamp keeps the unsigned subtraction from wrapping: a fault at 5 is quoted from 0, one at
  // 50 from 30.
  const std::size_t from = at > 20 ? at - 20 : 0;
  return SvgTextFault{rule, svg.substr(from, 60)};
}

// The first fault of svg[from, to), a run of shown text or an attribute's
// value.
SvgTextFault faultIn(const std::string& svg, std::size_t from, std::size_t to)
{
  // The whole run is searched for letters before its numbers are read, so these win even over a
  // number that stands earlier.
  for (std::size_t at = from; at + 3 <= to; ++at)
    if (::strncasecmp(svg.c_str() + at, "nan", 3) == 0 || ::strncasecmp(svg.c_str() + at, "inf", 3) == 0)
      return faultAt("an SVG without nan or inf", svg, at);
  for (std::size_t at = from; at < to;) {
    if (!digit(svg[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < to && digit(svg[end]))
      ++end;
    const std::size_t wholeDigits = end - at;
    // Decimals are consumed here but not counted, so a long fraction never adds to wholeDigits.
    if (end < to && svg[end] == '.')
      for (++end; end < to && digit(svg[end]);)
        ++end;
    bool exponent = false;
    if (end < to && (svg[end] == 'e' || svg[end] == 'E')) {
      std::size_t e = end + 1;
      if (e < to && (svg[e] == '+' || svg[e] == '-'))
        ++e;
      // Without a digit after it the 'e' is left as text: "2em" ends at 2, "2e21" is taken whole.
      if (e < to && digit(svg[e])) {
        while (e < to && digit(svg[e]))
          ++e;
        end = e;
        exponent = true;
      }
    }
    // Leading zeros count too, so 1 padded to 25 digits fails.
    if (wholeDigits >= 25)
      return faultAt("an SVG with numbers of fewer than 25 digits", svg, at);
    // A number of at most 15 digits is below 10^15.
    if (exponent || wholeDigits > 15) {
      const double value = std::strtod(svg.substr(at, end - at).c_str(), nullptr);
      // The limit itself passes. 1E400 overflows to infinity and fails, and the negated test would
      // catch a NaN as well.
      if (!(std::fabs(value) <= kPictureReach))
        return faultAt("an SVG with numbers within reach", svg, at);
    }
    at = end;
  }
  return {};
}

}  // namespace

SvgTextFault svgTextFault(const std::string& svg)
{
  const std::size_t n = svg.size();
  std::size_t at = 0;
  while (at < n) {
    if (svg[at] != '<') {
      const std::size_t end = std::min(svg.find('<', at), n);
      if (SvgTextFault fault = faultIn(svg, at, end); fault.rule)
        return fault;
      at = end;
      continue;
    }
    if (svg.compare(at, 4, "<!--") == 0) {
      const std::size_t end = svg.find("-->", at + 4);
      at = end == std::string::npos ? n : end + 3;
      continue;
    }
    // A tag: its name and its attributes' names are the writer's; each
    // quoted value follows its name and '='.
    std::size_t p = at + 1;
    while (p < n && svg[p] != '>') {
      if (svg[p] != '=') {
        ++p;
        continue;
      }
      std::size_t nameEnd = p;
      while (nameEnd > at && std::strchr(" \t\r\n", svg[nameEnd - 1]) != nullptr)
        --nameEnd;
      std::size_t nameBegin = nameEnd;
      while (nameBegin > at + 1 && std::strchr(" \t\r\n<", svg[nameBegin - 1]) == nullptr)
        --nameBegin;
      const std::string name = svg.substr(nameBegin, nameEnd - nameBegin);
      std::size_t q = p + 1;
      while (q < n && std::strchr(" \t\r\n", svg[q]) != nullptr)
        ++q;
      // Resuming at q, not past it, lets a '>' there still close the tag.
      if (q >= n || (svg[q] != '"' && svg[q] != '\'')) {
        p = q;
        continue;
      }
      const std::size_t valueEnd = std::min(svg.find(svg[q], q + 1), n);
      if (wordAttributes().count(name) == 0)
        if (SvgTextFault fault = faultIn(svg, q + 1, valueEnd); fault.rule)
          return fault;
      // Jumping past the closing quote keeps a '>' inside a value from ending the tag. An unclosed
      // value gives p = n + 1, which ends both loops.
      p = valueEnd + 1;
    }
    at = p + 1;
  }
  return {};
}

}  // namespace krvfuzz
