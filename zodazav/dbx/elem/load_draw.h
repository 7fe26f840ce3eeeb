#pragma once
// Load drawing: the cached drawing data of a line or area load, the load
// direction of each type, point-load arrows, the hatch of area loads, the
// projection of a load curve and the display length of load values.
#include "genericload.h"
#include "zodazav_export.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>

#include <deque>

namespace krv {
class AcadWorldDraw;
class System;
namespace geom {
class KRV_SegmentedCurve;
}

namespace elem {
namespace detail {

struct ZODAZAV_EXPORT LoadVisualizationData {
  enum : Adesk::UInt32 {
    kArrowsInner = 0x01,
    kArrowAtStart = 0x02,
    kArrowAtEnd = 0x04,
    kArrowHeads = 0x08,
    kDoubleArrowHead = 0x10
  };

  struct Vertex {
    AcGePoint3d point;
    AcGePoint3d valuePoint;
    double value = 0.0;
    bool drawArrow = false;
    Adesk::Int32 arrowSign = -1;
    double dist = 0.0;
  };

  ~LoadVisualizationData();

  Adesk::UInt32 flags = 0;
  AcGeVector3d direction;
  bool projected = false;
  // Display ordinates (true) or the load's own values (false).
  bool displayValues = false;
  double valueScale = 1.0;
  const krv::geom::KRV_SegmentedCurve* visCurve = nullptr;
  boost::function<double(double)> getValueAtDistFn;
  boost::function<double(const AcGePoint3d&)> getValueAtPosFn;
  double maxArrowHeadLen = 0.2;
  std::deque<Vertex> vertices;
};

// The steps shared by drawing and export, with access to the load.
struct LoadDrawing {
  static void prepare(krv::System& system, const GenericLoad& load, LoadVisualizationData& data);
  static bool sample(krv::System& system, LoadVisualizationData& data);
  static void update(krv::System& system, const GenericLoad& load, LoadVisualizationData& data);
  static bool drawLines(krv::AcadCommonDraw& draw, const LoadVisualizationData& data);
  static bool drawArrowHeads(krv::AcadCommonDraw& draw, const LoadVisualizationData& data);
  static bool createExportVertices(krv::System& system, LoadVisualizationData& data);
};

}  // namespace detail

ZODAZAV_EXPORT AcGeVector3d getDirectionFor(const krv::System& system, int type,
                                            const boost::optional<AcGeMatrix3d>& elementXform);
// min(size 2, 0.3 |v|).
ZODAZAV_EXPORT double getArrowHeadLen(const krv::System& system, double v);
// The shaft from pt to pt + v dir; true when the host aborted.
ZODAZAV_EXPORT bool drawPointLoad(krv::AcadWorldDraw& draw, krv::System& system, const AcGeVector3d& dir,
                                  const AcGePoint3d& pt, double v);
// A red "ANSI31" hatch of the boundary in the plane of the normal.
ZODAZAV_EXPORT bool drawHatch(krv::AcadWorldDraw& draw, krv::System& system,
                              const krv::geom::KRV_SegmentedCurve& boundary, const AcGeVector3d& normal);
// The curve projected along dir onto the plane through a corner of its
// extents; the caller owns it.
ZODAZAV_EXPORT bool getProjectedLoadCurve(const AcGeVector3d& dir, const krv::geom::KRV_SegmentedCurve& curve,
                                          krv::geom::KRV_SegmentedCurve*& projected);
// The display length of a load value: size 7 times the value (times 200 for
// types 51 to 56), on a logarithmic scale with switch 151.
ZODAZAV_EXPORT double scaleLoadValueForDisplay(const krv::System& system, int type, double v);

}  // namespace elem
}  // namespace krv
