#pragma once
// Continuous beams built as the editing commands build them: on the sample
// structural system (made editable), a reference polyline and an equal
// distribution, with fixed subdivision positions.
#include "BeamTestSupport.h"

#include "system.h"
#include "usesystem.h"

#include <deque>
#include <utility>
#include <vector>

class BeamEditDbTest : public BeamDbTest {
protected:
  using P = krv::ParameterOnCurve;
  using V = KRV_CQuilmarVertex;
  using Curves = std::deque<boost::shared_ptr<krv::geom::KRV_GeomCurve>>;

  static void SetUpTestSuite()
  {
    BeamDbTest::SetUpTestSuite();
    // Copies of the reference geometry copy its segments.
    krv::geom::KRV_GeomCurve::rxInit();
    acrxBuildClassHierarchy();
  }

  static Curves lines(const std::vector<AcGePoint3d>& points)
  {
    Curves curves;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      curves.push_back(krv::geom::KRV_SegmentedCurve::createSegment(
          boost::shared_ptr<AcDbCurve>(new AcDbLine(points[i], points[i + 1]))));
    return curves;
  }

  static void setEditable(const Beam& beam, bool editable)
  {
    krv::UseSystem system(&beam);
    ASSERT_TRUE(system);
    system->setEditable(editable);
  }

  // A beam in model space on the system's layer along the polyline, cut
  // into n equal parts and at the fixed distances.
  AcDbObjectId cutBeam(const std::vector<AcGePoint3d>& points, std::size_t n,
                       const std::vector<double>& fixed = {})
  {
    auto* beam = new Beam();
    beam->setDatabaseDefaults(db);
    beam->setLayer(kLayer);
    const AcDbObjectId id = append(beam);
    Opened<Beam> open(id, AcDb::kForWrite);
    setEditable(*open, true);
    EXPECT_TRUE(open->setReferenceGeometry(lines(points)));
    for (double d : fixed) open->insertFixedSubdivisionParameter(P(P::M_ABSOLUTE, d), false);
    open->setSegmentator(Beam::EqualDistributionSegmentator::create(n));
    return id;
  }

  // A beam along the x axis from 0 to length.
  AcDbObjectId cutBeam(double length, std::size_t n, const std::vector<double>& fixed = {})
  {
    return cutBeam({AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)}, n, fixed);
  }

  static std::vector<double> vertexX(const Beam& beam)
  {
    std::vector<double> x;
    for (const V& v : beam.vertices()) x.push_back(v.point.x);
    return x;
  }

  // Segment i runs from vertex i to vertex i + 1.
  static void expectChained(const Beam& beam)
  {
    const auto& v = beam.vertices();
    const auto& s = beam.segments();
    ASSERT_EQ(v.size(), s.size() + 1);
    std::size_t i = 0;
    for (const auto& seg : s) {
      EXPECT_TRUE(seg->startPoint().isEqualTo(v[i].point)) << i;
      EXPECT_TRUE(seg->endPoint().isEqualTo(v[i + 1].point)) << i;
      ++i;
    }
  }
};
