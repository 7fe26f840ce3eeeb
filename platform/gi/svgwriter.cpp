#include "gi/svgwriter.h"

#include "svgimage.h"

#include "ge/gearcpieces.h"
#include "svgnumber.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/drawreach.h"
#include "gi/stepcount.h"
#include "gi/textmetric.h"
#include "win/codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <ostream>
#include <sstream>
#include <type_traits>
#include <utility>

// The SVG writer of display lists (see gi/svgwriter.h).

namespace plat::gi {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

struct P2 {
  double x;
  double y;
};

P2 plan(const AcGePoint3d& p) { return {p.x, p.y}; }
P2 plan(const AcGeVector3d& v) { return {v.x, v.y}; }
double length(const P2& v) { return std::hypot(v.x, v.y); }

bool selected(const DisplayEntry& e, const SvgOptions& options)
{
  return e.viewport < 0 || e.viewport == options.viewport;
}

bool hasWidth(const SegmentWidth& w) { return w.start != 0.0 || w.end != 0.0; }

bool anyWidth(const std::vector<SegmentWidth>& widths)
{
  return std::any_of(widths.begin(), widths.end(), hasWidth);
}

bool fullSweep(double sweep) { return std::fabs(sweep) >= kTwoPi - 1e-12; }

// The text box corners and placement of a text primitive.
struct TextFrame {
  std::wstring shown;
  double height = 0.0;
  double width = 0.0;
  double shear = 0.0;  // tangent of the obliquing angle
};

// The frame of t into f, reusing the room of its text.
void fillTextFrame(const Text& t, TextFrame& f)
{
  shownTextInto(t.text.c_str(), -1, t.raw, f.shown);
  f.height = t.style.textSize();
  f.width = lineExtents(f.shown.size(), f.height, t.style.xScale(), t.style.trackingPercent()).x;
  // Most texts are upright: the tangent of a zero is that zero.
  const double oblique = t.style.obliquingAngle();
  f.shear = oblique == 0.0 ? oblique : std::tan(oblique);
}

TextFrame textFrame(const Text& t)
{
  TextFrame f;
  fillTextFrame(t, f);
  return f;
}

// A point of the text's frame: `along` along the base line, `up` above it.
P2 textPoint(const Text& t, const TextFrame& f, double along, double up)
{
  const AcGePoint3d p = t.position + t.xAxis * (along + up * f.shear) + t.yAxis * up;
  return plan(p);
}

bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const AcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The picture holds what lies within half the reach of the origin along
// each axis, and sizes (a radius, a text's height, length and axes) within
// the reach, so that the view box, which spans two places, and every number
// written lie within the reach.
constexpr double kPlaceReach = kReach / 2.0;

bool withinReach(double v) { return std::fabs(v) <= kPlaceReach; }
bool withinReach(const P2& p) { return withinReach(p.x) && withinReach(p.y); }
bool sizeWithinReach(double v) { return std::fabs(v) <= kReach; }

// The plan extents of entries, an entry at a time: the places of the one
// being added count once it is wholly within reach, else none of it does.
class Bounds {
public:
  __attribute__((always_inline)) void add(const P2& p, double grow = 0.0)
  {
    const double far = std::fabs(grow);
    if (!withinReach(std::fabs(p.x) + far) || !withinReach(std::fabs(p.y) + far)) {
      mOutOfReach = true;
      return;
    }
    if (!mEntry.valid) {
      mEntry.valid = true;
      mEntry.minX = mEntry.maxX = p.x;
      mEntry.minY = mEntry.maxY = p.y;
    }
    mEntry.minX = std::min(mEntry.minX, p.x - grow);
    mEntry.maxX = std::max(mEntry.maxX, p.x + grow);
    mEntry.minY = std::min(mEntry.minY, p.y - grow);
    mEntry.maxY = std::max(mEntry.maxY, p.y + grow);
  }
  // The extents of the entries taken in.
  const SvgExtents& extents() const { return m; }
  // A value that is not finite or beyond reach came: the entry has no place
  // in the picture.
  void outOfReach() { mOutOfReach = true; }
  // Ends the entry being added: whether it has its place in the picture, its
  // extents then joining those of the entries before it.
  bool takeEntry()
  {
    const bool within = !std::exchange(mOutOfReach, false);
    if (within && mEntry.valid) {
      if (!m.valid) {
        m = mEntry;
      } else {
        m.minX = std::min(m.minX, mEntry.minX);
        m.maxX = std::max(m.maxX, mEntry.maxX);
        m.minY = std::min(m.minY, mEntry.minY);
        m.maxY = std::max(m.maxY, mEntry.maxY);
      }
    }
    mEntry.valid = false;
    return within;
  }

private:
  SvgExtents m;
  SvgExtents mEntry;  // of the entry being added
  bool mOutOfReach = false;
};

// A pattern that would draw more of its elements (dashes, gaps and dots)
// than this along one primitive is drawn as a continuous line, as a display
// does with a pattern finer than it can show.
constexpr std::size_t kMaxPatternElements = 20000;

// The dashes of a run of points under a pattern already scaled (a dash
// positive, a gap negative, a dot zero): each dash a run of points of its
// own (round the corners it passes), a dot a run of one point. False when
// the pattern is too fine or either has no length: the run is then drawn
// whole.
bool dashRuns(const std::vector<P2>& points, const std::vector<double>& pattern, std::vector<std::vector<P2>>& runs)
{
  double period = 0.0, total = 0.0;
  for (double d : pattern)
    period += std::fabs(d);
  for (std::size_t i = 1; i < points.size(); ++i)
    total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  const double elements = std::ceil(total / period) * static_cast<double>(pattern.size());
  if (!(period > 0.0) || !std::isfinite(period) || !(total > 0.0) || !stepsWithin(elements, kMaxPatternElements))
    return false;
  // Each step of the walk passes an element or ends a segment (twice at
  // most where the rounding of its end leaves a hair of it).
  const std::size_t steps = 2 * (stepCount(elements, kMaxPatternElements) + pattern.size()) + 3 * points.size();
  std::size_t taken = 0;
  std::size_t k = 0;                    // the element of the pattern in force
  double left = std::fabs(pattern[0]);  // what is left of it
  bool open = false;                    // a dash is being drawn
  auto nextElement = [&] {
    k = (k + 1) % pattern.size();
    left = std::fabs(pattern[k]);
  };
  // Dots (and empty elements) where the walk stands.
  auto settle = [&](const P2& at) {
    while (left <= 0.0 && ++taken <= steps) {
      if (pattern[k] == 0.0)
        runs.push_back({at});
      if (pattern[k] <= 0.0)
        open = false;
      nextElement();
    }
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    const P2 a = points[i - 1], b = points[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    double at = 0.0;
    auto pointAt = [&](double t) {
      return length > 0.0 ? P2{a.x + (b.x - a.x) * t / length, a.y + (b.y - a.y) * t / length} : a;
    };
    settle(a);
    while (at < length && ++taken <= steps) {
      const double step = std::min(left, length - at);
      if (pattern[k] > 0.0) {
        if (!open)
          runs.push_back({pointAt(at)});
        open = true;
        runs.back().push_back(pointAt(at + step));
      } else {
        open = false;
      }
      at += step;
      left -= step;
      settle(pointAt(at));
    }
  }
  return taken <= steps;
}

// Whether parameter t lies on the arc from start through sweep.
bool onArc(double t, double start, double sweep)
{
  if (fullSweep(sweep))
    return true;
  double d = sweep >= 0.0 ? t - start : start - t;
  // fmod answers a number smaller than a turn as it is.
  if (!(std::fabs(d) < kTwoPi))
    d = std::fmod(d, kTwoPi);
  if (d < 0.0)
    d += kTwoPi;
  return d <= std::fabs(sweep) + 1e-12;
}

// The plan point of an arc at parameter t.
P2 arcPoint(const Arc& a, double t)
{
  const P2 c = plan(a.center), m = plan(a.major), n = plan(a.minor);
  return P2{c.x + m.x * std::cos(t) + n.x * std::sin(t), c.y + m.y * std::cos(t) + n.y * std::sin(t)};
}

// Where an arc starts and ends in the plan: its extents take them, and its
// path.
struct ArcEnds {
  explicit ArcEnds(const Arc& a) : start(arcPoint(a, a.start)), end(arcPoint(a, a.start + a.sweep)) {}
  P2 start;
  P2 end;
};

// How far a band of these widths reaches beside its line: half the wider,
// of either sign; infinite for a width that is not finite.
double halfWidth(const SegmentWidth& w)
{
  if (!std::isfinite(w.start) || !std::isfinite(w.end))
    return std::numeric_limits<double>::infinity();
  return 0.5 * std::max(std::fabs(w.start), std::fabs(w.end));
}

void addArc(Bounds& b, const Arc& a, const ArcEnds& ends)
{
  const P2 m = plan(a.major), n = plan(a.minor);
  const double grow = halfWidth(a.width);
  auto at = [&](double t) { return arcPoint(a, t); };
  // The centre and the axes are written for the arc: they too lie within
  // the reach.
  if (!withinReach(plan(a.center)) || !sizeWithinReach(length(m)) || !sizeWithinReach(length(n)))
    b.outOfReach();
  b.add(ends.start, grow);
  b.add(ends.end, grow);
  // Where x and y are extreme on the whole ellipse.
  const double tx = std::atan2(n.x, m.x), ty = std::atan2(n.y, m.y);
  for (double t : {tx, tx + kPi, ty, ty + kPi})
    if (onArc(t, a.start, a.sweep))
      b.add(at(t), grow);
  if (a.type == kAcGiArcSector)
    b.add(plan(a.center));
}

// A text's frame, when its writer has it already, saves working it out again.
void addEntry(Bounds& b, const Primitive& primitive, const TextFrame* frame)
{
  if (const auto* pl = std::get_if<Polyline>(&primitive)) {
    double grow = 0.0;
    for (const SegmentWidth& w : pl->widths)
      grow = std::max(grow, halfWidth(w));
    if (!std::isfinite(grow))
      b.outOfReach();
    for (const AcGePoint3d& p : pl->points)
      b.add(plan(p), grow);
  } else if (const auto* arc = std::get_if<Arc>(&primitive)) {
    addArc(b, *arc, ArcEnds(*arc));
  } else if (const auto* text = std::get_if<Text>(&primitive)) {
    const TextFrame f = frame != nullptr ? TextFrame() : textFrame(*text);
    const TextFrame& shown = frame != nullptr ? *frame : f;
    if (shown.shown.empty())
      return;
    // Its axes, the leaning one among them, and its size are written too.
    const AcGeVector3d up = text->yAxis + text->xAxis * shown.shear;
    for (double size : {text->xAxis.x, text->xAxis.y, up.x, up.y, shown.height, shown.width})
      if (!sizeWithinReach(size))
        b.outOfReach();
    for (double along : {0.0, shown.width})
      for (double up : {0.0, shown.height})
        b.add(textPoint(*text, shown, along, up));
  } else if (const auto* pts = std::get_if<Points>(&primitive)) {
    for (const AcGePoint3d& p : pts->points)
      b.add(plan(p));
  } else if (const auto* mesh = std::get_if<Mesh>(&primitive)) {
    for (const AcGePoint3d& p : mesh->vertices)
      b.add(plan(p));
  } else if (const auto* shell = std::get_if<Shell>(&primitive)) {
    for (const Shell::Loop& loop : shell->loops)
      for (Adesk::UInt32 i : loop.indices)
        b.add(plan(shell->vertices[i]));
  } else if (const auto* image = std::get_if<Image>(&primitive)) {
    for (const AcGePoint3d& p : {image->position, image->position + image->u, image->position + image->v,
                                 image->position + image->u + image->v})
      b.add(plan(p));
  }
}

// The plan extents of entries as they come. What is drawn inside a clip
// counts as far as the clip's outline lets it. Each add answers whether the
// entry's values are finite and within reach: one that is not is kept out
// of the picture, and nothing of it counts (a clip of such an outline
// clips nothing).
class Extents {
public:
  bool add(const Primitive& primitive, const TextFrame* frame = nullptr)
  {
    if (const auto* clip = std::get_if<ClipBegin>(&primitive)) {
      Bounds outline;
      for (const AcGePoint3d& p : clip->boundary)
        outline.add(plan(p));
      const bool within = outline.takeEntry();
      mLevels.push_back(Level{Bounds(), outline.extents(), within});
      return within;
    }
    if (std::holds_alternative<ClipEnd>(primitive)) {
      if (mLevels.size() > 1)
        closeLevel();
      return true;
    }
    if (const auto* line = std::get_if<InfiniteLine>(&primitive))
      return finite(line->base) && withinReach(plan(line->base)) && finite(line->direction);
    addEntry(mLevels.back().inside, primitive, frame);
    return mLevels.back().inside.takeEntry();
  }

  bool add(const Arc& arc, const ArcEnds& ends)
  {
    addArc(mLevels.back().inside, arc, ends);
    return mLevels.back().inside.takeEntry();
  }

  // The extents of all that came; a clip left open reaches to the end.
  SvgExtents close()
  {
    while (mLevels.size() > 1)
      closeLevel();
    return mLevels.front().inside.extents();
  }

private:
  struct Level {
    Bounds inside;
    SvgExtents clip;
    bool clips = true;
  };

  void closeLevel()
  {
    const Level inner = mLevels.back();
    mLevels.pop_back();
    const SvgExtents& in = inner.inside.extents();
    const SvgExtents& c = inner.clip;
    if (!inner.clips && in.valid) {
      mLevels.back().inside.add({in.minX, in.minY});
      mLevels.back().inside.add({in.maxX, in.maxY});
      mLevels.back().inside.takeEntry();
      return;
    }
    if (!in.valid || !c.valid)
      return;
    const P2 lo{std::max(in.minX, c.minX), std::max(in.minY, c.minY)};
    const P2 hi{std::min(in.maxX, c.maxX), std::min(in.maxY, c.maxY)};
    if (lo.x <= hi.x && lo.y <= hi.y) {
      mLevels.back().inside.add(lo);
      mLevels.back().inside.add(hi);
      mLevels.back().inside.takeEntry();
    }
  }

  std::vector<Level> mLevels = std::vector<Level>(1);
};

// What a document is written as: text built up piece by piece.
class Out {
public:
  const char* data() const { return mText.data(); }
  std::size_t size() const { return mSize; }
  void clear() { mSize = 0; }
  void reserve(std::size_t room)
  {
    if (room > mText.size() - mSize)
      grow(room);
  }

  void append(const char* s, std::size_t n)
  {
    reserve(n);
    std::memcpy(&mText[mSize], s, n);
    mSize += n;
  }
  // A character where room was reserved for it.
  void put(char c) { mText[mSize++] = c; }
  Out& operator<<(char c)
  {
    reserve(1);
    mText[mSize++] = c;
    return *this;
  }
  // A string literal (all of the array but its terminating zero), its
  // length known where it is written.
  template <std::size_t N>
  Out& operator<<(const char (&s)[N])
  {
    static_assert(N > 0, "a text ends in a zero");
    reserve(N - 1);
    std::memcpy(&mText[mSize], s, N - 1);
    mSize += N - 1;
    return *this;
  }
  // A text that ends in a zero.
  template <class Text, std::enable_if_t<std::is_same_v<Text, const char*> || std::is_same_v<Text, char*>, int> = 0>
  Out& operator<<(Text s)
  {
    append(s, std::strlen(s));
    return *this;
  }
  Out& operator<<(const std::string& s)
  {
    append(s.data(), s.size());
    return *this;
  }
  // A piece that writes itself.
  template <class Piece, std::enable_if_t<std::is_invocable_v<const Piece&, Out&>, int> = 0>
  Out& operator<<(const Piece& piece)
  {
    piece(*this);
    return *this;
  }
  void number(double v, detail::KeptNumbers& numbers)
  {
    reserve(detail::kNumberRoom);
    mSize += numbers.write(&mText[mSize], v);
  }

  // Room for n characters more, where a piece of known greatest length is
  // written through a pointer; commit takes what was written up to `end`.
  char* room(std::size_t n)
  {
    reserve(n);
    return &mText[mSize];
  }
  void commit(const char* end) { mSize = static_cast<std::size_t>(end - mText.data()); }

private:
  __attribute__((noinline)) void grow(std::size_t room) { mText.resize(std::max(2 * mText.size(), mSize + room)); }

  std::string mText;  // its first mSize characters written
  std::size_t mSize = 0;
};

// A written colour: "#rrggbb".
struct Colour {
  char text[7];
};

Out& operator<<(Out& out, const Colour& c)
{
  out.append(c.text, sizeof c.text);
  return out;
}

Colour hex(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b)
{
  static const char kDigits[] = "0123456789abcdef";
  return Colour{{'#', kDigits[r >> 4], kDigits[r & 15], kDigits[g >> 4], kDigits[g & 15], kDigits[b >> 4],
                 kDigits[b & 15]}};
}

// Numbers and points as written.
struct Number {
  double v;
  detail::KeptNumbers& numbers;
};

Out& operator<<(Out& out, const Number& n)
{
  out.number(n.v, n.numbers);
  return out;
}

struct PlanPoint {
  P2 p;
  detail::KeptNumbers& numbers;
};

Out& operator<<(Out& out, const PlanPoint& p)
{
  out.number(p.p.x, p.numbers);
  out << ',';
  out.number(-p.p.y, p.numbers);
  return out;
}

// The plan points of a list, apart.
struct PointList {
  const std::vector<AcGePoint3d>& points;
  detail::KeptNumbers& numbers;
};

Out& operator<<(Out& out, const PointList& list)
{
  bool first = true;
  for (const AcGePoint3d& p : list.points) {
    if (!first)
      out << ' ';
    first = false;
    out << PlanPoint{plan(p), list.numbers};
  }
  return out;
}

// What a document's body is written to before its head can be: a
// temporary file, or memory where none can be made or where asked. Written
// whole first, then read back from the start.
class Spool {
public:
  explicit Spool(bool file) : mFile(file ? std::tmpfile() : nullptr) {}
  ~Spool()
  {
    if (mFile != nullptr)
      std::fclose(mFile);
  }
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  // The bytes written so far.
  std::uint64_t size() const { return mWritten; }

  void write(const Out& text)
  {
    if (mFile != nullptr) {
      if (text.size() > 0 && std::fwrite(text.data(), 1, text.size(), mFile) != text.size())
        fail();
    } else {
      mText.append(text.data(), text.size());
    }
    mWritten += text.size();
  }

  // Ends the writing; false when not all could be kept.
  bool rewind()
  {
    if (mFile != nullptr && (std::fflush(mFile) != 0 || std::fseek(mFile, 0, SEEK_SET) != 0))
      fail();
    if (mError != 0)
      errno = mError;
    return mError == 0;
  }

  // After rewind: hands on what is left up to byte `end`.
  bool copyTo(std::uint64_t end, const std::function<bool(const char*, std::size_t)>& write)
  {
    if (mFile == nullptr) {
      const std::size_t from = static_cast<std::size_t>(mRead);
      mRead = std::max(mRead, end);
      return end <= from || write(mText.data() + from, static_cast<std::size_t>(end) - from);
    }
    while (mRead < end) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof mBuffer, end - mRead));
      if (std::fread(mBuffer, 1, want, mFile) != want) {
        errno = EIO;
        return false;
      }
      mRead += want;
      if (!write(mBuffer, want))
        return false;
    }
    return true;
  }

private:
  // The first failure's error number.
  void fail()
  {
    if (mError == 0)
      mError = errno != 0 ? errno : EIO;
  }

  std::FILE* mFile;
  std::string mText;  // without a file
  char mBuffer[1 << 16];  // read back through it
  std::uint64_t mWritten = 0;
  std::uint64_t mRead = 0;
  int mError = 0;
};

// The body is handed to the spool in blocks of about this size.
constexpr std::size_t kSpoolBlock = std::size_t(1) << 16;

// How a stroke or a fill is written.
struct Style {
  enum Kind { kLine, kBand, kFill };
  Kind kind = kLine;  // a line of the line weight, a stroke `width` drawing units wide, a fill alone
  bool fill = false;  // a line filled as well
  double width = 0.0;

  static Style line(bool fill) { return Style{kLine, fill, 0.0}; }
  static Style bandOf(double width) { return Style{kBand, false, width}; }
  static Style fillOnly() { return Style{kFill, false, 0.0}; }
};

// The attributes last written for a style and the traits that settle them.
struct WrittenStyle {
  bool written = false;
  Style style;
  AcCmEntityColor color;
  AcDbObjectId layer;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLwDefault;
  AcCmTransparency transparency;
  std::string text;

  bool answers(const Traits& t, const Style& s) const
  {
    return written && style.kind == s.kind && style.fill == s.fill && style.width == s.width && color == t.color &&
           layer == t.layer && lineWeight == t.lineWeight && transparency == t.transparency;
  }
};

// Pieces and numbers written into room taken beforehand for them all.
struct RoomWriter {
  char* at;
  detail::KeptNumbers& numbers;
  void piece(const char* text, std::size_t size)
  {
    std::memcpy(at, text, size);
    at += size;
  }
  void number(double v) { at += numbers.write(at, v); }
};

// Writes one document.
class SvgWriter {
public:
  using Sink = std::function<bool(const char*, std::size_t)>;

  SvgWriter(const SvgOptions& options, bool spoolToFile)
      : mOptions(options), mNumbers(detail::numberWriter(options.decimals)),
        mForeground(hex(options.foreground[0], options.foreground[1], options.foreground[2])), mSpool(spoolToFile),
        mOut(&mBody)
  {
    mBody.reserve(kSpoolBlock + 4096);
  }

  // The entry's part of the body; an infinite line waits for the view box.
  void add(const DisplayEntry& e)
  {
    if (!selected(e, mOptions))
      return;
    // An entry with a value that is not finite or beyond reach has no place
    // in the picture: it is left out and counted, and so are nan and inf
    // from the text.
    if (const auto* t = std::get_if<Text>(&e.primitive)) {
      fillTextFrame(*t, mFrame);
      if (kept(mExtents.add(e.primitive, &mFrame), e))
        text(*t, mFrame, e.traits);
    } else if (const auto* clip = std::get_if<ClipBegin>(&e.primitive)) {
      // A group all the same, for its end to close: one that clips nothing.
      if (kept(mExtents.add(e.primitive), e)) {
        ++mClipCount;
        *mOut << "<clipPath id=\"clip" << std::to_string(mClipCount) << "\"><polygon points=\""
              << pointList(clip->boundary) << "\"/></clipPath>\n<g clip-path=\"url(#clip"
              << std::to_string(mClipCount) << ")\">\n";
      } else {
        *mOut << "<g>\n";
      }
      ++mOpen;
    } else if (std::holds_alternative<ClipEnd>(e.primitive)) {
      mExtents.add(e.primitive);
      if (mOpen > 0) {
        *mOut << "</g>\n";
        --mOpen;
      }
    } else if (std::holds_alternative<InfiniteLine>(e.primitive)) {
      if (kept(mExtents.add(e.primitive), e))
        mWaiting.push_back({mSpool.size() + mBody.size(), e});
    } else if (const auto* a = std::get_if<Arc>(&e.primitive)) {
      const ArcEnds ends(*a);
      if (kept(mExtents.add(*a, ends), e))
        arc(*a, ends, e.traits);
    } else if (kept(mExtents.add(e.primitive), e)) {
      entry(e);
    }
    if (mBody.size() >= kSpoolBlock)
      spoolBody();
  }

  const SvgLeftOut& leftOut() const { return mLeftOut; }

  // The head with the view box, the body with the infinite lines where
  // they came, the end.
  bool finish(const Sink& write)
  {
    SvgExtents ext = mExtents.close();
    if (!ext.valid)
      ext = SvgExtents{true, 0.0, 0.0, 0.0, 0.0};
    // The margin reaches no farther than the places may lie, so that the
    // view box stays within reach.
    const double margin = std::max(0.0, mOptions.margin);
    ext.minX = std::max(ext.minX - margin, -kPlaceReach);
    ext.minY = std::max(ext.minY - margin, -kPlaceReach);
    ext.maxX = std::min(ext.maxX + margin, kPlaceReach);
    ext.maxY = std::min(ext.maxY + margin, kPlaceReach);
    // A picture of no size in one direction gets one unit around its middle.
    for (double* lo : {&ext.minX, &ext.minY}) {
      double* hi = lo == &ext.minX ? &ext.maxX : &ext.maxY;
      if (*hi - *lo <= 0.0) {
        *lo -= 0.5;
        *hi += 0.5;
      }
    }
    mView = ext;
    for (; mOpen > 0; --mOpen)
      *mOut << "</g>\n";
    *mOut << "</g>\n</svg>\n";
    spoolBody();
    if (!mSpool.rewind())
      return false;

    Out piece;
    mOut = &piece;
    auto written = [&] {
      const bool done = write(piece.data(), piece.size());
      piece.clear();
      return done;
    };
    piece << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << num(ext.minX) << ' ' << num(-ext.maxY) << ' '
          << num(ext.maxX - ext.minX) << ' ' << num(ext.maxY - ext.minY) << "\">\n"
          << "<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" font-family=\"monospace\">\n";
    if (!written())
      return false;
    for (const Waiting& w : mWaiting) {
      if (!mSpool.copyTo(w.at, write))
        return false;
      entry(w.entry);
      if (!written())
        return false;
    }
    return mSpool.copyTo(mSpool.size(), write);
  }

private:
  // Whether the entry is in the picture; one that is not is counted.
  bool kept(bool within, const DisplayEntry& e)
  {
    if (within)
      return true;
    if (mLeftOut.primitives++ == 0)
      mLeftOut.first = e.drawable;
    if (mLeftOutDrawables.insert(e.drawable).second)
      ++mLeftOut.drawables;
    return false;
  }

  void spoolBody()
  {
    mSpool.write(mBody);
    mBody.clear();
  }

  // The number with the decimals of the options, trailing zeros dropped
  // (as printf's "%.*f" writes it, cut at 63 characters).
  Number num(double v) const { return Number{v, mNumbers}; }

  // "x,y" with y turned to point up.
  PlanPoint pt(const P2& p) const { return PlanPoint{p, mNumbers}; }

  PointList pointList(const std::vector<AcGePoint3d>& points) const { return PointList{points, mNumbers}; }

  // The style of the traits' layer; asked once a layer for each document.
  const SvgLayerStyle& layerOf(const Traits& t) const
  {
    static const SvgLayerStyle kNone;
    if (!mOptions.layerStyle)
      return kNone;
    auto found = mLayerStyles.find(t.layer);
    if (found == mLayerStyles.end())
      found = mLayerStyles.emplace(t.layer, mOptions.layerStyle(t.layer)).first;
    return found->second;
  }

  Colour colour(const Traits& t) const
  {
    AcCmEntityColor c = t.color;
    if (c.isByLayer())
      c = layerOf(t).color;
    switch (c.colorMethod()) {
    case AcCmEntityColor::kByColor:
      return hex(c.red(), c.green(), c.blue());
    case AcCmEntityColor::kByACI: {
      const Adesk::Int16 index = c.colorIndex();
      if (index < 1 || index > 255 || index == 7)
        return mForeground;
      Adesk::UInt8 r = 0, g = 0, b = 0;
      AcCmEntityColor::lookUpRGB(index, r, g, b);
      return hex(r, g, b);
    }
    default:
      return mForeground;
    }
  }

  // stroke-width and its scaling for the line weight of the traits.
  void weight(Out& out, const Traits& t) const
  {
    int lw = t.lineWeight;
    if (lw == AcDb::kLnWtByLayer)
      lw = layerOf(t).lineWeight;
    if (lw < 0)
      lw = mOptions.defaultLineWeight;
    out << " stroke-width=\"";
    if (lw > 0)
      out << num(lw / 100.0) << "mm";
    else
      out << "1px";
    out << "\" vector-effect=\"non-scaling-stroke\"";
  }

  void opacity(Out& out, const Traits& t) const
  {
    if (!t.transparency.isByAlpha() || t.transparency.alpha() == 255)
      return;
    out << " opacity=\"" << num(t.transparency.alpha() / 255.0) << "\"";
  }

  // The attributes of a stroke (and fill) of the style.
  // Entities draw with few traits over and over: the attributes of the last
  // few are kept as written, the one last answered asked first.
  const std::string& styleText(const Traits& t, const Style& style) const
  {
    if (mStyles[mLastStyle].answers(t, style))
      return mStyles[mLastStyle].text;
    for (std::size_t i = 0; i < mStyles.size(); ++i) {
      if (mStyles[i].answers(t, style)) {
        mLastStyle = i;
        return mStyles[i].text;
      }
    }
    Out& out = mStyleOut;
    out.clear();
    const Colour c = colour(t);
    if (style.kind == Style::kBand) {
      out << " stroke=\"" << c << "\" stroke-width=\"" << num(style.width) << "\"";
    } else if (style.kind == Style::kFill) {
      out << " fill=\"" << c << "\"";
    } else {
      out << " stroke=\"" << c << "\"";
      weight(out, t);
      if (style.fill)
        out << " fill=\"" << c << "\"";
    }
    opacity(out, t);
    WrittenStyle& kept = mStyles[mNextStyle];
    mLastStyle = mNextStyle;
    mNextStyle = (mNextStyle + 1) % mStyles.size();
    kept.written = true;
    kept.style = style;
    kept.color = t.color;
    kept.layer = t.layer;
    kept.lineWeight = t.lineWeight;
    kept.transparency = t.transparency;
    kept.text.assign(out.data(), out.size());
    return kept.text;
  }

  auto styled(const Traits& t, const Style& style) const
  {
    return [&text = styleText(t, style)](Out& out) { out << text; };
  }

  // Stroke attributes of a line of the line weight; filled as well when
  // `fill` is set.
  auto lineStyle(const Traits& t, bool fill) const { return styled(t, Style::line(fill)); }

  // A stroke `width` drawing units wide.
  auto bandStyle(const Traits& t, double width) const { return styled(t, Style::bandOf(width)); }

  auto fillStyle(const Traits& t) const { return styled(t, Style::fillOnly()); }

  // The dash pattern of the traits' linetype, scaled; none: continuous.
  // Kept until the next call.
  const std::vector<double>* dashes(const Traits& t) const
  {
    if (!mOptions.linetypeDashes)
      return nullptr;
    AcDbObjectId linetype = t.linetype;
    AcDbDatabase* db = linetype.database();
    if (linetype.isNull() || (db != nullptr && linetype == db->byLayerLinetype()))
      linetype = layerOf(t).linetype;
    if (linetype.isNull())
      return nullptr;
    // Entries come in runs of one linetype and scale: the last pattern
    // scaled serves the next of the same.
    const double scale = std::fabs(mOptions.linetypeScale * t.linetypeScale);
    if (mPatternKept && linetype == mPatternLinetype && std::memcmp(&scale, &mPatternScale, sizeof scale) == 0)
      return mPattern.empty() ? nullptr : &mPattern;
    auto found = mDashes.find(linetype);
    if (found == mDashes.end())
      found = mDashes.emplace(linetype, mOptions.linetypeDashes(linetype)).first;
    mPattern = found->second;
    for (double& d : mPattern)
      d *= scale;
    mPatternKept = true;
    mPatternLinetype = linetype;
    mPatternScale = scale;
    return mPattern.empty() ? nullptr : &mPattern;
  }

  // Draws a run of points in the dashes of a pattern; false (nothing
  // written) when it is too fine for them.
  bool dashed(const std::vector<P2>& points, const std::vector<double>& pattern, const Traits& t)
  {
    std::vector<std::vector<P2>> runs;
    if (!dashRuns(points, pattern, runs))
      return false;
    if (runs.empty())
      return true;
    *mOut << "<path d=\"";
    bool first = true;
    for (const std::vector<P2>& run : runs) {
      if (!first)
        *mOut << ' ';
      first = false;
      *mOut << 'M' << pt(run.front());
      if (run.size() == 1)
        *mOut << " h0";
      for (std::size_t i = 1; i < run.size(); ++i)
        *mOut << " L" << pt(run[i]);
    }
    *mOut << "\"" << lineStyle(t, false) << "/>\n";
    return true;
  }

  // Draws a run of points in the dashes of the traits' linetype; false
  // (nothing written) for a continuous one.
  bool dashed(const std::vector<P2>& points, const Traits& t)
  {
    const std::vector<double>* pattern = dashes(t);
    return pattern != nullptr && dashed(points, *pattern, t);
  }

  bool dashed(const std::vector<AcGePoint3d>& points, bool closed, const Traits& t)
  {
    const std::vector<double>* pattern = dashes(t);
    if (pattern == nullptr)
      return false;
    std::vector<P2> run;
    run.reserve(points.size() + 1);
    for (const AcGePoint3d& p : points)
      run.push_back(plan(p));
    if (closed && !run.empty())
      run.push_back(run.front());
    return dashed(run, *pattern, t);
  }

  void entry(const DisplayEntry& e)
  {
    std::visit(
        [&](const auto& p) {
          using T = std::decay_t<decltype(p)>;
          if constexpr (std::is_same_v<T, Polyline>)
            polyline(p, e.traits);
          else if constexpr (std::is_same_v<T, Arc>)
            arc(p, ArcEnds(p), e.traits);
          else if constexpr (std::is_same_v<T, Text>)
            text(p, textFrame(p), e.traits);
          else if constexpr (std::is_same_v<T, Points>)
            points(p, e.traits);
          else if constexpr (std::is_same_v<T, Mesh>)
            mesh(p, e.traits);
          else if constexpr (std::is_same_v<T, Shell>)
            shell(p, e.traits);
          else if constexpr (std::is_same_v<T, InfiniteLine>)
            infiniteLine(p, e.traits);
          else if constexpr (std::is_same_v<T, Image>)
            image(p);
        },
        e.primitive);
  }

  void line(const P2& a, const P2& b, const Style& style, const Traits& t)
  {
    // Written in room taken once: the pieces, four numbers, the style.
    static constexpr char kStart[] = "<line x1=\"", kY1[] = "\" y1=\"", kX2[] = "\" x2=\"", kY2[] = "\" y2=\"",
                          kEnd[] = "/>\n";
    const std::string& attributes = styleText(t, style);
    RoomWriter w{mOut->room(sizeof kStart + sizeof kY1 + sizeof kX2 + sizeof kY2 + sizeof kEnd +
                            4 * detail::kNumberRoom + attributes.size()),
                 mNumbers};
    w.piece(kStart, sizeof kStart - 1);
    w.number(a.x);
    w.piece(kY1, sizeof kY1 - 1);
    w.number(-a.y);
    w.piece(kX2, sizeof kX2 - 1);
    w.number(b.x);
    w.piece(kY2, sizeof kY2 - 1);
    w.number(-b.y);
    *w.at++ = '"';
    w.piece(attributes.data(), attributes.size());
    w.piece(kEnd, sizeof kEnd - 1);
    mOut->commit(w.at);
  }

  void polyline(const Polyline& pl, const Traits& t)
  {
    const std::size_t n = pl.points.size();
    if (n == 0)
      return;
    if (!anyWidth(pl.widths)) {
      const bool filled = pl.closed && t.fill == kAcGiFillAlways;
      if (!filled && dashed(pl.points, pl.closed, t))
        return;
      if (n <= 2 && !filled)
        line(plan(pl.points.front()), plan(pl.points.back()), Style::line(false), t);
      else
        *mOut << '<' << (pl.closed ? "polygon" : "polyline") << " points=\"" << pointList(pl.points) << "\""
              << lineStyle(t, filled) << "/>\n";
      return;
    }
    const std::size_t segments = pl.closed ? n : n - 1;
    const SegmentWidth first = pl.widths.front();
    bool constant = first.start == first.end && pl.widths.size() >= segments;
    for (std::size_t i = 0; i < segments && constant; ++i)
      constant = pl.widths[i].start == first.start && pl.widths[i].end == first.start;
    if (constant) {
      *mOut << '<' << (pl.closed ? "polygon" : "polyline") << " points=\"" << pointList(pl.points) << "\""
            << bandStyle(t, std::fabs(first.start)) << "/>\n";
      return;
    }
    // Segments of changing width: each a band of its own.
    for (std::size_t i = 0; i < segments; ++i) {
      const P2 a = plan(pl.points[i]), b = plan(pl.points[(i + 1) % n]);
      const SegmentWidth w = i < pl.widths.size() ? pl.widths[i] : SegmentWidth();
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (!hasWidth(w) || len == 0.0) {
        line(a, b, Style::line(false), t);
        continue;
      }
      const P2 side{-(b.y - a.y) / len, (b.x - a.x) / len};
      const double hs = 0.5 * w.start, he = 0.5 * w.end;
      const P2 corners[4] = {{a.x + side.x * hs, a.y + side.y * hs},
                             {b.x + side.x * he, b.y + side.y * he},
                             {b.x - side.x * he, b.y - side.y * he},
                             {a.x - side.x * hs, a.y - side.y * hs}};
      *mOut << "<polygon points=\"";
      for (int k = 0; k < 4; ++k)
        *mOut << (k ? " " : "") << pt(corners[k]);
      *mOut << "\"" << fillStyle(t) << "/>\n";
    }
  }

  void arc(const Arc& a, const ArcEnds& ends, const Traits& t)
  {
    if (a.sweep == 0.0)
      return;
    const P2 c = plan(a.center), m = plan(a.major), n = plan(a.minor);
    const double rm = length(m), rn = length(n);
    const double cross = m.x * n.y - m.y * n.x;
    const bool elliptic = rm > 0.0 && rn > 0.0 && std::fabs(m.x * n.x + m.y * n.y) <= 1e-9 * rm * rn;
    const bool tapered = a.width.start != a.width.end;
    const bool closedShape = a.type != kAcGiArcSimple || fullSweep(a.sweep);
    const bool filled = closedShape && t.fill == kAcGiFillAlways;
    const Style style =
        hasWidth(a.width) && !tapered ? Style::bandOf(std::fabs(a.width.start)) : Style::line(filled);

    if (!hasWidth(a.width) && !filled && dashedArc(a, t))
      return;
    if (tapered || !elliptic) {
      sampledArc(a, t, style);
      return;
    }
    if (fullSweep(a.sweep)) {
      if (std::fabs(rm - rn) <= 1e-12 * rm) {
        *mOut << "<circle cx=\"" << num(c.x) << "\" cy=\"" << num(-c.y) << "\" r=\"" << num(rm) << "\""
              << styled(t, style) << "/>\n";
      } else {
        *mOut << "<ellipse cx=\"" << num(c.x) << "\" cy=\"" << num(-c.y) << "\" rx=\"" << num(rm) << "\" ry=\""
              << num(rn) << "\" transform=\"rotate(" << num(-std::atan2(m.y, m.x) * 180.0 / kPi) << ' ' << num(c.x)
              << ' ' << num(-c.y) << ")\"" << styled(t, style) << "/>\n";
      }
      return;
    }
    // Turning counter-clockwise on the drawing is clockwise in SVG's
    // downward y, which is its sweep flag 0.
    const bool counterClockwise = (cross > 0.0) == (a.sweep > 0.0);
    const P2 s = ends.start, e = ends.end;
    *mOut << "<path d=\"";
    if (a.type == kAcGiArcSector)
      *mOut << 'M' << pt(c) << " L" << pt(s);
    else
      *mOut << 'M' << pt(s);
    // A circle needs no turn of its axes.
    const double turn = std::fabs(rm - rn) <= 1e-12 * rm ? 0.0 : -std::atan2(m.y, m.x) * 180.0 / kPi;
    *mOut << " A" << num(rm) << ',' << num(rn) << ' ' << num(turn) << ' ' << (std::fabs(a.sweep) > kPi ? '1' : '0')
          << ',' << (counterClockwise ? '0' : '1') << ' ' << pt(e);
    if (a.type != kAcGiArcSimple)
      *mOut << " Z";
    *mOut << "\"" << styled(t, style) << "/>\n";
  }

  // An arc of a dashed linetype: its outline in pieces of at most a 256th
  // of a turn, dashed.
  bool dashedArc(const Arc& a, const Traits& t)
  {
    const std::vector<double>* pattern = dashes(t);
    if (pattern == nullptr)
      return false;
    const int pieces = plat::arcPieces(a.sweep, kTwoPi / 256.0);
    std::vector<P2> run;
    run.reserve(static_cast<std::size_t>(pieces) + 3);
    if (a.type == kAcGiArcSector)
      run.push_back(plan(a.center));
    for (int i = 0; i <= pieces; ++i)
      run.push_back(plan(a.pointAt(a.start + a.sweep * i / pieces)));
    if (a.type != kAcGiArcSimple)
      run.push_back(run.front());
    return dashed(run, *pattern, t);
  }

  // Arcs that do not project to an ellipse arc in the plan, and arcs of
  // changing width (a filled outline): pieces of at most a 64th of a turn.
  void sampledArc(const Arc& a, const Traits& t, const Style& style)
  {
    const int pieces = plat::arcPieces(a.sweep, kTwoPi / 64.0);
    std::vector<AcGePoint3d> pts;
    for (int i = 0; i <= pieces; ++i)
      pts.push_back(a.pointAt(a.start + a.sweep * i / pieces));
    if (a.width.start == a.width.end) {
      if (a.type == kAcGiArcSector)
        pts.insert(pts.begin(), a.center);
      const bool closed = a.type != kAcGiArcSimple || fullSweep(a.sweep);
      *mOut << '<' << (closed ? "polygon" : "polyline") << " points=\"" << pointList(pts) << "\""
            << styled(t, style) << "/>\n";
      return;
    }
    // One outline: the left edge forward, the right edge back.
    std::vector<P2> left, right;
    for (int i = 0; i <= pieces; ++i) {
      const double t = a.start + a.sweep * i / pieces;
      const double w = 0.5 * (a.width.start + (a.width.end - a.width.start) * i / pieces);
      const P2 p = plan(pts[i]);
      const double dir = a.sweep < 0.0 ? -1.0 : 1.0;
      const P2 tangent = plan((a.minor * std::cos(t) - a.major * std::sin(t)) * dir);
      const double len = length(tangent);
      if (len == 0.0)
        continue;
      const P2 side{-tangent.y / len, tangent.x / len};
      left.push_back({p.x + side.x * w, p.y + side.y * w});
      right.push_back({p.x - side.x * w, p.y - side.y * w});
    }
    if (left.empty())
      return;
    *mOut << "<polygon points=\"";
    for (std::size_t i = 0; i < left.size(); ++i)
      *mOut << (i ? " " : "") << pt(left[i]);
    for (std::size_t i = right.size(); i-- > 0;)
      *mOut << ' ' << pt(right[i]);
    *mOut << "\"" << fillStyle(t) << "/>\n";
  }

  // The text in UTF-8 with the characters XML keeps for itself escaped and
  // control characters (but tabs) left out.
  static auto escaped(const std::wstring& text)
  {
    return [&text](Out& out) {
      // Room for every character as the longest it can become ("&quot;"):
      // runs of plain characters go in without a check each.
      out.reserve(6 * text.size());
      for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if (ch < 0x20 && ch != L'\t')
          continue;
        switch (ch) {
        case L'&': out << "&amp;"; break;
        case L'<': out << "&lt;"; break;
        case L'>': out << "&gt;"; break;
        case L'"': out << "&quot;"; break;
        default:
          if (ch < 0x80) {
            out.put(static_cast<char>(ch));
          } else {
            out << plat::toUtf8(std::wstring(1, ch));  // no byte of it below 0x80
            out.reserve(6 * (text.size() - i));
          }
        }
      }
    };
  }

  void text(const Text& t, const TextFrame& f, const Traits& traits)
  {
    if (f.shown.empty() || f.height <= 0.0)
      return;
    // Text space: x along the base line, y down the glyphs (SVG's way),
    // one unit one drawing unit of the text's own axes.
    const AcGeVector3d up = t.yAxis + t.xAxis * f.shear;
    // The element up to its text written in room taken once: the pieces,
    // eight numbers, the style.
    static constexpr char kStart[] = "<text transform=\"matrix(", kSize[] = ")\" font-size=\"",
                          kLength[] = "\" textLength=\"", kAdjust[] = "\" lengthAdjust=\"spacingAndGlyphs\"";
    const std::string& attributes = styleText(traits, Style::fillOnly());
    RoomWriter w{mOut->room(sizeof kStart + sizeof kSize + sizeof kLength + sizeof kAdjust +
                            8 * detail::kNumberRoom + 8 + attributes.size()),
                 mNumbers};
    w.piece(kStart, sizeof kStart - 1);
    const double matrix[] = {t.xAxis.x, -t.xAxis.y, -up.x, up.y, t.position.x, -t.position.y};
    for (std::size_t i = 0; i < 6; ++i) {
      if (i > 0)
        *w.at++ = ' ';
      w.number(matrix[i]);
    }
    w.piece(kSize, sizeof kSize - 1);
    w.number(f.height);
    w.piece(kLength, sizeof kLength - 1);
    w.number(f.width);
    w.piece(kAdjust, sizeof kAdjust - 1);
    w.piece(attributes.data(), attributes.size());
    *w.at++ = '>';
    mOut->commit(w.at);
    *mOut << escaped(f.shown) << "</text>\n";
  }

  void points(const Points& p, const Traits& t)
  {
    for (const AcGePoint3d& q : p.points)
      *mOut << "<path d=\"M" << pt(plan(q)) << " h0\"" << lineStyle(t, false) << "/>\n";
  }

  void mesh(const Mesh& m, const Traits& t)
  {
    if (m.rows == 0 || m.columns == 0 || m.vertices.size() < std::size_t(m.rows) * m.columns)
      return;
    std::vector<AcGePoint3d> pts;
    for (Adesk::UInt32 r = 0; r < m.rows; ++r) {
      pts.assign(m.vertices.begin() + std::size_t(r) * m.columns, m.vertices.begin() + std::size_t(r + 1) * m.columns);
      polyline(Polyline{pts, false, {}, -1, {}}, t);
    }
    for (Adesk::UInt32 c = 0; c < m.columns; ++c) {
      pts.clear();
      for (Adesk::UInt32 r = 0; r < m.rows; ++r)
        pts.push_back(m.vertices[std::size_t(r) * m.columns + c]);
      polyline(Polyline{pts, false, {}, -1, {}}, t);
    }
  }

  void shell(const Shell& s, const Traits& t)
  {
    const bool filled = t.fill == kAcGiFillAlways;
    bool open = false;  // a path is being written
    auto flush = [&] {
      if (open)
        *mOut << "\"" << (filled ? " fill-rule=\"evenodd\"" : "") << lineStyle(t, filled) << "/>\n";
      open = false;
    };
    for (const Shell::Loop& loop : s.loops) {
      if (!loop.hole)
        flush();
      if (loop.indices.empty())
        continue;
      *mOut << (open ? " " : "<path d=\"");
      open = true;
      for (std::size_t i = 0; i < loop.indices.size(); ++i)
        *mOut << (i == 0 ? "M" : " L") << pt(plan(s.vertices[loop.indices[i]]));
      *mOut << " Z";
    }
    flush();
  }

  // The image's unit square, its top row first, placed on the plan by the
  // matrix: (0, 1) at the position, x along u, up along v.
  void image(const Image& img)
  {
    const std::size_t count = std::size_t(img.width) * img.height;
    if (count == 0 || img.pixels.size() < count)
      return;
    std::vector<std::uint32_t> pixels(img.pixels.begin(), img.pixels.begin() + count);
    for (std::uint32_t& p : pixels) {
      if (img.transparency == AcGiGeometry::kTransparencyOff)
        p |= 0xFF000000u;
      else if (img.transparency == AcGiGeometry::kTransparency1Bit)
        p = (p >> 24) >= 128 ? (p | 0xFF000000u) : (p & 0x00FFFFFFu);
    }
    const P2 o = plan(img.position), u = plan(img.u), v = plan(img.v);
    *mOut << "<image width=\"1\" height=\"1\" preserveAspectRatio=\"none\" transform=\"matrix(" << num(u.x) << ' '
          << num(-u.y) << ' ' << num(-v.x) << ' ' << num(v.y) << ' ' << num(o.x + v.x) << ' ' << num(-(o.y + v.y))
          << ")\" href=\"data:image/png;base64," << detail::base64(detail::pngOf(img.width, img.height, pixels))
          << "\"/>\n";
  }

  // The part of an infinite line inside the view box.
  void infiniteLine(const InfiniteLine& l, const Traits& t)
  {
    const P2 b = plan(l.base), dir = plan(l.direction);
    if (dir.x == 0.0 && dir.y == 0.0)
      return;
    double lo = l.bothWays ? -INFINITY : 0.0, hi = INFINITY;
    auto clip = [&](double base, double d, double min, double max) {
      if (d == 0.0)
        return base >= min && base <= max;
      double t0 = (min - base) / d, t1 = (max - base) / d;
      if (t0 > t1)
        std::swap(t0, t1);
      lo = std::max(lo, t0);
      hi = std::min(hi, t1);
      return true;
    };
    if (!clip(b.x, dir.x, mView.minX, mView.maxX) || !clip(b.y, dir.y, mView.minY, mView.maxY) || lo > hi)
      return;
    const P2 from{b.x + dir.x * lo, b.y + dir.y * lo}, to{b.x + dir.x * hi, b.y + dir.y * hi};
    if (!sizeWithinReach(from.x) || !sizeWithinReach(from.y) || !sizeWithinReach(to.x) || !sizeWithinReach(to.y))
      return;  // a direction too short to reach the box
    if (!dashed(std::vector<P2>{from, to}, t))
      line(from, to, Style::line(false), t);
  }

  const SvgOptions mOptions;
  mutable detail::KeptNumbers mNumbers;  // of the options' decimals
  const Colour mForeground;  // the foreground colour, written
  mutable std::map<AcDbObjectId, SvgLayerStyle> mLayerStyles;  // asked of the options, by layer
  mutable std::map<AcDbObjectId, std::vector<double>> mDashes;  // asked of the options, by linetype
  mutable std::vector<double> mPattern;  // the last pattern scaled
  mutable bool mPatternKept = false;     // mPattern is of the linetype and scale below
  mutable AcDbObjectId mPatternLinetype;
  mutable double mPatternScale = 0.0;
  mutable std::array<WrittenStyle, 4> mStyles;  // the last styles written, none at first
  mutable std::size_t mNextStyle = 0;  // the one to give up next
  mutable std::size_t mLastStyle = 0;  // the one last answered
  mutable Out mStyleOut;  // where a style is written first
  // An infinite line and where in the body it stands.
  struct Waiting {
    std::uint64_t at;
    DisplayEntry entry;
  };

  Extents mExtents;
  Spool mSpool;
  Out mBody;  // what goes to the spool next
  Out* mOut;  // the body, or a piece written at the end
  std::vector<Waiting> mWaiting;
  TextFrame mFrame;  // the frame of the text being written, its room kept
  int mOpen = 0;  // clips open
  SvgExtents mView;
  int mClipCount = 0;
  SvgLeftOut mLeftOut;
  std::set<AcDbObjectId> mLeftOutDrawables;
};

}  // namespace

SvgLayerStyle layerStyleFromDatabase(AcDbObjectId layer)
{
  SvgLayerStyle style;
  AcDbLayerTableRecord* record = nullptr;
  if (layer.isNull() || acdbOpenObject(record, layer, AcDb::kForRead) != Acad::eOk)
    return style;
  style.color = record->color();
  style.lineWeight = record->lineWeight();
  style.linetype = record->linetypeObjectId();
  record->close();
  if (style.color.isByLayer() || style.color.isByBlock())
    style.color = AcCmEntityColor(AcCmEntityColor::kForeground);
  return style;
}

std::vector<double> linetypeDashesFromDatabase(AcDbObjectId linetype)
{
  std::vector<double> dashes;
  AcDbLinetypeTableRecord* record = nullptr;
  if (linetype.isNull() || acdbOpenObject(record, linetype, AcDb::kForRead) != Acad::eOk)
    return dashes;
  for (int i = 0; i < record->numDashes(); ++i)
    dashes.push_back(record->dashLengthAt(i));
  record->close();
  return dashes;
}

SvgExtents displayListExtents(const DisplayList& list, const SvgOptions& options)
{
  Extents extents;
  for (const DisplayEntry& e : list)
    if (selected(e, options))
      extents.add(e.primitive);
  return extents.close();
}

class SvgStream::Writer : public SvgWriter {
public:
  using SvgWriter::SvgWriter;
};

SvgStream::SvgStream(const SvgOptions& options, Spool spool)
    : mWriter(std::make_unique<Writer>(options, spool == Spool::kTemporaryFile))
{
}

SvgStream::~SvgStream() = default;

void SvgStream::add(const DisplayEntry& entry) { mWriter->add(entry); }

const SvgLeftOut& SvgStream::leftOut() const { return mWriter->leftOut(); }

void SvgStream::add(const DisplayList& entries)
{
  for (const DisplayEntry& e : entries)
    mWriter->add(e);
}

bool SvgStream::finish(const std::function<bool(const char* data, std::size_t size)>& write)
{
  return mWriter->finish(write);
}

void writeSvg(std::ostream& out, const DisplayList& list, const SvgOptions& options)
{
  SvgStream stream(options, SvgStream::Spool::kMemory);
  stream.add(list);
  const bool done = stream.finish([&out](const char* data, std::size_t size) {
    out.write(data, static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
  });
  if (!done)
    out.setstate(std::ios::badbit);
}
std::string svgDocument(const DisplayList& list, const SvgOptions& options)
{
  std::ostringstream out;
  writeSvg(out, list, options);
  return out.str();
}

}  // namespace plat::gi
