// The segmented-curve entity: its record, grips, plane, clones, drawing and
// the operations it passes on to its curve.
#include "BaseTestSupport.h"
#include "SegTestSupport.h"
#include "SegmentedCurveEntity.h"

#include "db/dbarc.h"
#include "db/dbidmap.h"
#include "db/dbline.h"
#include "dbextents.h"
#include "gi/girecorder.h"
#include "rx/rxclass.h"
#include "rx/rxregsvc.h"
#include "ap/messagesink.h"
#include "krv_basecheck.h"

#include <boost/filesystem.hpp>

#include <stdexcept>

#include <memory>

using krv::SegmentedCurveEntity;
using krv::seg::ArcSegment;
using krv::seg::LineSegment;
using krv::segmentizer::CurveSegment;

namespace {

// The length is worked out from the two ends and the normal is +Z, so a piece can be given by its
// points alone.
CurveSegment linePiece(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return CurveSegment(krv::segmentizer::Line, a, b, a.distanceTo(b), AcGeVector3d::kZAxis);
}

// A quarter circle about centre from a to b.
CurveSegment arcPiece(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& centre)
{
  // The length is passed as 0 and the centre set afterwards. The entity's length still comes out
  // right, as the round trip below shows, because it follows from the centre and the ends.
  CurveSegment piece(krv::segmentizer::Arc, a, b, 0.0, AcGeVector3d::kZAxis);
  piece.center = centre;
  return piece;
}

}  // namespace

// Works with a drawing from the base fixture and makes sure the entity's class is registered. The
// class may already be there when the module was loaded in the same process, so the fixture takes
// away only what it registered itself.
class SegmentedCurveEntityTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    if (!plat::rxFindClass(L"SegmentedCurveEntity")) {
      SegmentedCurveEntity::rxInit();
      // The hierarchy has to be rebuilt after rxInit, because until then the new class is not
      // linked into the host's class tree.
      acrxBuildClassHierarchy();
      registeredHere = true;
    }
  }
  void TearDown() override
  {
    // The base fixture is torn down first, while the class is still registered; its descriptor is
    // deleted after that.
    BaseDbTest::TearDown();
    if (registeredHere) {
      deleteAcRxClass(SegmentedCurveEntity::desc());
      // The descriptor has just been deleted. Without the reset desc() would hand out a dangling
      // pointer to the next test.
      SegmentedCurveEntity::gpDesc = nullptr;
    }
  }

  // An entity of the given pieces: (0,0,0)-(10,0,0) unless told otherwise.
  static std::unique_ptr<SegmentedCurveEntity> entity(const std::deque<CurveSegment>& pieces = {
                                                          linePiece(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))})
  {
    // The caller owns the entity. To put it into a drawing the caller must release it, as append()
    // leaves it to the database.
    auto e = std::make_unique<SegmentedCurveEntity>();
    EXPECT_TRUE(e->fromSegments(pieces));
    return e;
  }

  // Appended to model space with the drawing's current properties, then
  // the colour index given.
  AcDbObjectId append(SegmentedCurveEntity* e, Adesk::UInt16 color = 256)
  {
    AcDbObject* space = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // The defaults include the colour, so they must be set before the colour index or they would
    // overwrite it. The default index of 256 is the host's value for ByLayer.
    e->setDatabaseDefaults(db);
    e->setColorIndex(color);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(space)->appendAcDbEntity(id, e), Acad::eOk);
    // Once appended the entity belongs to the database, so it is closed and not deleted.
    e->close();
    space->close();
    return id;
  }

  // True when SetUp registered the class, and then TearDown has to remove it again.
  bool registeredHere = false;
};

TEST_F(SegmentedCurveEntityTest, RegisteredUnderItsOwnNameBelowTheHostEntity)
{
  AcRxClass* cls = SegmentedCurveEntity::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->name(), L"SegmentedCurveEntity");
  EXPECT_STREQ(cls->dxfName(), L"KRV_SEGMENTED_CURVE_ENTITY");
  EXPECT_STREQ(cls->appName(), L"KRV_OE_LOADER_201");
  EXPECT_EQ(cls->myParent(), AcDbEntity::desc());
  SegmentedCurveEntity::rxInit();  // a second time changes nothing
  EXPECT_EQ(SegmentedCurveEntity::desc(), cls);
}

TEST_F(SegmentedCurveEntityTest, EmptyEntityDrawsNothingOffersNoGripsAndKeepsGivenExtents)
{
  SegmentedCurveEntity e;
  plat::gi::Recorder recorder;
  EXPECT_TRUE(e.subWorldDraw(&recorder.worldDraw()));
  EXPECT_TRUE(recorder.displayList().empty());
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  EXPECT_EQ(e.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  AcDbExtents given(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
  EXPECT_EQ(e.subGetGeomExtents(given), Acad::eOk);
  EXPECT_TRUE(near(given.minPoint(), AcGePoint3d(1, 1, 1)));
  EXPECT_TRUE(near(given.maxPoint(), AcGePoint3d(2, 2, 2)));
  // No grips are offered, and an empty list of indices moves nothing and is no error.
  EXPECT_EQ(e.subMoveGripPointsAt(AcDbIntArray(), AcGeVector3d(1, 0, 0)), Acad::eOk);
}

TEST_F(SegmentedCurveEntityTest, RecordEndsWithCurvePlaneChunkAndMarker)
{
  SegmentedCurveEntity e;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(e.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  Adesk::Int32 version = 0;
  filer.readInt32(&version);
  EXPECT_EQ(version, 1);
  // From the end: count, flag, origin, u axis, v axis, chunk, marker.
  ASSERT_EQ(filer.seek(-7, AcDb::kSeekFromEnd), Acad::eOk);
  // The variables start with values other than those expected, so a read that stored nothing would
  // be noticed. The seven steps back count items, not bytes, as the values differ in size.
  Adesk::Int32 count = -1, marker = 0;
  bool flag = true;
  AcGePoint3d origin(1, 1, 1);
  AcGeVector3d u, v;
  ads_binary chunk{0, nullptr};
  EXPECT_EQ(filer.readInt32(&count), Acad::eOk);
  EXPECT_EQ(filer.readBool(&flag), Acad::eOk);
  EXPECT_EQ(filer.readPoint3d(&origin), Acad::eOk);
  EXPECT_EQ(filer.readVector3d(&u), Acad::eOk);
  EXPECT_EQ(filer.readVector3d(&v), Acad::eOk);
  EXPECT_EQ(filer.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(filer.readInt32(&marker), Acad::eOk);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(flag);
  EXPECT_TRUE(near(origin, AcGePoint3d::kOrigin));
  EXPECT_TRUE(u.isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_EQ(chunk.clen, 1);
  // The filer allocates the chunk's buffer and the reader frees it.
  acdbFree(chunk.buf);
  // Compared as unsigned because the number is above the largest signed 32-bit value; as an Int32
  // the marker is negative.
  EXPECT_EQ(static_cast<Adesk::UInt32>(marker), 0xa6f84cdeu);
}

TEST_F(SegmentedCurveEntityTest, RecordRoundTripsCurveAndPlane)
{
  auto e = entity({linePiece(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)),
                   arcPiece(AcGePoint3d(1, 0, 0), AcGePoint3d(2, 1, 0), AcGePoint3d(1, 1, 0))});
  // Built from an origin and two axes. The second, (0,1,1), is normalised and at right angles to
  // the first, so the plane stands at 45 degrees to the xy plane.
  const AcGePlane tilted(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 1).normal());
  e->setPlane(tilted);
  // The plane has to be switched on as well as set, or the entity would not report the tilted one
  // as its own.
  e->usePlane(true);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(e->dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  SegmentedCurveEntity back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  ASSERT_EQ(back.curve().size(), 2u);
  EXPECT_EQ(back.curve().at(1)->isA(), L"arc");
  // The line is 1 long and the quarter circle of radius 1 adds pi/2, about 2.571 together.
  EXPECT_NEAR(back.curve().length(), 1 + M_PI / 2, 1e-9);
  EXPECT_TRUE(back.isPlaneUsed());
  EXPECT_TRUE(back.plane().isEqualTo(tilted));
}

TEST_F(SegmentedCurveEntityTest, NewerOrDamagedRecordsAreRefused)
{
  plat::MemoryDwgFiler newer;
  // One version above the current 1. The integer after it must stay unread, which the position of
  // 1 below confirms.
  newer.writeInt32(2);
  newer.writeInt32(0);
  newer.rewind();
  SegmentedCurveEntity e;
  EXPECT_EQ(e.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(newer.tell(), 1);

  // A sound record up to another end marker.
  auto source = entity();
  plat::MemoryDwgFiler damaged;
  // Follows the entity's own order: version, host part, curve, plane flag, origin, two axes,
  // chunk, marker. A change to the record has to be made here too, or the reader would fail before
  // it reaches the marker.
  damaged.writeInt32(1);
  source->AcDbEntity::dwgOutFields(&damaged);
  krv::seg::dwgOutSegmentedCurve(damaged, source->curve());
  damaged.writeBool(false);
  damaged.writePoint3d(AcGePoint3d::kOrigin);
  damaged.writeVector3d(AcGeVector3d::kXAxis);
  damaged.writeVector3d(AcGeVector3d::kYAxis);
  const unsigned char reserved = 0;
  damaged.writeBChunk(ads_binary{1, const_cast<char*>(reinterpret_cast<const char*>(&reserved))});
  damaged.writeInt32(0x73A6F7A1);
  const Adesk::Int64 end = damaged.tell();
  damaged.rewind();
  EXPECT_EQ(e.dwgInFields(&damaged), Acad::eMakeMeProxy);
  // The marker is the last value, so the whole record has been read by the time it is refused.
  EXPECT_EQ(damaged.tell(), end);
  EXPECT_EQ(raised(L"magicNo == kMagic"), 1);
  // A refused record is not undone: the curve was read before the marker was checked, and its one
  // segment stays in the entity.
  EXPECT_EQ(e.curve().size(), 1u);
}

TEST_F(SegmentedCurveEntityTest, GripsAreTheEndsAndMoveTheEndSegments)
{
  auto line = entity();
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  line->getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 2);
  EXPECT_TRUE(near(grips[0], AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near(grips[1], AcGePoint3d(10, 0, 0)));
  EXPECT_EQ(modes.length(), 0);

  // Index 0 is the start grip and 1 the end grip, in the order getGripPoints returned them.
  AcDbIntArray end;
  end.append(1);
  EXPECT_EQ(line->moveGripPointsAt(end, AcGeVector3d(0, 5, 0)), Acad::eOk);
  EXPECT_TRUE(near(line->curve().last()->endPoint(), AcGePoint3d(10, 5, 0)));

  // With both indices given, the end one first, the start alone moves. The end stays at (10,0,0),
  // so the line is not shifted as a whole.
  AcDbIntArray both;
  both.append(1);
  both.append(0);
  auto other = entity();
  other->moveGripPointsAt(both, AcGeVector3d(0, 5, 0));
  EXPECT_TRUE(near(other->curve().first()->startPoint(), AcGePoint3d(0, 5, 0)));
  EXPECT_TRUE(near(other->curve().last()->endPoint(), AcGePoint3d(10, 0, 0)));

  // With more than one segment the end segment stays on its line or circle.
  auto chain = entity({linePiece(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)),
                       arcPiece(AcGePoint3d(10, 0, 0), AcGePoint3d(11, 1, 0), AcGePoint3d(10, 1, 0))});
  AcDbIntArray start;
  start.append(0);
  // The target is (0,5,0), whose foot on the x axis is (0,0,0), so the start stays where it was.
  chain->moveGripPointsAt(start, AcGeVector3d(0, 5, 0));
  EXPECT_TRUE(near(chain->curve().first()->startPoint(), AcGePoint3d(0, 0, 0)));
  chain->moveGripPointsAt(end, AcGeVector3d(1, 1, 0));  // (12,2,0): onto the arc's circle
  EXPECT_NEAR(chain->curve().last()->endPoint().distanceTo(AcGePoint3d(10, 1, 0)), 1.0, 1e-9);
  // Seen from the centre (10,1,0) the target (12,2,0) lies in the direction (2,1), about 26.6
  // degrees past the old end. The sweep grows from 90 to about 116.6 degrees, longer than pi/2.
  EXPECT_GT(chain->curve().last()->length(), M_PI / 2);
}

TEST_F(SegmentedCurveEntityTest, PlaneIsKeptOnlyWhileItIsUsed)
{
  SegmentedCurveEntity e;
  const AcGePlane tilted(AcGePoint3d(0, 0, 1), AcGeVector3d(1, 0, 1).normal());
  e.setPlane(tilted);
  // Setting a plane does not switch it on.
  EXPECT_FALSE(e.isPlaneUsed());
  e.usePlane(true);
  EXPECT_TRUE(e.plane().isEqualTo(tilted));
  e.usePlane(false);
  // Switching the plane off falls back to the xy plane, and the normal follows it to +Z.
  EXPECT_TRUE(e.plane().isEqualTo(AcGePlane::kXYPlane));
  EXPECT_TRUE(e.normal().isEqualTo(AcGeVector3d::kZAxis));
}

TEST_F(SegmentedCurveEntityTest, TransformExplodeExtentsAndDrawingFollowTheSegments)
{
  auto e = entity({linePiece(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)),
                   arcPiece(AcGePoint3d(10, 0, 0), AcGePoint3d(11, 1, 0), AcGePoint3d(10, 1, 0))});
  EXPECT_EQ(e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2))), Acad::eOk);
  EXPECT_TRUE(near(e->curve().last()->endPoint(), AcGePoint3d(11, 1, 2)));
  // The curve has moved up to z = 2, but the plane is not in use and so does not move with it.
  EXPECT_TRUE(e->plane().isEqualTo(AcGePlane::kXYPlane));

  AcDbVoidPtrArray parts;
  EXPECT_EQ(e->explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 2);
  // The exploded parts belong to the caller. The array holds untyped pointers, so they are first
  // turned back into entity pointers and then into the derived type.
  std::unique_ptr<AcDbLine> line(static_cast<AcDbLine*>(static_cast<AcDbEntity*>(parts[0])));
  std::unique_ptr<AcDbArc> arc(AcDbArc::cast(static_cast<AcDbEntity*>(parts[1])));
  ASSERT_TRUE(arc);
  EXPECT_TRUE(near(line->endPoint(), AcGePoint3d(10, 0, 2)));
  EXPECT_NEAR(arc->radius(), 1.0, 1e-9);

  AcDbExtents box;
  EXPECT_EQ(e->getGeomExtents(box), Acad::eOk);
  EXPECT_TRUE(near(box.maxPoint(), AcGePoint3d(11, 1, 2)));

  plat::gi::Recorder recorder;
  EXPECT_TRUE(e->subWorldDraw(&recorder.worldDraw()));
  // One primitive for each segment, in the curve's order: the line as a polyline, the quarter
  // circle as an arc.
  ASSERT_EQ(recorder.displayList().size(), 2u);
  EXPECT_TRUE(std::holds_alternative<plat::gi::Polyline>(recorder.displayList()[0].primitive));
  EXPECT_TRUE(std::holds_alternative<plat::gi::Arc>(recorder.displayList()[1].primitive));
}

TEST_F(SegmentedCurveEntityTest, QueriesAndEditsGoToTheCurve)
{
  // Two lines of 5 that meet at a right angle. The point (5,2,0) is 2 along the second, so its
  // distance from the start is 5 + 2 = 7.
  auto e = entity({linePiece(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)),
                   linePiece(AcGePoint3d(5, 0, 0), AcGePoint3d(5, 5, 0))});
  EXPECT_EQ(e->getDistForPoint(AcGePoint3d(5, 2, 0)), std::make_pair(true, 7.0));
  EXPECT_TRUE(near(e->getPointForDist(7).second, AcGePoint3d(5, 2, 0)));
  EXPECT_TRUE(e->getFirstDerivForDist(7).second.isEqualTo(AcGeVector3d::kYAxis));
  // The last segment runs along x = 5, so the target (3,8,0) drops to (5,8,0).
  EXPECT_EQ(e->extend(false, AcGePoint3d(3, 8, 0)), Acad::eOk);
  EXPECT_TRUE(near(e->curve().last()->endPoint(), AcGePoint3d(5, 8, 0)));
  e->invert();
  // After the inversion the former end is the start. The steps build on each other, so their order
  // matters here.
  EXPECT_TRUE(near(e->curve().first()->startPoint(), AcGePoint3d(5, 8, 0)));

  AcDbLine cross(AcGePoint3d(2, -1, 0), AcGePoint3d(2, 1, 0));
  AcGePoint3dArray points;
  EXPECT_EQ(e->intersectWith(&cross, AcDb::kOnBothOperands, points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(near(points[0], AcGePoint3d(2, 0, 0)));

  AcGePoint3dArray snaps;
  AcDbIntArray ids;
  EXPECT_EQ(e->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
            Acad::eOk);
  // Two segments with two ends each: the corner they share is offered twice.
  EXPECT_EQ(snaps.length(), 4);

  CurveSegment other = linePiece(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // A kind that fromSegments does not accept. It asserts, returns false and leaves the curve
  // empty, so the two segments the entity had before are gone.
  other.type = static_cast<krv::segmentizer::CurveSegmentType>(2);
  EXPECT_FALSE(e->fromSegments({other}));
  EXPECT_EQ(raised(L"ret"), 1);
  EXPECT_TRUE(e->curve().empty());
}

TEST_F(SegmentedCurveEntityTest, DeepCloneCopiesTheCurveOnceAndNotForAnIdAlreadyMapped)
{
  // Released because the database takes over the entity once it is appended.
  const AcDbObjectId id = append(entity().release());
  AcDbIdMapping idMap;
  AcArray<AcDbObjectId> ids;
  ids.append(id);
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), idMap), Acad::eOk);
  // The pair is filled in with the source id as its key; compute then looks up the id of the copy.
  AcDbIdPair pair(id, AcDbObjectId::kNull, false);
  ASSERT_TRUE(idMap.compute(pair));
  ASSERT_FALSE(pair.value().isNull());
  AcDbObject* copy = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(copy, pair.value(), AcDb::kForRead), Acad::eOk);
  auto* clone = SegmentedCurveEntity::cast(copy);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->curve().size(), 1u);
  EXPECT_TRUE(near(clone->curve().last()->endPoint(), AcGePoint3d(10, 0, 0)));
  copy->close();

  // Asked again with the same map: the copy is there already.
  AcDbObject* space = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObject* source = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(source, id, AcDb::kForRead), Acad::eOk);
  AcDbObject* none = nullptr;
  // The map from the first cloning is passed again. The call succeeds but makes nothing, so the
  // null pointer is the sign that no second copy exists.
  EXPECT_EQ(source->deepClone(space, none, idMap), Acad::eOk);
  EXPECT_EQ(none, nullptr);
  source->close();
  space->close();
}

namespace {

// A segment whose drawing fails, to put an exception inside the entity's draw call.
struct ThrowingLine : LineSegment {
  void worldDraw(AcGiWorldDraw&) const override { throw std::runtime_error("drawing failed"); }
};

// Reaches the curve through the derived class, since fromSegments builds segments from
// descriptions and offers no way to insert a special one.
struct EntityWithSegment : SegmentedCurveEntity {
  explicit EntityWithSegment(krv::seg::SegmentedCurve::ISegment* seg) { curve_.append(seg); }
};

}  // namespace

TEST_F(SegmentedCurveEntityTest, DrawingLetsNoExceptionOutAndReportsItOnce)
{
  EntityWithSegment e(new ThrowingLine());
  // Emptied first, so the text searched below comes from the two draw calls of this test.
  plat::messageSink().clear();
  plat::gi::Recorder recorder;
  // The exception is caught inside and the call still returns true. The second call fails in the
  // same way but must add no second message.
  EXPECT_TRUE(e.subWorldDraw(&recorder.worldDraw()));
  EXPECT_TRUE(e.subWorldDraw(&recorder.worldDraw()));
  const std::wstring text = plat::messageSink().commandLineText();
  const std::wstring critical = krv::base::kCriticalErrorText;
  ASSERT_NE(text.find(critical), std::wstring::npos);
  // The second search begins one character after the first hit, so finding nothing means that the
  // text stands there once.
  EXPECT_EQ(text.find(critical, text.find(critical) + 1), std::wstring::npos);

  // A null drawing context is reported by an assertion, and the call returns true without drawing.
  EXPECT_TRUE(e.subWorldDraw(nullptr));
  EXPECT_EQ(raised(L"wd"), 1);
}

TEST_F(SegmentedCurveEntityTest, BinaryDrawingsKeepTheCurveAndDxfOnlyTheHostPart)
{
  auto e = entity({linePiece(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)),
                   arcPiece(AcGePoint3d(10, 0, 0), AcGePoint3d(11, 1, 0), AcGePoint3d(10, 1, 0))});
  // Colour 3 belongs to the host's part of the record, so it must come back from both formats,
  // even where the curve does not.
  append(e.release(), 3);
  // A random directory name keeps runs at the same time from writing to each other's files.
  const boost::filesystem::path dir =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("krv-segcurve-%%%%%%%%");
  boost::filesystem::create_directories(dir);
  const std::wstring dwg = (dir / "curve.dwg").wstring(), dxf = (dir / "curve.dxf").wstring();
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
  ASSERT_EQ(db->dxfOut(dxf.c_str()), Acad::eOk);
  for (bool binary : {true, false}) {
    // False creates the database without a default drawing, as reading a file into it requires.
    AcDbDatabase read(false);
    ASSERT_EQ(binary ? read.readDwgFile(dwg.c_str()) : read.dxfIn(dxf.c_str()), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    ASSERT_FALSE(it->done());
    AcDbEntity* found = nullptr;
    ASSERT_EQ(it->getEntity(found, AcDb::kForRead), Acad::eOk);
    auto* back = SegmentedCurveEntity::cast(found);
    ASSERT_NE(back, nullptr) << binary;
    EXPECT_EQ(back->colorIndex(), 3);
    // The DXF file brings back an entity of the right class with an empty curve; the binary
    // drawing brings back both segments.
    EXPECT_EQ(back->curve().size(), binary ? 2u : 0u);
    if (binary) {
      EXPECT_NEAR(back->curve().length(), 10 + M_PI / 2, 1e-9);
    }
    // The entity, the iterator and the block are let go in this order before the local database
    // goes out of scope at the end of the round.
    found->close();
    delete it;
    space->close();
  }
  boost::filesystem::remove_all(dir);
}
