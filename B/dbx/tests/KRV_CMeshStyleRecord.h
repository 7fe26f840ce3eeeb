#pragma once
// Mesh style records as each version of the module filed them, written to
// a DWG or a DXF filer.
#include "KRV_CMeshStyle.h"
#include "krvrxuti_dbx.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "win/cstring.h"

#include <cstring>

namespace meshstylerecord {

// Writes the items of a record to a DWG or a DXF filer.
struct Writer {
  AcDbDwgFiler* dwg = nullptr;
  AcDbDxfFiler* dxf = nullptr;

  void i16(int v, AcDb::DxfCode code = AcDb::kDxfInt16)
  {
    dwg ? dwg->writeInt16(static_cast<Adesk::Int16>(v)) : dxf->writeInt16(code, static_cast<Adesk::Int16>(v));
  }
  void i32(Adesk::Int32 v) { dwg ? dwg->writeInt32(v) : dxf->writeInt32(AcDb::kDxfInt32, v); }
  void text(const CString& v) { dwg ? dwg->writeString(v.GetString()) : dxf->writeString(AcDb::kDxfText, v.GetString()); }
  void real(double v) { dwg ? dwg->writeDouble(v) : dxf->writeDouble(AcDb::kDxfReal, v); }
  void flag(int v) { dwg ? dwg->writeBoolean(v) : dxf->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(v)); }
  void boolFlag(int v) { dwg ? dwg->writeBoolean(v) : dxf->writeBoolean(AcDb::kDxfBool, v); }
  void vector(const AcGeVector3d& v) { dwg ? dwg->writeVector3d(v) : dxf->writeVector3d(AcDb::kDxfNormalX, v); }
  void chunk(const KRV_CMSBinaryData& data)
  {
    KRV_CMSBinaryData copy = data;
    KRV_CBinaryChunk<KRV_CMSBinaryData> c(&copy);
    dwg ? c.dwgOutFields(dwg) : c.dxfOutFields(dxf);
  }
};

inline CString numbered(const wchar_t* prefix, int i)
{
  CString text;
  text.Format(L"%s%d", prefix, i);
  return text;
}

// A record of version v as that version's module wrote it: line i named
// "Li" with colour i + 1 and scale 0.01 (i + 1), text i named "Ti" with
// height i + 1 and colour 100 + i.
inline void writeRecord(Writer w, long v)
{
  w.i32(v);
  if (v < 22 || v > 1200) return;
  w.i32(12345663);
  w.text(L"LAYER");
  if (!w.dwg || v >= 26) w.real(0.25);
  for (int i = 0; i < 25; ++i) {
    const bool derived = (v < 600 && (i == 4 || i == 5)) ||
                         (v < 700 && (i == 24 || i == 6 || i == 7 || i == 12 || i == 20)) || (v < 711 && i == 21);
    if (derived) continue;
    w.text(numbered(L"L", i));
    w.i16(i + 1, AcDb::kDxfInt16);
    w.real(0.01 * (i + 1));
    if (v >= 200) w.i16(13);
  }
  for (int i = 0; i < 35; ++i) {
    const bool derived = (v < 30 && i == 21) || (v < 600 && i == 7) || (v < 700 && (i == 28 || i == 29));
    if (derived) continue;
    w.text(numbered(L"T", i));
    w.real(i + 1.0);
    w.i16(100 + i);
    w.real(0.5);
    if (v >= 401) w.i16(18);
  }
  w.i16(4);  // frame form
  if (!w.dwg) w.flag(1);  // axis
  if (v < 200) w.dwg ? w.i16(77) : w.flag(77);
  if (v >= 31) w.flag(1);
  if (v >= 801) w.flag(1);
  if (v >= 900) w.boolFlag(1);
  if (v >= 115 && v <= 599) w.flag(1);
  if (w.dwg) w.flag(1);  // axis
  w.flag(1);  // actual
  if (v >= 700) w.i16(3);
  if (v >= 300) {
    w.i16(2);
    for (int i = 0; i < 2; ++i) {
      w.flag(1);
      for (int j = 0; j < (v >= 400 ? 5 : 4); ++j) w.vector(AcGeVector3d(i, j, 1));
      w.real(7.0 + i);
    }
  }
  if (v >= 700) {
    w.real(0.3);
    w.real(0.06);
    w.i16(2);
    w.text(L"d");
  }
  if (v >= 708)
    for (const wchar_t* t : {L"OV", L"DI", L"AL", L"AC"}) w.text(t);
  if (v >= 803)
    for (const wchar_t* t : {L"-S", L"-ST", L"BEND"}) w.text(t);
  if (v >= 900) w.text(L"SOC");
  if (v >= 800) w.text(L"DIM=");
  if (v >= 100) {
    KRV_CMSBinaryData data{};
    data.m_LapPrecision = 0;
    std::memcpy(data.m_Text4DimA, "OLD=", 5);
    w.chunk(data);
  }
  w.i32(12345663);
  w.i32(4711);
}

}  // namespace meshstylerecord
