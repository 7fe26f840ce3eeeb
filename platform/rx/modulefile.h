#pragma once
// Internal to the platform: the check a module file passes before it is
// mapped. The dynamic loader believes what a file's headers say; a file cut
// short is mapped anyway, and the first touch of a page past its end kills
// the process (SIGBUS). So the file must be a whole ELF shared object of
// the machine the platform runs on.
#include <filesystem>
#include <string>
#include <vector>

namespace plat::rxdetail {

// True when path holds an ELF shared object of this machine (class, byte
// order, machine, type) whose program headers, section headers, segments
// and sections all lie inside the file. Otherwise false, with the reason
// in error.
bool checkModuleFile(const std::filesystem::path& path, std::wstring& error);

// For a file checkModuleFile accepted: true unless the module was linked
// under another file name than its own (its DT_SONAME, the name the modules
// that link to it give), compared ignoring case; then it is another module,
// which would run in the place of the one its file name stands for (and
// beside it, were that one loaded too), and false with the reason in error.
// A module that names no file it was linked under passes unless `required`:
// the libraries an installation lists by name are each linked under that
// name, so a file linked under none (a library of the system's, such as a
// character-set converter) is none of them.
bool checkLinkedName(const std::filesystem::path& path, std::wstring& error, bool required = false);

// The file names of the libraries a module file lists as needed (DT_NEEDED),
// in its order; empty when it lists none or its tables do not lie whole
// inside the file.
std::vector<std::string> neededLibraries(const std::filesystem::path& path);

// True unless the module, needing the libraries `needed` (neededLibraries),
// was built with other instrumentation than the platform library: it links a sanitizer runtime (libasan, libubsan ...)
// that the platform does not, or it links the platform but not a runtime
// the platform links. Such a module would end the process when it is
// mapped (the runtime must come first) or be checked half. False with the
// reason in error.
bool checkInstrumentation(const std::vector<std::string>& needed, std::wstring& error);

}  // namespace plat::rxdetail
