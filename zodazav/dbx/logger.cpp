// The channel table, the two listeners that come with the logger and the log
// statement.
#include "logger.h"

#include "SmartAssert.h"
#include "ap/commandline.h"
#include "win/codepage.h"
#include "win/filereplace.h"
#include "ztb/ztb.h"

#include <fcntl.h>
#include <unistd.h>

namespace krv {

namespace {

std::map<std::string, boost::shared_ptr<Log>>& channels()
{
  static std::map<std::string, boost::shared_ptr<Log>> table;
  return table;
}

std::wstring (*s_documentName)() = nullptr;

Log& channel(const std::string& name)
{
  boost::shared_ptr<Log>& log = channels()[name];
  if (!log)
    log.reset(new Log);
  return *log;
}

}  // namespace

ILogListener::~ILogListener() = default;

FileLogListener::FileLogListener(const std::string& fileName) : m_fileName(fileName)
{
  int file = -1;
  std::wstring why, warning;
  const bool made = plat::writeFileReplacing(
      plat::fromUtf8KeepingBytes(fileName),
      [&file](int fd, std::wstring& failure) {
        // The same file, open past the save: the lines go to it.
        file = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (file < 0) failure = L"cannot keep the file open";
        return file >= 0;
      },
      why, warning);
  if (made)
    m_file = file;
  else if (file >= 0)
    ::close(file);
}

FileLogListener::~FileLogListener()
{
  if (m_file >= 0) ::close(m_file);
}

void FileLogListener::onLog(const std::string& document, const std::string& channel, LogLevel level,
                            const std::string& message)
{
  if (m_file < 0)
    return;
  const std::string line =
      "[" + document + "] " + "[" + channel + "] " + plat::toAnsi(to_string(level)) + " : " + message + "\n";
  std::wstring why;
  plat::writeAllTo(m_file, line.data(), line.size(), why);
}

AcadConsoleLogger::~AcadConsoleLogger() = default;

void AcadConsoleLogger::onLog(const std::string&, const std::string& channel, LogLevel level,
                              const std::string& message)
{
  if (message.empty() || level <= DEBUG)
    return;
  for (const char* quiet : {"doc", "db", "sys", "MovedElementsReactor", "NamedSel"})
    if (channel == quiet)
      return;
  const std::wstring text = L"\n[" + smartassert::toWideString(channel) + L"] " + to_string(level) + L" : " +
                            smartassert::toWideString(message);
  acutPrintf(L"%ls", text.c_str());
}

Log::Log() = default;
Log::~Log() = default;

void Log::addListener(boost::shared_ptr<ILogListener> listener)
{
  if (listener)
    m_all.insert(listener);
}

void Log::addListener(LogLevel level, boost::shared_ptr<ILogListener> listener)
{
  if (listener)
    m_byLevel[level].insert(listener);
}

void Log::log(const std::string& channelName, LogLevel level, const std::string& text)
{
  const std::string document = s_documentName ? plat::toAnsi(s_documentName()) : std::string();
  for (const auto& listener : m_all)
    listener->onLog(document, channelName, level, text);
  const auto it = m_byLevel.find(level);
  if (it != m_byLevel.end())
    for (const auto& listener : it->second)
      listener->onLog(document, channelName, level, text);
}

void log(const std::string& channelName, LogLevel level, const std::string& text)
{
  channel(channelName).log(channelName, level, text);
  if (channelName != "default")
    channel("default").log(channelName, level, text);
}

void log(LogLevel level, const std::string& text) { log("default", level, text); }

void addLogListener(const std::string& channelName, boost::shared_ptr<ILogListener> listener)
{
  channel(channelName).addListener(listener);
}

void addLogListener(boost::shared_ptr<ILogListener> listener) { addLogListener("default", listener); }

void addListener(const std::string& channelName, ILogListener* listener)
{
  addLogListener(channelName, boost::shared_ptr<ILogListener>(listener));
}

void addListener(ILogListener* listener) { addListener("default", listener); }

void clearLogs() { channels().clear(); }

void setGetAcApDocumentNameFn(std::wstring (*provider)()) { s_documentName = provider; }

std::wstring to_string(LogLevel level)
{
  switch (level) {
  case INFO: return L"INFO";
  case WARNING: return L"WARNING";
  case DEBUG: return L"DEBUG";
  case ERROR: return L"ERROR";
  case FATAL: return L"FATAL";
  }
  return L"unknown";
}

LogMessage::LogMessage(const std::string& channelName) : m_channel(channelName) {}

LogMessage::~LogMessage()
{
  if (!m_text.empty())
    log(m_channel, m_level, m_text);
}

LogMessage& LogMessage::operator<<(const std::string& text)
{
  std::size_t start = 0;
  for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
    const std::string line = m_text + text.substr(start, nl - start);
    m_text.clear();
    if (!line.empty())
      log(m_channel, m_level, line);
    start = nl + 1;
  }
  m_text += text.substr(start);
  return *this;
}

LogMessage& LogMessage::operator<<(const std::wstring& text) { return *this << toNarrow(text); }

}  // namespace krv
