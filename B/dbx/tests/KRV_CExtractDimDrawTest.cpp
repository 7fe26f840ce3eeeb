// The dimension texts of a bar extract: where each text goes beside its
// leg, which way it reads, what it says, which dimensions show, and the
// radial dimension entities drawn with them.
#include "KRV_CRcBMStVarTestSupport.h"
#include "KRV_CRcBaseTestSupport.h"

#include "KRV_CExDimAdds.h"
#include "krvb_lengthtext.h"

#include "db/dbline.h"
#include "db/dbpline.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitextstyle.h"
#include "rx/rxboiler.h"

#include <cfloat>
#include <variant>

// Draws the dimension texts (and the radial dimensions) of its extract on
// its polyline.
class ExtractDimTestEntity : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(ExtractDimTestEntity);

  KRV_CExDimAdds dims;
  AcDbPolyline poly;
  AcGiTextStyle style;
  KRV_CNBEnums::ShapeForm code = KRV_CNBEnums::kNoShape;
  int mirror = 0;
  CStringArray texts;
  bool withTexts = false;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
  {
    double scale = 1.0;
    double angle = 0.0;
    KRV_CNBEnums::Units unit = KRV_CNBEnums::kUnitM;
    dims.drawLinearDim(wd, code, poly, poly, style, scale, angle, mirror, {}, KRV_CNBEnums::ExtractDisplay(0), 12.0,
                       12.0, 0.0, 1.0, unit, nullptr, withTexts ? &texts : nullptr, nullptr);
    dims.drawRadialDim(wd);
    return Adesk::kTrue;
  }
};

ACRX_DXF_DEFINE_MEMBERS(ExtractDimTestEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KRV_EXTRACTDIMTESTENTITY, KrvReinfTests)

namespace {

struct Drawn {
  std::vector<plat::gi::Text> texts;  // the non-empty ones
  std::vector<Adesk::GsMarker> markers;
  int lines = 0;
};

class ExtractDimDrawTest : public RcBaseDbTest {
protected:
  void SetUp() override
  {
    RcBaseDbTest::SetUp();
    ExtractDimTestEntity::rxInit();
    acrxBuildClassHierarchy();
    // Two legs: 2 along x, then 1 along y.
    entity.poly.addVertexAt(0, AcGePoint2d(0, 0));
    entity.poly.addVertexAt(1, AcGePoint2d(2, 0));
    entity.poly.addVertexAt(2, AcGePoint2d(2, 1));
    entity.style.setTextSize(0.25);
    entity.dims.m_VecDimValues = {dim(0.1225), dim(0.1225)};
  }
  void TearDown() override
  {
    RcBaseDbTest::TearDown();
    releaseClasses<ExtractDimTestEntity>();
  }

  static KRV_CDimValues dim(double offset, bool visible = true)
  {
    KRV_CDimValues v;
    v.m_DimOffset = AcGeVector3d(0, offset, 0);
    v.m_DimVisible = visible ? 1 : 0;
    return v;
  }

  Drawn draw()
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(&entity);
    Drawn drawn;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) {
        if (text->text.empty()) continue;
        drawn.texts.push_back(*text);
        drawn.markers.push_back(entry.traits.marker);
      }
      if (std::holds_alternative<plat::gi::Polyline>(entry.primitive)) ++drawn.lines;
    }
    return drawn;
  }

  // Dimension dim computed without a draw context.
  int place(int dim, AcGePoint3d& insert, AcGePoint3d& centre, AcGeVector3d& direction, CString& text)
  {
    double scale = 1.0;
    double angle = 0.0;
    KRV_CNBEnums::Units unit = KRV_CNBEnums::kUnitM;
    return entity.dims.calcInsertPoint(dim, 0, entity.code, scale, angle, insert, centre, direction, entity.poly,
                                       entity.poly, entity.style, text, entity.mirror, 12.0, 12.0, 0.0, nullptr, {},
                                       KRV_CNBEnums::ExtractDisplay(0), 1.0, unit, nullptr, nullptr, 0);
  }

  static CString lengthText(double length) { return krvLenAsString(length, KRV_CNBEnums::kUnitM, 0, 0, nullptr); }

  ExtractDimTestEntity entity;
};

void expectNear(const AcGePoint3d& p, const AcGePoint3d& q)
{
  EXPECT_NEAR(p.x, q.x, 1e-9);
  EXPECT_NEAR(p.y, q.y, 1e-9);
  EXPECT_NEAR(p.z, q.z, 1e-9);
}

}  // namespace

TEST_F(ExtractDimDrawTest, TextsStandBesideTheirLegsAtTheStoredOffset)
{
  AcGePoint3d insert, centre;
  AcGeVector3d direction;
  CString text;
  ASSERT_EQ(place(0, insert, centre, direction, text), 1);
  // 0.1225 beyond the first 0.125, which stands for the text size 0.25.
  expectNear(centre, AcGePoint3d(1, 0.2475, 0));
  EXPECT_TRUE(direction.normal().isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_EQ(text, lengthText(2.0));
  // Centred on that point along the leg and across it.
  const AcGePoint2d ext = entity.style.extents(text.GetString(), true, -1, false);
  expectNear(insert, AcGePoint3d(1 - ext.x / 2, 0.2475 - ext.y / 2, 0));

  // The second leg runs up: its offset turns with it.
  text.Empty();
  ASSERT_EQ(place(1, insert, centre, direction, text), 1);
  expectNear(centre, AcGePoint3d(2 - 0.2475, 0.5, 0));
  EXPECT_EQ(text, lengthText(1.0));

  // Mirrored, the texts go to the other side of their legs.
  entity.mirror = 1;
  text.Empty();
  ASSERT_EQ(place(0, insert, centre, direction, text), 1);
  expectNear(centre, AcGePoint3d(1, -0.2475, 0));
}

TEST_F(ExtractDimDrawTest, ALegDrawnBackwardsStillReadsFromLeftToRight)
{
  entity.poly.setPointAt(0, AcGePoint2d(2, 0));
  entity.poly.setPointAt(1, AcGePoint2d(0, 0));
  entity.poly.setPointAt(2, AcGePoint2d(0, 1));
  AcGePoint3d insert, centre;
  AcGeVector3d direction;
  CString text;
  ASSERT_EQ(place(0, insert, centre, direction, text), 1);
  EXPECT_TRUE(direction.normal().isEqualTo(AcGeVector3d::kXAxis));
  // The offset turned with the leg; the text is centred on the same point.
  expectNear(centre, AcGePoint3d(1, -0.2475, 0));
  const AcGePoint2d ext = entity.style.extents(text.GetString(), true, -1, false);
  EXPECT_NEAR(insert.x, 1 - ext.x / 2, 1e-9);
}

TEST_F(ExtractDimDrawTest, WhatShowsNothing)
{
  AcGePoint3d insert, centre;
  AcGeVector3d direction;
  CString text;
  // A style sized at the single-precision maximum shows no texts.
  entity.style.setTextSize(FLT_MAX);
  EXPECT_EQ(place(0, insert, centre, direction, text), 0);
  EXPECT_TRUE(draw().texts.empty());
  entity.style.setTextSize(0.25);
  // Beyond the dimensions.
  EXPECT_EQ(place(2, insert, centre, direction, text), 0);
  // A leg whose two points coincide.
  entity.poly.setPointAt(1, AcGePoint2d(0, 0));
  EXPECT_EQ(place(0, insert, centre, direction, text), 0);
}

TEST_F(ExtractDimDrawTest, HiddenDimensionsKeepTheMarkersOfTheOthers)
{
  Drawn drawn = draw();
  ASSERT_EQ(drawn.texts.size(), 2u);
  EXPECT_EQ(drawn.markers, (std::vector<Adesk::GsMarker>{1000, 1001}));

  entity.dims.m_VecDimValues[0].m_DimVisible = 0;
  drawn = draw();
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].text, std::wstring(lengthText(1.0).GetString()));
  EXPECT_EQ(drawn.markers, (std::vector<Adesk::GsMarker>{1001}));
}

TEST_F(ExtractDimDrawTest, FixedTextsReplaceTheLengths)
{
  entity.withTexts = true;
  entity.texts.Add(L"var");
  entity.texts.Add(L"1.00-1.50");
  Drawn drawn = draw();
  ASSERT_EQ(drawn.texts.size(), 2u);
  EXPECT_EQ(drawn.texts[0].text, L"var");
  EXPECT_EQ(drawn.texts[1].text, L"1.00-1.50");

}

TEST_F(ExtractDimDrawTest, RadialDimensionsOfErasedEntitiesAreDropped)
{
  const AcDbObjectId kept = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  const AcDbObjectId gone = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0)));
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, gone, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(obj->erase(), Acad::eOk);
  obj->close();
  entity.dims.m_DimIds.append(gone);
  entity.dims.m_DimIds.append(kept);
  entity.dims.m_VecDimValues.clear();
  const Drawn drawn = draw();
  EXPECT_EQ(drawn.lines, 1);
  ASSERT_EQ(entity.dims.m_DimIds.length(), 1);
  EXPECT_EQ(entity.dims.m_DimIds[0], kept);
}

TEST_F(ExtractDimDrawTest, ARingShowsItsRadius)
{
  // A ring of radius 1: two half circles.
  entity.code = KRV_CNBEnums::kE3;
  entity.poly.setBulgeAt(0, 1.0);
  entity.poly.setPointAt(2, AcGePoint2d(0, 0));
  entity.poly.setBulgeAt(1, 1.0);
  AcGePoint3d insert, centre;
  AcGeVector3d direction;
  CString text;
  ASSERT_EQ(place(0, insert, centre, direction, text), 1);
  EXPECT_EQ(text, krvLenAsString(1.0, KRV_CNBEnums::kUnitM, 1, 0, nullptr));
  EXPECT_EQ(text.Left(2), CString(L"R="));
  // Under the numeric catalogue a bar diameter comes off the radius.
  setParamShapeNorm(KRV_CRcParam::instanceNc(db), 1);
  text.Empty();
  ASSERT_EQ(place(0, insert, centre, direction, text), 1);
  EXPECT_EQ(text, krvLenAsString(0.99, KRV_CNBEnums::kUnitM, 1, 0, nullptr));
}
