#pragma once
// The kinds of a tendon position: its point type and its alignment code.
// Tendon geometries carry them per position, tendon support lines one of
// each for the whole line; both reach them as their own nested names.

namespace krv {

struct TendonPositionKinds {
  enum PointType { PT_HIGH_POINT = 0, PT_LOW_POINT = 1, PT_FREE_POINT = 2, PT_LAST = 3 };
  enum PointAlignment { PA_0 = 0, PA_1 = 1, PA_2 = 2, PA_LAST = 3 };
};

}  // namespace krv
