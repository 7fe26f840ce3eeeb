// Objects read from a drawing file see the drawing's units while they are
// read: the readers set them from the header before the objects.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbdict.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "win/codepage.h"

#include <vector>

// Keeps the insertion units its drawing had when it was read last.
class KrvIoUnitsProbe : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoUnitsProbe);
  static int seenUnits;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    note(filer->database());
    return AcDbObject::dwgInFields(filer);
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    note(filer->database());
    return AcDbObject::dxfInFields(filer);
  }

private:
  void note(AcDbDatabase* filerDb)
  {
    AcDbDatabase* owner = database() ? database() : filerDb;
    seenUnits = owner ? static_cast<int>(owner->insunits()) : -1;
  }
};
int KrvIoUnitsProbe::seenUnits = -1;

ACRX_DXF_DEFINE_MEMBERS(KrvIoUnitsProbe, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOUNITSPROBE,
                        KrvIoTests)

TEST_F(IoTest, ObjectsAreReadWithTheDrawingsUnitsInPlace)
{
  KrvIoUnitsProbe::rxInit();
  ASSERT_EQ(db->setInsunits(AcDb::kUnitsMeters), Acad::eOk);
  addToNod(new KrvIoUnitsProbe(), L"PROBE");
  for (plat::DrawingFormat format : {plat::DrawingFormat::Dxf, plat::DrawingFormat::Binary}) {
    SCOPED_TRACE(format == plat::DrawingFormat::Dxf ? "DXF" : "binary");
    const std::wstring path =
        plat::fromUtf8(tempPath(format == plat::DrawingFormat::Dxf ? "units.dxf" : "units.krvdwg"));
    ASSERT_EQ(plat::writeDrawingFile(db, path.c_str(), format), Acad::eOk);
    AcDbDatabase read(false);
    ASSERT_NE(read.insunits(), AcDb::kUnitsMeters);
    KrvIoUnitsProbe::seenUnits = -1;
    acdbHostApplicationServices()->setWorkingDatabase(&read);
    const Acad::ErrorStatus es = plat::readDrawingFile(&read, path.c_str());
    acdbHostApplicationServices()->setWorkingDatabase(db);
    ASSERT_EQ(es, Acad::eOk);
    EXPECT_EQ(KrvIoUnitsProbe::seenUnits, static_cast<int>(AcDb::kUnitsMeters));
    EXPECT_EQ(read.insunits(), AcDb::kUnitsMeters);
  }
}
