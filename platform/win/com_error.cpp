#include "win/comdef.h"

#include "win/formatmessage.h"

#include <cwchar>

const wchar_t* _com_error::ErrorMessage() const
{
  if (m_message.empty()) {
    wchar_t text[512];
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                       FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                   nullptr, static_cast<DWORD>(m_hr), 0, text, 512, nullptr);
    if (n) {
      m_message.assign(text, n);
    } else {
      std::swprintf(text, 512, L"Unknown error 0x%08X", static_cast<unsigned>(m_hr));
      m_message = text;
    }
  }
  return m_message.c_str();
}

void _com_issue_error(HRESULT hr) { throw _com_error(hr); }

void _com_issue_errorex(HRESULT hr, IUnknown* /*punk*/, REFIID /*riid*/) { throw _com_error(hr); }
