// The writer of the proxy graphics stream (proxygraphicsencoder.h).
#include "proxygraphicsencoder.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace plat::gi::detail {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Steps for a full turn of an ellipse; shorter sweeps get a proportional share.
constexpr int kEllipseSegments = 64;

}  // namespace

// StreamOut

bool StreamOut::finish()
{
  // Without a record the buffer is cut back to where this stream began, header included, and false
  // tells the caller that nothing was added.
  if (mCount == 0) {
    mBytes->resize(mBase);
    return false;
  }
  // The header is the stream's size in bytes, itself included, followed by the record count. Both
  // are known only now, so they are written into the place at the start of the stream.
  store32(mData + mBase, static_cast<std::uint32_t>(mEnd - mBase));
  store32(mData + mBase + 4, mCount);
  // makeRoom grows the buffer ahead of need; this drops the unused tail.
  mBytes->resize(mEnd);
  return true;
}

// Grows by at least kRoomStep beyond the write position, so that many small writes share one
// resize. The resize may move the bytes, so mData has to be fetched again, and pointers taken into
// the buffer earlier are no longer valid.
void StreamOut::makeRoom(std::size_t n)
{
  mBytes->resize(mEnd + std::max(n, kRoomStep));
  mData = mBytes->data();
  mRoom = mBytes->size();
}

void StreamOut::points(const AcGePoint3d* points, std::size_t count)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // The stream's reals are the host's doubles: the points are copied whole.
  static_assert(sizeof(AcGePoint3d) == 3 * sizeof(double) && std::is_trivially_copyable_v<AcGePoint3d>);
  // An empty list may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (count != 0)
    std::memcpy(grow(count * sizeof(AcGePoint3d)), points, count * sizeof(AcGePoint3d));
#else
  for (std::size_t i = 0; i < count; ++i)
    point(points[i]);
#endif
}

// Writes the text as UTF-16, low byte first, with a closing zero unit and then padding. Room is
// reserved for the longest possible result and the rest given back at the end.
void StreamOut::unicode(const wchar_t* text, std::size_t length)
{
  // At most two units a character, the closing one and the padding.
  std::uint8_t* const start = grow(4 * length + 2 + 3);
  std::uint8_t* p = start;
  auto unit = [&p](std::uint32_t u) {
    *p++ = static_cast<std::uint8_t>(u);
    *p++ = static_cast<std::uint8_t>(u >> 8);
  };
  for (std::size_t i = 0; i < length; ++i) {
    const auto code = static_cast<std::uint32_t>(text[i]);
    // Characters above 0xFFFF take two units: 0x1F600 gives 0xD83D and 0xDE00. Where wchar_t has
    // 16 bits this branch is not reached, and surrogate pairs already in the text pass through
    // unit by unit.
    if (code >= 0x10000 && code <= 0x10FFFF) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      // Values beyond the Unicode range become the replacement character U+FFFD.
      unit(code > 0x10FFFF ? 0xFFFD : code);
    }
  }
  unit(0);
  // Moves the end back to the last byte written: for "ab" 13 bytes were reserved and 6 used, so 7
  // are returned. This must come before pad, which goes by the end of the data.
  mEnd -= static_cast<std::size_t>((start + 4 * length + 5) - p);
  pad();
}

// ProxyEncoder

void ProxyEncoder::restart(AcDbDatabase* db, bool keepTables, plat::db::ProxyGraphicsBuffer& into)
{
  mOut.reset(into);
  // A new stream starts with no attributes stated, so the first primitive has to write its own
  // again.
  mWritten = Written();
  // With keepTables the index of the earlier database stays in use and `db` is not looked at, so
  // it has to be the same database.
  if (!keepTables)
    mTables = SymbolIndex(db);
}

void ProxyEncoder::add(const Primitive& primitive, const Traits& traits)
{
  std::visit([&](const auto& p) { put(p, traits); }, primitive);
}

// Brings the stream's current attributes up to those of the next primitive. A record is written
// only for a value that differs from the last one in mWritten, so a run of primitives with equal
// traits states them once. It must be called before the primitive's own record is begun.
void ProxyEncoder::attributes(const Traits& t, bool filled)
{
  const std::uint32_t color = t.color.color();
  if (mWritten.color != color) {
    if (t.color.isByColor()) {
      mOut.begin(ProxyRecord::TrueColor);
      mOut.u32(color);
    } else {
      mOut.begin(ProxyRecord::Color);
      // One number covers the remaining kinds of color: 256 by layer, the index itself for an
      // indexed color, 7 for the foreground and 0 for the rest.
      mOut.u32(t.color.isByLayer()    ? 256u
               : t.color.isByACI()    ? static_cast<std::uint32_t>(t.color.colorIndex())
               : t.color.isForeground() ? 7u
                                        : 0u);
    }
    mOut.end();
    mWritten.color = color;
  }
  if (mWritten.layer != t.layer) {
    // A layer without an index gets no record, but is still remembered below, so that the search
    // isn't repeated for each primitive on it. Linetypes go the same way.
    if (const std::optional<std::uint32_t> index = mTables.layerIndex(t.layer)) {
      mOut.begin(ProxyRecord::Layer);
      mOut.u32(*index);
      mOut.end();
    }
    mWritten.layer = t.layer;
  }
  if (mWritten.linetype != t.linetype) {
    if (const std::optional<std::uint32_t> index = mTables.linetypeIndex(t.linetype)) {
      mOut.begin(ProxyRecord::Linetype);
      mOut.u32(*index);
      mOut.end();
    }
    mWritten.linetype = t.linetype;
  }
  if (mWritten.lineWeight != static_cast<int>(t.lineWeight)) {
    mOut.begin(ProxyRecord::LineWeight);
    mOut.i32(static_cast<std::int32_t>(t.lineWeight));
    mOut.end();
    mWritten.lineWeight = static_cast<int>(t.lineWeight);
  }
  if (mWritten.linetypeScale != t.linetypeScale) {
    mOut.begin(ProxyRecord::LinetypeScale);
    mOut.real(t.linetypeScale);
    mOut.end();
    mWritten.linetypeScale = t.linetypeScale;
  }
  if (mWritten.thickness != t.thickness) {
    mOut.begin(ProxyRecord::Thickness);
    mOut.real(t.thickness);
    mOut.end();
    mWritten.thickness = t.thickness;
  }
  if (mWritten.marker != t.marker) {
    mOut.begin(ProxyRecord::Marker);
    mOut.i32(static_cast<std::int32_t>(t.marker));
    mOut.end();
    mWritten.marker = t.marker;
  }
  // Readers take the fill for the next primitive only.
  if (filled) {
    mOut.begin(ProxyRecord::Fill);
    mOut.u32(1);
    mOut.end();
  }
}

// Leaves the record open so that the caller can append to it, as polyline does with the normal;
// the caller has to call mOut.end().
void ProxyEncoder::points(ProxyRecord type, const AcGePoint3d* points, std::size_t count)
{
  mOut.begin(type);
  mOut.u32(static_cast<std::uint32_t>(count));
  mOut.points(points, count);
}

void ProxyEncoder::polyline(const AcGePoint3d* points, std::size_t count, bool closed, const AcGeVector3d& normal,
                            const Traits& t)
{
  // Returns before attributes(), so an empty polyline leaves no trace in the stream.
  if (count == 0)
    return;
  // Only a closed outline can be filled.
  attributes(t, closed && t.fill == kAcGiFillAlways);
  // Closed outlines go out as polygons, which carry no normal. An open one uses the shorter record
  // if its normal is zero.
  if (closed) {
    this->points(ProxyRecord::Polygon, points, count);
  } else if (!normal.isZeroLength()) {
    this->points(ProxyRecord::PolylineWithNormal, points, count);
    mOut.vector(normal);
  } else {
    this->points(ProxyRecord::Polyline, points, count);
  }
  mOut.end();
}

void ProxyEncoder::put(const Polyline& pl, const Traits& t)
{
  polyline(pl.points.data(), pl.points.size(), pl.closed, pl.normal, t);
}

void ProxyEncoder::put(const Arc& arc, const Traits& t)
{
  // An arc that is not finite has no picture.
  const auto finite = [](const auto& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  if (!finite(arc.center) || !finite(arc.major) || !finite(arc.minor) || !std::isfinite(arc.start) ||
      !std::isfinite(arc.sweep))
    return;
  const double r = arc.major.length();
  // Circular means axes of equal length at right angles, with a margin relative to the size: for r
  // = 100 the lengths may differ by 1e-7 and the dot product may reach 1e-5. A major axis of zero
  // length takes the ellipse path.
  const bool circular = r > 0.0 && std::fabs(arc.minor.length() - r) <= 1e-9 * r &&
                        std::fabs(arc.major.dotProduct(arc.minor)) <= 1e-9 * r * r;
  const bool closedShape = arc.type != kAcGiArcSimple;
  if (!circular) {
    // Points along the ellipse; more than a turn is the whole ellipse.
    const double sweep = std::max(-kTwoPi, std::min(kTwoPi, arc.sweep));
    // Rounded up, and never below two steps: a quarter turn gives 64 / 4 = 16.
    const int n = std::max(2, static_cast<int>(stepCount(kEllipseSegments * std::fabs(sweep), kTwoPi, StepRounding::Up)));
    mEllipse.clear();
    // Runs to n inclusive, so both ends of the sweep are among the n + 1 points.
    for (int i = 0; i <= n; ++i)
      mEllipse.push_back(arc.pointAt(arc.start + sweep * i / n));
    // A sector's outline also passes through the center; other closed types are closed by the
    // straight line between the ends.
    if (arc.type == kAcGiArcSector)
      mEllipse.push_back(arc.center);
    polyline(mEllipse.data(), mEllipse.size(), closedShape, AcGeVector3d(0, 0, 0), t);
    return;
  }
  attributes(t, closedShape && t.fill == kAcGiFillAlways);
  AcGeVector3d normal = arc.major.crossProduct(arc.minor).normal();
  double sweep = arc.sweep;
  // A full turn, up to rounding, becomes a circle. Closed types are excluded because the circle
  // record has no place for the arc type.
  if (std::fabs(sweep) >= kTwoPi - 1e-12 && arc.type == kAcGiArcSimple) {
    mOut.begin(ProxyRecord::Circle);
    mOut.point(arc.center);
    mOut.real(r);
    mOut.vector(normal);
    mOut.end();
    return;
  }
  // The record takes a sweep that is not negative, so a clockwise arc is turned over: -pi/2 about
  // +Z is the same as pi/2 about -Z. The start direction doesn't change.
  if (sweep < 0.0) {
    normal = -normal;
    sweep = -sweep;
  }
  mOut.begin(ProxyRecord::CircularArc);
  mOut.point(arc.center);
  mOut.real(r);
  mOut.vector(normal);
  // The start is given as a unit direction from the center, not as an angle, so it doesn't depend
  // on how a reader sets up its axes.
  mOut.vector((arc.pointAt(arc.start) - arc.center).normal());
  mOut.real(sweep);
  mOut.u32(static_cast<std::uint32_t>(arc.type));
  mOut.end();
}

void ProxyEncoder::text(const TextRun& text, const Traits& t)
{
  // The lengths of the axes hold the scale that transforms have put on the text. If either is zero
  // the text has no size and is skipped before any attribute is written.
  const double up = text.yAxis.length();
  const double along = text.xAxis.length();
  if (up <= 0.0 || along <= 0.0)
    return;
  attributes(t, false);
  const AcGiTextStyle& s = text.style;
  mOut.begin(ProxyRecord::UnicodeText2);
  mOut.point(text.position);
  // Without a normal of its own the text takes that of the plane of its axes.
  mOut.vector(text.normal.isZeroLength() ? text.xAxis.crossProduct(text.yAxis).normal() : text.normal.normal());
  mOut.vector(text.xAxis.normal());
  mOut.unicode(text.text, text.length);
  mOut.i32(static_cast<std::int32_t>(text.length));
  mOut.i32(text.raw ? 1 : 0);
  // The height takes the scale of the y axis. The width factor is relative to the height, so it
  // takes the ratio of both: with size 2.5, up = 2 and along = 3, a factor of 1 gives height 5 and
  // factor 1.5.
  mOut.real(s.textSize() * up);
  mOut.real(s.xScale() * along / up);
  mOut.real(s.obliquingAngle());
  mOut.real(s.trackingPercent());
  mOut.u32(s.isBackward() ? 1 : 0);
  mOut.u32(s.isUpsideDown() ? 1 : 0);
  mOut.u32(s.isVertical() ? 1 : 0);
  mOut.u32(s.isUnderlined() ? 1 : 0);
  mOut.u32(s.isOverlined() ? 1 : 0);
  // The font as AcGiTextStyle::font answers it, read in place.
  mOut.u32(s.mBold ? 1 : 0);
  mOut.u32(s.mItalic ? 1 : 0);
  mOut.u32(static_cast<std::uint32_t>(s.mCharset));
  mOut.u32(static_cast<std::uint32_t>(s.mPitchAndFamily));
  mOut.unicode(s.mTypeface.c_str(), std::wcslen(s.mTypeface.c_str()));
  mOut.unicode(s.fileName(), std::wcslen(s.fileName()));
  mOut.unicode(s.bigFontFileName(), std::wcslen(s.bigFontFileName()));
  mOut.end();
}

void ProxyEncoder::put(const Text& text, const Traits& t)
{
  // The run points at the characters of `text` instead of copying them, so `text` has to outlive
  // the call.
  this->text(TextRun{text.position, text.xAxis, text.yAxis, text.normal, text.text.data(), text.text.size(), text.raw,
                     text.style},
             t);
}

void ProxyEncoder::put(const Points& dots, const Traits& t)
{
  // Each dot is a polyline record with one point. attributes() finds nothing changed after the
  // first dot.
  for (const AcGePoint3d& p : dots.points) {
    attributes(t, false);
    points(ProxyRecord::Polyline, &p, 1);
    mOut.end();
  }
}

void ProxyEncoder::put(const Mesh& mesh, const Traits& t)
{
  // The record states rows and columns but no vertex count, so a mismatch would shift all that
  // follows in it. The product is taken in size_t so that large 32-bit counts don't wrap.
  if (mesh.rows == 0 || mesh.columns == 0 || mesh.vertices.size() != std::size_t(mesh.rows) * mesh.columns)
    return;
  attributes(t, false);
  mOut.begin(ProxyRecord::Mesh);
  mOut.u32(mesh.rows);
  mOut.u32(mesh.columns);
  mOut.points(mesh.vertices.data(), mesh.vertices.size());
  mOut.u32(0);  // no edge, face or vertex traits
  mOut.u32(0);
  mOut.u32(0);
  mOut.end();
}

void ProxyEncoder::put(const Shell& shell, const Traits& t)
{
  if (shell.vertices.empty() || shell.loops.empty())
    return;
  attributes(t, false);
  mOut.begin(ProxyRecord::Shell);
  mOut.u32(static_cast<std::uint32_t>(shell.vertices.size()));
  mOut.points(shell.vertices.data(), shell.vertices.size());
  // Counts the words of the face list: one for each loop's length plus its indices. Two triangles
  // give 2 * (1 + 3) = 8.
  std::uint32_t entries = 0;
  for (const Shell::Loop& loop : shell.loops)
    entries += 1 + static_cast<std::uint32_t>(loop.indices.size());
  mOut.u32(entries);
  for (const Shell::Loop& loop : shell.loops) {
    const auto n = static_cast<std::int32_t>(loop.indices.size());
    // A hole is marked by a negative length: -3 for a triangular one, followed by its three
    // indices as usual.
    mOut.i32(loop.hole ? -n : n);
    for (Adesk::UInt32 i : loop.indices)
      mOut.u32(i);
  }
  // As for the mesh, three zeros say that no edge, face or vertex traits follow.
  mOut.u32(0);
  mOut.u32(0);
  mOut.u32(0);
  mOut.end();
}

void ProxyEncoder::put(const InfiniteLine& line, const Traits& t)
{
  attributes(t, false);
  mOut.begin(line.bothWays ? ProxyRecord::Xline : ProxyRecord::Ray);
  mOut.point(line.base);
  // The direction is stored as a second point on the line, not as a vector, for both kinds.
  mOut.point(line.base + line.direction);
  mOut.end();
}

}  // namespace plat::gi::detail
