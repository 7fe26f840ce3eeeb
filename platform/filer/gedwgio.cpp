/*
 * Files geometry values to and from a DWG filer as a bare sequence of points, vectors, doubles and
 * 32-bit integers. No tags are written here, so an inFields must read in exactly the order its
 * outFields writes, and the two have to change together. Points and vectors go straight to the
 * filer's own calls, while the other types are built from helpers that stop at the first failure.
 * Their readers gather into locals and change the caller's value only after the last read has
 * succeeded. A null filer gives eInvalidInput.
 */
#include "filer/gedwgio.h"

#include "gesurfacesizes.h"

#include "filer/dwgfiler.h"
#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/genurb3d.h"
#include "ge/genurbsf.h"
#include "ge/gepoly3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"

namespace {

// Row by row, so with n = 3 entry (1, 2) is the sixth double. n must be the matrix's own order,
// since nothing here checks it.
template <class M>
Acad::ErrorStatus writeEntries(AcDbDwgFiler* filer, const M& m, unsigned n)
{
  for (unsigned r = 0; r < n; ++r)
    for (unsigned c = 0; c < n; ++c) {
      const Acad::ErrorStatus es = filer->writeDouble(m(r, c));
      if (es != Acad::eOk) return es;
    }
  return Acad::eOk;
}

template <class M>
Acad::ErrorStatus readEntries(AcDbDwgFiler* filer, M& m, unsigned n)
{
  // Filled apart and copied at the end, so a read that fails midway leaves the caller's matrix as
  // it was.
  M read;
  for (unsigned r = 0; r < n; ++r)
    for (unsigned c = 0; c < n; ++c) {
      const Acad::ErrorStatus es = filer->readDouble(&read(r, c));
      if (es != Acad::eOk) return es;
    }
  m = read;
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePoint2d& value)
{
  return filer ? filer->writePoint2d(value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePoint3d& value)
{
  return filer ? filer->writePoint3d(value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeVector2d& value)
{
  return filer ? filer->writeVector2d(value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeVector3d& value)
{
  return filer ? filer->writeVector3d(value) : Acad::eInvalidInput;
}

// A 2D transform is a 3 by 3 homogeneous matrix, filed as nine doubles; the 3D one takes sixteen.
Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeMatrix2d& value)
{
  return filer ? writeEntries(filer, value, 3) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeMatrix3d& value)
{
  return filer ? writeEntries(filer, value, 4) : Acad::eInvalidInput;
}

// Points and vectors are read straight into the caller's value, so what it holds after a failed
// read is up to the filer.
Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePoint2d& value)
{
  return filer ? filer->readPoint2d(&value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePoint3d& value)
{
  return filer ? filer->readPoint3d(&value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeVector2d& value)
{
  return filer ? filer->readVector2d(&value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeVector3d& value)
{
  return filer ? filer->readVector3d(&value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeMatrix2d& value)
{
  return filer ? readEntries(filer, value, 3) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeMatrix3d& value)
{
  return filer ? readEntries(filer, value, 4) : Acad::eInvalidInput;
}

namespace {

// Two points, both read before the value changes.
Acad::ErrorStatus readTwoPoints(AcDbDwgFiler* filer, AcGePoint2d& a, AcGePoint2d& b)
{
  if (!filer) return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, a);
  if (es == Acad::eOk) es = AcGeDwgIO::inFields(filer, b);
  return es;
}

Acad::ErrorStatus writeTwoPoints(AcDbDwgFiler* filer, const AcGePoint2d& a, const AcGePoint2d& b)
{
  if (!filer) return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcGeDwgIO::outFields(filer, a);
  if (es == Acad::eOk) es = AcGeDwgIO::outFields(filer, b);
  return es;
}

}  // namespace

// An unbounded line has no ends to file. Its base point and the point at parameter 1 stand in for
// them, and the reader sets the line through these two.
Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeLine2d& value)
{
  return writeTwoPoints(filer, value.pointOnLine(), value.evalPoint(1.0));
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeLineSeg2d& value)
{
  return writeTwoPoints(filer, value.startPoint(), value.endPoint());
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeLine2d& value)
{
  AcGePoint2d a, b;
  const Acad::ErrorStatus es = readTwoPoints(filer, a, b);
  if (es == Acad::eOk) value.set(a, b);
  return es;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeLineSeg2d& value)
{
  AcGePoint2d a, b;
  const Acad::ErrorStatus es = readTwoPoints(filer, a, b);
  if (es == Acad::eOk) value.set(a, b);
  return es;
}

namespace {

// Runs filing steps until one fails; es holds the first failure.
struct Steps
{
  Acad::ErrorStatus es = Acad::eOk;
  // Returns itself so that calls chain. After a failure the later steps are skipped, not run and
  // ignored, so the filer is not touched again and the first error is the one reported.
  template <class F>
  Steps& operator()(F step)
  {
    if (es == Acad::eOk) es = step();
    return *this;
  }
};

// Refuses a negative count as a badly read object. n is set only on success, so a caller that
// starts it at 0 has no items to loop over after a failure.
Acad::ErrorStatus readCount(AcDbDwgFiler* filer, int& n)
{
  Adesk::Int32 v = 0;
  const Acad::ErrorStatus es = filer->readInt32(&v);
  if (es != Acad::eOk) return es;
  if (v < 0) return Acad::eDwgObjectImproperlyRead;
  n = v;
  return Acad::eOk;
}

// Takes negative values too, unlike readCount, as it reads plain numbers and flags and not array
// lengths.
Acad::ErrorStatus readInt(AcDbDwgFiler* filer, int& n)
{
  Adesk::Int32 v = 0;
  const Acad::ErrorStatus es = filer->readInt32(&v);
  if (es == Acad::eOk) n = v;
  return es;
}

// The count goes first, then the points; an empty array files a single 0.
Acad::ErrorStatus writePoints(AcDbDwgFiler* filer, const AcGePoint3dArray& pts)
{
  Acad::ErrorStatus es = filer->writeInt32(pts.length());
  for (int i = 0; es == Acad::eOk && i < pts.length(); ++i) es = filer->writePoint3d(pts[i]);
  return es;
}

// On failure pts holds a partial result, so callers must look at the status before using it.
Acad::ErrorStatus readPoints(AcDbDwgFiler* filer, AcGePoint3dArray& pts)
{
  int n = 0;
  Acad::ErrorStatus es = readCount(filer, n);
  // Emptied even where the count could not be read, so old points never mix with new ones.
  pts.setLogicalLength(0);
  for (int i = 0; es == Acad::eOk && i < n; ++i) {
    AcGePoint3d p;
    es = filer->readPoint3d(&p);
    pts.append(p);
  }
  return es;
}

Acad::ErrorStatus writeDoubles(AcDbDwgFiler* filer, const AcGeDoubleArray& v)
{
  Acad::ErrorStatus es = filer->writeInt32(v.length());
  for (int i = 0; es == Acad::eOk && i < v.length(); ++i) es = filer->writeDouble(v[i]);
  return es;
}

Acad::ErrorStatus readDoubles(AcDbDwgFiler* filer, AcGeDoubleArray& v)
{
  int n = 0;
  Acad::ErrorStatus es = readCount(filer, n);
  v.setLogicalLength(0);
  for (int i = 0; es == Acad::eOk && i < n; ++i) {
    double d = 0.0;
    es = filer->readDouble(&d);
    v.append(d);
  }
  return es;
}

// Count, tolerance, then knots: the knots 0, 0, 1 are filed as 3, the tolerance, 0, 0, 1.
Acad::ErrorStatus writeKnots(AcDbDwgFiler* filer, const AcGeKnotVector& k)
{
  Acad::ErrorStatus es = filer->writeInt32(k.length());
  if (es == Acad::eOk) es = filer->writeDouble(k.tolerance());
  for (int i = 0; es == Acad::eOk && i < k.length(); ++i) es = filer->writeDouble(k[i]);
  return es;
}

Acad::ErrorStatus readKnots(AcDbDwgFiler* filer, AcGeKnotVector& k)
{
  int n = 0;
  double tol = 0.0;
  Acad::ErrorStatus es = readCount(filer, n);
  if (es == Acad::eOk) es = filer->readDouble(&tol);
  AcGeDoubleArray v;
  for (int i = 0; es == Acad::eOk && i < n; ++i) {
    double d = 0.0;
    es = filer->readDouble(&d);
    v.append(d);
  }
  // Built in one go with the filed tolerance; after a failed read k keeps its old knots.
  if (es == Acad::eOk) k = AcGeKnotVector(v, tol);
  return es;
}

}  // namespace

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePolyline3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  AcGePoint3dArray pts;
  for (int i = 0; i < value.numFitPoints(); ++i) pts.append(value.fitPointAt(i));
  // Points come before knots here, the reverse of the constructor's arguments in the reader.
  return Steps()([&] { return writePoints(filer, pts); })([&] { return writeKnots(filer, value.knots()); }).es;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePolyline3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  AcGePoint3dArray pts;
  AcGeKnotVector knots;
  const Acad::ErrorStatus es =
      Steps()([&] { return readPoints(filer, pts); })([&] { return readKnots(filer, knots); }).es;
  if (es == Acad::eOk) value = AcGePolyline3d(knots, pts);
  return es;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeNurbCurve3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  int degree = 0;
  // The rational flag is fetched because the call returns it, but it is not filed: the reader
  // passes set only the weights.
  Adesk::Boolean rational = Adesk::kFalse, periodic = Adesk::kFalse;
  AcGeKnotVector knots;
  AcGePoint3dArray pts;
  AcGeDoubleArray weights;
  value.getDefinitionData(degree, rational, periodic, knots, pts, weights);
  return Steps()([&] { return filer->writeInt32(degree); })([&] { return filer->writeInt32(periodic ? 1 : 0); })(
             [&] { return writeKnots(filer, knots); })([&] { return writePoints(filer, pts); })(
             [&] { return writeDoubles(filer, weights); })
      .es;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeNurbCurve3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  int degree = 0, periodic = 0;
  AcGeKnotVector knots;
  AcGePoint3dArray pts;
  AcGeDoubleArray weights;
  const Acad::ErrorStatus es = Steps()([&] { return readInt(filer, degree); })([&] { return readInt(filer, periodic); })(
                                   [&] { return readKnots(filer, knots); })([&] { return readPoints(filer, pts); })(
                                   [&] { return readDoubles(filer, weights); })
                                   .es;
  // The writer files periodic as 0 or 1; here every nonzero value counts as periodic.
  if (es == Acad::eOk) value.set(degree, knots, pts, weights, periodic != 0 ? Adesk::kTrue : Adesk::kFalse);
  return es;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeNurbSurface& value)
{
  if (!filer) return Acad::eInvalidInput;
  // U's degree, properties and control point count, then the same three for V. That is why the
  // call below takes the entries as 0, 3, 1, 4, 2, 5. Degrees 3 and 2 with 4 by 3 control points
  // give d[0] = 3, d[2] = 4, d[3] = 2 and d[5] = 3.
  int d[6] = {};
  AcGePoint3dArray pts;
  AcGeDoubleArray weights;
  AcGeKnotVector uKnots, vKnots;
  value.getDefinition(d[0], d[3], d[1], d[4], d[2], d[5], pts, weights, uKnots, vKnots);
  Steps steps;
  // Each step runs within its call, so none outlives the loop variable it captures by reference.
  for (int v : d) steps([&] { return filer->writeInt32(v); });
  return steps([&] { return writePoints(filer, pts); })([&] { return writeDoubles(filer, weights); })(
             [&] { return writeKnots(filer, uKnots); })([&] { return writeKnots(filer, vKnots); })
      .es;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeNurbSurface& value)
{
  if (!filer) return Acad::eInvalidInput;
  int d[6] = {};
  AcGePoint3dArray pts;
  AcGeDoubleArray weights;
  AcGeKnotVector uKnots, vKnots;
  Steps steps;
  for (int& v : d) steps([&] { return readInt(filer, v); });
  steps([&] { return readPoints(filer, pts); })([&] { return readDoubles(filer, weights); })(
      [&] { return readKnots(filer, uKnots); })([&] { return readKnots(filer, vKnots); });
  if (steps.es != Acad::eOk) return steps.es;
  // Reads can all succeed and still give sizes that disagree, so d is checked against the points
  // and knots before set uses them. A refusal leaves value unchanged.
  if (!surfaceSizesHeld(d, pts, uKnots, vKnots)) return Acad::eDwgObjectImproperlyRead;
  value.set(d[0], d[3], d[1], d[4], d[2], d[5], pts, weights, uKnots, vKnots);
  return Acad::eOk;
}
