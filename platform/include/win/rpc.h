#pragma once
#include "win/guid.h"

// The RPC runtime's UUID functions.
using UUID = GUID;
using RPC_STATUS = std::int32_t;
using RPC_CSTR = unsigned char*;

#define RPC_S_OK 0
#define RPC_S_OUT_OF_MEMORY 14
#define RPC_S_INVALID_ARG 87

// A random (version 4) UUID.
RPC_STATUS UuidCreate(UUID* uuid);
// A time-based (version 1) UUID with a random node: unique, and later calls
// of a process give larger time fields.
RPC_STATUS UuidCreateSequential(UUID* uuid);
// True for the nil UUID and for a null pointer.
int UuidIsNil(UUID* uuid, RPC_STATUS* status);
// Lower-case "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"; free it with RpcStringFreeA.
RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* stringUuid);
RPC_STATUS RpcStringFreeA(RPC_CSTR* string);
