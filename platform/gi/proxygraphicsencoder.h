#pragma once
// The writer of the proxy graphics stream (gi/proxygraphics.h): primitives
// in world coordinates with their traits become records, each after the
// attributes that changed since the one before. encodeProxyGraphics hands it
// a display list's entries; a save's recorder hands it each primitive as it
// is drawn, points and texts straight from the caller's buffers, and the
// records go straight into the save's buffer.
#include "gi/displaylist.h"
#include "gi/proxygraphics.h"
#include "proxygraphicstables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

class AcDbDatabase;

namespace plat::gi::detail {

// A text as it is to be written: the fields of plat::gi::Text, the string
// its first `length` characters.
struct TextRun {
  const AcGePoint3d& position;
  const AcGeVector3d& xAxis;
  const AcGeVector3d& yAxis;
  const AcGeVector3d& normal;
  const wchar_t* text;
  std::size_t length;
  bool raw;
  const AcGiTextStyle& style;
};

// The bytes of a stream, record by record, written straight after what a
// buffer held before it (a save keeps every entity's stream in a few large
// buffers, one after another).
class StreamOut {
public:
  StreamOut() = default;
  StreamOut(const StreamOut&) = delete;
  StreamOut& operator=(const StreamOut&) = delete;

  // A new stream at the end of `into`, which it writes until finish.
  void reset(plat::db::ProxyGraphicsBuffer& into)
  {
    mBytes = &into;
    mData = into.data();
    mRoom = into.size();
    mBase = into.size();
    mEnd = mBase;
    mCount = 0;
    u32(0);
    u32(0);
  }
  void begin(ProxyRecord type)
  {
    mStart = mEnd;
    u32(0);
    u32(static_cast<std::uint32_t>(type));
  }
  void end()
  {
    pad();
    store32(mData + mStart, static_cast<std::uint32_t>(mEnd - mStart));
    ++mCount;
  }
  // Ends the stream: the buffer holds it after what it held before, or
  // nothing more where it has no records (answers whether it has).
  bool finish();

  void u32(std::uint32_t v) { store32(grow(4), v); }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void real(double v)
  {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    std::uint8_t* const at = grow(8);
    store32(at, static_cast<std::uint32_t>(bits));
    store32(at + 4, static_cast<std::uint32_t>(bits >> 32));
  }
  void point(const AcGePoint3d& p)
  {
    real(p.x);
    real(p.y);
    real(p.z);
  }
  // The points' coordinates one after another, as point writes them.
  void points(const AcGePoint3d* points, std::size_t count);
  void vector(const AcGeVector3d& v)
  {
    real(v.x);
    real(v.y);
    real(v.z);
  }
  // UTF-16LE, two zero bytes, padded to 4.
  void unicode(const wchar_t* text, std::size_t length);

private:
  // Room is taken in steps of this many bytes at least (the buffer's own
  // growth doubles it when it must move).
  static constexpr std::size_t kRoomStep = 4096;

  std::uint8_t* grow(std::size_t n)
  {
    if (mRoom - mEnd < n)
      makeRoom(n);
    std::uint8_t* const at = mData + mEnd;
    mEnd += n;
    return at;
  }
  void makeRoom(std::size_t n);
  void pad()
  {
    while (mEnd % 4 != mBase % 4)
      *grow(1) = 0;
  }
  static void store32(std::uint8_t* at, std::uint32_t v)
  {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
    at[2] = static_cast<std::uint8_t>(v >> 16);
    at[3] = static_cast<std::uint8_t>(v >> 24);
  }

  plat::db::ProxyGraphicsBuffer* mBytes = nullptr;  // its bytes from mBase to mEnd are the stream
  std::uint8_t* mData = nullptr;  // its bytes and their count, kept at hand
  std::size_t mRoom = 0;
  std::size_t mBase = 0;
  std::size_t mEnd = 0;
  std::size_t mStart = 0;
  std::uint32_t mCount = 0;
};

class ProxyEncoder {
public:
  explicit ProxyEncoder(AcDbDatabase* db) : mTables(db) {}

  // A new stream for the graphics of db's entity at the end of `into`,
  // nothing written in it; the tables read afresh unless keepTables (db's
  // tables unchanged but for records added, which are found when asked for).
  void restart(AcDbDatabase* db, bool keepTables, plat::db::ProxyGraphicsBuffer& into);

  void add(const Primitive& primitive, const Traits& traits);
  void polyline(const AcGePoint3d* points, std::size_t count, bool closed, const AcGeVector3d& normal,
                const Traits& traits);
  void text(const TextRun& text, const Traits& traits);
  void arc(const Arc& arc, const Traits& traits) { put(arc, traits); }
  // Ends the stream (StreamOut::finish).
  bool finish() { return mOut.finish(); }

private:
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

  void attributes(const Traits& t, bool filled);
  void points(ProxyRecord type, const AcGePoint3d* points, std::size_t count);

  void put(const Polyline& pl, const Traits& t);
  void put(const Arc& arc, const Traits& t);
  void put(const Text& text, const Traits& t);
  void put(const Points& dots, const Traits& t);
  void put(const Mesh& mesh, const Traits& t);
  void put(const Shell& shell, const Traits& t);
  void put(const InfiniteLine& line, const Traits& t);
  // Not carried: images and clip boundaries.
  void put(const Image&, const Traits&) {}
  void put(const ClipBegin&, const Traits&) {}
  void put(const ClipEnd&, const Traits&) {}

  StreamOut mOut;
  Written mWritten;
  SymbolIndex mTables;
  std::vector<AcGePoint3d> mEllipse;  // the points along an elliptical arc
};

}  // namespace plat::gi::detail
