#pragma once
// Layers the structural sample makes for the module's elements: the module
// puts its elements on layers it names, creating none itself.
class AcDbDatabase;

#include <initializer_list>

namespace structuralsample {

// Adds a layer of each name; false when one of them cannot be added.
bool addLayers(AcDbDatabase* db, std::initializer_list<const wchar_t*> names);

}  // namespace structuralsample
