#pragma once
// Where the object-enabler loader finds what it loads: its own folder, the
// folder of the object modules and, in a developer layout, the folder of the
// support libraries. Every problem found on the way becomes one message line;
// a configuration with any message loads nothing.
#include <sstream>
#include <string>

namespace krv::oe {

struct LoaderConfiguration {
  bool loadBinariesFromLoaderPath = false;
  std::wstring loaderFolder;
  std::wstring dbxFolder;
  std::wstring librariesFolder;
  std::wostringstream messages;
  std::wstring loaderName;

  // Reads loader.json beside the loader (optional), KRV_QZ_ROOT and the
  // Common Files folder. Never throws.
  static LoaderConfiguration build(const std::wstring& loaderName);

  bool hasMessages() const { return !messages.str().empty(); }
};

// The full path of the loaded module of that file name; empty when none is
// loaded.
std::wstring modulePathOf(const std::wstring& moduleName);
// The value of an environment variable; empty when it is unset or empty.
std::wstring environmentVariable(const std::wstring& name);
// Folders joined as the path library joins them: a separator between the
// parts unless the left part is empty or ends in one, or the right part
// begins with one; the right part is appended unchanged.
std::wstring joinFolder(const std::wstring& left, const std::wstring& right);
// True when any file-system entry is there, its name compared ignoring case.
bool entryExists(const std::wstring& path);
// Appends a narrow message line, each character taken through the ANSI code
// page.
void appendMessage(std::wostream& messages, const std::string& line);
std::string narrow(const std::wstring& text);

}  // namespace krv::oe
