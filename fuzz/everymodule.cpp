/*
 * Loads modules one by one from a single folder through the object-enabler loader, and finds the
 * running program's own folder through Linux's /proc. Failures in either end in abort, so callers
 * get no error value to check.
 */
#include "everymodule.h"

#include "KRV_OE_Loader.h"
#include "LoaderConfiguration.h"

#include "rx/rxdlinkr.h"
#include "win/files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>

namespace krvfuzz {

int loadEveryModule(const std::wstring& folder, const std::function<void(const std::wstring& path)>& loaded)
{
  plat::addModuleSearchFolder(folder);
  krv::oe::LoaderConfiguration config;
  config.loadBinariesFromLoaderPath = true;
  config.loaderFolder = config.dbxFolder = config.librariesFolder = folder;
  krv::oe::LoadContext context(config);
  std::list<std::wstring> modules;
  if (!krv::oe::buildModuleList(context, modules)) {
    std::fprintf(stderr, "%ls\n", context.messages.str().c_str());
    std::abort();
  }
  int count = 0;
  for (const std::wstring& path : modules) {
    // A path skipped here is neither counted nor passed to `loaded`: three listed with one absent
    // gives 2.
    if (!krv::oe::entryExists(path))
      continue;
    if (!krv::oe::loadOneModule(context, path)) {
      std::fprintf(stderr, "%ls\n", context.messages.str().c_str());
      std::abort();
    }
    ++count;
    if (loaded)
      loaded(path);
  }
  return count;
}

std::wstring programFolder()
{
  std::error_code ec;
  // The link names the executable itself, so the result depends on neither the working directory
  // nor argv[0]; with `ec` passed, a failed read is reported there instead of thrown.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    std::abort();
  return plat::widePath(program.parent_path());
}

}  // namespace krvfuzz
