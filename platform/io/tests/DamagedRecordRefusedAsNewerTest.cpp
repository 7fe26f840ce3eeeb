// A record whose reader gives it up as one of a later version (and erases
// the object, as some readers do for broken references) while its items
// did not read is refused: it is kept as read, named with its place, and
// the proxy kept of it is not erased. A record truly of a later version
// stays a proxy, as it was filed, without a word.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbdict.h"
#include "filer/dwgfiler.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

// Files a version and a value; a record without its value erases the object
// and is refused as newer. `cut` leaves the value out, `newer` files a
// later version.
class KrvIoGivesUp : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoGivesUp);
  bool cut = false;
  bool newer = false;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeInt16(newer ? 2 : 1);
    if (!cut)
      filer->writeInt32(7);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    Adesk::Int16 version = 0;
    filer->readInt16(&version);
    if (version > 1)
      return Acad::eMakeMeProxy;
    Adesk::Int32 value = 0;
    if (filer->readInt32(&value) != Acad::eOk) {
      erase();
      return Acad::eMakeMeProxy;
    }
    return filer->filerStatus();
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoGivesUp, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOGIVESUP,
                        KrvIoTests)

TEST_F(IoTest, ARecordGivenUpAsNewerWhileItsItemsDoNotReadIsKeptAsRefused)
{
  KrvIoGivesUp::rxInit();
  struct Case {
    const char* what;
    bool cut;
    bool newer;
  };
  const Case cases[] = {{"cut after its version", true, false}, {"of a later version", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase source(true);
    auto* object = new KrvIoGivesUp();
    object->cut = c.cut;
    object->newer = c.newer;
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(source.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(nod->setAt(L"KRV_GIVES_UP", object, id), Acad::eOk);
    object->close();
    nod->close();
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&source, binary), Acad::eOk);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, binary, L"givesup.krvdwg"), Acad::eOk) << errorText();
    const plat::IoError& said = plat::lastIoError();
    ASSERT_EQ(said.kept.size(), c.cut ? 1u : 0u);
    if (c.cut) {
      EXPECT_NE(plat::toUtf8(said.keptText(0)).find("(KrvIoGivesUp) was not read: "), std::string::npos)
          << plat::toUtf8(said.keptText(0));
      EXPECT_FALSE(said.kept[0].place.empty());
    }
    AcDbObjectId readId;
    ASSERT_EQ(read.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    EXPECT_FALSE(readId.isErased());
  }
}
