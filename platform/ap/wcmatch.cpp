/*
 * Matches a text against a wildcard pattern made of comma-separated alternatives. The pattern is
 * first split, each alternative is then turned into tokens, and the tokens are run over the whole
 * text; the first alternative that fits decides. The splitter and the tokenizer both read sets
 * with the same function, so they agree on where a set ends.
 */
#include "ap/wcmatch.h"

#include <string>
#include <utility>
#include <vector>

namespace {

enum class Kind { Literal, Digit, Letter, NonAlnum, Any, Star, Set };

struct Token {
  explicit Token(Kind k = Kind::Literal, wchar_t c = 0) : kind(k), ch(c) {}
  Kind kind;
  wchar_t ch;
  bool negated = false;
  std::vector<std::pair<wchar_t, wchar_t>> ranges;
};

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool isLetter(wchar_t c)
{
  // Besides ASCII this takes the Latin-1 letters from 0xC0 on; 0xD7 and 0xF7 in that range are the
  // multiplication and division signs.
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

// Reads a set starting at pattern[i] == '['; answers false when it is not
// closed, leaving i unchanged.
bool readSet(const std::wstring& p, std::size_t& i, Token& token)
{
  std::size_t k = i + 1;
  token = Token(Kind::Set);
  if (k < p.size() && p[k] == L'~') {
    token.negated = true;
    ++k;
  }
  bool first = true;
  // A closing bracket right after the opening is a member and not the end, so "[]x]" holds "]" and
  // "x".
  while (k < p.size() && (p[k] != L']' || first)) {
    first = false;
    wchar_t low = p[k];
    if (low == L'`' && k + 1 < p.size()) low = p[++k];
    ++k;
    wchar_t high = low;
    // A dash makes a range only when something other than the closing bracket follows: "[a-c]" is
    // one range, "[a-]" holds "a" and "-".
    if (k + 1 < p.size() && p[k] == L'-' && p[k + 1] != L']') {
      high = p[k + 1];
      k += 2;
      if (high == L'`' && k < p.size()) high = p[k++];
    }
    token.ranges.emplace_back(low, high);
  }
  if (k >= p.size()) return false;
  i = k + 1;
  return true;
}

std::vector<Token> tokenize(const std::wstring& p)
{
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < p.size();) {
    const wchar_t c = p[i];
    Token t(Kind::Literal);
    switch (c) {
      case L'#': t.kind = Kind::Digit; ++i; break;
      case L'@': t.kind = Kind::Letter; ++i; break;
      case L'.': t.kind = Kind::NonAlnum; ++i; break;
      case L'?': t.kind = Kind::Any; ++i; break;
      case L'*': t.kind = Kind::Star; ++i; break;
      case L'`':
        // A backquote at the very end has nothing to escape and stands for itself.
        t.ch = i + 1 < p.size() ? p[i + 1] : c;
        i += i + 1 < p.size() ? 2 : 1;
        break;
      case L'[':
        if (!readSet(p, i, t)) {
          // readSet has already turned t into a partly filled set, so it is built anew as a plain
          // bracket.
          t = Token(Kind::Literal, c);
          ++i;
        }
        break;
      default: t.ch = c; ++i; break;
    }
    tokens.push_back(std::move(t));
  }
  return tokens;
}

bool matchesOne(const Token& t, wchar_t c)
{
  switch (t.kind) {
    case Kind::Literal: return c == t.ch;
    case Kind::Digit: return isDigit(c);
    case Kind::Letter: return isLetter(c);
    case Kind::NonAlnum: return !isDigit(c) && !isLetter(c);
    case Kind::Any: return true;
    case Kind::Set: {
      bool in = false;
      for (const auto& [low, high] : t.ranges)
        if (c >= low && c <= high) in = true;
      return in != t.negated;
    }
    case Kind::Star: break;
  }
  return false;
}

// Glob matching with one backtracking point per star.
bool matches(const std::vector<Token>& tokens, const std::wstring& text)
{
  std::size_t ti = 0, si = 0;
  std::size_t starToken = std::wstring::npos, starText = 0;
  while (si < text.size()) {
    if (ti < tokens.size() && tokens[ti].kind == Kind::Star) {
      // The star first takes no characters; its place is kept so that it can take more later.
      starToken = ti++;
      starText = si;
    } else if (ti < tokens.size() && matchesOne(tokens[ti], text[si])) {
      ++ti;
      ++si;
    } else if (starToken != std::wstring::npos) {
      // The star takes one character more and matching resumes behind it. For "abcbcd" and "a*bcd"
      // the first try fails at the second "b"; the star then grows to "bc" and "bcd" fits the
      // rest.
      ti = starToken + 1;
      si = ++starText;
    } else {
      return false;
    }
  }
  while (ti < tokens.size() && tokens[ti].kind == Kind::Star) ++ti;
  return ti == tokens.size();
}

// Splits at commas that are neither escaped nor inside a set.
std::vector<std::wstring> alternatives(const std::wstring& pattern)
{
  std::vector<std::wstring> out(1);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const wchar_t c = pattern[i];
    if (c == L'`' && i + 1 < pattern.size()) {
      // The backquote stays in the piece, because tokenize still has to see that the next
      // character is escaped.
      out.back() += c;
      out.back() += pattern[++i];
    } else if (c == L'[') {
      std::size_t j = i;
      Token set;
      if (readSet(pattern, j, set)) {
        out.back() += pattern.substr(i, j - i);
        // j is already past the set, and the loop adds one.
        i = j - 1;
      } else {
        out.back() += c;
      }
    } else if (c == L',') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

}  // namespace

int acutWcMatch(const ACHAR* text, const ACHAR* pattern)
{
  if (!text || !pattern) return RTERROR;
  const std::wstring s(text);
  for (const std::wstring& alt : alternatives(pattern)) {
    // A leading tilde negates its own alternative only, not the ones after the next comma.
    const bool negated = !alt.empty() && alt[0] == L'~';
    const bool hit = matches(tokenize(negated ? alt.substr(1) : alt), s);
    if (hit != negated) return RTNORM;
  }
  return RTERROR;
}
