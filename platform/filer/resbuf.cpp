/*
 * Creates, builds and releases chains of result buffers, led by one mapping from a type code to
 * the kind of value the buffer holds. acutBuildList asks that mapping which argument to take next
 * and how to store it, and acutRelRb asks it again to learn which values own memory. The two agree
 * only as long as a buffer's restype still fits the value stored in it.
 */
#include "filer/resbuf.h"

#include "rx/acutmem.h"

#include <cstdarg>
#include <cstring>

namespace plat {
namespace {

using K = ResbufValueKind;

struct CodeRange {
  int first, last;
  ResbufValueKind kind;
};

// Both ends of a range are included, and codes in the gaps, such as 80 to 89, have no kind here.
constexpr CodeRange kCodeRanges[] = {
    {0, 9, K::String},       {10, 37, K::Point},      {38, 59, K::Real},
    {60, 79, K::Short},      {90, 99, K::Long},       {100, 109, K::String},
    {110, 119, K::Point},    {140, 149, K::Real},     {160, 169, K::Int64},
    {170, 179, K::Short},    {210, 219, K::Point},    {270, 299, K::Short},
    {300, 309, K::String},   {310, 319, K::Binary},   {320, 329, K::String},
    {330, 369, K::Name},     {370, 389, K::Short},    {390, 399, K::Name},
    {400, 409, K::Short},    {410, 419, K::String},   {420, 429, K::Long},
    {430, 439, K::String},   {440, 459, K::Long},     {460, 469, K::Real},
    {470, 479, K::String},   {480, 481, K::Name},     {999, 1009, K::String},
    {1010, 1039, K::Point},  {1040, 1059, K::Real},   {1060, 1070, K::Short},
};

// The switch has to come before the table: 1004 lies inside the string range 999 to 1009 but is
// binary.
constexpr ResbufValueKind kindByCodeRanges(int t)
{
  switch (t) {
  case RTNONE: case RTVOID: case RTLB: case RTLE: case RTDOTE: case RTNIL: case RTT: case -3:
    return K::None;
  case RTREAL: case RTANG: case RTORINT:
    return K::Real;
  case RTPOINT: case RT3DPOINT:
    return K::Point;
  case RTSHORT:
    return K::Short;
  case RTLONG:
    return K::Long;
  case RTSTR: case RTDXF0: case -4:
    return K::String;
  case RTENAME: case RTPICKS: case -1: case -2: case -5:
    return K::Name;
  case RTBINARY: case 1004:
    return K::Binary;
  case 1071:
    return K::Long;
  default:
    break;
  }
  for (const CodeRange& r : kCodeRanges)
    if (t >= r.first && t <= r.last) return r.kind;
  return K::Unknown;
}

// The codes of DXF files come with every group read: their kinds are
// worked out as the library is built.
constexpr detail::DxfGroupKinds groupKinds()
{
  detail::DxfGroupKinds kinds{};
  for (int code = 0; code < detail::kDxfGroupCodes; ++code) kinds.kind[code] = kindByCodeRanges(code);
  return kinds;
}

}  // namespace

namespace detail {

constexpr DxfGroupKinds kDxfGroupKinds = groupKinds();

// Works out the kind on each call, for codes that the table built above has no entry for, such as
// negative ones.
ResbufValueKind resbufTypeKind(int t) { return kindByCodeRanges(t); }

}  // namespace detail

}  // namespace plat

resbuf* acutNewRb(int type)
{
  auto* rb = static_cast<resbuf*>(plat::hostBufferAlloc(sizeof(resbuf)));
  rb->restype = static_cast<short>(type);
  return rb;
}

// The next pointer is read before the buffer is freed. A null list does nothing and still returns
// RTNORM.
int acutRelRb(resbuf* rb)
{
  while (rb) {
    resbuf* next = rb->rbnext;
    switch (plat::resbufValueKind(rb->restype)) {
    case plat::ResbufValueKind::String:
      plat::hostBufferFree(rb->resval.rstring);
      break;
    case plat::ResbufValueKind::Binary:
      plat::hostBufferFree(rb->resval.rbinary.buf);
      break;
    default:
      break;
    }
    plat::hostBufferFree(rb);
    rb = next;
  }
  return RTNORM;
}

resbuf* acutBuildList(int rtype, ...)
{
  using K = plat::ResbufValueKind;
  va_list args;
  va_start(args, rtype);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  // A type of 0 ends the list, so a group 0 cannot be built this way, and a leading 0 returns
  // null.
  for (int type = rtype; type != 0; type = va_arg(args, int)) {
    const K kind = plat::resbufValueKind(type);
    // Without a kind the size of the following argument is unknown, so reading cannot go on: what
    // was built is released and null returned.
    if (kind == K::Unknown) {
      acutRelRb(head);
      head = nullptr;
      break;
    }
    resbuf* rb = acutNewRb(type);
    *tail = rb;
    tail = &rb->rbnext;
    switch (kind) {
    case K::Real:
      rb->resval.rreal = va_arg(args, double);
      break;
    case K::Point:
      if (const double* p = va_arg(args, const double*)) std::memcpy(rb->resval.rpoint, p, sizeof(ads_point));
      break;
    case K::Short:
      // Variadic arguments narrower than int arrive promoted, so an int is taken and then
      // narrowed.
      rb->resval.rint = static_cast<short>(va_arg(args, int));
      break;
    case K::Long:
      rb->resval.rlong = static_cast<Adesk::Int32>(va_arg(args, int));
      break;
    case K::Int64:
      rb->resval.mnLongPtr = va_arg(args, Adesk::Int64);
      break;
    case K::String:
      rb->resval.rstring = acutNewString(va_arg(args, const ACHAR*));
      break;
    case K::Name:
      if (const Adesk::LongPtr* n = va_arg(args, const Adesk::LongPtr*)) {
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
      }
      break;
    case K::Binary:
      // The bytes are copied, so the caller keeps its own chunk; a null or empty chunk is taken
      // from the arguments but copies nothing.
      if (const ads_binary* chunk = va_arg(args, const ads_binary*); chunk && chunk->buf && chunk->clen > 0) {
        rb->resval.rbinary.clen = chunk->clen;
        rb->resval.rbinary.buf = static_cast<char*>(plat::hostBufferAlloc(chunk->clen));
        std::memcpy(rb->resval.rbinary.buf, chunk->buf, chunk->clen);
      }
      break;
    case K::None:
    case K::Unknown:
      break;
    }
  }
  va_end(args);
  return head;
}
