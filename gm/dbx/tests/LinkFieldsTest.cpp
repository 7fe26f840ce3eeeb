// The links of the module's records take the class they name: a level
// mark's symbol block and dimension style (in binary; DXF files both by
// name), a position style's text styles and symbol linetype, a chain's
// marks, a hatch curve's curve and symbols, a position symbol's style.
#include "LevelMarkTestSupport.h"

#include "KRVCPositioningStyle.h"
#include "KRVIhatchCurveReactor.h"
#include "KRV_CPosSymbol.h"

#include "db/dbpline.h"

#include "db/dbdict.h"
#include "db/dbhatch.h"
#include "db/dbsymtb.h"

#include "LinkFieldTable.h"
#include "TableRecordSupport.h"

namespace {

// The getter comes in as a member pointer, so one helper reads either link of a mark. The cast
// gives null for an object of another class, and the caller then gets a null id instead of a call
// through a wrong pointer.
AcDbObjectId markLink(AcDbObject& object, AcDbObjectId (KRV_CHoehenKote::*get)() const)
{
  auto* mark = KRV_CHoehenKote::cast(&object);
  return mark != nullptr ? (mark->*get)() : AcDbObjectId();
}

// Does for position styles what markLink does for level marks: the cast settles the class before
// the getter runs, and an object that is no position style yields a null id.
AcDbObjectId styleLink(AcDbObject& object, AcDbObjectId (KRVCPositioningStyle::*get)() const)
{
  auto* style = KRVCPositioningStyle::cast(&object);
  return style != nullptr ? (style->*get)() : AcDbObjectId();
}

// The object entered in the drawing's named-object dictionary and closed.
AcDbObjectId inNamedObjects(AcDbDatabase& drawing, AcDbObject* object)
{
  AcDbDictionary* nod = nullptr;
  EXPECT_EQ(drawing.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  // setAt makes the object part of the drawing, owned by the dictionary, and fills in its id. The
  // key is fixed, so a second object entered in the same drawing would take the place of the
  // first.
  EXPECT_EQ(nod->setAt(L"KRV_LINKS", object, id), Acad::eOk);
  // The caller keeps only the id. Its pointer must not be used after this call, and further
  // changes need the object opened again.
  object->close();
  nod->close();
  return id;
}

// A new drawing for each field.
AcDbDatabase* newDrawing()
{
  // The first argument fills the drawing with its default tables and records, so that Standard and
  // the model space can be looked up in it. The second leaves it tied to no document.
  auto* drawing = new AcDbDatabase(true, true);
  drawing->setInsunits(AcDb::kUnitsMeters);
  return drawing;
}

}  // namespace

TEST_F(LevelMarkTest, EveryLinkOfAMarksRecordTakesTheClassItNames)
{
  // The drawing passed in is not used here: the fixture's helpers make the chain, the mark, the
  // dimension style and the block.
  const auto made = [this](AcDbDatabase&) {
    const AcDbObjectId c = chain();
    const AcDbObjectId m = mark(c, AcGePoint3d(0, 1, 0), dimStyle(L"KRV_LM"));
    block(L"KRV_SYMBOL");
    KRV_CHoehenKote* opened = nullptr;
    EXPECT_EQ(acdbOpenObject(opened, m, AcDb::kForWrite), Acad::eOk);
    // The mark is given the block by name, so the block is made before this call. The kind is set
    // as well, which makes the mark one with a user-defined symbol.
    opened->userDefinedBlock(L"KRV_SYMBOL");
    opened->kind(KRV_CHoehenKote::kUserDefined);
    opened->close();
    return m;
  };
  // A row holds a label, a maker that returns the id of a closed object, a reader that takes the
  // link from an opened object, and a function giving an id in a drawing: null for the symbol
  // block, the Standard record for the dimension style.
  const linkfields::Field fields[] = {
      {"a level mark's symbol block", made, [](AcDbObject& o) { return markLink(o, &KRV_CHoehenKote::symbolBlockId); },
       [](AcDbDatabase&) { return AcDbObjectId(); }, true, true},
      {"a level mark's dimension style", made,
       [](AcDbObject& o) { return markLink(o, static_cast<AcDbObjectId (KRV_CHoehenKote::*)() const>(&KRV_CHoehenKote::dimStyle)); },
       [](AcDbDatabase& d) { return linkfields::recordOf(d.dimStyleTableId(), L"Standard"); }, true},
  };
  // The function that makes drawings is passed, not one drawing. Both rows run the same maker,
  // which uses fixed names such as KRV_LM and KRV_SYMBOL, and these would meet in a shared
  // drawing.
  linkfields::expectEveryField(fields, db, newDrawing);
}

TEST_F(LevelMarkTest, EveryLinkOfAPositionStyleTakesTheClassItNamesInBothFormats)
{
  const auto made = [](AcDbDatabase& drawing) {
    AcDbTextStyleTable* styles = nullptr;
    EXPECT_EQ(drawing.getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
    // One text style for each link: KRV_POS0 for the label, KRV_POS1 for the sublabel and KRV_POS2
    // for the text line. With a single shared style, links that were swapped would look the same.
    AcDbObjectId text[3];
    for (int i = 0; i < 3; ++i) {
      auto* record = new AcDbTextStyleTableRecord();
      record->setName((L"KRV_POS" + std::to_wstring(i)).c_str());
      // The table owns the record from here on and fills in its id, so the record is closed and
      // not deleted.
      EXPECT_EQ(styles->add(text[i], record), Acad::eOk);
      record->close();
    }
    styles->close();
    // The links are set while the style is still in no drawing. It needs no opening for that, only
    // the ids of the records made before.
    auto* style = new KRVCPositioningStyle();
    style->put_LabelTextStyleId(text[0]);
    style->put_SubLabelTextStyleId(text[1]);
    style->put_TextLineTextStyleId(text[2]);
    AcDbLinetypeTable* linetypes = nullptr;
    EXPECT_EQ(drawing.getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
    auto* linetype = new AcDbLinetypeTableRecord();
    linetype->setName(L"KRV_POSLINE");
    AcDbObjectId linetypeId;
    EXPECT_EQ(linetypes->add(linetypeId, linetype), Acad::eOk);
    linetype->close();
    linetypes->close();
    style->put_SymbolLinetype(linetypeId);
    // This comes last because it closes the style: a link set after it would go through a closed
    // object.
    return inNamedObjects(drawing, style);
  };
  // An id belongs to one drawing, so Standard is looked up in the drawing handed in and not
  // remembered from another.
  const auto standard = [](AcDbDatabase& d) { return linkfields::recordOf(d.textStyleTableId(), L"Standard"); };
  // The text style links go with the Standard text style, the linetype with ByLayer. These rows
  // leave out the closing flags that the level mark's rows set.
  const linkfields::Field fields[] = {
      {"a position style's label text style", made,
       [](AcDbObject& o) { return styleLink(o, &KRVCPositioningStyle::get_LabelTextStyleId); }, standard},
      {"a position style's sublabel text style", made,
       [](AcDbObject& o) { return styleLink(o, &KRVCPositioningStyle::get_SubLabelTextStyleId); }, standard},
      {"a position style's text line text style", made,
       [](AcDbObject& o) { return styleLink(o, &KRVCPositioningStyle::get_TextLineTextStyleId); }, standard},
      {"a position style's symbol linetype", made,
       [](AcDbObject& o) { return styleLink(o, &KRVCPositioningStyle::get_SymbolLinetype); },
       [](AcDbDatabase& d) { return d.byLayerLinetype(); }},
  };
  linkfields::expectEveryField(fields, db, newDrawing);
}

TEST_F(LevelMarkTest, EveryLinkOfAChainAHatchCurveAndAPositionSymbolTakesTheClassItNames)
{
  // The chain lists a mark of another chain, so that erasing the mark
  // leaves the entry.
  const auto chained = [this](AcDbDatabase&) {
    // The chain under test. The mark below is made on a second chain, from another call of
    // chain().
    const AcDbObjectId listing = chain();
    const AcDbObjectId m = mark(chain(), AcGePoint3d(0, 1, 0));
    KRV_CHoehenKotenKette* c = nullptr;
    KRV_CHoehenKote* opened = nullptr;
    EXPECT_EQ(acdbOpenObject(c, listing, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(acdbOpenObject(opened, m, AcDb::kForRead), Acad::eOk);
    // The entry is written in the listing chain, which is why that chain is open for write while
    // the mark is only read.
    c->add(*opened);
    opened->close();
    c->close();
    return listing;
  };
  const auto hatched = [this](AcDbDatabase& drawing) {
    auto* curve = new AcDbPolyline();
    curve->addVertexAt(0, AcGePoint2d(0, 0));
    curve->addVertexAt(1, AcGePoint2d(10, 0));
    // The curve and the symbol line go into the drawing first, since the reactor can name them
    // only by their ids.
    const AcDbObjectId curveId = append(curve);
    const AcDbObjectId symbol = append(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)));
    auto* reactor = new KRVIhatchCurveReactor();
    // A soft pointer names the curve without owning it, so the curve can be erased while the
    // reactor stays.
    reactor->setCurveId(AcDbSoftPointerId(curveId));
    AcDbObjectIdArray symbols;
    symbols.append(symbol);
    // One symbol is enough: firstSymbol below reads the entry at index 0.
    reactor->setSymbIds(symbols);
    AcDbDictionary* dict = nullptr;
    // The reactor is entered in the drawing's dictionary of hatch curves and not, like the
    // position styles, directly among the named objects.
    EXPECT_EQ(acdbOpenObject(dict, krv_getHatchCurveDict(&drawing), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(dict->setAt(L"KRV_LINKS", reactor, id), Acad::eOk);
    reactor->close();
    dict->close();
    return id;
  };
  // The symbol block names a block or the hatch of the row.
  const auto withSymbolBlock = [hatched](bool block) {
    // The inner function outlives this call, so it holds hatched and the flag by value. A
    // reference to the flag would dangle by the time the table runs the maker.
    return [hatched, block](AcDbDatabase& drawing) {
      // The reactor comes back complete but closed, with its curve and symbol set. Only the symbol
      // block link is still to be added.
      const AcDbObjectId id = hatched(drawing);
      AcDbObjectId named;
      if (block) {
        AcDbBlockTable* blocks = nullptr;
        EXPECT_EQ(drawing.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord();
        record->setName(L"KRV_SYMBOL");
        EXPECT_EQ(blocks->add(named, record), Acad::eOk);
        record->close();
        blocks->close();
      } else {
        AcDbBlockTableRecord* space = nullptr;
        // The model space is found by name in the block table of the drawing passed in, and the
        // hatch is appended to it directly.
        EXPECT_EQ(acdbOpenObject(space, linkfields::recordOf(drawing.blockTableId(), ACDB_MODEL_SPACE),
                                 AcDb::kForWrite),
                  Acad::eOk);
        auto* row = new AcDbHatch();
        EXPECT_EQ(space->appendAcDbEntity(named, row), Acad::eOk);
        row->close();
        space->close();
      }
      KRVIhatchCurveReactor* reactor = nullptr;
      EXPECT_EQ(acdbOpenObject(reactor, id, AcDb::kForWrite), Acad::eOk);
      // The same setter takes the id of a block record or of a hatch, so the link has two classes
      // it may name and needs a row for each.
      reactor->setBlkRecId(AcDbSoftPointerId(named));
      reactor->close();
      return id;
    };
  };
  const auto symbolized = [this](AcDbDatabase& drawing) {
    auto* symbol = new KRV_CPosSymbol();
    // The style is entered in the drawing first, because the symbol's link needs its id.
    symbol->put_PosDictId(inNamedObjects(drawing, new KRVCPositioningStyle()));
    return append(symbol);
  };
  const auto firstMark = [](AcDbObject& o) {
    auto* c = KRV_CHoehenKotenKette::cast(&o);
    // An object of another class and a chain with an empty list both give a null id. The test for
    // emptiness must come before the access to entry 0.
    return c != nullptr && !c->getMarkIds().isEmpty() ? AcDbObjectId(c->getMarkIds()[0]) : AcDbObjectId();
  };
  const auto hatch = [](AcDbObject& o) { return KRVIhatchCurveReactor::cast(&o); };
  // The list stays empty when the object is no hatch curve reactor, so that case and a reactor
  // without symbols both end in a null id.
  const auto firstSymbol = [&](AcDbObject& o) {
    AcDbObjectIdArray ids;
    if (hatch(o) != nullptr) hatch(o)->symbIds(ids);
    return ids.isEmpty() ? AcDbObjectId() : ids[0];
  };
  const auto symbolBlock = [&](AcDbObject& o) {
    return hatch(o) ? AcDbObjectId(hatch(o)->blkRecId()) : AcDbObjectId();
  };
  // The two symbol block rows share a reader and differ only in what the link names.
  const linkfields::Field fields[] = {
      {"a chain's mark", chained, firstMark},
      {"a hatch curve's curve", hatched,
       [&](AcDbObject& o) { return hatch(o) ? AcDbObjectId(hatch(o)->curveId()) : AcDbObjectId(); }},
      {"a hatch curve's symbol", hatched, firstSymbol},
      {"a hatch curve's symbol block naming a block", withSymbolBlock(true), symbolBlock},
      {"a hatch curve's symbol block naming a hatch", withSymbolBlock(false), symbolBlock},
      {"a position symbol's style", symbolized,
       [](AcDbObject& o) {
         auto* s = KRV_CPosSymbol::cast(&o);
         return s != nullptr ? s->get_PosDictId() : AcDbObjectId();
       }},
  };
  linkfields::expectEveryField(fields, db, newDrawing);
}

// Entries of other kinds among a chain's marks, before, between and after
// them: once read, in either format, the marks stay listed in their order
// and the other entries are left out by that reading, as a null entry is.
TEST_F(LevelMarkTest, AChainsMarksStayInTheirOrderAroundEntriesOfOtherKinds)
{
  const AcDbObjectId c = chain();
  const AcDbObjectId a = mark(c, AcGePoint3d(0, 1, 0));
  const AcDbObjectId b = mark(c, AcGePoint3d(0, 2, 0));
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  {
    Open<KRV_CHoehenKotenKette> opened(c, AcDb::kForWrite);
    AcArray<AcDbSoftPointerId>& ids = opened->getMarkIds();
    // The list starts as a, b. Inserting at 0 gives dictionary, a, b; inserting at 2 then puts the
    // line between the marks, as a has moved to 1; the append closes the list. The ids are written
    // straight into the array because add takes only an opened mark.
    ids.insertAt(0, db->namedObjectsDictionaryId());
    ids.insertAt(2, line);
    ids.append(db->namedObjectsDictionaryId());
  }
  // The handles of the marks a chain of the drawing lists, in order.
  const auto listed = [](AcDbDatabase& drawing, AcDbObjectId chainId) {
    AcDbObjectId id;
    // Object ids differ from one drawing to the next, but handles survive saving and reading, so
    // the chain is found by its handle. The false asks for no new id where the handle is unknown.
    EXPECT_EQ(drawing.getAcDbObjectId(id, false, chainId.handle()), Acad::eOk);
    std::vector<Adesk::UInt64> handles;
    KRV_CHoehenKotenKette* opened = nullptr;
    // A chain that does not open gives an empty list, which then fails the comparison with the two
    // marks.
    if (acdbOpenObject(opened, id, AcDb::kForRead) != Acad::eOk) return handles;
    for (int i = 0; i < opened->getMarkIds().length(); ++i) handles.push_back(opened->getMarkIds()[i].handle().value());
    opened->close();
    return handles;
  };
  // Handles and not ids, since the lists compared come from other drawings.
  const std::vector<Adesk::UInt64> marks = {a.handle().value(), b.handle().value()};
  for (const drawingcopies::Format format : drawingcopies::kFormats) {
    SCOPED_TRACE(drawingcopies::formatName(format));
    const std::unique_ptr<TestDatabase> copy = linkfields::readBack(*db, format);
    EXPECT_EQ(listed(*copy, c), marks);
    // Each copy is saved and read once more in each format, so a list already reduced to its marks
    // must also come through a second round unchanged.
    for (const drawingcopies::Format again : drawingcopies::kFormats) {
      const std::unique_ptr<TestDatabase> reopened = linkfields::readBack(*copy, again);
      EXPECT_EQ(listed(*reopened, c), marks) << drawingcopies::formatName(again);
    }
  }
}

// A symbol takes its style's text styles and linetype when it is read. Where
// the style names records the file lacks (a handle the DXF file does not
// hold; records the binary file keeps erased), the symbol's copies are
// mended with the style's, so that its first save draws as its second does.
TEST_F(LevelMarkTest, APositionSymbolsCopiesOfItsStylesLinksAreMendedWithThem)
{
  const AcDbObjectId text = krvtest::addTableRecord<AcDbTextStyleTableRecord>(db, &AcDbDatabase::getTextStyleTable, L"KRV_POS");
  const AcDbObjectId linetypeId =
      krvtest::addTableRecord<AcDbLinetypeTableRecord>(db, &AcDbDatabase::getLinetypeTable, L"KRV_POSLINE");
  auto* style = new KRVCPositioningStyle();
  style->put_LabelTextStyleId(text);
  // One text style serves all three links, so that losing a single record breaks the three
  // together.
  style->put_SubLabelTextStyleId(text);
  style->put_TextLineTextStyleId(text);
  style->put_SymbolLinetype(linetypeId);
  const AcDbObjectId styleId = inNamedObjects(*db, style);
  auto* symbol = new KRV_CPosSymbol();
  symbol->put_PosDictId(styleId);
  const AcDbObjectId symbolId = append(symbol);
  // Looks at the symbol's own copies of the links, not at the style's, and compares them with
  // records of the drawing that was read.
  const auto expectMended = [&](TestDatabase& copy) {
    const AcDbObjectId standard = linkfields::recordOf(copy.textStyleTableId(), L"Standard");
    // Without this check a null Standard would equal links that had merely been cleared, and the
    // comparisons below would pass.
    ASSERT_FALSE(standard.isNull());
    Open<KRV_CPosSymbol> read(drawingcopies::idIn(copy, symbolId), AcDb::kForRead);
    ASSERT_NE(read.p, nullptr);
    EXPECT_EQ(read->get_LabelTextStyleId(), standard);
    EXPECT_EQ(read->get_SubLabelTextStyleId(), standard);
    EXPECT_EQ(read->get_TextLineTextStyleId(), standard);
    EXPECT_EQ(read->get_SymbolLinetype(), copy.byLayerLinetype());
  };
  {
    SCOPED_TRACE("DXF");
    // The function passed edits the DXF text between writing and reading. The source drawing keeps
    // its records, which the binary case still needs.
    const std::unique_ptr<TestDatabase> copy = linkfields::readBack(*db, drawingcopies::Format::kDxf, [&](std::string& dxf) {
      // Only the style's record is edited, first its text style handle and then its linetype
      // handle.
      linkfields::renameInRecord(dxf, styleId, linkfields::hexOf(text), linkfields::kAbsentHandle);
      linkfields::renameInRecord(dxf, styleId, linkfields::hexOf(linetypeId), "FFFF1");
    });
    expectMended(*copy);
  }
  // Erasing changes the source drawing itself, so this case has to follow the DXF one.
  for (const AcDbObjectId gone : {text, linetypeId}) {
    AcDbObject* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, gone, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(record->erase(), Acad::eOk);
    record->close();
  }
  SCOPED_TRACE("binary");
  // The copy is a temporary that lives until the end of the whole statement, so it is still there
  // while expectMended reads it.
  expectMended(*linkfields::readBack(*db, drawingcopies::Format::kBinary));
}
