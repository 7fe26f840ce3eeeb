// The figures the peer programs of the drawing-file benchmark print: the
// process's resident memory now and at its peak since the last reset, and
// the processor time a step took (as krv_drawing_bench counts its own, so
// that a busy machine weighs on both alike). Shared by the dime and dxflib
// programs.
#pragma once
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace peer {

// A field of /proc/self/status ("VmHWM:", "VmRSS:") in MB.
inline double statusMegabytes(const char* field)
{
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0)
      return std::strtod(line.c_str() + n, nullptr) / 1024.0;  // kB
  return 0;
}

inline double peakMegabytes() { return statusMegabytes("VmHWM:"); }
inline double residentMegabytes() { return statusMegabytes("VmRSS:"); }
// Starts the peak afresh at what the process holds now.
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The process's processor time, in seconds.
inline double processorSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double secondsSince(double start) { return processorSeconds() - start; }

// One line a step, read by bench/drawing-figures.py.
inline void print(const char* step, double seconds, double peak, double held, long entities)
{
  std::printf("%s ms=%.3f peak_mb=%.1f held_mb=%.1f entities=%ld\n", step, seconds * 1000.0, peak, held, entities);
}

}  // namespace peer
