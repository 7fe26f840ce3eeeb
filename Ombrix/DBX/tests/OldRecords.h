/*
 * Writes a carpet record item by item for a chosen version number, so that reading code can be
 * given the layouts of different versions. The field order stands once, in the writeOldRecord that
 * takes a Sink; DwgSink and DxfSink turn its calls into items of their format. The two filer
 * overloads first write the AcDbEntity part from a blank carpet and then pass their sink on. The
 * records carry few labels, so the order of calls is the layout itself, and a field moved or left
 * out shifts what a reader takes from the items behind it.
 */
#pragma once
// Carpet records as older versions of the module wrote them, field by field
// in the layout of their version, with empty parts; in DWG and in DXF.
#include "KRV_COMBRIX_Carpet.h"

#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "filer/itemstream.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"

#include <cstdint>
#include <vector>

namespace carpettest {

// The last DWG item as an Int32.
inline std::int32_t lastInt32(const plat::ItemStream& stream)
{
  // Reads from a copy built from the bytes, so the caller's stream keeps its position. The stream
  // must hold at least one item, since the index is the item count less one.
  plat::ItemStream copy(stream.bytes());
  copy.seek(copy.itemCount() - 1);
  std::int32_t v = 0;
  copy.getInt32(v);
  return v;
}

// The calls of one format.
struct Sink {
  // Calls are kept apart wherever one format tells them apart, even if the other does not: dbl and
  // xdbl both end in writeDouble for DWG, but go under different group codes in DXF.
  virtual ~Sink() = default;
  virtual void i32(std::int32_t v) = 0;
  virtual void u32(std::uint32_t v) = 0;
  virtual void dbl(double v) = 0;
  virtual void xdbl(double v) = 0;  // a real of the fields DXF files under 140
  virtual void realU32(std::uint32_t v) = 0;  // a count DXF files under the group of reals
  virtual void boolean(bool v) = 0;  // the 32-bit Boolean (DXF 290)
  virtual void byteBool(bool v) = 0; // the one-byte bool (DXF 290)
  virtual void str(const wchar_t* v) = 0;
  virtual void id() = 0;             // a null id; nothing in DXF for the definition's ids
  virtual void defId() = 0;
  virtual void pt(const AcGePoint2d& p) = 0;
  virtual void vec(const AcGeVector2d& v) = 0;
  virtual void line(const AcGeLine2d& l) = 0;
  virtual void seg(const AcGeLineSeg2d& l) = 0;
  virtual void matrix(const AcGeMatrix3d& m) = 0;
  virtual void chunk() = 0;
  virtual void end() = 0;
};

// Borrows the filer, which must outlive the sink. Values go out without a label, so a reader has
// only their order and kind to go by.
struct DwgSink : Sink {
  explicit DwgSink(AcDbDwgFiler* f) : f(f) {}
  void i32(std::int32_t v) override { f->writeInt32(v); }
  void u32(std::uint32_t v) override { f->writeUInt32(v); }
  void dbl(double v) override { f->writeDouble(v); }
  void xdbl(double v) override { f->writeDouble(v); }
  void realU32(std::uint32_t v) override { f->writeUInt32(v); }
  void boolean(bool v) override { f->writeBoolean(v ? 1 : 0); }
  void byteBool(bool v) override { f->writeBool(v); }
  void str(const wchar_t* v) override { f->writeString(v); }
  void id() override { f->writeHardPointerId(AcDbHardPointerId()); }
  void defId() override { id(); }
  void pt(const AcGePoint2d& p) override { AcGeDwgIO::outFields(f, p); }
  void vec(const AcGeVector2d& v) override { AcGeDwgIO::outFields(f, v); }
  void line(const AcGeLine2d& l) override { AcGeDwgIO::outFields(f, l); }
  void seg(const AcGeLineSeg2d& l) override { AcGeDwgIO::outFields(f, l); }
  void matrix(const AcGeMatrix3d& m) override { AcGeDwgIO::outFields(f, m); }
  void chunk() override
  {
    unsigned char byte = 0;
    // A chunk of length 1 whose buffer is the local byte, so the pointer holds only for this call.
    ads_binary b{1, reinterpret_cast<char*>(&byte)};
    f->writeBChunk(b);
  }
  // Closes the DWG record. The constant is above the Int32 maximum; the cast keeps its 32 bits,
  // which read as -247899483.
  void end() override { f->writeInt32(static_cast<std::int32_t>(0xF1395AA5u)); }
  AcDbDwgFiler* f;
};

// Borrows its filer too. Two of its calls write nothing, defId and end, so a DXF record has fewer
// items than the DWG one of the same version.
struct DxfSink : Sink {
  explicit DxfSink(AcDbDxfFiler* f) : f(f) {}
  void i32(std::int32_t v) override { f->writeInt32(AcDb::kDxfInt32, v); }
  void u32(std::uint32_t v) override { f->writeUInt32(AcDb::kDxfInt32, v); }
  void dbl(double v) override { f->writeDouble(AcDb::kDxfReal, v); }
  void xdbl(double v) override { f->writeDouble(AcDb::kDxfXReal, v); }
  // An unsigned integer under a code meant for reals; writing it as a double would change the kind
  // of the item.
  void realU32(std::uint32_t v) override { f->writeUInt32(AcDb::kDxfReal, v); }
  void boolean(bool v) override { f->writeBoolean(AcDb::kDxfBool, v ? 1 : 0); }
  void byteBool(bool v) override { f->writeBool(AcDb::kDxfBool, v); }
  void str(const wchar_t* v) override { f->writeString(AcDb::kDxfXTextString, v); }
  void id() override { f->writeObjectId(AcDb::kDxfHardPointerId, AcDbObjectId()); }
  void defId() override {}
  void pt(const AcGePoint2d& p) override { AcGeDxfIO::outFields(f, p); }
  void vec(const AcGeVector2d& v) override { AcGeDxfIO::outFields(f, v); }
  void line(const AcGeLine2d& l) override { AcGeDxfIO::outFields(f, l); }
  void seg(const AcGeLineSeg2d& l) override { AcGeDxfIO::outFields(f, l); }
  void matrix(const AcGeMatrix3d& m) override { AcGeDxfIO::outFields(f, m); }
  void chunk() override
  {
    unsigned char byte = 0;
    ads_binary b{1, reinterpret_cast<char*>(&byte)};
    f->writeBChunk(AcDb::kDxfBinaryChunk, b);
  }
  void end() override {}
  AcDbDxfFiler* f;
};

// Five fixed items, then those that depend on version and type. Version 14 with type 0 gives 5
// items; version 26 with type 2 gives 8, from two Booleans and the closing integer.
inline void oldLaying(Sink& s, int v, unsigned long type)
{
  s.xdbl(0.15);
  s.xdbl(10);
  s.xdbl(-1);
  s.i32(0);
  s.i32(1);
  if (v >= 15) s.boolean(true);
  if (v >= 26) s.boolean(false);
  if (type == 2) s.i32(4);
}

// The record of version v: layings as versions of that age kept them (one
// normal laying below 16; two normal and one type-B laying at 16 and 17;
// later a typed list, {0, 0, 1} below 21 and {2, 0} from 21, or only
// layingType when one is given), and the carpet's name of the given kind.
inline void writeOldRecord(Sink& s, int v, unsigned long layingType, const wchar_t* kind)
{
  // The version goes first, as it decides which of the later fields are there.
  s.i32(v);
  s.matrix(AcGeMatrix3d::kIdentity);
  s.boolean(true);
  s.boolean(true);
  // realisation
  s.dbl(0.15);
  s.i32(0);
  // A count of 0, so the next field follows at once with no reals between.
  s.realU32(0);
  s.u32(0);
  s.u32(0);
  s.dbl(0.0);
  s.vec(AcGeVector2d(0, 1));
  // Starts at version 6, while the block of eight reals further down starts at 5: a version 5
  // record has those reals but not this field.
  if (v > 5) s.u32(0);
  if (v >= 17) s.boolean(false);
  // basic laying
  s.xdbl(0.15);
  s.xdbl(10);
  s.xdbl(5.2);
  s.i32(0);
  s.i32(1);
  if (v >= 1) s.xdbl(5.2);
  if (v >= 24) s.byteBool(false);
  if (v >= 31) s.u32(0);
  if (v >= 33) {
    s.xdbl(0);
    s.xdbl(0);
    s.xdbl(0);
  }
  if (v >= 34) s.xdbl(0.5);
  // definition
  s.vec(AcGeVector2d(0, 1));
  s.pt(AcGePoint2d(0, 0));
  s.vec(AcGeVector2d(1, 0));
  s.xdbl(0);
  s.xdbl(4);
  s.xdbl(0);
  s.xdbl(0);
  s.seg(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(4, 0)));
  s.line(AcGeLine2d());
  // These three have no item in DXF, yet id() would write one there, so the kind of sink is asked.
  // The later defId calls need no such test because DxfSink leaves them empty.
  if (dynamic_cast<DwgSink*>(&s)) {
    s.id();
    s.id();
    s.id();
  }
  s.u32(0);
  for (int i = 0; i < 4; ++i) s.dbl(0);
  s.u32(0);
  s.u32(0);
  // Unlike the three ids above, this one has an item in both formats.
  if (v >= 2) s.id();
  if (v >= 3) s.str(L"C25/30");
  if (v >= 5)
    for (int i = 0; i < 8; ++i) s.dbl(0);
  if (v >= 13) s.boolean(false);
  if (v >= 24) s.id();
  s.u32(0);
  s.str(kind);
  s.u32(1);
  s.u32(2);
  s.str(L"E");
  s.xdbl(0.0);
  s.defId();
  s.defId();
  s.pt(AcGePoint2d(2, 3));
  s.xdbl(6);
  s.xdbl(1);
  s.pt(AcGePoint2d(2, 2));
  // The same flag is one byte wide in DWG but a 32-bit Boolean in DXF, so no single Sink call fits
  // both.
  if (dynamic_cast<DwgSink*>(&s))
    s.byteBool(false);
  else
    s.boolean(false);
  s.xdbl(0.525);
  s.i32(0);
  // additional layings
  if (v < 16) {
    // Below 16 the list has no type numbers; the count is followed directly by the laying.
    s.u32(1);
    oldLaying(s, v, 0);
  } else if (v < 18) {
    // Versions 16 and 17 keep two lists, each with its own count: 2 and two layings, then 1 and
    // one laying of type 1.
    s.u32(2);
    oldLaying(s, v, 0);
    oldLaying(s, v, 0);
    s.u32(1);
    oldLaying(s, v, 1);
  } else {
    // A layingType of 0 means none was given, so a list holding just type 0 cannot be asked for.
    // Version 20 then gets three entries and version 21 two.
    std::vector<unsigned long> types = layingType ? std::vector<unsigned long>{layingType}
                                       : v < 21   ? std::vector<unsigned long>{0, 0, 1}
                                                  : std::vector<unsigned long>{2, 0};
    // Version 50 without a given type gets an empty list: the count 0 and nothing behind it.
    if (v == 50 && !layingType) types.clear();
    s.u32(static_cast<std::uint32_t>(types.size()));
    for (unsigned long t : types) {
      s.i32(static_cast<std::int32_t>(t));
      // A type above 2 leaves its number in the list with no laying fields after it.
      if (t <= 2) oldLaying(s, v, t);
    }
  }
  if (v >= 37) {
    s.xdbl(0);
    s.xdbl(0);
    s.xdbl(-1);
    s.i32(0);
  }
  if (v >= 3) s.str(L"B500");
  if (v >= 29) s.str(L"B500");
  if (v >= 4) s.xdbl(0.25);
  if (v >= 7) {
    s.i32(0);
    s.i32(0);
  }
  if (v >= 8) s.boolean(true);
  if (v >= 13) s.dbl(0.5);
  if (v >= 14) {
    s.i32(0);
    s.i32(0);
  }
  if (v >= 21) s.boolean(false);
  if (v >= 22) s.boolean(false);
  if (v >= 23) s.boolean(false);
  if (v >= 24) s.byteBool(true);
  s.chunk();
  s.end();
}

// Leaves the filer at its end, so a caller has to rewind it before reading.
inline void writeOldRecord(plat::MemoryDwgFiler& filer, int v, unsigned long layingType = 0,
                           const wchar_t* kind = L"OMBRIX")
{
  KRV_COMBRIX_Carpet empty;
  // The qualified call goes past the carpet's own override and writes the base part alone; the
  // rest comes from the sink with the version asked for.
  empty.AcDbEntity::dwgOutFields(&filer);
  DwgSink sink(&filer);
  writeOldRecord(sink, v, layingType, kind);
}

inline void writeOldRecord(plat::MemoryDxfFiler& filer, int v, unsigned long layingType = 0,
                           const wchar_t* kind = L"OMBRIX")
{
  KRV_COMBRIX_Carpet empty;
  empty.AcDbEntity::dxfOutFields(&filer);
  // DXF needs the subclass marker between the base part and the carpet's fields; the DWG record
  // has no such item.
  filer.writeString(AcDb::kDxfSubclass, L"KRV_COMBRIX_Carpet");
  DxfSink sink(&filer);
  writeOldRecord(sink, v, layingType, kind);
}

}  // namespace carpettest
