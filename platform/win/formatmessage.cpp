/*
 * Looks up a fixed English text for a Win32 error code or HRESULT and copies it into the caller's
 * buffer. FormatMessageW checks the flags, asks find for the text in a constant table, settles the
 * line ending and copies the result. Failures are reported through SetLastError together with a
 * return value of 0. Source, language and insert arguments are ignored.
 */
#include "win/formatmessage.h"

#include "win/hresult.h"

#include <cwchar>
#include <string>

namespace {

struct Message {
  // Holds plain Win32 codes as well as HRESULTs cast to DWORD, so signed HRESULT constants compare
  // equal to the unsigned id that is searched for.
  DWORD id;
  const wchar_t* text;
};

// The texts carry no line ending, since FormatMessageW decides whether to add one. The search
// takes the first match, so a second entry with the same id would have no effect.
constexpr Message kMessages[] = {
    {ERROR_SUCCESS, L"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, L"Access is denied."},
    {ERROR_INVALID_HANDLE, L"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory resources are available to process this command."},
    {ERROR_INVALID_DATA, L"The data is invalid."},
    {14, L"Not enough memory resources are available to complete this operation."},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small."},
    {ERROR_DIR_NOT_EMPTY, L"The directory is not empty."},
    {ERROR_ALREADY_EXISTS, L"Cannot create a file when that file already exists."},
    {ERROR_ENVVAR_NOT_FOUND, L"The system could not find the environment option that was entered."},
    {ERROR_MORE_DATA, L"More data is available."},
    {ERROR_NO_MORE_ITEMS, L"No more data is available."},
    {ERROR_REGISTRY_IO_FAILED,
     L"An I/O operation initiated by the registry failed unrecoverably. The registry could not "
     L"read in, or write out, or flush, one of the files that contain the system's image of the "
     L"registry."},
    {ERROR_KEY_DELETED, L"Illegal operation attempted on a registry key that has been marked for deletion."},
    {static_cast<DWORD>(E_NOTIMPL), L"Not implemented"},
    {static_cast<DWORD>(E_NOINTERFACE), L"No such interface supported"},
    {static_cast<DWORD>(E_POINTER), L"Invalid pointer"},
    {static_cast<DWORD>(E_FAIL), L"Unspecified error"},
    {static_cast<DWORD>(E_UNEXPECTED), L"Catastrophic failure"},
    {static_cast<DWORD>(DISP_E_TYPEMISMATCH), L"Type mismatch."},
    {static_cast<DWORD>(DISP_E_BADVARTYPE), L"Bad variable type."},
    {static_cast<DWORD>(DISP_E_BADINDEX), L"Invalid index."},
    {static_cast<DWORD>(DISP_E_ARRAYISLOCKED), L"Memory is locked."},
    {static_cast<DWORD>(CLASS_E_NOAGGREGATION), L"Class does not support aggregation (or class object is remote)"},
    {static_cast<DWORD>(CLASS_E_CLASSNOTAVAILABLE), L"ClassFactory cannot supply requested class"},
    {static_cast<DWORD>(REGDB_E_CLASSNOTREG), L"Class not registered"},
    {static_cast<DWORD>(MK_E_UNAVAILABLE), L"Operation unavailable"},
    {static_cast<DWORD>(CO_E_CLASSSTRING), L"Invalid class string"},
};

// Returns a pointer into the constant table, or null for an unknown id. Exact matches come first,
// so an HRESULT with its own entry keeps its own text. 0x80070005 has none and is searched again
// as 5, which gives the text of ERROR_ACCESS_DENIED. The reduced id has no high bits left, so the
// recursion goes one level deep at most.
const wchar_t* find(DWORD id)
{
  for (const auto& m : kMessages)
    if (m.id == id) return m.text;
  // HRESULTs of facility 7 carry a Win32 code.
  if ((id & 0xFFFF0000u) == 0x80070000u) return find(id & 0xFFFFu);
  return nullptr;
}

}  // namespace

DWORD FormatMessageW(DWORD dwFlags, LPCVOID /*lpSource*/, DWORD dwMessageId, DWORD /*dwLanguageId*/,
                     LPWSTR lpBuffer, DWORD nSize, va_list* /*Arguments*/)
{
  constexpr DWORD unsupported =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE;
  // A single unsupported flag is enough to refuse the call, even when the system flag is set too.
  // The caller must bring its own buffer.
  if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) || (dwFlags & unsupported) || !lpBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const wchar_t* text = find(dwMessageId);
  if (!text) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  std::wstring out = text;
  // The line ending is left off only when all bits of the width mask are set. A smaller width does
  // not wrap the text, which then still ends in CR LF.
  if ((dwFlags & FORMAT_MESSAGE_MAX_WIDTH_MASK) != FORMAT_MESSAGE_MAX_WIDTH_MASK) out += L"\r\n";
  // nSize counts characters including the terminator. "Access is denied." has 17 characters, 19
  // with CR LF, so it needs an nSize of at least 20. Nothing is written to the buffer when it is
  // too small.
  if (out.size() + 1 > nSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::wmemcpy(lpBuffer, out.c_str(), out.size() + 1);
  // The returned length leaves out the terminator.
  return static_cast<DWORD>(out.size());
}
