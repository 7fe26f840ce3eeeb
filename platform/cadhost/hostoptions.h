#pragma once
#include <string>
#include <vector>

// The command line of cadhost.
namespace cadhost {

struct Options {
  std::string file;                  // the drawing to open
  bool list = false;                 // --list
  bool audit = false;                // --audit
  std::string svg;                   // --svg OUT.svg
  std::string layout;                // --layout NAME: the layout --svg draws; empty: model space
  std::string save;                  // --save OUT.dxf | OUT.<binary extension>
  std::string modules;               // --modules DIR; empty: the program's folder
  std::vector<std::string> loads;    // --load MODULE, in order
};

struct ParsedCommandLine {
  enum Outcome { Run, Help, Error } outcome = Run;
  Options options;
  std::string error;  // one line, for Error
};

ParsedCommandLine parseCommandLine(int argc, const char* const argv[]);

// The text --help prints.
std::string usageText();

// Whether two file names name one file, as the writes of cadhost would
// reach it: each name's chain of symbolic links followed, dangling or not,
// then the paths made absolute with the links of their existing part
// resolved and "." and ".." gone; or, where both exist, one file reached by
// two paths (a hard link).
bool sameFile(const std::string& a, const std::string& b);

}  // namespace cadhost
