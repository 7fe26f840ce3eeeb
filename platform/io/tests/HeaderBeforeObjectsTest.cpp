// Objects read from a drawing file see the drawing's units, symbol tables
// and current records while they are read: the readers read the tables and
// their records and set the header values before the other objects, in
// every format and version.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbdict.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "win/codepage.h"

#include <string>
#include <vector>

namespace {

// What a reader found in its drawing.
struct Seen {
  // No real unit has this value, so a probe that was never read cannot pass for one that found
  // unitless drawings.
  int units = -1;
  bool linetypeByName = false;
  std::wstring textStyle;  // the name of the current one, opened by id
  std::wstring layer;
};

// Gives the name of a table record, or "(none)" if the id cannot be opened, so that a current
// record not yet read shows up as a wrong name in the test.
std::wstring nameOf(AcDbObjectId id)
{
  AcDbSymbolTableRecord* record = nullptr;
  if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk)
    return L"(none)";
  std::wstring name = record->getName();
  record->close();
  return name;
}

}  // namespace

// Notes what its drawing holds when it is read.
class KrvIoReadProbe : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoReadProbe);
  // Shared by the whole class because the reader creates the probe itself; the test has no pointer
  // to that object and looks here afterwards.
  static Seen seen;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    // The drawing is examined before the object's own fields are read, at the earliest moment the
    // object can look.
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
    seen = Seen();
    // While it is being read the object may not belong to a database yet; the filer's database is
    // used then.
    AcDbDatabase* owner = database() ? database() : filerDb;
    if (owner == nullptr)
      return;
    seen.units = static_cast<int>(owner->insunits());
    AcDbLinetypeTable* linetypes = nullptr;
    if (owner->getLinetypeTable(linetypes, AcDb::kForRead) == Acad::eOk) {
      // The linetype is looked up by name, which needs its record in the table, while text style
      // and layer are reached through ids in the header.
      seen.linetypeByName = linetypes->has(L"Strichpunkt");
      linetypes->close();
    }
    seen.textStyle = nameOf(owner->textstyle());
    seen.layer = nameOf(owner->clayer());
  }
};
Seen KrvIoReadProbe::seen;

ACRX_DXF_DEFINE_MEMBERS(KrvIoReadProbe, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOREADPROBE,
                        KrvIoTests)

TEST_F(IoTest, ObjectsAreReadWithTheDrawingsHeaderAndTablesInPlace)
{
  // The class has to be registered before reading, so that the readers can create a probe from its
  // name.
  KrvIoReadProbe::rxInit();
  ASSERT_EQ(db->setInsunits(AcDb::kUnitsMeters), Acad::eOk);
  // The probe comes first in handle order, the records it looks for after it.
  addToNod(new KrvIoReadProbe(), L"PROBE");
  AcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
  auto* linetype = new AcDbLinetypeTableRecord();
  linetype->setName(L"Strichpunkt");
  ASSERT_EQ(linetypes->add(linetype), Acad::eOk);
  linetype->close();
  linetypes->close();
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  auto* style = new AcDbTextStyleTableRecord();
  style->setName(L"Schrift");
  // The current text style is set by id, so the id given out by add() is kept; the layer below is
  // handled the same way.
  AcDbObjectId styleId;
  ASSERT_EQ(styles->add(styleId, style), Acad::eOk);
  style->close();
  styles->close();
  ASSERT_EQ(db->setTextstyle(styleId), Acad::eOk);
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"Bewehrung");
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  layer->close();
  layers->close();
  ASSERT_EQ(db->setClayer(layerId), Acad::eOk);

  std::vector<std::uint8_t> v1, v2;
  // The call without a version gives the bytes listed as version 1 below; the next one asks for
  // version 2.
  ASSERT_EQ(plat::writeBinaryDrawing(db, v1), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, v2, 2), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  const std::wstring file = plat::fromUtf8(tempPath("probe.krvdwg"));
  ASSERT_EQ(plat::writeDrawingFile(db, file.c_str(), plat::DrawingFormat::Binary), Acad::eOk);

  const char* const sources[] = {"DXF", "binary version 1", "binary version 2", "binary file"};
  for (int source = 0; source < 4; ++source) {
    SCOPED_TRACE(sources[source]);
    AcDbDatabase read(false);
    // Reset for each source, so that values noted in an earlier round cannot satisfy the checks of
    // this one.
    KrvIoReadProbe::seen = Seen();
    acdbHostApplicationServices()->setWorkingDatabase(&read);
    const Acad::ErrorStatus es = source == 0   ? plat::readDxf(&read, dxf, L"probe.dxf")
                                 : source == 1 ? plat::readBinaryDrawing(&read, v1, L"probe.bin")
                                 : source == 2 ? plat::readBinaryDrawing(&read, v2, L"probe.bin")
                                               : plat::readDrawingFile(&read, file.c_str());
    // Set back before the assertion, because a failed ASSERT returns and destroys read, which must
    // not be the working database then.
    acdbHostApplicationServices()->setWorkingDatabase(db);
    ASSERT_EQ(es, Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    // This is what the probe saw during reading; the last check of the loop looks at the units of
    // the finished drawing.
    EXPECT_EQ(KrvIoReadProbe::seen.units, static_cast<int>(AcDb::kUnitsMeters));
    EXPECT_TRUE(KrvIoReadProbe::seen.linetypeByName);
    EXPECT_EQ(plat::toUtf8(KrvIoReadProbe::seen.textStyle), "Schrift");
    EXPECT_EQ(plat::toUtf8(KrvIoReadProbe::seen.layer), "Bewehrung");
    EXPECT_EQ(read.insunits(), AcDb::kUnitsMeters);
  }
}
