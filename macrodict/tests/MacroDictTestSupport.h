#pragma once
// What the macro dictionary tests share: reach to the object's record
// filers, comparison of the input records, aggregates filled with values of
// their own, and filing an object through a memory filer.
#include "KRV_CMacroDictObj.h"

#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

// The object's private record filers, for the tests.
struct KRV_CMacroDictObjRecords {
  using Obj = KRV_CMacroDictObj;
#define KRV_MD_FORWARD(name) \
  template <class... Args>   \
  static Acad::ErrorStatus name(Args&&... args) { return Obj::name(std::forward<Args>(args)...); }
  KRV_MD_FORWARD(dwgInFieldsGeneral)
  KRV_MD_FORWARD(dwgOutFieldsGeneral)
  KRV_MD_FORWARD(dwgInFieldsGeoStair)
  KRV_MD_FORWARD(dwgOutFieldsGeoStair)
  KRV_MD_FORWARD(dwgInFieldsReinf)
  KRV_MD_FORWARD(dwgOutFieldsReinf)
  KRV_MD_FORWARD(dwgInFieldsHook)
  KRV_MD_FORWARD(dwgOutFieldsHook)
  KRV_MD_FORWARD(dwgInFieldsWab)
  KRV_MD_FORWARD(dwgOutFieldsWab)
  KRV_MD_FORWARD(dwgInFieldsWdi)
  KRV_MD_FORWARD(dwgOutFieldsGeo)
  KRV_MD_FORWARD(dwgOutFieldsWaus)
  KRV_MD_FORWARD(dwgOutFieldsWhoe)
  KRV_MD_FORWARD(dwgOutFieldsWdi)
#undef KRV_MD_FORWARD
  // The part of the object's macro type, without base part, version and type.
  static void writePart(const Obj& obj, AcDbDwgFiler* filer)
  {
    switch (obj.m_macroType) {
    case Obj::kWall: obj.writeWall(filer); break;
    case Obj::kStair: obj.writeStair(filer); break;
    case Obj::kShaft: obj.writeShaft(filer); break;
    case Obj::kColumn: obj.writeColumn(filer); break;
    default: break;
    }
  }
};

namespace KRV_Cadinp {
// Field by field, every member.
#define KRV_MD_EQUAL(Type, ...)                                           \
  inline auto tied(const Type& r) { return std::tie(__VA_ARGS__); }       \
  inline bool operator==(const Type& a, const Type& b) { return tied(a) == tied(b); }
KRV_MD_EQUAL(ciGeneral, r.flag, r.text1, r.text2, r.text3, r.number)
KRV_MD_EQUAL(ciGEO, r.value1, r.value2, r.value3)
KRV_MD_EQUAL(ciValueSet, r.flag1, r.flag2, r.values)
KRV_MD_EQUAL(ciReinf, r.value1, r.value2, r.value3, r.number, r.value4, r.value5, r.value6, r.flag1, r.flag2, r.text,
             r.value7, r.value8)
KRV_MD_EQUAL(ciStairGeo, r.number, r.value1, r.value2, r.value3, r.value4, r.value5, r.value6, r.value7, r.value8,
             r.value9)
KRV_MD_EQUAL(ciStairConnec, r.flag, r.value1, r.value2, r.number1, r.number2, r.value3, r.value4)
KRV_MD_EQUAL(ciColumnGeo, r.value1, r.value2, r.value3, r.value4, r.value5, r.number1, r.number2)
KRV_MD_EQUAL(ciShaftGeo, r.value1, r.value2, r.value3, r.value4, r.value5, r.value6, r.flag)
KRV_MD_EQUAL(ciShaftGeoPump, r.value1, r.value2, r.value3, r.value4, r.value5, r.value6, r.value7, r.flag)
KRV_MD_EQUAL(ciHook, r.number, r.value)
KRV_MD_EQUAL(ciWAB, r.number1, r.value1, r.value2, r.value3, r.number2)
KRV_MD_EQUAL(ciWAUS, r.number, r.value1, r.value2, r.value3, r.value4, r.value5, r.flag1, r.flag2)
KRV_MD_EQUAL(ciWDI, r.value1, r.value2, r.number)
KRV_MD_EQUAL(ciWHOE, r.number, r.value1, r.value2, r.value3, r.flag)
KRV_MD_EQUAL(ciWall, r.version, r.geo, r.wdi, r.wab, r.whoe, r.waus, r.reinf, r.general, r.values, r.number, r.value)
KRV_MD_EQUAL(ciStair, r.version, r.general, r.geo, r.connec, r.values, r.reinf)
KRV_MD_EQUAL(ciShaft, r.version, r.general, r.values, r.geo, r.pump, r.reinf)
KRV_MD_EQUAL(ciColumn, r.version, r.general, r.values, r.geo, r.reinf)
#undef KRV_MD_EQUAL
}  // namespace KRV_Cadinp

namespace macrodict_test {

// Values that differ from each other and from the defaults, from a seed.
struct Seq {
  double next = 1.0;
  double d() { return next += 0.25; }
  int n() { return static_cast<int>(next += 1.0) % 30000; }
  bool b() { return static_cast<int>(next += 1.0) % 2 == 0; }
  CString t() { CString s; s.Format(L"t%g", next += 1.0); return s; }
};

// A reinforcement record with the members its own record files; with
// `extras` also the two values a column files after it.
inline KRV_Cadinp::ciReinf reinf(Seq& s, bool extras = false)
{
  KRV_Cadinp::ciReinf r;
  r.value1 = s.d(); r.value2 = s.d(); r.value3 = s.d(); r.value4 = s.d(); r.value5 = s.d(); r.value6 = s.d();
  r.flag1 = true; r.flag2 = s.b(); r.text = s.t();
  if (extras) { r.value7 = s.d(); r.value8 = s.d(); }
  return r;
}

inline KRV_Cadinp::ciGeneral general(Seq& s) { return {true, s.t(), s.t(), L"", -s.n()}; }
inline KRV_Cadinp::ciValueSet values(Seq& s) { return {true, true, {s.d(), s.d(), s.d(), s.d(), s.d(), s.d()}}; }

// Each aggregate with every member that its record files set (version and
// members outside the record at their defaults).
inline KRV_Cadinp::ciWall wall(Seq s)
{
  KRV_Cadinp::ciWall w;
  w.geo = {s.d(), s.d(), s.d()};
  w.wab = {{s.n(), s.d(), s.d(), s.d(), 65535}, {s.n(), s.d(), s.d(), s.d(), s.n()}};
  w.waus = {{s.n(), s.d(), s.d(), s.d(), s.d(), s.d(), true, false}};
  w.wdi = {{s.d(), s.d(), -7}, {s.d(), s.d(), s.n()}, {s.d(), s.d(), 32767}};
  w.whoe = {{s.n(), s.d(), s.d(), s.d(), true}};
  for (int i = 0; i < 3; ++i) w.reinf[i] = reinf(s);
  w.general = general(s);
  w.values = values(s);
  w.value = s.d();
  w.number = 65535;
  return w;
}

inline KRV_Cadinp::ciStair stair(Seq s)
{
  KRV_Cadinp::ciStair st;
  st.general = general(s);
  st.values = values(s);
  st.geo = {s.n(), s.d(), s.d(), s.d(), s.d(), s.d(), s.d(), s.d(), s.d(), s.d()};
  st.connec = {true, s.d(), s.d(), s.n(), 65535, s.d(), s.d()};
  for (auto& r : st.reinf) r = reinf(s);
  return st;
}

inline KRV_Cadinp::ciShaft shaft(Seq s)
{
  KRV_Cadinp::ciShaft sh;
  sh.general = general(s);
  sh.values = values(s);
  sh.geo = {s.d(), s.d(), s.d(), s.d(), s.d(), s.d(), true};
  sh.pump = {s.d(), s.d(), s.d(), s.d(), s.d(), s.d(), s.d(), true};
  for (int i = 0; i < 4; ++i) sh.reinf[i] = reinf(s);
  return sh;
}

// The column files only flag1 and the first value of its value set.
inline KRV_Cadinp::ciColumn column(Seq s)
{
  KRV_Cadinp::ciColumn c;
  c.general = general(s);
  c.values.flag1 = true;
  c.values.values[0] = s.d();
  c.geo = {s.d(), s.d(), s.d(), s.d(), s.d(), -s.n(), s.n()};
  c.reinf = reinf(s, true);
  return c;
}

// An object whose four aggregates all hold data, of every member.
inline void fillAll(KRV_CMacroDictObj& obj, double seed)
{
  Seq s{seed};
  obj.m_wall = wall(s);
  obj.m_wall.reinf[3] = reinf(s, true);
  obj.m_wall.version = 9;
  obj.m_stair = stair(s);
  obj.m_stair.values.values[5] = -1.0;
  obj.m_shaft = shaft(s);
  for (int i = 4; i < 7; ++i) obj.m_shaft.reinf[i] = reinf(s, true);
  obj.m_column = column(s);
  obj.m_column.values = values(s);
  obj.m_column.reinf.number = 12;
}

// Writes the object's DWG record and rewinds to read it.
inline void writeTo(plat::MemoryDwgFiler& filer, const KRV_CMacroDictObj& obj)
{
  ASSERT_EQ(obj.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
}

}  // namespace macrodict_test
