// The lines of the catch-all guard on the diagnostic stream.
#include "Exceptions.h"

namespace krv {
namespace detail {

void reportCaught(const char* what, const char* file, int line)
{
  krvBeep << "Caught Exception: " << (what ? what : "") << " " << file << "@" << line << endl;
}

void reportCaughtWide(const wchar_t* what, const char* file, int line)
{
  krvBeep << "Caught Exception (tchar): " << (what ? what : L"") << " " << file << "@" << line << endl;
}

void reportUnhandled(const char* file, int line)
{
  krvBeep << "Unhandled Exception: " << file << "@" << line << endl;
}

}  // namespace detail
}  // namespace krv
