/*
 * Tells from a drawing's first bytes whether it is binary or DXF, then collects the application
 * names of its class table without reading any object. drawingClassApplications opens the file,
 * compares the magic, rewinds and hands the stream to one of two scanners, which add names through
 * addOnce. Both scanners stop without an error at data they cannot read and keep the names
 * gathered until then, so the result is still true.
 */
#include "drawingclasses.h"

#include "filer/itemstream.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace cadhost {

namespace {

void addOnce(std::vector<std::wstring>& apps, const std::wstring& app)
{
  if (!app.empty() && std::find(apps.begin(), apps.end(), app) == apps.end())
    apps.push_back(app);
}

std::string trimmed(std::string s)
{
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.back()))
    s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blank(s[i]))
    ++i;
  return s.substr(i);
}

// The group pairs of the DXF file up to the end of its CLASSES section (or
// the first section after it): group 3 of each CLASS is its application.
void dxfApplications(std::istream& in, std::vector<std::wstring>& apps)
{
  std::string codeLine, value;
  bool sectionName = false, inClasses = false, inClass = false;
  // A pair is two lines, code then value; a code whose value line is missing ends the scan.
  while (std::getline(in, codeLine) && std::getline(in, value)) {
    const std::string code = trimmed(codeLine);
    value = trimmed(value);
    if (code == "0") {
      if (inClasses && value == "ENDSEC")
        return;
      sectionName = value == "SECTION";
      // Any group 0 other than a CLASS within the section clears this, so a group 3 outside a
      // class record is ignored.
      inClass = inClasses && value == "CLASS";
    } else if (code == "2" && sectionName) {
      sectionName = false;
      if (value == "CLASSES")
        inClasses = true;
      else if (value != "HEADER")
        return;  // the class table comes before every other section
    } else if (code == "3" && inClass) {
      addOnce(apps, plat::fromUtf8(value));
    }
  }
}

// Puts the value together with the lowest byte first, whatever the machine's own order: bytes 1,
// 2, 0, 0 give 1 + 2 * 256 = 513.
bool readUInt32(std::istream& in, std::uint32_t& v)
{
  unsigned char b[4];
  if (!in.read(reinterpret_cast<char*>(b), 4))
    return false;
  v = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
  return true;
}

// The class record after the magic, the format version and the header
// record: per class its C++ name, DXF name, application and four more items.
void binaryApplications(std::istream& in, std::vector<std::wstring>& apps)
{
  std::uint32_t version = 0, headerSize = 0, classSize = 0;
  if (!in.seekg(sizeof plat::kBinaryDrawingMagic) || !readUInt32(in, version) || !readUInt32(in, headerSize) ||
      !in.seekg(headerSize, std::ios::cur) || !readUInt32(in, classSize))
    return;
  std::vector<std::uint8_t> bytes;
  // Never trust the size beyond what the file holds.
  const std::streampos here = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff left = in.tellg() - here;
  // Checked before the resize: a damaged size of 4000000000 with 100 bytes left returns here
  // instead of asking for that much memory.
  if (left < 0 || classSize > static_cast<std::uint64_t>(left))
    return;
  in.seekg(here);
  bytes.resize(classSize);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), classSize))
    return;
  plat::ItemStream items(std::move(bytes));
  std::int32_t count = 0;
  if (items.getInt32(count) != plat::ItemError::None)
    return;
  for (std::int32_t i = 0; i < count; ++i) {
    std::wstring className, dxfName, app;
    if (items.getString(className) != plat::ItemError::None || items.getString(dxfName) != plat::ItemError::None ||
        items.getString(app) != plat::ItemError::None)
      return;
    addOnce(apps, app);
    // These four are not used, but must be read to bring the stream to the next class's name.
    std::int32_t flags = 0, instances = 0;
    bool entity = false, wasProxy = false;
    if (items.getInt32(flags) != plat::ItemError::None || items.getInt32(instances) != plat::ItemError::None ||
        items.getBool(entity) != plat::ItemError::None || items.getBool(wasProxy) != plat::ItemError::None)
      return;
  }
}

}  // namespace

bool drawingClassApplications(const std::string& path, HostDocument::Format& format,
                              std::vector<std::wstring>& applications, std::string& error)
{
  std::error_code ec;
  // A path that does not exist passes this test, so that the open below fails and gives the
  // system's reason.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    error = path + ": not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the file: " + std::strerror(errno);
    return false;
  }
  char head[sizeof plat::kBinaryDrawingMagic] = {};
  in.read(head, sizeof head);
  const bool binary = in.gcount() == sizeof head && std::memcmp(head, plat::kBinaryDrawingMagic, sizeof head) == 0;
  // A file shorter than the magic leaves the stream in a failed state, in which the seek would
  // fail too. Such a file is scanned as DXF.
  in.clear();
  in.seekg(0);
  applications.clear();
  format = binary ? HostDocument::Format::Binary : HostDocument::Format::Dxf;
  if (binary)
    binaryApplications(in, applications);
  else
    dxfApplications(in, applications);
  return true;
}

}  // namespace cadhost
