#pragma once
// The input records of the parametric construction macros (walls, stairs,
// shafts, columns): plain structures with their defaults, one aggregate per
// macro type. The system keeps, copies and files them; it reads no field.
// Fields without a default of their own start at 0 or false, so that a
// record never holds indeterminate values.
#include "win/cstring.h"

#include <array>
#include <vector>

namespace KRV_Cadinp {

// General data of a macro.
struct ciGeneral {
  bool flag = false;
  CString text1;
  CString text2;
  CString text3;
  int number = 1;
};

// Geometry of a wall.
struct ciGEO {
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
};

// Two switches and six values; the object files its members itself.
struct ciValueSet {
  bool flag1 = false;
  bool flag2 = false;
  std::array<double, 6> values{};
};

// A reinforcement record. `number`, `value7` and `value8` are not part of
// its own record.
struct ciReinf {
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
  int number = -1;
  double value4 = 0.0;
  double value5 = 0.0;
  double value6 = 0.0;
  bool flag1 = false;
  bool flag2 = false;
  CString text;
  double value7 = 0.0;
  double value8 = 0.0;
};

// Geometry of a stair.
struct ciStairGeo {
  int number = 0;
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
  double value4 = 0.0;
  double value5 = 0.0;
  double value6 = 0.0;
  double value7 = 0.0;
  double value8 = 0.0;
  double value9 = 0.0;
};

// Connection data of a stair.
struct ciStairConnec {
  bool flag = false;
  double value1 = 0.0;
  double value2 = 0.0;
  int number1 = 0;
  int number2 = 0;
  double value3 = 0.0;
  double value4 = 0.0;
};

// Geometry of a column.
struct ciColumnGeo {
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
  double value4 = 0.0;
  double value5 = 0.0;
  int number1 = 0;
  int number2 = 0;
};

// Geometry of a shaft.
struct ciShaftGeo {
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
  double value4 = 0.0;
  double value5 = 0.0;
  double value6 = 0.0;
  bool flag = false;
};

// Pump geometry of a shaft.
struct ciShaftGeoPump {
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
  double value4 = 0.0;
  double value5 = 0.0;
  double value6 = 0.0;
  double value7 = 0.0;
  bool flag = false;
};

// A hook record.
struct ciHook {
  int number = 0;
  double value = 0.0;
};

// Records of the wall lists.
struct ciWAB {
  int number1 = 0;
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
  int number2 = 0;
};

struct ciWAUS {
  int number = 0;
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
  double value4 = 0.0;
  double value5 = 0.0;
  bool flag1 = false;
  bool flag2 = false;
};

struct ciWDI {
  double value1 = 0.0;
  double value2 = 0.0;
  int number = 0;
};

struct ciWHOE {
  int number = 0;
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
  bool flag = false;
};

// The input of a wall macro (macro type 0).
struct ciWall {
  int version = 0;
  ciGEO geo;
  std::vector<ciWDI> wdi;
  std::vector<ciWAB> wab;
  std::vector<ciWHOE> whoe;
  std::vector<ciWAUS> waus;
  std::array<ciReinf, 4> reinf;
  ciGeneral general;
  ciValueSet values;
  int number = 0;
  double value = 0.0;
};

// The input of a stair macro (macro type 1).
struct ciStair {
  int version = 0;
  ciGeneral general;
  ciStairGeo geo;
  ciStairConnec connec;
  ciValueSet values;
  std::array<ciReinf, 6> reinf;
};

// The input of a shaft macro (macro type 2).
struct ciShaft {
  int version = 0;
  ciGeneral general;
  ciValueSet values;
  ciShaftGeo geo;
  ciShaftGeoPump pump;
  std::array<ciReinf, 7> reinf;
};

// The input of a column macro (macro type 3).
struct ciColumn {
  int version = 0;
  ciGeneral general;
  ciValueSet values;
  ciColumnGeo geo;
  ciReinf reinf;
};

}  // namespace KRV_Cadinp
