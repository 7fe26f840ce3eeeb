#pragma once
// The channel logger: lines of text with a level on named channels, handed
// to the listeners of the channel and to those of "default".
#include "zodazav_export.h"

#include <boost/shared_ptr.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace krv {

enum LogLevel : int { INFO = 1, WARNING = 2, DEBUG = 3, ERROR = 4, FATAL = 5 };

class ZODAZAV_EXPORT ILogListener {
public:
  ILogListener() = default;
  virtual ~ILogListener();

private:
  friend class Log;
  virtual void onLog(const std::string& document, const std::string& channel, LogLevel level,
                     const std::string& message) = 0;
};

// Appends every line to a text file. The file begins empty when the
// listener is made: a new file put in the old one's place as every file is
// saved (plat::writeFileReplacing: the old one is never written in place,
// and the new one keeps its mode, owner and attributes), to which the lines
// are then added. Where it cannot be made, every line is dropped.
class ZODAZAV_EXPORT FileLogListener : public ILogListener {
public:
  explicit FileLogListener(const std::string& fileName);
  ~FileLogListener() override;
  FileLogListener(const FileLogListener&) = delete;
  FileLogListener& operator=(const FileLogListener&) = delete;

private:
  void onLog(const std::string& document, const std::string& channel, LogLevel level,
             const std::string& message) override;
  std::string m_fileName;
  int m_file = -1;  // the new file, open for writing; -1 without one
};

// Prints error and fatal lines on the host's command line.
class ZODAZAV_EXPORT AcadConsoleLogger : public ILogListener {
public:
  AcadConsoleLogger() = default;
  ~AcadConsoleLogger() override;

private:
  void onLog(const std::string& document, const std::string& channel, LogLevel level,
             const std::string& message) override;
};

// One channel's listeners.
class ZODAZAV_EXPORT Log {
public:
  Log();
  ~Log();
  void addListener(boost::shared_ptr<ILogListener> listener);
  void addListener(LogLevel level, boost::shared_ptr<ILogListener> listener);
  void log(const std::string& channel, LogLevel level, const std::string& text);

private:
  std::set<boost::shared_ptr<ILogListener>> m_all;
  std::map<LogLevel, std::set<boost::shared_ptr<ILogListener>>> m_byLevel;
};

ZODAZAV_EXPORT void log(const std::string& channel, LogLevel level, const std::string& text);
ZODAZAV_EXPORT void log(LogLevel level, const std::string& text);
ZODAZAV_EXPORT void addLogListener(const std::string& channel, boost::shared_ptr<ILogListener> listener);
ZODAZAV_EXPORT void addLogListener(boost::shared_ptr<ILogListener> listener);
// Takes ownership of the listener.
ZODAZAV_EXPORT void addListener(const std::string& channel, ILogListener* listener);
ZODAZAV_EXPORT void addListener(ILogListener* listener);
ZODAZAV_EXPORT void clearLogs();
ZODAZAV_EXPORT void setGetAcApDocumentNameFn(std::wstring (*provider)());
ZODAZAV_EXPORT std::wstring to_string(LogLevel level);

struct setLevel {
  explicit setLevel(LogLevel l) : level(l) {}
  LogLevel level;
};

// A log statement: every completed line goes out at once, the rest when the
// statement ends.
class ZODAZAV_EXPORT LogMessage {
public:
  explicit LogMessage(const std::string& channel);
  ~LogMessage();
  LogMessage(const LogMessage&) = delete;
  LogMessage& operator=(const LogMessage&) = delete;

  LogMessage& operator<<(const std::string& text);
  LogMessage& operator<<(const char* text) { return *this << std::string(text ? text : ""); }
  LogMessage& operator<<(const std::wstring& text);
  LogMessage& operator<<(const wchar_t* text) { return *this << std::wstring(text ? text : L""); }
  LogMessage& operator<<(int value) { return *this << std::to_string(value); }

private:
  std::string m_channel;
  std::string m_text;
  LogLevel m_level = DEBUG;
};

}  // namespace krv
