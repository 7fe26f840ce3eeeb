#pragma once
// The exception that is swallowed silently, and the catch-all guard that
// ends the functions which must let no exception out: it prints what it
// caught on the diagnostic stream and carries on.
#include "ztb.h"

#include "krvostream.h"

#include <exception>

namespace krv {

// Caught first by the guard and dropped without a line.
class ZODAZAV_EXPORT ExceptionButNoOutput : public Exception {
public:
  ExceptionButNoOutput() : Exception("") {}
  using Exception::Exception;
};

namespace detail {
// The guard's lines; file and line are the guard's own.
ZODAZAV_EXPORT void reportCaught(const char* what, const char* file, int line);
ZODAZAV_EXPORT void reportCaughtWide(const wchar_t* what, const char* file, int line);
ZODAZAV_EXPORT void reportUnhandled(const char* file, int line);
}  // namespace detail

}  // namespace krv

// try { ... } KRV_CATCH_ALL
#define KRV_CATCH_ALL                                                  \
  catch (const ::krv::ExceptionButNoOutput&) {                         \
  }                                                                    \
  catch (const ::krv::Exception& e) {                                  \
    ::krv::detail::reportCaught(e.what(), __FILE__, __LINE__);         \
  }                                                                    \
  catch (const std::exception& e) {                                    \
    ::krv::detail::reportCaught(e.what(), __FILE__, __LINE__);         \
  }                                                                    \
  catch (const wchar_t* text) {                                        \
    ::krv::detail::reportCaughtWide(text, __FILE__, __LINE__);         \
  }                                                                    \
  catch (...) {                                                        \
    ::krv::detail::reportUnhandled(__FILE__, __LINE__);                \
  }
