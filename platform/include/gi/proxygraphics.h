#pragma once
// Proxy graphics: what an entity draws for programs that lack its class, as
// the standard byte stream of the drawing formats (DXF groups 92 and 310 of
// an entity's AcDbEntity part). The stream opens with its byte count and
// record count (UInt32 each, little-endian); then records, each a UInt32
// byte count (its own 8 bytes included), a UInt32 type and the data padded
// to 4 bytes: primitives (circles, arcs, polylines, polygons, meshes,
// shells, texts, infinite lines) and the attributes and model transforms
// in force for those that follow.
#include "db/dbdefs.h"
#include "db/dbproxygraphics.h"
#include "gi/displaylist.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class AcDbDatabase;
class AcDbEntity;
class AcGiWorldDraw;

namespace plat::gi {

enum class ProxyRecord : std::uint32_t {
  Extents = 1,
  Circle = 2,
  Circle3Points = 3,
  CircularArc = 4,
  CircularArc3Points = 5,
  Polyline = 6,
  Polygon = 7,
  Mesh = 8,
  Shell = 9,
  Text = 10,
  Text2 = 11,
  Xline = 12,
  Ray = 13,
  Color = 14,
  Layer = 16,
  Linetype = 18,
  Marker = 19,
  Fill = 20,
  TrueColor = 22,
  LineWeight = 23,
  LinetypeScale = 24,
  Thickness = 25,
  PushMatrix = 29,
  PushMatrix2 = 30,
  PopMatrix = 31,
  PolylineWithNormal = 32,
  UnicodeText = 36,
  UnicodeText2 = 38,
};

// The stream of a display list (world coordinates, so without model
// transforms): a primitive after the attributes that changed since the one
// before it. Layers and linetypes are named by their place among the
// records of db's layer and linetype tables (erased records not counted),
// as a DXF file lists them. Elliptical arcs go as polylines through points
// along them, 64 to a whole ellipse; a polyline's widths, images and clip
// boundaries are not carried. An empty list gives no bytes.
std::vector<std::uint8_t> encodeProxyGraphics(const DisplayList& list, AcDbDatabase* db);

// What the entity's saveAs draws into a world draw of regeneration type
// kAcGiSaveWorldDrawForProxy (the entity's traits set first), as a stream;
// no bytes when it draws nothing or throws.
std::vector<std::uint8_t> makeProxyGraphics(AcDbEntity& entity, AcDb::SaveType type);
// The same stream written at the end of `into` (nothing added for none),
// the bytes it held before left as they were.
void appendProxyGraphics(AcDbEntity& entity, AcDb::SaveType type, plat::db::ProxyGraphicsBuffer& into);

// Draws a stream into a world draw: its attributes into the sub-entity
// traits, its primitives into the geometry (layers and linetypes found in
// db's tables, records of other types passed over; the fill attribute
// holds for the next primitive only). Model transforms the stream leaves
// pushed are popped. False when the stream is damaged: what came before
// the fault is drawn, nothing after it.
bool drawProxyGraphics(const std::uint8_t* data, std::size_t size, AcGiWorldDraw& draw, AcDbDatabase* db);

}  // namespace plat::gi
