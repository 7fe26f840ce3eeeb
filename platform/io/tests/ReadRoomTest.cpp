// What the objects of a binary read make is bounded by the file's size: a
// record of a few kilobytes compressed, whose items each make a kilobyte,
// is refused at the item its read had come to once the memory in use passes
// the room (a fixed room and kMostRecordBytesPerFileByte times the file's
// size), whatever the counts its items truly hold, and kept as read: the
// drawing opens, and a save writes the record back, which is refused again
// alike; the same record of fewer items reads.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbdict.h"
#include "db/dbpline.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Files a count and as many equal items; reading makes a kilobyte for each,
// as a tree makes a node for each child it reads.
class KrvIoMakesMuch : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoMakesMuch);
  Adesk::Int32 count = 0;
  std::vector<std::unique_ptr<char[]>> made;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeInt32(count);
    for (Adesk::Int32 i = 0; i < count; ++i)
      filer->writeInt8(1);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    made.clear();
    filer->readInt32(&count);
    for (Adesk::Int32 i = 0; i < count; ++i) {
      Adesk::Int8 item = 0;
      if ((es = filer->readInt8(&item)) != Acad::eOk)
        return es;
      made.emplace_back(new char[1024]());
    }
    return filer->filerStatus();
  }
};

// The same in DXF: a group for each item, each making 24 KB, which a file
// of some 14 bytes a group cannot stand for.
class KrvIoMakesMuchDxf : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoMakesMuchDxf);
  Adesk::Int32 count = 0;
  std::vector<std::unique_ptr<char[]>> made;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeItem(AcDb::kDxfSubclass, L"KrvIoMakesMuchDxf");
    for (Adesk::Int32 i = 0; i < count; ++i)
      filer->writeInt32(AcDb::kDxfInt32, 1);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk)
      return es;
    if (!filer->atSubclassData(L"KrvIoMakesMuchDxf"))
      return filer->setError(Acad::eBadDxfSequence, L"\nError: expected subclass KrvIoMakesMuchDxf");
    made.clear();
    count = 0;
    resbuf rb;
    while (!filer->atEOF() && filer->readItem(&rb) == Acad::eOk && rb.restype == AcDb::kDxfInt32) {
      ++count;
      made.emplace_back(new char[24 << 10]);
    }
    return Acad::eOk;
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoMakesMuchDxf, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KRV_IOMAKESMUCHDXF, KrvIoTests)

ACRX_DXF_DEFINE_MEMBERS(KrvIoMakesMuch, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOMAKESMUCH,
                        KrvIoTests)

TEST_F(IoTest, ARecordMakingMoreThanItsFileMayStandForIsKeptAsReadAtItsPlace)
{
  KrvIoMakesMuch::rxInit();
  // 400,000 items make 400 MB from a file of a few kilobytes; 20,000 make
  // 20 MB, within the fixed room.
  for (const Adesk::Int32 count : {20000, 400000}) {
    SCOPED_TRACE(count);
    std::vector<std::uint8_t> binary;
    AcDbHandle handle;
    {
      AcDbObjectId id;
      AcDbDatabase source(true);
      auto* object = new KrvIoMakesMuch();
      object->count = count;
      AcDbDictionary* nod = nullptr;
      ASSERT_EQ(source.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
      ASSERT_EQ(nod->setAt(L"KRV_MAKES_MUCH", object, id), Acad::eOk);
      handle = id.handle();
      object->close();
      nod->close();
      ASSERT_EQ(plat::writeBinaryDrawing(&source, binary, 3), Acad::eOk);
    }
    const std::uint64_t room = plat::readRoomBytes(plat::DrawingFormat::Binary, binary.size(), 0);
    ASSERT_EQ(room < (std::uint64_t(count) << 10), count == 400000) << binary.size();
    AcDbDatabase read(false);
    const Acad::ErrorStatus es = plat::readBinaryDrawing(&read, binary, L"much.krvdwg");
    if (count == 20000) {
      EXPECT_EQ(es, Acad::eOk) << errorText();
      continue;
    }
    ASSERT_EQ(es, Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
    EXPECT_NE(kept.find("(KrvIoMakesMuch) was not read: its objects take more than the "), std::string::npos) << kept;
    EXPECT_NE(kept.find(" MB of memory a file of its size may make; kept as read"), std::string::npos) << kept;
    EXPECT_NE(plat::toUtf8(plat::lastIoError().kept[0].place).find(" of the record block at byte "), std::string::npos)
        << kept;
    AcDbObjectId readId;
    AcDbObject* proxy = nullptr;
    ASSERT_EQ(read.getAcDbObjectId(readId, false, handle), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(proxy, readId, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(proxy->isAProxy());
    proxy->close();
    std::vector<std::uint8_t> saved;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, saved, 3), Acad::eOk) << errorText();
    AcDbDatabase again(false);
    ASSERT_EQ(plat::readBinaryDrawing(&again, saved, L"much.krvdwg"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    EXPECT_EQ(plat::toUtf8(plat::lastIoError().keptText(0)), kept);
  }
}

// The room of a binary file is a few hundred bytes for each of its own: a
// file of some tens of kilobytes whose one record makes hundreds of
// megabytes is refused, not opened at a peak of gigabytes.
TEST_F(IoTest, TheRoomOfABinaryFileIsAFewHundredTimesItsSize)
{
  KrvIoMakesMuch::rxInit();
  AcDbDatabase source(true);
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(source.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  // Names that do not compress give the file its size.
  std::uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 3000; ++i) {
    std::wstring name = L"KRV_";
    for (int c = 0; c < 24; ++c) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      name += static_cast<wchar_t>(L'A' + state % 26);
    }
    AcDbObjectId id;
    auto* object = new KrvIoMakesMuch();
    ASSERT_EQ(nod->setAt(name.c_str(), object, id), Acad::eOk);
    object->close();
  }
  auto* much = new KrvIoMakesMuch();
  AcDbObjectId muchId;
  ASSERT_EQ(nod->setAt(L"KRV_MAKES_MUCH", much, muchId), Acad::eOk);
  much->count = 1;
  std::vector<std::uint8_t> binary;
  much->close();
  nod->close();
  ASSERT_EQ(plat::writeBinaryDrawing(&source, binary, 3), Acad::eOk);
  // Halfway between the room and 8,192 times the file's size.
  const std::uint64_t room = plat::readRoomBytes(plat::DrawingFormat::Binary, binary.size(), 0);
  const std::uint64_t wide = plat::kFixedReadRoom + 8192 * binary.size();
  ASSERT_GT(wide - room, std::uint64_t(200) << 20) << binary.size();
  ASSERT_EQ(acdbOpenObject(much, muchId, AcDb::kForWrite), Acad::eOk);
  much->count = static_cast<Adesk::Int32>((room + wide) / 2 / 1024);
  much->close();
  ASSERT_EQ(plat::writeBinaryDrawing(&source, binary, 3), Acad::eOk);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, binary, L"much.krvdwg"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
  EXPECT_NE(kept.find("(KrvIoMakesMuch) was not read: its objects take more than the " +
                      std::to_string(plat::readRoomBytes(plat::DrawingFormat::Binary, binary.size(),
                                                         plat::lastUnpackedBytes()) >> 20) +
                      " MB"),
            std::string::npos)
      << kept;
}

// A DXF read has its room too, 1,000 times the file's bytes: a record of
// 16,000 groups making 384 MB from a file of some 230 KB is kept as read,
// and the object after it is read.
TEST_F(IoTest, ADxfRecordMakingMoreThanItsFileMayStandForIsKeptAsRead)
{
  KrvIoMakesMuchDxf::rxInit();
  std::string text;
  AcDbHandle handle, after;
  {
    AcDbDatabase source(true);
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(source.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* much = new KrvIoMakesMuchDxf();
    much->count = 16000;
    ASSERT_EQ(nod->setAt(L"KRV_MAKES_MUCH", much, id), Acad::eOk);
    handle = id.handle();
    much->close();
    auto* little = new KrvIoMakesMuchDxf();
    little->count = 2;
    ASSERT_EQ(nod->setAt(L"KRV_MAKES_LITTLE", little, id), Acad::eOk);
    after = id.handle();
    little->close();
    nod->close();
    ASSERT_EQ(plat::writeDxf(&source, text), Acad::eOk);
  }
  const std::uint64_t room = plat::readRoomBytes(plat::DrawingFormat::Dxf, text.size(), 0);
  ASSERT_LT(room, std::uint64_t(16000) * (24 << 10)) << text.size();
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"much.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
  EXPECT_NE(kept.find("was not read: its objects take more than the " + std::to_string(room >> 20) +
                      " MB of memory a file of its size may make; kept as read"),
            std::string::npos)
      << kept;
  for (const AcDbHandle h : {handle, after}) {
    AcDbObjectId id;
    AcDbObject* object = nullptr;
    ASSERT_EQ(read.getAcDbObjectId(id, false, h), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(object->isAProxy(), h == handle);
    object->close();
  }
}

// A save writes no binary file that its reading refuses: a polyline of
// coincident vertices, whose record compresses to a few kilobytes, makes
// more than a file of that size may stand for (its objects beyond the
// memory room, or its records beyond the bytes the file may unpack to), as
// does a record making a kilobyte for each of its items, which its reading
// would keep as read; each save is refused with the reason its reading
// would give, the old file kept. The same polyline of fewer vertices is
// read again at its save, and saved.
TEST_F(IoTest, ASaveThatItsReadingWouldRefuseIsRefusedWithTheReasonAndTheOldFileKept)
{
  KrvIoMakesMuch::rxInit();
  struct Case {
    int vertices;     // of a polyline, or
    int items;        // of a record making a kilobyte for each
    const char* why;  // what the refusal says; null: saved
  };
  const Case cases[] = {
      {800000, 0, nullptr},
      {1200000, 0, " (AcDbPolyline): its objects take more than the "},
      {3000000, 0, " bytes of records are more than 8192 times the file's "},
      {0, 150000, "(KrvIoMakesMuch) was not read: its objects take more than the "},
  };
  const std::string path = tempPath("saved.krvdwg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertices + c.items);
    AcDbDatabase source(true);
    if (c.vertices != 0) {
      auto* polyline = new AcDbPolyline();
      for (int i = 0; i < c.vertices; ++i)
        polyline->addVertexAt(i, AcGePoint2d(1.0, 2.0));
      AcDbBlockTableRecord* space = nullptr;
      ASSERT_EQ(acdbOpenObject(space, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
      ASSERT_EQ(space->appendAcDbEntity(polyline), Acad::eOk);
      polyline->close();
      space->close();
    } else {
      // Holding what its reader makes, as an object read holds it.
      auto* much = new KrvIoMakesMuch();
      much->count = c.items;
      for (int i = 0; i < c.items; ++i)
        much->made.emplace_back(new char[1024]());
      AcDbDictionary* nod = nullptr;
      AcDbObjectId id;
      ASSERT_EQ(source.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
      ASSERT_EQ(nod->setAt(L"KRV_MAKES_MUCH", much, id), Acad::eOk);
      much->close();
      nod->close();
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "the old file";
    const std::wstring wide = plat::fromUtf8(path);
    const Acad::ErrorStatus es = plat::writeDrawingFile(&source, wide.c_str(), plat::DrawingFormat::Binary);
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.why == nullptr) {
      ASSERT_EQ(es, Acad::eOk) << errorText();
      AcDbDatabase read(false);
      EXPECT_EQ(plat::readDrawingFile(&read, wide.c_str()), Acad::eOk) << errorText();
      EXPECT_TRUE(plat::lastIoError().kept.empty());
      continue;
    }
    EXPECT_NE(es, Acad::eOk);
    const std::string said = errorText();
    EXPECT_NE(said.find("not saved, as its reading would refuse it: "), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    EXPECT_EQ(file, "the old file");
  }
}
