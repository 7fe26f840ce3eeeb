/*
 * Turns message box calls into posts to plat::messageSink and returns the code of the sink's
 * answer. Both AfxMessageBox forms end in MessageBoxW, which replaces null texts by empty ones and
 * passes along the button that the type marks as default.
 */
#include "win/messagebox.h"

#include "ap/messagesink.h"
#include "win/resources.h"

#include <vector>

namespace plat {

int defaultButton(UINT type)
{
  std::vector<int> buttons;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: buttons = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: buttons = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: buttons = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: buttons = {IDRETRY, IDCANCEL}; break;
    case MB_CANCELTRYCONTINUE: buttons = {IDCANCEL, IDTRYAGAIN, IDCONTINUE}; break;
    default: buttons = {IDOK}; break;
  }
  // The shift turns the default-button bits into an index: MB_YESNO with MB_DEFBUTTON2 gives 1 and
  // so IDNO. MB_DEFBUTTON3 with MB_YESNO gives 2, which is past the end, and falls back to IDYES.
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

}  // namespace plat

int MessageBoxW(HWND /*owner*/, LPCWSTR text, LPCWSTR caption, UINT type)
{
  return plat::messageSink()
      .post(plat::MessageKind::MessageBox, text ? text : L"", caption ? caption : L"", type,
            plat::defaultButton(type))
      .code;
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT /*helpId*/) { return MessageBoxW(nullptr, text, nullptr, type); }

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
  // The local keeps the string alive until the call below returns. A string that is not found
  // still posts a message, with empty text.
  const auto text = plat::loadStringFromChain(promptId);
  return AfxMessageBox(text ? text->c_str() : L"", type, helpId);
}
