// Drawing the spring symbols: coils, spirals, constraint rings, chains of
// rings, link lines, per-axis springs, line-end symbols and bedding; or, in
// extent mode, the box of the symbol's points.
#include "feder_draw.h"
#include "symbol_geometry.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace krv {
namespace symbols {
namespace {

// More windings than this make a coil draw nothing: the point block of a
// coil grows with its windings, and a tiny symbol length must not be able
// to ask for an unbounded one.
constexpr std::size_t kMaxCoilWindings = 10000;

// Entry i of the two tables gives the spiral point C + A[i] * u + B[i] * v. Entry 0 is (0, -1),
// which is C - v, and the last is (0.0625, 0.1875), close to the centre. Both tables need the same
// length, as spiral() walks them with one index.
const double kSpiralA[19] = {0,       0.5,    0.8125, 0.875, 0.75, 0.375,  0,      -0.3125, -0.5625, -0.625,
                             -0.5,    -0.3125, 0,     0.25,  0.3125, 0.375, 0.3125, 0.1875, 0.0625};
const double kSpiralB[19] = {-1,     -0.8125, -0.5,   0,      0.375, 0.625, 0.75, 0.625,  0.375, 0,
                             -0.3125, -0.4375, -0.5,  -0.375, -0.1875, 0,   0.1875, 0.25, 0.1875};

// In these lists each face is its corner count followed by that many indexes into the point array.
// This one is a single face of eight corners, 9 integers in all.
const int kDiscFaces[] = {8, 0, 1, 2, 3, 4, 5, 6, 7};
// Eight triangles of 4 integers each, 32 in all. Points 0 and 1 are the two tips and 2 to 5 the
// waist between them, in the order doublePyramid() fills them.
const int kDoublePyramidFaces[] = {3, 0, 2, 3, 3, 0, 3, 4, 3, 0, 4, 5, 3, 0, 5, 2,
                                   3, 1, 3, 2, 3, 1, 4, 3, 3, 1, 5, 4, 3, 1, 2, 5};
// 18 quadrilaterals and 8 triangles, 18 * 5 + 8 * 4 = 122 integers: six faces, twelve bevels and
// eight corners. Points 0 to 3 are the square on the +a2 side, 4 to 11 the ring below it, 12 to 19
// the next ring and 20 to 23 the opposite square.
const int kBevelledBlockFaces[] = {
    4, 0, 1, 2, 3,
    4, 0, 4, 5, 1,
    4, 1, 6, 7, 2,
    4, 2, 8, 9, 3,
    4, 3, 10, 11, 0,
    3, 0, 11, 4,
    3, 1, 5, 6,
    3, 2, 7, 8,
    3, 3, 9, 10,
    4, 11, 19, 12, 4,
    4, 4, 12, 13, 5,
    4, 5, 13, 14, 6,
    4, 6, 14, 15, 7,
    4, 7, 15, 16, 8,
    4, 8, 16, 17, 9,
    4, 9, 17, 18, 10,
    4, 10, 18, 19, 11,
    3, 12, 19, 20,
    3, 13, 21, 14,
    3, 15, 22, 16,
    3, 17, 23, 18,
    4, 12, 20, 21, 13,
    4, 14, 21, 22, 15,
    4, 16, 22, 23, 17,
    4, 18, 23, 20, 19,
    4, 20, 23, 22, 21,
};
// The calls to shell() pass these lengths as plain numbers, so a changed list must fail here
// rather than be read past its end.
static_assert(sizeof kDiscFaces / sizeof(int) == 9, "disc list");
static_assert(sizeof kDoublePyramidFaces / sizeof(int) == 32, "double-pyramid list");
static_assert(sizeof kBevelledBlockFaces / sizeof(int) == 122, "bevelled-block list");

// Draws one record: draw() normalises it and picks the routine for its type, which works out
// points in double precision and ends in polyline(), shell() or coil(). Those three either send
// the points to the sink or, in extent mode, widen the box in the record and draw nothing, so one
// set of geometry serves both uses. The record is held by reference, because the box and the
// line-end points are written back into it. A null sink is accepted and also counts as quiet.
class FederDrawer {
public:
  FederDrawer(tagFeder& record, CKrvBaseDraw* sink)
      : r(record), sink(sink), quiet((record.flags & tagFeder::F_QUIET) != 0 || !sink),
        extent((record.options & tagFeder::O_EXTENT) != 0)
  {
  }

  int draw();

private:
  V P() const { return from(r.position); }
  V Q() const { return from(r.endPoint); }
  double L() const { return r.length; }

  // Because quiet is also set for a null sink, testing it is enough before any attribute call.
  void lineColour()
  {
    if (!quiet) sink->setLineColor(r.colour);
  }
  void grow(V p) { symbols::grow(r.extentMin, r.extentMax, p); }
  void polyline(int n, const V* points);
  void polyline(std::initializer_list<V> points) { polyline(static_cast<int>(points.size()), points.begin()); }
  void shell(int n, const V* points, const int* faces, int faceListLength);

  void coil(V S, V w, int n);
  // Three windings of a third of the length each, so a length of 6 gives windings of 2 and a coil
  // 6 long, however long d is.
  void springAlong(V point, V d) { coil(point, unit(d) * (L() / 3), 3); }
  void ring(V axis, V C, double radius);
  void spiral(V C, V u, V v);
  void spiralAround(V point, V d);

  int spring2();
  int rotSpring2();
  int constraint();
  int coupling();
  int axisSprings();
  int lineEnds();
  void lineEndSymbol(V X, const KRV_Point3d* F, int code, bool atStart, KRV_Point3d& out);
  void disc(V C, V u, V v);
  void doublePyramid(V X, V S);
  void bevelledBlock(V B);
  int bedding();
  void star(V S, V u, V v);

  tagFeder& r;
  CKrvBaseDraw* sink;
  bool quiet;
  bool extent;
};

void FederDrawer::polyline(int n, const V* points)
{
  if (extent) {
    for (int i = 0; i < n; ++i) grow(points[i]);
    return;
  }
  if (!sink) return;
  // Room for 24 points, with no check on n. The longest line passed in is the spiral with 20;
  // coil() keeps its own buffer because it can need far more.
  KRV_Point3d pts[24];
  for (int i = 0; i < n; ++i) pts[i] = to(points[i]);
  sink->Polyline(n, pts);
}

void FederDrawer::shell(int n, const V* points, const int* faces, int faceListLength)
{
  if (extent) {
    for (int i = 0; i < n; ++i) grow(points[i]);
    return;
  }
  if (!sink) return;
  // The bevelled block fills this array exactly, so a shape with more points needs a larger one.
  KRV_Point3d pts[24];
  for (int i = 0; i < n; ++i) pts[i] = to(points[i]);
  sink->Shell(n, pts, faceListLength, faces);
}

// A helix of n windings from S, each advancing by w: one polyline of 8n + 3
// points.
void FederDrawer::coil(V S, V w, int n)
{
  // A count of 0 is how windings() asks for no coil. The upper limit also keeps 8 * n + 3 within
  // an int.
  if (n < 1 || n > static_cast<int>(kMaxCoilWindings)) return;
  V f1, f2;
  perpendicularFrame(w, f1, f2);
  // The radius falls back in steps: half the given diameter, then a sixth of the symbol length,
  // then half a winding's advance. With no diameter and a length of 6 it is 1.
  double radius = r.coilDiameter / 2.0;
  if (radius == 0) radius = L() / 6;
  if (radius == 0) radius = length(w) / 2;
  // 0.7 stands for the cosine of 45 degrees, so the eight points of a turn lie close to a circle.
  // Each point also climbs an eighth of w, which makes the turn a helix.
  const V a1 = radius * f1, a2 = radius * f2, b1 = 0.7 * a1, b2 = 0.7 * a2, s = 0.125 * w;

  const int count = 8 * n + 3;
  // 27 is 8 * 3 + 3, so the common coil of three windings needs no heap memory.
  KRV_Point3d stackPoints[27];
  std::vector<KRV_Point3d> heapPoints;
  KRV_Point3d* p = stackPoints;
  if (n > 3) {
    heapPoints.resize(static_cast<std::size_t>(count));
    p = heapPoints.data();
  }
  const V winding[8] = {S + a1 + s,           S + b1 + b2 + 2 * s, S + a2 + 3 * s,      S - b1 + b2 + 4 * s,
                        S - a1 + 5 * s,       S - b1 - b2 + 6 * s, S - a2 + 7 * s,      S + b1 - b2 + 8 * s};
  p[0] = to(S);
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < 8; ++i) p[8 * k + 1 + i] = to(winding[i] + k * w);
  // Closes the last turn. This point lies an eighth of a winding beyond the end, and the next one
  // returns to the axis at S + n * w.
  p[8 * n + 1] = to(winding[0] + n * w);
  p[8 * n + 2] = to(S + n * w);

  if (extent) {
    for (int i = 0; i < count; ++i) grow(from(p[i]));
    return;
  }
  if (sink) sink->Polyline(count, p);
}

// An octagon of the radius around C, perpendicular to axis.
void FederDrawer::ring(V axis, V C, double radius)
{
  V f1, f2;
  perpendicularFrame(axis, f1, f2);
  const V a1 = radius * f1, a2 = radius * f2;
  // The ninth point repeats the first, because a polyline does not close itself.
  const V pts[9] = {C + 0.7 * a1 - 0.7 * a2, C + a1, C + 0.7 * a1 + 0.7 * a2, C + a2, C - 0.7 * a1 + 0.7 * a2,
                    C - a1,                  C - 0.7 * a1 - 0.7 * a2, C - a2, C + 0.7 * a1 - 0.7 * a2};
  polyline(9, pts);
}

// Starts at C - v and winds about one and a half times into C.
void FederDrawer::spiral(V C, V u, V v)
{
  V pts[20];
  for (int i = 0; i < 19; ++i) pts[i] = C + kSpiralA[i] * u + kSpiralB[i] * v;
  pts[19] = C;
  polyline(20, pts);
}

void FederDrawer::spiralAround(V point, V d)
{
  V f1, f2;
  perpendicularFrame(d, f1, f2);
  spiral(point, f1 * (L() / 2), f2 * (L() / 2));
}

// A winding count, at least 1; 0 when it exceeds the cap (or is no number),
// which makes the coil draw nothing.
int windings(double n)
{
  if (!plat::gi::stepsWithin(n, kMaxCoilWindings)) return 0;
  return std::max(1, static_cast<int>(plat::gi::stepCount(n, kMaxCoilWindings)));
}

int FederDrawer::spring2()
{
  const V p = P(), q = Q(), e = q - p;
  if (!(r.flags & tagFeder::F_OFFSET)) {
    // Rounding the count down and then dividing the whole distance by it makes the coil end
    // exactly on q. Points 10 apart with a length of 7 give trunc(4.28) = 4 windings of 2.5. A
    // length of 0 would divide by zero, so it gets 6 windings.
    const int n = L() != 0 ? windings(std::trunc(length(e) / (L() / 3))) : 6;
    if (n > 0) coil(p, e / n, n);
    return 0;
  }
  const V M = (p + q) / 2, o = from(r.offsetDirection);
  const double h = r.offsetLength / 2.0;
  // The box takes only the ends of the two lines and leaves out the width of the coil.
  if (extent) {
    for (V x : {p, M + h * o, M - h * o, q}) grow(x);
    return 0;
  }
  polyline({p, M - h * o});
  polyline({M + h * o, q});
  // The coil spans the offset length between the two lines. An offset of 12 with a length of 5
  // gives 2 * trunc(2.4) = 4 windings of 3.
  const int m = L() > 0 ? windings(2 * std::trunc(r.offsetLength / L())) : 6;
  if (m > 0) coil(M - h * o, o * (r.offsetLength / m), m);
  return 0;
}

int FederDrawer::rotSpring2()
{
  lineColour();
  const V p = P(), q = Q();
  if (!(r.flags & tagFeder::F_OFFSET)) {
    // The spiral starts at C - v, which is p - (p - q) = q, so it runs from the end point into the
    // position. Its width across that line is set by the length alone.
    spiral(p, unit(cross(from(r.direction), p - q)) * (L() / 2), p - q);
    return 0;
  }
  const V M = (p + q) / 2, o = from(r.offsetDirection);
  const double h = r.offsetLength / 2.0;
  if (extent) {
    for (V x : {p, M - h * o, M + h * o, q}) grow(x);
    return 0;
  }
  polyline({p, M - h * o, M + h * o, q});
  V f1, f2;
  perpendicularFrame(o, f1, f2);
  spiral(M, h * f1, h * f2);
  return 0;
}

int FederDrawer::constraint()
{
  V axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (r.options & tagFeder::O_LOCAL_AXES)
    for (int k = 0; k < 3; ++k) axes[k] = from(r.localAxes[k]);
  lineColour();
  for (const V& axis : axes) ring(axis, P(), L() / 2);
  return 0;
}

int FederDrawer::coupling()
{
  const V p = P(), q = Q(), e = q - p;
  // The link count stays a double: only up to 40 links is it counted out.
  double n = L() > 0 ? std::trunc(length(e) / L()) : 1;
  // Written as a negated test so that a count that is no number also becomes 1, as does a distance
  // shorter than one link.
  if (!(n >= 1)) n = 1;
  const V step = e / n;
  V f1, f2;
  perpendicularFrame(step, f1, f2);
  // With centres one step apart, a radius of 0.6 steps makes neighbouring rings overlap. Their
  // axes alternate between f1 and f2, so they interlock like a chain.
  const double radius = 0.6 * length(step);
  lineColour();
  if (n <= 40) {
    for (int k = 0; k < static_cast<int>(n); ++k) ring(k % 2 ? f2 : f1, p + step / 2 + k * step, radius);
    return 0;
  }
  // A longer chain is drawn as 15 rings at each end and a line between. With 100 links the line
  // runs from 15.5 to 84.5 steps, where the sixteenth ring from either end would be centred.
  for (int k = 0; k < 15; ++k) ring(k % 2 ? f2 : f1, p + step / 2 + k * step, radius);
  for (int k = 0; k < 15; ++k) ring((15 + k) % 2 ? f2 : f1, q - step / 2 - k * step, radius);
  // Both ends of this line lie between p and q, which draw() has already put in the box, so extent
  // mode can leave it out.
  if (!extent) polyline({p + step / 2 + 15 * step, q - step / 2 - 15 * step});
  return 0;
}

int FederDrawer::axisSprings()
{
  lineColour();
  for (int i = 0; i < 3; ++i) {
    const V axis = from(r.axes[i]);
    // An axis gets at most one symbol: either of the first two values gives a coil, and the
    // rotation value counts only when both are 0.
    if (r.axisValues[i] != 0 || r.axisValues2[i] != 0)
      springAlong(P(), axis);
    else if (r.axisRotationValues[i] != 0)
      spiralAround(P(), axis);
  }
  return 0;
}

int FederDrawer::lineEnds()
{
  // Each output point starts as the line's own end and is replaced only when a symbol is drawn
  // there, so a code of 0 leaves the line at full length.
  r.startSymbolPoint = r.position;
  if (r.startCode != 0) lineEndSymbol(P(), r.axes, r.startCode, true, r.startSymbolPoint);
  r.endSymbolPoint = r.endPoint;
  if (r.endCode != 0)
    lineEndSymbol(Q(), (r.flags & tagFeder::F_END_AXES) ? r.endAxes : r.axes, r.endCode, false,
                  r.endSymbolPoint);
  return 0;
}

void FederDrawer::lineEndSymbol(V X, const KRV_Point3d* F, int code, bool atStart, KRV_Point3d& out)
{
  // Points from this end into the line, so the block and the double pyramid lie along the line and
  // the output point falls L inside it.
  const V g = atStart ? unit(Q() - P()) : unit(P() - Q());
  const V F0 = from(F[0]), F1 = from(F[1]), F2 = from(F[2]);
  lineColour();
  if (code == 16 || code == 32) {
    out = to(X + L() * F0);
    disc(X, F0, code == 16 ? F2 : F1);
  } else if (code == 48 || code == 56 || code >= 128) {
    out = to(X + L() * g);
    bevelledBlock(X + (L() / 2) * g);
  } else {
    out = to(X + L() * g);
    doublePyramid(X, X + L() * g);
  }
}

void FederDrawer::disc(V C, V u, V v)
{
  const V a = L() * u, b = L() * v;
  const V pts[8] = {C + 0.7 * a - 0.7 * b, C + a, C + 0.7 * a + 0.7 * b, C + b,
                    C - 0.7 * a + 0.7 * b, C - a, C - 0.7 * a - 0.7 * b, C - b};
  shell(8, pts, kDiscFaces, 9);
}

void FederDrawer::doublePyramid(V X, V S)
{
  const V M = (X + S) / 2, r1 = unit(from(r.axes[1])) * (0.6 * L()), r2 = unit(from(r.axes[2])) * (0.6 * L());
  const V pts[6] = {X, S, M + r1, M + r2, M - r1, M - r2};
  shell(6, pts, kDoublePyramidFaces, 32);
}

// A cube of half-edges a0, a1, a2 with its twelve edges bevelled: each face a
// square of half-sides 0.4 of the other two half-edges.
void FederDrawer::bevelledBlock(V B)
{
  const V a0 = from(r.axes[0]) * (L() / 2), a1 = from(r.axes[1]) * (L() / 2), a2 = from(r.axes[2]) * (L() / 2);
  const V b0 = 0.4 * a0, b1 = 0.4 * a1, b2 = 0.4 * a2;
  const V square[4] = {b0 + b1, -b0 + b1, -b0 - b1, b0 - b1};
  const V ring[8] = {b0 + a1, -b0 + a1, -a0 + b1, -a0 - b1, -b0 - a1, b0 - a1, a0 - b1, a0 + b1};
  V pts[24];
  // This order of points is what kBevelledBlockFaces indexes; changing one without the other would
  // join the wrong corners.
  for (int i = 0; i < 4; ++i) {
    pts[i] = B + a2 + square[i];
    pts[20 + i] = B - a2 + square[i];
  }
  for (int i = 0; i < 8; ++i) {
    pts[4 + i] = B + b2 + ring[i];
    pts[12 + i] = B - b2 + ring[i];
  }
  shell(24, pts, kBevelledBlockFaces, 122);
}

int FederDrawer::bedding()
{
  const V p = P(), q = Q();
  const bool secondCoil = r.beddingValue2 != 0 && (r.flags & tagFeder::F_SECOND_COIL);
  const V c1 = r.beddingValue != 0 ? unit(from(r.axes[0])) * (L() / 3) : V{};
  const V c2 = secondCoil ? unit(from(r.secondDirection)) * (L() / 3) : V{};
  const V r1 = unit(from(r.axes[1])) * (L() / 2), r2 = unit(from(r.axes[2])) * (L() / 2);

  V S, step;
  int n = 0;
  if (r.symbolCount > 0) {
    n = r.symbolCount;
    step = (q - p) / n;
    S = p + step / 2;
  } else if (r.symbolCount == 0) {
    // Without a count the spacing sets the row; a spacing of 0 sets none.
    if (r.spacing == 0) return 0;
    const double k = std::trunc(length(q - p) / r.spacing);
    // Stops a negative result, one too large for an int and one that is no number before the cast
    // below. A line shorter than the spacing gives k = 0 and gets one symbol at its midpoint.
    if (!(k >= 0 && k <= 2147483647.0)) return 0;
    n = k == 0 ? 1 : static_cast<int>(k);
    step = unit(q - p) * r.spacing;
    S = (p + q - k * step) / 2;
  }
  for (int i = 0; i < n; ++i, S = S + step) {
    if (r.beddingValue != 0) {
      lineColour();
      coil(S, c1, 3);
    }
    // The three values are tested separately, so up to three symbols can share one place.
    if (r.beddingValue2 != 0) {
      lineColour();
      if (secondCoil)
        coil(S, c2, 3);
      else
        star(S, r1, r2);
    }
    if (r.beddingRotationValue != 0) {
      lineColour();
      spiral(S, r1, r2);
    }
  }
  return 0;
}

void FederDrawer::star(V S, V u, V v)
{
  // Five rays 72 degrees apart: 0.31 and 0.95 are the cosine and sine of 72 degrees, -0.81 and
  // 0.59 those of 144.
  for (const V tip : {S + u, S + 0.31 * u + 0.95 * v, S - 0.81 * u + 0.59 * v, S - 0.81 * u - 0.59 * v,
                      S + 0.31 * u - 0.95 * v})
    polyline({S, tip});
}

int FederDrawer::draw()
{
  krvg_normalizeFeder(&r);
  const int type = r.type;
  if (extent) {
    // The box starts as the position itself and only grows, so it always contains that point.
    // Types running to a second point add that as well, which lets their routines skip lines lying
    // between the two.
    r.extentMin = r.extentMax = r.position;
    if (type == 1 || type == 3 || type == 5 || type == 6 || type == 9) grow(Q());
  } else if (!quiet) {
    // Sets the line type the symbols start from; only the link changes it, to 2.
    sink->setLineType(1);
  }
  switch (type) {
  case tagFeder::T_SPRING:
    lineColour();
    springAlong(P(), from(r.direction));
    return 0;
  case tagFeder::T_SPRING_2PT: return spring2();
  case tagFeder::T_ROT_SPRING:
    lineColour();
    spiralAround(P(), from(r.direction));
    return 0;
  case tagFeder::T_ROT_SPRING_2PT: return rotSpring2();
  case tagFeder::T_CONSTRAINT: return constraint();
  case tagFeder::T_COUPLING: return coupling();
  case tagFeder::T_LINK:
    if (!quiet) {
      sink->setLineColor(r.colour);
      sink->setLineType(2);
    }
    if (!extent) polyline({P(), Q()});
    return 0;
  case tagFeder::T_AXIS_SPRINGS: return axisSprings();
  case tagFeder::T_LINE_ENDS: return lineEnds();
  case tagFeder::T_BEDDING: return bedding();
  default: return -1;
  }
}

}  // namespace

// The drawer reads every field without looking at the version, so the record must already have the
// current layout.
int drawCurrentFeder(tagFeder& record, CKrvBaseDraw* sink)
{
  return FederDrawer(record, sink).draw();
}

}  // namespace symbols
}  // namespace krv
