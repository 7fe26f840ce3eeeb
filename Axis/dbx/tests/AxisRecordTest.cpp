// The axis record in DWG and DXF: round trips of straight and arc axes,
// the older versions with their defaults, the refusal of newer ones, the
// colour that id-translation and wblock filers carry, member axes filed
// inline, and the accessors' grid rules.
#include "AxisTestSupport.h"

#include "DxfRecordDamage.h"

#include "filer/itemstream.h"

#include <cmath>

namespace {

// An axis with every field away from its default.
void fill(KRV_CAxis& axis)
{
  axis.setStartPoint(AcGePoint3d(1, 2, 3));
  axis.setEndPoint(AcGePoint3d(11, 2, 3));
  axis.setCenterPoint(AcGePoint3d(4, 5, 6));
  axis.setRadius(7.5);
  axis.setStartAng(0.25);
  axis.setEndAng(2.5);
  axis.setPosNumber(L"B12");
  // The vector has length 1 (0.36 + 0.64) and points upwards, so it is stored as given. A normal
  // straight down would be turned over and not come back as set.
  axis.setNormal(AcGeVector3d(0.6, 0, 0.8));
  axis.setDTHmm(3.5);
  axis.setTextColorIndex(4);
  axis.setSymbolType(0);
  axis.setAngleZero(1);
  axis.setbCircleSize(1);
  axis.setCaptionStart(0);
  axis.setCaptionEnd(1);
  axis.setColorIndex(3);
}

// Compares without any tolerance: a record must bring back each number exactly. The normal is
// taken as stored.
void expectSame(const KRV_CAxis& a, const KRV_CAxis& b)
{
  EXPECT_EQ(a.axisType(), b.axisType());
  EXPECT_EQ(a.startPoint(), b.startPoint());
  EXPECT_EQ(a.endPoint(), b.endPoint());
  EXPECT_EQ(a.centerPoint(), b.centerPoint());
  EXPECT_EQ(a.radius(), b.radius());
  EXPECT_EQ(a.startAng(), b.startAng());
  EXPECT_EQ(a.endAng(), b.endAng());
  EXPECT_EQ(a.posNumber(), b.posNumber());
  EXPECT_EQ(a.storedNormal(), b.storedNormal());
  EXPECT_EQ(a.dTHmm(), b.dTHmm());
  EXPECT_EQ(a.textStyleId(), b.textStyleId());
  EXPECT_EQ(a.textColorIndex(), b.textColorIndex());
  EXPECT_EQ(a.symbolType(), b.symbolType());
  EXPECT_EQ(a.angleZero(), b.angleZero());
  EXPECT_EQ(a.bCircleSize(), b.bCircleSize());
  EXPECT_EQ(a.captionStart(), b.captionStart());
  EXPECT_EQ(a.captionEnd(), b.captionEnd());
  EXPECT_EQ(a.colorIndex(), b.colorIndex());
}

// A DWG record of an older (or newer) version as that version wrote it:
// arc fields from 102 on, flags and end marker from 2 on.
void writeOldRecord(const KRV_CAxis& host, Adesk::UInt16 version, plat::MemoryDwgFiler& filer,
                    Adesk::Int16 axisType = 1)
{
  // The entity's own part comes first, written by the base class alone. The qualified call keeps
  // the axis from adding a record of the current version.
  ASSERT_EQ(host.AcDbEntity::dwgOutFields(&filer), Acad::eOk);
  // The version decides what follows: 1 has neither arc fields nor flags, 50 has the flags and the
  // marker, 102 has everything. The order of the calls must be the one in which the axis reads.
  filer.writeUInt16(version);
  filer.writePoint3d(AcGePoint3d(1, 1, 0));
  filer.writePoint3d(AcGePoint3d(9, 1, 0));
  filer.writeVector3d(AcGeVector3d::kZAxis);
  filer.writeDouble(2.5);
  filer.writeString(L"7");
  filer.writeHardPointerId(AcDbHardPointerId());
  filer.writeUInt16(2);
  filer.writeUInt16(1);
  if (version >= 102) {
    filer.writeInt16(axisType);
    filer.writeDouble(5.0);
    filer.writeDouble(0.5);
    filer.writeDouble(1.5);
    filer.writePoint3d(AcGePoint3d(2, 2, 0));
  }
  if (version >= 2) {
    // The one 0 among the four flags is read back as the start caption. Together with the end
    // caption of 1 it is the reverse of the defaults for version 1, so the tests can tell a value
    // that was read from one that was filled in.
    filer.writeBoolean(0);
    filer.writeBoolean(1);
    filer.writeBoolean(1);
    filer.writeBoolean(1);
  }
  unsigned char reserved = 0;
  filer.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&reserved)});
  // The marker closes the record from version 2 on. Version 1 ends with the chunk of one byte.
  if (version >= 2) filer.writeUInt32(KRV_CAxis::kEndMarker);
}

// An arc axis to read old records into: its arc fields are not the defaults.
std::unique_ptr<KRV_CAxis> arcTarget()
{
  // An arc as the target shows whether the reader really sets the arc fields back. On a new
  // straight axis a forgotten field would go unnoticed.
  return std::make_unique<KRV_CAxis>(AcGePoint3d(3, 3, 0), 4.0, 0.1, 0.2, AcGeVector3d::kZAxis);
}

}  // namespace

TEST_F(AxisTest, StraightAndArcAxesComeBackThroughBothFilers)
{
  KRV_CAxis straight;
  fill(straight);
  KRV_CAxis arc(AcGePoint3d(5, 5, 0), 3.0, 0.5, 2.0, AcGeVector3d::kZAxis);
  fill(arc);
  // The two sources differ in their axis type, while the other fields hold the same values. The
  // arc fields therefore have to survive in a straight axis too.
  for (KRV_CAxis* source : {&straight, &arc}) {
    KRV_CAxis dwg, dxf;
    EXPECT_EQ(axistest::dwgRoundTrip(*source, dwg), Acad::eOk);
    expectSame(*source, dwg);
    EXPECT_EQ(axistest::dxfRoundTrip(*source, dxf), Acad::eOk);
    expectSame(*source, dxf);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

// A record whose axis marker is left out leaves the axis as it was, and
// the drawing reader passes over its groups and reads on.
TEST_F(AxisTest, ARecordWithoutItsMarkerLeavesTheAxisAndReadsOn)
{
  KRV_CAxis source;
  fill(source);
  KRV_CAxis back;
  // Taken before the damaged record is read, as the state to which the axis is compared
  // afterwards.
  const dxfdamage::Items before = dxfdamage::written(back);
  bool toEnd = false;
  // Leaving out the marker is no error for the reader: it answers eOk, and the filer must have
  // reached its end.
  EXPECT_EQ(dxfdamage::readWithoutMarker(back, dxfdamage::written(source), L"KRV_AXIS", toEnd), Acad::eOk);
  EXPECT_TRUE(toEnd);
  EXPECT_TRUE(
      dxfdamage::sameGroups(dxfdamage::ownPart(dxfdamage::written(back), L"KRV_AXIS"), dxfdamage::ownPart(before, L"KRV_AXIS")));
}

TEST_F(AxisTest, OlderDwgRecordsReadWithTheirDefaultsAndNewerOnesAreRefused)
{
  KRV_CAxis host;
  {
    // Version 1: a straight axis with only the start caption, no marker.
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeOldRecord(host, 1, filer);
    filer.rewind();
    auto axis = arcTarget();
    EXPECT_EQ(axis->dwgInFields(&filer), Acad::eOk);
    // The target was an arc. For a version without arc fields the DWG reader makes it straight and
    // clears the radius and the centre instead of leaving them.
    EXPECT_EQ(axis->axisType(), KRV_CAxis::kStraight);
    EXPECT_EQ(axis->radius(), 0.0);
    EXPECT_EQ(axis->centerPoint(), AcGePoint3d::kOrigin);
    EXPECT_EQ(axis->captionStart(), 1);
    EXPECT_EQ(axis->captionEnd(), 0);
    EXPECT_EQ(axis->angleZero(), 0);
    EXPECT_EQ(axis->bCircleSize(), 0);
    EXPECT_EQ(axis->posNumber(), CString(L"7"));
    // The reader must have taken every item. One too few would leave a later reader of the same
    // stream in the wrong place.
    EXPECT_EQ(static_cast<std::size_t>(filer.tell()), filer.stream().itemCount());
  }
  // The first and last versions with flags but no arc fields, and one in between.
  for (Adesk::UInt16 version : {2, 50, 101}) {
    // Versions 2 to 101: straight, arc fields 0, flags and marker read.
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeOldRecord(host, version, filer);
    filer.rewind();
    auto axis = arcTarget();
    EXPECT_EQ(axis->dwgInFields(&filer), Acad::eOk) << version;
    EXPECT_EQ(axis->axisType(), KRV_CAxis::kStraight);
    EXPECT_EQ(axis->radius(), 0.0);
    EXPECT_EQ(axis->startAng(), 0.0);
    EXPECT_EQ(axis->endAng(), 0.0);
    EXPECT_EQ(axis->centerPoint(), AcGePoint3d::kOrigin);
    EXPECT_EQ(axis->captionStart(), 0);
    EXPECT_EQ(axis->captionEnd(), 1);
    EXPECT_EQ(axis->bCircleSize(), 1);
    EXPECT_EQ(static_cast<std::size_t>(filer.tell()), filer.stream().itemCount()) << version;
  }
  {
    // Version 103: refused after the version, nothing else read.
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeOldRecord(host, 103, filer);
    filer.rewind();
    KRV_CAxis axis(AcGePoint3d(4, 4, 4), AcGePoint3d(8, 8, 8));
    // The version is checked before any field is set. The host is told to keep the object as a
    // proxy, and the points and the label stay as they were.
    EXPECT_EQ(axis.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(axis.startPoint(), AcGePoint3d(4, 4, 4));
    EXPECT_EQ(axis.posNumber(), CString());
  }
}

// Any stored axis type but 1 is a straight axis: both readers keep the
// value, the axis answers as a straight one, and both writers file the value
// as read.
TEST_F(AxisTest, AnAxisTypeOfNeitherKindIsKeptByBothReadersAndWrittenBackAsRead)
{
  KRV_CAxis host;
  plat::MemoryDxfFiler written(AcDb::kFileFiler, db);
  {
    KRV_CAxis source(AcGePoint3d(1, 1, 0), AcGePoint3d(9, 1, 0));
    ASSERT_EQ(source.dxfOutFields(&written), Acad::eOk);
  }
  const std::vector<plat::DxfItem> items = written.items();
  // The axis type is the tenth group after the subclass marker.
  const auto typeAt = [](const std::vector<plat::DxfItem>& in) {
    std::size_t at = 0;
    while (at < in.size() && !(in[at].code == 100 && in[at].value.string == L"KRV_AXIS")) ++at;
    // If the marker is missing, the index runs past the end of the list. The check on the size
    // after each call catches this before the list is read.
    return at + 10;
  };
  const std::size_t type = typeAt(items);
  ASSERT_LT(type, items.size());
  ASSERT_EQ(items[type].code, 70);
  // The values cover the sign and the range of a 16-bit field. The low byte of 256 is 0, so a type
  // kept in a single byte would come back as 0.
  for (Adesk::Int16 stored : {2, 256, -1, 32767}) {
    SCOPED_TRACE(stored);
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeOldRecord(host, 102, filer, stored);
    filer.rewind();
    KRV_CAxis fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&filer), Acad::eOk);
    // Compared as a number, because the stored value matches none of the named types.
    EXPECT_EQ(static_cast<int>(fromDwg.axisType()), stored);
    EXPECT_EQ(fromDwg.startPoint(), AcGePoint3d(1, 1, 0));
    EXPECT_EQ(fromDwg.endPoint(), AcGePoint3d(9, 1, 0));
    plat::MemoryDwgFiler again(AcDb::kFileFiler, db);
    ASSERT_EQ(fromDwg.dwgOutFields(&again), Acad::eOk);
    // Version 102 is the one the axis writes, so a record read and written again must be the same
    // byte for byte, the odd type included.
    EXPECT_EQ(again.stream().bytes(), filer.stream().bytes());

    std::vector<plat::DxfItem> changed = items;
    // Only the type differs from a record the axis wrote itself.
    changed[type].value.integer = stored;
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    dxf.setItems(changed);
    KRV_CAxis fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(static_cast<int>(fromDxf.axisType()), stored);
    EXPECT_EQ(fromDxf.endPoint(), AcGePoint3d(9, 1, 0));
    plat::MemoryDxfFiler dxfAgain(AcDb::kFileFiler, db);
    ASSERT_EQ(fromDxf.dxfOutFields(&dxfAgain), Acad::eOk);
    const std::vector<plat::DxfItem> rewritten = dxfAgain.items();
    ASSERT_LT(typeAt(rewritten), rewritten.size());
    EXPECT_EQ(rewritten[typeAt(rewritten)].value.integer, stored);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(AxisTest, DxfRecordsOfVersion101KeepTheArcFieldsAndNewerOnesAreRefused)
{
  KRV_CAxis source;
  fill(source);
  plat::MemoryDxfFiler written(AcDb::kFileFiler, db);
  ASSERT_EQ(source.dxfOutFields(&written), Acad::eOk);
  std::vector<plat::DxfItem> items = written.items();
  // The version group follows the subclass marker.
  std::size_t at = 0;
  while (at < items.size() && !(items[at].code == 100 && items[at].value.string == L"KRV_AXIS")) ++at;
  ASSERT_LT(at + 1, items.size());
  ASSERT_EQ(items[at + 1].code, 70);

  // 101: no arc fields in the record; the reader leaves them as they were.
  std::vector<plat::DxfItem> old = items;
  old[at + 1].value.integer = 101;
  // Takes out five groups, offsets 10 to 14 after the marker: the axis type and the arc's fields.
  // A record of version 101 goes straight on to the flags.
  old.erase(old.begin() + static_cast<std::ptrdiff_t>(at + 10), old.begin() + static_cast<std::ptrdiff_t>(at + 15));
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  filer.setItems(old);
  auto axis = arcTarget();
  EXPECT_EQ(axis->dxfInFields(&filer), Acad::eOk);
  // The DXF reader differs from the DWG reader here: it leaves the arc fields alone, so the target
  // is still an arc with radius 4.
  EXPECT_EQ(axis->axisType(), KRV_CAxis::kArc);
  EXPECT_EQ(axis->radius(), 4.0);
  EXPECT_EQ(axis->centerPoint(), AcGePoint3d(3, 3, 0));
  EXPECT_EQ(axis->captionEnd(), 1);
  EXPECT_EQ(axis->angleZero(), 1);
  EXPECT_EQ(axis->posNumber(), CString(L"B12"));

  // This list was not touched by the deletion above. It is a complete record in which the version
  // alone is too new.
  items[at + 1].value.integer = 103;
  filer.setItems(items);
  KRV_CAxis refused;
  EXPECT_EQ(refused.dxfInFields(&filer), Acad::eMakeMeProxy);
  EXPECT_EQ(refused.posNumber(), CString());
}

TEST_F(AxisTest, IdTranslationAndWblockFilersCarryTheEntityColourAfterTheFlags)
{
  KRV_CAxis source;
  fill(source);
  // The file record serves as the measure: the other two filers must add exactly one item to it.
  plat::MemoryDwgFiler file(AcDb::kFileFiler, db);
  ASSERT_EQ(source.dwgOutFields(&file), Acad::eOk);
  for (AcDb::FilerType type : {AcDb::kIdXlateFiler, AcDb::kWblockCloneFiler}) {
    plat::MemoryDwgFiler filer(type, db);
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    ASSERT_EQ(filer.stream().itemCount(), file.stream().itemCount() + 1) << type;
    // The extra item stands before the chunk and the marker.
    plat::ItemStream items(filer.stream().bytes());
    // The last three items are the colour, the chunk and the marker, so the colour is third from
    // the end.
    items.seek(items.itemCount() - 3);
    std::uint16_t colour = 0;
    EXPECT_EQ(items.getUInt16(colour), plat::ItemError::None);
    EXPECT_EQ(colour, 3);
    filer.rewind();
    KRV_CAxis copy;
    EXPECT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    // The copy was made with the default colour, so the 3 must have come from the record. The
    // reader also has to take the extra item, or it would stop one short of the end.
    EXPECT_EQ(copy.colorIndex(), 3);
    EXPECT_EQ(static_cast<std::size_t>(filer.tell()), filer.stream().itemCount());
  }
}

TEST_F(AxisTest, AMemberAxisIsFiledInlineAndTakesTheGridsEntityProperties)
{
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"Grid");
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  layer->close();
  layers->close();

  KRV_CAxisRaster grid;
  // Layer, colour and linetype are set on the grid alone. The axis that is read below can have
  // them from nowhere else.
  grid.setLayer(layerId);
  grid.setColorIndex(5);
  grid.setLinetype(db->continuousLinetype());
  auto* member = new KRV_CAxis(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
  member->setAxisRaster(&grid);
  member->setPosNumber(L"A");
  grid.vecAxisNc(0).push_back(member);

  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(member->dxfOutFields(&filer), Acad::eOk);
  ASSERT_FALSE(filer.items().empty());
  // A member leaves out the entity part and the subclass marker. Its groups begin directly with
  // the version.
  EXPECT_EQ(filer.items().front().code, 70);
  for (const plat::DxfItem& item : filer.items()) EXPECT_NE(item.code, 100);

  filer.rewindFiler();
  KRV_CAxis read;
  // The link has to be in place before reading. It tells the axis to expect an inline record
  // without a marker and where to fetch the entity properties.
  read.setAxisRaster(&grid);
  EXPECT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.layerId(), layerId);
  EXPECT_EQ(read.colorIndex(), 5);
  // The qualified call asks the entity base directly, without going through the axis's own
  // accessor.
  EXPECT_EQ(read.AcDbEntity::linetypeId(), db->continuousLinetype());
  EXPECT_EQ(read.posNumber(), CString(L"A"));
  EXPECT_EQ(read.endPoint(), AcGePoint3d(0, 10, 0));
  // This axis refers to the grid but stands in none of its lists. The link is taken off before the
  // two objects go out of scope.
  read.setAxisRaster(nullptr);
}

TEST_F(AxisTest, ANormalPointingDownIsStoredPointingUp)
{
  // Only a normal straight down is turned over, within a small tolerance: 1e-12 off still counts.
  // A normal that merely leans downwards, such as (0.6, 0, -0.8), is kept.
  const struct {
    AcGeVector3d given, stored;
  } cases[] = {
      {AcGeVector3d(0, 0, -1), AcGeVector3d(0, 0, 1)},
      {AcGeVector3d(0, 0, -1 + 1e-12), AcGeVector3d(0, 0, 1)},
      {AcGeVector3d(0.6, 0, -0.8), AcGeVector3d(0.6, 0, -0.8)},
      {AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 1)},
  };
  for (const auto& c : cases) {
    KRV_CAxis axis;
    EXPECT_EQ(axis.setNormal(c.given), Acad::eOk);
    EXPECT_EQ(axis.normal(), c.stored);
  }
}

TEST_F(AxisTest, ANewAxisRunsOneUnitAlongXWithACircleAtItsStart)
{
  // Created through the class description instead of a constructor call with points, so the
  // defaults have to be complete without further setters.
  std::unique_ptr<AcRxObject> object(KRV_CAxis::desc()->create());
  KRV_CAxis* axis = KRV_CAxis::cast(object.get());
  ASSERT_TRUE(axis);
  EXPECT_EQ(axis->axisType(), KRV_CAxis::kStraight);
  EXPECT_EQ(axis->startPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(axis->endPoint(), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(axis->posNumber(), CString());
  EXPECT_EQ(axis->symbolType(), 1);
  EXPECT_EQ(axis->captionStart(), 1);
  EXPECT_EQ(axis->captionEnd(), 0);
  EXPECT_EQ(axis->dTHmm(), 5.0);
  EXPECT_EQ(axis->textColorIndex(), 256);
  // The text style is taken from the database's current one and is not left null.
  EXPECT_EQ(axis->textStyleId(), db->textstyle());
  EXPECT_EQ(axis->normal(), AcGeVector3d::kZAxis);
}

TEST_F(AxisTest, MemberAxesReportTheirGridsDisplaySettingsButTheirOwnLabel)
{
  KRV_CAxisRaster grid;
  grid.setSymbolType(0);
  grid.setAngleZero(1);
  grid.setbCircleSize(0);
  grid.setNormal(AcGeVector3d(0, 1, 0));
  grid.setCaptionStart(0);
  grid.setCaptionEnd(1);
  // The grid keeps separate captions for its second direction. They differ from the first at the
  // start, 0 against 1, so a mix-up of the two directions would show.
  grid.setCaptionCross(0, 1);
  grid.setCaptionCross(1, 1);
  auto* along = new KRV_CAxis();
  auto* cross = new KRV_CAxis();
  for (KRV_CAxis* axis : {along, cross}) {
    axis->setAxisRaster(&grid);
    axis->setPosNumber(L"own");
  }
  // The list in which an axis stands decides its direction: list 0 is along, list 1 is across. The
  // axis holds no such value of its own here.
  grid.vecAxisNc(0).push_back(along);
  grid.vecAxisNc(1).push_back(cross);
  along->setDTHmm(2.0);

  EXPECT_EQ(along->isAlong(), 1);
  EXPECT_EQ(cross->isAlong(), 0);
  EXPECT_EQ(along->symbolType(), 0);
  EXPECT_EQ(along->angleZero(), 1);
  EXPECT_EQ(along->bCircleSize(), 0);
  EXPECT_EQ(along->normal(), AcGeVector3d(0, 1, 0));
  EXPECT_EQ(along->posNumber(), CString(L"own"));
  // The text height is the member's own, like the label. The grid does not override it.
  EXPECT_EQ(along->dTHmm(), 2.0);
  EXPECT_EQ(along->captionStart(), 0);
  EXPECT_EQ(along->captionEnd(), 1);
  // An axis across takes the cross captions, not the grid's start and end captions.
  EXPECT_EQ(cross->captionStart(), 1);
  EXPECT_EQ(cross->captionEnd(), 1);

  // Copying properties: the label only between two axes that are no grids.
  KRV_CAxis target;
  along->copyProps(target);
  EXPECT_EQ(target.posNumber(), CString(L"own"));
  // The member never had this value set. The copy carries what the accessor reports, so the grid's
  // setting becomes the target's own.
  EXPECT_EQ(target.angleZero(), 1);
  KRV_CAxisRaster gridTarget;
  along->copyProps(gridTarget);
  EXPECT_EQ(gridTarget.posNumber(), CString());
  grid.copyProps(target);
  // The label is still the one from the first copy. The grid's empty label has not replaced it.
  EXPECT_EQ(target.posNumber(), CString(L"own"));
}

// The axis's DXF writer answers eOk and leaves a failure in the filer's
// status; the grid's writer answers that status.
TEST_F(AxisTest, TheDxfWriterAnswersOkAndTheGridsTheFilersStatus)
{
  KRV_CAxis axis;
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  // The error is set before anything is written, so every write of the record meets a filer that
  // has already failed.
  filer.setError(Acad::eInvalidDxfCode, L"no room");
  // A caller that looks at the answer alone would take this for success. The filer's status has to
  // be checked after writing an axis.
  EXPECT_EQ(axis.dxfOutFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.filerStatus(), Acad::eInvalidDxfCode);

  KRV_CAxisRaster grid;
  plat::MemoryDxfFiler gridFiler(AcDb::kFileFiler, db);
  gridFiler.setError(Acad::eInvalidDxfCode, L"no room");
  EXPECT_EQ(grid.dxfOutFields(&gridFiler), Acad::eInvalidDxfCode);
}
