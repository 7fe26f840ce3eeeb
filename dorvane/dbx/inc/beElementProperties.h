#pragma once
// Keys of the structural elements' typed properties (the element's property
// map) and of their property tree.
namespace krv {
namespace be {

// bool: set on an element that was cloned, until its identity is handed over.
constexpr unsigned int PropId_Cloned = 1010;
// bool: the element is highlighted.
constexpr unsigned int PropId_Highlighted = 1011;
// double: the mesh density of a structural area, overall and at its corners.
constexpr unsigned int PropId_MeshDensityGlobal = 20100;
constexpr unsigned int PropId_MeshDensityCornerPoints = 20101;
// unsigned int: the element's group number.
constexpr unsigned int PropId_GroupNumber = 30003;
// bool: when present and false, the element may not be modified.
constexpr unsigned int PropId_Transformable = 30004;

// bool in the element's property tree: false forbids cloning the element.
constexpr const char* kCanBeClonedKey = "can_be_cloned";

}  // namespace be
}  // namespace krv
