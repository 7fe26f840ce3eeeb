// Pictures of drawings whose values geometry cannot take: parameters and
// pattern bases far out, points at the ends of the doubles, patterns of
// many elements. Each is read from its DXF, drawn and written as cadhost
// writes it: the picture ends, stays small, and holds finite numbers only.
#include "drawingpicture.h"

#include "db/dbdatabase.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

// A DXF of the groups given, one code and value after the other.
std::string dxf(std::initializer_list<const char*> groups)
{
  std::string text;
  for (const char* g : groups)
    text += std::string(g) + "\n";
  return text;
}

std::string entities(const std::string& records)
{
  return dxf({"0", "SECTION", "2", "ENTITIES"}) + records + dxf({"0", "ENDSEC", "0", "EOF"});
}

// A hatch of the 10 x 10 square at `corner`, lines along x one unit apart,
// dashes of 0.5 with gaps of 0.25, from the base `baseX`, `baseY`.
std::string hatch(const char* corner, const char* far, const char* baseX, const char* baseY)
{
  return dxf({"0", "HATCH", "5", "2F", "100", "AcDbEntity", "8", "0", "100", "AcDbHatch", "10", "0", "20", "0", "30",
              "0", "210", "0", "220", "0", "230", "1", "2", "CUSTOM", "70", "0", "71", "0", "91", "1", "92", "3", "72",
              "0", "73", "1", "93", "4", "10", corner, "20", corner, "10", far, "20", corner, "10", far, "20", far,
              "10", corner, "20", far, "97", "0", "75", "1", "76", "1", "52", "0", "41", "1", "77", "0", "78", "1",
              "53", "0", "43", baseX, "44", baseY, "45", "0", "46", "1", "79", "2", "49", "0.5", "49", "-0.25", "98",
              "0"});
}

// Three lines 10,000 long in a linetype of one dash and 1,000 dots.
std::string dottedLines()
{
  std::string table = dxf({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LTYPE", "5", "5", "100",
                           "AcDbSymbolTable", "70", "1", "0", "LTYPE", "5", "30", "100", "AcDbSymbolTableRecord",
                           "100", "AcDbLinetypeTableRecord", "2", "DOTS", "70", "0", "3", "dots", "72", "65", "73",
                           "2001", "40", "11"});
  table += dxf({"49", "1", "74", "0"});
  for (int i = 0; i < 1000; ++i)
    table += dxf({"49", "0", "74", "0", "49", "-0.01", "74", "0"});
  table += dxf({"0", "ENDTAB", "0", "ENDSEC"});
  std::string lines;
  for (const char* y : {"0", "1", "2"})
    lines += dxf({"0", "LINE", "100", "AcDbEntity", "8", "0", "6", "DOTS", "100", "AcDbLine", "10", "0", "20", y, "30",
                  "0", "11", "10000", "21", y, "31", "0"});
  return table + entities(lines);
}

std::string readAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string picture(const std::string& text)
{
  auto db = std::make_unique<AcDbDatabase>(false);
  EXPECT_EQ(plat::readDxf(db.get(), text, L"far"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  char folder[] = "/tmp/farvaluespicture-XXXXXX";
  EXPECT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/picture.svg";
  std::string error, warning;
  EXPECT_TRUE(cadhost::writeDrawingSvg(db.get(), path, "", error, warning)) << error;
  const std::string written = readAll(path);
  std::remove(path.c_str());
  rmdir(folder);
  return written;
}

TEST(FarValuesPicture, LoopsEndNumbersStayFiniteAndPatternsAreCappedByTheirElements)
{
  const char* const ellipse = "ELLIPSE";
  struct Case {
    const char* what;
    std::string drawing;
    const char* viewBox;  // null: not checked
  } cases[] = {
      {"an ellipse ending at 1e308: the same place on it",
       entities(dxf({"0", ellipse, "100", "AcDbEntity", "8", "0", "100", "AcDbEllipse", "10", "0", "20", "0", "30",
                     "0", "11", "10", "21", "0", "31", "0", "40", "0.5", "41", "0", "42", "1e308"})),
       "-10 -5 20 10"},
      {"an ellipse starting at 1e308",
       entities(dxf({"0", ellipse, "100", "AcDbEntity", "8", "0", "100", "AcDbEllipse", "10", "0", "20", "0", "30",
                     "0", "11", "10", "21", "0", "31", "0", "40", "0.5", "41", "1e308", "42", "1"})),
       nullptr},
      {"a hatch of a base far across its lines: the same lines", entities(hatch("0", "10", "0", "1e17")),
       "0 -10 10 9"},
      {"a hatch of a base far along its lines", entities(hatch("0", "10", "1e17", "0")), "0 -10 10 9"},
      {"a hatch of a boundary at 1e17", entities(hatch("1e17", "100000000000000010", "0", "0")), nullptr},
      {"a line from -1e308 to 1e308: left out",
       entities(dxf({"0", "LINE", "100", "AcDbEntity", "8", "0", "100", "AcDbLine", "10", "-1e308", "20", "-1e308",
                     "30", "0", "11", "1e308", "21", "1e308", "31", "0"})),
       "-0.5 -0.5 1 1"},
      {"lines of a pattern of 1,001 elements: continuous", dottedLines(), "0 -2 10000 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string svg = picture(c.drawing);
    ASSERT_FALSE(svg.empty());
    EXPECT_LT(svg.size(), std::size_t(1) << 20);
    EXPECT_EQ(svg.find("inf"), std::string::npos) << svg.substr(0, 400);
    EXPECT_EQ(svg.find("nan"), std::string::npos) << svg.substr(0, 400);
    // No number longer than the doubles hold whole.
    EXPECT_FALSE(std::regex_search(svg, std::regex("[0-9]{22}"))) << svg.substr(0, 400);
    if (c.viewBox != nullptr) {
      EXPECT_NE(svg.find(std::string("viewBox=\"") + c.viewBox + "\""), std::string::npos) << svg.substr(0, 400);
    }
  }
}

}  // namespace
