#pragma once
// The fixity symbol of a node: the parameter record a caller builds on its
// stack, its initialiser and the routine that draws it into a drawing sink.
// The layout is binding: a record of an older version is read as a prefix
// of the current one. Compiled into every module that uses it, as the
// spring symbol (krvg_feder.h) is.
#include "KrvBaseDraw.h"

#include <cstdint>

struct tagNodeSupport {
  enum : std::int32_t { kVersion = 4 };
  // flags
  enum : std::uint32_t {
    F_POSITIVE_SIDE = 0x1,
    F_NEGATIVE_SIDE = 0x2,
    F_KEEP_GRAVITY_SIGN = 0x80,
    F_IN_PLANE_SYSTEM = 0x100,
    F_PLATE_SYSTEM = 0x200,
    F_FILLED = 0x10000,
    F_QUIET = 0x20000,
    F_REMAP = 0x40000
  };
  // options
  enum : std::uint32_t { O_BOX = 0x1, O_SYSTEM_BOX = 0x2, O_AUX_POINTS = 0x4, O_EXTENT = 0x10000 };

  std::int32_t version;
  std::int32_t kind;
  std::uint32_t flags;
  std::uint32_t options;
  std::uint32_t fixity;
  KRV_Point3d position;
  KRV_Point3d globalAxes[3];
  KRV_Point3d localAxes[3];
  std::int32_t gravityDirection;
  float size;
  KRV_Point3d boxMin;
  KRV_Point3d boxMax;
  KRV_Point3d systemBoxMin;
  KRV_Point3d systemBoxMax;
  KRV_Point3d systemPoint;
  KRV_Point3d auxPoints[4];
  KRV_Point3d extentMin;
  KRV_Point3d extentMax;
  std::int32_t reserved2;
  std::int32_t reserved3;
  std::int32_t colour;
  std::int32_t keepPartialFixity;
  std::int32_t keepRotationFixity;
};

// Initial state in place: all zero, version 4, both axis triples the unit
// axes, reserved2 -1, colour 2, both keep switches 1. Answers the record.
tagNodeSupport* krvg_initNodeSupport(tagNodeSupport* record);
// Coordinates of magnitude below 1.1920929e-05 become 0.
void krvg_normalizeNodeSupport(tagNodeSupport* record);
// 0 when nothing or everything was drawn, -1 for an unknown kind, -3 when a
// symbol axis cannot be resolved. A current record is normalised in place.
int krvg_drawNodeSupport(tagNodeSupport* record, CKrvBaseDraw* sink);
