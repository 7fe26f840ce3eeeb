#pragma once
#include "adesk.h"
#include "db/cmcolor.h"
#include "db/dbdefs.h"
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "gi/gidefs.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"

#include <cmath>
#include <string>
#include <variant>
#include <vector>

// The display list: what drawables drew, primitive by primitive, in world
// coordinates (the model transforms in force already applied), each with the
// traits of its moment. The recorder (gi/girecorder.h) fills it; picture
// writers read it.
namespace plat::gi {

// The traits in force when a primitive was drawn.
struct Traits {
  // By layer until set. setColor(i) makes it the index colour i (0 by
  // block, 256 by layer); setTrueColor makes it that colour.
  AcCmEntityColor color;
  AcDbObjectId layer;
  AcDbObjectId linetype;
  double linetypeScale = 1.0;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLwDefault;
  AcGiFillType fill = kAcGiFillNever;
  Adesk::GsMarker marker = 0;
  double thickness = 0.0;
  AcDbObjectId material;
  AcCmTransparency transparency;
  AcDb::PlotStyleNameType plotStyleType = AcDb::kPlotStyleNameByLayer;
  AcDbObjectId plotStyle;
};

// Straight pieces through the points; closed for a polygon (filled when
// the traits' fill is kAcGiFillAlways). A base marker other than -1 gives
// segment i the selection marker base + i.
//
// Widths in drawing units (a polyline entity's own widths), one pair per
// segment (segment i runs from point i to the next; for a closed one the
// last runs back to the first): the segment is a band that wide, growing
// evenly from start to end. None: the segments are lines drawn with the
// line weight.
struct SegmentWidth {
  double start = 0.0;
  double end = 0.0;
};

struct Polyline {
  std::vector<AcGePoint3d> points;
  bool closed = false;
  AcGeVector3d normal;  // zero when none was given
  Adesk::LongPtr baseMarker = -1;
  std::vector<SegmentWidth> widths;
};

// An arc of an ellipse: the points center + cos(t) major + sin(t) minor for
// t from start to start + sweep (sweep 2pi: the whole curve; a negative
// sweep runs the other way). Circles and circular arcs come with
// perpendicular axes of one length unless a transform distorted them.
struct Arc {
  AcGePoint3d center;
  AcGeVector3d major;
  AcGeVector3d minor;
  double start = 0.0;
  double sweep = 0.0;
  AcGiArcType type = kAcGiArcSimple;
  // A band of this width (drawing units) along the arc, as the widths of a
  // polyline's arc segment; 0 and 0: a line of the line weight.
  SegmentWidth width;

  AcGePoint3d pointAt(double t) const { return center + major * std::cos(t) + minor * std::sin(t); }
  AcGeVector3d normal() const { return major.crossProduct(minor).normal(); }
};

// A text: the style's text box (see gi/textmetric.h), x along xAxis and y
// along yAxis, placed at position. The axes are the unit direction and the
// unit up vector taken through the model transform, so their lengths carry
// its scale. `text` is the string as drawn (cut to its length), to be read
// with plat::gi::shownText(text, -1, raw).
struct Text {
  AcGePoint3d position;
  AcGeVector3d xAxis;
  AcGeVector3d yAxis;
  AcGeVector3d normal;
  std::wstring text;
  bool raw = false;
  AcGiTextStyle style;
};

// Single points (dots).
struct Points {
  std::vector<AcGePoint3d> points;
};

// rows x columns vertices, row by row; faces between neighbours.
struct Mesh {
  Adesk::UInt32 rows = 0;
  Adesk::UInt32 columns = 0;
  std::vector<AcGePoint3d> vertices;
};

// Faces over shared vertices. A hole belongs to the face before it.
struct Shell {
  struct Loop {
    bool hole = false;
    std::vector<Adesk::UInt32> indices;
  };
  std::vector<AcGePoint3d> vertices;
  std::vector<Loop> loops;
};

// An infinite line through base along direction (xline), or a half line
// from base (ray).
struct InfiniteLine {
  AcGePoint3d base;
  AcGeVector3d direction;
  bool bothWays = true;
};

// An image: lower left corner, u along its width and v along its height
// (whole image), pixels row by row as 0xAARRGGBB.
struct Image {
  AcGePoint3d position;
  AcGeVector3d u;
  AcGeVector3d v;
  Adesk::UInt32 width = 0;
  Adesk::UInt32 height = 0;
  std::vector<Adesk::UInt32> pixels;
  AcGiGeometry::TransparencyMode transparency = AcGiGeometry::kTransparency8Bit;
};

// Clipping: what follows until the matching ClipEnd is clipped to the
// closed boundary (world points).
struct ClipBegin {
  std::vector<AcGePoint3d> boundary;
};
struct ClipEnd {};

using Primitive = std::variant<Polyline, Arc, Text, Points, Mesh, Shell, InfiniteLine, Image, ClipBegin, ClipEnd>;

struct DisplayEntry {
  Primitive primitive;
  Traits traits;
  // -1: drawn by a world draw, shown in every viewport; otherwise the index
  // of the one viewport it was drawn for.
  int viewport = -1;
  // The drawable being drawn (the innermost one when drawables nest); null
  // for a drawable outside a database.
  AcDbObjectId drawable;
};

using DisplayList = std::vector<DisplayEntry>;

// Carries an entry through a transform that scales evenly (as a view onto
// a sheet does): its points and vectors are transformed, its widths and the
// traits' linetype scale multiplied by the transform's scale, so that bands
// and dashes keep their size on the geometry. Line weights stay.
void transformBy(DisplayEntry& entry, const AcGeMatrix3d& m);

}  // namespace plat::gi
