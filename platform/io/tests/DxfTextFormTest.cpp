#include "io/drawingfile.h"

#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbmtext.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "rx/acutmem.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> textsOf(AcDbDatabase* db)
{
  std::vector<std::wstring> texts;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
    return texts;
  for (const AcDbObjectId& id : space->entityIds()) {
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForRead) == Acad::eOk) {
      texts.emplace_back(text->textStringConst());
      text->close();
    }
  }
  space->close();
  return texts;
}

// The same text with each line ended by CR LF.
std::string withCrLf(const std::string& lf)
{
  std::string crlf;
  for (char c : lf) {
    if (c == '\n')
      crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// What the last read told: its error, or the lines of the records it kept.
std::string told()
{
  std::string all = plat::toUtf8(plat::lastIoError().text());
  for (std::size_t k = 0; k < plat::lastIoError().kept.size(); ++k)
    all += "\n" + plat::toUtf8(plat::lastIoError().keptText(k));
  return all;
}

}  // namespace

// Line ends, a byte-order mark and texts plain, escaped and not ASCII come
// back the same, whichever way the file was written; plain text is told
// eight bytes at a time, so escapes and other bytes stand in each place of
// those eight and past them.
TEST(DxfTextForm, LineEndsMarkAndTextKindsReadTheSame)
{
  const std::vector<std::wstring> texts = {L"Pos. 12 ", L"Bügel ^ 12", L"a^b", L"  ", L"Ø 8/150",
                                           L"1234567^", L"12345678^", L"12345678ü", L"1234567Ø9",
                                           L"12345678", L"0123456789abcdef", L"0123456789abcdef^x",
                                           L"0123456789abcdeü", L"0123456789abcdefg"};
  AcDbDatabase db;
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (const std::wstring& t : texts) {
    auto* text = new AcDbText(AcGePoint3d(1, 2, 0), t.c_str(), AcDbObjectId::kNull, 2.5, 0.0);
    ASSERT_EQ(space->appendAcDbEntity(text), Acad::eOk);
    text->close();
  }
  space->close();
  std::string lf;
  ASSERT_EQ(plat::writeDxf(&db, lf), Acad::eOk);
  const std::string crlf = withCrLf(lf);
  for (const std::string& form : {lf, crlf, "\xEF\xBB\xBF" + crlf}) {
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, form, L"forms.dxf"), Acad::eOk);
    EXPECT_EQ(textsOf(&read), texts);
  }
}

// Values of every length, short and long, and groups far into a long
// record come back as written, with either line end: the groups an entity's
// record was cut into at first are taken again when it is read.
TEST(DxfTextForm, ValuesOfEveryLengthAndFarIntoARecordReadAsWritten)
{
  std::vector<std::wstring> texts;
  for (const std::size_t size : {0, 1, 30, 31, 32, 300, 70000, 5})
    texts.emplace_back(size, static_cast<wchar_t>(L'a' + size % 26));
  AcDbDatabase db;
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  double height = 1.25;
  for (const std::wstring& t : texts) {
    auto* text = new AcDbText(AcGePoint3d(height, 2, 0), t.c_str(), AcDbObjectId::kNull, height, 0.5);
    ASSERT_EQ(space->appendAcDbEntity(text), Acad::eOk);
    text->close();
    height += 1;
  }
  space->close();
  std::string lf;
  ASSERT_EQ(plat::writeDxf(&db, lf), Acad::eOk);
  const std::string crlf = withCrLf(lf);
  for (const std::string& form : {lf, crlf}) {
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, form, L"lengths.dxf"), Acad::eOk);
    EXPECT_EQ(textsOf(&read), texts);
    std::string again;
    ASSERT_EQ(plat::writeDxf(&read, again), Acad::eOk);
    EXPECT_TRUE(again == lf);
  }
}

// Multi-line texts whose contents come in several long pieces of their own
// sizes, between short values, and so many of them that the groups kept as
// first cut grow in the midst of a record: every piece comes back as
// written, with either line end.
TEST(DxfTextForm, LongPiecesOfManyRecordsReadAsWritten)
{
  std::vector<std::wstring> contents;
  const std::size_t sizes[] = {0, 31, 250, 251, 530, 761, 30, 1003};
  for (std::size_t k = 0; k < 3000; ++k) {
    std::wstring c;
    for (std::size_t i = 0; i < sizes[k % 8] + k % 5; ++i)
      c += static_cast<wchar_t>(L'a' + (i * 7 + k) % 26);
    contents.push_back(c);
  }
  AcDbDatabase db;
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (const std::wstring& c : contents) {
    auto* text = new AcDbMText();
    text->setLocation(AcGePoint3d(1, 2, 0));
    text->setContents(c.c_str());
    text->setTextStyle(db.textstyle());
    ASSERT_EQ(space->appendAcDbEntity(text), Acad::eOk);
    text->close();
  }
  space->close();
  std::string lf;
  ASSERT_EQ(plat::writeDxf(&db, lf), Acad::eOk);
  for (const std::string& form : {lf, withCrLf(lf)}) {
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, form, L"pieces.dxf"), Acad::eOk);
    std::vector<std::wstring> got;
    ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (const AcDbObjectId& id : space->entityIds()) {
      AcDbMText* text = nullptr;
      if (acdbOpenObject(text, id, AcDb::kForRead) == Acad::eOk) {
        ACHAR* c = text->contents();
        got.emplace_back(c);
        acutDelBuffer(c);
        text->close();
      }
    }
    space->close();
    EXPECT_TRUE(got == contents);
    std::string again;
    ASSERT_EQ(plat::writeDxf(&read, again), Acad::eOk);
    EXPECT_TRUE(again == lf);
  }
}

// Numbers in every form a file may hold read as the C library reads them,
// to the last bit: short decimals, long ones, exponents, signs, blanks.
TEST(DxfTextForm, NumbersReadToTheLastBit)
{
  const std::vector<std::string> forms = {
      "0.1",    "-2.675",   "123456789012345", "1234567890123456789", "0.30000000000000004", "5.",
      ".5",     "-7.0",     "1e-7",            "2.5E+3",              " 7.25 ",              "+3.5",
      "-.125",  "9007199254740993", "0.000000000000001", "100000000000000.5", "47.11",      "-1"};
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (std::size_t i = 0; i < forms.size(); ++i)
    text += "0\nCIRCLE\n5\n" + std::to_string(100 + i) + "\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n" + forms[i] +
            "\n20\n0\n40\n1\n";
  text += "0\nENDSEC\n0\nEOF\n";
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"numbers.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const std::vector<AcDbObjectId> ids = space->entityIds();
  space->close();
  ASSERT_EQ(ids.size(), forms.size());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE(forms[i]);
    AcDbCircle* circle = nullptr;
    ASSERT_EQ(acdbOpenObject(circle, ids[i], AcDb::kForRead), Acad::eOk);
    const double x = circle->center().x;
    circle->close();
    const double expected = std::strtod(forms[i].c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&x, &expected, sizeof x), 0) << x << " " << expected;
  }
}

// Code lines of every shape, those of the common shape (up to three blanks,
// up to four digits, a CR) and the others, before values of lengths on
// either side of sixteen bytes, read as the plain ones: the same drawing,
// and a fault after them named at its line.
TEST(DxfTextForm, CodeLinesOfEveryShapeReadAsThePlainOnes)
{
  const auto text = [](const std::string& layerCode, const std::string& layer, const std::string& after) {
    // The layer's code on line 9, the group after the point on line 15.
    return "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n5\n20\n" + layerCode + "\n" + layer + "\n10\n1.5\n20\n-2\n" + after +
           "40\n1\n0\nENDSEC\n0\nEOF\n";
  };
  const std::vector<std::string> shapes = {"8",    "  8",     "   8",    "008",   "0008", "   0008", "  8\r",
                                           "8\r", "   0008\r", "    8",  "+8",    " 8 ",  "00008",   "  08\r"};
  const std::vector<std::string> layers = {"Walls", "", "L\r", "Ab", "Walls and slabs 1", "Walls and slabs 12",
                                           std::string(40, 'x')};
  for (const std::string& layer : layers) {
    AcDbDatabase plain(false);
    ASSERT_EQ(plat::readDxf(&plain, text("8", layer, ""), L"plain.dxf"), Acad::eOk)
        << plat::toUtf8(plat::lastIoError().text());
    std::string expected;
    ASSERT_EQ(plat::writeDxf(&plain, expected), Acad::eOk);
    for (const std::string& shape : shapes) {
      SCOPED_TRACE("\"" + shape + "\" \"" + layer + "\"");
      AcDbDatabase read(false);
      ASSERT_EQ(plat::readDxf(&read, text(shape, layer, ""), L"shape.dxf"), Acad::eOk)
          << plat::toUtf8(plat::lastIoError().text());
      std::string written;
      ASSERT_EQ(plat::writeDxf(&read, written), Acad::eOk);
      EXPECT_TRUE(written == expected);
      AcDbDatabase faulty(false);
      // A value of another kind costs its record, told at its line.
      EXPECT_EQ(plat::readDxf(&faulty, text(shape, layer, "30\nabc\n"), L"shape.dxf"), Acad::eOk);
      EXPECT_NE(told().find("line 15: "), std::string::npos) << told();
      EXPECT_NE(told().find("group 30 expects a real"), std::string::npos) << told();
    }
  }
  // Not a code, of any shape: named at its line.
  for (const char* shape : {"1 0", "8a", "  \r", "-", "0x8", "     "}) {
    SCOPED_TRACE(shape);
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readDxf(&read, text(shape, "Walls", ""), L"shape.dxf"), Acad::eDxfReadFailed);
    EXPECT_NE(plat::toUtf8(plat::lastIoError().text()).find("line 9: a group code was expected"), std::string::npos)
        << plat::toUtf8(plat::lastIoError().text());
  }
}

// The groups after an entity's layer, cut in runs of the common shape: a
// comment, a code line of another shape and values of every length, short,
// past sixteen and thirty-two bytes and long, between them read as the plain
// ones, with either line end; a fault after them, in a group or in a
// record's handle, is named at its line.
TEST(DxfTextForm, GroupsPastTheLayerReadAsThePlainOnes)
{
  enum class Fault { None, Real, Handle };
  const auto file = [](const std::string& before, const std::string& codeLine, Fault fault) {
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (std::size_t size = 0; size < 80; ++size)
      text += "0\nTEXT\n" + std::string(size == 0 && fault == Fault::Handle ? "5\nA1\n" : "") +
              "100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n1\n20\n2\n40\n2.5\n" + before + codeLine + "\n" +
              std::string(size, static_cast<char>('a' + size % 26)) + "\n";
    text += "0\nCIRCLE\n" + std::string(fault == Fault::Handle ? "5\nA1\n" : "") +
            "100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n" + before + "10\n" + (fault == Fault::Real ? "abc" : "1") +
            "\n20\n0\n40\n1\n0\nENDSEC\n0\nEOF\n";
    return text;
  };
  // The line (from 1) of the last `part` of text.
  const auto lineOf = [](const std::string& text, const std::string& part) {
    const auto at = static_cast<std::ptrdiff_t>(text.rfind(part));
    return "line " + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1);
  };
  AcDbDatabase plain(false);
  ASSERT_EQ(plat::readDxf(&plain, file("", "1", Fault::None), L"plain.dxf"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  const std::vector<std::wstring> expected = textsOf(&plain);
  ASSERT_EQ(expected.size(), 80u);
  for (const std::string before : {"", "999\nnot read\n", "999\n\n 40\n2.5\n", "    40\n2.5\n"})
    for (const std::string codeLine : {"1", "  1", "001", "1 ", "    1"})
      for (const bool crlf : {false, true}) {
        SCOPED_TRACE("\"" + before + "\" \"" + codeLine + "\"" + (crlf ? " CR LF" : ""));
        const auto form = [crlf](const std::string& text) { return crlf ? withCrLf(text) : text; };
        AcDbDatabase read(false);
        ASSERT_EQ(plat::readDxf(&read, form(file(before, codeLine, Fault::None)), L"runs.dxf"), Acad::eOk)
            << plat::toUtf8(plat::lastIoError().text());
        EXPECT_EQ(textsOf(&read), expected);
        const std::string badReal = form(file(before, codeLine, Fault::Real));
        const std::string badHandle = form(file(before, codeLine, Fault::Handle));
        const std::string lineBreak = crlf ? "\r\n" : "\n";
        // A bad real costs its record, kept and told at its line; a bad
        // handle the drawing.
        AcDbDatabase keptReal(false);
        EXPECT_EQ(plat::readDxf(&keptReal, badReal, L"runs.dxf"), Acad::eOk);
        EXPECT_NE(told().find(lineOf(badReal, "10" + lineBreak + "abc") + ": "), std::string::npos) << told();
        EXPECT_NE(told().find("group 10 expects a real"), std::string::npos) << told();
        AcDbDatabase bad(false);
        EXPECT_EQ(plat::readDxf(&bad, badHandle, L"runs.dxf"), Acad::eDxfReadFailed);
        EXPECT_NE(told().find(lineOf(badHandle, "0" + lineBreak + "CIRCLE") + ": handle "), std::string::npos)
            << told();
      }
}
