/*
 * Reinterprets memory in place, copying nothing: one group of functions hands out the address of
 * an object's x, the other treats a caller's doubles as a point or vector. Either way the storage
 * is shared, so writes show on both sides and a view lasts only as long as that storage.
 */
#pragma once
// Views of points and vectors as plain arrays of doubles and back.
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"

// An added member or virtual function would enlarge the type and stop the build here.
static_assert(sizeof(AcGePoint3d) == 3 * sizeof(double), "AcGePoint3d must be three doubles");
static_assert(sizeof(AcGeVector3d) == 3 * sizeof(double), "AcGeVector3d must be three doubles");
static_assert(sizeof(AcGePoint2d) == 2 * sizeof(double), "AcGePoint2d must be two doubles");
static_assert(sizeof(AcGeVector2d) == 2 * sizeof(double), "AcGeVector2d must be two doubles");

inline double* asDblArray(AcGePoint3d& p) { return &p.x; }
inline const double* asDblArray(const AcGePoint3d& p) { return &p.x; }
inline double* asDblArray(AcGeVector3d& v) { return &v.x; }
inline const double* asDblArray(const AcGeVector3d& v) { return &v.x; }
// Only indices 0 and 1 are valid.
inline double* asDblArray(AcGePoint2d& p) { return &p.x; }
inline const double* asDblArray(const AcGePoint2d& p) { return &p.x; }
inline double* asDblArray(AcGeVector2d& v) { return &v.x; }
inline const double* asDblArray(const AcGeVector2d& v) { return &v.x; }

// d must point to three consecutive doubles; asPnt3d(a + 3) views a[3] to a[5].
inline AcGePoint3d& asPnt3d(double* d) { return *reinterpret_cast<AcGePoint3d*>(d); }
inline const AcGePoint3d& asPnt3d(const double* d) { return *reinterpret_cast<const AcGePoint3d*>(d); }
inline AcGeVector3d& asVec3d(double* d) { return *reinterpret_cast<AcGeVector3d*>(d); }
inline const AcGeVector3d& asVec3d(const double* d) { return *reinterpret_cast<const AcGeVector3d*>(d); }
inline AcGePoint2d& asPnt2d(double* d) { return *reinterpret_cast<AcGePoint2d*>(d); }
inline const AcGePoint2d& asPnt2d(const double* d) { return *reinterpret_cast<const AcGePoint2d*>(d); }
inline AcGeVector2d& asVec2d(double* d) { return *reinterpret_cast<AcGeVector2d*>(d); }
inline const AcGeVector2d& asVec2d(const double* d) { return *reinterpret_cast<const AcGeVector2d*>(d); }
