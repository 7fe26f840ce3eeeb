#pragma once
// A working drawing for the style tests, and records of older style
// versions laid out as those versions filed them.
#include "KRV_CRcStyle.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

class RcStyleDbTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    KRV_CRcStyle::rxInit();
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
    plat::messageSink().clear();
  }

  AcDbDatabase* db = nullptr;
};

// Enters a new style dictionary in db's named-object dictionary and style
// in it under name; the style is closed (or deleted when it could not be
// entered). eOk when both were entered.
inline Acad::ErrorStatus addStyleDictionary(AcDbDatabase* db, const wchar_t* name, KRV_CRcStyle* style)
{
  AcDbDictionary* nod = nullptr;
  Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
  if (es != Acad::eOk) {
    delete style;
    return es;
  }
  auto* dict = new AcDbDictionary();
  AcDbObjectId id;
  es = nod->setAt(kKrvRcStyleDict, dict, id);
  if (es != Acad::eOk) delete dict;
  nod->close();
  if (es != Acad::eOk) {
    delete style;
    return es;
  }
  es = dict->setAt(name, style, id);
  if (es == Acad::eOk)
    style->close();
  else
    delete style;
  dict->close();
  return es;
}

// One stored item of an old record: a line entry (index, or -1 for the
// old S2 line), a text entry (index, or -1 for a dropped one).
struct OldLayout {
  std::vector<int> lines;
  std::vector<int> texts;
};

// Lists "a-b" ranges into indices.
inline std::vector<int> indices(std::initializer_list<std::pair<int, int>> ranges)
{
  std::vector<int> out;
  for (const auto& r : ranges)
    for (int i = r.first; i <= r.second; ++i) out.push_back(i);
  return out;
}

// The stored line and text entries by version range.
inline OldLayout layoutOf(int v)
{
  const int x = -1;
  if (v >= 1200) return {indices({{0, 30}}), indices({{0, 27}})};
  if (v >= 900) return {indices({{0, 29}}), indices({{0, 25}})};
  std::vector<int> oldTexts = {0, x, 1, x, 2, 3, 4, 5, x};
  const int lastMid = v >= 400 ? 17 : (v >= 114 ? 13 : 11);
  for (int i = 6; i <= lastMid; ++i) oldTexts.push_back(i);
  if (v < 400) oldTexts.insert(oldTexts.end(), {16, 17});
  oldTexts.push_back(x);
  for (int i = 18; i <= 24; ++i) oldTexts.push_back(i);
  if (v >= 711) return {indices({{0, 28}}), oldTexts};
  if (v >= 704) return {indices({{0, 9}, {11, 28}}), oldTexts};
  if (v >= 400) return {indices({{0, 0}, {2, 2}, {4, 9}, {11, 11}, {13, 28}}), oldTexts};
  const int lastAdd = v >= 104 ? 9 : 8;
  return {indices({{0, 0}, {2, 2}, {4, lastAdd}, {11, 11}, {13, 14}, {-1, -1}, {15, 22}, {24, 28}}), oldTexts};
}

// The values an old record carries; every row gets a value of its own.
struct OldValues {
  int always = 0;
  double minDiameter = 0.8;
  int arrangements = 5;
  double radiusOldS2 = 5.0;
  int zeroHeightText = -1;  // a text entry stored with height 0
  std::vector<unsigned char> ext;  // the stored extension chunk
};

// The DXF groups of the record's rows, written through the calls of a DWG filer.
class DxfRows {
public:
  explicit DxfRows(AcDbDxfFiler& f) : m_f(f) { m_f.writeString(AcDb::kDxfSubclass, L"KRV_CRcStyle"); }
  void writeInt32(Adesk::Int32 v) { m_f.writeInt32(AcDb::kDxfInt32, v); }
  void writeUInt32(Adesk::UInt32 v) { m_f.writeUInt32(AcDb::kDxfInt32, v); }
  void writeInt16(Adesk::Int16 v) { m_f.writeInt16(AcDb::kDxfInt16, v); }
  void writeBoolean(Adesk::Boolean v) { m_f.writeBoolean(AcDb::kDxfInt16, v); }
  // The switches the writer files under the DXF code of Booleans.
  void writeBoolFlag(Adesk::Boolean v) { m_f.writeBoolean(AcDb::kDxfBool, v); }
  void writeString(const ACHAR* v) { m_f.writeString(AcDb::kDxfText, v); }
  void writeDouble(double v) { m_f.writeDouble(AcDb::kDxfReal, v); }
  void writeVector3d(const AcGeVector3d& v) { m_f.writeVector3d(AcDb::kDxfNormalX, v); }
  void writeBChunk(const ads_binary& v) { m_f.writeBChunk(AcDb::kDxfBinaryChunk, v); }

private:
  AcDbDxfFiler& m_f;
};

template <class F>
constexpr bool markerAfterVersion(const F&)
{
  return true;
}
inline constexpr bool markerAfterVersion(const DxfRows&) { return false; }

template <class F>
void writeBoolFlag(F& f, Adesk::Boolean v)
{
  f.writeBoolean(v);
}
inline void writeBoolFlag(DxfRows& f, Adesk::Boolean v) { f.writeBoolFlag(v); }

// Writes an old record of version v after the object part, row by row as
// that version filed it.
template <class F>
void writeOldRecord(F& f, int v, const OldValues& values)
{
  f.writeInt32(v);
  if (markerAfterVersion(f)) f.writeInt32(static_cast<Adesk::Int32>(0x92f68ff4u));
  f.writeString(L"LAYER");
  f.writeInt16(1);
  f.writeInt16(2);
  f.writeInt16(3);
  f.writeString(L"COPY");
  f.writeString(L"DIST");
  f.writeBoolean(1);
  const OldLayout layout = layoutOf(v);
  for (int i : layout.lines) {
    f.writeString(i < 0 ? std::wstring(L"S2").c_str() : (L"L" + std::to_wstring(i)).c_str());
    f.writeInt16(static_cast<Adesk::Int16>(i < 0 ? 99 : 10 + i));
    f.writeDouble(i < 0 ? 9.5 : i + 0.5);
    if (v >= 200) f.writeInt16(static_cast<Adesk::Int16>(i < 0 ? 99 : i));
  }
  for (int i : layout.texts) {
    f.writeString(i < 0 ? std::wstring(L"X").c_str() : (L"T" + std::to_wstring(i)).c_str());
    f.writeDouble(i < 0 ? 77.0 : (i == values.zeroHeightText ? 0.0 : i + 1.0));
    f.writeInt16(static_cast<Adesk::Int16>(i < 0 ? 77 : 40 + i));
    f.writeDouble(i < 0 ? 77.0 : i + 0.25);
    if (v >= 401) f.writeInt16(static_cast<Adesk::Int16>(i < 0 ? 77 : i));
  }
  f.writeInt16(4);                     // FrameForm
  f.writeBoolean(1);                   // AdjSize
  if (v >= 1000) writeBoolFlag(f, 1);  // MinPosSize
  if (v >= 115) f.writeBoolean(1);     // MultiAtNum, dropped below 600
  f.writeBoolean(1);                   // IsActual
  f.writeBoolean(values.always);       // Always
  if (values.always == 0) f.writeDouble(50.0);
  if (v >= 600) f.writeBoolean(1);     // SumDemerge
  if (v >= 1000) f.writeBoolean(0);    // SimpleReal
  if (v >= 900)
    writeBoolFlag(f, 1);  // WipeOut4Text
  else if (v <= 108)
    f.writeBoolean(1);  // dropped
  f.writeDouble(values.minDiameter);
  if (v < 400) f.writeDouble(values.radiusOldS2);
  if (v >= 101) f.writeString(L"VE1");
  f.writeString(L"LFD1");
  f.writeString(L"LAP1");
  if (v >= 114) {
    f.writeString(L"WIND1");
    f.writeString(L"PITCH1");
  }
  if (v >= 115) f.writeString(L"E3");
  if (v >= 117) f.writeUInt32(7);
  if (v >= 900) f.writeUInt32(8);
  if (v >= 117) f.writeString(L"POS1");
  if (v >= 700) f.writeString(L"IM1");
  if (v >= 900) {
    f.writeString(L"DELTA1");
    f.writeString(L"R1");
    f.writeString(L"SUM1");
    f.writeString(L"PRE1");
    f.writeInt16(1);
  }
  if (v >= 201) {
    f.writeString(L"DS1");
    f.writeInt16(static_cast<Adesk::Int16>(values.arrangements));
    for (int a = 0; a < values.arrangements; ++a) {
      f.writeBoolean(1);
      for (int k = 0; k < (v >= 400 ? 5 : 4); ++k) f.writeVector3d(AcGeVector3d(a, k, 1));
    }
  }
  if (v >= 400) {
    f.writeDouble(0.3);
    f.writeDouble(0.07);
  }
  if (v >= 700) {
    f.writeString(L"AD");
    f.writeString(L"BL");
    f.writeString(L"AL");
    f.writeBoolean(0);
  }
  if (v >= 800) f.writeString(L"DIAM");
  if (v >= 900) f.writeString(L"SOC");
  if (v >= 1101) {
    f.writeString(L"PART");
    f.writeInt16(1);
  }
  ads_binary chunk{static_cast<short>(values.ext.size()),
                   reinterpret_cast<char*>(const_cast<unsigned char*>(values.ext.data()))};
  f.writeBChunk(chunk);
  f.writeInt32(static_cast<Adesk::Int32>(0x92f68ff4u));
}

// The bytes of an extension record.
inline std::vector<unsigned char> extBytes(const KRV_CRcStyle::ExtRecord& ext)
{
  std::vector<unsigned char> bytes(sizeof ext);
  std::memcpy(bytes.data(), &ext, sizeof ext);
  return bytes;
}

inline KRV_CRcStyle::ExtRecord defaultExt()
{
  KRV_CRcStyle::ExtRecord ext{0.5, 0, {}, 0, 0, 0, 0};
  return ext;
}
