#include "LoaderConfiguration.h"

#include "DBX_Application.h"

#include "win/codepage.h"
#include "win/environment.h"
#include "win/files.h"
#include "win/modules.h"
#include "win/regularfile.h"
#include "win/shlobj.h"

#include <boost/filesystem.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace krv::oe {

namespace pt = boost::property_tree;

namespace {

constexpr const wchar_t* kSharedFolderName = L"Razirave Shared";

boost::filesystem::path toPath(const std::wstring& text) { return boost::filesystem::path(plat::fileSystemPath(text)); }
std::wstring toWide(const boost::filesystem::path& path) { return plat::widePath(path.string()); }

// JSON booleans arrive as text; "true"/"false"/"1"/"0" count, anything else
// is as good as absent.
std::optional<bool> readBoolean(const pt::ptree& tree, const char* key)
{
  const auto text = tree.get_optional<std::string>(key);
  if (!text) return std::nullopt;
  if (*text == "true" || *text == "1") return true;
  if (*text == "false" || *text == "0") return false;
  return std::nullopt;
}

// The JSON parser descends once for each array or object it enters, without a
// limit of its own; a configuration needs two levels.
constexpr int kMaxJsonNesting = 64;

// The line of the first array or object opened deeper than kMaxJsonNesting
// in `text`, brackets inside strings left out; 0 when there is none. Up to
// the first fault the parser finds, it sees the brackets as this does.
int lineNestedTooDeep(const std::string& text)
{
  int depth = 0, line = 1;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return line;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

// No configuration comes near this size (1 MB); anything larger is none.
constexpr std::size_t kMaxJsonBytes = 1 << 20;

// The whole of `file` into text when it is a regular file of at most
// kMaxJsonBytes; false (with a message) otherwise.
bool readConfigurationFile(const std::wstring& file, std::string& text, std::wostream& messages)
{
  switch (plat::readRegularFile(plat::fileSystemPath(file), kMaxJsonBytes, text)) {
  case plat::RegularFileRead::Read: return true;
  case plat::RegularFileRead::CannotOpen: appendMessage(messages, "- Could not open " + narrow(file) + ".\n"); break;
  case plat::RegularFileRead::NotRegular:
    appendMessage(messages, "- Could not read " + narrow(file) + ": it is not a regular file.\n");
    break;
  case plat::RegularFileRead::TooLarge:
    appendMessage(messages,
                  "- Could not read " + narrow(file) + ": it holds more than 1 MB, which no configuration does.\n");
    break;
  case plat::RegularFileRead::ReadFailed: appendMessage(messages, "- Could not read " + narrow(file) + ".\n"); break;
  }
  return false;
}

// Reads loader.json into `tree`; false (with a message) when it is there but
// cannot be read.
bool readJson(const std::wstring& file, pt::ptree& tree, std::wostream& messages)
{
  std::string text;
  if (!readConfigurationFile(file, text, messages)) return false;
  if (const int line = lineNestedTooDeep(text)) {
    appendMessage(messages, "- Could not read " + narrow(file) + ": arrays and objects nested deeper than " +
                                std::to_string(kMaxJsonNesting) + " (line " + std::to_string(line) + ").\n");
    return false;
  }
  try {
    std::istringstream parsed(text);
    pt::read_json(parsed, tree);
  } catch (const pt::json_parser_error& e) {
    appendMessage(messages, "- Could not read " + narrow(file) + ": " + e.message() + " (line " +
                                std::to_string(e.line()) + ").\n");
    return false;
  } catch (const std::exception& e) {
    appendMessage(messages, "- Could not read " + narrow(file) + ": " + e.what() + "\n");
    return false;
  }
  return true;
}

}  // namespace

std::string narrow(const std::wstring& text) { return plat::toUtf8KeepingBytes(text); }

void appendMessage(std::wostream& messages, const std::string& line) { messages << plat::fromUtf8KeepingBytes(line); }

std::wstring joinFolder(const std::wstring& left, const std::wstring& right)
{
  return toWide(toPath(left) / toPath(right));
}

bool entryExists(const std::wstring& path)
{
  return !path.empty() && plat::findPathIgnoringCase(path).has_value();
}

std::wstring modulePathOf(const std::wstring& moduleName)
{
  return DBX_Application::moduleFileName(GetModuleHandleW(moduleName.c_str()));
}

std::wstring environmentVariable(const std::wstring& name)
{
  std::vector<wchar_t> buffer(260);
  DWORD length = GetEnvironmentVariableW(name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  if (length >= buffer.size()) {
    buffer.resize(length);
    length = GetEnvironmentVariableW(name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length >= buffer.size()) return {};
  }
  return std::wstring(buffer.data(), length);
}

LoaderConfiguration LoaderConfiguration::build(const std::wstring& loaderName)
{
  LoaderConfiguration config;
  config.loaderName = loaderName;

  const std::wstring ownPath = modulePathOf(loaderName);
  if (!ownPath.empty()) config.loaderFolder = toWide(toPath(ownPath).parent_path());
  if (config.loaderFolder.empty()) {
    appendMessage(config.messages, "- Could not determine the loader's location.\n");
    return config;
  }

  pt::ptree json;
  if (const auto file = plat::findPathIgnoringCase(joinFolder(config.loaderFolder, L"loader.json"))) {
    if (!readJson(*file, json, config.messages)) return config;
  }

  const std::string type = json.get<std::string>("type", "");
  const bool internal = type == "internal";
  config.loadBinariesFromLoaderPath = readBoolean(json, "load_binaries_from_loader_path").value_or(false);

  if (const auto paths = json.get_child_optional("paths")) {
    if (const auto dbx = paths->get_optional<std::string>("dbx")) {
      // An absolute folder is taken as it is given, not put below the loader's.
      const std::wstring given = plat::fromUtf8KeepingBytes(*dbx);
      config.dbxFolder = toPath(given).is_absolute() ? given : joinFolder(config.loaderFolder, given);
    } else if (internal) {
      config.dbxFolder = config.loaderFolder;
    }
  }

  if (internal && readBoolean(json, "use_krv_qz_root").value_or(true)) {
    const std::wstring root = environmentVariable(L"KRV_QZ_ROOT");
    if (!root.empty()) {
      std::wstring folder = root;
      for (const wchar_t* part : {L"v1", L"dep", L"korvalislibs.31_x64.rel", L"bin", L"x64", L"release"})
        folder = joinFolder(folder, part);
      config.librariesFolder = folder;
    }
  }

  if (config.dbxFolder.empty()) {
    wchar_t common[MAX_PATH] = {};
    if (SHGetSpecialFolderPathW(nullptr, common, CSIDL_PROGRAM_FILES_COMMON, FALSE)) {
      config.dbxFolder = joinFolder(common, kSharedFolderName);
    } else {
      appendMessage(config.messages, "- Could not determine Razirave Shared directory.\n");
    }
    if (!entryExists(config.dbxFolder)) {
      appendMessage(config.messages,
                    "- Razirave Shared directory does not seem to exist: " + narrow(config.dbxFolder) + "\n");
    }
  }
  return config;
}

}  // namespace krv::oe
