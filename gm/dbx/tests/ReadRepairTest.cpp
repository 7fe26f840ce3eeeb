// What a level mark lacks when its drawing is read: nothing is added to the
// drawing while the file is read; the emergency chain and the layer of
// damaged marks are made at the drawing load.
#include "LevelMarkTestSupport.h"

#include "io/drawingfile.h"
#include "win/messagebox.h"

namespace {

AcDbObjectId readId(AcDbDatabase* db, const AcDbObjectId& written)
{
  AcDbObjectId id;
  EXPECT_EQ(db->getAcDbObjectId(id, false, written.handle()), Acad::eOk);
  return id;
}

}  // namespace

TEST_F(LevelMarkTest, MarkReadWithoutChainGetsItsEmergencyChainAtTheDrawingLoad)
{
  block(L"KRV_LevelMark_Raw");
  const AcDbObjectId dim = dimStyle(L"LM");
  const AcDbObjectId chainId = chain();
  const AcDbObjectId lonely = mark(chainId, AcGePoint3d(1, 0, 0), dim);
  {
    Open<KRV_CHoehenKote> m(lonely, AcDb::kForWrite);
    m->setKotenKette(AcDbObjectId::kNull);
  }
  // Objects after the mark hold the handles that follow it in the file.
  const AcDbObjectId kept = mark(chainId, AcGePoint3d(2, 0, 0), dim);
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk) << plat::lastIoError().text();

  AcDbDatabase* read = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(read);
  plat::messageSink().scriptAnswer(IDOK);
  ASSERT_EQ(plat::readBinaryDrawing(read, bytes, L"marks.bin"), Acad::eOk) << plat::lastIoError().text();
  const AcDbObjectId markRead = readId(read, lonely);
  {
    Open<KRV_CHoehenKote> m(markRead);
    EXPECT_TRUE(m->getKotenKettenId().isNull());
  }
  EXPECT_FALSE(readId(read, line).isNull());
  EXPECT_FALSE(readId(read, kept).isNull());

  ASSERT_TRUE(plat::sendAppMessage(AcRx::kLoadDwgMsg));
  {
    Open<KRV_CHoehenKote> m(markRead);
    const AcDbObjectId emergency = m->getKotenKettenId();
    ASSERT_TRUE(emergency.isValid());
    EXPECT_NE(emergency, readId(read, chainId));
    EXPECT_EQ(markIds(emergency), std::vector<AcDbObjectId>({markRead}));
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, m->layerId(), AcDb::kForRead), Acad::eOk);
    AcString name;
    layer->getName(name);
    layer->close();
    EXPECT_EQ(name, AcString(L"KRV_DAMAGED_LM"));
  }
  // The drawing so repaired saves and reads back.
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(read, again), Acad::eOk);
  AcDbDatabase* reread = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(reread);
  EXPECT_EQ(plat::readBinaryDrawing(reread, again, L"again.bin"), Acad::eOk) << plat::lastIoError().text();
  plat::sendAppMessage(AcRx::kUnloadDwgMsg);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  for (AcDbDatabase* gone : {read, reread}) {
    plat::fireDatabaseToBeDestroyed(gone);
    delete gone;
  }
}
