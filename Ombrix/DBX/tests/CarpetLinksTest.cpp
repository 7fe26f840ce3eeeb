// The links of the carpet module's records take the class they name: a
// steel list's carpet, a KRV_COMBRIX_AreaSpec's finite-element object, a
// carpet area's linked area data and slab object, basic parameters'
// carpets and viewports, a paper-space definition's viewports and the
// carpets its record shows in both formats; the text styles of a steel list and
// of basic parameters and a carpet's roll-symbol block (which DXF does not
// file) in binary.
#include "CarpetTestSupport.h"
#include "LinkFieldTable.h"

#include "KRV_COMBRIX_AreaSpec.h"
#include "KRV_COMBRIX_BasicParameters.h"
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_COMBRIX_SteelList.h"
#include "KRV_CSlabObject.h"

#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "filer/memorydwgfiler.h"

#include <set>
#include <vector>

namespace {

// The last hard pointer a record files: the steel list's text style.
class LastHardPointer : public plat::MemoryDwgFiler {
public:
  // Each hard pointer overwrites the one before it, so once a record is written `last` holds the
  // final one, or the null id if the record filed none. Passing the call on keeps the base filer's
  // stream and status just as they would be without this override.
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override
  {
    last = id;
    return MemoryDwgFiler::writeHardPointerId(id);
  }
  AcDbObjectId last;
};

// Writes the whole record to a throwaway filer and returns the final hard pointer. This gives the
// text style only while the steel list files it after its other hard pointers; one filed later
// would be returned in its place.
AcDbObjectId textStyleOf(AcDbObject& object)
{
  LastHardPointer filer;
  object.dwgOutFields(&filer);
  return filer.last;
}

// Adds a new style record to the drawing's table and returns its id. The checks are EXPECT because
// a gtest ASSERT can't be used in a function that returns a value, so after a failure the code
// runs on. Record and table are closed before the return, which lets later code open them again.
AcDbObjectId textStyle(AcDbDatabase& drawing, const wchar_t* name)
{
  AcDbTextStyleTable* styles = nullptr;
  EXPECT_EQ(drawing.getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  auto* style = new AcDbTextStyleTableRecord();
  style->setName(name);
  AcDbObjectId styleId;
  EXPECT_EQ(styles->add(styleId, style), Acad::eOk);
  style->close();
  styles->close();
  return styleId;
}

// An empty list gives the null id, so a record that lost its links compares as a null link instead
// of reading front() of an empty vector, which is undefined.
AcDbObjectId first(const std::vector<AcDbObjectId>& ids) { return ids.empty() ? AcDbObjectId() : ids.front(); }

// A paper-space definition whose record shows the carpet and which lists
// the viewport, read from the record as the module files it.
KRV_COMBRIX_PaperSpaceDefinition* paperSpaceDefinition(AcDbObjectId carpet, AcDbObjectId viewport)
{
  // The qualified call on a temporary writes just the AcDbObject part of the record. The fields
  // after it are written by hand and must keep the order in which dwgInFields reads them.
  plat::MemoryDwgFiler filer;
  KRV_COMBRIX_PaperSpaceDefinition().AcDbObject::dwgOutFields(&filer);
  filer.writeInt32(1);
  KRV_COMBRIX_PaperSpaceDefinition::Def record;
  record.m_carpetIds.insert(carpet);
  record.dwgOutFields(&filer);
  // This number matches the single viewport pointer written after it.
  filer.writeInt32(1);
  filer.writeSoftPointerId(viewport);
  unsigned char reserved = 0;
  KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(&filer);
  filer.writeInt32(KRV_COMBRIX_PaperSpaceDefinition::ms_dUzurOvede);
  // The filer stands at the end of what was written; without the rewind dwgInFields would find
  // nothing left to read.
  filer.rewind();
  // The raw pointer belongs to the caller until a container of the drawing takes it, as setAt does
  // in the `defined` builder below.
  auto* definition = new KRV_COMBRIX_PaperSpaceDefinition();
  EXPECT_EQ(definition->dwgInFields(&filer), Acad::eOk);
  return definition;
}

}  // namespace

// Each builder lambda puts one record and the objects it links to into the drawing and returns the
// record's id. Each row of the table pairs a builder with a reader that fetches one link from an
// opened object. Several rows share a builder because one record carries several links.
TEST_F(CarpetTest, EveryLinkOfTheCarpetRecordsTakesTheClassItNames)
{
  // The builders use the drawing passed in for tables and paper space, but addToModelSpace always
  // appends to the fixture's `db`, so both must be the same drawing.
  const auto made = [this](AcDbDatabase& drawing) {
    KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet(4.0, 6.0);
    // The carpet goes in first because the steel list is constructed from its id, and an object
    // has an id only once the drawing holds it.
    const AcDbObjectId carpetId = addToModelSpace(carpet);
    carpet->close();
    const AcDbObjectId styleId = textStyle(drawing, L"KRV_LIST");
    auto* list = new KRV_COMBRIX_SteelList(carpetId, AcGeMatrix3d::kIdentity, styleId, 2.5, 1.0, 0.0, 1000.0, 180.0);
    const AcDbObjectId id = addToModelSpace(list);
    list->close();
    return id;
  };
  const auto specified = [this](AcDbDatabase&) {
    auto* spec = new KRV_COMBRIX_AreaSpec(L"C30/37", false);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // A plain line stands in as the finite-element object; it is appended here because the link
    // needs its id.
    spec->setFEObject(addToModelSpace(line));
    line->close();
    const AcDbObjectId id = addToModelSpace(spec);
    spec->close();
    return id;
  };
  // A carpet whose area comes from a KRV_COMBRIX_AreaSpec and lies on a
  // slab object, and whose roll symbol the drawing holds.
  const auto carpeted = [this](AcDbDatabase& drawing) {
    // The block is added before the carpet is made, so the drawing already holds the symbol when
    // any carpet code in this builder runs.
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(drawing.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* symbol = new AcDbBlockTableRecord();
    symbol->setName(L"OMBRIXRollSymbol");
    AcDbObjectId symbolId;
    EXPECT_EQ(blocks->add(symbolId, symbol), Acad::eOk);
    symbol->close();
    blocks->close();
    auto* spec = new KRV_COMBRIX_AreaSpec(L"C30/37", false);
    const AcDbObjectId specId = addToModelSpace(spec);
    spec->close();
    AcDbPolyline outline;
    // Passing numVerts() as the index appends at the end: the index runs 0, 1, 2, 3, so the
    // corners keep their order, and setClosed supplies the side from (0, 6) back to (0, 0).
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 6), AcGePoint2d(0, 6)})
      outline.addVertexAt(outline.numVerts(), p);
    outline.setClosed(true);
    auto* slab = new KRV_CSlabObject(outline, 0.0, 0.25);
    const AcDbObjectId slabId = addToModelSpace(slab);
    slab->close();
    KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet(4.0, 6.0);
    KRV_COMBRIX_Area area(L"C30/37", specId);
    KRV_COMBRIX_Area::Polygon boundary;
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 6), AcGePoint2d(0, 6)})
      boundary.push_back({p, 0.0, 0.0});
    area.setBoundary(boundary);
    carpet->getArea() = area;
    // Set on the carpet's own area after the assignment above. Done earlier, on the area
    // makeCarpet built, the link would be overwritten by that assignment.
    carpet->getArea().setBaseAreaObject(slabId);
    const AcDbObjectId id = addToModelSpace(carpet);
    carpet->close();
    return id;
  };
  const auto parameterized = [this](AcDbDatabase& drawing) {
    KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet(4.0, 6.0);
    const AcDbObjectId carpetId = addToModelSpace(carpet);
    carpet->close();
    auto* viewport = new AcDbViewport();
    AcDbBlockTableRecord* paper = nullptr;
    EXPECT_EQ(acdbOpenObject(paper, drawing.paperSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId viewportId;
    EXPECT_EQ(paper->appendAcDbEntity(viewportId, viewport), Acad::eOk);
    viewport->close();
    paper->close();
    auto* parameters = new KRV_COMBRIX_BasicParameters(AcGeMatrix3d::kIdentity, textStyle(drawing, L"KRV_BASIC"), 2.5,
                                                       0.0, 0.0, 0.0, 0.0);
    // One carpet and one viewport each, so `first` can return no id but the one linked here.
    parameters->setCarpetIds({carpetId});
    parameters->setViewportIds({viewportId});
    const AcDbObjectId id = addToModelSpace(parameters);
    parameters->close();
    return id;
  };
  const auto defined = [this](AcDbDatabase& drawing) {
    KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet(4.0, 6.0);
    const AcDbObjectId carpetId = addToModelSpace(carpet);
    carpet->close();
    AcDbBlockTableRecord* paper = nullptr;
    EXPECT_EQ(acdbOpenObject(paper, drawing.paperSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId viewportId;
    auto* viewport = new AcDbViewport();
    EXPECT_EQ(paper->appendAcDbEntity(viewportId, viewport), Acad::eOk);
    viewport->close();
    paper->close();
    // The definition goes under a key of the named objects dictionary, not into model space like
    // the other records; setAt fills in the id that the builder returns.
    AcDbDictionary* named = nullptr;
    EXPECT_EQ(drawing.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    KRV_COMBRIX_PaperSpaceDefinition* definition = paperSpaceDefinition(carpetId, viewportId);
    EXPECT_EQ(named->setAt(L"KRV_LINKS", definition, id), Acad::eOk);
    definition->close();
    named->close();
    return id;
  };
  // Finds the record named Standard in the given drawing's text style table. The two text-style
  // rows carry it as their fourth member, whereas the roll-symbol row carries a lambda that
  // answers the null id.
  const auto standard = [](AcDbDatabase& d) { return linkfields::recordOf(d.textStyleTableId(), L"Standard"); };
  // cast gives null for an object of another class. The readers test for that and answer the null
  // id, so a record that comes back as something else fails the comparison without a null
  // dereference.
  const auto definition = [](AcDbObject& o) { return KRV_COMBRIX_PaperSpaceDefinition::cast(&o); };
  const auto spec = [](AcDbObject& o) { return KRV_COMBRIX_AreaSpec::cast(&o); };
  const auto carpet = [](AcDbObject& o) { return KRV_COMBRIX_Carpet::cast(&o); };
  const auto parameters = [](AcDbObject& o) { return KRV_COMBRIX_BasicParameters::cast(&o); };
  const auto list = [](AcDbObject& o) { return KRV_COMBRIX_SteelList::cast(&o); };
  // The rows ending in `true` are the two text styles and the roll-symbol block, the links named
  // above as checked in binary.
  const linkfields::Field fields[] = {
      {"a steel list's carpet", made, [&](AcDbObject& o) { return list(o) ? list(o)->carpetId() : AcDbObjectId(); }},
      {"a steel list's text style", made,
       [&](AcDbObject& o) { return list(o) ? textStyleOf(o) : AcDbObjectId(); }, standard, true},
      {"a KRV_COMBRIX_AreaSpec's finite-element object", specified,
       [&](AcDbObject& o) { return spec(o) ? spec(o)->getFEObject() : AcDbObjectId(); }},
      {"a carpet area's linked area data", carpeted,
       [&](AcDbObject& o) { return carpet(o) ? carpet(o)->getArea().areaSpecId() : AcDbObjectId(); }},
      {"a carpet area's slab object", carpeted,
       [&](AcDbObject& o) { return carpet(o) ? carpet(o)->getArea().getBaseAreaObject() : AcDbObjectId(); }},
      {"a carpet's roll-symbol block", carpeted,
       [&](AcDbObject& o) { return carpet(o) ? carpet(o)->getDefinition().rollSymbolBlock() : AcDbObjectId(); },
       [](AcDbDatabase&) { return AcDbObjectId(); }, true},
      {"basic parameters' text style", parameterized,
       [&](AcDbObject& o) { return parameters(o) ? parameters(o)->textStyle() : AcDbObjectId(); }, standard, true},
      {"basic parameters' carpet", parameterized,
       [&](AcDbObject& o) { return parameters(o) ? first(parameters(o)->carpetIds()) : AcDbObjectId(); }},
      {"basic parameters' viewport", parameterized,
       [&](AcDbObject& o) { return parameters(o) ? first(parameters(o)->viewportIds()) : AcDbObjectId(); }},
      {"a paper-space definition's viewport", defined,
       [&](AcDbObject& o) { return definition(o) ? first(definition(o)->viewportIds()) : AcDbObjectId(); }},
      {"a paper-space definition's shown carpet", defined,
       [&](AcDbObject& o) {
         if (!definition(o)) return AcDbObjectId();
         // Held in a local so that empty() and begin() speak of one and the same set.
         const std::set<AcDbObjectId> shown = definition(o)->containedDef().m_carpetIds;
         return shown.empty() ? AcDbObjectId() : *shown.begin();
       }},
  };
  // The factory passes the same constructor arguments as the fixture does for `db`, so each
  // drawing it makes starts with the default contents, model space and text style table included.
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}
