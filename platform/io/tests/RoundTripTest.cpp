/*
 * Saves a drawing in the binary format or as DXF, reads the file into a new database and compares
 * a dump of that database with one of the source; the small drawing is saved a second time, to
 * show that the bytes of the file repeat too. Most of the tests fill the fixture's db with
 * buildSampleDrawing and add to it what they need, while the file helpers work on paths from
 * tempPath. Two tests go around the database: one cuts a file under an open ByteSource, the other
 * lists a file's classes through inspectDrawingFile.
 */
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "../ioimpl.h"

#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <fstream>
#include <random>
#include <unistd.h>
#include <sstream>
#include <iterator>

namespace {

std::wstring wide(const std::string& s)
{
  return plat::fromUtf8(s);
}

// Binary mode keeps the bytes as they are, which the comparisons of whole files rely on. A file
// that cannot be opened gives an empty string, not an error.
std::string slurp(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives the sample object open for read, so the caller has to close it, or null where the
// dictionary or the object does not open. The dictionary is closed before the object is opened.
KrvIoSample* openSample(AcDbDatabase* database, const wchar_t* key)
{
  AcDbDictionary* nod = nullptr;
  if (database->getNamedObjectsDictionary(nod) != Acad::eOk)
    return nullptr;
  AcDbObjectId id;
  nod->getAt(key, id);
  nod->close();
  KrvIoSample* sample = nullptr;
  acdbOpenObject(sample, id, AcDb::kForRead);
  return sample;
}

}  // namespace

TEST_F(IoTest, BinaryRoundTripKeepsEveryObjectAndWritesTheSameFile)
{
  buildSampleDrawing();
  const std::string path = tempPath("drawing.krvdwg");
  ASSERT_EQ(db->saveAs(wide(path).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  // A database that is to be filled from a file is made with false, so that it holds no default
  // drawing of its own.
  AcDbDatabase read(false);
  ASSERT_EQ(read.readDwgFile(wide(path).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(dumpDatabase(&read, DumpKind::Binary), dumpDatabase(db, DumpKind::Binary));
  EXPECT_EQ(read.handseed(), db->handseed());
  EXPECT_EQ(std::wstring(read.originalFileName()), wide(path));

  const std::string again = tempPath("again.krvdwg");
  ASSERT_EQ(read.saveAs(wide(again).c_str()), Acad::eOk);
  // Equal dumps would not show a changed order or layout of the records; equal bytes do.
  EXPECT_EQ(slurp(again), slurp(path));
}

// A binary file is read through a window smaller than the file: records
// cross its edge, and one is larger than the window.
TEST_F(IoTest, ABinaryFileLargerThanTheReadingWindowReadsWhole)
{
  buildSampleDrawing();
  // Coordinates that do not compress, so that the file is large.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  // The compiler chooses the order in which the arguments draw their numbers, so the lines may
  // differ between compilers. Nothing depends on it, as the result is compared with db itself.
  for (int i = 0; i < 16000; ++i)
    addToModelSpace(new AcDbLine(AcGePoint3d(any(random), any(random), 0), AcGePoint3d(any(random), any(random), 0)));
  auto* longOne = new AcDbPolyline();
  for (unsigned i = 0; i < 8000; ++i)
    longOne->addVertexAt(i, AcGePoint2d(any(random), any(random)), 0.25);
  addToModelSpace(longOne);
  const std::string path = tempPath("large.krvdwg");
  ASSERT_EQ(db->saveAs(wide(path).c_str()), Acad::eOk) << errorText();
  // Guards the premise: a small file would pass without crossing a window's edge. The lines alone
  // hold 16000 * 4 doubles, 512000 bytes, and the polyline's points 128000 more, together above
  // the 524288 asked for here.
  ASSERT_GT(slurp(path).size(), 2u * 256 * 1024);
  AcDbDatabase read(false);
  ASSERT_EQ(read.readDwgFile(wide(path).c_str()), Acad::eOk) << errorText();
  EXPECT_EQ(dumpDatabase(&read, DumpKind::Binary), dumpDatabase(db, DumpKind::Binary));
}

// A record of many megabytes that compresses well makes a block that is
// unpacked into room grown as its data gives it, and reads whole.
TEST_F(IoTest, AWellCompressedBlockOfManyMegabytesReadsWhole)
{
  buildSampleDrawing();
  auto* longOne = new AcDbPolyline();
  for (unsigned i = 0; i < 150000; ++i)
    longOne->addVertexAt(i, AcGePoint2d(i % 2, 1.0), 0.5);
  addToModelSpace(longOne);
  const std::string path = tempPath("compressed.krvdwg");
  ASSERT_EQ(db->saveAs(wide(path).c_str()), Acad::eOk) << errorText();
  // Shows that the block did compress: the points alone are 150000 * 16 = 2400000 bytes, more than
  // twice this limit.
  ASSERT_LT(slurp(path).size(), 1024u * 1024);
  AcDbDatabase read(false);
  ASSERT_EQ(read.readDwgFile(wide(path).c_str()), Acad::eOk) << errorText();
  EXPECT_EQ(dumpDatabase(&read, DumpKind::Binary), dumpDatabase(db, DumpKind::Binary));
}

// A file that shrinks while it is read gives an error, not bytes it lacks.
TEST_F(IoTest, AFileCutWhileItIsReadIsReportedNotRead)
{
  const std::string path = tempPath("cut.bin");
  // The stream is a temporary, closed at the end of this statement, so all 614400 bytes are in the
  // file before it is opened below.
  std::ofstream(path, std::ios::binary) << std::string(600 * 1024, 'x');
  plat::io::ByteSource bytes;
  std::wstring why;
  ASSERT_TRUE(bytes.open(wide(path), why)) << plat::toUtf8(why);
  ASSERT_EQ(bytes.size(), 600u * 1024);
  const std::uint8_t* start = bytes.at(0, 16);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start[15], 'x');
  ASSERT_EQ(::truncate(path.c_str(), 300 * 1024), 0);
  // The range is within the 600 KiB the source still counts but past the new end at 300 KiB, so
  // only the reading itself can find that the bytes are gone.
  EXPECT_EQ(bytes.at(400 * 1024, 16), nullptr);
  EXPECT_NE(bytes.why().find(L"changed while it was read"), std::wstring::npos);
  EXPECT_EQ(bytes.at(590 * 1024, 20 * 1024), nullptr);  // beyond its size
  // A request that failed does not spoil the source: bytes before the cut can still be had.
  EXPECT_NE(bytes.at(100 * 1024, 16), nullptr);
}

TEST_F(IoTest, DxfRoundTripKeepsEveryLiveObject)
{
  buildSampleDrawing();
  const std::string path = tempPath("drawing.dxf");
  ASSERT_EQ(db->dxfOut(wide(path).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  const std::string text = slurp(path);
  // Position 0, not merely found: the file has to begin with these groups.
  EXPECT_EQ(text.find("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1027\n"), 0u);
  EXPECT_NE(text.find("$HANDSEED"), std::string::npos);
  // Group 90 holds the proxy flags in decimal, 129 being 0x81, and group 91 the number of
  // instances; 280 and 281 say that the class was no proxy and is no entity.
  EXPECT_NE(text.find("  0\nCLASS\n  1\nKRV_IOSAMPLE\n  2\nKrvIoSample\n  3\nKrvIoTests\n 90\n129\n 91\n3\n280\n0\n281\n0\n"),
            std::string::npos);
  EXPECT_NE(text.find("102\n{ACAD_REACTORS\n"), std::string::npos);
  EXPECT_NE(text.find("102\n{ACAD_XDICTIONARY\n"), std::string::npos);
  EXPECT_NE(text.find("1001\nKRV_APP\n"), std::string::npos);

  AcDbDatabase read(false);
  ASSERT_EQ(read.dxfIn(wide(path).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  const std::string made = dumpDatabase(db, DumpKind::Dxf, true);
  EXPECT_EQ(dumpDatabase(&read, DumpKind::Dxf, true, true), made);

  KrvIoSample* sample = openSample(&read, L"KRV_SAMPLE");
  ASSERT_NE(sample, nullptr);
  // A DXF value ends with its line, so the line break has to be written in another form, and the
  // caret, which introduces that form, as well.
  EXPECT_EQ(sample->text, L"Bügel ^ 12\nzweite Zeile");
  EXPECT_EQ(sample->count, 4000000000u);  // a UInt32 under 40 came back through a real
  EXPECT_EQ(sample->flag, 26);
  EXPECT_EQ(sample->big, -5000000000LL);
  // Compared exactly: a writer with a fixed number of decimals would turn this into 0, and one
  // with too few digits would miss the 0.1 below.
  EXPECT_EQ(sample->point.z, 1e-300);
  EXPECT_EQ(sample->real, 0.1);
  sample->close();

  // Written and read again, nothing changes.
  const std::string again = tempPath("again.dxf");
  ASSERT_EQ(read.dxfOut(wide(again).c_str()), Acad::eOk);
  AcDbDatabase third(false);
  ASSERT_EQ(third.dxfIn(wide(again).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(dumpDatabase(&third, DumpKind::Dxf, true, true), made);
  EXPECT_EQ(slurp(again), text);

  // The binary images agree too (the mesh lists its vertices), but for model
  // space, which listed the erased entity, for the table records (whose
  // DXF leaves out fields the DWG files) and for the handles of the framing
  // the file gave.
  const std::string withFraming = dumpOfLiveObjects(&read);
  forgetDxfFraming(&read);
  EXPECT_EQ(dumpOfLiveObjects(&read), dumpOfLiveObjects(db));
  // The dump taken before the framing was forgotten has to differ, or the comparison above would
  // hold without forgetDxfFraming having done anything.
  EXPECT_NE(withFraming, dumpOfLiveObjects(&read));
}


TEST_F(IoTest, InspectingAFileGivesItsFormatAndClassesWithoutReadingObjects)
{
  buildSampleDrawing();
  const std::string binary = tempPath("drawing.krvdwg");
  const std::string dxf = tempPath("drawing.dxf");
  ASSERT_EQ(db->saveAs(wide(binary).c_str()), Acad::eOk);
  ASSERT_EQ(db->dxfOut(wide(dxf).c_str()), Acad::eOk);
  for (const auto& file : {std::make_pair(binary, plat::DrawingFormat::Binary),
                           std::make_pair(dxf, plat::DrawingFormat::Dxf)}) {
    SCOPED_TRACE(file.first);
    plat::DrawingFileInfo info;
    ASSERT_EQ(plat::inspectDrawingFile(wide(file.first).c_str(), info), Acad::eOk) << errorText();
    EXPECT_EQ(info.format, file.second);
    // Counts the classes met, since one that is absent from the list would skip its checks in the
    // loop unnoticed.
    int found = 0;
    for (const plat::DrawingClass& c : info.classes) {
      if (c.className == L"KrvIoSample") {
        ++found;
        EXPECT_EQ(c.dxfName, L"KRV_IOSAMPLE");
        EXPECT_EQ(c.appName, L"KrvIoTests");
        EXPECT_EQ(c.instances, 3);
        EXPECT_FALSE(c.entity);
        EXPECT_EQ(c.proxyFlags, 0x81);
      }
      if (c.className == L"KrvIoMark") {
        ++found;
        EXPECT_TRUE(c.entity);
        EXPECT_EQ(c.instances, file.second == plat::DrawingFormat::Binary ? 3 : 2);  // DXF leaves the erased one out
      }
    }
    EXPECT_EQ(found, 2);
  }
  std::ofstream(tempPath("cut.dxf")) << "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\n";
  plat::DrawingFileInfo info;
  EXPECT_EQ(plat::inspectDrawingFile(wide(tempPath("cut.dxf")).c_str(), info), Acad::eDxfReadFailed);
  EXPECT_NE(errorText().find("cut.dxf: line 7: the file ends after group code 1"), std::string::npos) << errorText();
}
