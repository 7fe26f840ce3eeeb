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

}  // namespace plat::rxdetail
