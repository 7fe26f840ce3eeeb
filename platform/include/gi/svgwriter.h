#pragma once
#include "db/cmcolor.h"
#include "db/dbdefs.h"
#include "db/dbid.h"
#include "gi/displaylist.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// An SVG picture of a display list, seen from above: x to the right, y up
// (SVG's own y runs down, so every y is written negated), z dropped. The view
// box is the extents of what is drawn.
//
// A picture holds no number beyond the reach of a drawing (kReach,
// gi/drawreach.h): a primitive with a value that is not finite, a place
// farther than half the reach from the origin along either axis, or a size
// (a band's width, a radius, a text's height, length or axes) beyond the
// reach is left out, and nothing of it counts towards the view box; the
// stream tells how many it left out (SvgLeftOut). So the view box, which
// spans two places, stays within the reach too.
//
// Colours: index colours through the 256-entry palette, true colours as
// they are; index 7 and the foreground colour are drawn in the foreground
// colour (black on the default white paper); by layer takes the layer's
// colour, by block the foreground. Line weights are written in millimetres
// on strokes that keep their width whatever the zoom; a polyline or arc of
// a width of its own is drawn that wide in drawing units. Lines, arcs and
// outlines of a dashed linetype (by layer: the layer's) are drawn as their
// dashes, each a stroke of its own, the pattern in drawing units times the
// drawing's linetype scale and the traits' one, starting afresh with each
// primitive and running on round its corners. Images are PNG
// pictures inside the document, their first pixel row along the far side
// from the position (the top when v points up).
namespace plat::gi {

// What the writer needs to know of a layer.
struct SvgLayerStyle {
  AcCmEntityColor color = AcCmEntityColor(AcCmEntityColor::kForeground);
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLwDefault;
  AcDbObjectId linetype;  // null: continuous
};

struct SvgOptions {
  // Entries drawn for every viewport (-1) are always written; of the
  // viewport-bound ones only those of this viewport.
  int viewport = 0;
  // Digits after the decimal point of coordinates (trailing zeros dropped).
  int decimals = 6;
  // Space around the extents, in drawing units.
  double margin = 0.0;
  // The weight of "default" line weights, in hundredths of a millimetre.
  int defaultLineWeight = 25;
  Adesk::UInt8 foreground[3] = {0, 0, 0};
  // Layer colours and weights for by-layer traits; without one every layer
  // is drawn in the foreground colour with the default weight.
  std::function<SvgLayerStyle(AcDbObjectId layer)> layerStyle;
  // The drawing's linetype scale.
  double linetypeScale = 1.0;
  // The dash pattern of a linetype, as AcDbLinetypeTableRecord keeps it
  // (a dash positive, a gap negative, a dot zero); without one, or for an
  // empty pattern, lines are continuous.
  std::function<std::vector<double>(AcDbObjectId linetype)> linetypeDashes;
};

// The style of a layer read from its record (opened for read); the
// foreground colour and the default weight for a null or unreadable id.
SvgLayerStyle layerStyleFromDatabase(AcDbObjectId layer);

// The dashes of a linetype read from its record; none for a null or
// unreadable id.
std::vector<double> linetypeDashesFromDatabase(AcDbObjectId linetype);

struct SvgExtents {
  bool valid = false;
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
};

// What a picture left out, its values not finite or beyond reach: how many
// primitives, drawn by how many drawables, and the drawable of the first.
struct SvgLeftOut {
  std::size_t primitives = 0;
  std::size_t drawables = 0;
  AcDbObjectId first;
};

// The plan extents of the entries the options select. Infinite lines take
// no part, and what is drawn inside a clip counts only within the box of the
// clip's outline; a text counts with its box by the text metric, a wide
// polyline with half its width around each vertex, an image with its
// corners.
SvgExtents displayListExtents(const DisplayList& list, const SvgOptions& options = SvgOptions());

// Writes the document of entries handed on a few at a time (an entity's as
// it is drawn) while holding little of them: what they draw is written to a
// temporary file as it comes (into memory where none can be made, or where
// asked), their extents gathered on the way; only infinite lines, which are
// cut to the view box, wait for the end. The document is the one writeSvg
// writes of all the entries in the order they came.
class SvgStream {
public:
  enum class Spool { kTemporaryFile, kMemory };
  explicit SvgStream(const SvgOptions& options = SvgOptions(), Spool spool = Spool::kTemporaryFile);
  ~SvgStream();
  SvgStream(const SvgStream&) = delete;
  SvgStream& operator=(const SvgStream&) = delete;

  void add(const DisplayEntry& entry);
  void add(const DisplayList& entries);
  // What was left out of the entries added so far.
  const SvgLeftOut& leftOut() const;
  // Hands the whole document to `write`, piece by piece, once. False when
  // `write` answers false (it is not called again) or what was drawn could
  // not be kept (errno then tells why).
  bool finish(const std::function<bool(const char* data, std::size_t size)>& write);

private:
  class Writer;
  std::unique_ptr<Writer> mWriter;
};

// The whole SVG document (UTF-8).
std::string svgDocument(const DisplayList& list, const SvgOptions& options = SvgOptions());
void writeSvg(std::ostream& out, const DisplayList& list, const SvgOptions& options = SvgOptions());

}  // namespace plat::gi
