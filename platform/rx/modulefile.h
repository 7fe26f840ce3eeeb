#pragma once
// Internal to the platform: the check a module file passes before it is
// mapped. The dynamic loader believes what a file's headers say; a file cut
// short is mapped anyway, and the first touch of a page past its end kills
// the process (SIGBUS). So the file must be a whole ELF shared object of
// the machine the platform runs on.
#include <filesystem>
#include <string>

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
// A module that names no file it was linked under passes.
bool checkLinkedName(const std::filesystem::path& path, std::wstring& error);

}  // namespace plat::rxdetail
