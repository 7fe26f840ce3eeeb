// Reading proxy graphics (gi/proxygraphics.h): each record of the stream
// drawn into a world draw, every count and length checked against the
// record it stands in.
#include "gi/proxygraphics.h"

#include "db/cmcolor.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "proxygraphicstables.h"

#include <cstring>
#include <string>

namespace plat::gi {

namespace {

// One record's data, read front to back; a read past its end fails and
// leaves the cursor failed.
class Cursor {
public:
  Cursor(const std::uint8_t* data, std::size_t size) : mData(data), mSize(size) {}

  // Once a read has failed this stays false, so a caller can read a whole record and ask once at
  // the end.
  bool ok() const { return mOk; }
  // Gives 0 after a failure, so tests for an optional tail such as left() >= 4 do not start
  // another read.
  std::size_t left() const { return mOk ? mSize - mAt : 0; }

  std::uint32_t u32()
  {
    if (!take(4))
      return 0;
    // The bytes are joined by shifts, lowest first, so the result depends on neither the host's
    // byte order nor the alignment of the data: 78 56 34 12 gives 0x12345678.
    const std::uint8_t* p = mData + mAt - 4;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  double real()
  {
    if (!take(8))
      return 0.0;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
      bits |= std::uint64_t(mData[mAt - 8 + i]) << (8 * i);
    double v = 0.0;
    // Copies the bit pattern as it is; a cast would convert the integer's value instead.
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  AcGePoint3d point()
  {
    // Separate declarators are read in order x, y, z. As arguments of one call the three reads
    // could run in any order.
    const double x = real(), y = real(), z = real();
    return AcGePoint3d(x, y, z);
  }
  AcGeVector3d vector()
  {
    const double x = real(), y = real(), z = real();
    return AcGeVector3d(x, y, z);
  }
  // A count of items of `itemSize` bytes each that the rest can hold.
  std::uint32_t count(std::size_t itemSize)
  {
    // Tested before anyone reserves or loops by it. With 100 bytes left after the count and items
    // of 24 bytes, 4 passes (96) and 5 (120) fails the cursor and answers 0.
    const std::uint32_t n = u32();
    if (mOk && std::size_t(n) * itemSize > left())
      mOk = false;
    return mOk ? n : 0;
  }
  // UTF-16LE up to two zero bytes, then padded to 4.
  std::wstring unicode()
  {
    std::wstring text;
    for (;;) {
      // A string without its end mark fails the cursor. The text so far is returned, but callers
      // test ok() before they use it.
      if (!take(2))
        return text;
      const std::uint32_t u = std::uint32_t(mData[mAt - 2]) | std::uint32_t(mData[mAt - 1]) << 8;
      if (u == 0)
        break;
      // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
      // (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner is kept as a unit of its
      // own.
      if (u >= 0xD800 && u < 0xDC00 && left() >= 2) {
        const std::uint32_t low = std::uint32_t(mData[mAt]) | std::uint32_t(mData[mAt + 1]) << 8;
        if (low >= 0xDC00 && low < 0xE000) {
          mAt += 2;
          text.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)));
          continue;
        }
      }
      text.push_back(static_cast<wchar_t>(u));
    }
    align();
    return text;
  }
  // Single bytes (Windows-1252 as Latin-1) up to a zero byte, then padded to 4.
  std::wstring bytes()
  {
    std::wstring text;
    for (;;) {
      if (!take(1))
        return text;
      const std::uint8_t c = mData[mAt - 1];
      if (c == 0)
        break;
      text.push_back(static_cast<wchar_t>(c));
    }
    align();
    return text;
  }

private:
  bool take(std::size_t n)
  {
    // mAt never passes mSize, so the subtraction cannot wrap; adding n to mAt instead could.
    if (!mOk || mSize - mAt < n) {
      mOk = false;
      return false;
    }
    mAt += n;
    return true;
  }
  void align()
  {
    // Counted from the start of the record's data: from 6 it steps 2 to 8, from 8 it steps 0. A
    // record ending without its padding stops at mSize and does not fail.
    const std::size_t pad = (4 - mAt % 4) % 4;
    mAt = std::min(mSize, mAt + pad);
  }

  const std::uint8_t* mData;
  std::size_t mSize;
  std::size_t mAt = 0;
  bool mOk = true;
};

// Plays the records of one stream in order into one world draw. Between records it keeps the count
// of open transforms and the symbol tables, which are read when a layer or linetype is first asked
// for.
class Player {
public:
  Player(AcGiWorldDraw& draw, AcDbDatabase* db) : mDraw(draw), mTables(db) {}
  ~Player()
  {
    // Takes off the transforms the stream left open, also when drawing ended early or at a bad
    // record, so the caller's geometry gets its own transform back.
    for (; mPushed > 0; --mPushed)
      mDraw.geometry().popModelTransform();
  }

  // One record; false where its data is short.
  bool play(ProxyRecord type, Cursor& in)
  {
    AcGiWorldGeometry& g = mDraw.geometry();
    AcGiSubEntityTraits& traits = mDraw.subEntityTraits();
    // Each case reads its values into locals first and tests ok() before it draws or sets
    // anything, so a short record has no effect on the draw.
    switch (type) {
    case ProxyRecord::Circle: {
      const AcGePoint3d c = in.point();
      const double r = in.real();
      const AcGeVector3d n = in.vector();
      return in.ok() && primitive([&] { g.circle(c, r, n); });
    }
    case ProxyRecord::Circle3Points: {
      const AcGePoint3d p1 = in.point(), p2 = in.point(), p3 = in.point();
      return in.ok() && primitive([&] { g.circle(p1, p2, p3); });
    }
    case ProxyRecord::CircularArc: {
      const AcGePoint3d c = in.point();
      const double r = in.real();
      const AcGeVector3d n = in.vector();
      const AcGeVector3d start = in.vector();
      const double sweep = in.real();
      // The arc type is an optional tail; a record that ends before it counts as 0, a simple arc.
      const std::uint32_t arcType = in.left() >= 4 ? in.u32() : 0;
      return in.ok() && primitive([&] { g.circularArc(c, r, n, start, sweep, arcTypeOf(arcType)); });
    }
    case ProxyRecord::CircularArc3Points: {
      const AcGePoint3d p1 = in.point(), p2 = in.point(), p3 = in.point();
      const std::uint32_t arcType = in.left() >= 4 ? in.u32() : 0;
      return in.ok() && primitive([&] { g.circularArc(p1, p2, p3, arcTypeOf(arcType)); });
    }
    case ProxyRecord::Polyline:
    case ProxyRecord::Polygon:
    case ProxyRecord::PolylineWithNormal: {
      // 24 bytes are three reals. The count is bounded by the record's size, and so is the reserve
      // below.
      const std::uint32_t n = in.count(24);
      std::vector<AcGePoint3d> points;
      points.reserve(n);
      for (std::uint32_t i = 0; i < n; ++i)
        points.push_back(in.point());
      AcGeVector3d normal;
      if (type == ProxyRecord::PolylineWithNormal)
        normal = in.vector();
      if (!in.ok())
        return false;
      // A single point is drawn as a point, since it makes no line. An empty list draws nothing
      // but still uses up the fill.
      return primitive([&] {
        if (points.empty())
          return;
        if (points.size() == 1)
          g.polypoint(1, points.data());
        else if (type == ProxyRecord::Polygon)
          g.polygon(n, points.data());
        else
          g.polyline(n, points.data(), type == ProxyRecord::PolylineWithNormal ? &normal : nullptr);
      });
    }
    case ProxyRecord::Mesh: {
      const std::uint32_t rows = in.u32();
      const std::uint32_t columns = in.u32();
      // Divides the room by rows so that rows * columns * 24 need not be formed. With 480 bytes
      // left and 4 rows each row may take 120: 5 columns fit, 6 (144) do not. Zero rows skip the
      // division and give no points.
      if (!in.ok() || (rows != 0 && std::size_t(columns) * 24 > in.left() / rows))
        return false;
      std::vector<AcGePoint3d> points;
      for (std::size_t i = 0, n = std::size_t(rows) * columns; i < n; ++i)
        points.push_back(in.point());
      return in.ok() && primitive([&] {
        if (!points.empty())
          g.mesh(rows, columns, points.data());
      });
    }
    case ProxyRecord::Shell: {
      const std::uint32_t n = in.count(24);
      std::vector<AcGePoint3d> points;
      for (std::uint32_t i = 0; i < n; ++i)
        points.push_back(in.point());
      // Counts the integers of the face list, not the faces: one quad, 4 0 1 2 3, has 5 entries.
      const std::uint32_t entries = in.count(4);
      std::vector<Adesk::Int32> faces;
      for (std::uint32_t i = 0; i < entries && in.ok();) {
        const std::int32_t edges = in.i32();
        // A negative edge count marks a hole, and its size is the absolute value. Negating in 64
        // bits keeps the lowest 32-bit value from overflowing.
        const std::uint32_t size = static_cast<std::uint32_t>(edges < 0 ? -std::int64_t(edges) : edges);
        // i is below entries here, so the right side cannot wrap. For the quad above it is 5 - 0 -
        // 1 = 4, just enough.
        if (size > entries - i - 1)
          return false;
        faces.push_back(edges);
        for (std::uint32_t k = 0; k < size; ++k) {
          const std::uint32_t index = in.u32();
          // The geometry gets these as indices into points, so each must name a point that was
          // read.
          if (index >= n)
            return false;
          faces.push_back(static_cast<Adesk::Int32>(index));
        }
        i += 1 + size;
      }
      return in.ok() && primitive([&] {
        if (!points.empty() && !faces.empty())
          g.shell(n, points.data(), static_cast<Adesk::UInt32>(faces.size()), faces.data());
      });
    }
    case ProxyRecord::Text:
    case ProxyRecord::UnicodeText: {
      const AcGePoint3d p = in.point();
      const AcGeVector3d n = in.vector();
      const AcGeVector3d d = in.vector();
      const double height = in.real(), width = in.real(), oblique = in.real();
      const std::wstring text = type == ProxyRecord::UnicodeText ? in.unicode() : in.bytes();
      return in.ok() && primitive([&] { g.text(p, n, d, height, width, oblique, text.c_str()); });
    }
    case ProxyRecord::Text2:
    case ProxyRecord::UnicodeText2: return text2(in, type == ProxyRecord::UnicodeText2);
    case ProxyRecord::Xline:
    case ProxyRecord::Ray: {
      const AcGePoint3d p1 = in.point(), p2 = in.point();
      return in.ok() && primitive([&] { type == ProxyRecord::Xline ? g.xline(p1, p2) : g.ray(p1, p2); });
    }
    case ProxyRecord::Color: {
      const std::uint32_t index = in.u32();
      // Indices run from 0 (ByBlock) to 256 (ByLayer). A higher one leaves the color as it was,
      // and the stream goes on.
      if (in.ok() && index <= 256)
        traits.setColor(static_cast<Adesk::UInt16>(index));
      return in.ok();
    }
    case ProxyRecord::TrueColor: {
      const std::uint32_t packed = in.u32();
      if (in.ok() && plat::isPackedColor(packed)) {
        AcCmEntityColor color;
        color.setColor(packed);
        traits.setTrueColor(color);
      }
      return in.ok();
    }
    case ProxyRecord::Layer: {
      const std::uint32_t index = in.u32();
      // A place past the end of the table gives a null id, and the layer set before then stays.
      // The linetype below works the same way.
      const AcDbObjectId id = mTables.layerAt(index);
      if (in.ok() && !id.isNull())
        traits.setLayer(id);
      return in.ok();
    }
    case ProxyRecord::Linetype: {
      const std::uint32_t index = in.u32();
      const AcDbObjectId id = mTables.linetypeAt(index);
      if (in.ok() && !id.isNull())
        traits.setLineType(id);
      return in.ok();
    }
    case ProxyRecord::Marker: {
      const std::int32_t marker = in.i32();
      if (in.ok())
        traits.setSelectionMarker(marker);
      return in.ok();
    }
    case ProxyRecord::Fill: {
      const std::uint32_t fill = in.u32();
      if (in.ok())
        traits.setFillType(fill != 0 ? kAcGiFillAlways : kAcGiFillNever);
      return in.ok();
    }
    case ProxyRecord::LineWeight: {
      const std::int32_t weight = in.i32();
      if (in.ok())
        traits.setLineWeight(static_cast<AcDb::LineWeight>(weight));
      return in.ok();
    }
    case ProxyRecord::LinetypeScale: {
      const double scale = in.real();
      if (in.ok())
        traits.setLineTypeScale(scale);
      return in.ok();
    }
    case ProxyRecord::Thickness: {
      const double thickness = in.real();
      if (in.ok())
        traits.setThickness(thickness);
      return in.ok();
    }
    case ProxyRecord::PushMatrix:
    case ProxyRecord::PushMatrix2: {
      // The matrix row by row, the translation in the last column.
      AcGeMatrix3d m;
      // Sixteen reals take 128 bytes. A PushMatrix2 with less keeps the identity m starts as, and
      // is still pushed so that its PopMatrix finds a partner; a short PushMatrix fails.
      if (type == ProxyRecord::PushMatrix || in.left() >= 128) {
        for (int i = 0; i < 16; ++i)
          m.entry[i / 4][i % 4] = in.real();
      }
      if (!in.ok())
        return false;
      g.pushModelTransform(m);
      ++mPushed;
      return true;
    }
    case ProxyRecord::PopMatrix:
      // A pop without a push of this stream is passed over; it would take off a transform of the
      // caller's.
      if (mPushed > 0) {
        g.popModelTransform();
        --mPushed;
      }
      return true;
    default: return true;  // records of other kinds are passed over
    }
  }

private:
  static AcGiArcType arcTypeOf(std::uint32_t v)
  {
    // Values other than sector and chord count as simple.
    return v == kAcGiArcSector ? kAcGiArcSector : v == kAcGiArcChord ? kAcGiArcChord : kAcGiArcSimple;
  }

  // Draws, then drops the fill set for it.
  template <class F>
  bool primitive(F&& draw)
  {
    draw();
    // A Fill record thus holds for the next primitive only, while the other traits last until a
    // record changes them.
    mDraw.subEntityTraits().setFillType(kAcGiFillNever);
    return true;
  }

  bool text2(Cursor& in, bool unicode)
  {
    const AcGePoint3d p = in.point();
    const AcGeVector3d n = in.vector();
    const AcGeVector3d d = in.vector();
    const std::wstring text = unicode ? in.unicode() : in.bytes();
    in.i32();  // the length: the string is read to its end
    const bool raw = in.i32() != 0;
    AcGiTextStyle style;
    // The setters follow the order of the fields in the record; moving one would shift the values
    // of all that come after it.
    style.setTextSize(in.real());
    style.setXScale(in.real());
    style.setObliquingAngle(in.real());
    style.setTrackingPercent(in.real());
    style.setBackward(in.u32() != 0);
    style.setUpsideDown(in.u32() != 0);
    style.setVertical(in.u32() != 0);
    style.setUnderlined(in.u32() != 0);
    style.setOverlined(in.u32() != 0);
    if (unicode) {
      const bool bold = in.u32() != 0;
      const bool italic = in.u32() != 0;
      const int charset = static_cast<int>(in.u32());
      const int pitch = static_cast<int>(in.u32());
      const std::wstring face = in.unicode();
      // Without a typeface the style keeps to the font files read next.
      if (!face.empty())
        style.setFont(face.c_str(), bold, italic, charset, pitch);
    }
    const std::wstring font = unicode ? in.unicode() : in.bytes();
    const std::wstring bigFont = unicode ? in.unicode() : in.bytes();
    style.setFileName(font.c_str());
    style.setBigFontFileName(bigFont.c_str());
    if (!in.ok())
      return false;
    // The -1 tells the geometry to take the string up to its terminating zero.
    return primitive([&] {
      mDraw.geometry().text(p, n, d, text.c_str(), -1, raw ? Adesk::kTrue : Adesk::kFalse, style);
    });
  }

  AcGiWorldDraw& mDraw;
  detail::SymbolIndex mTables;
  // Transforms pushed by this stream and not yet popped.
  int mPushed = 0;
};

// For the words outside a record's data, where no Cursor checks the length: the caller must know
// that four bytes are there.
std::uint32_t u32At(const std::uint8_t* p)
{
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

// The stream opens with two words, its size in bytes and its number of records. What was drawn
// before a bad record stays drawn when the answer is false.
bool drawProxyGraphics(const std::uint8_t* data, std::size_t size, AcGiWorldDraw& draw, AcDbDatabase* db)
{
  if (data == nullptr || size < 8)
    return false;
  const std::size_t total = std::min<std::size_t>(u32At(data), size);
  const std::uint32_t records = u32At(data + 4);
  Player player(draw, db);
  std::size_t at = 8;
  for (std::uint32_t i = 0; i < records; ++i) {
    // An abort is no error of the stream, so it answers true with the rest undrawn.
    if (draw.regenAbort())
      return true;
    if (total - at < 8)
      return false;
    const std::uint32_t length = u32At(data + at);
    const auto type = static_cast<ProxyRecord>(u32At(data + at + 4));
    if (length < 8 || length > total - at)
      return false;
    // The length includes the record's own 8 bytes of length and type: a record of 32 has 24 bytes
    // of data.
    Cursor in(data + at + 8, length - 8);
    if (!player.play(type, in))
      return false;
    // Steps by the stated length, not by what play read, so unread tails and unknown kinds are
    // skipped whole.
    at += length;
  }
  // Bytes left over after the last record make the answer false, though every record has been
  // drawn by then.
  return at == total && total == size;
}

}  // namespace plat::gi
