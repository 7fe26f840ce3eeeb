// Drawing the fixity of a node: the global group along the system's axes and
// the local group along the node's, as solid symbols, planar symbols,
// reaction arrows or a support-code text; or, in extent mode, the box of the
// symbol's points.
#include "nodesupport_draw.h"
#include "symbol_geometry.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <cstring>

namespace krv {
namespace symbols {
namespace {

// Turns one node-support record into calls on the sink or, in extent mode, into a growing box. The
// method draw normalises the record, completes the fixity bits and splits them into a global and a
// local group, each with three translation bits below three rotation bits. Each group goes with
// its own axes to spatial, planar or arrows, while codeText takes the whole word. The symbols are
// built around the node position from vectors scaled by the record's size. The record is held by
// reference, so snapped coordinates, a reset gravity direction and the extent end up in it.
double coord(const KRV_Point3d& p, int k) { return k == 0 ? p.x : k == 1 ? p.y : p.z; }

// Steps through the axis numbers 3, 2, 1 and back to 3. Axes count from 1 here so that a minus
// sign can carry the side of the symbol.
int prev(int k) { return k - 1 > 0 ? k - 1 : 3; }
unsigned translationBit(int axis) { return 1u << (axis - 1); }
unsigned rotationBit(int axis) { return 8u << (axis - 1); }

// Each face is a vertex count followed by that many indices into the point array of the matching
// method. The pyramid has four triangles of 4 entries and a base of 5, which makes 21. Reordering
// the points in a method breaks its list.
const int kPyramidFaces[] = {3, 0, 1, 4, 3, 1, 3, 4, 3, 3, 2, 4, 3, 2, 0, 4, 4, 1, 0, 2, 3};
const int kWedgeFaces[] = {3, 2, 0, 4, 4, 3, 2, 4, 5, 3, 1, 3, 5, 4, 0, 1, 5, 4, 4, 1, 0, 2, 3};
const int kBoxFaces[] = {4, 0, 1, 2, 3, 4, 0, 4, 5, 1, 4, 2, 1, 5, 6, 4, 3, 2, 6, 7, 4, 0, 3, 7, 4, 4, 5, 4, 7, 6};
const int kCylinderFaces[] = {4, 0, 1, 9,  8,  4, 1, 2, 10, 9,  4, 2, 3, 11, 10, 4, 3, 4,  12, 11,
                              4, 4, 5, 13, 12, 4, 5, 6, 14, 13, 4, 6, 7, 15, 14, 4, 7, 0,  8,  15,
                              8, 7, 6, 5,  4,  3, 2, 1, 0,  8,  8, 9, 10, 11, 12, 13, 14, 15};
const int kConeFaces[] = {3, 0, 1, 2, 3, 0, 2, 3, 3, 0, 3, 4, 3, 0, 4, 5, 3, 0, 5, 6, 3, 0,
                          6, 7, 3, 0, 7, 8, 3, 0, 8, 1, 8, 8, 7, 6, 5, 4, 3, 2, 1};
// The calls to solid pass these lengths as literals, so a changed list must be followed there too.
static_assert(sizeof kPyramidFaces / sizeof(int) == 21, "pyramid list");
static_assert(sizeof kWedgeFaces / sizeof(int) == 23, "wedge list");
static_assert(sizeof kBoxFaces / sizeof(int) == 30, "box list");
static_assert(sizeof kCylinderFaces / sizeof(int) == 58, "cylinder list");
static_assert(sizeof kConeFaces / sizeof(int) == 41, "cone list");

// Indexed by three fixity bits. With a single fixed axis the letter P or M comes first, and with
// two fixed axes the free one is named and the letter comes last: index 4 gives PZZ, index 3 (axes
// 1 and 2) gives ZZP.
const char* const kGlobalTranslation[8] = {"", "PXX", "PYY", "ZZP", "PZZ", "YYP", "XXP", "PP"};
const char* const kGlobalRotation[8] = {"", "MXX", "MYY", "ZZM", "MZZ", "YYM", "XXM", "MM"};
const char* const kLocalTranslation[8] = {"", "PX", "PY", "ZP", "PZ", "YP", "XP", "PP"};
const char* const kLocalRotation[8] = {"", "MX", "MY", "ZM", "MZ", "YM", "XM", "MM"};

class Drawer {
public:
  // P is taken before the record is normalised, so draw reads it again afterwards.
  Drawer(tagNodeSupport& record, CKrvBaseDraw* sink)
      : r(record), sink(sink), P(from(record.position)), s(record.size),
        quiet((record.flags & tagNodeSupport::F_QUIET) != 0 || !sink),
        extent((record.options & tagNodeSupport::O_EXTENT) != 0)
  {
  }

  int draw();

private:
  // Attribute calls, made neither when quiet nor in extent mode.
  bool attributes() const { return !quiet && !extent; }
  void lineColour()
  {
    if (attributes()) sink->setLineColor(r.colour);
  }
  void grow(V p) { symbols::grow(r.extentMin, r.extentMax, p); }
  // Extent mode is tested before the sink, so a box can be computed with a null sink. A quiet
  // drawer still draws here, since quiet holds back attribute calls only. The buffer limits a call
  // to 8 points.
  void polyline(std::initializer_list<V> points)
  {
    if (extent) {
      for (V p : points) grow(p);
      return;
    }
    if (!sink) return;
    KRV_Point3d pts[8];
    int n = 0;
    for (V p : points) pts[n++] = to(p);
    sink->Polyline(n, pts);
  }
  void solid(int n, const V* points, const int* faces, int faceListLength);

  unsigned remap(unsigned g) const;
  int mainAxis(unsigned c, bool isGlobal) const;
  int chooseSide(int a, unsigned c, const KRV_Point3d* axes) const;

  int spatial(unsigned g, const KRV_Point3d* axes, bool isGlobal);
  void pyramid(V Va, V U, V W, bool freeU, bool freeW);
  void wedge(V Va, V U, V W, bool freeU, bool freeW);
  void slideLines(const V* corners, V a, V u, V w, bool freeU, bool freeW);
  void box(V B, V H, V u, V v);
  void cylinder(V B, V H, V u, V v);
  void bracket(V B, V u, V v);

  int planar(unsigned g, const KRV_Point3d* axes, bool isGlobal);
  void supportTriangle(unsigned c, bool freeH, bool freeL, V q, V p);
  void hatchedBase(V B, V d, V p);
  void crossedSquare(V q, V p);
  void square(V B, V u, V v);

  int arrows(std::uint32_t drawFlags, unsigned g, const KRV_Point3d* axes);
  void axisArrows(V u, V v, V w, bool T, bool R);
  void cone(V B, V rr, V v, V w);

  int codeText(unsigned F);

  tagNodeSupport& r;
  CKrvBaseDraw* sink;
  V P;
  double s;
  // Also true when there is no sink, so a test of !quiet is enough before an attribute call.
  bool quiet;
  bool extent;
};

// Filled symbols go out as one shell, others as one closed polyline per face. The buffer takes 16
// points, which the cylinder uses up.
void Drawer::solid(int n, const V* points, const int* faces, int faceListLength)
{
  if (extent) {
    for (int i = 0; i < n; ++i) grow(points[i]);
    return;
  }
  if (!sink) return;
  KRV_Point3d pts[16];
  for (int i = 0; i < n; ++i) pts[i] = to(points[i]);
  if (r.flags & tagNodeSupport::F_FILLED) {
    if (!quiet) {
      sink->setFillareaStyle(1);
      sink->setFillareaColor(r.colour);
    }
    sink->Shell(n, pts, faceListLength, faces);
    return;
  }
  if (!quiet) sink->setLineColor(r.colour);
  drawShellOutline(*sink, pts, faces, faceListLength);
}

unsigned Drawer::remap(unsigned g) const
{
  if (r.keepPartialFixity == 0 && (g & ~0x40u) == 0x3F) g &= ~0x3Fu;
  if (r.keepPartialFixity == 0 && (g & 7) != 7) g &= ~0x3Fu;
  if (r.keepRotationFixity == 0 && (g & 0x38)) g &= ~0x38u;
  return g;
}

// Picks the axis the symbol stands on: the gravity axis, or axis 3 if none is given, and then the
// next lower ones in turn until a fixed one is found. With only axis 1 fixed and no gravity
// direction it goes 3, 2, 1. Rotation bits decide only when no translation is fixed.
int Drawer::mainAxis(unsigned c, bool isGlobal) const
{
  int k = r.gravityDirection == 0 ? 3 : std::abs(r.gravityDirection);
  unsigned (*bit)(int) = (c & 7) ? translationBit : rotationBit;
  if (!(c & bit(k))) {
    k = prev(k);
    if (!(c & bit(k))) k = prev(k);
  }
  // The sign of gravity counts for the global group only, as the local axes are unrelated to it.
  return r.gravityDirection < 0 && isGlobal ? -k : k;
}

// Returns the axis number with the sign of the side to draw on. The side flags win, then the
// gravity sign if it is to be kept, and only then the position relative to a box.
int Drawer::chooseSide(int a, unsigned, const KRV_Point3d* axes) const
{
  if (r.flags & tagNodeSupport::F_POSITIVE_SIDE) return std::abs(a);
  if (r.flags & tagNodeSupport::F_NEGATIVE_SIDE) return -std::abs(a);
  if ((r.flags & tagNodeSupport::F_KEEP_GRAVITY_SIGN) && a == r.gravityDirection) return a;
  const int index = std::abs(a) - 1;
  if (index < 0 || index > 2) return a;
  V v = from(axes[index]);
  if (a < 0) v = -v;
  // The two corners may come in either order, so a coordinate is outside only if it lies below
  // both or above both.
  auto outside = [](const KRV_Point3d& p, const KRV_Point3d& lo, const KRV_Point3d& hi) {
    for (int k = 0; k < 3; ++k) {
      const double c = coord(p, k);
      if ((c < coord(lo, k) && c < coord(hi, k)) || (c > coord(lo, k) && c > coord(hi, k))) return true;
    }
    return false;
  };
  if (r.options & tagNodeSupport::O_BOX) {
    if (outside(r.position, r.boxMin, r.boxMax)) {
      const V dir = unit((from(r.boxMin) + from(r.boxMax)) * 0.5 - P);
      // Turns the symbol away from the structure. For a box from 0 to 10 and a node at (5, 5, -1),
      // axis 3 points at the centre (5, 5, 5), so 3 becomes -3 and the symbol extends downwards.
      if (dot(v, dir) > 0) return -a;
    }
  } else if (r.options & tagNodeSupport::O_SYSTEM_BOX) {
    if (outside(r.systemPoint, r.systemBoxMin, r.systemBoxMax)) {
      const V d = unit((from(r.systemBoxMin) + from(r.systemBoxMax)) * 0.5 - from(r.systemPoint));
      // The system point and box are in system coordinates, so the direction is rebuilt from the
      // global axes before it is compared with v.
      const V dir = d.x * from(r.globalAxes[0]) + d.y * from(r.globalAxes[1]) + d.z * from(r.globalAxes[2]);
      if (dot(v, dir) > 0) return -a;
    }
  }
  return a;
}

// Chooses solids by which rotations are fixed about the main axis and the two that follow it
// cyclically. Returns -3 if there is no valid main axis.
int Drawer::spatial(unsigned g, const KRV_Point3d* axes, bool isGlobal)
{
  const unsigned c = g & ~0x40u;
  const int t = chooseSide(mainAxis(c, isGlobal), c, axes);
  const int m = std::abs(t) - 1;
  if (m < 0 || m > 2) return -3;
  const int b = (m + 1) % 3, cc = (m + 2) % 3;
  V main = from(axes[m]), second = from(axes[b]);
  const V third = from(axes[cc]);
  if (t < 0) {
    main = -main;
    // Reversing two axes together is a half turn about the third, so the frame keeps its
    // handedness.
    second = -second;
  }
  const bool rotA = (c & (8u << m)) != 0, rotB = (c & (8u << b)) != 0, rotC = (c & (8u << cc)) != 0;
  const bool freeB = !(c & (1u << b)), freeC = !(c & (1u << cc));
  const V Va = unit(main) * s, Vb = unit(second) * (s / 2), Vc = unit(third) * (s / 2);

  if (c == 63) {
    box(P, Va, Vb, Vc);
    return 0;
  }
  if (c & 7) {
    // Key 5 means that only the rotation about the third axis is free, and key 6 only that about
    // the second. The wedge then gets its ridge along that free axis, while other combinations
    // stand on a point.
    const int key = 4 * rotA + 2 * rotC + rotB;
    if (key == 5)
      wedge(Va, Vc, Vb, freeC, freeB);
    else if (key == 6)
      wedge(Va, Vb, Vc, freeB, freeC);
    else
      pyramid(Va, Vb, Vc, freeB, freeC);
  }
  if (c & 0x38) {
    // One fixed rotation gives a bracket in the plane perpendicular to its axis. Two give a
    // cylinder along the axis left free, like the pin of a hinge.
    const V Ha = Va / 2;
    if (rotB && !rotA && !rotC)
      bracket(P, Vc, Ha);
    else if (rotC && !rotA && !rotB)
      bracket(P, Vb, Ha);
    else if (rotA && !rotB && !rotC)
      bracket(P, Vb, Vc);
    else if (rotB && rotC && !rotA)
      cylinder(P, Ha, Vb, Vc);
    else if (rotA && rotB && !rotC)
      cylinder(P, Vc, Vb, Ha);
    else if (rotA && rotC && !rotB)
      cylinder(P, Vb, Vc, Ha);
    else if (c & 7)
      box(P - Ha / 2, Ha, Vb / 2, Vc / 2);
    else {
      cylinder(P, Vb, Ha, Vc);
      bracket(P, Vc, Ha);
    }
  }
  // Reached when bit 0x40 alone is set in the global group, as draw skips groups that are zero.
  if (c == 0) {
    lineColour();
    polyline({P + Vb, P - Vb});
    polyline({P + Vc, P - Vc});
    polyline({P + Vb + Vc, P - Vb - Vc});
    polyline({P + Vb - Vc, P - Vb + Vc});
  }
  return 0;
}

// The tip is at the node and the base lies at Va from it. The first four points are the base
// corners in the order slideLines expects, which the wedge keeps as well.
void Drawer::pyramid(V Va, V U, V W, bool freeU, bool freeW)
{
  const V Q = P + Va;
  const V pts[5] = {Q + U + W, Q - U + W, Q + U - W, Q - U - W, P};
  solid(5, pts, kPyramidFaces, 21);
  if (freeU || freeW) slideLines(pts, 0.2 * Va, 0.2 * U, 0.2 * W, freeU, freeW);
}

void Drawer::wedge(V Va, V U, V W, bool freeU, bool freeW)
{
  const V Q = P + Va;
  const V pts[6] = {Q + U + W, Q - U + W, Q + U - W, Q - U - W, P + U / 2, P - U / 2};
  solid(6, pts, kWedgeFaces, 23);
  if (freeU || freeW) slideLines(pts, 0.2 * Va, 0.2 * U, 0.2 * W, freeU, freeW);
}

// Draws a pair of lines beyond the base for each direction in which the support may slide,
// parallel to that direction. They are shifted outwards by a fifth of the height and of the half
// width, so they stay clear of the solid's edges.
void Drawer::slideLines(const V* c, V a, V u, V w, bool freeU, bool freeW)
{
  if (attributes()) {
    sink->setLineWidth(3.0f);
    sink->setLineColor(r.colour);
  }
  if (freeU) {
    polyline({c[0] + a + w, c[1] + a + w});
    polyline({c[3] + a - w, c[2] + a - w});
  }
  if (freeW) {
    polyline({c[0] + a + u, c[2] + a + u});
    polyline({c[3] + a - u, c[1] + a - u});
  }
  if (attributes()) sink->setLineWidth(1.0f);
}

void Drawer::box(V B, V H, V u, V v)
{
  const V pts[8] = {B + u + v,     B - u + v,     B - u - v,     B + u - v,
                    B + u + v + H, B - u + v + H, B - u - v + H, B + u - v + H};
  solid(8, pts, kBoxFaces, 30);
}

void Drawer::cylinder(V B, V H, V u, V v)
{
  const V C = B + H / 2, a = 0.2 * u, b = 0.2 * v;
  V pts[16] = {C + a,     C + 0.7 * a + 0.7 * b, C + b,     C - 0.7 * a + 0.7 * b,
               C - a,     C - 0.7 * a - 0.7 * b, C - b,     C + 0.7 * a - 0.7 * b};
  for (int i = 0; i < 8; ++i) pts[i + 8] = pts[i] - H;
  solid(16, pts, kCylinderFaces, 58);
}

void Drawer::bracket(V B, V u, V v)
{
  const V a = 0.5 * u, b = 0.75 * v;
  if (attributes()) {
    sink->setLineWidth(3.0f);
    sink->setLineColor(r.colour);
  }
  polyline({B - a - b, B - a + b, B + a + b, B + a - b});
  if (attributes()) sink->setLineWidth(1.0f);
}

// Works in the xy plane: the main axis is projected into it, and an axis nearly parallel to z is
// replaced because its projection would have almost no length.
int Drawer::planar(unsigned g, const KRV_Point3d* axes, bool isGlobal)
{
  const unsigned c = g & ~0x40u;
  const int rr = mainAxis(c, isGlobal);
  int d = std::abs(rr);
  bool plan = false;
  if (std::fabs(axes[d - 1].z) > 0.99) {
    if (c & translationBit(prev(d))) {
      d = prev(d);
    } else {
      d = prev(prev(d));
      // None of the three axes offers a fixed translation in the plane, so the symbol is shown
      // from above as a crossed square.
      plan = !(c & translationBit(d));
    }
  }
  const int gd = r.gravityDirection;
  // With axes along x, y and z and translations 1 to 3 fixed, gravity direction 3 gives the
  // crossed square, whereas 0 leads to a triangle along axis 2.
  if (gd != 0 && std::fabs(axes[std::abs(gd) - 1].z) > 0.99 && (c & 7) == 7) plan = true;
  const int t = chooseSide(rr < 0 ? -d : d, c, axes);
  const int at = std::abs(t);
  if (at < 1 || at > 3) return -3;
  V m = from(axes[at - 1]);
  if (t < 0) m = -m;
  V q{m.x, m.y, 0};
  const double ql = length(q);
  // The projection is stretched back to the full size, so a tilted axis does not shrink the
  // symbol. A vanishing projection gives the zero vector instead of a division by zero.
  q = ql > 1e-12 ? q * (s / ql) : V{};
  const V p{q.y / 2, -q.x / 2, 0};
  const int o1 = at == 1 ? 2 : 1, o2 = at == 3 ? 2 : 3;
  const bool free1 = !(c & translationBit(o1)), free2 = !(c & translationBit(o2));
  if (c & 7) {
    if (plan) {
      crossedSquare(q / 2, p);
      q = q / 2;
    } else {
      supportTriangle(c, free1, free2, q, p);
    }
  }
  if (c != 63 && (c & 0x38)) {
    const V A1h = from(axes[0]) * (s / 2), A2h = from(axes[1]) * (s / 2), A3h = from(axes[2]) * (s / 2);
    switch (c & 0x38) {
    case 8: bracket(P, A2h, A3h); break;
    case 16: bracket(P, A1h, A3h); break;
    case 32: bracket(P, A1h, A2h); break;
    case 24: cylinder(P, A3h, A1h, A2h); break;
    case 40: cylinder(P, A2h, A1h, A3h); break;
    case 48: cylinder(P, 0.4 * s * A1h, 0.1 * s * A2h, 0.1 * s * A3h); break;
    default: square(P, 0.4 * q, 0.4 * p); break;
    }
  }
  return 0;
}

// The tip is at the node. A fully fixed node gets only the hatched line, three fixed translations
// an open triangle on a hatched base, and other cases a closed triangle. A free translation adds a
// parallel line at a gap of 0.2 q.
void Drawer::supportTriangle(unsigned c, bool freeH, bool freeL, V q, V p)
{
  if (c == 63) {
    lineColour();
    hatchedBase(P, q, p);
    return;
  }
  const V t0 = P + q + p, t1 = P, t2 = P + q - p;
  if (extent) {
    grow(t0);
    grow(t1);
    grow(t2);
  } else {
    lineColour();
  }
  if (c == 7) {
    if (!extent) polyline({t0, t1, t2});
    hatchedBase(P + q, 0.6 * q, p);
    return;
  }
  if (!extent) polyline({t0, t1, t2, t0});
  if (freeH || freeL) polyline({t2 + 0.2 * q, t0 + 0.2 * q});
}

// One base line through B with five parallel strokes, spaced half of p apart and slanting towards
// d.
void Drawer::hatchedBase(V B, V d, V p)
{
  polyline({B - p, B + p});
  const V run = 0.5 * d - 0.25 * p;
  for (const V start : {B - p, B - p / 2, B, B + p / 2, B + p}) polyline({start, start + run});
}

void Drawer::crossedSquare(V q, V p)
{
  lineColour();
  polyline({P + q + p, P - q + p, P - q - p, P + q - p, P + q + p, P - q - p});
  polyline({P - q + p, P + q - p});
}

void Drawer::square(V B, V u, V v)
{
  lineColour();
  polyline({B - v, B + u - v, B + u + v, B + v, B - v});
}

// The flags come as a parameter because draw alters them for the local group: it forces the
// positive side, so local arrows follow their axes unreversed.
int Drawer::arrows(std::uint32_t drawFlags, unsigned g, const KRV_Point3d* axes)
{
  V A[3] = {from(axes[0]), from(axes[1]), from(axes[2])};
  if (!(drawFlags & tagNodeSupport::F_POSITIVE_SIDE)) {
    if (drawFlags & tagNodeSupport::F_NEGATIVE_SIDE) {
      for (V& a : A) a = -a;
    } else if (r.options & (tagNodeSupport::O_BOX | tagNodeSupport::O_SYSTEM_BOX)) {
      const bool box = (r.options & tagNodeSupport::O_BOX) != 0;
      const KRV_Point3d& p = box ? r.position : r.systemPoint;
      const KRV_Point3d& lo = box ? r.boxMin : r.systemBoxMin;
      const KRV_Point3d& hi = box ? r.boxMax : r.systemBoxMax;
      // An axis stays as it is only if the coordinate has reached both corners; otherwise it is
      // reversed. With corners 0 and 5, a coordinate of 2 reverses the axis and one of 6 keeps it.
      for (int k = 0; k < 3; ++k)
        if (coord(p, k) < coord(lo, k) || coord(p, k) < coord(hi, k)) A[k] = -A[k];
    }
  }
  for (int k = 0; k < 3; ++k)
    if (g & (translationBit(k + 1) | rotationBit(k + 1)))
      axisArrows(A[k], A[k == 0 ? 1 : 0], A[k == 2 ? 1 : 2], (g & translationBit(k + 1)) != 0,
                 (g & rotationBit(k + 1)) != 0);
  return 0;
}

// The head has its tip at O and the shaft runs outwards, so the arrow points at the node. A
// rotation gets a double head.
void Drawer::axisArrows(V u, V v, V w, bool T, bool R)
{
  V O = P;
  const V ua = unit(u) * s, rr = 0.2 * ua, va = unit(v) * (0.1 * s), wa = unit(w) * (0.1 * s);
  auto shaft = [&] {
    if (!extent && !quiet && sink) {
      sink->setLineColor(r.colour);
      sink->setFillareaStyle(1);
      sink->setFillareaColor(r.colour);
    }
    polyline({O, O + ua});
  };
  if (T) {
    shaft();
    cone(O, rr, va, wa);
    // A rotation arrow starts where the translation arrow ends, so for an axis with both the
    // symbol reaches 2 s from the node.
    O = O + ua;
  }
  if (R) {
    shaft();
    cone(O, rr, va, wa);
    cone(O + rr, rr, va, wa);
  }
}

void Drawer::cone(V B, V rr, V v, V w)
{
  const V C = B + rr;
  const V pts[9] = {B,     C + v, C + 0.7 * v + 0.7 * w, C + w, C - 0.7 * v + 0.7 * w,
                    C - v, C - 0.7 * v - 0.7 * w, C - w, C + 0.7 * v - 0.7 * w};
  if (extent) {
    for (V p : pts) grow(p);
    return;
  }
  if (!sink) return;
  // The cone makes no attribute call: the shaft has set them.
  const bool wasQuiet = quiet;
  quiet = true;
  solid(9, pts, kConeFaces, 41);
  quiet = wasQuiet;
}

// Writes the codes of the four groups of three bits, separated by commas: F = 0x9 gives PXX,MXX.
int Drawer::codeText(unsigned F)
{
  // At most four codes of three letters and their separators.
  char text[20] = "";
  // Bits 7 to 12 are the whole local group. If all are set, the global codes are left out.
  if ((F & 0x1F80) == 0x1F80) {
    std::strcpy(text, "F ");
  } else {
    const char* const codes[4] = {kGlobalTranslation[F & 7], kGlobalRotation[(F >> 3) & 7],
                                  kLocalTranslation[(F >> 7) & 7], kLocalRotation[(F >> 10) & 7]};
    for (const char* code : codes) {
      if (!*code) continue;
      if (*text) std::strcat(text, ",");
      std::strcat(text, code);
    }
    // Happens when no group bit is left, for example if only bit 0x40 was set.
    if (!*text) std::strcpy(text, "?");
  }
  V pos = P;
  if (!sink) return 0;
  if (!quiet) {
    sink->setTextColor(r.colour);
    sink->setLineColor(r.colour);
    sink->setTextHeight(static_cast<float>(s));
    int horizontal = 2, vertical = 3;
    // Each of these four flags moves the anchor half the text size off the node and changes the
    // alignment to match. If both flags of a direction are set, the shifts cancel and the later
    // alignment stays.
    if (r.flags & 0x400) {
      horizontal = 1;
      pos.x += s / 2;
    }
    if (r.flags & 0x20) {
      horizontal = 3;
      pos.x -= s / 2;
    }
    if (r.flags & 0x4) {
      vertical = 2;
      pos.y -= s / 2;
    }
    if (r.flags & 0x8) {
      vertical = 4;
      pos.y += s / 2;
    }
    sink->setTextAlignment(horizontal, vertical);
  }
  sink->Text(to(pos), text);
  if (r.flags & 0x10) {
    // 0.28 is about 0.4 times the cosine of 45 degrees, so the diagonals of the star are as long
    // as its upright lines.
    const double a = 0.4 * s, b = 0.28 * s;
    const KRV_Point3d lines[4][2] = {{to(P + V{a, 0, 0}), to(P - V{a, 0, 0})},
                                     {to(P + V{0, a, 0}), to(P - V{0, a, 0})},
                                     {to(P + V{b, b, 0}), to(P - V{b, b, 0})},
                                     {to(P + V{b, -b, 0}), to(P + V{-b, b, 0})}};
    for (const auto& line : lines) sink->Polyline(2, line);
  }
  return 0;
}

int Drawer::draw()
{
  // Seeds the box before the early return, so a node without fixity still reports its own position
  // as extent.
  if (extent) r.extentMin = r.extentMax = r.position;
  if (r.fixity == 0) return 0;
  // Has to come before the symbols are chosen, since the absolute value serves as an axis number
  // and array index.
  if (r.gravityDirection < -3 || r.gravityDirection > 3) r.gravityDirection = 0;
  krvg_normalizeNodeSupport(&r);
  P = from(r.position);
  const int kind = r.kind == 0 ? 1 : r.kind;
  unsigned F = r.fixity;
  if (r.flags & tagNodeSupport::F_IN_PLANE_SYSTEM) {
    // Completes the fixities that the plane system implies, in both groups, so that they select
    // the symbols of full fixity. F = 0x23 becomes 0x3B and then 0x3F, which spatial draws as a
    // box.
    if (F & 0x20) F |= 0x18;
    if ((F & 0x3) == 0x3) F |= 0x4;
    if (F & 0x1000) F |= 0xC00;
    if ((F & 0x180) == 0x180) F |= 0x200;
  } else if (r.flags & tagNodeSupport::F_PLATE_SYSTEM) {
    // The plate counterpart: translation 3 brings in 1 and 2, and rotations 1 and 2 bring in 3, so
    // 0x1C also ends as 0x3F.
    if (F & 0x4) F |= 0x3;
    if ((F & 0x18) == 0x18) F |= 0x20;
    if (F & 0x200) F |= 0x180;
    if ((F & 0xC00) == 0xC00) F |= 0x1000;
  }
  if (r.flags & tagNodeSupport::F_REMAP) F = remap(F & 0x7F) + (remap((F >> 7) & 0x3F) << 7);
  if (!quiet) sink->setLineType(1);
  // The global group keeps bit 0x40; the local group has six bits only.
  const unsigned G = F & 0x7F, L = (F >> 7) & 0x3F;
  int result = 0;
  switch (kind) {
  case 1:
    if (G) result = spatial(G, r.globalAxes, true);
    if (L) result = spatial(L, r.localAxes, false);
    return result;
  case 2:
    if (G) result = planar(G, r.globalAxes, true);
    if (L) result = planar(L, r.localAxes, false);
    return result;
  case 3:
    if (G) result = arrows(r.flags, G, r.globalAxes);
    if (L)
      result = arrows((r.flags & ~static_cast<std::uint32_t>(tagNodeSupport::F_NEGATIVE_SIDE)) |
                          tagNodeSupport::F_POSITIVE_SIDE,
                      L, r.localAxes);
    return result;
  case 4:
    return codeText(F);
  default:
    return -1;
  }
}

}  // namespace

int drawCurrentNodeSupport(tagNodeSupport& record, CKrvBaseDraw* sink)
{
  return Drawer(record, sink).draw();
}

}  // namespace symbols
}  // namespace krv
