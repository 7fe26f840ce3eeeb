// The module's string ids, as its sources use them: every id named in a
// constant or passed as a number to the module's loaders has its texts in the
// module's English and German tables, but for the few left out on purpose.
#include "krvb_resources.h"

#include "ap/language.h"
#include "win/modules.h"
#include "win/resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Laying-type texts that the module deliberately has no entry for: they show
// their German defaults.
const std::set<unsigned> kWithoutEntry = {51289, 51290, 23755, 51294};
// The notice of the changed distribution-bar rule is German in every language.
const std::set<unsigned> kGermanOnly = {41212, 41213};

struct Uses {
  std::map<std::string, unsigned> constants;  // kIds... = n, in any source
  std::vector<std::string> ids;                // the id arguments of the loader calls
};

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string trimmed(const std::string& s)
{
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The arguments of the call whose "(" is at `open`, split at top-level commas.
std::vector<std::string> arguments(const std::string& text, std::size_t open)
{
  std::vector<std::string> args(1);
  int depth = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') ++depth;
    if (c == ')' && depth-- == 0) break;
    if (c == ',' && depth == 0) {
      args.emplace_back();
      continue;
    }
    args.back() += c;
  }
  for (std::string& a : args) a = trimmed(a);
  return args;
}

// Every whole word `word` of text, as the position after it.
std::vector<std::size_t> wordEnds(const std::string& text, const std::string& word)
{
  std::vector<std::size_t> ends;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    if ((at == 0 || !isWordChar(text[at - 1])) && !isWordChar(text[at + word.size()]))
      ends.push_back(at + word.size());
  return ends;
}

Uses scanSources()
{
  Uses uses;
  for (const auto& entry : std::filesystem::directory_iterator(KRV_REINF_SOURCE_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // kIds<name> = <number>
    for (std::size_t at = text.find("kIds"); at != std::string::npos; at = text.find("kIds", at + 1)) {
      if (at > 0 && isWordChar(text[at - 1])) continue;
      std::size_t end = at;
      while (end < text.size() && isWordChar(text[end])) ++end;
      std::size_t value = text.find_first_not_of(" \t", end);
      if (value == std::string::npos || text[value] != '=' || text.compare(value, 2, "==") == 0) continue;
      value = text.find_first_not_of(" \t", value + 1);
      if (value != std::string::npos && std::isdigit(static_cast<unsigned char>(text[value])))
        uses.constants[text.substr(at, end - at)] = static_cast<unsigned>(std::stoul(text.substr(value)));
    }
    // The module's loader takes the id first; LoadString takes it last.
    for (const char* loader : {"krv_loadResString", "LoadString"}) {
      for (std::size_t end : wordEnds(text, loader)) {
        const std::size_t open = text.find_first_not_of(" \t\r\n", end);
        if (open == std::string::npos || text[open] != '(') continue;
        const auto args = arguments(text, open);
        uses.ids.push_back(std::string(loader) == "LoadString" ? args.back() : args.front());
      }
    }
  }
  return uses;
}

TEST(ModuleStrings, EveryIdTheModuleUsesHasItsEnglishAndGermanText)
{
  const Uses uses = scanSources();
  std::set<unsigned> ids;
  for (const auto& c : uses.constants) ids.insert(c.second);
  int named = 0;
  for (const std::string& arg : uses.ids) {
    const std::string name = arg.substr(arg.rfind(':') == std::string::npos ? 0 : arg.rfind(':') + 1);
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
      ids.insert(static_cast<unsigned>(std::stoul(name)));
    } else if (name.rfind("kIds", 0) == 0) {
      ++named;
      EXPECT_TRUE(uses.constants.count(name)) << name << " is not defined in the module's sources";
    }
  }
  // The scan found the module's calls and constants.
  ASSERT_GT(named, 40);
  ASSERT_GT(ids.size(), 100u);

  const HINSTANCE module = GetModuleHandleW(L"tekoralb201_x64.dbx");
  ASSERT_NE(module, nullptr);
  for (unsigned id : ids) {
    if (kWithoutEntry.count(id)) {
      EXPECT_FALSE(plat::findString(module, id, plat::kLanguageGerman)) << id;
      continue;
    }
    EXPECT_NE(plat::findString(module, id, plat::kLanguageEnglish).has_value(), kGermanOnly.count(id) != 0) << id;
    EXPECT_TRUE(plat::findString(module, id, plat::kLanguageGerman)) << id;
  }
}

}  // namespace
