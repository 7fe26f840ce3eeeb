#pragma once
#include "adesk.h"

#include <string>

// The host's wide string. Narrow text enters either as ANSI (the system code
// page, Windows-1252) or as UTF-8, and leaves as ANSI through ansiPtr and
// kszPtr; the narrow form is kept until the text changes.
class AcString {
public:
  AcString() = default;
  explicit AcString(ACHAR ch);
  AcString(const ACHAR* text);
  // utf8 false: the text is in the ANSI code page; true: UTF-8.
  AcString(const char* text, bool utf8);
  // The text up to its first NUL, as from a C string, taking its storage.
  explicit AcString(std::wstring&& text);
  AcString(const AcString& other);
  AcString(AcString&& other) noexcept;
  ~AcString() = default;

  AcString& operator=(const AcString& other);
  AcString& operator=(AcString&& other) noexcept;
  AcString& operator=(const ACHAR* text);

  // Length in characters, without the terminating zero.
  unsigned length() const { return static_cast<unsigned>(m_text.size()); }
  bool isEmpty() const { return m_text.empty(); }
  void setEmpty();
  bool isAscii() const;

  const ACHAR* kwszPtr() const { return m_text.c_str(); }
  const ACHAR* constPtr() const { return m_text.c_str(); }
  operator const ACHAR*() const { return m_text.c_str(); }
  // The text in the ANSI code page; characters it lacks become '?'.
  const char* ansiPtr() const;
  const char* kszPtr() const { return ansiPtr(); }

  // Ordinal comparisons answering <0, 0 or >0. The case-insensitive form
  // folds ASCII and Latin-1 letters, independent of the locale.
  int compare(const ACHAR* other) const;
  int compare(const AcString& other) const { return compare(other.kwszPtr()); }
  int compareNoCase(const ACHAR* other) const;
  int compareNoCase(const AcString& other) const { return compareNoCase(other.kwszPtr()); }

  // Replaces the text by the formatted arguments, with the host's printf
  // rules (%s takes a wide text).
  AcString& format(const ACHAR* format, ...);

  AcString& operator+=(const ACHAR* text);
  AcString& operator+=(const AcString& other);
  AcString& operator+=(ACHAR ch);

private:
  void changed() { m_ansiValid = false; }

  std::wstring m_text;
  mutable std::string m_ansi;
  mutable bool m_ansiValid = false;
};

AcString operator+(const AcString& a, const AcString& b);
AcString operator+(const AcString& a, const ACHAR* b);
bool operator==(const AcString& a, const AcString& b);
bool operator==(const AcString& a, const ACHAR* b);
bool operator==(const ACHAR* a, const AcString& b);
bool operator!=(const AcString& a, const AcString& b);
bool operator!=(const AcString& a, const ACHAR* b);
bool operator!=(const ACHAR* a, const AcString& b);
bool operator<(const AcString& a, const AcString& b);
bool operator>(const AcString& a, const AcString& b);
