#pragma once
// Typed reads and writes of single values in the Windows registry, deletion
// of a value and enumeration of subkeys and values. Callers pass the root and
// the full key path; nothing is added to it. The statuses are the registry's
// own (0 on success); the enumerations answer 1 when an entry exists.
#include "krvibase_export.h"

#include "win/cstring.h"
#include "win/registry.h"

// General read. data must be null on entry; on success it receives a
// zero-terminated buffer the caller releases with delete[].
KRVIBASE_EXPORT long krv_readKey(HKEY root, const CString& keyPath, const CString& valueName, unsigned long* type,
                                 unsigned char*& data, unsigned long* size);
// Typed reads: the output keeps the caller's value unless a value of the
// fitting type was read.
KRVIBASE_EXPORT int krv_readKey(int& value, const CString& valueName, const CString& keyPath, HKEY root);
KRVIBASE_EXPORT int krv_readKey(double& value, const CString& valueName, const CString& keyPath, HKEY root);
KRVIBASE_EXPORT int krv_readKey(CString& value, const CString& valueName, const CString& keyPath, HKEY root);

// General write; the key is created when missing.
KRVIBASE_EXPORT long krv_writeKey(HKEY root, const CString& keyPath, const CString& valueName, unsigned long type,
                                  const unsigned char* data, unsigned long size);
// An empty text writes nothing and answers 0.
KRVIBASE_EXPORT int krv_writeKey(const CString& value, const CString& valueName, const CString& keyPath, HKEY root);
KRVIBASE_EXPORT int krv_writeKey(int value, const CString& valueName, const CString& keyPath, HKEY root);
// Stored as text with six decimals.
KRVIBASE_EXPORT int krv_writeKey(double value, const CString& valueName, const CString& keyPath, HKEY root);

// Deletes one value; the key stays.
KRVIBASE_EXPORT long krv_delKey(HKEY root, const CString& keyPath, const CString& valueName);

KRVIBASE_EXPORT int krv_enumKey(CString& name, unsigned long index, const CString& keyPath, HKEY root);
KRVIBASE_EXPORT int krv_enumValue(CString& name, unsigned long index, const CString& keyPath, HKEY root);
