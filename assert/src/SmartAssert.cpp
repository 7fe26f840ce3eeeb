/*
 * Collects the facts of a failed assertion in a SmartAssertContext, and turns them into a report
 * when the SmartAssert holding them is destroyed. The chained calls (values, messages, level, file
 * context) merely fill the context, so they must all happen before the object's lifetime ends. The
 * destructor then writes the report to standard error, runs the handlers registered for the
 * context's level, and throws if no handler was ever registered or one asked for cancellation.
 * Handlers, cancel flag and ignore filter are static and so shared by the whole process; the
 * filter changes the report's heading but neither the handler calls nor the throw.
 */
#include "SmartAssert.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace krv {
namespace smartassert {

namespace {

const std::wstring kRuleEq(79, L'=');
const std::wstring kRuleDash(79, L'-');

// Each word carries its own trailing space because toStream puts "ASSERTION FAILED:" directly
// behind it. A value outside the four levels gives an empty string, so the heading then starts
// with "ASSERTION FAILED:" and has no stray blank.
const wchar_t* levelWord(AssertionLevel level)
{
  switch (level) {
  case AL_WARNING: return L"WARNING LEVEL ";
  case AL_DEBUG: return L"DEBUG LEVEL ";
  case AL_ERROR: return L"ERROR LEVEL ";
  case AL_FATAL: return L"FATAL LEVEL ";
  }
  return L"";
}

// The report goes out as UTF-8 bytes. A wide write would turn standard
// error into a wide stream, and every narrow write after it (the host's
// messages among them) would then fail without a word.
void writeToStandardError(const std::wstring& text)
{
  const std::string bytes = plat::toUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  // Flushed here so that the report is out before a handler runs or an exception leaves report().
  std::fflush(stderr);
}

// Renders the wide report and converts it to the system's ANSI code page. It gives an empty string
// when the conversion fails, so callers, what() of the thrown exception among them, then get no
// text rather than half a report.
std::string narrowReport(const SmartAssertContext& context)
{
  std::wostringstream wide;
  context.toStream(wide);
  const std::wstring text = wide.str();
  if (text.empty()) return {};
  // The first call has no output buffer and just measures. The byte count can differ from the
  // character count in a multi-byte code page, so text.size() can't be used as the buffer size.
  // Because the length is passed explicitly, no terminator is counted or written.
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  if (size <= 0) return {};
  std::string narrow(static_cast<std::size_t>(size), '\0');
  // With no default character given, the system's own stands in for what the code page lacks, so
  // the narrow form can lose text that the wide form keeps.
  const int written = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                                          size, nullptr, nullptr);
  if (written <= 0) return {};
  narrow.resize(static_cast<std::size_t>(written));
  return narrow;
}

}  // namespace

// ---------------------------------------------------------------------------
// SmartAssertContext

SmartAssertContext::SmartAssertContext(const std::string& expression) : m_expression(toWideString(expression)) {}
SmartAssertContext::SmartAssertContext(const std::wstring& expression) : m_expression(expression) {}
SmartAssertContext::SmartAssertContext(const SmartAssertContext&) = default;
SmartAssertContext& SmartAssertContext::operator=(const SmartAssertContext&) = default;
SmartAssertContext::~SmartAssertContext() = default;

void SmartAssertContext::addMessage(const std::wstring& text)
{
  if (!text.empty()) m_messages.push_back(text);
}

// The map holds one value per name: adding a = 1 and then a = 3 leaves a single line, a = '3'. A
// pair without a name is dropped.
void SmartAssertContext::addValuePair(const std::wstring& name, const std::wstring& value)
{
  if (!name.empty()) m_valuePairs[name] = value;
}

// Narrow pairs are not recorded; every caller goes through the wide form.
void SmartAssertContext::addValuePair(const std::string&, const std::string&) {}

const std::wstring& SmartAssertContext::getExpression() const { return m_expression; }
const std::string& SmartAssertContext::getFileName() const { return m_fileName; }
int SmartAssertContext::getFileLine() const { return m_fileLine; }
AssertionLevel SmartAssertContext::getLevel() const { return m_level; }
const std::vector<std::wstring>& SmartAssertContext::getMessages() const { return m_messages; }
const std::map<std::wstring, std::wstring>& SmartAssertContext::getValuePairs() const { return m_valuePairs; }
void SmartAssertContext::setFileName(const std::string& file) { m_fileName = file; }
void SmartAssertContext::setFileLine(int line) { m_fileLine = line; }
void SmartAssertContext::setLevel(AssertionLevel level) { m_level = level; }

void SmartAssertContext::toStream(std::wostream& out) const
{
  out << kRuleEq << L"\n";
  out << levelWord(m_level) << L"ASSERTION FAILED:";
  // The filter is consulted at the time of writing, so the same context can print differently once
  // an ignore rule has been added.
  if (SmartAssert::is_ignored(*this)) out << L" (ignored)";
  out << L"\n";
  out << kRuleDash << L"\n";
  out << L"Expression : " << m_expression << L"\n";
  // Without a file name the whole line is left out, even if a line number was set.
  if (!m_fileName.empty()) out << L"File       : " << toWideString(m_fileName) << L" @ " << m_fileLine << L"\n";
  for (const auto& message : m_messages) out << message << L"\n";
  // Values come out sorted by name, as the map keeps them, while messages keep the order in which
  // they were added.
  for (const auto& [name, value] : m_valuePairs) out << L"     " << name << L" = '" << value << L"'\n";
  out << kRuleEq << L"\n";
}

void SmartAssertContext::toStream(std::ostream& out) const
{
  out << narrowReport(*this);
}

// ---------------------------------------------------------------------------
// SmartAssert

bool SmartAssert::ms_cancel = false;
SmartAssert::AssertFilter SmartAssert::ms_filter;
// An absent entry and an empty list mean different things here: report() throws when the table
// itself is empty, not when a level's list is.
std::map<AssertionLevel, std::deque<HandlerFn>> SmartAssert::ms_handlers;

SmartAssert::SmartAssert(const std::string& expression)
    : SMART_ASSERT_A{*this}, SMART_ASSERT_B{*this}, m_context(expression) {}

SmartAssert::SmartAssert(const std::wstring& expression)
    : SMART_ASSERT_A{*this}, SMART_ASSERT_B{*this}, m_context(expression) {}

// The two references are taken from the source, so in the copy they lead to the source object and
// may be used only while that lives. The context is copied, and the copy reports it in its own
// destructor.
SmartAssert::SmartAssert(const SmartAssert& other)
    : SMART_ASSERT_A{other.SMART_ASSERT_A}, SMART_ASSERT_B{other.SMART_ASSERT_B}, m_context(other.m_context) {}

// Destructors are noexcept by default, and an exception leaving one would then call
// std::terminate. The explicit noexcept(false) lets the exception from report() reach the code
// that made the assertion.
SmartAssert::~SmartAssert() noexcept(false)
{
  report();
}

void SmartAssert::report()
{
  {
    std::wostringstream wide;
    m_context.toStream(wide);
    writeToStandardError(wide.str());
  }

  // An assertion raised while another exception unwinds the stack must not
  // end the process: handlers still see it, but nothing is thrown from here.
  const bool unwinding = std::uncaught_exceptions() > 0;

  // Looked up with find, since operator[] would add an entry for the level, and the emptiness test
  // further down would then never lead to a throw.
  const auto level = ms_handlers.find(m_context.getLevel());
  if (level != ms_handlers.end()) {
    const std::deque<HandlerFn> handlers = level->second;  // a handler may (un)register others
    for (HandlerFn handler : handlers) {
      if (!unwinding) {
        // Outside unwinding, an exception from a handler leaves report() at once, and the handlers
        // after it are not called.
        handler(m_context);
        continue;
      }
      try {
        handler(m_context);
      } catch (...) {
      }
    }
  }

  // Checked after the loop, so a cancel from the first handler still lets the others run. A
  // handler registered for AL_ERROR alone also keeps an AL_DEBUG assertion from throwing, though
  // it isn't called for it.
  if (ms_handlers.empty() || ms_cancel) {
    // Cleared before the throw, so one cancel() affects one assertion and the next starts afresh.
    ms_cancel = false;
    if (!unwinding) throw std::runtime_error(narrowReport(m_context));
  }
}

SmartAssert& SmartAssert::setFileContext(const std::string& file, int line)
{
  m_context.setFileName(file);
  m_context.setFileLine(line);
  return *this;
}

SmartAssert& SmartAssert::msg(const std::string& text) { return msg(toWideString(text)); }

SmartAssert& SmartAssert::msg(const std::wstring& text)
{
  m_context.addMessage(L"Message    : " + text);
  return *this;
}

SmartAssert& SmartAssert::printValue(const std::string& value, const std::string& name)
{
  m_context.addValuePair(toWideString(name), toWideString(value));
  return *this;
}

SmartAssert& SmartAssert::printValue(const std::string& value, const std::wstring& name)
{
  std::wostringstream text;
  text << toWideString(value);
  m_context.addValuePair(name, text.str());
  return *this;
}

// The prefix is never empty, so a call with empty text still records a message. Messages pile up
// while the last level wins: debug() followed by error() reports both lines under AL_ERROR.
void SmartAssert::levelMessage(AssertionLevel level, const std::wstring& prefix, const std::wstring& text)
{
  m_context.addMessage(prefix + text);
  m_context.setLevel(level);
}

void SmartAssert::warning(const std::string& text) { warning(toWideString(text)); }
void SmartAssert::warning(const std::wstring& text) { levelMessage(AL_WARNING, L"Warning    : ", text); }
void SmartAssert::debug(const std::string& text) { debug(toWideString(text)); }
void SmartAssert::debug(const std::wstring& text) { levelMessage(AL_DEBUG, L"Debug      : ", text); }
void SmartAssert::error(const std::string& text) { error(toWideString(text)); }
void SmartAssert::error(const std::wstring& text) { levelMessage(AL_ERROR, L"Error      : ", text); }
void SmartAssert::fatal(const std::string& text) { fatal(toWideString(text)); }
void SmartAssert::fatal(const std::wstring& text) { levelMessage(AL_FATAL, L"Fatal      : ", text); }

void SmartAssert::regHandlerFn(HandlerFn handler)
{
  for (AssertionLevel level : {AL_WARNING, AL_DEBUG, AL_ERROR, AL_FATAL}) regHandlerFn(level, handler);
}

// The same handler may be added more than once and is then called that many times.
void SmartAssert::regHandlerFn(AssertionLevel level, HandlerFn handler)
{
  ms_handlers[level].push_back(handler);
}

// The inner call erases from a level's list and never from the map, so iterating over the map
// stays valid.
void SmartAssert::unregHandlerFn(HandlerFn handler)
{
  for (auto& entry : ms_handlers) unregHandlerFn(entry.first, handler);
}

void SmartAssert::unregHandlerFn(AssertionLevel level, HandlerFn handler)
{
  const auto found = ms_handlers.find(level);
  if (found == ms_handlers.end()) return;
  auto& list = found->second;
  const auto it = std::find(list.begin(), list.end(), handler);
  // Removes the first occurrence and leaves the list in the table even when it becomes empty, so
  // later assertions of that level stay silent instead of throwing.
  if (it != list.end()) list.erase(it);
}

void SmartAssert::ignore_file(const char* file)
{
  if (!file) return;
  ms_filter.files[file] = -1;
}

void SmartAssert::ignore_file_line(const char* file, int line)
{
  if (!file) return;
  const auto [it, inserted] = ms_filter.files.emplace(file, line);
  if (!inserted && it->second != line) it->second = -1;
}

void SmartAssert::ignore_level(AssertionLevel level) { ms_filter.levels.push_back(level); }

bool SmartAssert::is_ignored(const SmartAssertContext& context)
{
  const auto& levels = ms_filter.levels;
  if (std::find(levels.begin(), levels.end(), context.getLevel()) != levels.end()) return true;
  const auto file = ms_filter.files.find(context.getFileName());
  if (file == ms_filter.files.end()) return false;
  // File names must match exactly, case included; a negative entry then matches every line.
  return file->second < 0 || file->second == context.getFileLine();
}

// The flag waits for the next report() to reach its end: the current one when called from a
// handler, otherwise that of the next assertion to be destroyed.
void SmartAssert::cancel() { ms_cancel = true; }

}  // namespace smartassert
}  // namespace krv
