/*
 * Implements a string class template for wide and ANSI characters on top of one std::basic_string,
 * m_text. Text of the other width is converted through the ANSI code page on its way in. Null
 * pointers mostly act as empty text, and most positions and counts are clamped to the string,
 * while GetAt, SetAt and Tokenize throw on a bad index. Callers that write through GetBuffer must
 * call ReleaseBuffer afterwards to settle the length. The two instantiations at the end produce
 * the code for both widths.
 */
#include "win/cstring.h"

#include "win/afxexcept.h"
#include "win/casefold.h"
#include "win/codepage.h"
#include "win/resources.h"

#include <algorithm>
#include <optional>

namespace {

// Conversions between the two widths through the ANSI code page.
std::wstring toWidth(const char* text, wchar_t) { return plat::fromAnsi(text); }
// The unused second parameter picks the target width, since overloads cannot differ by return type
// alone; callers pass Ch().
std::string toWidth(const wchar_t* text, char) { return plat::toAnsi(text); }
std::wstring toWidth(const std::wstring& text, wchar_t) { return text; }
std::string toWidth(const std::wstring& text, char) { return plat::toAnsi(text); }

std::wstring formatV(const wchar_t* format, va_list args) { return plat::formatMsvc(format, args); }
std::string formatV(const char* format, va_list args) { return plat::formatMsvcA(format, args); }

template <typename Ch>
std::size_t length(const Ch* text)
{
  return text ? std::char_traits<Ch>::length(text) : 0;
}

// A fixed set of six characters, independent of the locale.
template <typename Ch>
bool isSpace(Ch c)
{
  return c == Ch(' ') || c == Ch('\t') || c == Ch('\n') || c == Ch('\v') || c == Ch('\f') || c == Ch('\r');
}

// A null set contains nothing, so trimming with it changes nothing.
template <typename Ch>
bool inSet(Ch c, const Ch* set)
{
  if (!set) return false;
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

// With a limit of 5, -3 becomes 0 and 9 becomes 5.
int clampCount(int value, std::size_t limit)
{
  if (value < 0) return 0;
  return static_cast<std::size_t>(value) > limit ? static_cast<int>(limit) : value;
}

}  // namespace

template <typename Ch>
CStringT<Ch>::CStringT(PCXSTR text) : m_text(text ? text : std::basic_string<Ch>())
{
}

template <typename Ch>
CStringT<Ch>::CStringT(PCYSTR text) : m_text(text ? toWidth(text, Ch()) : std::basic_string<Ch>())
{
}

// Takes exactly count characters, nulls included, so text must hold that many. Left, Mid and Right
// clamp their counts before coming here.
template <typename Ch>
CStringT<Ch>::CStringT(PCXSTR text, int count)
{
  if (text && count > 0) m_text.assign(text, static_cast<std::size_t>(count));
}

template <typename Ch>
CStringT<Ch>::CStringT(Ch ch, int repeat)
{
  if (repeat > 0) m_text.assign(static_cast<std::size_t>(repeat), ch);
}

// Passes through a plain pointer, so the copy ends at the first null in the other string.
template <typename Ch>
CStringT<Ch>::CStringT(const CStringT<YCHAR>& other) : CStringT(other.GetString())
{
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator=(PCXSTR text)
{
  // text may point into this string
  m_text = std::basic_string<Ch>(text ? text : std::basic_string<Ch>());
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator=(PCYSTR text)
{
  m_text = text ? toWidth(text, Ch()) : std::basic_string<Ch>();
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator=(Ch ch)
{
  m_text.assign(1, ch);
  return *this;
}

template <typename Ch>
Ch CStringT<Ch>::GetAt(int index) const
{
  if (index < 0 || index > GetLength()) AfxThrowInvalidArgException();
  return m_text.c_str()[index];  // the terminator at GetLength()
}

template <typename Ch>
void CStringT<Ch>::SetAt(int index, Ch ch)
{
  // Stricter than GetAt: the terminator may be read but not replaced.
  if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
  m_text[static_cast<std::size_t>(index)] = ch;
}

// Characters compare as unsigned, so a char of 0xE9 sorts after 'a' and not before it as a
// negative value. The comparison ends at the first null.
template <typename Ch>
int CStringT<Ch>::Compare(PCXSTR text) const
{
  using U = std::make_unsigned_t<Ch>;
  const Ch* a = m_text.c_str();
  // Null is compared as empty text by pointing at this string's own terminator.
  const Ch* b = text ? text : m_text.c_str() + m_text.size();
  for (;; ++a, ++b) {
    const auto ca = static_cast<U>(*a), cb = static_cast<U>(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

template <typename Ch>
int CStringT<Ch>::CompareNoCase(PCXSTR text) const
{
  return plat::compareNoCase(m_text.c_str(), text);
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(const CStringT& text)
{
  m_text += text.m_text;
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(PCXSTR text)
{
  // Appends a copy, so text may point into this string.
  if (text) m_text += std::basic_string<Ch>(text);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(PCYSTR text)
{
  if (text) m_text += toWidth(text, Ch());
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(Ch ch)
{
  m_text += ch;
  return *this;
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Left(int count) const
{
  const int n = clampCount(count, m_text.size());
  return CStringT(m_text.c_str(), n);
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Mid(int first) const
{
  // The length is more than can remain after first; the other overload cuts it down.
  return Mid(first, GetLength());
}

// The start is clamped before the count, so the range cannot pass the end: on "abcdef", Mid(4, 10)
// gives from 4 and n 2, "ef". A negative start becomes 0 without shortening the count.
template <typename Ch>
CStringT<Ch> CStringT<Ch>::Mid(int first, int count) const
{
  const int from = clampCount(first, m_text.size());
  const int n = clampCount(count, m_text.size() - static_cast<std::size_t>(from));
  return CStringT(m_text.c_str() + from, n);
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Right(int count) const
{
  const int n = clampCount(count, m_text.size());
  // On "abcdef", Right(2) starts at 6 - 2 = 4.
  return CStringT(m_text.c_str() + (m_text.size() - static_cast<std::size_t>(n)), n);
}

// Measures the leading run of characters from set. A null set gives an empty result, while
// SpanExcluding then gives the whole string.
template <typename Ch>
CStringT<Ch> CStringT<Ch>::SpanIncluding(PCXSTR set) const
{
  std::size_t n = 0;
  while (n < m_text.size() && inSet(m_text[n], set)) ++n;
  return Left(static_cast<int>(n));
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::SpanExcluding(PCXSTR set) const
{
  std::size_t n = 0;
  while (n < m_text.size() && !inSet(m_text[n], set)) ++n;
  return Left(static_cast<int>(n));
}

template <typename Ch>
int CStringT<Ch>::Find(Ch ch, int start) const
{
  // Here a start at the end finds nothing. The text overload allows it, so empty text is found
  // there.
  if (start < 0 || start >= GetLength()) return -1;
  const auto at = m_text.find(ch, static_cast<std::size_t>(start));
  return at == std::basic_string<Ch>::npos ? -1 : static_cast<int>(at);
}

template <typename Ch>
int CStringT<Ch>::Find(PCXSTR text, int start) const
{
  if (!text || start < 0 || start > GetLength()) return -1;
  const auto at = m_text.find(text, static_cast<std::size_t>(start));
  return at == std::basic_string<Ch>::npos ? -1 : static_cast<int>(at);
}

template <typename Ch>
int CStringT<Ch>::ReverseFind(Ch ch) const
{
  const auto at = m_text.rfind(ch);
  return at == std::basic_string<Ch>::npos ? -1 : static_cast<int>(at);
}

template <typename Ch>
int CStringT<Ch>::Replace(Ch oldCh, Ch newCh)
{
  if (oldCh == newCh) return 0;
  int count = 0;
  for (auto& c : m_text) {
    if (c == oldCh) {
      c = newCh;
      ++count;
    }
  }
  return count;
}

// Scans left to right without overlaps and does not look at inserted text again. On "aaa",
// replacing "aa" by "a" matches at 0, goes on at 2 and adds the tail "a": the result is "aa", the
// count 1.
template <typename Ch>
int CStringT<Ch>::Replace(PCXSTR oldText, PCXSTR newText)
{
  const std::size_t oldLen = length(oldText);
  // Empty text would match at each position without moving pos, and the loop would not end.
  if (oldLen == 0) return 0;
  // Copied up front, as either may point into this string.
  const std::basic_string<Ch> from(oldText), to(newText ? newText : std::basic_string<Ch>());
  std::basic_string<Ch> out;
  int count = 0;
  std::size_t pos = 0;
  for (;;) {
    const auto at = m_text.find(from, pos);
    if (at == std::basic_string<Ch>::npos) break;
    out.append(m_text, pos, at - pos);
    out += to;
    pos = at + oldLen;
    ++count;
  }
  // Without a match the string keeps its buffer.
  if (count) {
    out.append(m_text, pos, std::basic_string<Ch>::npos);
    m_text.swap(out);
  }
  return count;
}

template <typename Ch>
int CStringT<Ch>::Remove(Ch ch)
{
  const std::size_t before = m_text.size();
  // remove moves the kept characters forward; erase then cuts off the leftover tail.
  m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
  return static_cast<int>(before - m_text.size());
}

template <typename Ch>
int CStringT<Ch>::Delete(int index, int count)
{
  // A negative index becomes 0 and count stays as given.
  if (index < 0) index = 0;
  if (count > 0 && index < GetLength()) {
    // Limits the count by what is left after index, which avoids adding the two and overflowing.
    const std::size_t n = std::min(static_cast<std::size_t>(count), m_text.size() - static_cast<std::size_t>(index));
    m_text.erase(static_cast<std::size_t>(index), n);
  }
  return GetLength();
}

template <typename Ch>
int CStringT<Ch>::Insert(int index, Ch ch)
{
  // An index past the end appends, and a negative one inserts at the front. The text overload does
  // the same.
  const int at = clampCount(index, m_text.size());
  m_text.insert(static_cast<std::size_t>(at), 1, ch);
  return GetLength();
}

template <typename Ch>
int CStringT<Ch>::Insert(int index, PCXSTR text)
{
  const int at = clampCount(index, m_text.size());
  if (text) m_text.insert(static_cast<std::size_t>(at), std::basic_string<Ch>(text));
  return GetLength();
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft()
{
  std::size_t n = 0;
  while (n < m_text.size() && isSpace(m_text[n])) ++n;
  m_text.erase(0, n);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(Ch ch)
{
  std::size_t n = 0;
  while (n < m_text.size() && m_text[n] == ch) ++n;
  m_text.erase(0, n);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(PCXSTR set)
{
  std::size_t n = 0;
  while (n < m_text.size() && inSet(m_text[n], set)) ++n;
  m_text.erase(0, n);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight()
{
  std::size_t n = m_text.size();
  while (n > 0 && isSpace(m_text[n - 1])) --n;
  m_text.resize(n);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(Ch ch)
{
  std::size_t n = m_text.size();
  while (n > 0 && m_text[n - 1] == ch) --n;
  m_text.resize(n);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(PCXSTR set)
{
  std::size_t n = m_text.size();
  while (n > 0 && inSet(m_text[n - 1], set)) --n;
  m_text.resize(n);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim()
{
  // The end is cut first, so the erase at the front has fewer characters to move.
  return TrimRight().TrimLeft();
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim(Ch ch)
{
  return TrimRight(ch).TrimLeft(ch);
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim(PCXSTR set)
{
  return TrimRight(set).TrimLeft(set);
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeUpper()
{
  m_text = plat::upperCase(m_text);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeLower()
{
  m_text = plat::foldCase(m_text);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeReverse()
{
  std::reverse(m_text.begin(), m_text.end());
  return *this;
}

template <typename Ch>
void CStringT<Ch>::FormatV(PCXSTR format, va_list args)
{
  // The result is complete before it replaces m_text, so an argument may point into this string.
  m_text = formatV(format, args);
}

template <typename Ch>
void CStringT<Ch>::AppendFormatV(PCXSTR format, va_list args)
{
  // Also formatted in full before the append changes the buffer.
  m_text += formatV(format, args);
}

template <typename Ch>
void CStringT<Ch>::FormatArgs(PCXSTR format, ...)
{
  va_list ap;
  va_start(ap, format);
  FormatV(format, ap);
  va_end(ap);
}

template <typename Ch>
void CStringT<Ch>::AppendFormatArgs(PCXSTR format, ...)
{
  va_list ap;
  va_start(ap, format);
  AppendFormatV(format, ap);
  va_end(ap);
}

// Resource text is wide and is converted for the narrow class. Null means not found and leaves the
// string unchanged.
template <typename Ch>
bool CStringT<Ch>::SetFromResource(const std::wstring* text)
{
  if (!text) return false;
  m_text = toWidth(*text, Ch());
  return true;
}

template <typename Ch>
BOOL CStringT<Ch>::LoadString(UINT id)
{
  const auto text = plat::loadStringFromChain(id);
  // text owns the loaded string, so the pointer is valid just for this call.
  return SetFromResource(text ? &*text : nullptr) ? TRUE : FALSE;
}

template <typename Ch>
BOOL CStringT<Ch>::LoadString(HINSTANCE module, UINT id)
{
  const auto text = plat::loadString(module, id);
  return SetFromResource(text ? &*text : nullptr) ? TRUE : FALSE;
}

template <typename Ch>
BOOL CStringT<Ch>::LoadString(HINSTANCE module, UINT id, WORD language)
{
  const auto text = plat::findString(module, id, language);
  return SetFromResource(text ? &*text : nullptr) ? TRUE : FALSE;
}

// start is the cursor between calls. On "a,,b" with ",", 0 gives "a" and start 2; the next call
// skips the second comma, gives "b" and sets 5; the third returns empty text and -1. A further
// call with that -1 throws, so loops must stop there.
template <typename Ch>
CStringT<Ch> CStringT<Ch>::Tokenize(PCXSTR delimiters, int& start) const
{
  if (start < 0) AfxThrowInvalidArgException();
  const std::size_t size = m_text.size();
  if (static_cast<std::size_t>(start) < size) {
    if (length(delimiters) == 0) {
      // No delimiters: the rest is one token, and nothing follows it.
      const CStringT rest = Mid(start);
      start = GetLength();
      return rest;
    }
    std::size_t from = static_cast<std::size_t>(start);
    while (from < size && inSet(m_text[from], delimiters)) ++from;
    if (from < size) {
      std::size_t to = from;
      while (to < size && !inSet(m_text[to], delimiters)) ++to;
      // Steps over the delimiter. After a token at the end this is one past the size, which the
      // next call's range test catches.
      start = static_cast<int>(to + 1);
      return CStringT(m_text.c_str() + from, static_cast<int>(to - from));
    }
  }
  start = -1;
  return CStringT();
}

template <typename Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBuffer()
{
  return m_text.data();
}

template <typename Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBuffer(int minLength)
{
  // Grows with nulls and does not shrink. The padding counts as text until ReleaseBuffer cuts it.
  // Later changes to the string may move the buffer.
  if (minLength > GetLength()) m_text.resize(static_cast<std::size_t>(minLength));
  return m_text.data();
}

template <typename Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBufferSetLength(int newLength)
{
  // Sets the exact length, cutting or padding with nulls; a negative length gives an empty string.
  m_text.resize(newLength > 0 ? static_cast<std::size_t>(newLength) : 0);
  return m_text.data();
}

// Ends direct writing. A negative length means up to the first null: after GetBuffer(260) and
// writing "abc" into an empty string, 3 characters remain. A length above the current size is
// ignored, so this does not grow the string.
template <typename Ch>
void CStringT<Ch>::ReleaseBuffer(int newLength)
{
  std::size_t n = m_text.size();
  if (newLength < 0) {
    // Looks for the null within the size first; when there is none, the whole buffer is text.
    n = std::char_traits<Ch>::find(m_text.data(), m_text.size(), Ch(0)) ? std::char_traits<Ch>::length(m_text.c_str()) : m_text.size();
  } else if (static_cast<std::size_t>(newLength) < n) {
    n = static_cast<std::size_t>(newLength);
  }
  m_text.resize(n);
}

// The method bodies are in this source file, so other sources can link to these two widths alone.
template class CStringT<wchar_t>;
template class CStringT<char>;
