// A reinforcement style read with its drawing, from DXF and from the binary
// format: its readers see the drawing's line types and current text style.
#include "RcStyleTestSupport.h"

#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class RcStyleDrawingReadTest : public RcStyleDbTest {
protected:
  // Adds a text style and makes it the current one.
  void makeCurrentTextStyle(const wchar_t* name)
  {
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord();
    record->setName(name);
    AcDbObjectId id;
    ASSERT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    ASSERT_EQ(db->setTextstyle(id), Acad::eOk);
  }

  // The drawing of a binary file saved as DXF where the module's classes
  // were not loaded (the style a proxy), the module's names as they were.
  std::string dxfSavedWithoutTheModule(std::vector<std::uint8_t> bytes)
  {
    const std::pair<const wchar_t*, const wchar_t*> names[] = {{L"KRV_CRcStyle", L"KRV_XRcStyle"},
                                                               {L"KRV_B_VODIVE_RCSTYLE", L"KRV_B_VODIVE_XCSTYLE"}};
    for (const auto& name : names) replaceAll(bytes, utf16(name.first), utf16(name.second));
    AcDbDatabase without(false, true);
    std::string text;
    if (plat::readBinaryDrawing(&without, bytes, L"without.bin") != Acad::eOk ||
        plat::writeDxf(&without, text) != Acad::eOk)
      ADD_FAILURE() << plat::lastIoError().text().c_str();
    for (const auto& name : names) replaceAll(text, plat::toUtf8(name.second), plat::toUtf8(name.first));
    plat::fireDatabaseToBeDestroyed(&without);
    return text;
  }

  static std::vector<std::uint8_t> utf16(const std::wstring& text)
  {
    std::vector<std::uint8_t> out;
    for (wchar_t c : text) {
      out.push_back(static_cast<std::uint8_t>(c & 0xFF));
      out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    }
    return out;
  }

  template <class Seq>
  static void replaceAll(Seq& in, const Seq& from, const Seq& to)
  {
    for (auto at = std::search(in.begin(), in.end(), from.begin(), from.end()); at != in.end();
         at = std::search(at + static_cast<std::ptrdiff_t>(to.size()), in.end(), from.begin(), from.end())) {
      const auto offset = at - in.begin();
      in.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
      in.insert(in.begin() + offset, to.begin(), to.end());
      at = in.begin() + offset;
    }
  }

  static int count(const std::wstring& text, const std::wstring& part)
  {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

}  // namespace

// The style's own DXF record names no table (its DXF reader takes the names
// as they stand); a DXF file carries its binary record where the drawing
// was saved without the module, which the style's DWG reader reads.
TEST_F(RcStyleDrawingReadTest, StyleReadFromEitherFormatSeesTheDrawingsTables)
{
  makeCurrentTextStyle(L"Schrift");
  // Every line entry names a line type the drawing has, but two in a row
  // name one it lacks; the text entries name no text style.
  auto* style = new KRV_CRcStyle();
  for (int i = 0; i < KRV_CRcEnums::kLineCount; ++i) {
    KRV_CStyleLine line;
    line.m_Linetype = i == 3 || i == 4 ? L"STRICHPUNKT" : L"Continuous";
    style->setRcLine(static_cast<KRV_CRcEnums::LineName>(i), line);
  }
  ASSERT_EQ(addStyleDictionary(db, L"STANDARD", style), Acad::eOk);

  std::vector<std::uint8_t> v1, v2;
  ASSERT_EQ(plat::writeBinaryDrawing(db, v1), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, v2, 2), Acad::eOk);
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / ("rcstyle-read-" + std::to_string(::getpid()) + ".krvdwg");
  const std::wstring path = plat::fromUtf8(file.string());
  ASSERT_EQ(plat::writeDrawingFile(db, path.c_str(), plat::DrawingFormat::Binary), Acad::eOk);
  const std::string dxf = dxfSavedWithoutTheModule(v1);
  ASSERT_NE(dxf.find("KrvBinaryRecord"), std::string::npos);

  const char* const sources[] = {"DXF", "binary version 1", "binary version 2", "binary file"};
  for (int source = 0; source < 4; ++source) {
    SCOPED_TRACE(sources[source]);
    plat::messageSink().clear();
    auto* read = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(read);
    const Acad::ErrorStatus es = source == 0   ? plat::readDxf(read, dxf, L"style.dxf")
                                 : source == 1 ? plat::readBinaryDrawing(read, v1, L"style.bin")
                                 : source == 2 ? plat::readBinaryDrawing(read, v2, L"style.bin")
                                               : plat::readDrawingFile(read, path.c_str());
    ASSERT_EQ(es, Acad::eOk) << plat::lastIoError().text().c_str();
    const KRV_CRcStyle* found = get_RcStyleObj(L"STANDARD", read);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getRcLine(KRV_CRcEnums::kLnBar0).m_Linetype, CString(L"Continuous"));
    EXPECT_EQ(found->getRcLine(KRV_CRcEnums::kLnBar1Dashed).m_Linetype, CString(L"ByLayer"));
    EXPECT_EQ(found->getRcLine(KRV_CRcEnums::kLnFrameMarked).m_Linetype, CString(L"ByLayer"));
    EXPECT_EQ(found->getRcText(KRV_CRcEnums::kTx0).m_TextStyle, CString(L"Schrift"));
    const std::wstring said = plat::messageSink().commandLineText();
    EXPECT_EQ(count(said, L"Use 'STRICHPUNKT' instead of Line type 'ByLayer'"), 1) << said;
    EXPECT_EQ(count(said, L"not found"), 1) << said;
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::fireDatabaseToBeDestroyed(read);
    delete read;
  }
  std::filesystem::remove(file);
}

// A DXF record that stops before the style's own subclass data opens as the
// style the class makes: the names of its entries as made, line 23 without
// a size. Its first trip through the binary format takes the names in the
// drawing and gives line 23 its size; the second changes nothing.
TEST_F(RcStyleDrawingReadTest, RecordWithoutItsSubclassDataLeavesTheStyleAsMade)
{
  makeCurrentTextStyle(L"Schrift");
  ASSERT_EQ(addStyleDictionary(db, L"STANDARD", new KRV_CRcStyle()), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  // The record's own part left out, from its marker to the record's end (a
  // marker left out alone, its groups kept, refuses the record).
  const std::string marker = "100\nKRV_CRcStyle\n";
  const std::size_t at = dxf.find(marker);
  ASSERT_NE(at, std::string::npos);
  std::size_t end = at;
  for (bool code = true;; code = !code) {
    const std::size_t next = dxf.find('\n', end);
    ASSERT_NE(next, std::string::npos);
    std::string line = dxf.substr(end, next - end);
    line.erase(0, line.find_first_not_of(" \r"));
    if (code && line.rfind("0", 0) == 0 && line.find_first_not_of("0\r") == std::string::npos) break;
    end = next + 1;
  }
  dxf.erase(at, end - at);

  const KRV_CRcStyle made;
  const auto line = [](const KRV_CRcStyle* style, int i) {
    return style->getRcLine(static_cast<KRV_CRcEnums::LineName>(i));
  };
  const auto text = [](const KRV_CRcStyle* style, int i) {
    return style->getRcText(static_cast<KRV_CRcEnums::TextName>(i));
  };
  AcDbDatabase read(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(&read);
  ASSERT_EQ(plat::readDxf(&read, dxf, L"style.dxf"), Acad::eOk) << plat::lastIoError().text().c_str();
  const KRV_CRcStyle* found = get_RcStyleObj(L"STANDARD", &read);
  ASSERT_NE(found, nullptr);
  for (int i = 0; i < KRV_CRcEnums::kLineCount; ++i)
    EXPECT_EQ(line(found, i).m_Linetype, line(&made, i).m_Linetype) << "line " << i;
  EXPECT_TRUE(krv::reinf::isUnset(line(found, 23).m_Length));
  for (int i = 0; i < KRV_CRcEnums::kTextCount; ++i)
    EXPECT_EQ(text(found, i).m_TextStyle, text(&made, i).m_TextStyle) << "text " << i;

  std::vector<std::uint8_t> saved, first, second;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, saved), Acad::eOk);
  AcDbDatabase once(false, true), twice(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(&once);
  ASSERT_EQ(plat::readBinaryDrawing(&once, saved, L"style.bin"), Acad::eOk);
  const KRV_CRcStyle* resolved = get_RcStyleObj(L"STANDARD", &once);
  ASSERT_NE(resolved, nullptr);
  EXPECT_EQ(line(resolved, 23).m_Length, 0.0);
  EXPECT_EQ(text(resolved, 0).m_TextStyle, CString(L"Schrift"));
  ASSERT_EQ(plat::writeBinaryDrawing(&once, first), Acad::eOk);
  acdbHostApplicationServices()->setWorkingDatabase(&twice);
  ASSERT_EQ(plat::readBinaryDrawing(&twice, first, L"style.bin"), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(&twice, second), Acad::eOk);
  EXPECT_TRUE(first == second) << "the second trip through the binary format changed the style";
  acdbHostApplicationServices()->setWorkingDatabase(db);
  plat::fireDatabaseToBeDestroyed(&twice);
  plat::fireDatabaseToBeDestroyed(&once);
  plat::fireDatabaseToBeDestroyed(&read);
}
