/*
 * Turns the command line into an Options value, a request for help or a one-line error, and builds
 * the help text. One table of options feeds both the parser and the help, so the two agree on
 * names, but a new option's value reaches Options only once parseCommandLine copies it. Parsing
 * stops at the first problem: syntax first, then help, the number of drawings, and the checks on
 * the copied values. One of those checks, sameFile, looks at the file system.
 */
#include "hostoptions.h"

#include "win/filereplace.h"

#include <boost/program_options.hpp>

#include <filesystem>
#include <sstream>
#include <system_error>

namespace po = boost::program_options;

namespace cadhost {

namespace {

po::options_description visibleOptions()
{
  po::options_description d("Options");
  // clang-format off
  d.add_options()
    ("help,h", "print this help and exit")
    ("list", "list the drawing's classes and objects (handle, class, layer, owner)")
    ("audit", "audit the drawing, fixing what can be fixed; exit status 1 if errors remain")
    ("svg", po::value<std::string>()->value_name("OUT.svg"), "draw model space into an SVG picture")
    ("layout", po::value<std::string>()->value_name("NAME"),
     "with --svg: draw the layout NAME instead, its viewports showing model space")
    ("save", po::value<std::string>()->value_name("OUT"),
     "save the drawing: OUT.dxf as DXF, otherwise in the binary format")
    ("modules", po::value<std::string>()->value_name("DIR"),
     "installation folder of the modules (default: the folder of this program)")
    ("load", po::value<std::vector<std::string>>()->value_name("MODULE"),
     "load a module, by name or path, before the drawing is read (repeatable)");
  // clang-format on
  return d;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b)
{
  namespace fs = std::filesystem;
  // The files the two writes would write: through the links of each name,
  // dangling ones too (a save makes the file a dangling link names).
  std::string firstFile = a, secondFile = b;
  std::wstring why;
  // A name whose links cannot be followed is compared as it was given; the reason is dropped, as
  // the answer here is only yes or no.
  if (!plat::followSavedLinks(firstFile, why)) firstFile = a;
  if (!plat::followSavedLinks(secondFile, why)) secondFile = b;
  std::error_code error;
  // The output files need not exist yet, which rules out a plain canonical path: only the existing
  // part is resolved and the rest is tidied as text. In the folder /work, "out.svg" and
  // "./out.svg" both become /work/out.svg.
  const fs::path first = fs::weakly_canonical(fs::absolute(firstFile, error), error);
  // Skipped after an error in the first path, because a successful call would reset the code and
  // hide it.
  const fs::path second = error ? fs::path() : fs::weakly_canonical(fs::absolute(secondFile, error), error);
  // Without usable absolute paths only the spelling is left to compare: "a/./b" matches "a/b", but
  // a relative and an absolute name of one file do not match.
  if (error) return fs::path(firstFile).lexically_normal() == fs::path(secondFile).lexically_normal();
  if (first == second) return true;
  // Different paths can still be one file through a hard link. If the files cannot be compared,
  // for instance because neither exists, they count as two.
  return fs::equivalent(first, second, error) && !error;
}

std::string usageText()
{
  std::ostringstream out;
  out << "Usage: cadhost [options] FILE\n"
         "Opens a drawing (DXF or binary) as the host does, loading the modules its\n"
         "classes ask for, and lists, audits, draws or saves it.\n\n"
      << visibleOptions()
      << "\nExit status: 0 done; 1 the drawing or a module could not be read or written,\n"
         "or errors remain after the audit, or the drawing has no layout of the --layout\n"
         "name; 2 wrong command line.\n";
  return out.str();
}

ParsedCommandLine parseCommandLine(int argc, const char* const argv[])
{
  ParsedCommandLine parsed;
  po::options_description all;
  all.add(visibleOptions());
  // Added to the parser's table alone, so the help does not list it. It takes a list so that a
  // second drawing gets past the library and gets the message below.
  all.add_options()("file", po::value<std::vector<std::string>>());
  po::positional_options_description positional;
  // With -1 every argument that belongs to no option goes to "file", however many there are.
  positional.add("file", -1);

  po::variables_map vm;
  try {
    // An unknown option, or one without its value, throws here and becomes the error text.
    po::store(po::command_line_parser(argc, argv).options(all).positional(positional).run(), vm);
    po::notify(vm);
  } catch (const po::error& e) {
    parsed.outcome = ParsedCommandLine::Error;
    parsed.error = e.what();
    return parsed;
  }
  // Tested before the drawings are counted, so --help works alone. A syntax error still comes
  // first.
  if (vm.count("help")) {
    parsed.outcome = ParsedCommandLine::Help;
    return parsed;
  }
  Options& o = parsed.options;
  const std::vector<std::string> files = vm.count("file") ? vm["file"].as<std::vector<std::string>>()
                                                          : std::vector<std::string>();
  if (files.size() != 1) {
    parsed.outcome = ParsedCommandLine::Error;
    parsed.error = files.empty() ? "no drawing given" : "more than one drawing given";
    return parsed;
  }
  o.file = files.front();
  o.list = vm.count("list") > 0;
  o.audit = vm.count("audit") > 0;
  if (vm.count("svg"))
    o.svg = vm["svg"].as<std::string>();
  if (vm.count("layout"))
    o.layout = vm["layout"].as<std::string>();
  if (vm.count("save"))
    o.save = vm["save"].as<std::string>();
  if (vm.count("modules"))
    o.modules = vm["modules"].as<std::string>();
  if (vm.count("load"))
    o.loads = vm["load"].as<std::vector<std::string>>();
  // Pointers into the options rather than copies, so the loop can tell the drawing from the others
  // by address.
  const std::pair<const char*, const std::string*> named[] = {
      {"the drawing", &o.file}, {"--svg", &o.svg}, {"--save", &o.save}, {"--modules", &o.modules}};
  for (const auto& [name, value] : named) {
    // An option left out is empty too, so emptiness is an error only if the option was given;
    // substr(2) turns "--svg" into the key "svg". The drawing has no such key and is tested first.
    if (value->empty() && (value == &o.file || vm.count(std::string(name).substr(2)))) {
      parsed.outcome = ParsedCommandLine::Error;
      parsed.error = std::string(name) + ": empty file name";
      return parsed;
    }
  }
  // Refused here because an empty layout in Options means model space, which would quietly draw
  // the wrong picture.
  if (vm.count("layout") && o.layout.empty()) {
    parsed.outcome = ParsedCommandLine::Error;
    parsed.error = "--layout: empty layout name";
    return parsed;
  }
  // Testing for an empty name is enough, as an empty --svg value was refused above.
  if (vm.count("layout") && o.svg.empty()) {
    parsed.outcome = ParsedCommandLine::Error;
    parsed.error = "--layout needs --svg";
    return parsed;
  }
  // Otherwise one output would overwrite the other.
  if (!o.svg.empty() && !o.save.empty() && sameFile(o.svg, o.save)) {
    parsed.outcome = ParsedCommandLine::Error;
    parsed.error = "--svg and --save name one file: " + o.save;
    return parsed;
  }
  for (const std::string& module : o.loads) {
    if (module.empty()) {
      parsed.outcome = ParsedCommandLine::Error;
      parsed.error = "--load: empty module name";
      return parsed;
    }
  }
  return parsed;
}

}  // namespace cadhost
