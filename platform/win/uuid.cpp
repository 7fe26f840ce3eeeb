/*
 * Creates, tests and prints GUIDs, either random or built from the clock, a node and a clock
 * sequence. Both ways of creating them guard their static state with a mutex, and the clock-based
 * one takes its node and sequence from the random generator. The text made by UuidToStringA is
 * allocated with malloc and has to go back through RpcStringFreeA.
 */
#include "win/rpc.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include <unistd.h>

namespace {

// Reads the first three fields high byte first, whatever the host's byte order: bytes 01 02 03 04
// give Data1 0x01020304.
GUID fromBytes(const unsigned char* b)
{
  GUID g;
  g.Data1 = (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
  g.Data2 = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
  g.Data3 = static_cast<std::uint16_t>((b[6] << 8) | b[7]);
  for (int i = 0; i < 8; ++i) g.Data4[i] = b[8 + i];
  return g;
}

boost::uuids::uuid randomUuid()
{
  static std::mutex m;
  static boost::uuids::random_generator generator;
  // The generator is shared by all threads and does not lock by itself.
  std::lock_guard<std::mutex> guard(m);
  return generator();
}

// 100-nanosecond intervals between 1582-10-15 and 1970-01-01.
constexpr std::uint64_t kGregorianOffset = 0x01B21DD213814000ull;

}  // namespace

RPC_STATUS UuidCreate(UUID* uuid)
{
  if (!uuid) return RPC_S_INVALID_ARG;
  const boost::uuids::uuid u = randomUuid();  // version 4, variant 1
  *uuid = fromBytes(u.data);
  return RPC_S_OK;
}

RPC_STATUS UuidCreateSequential(UUID* uuid)
{
  if (!uuid) return RPC_S_INVALID_ARG;
  static std::mutex m;
  static std::uint64_t last = 0;
  static unsigned char node[6];
  static std::uint16_t clockSequence = 0;
  static pid_t seededFor = 0;
  std::uint64_t stamp;
  {
    std::lock_guard<std::mutex> guard(m);
    if (seededFor != ::getpid()) {  // also anew in a forked child
      // A random node with the multicast bit set, as for hosts without a
      // network address, and a random clock sequence: two processes never
      // share a node by chance.
      const boost::uuids::uuid r = randomUuid();
      for (int i = 0; i < 6; ++i) node[i] = r.data[i];
      node[0] |= 0x01;
      clockSequence = static_cast<std::uint16_t>(((r.data[6] << 8) | r.data[7]) & 0x3FFF);
      seededFor = ::getpid();
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Counts in units of 100 ns: 1 s and 250 ns give 10000002, plus the offset.
    stamp = static_cast<std::uint64_t>(now.tv_sec) * 10000000ull +
            static_cast<std::uint64_t>(now.tv_nsec) / 100 + kGregorianOffset;
    // Keeps stamps rising when two calls fall into one unit or the clock is set back: with last at
    // 1000, a reading of 998 becomes 1001.
    if (stamp <= last) stamp = last + 1;
    last = stamp;
  }
  // The low part of the stamp comes first: 0x01EF123456789ABC gives 56789abc-1234-11ef, where the
  // leading 1 of the third group is the version.
  uuid->Data1 = static_cast<std::uint32_t>(stamp & 0xFFFFFFFFull);
  uuid->Data2 = static_cast<std::uint16_t>((stamp >> 32) & 0xFFFF);
  uuid->Data3 = static_cast<std::uint16_t>(((stamp >> 48) & 0x0FFF) | 0x1000);
  // The top two bits hold the variant, leaving six for the high part of the 14-bit sequence.
  uuid->Data4[0] = static_cast<std::uint8_t>(((clockSequence >> 8) & 0x3F) | 0x80);
  uuid->Data4[1] = static_cast<std::uint8_t>(clockSequence & 0xFF);
  for (int i = 0; i < 6; ++i) uuid->Data4[2 + i] = node[i];
  return RPC_S_OK;
}

int UuidIsNil(UUID* uuid, RPC_STATUS* status)
{
  if (status) *status = RPC_S_OK;
  return !uuid || *uuid == GUID_NULL;
}

RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* stringUuid)
{
  if (!stringUuid) return RPC_S_INVALID_ARG;
  const UUID u = uuid ? *uuid : GUID_NULL;
  // 32 hex digits, four hyphens and the terminator.
  auto* text = static_cast<unsigned char*>(std::malloc(37));
  if (!text) return RPC_S_OUT_OF_MEMORY;
  std::snprintf(reinterpret_cast<char*>(text), 37, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                static_cast<unsigned>(u.Data1), static_cast<unsigned>(u.Data2),
                static_cast<unsigned>(u.Data3), u.Data4[0], u.Data4[1], u.Data4[2], u.Data4[3],
                u.Data4[4], u.Data4[5], u.Data4[6], u.Data4[7]);
  *stringUuid = text;
  return RPC_S_OK;
}

RPC_STATUS RpcStringFreeA(RPC_CSTR* string)
{
  if (!string) return RPC_S_INVALID_ARG;
  // free accepts null, so a string already released and reset here can be passed again.
  std::free(*string);
  *string = nullptr;
  return RPC_S_OK;
}
