// The text of an exception caught where a module's code was called.
#include "rx/rxexception.h"

#include "win/codepage.h"

#include <exception>

namespace plat {

std::wstring currentExceptionText()
{
  try {
    throw;
  } catch (const std::exception& e) {
    return fromUtf8(e.what());
  } catch (const char* text) {
    return text != nullptr ? fromUtf8(text) : std::wstring();
  } catch (const wchar_t* text) {
    return text != nullptr ? std::wstring(text) : std::wstring();
  } catch (const std::string& text) {
    return fromUtf8(text);
  } catch (const std::wstring& text) {
    return text;
  } catch (...) {
  }
  return L"an exception of an unknown type";
}

}  // namespace plat
