// Replays a fixed set of mutants of seed drawings through the checks the
// fuzzing makes (attackchecks.h), each mutant in a process of its own:
//   krv_fuzz_replay [--mutants N] [--all] [--kind NAME] SEED...
// The mutants are made by the fuzzing's own record mutations, from a fixed
// seed: mutant i is the mutation i (in turn) of a seed file that moves on
// by one each mutant and each round of the kinds, so that every seed and
// every kind is reached. A kind the seed's
// format has not, or that changes nothing of it, is passed over. Each
// mutant that fails is told with its kind, its seed and what it failed;
// the program then ends with 1. The kinds held out are made only with
// --all; --kind makes that kind alone.
#include "attackchecks.h"
#include "mutations.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The kinds whose mutants still break a check of the drawings as they
// stand, everywhere or (after a space) of one seed file; their mutants are
// made with --all only, until their fault is mended.
// None is held out at present.
const std::vector<const char*> kHeldOut = {};

bool heldOut(const std::string& kind, const std::string& seed)
{
  const std::string file = seed.substr(seed.find_last_of('/') + 1);
  return std::any_of(kHeldOut.begin(), kHeldOut.end(),
                     [&](const char* held) { return held == kind || held == kind + " " + file; });
}

// The seconds a whole mutant may take.
constexpr unsigned kMutantSeconds = 240;

std::vector<std::uint8_t> fileBytes(const char* path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a child's output tells of its failure: the check's line, else the
// first report of a sanitizer.
std::string failureOf(const std::string& output, int status)
{
  for (const char* mark : {"krv check failed: ", "the drawing audits clean, but ", "ERROR: AddressSanitizer",
                           "runtime error", "ERROR: LeakSanitizer"}) {
    const std::size_t at = output.find(mark);
    if (at != std::string::npos) return output.substr(at, output.find('\n', at) - at);
  }
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? "a hang of the whole mutant" : std::string("signal ") + strsignal(WTERMSIG(status));
  return "exit " + std::to_string(WEXITSTATUS(status));
}

// Checks one mutant in a child; its failure, or empty.
std::string checkInChild(const std::vector<std::uint8_t>& input)
{
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::dup2(pipeEnds[1], 2);
    ::alarm(kMutantSeconds);
    krvfuzz::checkInput(input.data(), input.size());
    std::fflush(nullptr);
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (std::getenv("KRV_FUZZ_SHOW_MEMORY")) std::fputs(output.c_str(), stderr);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  return failureOf(output, status);
}

}  // namespace

int main(int argc, char** argv)
{
  std::size_t mutants = 24;
  bool all = false;
  std::string only;
  std::vector<const char*> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mutants") == 0 && i + 1 < argc) mutants = std::strtoul(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--all") == 0) all = true;
    else if (std::strcmp(argv[i], "--kind") == 0 && i + 1 < argc) only = argv[++i];
    else seeds.push_back(argv[i]);
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "usage: krv_fuzz_replay [--mutants N] [--all] [--kind NAME] SEED...\n");
    return 2;
  }
  krvfuzz::prepareChecks();
  const auto& kinds = krvfuzz::recordMutations();
  int failed = 0, made = 0;
  // Each seed as it stands, then the mutants.
  for (const char* seed : seeds) {
    const std::vector<std::uint8_t> bytes = fileBytes(seed);
    if (bytes.empty()) {
      // A seed that cannot be read would pass every check unread.
      std::printf("FAIL seed %s: it cannot be read or is empty\n", seed);
      ++failed;
      continue;
    }
    const std::string failure = checkInChild(bytes);
    if (!failure.empty()) {
      std::printf("FAIL seed %s as it stands: %s\n", seed, failure.c_str());
      ++failed;
    }
  }
  for (std::size_t i = 0; i < mutants; ++i) {
    const krvfuzz::RecordMutation& kind = kinds[i % kinds.size()];
    const char* seed = seeds[(i + i / kinds.size()) % seeds.size()];
    if (!only.empty() ? only != kind.name : !all && heldOut(kind.name, seed)) continue;
    std::vector<std::uint8_t> input = fileBytes(seed);
    if (!krvfuzz::mutateInput(kind, input, static_cast<std::uint32_t>(2654435761u * (i + 1)))) continue;
    ++made;
    const std::string failure = checkInChild(input);
    if (failure.empty()) continue;
    std::printf("FAIL %s of %s (mutant %zu): %s\n", kind.name, seed, i, failure.c_str());
    ++failed;
  }
  std::printf("%d mutants of %zu seeds checked, %d failed\n", made, seeds.size(), failed);
  if (mutants > 0 && made == 0) {
    std::printf("FAIL no mutation applied to the seeds: nothing was checked\n");
    return 1;
  }
  return failed == 0 ? 0 : 1;
}
