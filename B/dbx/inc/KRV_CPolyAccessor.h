#pragma once
// A bar polyline as one bar end sees it: vertex 0 is the bar's end point at
// that end, and the segments run from there into the bar. Accessors read,
// changers read and edit. The code of a hook or coupler is written once
// against these interfaces and serves both ends of a bar.
#include "tekoralb_export.h"

#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"

#include <cstddef>

class TEKORALB_EXPORT KRV_CPolyAccessor {
public:
  virtual ~KRV_CPolyAccessor() = default;

  virtual AcGeVector3d normal() const = 0;
  virtual std::size_t count() const = 0;
  virtual AcGeVector3d convertTo3d(const AcGeVector2d& vector) const = 0;
  virtual AcGePoint3d convertTo3d(const AcGePoint2d& point) const = 0;
  // Vertex i of the view; the origin for an index outside the polyline.
  virtual AcGePoint2d vertex(std::size_t i) const = 0;
  // Segment i of the view, from vertex i to vertex i + 1, with its bulge in
  // the view's direction of travel.
  virtual void segment(std::size_t i, AcGePoint2d& start, AcGePoint2d& end, double& bulge) const = 0;
  virtual void segment(std::size_t i, AcGePoint3d& start, AcGePoint3d& end, double& bulge) const = 0;

  // The segment between the view's last two vertices; the origin twice and
  // bulge 0 with fewer than two vertices.
  void lastSegment(AcGePoint2d& start, AcGePoint2d& end, double& bulge) const;
  void lastSegment(AcGePoint3d& start, AcGePoint3d& end, double& bulge) const;

protected:
  KRV_CPolyAccessor() = default;
  KRV_CPolyAccessor(const KRV_CPolyAccessor&) = default;
  KRV_CPolyAccessor& operator=(const KRV_CPolyAccessor&) = default;
};

// Edits in view terms: addPoint and addSegment extend the view at its last
// vertex, the Front forms at vertex 0; a bulge is meant in the view's
// direction of travel.
class TEKORALB_EXPORT KRV_CPolyChanger : public KRV_CPolyAccessor {
public:
  virtual void addPoint(const AcGePoint2d& point) = 0;
  virtual void addPoint(const AcGePoint3d& point) = 0;
  virtual void addSegment(const AcGePoint2d& point, double bulge) = 0;
  virtual void addSegment(const AcGePoint3d& point, double bulge) = 0;
  virtual void addPointFront(const AcGePoint2d& point) = 0;
  virtual void addPointFront(const AcGePoint3d& point) = 0;
  virtual void addSegmentFront(const AcGePoint2d& point, double bulge) = 0;
  virtual void addSegmentFront(const AcGePoint3d& point, double bulge) = 0;
  virtual void changePoint(std::size_t i, const AcGePoint2d& point) = 0;
  virtual void changePoint(std::size_t i, const AcGePoint3d& point) = 0;
  // Moves the start of view segment i to a point on its arc; the arc keeps
  // its centre and loses the angle between the old and the new start.
  virtual void changeStartPtSeg(std::size_t i, const AcGePoint2d& point) = 0;
  virtual void changeStartPtSeg(std::size_t i, const AcGePoint3d& point) = 0;

protected:
  KRV_CPolyChanger() = default;
  KRV_CPolyChanger(const KRV_CPolyChanger&) = default;
  KRV_CPolyChanger& operator=(const KRV_CPolyChanger&) = default;
};
