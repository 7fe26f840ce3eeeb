#include "acstring.h"

#include "win/casefold.h"
#include "win/codepage.h"
#include "win/msvcformat.h"

#include <cstdarg>

namespace {

int sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

AcString::AcString(ACHAR ch) : m_text(1, ch) {}

AcString::AcString(const ACHAR* text) : m_text(text ? text : L"") {}

AcString::AcString(std::wstring&& text) : m_text(std::move(text))
{
  const std::size_t end = m_text.find(L'\0');
  if (end != std::wstring::npos)
    m_text.resize(end);
}

AcString::AcString(const char* text, bool utf8)
{
  if (!text) return;
  m_text = utf8 ? plat::fromUtf8(text) : plat::fromAnsi(text);
}

AcString::AcString(const AcString& other) : m_text(other.m_text) {}

AcString::AcString(AcString&& other) noexcept : m_text(std::move(other.m_text))
{
  other.m_text.clear();
  other.changed();
}

AcString& AcString::operator=(const AcString& other)
{
  if (this != &other) {
    m_text = other.m_text;
    changed();
  }
  return *this;
}

AcString& AcString::operator=(AcString&& other) noexcept
{
  if (this != &other) {
    m_text = std::move(other.m_text);
    other.m_text.clear();
    other.changed();
    changed();
  }
  return *this;
}

AcString& AcString::operator=(const ACHAR* text)
{
  m_text = text ? text : L"";  // assign copies first, so text may point into m_text
  changed();
  return *this;
}

void AcString::setEmpty()
{
  m_text.clear();
  changed();
}

bool AcString::isAscii() const
{
  for (wchar_t c : m_text) {
    if (static_cast<std::uint32_t>(c) > 0x7F) return false;
  }
  return true;
}

const char* AcString::ansiPtr() const
{
  if (!m_ansiValid) {
    m_ansi = plat::toAnsi(m_text);
    m_ansiValid = true;
  }
  return m_ansi.c_str();
}

int AcString::compare(const ACHAR* other) const
{
  const wchar_t* a = m_text.c_str();
  const wchar_t* b = other ? other : L"";
  for (;; ++a, ++b) {
    const auto ca = static_cast<std::uint32_t>(*a);
    const auto cb = static_cast<std::uint32_t>(*b);
    if (ca != cb || ca == 0) return sign(static_cast<long long>(ca) - static_cast<long long>(cb));
  }
}

int AcString::compareNoCase(const ACHAR* other) const
{
  return sign(plat::compareNoCase(m_text.c_str(), other));
}

AcString& AcString::format(const ACHAR* format, ...)
{
  va_list args;
  va_start(args, format);
  std::wstring text = format ? plat::formatMsvc(format, args) : std::wstring();
  va_end(args);
  m_text = std::move(text);
  changed();
  return *this;
}

AcString& AcString::operator+=(const ACHAR* text)
{
  if (text) {
    m_text.append(std::wstring(text));  // a copy first: text may point into m_text
    changed();
  }
  return *this;
}

AcString& AcString::operator+=(const AcString& other)
{
  m_text.append(std::wstring(other.m_text));
  changed();
  return *this;
}

AcString& AcString::operator+=(ACHAR ch)
{
  m_text += ch;
  changed();
  return *this;
}

AcString operator+(const AcString& a, const AcString& b)
{
  AcString r(a);
  r += b;
  return r;
}

AcString operator+(const AcString& a, const ACHAR* b)
{
  AcString r(a);
  r += b;
  return r;
}

bool operator==(const AcString& a, const AcString& b) { return a.compare(b) == 0; }
bool operator==(const AcString& a, const ACHAR* b) { return a.compare(b) == 0; }
bool operator==(const ACHAR* a, const AcString& b) { return b.compare(a) == 0; }
bool operator!=(const AcString& a, const AcString& b) { return !(a == b); }
bool operator!=(const AcString& a, const ACHAR* b) { return !(a == b); }
bool operator!=(const ACHAR* a, const AcString& b) { return !(a == b); }
bool operator<(const AcString& a, const AcString& b) { return a.compare(b) < 0; }
bool operator>(const AcString& a, const AcString& b) { return a.compare(b) > 0; }
