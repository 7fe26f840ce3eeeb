#pragma once
// The layer line of an entity's listing ("Layer : name").
class AcDbEntity;

namespace krv::reinf {

// Prints the entity's layer to the listing stream after the indent.
void listLayerLine(const AcDbEntity& entity, const wchar_t* indent = L"");

}  // namespace krv::reinf
