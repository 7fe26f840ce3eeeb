// Mesh rows: sizes, the kinds of rows drawn as a whole, the bent arc, the
// old stirrup split and the bookkeeping over their meshes.
#include "KRV_CMeshRow.h"

#include "KRV_CAcMeshFieldFileTestSupport.h"
#include "KRV_CDrawingMeshTestSupport.h"
#include "KRV_CMeshRowTestSupport.h"

#include "ap/messagesink.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using A = KRV_CMeshDrawTestAccess;

namespace {

constexpr double kPi = 3.141592653589793;

class MeshRowGeom : public MeshFieldStyleDbTest {
protected:
  void SetUp() override
  {
    MeshFieldStyleDbTest::SetUp();
    field = std::make_unique<KRV_CAcMeshField>();
    A::mesh(*field).m_Type = L"Q188A";
    A::mesh(*field).m_MaxLength = 6.0;
    A::mesh(*field).m_MaxWidth = 2.3;
    A::width(*field) = 2.0;
    A::length(*field) = 5.0;
    A::minLap(*field)[0] = 0.3;
    A::minLap(*field)[1] = 0.5;
  }
  void TearDown() override
  {
    field.reset();
    MeshFieldStyleDbTest::TearDown();
  }

  // A row of the field holding meshes of the given labels and real sizes
  // (negative: the field's), displaced along x by the given amounts.
  KRV_CMeshRow& row(const std::vector<std::wstring>& labels, double length = -1.0, double width = -1.0,
                    std::vector<double> xs = {})
  {
    A::rows(*field).assign(1, KRV_CMeshRow(field.get()));
    KRV_CMeshRow& r = A::rows(*field)[0];
    std::vector<std::unique_ptr<KRV_CMeshPlaced>> meshes;
    std::vector<KRV_CMeshPlaced*> raw;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      meshes.push_back(meshrowtest::makeMesh(labels[i].c_str(), length, width));
      const AcGeVector2d d(i < xs.size() ? xs[i] : 0.0, 0.0);
      meshes.back()->initGeoPL(&d, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      raw.push_back(meshes.back().get());
    }
    r.deletePlacedArray();
    r.copyPlacedArray(raw);
    return r;
  }

  std::unique_ptr<KRV_CAcMeshField> field;
};

}  // namespace

TEST_F(MeshRowGeom, SizesAlongAndAcrossTheRow)
{
  // Rectangular: the field's size in the row's direction, the first mesh's across.
  KRV_CMeshRow& r = row({L"P1", L"P1", L"P1"}, 4.0, 1.5);
  EXPECT_EQ(r.getWidth(), 2.0);
  EXPECT_EQ(r.getLength(), 4.0);
  A::displace2nd(*field) = 1;
  EXPECT_EQ(r.getLength(), 5.0);
  EXPECT_EQ(r.getWidth(), 1.5);

  // Polygonal: the meshes along the row less one lap each after the first.
  A::rectangular(*field) = 0;
  EXPECT_DOUBLE_EQ(r.getLength(), 3 * 4.0 - 2 * 0.5);
  EXPECT_EQ(r.getWidth(), 1.5);
  A::displace2nd(*field) = 0;
  EXPECT_DOUBLE_EQ(r.getWidth(), 3 * 1.5 - 2 * 0.3);
  EXPECT_EQ(r.getLength(), 4.0);
  // Unset sizes are the field's.
  KRV_CMeshRow& unset = row({L"P1", L"P1"});
  EXPECT_DOUBLE_EQ(unset.getWidth(), 2 * 2.0 - 0.3);
  unset.deletePlacedArray();
  EXPECT_EQ(unset.getLength(), 0.0);
  EXPECT_EQ(unset.getWidth(), 0.0);

  A::radius(*field) = 7.5;
  EXPECT_EQ(r.getRadius(), 7.5);
  EXPECT_EQ(KRV_CMeshRow().getRadius(), 0.0);
  const KRV_CMeshPlaced& firstNotModified = row({L"P1", L"P2"}).getFirstNotModified();
  EXPECT_EQ(&firstNotModified, &A::rows(*field)[0][0]);
}

TEST_F(MeshRowGeom, RowsDrawnAsAWhole)
{
  EXPECT_TRUE(row({L"P1"}).wholeRowSameLabel());
  EXPECT_TRUE(row({L"P1", L"P1", L"P1"}).wholeRowSameLabel());
  EXPECT_FALSE(row({L"P1", L"P1", L"P2"}).wholeRowSameLabel());
  EXPECT_TRUE(row({L"P1", L"P2"}).wholeRowSameType());

  // Polygonal: the inner meshes follow each other by the sheet width less
  // the lap, with one label; the end meshes are free.
  A::rectangular(*field) = 0;
  const double step = 2.3 - 0.3;
  const struct {
    std::vector<std::wstring> labels;
    std::vector<double> xs;
    bool whole;
  } cases[] = {
      {{L"P1", L"P2", L"P2", L"P2", L"P3"}, {0.0, 0.4, 0.4 + step, 0.4 + 2 * step, 9.0}, true},
      {{L"P1", L"P2", L"P2", L"P2", L"P3"}, {0.0, 0.4, 0.4 + step, 0.5 + 2 * step, 9.0}, false},
      {{L"P1", L"P2", L"P4", L"P2", L"P3"}, {0.0, 0.4, 0.4 + step, 0.4 + 2 * step, 9.0}, false},
      {{L"P1", L"P2"}, {0.0, 7.0}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(row(c.labels, -1, -1, c.xs).wholeRowSameTypePoly() != 0, c.whole);
  A::mesh(*field).m_Type = L"Q257A";  // the meshes keep no type of their own
  EXPECT_TRUE(row({L"P1", L"P2"}, -1, -1, {0.0, 7.0}).wholeRowSameType());
}

TEST_F(MeshRowGeom, BentSideViewArcAroundTheInsertionPoint)
{
  KRV_CMeshRow& r = row({L"P1"});
  A::ptInsert(*field).set(1, 1, 0);
  const AcGePoint3d pts[2] = {AcGePoint3d(3, 1, 0), AcGePoint3d(1, 3, 0)};
  double bulge = 0;
  AcGeVector3d v[2];
  r.getBendedValues(bulge, v, pts);
  EXPECT_TRUE(v[0].isEqualTo(AcGeVector3d(2, 0, 0)));
  EXPECT_TRUE(v[1].isEqualTo(AcGeVector3d(0, 2, 0)));
  EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12);

  plat::gi::Recorder recorder;
  r.cDrawBendedSideView(&recorder.worldDraw(), pts);
  ASSERT_EQ(recorder.displayList().size(), 1u);
  const auto* arc = std::get_if<plat::gi::Arc>(&recorder.displayList()[0].primitive);
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->center.isEqualTo(AcGePoint3d(1, 1, 0)));
  EXPECT_NEAR(arc->major.length(), 2.0, 1e-9);
  EXPECT_TRUE(arc->pointAt(arc->start).isEqualTo(pts[0]) || arc->pointAt(arc->start).isEqualTo(pts[1]));
  EXPECT_NEAR(std::fabs(arc->sweep), kPi / 2, 1e-9);
}

TEST_F(MeshRowGeom, OldStirrupSplitIsToldOncePerDrawing)
{
  KRV_CMeshRow& r = row({L"P1", L"P2"});
  EXPECT_FALSE(getOldStirrupSplit(0, r.getMeshPlacedArray()));
  EXPECT_FALSE(getOldStirrupSplit(1, row({L"P1"}).getMeshPlacedArray()));
  EXPECT_FALSE(getOldStirrupSplit(1, row({L"P1", L"P1"}).getMeshPlacedArray()));
  plat::messageSink().clear();
  KRV_CMeshRow& split = row({L"P1", L"P1", L"P2"});
  EXPECT_TRUE(getOldStirrupSplit(1, split.getMeshPlacedArray()));
  EXPECT_TRUE(getOldStirrupSplit(1, split.getMeshPlacedArray()));
  int boxes = 0;
  for (const plat::Message& m : plat::messageSink().messages())
    boxes += m.kind == plat::MessageKind::MessageBox && (m.text.find(L"stirrup meshes") != std::wstring::npos ||
                                                         m.text.find(L"Bügelmatten") != std::wstring::npos);
  EXPECT_EQ(boxes, 1);
}

TEST_F(MeshRowGeom, BookkeepingOverTheMeshes)
{
  A::rows(*field).assign(2, KRV_CMeshRow(field.get()));
  EXPECT_TRUE(A::rows(*field)[0].is1stInField());
  EXPECT_FALSE(A::rows(*field)[1].is1stInField());
  EXPECT_FALSE(KRV_CMeshRow(field.get()).is1stInField());

  KRV_CMeshRow& r = row({L"P1", L"", L"P2", L"P1"});
  std::map<CString, int> counts{{L"P2", 4}};
  r.getAllPositions(counts);
  EXPECT_EQ(counts, (std::map<CString, int>{{L"P1", 2}, {L"P2", 5}}));

  r[1].setGSMarker(7);
  r[3].setGSMarker(7);
  std::set<const KRV_CMeshPlaced*> found;
  EXPECT_TRUE(r.findGSMarker(found, 7));
  EXPECT_EQ(found, (std::set<const KRV_CMeshPlaced*>{&r[1], &r[3]}));
  r.findGSMarker(found, -1);
  EXPECT_EQ(found.size(), 4u);
}
