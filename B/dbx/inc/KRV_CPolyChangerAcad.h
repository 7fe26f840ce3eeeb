#pragma once
// Views of a host lightweight polyline for the bar ends. A front view shows
// the polyline in its own order; a back view shows it reversed: its vertex 0
// is the polyline's last vertex, its segments run backwards with negated
// bulges, and adding at its front appends at the polyline's real end.
//
// A view holds only a reference to the polyline, which must outlive it, and
// asks the polyline afresh on every call: two views of one polyline see each
// other's edits at once. A polyline must be open for write while a changer
// edits it.
#include "KRV_CPolyAccessor.h"

#include "ge/gemat3d.h"

class AcDbPolyline;

class TEKORALB_EXPORT KRV_CPolyAccessorAcad : public KRV_CPolyAccessor {
public:
  explicit KRV_CPolyAccessorAcad(const AcDbPolyline& poly) : m_poly(poly) {}
  KRV_CPolyAccessorAcad(const KRV_CPolyAccessorAcad& other) : KRV_CPolyAccessor(other), m_poly(other.m_poly) {}
  KRV_CPolyAccessorAcad& operator=(const KRV_CPolyAccessorAcad&) = delete;
  ~KRV_CPolyAccessorAcad() override = default;

  AcGeVector3d normal() const override;
  std::size_t count() const override;
  AcGeVector3d convertTo3d(const AcGeVector2d& vector) const override;
  AcGePoint3d convertTo3d(const AcGePoint2d& point) const override;
  using KRV_CPolyAccessor::segment;
  void segment(std::size_t i, AcGePoint3d& start, AcGePoint3d& end, double& bulge) const override;

protected:
  static AcGePoint2d to2d(const AcGePoint3d& point, const AcGeMatrix3d& matrix);
  static AcGePoint3d to3d(const AcGePoint2d& point, const AcGeMatrix3d& matrix);
  static AcGeVector3d to3d(const AcGeVector2d& vector, const AcGeMatrix3d& matrix);

  const AcDbPolyline& m_poly;
};

class TEKORALB_EXPORT KRV_CPolyAccessorFrontAcad : public KRV_CPolyAccessorAcad {
public:
  explicit KRV_CPolyAccessorFrontAcad(const AcDbPolyline& poly) : KRV_CPolyAccessorAcad(poly) {}
  KRV_CPolyAccessorFrontAcad(const KRV_CPolyAccessorFrontAcad&) = default;
  ~KRV_CPolyAccessorFrontAcad() override = default;

  AcGePoint2d vertex(std::size_t i) const override;
  using KRV_CPolyAccessorAcad::segment;
  void segment(std::size_t i, AcGePoint2d& start, AcGePoint2d& end, double& bulge) const override;
};

class TEKORALB_EXPORT KRV_CPolyAccessorBackAcad : public KRV_CPolyAccessorAcad {
public:
  explicit KRV_CPolyAccessorBackAcad(const AcDbPolyline& poly) : KRV_CPolyAccessorAcad(poly) {}
  KRV_CPolyAccessorBackAcad(const KRV_CPolyAccessorBackAcad&) = default;
  ~KRV_CPolyAccessorBackAcad() override = default;

  AcGePoint2d vertex(std::size_t i) const override;
  using KRV_CPolyAccessorAcad::segment;
  void segment(std::size_t i, AcGePoint2d& start, AcGePoint2d& end, double& bulge) const override;
};

// The 3D forms of every edit take the point into the polyline's plane (the
// inverse of its ECS matrix, z dropped) and make the 2D edit.
class TEKORALB_EXPORT KRV_CPolyChangerAcad : public KRV_CPolyChanger {
public:
  explicit KRV_CPolyChangerAcad(AcDbPolyline& poly) : m_poly(poly) {}
  KRV_CPolyChangerAcad(const KRV_CPolyChangerAcad& other) : KRV_CPolyChanger(other), m_poly(other.m_poly) {}
  KRV_CPolyChangerAcad& operator=(const KRV_CPolyChangerAcad&) = delete;
  ~KRV_CPolyChangerAcad() override = default;

  AcGeVector3d normal() const override;
  std::size_t count() const override;
  AcGeVector3d convertTo3d(const AcGeVector2d& vector) const override;
  AcGePoint3d convertTo3d(const AcGePoint2d& point) const override;
  using KRV_CPolyChanger::segment;
  void segment(std::size_t i, AcGePoint3d& start, AcGePoint3d& end, double& bulge) const override;

  using KRV_CPolyChanger::addPoint;
  using KRV_CPolyChanger::addSegment;
  using KRV_CPolyChanger::addPointFront;
  using KRV_CPolyChanger::addSegmentFront;
  using KRV_CPolyChanger::changePoint;
  using KRV_CPolyChanger::changeStartPtSeg;
  void addPoint(const AcGePoint3d& point) override;
  void addSegment(const AcGePoint3d& point, double bulge) override;
  void addPointFront(const AcGePoint3d& point) override;
  void addSegmentFront(const AcGePoint3d& point, double bulge) override;
  void changePoint(std::size_t i, const AcGePoint3d& point) override;
  void changeStartPtSeg(std::size_t i, const AcGePoint3d& point) override;

protected:
  static AcGePoint2d to2d(const AcGePoint3d& point, const AcGeMatrix3d& matrix);
  static AcGePoint3d to3d(const AcGePoint2d& point, const AcGeMatrix3d& matrix);
  static AcGeVector3d to3d(const AcGeVector2d& vector, const AcGeMatrix3d& matrix);

  // The point taken into the polyline's plane coordinates.
  AcGePoint2d toPlane(const AcGePoint3d& point) const;

  AcDbPolyline& m_poly;
};

class TEKORALB_EXPORT KRV_CPolyChangerFrontAcad : public KRV_CPolyChangerAcad {
public:
  explicit KRV_CPolyChangerFrontAcad(AcDbPolyline& poly) : KRV_CPolyChangerAcad(poly) {}
  KRV_CPolyChangerFrontAcad(const KRV_CPolyChangerFrontAcad&) = default;
  ~KRV_CPolyChangerFrontAcad() override = default;

  AcGePoint2d vertex(std::size_t i) const override;
  using KRV_CPolyChangerAcad::segment;
  void segment(std::size_t i, AcGePoint2d& start, AcGePoint2d& end, double& bulge) const override;

  using KRV_CPolyChangerAcad::addPoint;
  using KRV_CPolyChangerAcad::addSegment;
  using KRV_CPolyChangerAcad::addPointFront;
  using KRV_CPolyChangerAcad::addSegmentFront;
  using KRV_CPolyChangerAcad::changePoint;
  using KRV_CPolyChangerAcad::changeStartPtSeg;
  void addPoint(const AcGePoint2d& point) override;
  void addSegment(const AcGePoint2d& point, double bulge) override;
  void addPointFront(const AcGePoint2d& point) override;
  void addSegmentFront(const AcGePoint2d& point, double bulge) override;
  void changePoint(std::size_t i, const AcGePoint2d& point) override;
  void changeStartPtSeg(std::size_t i, const AcGePoint2d& point) override;
};

class TEKORALB_EXPORT KRV_CPolyChangerBackAcad : public KRV_CPolyChangerAcad {
public:
  explicit KRV_CPolyChangerBackAcad(AcDbPolyline& poly) : KRV_CPolyChangerAcad(poly) {}
  KRV_CPolyChangerBackAcad(const KRV_CPolyChangerBackAcad&) = default;
  ~KRV_CPolyChangerBackAcad() override = default;

  AcGePoint2d vertex(std::size_t i) const override;
  using KRV_CPolyChangerAcad::segment;
  void segment(std::size_t i, AcGePoint2d& start, AcGePoint2d& end, double& bulge) const override;

  using KRV_CPolyChangerAcad::addPoint;
  using KRV_CPolyChangerAcad::addSegment;
  using KRV_CPolyChangerAcad::addPointFront;
  using KRV_CPolyChangerAcad::addSegmentFront;
  using KRV_CPolyChangerAcad::changePoint;
  using KRV_CPolyChangerAcad::changeStartPtSeg;
  void addPoint(const AcGePoint2d& point) override;
  void addSegment(const AcGePoint2d& point, double bulge) override;
  void addPointFront(const AcGePoint2d& point) override;
  void addSegmentFront(const AcGePoint2d& point, double bulge) override;
  void changePoint(std::size_t i, const AcGePoint2d& point) override;
  void changeStartPtSeg(std::size_t i, const AcGePoint2d& point) override;
};
