// A class derived from the lightweight polyline, read by a program that does
// not have it: the proxy writes back the groups and items it was read with,
// its vertices as x and y only, in both formats and from one to the other.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbpline.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/gepnt2d.h"
#include "win/codepage.h"

#include <algorithm>

// A polyline with a few fields of its own, among them a 2D point (11/21).
class KrvIoRail : public AcDbPolyline {
public:
  // The two DXF names this class is known by, KrvIoRail and KRV_IORAIL, must stay in step with
  // kNames: rename can only turn a file into another program's if it finds both.
  ACRX_DECLARE_MEMBERS(KrvIoRail);
  std::wstring label = L"rail";
  // Both coordinates are exact in binary, so the first test can search the DXF text for 3.5 and
  // -1.25 without rounding digits.
  AcGePoint2d anchor{3.5, -1.25};
  AcGePoint3d tip{1.0, 2.0, 0.0};

  // The binary items carry no group codes, so their order alone tells them apart: label, anchor,
  // tip after the base class's fields, just as dwgInFields takes them.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbPolyline::dwgOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeString(label.c_str());
    filer->writePoint2d(anchor);
    filer->writePoint3d(tip);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbPolyline::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    AcString text;
    filer->readString(text);
    label = text.kwszPtr();
    filer->readPoint2d(&anchor);
    filer->readPoint3d(&tip);
    return filer->filerStatus();
  }
  // Group 11 is filed as a 2D point and group 12 as a 3D one, so the record holds 11 and 21 for
  // the anchor but 12, 22 and 32 for the tip. A proxy has to keep that difference without knowing
  // the class.
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbPolyline::dxfOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeItem(AcDb::kDxfSubclass, L"KrvIoRail");
    filer->writeString(AcDb::kDxfText, label.c_str());
    filer->writePoint2d(static_cast<AcDb::DxfCode>(11), anchor);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(12), tip);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbPolyline::dxfInFields(filer);
    if (es != Acad::eOk)
      return es;
    if (!filer->atSubclassData(L"KrvIoRail"))
      return filer->setError(Acad::eBadDxfSequence, L"\nError: expected subclass KrvIoRail");
    resbuf rb;
    // The groups are taken strictly in the order dxfOutFields writes them. If 12 came ahead of 11,
    // the second pass would stop with "expected group 11", so a proxy that reorders or drops a
    // group makes the read with the class fail.
    for (int code : {1, 11, 12}) {
      if (filer->readResBuf(&rb) != Acad::eOk || rb.restype != code)
        return filer->setError(Acad::eBadDxfSequence, L"\nError: expected group %d", code);
      if (code == 1)
        label = rb.resval.rstring;
      else if (code == 11)
        anchor.set(rb.resval.rpoint[0], rb.resval.rpoint[1]);
      else
        tip.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    }
    return filer->filerStatus();
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoRail, AcDbPolyline, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0x1, KRV_IORAIL,
                        KrvIoTests)

namespace {

// The other program's names, of the same lengths.
const std::pair<std::string, std::string> kNames[] = {{"KrvIoRail", "KrvIoLost"}, {"KRV_IORAIL", "KRV_IOLOST"}};

// The names must be of equal length: the copy overwrites in place, so a longer one would run over
// the bytes behind it, and equal lengths leave every size and offset in a binary file true. The
// search goes on behind the copied name.
template <class Bytes>
void replaceAll(Bytes& bytes, const Bytes& from, const Bytes& to)
{
  auto at = bytes.begin();
  while ((at = std::search(at, bytes.end(), from.begin(), from.end())) != bytes.end())
    at = std::copy(to.begin(), to.end(), at);
}

// Low byte first, with a zero high byte, which holds for ASCII names only: "Kr" becomes 4B 00 72
// 00.
std::vector<std::uint8_t> utf16(const std::string& text)
{
  std::vector<std::uint8_t> bytes;
  for (char c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

// forward: to the other program's names, or back.
template <class Bytes>
void rename(Bytes& bytes, bool forward)
{
  // The two names differ in letter case and underscore, so neither search finds the other and
  // their order does not matter.
  for (const auto& names : kNames) {
    Bytes from, to;
    if constexpr (std::is_same_v<Bytes, std::string>) {
      from = names.first;
      to = names.second;
    } else {
      from = utf16(names.first);
      to = utf16(names.second);
    }
    if (forward)
      replaceAll(bytes, from, to);
    else
      replaceAll(bytes, to, from);
  }
}

// The lines of the first record of that DXF name, from its "  0" line up to
// the next one.
std::string dxfRecord(const std::string& dxf, const std::string& dxfName)
{
  // The leading "  0" line keeps the search off the CLASSES section, where the same name stands
  // under group 1.
  const std::size_t at = dxf.find("  0\n" + dxfName + "\n");
  if (at == std::string::npos)
    return std::string();
  // The length takes in the line break ahead of the next "  0", so the record ends with a whole
  // line. When no record follows, it runs to the end of the text.
  const std::size_t end = dxf.find("\n  0\n", at + 4);
  return dxf.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

class PolylineProxyTest : public IoTest {
protected:
  void SetUp() override
  {
    IoTest::SetUp();
    KrvIoRail::rxInit();
    auto* rail = new KrvIoRail();
    // Each vertex differs in what it carries: the first has only its point, the second a bulge of
    // 0.25, the third widths of 0.5 and 1.5. A proxy that mixed up the groups of two vertices
    // would show in the record.
    rail->addVertexAt(0, AcGePoint2d(0.0, 0.0));
    rail->addVertexAt(1, AcGePoint2d(10.0, 0.5), 0.25);
    rail->addVertexAt(2, AcGePoint2d(10.0, 7.125), 0.0, 0.5, 1.5);
    rail->setElevation(2.75);
    rail->setClosed(true);
    railId = addToModelSpace(rail);
  }

  // Reads text, which names the other program's class, and checks that the
  // rail is its one proxy entity.
  void readForeign(AcDbDatabase& into, const std::string& text)
  {
    ASSERT_EQ(plat::readDxf(&into, text, L"foreign.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    expectProxy(into);
  }
  void expectProxy(AcDbDatabase& database)
  {
    AcDbObject* object = nullptr;
    AcDbObjectId id;
    // The rail is looked up by the handle it has in db, so this also checks that the handle came
    // through the file.
    ASSERT_EQ(database.getAcDbObjectId(id, false, railId.handle()), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead, false), Acad::eOk);
    auto* proxy = AcDbProxyEntity::cast(object);
    // An EXPECT and not an ASSERT, since an ASSERT would return before the object is closed.
    EXPECT_NE(proxy, nullptr);
    if (proxy != nullptr) {
      EXPECT_STREQ(proxy->originalClassName(), L"KrvIoLost");
    }
    object->close();
  }

  AcDbObjectId railId;
};

TEST_F(PolylineProxyTest, TheProxyWritesItsDxfGroupsBackInBothFormats)
{
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  rename(text, true);
  // Taken from the renamed text, this is the record that every later DXF copy has to match to the
  // letter.
  const std::string record = dxfRecord(text, "KRV_IOLOST");
  // The vertices and the own 2D point have no z group; the 3D point has one.
  ASSERT_NE(record.find(" 10\n10.0\n 20\n0.5\n 40\n0.0\n 41\n0.0\n 42\n0.25\n 10\n"), std::string::npos) << record;
  ASSERT_NE(record.find(" 38\n2.75\n"), std::string::npos) << record;
  ASSERT_NE(record.find(" 11\n3.5\n 21\n-1.25\n 12\n"), std::string::npos) << record;
  ASSERT_NE(record.find(" 22\n2.0\n 32\n0.0\n"), std::string::npos) << record;

  AcDbDatabase foreign(false);
  readForeign(foreign, text);
  std::string dxfToDxf;
  ASSERT_EQ(plat::writeDxf(&foreign, dxfToDxf), Acad::eOk);
  EXPECT_EQ(dxfRecord(dxfToDxf, "KRV_IOLOST"), record);

  // Through the binary format, read there without the class too.
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreign, bytes), Acad::eOk);
  AcDbDatabase viaBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&viaBinary, bytes, L"via.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  expectProxy(viaBinary);
  std::string binaryToDxf;
  ASSERT_EQ(plat::writeDxf(&viaBinary, binaryToDxf), Acad::eOk);
  EXPECT_EQ(dxfRecord(binaryToDxf, "KRV_IOLOST"), record);
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(&viaBinary, again), Acad::eOk);
  // This comparison has to come before bytes is renamed back further down, because rename works in
  // place.
  EXPECT_EQ(again, bytes);

  // With the class, both files give the rail as it was.
  const std::string expected = dumpDatabase(db, DumpKind::Dxf, true);
  rename(dxfToDxf, false);
  AcDbDatabase home(false);
  ASSERT_EQ(plat::readDxf(&home, dxfToDxf, L"home.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(dumpDatabase(&home, DumpKind::Dxf, true, true), expected);
  rename(bytes, false);
  AcDbDatabase homeBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&homeBinary, bytes, L"home.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(dumpDatabase(&homeBinary, DumpKind::Dxf, true, true), expected);
}

TEST_F(PolylineProxyTest, TheProxyOfABinaryRecordWritesItsItemsBack)
{
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  const std::string expected = dumpDatabase(db, DumpKind::Binary);
  rename(bytes, true);
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readBinaryDrawing(&foreign, bytes, L"foreign.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  expectProxy(foreign);
  std::vector<std::uint8_t> binaryToBinary;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreign, binaryToBinary), Acad::eOk);
  // As DXF and back, the record goes along as bytes.
  std::string text;
  ASSERT_EQ(plat::writeDxf(&foreign, text), Acad::eOk);
  AcDbDatabase viaDxf(false);
  readForeign(viaDxf, text);
  std::vector<std::uint8_t> dxfToBinary;
  ASSERT_EQ(plat::writeBinaryDrawing(&viaDxf, dxfToBinary), Acad::eOk);
  // Both copies must give the same dump: the one that stayed binary and the one that went through
  // DXF in between.
  for (std::vector<std::uint8_t>* written : {&binaryToBinary, &dxfToBinary}) {
    rename(*written, false);
    AcDbDatabase home(false);
    ASSERT_EQ(plat::readBinaryDrawing(&home, *written, L"home.krvdwg"), Acad::eOk)
        << plat::toUtf8(plat::lastIoError().text());
    forgetDxfFraming(&home);
    EXPECT_EQ(dumpDatabase(&home, DumpKind::Binary, false, true), expected);
  }
}

}  // namespace
