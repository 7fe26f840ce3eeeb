// The tendon support line: values along its curve, its distributions, the
// curve it wraps, its DWG record, the moved-element list and its drawing.
#include "TendonTestSupport.h"

#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbspline.h"
#include "dbextents.h"
#include "filer/memorydwgfiler.h"
#include "ge/gemat3d.h"
#include "gi/girecorder.h"

#include <cstring>
#include <memory>

using krv::KRV_TendonSupportLine;

namespace {

// Runs along x from 0, so the distance along the curve equals x. It is shared because the support
// line and the test both hold it.
std::shared_ptr<AcDbCurve> lineOf10()
{
  return std::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
}

// A record written field by field, valid as it stands.
struct SupportRecord {
  Adesk::Int32 version = 2;
  Adesk::Int32 type = 2;
  Adesk::Int32 distributionType = KRV_TendonSupportLine::DDT_Linear;
  Adesk::Int32 distributionVersion = 1;
  double value1 = 1.0;
  double value2 = 3.0;
  Adesk::Int32 distributionMagic = KRV_TendonSupportLine::LinearDistanceDistribution::kMagic;
  Adesk::Int32 hasCurve = 1;
  Adesk::Int32 curveType = KRV_TendonSupportLine::CT_LINE;
  Adesk::Int32 alignment = 0;
  Adesk::Int32 magic = KRV_TendonSupportLine::kMagic;

  // As with the tendon, the order of the writes is the layout that dwgInFields expects.
  void write(plat::MemoryDwgFiler& filer) const
  {
    filer.writeInt32(version);
    // Provides the entity part alone; the support line's own fields follow by hand.
    KRV_TendonSupportLine host;
    host.AcDbEntity::dwgOutFields(&filer);
    filer.writeInt32(type);
    filer.writeInt32(distributionType);
    filer.writeInt32(distributionVersion);
    filer.writeDouble(value1);
    // The second value exists just for the linear kind; a constant distribution goes straight from
    // its one value to the marker.
    if (distributionType == KRV_TendonSupportLine::DDT_Linear)
      filer.writeDouble(value2);
    filer.writeInt32(distributionMagic);
    filer.writeInt32(hasCurve);
    // With the flag at 0 neither a kind nor curve data follows. For kinds other than a line the
    // number is written without data, which is enough for the cases here, as they are refused.
    if (hasCurve) {
      filer.writeInt32(curveType);
      if (curveType == KRV_TendonSupportLine::CT_LINE)
        AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)).dwgOutFields(&filer);
    }
    // Version 1 ends without an alignment.
    if (version >= 2)
      filer.writeInt32(alignment);
    unsigned char reserved = 0;
    filer.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&reserved)});
    filer.writeInt32(magic);
  }
};

// Writes the record to a filer of its own and reads it from the front, returning the status of the
// read unchanged.
Acad::ErrorStatus readInto(KRV_TendonSupportLine& line, const SupportRecord& record)
{
  plat::MemoryDwgFiler filer;
  record.write(filer);
  filer.rewind();
  return line.dwgInFields(&filer);
}

// Counts how often the line passes its viewport drawing on to the extension.
class CountingExtension : public krv::KRV_TendonSupportLineArx {
public:
  void viewportDraw(const KRV_TendonSupportLine&, AcGiViewportDraw*) override { ++draws; }
  int draws = 0;
};

class TendonSupportLineTest : public TendonDbTest {};

}  // namespace

TEST_F(TendonSupportLineTest, ValuesAlongTheCurve)
{
  KRV_TendonSupportLine line;
  EXPECT_EQ(line.getLength(), 0.0);
  EXPECT_EQ(line.getValue1(), 0.1);
  EXPECT_EQ(line.getValue2(), 0.1);
  // Without a curve there is no distance to measure: the result is marked invalid, with 0 as its
  // value.
  EXPECT_EQ(line.getValueAtDist(0), std::make_pair(false, 0.0));
  // Stops the test on failure, because the next line reads the last recorded assertion and needs
  // one to be there.
  ASSERT_EQ(raised(L"m_curve.get()"), 1);
  EXPECT_NE(AssertionRecorder::raised().back().messages.back().find(L"no curve attached"), std::wstring::npos);

  line.replaceCurve(lineOf10());
  line.setDistribution(KRV_TendonSupportLine::DDT_Linear);
  line.setValue1(1.0);
  line.setValue2(3.0);
  struct Case {
    double d;
    bool valid;
    double value;
    const wchar_t* assertion;
  };
  // Linear from 1 at the start to 3 at the end: at 5 of 10 the value is 1 + (3 - 1) * 5 / 10 = 2.
  // Both ends belong to the range; 12 and -1 lie outside and give an invalid 0 with one assertion.
  const Case cases[] = {{5, true, 2, nullptr},     {10, true, 3, nullptr},  {0, true, 1, nullptr},
                        {12, false, 0, L"d <= L"}, {-1, false, 0, L"d >= 0."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    AssertionRecorder::raised().clear();
    EXPECT_EQ(line.getValueAtDist(c.d), std::make_pair(c.valid, c.value));
    EXPECT_EQ(AssertionRecorder::raised().size(), c.assertion ? 1u : 0u);
    if (c.assertion) {
      EXPECT_EQ(raised(c.assertion), 1);
    }
  }

  // Now the distance no longer matters, as long as it lies on the curve.
  line.setDistribution(KRV_TendonSupportLine::DDT_Constant);
  line.setValue1(0.5);
  for (double d : {0.0, 2.5, 10.0})
    EXPECT_EQ(line.getValueAtDist(d), std::make_pair(true, 0.5));
}

TEST_F(TendonSupportLineTest, ACurveWithoutLengthHasNoValue)
{
  KRV_TendonSupportLine line;
  // Start and end coincide, so the length is 0. The distance 0 is within that range, yet the line
  // gives no value, not even the 0.5 that was set.
  line.replaceCurve(std::make_shared<AcDbLine>(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0)));
  line.setValue1(0.5);
  EXPECT_EQ(line.getValueAtDist(0), std::make_pair(false, 0.0));
}

TEST_F(TendonSupportLineTest, ChangingTheDistributionKeepsItsValues)
{
  KRV_TendonSupportLine line;
  line.setValue1(0.5);
  // The one value set so far becomes the value at both ends, so the switch alone does not change
  // what the line yields.
  line.setDistribution(KRV_TendonSupportLine::DDT_Linear);
  EXPECT_EQ(line.getDistribution(), KRV_TendonSupportLine::DDT_Linear);
  EXPECT_EQ(line.getValue1(), 0.5);
  EXPECT_EQ(line.getValue2(), 0.5);

  line.setValue1(1.0);
  line.setValue2(3.0);
  // Going back to constant keeps the first value and gives up the 3; the second getter then
  // answers with the same 1.
  line.setDistribution(KRV_TendonSupportLine::DDT_Constant);
  EXPECT_EQ(line.getValue1(), 1.0);
  EXPECT_EQ(line.getValue2(), 1.0);

}

TEST_F(TendonSupportLineTest, OnlyLinesAndSplinesAreWrapped)
{
  KRV_TendonSupportLine line;
  const std::shared_ptr<AcDbCurve> first = lineOf10();
  // replaceCurve returns the curve it displaced, which is null the first time.
  EXPECT_FALSE(line.replaceCurve(first));
  EXPECT_EQ(line.curve(), first);

  // An arc and a null pointer are both turned down with an assertion, and the old curve stays. The
  // result is null here too, so it does not tell a refusal from a first curve; curve() does.
  for (std::shared_ptr<AcDbCurve> refused :
       {std::shared_ptr<AcDbCurve>(std::make_shared<AcDbArc>(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0)),
        std::shared_ptr<AcDbCurve>()}) {
    AssertionRecorder::raised().clear();
    EXPECT_FALSE(line.replaceCurve(refused));
    EXPECT_EQ(raised(L"isSupported"), 1);
    EXPECT_EQ(line.curve(), first);
  }
  EXPECT_EQ(line.replaceCurve(std::make_shared<AcDbSpline>()), first);
}

TEST_F(TendonSupportLineTest, CurveQueriesGoToTheCurve)
{
  KRV_TendonSupportLine line;
  AcGePoint3d point;
  double value = 0;
  AcDbExtents extents;
  AcGePoint3dArray points;
  const AcDbLine other(AcGePoint3d(5, -1, 0), AcGePoint3d(5, 1, 0));
  // The answers without a curve differ by call: point queries report a null entity, extents and
  // bounding box are not applicable, and an intersection succeeds with no points.
  EXPECT_EQ(line.getStartPoint(point), Acad::eNullEntityPointer);
  EXPECT_EQ(line.getDistAtPoint(point, value), Acad::eNullEntityPointer);
  EXPECT_EQ(line.getGeomExtents(extents), Acad::eNotApplicable);
  EXPECT_EQ(line.boundingBoxIntersectWith(&other, AcDb::kOnBothOperands, points), Acad::eNotApplicable);
  EXPECT_EQ(line.intersectWith(&other, AcDb::kOnBothOperands, points), Acad::eOk);
  EXPECT_FALSE(line.isClosed());

  line.replaceCurve(lineOf10());
  ASSERT_EQ(line.getEndPoint(point), Acad::eOk);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(10, 0, 0)));
  ASSERT_EQ(line.getPointAtDist(4, point), Acad::eOk);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(4, 0, 0)));
  ASSERT_EQ(line.intersectWith(&other, AcDb::kOnBothOperands, points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(5, 0, 0)));
  // Intersections are appended to the array, so it is emptied to let the next count stand for one
  // call.
  points.setLogicalLength(0);
  // Calls through the entity base class, as code that knows nothing of support lines would.
  const AcDbEntity& asEntity = line;
  ASSERT_EQ(asEntity.boundingBoxIntersectWith(&other, AcDb::kOnBothOperands, points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(5, 0, 0)));

  CLSID clsid{};
  EXPECT_EQ(line.getClassID(&clsid), Acad::eOk);
  EXPECT_EQ(clsid.Data1, 0xBF231D74u);
}

TEST_F(TendonSupportLineTest, RecordRoundTrip)
{
  KRV_TendonSupportLine line;
  line.replaceCurve(lineOf10());
  line.setDistribution(KRV_TendonSupportLine::DDT_Linear);
  line.setValue1(1.5);
  line.setValue2(2.5);
  line.setType(krv::TendonPositionKinds::PT_FREE_POINT);
  line.setAlignment(krv::TendonPositionKinds::PA_0);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(line.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  // The version is the first value of the record, so it can be read on its own; the filer is then
  // rewound for the full read.
  Adesk::Int32 version = 0;
  filer.readInt32(&version);
  EXPECT_EQ(version, 2);

  filer.rewind();
  KRV_TendonSupportLine back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(back.getDistribution(), KRV_TendonSupportLine::DDT_Linear);
  EXPECT_EQ(back.getValue1(), 1.5);
  EXPECT_EQ(back.getValue2(), 2.5);
  EXPECT_EQ(back.getType(), krv::TendonPositionKinds::PT_FREE_POINT);
  EXPECT_EQ(back.getAlignment(), krv::TendonPositionKinds::PA_0);
  EXPECT_DOUBLE_EQ(back.getLength(), 10.0);
  EXPECT_TRUE(AcDbLine::cast(back.curve().get()));
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // Without a curve the flag alone stands for it.
  KRV_TendonSupportLine bare;
  plat::MemoryDwgFiler bareFiler;
  ASSERT_EQ(bare.dwgOutFields(&bareFiler), Acad::eOk);
  bareFiler.rewind();
  KRV_TendonSupportLine bareBack;
  // Reading into a line that already has a curve: the stored flag must also remove it, or the old
  // curve would survive the read.
  bareBack.replaceCurve(lineOf10());
  ASSERT_EQ(bareBack.dwgInFields(&bareFiler), Acad::eOk);
  EXPECT_FALSE(bareBack.curve());
  EXPECT_EQ(bareBack.getValue1(), 0.1);
}

TEST_F(TendonSupportLineTest, RecordsReadOrRefused)
{
  struct Case {
    const char* what;
    SupportRecord record;
    Acad::ErrorStatus status;
    const wchar_t* assertion;
  };
  std::vector<Case> cases;
  // One changed field per case, starting from a valid record.
  auto add = [&](const char* what, Acad::ErrorStatus status, const wchar_t* assertion, auto change) {
    SupportRecord r;
    change(r);
    cases.push_back({what, r, status, assertion});
  };
  add("newer line", Acad::eMakeMeProxy, nullptr, [](SupportRecord& r) { r.version = 3; });
  add("newer distribution", Acad::eMakeMeProxy, nullptr, [](SupportRecord& r) { r.distributionVersion = 2; });
  add("unknown distribution", Acad::eMakeMeProxy, L"distributionType == DDT_Constant || distributionType == DDT_Linear",
      [](SupportRecord& r) { r.distributionType = 2; });
  add("curve kind 0", Acad::eMakeMeProxy, nullptr, [](SupportRecord& r) { r.curveType = 0; });
  // Both unknown kinds are refused, but 0 silently and 5 with an assertion, since 0 still passes
  // the upper limit.
  add("curve kind 5", Acad::eMakeMeProxy, L"type < CT_LAST", [](SupportRecord& r) { r.curveType = 5; });
  // Wrong markers are reported and the values still taken over. Both markers raise the same text,
  // so the exact count of 1 below shows that the other one was accepted.
  add("distribution marker", Acad::eOk, L"magicNo == kMagic", [](SupportRecord& r) { r.distributionMagic = 1; });
  add("end marker", Acad::eOk, L"magicNo == kMagic", [](SupportRecord& r) { r.magic = 1; });
  add("version 1", Acad::eOk, nullptr, [](SupportRecord& r) { r.version = 1; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssertionRecorder::raised().clear();
    KRV_TendonSupportLine line;
    EXPECT_EQ(readInto(line, c.record), c.status);
    if (c.assertion) {
      EXPECT_EQ(raised(c.assertion), 1);
    }
    if (c.status == Acad::eOk) {
      EXPECT_EQ(line.getValue1(), 1.0);
      EXPECT_EQ(line.getValue2(), 3.0);
      // A version 1 record has no alignment and reads as 1, while the version 2 records here carry
      // 0.
      EXPECT_EQ(line.getAlignment(), c.record.version == 1 ? 1 : 0);
    }
  }
}

TEST_F(TendonSupportLineTest, ChangesAreRecordedAsMoved)
{
  auto* line = new KRV_TendonSupportLine;
  line->setDatabaseDefaults(db);
  line->replaceCurve(lineOf10());
  const AcDbObjectId id = addToModelSpace(line);

  // The plus sign turns each lambda into a plain function pointer. Without it the lambdas would
  // have different types and could not share one list. Erasing comes last because the passes open
  // the same line again.
  const auto edits = {
      +[](KRV_TendonSupportLine& l) { l.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 1, 0))); },
      +[](KRV_TendonSupportLine& l) {
        AcDbIntArray indices;
        indices.append(0);
        l.moveGripPointsAt(indices, AcGeVector3d(1, 0, 0));
      },
      +[](KRV_TendonSupportLine& l) { l.setValue1(2.0); },
      +[](KRV_TendonSupportLine& l) { l.erase(); },
  };
  int i = 0;
  for (auto edit : edits) {
    SCOPED_TRACE(i++);
    // Emptied before each edit, so that an earlier one cannot account for the entry.
    clearMoved();
    Opened<KRV_TendonSupportLine> open(id, AcDb::kForWrite);
    edit(*open);
    EXPECT_TRUE(isMoved(id));
  }
}

TEST_F(TendonSupportLineTest, GripsAndAnnotationNeedTheExtension)
{
  KRV_TendonSupportLine line;
  line.replaceCurve(lineOf10());
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  // Unlike the tendon, which answers eOk with no grips, the support line reports that the call is
  // not available.
  EXPECT_EQ(line.getGripPoints(grips, modes, ids), Acad::eNotImplementedYet);
  EXPECT_EQ(grips.length(), 0);

  CountingExtension extension;
  KRV_TendonSupportLine::setProtExt(&extension);
  EXPECT_EQ(line.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_GE(grips.length(), 2);

  plat::gi::RecorderOptions options;
  options.database = db;
  // One viewport, hence one call of the extension's viewportDraw below.
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  recorder.draw(&line);
  // The extension is a local of this test, and this fixture has no teardown of its own to clear
  // it, so it is unset here.
  KRV_TendonSupportLine::setProtExt(nullptr);
  EXPECT_EQ(extension.draws, 1);
  // The curve is drawn in colour 6, and no label of the line's own.
  bool curveDrawn = false;
  for (const auto& entry : recorder.displayList()) {
    EXPECT_FALSE(std::holds_alternative<plat::gi::Text>(entry.primitive));
    if (std::holds_alternative<plat::gi::Polyline>(entry.primitive)) {
      curveDrawn = true;
      EXPECT_EQ(entry.traits.color.colorIndex(), 6);
    }
  }
  EXPECT_TRUE(curveDrawn);
}
