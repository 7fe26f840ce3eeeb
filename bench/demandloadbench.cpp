// krv_demandload_bench: the host's demand-load lookup for a drawing whose
// class table names N applications, in a registry holding an entry for
// each (none of them loaded on proxy detection, so that only the lookup is
// timed).
//   krv_demandload_bench N
// prints {"applications": N, "ms": …}. Not a test: scale-figures.py times it
// at two sizes.
#include "modulehost.h"

#include "ap/demandload.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
  char* end = nullptr;
  const long count = argc == 2 ? std::strtol(argv[1], &end, 10) : -1;
  if (argc != 2 || *end != '\0' || count < 1) {
    std::fprintf(stderr, "usage: %s N\n", argv[0]);
    return 2;
  }
  // The registry in memory.
  ::unsetenv("KRV_REGISTRY_FILE");
  std::vector<std::wstring> applications;
  for (long i = 0; i < count; ++i) {
    applications.push_back(L"KRV_BENCH_APP_" + std::to_wstring(i));
    AcadAppInfo info;
    info.setAppName(applications.back().c_str());
    info.setModuleName((L"/nowhere/krv_bench_" + std::to_wstring(i) + L"_x64.dbx").c_str());
    info.setAppDesc(L"bench");
    info.setLoadReason(AcadApp::kOnLoadRequest);
    if (info.writeToRegistry(false, false) != AcadApp::eOk) {
      std::fprintf(stderr, "krv_demandload_bench: entry %ld could not be written\n", i);
      return 1;
    }
  }
  cadhost::ModuleHost host(cadhost::programFolder());
  std::vector<std::string> failures;
  const auto start = std::chrono::steady_clock::now();
  host.demandLoad(applications, failures);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!failures.empty()) {
    std::fprintf(stderr, "krv_demandload_bench: %s\n", failures.front().c_str());
    return 1;
  }
  std::printf("{\"applications\": %ld, \"ms\": %.3f}\n", count, ms);
  return 0;
}
