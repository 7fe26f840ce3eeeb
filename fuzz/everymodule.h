#pragma once
// The modules the fuzz programs load.
#include <functional>
#include <string>

namespace krvfuzz {

// Every module of the object-enabler loader's list that the folder holds,
// in the loader's order, and the folder among those where modules are
// searched. A missing module is left out (a build makes only part of an
// installation); one that is there but does not load ends the program.
// Gives the number loaded. `loaded`, when given, is called after each
// module has loaded, with its path.
int loadEveryModule(const std::wstring& folder,
                    const std::function<void(const std::wstring& path)>& loaded = nullptr);

// The folder of the running program.
std::wstring programFolder();

}  // namespace krvfuzz
