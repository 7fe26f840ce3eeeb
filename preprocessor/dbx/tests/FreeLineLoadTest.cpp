// The free line load: points, uniform values and the polygon flag, the
// index accessors, its DWG and DXF records with their version history and
// the counts read checked, grips, snap points, transformation, the range
// check, the property copy and the spline copies.
#include "FreeLoadClassFixture.h"

#include "db/dbspline.h"
#include "ge/gemat3d.h"
#include "ge/genurb3d.h"

namespace {

// Adds a hand-written binary record whose stored count and list length are separate arguments, so
// that a test can make them disagree with each other or with the entries that follow.
class FreeLineLoadTest : public FreeLoadClassTest {
protected:
  // A record of `version` after the base part of a load of code `code`:
  // stored count `stored`, `n` written as the length and `points` entries.
  static void writeRecord(plat::MemoryDwgFiler& f, int version, long code, Adesk::Int32 stored, Adesk::Int32 n,
                          const KRV_CLoadPntVec& points)
  {
    KRV_CFreeLineLoad base;
    base.setLoadType(code);
    writeBasePart(f, base);
    f.writeInt32(version);
    f.writeInt32(stored);
    f.writeInt32(n);
    for (const KRV_CLoadPnt& p : points) {
      f.writeDouble(p.m_dLoadValue);
      f.writePoint3d(p.point);
    }
    // The two flags came with version 2 and the hatch distance with version 3. Both flags are
    // written true, so a reader that takes them over turns the load uniform.
    if (version >= 2) {
      f.writeBoolean(Adesk::kTrue);
      f.writeBoolean(Adesk::kTrue);
    }
    if (version >= 3) f.writeDouble(0.25);
    unsigned char reserved = 0;
    KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(&f);
    f.writeInt32(KRV_CFreeLoad::kEndMarker);
    // Back to the start, so the caller can hand the filer straight to a reader.
    f.rewind();
  }
};

}  // namespace

TEST_F(FreeLineLoadTest, PointsSetTheCountThePolygonFlagAndUniformValues)
{
  KRV_CFreeLineLoad load;
  for (int n = 0; n <= 3; ++n) {
    KRV_CLoadPntVec points = pointsWith({5, 7, 9});
    // Cuts the three points down to the first n, from an empty list up to three. Only three points
    // make a polygon; two are a single line.
    points.resize(n);
    load.setLoadPntVec(points);
    EXPECT_EQ(load.getLoadPntNb(), n);
    EXPECT_EQ(load.getLoadIsPolygon(), n == 3 ? 1 : 0);
  }
  EXPECT_EQ(valuesOf(load), (std::vector<double>{5, 7, 9}));
  // Setting the flag spreads the first value over the points at once, and with the flag set a new
  // list is treated the same way, so 7 and 9 are lost both times.
  load.setIsUdl(1);
  EXPECT_EQ(valuesOf(load), (std::vector<double>{5, 5, 5}));
  load.setLoadPntVec(pointsWith({5, 7, 9}));
  EXPECT_EQ(valuesOf(load), (std::vector<double>{5, 5, 5}));

  KRV_CFreeLineLoad attached;
  attached.setIsFreeLoad(0);
  attached.setLoadPntVec(pointsWith({2, 4}));
  // Unlike the area load, an attached line load accepts the uniform flag.
  attached.setIsUdl(1);
  EXPECT_EQ(valuesOf(attached), (std::vector<double>{2, 2}));
  // Clearing the flag does not bring the old values back: the 4 was overwritten by 2 and is not
  // kept elsewhere.
  attached.setIsUdl(0);
  EXPECT_EQ(attached.getIsUdl(), 0);
  EXPECT_EQ(valuesOf(attached), (std::vector<double>{2, 2}));
}

TEST_F(FreeLineLoadTest, IndexAccessorsCheckTheIndex)
{
  KRV_CFreeLineLoad load;
  load.setLoadPntVec(pointsWith({5, 7}));
  load.setLoadValue(1, 8);
  EXPECT_EQ(load.getLoadValue(1), 8);
  EXPECT_EQ(load.getLoadPnt(1), AcGePoint3d(1, 0, 0));
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // The stored number does not widen the list.
  load.setLoadPntNb(5);
  // Index 4 lies inside the stored number 5 but past the list of two points, so the accessors have
  // to test against the list. Testing against the stored number would read beyond its end.
  for (int index : {-1, 2, 4}) {
    SCOPED_TRACE(index);
    AssertionRecorder::raised().clear();
    EXPECT_EQ(load.getLoadPnt(index), AcGePoint3d::kOrigin);
    EXPECT_EQ(load.getLoadValue(index), 0.0);
    load.setLoadValue(index, 99);
    // One for each accessor; the recorder was emptied at the start of the pass.
    EXPECT_EQ(AssertionRecorder::raised().size(), 3u);
  }
  EXPECT_EQ(valuesOf(load), (std::vector<double>{5, 8}));
  EXPECT_EQ(load.getLoadPntNb(), 5);
}

TEST_F(FreeLineLoadTest, DwgRecordHasItsFieldsAndReadsBack)
{
  KRV_CFreeLineLoad written;
  written.setLoadPntVec(pointsWith({1.5, 2.5, 3.5}));
  written.setLoadPntNb(7);  // kept as stored, whatever the list
  written.setLineDistance4Hatch(0.5);
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(written.dwgOutFields(&f), Acad::eOk);

  f.rewind();
  KRV_CFreeLineLoad skip;
  // Reads only the base part, so that the next integer is the line load's own version.
  ASSERT_EQ(skip.KRV_CFreeLoad::dwgInFields(&f), Acad::eOk);
  Adesk::Int32 i = 0;
  // Version 4, the stored number 7 and the real list length 3. The reader must size the list by
  // the last one.
  for (Adesk::Int32 expected : {4, 7, 3}) {
    f.readInt32(&i);
    EXPECT_EQ(i, expected);
  }
  double d = 0;
  AcGePoint3d p;
  f.readDouble(&d);
  f.readPoint3d(&p);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(p, AcGePoint3d(0, 0, 0));

  f.rewind();
  KRV_CFreeLineLoad read;
  ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(read.getLoadPntNb(), 7);
  EXPECT_EQ(read.getLoadPntVec().size(), 3u);
  EXPECT_EQ(valuesOf(read), (std::vector<double>{1.5, 2.5, 3.5}));
  EXPECT_EQ(read.getLoadPnt(2), AcGePoint3d(2, 0, 0));
  EXPECT_EQ(read.getLoadIsPolygon(), 1);
  EXPECT_EQ(read.getRefType(), 118);
  // A stored number that differs from the list length is not a range error, so the check stays
  // silent for 7 against 3.
  read.check();
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(FreeLineLoadTest, OlderDwgRecordsReadWhatTheyHoldNewerAreRefused)
{
  // Version 1: points and count only; the flags and the hatch distance stay.
  plat::MemoryDwgFiler v1(AcDb::kCopyFiler, db);
  // A version 1 record ends its own fields after the points, so the flags keep the values of a new
  // load and two points do not form a polygon.
  writeRecord(v1, 1, 31, 2, 2, pointsWith({5000, -250}));
  KRV_CFreeLineLoad read;
  read.setLineDistance4Hatch(0.75);
  ASSERT_EQ(read.dwgInFields(&v1), Acad::eOk);
  EXPECT_EQ(valuesOf(read), (std::vector<double>{5.0, -0.25}));  // old values were 1000 times larger
  EXPECT_EQ(read.getIsUdl(), 0);
  EXPECT_EQ(read.getLoadIsPolygon(), 0);

  // Written again at version 4 with the fields as they were.
  plat::MemoryDwgFiler again(AcDb::kCopyFiler, db);
  // The values are now in the current unit and go out as version 4, which the reader takes as they
  // stand.
  ASSERT_EQ(read.dwgOutFields(&again), Acad::eOk);
  again.rewind();
  KRV_CFreeLineLoad copy;
  ASSERT_EQ(copy.dwgInFields(&again), Acad::eOk);
  EXPECT_EQ(copy.getIsUdl(), 0);
  copy.check();
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  plat::MemoryDwgFiler v3(AcDb::kCopyFiler, db);
  // Version 3 values are still divided for this type code: 5000 and -250 become 5 and -0.25. The
  // record's uniform flag then spreads the first, which gives 5 and 5. The area load already reads
  // its version 3 undivided.
  writeRecord(v3, 3, 31, 2, 2, pointsWith({5000, -250}));
  ASSERT_EQ(read.dwgInFields(&v3), Acad::eOk);
  EXPECT_EQ(valuesOf(read), (std::vector<double>{5.0, 5.0}));  // uniform in that record
  EXPECT_EQ(read.getIsUdl(), 1);

  plat::MemoryDwgFiler v4(AcDb::kCopyFiler, db);
  // From version 4 on nothing is divided, and the points stay as stored although the flag in this
  // record is true as well.
  writeRecord(v4, 4, 31, 2, 2, pointsWith({5000, -250}));
  ASSERT_EQ(read.dwgInFields(&v4), Acad::eOk);
  EXPECT_EQ(valuesOf(read), (std::vector<double>{5000, -250}));

  plat::MessageSink& sink = plat::messageSink();
  sink.clear();
  plat::MemoryDwgFiler v5(AcDb::kCopyFiler, db);
  writeRecord(v5, 5, 10, 1, 1, pointsWith({1}));
  // One version past the newest is refused without a message, and the load keeps the points of the
  // version 4 record.
  EXPECT_EQ(read.dwgInFields(&v5), Acad::eMakeMeProxy);
  EXPECT_EQ(valuesOf(read), (std::vector<double>{5000, -250}));
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(FreeLineLoadTest, ALengthTheRecordCannotHoldFailsTheRead)
{
  // The record holds two entries. A length of 3 would take its third from the flags that follow,
  // and 1 << 30 must be refused before a list of that size is requested.
  for (Adesk::Int32 n : {-1, 3, 1 << 30}) {
    SCOPED_TRACE(n);
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    writeRecord(f, 4, 10, 2, n, pointsWith({1, 2}));
    KRV_CFreeLineLoad read;
    // A single known point shows that the failed read replaced neither the list nor the stored
    // number.
    read.setLoadPntVec(pointsWith({6}));
    EXPECT_NE(read.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(valuesOf(read), (std::vector<double>{6}));
    EXPECT_EQ(read.getLoadPntNb(), 1);
  }

  KRV_CFreeLineLoad written;
  written.setLoadPntVec(pointsWith({1, 2}));
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  const std::vector<plat::DxfItem> items = dxf.items();
  const std::size_t at = markerAt(items, L"KRV_CFreeLineLoad");
  for (std::int64_t n : {-1, 3, 1 << 30}) {
    SCOPED_TRACE(n);
    // The marker, version, stored number and length are followed by two pairs of value and point,
    // which makes eight groups. Nothing is left from which a third entry could be read.
    std::vector<plat::DxfItem> bad(items.begin(), items.begin() + at + 8);  // up to the points
    // Offset 3 is the list length; the stored number at offset 2 stays at 2.
    bad[at + 3].value.integer = n;
    dxf.setItems(bad);
    KRV_CFreeLineLoad read;
    read.setLoadPntVec(pointsWith({6}));
    EXPECT_NE(read.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(valuesOf(read), (std::vector<double>{6}));
  }
}

TEST_F(FreeLineLoadTest, DxfRecordHasItsGroupsAndReadsBack)
{
  KRV_CFreeLineLoad written;
  written.setIsUdl(1);
  written.setLoadPntVec(pointsWith({4, 4}));
  written.setLineDistance4Hatch(0.5);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  const std::vector<plat::DxfItem> items = dxf.items();
  // The same layout as the area load's record without the group for the fixed corner: after the
  // pairs of value and point the two flags come directly.
  EXPECT_EQ(codesFrom(items, L"KRV_CFreeLineLoad"),
            (std::vector<int>{100, 90, 90, 90, 40, 10, 40, 10, 290, 290, 40, 310, 90}));
  const std::size_t at = markerAt(items, L"KRV_CFreeLineLoad");
  EXPECT_EQ(items[at + 1].value.integer, 4);
  EXPECT_EQ(items.back().value.integer, 30071996);

  dxf.setItems(items);
  KRV_CFreeLineLoad read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(read.getIsUdl(), 1);
  EXPECT_EQ(read.getLoadPntNb(), 2);
  EXPECT_EQ(read.getLoadPnt(1), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(valuesOf(read), (std::vector<double>{4, 4}));

  // One version past the newest and one below zero.
  for (std::int64_t version : {5, -1}) {
    std::vector<plat::DxfItem> refused = items;
    refused[at + 1].value.integer = version;
    dxf.setItems(refused);
    EXPECT_EQ(read.dxfInFields(&dxf), Acad::eMakeMeProxy);
  }
  std::vector<plat::DxfItem> unmarked = items;
  unmarked[at].value.string = L"KRV_CFreeAreaLoad";
  dxf.setItems(unmarked);
  EXPECT_EQ(read.dxfInFields(&dxf), Acad::eBadDxfSequence);
}

TEST_F(FreeLineLoadTest, GripsAndTransformWhileFreeSnapPointsAlways)
{
  KRV_CFreeLineLoad load;
  load.setLoadPntVec(pointsWith({1, 2, 3}));
  AcDbIntArray indices;
  // Two of the three grips move in one call, so point 1 has to stay where it is. Point 0 lands
  // exactly on it at (1, 0, 0), which the load accepts, and the values do not follow the move.
  indices.append(0);
  indices.append(2);
  EXPECT_EQ(load.moveGripPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(0), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(load.getLoadPnt(1), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(load.getLoadPnt(2), AcGePoint3d(3, 0, 0));
  EXPECT_EQ(valuesOf(load), (std::vector<double>{1, 2, 3}));
  AcGePoint3dArray grips, stretch;
  AcDbIntArray modes, ids;
  EXPECT_EQ(load.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(load.getStretchPoints(stretch), Acad::eOk);
  EXPECT_EQ(grips.length(), 3);
  EXPECT_EQ(stretch.length(), 3);
  EXPECT_EQ(load.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 1, 0))), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(2), AcGePoint3d(3, 1, 0));

  load.setIsFreeLoad(0);
  // Emptied so that a length of 0 below shows that the attached load added nothing; the earlier
  // calls left three points in each.
  grips.removeAll();
  stretch.removeAll();
  EXPECT_EQ(load.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(load.getStretchPoints(stretch), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  EXPECT_EQ(stretch.length(), 0);
  // The call succeeds but leaves the attached load in place.
  EXPECT_EQ(load.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 1, 0))), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(2), AcGePoint3d(3, 1, 0));
  AcGePoint3dArray snaps;
  // Snap points only let other drawing work refer to the line, and they are given while the load
  // is attached too.
  EXPECT_EQ(load.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
            Acad::eOk);
  EXPECT_EQ(snaps.length(), 3);
}

TEST_F(FreeLineLoadTest, RangeCheckAndPropertyCopy)
{
  KRV_CFreeLineLoad load;
  // The setters take both out-of-range numbers without complaint; check() reports them, the point
  // count before the hatch distance.
  load.setLoadPntNb(64);
  load.setLineDistance4Hatch(-0.5);
  load.check();
  std::vector<std::wstring> raised;
  for (const auto& a : AssertionRecorder::raised()) raised.push_back(a.expression);
  EXPECT_EQ(raised, (std::vector<std::wstring>{L"m_iLoadPntNb >= 0 && m_iLoadPntNb <= MAXFREELOADPNTNB",
                                               L"m_dLineDist4Hatch >= 0."}));

  KRV_CFreeLineLoad source;
  source.setLoadCase(4);
  source.setIsUdl(1);
  source.setLoadPntVec(pointsWith({3, 3, 3}));
  source.setLineDistance4Hatch(0.2);
  KRV_CFreeLineLoad target;
  target.copyPropertiesFrom(source);
  EXPECT_EQ(target.getLoadcase(), 4);
  EXPECT_EQ(target.getIsUdl(), 1);
  EXPECT_EQ(target.getLoadIsPolygon(), 1);
  EXPECT_EQ(valuesOf(target), (std::vector<double>{3, 3, 3}));

  // A source of another load class passes on only what both share. The load case changes to 8,
  // while the three points stay instead of being replaced by the area load's single one.
  KRV_CFreeAreaLoad area;
  area.setLoadCase(8);
  area.setLoadPntVec(pointsWith({1}));
  target.copyPropertiesFrom(area);
  EXPECT_EQ(target.getLoadcase(), 8);
  EXPECT_EQ(target.getLoadPntNb(), 3);
}

TEST_F(FreeLineLoadTest, SplineDataIsCopiedFromASplineAndFromANurbsCurve)
{
  AcGePoint3dArray control;
  for (double x : {0.0, 1.0, 2.0, 3.0}) control.append(AcGePoint3d(x, x * x, 0));
  AcGeDoubleArray knots;
  // A cubic needs one knot for each control point plus its degree plus one: 4 + 3 + 1 = 8. The
  // fourfold ends make the curve start and finish at its outer control points.
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  AcGeDoubleArray weights;
  for (double w : {1.0, 0.5, 0.5, 1.0}) weights.append(w);
  AcDbSpline from;
  // The spline is rational, since its weights are not equal, and the two tolerances differ, so
  // that a copy that swapped them would be noticed.
  ASSERT_EQ(from.setNurbsData(3, Adesk::kTrue, Adesk::kFalse, Adesk::kFalse, control, knots, weights, 1e-6, 1e-7),
            Acad::eOk);
  AcDbSpline to;
  krv_copySplineData(from, to);
  int degree = 0;
  Adesk::Boolean rational, closed, periodic;
  AcGePoint3dArray gotControl;
  AcGeDoubleArray gotKnots, gotWeights;
  double controlTol = 0, knotTol = 0;
  ASSERT_EQ(to.getNurbsData(degree, rational, closed, periodic, gotControl, gotKnots, gotWeights, controlTol, knotTol),
            Acad::eOk);
  EXPECT_EQ(degree, 3);
  EXPECT_TRUE(rational);
  EXPECT_EQ(gotControl, control);
  EXPECT_EQ(gotKnots, knots);
  EXPECT_EQ(gotWeights, weights);
  // Compared exactly, because the copy should hand the numbers over without calculating.
  EXPECT_EQ(controlTol, 1e-6);
  EXPECT_EQ(knotTol, 1e-7);

  const AcGeKnotVector knotVector(knots);
  // Built without weights and without tolerances, so this overload has to supply by itself what
  // the spline needs beyond degree, knots and control points.
  const AcGeNurbCurve3d curve(3, knotVector, control);
  AcDbSpline fromCurve;
  krv_copySplineData(curve, fromCurve);
  ASSERT_EQ(fromCurve.getNurbsData(degree, rational, closed, periodic, gotControl, gotKnots, gotWeights, controlTol,
                                   knotTol),
            Acad::eOk);
  EXPECT_EQ(degree, 3);
  EXPECT_FALSE(closed);
  EXPECT_EQ(gotControl, control);
  EXPECT_EQ(gotKnots, knots);
  // The curve was given no tolerance of its own; the same value is expected for control points and
  // knots.
  EXPECT_EQ(controlTol, 2.220446049250313e-10);
  EXPECT_EQ(knotTol, 2.220446049250313e-10);
}
