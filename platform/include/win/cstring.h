#pragma once
#include "win/handles.h"
#include "win/msvcformat.h"
#include "win/windef.h"

#include <cstdarg>
#include <string>
#include <type_traits>

// The framework's string class in its two widths: CString holds wide text,
// CStringA narrow text in the ANSI code page (Windows-1252). Text of the
// other width converts through that code page. Indexes and lengths are int
// and count characters; out-of-range arguments are clamped as the framework
// does. Case operations fold ASCII and Latin-1 letters only, independent of
// the locale (win/casefold.h).
template <typename Ch>
class CStringT {
public:
  using XCHAR = Ch;
  using YCHAR = std::conditional_t<std::is_same_v<Ch, wchar_t>, char, wchar_t>;
  using PXSTR = Ch*;
  using PCXSTR = const Ch*;
  using PCYSTR = const YCHAR*;

  CStringT() = default;
  CStringT(const CStringT&) = default;
  CStringT(CStringT&&) noexcept = default;
  CStringT(PCXSTR text);                // null gives an empty string
  CStringT(PCYSTR text);                // through the ANSI code page
  CStringT(PCXSTR text, int length);    // the first length characters
  explicit CStringT(Ch ch, int repeat = 1);
  CStringT(const CStringT<YCHAR>& other);

  CStringT& operator=(const CStringT&) = default;
  CStringT& operator=(CStringT&&) noexcept = default;
  CStringT& operator=(PCXSTR text);
  CStringT& operator=(PCYSTR text);
  CStringT& operator=(Ch ch);

  operator PCXSTR() const { return m_text.c_str(); }
  PCXSTR GetString() const { return m_text.c_str(); }

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }

  // Throws CInvalidArgException* for an index outside the text; the
  // terminator at GetLength() may be read, not written.
  Ch GetAt(int index) const;
  Ch operator[](int index) const { return GetAt(index); }
  void SetAt(int index, Ch ch);

  // Ordinal comparison (-1, 0, 1); the case-insensitive one folds first.
  int Compare(PCXSTR text) const;
  int CompareNoCase(PCXSTR text) const;

  CStringT& operator+=(const CStringT& text);
  CStringT& operator+=(PCXSTR text);
  CStringT& operator+=(PCYSTR text);
  CStringT& operator+=(Ch ch);

  CStringT Left(int count) const;
  CStringT Mid(int first) const;
  CStringT Mid(int first, int count) const;
  CStringT Right(int count) const;
  // The part from the start made only of characters of the set, or only of
  // characters outside it.
  CStringT SpanIncluding(PCXSTR set) const;
  CStringT SpanExcluding(PCXSTR set) const;

  // Index of the first match at or after start, -1 when there is none.
  int Find(Ch ch, int start = 0) const;
  int Find(PCXSTR text, int start = 0) const;
  int ReverseFind(Ch ch) const;

  // Each answers the number of replaced or removed characters or texts.
  int Replace(Ch oldCh, Ch newCh);
  int Replace(PCXSTR oldText, PCXSTR newText);
  int Remove(Ch ch);
  // Each answers the new length.
  int Delete(int index, int count = 1);
  int Insert(int index, Ch ch);
  int Insert(int index, PCXSTR text);

  // Without an argument white space (blank, tab, line breaks, vertical tab,
  // form feed) is trimmed.
  CStringT& Trim();
  CStringT& Trim(Ch ch);
  CStringT& Trim(PCXSTR set);
  CStringT& TrimLeft();
  CStringT& TrimLeft(Ch ch);
  CStringT& TrimLeft(PCXSTR set);
  CStringT& TrimRight();
  CStringT& TrimRight(Ch ch);
  CStringT& TrimRight(PCXSTR set);

  CStringT& MakeUpper();
  CStringT& MakeLower();
  CStringT& MakeReverse();

  // printf-like with the host's rules (win/msvcformat.h). String classes
  // may be passed directly, as on the host.
  template <typename... A>
  void Format(PCXSTR format, const A&... args)
  {
    FormatArgs(format, plat::msvc::vararg(args)...);
  }
  template <typename... A>
  void AppendFormat(PCXSTR format, const A&... args)
  {
    AppendFormatArgs(format, plat::msvc::vararg(args)...);
  }
  void FormatV(PCXSTR format, va_list args);
  void AppendFormatV(PCXSTR format, va_list args);

  // String resources (win/resources.h). LoadString(id) searches the
  // resource chain in the interface language with its fallbacks;
  // LoadString(module, id) only that module; with a language, only the
  // table of that language. On failure the string is left unchanged.
  BOOL LoadString(UINT id);
  BOOL LoadString(HINSTANCE module, UINT id);
  BOOL LoadString(HINSTANCE module, UINT id, WORD language);

  // The next token after start, skipping leading delimiters; start moves
  // behind it, or to -1 when no token is left. Throws CInvalidArgException*
  // for a negative start.
  CStringT Tokenize(PCXSTR delimiters, int& start) const;

  // A writable buffer of at least minLength characters (plus terminator).
  // After writing, ReleaseBuffer sets the length: to newLength, or with -1
  // up to the first terminator.
  PXSTR GetBuffer();
  PXSTR GetBuffer(int minLength);
  PXSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(PCXSTR a, const CStringT& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CStringT& a, const CStringT& b) { return !(a == b); }
  friend bool operator!=(const CStringT& a, PCXSTR b) { return !(a == b); }
  friend bool operator!=(PCXSTR a, const CStringT& b) { return !(a == b); }
  friend bool operator<(const CStringT& a, const CStringT& b) { return a.Compare(b) < 0; }
  friend bool operator<(const CStringT& a, PCXSTR b) { return a.Compare(b) < 0; }
  friend bool operator<(PCXSTR a, const CStringT& b) { return b.Compare(a) > 0; }
  friend bool operator>(const CStringT& a, const CStringT& b) { return b < a; }
  friend bool operator<=(const CStringT& a, const CStringT& b) { return !(b < a); }
  friend bool operator>=(const CStringT& a, const CStringT& b) { return !(a < b); }

  friend CStringT operator+(const CStringT& a, const CStringT& b)
  {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(const CStringT& a, PCXSTR b)
  {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(PCXSTR a, const CStringT& b)
  {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(const CStringT& a, Ch b)
  {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(Ch a, const CStringT& b)
  {
    CStringT r(a);
    r += b;
    return r;
  }

private:
  void FormatArgs(PCXSTR format, ...);
  void AppendFormatArgs(PCXSTR format, ...);
  bool SetFromResource(const std::wstring* text);

  std::basic_string<Ch> m_text;
};

extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;
using CString = CStringW;
