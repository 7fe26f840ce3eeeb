#pragma once
// AcGeBoundBlock3d: a bounding block in space, either a box with edges along
// the world axes or a parallelepiped (a base point and three edge vectors,
// which may be zero or dependent: a flat or linear block). A box may reach
// to infinity along an axis (the block of an unbounded line).
#include "ge/geent3d.h"
#include "ge/gepnt3d.h"

class AcGeBoundBlock3d : public AcGeEntity3d
{
public:
  // The box holding only the origin.
  AcGeBoundBlock3d();
  // The box with these two opposite corners.
  AcGeBoundBlock3d(const AcGePoint3d& point1, const AcGePoint3d& point2);
  // The parallelepiped base + a dir1 + b dir2 + c dir3, a, b, c in [0, 1].
  AcGeBoundBlock3d(const AcGePoint3d& base, const AcGeVector3d& dir1, const AcGeVector3d& dir2,
                   const AcGeVector3d& dir3);

  AcGe::EntityId type() const override { return AcGe::kBoundBlock3d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeBoundBlock3d(*this); }
  // A box stays a box: it becomes the box around its transformed image. A
  // parallelepiped is carried along.
  AcGeBoundBlock3d& transformBy(const AcGeMatrix3d& xfm) override;
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  // The corners of the box (of the box around a parallelepiped).
  void getMinMaxPoints(AcGePoint3d& point1, AcGePoint3d& point2) const;
  // The block as base point and edge vectors.
  void getBasePoint(AcGePoint3d& base, AcGeVector3d& dir1, AcGeVector3d& dir2, AcGeVector3d& dir3) const;

  AcGeBoundBlock3d& set(const AcGePoint3d& point1, const AcGePoint3d& point2);
  AcGeBoundBlock3d& set(const AcGePoint3d& base, const AcGeVector3d& dir1, const AcGeVector3d& dir2,
                        const AcGeVector3d& dir3);

  // Grows the block to hold the point. A box grows along the axes; a
  // parallelepiped with independent edges grows along its edges; any other
  // parallelepiped first becomes the box around it.
  AcGeBoundBlock3d& extend(const AcGePoint3d& point);

  // Within tol.equalPoint() of the block.
  bool contains(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;
  // No common point: separated by more than the global point tolerance
  // (blocks that touch are not disjoint).
  bool isDisjoint(const AcGeBoundBlock3d& block) const;

  bool isBox() const { return mIsBox; }
  // true: becomes the box around the block; false: a box becomes the
  // parallelepiped of its edges (an infinite box stays a box).
  AcGeBoundBlock3d& setToBox(bool toBox);

private:
  bool mIsBox = true;
  AcGePoint3d mMin;  // box
  AcGePoint3d mMax;
  AcGePoint3d mBase;  // parallelepiped
  AcGeVector3d mDir[3];
};
