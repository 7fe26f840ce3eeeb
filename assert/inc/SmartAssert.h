#pragma once
// Assertions of the Korvalis modules: a failed check builds one SmartAssert,
// which collects the expression, level, file context, messages and named
// values, and reports itself when it is destroyed at the end of the
// statement. The statement forms are at the end of this header.
#include "krvexport.h"
#include "win/codepage.h"

#include <deque>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#define KRV_ASSERT_API KRV_EXPORT

namespace krv {
namespace smartassert {

enum AssertionLevel : int { AL_WARNING = 0, AL_DEBUG = 1, AL_ERROR = 2, AL_FATAL = 3 };

struct KRV_ASSERT_API SmartAssertContext {
  explicit SmartAssertContext(const std::string& expression);
  explicit SmartAssertContext(const std::wstring& expression);
  SmartAssertContext(const SmartAssertContext&);
  SmartAssertContext& operator=(const SmartAssertContext&);
  ~SmartAssertContext();

  void addMessage(const std::wstring& text);
  void addValuePair(const std::wstring& name, const std::wstring& value);
  void addValuePair(const std::string& name, const std::string& value);

  const std::wstring& getExpression() const;
  const std::string& getFileName() const;
  int getFileLine() const;
  AssertionLevel getLevel() const;
  const std::vector<std::wstring>& getMessages() const;
  const std::map<std::wstring, std::wstring>& getValuePairs() const;

  void setFileName(const std::string& file);
  void setFileLine(int line);
  void setLevel(AssertionLevel level);

  void toStream(std::wostream& out) const;
  void toStream(std::ostream& out) const;

private:
  std::string m_fileName;
  int m_fileLine = -1;
  std::map<std::wstring, std::wstring> m_valuePairs;
  std::vector<std::wstring> m_messages;
  std::wstring m_expression;
  AssertionLevel m_level = AL_DEBUG;
};

using HandlerFn = void (*)(const SmartAssertContext&);

struct KRV_ASSERT_API SmartAssert {
  // Both bound to this object; an assertion statement chains its value
  // insertions through them (see KRV_ASSERT).
  SmartAssert& SMART_ASSERT_A;
  SmartAssert& SMART_ASSERT_B;

  explicit SmartAssert(const std::string& expression);
  explicit SmartAssert(const std::wstring& expression);
  SmartAssert(const SmartAssert& other);
  SmartAssert& operator=(const SmartAssert&) = delete;
  ~SmartAssert() noexcept(false);

  SmartAssert& setFileContext(const std::string& file, int line);
  SmartAssert& msg(const std::string& text);
  SmartAssert& msg(const std::wstring& text);

  SmartAssert& printValue(const std::string& value, const std::string& name);
  SmartAssert& printValue(const std::string& value, const std::wstring& name);
  template <class T>
  SmartAssert& printValue(const T& value, const std::wstring& name);
  template <class T>
  SmartAssert& printValue(const T& value, const std::string& name);

  void warning(const std::string& text);
  void warning(const std::wstring& text);
  void debug(const std::string& text);
  void debug(const std::wstring& text);
  void error(const std::string& text);
  void error(const std::wstring& text);
  void fatal(const std::string& text);
  void fatal(const std::wstring& text);

  const SmartAssertContext& context() const { return m_context; }

  static void regHandlerFn(HandlerFn handler);
  static void regHandlerFn(AssertionLevel level, HandlerFn handler);
  static void unregHandlerFn(HandlerFn handler);
  static void unregHandlerFn(AssertionLevel level, HandlerFn handler);
  static void ignore_file(const char* file);
  static void ignore_file_line(const char* file, int line);
  static void ignore_level(AssertionLevel level);
  static bool is_ignored(const SmartAssertContext& context);
  static void cancel();

  struct AssertFilter {
    std::map<std::string, int> files;   // file -> line, -1 for every line
    std::deque<AssertionLevel> levels;  // may repeat
  };

private:
  void levelMessage(AssertionLevel level, const std::wstring& prefix, const std::wstring& text);
  void report();

  SmartAssertContext m_context;

  static bool ms_cancel;
  static AssertFilter ms_filter;
  static std::map<AssertionLevel, std::deque<HandlerFn>> ms_handlers;
};

// Narrow text enters the assertion through the system's ANSI code page.
inline std::wstring toWideString(const std::string& text)
{
  return plat::fromAnsi(text);
}

inline SmartAssert createSmartAssert(const char* expression)
{
  return SmartAssert(std::string(expression ? expression : ""));
}

template <class T>
SmartAssert& SmartAssert::printValue(const T& value, const std::wstring& name)
{
  std::wostringstream text;
  text << value;
  m_context.addValuePair(name, text.str());
  return *this;
}

template <class T>
SmartAssert& SmartAssert::printValue(const T& value, const std::string& name)
{
  return printValue(value, toWideString(name));
}

}  // namespace smartassert
}  // namespace krv

// The statement forms, each followed by any number of values, each reported
// with its source text, and at most one level call:
//   KRV_ASSERT(cond)(v1)(v2).error("text");
//       reports cond's text at this file and line when cond is false.
//   KRV_ASSERT_AT(cond, "dir/name", 44)(v1).debug("text");
//       the same with a fixed source name and line: a report whose source is
//       known to users and to the per-file and per-line ignore lists names
//       that source and line, whatever path the module was built from.
//   KRV_REPORT_AT("expression", "dir/name", 44)(v1).debug("text");
//       reports at once, with the expression text given: for a check the code
//       has already decided, or whose text is not the code's own.
// Each builds one temporary SmartAssert only when it reports, and reports it
// at the end of the statement. Helpers that report for their caller (status
// checks and the like) take the source and line as arguments and report
// through KRV_REPORT_AT; the source and line may be __FILE__ and __LINE__.
#define KRV_ASSERT(expr)                                                                   \
  if (expr)                                                                                \
    ;                                                                                      \
  else                                                                                     \
    ::krv::smartassert::createSmartAssert(#expr).setFileContext(__FILE__, __LINE__).SMART_ASSERT_A

#define KRV_ASSERT_AT(expr, source, line) \
  if (expr)                               \
    ;                                     \
  else                                    \
    KRV_REPORT_AT(#expr, source, line)

#define KRV_REPORT_AT(text, source, line) \
  ::krv::smartassert::createSmartAssert(text).setFileContext(source, line).SMART_ASSERT_A

#define SMART_ASSERT_A(x) KRV_SMART_ASSERT_OP(x, B)
#define SMART_ASSERT_B(x) KRV_SMART_ASSERT_OP(x, A)
#define KRV_SMART_ASSERT_OP(x, next) SMART_ASSERT_A.printValue((x), #x).SMART_ASSERT_##next
