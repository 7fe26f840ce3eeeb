#pragma once
#include <string>

// Exceptions caught where the platform calls a module's code.
namespace plat {

// The text of the exception being handled; call it only inside a catch
// block. A std::exception gives its what(), a thrown narrow (UTF-8) or wide
// string itself; anything else "an exception of an unknown type".
std::wstring currentExceptionText();

}  // namespace plat
