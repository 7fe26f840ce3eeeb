#pragma once
// Whether the module's entities write proxy graphics when a drawing is saved,
// and the scale they are written at.

class AcGiWorldDraw;

namespace krv {
namespace reinf {

// True while the drawing's setting asks for proxy graphics and the
// view-object interface, when registered, is in neither of its save modes
// 1 and 5.
bool writeProxyGraphics();

// For its scope, the proxy graphics of a save are drawn at the drawing's
// scale: the scaling by the working drawing's units per metre, brought to
// those units first (a save may come before any draw of the drawing), is
// pushed onto the draw's geometry and popped at the end, also when the
// drawing throws.
class ProxyGraphicsScale {
public:
  explicit ProxyGraphicsScale(AcGiWorldDraw* draw);
  ~ProxyGraphicsScale();
  ProxyGraphicsScale(const ProxyGraphicsScale&) = delete;
  ProxyGraphicsScale& operator=(const ProxyGraphicsScale&) = delete;

private:
  AcGiWorldDraw* m_draw;
};

}  // namespace reinf
}  // namespace krv
