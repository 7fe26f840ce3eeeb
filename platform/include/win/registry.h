#pragma once
#include "win/winerror.h"
#include "win/wintypes.h"

#include <string>

// The Windows registry API over the platform's own store: a tree of keys and
// typed values kept in one file (see docs/registry-file.md).
//
// - The file is named by the environment variable KRV_REGISTRY_FILE, read at
//   every call. Without it (or when it is empty) the registry lives in memory
//   only and is empty at process start.
// - Every successful change saves the whole file atomically; every call first
//   takes up changes another process saved.
// - Names of keys and values ignore letter case (plat::foldCase).
// - Enumeration: values in the order they were first created, subkeys in the
//   order of their case-folded names, as the host system shows them.
// - Texts (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) are stored as UTF-16 and are
//   wchar_t in memory. A byte count passed in with a buffer (*lpcbData) is
//   the buffer's real size, and nothing beyond it is ever written. The size
//   answered for a text is what it takes as wchar_t text, terminator included
//   (4 bytes per character), so that a buffer of that many bytes holds it.
//   When setting a text, cbData may count UTF-16 code units (2 bytes each, as
//   the modules compute it) or wchar_t (4 bytes each): at most cbData / 2
//   wchar_t are read, and reading stops after the terminator (after the
//   empty string that ends a REG_MULTI_SZ list). Name lengths (lpcchName ...)
//   count wchar_t.
// - Key classes and last-write times are not kept: lpClass is ignored when a
//   key is created and answered empty on enumeration; lpftLastWriteTime must
//   be null.

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0xFFFFFFFF80000000ull)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0xFFFFFFFF80000001ull)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0xFFFFFFFF80000002ull)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0xFFFFFFFF80000003ull)))

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

// Access rights.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE 0x20019
#define KEY_ALL_ACCESS 0xF003F
#define MAXIMUM_ALLOWED 0x02000000

// Key creation.
#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                      PHKEY phkResult);
// Only non-volatile keys exist; other options answer ERROR_INVALID_PARAMETER.
// Keys nest at most 512 deep.
LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass,
                        DWORD dwOptions, REGSAM samDesired,
                        LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition);
LSTATUS RegCloseKey(HKEY hKey);
// Every change is on disk when its call returns; flushing only checks the handle.
LSTATUS RegFlushKey(HKEY hKey);

// lpData null: only type and size are answered. A buffer smaller than the
// data answers ERROR_MORE_DATA with the needed size and is left untouched.
// A text is followed by a null character when the buffer has room for one
// beyond the stored data.
LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                         LPBYTE lpData, LPDWORD lpcbData);
LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                       const BYTE* lpData, DWORD cbData);
LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);

// The default (unnamed) value of a subkey, as a text. A key without a default
// value answers an empty text. RegSetValueW creates the subkey when missing;
// only REG_SZ is accepted and cbData is not used.
LSTATUS RegQueryValueW(HKEY hKey, LPCWSTR lpSubKey, LPWSTR lpData, PLONG lpcbData);
LSTATUS RegSetValueW(HKEY hKey, LPCWSTR lpSubKey, DWORD dwType, LPCWSTR lpData, DWORD cbData);

// A key with subkeys is not deleted (ERROR_ACCESS_DENIED); an empty subkey
// name deletes the key of hKey itself. Root keys cannot be deleted.
LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);
// Deletes the subkey with everything below it; with no subkey name, every
// value and subkey of hKey (the key itself stays).
LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey);

// *lpcchName: in, the buffer's size in wchar_t including the terminator; out,
// the name's length without it. A name that does not fit answers
// ERROR_MORE_DATA.
LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                      LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                      PFILETIME lpftLastWriteTime);
LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                      LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

namespace plat {
// The name of the key hKey opens, spelt as it is stored (a key opened by
// a name of other letter case answers its own spelling), so that one
// lookup by name finds a key and how it is written.
LSTATUS regKeyName(HKEY hKey, std::wstring& name);
}  // namespace plat
