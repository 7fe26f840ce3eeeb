#pragma once
// Helpers of the segment, curve and segmented-curve entity tests: assertions
// recorded instead of thrown, points compared within a tolerance, and
// segment records written by hand.
#include "AssertionRecorder.h"
#include "SegmentedCurve.h"
#include "Segments.h"

#include "filer/memorydwgfiler.h"
#include "rx/acutmem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

inline ::testing::AssertionResult near(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
  if (actual.distanceTo(expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Counts the assertions raised since the recorder was made, by expression.
inline int raised(const std::wstring& expression)
{
  int n = 0;
  for (const RecordedAssertion& a : AssertionRecorder::raised())
    if (a.expression == expression) ++n;
  return n;
}

// A segment record with the given head, class id, points and end marker.
inline void writeSegmentRecord(plat::MemoryDwgFiler& filer, Adesk::Int32 headerVersion, Adesk::Int32 segmentVersion,
                               const wchar_t* classId, std::initializer_list<AcGePoint3d> points, Adesk::Int32 magic)
{
  filer.writeInt32(headerVersion);
  filer.writeInt32(segmentVersion);
  filer.writeString(classId);
  for (const AcGePoint3d& p : points) filer.writePoint3d(p);
  filer.writeInt32(magic);
}

// Where the hook is set for one test: 0.1 database units are 0.1 drawing units.
struct ScaleHook {
  ScaleHook() { g_scaleZtbToDwg = [](double v) { return v; }; }
  ~ScaleHook() { g_scaleZtbToDwg = nullptr; }
};

class SegTest : public ::testing::Test {
protected:
  AssertionRecorder recorder;
};
