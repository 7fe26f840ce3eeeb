#pragma once
// The spring, constraint, link, line-end and bedding symbol: the parameter
// record a caller builds on its stack and the routine that draws it into a
// drawing sink. The layout is binding: a record of an older version is read
// as a prefix of the current one.
//
// These routines are compiled into every module that uses them (target
// quilmar_symbols), so each module keeps its own copy; none exports them.
#include "KrvBaseDraw.h"

#include <cstdint>

struct tagFeder {
  enum : std::int32_t { kVersion = 8 };

  enum tagType : std::int32_t {
    T_SPRING = 0,           // coil at position along direction
    T_SPRING_2PT = 1,       // coil from position to endPoint
    T_ROT_SPRING = 2,       // spiral around position, perpendicular to direction
    T_ROT_SPRING_2PT = 3,   // spiral from endPoint winding into position
    T_CONSTRAINT = 4,       // three rings at position
    T_COUPLING = 5,         // chain of rings from position to endPoint
    T_LINK = 6,             // link line in line type 2
    T_AXIS_SPRINGS = 7,     // a coil or a spiral per axis
    T_LINE_ENDS = 8,        // end-condition symbols at both ends of a line
    T_BEDDING = 9           // coils, stars or spirals repeated along a line
  };

  // flags
  enum : std::uint32_t {
    F_END_AXES = 0x8,             // type 8: the end symbol uses endAxes
    F_SECOND_COIL = 0x80,         // type 9: second value as a coil along secondDirection
    F_FILLED = 0x10000,           // read by no type
    F_QUIET = 0x20000,            // no attribute calls on the sink
    F_OFFSET = 0x80000            // types 1 and 3: the spring beside the line
  };
  // options
  enum : std::uint32_t { O_LOCAL_AXES = 0x4, O_EXTENT = 0x10000 };

  // All zero, then version 8, reserved4 -1, colour 2.
  tagFeder();

  std::int32_t version;
  std::int32_t type;
  std::uint32_t flags;
  std::uint32_t options;
  KRV_Point3d position;
  KRV_Point3d endPoint;
  KRV_Point3d direction;
  float length;
  float coilDiameter;
  KRV_Point3d localAxes[3];
  KRV_Point3d extentMin;  // output
  KRV_Point3d extentMax;  // output
  // since version 2
  KRV_Point3d axes[3];
  float axisValues[3];
  float axisValues2[3];
  float axisRotationValues[3];
  std::int32_t packedEndCodes;  // layouts before 6: start code bits 0-6, end code bits 7-13
  std::int32_t symbolCount;
  float spacing;
  float beddingValue;
  float beddingValue2;
  float beddingRotationValue;
  KRV_Point3d secondDirection;
  KRV_Point3d startSymbolPoint;  // output
  KRV_Point3d endSymbolPoint;    // output
  // since version 3
  KRV_Point3d endAxes[3];
  // since version 4, 5: carried for the caller
  std::int32_t reserved4;
  std::int32_t reserved5;
  // since version 6
  std::int32_t startCode;
  std::int32_t endCode;
  // since version 7
  KRV_Point3d offsetDirection;
  float offsetLength;
  // since version 8
  std::int32_t colour;
};

// Coordinates of magnitude below 1.1920929e-05 become 0: position, endPoint,
// direction, the local axes when valid, axes, secondDirection, endAxes.
void krvg_normalizeFeder(tagFeder* record);
// 0 when drawn, -1 for a type outside 0..9. A current record is normalised
// in place; an older one is drawn through a current copy whose output fields
// come back. In extent mode the box of the symbol lands in extentMin/Max.
int krvg_drawFeder(tagFeder* record, CKrvBaseDraw* sink);
