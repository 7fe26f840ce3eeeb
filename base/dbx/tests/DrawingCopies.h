#pragma once
// A drawing written in the binary format and in DXF and read back from each:
// the two copies a test holds to the same rule. Classes that file no DXF
// groups of their own reach a DXF file as a host without their module
// writes them: as proxies carrying their binary records, which a reader
// with the module reads whole again.
#include "BaseTestSupport.h"

#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace drawingcopies {

enum class Format { kBinary, kDxf };

constexpr Format kFormats[] = {Format::kBinary, Format::kDxf};

inline const char* formatName(Format format) { return format == Format::kBinary ? "binary" : "DXF"; }

// Every place of `from` in the bytes replaced by `to`, of the same length.
template <class Bytes>
void replaceAll(Bytes& bytes, const Bytes& from, const Bytes& to)
{
  for (auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end()); at != bytes.end();
       at = std::search(at + static_cast<std::ptrdiff_t>(from.size()), bytes.end(), from.begin(), from.end()))
    std::copy(to.begin(), to.end(), at);
}

inline std::vector<std::uint8_t> utf16(const std::wstring& text)
{
  std::vector<std::uint8_t> out;
  for (wchar_t c : text) {
    out.push_back(static_cast<std::uint8_t>(c & 0xff));
    out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xff));
  }
  return out;
}

// The DXF of the drawing as a host without the classes' module writes it:
// the binary copy read with the classes' names changed keeps their objects
// as proxies, and its DXF, with the names given back, carries their
// records.
inline std::string dxfKeepingRecords(AcDbDatabase& drawing, std::initializer_list<AcRxClass*> classes)
{
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(plat::writeBinaryDrawing(&drawing, bytes), Acad::eOk);
  std::vector<std::pair<std::wstring, std::wstring>> names;  // the name, the changed name
  for (AcRxClass* cls : classes)
    for (const std::wstring& name : {std::wstring(cls->name()), std::wstring(cls->dxfName())}) {
      std::wstring changed = name;
      changed[0] = changed[0] == L'Q' ? L'J' : L'Q';
      names.emplace_back(name, changed);
      replaceAll(bytes, utf16(name), utf16(changed));
    }
  std::string text;
  {
    TestDatabase proxies(false);
    EXPECT_EQ(plat::readBinaryDrawing(&proxies, bytes, L"proxies.krvdwg"), Acad::eOk);
    EXPECT_EQ(plat::writeDxf(&proxies, text), Acad::eOk);
  }
  for (const auto& [name, changed] : names)
    replaceAll(text, plat::toUtf8(changed), plat::toUtf8(name));
  return text;
}

// The drawing written in the format and read into a database of its own.
// The objects of `records` reach DXF as their binary records.
inline std::unique_ptr<TestDatabase> reopened(AcDbDatabase& drawing, Format format,
                                              std::initializer_list<AcRxClass*> records = {})
{
  auto copy = std::make_unique<TestDatabase>(false);
  if (format == Format::kBinary) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(plat::writeBinaryDrawing(&drawing, bytes), Acad::eOk);
    EXPECT_EQ(plat::readBinaryDrawing(copy.get(), bytes, L"copy.krvdwg"), Acad::eOk)
        << plat::toUtf8(plat::lastIoError().text());
    return copy;
  }
  std::string text;
  if (records.size() != 0) {
    text = dxfKeepingRecords(drawing, records);
    EXPECT_NE(text.find("KrvBinaryRecord"), std::string::npos);
  } else {
    EXPECT_EQ(plat::writeDxf(&drawing, text), Acad::eOk);
  }
  EXPECT_EQ(plat::readDxf(copy.get(), text, L"copy.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  return copy;
}

// The id in a copy of an object of the original drawing.
inline AcDbObjectId idIn(AcDbDatabase& copy, const AcDbObjectId& original)
{
  AcDbObjectId id;
  EXPECT_EQ(copy.getAcDbObjectId(id, false, original.handle()), Acad::eOk);
  return id;
}

}  // namespace drawingcopies
