#pragma once
// AcGeBoundBlock2d: a bounding block in the plane, either a box with edges
// along the axes or a parallelogram (a base point and two edge vectors,
// which may be zero or parallel). A box may reach to infinity along an axis
// (the block of an unbounded line).
#include "ge/geent2d.h"
#include "ge/gepnt2d.h"

class AcGeBoundBlock2d : public AcGeEntity2d
{
public:
  // The box holding only the origin.
  AcGeBoundBlock2d();
  // The box with these two opposite corners.
  AcGeBoundBlock2d(const AcGePoint2d& point1, const AcGePoint2d& point2);
  // The parallelogram base + a dir1 + b dir2, a, b in [0, 1].
  AcGeBoundBlock2d(const AcGePoint2d& base, const AcGeVector2d& dir1, const AcGeVector2d& dir2);

  AcGe::EntityId type() const override { return AcGe::kBoundBlock2d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeBoundBlock2d(*this); }
  // A box stays a box: it becomes the box around its transformed image. A
  // parallelogram is carried along.
  AcGeBoundBlock2d& transformBy(const AcGeMatrix2d& xfm) override;
  bool isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  // The corners of the box (of the box around a parallelogram).
  void getMinMaxPoints(AcGePoint2d& point1, AcGePoint2d& point2) const;
  void getBasePoint(AcGePoint2d& base, AcGeVector2d& dir1, AcGeVector2d& dir2) const;

  AcGeBoundBlock2d& set(const AcGePoint2d& point1, const AcGePoint2d& point2);
  AcGeBoundBlock2d& set(const AcGePoint2d& base, const AcGeVector2d& dir1, const AcGeVector2d& dir2);

  // Grows the block to hold the point. A box grows along the axes; a
  // parallelogram with independent edges grows along its edges; any other
  // parallelogram first becomes the box around it.
  AcGeBoundBlock2d& extend(const AcGePoint2d& point);

  // Within tol.equalPoint() of the block.
  bool contains(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;
  // No common point: separated by more than the global point tolerance
  // (blocks that touch are not disjoint).
  bool isDisjoint(const AcGeBoundBlock2d& block) const;

  bool isBox() const { return mIsBox; }
  AcGeBoundBlock2d& setToBox(bool toBox);

private:
  bool mIsBox = true;
  AcGePoint2d mMin;
  AcGePoint2d mMax;
  AcGePoint2d mBase;
  AcGeVector2d mDir[2];
};
