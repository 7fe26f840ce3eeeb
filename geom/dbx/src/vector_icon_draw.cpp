// Vector icon drawing in icon coordinates.
#include "vector_icon_draw.h"

#include <vector>

namespace krv {

namespace {

// Sets the traits' fill type for the length of a scope.
class FillScope {
public:
  // The old fill type is read in the initialiser list, before the body replaces it.
  FillScope(AcGiSubEntityTraits& traits, AcGiFillType fill) : m_traits(traits), m_old(traits.fillType())
  {
    m_traits.setFillType(fill);
  }
  // Runs on every way out of the scope, exceptions included. Copying is disabled because a second
  // object would restore the old value again at a later time.
  ~FillScope() { m_traits.setFillType(m_old); }
  FillScope(const FillScope&) = delete;
  FillScope& operator=(const FillScope&) = delete;

private:
  AcGiSubEntityTraits& m_traits;
  AcGiFillType m_old;
};

}  // namespace

VectorIconDraw::VectorIconDraw(AcGiGeometry& geometry, AcGiSubEntityTraits& traits, const AcGeMatrix3d& xform)
    : m_geometry(geometry), m_xform(xform), m_saved(traits), m_traits(traits)
{
}

// Icon coordinates are two-dimensional; the point is placed at z = 0 and then moved to its final
// place by m_xform.
AcGePoint3d VectorIconDraw::map(const AcGePoint2d& p) const
{
  return AcGePoint3d(p.x, p.y, 0.0).transformBy(m_xform);
}

// Turns the geometry's stop request into an exception, so the drawing methods that use it need no
// result for their callers to pass on.
void VectorIconDraw::check(Adesk::Boolean aborted) const
{
  if (aborted)
    throw ApplicationWantsControlException();
}

void VectorIconDraw::colour(const ColourRGBA& colour)
{
  m_traits.setTrueColor(colour.toEntityColor());
}

void VectorIconDraw::colourIndex(Adesk::UInt16 index)
{
  m_traits.setColor(index);
}

void VectorIconDraw::colourRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
  m_traits.setTrueColor(AcCmEntityColor(red, green, blue));
}

void VectorIconDraw::line2d(const AcGePoint2d& a, const AcGePoint2d& b)
{
  const AcGePoint3d points[2] = {map(a), map(b)};
  check(m_geometry.worldLine(points));
}

void VectorIconDraw::line2d(const AcGePoint2d& a, const AcGeVector2d& direction, double length)
{
  // The direction may have any length but zero: (3,4) with length 10 becomes (0.6,0.8) and then
  // the offset (6,8).
  line2d(a, a + direction.normal() * length);
}

// The points go to the geometry's polygon call, so the last one is joined to the first, and the
// fill type in force applies.
void VectorIconDraw::polyline(Adesk::UInt32 count, const AcGePoint2d* points)
{
  std::vector<AcGePoint3d> vertices;
  vertices.reserve(count);
  // The vertices stay in icon coordinates, because the transform pushed below moves them. Using
  // map here as well would apply m_xform twice.
  for (Adesk::UInt32 i = 0; i < count; ++i)
    vertices.emplace_back(points[i].x, points[i].y, 0.0);
  Adesk::Boolean aborted = false;
  {
    // The inner block takes the transform off again before check can throw.
    PushModelTransform push(m_geometry, m_xform);
    aborted = m_geometry.polygon(count, vertices.data());
  }
  check(aborted);
}

// Unlike polyline, this maps the points itself and forces filling while the call lasts.
void VectorIconDraw::polygon(const AcGePoint2d* points, Adesk::UInt32 count)
{
  std::vector<AcGePoint3d> vertices;
  for (Adesk::UInt32 i = 0; i < count; ++i)
    vertices.push_back(map(points[i]));
  Adesk::Boolean aborted = false;
  {
    FillScope fill(m_traits, kAcGiFillAlways);
    aborted = m_geometry.polygon(count, vertices.data());
  }
  check(aborted);
}

void VectorIconDraw::quad2d(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c, const AcGePoint2d& d,
                            const ColourRGBA* outline)
{
  // The corners must go round the quad in order, or its sides cross.
  const AcGePoint2d corners[4] = {a, b, c, d};
  polygon(corners, 4);
  if (!outline)
    return;
  // The outline comes after the filled area so that it lies on top. The old colour is kept first
  // and put back at the end, and the current colour is thus unchanged for whatever is drawn next.
  const AcCmEntityColor old = m_traits.trueColor();
  colour(*outline);
  {
    FillScope fill(m_traits, kAcGiFillNever);
    AcGePoint3d vertices[4];
    for (int i = 0; i < 4; ++i)
      vertices[i] = map(corners[i]);
    m_geometry.polygon(4, vertices);
  }
  m_traits.setTrueColor(old);
}

void VectorIconDraw::circle(const AcGePoint2d& centre, double radius)
{
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  normal.transformBy(m_xform);
  // map scales points but not lengths, so the radius is scaled separately: 0.5 under a scale of 20
  // becomes 10.
  check(m_geometry.circle(map(centre), radius * m_xform.scale(), normal));
}

void VectorIconDraw::text2d(const std::wstring& text)
{
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  AcGeVector3d direction = AcGeVector3d::kXAxis;
  normal.transformBy(m_xform);
  direction.transformBy(m_xform);
  // The text starts at (0.1, 0.1) and is 0.8 high, so it fills the unit square from 0.1 to 0.9 in
  // height. Under a scale of 20 the height is 16.
  const double height = 0.8 * m_xform.scale();
  check(m_geometry.text(map(AcGePoint2d(0.1, 0.1)), normal, direction, height, height, 1.0, text.c_str()));
}

void VectorIconDraw::image(const AcGePoint2d& corner, const AcGiImageBGRA32& image, double size)
{
  AcGeVector3d u = AcGeVector3d::kXAxis;
  AcGeVector3d v = AcGeVector3d::kYAxis;
  u.transformBy(m_xform);
  v.transformBy(m_xform);
  const double length = size * m_xform.scale();
  // The transformed axes may already carry the scale, so they are brought to length 1 before the
  // wanted side length is applied; otherwise it would count twice.
  m_geometry.image(image, map(corner), u.normal() * length, v.normal() * length, AcGiGeometry::kTransparency8Bit);
}

// Fills the unit square and then draws its border, in this order so that the fill does not cover
// the lines. The border's colour depends on the grip state and is still set when the method
// returns.
void VectorIconDraw::iconBackground(AcDbGripOperations::DrawType drawType)
{
  colourIndex(8);
  const AcGePoint2d square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  polygon(square, 4);
  colourIndex(drawType == AcDbGripOperations::kHoverGrip ? 3 : drawType == AcDbGripOperations::kHotGrip ? 1 : 50);
  // The modulo adds the closing side from corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i)
    line2d(square[i], square[(i + 1) % 4]);
}

}  // namespace krv
