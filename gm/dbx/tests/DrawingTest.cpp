// Level-mark drawing: the symbol from its block (found by prefix or suffix,
// turned for direction 1, sized by an annotative style), the dot that plots
// never show, the extension line, the text place of a user-defined block,
// and proxy graphics that hold the viewport picture.
#include "LevelMarkTestSupport.h"

#include "db/dbattr.h"
#include "db/dbmtext.h"
#include "db/dbobjcontext.h"
#include "filer/resbuf.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"

#include <cmath>
#include <memory>

namespace {

using Lines = std::vector<std::vector<AcGePoint3d>>;

// Collects the points of the polylines in drawing order and drops other primitives. The order is
// kept so that two recordings can be compared as a whole, as the proxy test does.
Lines polylines(const plat::gi::Recorder& recorder)
{
  Lines lines;
  for (const auto& e : recorder.displayList())
    if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive)) lines.push_back(p->points);
  return lines;
}

// Direction counts: a segment drawn from b to a is not found, nor is one that forms part of a
// longer polyline. Points match within the default AcGe tolerance.
bool hasSegment(const Lines& lines, const AcGePoint3d& a, const AcGePoint3d& b)
{
  for (const auto& l : lines)
    if (l.size() == 2 && l[0].isEqualTo(a) && l[1].isEqualTo(b)) return true;
  return false;
}

// The dot is a polyline whose two points coincide.
bool hasDot(const Lines& lines, const AcGePoint3d& p) { return hasSegment(lines, p, p); }

}  // namespace

// The raw symbol is a stroke of length 1, so the symbol size can be read straight from the
// picture: at size 0.25 the stroke ends 0.25 from the base point. draw() returns the polylines and
// leaves the texts of that same drawing in the texts field, where the next draw() replaces them.
class DrawingTest : public LevelMarkTest {
protected:
  void SetUp() override
  {
    LevelMarkTest::SetUp();
    // The raw symbol: a stroke upwards from the insertion point.
    block(L"KRV_LevelMark_Raw", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0))});
    // The last value gives the symbol size, 0.25 as it stands or 50 * 0.25 = 12.5 under an
    // annotation scale of 1:50.
    dim = dimStyle(L"LM", 0, 3, 0.25);
    chainId = chain();
  }

  AcDbObjectId drawnMark(const AcGePoint3d& ref, const AcGePoint3d& symbol)
  {
    return mark(chainId, ref, dim, &symbol);
  }

  Lines draw(AcDbObjectId id, plat::gi::RecorderOptions options = {})
  {
    // The options come by value, so the caller's plot or render settings stay as they were.
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    Open<KRV_CHoehenKote> m(id);
    // Drawing also computes the symbol size that tests read back from the mark, so a test that
    // needs the size has to draw first.
    recorder.draw(m.p);
    texts.clear();
    for (const auto& e : recorder.displayList())
      if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) texts.push_back(*t);
    return polylines(recorder);
  }

  AcDbObjectId dim;
  AcDbObjectId chainId;
  std::vector<plat::gi::Text> texts;
};

TEST_F(DrawingTest, SymbolStandsAtItsBasePointAndTurnsForDirectionOne)
{
  const AcGePoint3d ref(0, 0, 0), base(10, 5, 0);
  const AcDbObjectId id = drawnMark(ref, base);
  Lines lines = draw(id);
  // The block's stroke scaled by 0.25 and moved to the base point runs from (10, 5) to (10, 5.25).
  EXPECT_TRUE(hasSegment(lines, base, base + AcGeVector3d(0, 0.25, 0)));
  EXPECT_TRUE(hasDot(lines, ref));
  // The stroke of 3 symbol sizes through the base point.
  EXPECT_TRUE(hasSegment(lines, base + AcGeVector3d(-0.375, 0, 0), base + AcGeVector3d(0.375, 0, 0)));
  ASSERT_FALSE(texts.empty());
  {
    Open<KRV_CHoehenKote> m(id, AcDb::kForWrite);
    EXPECT_DOUBLE_EQ(m->symbolSize(), 0.25);
    m->direction(KRV_CHoehenKote::kOben);
  }
  lines = draw(id);
  // Turned about the base point, the stroke now ends at y = 4.75. The next check makes sure the
  // upward stroke is gone and was not merely joined by a second one.
  EXPECT_TRUE(hasSegment(lines, base, base + AcGeVector3d(0, -0.25, 0)));
  EXPECT_FALSE(hasSegment(lines, base, base + AcGeVector3d(0, 0.25, 0)));
  // The text moved to the other side of the symbol.
  Open<KRV_CHoehenKote> m(id);
  EXPECT_LT(m->textBasePoint().y, base.y);
}

// A text place that is not a number draws the symbol and no text, neither
// at its last place nor at the origin.
TEST_F(DrawingTest, AMarkWhoseTextCannotBePlacedDrawsNoText)
{
  const AcGePoint3d ref(0, 0, 0), base(10, 5, 0);
  const AcDbObjectId id = drawnMark(ref, base);
  draw(id);
  // One text beforehand shows that the empty list further down comes from the changed place and
  // not from a mark that had no text to draw.
  ASSERT_EQ(texts.size(), 1u);
  {
    Open<KRV_CHoehenKote> m(id, AcDb::kForWrite);
    // Only x is not a number; one bad coordinate is enough to leave the text out.
    m->textBasePoint(AcGePoint3d(std::nan(""), 0, 0));
  }
  const Lines lines = draw(id);
  EXPECT_TRUE(hasSegment(lines, base, base + AcGeVector3d(0, 0.25, 0)));
  EXPECT_TRUE(texts.empty());
}

TEST_F(DrawingTest, PlotsLeaveOutTheDotAndRenderingTheSymbol)
{
  const AcGePoint3d ref(0, 0, 0), base(10, 5, 0);
  const AcDbObjectId id = drawnMark(ref, base);
  plat::gi::RecorderOptions plot;
  // Plotting and rendering drop opposite parts: a plot keeps the symbol without the dot, a
  // rendering keeps the dot without the symbol. Each half of the test therefore checks both parts.
  plot.plotGeneration = true;
  Lines lines = draw(id, plot);
  EXPECT_FALSE(hasDot(lines, ref));
  EXPECT_TRUE(hasSegment(lines, base, base + AcGeVector3d(0, 0.25, 0)));
  plat::gi::RecorderOptions render;
  render.regenType = kAcGiRenderCommand;
  lines = draw(id, render);
  EXPECT_TRUE(hasDot(lines, ref));
  EXPECT_FALSE(hasSegment(lines, base, base + AcGeVector3d(0, 0.25, 0)));
}

TEST_F(DrawingTest, AnAnnotativeStyleSizesTheSymbolByTheAnnotationScale)
{
  {
    Open<AcDbDimStyleTableRecord> style(dim, AcDb::kForWrite);
    // The style counts as annotative through extended data under the application name
    // AcadAnnotative. The final 0 ends the argument list of acutBuildList and is not a data item.
    resbuf* data = acutBuildList(1001, L"AcadAnnotative", 1000, L"AnnotativeData", 1002, L"{", 1070, 1, 1070, 1,
                                 1002, L"}", 0);
    ASSERT_EQ(style->setXData(data), Acad::eOk);
    // setXData leaves the list with the caller, who has to release it.
    acutRelRb(data);
  }
  AcDbObjectContextCollection* scales =
      db->objectContextManager()->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION));
  std::unique_ptr<AcDbObjectContext> fifty(scales->getContext(AcString(L"1:50")));
  // The scale must be current before the draw, because the symbol size is computed while drawing.
  ASSERT_EQ(db->setCannoscale(static_cast<AcDbAnnotationScale*>(fifty.get())), Acad::eOk);
  const AcGePoint3d base(10, 5, 0);
  const AcDbObjectId id = drawnMark(AcGePoint3d::kOrigin, base);
  Lines lines = draw(id);
  Open<KRV_CHoehenKote> m(id);
  EXPECT_DOUBLE_EQ(m->symbolSize(), 50 * 0.25);
  // The stroke of length 1 is now 12.5 long and ends at y = 17.5.
  EXPECT_TRUE(hasSegment(lines, base, base + AcGeVector3d(0, 12.5, 0)));
  ASSERT_FALSE(texts.empty());
  EXPECT_DOUBLE_EQ(texts[0].style.textSize(), 12.5);
}

TEST_F(DrawingTest, ExtensionLineRunsStraightNearTheVerticalAndKneesFarFromIt)
{
  // Level with the reference point: no extension line, the points at the reference.
  const AcDbObjectId level = drawnMark(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  draw(level);
  {
    Open<KRV_CHoehenKote> m(level);
    EXPECT_TRUE(m->refSideExtensionPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(m->symbolSideExtensionPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  }
  // Right above: one segment from the stroke end to the reference point.
  const AcDbObjectId above = drawnMark(AcGePoint3d(0, 0, 0), AcGePoint3d(0.1, 3, 0));
  Lines lines = draw(above);
  // The stroke is 3 * 0.25 = 0.75 long, half of it on each side of the base point. Its ends lie at
  // x = -0.275 and x = 0.475, and the line starts at the one nearer to the reference point.
  const AcGePoint3d start(0.1 - 0.375, 3, 0);
  EXPECT_TRUE(hasSegment(lines, start, AcGePoint3d(0, 0, 0)));
  {
    Open<KRV_CHoehenKote> m(above);
    EXPECT_TRUE(m->symbolSideExtensionPoint().isEqualTo(start));
    EXPECT_TRUE(m->refSideExtensionPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  }
  // Far to the side: a short stroke of 2 symbol sizes at the reference level.
  const AcDbObjectId far = drawnMark(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 3, 0));
  lines = draw(far);
  // The knee lies 2 * 0.25 = 0.5 from the reference point on the side of the symbol. The stroke
  // end facing the reference point is at x = 3.625.
  const AcGePoint3d knee(0.5, 0, 0), end(4 - 0.375, 3, 0);
  EXPECT_TRUE(hasSegment(lines, knee, AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(hasSegment(lines, end, knee));
  {
    Open<KRV_CHoehenKote> m(far, AcDb::kForWrite);
    m->showFirstExtensionSegment(false);
  }
  lines = draw(far);
  // Only the short stroke at the reference level disappears; the slanting segment still ends at
  // the knee and is not led on to the reference point.
  EXPECT_FALSE(hasSegment(lines, knee, AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(hasSegment(lines, end, knee));
}

TEST_F(DrawingTest, ProxyGraphicsHoldTheViewportPicture)
{
  const AcDbObjectId id = drawnMark(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 3, 0));
  // The viewport picture comes first, as the standard for the proxy picture; the call also fills
  // texts, whose number is compared below.
  const Lines viewport = draw(id);
  plat::gi::RecorderOptions proxy;
  proxy.regenType = kAcGiSaveWorldDrawForProxy;
  proxy.database = db;
  plat::gi::Recorder recorder(proxy);
  Open<KRV_CHoehenKote> m(id);
  recorder.worldDraw().subEntityTraits().setLayer(m->layerId());
  // With the variable at 0 the save must record nothing. The same recorder serves the second save,
  // so the comparison there relies on the list still being empty.
  db->setSaveproxygraphics(0);
  m->saveAs(&recorder.worldDraw(), AcDb::kR13Save);
  EXPECT_TRUE(recorder.displayList().empty());
  db->setSaveproxygraphics(1);
  m->saveAs(&recorder.worldDraw(), AcDb::kR13Save);
  // Exact equality: the same polylines with the same points in the same order.
  EXPECT_EQ(polylines(recorder), viewport);
  int proxyTexts = 0;
  for (const auto& e : recorder.displayList())
    if (std::holds_alternative<plat::gi::Text>(e.primitive)) ++proxyTexts;
  EXPECT_EQ(proxyTexts, static_cast<int>(texts.size()));
  // A false return from worldDraw makes AcGi ask for viewportDraw, so the regular picture is drawn
  // per viewport.
  EXPECT_FALSE(m->worldDraw(&recorder.worldDraw()));
}

TEST_F(DrawingTest, SymbolBlocksAreFoundThroughAnExternalReferencePrefixOrASuffix)
{
  // The mark lives in the drawing of an external reference "XR" attached to db.
  AcDbDatabase xref(true, true);
  const AcDbObjectId host = block(L"XR");
  {
    Open<AcDbBlockTableRecord> record(host, AcDb::kForWrite);
    record->setPathName(L"/drawings/xr.dwg");
  }
  // Ties the drawing to its block record in db, whose name XR is the prefix of the first block
  // below.
  xref.setXrefBlockId(host);
  const AcDbObjectId prefixed = block(L"XR|KRV_LevelMark_Finished", {}, &xref);
  // The ending is matched without regard to case: this name is in lower case, while the drawing's
  // usual name is KRV_LevelMark_Half.
  const AcDbObjectId suffixed = block(L"OLD_krv_levelmark_half", {}, &xref);
  const AcDbObjectId finished = append(new KRV_CHoehenKote(), xref.modelSpaceId(), &xref);
  const AcDbObjectId half = append(new KRV_CHoehenKote(), xref.modelSpaceId(), &xref);
  {
    Open<KRV_CHoehenKote> mk(finished, AcDb::kForWrite);
    mk->kind(KRV_CHoehenKote::kFertig);
    EXPECT_EQ(mk->symbolBlockId(), prefixed);
  }
  {
    Open<KRV_CHoehenKote> mk(half, AcDb::kForWrite);
    mk->kind(KRV_CHoehenKote::kHalbhalb);
    EXPECT_EQ(mk->symbolBlockId(), suffixed);
    // This value selects no block of its own, so the one found for the previous kind stays.
    mk->kind(static_cast<KRV_CHoehenKote::KotenArt>(7));
    EXPECT_EQ(mk->symbolBlockId(), suffixed);  // nothing looked up
  }
  plat::fireDatabaseToBeDestroyed(&xref);
}

TEST_F(DrawingTest, UserDefinedBlocksPlaceTheTextByTheirInsertionPointAttribute)
{
  auto* attribute = new AcDbAttributeDefinition(AcGePoint3d(2, 3, 0), L"", L"KRV_LM_INSERT_POINT", L"");
  attribute->setHorizontalMode(AcDb::kTextLeft);
  block(L"MyBlock", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), attribute});
  const AcGePoint3d base(10, 5, 0);
  const AcDbObjectId id = drawnMark(AcGePoint3d(10, 0, 0), base);
  for (int direction : {0, 1}) {
    {
      Open<KRV_CHoehenKote> m(id, AcDb::kForWrite);
      // The name goes in before the kind, because setting the kind looks up the block and needs
      // the name by then.
      m->userDefinedBlock(L"MyBlock");
      m->kind(KRV_CHoehenKote::kUserDefined);
      m->direction(static_cast<KRV_CHoehenKote::Richtung>(direction));
    }
    draw(id);  // computes the symbol size
    AcDbVoidPtrArray parts;
    {
      Open<KRV_CHoehenKote> m(id);
      // explode hands over new entities that belong to the caller; they are deleted at the end of
      // each pass, after the last use of text, which points to one of them.
      ASSERT_EQ(m->explode(parts), Acad::eOk);
    }
    AcDbMText* text = nullptr;
    for (int i = 0; i < parts.length(); ++i)
      if (auto* t = AcDbMText::cast(static_cast<AcRxObject*>(parts[i]))) text = t;
    ASSERT_NE(text, nullptr);
    const double b = direction == 1 ? -1.0 : 1.0;
    const double th = text->actualHeight();
    // The attribute at (2, 3) is scaled by the symbol size 0.25: x gives 0.5, y gives 0.75 plus
    // another 0.125. Direction 1 negates both offsets, but half the text height is subtracted
    // either way, since the text is attached by its bottom edge in both directions and does not
    // stand upside down.
    EXPECT_TRUE(text->location().isEqualTo(base + AcGeVector3d(b * 0.5, b * 0.875 - th / 2, 0)))
        << direction << " " << text->location().x << " " << text->location().y;
    EXPECT_EQ(text->attachment(), direction == 1 ? AcDbMText::kBottomRight : AcDbMText::kBottomLeft);
    for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);
  }
}

// A binary record files the symbol block, a DXF record does not: a mark
// holding a block its kind does not name draws alike from either copy.
TEST_F(DrawingTest, ASymbolBlockTheKindDoesNotNameIsLookedUpAnewFromEitherFormat)
{
  auto* attribute = new AcDbAttributeDefinition(AcGePoint3d(2, 3, 0), L"", L"KRV_LM_INSERT_POINT", L"");
  // The attribute gives this block a text place of its own, so a copy that still used the half
  // block would show it in textBasePoint as well as in the block id.
  const AcDbObjectId half = block(L"KRV_LevelMark_Half", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), attribute});
  const AcDbObjectId mine = block(L"MyBlock");
  const struct {
    const wchar_t* userBlock;
    AcDbObjectId expected;
  } cases[] = {
      {L"", AcDbObjectId::kNull},  // user-defined without a name: no block
      {L"MyBlock", mine},
  };
  for (const auto& c : cases) {
    const AcDbObjectId id = drawnMark(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 5, 0));
    {
      Open<KRV_CHoehenKote> m(id, AcDb::kForWrite);
      m->kind(KRV_CHoehenKote::kHalbhalb);
      // The mark must really hold the half block before the kind changes, or there would be no
      // earlier block to carry over.
      ASSERT_EQ(m->symbolBlockId(), half);
      m->userDefinedBlock(c.userBlock);
      m->kind(KRV_CHoehenKote::kUserDefined);  // a name found nowhere keeps the half block
    }
    std::string dxf;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
    ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
    std::vector<AcGePoint3d> textPlaces;
    for (const bool fromDxf : {true, false}) {
      // No default contents: the database is filled by the reader.
      AcDbDatabase copy(false);
      // The copy is the working database while it is read and drawn, and db is put back before the
      // copy goes away.
      acdbHostApplicationServices()->setWorkingDatabase(&copy);
      ASSERT_EQ(fromDxf ? plat::readDxf(&copy, dxf, L"marks.dxf") : plat::readBinaryDrawing(&copy, bytes, L"marks.krvdwg"),
                Acad::eOk)
          << plat::toUtf8(plat::lastIoError().text());
      AcDbObjectId read;
      // Handles survive both formats, so the handle of the source mark finds its counterpart, even
      // in the second pass, when db also holds the mark of the first.
      ASSERT_EQ(copy.getAcDbObjectId(read, false, id.handle()), Acad::eOk);
      {
        plat::gi::RecorderOptions options;
        options.database = &copy;
        plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
        Open<KRV_CHoehenKote> m(read);
        ASSERT_NE(m.p, nullptr);
        // Drawing comes before the two readings, as the test is about the block and the text place
        // that a drawn mark ends up with.
        recorder.draw(m.p);
        // Ids of different databases never match, so the handles are compared.
        EXPECT_EQ(m->symbolBlockId().handle(), c.expected.handle()) << fromDxf << " " << plat::toUtf8(c.userBlock);
        textPlaces.push_back(m->textBasePoint());
      }
      acdbHostApplicationServices()->setWorkingDatabase(db);
      plat::fireDatabaseToBeDestroyed(&copy);
    }
    // Index 0 is the DXF copy and 1 the binary one. Both exist here, because a failed ASSERT in
    // the loop would have left the test.
    EXPECT_TRUE(textPlaces[0].isEqualTo(textPlaces[1]))
        << plat::toUtf8(c.userBlock) << ": " << textPlaces[0].y << " | " << textPlaces[1].y;
  }
}
