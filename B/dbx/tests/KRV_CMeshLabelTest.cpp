#include "KRV_CMeshPlacedTestSupport.h"
#include "RcParamStoredSwitches.h"

#include "KRV_CDrawingMesh.h"
#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcParam.h"
#include "KRV_CStyleSub.h"
#include "KRV_CTextBlockVecs.h"
#include "krvb_drawnlinks.h"
#include "krvb_meshlabel.h"
#include "krvb_resources.h"

#include "AssertingDbTestSupport.h"

#include "db/dbpline.h"
#include "gi/girecorder.h"
#include "gi/textmetric.h"

#include "krv_labelcases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Access = KRV_CMeshPlacedTestAccess;

class MeshLabel : public AssertingDbTest {
protected:
  void SetUp() override
  {
    AssertingDbTest::SetUp();
    KRV_CMeshStyle::rxInit();
    field = new KRV_CAcMeshField;
    styleId = get_MeshStyleObj(L"KRVI25", db, nullptr);
    field->setMeshStyle(styleId);
    Access::meshType(*field).m_Type = L"Q257";
    Access::meshType(*field).m_Material = KRV_CMeshParam::instance(nullptr)->getMeshGrade(db);
    Access::makeRows(*field, 1, 1);
    const double length = 5.0, width = 2.0;
    mesh().initGeoPL(nullptr, &length, &width, nullptr, nullptr, nullptr, nullptr);
    mesh().setLabel(L"M1");
  }
  void TearDown() override
  {
    delete field;
    AssertingDbTest::TearDown();
  }
  KRV_CMeshPlaced& mesh() { return Access::mesh(*field, 0, 0); }

  // The texts a block draws, and its polylines.
  struct Drawn {
    std::vector<plat::gi::Text> texts;
    std::vector<plat::gi::Traits> textTraits;  // of each text
    std::vector<plat::gi::Polyline> lines;
    std::vector<plat::gi::Traits> lineTraits;  // of each polyline
    std::vector<plat::gi::Arc> arcs;
    const plat::gi::Text* find(const std::wstring& part) const
    {
      for (const plat::gi::Text& text : texts)
        if (text.text.find(part) != std::wstring::npos) return &text;
      return nullptr;
    }
  };
  void setMultiAtNum(int value)
  {
    KRV_CMeshStyle* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, styleId, AcDb::kForWrite), Acad::eOk);
    style->setMultiAtNum(value);
    style->close();
  }
  Drawn draw(double count, KRV_CNBEnums::MBView mbView, AcGePoint3d* outPts = nullptr,
             AcGiRegenType regen = kAcGiStandardDisplay, bool plotting = false)
  {
    plat::gi::RecorderOptions options;
    options.plotGeneration = plotting;
    options.regenType = regen;
    options.database = db;
    plat::gi::Recorder recorder(options);
    drawMeshBlock(&recorder.worldDraw(), AcGeVector3d(1.0, 0.0, 0.0), AcGePoint3d(10.0, 0.0, 0.0), &mesh(),
                  nullptr, count, mbView, 0.0, vecs, outPts, 0);
    Drawn drawn;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) {
        if (!text->text.empty()) {
          drawn.texts.push_back(*text);
          drawn.textTraits.push_back(entry.traits);
        }
      } else if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
        drawn.lines.push_back(*line);
        drawn.lineTraits.push_back(entry.traits);
      } else if (const auto* arc = std::get_if<plat::gi::Arc>(&entry.primitive)) {
        drawn.arcs.push_back(*arc);
      }
    }
    return drawn;
  }

  KRV_CAcMeshField* field = nullptr;
  AcDbObjectId styleId;
  KRV_CTextBlockVecs vecs;
};

}  // namespace

TEST_F(MeshLabel, ABlockDrawsLabelTypeSizeFreeTextAndMultiplierAroundItsFrame)
{
  ASSERT_NE(field->getMS(), nullptr);
  setMultiAtNum(0);
  Access::multi(mesh()) = 2;
  Access::text(mesh()) = L"FREE";
  const Drawn drawn = draw(3.0, KRV_CNBEnums::kPosTypeSize);
  ASSERT_NE(drawn.find(L"M1"), nullptr);
  const plat::gi::Text* type = drawn.find(L"Q257");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->text, L" 3 Q257");
  EXPECT_NE(drawn.find(L"/"), nullptr);
  const plat::gi::Text* multi = drawn.find(L"2*");
  const plat::gi::Text* free = drawn.find(L"FREE");
  ASSERT_NE(multi, nullptr);
  ASSERT_NE(free, nullptr);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(vecs.getNeeded(slot), 1) << slot;
  EXPECT_EQ(vecs.numberOfNeededVecs(), 4);
  // The label lies left of the type text, both on one line along x; the
  // free text and the multiplier stand left of the label.
  const plat::gi::Text* label = drawn.find(L"M1");
  EXPECT_LT(label->position.x, type->position.x);
  EXPECT_LT(free->position.x, label->position.x);
  EXPECT_LT(multi->position.x, label->position.x);
  EXPECT_GT(multi->position.y, label->position.y);
  EXPECT_NEAR(type->xAxis.normal().x, 1.0, 1e-9);
  // The frame (lines and arcs) surrounds the label.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  const auto extend = [&](const AcGePoint3d& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  };
  for (const plat::gi::Polyline& line : drawn.lines)
    for (const AcGePoint3d& p : line.points) extend(p);
  for (const plat::gi::Arc& arc : drawn.arcs) {
    extend(arc.pointAt(arc.start));
    extend(arc.pointAt(arc.start + arc.sweep));
  }
  EXPECT_LT(minX, label->position.x);
  EXPECT_GT(maxX, label->position.x);
  EXPECT_LT(minY, label->position.y);
  EXPECT_GT(maxY, label->position.y);
}

// A size or count that has no place in a label is left out of its text;
// the rest of the label is drawn.
TEST_F(MeshLabel, ASizeOrCountBeyondReachIsLeftOutOfTheLabel)
{
  for (double v : krvtest::unshowableValues()) {
    for (int which = 0; which < 2; ++which) {
      const double length = which ? v : 5.0, width = which ? 2.0 : v;
      mesh().initGeoPL(nullptr, &length, &width, nullptr, nullptr, nullptr, nullptr);
      const Drawn drawn = draw(v, KRV_CNBEnums::kPosTypeSize);
      ASSERT_NE(drawn.find(L"M1"), nullptr) << v;
      const plat::gi::Text* type = drawn.find(L"Q257");
      ASSERT_NE(type, nullptr) << v;
      EXPECT_EQ(type->text, L" Q257") << v;
      EXPECT_EQ(drawn.find(L"/"), nullptr) << v;
      for (const plat::gi::Text& text : drawn.texts) EXPECT_TRUE(krvtest::showsNoUnshowable(text.text)) << text.text;
    }
  }
  const double length = 5.0, width = 1e15;
  mesh().initGeoPL(nullptr, &length, &width, nullptr, nullptr, nullptr, nullptr);
  const Drawn drawn = draw(1e15, KRV_CNBEnums::kPosTypeSize);
  EXPECT_NE(drawn.find(L"1000000000000000"), nullptr);
}

TEST_F(MeshLabel, TheTypeTextShowsTheCountByTheMeshView)
{
  struct CountCase {
    int meshView;
    double count;
    const wchar_t* text;
  };
  const CountCase cases[] = {
      {0, 3.0, L" 3 Q257"},   {0, 1.0, L" Q257"},    {0, 2.5, L" 2.50 Q257"},
      {2, 1.0, L" Q257"},     {2, 0.5, L" 0.50 Q257"}, {3, 1.0, L" 1 Q257"},
      {0, -3.0, L" 3 Q257"},
  };
  for (const CountCase& c : cases) {
    Access::meshView(*field) = c.meshView;
    const Drawn drawn = draw(c.count, KRV_CNBEnums::kPosTypeSize);
    const plat::gi::Text* type = drawn.find(L"Q257");
    ASSERT_NE(type, nullptr) << c.meshView << " " << c.count;
    EXPECT_EQ(type->text, c.text) << c.meshView << " " << c.count;
  }
  // Only the position: no type name at all.
  Access::meshView(*field) = 0;
  EXPECT_EQ(draw(3.0, KRV_CNBEnums::kOnlyPos).find(L"Q257"), nullptr);
}

TEST_F(MeshLabel, AGradeOtherThanTheDrawingsIsNamedUnlessTheMeshIsADrawingMesh)
{
  Access::meshType(*field).m_Material = L"B500X";
  ASSERT_NE(KRV_CMeshParam::instance(nullptr)->getMeshGrade(db), CString(L"B500X"));
  Access::multi(mesh()) = 3;
  Access::text(mesh()) = L"frei";
  Drawn drawn = draw(1.0, KRV_CNBEnums::kPosTypeSize);
  ASSERT_NE(drawn.find(L"Q257"), nullptr);
  EXPECT_NE(drawn.find(L"Q257")->text.find(L"Q257 B500X"), std::wstring::npos);
  EXPECT_NE(drawn.find(L"M1"), nullptr);
  EXPECT_NE(drawn.find(L"frei"), nullptr);

  // A drawing mesh is labelled by its kind and its state alone: no frame,
  // no label, no grade, multiplier or free text; the kind has no counting
  // blank before it.
  Access::drawingMesh(*field) = new KRV_CDrawingMesh(field);
  drawn = draw(1.0, KRV_CNBEnums::kPosTypeSize);
  std::vector<std::wstring> texts;
  for (const plat::gi::Text& text : drawn.texts) texts.push_back(text.text);
  const std::wstring kind = krv_loadResString(krv::reinf::kIdsDrawingMesh, L"Zeichnungsmatte").GetString();
  const std::wstring state = krv_loadResString(krv::reinf::kIdsInRevision, L"in Bearbeitung").GetString();
  EXPECT_EQ(texts, (std::vector<std::wstring>{kind, state}));
  EXPECT_TRUE(drawn.lines.empty());
  EXPECT_TRUE(drawn.arcs.empty());
  EXPECT_EQ(vecs.getNeeded(0), 1);
  EXPECT_EQ(vecs.getNeeded(1), 1);
  EXPECT_EQ(vecs.numberOfNeededVecs(), 2);
}

TEST_F(MeshLabel, EachDrawComparesTheGradeWithTheDefaultGradeOfItsOwnTime)
{
  Access::meshType(*field).m_Material = L"B500X";
  KRV_CMeshParam* const param = KRV_CMeshParam::instanceNc(nullptr);
  ASSERT_NE(param, nullptr);
  const CString before = param->getMeshGrade(db);
  ASSERT_NE(before, CString(L"B500X"));
  const auto typeText = [this] {
    const Drawn drawn = draw(1.0, KRV_CNBEnums::kPosTypeSize);
    const plat::gi::Text* type = drawn.find(L"Q257");
    return type ? type->text : std::wstring(L"none");
  };
  {
    const krv::reinf::DrawnLinks links;
    EXPECT_EQ(typeText(), L" Q257 B500X");
    EXPECT_EQ(typeText(), L" Q257 B500X");
  }
  // The drawing's default grade became the mesh's: the next draw leaves it out.
  param->setMeshGrade(L"B500X");
  {
    const krv::reinf::DrawnLinks links;
    EXPECT_EQ(typeText(), L" Q257");
  }
  param->setMeshGrade(before);
  EXPECT_EQ(typeText(), L" Q257 B500X");
}

TEST_F(MeshLabel, TheLabelAfterTheFrameTakesItsOwnColourAndLineweight)
{
  // The label's entry (0) and the frame's line entry (3) of the plan view
  // in colours and lineweights of their own.
  KRV_CMeshStyle* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, styleId, AcDb::kForWrite), Acad::eOk);
  KRV_CStyleText label = style->getMSText(0);
  label.m_Color = 3;
  label.m_LineWeight = AcDb::kLnWt035;
  style->setMSText(0, label);
  KRV_CStyleLine frame = style->getMSLine(3);
  frame.m_Color = 5;
  frame.m_LineWeight = AcDb::kLnWt100;
  style->setMSLine(3, frame);
  style->close();

  const Drawn drawn = draw(1.0, KRV_CNBEnums::kPosTypeSize);
  const plat::gi::Text* text = drawn.find(L"M1");
  ASSERT_NE(text, nullptr);
  const plat::gi::Traits& traits = drawn.textTraits[static_cast<std::size_t>(text - drawn.texts.data())];
  EXPECT_EQ(traits.color.colorIndex(), 3);
  EXPECT_EQ(traits.lineWeight, AcDb::kLnWt035);
  ASSERT_FALSE(drawn.lineTraits.empty());
  EXPECT_EQ(drawn.lineTraits.front().color.colorIndex(), 5);
  EXPECT_EQ(drawn.lineTraits.front().lineWeight, AcDb::kLnWt100);
}

TEST_F(MeshLabel, AnOutputArrayTakesTheTextPointsInsteadOfTheTexts)
{
  AcGePoint3d out[6];
  for (AcGePoint3d& p : out) p.set(-7.0, -7.0, -7.0);
  const Drawn drawn = draw(3.0, KRV_CNBEnums::kPosTypeSize, out);
  // The label and the frame are still drawn.
  EXPECT_NE(drawn.find(L"M1"), nullptr);
  EXPECT_EQ(drawn.find(L"Q257"), nullptr);
  EXPECT_FALSE(drawn.lines.empty());
  EXPECT_NE(out[0], AcGePoint3d(-7.0, -7.0, -7.0));
  EXPECT_NE(out[1], AcGePoint3d(-7.0, -7.0, -7.0));
  EXPECT_EQ(out[2], AcGePoint3d(-7.0, -7.0, -7.0));
  EXPECT_EQ(vecs.numberOfNeededVecs(), 2);
  // A stored offset moves its text point.
  const AcGePoint3d before = out[0];
  vecs.setVector(0, AcGeVector3d(0.0, 1.0, 0.0));
  draw(3.0, KRV_CNBEnums::kPosTypeSize, out);
  EXPECT_NEAR(out[0].y - before.y, 1.0, 1e-9);
}

TEST_F(MeshLabel, PolygonDialogAndLateRegenerationsDrawNothing)
{
  vecs.setNeeded(4, 1);
  EXPECT_TRUE(draw(1.0, KRV_CNBEnums::kPosTypeSize, nullptr, AcGiRegenType(35)).texts.empty());
  EXPECT_EQ(vecs.getNeeded(4), 1);
  Access::draw4PolymeshDlg(*field) = 1;
  const Drawn drawn = draw(1.0, KRV_CNBEnums::kPosTypeSize);
  EXPECT_TRUE(drawn.texts.empty());
  EXPECT_TRUE(drawn.lines.empty());
  EXPECT_EQ(vecs.getNeeded(4), 1);
}

TEST_F(MeshLabel, FramesOfEveryForm)
{
  AcGeMatrix3d m;
  const AcGePoint3d mid(1.0, 1.0, 0.0);
  struct FrameCase {
    int form;
    int vertices;
    AcGePoint3d corner;
  };
  // Label 2 x 1, margin 0.25; the rounded frame is a margin narrower with
  // the old text-block alignment.
  const bool oldAlign = KRV_CRcParam::instance(nullptr)->getOldTBAlign() != 0;
  const double r = oldAlign ? 0.75 : 0.875;
  const FrameCase cases[] = {
      {0, 4, {1.25, 0.75, 0}}, {1, 8, {1.0, 0.5, 0}}, {2, 6, {1.0, 0.75, 0}},
      {3, 4, {r, r, 0}},       {4, 8, {1.0, 0.5, 0}}, {9, 0, {0, 0, 0}},
  };
  for (const FrameCase& c : cases) {
    AcDbPolyline frame;
    const AcGePoint3d corner = calcFrame(AcGeVector3d::kZAxis, mid, AcGePoint2d(2.0, 1.0), 0.25, m,
                                         KRV_CMSEnums::FrameForm(c.form), frame);
    EXPECT_EQ(static_cast<int>(frame.numVerts()), c.vertices) << c.form;
    EXPECT_TRUE(corner.isEqualTo(c.corner)) << c.form;
  }
  // A rectangle: its corners about the middle point.
  AcDbPolyline rectangle;
  calcFrame(AcGeVector3d::kZAxis, mid, AcGePoint2d(2.0, 1.0), 0.25, m, KRV_CMSEnums::FrameForm(0), rectangle);
  AcGePoint3d first;
  rectangle.getPointAt(0, first);
  EXPECT_TRUE(first.isEqualTo(AcGePoint3d(-0.25, 0.25, 0.0)));
  EXPECT_TRUE(rectangle.isClosed());
  // A square label in form 3 is a circle of two half arcs.
  AcDbPolyline circle;
  const AcGePoint3d radius =
      calcFrame(AcGeVector3d::kZAxis, mid, AcGePoint2d(1.0, 1.0), 0.25, m, KRV_CMSEnums::FrameForm(3), circle);
  EXPECT_EQ(circle.numVerts(), 2u);
  EXPECT_DOUBLE_EQ(radius.x, r);
  KRV_CRcParam::instanceNc(nullptr)->setOldTBAlign(oldAlign ? 0 : 1);
  EXPECT_DOUBLE_EQ(calcFrame(AcGeVector3d::kZAxis, mid, AcGePoint2d(1.0, 1.0), 0.25, m, KRV_CMSEnums::FrameForm(3),
                             circle)
                       .x,
                   oldAlign ? 0.875 : 0.75);
  double bulge = 0.0;
  circle.getBulgeAt(0, bulge);
  EXPECT_EQ(bulge, 1.0);
}

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A rectangle frame of half sizes (hx, hy) built and turned step by step,
// as one frame is for itself.
void turnRectangle(AcDbPolyline& frame, double hx, double hy, const AcGeMatrix3d& m, const AcGePoint3d& mid)
{
  frame.setClosed(Adesk::kTrue);
  const AcGePoint2d corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  for (unsigned i = 0; i < 4; ++i) frame.addVertexAt(i, corners[i], 0.0);
  frame.transformBy(m);
  frame.transformBy(AcGeMatrix3d::translation(mid.asVector()));
}

void expectSameFrame(const AcDbPolyline& got, const AcDbPolyline& want, int row)
{
  ASSERT_EQ(got.numVerts(), want.numVerts()) << row;
  const AcGeVector3d gn = got.normal(), wn = want.normal();
  EXPECT_TRUE(sameBits(gn.x, wn.x) && sameBits(gn.y, wn.y) && sameBits(gn.z, wn.z)) << row;
  EXPECT_TRUE(sameBits(got.elevation(), want.elevation())) << row;
  for (unsigned i = 0; i < want.numVerts(); ++i) {
    AcGePoint2d g, w;
    got.getPointAt(i, g);
    want.getPointAt(i, w);
    EXPECT_TRUE(sameBits(g.x, w.x) && sameBits(g.y, w.y)) << row << " vertex " << i;
    double gb = 0.0, wb = 0.0;
    got.getBulgeAt(i, gb);
    want.getBulgeAt(i, wb);
    EXPECT_TRUE(sameBits(gb, wb)) << row << " vertex " << i;
  }
}

}  // namespace

// Frames of one shape turned alike share the turned outline: each frame,
// however many came before it and in whatever plane its polyline was left
// (by an earlier frame turned and moved), holds to the bit what turning it
// for itself from the block system's plane gives.
TEST_F(MeshLabel, AFrameTurnedLikeAnEarlierOneIsTheFrameTurnedForItself)
{
  const AcGeVector3d tilted = AcGeVector3d(0.3, -0.4, 1.0).normal();
  AcGeMatrix3d turned;
  turned.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d(0.6, 0.8, 0.0), AcGeVector3d(-0.8, 0.6, 0.0),
                        AcGeVector3d::kZAxis);
  AcGeMatrix3d steep;
  const AcGeVector3d x = AcGeVector3d(1.0, 0.2, 0.7).normal();
  const AcGeVector3d z = x.perpVector().normal();
  steep.setCoordSystem(AcGePoint3d::kOrigin, x, z.crossProduct(x), z);
  AcGeMatrix3d mirrored = AcGeMatrix3d::scaling(1.0);
  mirrored.entry[0][0] = -1.0;
  // The block system of a label whose filed normal is far from unit length:
  // turning a frame into it leaves widths that are no numbers.
  AcGeMatrix3d far;
  const AcGeVector3d farNormal(-1e308, 0.0, 1.0), farX = AcGeVector3d(2.0, 5.0, 0.0).normal();
  far.setCoordSystem(AcGePoint3d::kOrigin, farX, farNormal.crossProduct(farX).normal(), farNormal);
  struct Case {
    AcGeVector3d before;  // the polyline's normal before the frame
    double elevation;
    const AcGeMatrix3d* m;
    double width;
    AcGePoint3d mid;
  };
  const AcGeMatrix3d identity;
  const Case cases[] = {
      {AcGeVector3d::kZAxis, 0.0, &identity, 2.0, {1.0, 1.0, 0.0}},
      {AcGeVector3d::kZAxis, 0.0, &identity, 2.0, {7.25, -3.5, 0.0}},
      {AcGeVector3d::kZAxis, 0.0, &turned, 2.0, {7.25, -3.5, 0.0}},
      {AcGeVector3d::kZAxis, 0.0, &turned, 2.0, {1.0, 1.0, 0.0}},
      {tilted, 0.0, &turned, 2.0, {1.0, 1.0, 0.0}},
      {AcGeVector3d::kZAxis, 2.5, &turned, 2.0, {1.0, 1.0, 0.0}},
      {AcGeVector3d::kZAxis, 0.0, &steep, 2.0, {1.0, 1.0, 0.0}},
      {AcGeVector3d::kZAxis, 0.0, &steep, 2.0, {-4.0, 2.0, 1.0}},
      {tilted, 2.5, &steep, 2.0, {-4.0, 2.0, 1.0}},
      {AcGeVector3d::kZAxis, 0.0, &mirrored, 2.0, {1.0, 1.0, 0.0}},
      {AcGeVector3d::kZAxis, 0.0, &turned, 3.0, {1.0, 1.0, 0.0}},
      {AcGeVector3d::kZAxis, 0.0, &turned, 2.0, {1.0, 1.0, 0.0}},
      // A plane whose normal set once more comes out a bit other.
      {AcGeVector3d(-0.719, -0.886, -0.933), 0.0, &identity, 2.0, {1.0, 1.0, 0.0}},
      {farNormal, 0.0, &far, 2.0, {16.0, 2.5, 0.0}},
  };
  // Each row twice in a row, then all rows once more.
  const int rows = static_cast<int>(std::size(cases));
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < (pass == 0 ? 2 * rows : rows); ++k) {
      const int row = pass == 0 ? k / 2 : k;
      const Case& c = cases[row];
      AcDbPolyline frame, want;
      frame.setNormal(c.before);
      frame.setElevation(c.elevation);
      calcFrame(AcGeVector3d::kZAxis, c.mid, AcGePoint2d(c.width, 1.0), 0.25, *c.m, KRV_CMSEnums::FrameForm(0),
                frame);
      turnRectangle(want, c.width / 2 + 0.25, 0.75, *c.m, c.mid);
      expectSameFrame(frame, want, row);
    }
  }
  // Block systems of many slopes and scales: planes whose normal, set
  // again, comes out a bit other among them.
  for (int i = 1; i <= 24; ++i) {
    const AcGeVector3d xi = AcGeVector3d(std::cos(i * 0.7), 0.6 * std::sin(i * 0.7), 0.05 * i).normal();
    const AcGeVector3d zi = xi.perpVector().normal();
    AcGeMatrix3d mi;
    mi.setCoordSystem(AcGePoint3d::kOrigin, xi, zi.crossProduct(xi), zi);
    mi = AcGeMatrix3d::scaling(0.3 + 0.11 * i) * mi;
    for (const AcGePoint3d& mid : {AcGePoint3d(1.0, 1.0, 0.0), AcGePoint3d(-3.0, 0.5, 2.0)}) {
      AcDbPolyline frame, want;
      calcFrame(AcGeVector3d::kZAxis, mid, AcGePoint2d(2.0, 1.0), 0.25, mi, KRV_CMSEnums::FrameForm(0), frame);
      turnRectangle(want, 1.25, 0.75, mi, mid);
      expectSameFrame(frame, want, 100 + i);
    }
  }
  // Polylines in planes of many slopes before the frame.
  for (int i = 1; i <= 64; ++i) {
    const AcGeVector3d before(std::cos(i * 0.9) * 0.8, std::sin(i * 1.3) * 0.7, 0.2 + 0.013 * i);
    for (int again = 0; again < 2; ++again) {
      AcDbPolyline frame, want;
      frame.setNormal(before);
      calcFrame(AcGeVector3d::kZAxis, AcGePoint3d(2.0, -1.0, 0.5), AcGePoint2d(2.0, 1.0), 0.25, turned,
                KRV_CMSEnums::FrameForm(0), frame);
      turnRectangle(want, 1.25, 0.75, turned, AcGePoint3d(2.0, -1.0, 0.5));
      expectSameFrame(frame, want, 200 + i);
    }
  }
  // One polyline framing a label at a height again and again, as a view
  // keeps its label's frame from one draw to the next: every frame stands
  // at the label's height, not one frame's height above the last.
  {
    AcDbPolyline kept, first;
    const AcGePoint3d high(0.15, 4.7, 0.5);
    calcFrame(AcGeVector3d::kZAxis, high, AcGePoint2d(2.0, 1.0), 0.25, turned, KRV_CMSEnums::FrameForm(3), first);
    for (int draw = 0; draw < 3; ++draw) {
      calcFrame(AcGeVector3d::kZAxis, high, AcGePoint2d(2.0, 1.0), 0.25, turned, KRV_CMSEnums::FrameForm(3), kept);
      expectSameFrame(kept, first, 300 + draw);
      EXPECT_EQ(kept.elevation(), 0.5);
    }
  }
  // A polyline with a thickness turns for itself and keeps its thickness.
  AcDbPolyline thick, want;
  thick.setThickness(0.5);
  want.setThickness(0.5);
  calcFrame(AcGeVector3d::kZAxis, AcGePoint3d(1.0, 1.0, 0.0), AcGePoint2d(2.0, 1.0), 0.25, turned,
            KRV_CMSEnums::FrameForm(0), thick);
  turnRectangle(want, 1.25, 0.75, turned, AcGePoint3d(1.0, 1.0, 0.0));
  expectSameFrame(thick, want, -1);
  EXPECT_TRUE(sameBits(thick.thickness(), want.thickness()));
}

TEST_F(MeshLabel, ASideViewAskedForTheLapWritesItBelowTheSize)
{
  Access::makeRows(*field, 1, 2);
  const double length = 5.0, width = 2.0;
  const AcGeVector2d second(1.65, 0.0);
  mesh().initGeoPL(nullptr, &length, &width, nullptr, nullptr, nullptr, nullptr);
  mesh().setLabel(L"M1");
  Access::mesh(*field, 0, 1).initGeoPL(&second, &length, &width, nullptr, nullptr, nullptr, nullptr);
  KRV_CMeshStyle* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, styleId, AcDb::kForWrite), Acad::eOk);
  style->setUnit(KRV_CNBEnums::Units(0));
  style->close();
  Access::meshView(*field) = 2;
  // A count of 1 does not ask for the lap.
  EXPECT_EQ(draw(1.0, KRV_CNBEnums::kPosTypeSize).find(L"0.35m"), nullptr);
  EXPECT_EQ(vecs.getNeeded(4), 0);
  const Drawn drawn = draw(-1.0, KRV_CNBEnums::kPosTypeSize);
  const plat::gi::Text* lap = drawn.find(L"0.35m");
  ASSERT_NE(lap, nullptr);
  EXPECT_EQ(vecs.getNeeded(4), 1);
  const plat::gi::Text* size = drawn.find(L"/");
  ASSERT_NE(size, nullptr);
  EXPECT_LT(lap->position.y, size->position.y);

  // The lap text is shifted along x by the style's per cent of its width.
  // A value the style never set, or one whose hundredth is beyond 10,000,
  // counts as 10 per cent, as the row's lap labels take it; the label
  // leaves the style as it is.
  const auto lapXWithShift = [&](double percent) {
    KRV_CMeshStyle* style = nullptr;
    EXPECT_EQ(acdbOpenObject(style, styleId, AcDb::kForWrite), Acad::eOk);
    KRV_CStyleText text = style->getMSText(KRV_CMSEnums::kTxLap2);
    text.m_Scale = percent;
    style->setMSText(KRV_CMSEnums::kTxLap2, text);
    style->close();
    const Drawn d = draw(-1.0, KRV_CNBEnums::kPosTypeSize);
    EXPECT_EQ(field->getMS()->getMSText(KRV_CMSEnums::kTxLap2).m_Scale, percent);
    const plat::gi::Text* t = d.find(L"0.35m");
    EXPECT_NE(t, nullptr);
    return t ? t->position.x : 0.0;
  };
  ASSERT_TRUE(krv::reinf::isUnset(field->getMS()->getMSText(KRV_CMSEnums::kTxLap2).m_Scale));
  const double none = lapXWithShift(0.0), whole = lapXWithShift(100.0);
  ASSERT_GT(std::fabs(whole - none), 1e-6);
  const struct {
    double percent, share;
  } shifts[] = {{50.0, 0.5}, {-20.0, -0.2}, {1e6, 1e4}, {krv::reinf::kUnsetValue, 0.1}, {1.0000001e6, 0.1},
                {-2e6, 0.1}};
  for (const auto& c : shifts) {
    SCOPED_TRACE(c.percent);
    EXPECT_NEAR(lapXWithShift(c.percent) - none, c.share * (whole - none), 1e-9 * std::fabs(whole - none) * 1e4);
  }
}

// The multiplier: at the number of the type text or in its own slot, and a
// multiplier of 0 left out of plots where the parameters say so.
TEST_F(MeshLabel, TheMultiplierStandsAtTheNumberOrInItsOwnSlot)
{
  struct Case {
    const char* what;
    int multi, atNumber, noPlotOf0;
    bool plotting;
    const wchar_t* typeText;
    const wchar_t* multiText;  // null: none
  } cases[] = {
      {"3 at the number", 3, 1, 0, false, L" 3*2 Q257", nullptr},
      {"3 on its own", 3, 0, 0, false, L" 2 Q257", L"3*"},
      {"1", 1, 0, 0, false, L" 2 Q257", nullptr},
      {"0", 0, 1, 0, true, L" 2 Q257", L"0*"},
      {"0 on screen, plots leave it out", 0, 0, 1, false, L" 2 Q257", L"0*"},
      {"0 in a plot that leaves it out", 0, 0, 1, true, L" 2 Q257", nullptr},
  };
  KRV_CRcParam& params = *KRV_CRcParam::instanceNc(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setMultiAtNum(c.atNumber);
    rcparamstored::setNoPlotMult_0(params, c.noPlotOf0);
    Access::multi(mesh()) = c.multi;
    const Drawn drawn = draw(2.0, KRV_CNBEnums::kPosTypeSize, nullptr, kAcGiStandardDisplay, c.plotting);
    const plat::gi::Text* type = drawn.find(L"Q257");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->text, c.typeText);
    int multiTexts = 0;
    for (const plat::gi::Text& text : drawn.texts)
      if (text.text.back() == L'*') {
        ++multiTexts;
        EXPECT_EQ(text.text, c.multiText);
      }
    EXPECT_EQ(multiTexts, c.multiText ? 1 : 0);
    EXPECT_EQ(vecs.getNeeded(3), c.multiText ? 1 : 0);
  }
  rcparamstored::setNoPlotMult_0(params, 0);
}
