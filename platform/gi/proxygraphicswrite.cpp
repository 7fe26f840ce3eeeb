// Writing proxy graphics (gi/proxygraphics.h): a display list turned into
// the records of the stream, and an entity's saveAs recorded for it.
#include "gi/proxygraphics.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbproxygraphics.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"
#include "proxygraphicstables.h"
#include "recorderimp.h"
#include "rx/acutmem.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace plat::gi {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kEllipseSegments = 64;

// The bytes of the stream, record by record.
class StreamOut {
public:
  StreamOut() { bytes.resize(8, 0); }

  void begin(ProxyRecord type)
  {
    mStart = bytes.size();
    u32(0);
    u32(static_cast<std::uint32_t>(type));
  }
  void end()
  {
    while (bytes.size() % 4 != 0)
      bytes.push_back(0);
    patch(mStart, static_cast<std::uint32_t>(bytes.size() - mStart));
    ++mCount;
  }
  std::vector<std::uint8_t> finish()
  {
    if (mCount == 0)
      return {};
    patch(0, static_cast<std::uint32_t>(bytes.size()));
    patch(4, mCount);
    return std::move(bytes);
  }

  void u32(std::uint32_t v)
  {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void real(double v)
  {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
      bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void point(const AcGePoint3d& p)
  {
    real(p.x);
    real(p.y);
    real(p.z);
  }
  void vector(const AcGeVector3d& v)
  {
    real(v.x);
    real(v.y);
    real(v.z);
  }
  // UTF-16LE, two zero bytes, padded to 4.
  void unicode(const std::wstring& text)
  {
    auto unit = [this](std::uint32_t u) {
      bytes.push_back(static_cast<std::uint8_t>(u));
      bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    };
    for (wchar_t c : text) {
      const auto code = static_cast<std::uint32_t>(c);
      if (code >= 0x10000 && code <= 0x10FFFF) {
        unit(0xD800 + ((code - 0x10000) >> 10));
        unit(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        unit(code > 0x10FFFF ? 0xFFFD : code);
      }
    }
    unit(0);
    while (bytes.size() % 4 != 0)
      bytes.push_back(0);
  }

  std::vector<std::uint8_t> bytes;

private:
  void patch(std::size_t at, std::uint32_t v)
  {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::size_t mStart = 0;
  std::uint32_t mCount = 0;
};

// The attributes a reader holds, as written so far.
struct Written {
  std::optional<std::uint32_t> color;
  std::optional<AcDbObjectId> layer;
  std::optional<AcDbObjectId> linetype;
  std::optional<int> lineWeight;
  double linetypeScale = 1.0;
  double thickness = 0.0;
  Adesk::GsMarker marker = 0;
};

class Encoder {
public:
  explicit Encoder(AcDbDatabase* db) : mTables(db) {}

  void add(const DisplayEntry& entry)
  {
    std::visit([&](const auto& primitive) { put(primitive, entry.traits); }, entry.primitive);
  }
  std::vector<std::uint8_t> finish() { return mOut.finish(); }

private:
  void attributes(const Traits& t, bool filled)
  {
    const std::uint32_t color = t.color.color();
    if (mWritten.color != color) {
      if (t.color.isByColor()) {
        mOut.begin(ProxyRecord::TrueColor);
        mOut.u32(color);
      } else {
        mOut.begin(ProxyRecord::Color);
        mOut.u32(t.color.isByLayer() ? 256u : t.color.isByACI() ? static_cast<std::uint32_t>(t.color.colorIndex()) : t.color.isForeground() ? 7u : 0u);
      }
      mOut.end();
      mWritten.color = color;
    }
    if (mWritten.layer != t.layer) {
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

  void points(ProxyRecord type, const std::vector<AcGePoint3d>& points)
  {
    mOut.begin(type);
    mOut.u32(static_cast<std::uint32_t>(points.size()));
    for (const AcGePoint3d& p : points)
      mOut.point(p);
  }

  void put(const Polyline& pl, const Traits& t)
  {
    if (pl.points.empty())
      return;
    const bool filled = pl.closed && t.fill == kAcGiFillAlways;
    attributes(t, filled);
    if (pl.closed) {
      points(ProxyRecord::Polygon, pl.points);
    } else if (!pl.normal.isZeroLength()) {
      points(ProxyRecord::PolylineWithNormal, pl.points);
      mOut.vector(pl.normal);
    } else {
      points(ProxyRecord::Polyline, pl.points);
    }
    mOut.end();
  }

  void put(const Arc& arc, const Traits& t)
  {
    const double r = arc.major.length();
    const bool circular = r > 0.0 && std::fabs(arc.minor.length() - r) <= 1e-9 * r &&
                          std::fabs(arc.major.dotProduct(arc.minor)) <= 1e-9 * r * r;
    const bool closedShape = arc.type != kAcGiArcSimple;
    const bool filled = closedShape && t.fill == kAcGiFillAlways;
    if (!circular) {
      // Points along the ellipse.
      const int n = std::max(2, static_cast<int>(std::ceil(kEllipseSegments * std::fabs(arc.sweep) / kTwoPi)));
      Polyline pl;
      for (int i = 0; i <= n; ++i)
        pl.points.push_back(arc.pointAt(arc.start + arc.sweep * i / n));
      if (arc.type == kAcGiArcSector)
        pl.points.push_back(arc.center);
      pl.closed = closedShape;
      put(pl, t);
      return;
    }
    attributes(t, filled);
    AcGeVector3d normal = arc.major.crossProduct(arc.minor).normal();
    double sweep = arc.sweep;
    if (std::fabs(sweep) >= kTwoPi - 1e-12 && arc.type == kAcGiArcSimple) {
      mOut.begin(ProxyRecord::Circle);
      mOut.point(arc.center);
      mOut.real(r);
      mOut.vector(normal);
      mOut.end();
      return;
    }
    if (sweep < 0.0) {
      normal = -normal;
      sweep = -sweep;
    }
    mOut.begin(ProxyRecord::CircularArc);
    mOut.point(arc.center);
    mOut.real(r);
    mOut.vector(normal);
    mOut.vector((arc.pointAt(arc.start) - arc.center).normal());
    mOut.real(sweep);
    mOut.u32(static_cast<std::uint32_t>(arc.type));
    mOut.end();
  }

  void put(const Text& text, const Traits& t)
  {
    const double up = text.yAxis.length();
    const double along = text.xAxis.length();
    if (up <= 0.0 || along <= 0.0)
      return;
    attributes(t, false);
    const AcGiTextStyle& s = text.style;
    mOut.begin(ProxyRecord::UnicodeText2);
    mOut.point(text.position);
    mOut.vector(text.normal.isZeroLength() ? text.xAxis.crossProduct(text.yAxis).normal() : text.normal.normal());
    mOut.vector(text.xAxis.normal());
    mOut.unicode(text.text);
    mOut.i32(static_cast<std::int32_t>(text.text.size()));
    mOut.i32(text.raw ? 1 : 0);
    mOut.real(s.textSize() * up);
    mOut.real(s.xScale() * along / up);
    mOut.real(s.obliquingAngle());
    mOut.real(s.trackingPercent());
    mOut.u32(s.isBackward() ? 1 : 0);
    mOut.u32(s.isUpsideDown() ? 1 : 0);
    mOut.u32(s.isVertical() ? 1 : 0);
    mOut.u32(s.isUnderlined() ? 1 : 0);
    mOut.u32(s.isOverlined() ? 1 : 0);
    ACHAR* typeface = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    s.font(typeface, bold, italic, charset, pitch);
    const std::wstring face = typeface != nullptr ? typeface : L"";
    acutDelBuffer(typeface);
    mOut.u32(bold ? 1 : 0);
    mOut.u32(italic ? 1 : 0);
    mOut.u32(static_cast<std::uint32_t>(charset));
    mOut.u32(static_cast<std::uint32_t>(pitch));
    mOut.unicode(face);
    mOut.unicode(s.fileName());
    mOut.unicode(s.bigFontFileName());
    mOut.end();
  }

  void put(const Points& dots, const Traits& t)
  {
    for (const AcGePoint3d& p : dots.points) {
      attributes(t, false);
      points(ProxyRecord::Polyline, {p});
      mOut.end();
    }
  }

  void put(const Mesh& mesh, const Traits& t)
  {
    if (mesh.rows == 0 || mesh.columns == 0 || mesh.vertices.size() != std::size_t(mesh.rows) * mesh.columns)
      return;
    attributes(t, false);
    mOut.begin(ProxyRecord::Mesh);
    mOut.u32(mesh.rows);
    mOut.u32(mesh.columns);
    for (const AcGePoint3d& p : mesh.vertices)
      mOut.point(p);
    mOut.u32(0);  // no edge, face or vertex traits
    mOut.u32(0);
    mOut.u32(0);
    mOut.end();
  }

  void put(const Shell& shell, const Traits& t)
  {
    if (shell.vertices.empty() || shell.loops.empty())
      return;
    attributes(t, false);
    mOut.begin(ProxyRecord::Shell);
    mOut.u32(static_cast<std::uint32_t>(shell.vertices.size()));
    for (const AcGePoint3d& p : shell.vertices)
      mOut.point(p);
    std::uint32_t entries = 0;
    for (const Shell::Loop& loop : shell.loops)
      entries += 1 + static_cast<std::uint32_t>(loop.indices.size());
    mOut.u32(entries);
    for (const Shell::Loop& loop : shell.loops) {
      const auto n = static_cast<std::int32_t>(loop.indices.size());
      mOut.i32(loop.hole ? -n : n);
      for (Adesk::UInt32 i : loop.indices)
        mOut.u32(i);
    }
    mOut.u32(0);
    mOut.u32(0);
    mOut.u32(0);
    mOut.end();
  }

  void put(const InfiniteLine& line, const Traits& t)
  {
    attributes(t, false);
    mOut.begin(line.bothWays ? ProxyRecord::Xline : ProxyRecord::Ray);
    mOut.point(line.base);
    mOut.point(line.base + line.direction);
    mOut.end();
  }

  // Not carried: images and clip boundaries.
  void put(const Image&, const Traits&) {}
  void put(const ClipBegin&, const Traits&) {}
  void put(const ClipEnd&, const Traits&) {}

  StreamOut mOut;
  Written mWritten;
  detail::SymbolIndex mTables;
};

}  // namespace

std::vector<std::uint8_t> encodeProxyGraphics(const DisplayList& list, AcDbDatabase* db)
{
  Encoder encoder(db);
  for (const DisplayEntry& entry : list)
    encoder.add(entry);
  return encoder.finish();
}

namespace {

// The recorder of proxy graphics: one per thread serves the entities of its
// saves in turn, its list emptied and its abort undone before each; an
// entity saved while another one's graphics are recorded gets one of its own.
class ProxyRecorder {
public:
  ProxyRecorder()
  {
    RecorderOptions options;
    options.regenType = kAcGiSaveWorldDrawForProxy;
    mState = std::make_unique<detail::RecorderState>(options, std::vector<ViewportSpec>());
  }

  std::vector<std::uint8_t> graphics(AcDbEntity& entity, AcDb::SaveType type)
  {
    if (mBusy) return ProxyRecorder().graphics(entity, type);
    struct Busy {
      explicit Busy(ProxyRecorder& r) : recorder(r) { recorder.mBusy = true; }
      ~Busy()
      {
        recorder.mState->list.clear();
        recorder.mBusy = false;
      }
      ProxyRecorder& recorder;
    } busy(*this);
    detail::RecorderState& state = *mState;
    state.list.clear();
    state.aborted = false;
    state.sequence = 0;
    state.options.database = entity.database();
    bool recorded = true;
    try {
      state.saveTop(&entity, type);
    } catch (...) {
      recorded = false;
    }
    if (!recorded) return {};
    return encodeProxyGraphics(state.list, entity.database());
  }

private:
  std::unique_ptr<detail::RecorderState> mState;
  bool mBusy = false;
};

}  // namespace

std::vector<std::uint8_t> makeProxyGraphics(AcDbEntity& entity, AcDb::SaveType type)
{
  thread_local ProxyRecorder recorder;
  return recorder.graphics(entity, type);
}

namespace {

// Saves ask the drawing interfaces for the graphics of entities.
const bool kMakerRegistered = (plat::db::setProxyGraphicsMaker(&makeProxyGraphics), true);

}  // namespace

}  // namespace plat::gi
