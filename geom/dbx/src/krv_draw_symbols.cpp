// Symbols drawn through the drawing facade: arrows and arrow heads,
// coordinate crosses with their labels, readable texts, and box edges.
#include "krv_draw.h"

#include "krvdrawhelpers.h"

#include "ge/gemat3d.h"

#include <cmath>
#include <vector>

namespace krv {

namespace {

const double kPi = 3.14159265358979323846;

// d projected along the view direction onto the plane normal to it.
AcGeVector3d inViewPlane(const AcGeVector3d& d, const AcGeVector3d& viewDir)
{
  // Dividing by viewDir·viewDir lets viewDir have a length other than 1. With d = (1,0,1) and
  // viewDir = (0,0,2) the factor is 2/4 = 0.5, so (0,0,1) is taken off and (1,0,0) remains. A d
  // parallel to viewDir leaves a zero vector, which the callers test for.
  return d - viewDir * (d.dotProduct(viewDir) / viewDir.dotProduct(viewDir));
}

}  // namespace

// The head is a closed eight-sided cone: b is the centre of its base, the tip lies l further along
// a, and the base radius is half of l. For these sizes to hold, a and n must be unit vectors, and
// n must be perpendicular to a or the base ring is not flat. A true result passes on the
// geometry's request to stop drawing.
bool drawArrowHead(AcadCommonDraw& draw, const AcGePoint3d& b, const AcGeVector3d& a, const AcGeVector3d& n,
                   double l)
{
  std::vector<AcGePoint3d> vertices;
  const AcGeVector3d radius = 0.5 * l * n;
  for (int i = 0; i < 8; ++i)
    vertices.push_back(b + AcGeVector3d(radius).transformBy(AcGeMatrix3d::rotation(i * kPi / 4, a)));
  vertices.push_back(b + l * a);
  // A shell's face list is flat: a vertex count, then that many vertex indices. Indices 0 to 7 are
  // the base ring and 8 is the tip.
  std::vector<Adesk::Int32> faces;
  for (Adesk::Int32 i = 0; i < 8; ++i) {
    // The modulo closes the ring: for i = 7 the triangle is 7, 8, 0.
    faces.insert(faces.end(), {3, i, 8, (i + 1) % 8});
  }
  faces.insert(faces.end(), {8, 0, 1, 2, 3, 4, 5, 6, 7});
  draw.subEntityTraits().setFillType(kAcGiFillAlways);
  return draw.geometry().shell(static_cast<Adesk::UInt32>(vertices.size()), vertices.data(),
                               static_cast<Adesk::UInt32>(faces.size()), faces.data());
}

bool drawArrow(AcadCommonDraw& draw, const AcGePoint3d& p, const AcGeVector3d& d, double s)
{
  draw.lineType(L"AUSGEZOGEN");
  // Shaft and head share the length s. With s = 8 the line is 6 long and the head adds 2, with a
  // base radius of 1, so the tip ends exactly at p + s * d.
  const AcGePoint3d e = p + 0.75 * s * d;
  if (draw.line(p, e))
    return true;
  return drawArrowHead(draw, e, d, d.perpVector(), 0.25 * s);
}

// The tip touches p and the body lies on the side d points to, because the base is set at p + s *
// d and the cone points back along -d. The second head has its base at p + 2 * s * d, so its tip
// meets the centre of the first one's base.
bool drawArrowHeadTo(AcadCommonDraw& draw, const AcGePoint3d& p, const AcGeVector3d& d, double s, bool doubleHead)
{
  const AcGeVector3d n = d.perpVector();
  if (drawArrowHead(draw, p + s * d, -d, -n, s))
    return true;
  if (!doubleHead)
    return false;
  return drawArrowHead(draw, p + 2 * s * d, -d, -n, s);
}

bool drawArrowHead2D(AcadCommonDraw& draw, const AcGePoint3d& p, const AcGeVector3d& d, double s, bool doubleHead,
                     bool allow3D)
{
  const AcGeVector3d& viewDir = draw.viewDir();
  if (allow3D) {
    const double angle = d.angleTo(viewDir);
    // Below 22.5 degrees between d and the view direction the solid cone replaces the flat
    // triangle.
    if (angle < kPi / 8)
      return drawArrowHeadTo(draw, p, d, s, doubleHead);
  }
  AcGeVector3d u = inViewPlane(d, viewDir);
  // A d along the view line has no projection to build a triangle from. With allow3D this is
  // reached when d points opposite to viewDir, where the angle is pi and the test above has not
  // caught it.
  if (u.isZeroLength(AcGeContext::gTol)) {
    if (allow3D)
      drawArrowHeadTo(draw, p, d, s, doubleHead);
    return false;
  }
  u.normalize();
  // w is perpendicular to u within the view plane and is as long as viewDir. With p at the origin,
  // u = (1,0,0), viewDir = (0,0,1) and s = 2, the corners are (0,0,0), (2,1,0) and (2,-1,0).
  const AcGeVector3d w = viewDir.crossProduct(u);
  draw.subEntityTraits().setFillType(kAcGiFillAlways);
  const AcGePoint3d triangle[3] = {p, p + s * (u + 0.5 * w), p + s * (u - 0.5 * w)};
  draw.geometry().polygon(3, triangle);
  if (doubleHead) {
    const AcGeVector3d shift = s * u;
    const AcGePoint3d second[3] = {triangle[0] + shift, triangle[1] + shift, triangle[2] + shift};
    draw.geometry().polygon(3, second);
  }
  return false;
}

bool drawCoordinateSystem(AcadCommonDraw& draw, const AcGePoint3d& o, const AcGeVector3d& x, const AcGeVector3d& y,
                          const AcGeVector3d& z, double s)
{
  draw.lineType(L"AUSGEZOGEN");
  // The entries hold references to the arguments, so they must not outlive this call. Another axis
  // of the system serves as each head's radius direction, which requires the three axes to be
  // perpendicular unit vectors.
  const struct {
    Adesk::UInt16 colour;
    const AcGeVector3d& axis;
    const AcGeVector3d& perp;
  } axes[] = {{10, x, y}, {90, y, z}, {170, z, y}};
  for (const auto& a : axes) {
    draw.color(a.colour);
    const AcGePoint3d end = o + 0.75 * s * a.axis;
    if (draw.line(o, end) || drawArrowHead(draw, end, a.axis, a.perp, 0.25 * s))
      return true;
  }
  return false;
}

bool drawCoordinateSystemText(AcadViewportDraw& draw, const AcGePoint3d& o, const AcGeVector3d& x,
                              const AcGeVector3d& y, const AcGeVector3d& z, double e, double h)
{
  draw.subEntityTraits().setFillType(kAcGiFillNever);
  draw.textSize(h);
  draw.textAttachment(AcDbMText::kMiddleCenter);
  // The labels are centred on their points, so half a text height is added to keep them beyond e:
  // with e = 10 and h = 2 the centre sits at 11 and the letter starts at about 10.
  const double c = e + 0.5 * h;
  draw.color(10);
  if (draw.text(o + c * x, L"X"))
    return true;
  draw.color(90);
  if (draw.text(o + c * y, L"Y"))
    return true;
  draw.color(170);
  return draw.text(o + c * z, L"Z");
}

// Writes the text beside p, on the side away from d, and centres it on the line through p. If the
// reading direction has to be turned, the start moves to the other end of the same span, so the
// text covers the same place either way.
void drawOrientedReadableText(AcadViewportDraw& draw, const AcGePoint3d& p, const AcGeVector3d& d,
                              const std::wstring& text)
{
  const AcGeVector3d& viewDir = draw.viewDir();
  const AcGeVector3d n = inViewPlane(d, viewDir).normal();
  AcGeVector3d dir = -n;
  // Despite its name, this vector points to the foot of the letters while dir is used as text
  // direction: for viewDir = (0,0,1) and dir = (-1,0,0) it is (0,1,0), and the letters grow
  // towards -y. Adding half a height along it below therefore moves the baseline down and centres
  // the text.
  AcGeVector3d up = dir.crossProduct(viewDir);
  const double h = draw.textSize();
  AcGePoint3d position;
  // Looking straight along d there is no direction on the screen, so the text follows the view's
  // own right and up axes.
  if (dir.isZeroLength(AcGeContext::gTol)) {
    dir = draw.viewRight();
    up = draw.viewUp();
    position = p - 0.5 * h * up + 0.4 * h * dir;
  } else {
    bool mirrored = false, turned = false;
    krv_arrangeTextDir(viewDir, dir, &draw.vd(), mirrored, turned);
    AcGePoint3d from = p;
    if (turned) {
      dir = -dir;
      up = -up;
      // dir is already reversed here, so the step goes back by the text's width. With d = (1,0,0),
      // h = 1 and a width of 5, the unturned text runs from -0.4 to -5.4 relative to p, and the
      // turned one from -5.4 to -0.4.
      from += -draw.textExtents(text).x * dir;
    }
    position = from + 0.5 * h * up - 0.4 * h * n;
  }
  draw.text(position, text, dir, viewDir);
}

bool drawAxisAlignedBox(AcGiWorldDraw& draw, const AcGePoint3d& p1, const AcGePoint3d& p2)
{
  const double x1 = p1.x, y1 = p1.y, z1 = p1.z, x2 = p2.x, y2 = p2.y, z2 = p2.z;
  // Three edges leave p1, three leave p2 and the last six form the ring between them. Since no
  // minimum or maximum is taken, p1 and p2 may be any two opposite corners.
  const AcGePoint3d edges[12][2] = {
      {{x1, y1, z1}, {x2, y1, z1}}, {{x1, y1, z1}, {x1, y2, z1}}, {{x1, y1, z1}, {x1, y1, z2}},
      {{x2, y2, z2}, {x1, y2, z2}}, {{x2, y2, z2}, {x2, y1, z2}}, {{x2, y2, z2}, {x2, y2, z1}},
      {{x2, y1, z1}, {x2, y2, z1}}, {{x2, y1, z1}, {x2, y1, z2}}, {{x1, y2, z2}, {x1, y1, z2}},
      {{x1, y2, z2}, {x1, y2, z1}}, {{x2, y2, z1}, {x1, y2, z1}}, {{x2, y1, z2}, {x1, y1, z2}},
  };
  for (const auto& edge : edges)
    if (draw.geometry().polyline(2, edge, nullptr, -1))
      return true;
  return false;
}

}  // namespace krv
