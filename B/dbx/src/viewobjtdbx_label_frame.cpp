// The outline of a label frame in each of its forms.
#include "viewobjtdbx_label.h"

#include "KRV_CRcParam.h"

#include "db/dbpline.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double kEps = 2.22e-10;

struct Vertex {
  double x;
  double y;
  double bulge;
};

// Vertices are appended, so the order of the list is the order of the outline. A bulge bends the
// segment that starts at its vertex; 0 keeps it straight.
void addAll(AcDbPolyline& frame, std::initializer_list<Vertex> vertices)
{
  for (const Vertex& v : vertices) frame.addVertexAt(frame.numVerts(), AcGePoint2d(v.x, v.y), v.bulge);
}

}  // namespace

// The outline is built around the origin and moved into place at the end, while the returned
// corner stays in the unturned, unmoved coordinates. An unknown form leaves the polyline empty and
// returns the origin.
AcGePoint3d calcFrame(const AcGeVector3d& /*normal*/, const AcGePoint3d& point, AcGePoint2d frameSize, double gap,
                      const AcGeMatrix3d& matrix, const KRV_CMSEnums::FrameForm& form, AcDbPolyline& frame)
{
  while (frame.numVerts() > 0) frame.removeVertexAt(frame.numVerts() - 1);
  frame.setClosed(Adesk::kTrue);

  const double w = frameSize.x;
  const double h = frameSize.y;
  const double hx = w / 2;
  const double hy = h / 2;
  const double g = gap;
  AcGePoint3d corner;
  switch (static_cast<int>(form)) {
    case 0:
      addAll(frame, {{-hx - g, -hy - g, 0}, {hx + g, -hy - g, 0}, {hx + g, hy + g, 0}, {-hx - g, hy + g, 0}});
      corner.set(hx + g, hy + g, 0.0);
      break;
    case 1:
      addAll(frame, {{-hx - g, -hy, 0},
                     {-hx, -hy - g, 0},
                     {hx, -hy - g, 0},
                     {hx + g, -hy, 0},
                     {hx + g, hy, 0},
                     {hx, hy + g, 0},
                     {-hx, hy + g, 0},
                     {-hx - g, hy, 0}});
      corner.set(hx, hy, 0.0);
      break;
    case 2:
      // With w 10, h 4 and g 1 the side tips lie at x = 5 + 2 + 0.5 = 7.5 and the flat edges at y
      // = 3 and -3.
      addAll(frame, {{-hx, -hy - g, 0},
                     {hx, -hy - g, 0},
                     {hx + hy + g / 2, 0, 0},
                     {hx, hy + g, 0},
                     {-hx, hy + g, 0},
                     {-hx - hy - g / 2, 0, 0}});
      corner.set(hx, hy + g, 0.0);
      break;
    case 3:
    case 5: {
      const bool oldAlign = KRV_CRcParam::instance(nullptr)->getOldTBAlign() != 0;
      if (w > h - kEps) {
        const double d = (w - h) / 2;
        // A bulge of 1 gives a half circle, here of radius r. With w 10, h 4 and g 1, d is 3 and r
        // is 3.5, or 3 with the old alignment.
        const double r = oldAlign ? hy + g : hy + 1.5 * g;
        frame.addVertexAt(frame.numVerts(), AcGePoint2d(-d, r), 1.0);
        // For equal sides the straight pieces would have no length, so their vertices are left out
        // and two half circles close to a circle.
        if (d > kEps) frame.addVertexAt(frame.numVerts(), AcGePoint2d(-d, -r), 0.0);
        frame.addVertexAt(frame.numVerts(), AcGePoint2d(d, -r), 1.0);
        if (d > kEps) frame.addVertexAt(frame.numVerts(), AcGePoint2d(d, r), 0.0);
        corner.set(r, r, 0.0);
      } else {
        const double c = oldAlign ? std::sqrt((h + g) * g) : hy;
        const double x = hx + g - c;
        const double y = hy + g;
        addAll(frame, {{-x, -y, 0}, {x, -y, 1}, {x, y, 0}, {-x, y, 1}});
        corner.set(x, y, 0.0);
      }
      break;
    }
    case 4:
      // 0.4142 is the tangent of 22.5 degrees, the bulge of a quarter circle, here of radius g.
      addAll(frame, {{-hx, -hy - g, 0},
                     {hx, -hy - g, 0.4142},
                     {hx + g, -hy, 0},
                     {hx + g, hy, 0.4142},
                     {hx, hy + g, 0},
                     {-hx, hy + g, 0.4142},
                     {-hx - g, hy, 0},
                     {-hx - g, -hy, 0.4142}});
      corner.set(hx + g, hy + g, 0.0);
      break;
    default:
      return AcGePoint3d::kOrigin;
  }
  // Turning comes before moving; the other way round the matrix would also act on the insertion
  // point.
  frame.transformBy(matrix);
  frame.transformBy(AcGeMatrix3d::translation(point.asVector()));
  return corner;
}
