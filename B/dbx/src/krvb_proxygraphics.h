#pragma once
// Whether the module's entities write proxy graphics when a drawing is saved.

namespace krv {
namespace reinf {

// True while the drawing's setting asks for proxy graphics and the
// view-object interface, when registered, is in neither of its save modes
// 1 and 5.
bool writeProxyGraphics();

}  // namespace reinf
}  // namespace krv
