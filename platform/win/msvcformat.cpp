/*
 * Formats text by the printf rules of the Microsoft C runtime, for wide and narrow formats. The
 * public functions lead to formatCore, which parses each field into a Field, fetches the argument
 * and hands it to a converter for integers, reals, pointers or text. The append overloads then
 * bring the result into the output's character type. The argument list is passed on by pointer, so
 * a fetch in one helper moves it forward for the next field, and arguments must match the format
 * in order and size.
 */
#include "win/msvcformat.h"

#include "win/codepage.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <cwchar>
#include <locale.h>
#include <vector>

namespace plat {
namespace {

// Applies to text and character fields. Default leaves the choice to the conversion letter and the
// width of the format.
enum class Width { Default, Narrow, Wide };
// Default is 32 bits, and the l prefix leaves it so.
enum class IntSize { Default, Char, Short, Long64 };

struct Field {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  // 0 means no width, and pad and appendPadded then return the text as it is.
  int width = 0;
  int precision = -1;  // -1: none given
  Width charWidth = Width::Default;
  IntSize intSize = IntSize::Default;
};

// snprintf under the "C" locale, whatever the process or thread locale is.
class CLocaleScope {
public:
  // uselocale changes the calling thread alone, so other threads keep their locale. The destructor
  // restores the previous one, also when an exception leaves the scope.
  CLocaleScope() : m_previous(uselocale(cLocale())) {}
  ~CLocaleScope() { uselocale(m_previous); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
  static locale_t cLocale()
  {
    // Created on first use and kept for the life of the process, so a conversion does not pay for
    // a new locale.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
  }
  locale_t m_previous;
};

template <typename... A>
std::string cFormat(const std::string& format, A... args)
{
  // The format must match the arguments exactly, as both go straight to snprintf.
  CLocaleScope scope;
  // Most fields fit a small buffer: one conversion then.
  char small[128];
  // n is the full length even when the text was cut, so the second pass can size its buffer
  // exactly.
  const int n = std::snprintf(small, sizeof small, format.c_str(), args...);
  // Zero is a valid result too: printing 0 with precision 0 yields no digits.
  if (n <= 0) return {};
  if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
  std::vector<char> buf(static_cast<std::size_t>(n) + 1);
  std::snprintf(buf.data(), buf.size(), format.c_str(), args...);
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

// A field without flags, width or precision: the digits alone, as printf
// writes them (the C library's integer forms know no locale).
bool plainField(const Field& s)
{
  return !s.left && !s.plus && !s.space && !s.alt && !s.zero && s.width == 0 && s.precision < 0;
}

template <typename T>
std::string integerDigits(T value, char conversion)
{
  // A 64-bit value takes at most 22 octal digits, or 20 characters in decimal with its sign, so
  // the conversion always fits.
  char digits[24];
  const int base = conversion == 'o' ? 8 : conversion == 'x' || conversion == 'X' ? 16 : 10;
  const auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
  // std::to_chars writes lower-case hex digits.
  if (conversion == 'X')
    for (char* c = digits; c != end; ++c)
      if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  return std::string(digits, end);
}

// A finite real in the "C" locale's form of printf with a precision and no
// sign or '#' flags: std::to_chars is specified to give printf's digits, and
// needs neither the locale switch nor a format text. Empty where the field
// is not of that kind or does not fit; printf then writes it.
std::string plainRealDigits(double value, char conversion, const Field& s)
{
  // value - value is 0 for finite numbers only; infinity and NaN both give NaN and are left to
  // printf.
  if (s.plus || s.space || s.alt || !(value - value == 0.0) || s.precision > 40) return {};
  // printf uses 6 when no precision is given.
  const int precision = s.precision < 0 ? 6 : s.precision;
  // Setting this bit lowers an ASCII letter: 'G' is 0x47 and becomes 0x67, 'g'.
  const char lower = static_cast<char>(conversion | 0x20);
  const std::chars_format form = lower == 'f'   ? std::chars_format::fixed
                                 : lower == 'e' ? std::chars_format::scientific
                                                : std::chars_format::general;
  // The longest case is the largest double in fixed form: a sign, 309 digits, a point and up to 40
  // decimals, 351 characters in all. Raising the precision limit above needs a look at this size.
  char digits[400];
  const auto done = std::to_chars(digits, digits + sizeof digits, value, form, precision);
  if (done.ec != std::errc()) return {};
  if (conversion == 'E' || conversion == 'G')
    for (char* c = digits; c != done.ptr; ++c)
      if (*c == 'e') *c = 'E';
  return std::string(digits, done.ptr);
}

// Rebuilds the field as a printf format up to the conversion letter. Without padding it omits
// width, '-' and '0', because formatReal pads only after it has widened the exponent.
std::string flagText(const Field& s, bool withPadding)
{
  std::string f = "%";
  if (withPadding && s.left) f += '-';
  if (s.plus) f += '+';
  if (s.space) f += ' ';
  if (s.alt) f += '#';
  if (withPadding && s.zero) f += '0';
  if (withPadding && s.width > 0) f += std::to_string(s.width);
  if (s.precision >= 0) f += '.' + std::to_string(s.precision);
  return f;
}

// Pads an already converted field to the width. Zero padding goes after a
// sign or a blank.
std::string pad(std::string text, const Field& s, bool zeroAllowed)
{
  // A field already as long as the width is returned whole; a width never cuts.
  if (s.width <= 0 || text.size() >= static_cast<std::size_t>(s.width)) return text;
  const std::size_t fill = static_cast<std::size_t>(s.width) - text.size();
  // Tested before the zero flag, so '-' wins when both are given.
  if (s.left) return text + std::string(fill, ' ');
  if (s.zero && zeroAllowed) {
    // Zeros go behind the sign: "-1.5" in width 7 becomes "-0001.5".
    const std::size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+' || text[0] == ' ')) ? 1 : 0;
    text.insert(at, fill, '0');
    return text;
  }
  return std::string(fill, ' ') + text;
}

// Host exponents have at least three digits: "1e-05" becomes "1e-005".
std::string widenExponent(std::string text)
{
  const std::size_t e = text.find_first_of("eE");
  // Fixed forms and the words for infinity and NaN have no exponent and pass unchanged.
  if (e == std::string::npos || e + 1 >= text.size()) return text;
  std::size_t digits = e + 1;
  if (text[digits] == '+' || text[digits] == '-') ++digits;
  const std::size_t count = text.size() - digits;
  // An exponent that already has three digits, as in "1e+100", is kept.
  if (count < 3) text.insert(digits, 3 - count, '0');
  return text;
}

std::string formatReal(double value, char conversion, const Field& s)
{
  std::string text = plainRealDigits(value, conversion, s);
  // An empty text means the quick way declined the value or the flags, so printf does the
  // conversion.
  if (text.empty()) text = cFormat(flagText(s, false) + conversion, value);
  if (conversion != 'f' && conversion != 'F') text = widenExponent(text);
  const bool finite = value - value == 0.0;
  // Padding comes after widening because widening adds a character: 1e-5 as "%8.0e" becomes
  // "1e-005" and then gets two blanks, not three. Infinity and NaN are filled with blanks even
  // under the '0' flag.
  return pad(text, s, finite);
}

std::string formatInteger(va_list* ap, char conversion, const Field& s)
{
  // Each value is widened to 64 bits before printing, so the length is always "ll", whatever
  // prefix the field had.
  const auto format = [&] { return flagText(s, true) + "ll" + conversion; };
  const bool isSigned = conversion == 'd' || conversion == 'i';
  if (isSigned) {
    long long v = 0;
    switch (s.intSize) {
      // Small integers arrive promoted to int and are cut back here: 300 with the hh prefix prints
      // as 44.
      case IntSize::Char: v = static_cast<signed char>(va_arg(*ap, int)); break;
      case IntSize::Short: v = static_cast<short>(va_arg(*ap, int)); break;
      case IntSize::Long64: v = va_arg(*ap, long long); break;
      case IntSize::Default: v = va_arg(*ap, int); break;
    }
    return plainField(s) ? integerDigits(v, conversion) : cFormat(format(), v);
  }
  unsigned long long v = 0;
  switch (s.intSize) {
    // The unsigned cast prevents sign extension, so -1 with "%hhx" prints "ff".
    case IntSize::Char: v = static_cast<unsigned char>(va_arg(*ap, unsigned int)); break;
    case IntSize::Short: v = static_cast<unsigned short>(va_arg(*ap, unsigned int)); break;
    case IntSize::Long64: v = va_arg(*ap, unsigned long long); break;
    case IntSize::Default: v = va_arg(*ap, unsigned int); break;
  }
  // v is unsigned for 'u', 'o', 'x' and 'X', so integerDigits cannot put a minus sign before hex
  // digits.
  return plainField(s) ? integerDigits(v, conversion) : cFormat(format(), v);
}

// Output in the result's character type. Wide results keep characters;
// narrow results take the ANSI code page.
void append(std::wstring& out, const std::wstring& text) { out += text; }
void append(std::string& out, const std::wstring& text) { out += toAnsi(text); }
// Receives number text, which is ASCII, so widening char by char is enough.
void appendAscii(std::wstring& out, const std::string& text) { out.append(text.begin(), text.end()); }
void appendAscii(std::string& out, const std::string& text) { out += text; }

// Text fields pad with blanks, also with the '0' flag.
template <typename Out>
void appendPadded(Out& out, const std::wstring& field, const Field& s)
{
  // The width counts wide characters before append converts them, so a narrow result may have more
  // bytes than the width where a character takes several.
  if (s.width <= 0 || field.size() >= static_cast<std::size_t>(s.width)) {
    append(out, field);
    return;
  }
  std::wstring text = field;
  const std::size_t fill = static_cast<std::size_t>(s.width) - text.size();
  if (s.left)
    text.append(fill, L' ');
  else
    text.insert(0, fill, L' ');
  append(out, text);
}

std::wstring stringArgument(va_list* ap, bool wide, int precision)
{
  std::wstring text;
  if (wide) {
    const wchar_t* p = va_arg(*ap, const wchar_t*);
    if (!p) {
      text = L"(null)";
    } else {
      // With a precision, no more than that many characters are read, so the argument needs no
      // terminator within them.
      const std::size_t n = precision >= 0 ? wcsnlen(p, static_cast<std::size_t>(precision)) : std::wcslen(p);
      text.assign(p, n);
    }
  } else {
    const char* p = va_arg(*ap, const char*);
    if (!p) {
      text = L"(null)";
    } else {
      const std::size_t n = precision >= 0 ? strnlen(p, static_cast<std::size_t>(precision)) : std::strlen(p);
      // The precision has already limited the bytes here; the check at the end limits the
      // converted characters as well.
      text = fromAnsi(std::string(p, n));
    }
  }
  // This also shortens the text for a null pointer: "%.3s" then gives "(nu".
  if (precision >= 0 && text.size() > static_cast<std::size_t>(precision)) text.resize(static_cast<std::size_t>(precision));
  return text;
}

std::wstring charArgument(va_list* ap, bool wide)
{
  // A character argument arrives promoted to int. The strings are built with length 1, so a
  // character of value 0 stays in the output.
  const int v = va_arg(*ap, int);
  if (wide) return std::wstring(1, static_cast<wchar_t>(v));
  return fromAnsi(std::string(1, static_cast<char>(v)));
}

// Reads a decimal number, saturating instead of overflowing.
template <typename Ch>
int readNumber(const Ch*& p)
{
  long long v = 0;
  while (*p >= Ch('0') && *p <= Ch('9')) {
    v = v * 10 + (*p - Ch('0'));
    // Clamping after each digit keeps v at INT_MAX or below, so the next step cannot overflow a
    // long long. Without any digit the result is 0, which makes "%.f" a precision of 0.
    if (v > INT_MAX) v = INT_MAX;
    ++p;
  }
  return static_cast<int>(v);
}

template <typename Ch, typename Out>
Out formatCore(const Ch* format, va_list* ap, bool wideFormat)
{
  Out out;
  // A null format gives an empty result, and no argument is read.
  if (!format) return out;
  const Ch* p = format;
  while (*p) {
    if (*p != Ch('%')) {
      out += *p++;
      continue;
    }
    // Remembered so that an unfinished or unknown field can be copied to the output as it was
    // written.
    const Ch* start = p++;
    Field s;
    // Flags may come in any order and repeat. A leading zero is taken here, so "%08d" sets the
    // zero flag and leaves 8 as the width.
    for (bool more = true; more;) {
      switch (*p) {
        case Ch('-'): s.left = true; ++p; break;
        case Ch('+'): s.plus = true; ++p; break;
        case Ch(' '): s.space = true; ++p; break;
        case Ch('#'): s.alt = true; ++p; break;
        case Ch('0'): s.zero = true; ++p; break;
        default: more = false;
      }
    }
    if (*p == Ch('*')) {
      ++p;
      const int w = va_arg(*ap, int);
      if (w < 0) {
        s.left = true;
        // A width of -12 means left-aligned in 12 characters. INT_MIN has no positive counterpart
        // in an int, so it becomes INT_MAX.
        s.width = w == INT_MIN ? INT_MAX : -w;
      } else {
        s.width = w;
      }
    } else {
      s.width = readNumber(p);
    }
    if (*p == Ch('.')) {
      ++p;
      if (*p == Ch('*')) {
        ++p;
        const int prec = va_arg(*ap, int);
        // A negative precision counts as none given.
        s.precision = prec < 0 ? -1 : prec;
      } else {
        s.precision = readNumber(p);
      }
    }
    // Size prefixes.
    if (p[0] == Ch('h') && p[1] == Ch('h')) {
      // Longer prefixes are tested before their shorter beginnings, "hh" before "h" and "I64"
      // before "I". Each later character is looked at only after the one before it matched, so the
      // tests do not read past the terminator.
      s.intSize = IntSize::Char;
      s.charWidth = Width::Narrow;
      p += 2;
    } else if (p[0] == Ch('h')) {
      s.intSize = IntSize::Short;
      s.charWidth = Width::Narrow;
      ++p;
    } else if (p[0] == Ch('l') && p[1] == Ch('l')) {
      s.intSize = IntSize::Long64;
      p += 2;
    } else if (p[0] == Ch('l') || p[0] == Ch('w')) {
      s.charWidth = Width::Wide;  // l is 32 bits for integers
      ++p;
    } else if (p[0] == Ch('I') && p[1] == Ch('6') && p[2] == Ch('4')) {
      s.intSize = IntSize::Long64;
      p += 3;
    } else if (p[0] == Ch('I') && p[1] == Ch('3') && p[2] == Ch('2')) {
      // 32 bits is the default size, so the prefix is just skipped.
      p += 3;
    } else if (p[0] == Ch('I') || p[0] == Ch('z') || p[0] == Ch('j') || p[0] == Ch('t')) {
      // The argument must really be 64 bits wide for these prefixes, because that much is fetched.
      s.intSize = IntSize::Long64;
      ++p;
    } else if (p[0] == Ch('L')) {
      ++p;  // long double is double on the host
    }

    const Ch c = *p;
    if (c == Ch('\0')) {
      // The format ended inside a field, so its text is copied and the loop ends without stepping
      // over the terminator: "50%" gives "50%".
      for (const Ch* q = start; q != p; ++q) out += *q;
      break;
    }
    ++p;
    switch (c) {
      case Ch('%'):
        // Flags and width are dropped, so "%5%" writes a single percent sign.
        out += Ch('%');
        break;
      case Ch('d'): case Ch('i'): case Ch('u'): case Ch('o'): case Ch('x'): case Ch('X'):
        appendAscii(out, formatInteger(ap, static_cast<char>(c), s));
        break;
      case Ch('f'): case Ch('F'): case Ch('e'): case Ch('E'): case Ch('g'): case Ch('G'):
        appendAscii(out, formatReal(va_arg(*ap, double), static_cast<char>(c), s));
        break;
      case Ch('q'):
        // "q0" takes a double and prints it like 'g'. A 'q' followed by anything else is copied as
        // written and fetches no value.
        if (*p == Ch('0')) {
          ++p;
          appendAscii(out, formatReal(va_arg(*ap, double), 'g', s));
        } else {
          for (const Ch* q = start; q != p; ++q) out += *q;
        }
        break;
      case Ch('p'): {
        const void* v = va_arg(*ap, const void*);
        Field ps = s;
        // A pointer always has 16 upper-case hex digits, so 255 prints as 00000000000000FF. A
        // greater width is filled with blanks.
        ps.zero = false;
        appendAscii(out, pad(cFormat("%016llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(v))), ps, false));
        break;
      }
      case Ch('s'): case Ch('S'): case Ch('c'): case Ch('C'): {
        const bool lower = c == Ch('s') || c == Ch('c');
        bool wide = lower == wideFormat;  // %s follows the format's width, %S the other one
        // An explicit prefix overrides the rule above: "%hs" takes narrow text and "%ls" wide text
        // in either kind of format.
        if (s.charWidth == Width::Narrow) wide = false;
        if (s.charWidth == Width::Wide) wide = true;
        if (c == Ch('s') || c == Ch('S'))
          appendPadded(out, stringArgument(ap, wide, s.precision), s);
        else
          appendPadded(out, charArgument(ap, wide), s);
        break;
      }
      default:
        // An unknown conversion is copied with its flags and prefix, and no value is fetched for
        // it.
        for (const Ch* q = start; q != p; ++q) out += *q;
        break;
    }
  }
  return out;
}

}  // namespace

std::wstring formatMsvc(const wchar_t* format, va_list args)
{
  va_list ap;
  // The copy leaves the caller's list where it was. It also gives a local whose address has the
  // right type, since a va_list parameter decays to a pointer on platforms where va_list is an
  // array.
  va_copy(ap, args);
  std::wstring out = formatCore<wchar_t, std::wstring>(format, &ap, true);
  va_end(ap);
  return out;
}

std::wstring formatMsvcArgs(const wchar_t* format, ...)
{
  va_list ap;
  va_start(ap, format);
  // formatMsvc works on its own copy, so ap is still to be ended here.
  std::wstring out = formatMsvc(format, ap);
  va_end(ap);
  return out;
}

std::string formatMsvcA(const char* format, va_list args)
{
  va_list ap;
  va_copy(ap, args);
  // In a narrow format "%s" takes narrow text and "%S" wide text, and the result is in the ANSI
  // code page.
  std::string out = formatCore<char, std::string>(format, &ap, false);
  va_end(ap);
  return out;
}

std::string formatMsvcArgsA(const char* format, ...)
{
  va_list ap;
  va_start(ap, format);
  std::string out = formatMsvcA(format, ap);
  va_end(ap);
  return out;
}

}  // namespace plat
