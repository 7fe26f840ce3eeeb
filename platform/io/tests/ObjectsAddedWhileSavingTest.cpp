// An object whose writer adds objects to its drawing as the drawing is
// saved (a setting it asks for is made on first use): the saved file holds
// them too, with a handle seed that covers them; a drawing that grows on
// every save fails to save, and says why.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbdict.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "win/codepage.h"

#include <filesystem>

// Asks for the drawing's setup while it is filed to a file; the setup is
// a sample object under SETUP in the named-object dictionary, made when
// missing, or (everySave) made anew under another key each time.
class KrvIoSetupAsker : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoSetupAsker);
  static bool everySave;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    if (filer->filerType() == AcDb::kFileFiler)
      askSetup();
    return AcDbObject::dwgOutFields(filer);
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    if (filer->filerType() == AcDb::kFileFiler)
      askSetup();
    return AcDbObject::dxfOutFields(filer);
  }

private:
  void askSetup() const
  {
    static int made = 0;
    AcDbDictionary* nod = nullptr;
    if (database()->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
      return;
    const std::wstring key = everySave ? L"SETUP" + std::to_wstring(++made) : std::wstring(L"SETUP");
    if (!nod->has(key.c_str())) {
      AcDbObjectId id;
      auto* setup = new KrvIoSample();
      if (nod->setAt(key.c_str(), setup, id) == Acad::eOk)
        setup->close();
      else
        delete setup;
    }
    nod->close();
  }
};
bool KrvIoSetupAsker::everySave = false;

ACRX_DXF_DEFINE_MEMBERS(KrvIoSetupAsker, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOSETUPASKER,
                        KrvIoTests)

TEST_F(IoTest, ObjectsAWriterAddsWhileTheDrawingIsSavedAreSavedToo)
{
  KrvIoSetupAsker::rxInit();
  for (plat::DrawingFormat format : {plat::DrawingFormat::Dxf, plat::DrawingFormat::Binary}) {
    SCOPED_TRACE(format == plat::DrawingFormat::Dxf ? "DXF" : "binary");
    AcDbDatabase drawing(true);
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(drawing.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* asker = new KrvIoSetupAsker();
    AcDbObjectId askerId;
    ASSERT_EQ(nod->setAt(L"ASKER", asker, askerId), Acad::eOk);
    asker->close();
    nod->close();

    const std::wstring path =
        plat::fromUtf8(tempPath(format == plat::DrawingFormat::Dxf ? "setup.dxf" : "setup.krvdwg"));
    const AcDbHandle before = drawing.handseed();
    ASSERT_EQ(plat::writeDrawingFile(&drawing, path.c_str(), format), Acad::eOk)
        << plat::toUtf8(plat::lastIoError().text());
    ASSERT_NE(drawing.handseed(), before);  // the setup was made while saving

    AcDbDatabase read(false);
    acdbHostApplicationServices()->setWorkingDatabase(&read);
    ASSERT_EQ(plat::readDrawingFile(&read, path.c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // The binary file keeps the seed; DXF adds the handles of what it makes
    // for other readers (tables, framing records).
    if (format == plat::DrawingFormat::Binary)
      EXPECT_EQ(read.handseed(), drawing.handseed());
    else
      EXPECT_GE(read.handseed().value(), drawing.handseed().value());
    ASSERT_EQ(read.getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbObjectId setup;
    EXPECT_EQ(nod->getAt(L"SETUP", setup), Acad::eOk);
    nod->close();
    KrvIoSample* sample = nullptr;
    ASSERT_EQ(acdbOpenObject(sample, setup, AcDb::kForRead), Acad::eOk);
    sample->close();

    // A writer that adds an object on every save: no file, and the error
    // says why.
    KrvIoSetupAsker::everySave = true;
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    const std::wstring again = path + L".again";
    EXPECT_NE(plat::writeDrawingFile(&drawing, again.c_str(), format), Acad::eOk);
    EXPECT_NE(plat::toUtf8(plat::lastIoError().text()).find("objects were added to the drawing while it was saved"),
              std::string::npos)
        << plat::toUtf8(plat::lastIoError().text());
    EXPECT_FALSE(std::filesystem::exists(plat::toUtf8(again)));
    KrvIoSetupAsker::everySave = false;
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
}
