// The check of a module file before it is mapped: the ELF header must name
// this machine and a shared object, and every table and extent it gives
// (program headers, segments, section headers, sections) must lie inside
// the file. Only headers are read, never the segments themselves.
#include "modulefile.h"

#include "namefold.h"
#include "win/codepage.h"
#include "win/files.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace plat::rxdetail {
namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);
using Dyn = ElfW(Dyn);

// The ELF header of the platform library itself, mapped at its base: what
// a module of this machine must match.
const Ehdr* ownHeader()
{
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(&ownHeader), &info) || !info.dli_fbase) return nullptr;
  return static_cast<const Ehdr*>(info.dli_fbase);
}

bool inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
  return offset <= size && length <= size - offset;
}

std::wstring number(std::uint64_t n)
{
  return std::to_wstring(n);
}

class ModuleFile {
public:
  explicit ModuleFile(const fs::path& path) : m_in(path, std::ios::binary)
  {
    std::error_code ec;
    m_size = fs::file_size(path, ec);
    m_readable = m_in.is_open() && !ec;
  }

  bool check(std::wstring& error)
  {
    if (!m_readable) return fail(error, L"the file cannot be read");
    unsigned char magic[SELFMAG] = {};
    if (m_size < SELFMAG || !read(0, magic, SELFMAG) || std::memcmp(magic, ELFMAG, SELFMAG) != 0)
      return fail(error, L"it is not an ELF file");
    Ehdr header{};
    if (!inside(0, sizeof header, m_size)) return cutShort(error, L"inside its ELF header");
    if (!read(0, &header, sizeof header)) return fail(error, L"the file cannot be read");
    if (!checkIdentity(header, error)) return false;
    return checkSegments(header, error) && checkSections(header, error);
  }

  // DT_SONAME and the DT_NEEDED names of a file check() accepted; empty
  // where a table they need does not lie whole inside the file.
  struct DynamicNames {
    std::string soname;
    std::vector<std::string> needed;
  };
  DynamicNames dynamicNames()
  {
    DynamicNames names;
    Ehdr header{};
    std::vector<Phdr> segments;
    if (!m_readable || !read(0, &header, sizeof header) || header.e_phentsize != sizeof(Phdr) ||
        !inside(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Phdr), m_size) ||
        !readTable(header.e_phoff, header.e_phnum, segments))
      return names;
    const auto dynamic =
        std::find_if(segments.begin(), segments.end(), [](const Phdr& s) { return s.p_type == PT_DYNAMIC; });
    // A dynamic section holds a few dozen entries; a larger one is no module's.
    constexpr std::uint64_t kMaxEntries = 4096;
    if (dynamic == segments.end() || !inside(dynamic->p_offset, dynamic->p_filesz, m_size)) return names;
    std::vector<Dyn> entries;
    if (!readTable(dynamic->p_offset, std::min<std::uint64_t>(dynamic->p_filesz / sizeof(Dyn), kMaxEntries), entries))
      return names;
    std::uint64_t strings = 0, stringsSize = 0;
    for (const Dyn& d : entries) {
      if (d.d_tag == DT_NULL) break;
      if (d.d_tag == DT_STRTAB) strings = d.d_un.d_ptr;
      if (d.d_tag == DT_STRSZ) stringsSize = d.d_un.d_val;
    }
    // The string table's offset in the file, as the loaded segment holding it maps it.
    std::uint64_t tableAt = 0;
    bool found = false;
    for (const Phdr& s : segments) {
      if (s.p_type != PT_LOAD || strings < s.p_vaddr || strings - s.p_vaddr >= s.p_filesz) continue;
      tableAt = s.p_offset + (strings - s.p_vaddr);
      found = true;
      break;
    }
    if (!found) return names;
    const auto text = [&](std::uint64_t name) {
      if (name >= stringsSize || tableAt >= m_size || name >= m_size - tableAt) return std::string();
      const std::uint64_t at = tableAt + name;
      const std::uint64_t length = std::min<std::uint64_t>({stringsSize - name, m_size - at, 4096});
      std::string bytes(static_cast<std::size_t>(length), '\0');
      if (length == 0 || !read(at, bytes.data(), bytes.size())) return std::string();
      const std::size_t end = bytes.find('\0');
      return end == std::string::npos ? std::string() : bytes.substr(0, end);
    };
    for (const Dyn& d : entries) {
      if (d.d_tag == DT_NULL) break;
      if (d.d_tag == DT_SONAME) names.soname = text(d.d_un.d_val);
      if (d.d_tag == DT_NEEDED) {
        std::string needed = text(d.d_un.d_val);
        if (!needed.empty()) names.needed.push_back(std::move(needed));
      }
    }
    return names;
  }

private:
  bool read(std::uint64_t offset, void* into, std::size_t length)
  {
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(offset));
    m_in.read(static_cast<char*>(into), static_cast<std::streamsize>(length));
    return static_cast<std::size_t>(m_in.gcount()) == length;
  }

  template <class Entry>
  bool readTable(std::uint64_t offset, std::uint64_t count, std::vector<Entry>& table)
  {
    table.resize(count);
    return count == 0 || read(offset, table.data(), count * sizeof(Entry));
  }

  static bool fail(std::wstring& error, const std::wstring& why)
  {
    error = why;
    return false;
  }

  bool cutShort(std::wstring& error, const std::wstring& where) const
  {
    return fail(error, L"the file is cut short (" + number(m_size) + L" bytes): it ends " + where);
  }

  static bool checkIdentity(const Ehdr& header, std::wstring& error)
  {
    const Ehdr* own = ownHeader();
    const unsigned char* id = header.e_ident;
    if (own && id[EI_CLASS] != own->e_ident[EI_CLASS])
      return fail(error, id[EI_CLASS] == ELFCLASS32   ? L"it is a 32-bit ELF file"
                         : id[EI_CLASS] == ELFCLASS64 ? L"it is a 64-bit ELF file"
                                                      : L"its ELF class is unknown");
    if (own && id[EI_DATA] != own->e_ident[EI_DATA])
      return fail(error, L"it is an ELF file of another byte order");
    if (id[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT)
      return fail(error, L"its ELF version is unknown");
    if (own && header.e_machine != own->e_machine)
      return fail(error, L"it is built for another machine (ELF machine " + number(header.e_machine) + L")");
    if (header.e_type != ET_DYN)
      return fail(error, L"it is not a shared object (ELF type " + number(header.e_type) + L")");
    if (header.e_ehsize != sizeof(Ehdr) || header.e_phentsize != sizeof(Phdr) || header.e_phnum == 0 ||
        header.e_phnum == PN_XNUM)
      return fail(error, L"its ELF header is damaged");
    return true;
  }

  bool checkSegments(const Ehdr& header, std::wstring& error)
  {
    if (!inside(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Phdr), m_size))
      return cutShort(error, L"before its program headers");
    std::vector<Phdr> segments;
    if (!readTable(header.e_phoff, header.e_phnum, segments)) return fail(error, L"the file cannot be read");
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const Phdr& s = segments[i];
      if (s.p_type == PT_LOAD && s.p_filesz > s.p_memsz)
        return fail(error, L"its segment " + number(i) + L" is damaged");
      if (!inside(s.p_offset, s.p_filesz, m_size))
        return cutShort(error, L"before the end of segment " + number(i) + L" (offset " + number(s.p_offset) +
                                   L", " + number(s.p_filesz) + L" bytes)");
    }
    return true;
  }

  bool checkSections(const Ehdr& header, std::wstring& error)
  {
    if (header.e_shoff == 0) return true;  // no section headers
    if (header.e_shentsize != sizeof(Shdr)) return fail(error, L"its ELF header is damaged");
    std::uint64_t count = header.e_shnum;
    if (!inside(header.e_shoff, sizeof(Shdr), m_size)) return cutShort(error, L"before its section headers");
    std::vector<Shdr> sections;
    if (count == 0) {
      // Many sections: the first section header holds their number.
      if (!readTable(header.e_shoff, 1, sections)) return fail(error, L"the file cannot be read");
      count = sections[0].sh_size;
    }
    if (count > m_size / sizeof(Shdr) || !inside(header.e_shoff, count * sizeof(Shdr), m_size))
      return cutShort(error, L"before the end of its section headers");
    if (!readTable(header.e_shoff, count, sections)) return fail(error, L"the file cannot be read");
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const Shdr& s = sections[i];
      if (s.sh_type != SHT_NOBITS && s.sh_type != SHT_NULL && !inside(s.sh_offset, s.sh_size, m_size))
        return cutShort(error, L"before the end of section " + number(i) + L" (offset " + number(s.sh_offset) +
                                   L", " + number(s.sh_size) + L" bytes)");
    }
    return true;
  }

  std::ifstream m_in;
  std::uint64_t m_size = 0;
  bool m_readable = false;
};

}  // namespace

bool checkModuleFile(const fs::path& path, std::wstring& error)
{
  return ModuleFile(path).check(error);
}

bool checkLinkedName(const fs::path& path, std::wstring& error, bool required)
{
  const std::wstring linked = plat::widePath(ModuleFile(path).dynamicNames().soname);
  if (linked.empty() && required) {
    error = L"it names no file it was linked under, so it is no library of this installation";
    return false;
  }
  if (linked.empty() || equalNoCase(linked, plat::widePath(path.filename()))) return true;
  error = L"it is the module \"" + linked + L"\" under another name";
  return false;
}

namespace {

bool isSanitizerRuntime(const std::string& library)
{
  for (const char* prefix : {"libasan.so", "libubsan.so", "libtsan.so", "liblsan.so", "libhwasan.so", "libclang_rt."})
    if (library.rfind(prefix, 0) == 0) return true;
  return false;
}

bool holds(const std::vector<std::string>& names, const std::string& name)
{
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The platform library's own file name and the sanitizer runtimes it links.
struct Instrumentation {
  std::string platform;
  std::vector<std::string> runtimes;
};

const Instrumentation& ownInstrumentation()
{
  static const Instrumentation own = [] {
    Instrumentation i;
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&ownHeader), &info) || !info.dli_fname) return i;
    ModuleFile file{fs::path(info.dli_fname)};
    const auto names = file.dynamicNames();
    i.platform = names.soname.empty() ? fs::path(info.dli_fname).filename().string() : names.soname;
    for (const std::string& library : names.needed)
      if (isSanitizerRuntime(library)) i.runtimes.push_back(library);
    return i;
  }();
  return own;
}

}  // namespace

std::vector<std::string> neededLibraries(const fs::path& path)
{
  return ModuleFile(path).dynamicNames().needed;
}

bool checkInstrumentation(const std::vector<std::string>& needed, std::wstring& error)
{
  const Instrumentation& own = ownInstrumentation();
  for (const std::string& library : needed) {
    if (isSanitizerRuntime(library) && !holds(own.runtimes, library)) {
      error = L"it is built with the sanitizer runtime " + plat::widePath(library) + L", which this host is not";
      return false;
    }
  }
  if (!holds(needed, own.platform)) return true;
  for (const std::string& runtime : own.runtimes) {
    if (!holds(needed, runtime)) {
      error = L"it is built without the sanitizer runtime " + plat::widePath(runtime) + L", which this host is built with";
      return false;
    }
  }
  return true;
}

}  // namespace plat::rxdetail
