// The geometry curve's record: the fields of an empty one, round trips of
// each curve kind, older versions restored from the host record, and the
// records that are refused.
#include "AssertionRecorder.h"
#include "GeomCurveTestUtil.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbellipse.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbspline.h"
#include "filer/resbuf.h"
#include "rx/acutmem.h"

#include <cmath>
#include <functional>

using krv::geom::KRV_GeomCurve;
using namespace geomtest;

namespace {

const double kPi = std::acos(-1.0);

class GeomCurveRecordTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerClasses(); }
  AssertionRecorder recorder;
};

boost::shared_ptr<AcDbCurve> fitSpline()
{
  AcGePoint3dArray fit;
  fit.append(AcGePoint3d(0, 0, 0));
  fit.append(AcGePoint3d(3, 2, 0));
  fit.append(AcGePoint3d(6, -1, 1));
  fit.append(AcGePoint3d(9, 0, 0));
  return boost::shared_ptr<AcDbCurve>(new AcDbSpline(fit, AcGeVector3d(1, 0, 0), AcGeVector3d(1, 1, 0)));
}

boost::shared_ptr<AcDbCurve> bulgedPolyline()
{
  auto pl = boost::shared_ptr<AcDbPolyline>(new AcDbPolyline);
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0, 0.5, 1.0);
  pl->addVertexAt(1, AcGePoint2d(4, 0), 1.0, 1.0, 2.0);
  pl->addVertexAt(2, AcGePoint2d(4, 4), -0.25, 0.0, 0.0);
  pl->addVertexAt(3, AcGePoint2d(0, 4), 0.0);
  return pl;
}

// The record of version `version` for `curve`, written field by field.
void writeOldRecord(plat::MemoryDwgFiler& filer, int version, krv::geom::CurveType type, const AcDbCurve& curve)
{
  KRV_GeomCurve entityPart;
  ASSERT_EQ(entityPart.AcDbCurve::dwgOutFields(&filer), Acad::eOk);
  filer.writeInt32(version);
  filer.writeInt16(static_cast<Adesk::Int16>(type));
  filer.writeBool(true);
  ASSERT_EQ(curve.dwgOutFields(&filer), Acad::eOk);
  const char reserved = 0;
  filer.writeBChunk(ads_binary{1, const_cast<char*>(&reserved)});
  filer.writeInt32(KRV_GeomCurve::kMagic);
  filer.rewind();
}

}  // namespace

TEST_F(GeomCurveRecordTest, EmptyObjectWritesItsFieldsInOrder)
{
  KRV_GeomCurve empty;
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(empty.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();

  KRV_GeomCurve probe;
  ASSERT_EQ(probe.AcDbCurve::dwgInFields(&filer), Acad::eOk);
  Adesk::Int32 version = 0, magic = 0;
  Adesk::Int16 type = 0;
  bool hasCurve = true;
  ads_binary chunk{0, nullptr};
  EXPECT_EQ(filer.readInt32(&version), Acad::eOk);
  EXPECT_EQ(filer.readInt16(&type), Acad::eOk);
  EXPECT_EQ(filer.readBool(&hasCurve), Acad::eOk);
  EXPECT_EQ(filer.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(filer.readInt32(&magic), Acad::eOk);
  EXPECT_EQ(version, 4);
  EXPECT_EQ(type, 5);
  EXPECT_FALSE(hasCurve);
  EXPECT_EQ(chunk.clen, 1);
  EXPECT_EQ(static_cast<std::uint32_t>(magic), 0x73A6F7A1u);
  acdbFree(chunk.buf);

  KRV_GeomCurve back(boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
  ASSERT_EQ(roundTrip(empty, back), Acad::eOk);
  EXPECT_TRUE(back.empty());
  EXPECT_EQ(back.getCurveType(), krv::geom::CT_LAST);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(GeomCurveRecordTest, EveryCurveKindRoundTrips)
{
  struct Row {
    const char* name;
    std::function<boost::shared_ptr<AcDbCurve>()> make;
    krv::geom::CurveType type;
  };
  const Row rows[] = {
      {"line",
       [] {
         auto line = boost::shared_ptr<AcDbLine>(new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 3)));
         line->setNormal(AcGeVector3d(0, 1, 0));
         return line;
       },
       krv::geom::CT_LINE},
      {"circle",
       [] { return boost::shared_ptr<AcDbCurve>(new AcDbCircle(AcGePoint3d(1, 1, 1), AcGeVector3d(0, 0, -1), 2.5)); },
       krv::geom::CT_CIRCLE},
      {"arc",
       [] {
         return boost::shared_ptr<AcDbCurve>(
             new AcDbArc(AcGePoint3d(0, 0, 2), AcGeVector3d(1, 0, 0), 3.0, 0.25, 4.0));
       },
       krv::geom::CT_ARC},
      {"spline with fit data", fitSpline, krv::geom::CT_SPLINE},
      {"polyline with bulges", bulgedPolyline, krv::geom::CT_POLYLINE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KRV_GeomCurve source(row.make());
    KRV_GeomCurve back;
    ASSERT_EQ(roundTrip(source, back), Acad::eOk);
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.getCurveType(), row.type);
    EXPECT_NE(back.getCurve(), source.getCurve());
    EXPECT_EQ(back.getCurve()->isA(), source.getCurve()->isA());
    for (double t : {0.0, 0.3, 0.5, 1.0})
      expectPoint(back.getPointAtNormalizedDist(t), source.getPointAtNormalizedDist(t));
  }
  // What the host record alone does not say survives as well.
  KRV_GeomCurve spline(fitSpline());
  KRV_GeomCurve back;
  ASSERT_EQ(roundTrip(spline, back), Acad::eOk);
  EXPECT_EQ(AcDbSpline::cast(back.getCurve())->numFitPoints(), 4);
  KRV_GeomCurve pline(bulgedPolyline());
  ASSERT_EQ(roundTrip(pline, back), Acad::eOk);
  double bulge = 0.0, sw = 0.0, ew = 0.0;
  AcDbPolyline::cast(back.getCurve())->getBulgeAt(1, bulge);
  AcDbPolyline::cast(back.getCurve())->getWidthsAt(1, sw, ew);
  EXPECT_DOUBLE_EQ(bulge, 1.0);
  EXPECT_DOUBLE_EQ(ew, 2.0);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(GeomCurveRecordTest, OlderVersionsRestoreFromTheHostRecord)
{
  const AcDbCircle circle(AcGePoint3d(2, 3, 0), AcGeVector3d::kZAxis, 1.5);
  plat::MemoryDwgFiler v2(AcDb::kFileFiler);
  writeOldRecord(v2, 2, krv::geom::CT_CIRCLE, circle);
  KRV_GeomCurve a;
  ASSERT_EQ(a.dwgInFields(&v2), Acad::eOk);
  const AcDbCircle* readCircle = AcDbCircle::cast(a.getCurve());
  ASSERT_NE(readCircle, nullptr);
  expectPoint(readCircle->center(), AcGePoint3d(2, 3, 0));
  EXPECT_DOUBLE_EQ(readCircle->radius(), 1.5);

  const AcDbArc arc(AcGePoint3d(0, 0, 0), 2.0, 0.0, kPi / 2);
  plat::MemoryDwgFiler v3(AcDb::kFileFiler);
  writeOldRecord(v3, 3, krv::geom::CT_ARC, arc);
  KRV_GeomCurve b;
  ASSERT_EQ(b.dwgInFields(&v3), Acad::eOk);
  ASSERT_EQ(b.getCurveType(), krv::geom::CT_ARC);
  expectPoint(b.startPoint(), AcGePoint3d(2, 0, 0));
  expectPoint(b.endPoint(), AcGePoint3d(0, 2, 0));
}

TEST_F(GeomCurveRecordTest, RefusedRecordsAndAWrongEndMarker)
{
  const auto line = boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
  // A newer version: proxy, the curve kept.
  {
    plat::MemoryDwgFiler filer(AcDb::kFileFiler);
    KRV_GeomCurve entityPart;
    entityPart.AcDbCurve::dwgOutFields(&filer);
    filer.writeInt32(5);
    filer.rewind();
    KRV_GeomCurve target(line);
    EXPECT_EQ(target.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(target.getCurve(), line.get());
  }
  // A type outside the kinds: proxy, no curve.
  for (int type : {7, -1}) {
    SCOPED_TRACE(type);
    plat::MemoryDwgFiler filer(AcDb::kFileFiler);
    KRV_GeomCurve entityPart;
    entityPart.AcDbCurve::dwgOutFields(&filer);
    filer.writeInt32(4);
    filer.writeInt16(static_cast<Adesk::Int16>(type));
    filer.writeBool(true);
    filer.rewind();
    KRV_GeomCurve target(line);
    EXPECT_EQ(target.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_TRUE(target.empty());
  }
  // A wrong end marker is reported, the object is still read.
  {
    plat::MemoryDwgFiler filer(AcDb::kFileFiler);
    const AcDbLine host(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    KRV_GeomCurve entityPart;
    entityPart.AcDbCurve::dwgOutFields(&filer);
    filer.writeInt32(4);
    filer.writeInt16(0);
    filer.writeBool(true);
    host.dwgOutFields(&filer);
    filer.writePoint3d(AcGePoint3d(0, 0, 0));
    filer.writePoint3d(AcGePoint3d(1, 1, 0));
    filer.writeVector3d(AcGeVector3d::kZAxis);
    const char reserved = 0;
    filer.writeBChunk(ads_binary{1, const_cast<char*>(&reserved)});
    filer.writeInt32(12345);
    filer.rewind();
    KRV_GeomCurve target;
    AssertionRecorder::raised().clear();
    EXPECT_EQ(target.dwgInFields(&filer), Acad::eOk);
    expectPoint(target.endPoint(), AcGePoint3d(1, 1, 0));
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
    EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"magicNo == kMagic");
  }
  // A truncated record fails with the filer's status.
  {
    plat::MemoryDwgFiler filer(AcDb::kFileFiler);
    KRV_GeomCurve entityPart;
    entityPart.AcDbCurve::dwgOutFields(&filer);
    filer.writeInt32(4);
    filer.rewind();
    KRV_GeomCurve target;
    EXPECT_NE(target.dwgInFields(&filer), Acad::eOk);
  }
}

TEST_F(GeomCurveRecordTest, ReplaceShareAndClone)
{
  KRV_GeomCurve a(boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0))));
  const AcDbCurve* before = a.getCurve();
  EXPECT_FALSE(a.replaceCurve(boost::shared_ptr<AcDbCurve>(
      new AcDbEllipse(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5))));
  EXPECT_FALSE(a.replaceCurve(boost::shared_ptr<AcDbCurve>()));
  EXPECT_EQ(a.getCurve(), before);

  KRV_GeomCurve b;
  b = a;
  EXPECT_EQ(b.getCurve(), a.getCurve());
  std::unique_ptr<KRV_GeomCurve> clone(a.makeClone());
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->getCurve(), a.getCurve());
  expectPoint(clone->endPoint(), AcGePoint3d(5, 0, 0));

  // Taking over another geometry curve empties it.
  auto other = boost::shared_ptr<KRV_GeomCurve>(new KRV_GeomCurve(
      boost::shared_ptr<AcDbCurve>(new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.0))));
  EXPECT_TRUE(a.replaceCurve(other));
  EXPECT_EQ(a.getCurveType(), krv::geom::CT_CIRCLE);
  EXPECT_TRUE(other->empty());

  EXPECT_DOUBLE_EQ(krv::geom::gTol().equalPoint(), 0.001);
  EXPECT_DOUBLE_EQ(krv::geom::gTol().equalVector(), 0.001);
  EXPECT_EQ(std::wstring(KRV_GeomCurve::desc()->name()), L"KRV_GeomCurve");
  EXPECT_EQ(std::wstring(KRV_GeomCurve::desc()->dxfName()), L"KRV_GEOM_CURVE");
  EXPECT_EQ(std::wstring(KRV_GeomCurve::desc()->appName()), L"KRV_OE_LOADER_201");
  EXPECT_EQ(KRV_GeomCurve::desc()->myParent(), AcDbCurve::desc());
}
