#pragma once
// krv::ParameterOnCurve: a position along a reference curve, as a fraction
// of its length or as a distance from its start. Sets of them order by `s`
// alone: two parameters with equal `s` are one element.
#include "adesk.h"

namespace krv {

struct ParameterOnCurve {
  enum Mode : Adesk::UInt32 { M_RELATIVE = 0, M_ABSOLUTE = 1 };
  enum : Adesk::UInt32 { PF_AUTO_SPLIT = 1u << 4 };

  Mode mode = M_ABSOLUTE;
  double s = 0.0;
  Adesk::UInt32 flags = 0;

  ParameterOnCurve() = default;
  ParameterOnCurve(Mode m, double value, Adesk::UInt32 f = 0) : mode(m), s(value), flags(f) {}

  bool operator<(const ParameterOnCurve& other) const { return s < other.s; }
};

}  // namespace krv
