// The platform library's build, checked before any library starts: a
// platform library built with the address sanitizer in an installation whose
// cadhost is built without it (a sanitizer build's libcadplatform.so copied
// into a release installation) maps the sanitizer runtime behind the C
// library, and the runtime ends every run with nothing but its own line.
// cadhost says instead which file is of which build. Nothing is done when
// the runtime comes first (preloaded), or when the runtime was told not to
// mind its place.
#include <link.h>
#include <unistd.h>

#include <cstring>

namespace {

#if !defined(__SANITIZE_ADDRESS__)

const char* baseName(const char* path)
{
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The libraries mapped with the program, as the runtime looks at them.
struct Mapped {
  const char* first = nullptr;    // the first library with a file
  const char* runtime = nullptr;  // the address sanitizer's runtime
  const char* needer = nullptr;   // the library that needs it
};

// Whether the library of info names `soname` among the libraries it needs.
bool needs(const dl_phdr_info* info, const char* soname)
{
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_DYNAMIC) continue;
    const auto* dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + segment.p_vaddr);
    ElfW(Addr) strings = 0;
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d)
      if (d->d_tag == DT_STRTAB) strings = d->d_un.d_ptr;
    if (strings == 0) return false;
    // The loader may or may not have relocated the entry in place.
    if (strings < info->dlpi_addr) strings += info->dlpi_addr;
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d)
      if (d->d_tag == DT_NEEDED && std::strcmp(reinterpret_cast<const char*>(strings + d->d_un.d_val), soname) == 0)
        return true;
  }
  return false;
}

int lookAt(dl_phdr_info* info, size_t, void* data)
{
  auto* mapped = static_cast<Mapped*>(data);
  const char* name = info->dlpi_name;
  // The program itself has no name, the kernel's vDSO no path.
  if (!name || !std::strchr(name, '/')) return 0;
  if (!mapped->first) mapped->first = name;
  if (!mapped->runtime && startsWith(baseName(name), "libasan.so")) mapped->runtime = name;
  return 0;
}

int findNeeder(dl_phdr_info* info, size_t, void* data)
{
  auto* mapped = static_cast<Mapped*>(data);
  if (!mapped->needer && info->dlpi_name && std::strchr(info->dlpi_name, '/') && needs(info, baseName(mapped->runtime)))
    mapped->needer = info->dlpi_name;
  return 0;
}

void say(const char* text)
{
  const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
  (void)written;
}

bool linkOrderUnchecked(char** environment)
{
  for (char** e = environment; e && *e; ++e)
    if (startsWith(*e, "ASAN_OPTIONS=") && std::strstr(*e, "verify_asan_link_order=0")) return true;
  return false;
}

void checkPlatformBuild(int, char**, char** environment)
{
  Mapped mapped;
  dl_iterate_phdr(&lookAt, &mapped);
  if (!mapped.runtime || mapped.runtime == mapped.first || linkOrderUnchecked(environment)) return;
  dl_iterate_phdr(&findNeeder, &mapped);
  say("cadhost: ");
  say(mapped.needer ? mapped.needer : "a library of cadhost");
  say(" is built with the address sanitizer (it needs ");
  say(baseName(mapped.runtime));
  say(") and this cadhost is not: the installation mixes two builds\n");
  _exit(1);
}

__attribute__((section(".preinit_array"), used)) void (*const checkAtStart)(int, char**, char**) = &checkPlatformBuild;

#endif

}  // namespace
