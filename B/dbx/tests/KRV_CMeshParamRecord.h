#pragma once
// Mesh parameters records as each version of the module filed them,
// written to a DWG or a DXF filer.
#include "KRV_CAllLima.h"
#include "krvrxuti_dbx.h"

#include "db/dbid.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

namespace meshparamrecord {

// Writes the items of a record to a DWG or a DXF filer.
struct Writer {
  AcDbDwgFiler* dwg = nullptr;
  AcDbDxfFiler* dxf = nullptr;

  void i16(Adesk::Int16 v) { dwg ? dwg->writeInt16(v) : dxf->writeInt16(AcDb::kDxfInt16, v); }
  void i32(Adesk::Int32 v) { dwg ? dwg->writeInt32(v) : dxf->writeInt32(AcDb::kDxfInt32, v); }
  void text(const wchar_t* v) { dwg ? dwg->writeString(v) : dxf->writeString(AcDb::kDxfText, v); }
  void real(double v) { dwg ? dwg->writeDouble(v) : dxf->writeDouble(AcDb::kDxfReal, v); }
  void boolean(Adesk::Boolean v) { dwg ? dwg->writeBoolean(v) : dxf->writeBoolean(AcDb::kDxfBool, v); }
  void id(const AcDbObjectId& v)
  {
    dwg ? dwg->writeSoftPointerId(AcDbSoftPointerId(v)) : dxf->writeObjectId(AcDb::kDxfSoftPointerId, v);
  }
  void chunk(double v)
  {
    KRV_CBinaryChunk<double> c(&v);
    dwg ? c.dwgOutFields(dwg) : c.dxfOutFields(dxf);
  }
  void store()
  {
    KRV_CAllLima empty;
    dwg ? empty.dwgOutFields(dwg) : empty.dxfOutFields(dxf);
  }
};

// A record of the given version laid out as that version's module wrote it.
inline void writeRecord(Writer w, long version, const AcDbObjectId& space)
{
  w.i32(version);
  w.i32(12345663);
  if (version < 600) {
    w.i16(1);
  } else {
    w.text(version >= 900 ? L"MY_CODE.INI" : L"krvstli_41.tab");
    if (version >= (w.dwg ? 1103 : 1003)) w.i16(7);
    w.text(L"old.dvb");
    if (version >= 902) w.text(L"fin.ini");
  }
  w.i16(1);
  w.text(L"P");
  w.text(L"7");
  w.text(L"S");
  w.real(1.5);
  w.real(2.5);
  w.real(6.5);
  w.real(7.5);
  if (version >= 700) w.boolean(0);
  if (version >= 800 && version <= 899) w.boolean(0);
  if (version >= 800) w.boolean(1);
  if (version >= 200) w.i16(3);
  if (version >= 700) {
    for (const wchar_t* grade : {L"ST", L"ME", L"CO"}) {
      w.i16(1);
      w.id(space);
      w.text(grade);
    }
  } else if (version >= 400) {
    w.text(L"ST");
    w.text(L"ME");
    w.text(L"CO");
  }
  if (version >= 400) w.real(4.5);
  if (version >= 800) {
    w.real(0.3);
    w.real(0.6);
  }
  if (version >= 600) w.store();
  if (version >= 100) w.chunk(12.0);
  w.i32(12345663);
  w.i32(4711);  // after the record
}

}  // namespace meshparamrecord
