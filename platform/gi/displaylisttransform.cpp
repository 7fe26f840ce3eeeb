/*
 * Carries one display list entry through a matrix in place. transformBy visits the entry's
 * primitive with a Transformer, whose overload for that type moves points and vectors by the
 * matrix and multiplies widths by its scale; the linetype scale in the traits is multiplied by the
 * same number.
 */
#include "gi/displaylist.h"

// Display list entries carried through a transform (see gi/displaylist.h).

namespace plat::gi {

namespace {

struct Transformer {
  const AcGeMatrix3d& m;
  double scale;

  void points(std::vector<AcGePoint3d>& pts) const
  {
    for (AcGePoint3d& p : pts)
      p.transformBy(m);
  }
  void width(SegmentWidth& w) const
  {
    w.start *= scale;
    w.end *= scale;
  }
  // A zero vector stays zero, and one that the matrix flattens to zero is not normalized, as it
  // has no direction left.
  void unitVector(AcGeVector3d& v) const
  {
    if (v.isZeroLength())
      return;
    v.transformBy(m);
    if (!v.isZeroLength())
      v.normalize();
  }

  void operator()(Polyline& p) const
  {
    points(p.points);
    unitVector(p.normal);
    for (SegmentWidth& w : p.widths)
      width(w);
  }
  void operator()(Arc& a) const
  {
    // The axes keep their transformed lengths, since those hold the arc's size.
    a.center.transformBy(m);
    a.major.transformBy(m);
    a.minor.transformBy(m);
    width(a.width);
  }
  void operator()(Text& t) const
  {
    t.position.transformBy(m);
    t.xAxis.transformBy(m);
    t.yAxis.transformBy(m);
    unitVector(t.normal);
  }
  void operator()(Points& p) const { points(p.points); }
  void operator()(Mesh& mesh) const { points(mesh.vertices); }
  void operator()(Shell& shell) const { points(shell.vertices); }
  void operator()(InfiniteLine& l) const
  {
    l.base.transformBy(m);
    l.direction.transformBy(m);
  }
  void operator()(Image& image) const
  {
    image.position.transformBy(m);
    image.u.transformBy(m);
    image.v.transformBy(m);
  }
  void operator()(ClipBegin& clip) const { points(clip.boundary); }
  // Nothing to move, but std::visit needs an overload for each alternative.
  void operator()(ClipEnd&) const {}
};

}  // namespace

void transformBy(DisplayEntry& entry, const AcGeMatrix3d& m)
{
  const Transformer t{m, m.scale()};
  std::visit(t, entry.primitive);
  entry.traits.linetypeScale *= t.scale;
}

}  // namespace plat::gi
