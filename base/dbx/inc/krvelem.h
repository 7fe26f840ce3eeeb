#pragma once
// Records of the geometry element lists that the older geometry code
// exchanges: straight lines, arcs and circles with their common part.
#include "krvglnads.h"

#include "adesk.h"
#include "win/cstring.h"

// Element types.
enum { KRV_EL_LINE = 0, KRV_EL_ARC = 1, KRV_EL_CIRCLE = 2 };

// The common part of a geometry element.
struct ELEM_BASE {
  Adesk::Int32 typ = 0;      // 0 straight line, 1 arc, 2 circle
  Adesk::Int64 user1 = 0;    // not interpreted here
  Adesk::Int64 user2 = 0;    // not interpreted here
  double sp[3] = {0, 0, 0};  // start point
  double nor[3] = {0, 0, 0}; // normal of the element's plane
  double bulge = 0.0;        // 0 for a straight line
  Adesk::Int64 user3 = 0;    // not interpreted here
};

// A geometry element: the common part, then a line record (type 0) or a
// circle record (types 1 and 2) in the same storage. Construction clears
// the common part only; copies take the whole element.
struct ELEM : ELEM_BASE {
  union {
    linfo lin;
    circ cir;
  };
  ELEM() : ELEM_BASE() {}
};

// A node of an element list.
struct EL_LIST {
  EL_LIST* next = nullptr;
  ELEM el;
};

struct GL_LIST {
  void* ptr = nullptr;
  Adesk::Int64 value = 0;
  CString text;
  Adesk::Int32 number = 0;
  Adesk::Int64 values[4] = {0, 0, 0, 0};
};

struct PTLI {
  Adesk::Int64 values[4] = {0, 0, 0, 0};
};
