#pragma once
#include "adesk.h"

// Result buffers: typed values in linked lists, used for extended data, DXF
// items and host queries. Strings and binary chunks in a list belong to it
// and are freed by acutRelRb; they come from acutNewString/acutNewBuffer.

// Result types.
constexpr short RTNONE = 5000;
constexpr short RTREAL = 5001;
constexpr short RTPOINT = 5002;
constexpr short RTSHORT = 5003;
constexpr short RTANG = 5004;
constexpr short RTSTR = 5005;
constexpr short RTENAME = 5006;
constexpr short RTPICKS = 5007;
constexpr short RTORINT = 5008;
constexpr short RT3DPOINT = 5009;
constexpr short RTLONG = 5010;
constexpr short RTVOID = 5014;
constexpr short RTLB = 5016;
constexpr short RTLE = 5017;
constexpr short RTDOTE = 5018;
constexpr short RTNIL = 5019;
constexpr short RTDXF0 = 5020;
constexpr short RTT = 5021;
constexpr short RTBINARY = 5030;

// Status results.
constexpr int RTNORM = 5100;
constexpr int RTERROR = -5001;

using ads_real = double;
using ads_point = ads_real[3];
using ads_name = Adesk::LongPtr[2];

struct ads_binary {
  short clen;
  char* buf;
};

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  ACHAR* rstring;
  Adesk::LongPtr rlname[2];
  Adesk::Int32 rlong;
  Adesk::Int64 mnLongPtr;
  ads_binary rbinary;
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

// A zero-filled buffer of that type, or null.
resbuf* acutNewRb(int type);
// Frees the whole list from rb on, with its strings and chunks. RTNORM.
int acutRelRb(resbuf* rb);
// A list from (type, value) pairs ended by 0. The value's C type follows
// from the type: result types as their names say (RTSHORT and RTLONG take an
// int, RTPOINT/RT3DPOINT a const double*, RTSTR a const ACHAR*,
// RTENAME/RTPICKS a const Adesk::LongPtr*, RTLB, RTLE, RTDOTE, RTNIL, RTT,
// RTNONE and RTVOID nothing); DXF group codes by their ranges (see
// plat::resbufValueKind): reals a double, points a const double*, 16- and
// 32-bit integers an int, 160-169 an Adesk::Int64, strings a const ACHAR*,
// object ids a const Adesk::LongPtr*, binary chunks a const ads_binary*.
// Strings and chunks are copied. Null for an unknown type.
resbuf* acutBuildList(int rtype, ...);

namespace plat {

// What a result buffer of a type or group code holds.
enum class ResbufValueKind { None, Real, Point, Short, Long, Int64, String, Name, Binary, Unknown };

namespace detail {
// The kinds of the DXF group codes 0 to 1071, looked up for every item read;
// other codes and the result types are worked out by resbufTypeKind.
constexpr int kDxfGroupCodes = 1072;
struct DxfGroupKinds {
  ResbufValueKind kind[kDxfGroupCodes];
};
extern const DxfGroupKinds kDxfGroupKinds;
ResbufValueKind resbufTypeKind(int restype);
}  // namespace detail

inline ResbufValueKind resbufValueKind(int restype)
{
  return restype >= 0 && restype < detail::kDxfGroupCodes ? detail::kDxfGroupKinds.kind[restype]
                                                           : detail::resbufTypeKind(restype);
}

}  // namespace plat
