#pragma once
#include "win/unknwn.h"

#include <string>

// The exception that COM client code throws for a failed HRESULT.
class _com_error {
public:
  explicit _com_error(HRESULT hr) noexcept : m_hr(hr) {}
  HRESULT Error() const noexcept { return m_hr; }
  // The system message of the code, else "Unknown error 0x%08X".
  const wchar_t* ErrorMessage() const;

private:
  HRESULT m_hr;
  mutable std::wstring m_message;
};

[[noreturn]] void _com_issue_error(HRESULT hr);
// Error-information objects are not kept here: the exception carries the
// HRESULT only.
[[noreturn]] void _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID riid);
