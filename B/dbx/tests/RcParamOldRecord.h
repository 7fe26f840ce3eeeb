/*
 * Produces test input for the readers: a description of a record goes in, and a sequence of filer
 * calls comes out in the layout of the requested version. One template holds the whole layout,
 * with each field guarded by the versions that carry it, so the order of its statements is the
 * format itself. A DWG filer is passed directly, while DXF output goes through an adapter with the
 * same calls plus a flag for the places where the two layouts differ. Two small overloaded
 * functions cover fields whose DXF group code departs from the usual one. Callers rewind the filer
 * before reading.
 */
#pragma once
// Parameters records as earlier versions of the module filed them, written
// through the calls of a DWG filer or, with DxfOut, as DXF groups.
#include "KRV_CRcParam.h"

#include "filer/memorydxffiler.h"

#include <cstring>
#include <utility>
#include <vector>

// The values a test may vary; all others are fixed in writeOld(). A field has no effect for
// versions that do not store it.
struct OldRecord {
  int version;
  Adesk::Int32 barCount;               // version 1200: entries of the bar-count table
  // Left out of records from 1100 on and, in DXF, from 1000 on.
  std::vector<const wchar_t*> stages;  // old form: names, the last one current
  int veUseNr;
  int hookLenInCM;
  // May cut the record short but must not exceed its size, as the writer passes this length along
  // with a buffer of exactly that size.
  std::size_t chunkLength;             // bytes of the extension record stored
  int display152;
  Adesk::Int32 marker = 12345663;      // both markers

  // Not explicit, so tests can pass a braced list such as {1099, 0, {L"A", L"B"}} directly. The
  // defaults describe a complete record with the centimetre switch on.
  OldRecord(int v, Adesk::Int32 bars = 0, std::vector<const wchar_t*> names = {}, int ve = 0, int cm = 1,
            std::size_t length = 144, int d152 = 0)
      : version(v), barCount(bars), stages(std::move(names)), veUseNr(ve), hookLenInCM(cm), chunkLength(length),
        display152(d152)
  {
  }
};

// The calls of a DWG filer, written as DXF groups.
struct DxfOut {
  // Held by reference: the filer has to outlive the adapter and receives all items.
  plat::MemoryDxfFiler& f;
  void writeInt32(Adesk::Int32 v) { f.writeInt32(AcDb::kDxfInt32, v); }
  void writeInt16(Adesk::Int16 v) { f.writeInt16(AcDb::kDxfInt16, v); }
  void writeBoolean(Adesk::Boolean v) { f.writeBoolean(AcDb::kDxfBool, v); }
  void writeBool(bool v) { f.writeBoolean(AcDb::kDxfBool, v); }
  void writeDouble(double v) { f.writeDouble(AcDb::kDxfReal, v); }
  void writeString(const wchar_t* v) { f.writeString(AcDb::kDxfText, v); }
  // A point becomes two separate reals, x before y.
  void writePoint2d(const AcGePoint2d& p)
  {
    writeDouble(p.x);
    writeDouble(p.y);
  }
  void writeBChunk(const ads_binary& chunk) { f.writeBChunk(AcDb::kDxfBinaryChunk, chunk); }
  // The switches the writer files under the code of 16-bit integers.
  void writeSwitch(Adesk::Boolean v) { f.writeBoolean(AcDb::kDxfInt16, v); }
  // The count of the application texts: 32 bits under the 16-bit code.
  void writeTextCount(Adesk::Int32 v) { f.writeInt32(AcDb::kDxfInt16, v); }
};

template <class Filer>
void writeTextCount(Filer& f, Adesk::Int32 v)
{
  f.writeInt32(v);
}
// Being an exact match that is not a template, this overload wins over the general one for DxfOut;
// writeSwitch() below works the same way.
inline void writeTextCount(DxfOut& f, Adesk::Int32 v) { f.writeTextCount(v); }

template <class Filer>
void writeSwitch(Filer& f, Adesk::Boolean v)
{
  f.writeBoolean(v);
}
inline void writeSwitch(DxfOut& f, Adesk::Boolean v) { f.writeSwitch(v); }

// Writes a parameters record as the module of that version did.
template <class Filer>
void writeOld(Filer& f, const OldRecord& r, bool dxf = false)
{
  const int v = r.version;
  f.writeInt32(v);
  f.writeInt32(r.marker);
  f.writeInt16(1);
  f.writeInt16(0);
  for (const wchar_t* t : {L"P", L"7", L"", L".", L"1", L""}) f.writeString(t);
  // Two texts that only versions up to 115 have.
  if (v <= 115) {
    f.writeString(L"dropped");
    f.writeString(L"dropped");
  }
  if (v >= 600) {
    f.writeDouble(2.0);
    f.writeDouble(0.25);
  }
  for (double d : {6.0, 1.5, 2.0, 3.0}) f.writeDouble(d);
  if (v >= 600) f.writeDouble(4.0);
  f.writeDouble(0.75);
  f.writeDouble(0.2);
  if (v <= 599) f.writeBoolean(1);
  if (v >= 114) f.writeDouble(12.0);
  if (v >= 603) f.writeDouble(0.5);
  if (v >= 1200) {
    // Only the count is written, without entries, so it fits a complete record at 0; a negative
    // count serves to make the reading fail.
    f.writeInt32(r.barCount);
  } else if (v >= 112) {
    f.writeBoolean(0);
    for (int n : {3, 4, 5}) f.writeInt32(n);
    if (v >= 600) f.writeBoolean(1);
  }
  if (v >= 900) f.writeBoolean(1);
  if (v >= 1100) {
    f.writeInt32(0);
    // DXF records of 1000 to 1099 have no stages at all, while DWG records of those versions still
    // do.
    f.writeString(L"");
  } else if (v >= 300 && (!dxf || v <= 999)) {
    f.writeInt16(static_cast<Adesk::Int16>(r.stages.size()));
    for (const wchar_t* name : r.stages) f.writeString(name);
    // The current stage follows by name; with no stages an empty text keeps the field in place.
    f.writeString(r.stages.empty() ? L"" : r.stages.back());
  }
  if (v >= 900) f.writeString(L"Caption");
  if (v >= 400) {
    f.writePoint2d(AcGePoint2d(8.0, 9.0));
    writeSwitch(f, 1);
    f.writeString(L"L");
  }
  if (v >= 402) {
    for (int i = 0; i < 2; ++i) f.writeInt16(1);
    f.writeDouble(400.0);
    for (int i = 0; i < 2; ++i) f.writeInt16(1);
    f.writeDouble(2.0);
    f.writeInt16(1);
    writeSwitch(f, 0);
    f.writeInt16(1);
    // A later addition in the middle of the lap-length block, so from 709 on the fields after it
    // move back by two.
    if (v >= 709) {
      f.writeBoolean(1);
      f.writeDouble(3.0);
    }
    const char reserve = 0;
    // The chunk structure takes a pointer to non-const data, hence the cast.
    f.writeBChunk(ads_binary{1, const_cast<char*>(&reserve)});
    f.writeInt16(1);
  }
  // The versions in this run are not in ascending order because the position in the record counts,
  // not the age of the field. Sorting the lines would change the format.
  if (v >= 501) writeSwitch(f, 1);
  if (v >= 804) writeSwitch(f, 1);
  if (v >= 700) writeSwitch(f, 1);
  if (v >= 600) writeSwitch(f, 1);
  if (v >= 601) writeSwitch(f, 1);
  if (v >= 800) writeSwitch(f, 1);
  if (v >= 600) {
    f.writeInt16(1);
    f.writeDouble(10.0);
    f.writeDouble(12.0);
    f.writeString(L"#10");
    // The count has to agree with the one text that follows.
    writeTextCount(f, 1);
    f.writeString(L"text");
  }
  if (v >= 700) {
    f.writeInt16(1);
    f.writeBoolean(1);
  }
  if (v >= 900) f.writeBoolean(1);
  if (v >= 700) f.writeDouble(6.0);
  if (v >= 1004) f.writeString(L"T");
  if (v >= 705) f.writeBoolean(r.veUseNr);
  if (v >= 706) f.writeBoolean(1);
  // Versions 707 to 806 hold a flag and a number here whose value 99.0 must not turn up in the
  // parameters; from 807 on a single number takes their place.
  if (v >= 707 && v <= 806) {
    f.writeBoolean(1);
    f.writeDouble(99.0);
  }
  if (v >= 807) f.writeDouble(30.0);
  if (v >= 704) f.writeBoolean(1);
  if (v >= 711) {
    f.writeBoolean(1);
    f.writeBoolean(1);
  }
  if (v >= 712) f.writeBoolean(1);
  if (v >= 900) {
    for (int i = 0; i < 3; ++i) f.writeBoolean(0);
  }
  if (v >= 903) f.writeBoolean(1);
  // A DXF record has this flag from 900 on, a DWG record only from 1000 on, so at 950 the two
  // differ by one field.
  if (v >= (dxf ? 900 : 1000)) f.writeBoolean(1);
  if (v >= 1005) f.writeBool(true);
  if (v >= 1100) {
    f.writeBoolean(0);
    f.writeDouble(0.03);
    f.writeBool(false);
    f.writeString(L"=");
  }
  if (v >= 1106) f.writeInt16(1);
  if (v >= 1200) f.writeBool(true);
  KRV_CRcParam::ExtRecord ext;
  ext.hookLenInCM = r.hookLenInCM;
  ext.display152 = r.display152;
  std::vector<char> bytes(sizeof ext);
  std::memcpy(bytes.data(), &ext, sizeof ext);
  // A length of 80, for instance, stores only the first 80 bytes of the copy.
  f.writeBChunk(ads_binary{static_cast<short>(r.chunkLength), bytes.data()});
  f.writeInt32(r.marker);
}
