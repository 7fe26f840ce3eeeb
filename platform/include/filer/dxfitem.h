#pragma once
#include "db/dbid.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// The value types of DXF group codes. The group code fixes the type.
enum class DxfValueType {
  String,    // 0-9, 100, 102, 105, 300-309, 320-329, 410-419, 430-439, 470-479, 999, 1000-1003, 1005
  Point,     // 10-18, 110-112, 210-219, 1010-1013: x under the code, y under code+10, z under code+20
  Real,      // 20-59, 120-149, 220-239, 460-469, 1014-1059
  Int8,      // 280-289
  Int16,     // 60-79, 170-179, 270-279, 370-389, 400-409, 1060-1070
  Int32,     // 90-99, 420-429, 440-459, 1071
  Int64,     // 160-169
  Bool,      // 290-299, the full integer kept
  Binary,    // 310-319, 1004
  ObjectId,  // 330-369, 390-399, 480, 481, -1, -2
};

DxfValueType dxfValueType(int code);
const char* dxfValueTypeName(DxfValueType type);
// Whether the type holds integers (Int8 ... Int64, Bool), and an integer
// wrapped to the type's width (two's complement; Bool keeps 32 bits).
bool dxfIsIntegerType(DxfValueType type);
std::int64_t dxfWrapInteger(DxfValueType type, std::int64_t v);

// A value of one of the types above, as a writer hands it over.
struct DxfValue {
  DxfValueType type = DxfValueType::String;
  std::wstring string;
  double coords[3] = {0.0, 0.0, 0.0};  // Real: coords[0]; Point: x, y, z
  int dimension = 3;                   // Point: 2 or 3 coordinates
  std::int64_t integer = 0;            // Int8 ... Int64, Bool
  std::vector<std::uint8_t> binary;
  AcDbObjectId id;                     // ObjectId

  static DxfValue ofString(std::wstring text);
  static DxfValue ofReal(double v);
  static DxfValue ofPoint(double x, double y, double z, int dimension);
  static DxfValue ofInteger(DxfValueType type, std::int64_t v);
  static DxfValue ofBinary(std::vector<std::uint8_t> bytes);
  static DxfValue ofId(const AcDbObjectId& id);
};

// One group: a code and a value of the code's type.
struct DxfItem {
  std::int16_t code = 0;
  DxfValue value;
};

// The item of a code holding a value. A value of another type than the
// code's keeps its text: a 32-bit 5 under 40 becomes the real 5.0, a real
// under 70 the integer it starts with. Integers wrap to the code's width
// (two's complement). An id under a code of another type gives its handle's
// text; another value under an id code gives the null id.
DxfItem makeDxfItem(int code, const DxfValue& value);

// Text of values, C locale. Reals have the shortest text that reads back to
// the same double ("1.0", "0.1", "1e+300"); binary is upper-case hex; strings
// are UTF-8. A point's text is its x coordinate; an id's text is its
// filed handle (dxfFiledHandle) in hexadecimal.
std::string dxfRealText(double v);
// dxfRealText's characters at p (room for 32): answers their end.
char* dxfRealChars(char* p, double v);
std::string dxfValueText(const DxfValue& value);
// The handle a DXF file gives an id: its own, 0 for none, for an object the
// drawing lacks and for an erased one (a file holds neither).
std::uint64_t dxfFiledHandle(const AcDbObjectId& id);
// The group lines of an item as ASCII DXF holds them: a point gives its x,
// y (and z) lines under code, code+10 (and code+20).
std::vector<std::pair<int, std::string>> dxfItemLines(const DxfItem& item);

// Parsers of text; false (target unchanged) for text that is not a number or
// not hex. Leading and trailing blanks are ignored.
bool dxfParseReal(std::string_view text, double& v);
bool dxfParseInteger(std::string_view text, std::int64_t& v);
bool dxfParseHex(std::string_view text, std::vector<std::uint8_t>& bytes);
// As dxfParseHex, decoded into the storage bytes has, for readers that keep
// it from value to value; after a refused text the bytes are unspecified.
bool dxfParseHexReusing(std::string_view text, std::vector<std::uint8_t>& bytes);

// The value of a code read from its text line. A point gets its x; its y
// and z come from their own lines. An id code gives a null id: turning a
// handle into an id is the database's part.
DxfValue dxfValueFromText(int code, const std::string& text);

}  // namespace plat
