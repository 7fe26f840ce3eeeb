/*
 * Builds barmark records in the field layout of a chosen version, so that a reader can be tried on
 * old and new layouts. A Record carries the values and the version number; writeFields alone fixes
 * the order of the fields and compares the version to leave out, add or replace some. DwgOut and
 * DxfOut offer the same set of calls and turn each item into a binary item or a DXF group.
 * readInto joins the parts for the binary case and hands the result to the barmark's own reader.
 */
#pragma once
// Barmark records as files of each version hold them, written item by item
// through a DWG filer or as DXF groups.
#include "KRV_CBarEndDef.h"
#include "KRV_CBarMark.h"
#include "KRV_CHookValues.h"
#include "KRV_CSpiralData.h"

#include "db/dbid.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <string>
#include <vector>

namespace barmarkrecord {

// A barmark record as a file of some version holds it.
struct Record {
  // Written as the first field and compared in each version branch of writeFields. A barmark's own
  // output carries 1200, and its reader refuses 1201.
  long v = 1200;
  std::vector<AcDbObjectId> views;
  std::wstring label = L"7";
  std::wstring addText = L"a";
  double diameter = 16.0;
  Adesk::Int32 shape = 0;
  KRV_CHookValues hooks;  // records 111 to 1199
  AcDbObjectId table;
  std::wstring material = L"B500B";
  std::wstring shapeText = L"B2";  // records before 700
  std::wstring comment = L"c";
  Adesk::Int32 display = 1;
  Adesk::Int32 show = 0;
  Adesk::Int16 addNumber = 3;
  double bendAngle = 0.7;
  double oldAngles[6] = {1.1, 1.2, 1.3, 1.4, 1.5, 1.6};  // records before 107
  double ve = 2.5;
  double veLap = 0.4;
  double cprm = 0.1;
  double radius = 0.05;
  double radiusHook = 0.07;
  bool spiral = false;
  std::wstring stage = L"Wall";
  std::wstring smType = L"Q188";
  std::wstring smText = L"t";
  Adesk::Int32 smLong = 1;
  double smLength = 1.5;
  double rotX = 0.25;
  double rotY = 0.5;
  KRV_CBarEndDefAcad ends;  // records from 1102
  // Not tied to a version: a non-empty list is written even below 1102, where the ends themselves
  // would be left out.
  std::vector<std::wstring> endNames;  // when given, filed in place of the ends
  // Filed as its four raw bytes in the machine's byte order, not as an integer item.
  Adesk::Int32 locked = 0x01020304;
};

// Holds the filer by reference, so the filer must outlive it. In binary, flag and boolean produce
// the same item.
struct DwgOut {
  plat::MemoryDwgFiler& f;
  void text(const std::wstring& s) { f.writeString(s.c_str()); }
  void boolean(Adesk::Int32 b) { f.writeBoolean(b); }
  void int16(Adesk::Int16 i) { f.writeInt16(i); }
  void int32(Adesk::Int32 i) { f.writeInt32(i); }
  void flag(Adesk::Int32 b) { boolean(b); }
  void real(double d) { f.writeDouble(d); }
  void vector() { f.writeVector3d(AcGeVector3d(1, 2, 3)); }
  void id(AcDbObjectId i) { f.writeSoftPointerId(i); }
  void chunk(char* bytes, short n) { f.writeBChunk(ads_binary{n, bytes}); }
  void ends(const KRV_CBarEndDefAcad& e) { e.dwgOutFields(&f); }
  void spiral(const KRV_CSpiralData& s) { s.dwgOutFields(&f); }
};

// Here boolean and flag differ: the first becomes a 16-bit integer group, the second a real bool
// group. writeFields must therefore pick the right one although the binary form would hide a
// mix-up.
struct DxfOut {
  plat::MemoryDxfFiler& f;
  void text(const std::wstring& s) { f.writeString(AcDb::kDxfText, s.c_str()); }
  void boolean(Adesk::Int32 b) { f.writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(b)); }
  void flag(Adesk::Int32 b) { f.writeBool(AcDb::kDxfBool, b != 0); }
  void int16(Adesk::Int16 i) { f.writeInt16(AcDb::kDxfInt16, i); }
  void int32(Adesk::Int32 i) { f.writeInt32(AcDb::kDxfInt32, i); }
  void real(double d) { f.writeDouble(AcDb::kDxfReal, d); }
  void vector() { f.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(1, 2, 3)); }
  void id(AcDbObjectId i) { f.writeObjectId(AcDb::kDxfSoftPointerId, i); }
  void chunk(char* bytes, short n) { f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{n, bytes}); }
  void ends(const KRV_CBarEndDefAcad& e) { e.dxfOutFields(&f); }
  void spiral(const KRV_CSpiralData& s) { s.dxfOutFields(&f); }
};

// The fields after the entity data (and, in DXF, the subclass marker).
template <class Out>
void writeFields(Out& out, const Record& r, bool dwg)
{
  char reserved = 0;
  out.int32(static_cast<Adesk::Int32>(r.v));
  if (r.v < 200) out.id(AcDbObjectId::kNull);  // the old parent
  out.int32(0);
  out.int32(0);
  out.int32(static_cast<Adesk::Int32>(r.views.size()));
  for (const AcDbObjectId& id : r.views) out.id(id);
  if (r.v < 200) out.text(L"old");
  out.chunk(&reserved, 1);
  out.int32(48664173);

  out.text(r.label);
  // The additional text drops out for versions 1100 to 1103: 1099 has it, 1100 does not, 1104 has
  // it again.
  if ((r.v >= 500 && r.v <= 1099) || r.v >= 1104) out.text(r.addText);
  // geometry
  out.real(r.diameter);
  // Three layouts: below 111 a vector, or one real in DXF; from 111 to 1199 the hook values; from
  // 1200 nothing, as the bar ends written further down take their place. The hook length at the
  // end joins at 700, so version 699 has five hook fields and version 700 has six.
  if (r.v < 111) {
    if (dwg) out.vector(); else out.real(0.0);
  } else if (r.v < 1200) {
    out.int16(static_cast<Adesk::Int16>(r.hooks.m_HookTypeStart));
    out.boolean(r.hooks.m_HookDirStart);
    out.int16(static_cast<Adesk::Int16>(r.hooks.m_HookTypeEnd));
    out.boolean(r.hooks.m_HookDirEnd);
    out.real(r.hooks.m_HookLengthStart);
    if (r.v >= 700) out.real(r.hooks.m_HookLengthEnd);
  }
  // The shape is 32 bits wide in binary but 16 bits in DXF.
  if (dwg) out.int32(r.shape); else out.int16(static_cast<Adesk::Int16>(r.shape));
  out.chunk(&reserved, 1);
  out.int32(12345663);
  // dimensions: none
  out.int16(0);
  out.int16(0);
  out.chunk(&reserved, 1);
  out.int32(12345663);

  out.id(r.table);
  out.text(r.material);
  if (r.v < 700) out.text(r.shapeText);
  out.text(r.comment);
  if (r.v >= 400) out.boolean(r.display);
  if (r.v >= 700) out.boolean(r.show);
  out.int16(r.addNumber);
  // Below 107 the binary record has two texts and six angles in place of the one bend angle, while
  // the DXF record has nothing at this point.
  if (r.v >= 107) {
    out.real(r.bendAngle);
  } else if (dwg) {
    out.text(L"x");
    out.text(L"y");
    for (double a : r.oldAngles) out.real(a);
  }
  out.real(r.ve);
  out.real(r.veLap);
  if (r.v >= 807) out.real(r.cprm);
  if (r.v >= 105) out.real(r.radius);
  if (r.v >= 901) out.real(r.radiusHook);
  if (r.v >= 114) {
    out.boolean(r.spiral ? 1 : 0);
    // The spiral block follows only a boolean of 1, so a reader must look at that boolean before
    // it reads on.
    if (r.spiral) {
      KRV_CSpiralData data(nullptr);
      data.setDist(0, 0.75);
      data.setPitch(0, 0.125);
      out.spiral(data);
    }
  }
  if (r.v >= 302) out.text(r.stage);
  if (r.v >= 700) {
    out.text(r.smType);
    out.text(r.smText);
    out.flag(r.smLong);
    out.real(r.smLength);
    // The two rotations exist for shape 40 alone; with the default shape 0 they are left out.
    if (r.shape == 40) {
      out.real(r.rotX);
      out.real(r.rotY);
    }
  }
  if (r.v >= 400 && r.v <= 699) out.boolean(1);
  if (r.v >= 1102 && r.endNames.empty()) out.ends(r.ends);
  for (const std::wstring& name : r.endNames) out.text(name);
  Adesk::Int32 locked = r.locked;
  out.chunk(reinterpret_cast<char*>(&locked), 4);
  out.int32(48664173);
}

// Reads r into the barmark as its binary record, behind the barmark's own
// entity part; the reader's status.
inline Acad::ErrorStatus readInto(KRV_CBarMark& mark, const Record& r, AcDbDatabase* db)
{
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  // The qualified call writes just the entity part, without the barmark's own fields, which
  // writeFields then supplies in the wanted version.
  mark.AcDbEntity::dwgOutFields(&f);
  DwgOut out{f};
  writeFields(out, r, true);
  // Writing leaves the filer behind the last item; without the rewind the reader would find
  // nothing to read.
  f.rewind();
  return mark.dwgInFields(&f);
}

}  // namespace barmarkrecord
