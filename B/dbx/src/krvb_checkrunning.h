#pragma once
// Marks a class's consistency check as running for as long as it lives, so
// that a check of the same class started meanwhile (through the objects the
// first one opens) returns at once. Each class keeps its own flag.

namespace krv {
namespace reinf {

class CheckRunning {
public:
  explicit CheckRunning(bool& running) : m_running(running) { m_running = true; }
  ~CheckRunning() { m_running = false; }
  CheckRunning(const CheckRunning&) = delete;
  CheckRunning& operator=(const CheckRunning&) = delete;

private:
  bool& m_running;
};

}  // namespace reinf
}  // namespace krv
