// Replays a fixed set of mutants of seed drawings through the checks the
// fuzzing makes (attackchecks.h), each mutant in a process of its own:
//   krv_fuzz_replay [--mutants N] [--rounds R] [--run-seed S] [--share I/N] [--all] [--kind NAME] [--seed-value V] [--keep FOLDER] [--format dxf|binary] SEED...
// The mutants are made by the fuzzing's own record mutations, from fixed
// seeds. First the N mutants of the first round: mutant i is the mutation i
// (in turn, of the kinds kFirstRoundKinds counts) of a seed file that moves on by one each mutant and each round
// of the kinds. Then every kind gets R mutants of every seed file, those
// of the first round counted: the mutation's seed comes from the seed
// file's place in the list, the kind's and the try's, and a mutant equal
// to one made before of that file is passed over (at most 3 R tries); a
// seed file that is a copy of an earlier one gets no more. A
// kind the seed's format has not, or that changes nothing of it, is passed
// over. Each mutant that fails is told with its kind, its seed and what it
// failed. Then how many mutants each kind was asked for and made, by
// format (DXF, binary of version 1, binary of a later version); a kind
// that has a mutation of a format the seeds hold and made none of them
// in the later rounds fails too (but where it waits for what those seeds lack,
// see kNothingToChange). The program ends with 1 where anything failed.
// Then, by the module whose record each mutant changed ("host" for the
// host's records) and by kind, how many were made and how they were read:
// opened, opened with a record kept as read, refused, or failed. The later
// rounds' mutation seeds mix in the replay's seed (--run-seed S, else
// KRV_FUZZ_REPLAY_SEED, else 0), told first, so that a run varies its
// mutants and is made again from the seed it tells.
// The kinds held out are made only with --all; --kind makes that kind
// alone; --seed-value V makes the one mutant of each kind of that seed
// value (as a failure names it) of each seed file; --keep FOLDER writes
// each mutant that fails there, named by its kind, seed value and seed
// file (an input of krv_fuzz_modules); --share I/N the kinds whose place in the list, counted from 1, is
// I, I + N, I + 2 N… (the shares of a large seed run side by side).
// A seed file starts with its format byte (as an input of krv_fuzz_modules),
// but those after --format dxf or --format binary: drawing files as they
// stand (the platform reader's own seeds), given that byte as they are read.
#include "attackchecks.h"
#include "mutations.h"


#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The kinds whose mutants still break a check of the drawings as they
// stand, everywhere or (after a space) of one seed file; their mutants are
// made with --all only, until their fault is mended.
const std::vector<const char*> kHeldOut = {};

bool heldOut(const std::string& kind, const std::string& seed)
{
  const std::string file = seed.substr(seed.find_last_of('/') + 1);
  return std::any_of(kHeldOut.begin(), kHeldOut.end(),
                     [&](const char* held) { return held == kind || held == kind + " " + file; });
}

// Where a kind finds nothing to change: "KIND FORMAT TEXT", the seed files
// of that format whose names hold TEXT. A kind that makes no mutant of the
// seeds of a format fails unless every one of them is named here, or the
// kind and format are in kOnlyIn and none of those seeds is.
const std::vector<const char*> kNothingToChange = {
    // The DXF records of the associative network hold no fields, and the
    // binary ones no reals.
    "huge-count dxf sample-assoc", "hostile-real dxf sample-assoc", "hostile-real binary sample-assoc",
    "count-past-items dxf sample-assoc", "duplicated-group dxf sample-assoc", "missing-group dxf sample-assoc",
    // The DXF records of the geometry and macro modules hold no reals; the
    // macro dictionary's integers are no counts.
    "hostile-real dxf sample-geometry", "hostile-real dxf sample-macrodict", "count-past-items dxf sample-macrodict",
    // No block record of the prestressing sample's DXF copy lists an
    // entity, and it has no viewport.
    "layout-link-to-entity dxf sample-prestressing",
    // The sample drawing's DXF holds no record of a module, nor does its
    // binary copy a record holding a real or two records linked alike.
    "group-kind dxf sample-sample", "handle dxf sample-sample", "absent-handle dxf sample-sample",
    "huge-count dxf sample-sample",
    "hostile-real dxf sample-sample", "hostile-real binary sample-sample", "link-loop dxf sample-sample",
    "link-loop binary sample-sample", "foreign-extension-dictionary dxf sample-sample",
    "count-past-items dxf sample-sample", "duplicated-group dxf sample-sample", "missing-group dxf sample-sample",
};

// The kinds that find something to change in a few samples only, and
// those: "KIND FORMAT TEXT" as above.
const std::vector<const char*> kOnlyIn = {
    // Property trees: the records of the structural model, of the elements
    // and of the associative network; in DXF only in the binary record a
    // proxy's DXF record carries (the elements sample's).
    "dotted-key binary sample-structural", "dotted-key binary sample-building", "dotted-key binary sample-elements",
    "dotted-key binary sample-assoc", "dotted-key binary sample-buildingaxes", "dotted-key binary sample-prestressing",
    "dotted-key dxf sample-elements",
};

bool nothingToChange(const std::string& kind, const char* format, const std::string& seed)
{
  const std::string file = seed.substr(seed.find_last_of('/') + 1);
  const std::string head = kind + " " + format + " ";
  const auto names = [&](const std::vector<const char*>& list) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) {
      return entry.rfind(head, 0) == 0 && file.find(entry.substr(head.size())) != std::string::npos;
    });
  };
  const bool narrow = std::any_of(kOnlyIn.begin(), kOnlyIn.end(),
                                  [&](const std::string& entry) { return entry.rfind(head, 0) == 0; });
  return names(kNothingToChange) || (narrow && !names(kOnlyIn));
}

// The kinds the first round's mutants cycle through: those there were when
// its mutants were fixed, so that they stay as they were; the kinds after
// them get their mutants from the later rounds.
constexpr std::size_t kFirstRoundKinds = 17;

// The seed of the mutation of seed file `file`, kind `kind`, try `attempt`
// in the replay of seed `run` (0: the mutants as they were first fixed).
std::uint32_t mutationSeed(std::size_t file, std::size_t kind, std::size_t attempt, std::uint64_t run)
{
  std::uint64_t h = (file + 1) * 0x9E3779B97F4A7C15ull ^ (kind + 1) * 0xC2B2AE3D27D4EB4Full ^ (attempt + 1) * 0x165667B19E3779F9ull ^
                    run * 0xD6E8FEB86659FD93ull;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h);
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
    if (at == std::string::npos) continue;
    std::string failure = output.substr(at, output.find('\n', at) - at);
    // A rule broken tells what broke it on the line before.
    const std::size_t before = at >= 2 ? output.rfind('\n', at - 2) : std::string::npos;
    if (at > 0 && std::strcmp(mark, "the drawing audits clean, but ") == 0)
      failure += " (" + output.substr(before == std::string::npos ? 0 : before + 1, at - 1 - (before == std::string::npos ? 0 : before + 1)) + ")";
    return failure;
  }
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? "a hang of the whole mutant" : std::string("signal ") + strsignal(WTERMSIG(status));
  return "exit " + std::to_string(WEXITSTATUS(status));
}

// What a child tells of how its input was read, on a line of its own.
constexpr const char kReadMark[] = "krv fuzz read: ";

struct ChildResult {
  std::string failure;  // empty: every check passed
  std::string read;     // refused, opened or kept; empty where not told
};

// Checks one mutant in a child; its failure, or empty, and how it was read.
ChildResult checkInChild(const std::vector<std::uint8_t>& input)
{
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {"no pipe", ""};
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::dup2(pipeEnds[1], 2);
    ::alarm(kMutantSeconds);
    const krvfuzz::InputRead read = krvfuzz::checkInput(input.data(), input.size());
    std::fprintf(stderr, "\n%s%s\n", kReadMark, krvfuzz::inputReadName(read));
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
  if (std::getenv("KRV_FUZZ_SHOW_MEMORY") || std::getenv("KRV_FUZZ_SHOW_REFUSALS")) std::fputs(output.c_str(), stderr);
  ChildResult result;
  if (const std::size_t at = output.rfind(kReadMark); at != std::string::npos)
    result.read = output.substr(at + sizeof kReadMark - 1, output.find('\n', at) - at - (sizeof kReadMark - 1));
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) result.failure = failureOf(output, status);
  return result;
}

}  // namespace

int main(int argc, char** argv)
{
  std::size_t mutants = 24, rounds = 0, share = 0, shares = 1;
  // The replay's seed: from --run-seed, else KRV_FUZZ_REPLAY_SEED, else 0.
  std::uint64_t run = 0;
  if (const char* text = std::getenv("KRV_FUZZ_REPLAY_SEED")) run = std::strtoull(text, nullptr, 10);
  bool all = false;
  // Each seed as it stands must open (kept records allowed), not be refused.
  bool mustOpen = false;
  std::string only;
  long long seedValue = -1;
  std::string keep;
  std::vector<const char*> seeds;
  // The format byte given to each seed file (-1: the file has its own).
  std::vector<int> formatBytes;
  int formatByte = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mutants") == 0 && i + 1 < argc) mutants = std::strtoul(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::strtoul(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--share") == 0 && i + 1 < argc &&
             std::sscanf(argv[++i], "%zu/%zu", &share, &shares) == 2 && share >= 1 && share <= shares)
      --share;
    else if (std::strcmp(argv[i], "--all") == 0) all = true;
    else if (std::strcmp(argv[i], "--must-open") == 0) mustOpen = true;
    else if (std::strcmp(argv[i], "--kind") == 0 && i + 1 < argc) only = argv[++i];
    else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) keep = argv[++i];
    else if (std::strcmp(argv[i], "--seed-value") == 0 && i + 1 < argc) seedValue = std::strtoll(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--run-seed") == 0 && i + 1 < argc) run = std::strtoull(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc) {
      const std::string format = argv[++i];
      if (format != "dxf" && format != "binary") {
        std::fprintf(stderr, "krv_fuzz_replay: --format %s: the format is dxf or binary\n", format.c_str());
        return 2;
      }
      formatByte = format == "dxf" ? '0' : '1';
    } else {
      seeds.push_back(argv[i]);
      formatBytes.push_back(formatByte);
    }
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "usage: krv_fuzz_replay [--mutants N] [--rounds R] [--run-seed S] [--share I/N] [--all] [--must-open] [--kind NAME] [--seed-value V] [--keep FOLDER] [--format dxf|binary] SEED...\n");
    return 2;
  }
  krvfuzz::prepareChecks();
  // The later rounds' mutants follow the replay's seed: told, so that a run
  // is made again with --run-seed (or KRV_FUZZ_REPLAY_SEED).
  std::printf("replay seed %llu (again: --run-seed %llu)\n", static_cast<unsigned long long>(run),
              static_cast<unsigned long long>(run));
  const auto& kinds = krvfuzz::recordMutations();
  int failed = 0;
  std::vector<std::vector<std::uint8_t>> bytes;
  // Each seed as it stands, then the mutants.
  for (std::size_t file = 0; file < seeds.size(); ++file) {
    const char* const seed = seeds[file];
    bytes.push_back(fileBytes(seed));
    if (!bytes.back().empty() && formatBytes[file] >= 0)
      bytes.back().insert(bytes.back().begin(), static_cast<std::uint8_t>(formatBytes[file]));
    if (bytes.back().empty()) {
      // A seed that cannot be read would pass every check unread.
      std::printf("FAIL seed %s: it cannot be read or is empty\n", seed);
      ++failed;
      continue;
    }
    const ChildResult result = checkInChild(bytes.back());
    if (!result.failure.empty()) {
      std::printf("FAIL seed %s as it stands: %s\n", seed, result.failure.c_str());
      ++failed;
    } else if (mustOpen && result.read == "refused") {
      std::printf("FAIL seed %s as it stands: its drawing is refused\n", seed);
      ++failed;
    }
  }
  const auto isBinary = [&](std::size_t file) { return !bytes[file].empty() && (bytes[file][0] & 1) != 0; };
  // The seed's format: 0 DXF, 1 binary of version 1, 2 binary of a later
  // version (its records in blocks).
  const auto formatOf = [&](std::size_t file) -> std::size_t {
    if (!isBinary(file)) return 0;
    return bytes[file].size() >= 13 && bytes[file][9] == 1 && bytes[file][10] == 0 && bytes[file][11] == 0 &&
                   bytes[file][12] == 0
               ? 1
               : 2;
  };
  const auto hasFormat = [&](const krvfuzz::RecordMutation& kind, std::size_t file) {
    return bytes[file].size() >= 2 && (isBinary(file) ? kind.binary != nullptr : kind.dxf != nullptr);
  };
  const auto wanted = [&](std::size_t k, std::size_t file) {
    if (k % shares != share) return false;
    return !only.empty() ? only == kinds[k].name : all || !heldOut(kinds[k].name, seeds[file]);
  };
  // By kind and format (0 DXF, 1 binary): the mutants asked for and made.
  std::vector<std::array<std::size_t, 3>> asked(kinds.size()), made(kinds.size());
  // The mutants made of each seed file by each kind, as hashes of their bytes.
  std::vector<std::vector<std::set<std::size_t>>> madeOf(seeds.size(), std::vector<std::set<std::size_t>>(kinds.size()));
  // By the module whose record the mutant changed and by kind: the mutants
  // made, how they were read (refused, opened, opened with a record kept).
  std::map<std::pair<std::string, std::string>, std::map<std::string, std::size_t>> byModule;
  // Makes and checks one mutant; false where the mutation changed nothing
  // or made a mutant made before.
  const auto tryMutant = [&](std::size_t k, std::size_t file, std::uint32_t seed, const std::string& which) {
    std::vector<std::uint8_t> input = bytes[file];
    if (!krvfuzz::mutateInput(kinds[k], input, seed)) return false;
    if (!madeOf[file][k].insert(std::hash<std::string_view>()(std::string_view(
            reinterpret_cast<const char*>(input.data()), input.size()))).second)
      return false;
    ++made[k][formatOf(file)];
    const ChildResult result = checkInChild(input);
    const std::string& failure = result.failure;
    auto& counts = byModule[{krvfuzz::mutatedModule(bytes[file], input), kinds[k].name}];
    ++counts["made"];
    ++counts[failure.empty() ? result.read : "failed"];
    // Refused mutants too where asked (KRV_FUZZ_KEEP_REFUSED), to look at
    // why their drawings were refused.
    static const bool keepRefused = std::getenv("KRV_FUZZ_KEEP_REFUSED") != nullptr;
    if (!failure.empty() || (keepRefused && result.read == "refused")) {
      if (!failure.empty()) {
        std::printf("FAIL %s of %s (%s): %s\n", kinds[k].name, seeds[file], which.c_str(), failure.c_str());
        ++failed;
      }
      if (!keep.empty()) {
        const std::string name = std::string(seeds[file]).substr(std::string(seeds[file]).find_last_of('/') + 1);
        std::ofstream out(keep + "/" + kinds[k].name + "-" + std::to_string(seed) + "-" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
      }
    }
    return true;
  };
  if (seedValue >= 0) {
    // The one mutant of that seed value of each seed file, by the kinds asked for.
    mutants = rounds = 0;
    for (std::size_t file = 0; file < seeds.size(); ++file)
      for (std::size_t k = 0; k < kinds.size(); ++k)
        if (wanted(k, file) && hasFormat(kinds[k], file)) {
          ++asked[k][formatOf(file)];
          tryMutant(k, file, static_cast<std::uint32_t>(seedValue), "seed value " + std::to_string(seedValue));
        }
  }
  for (std::size_t i = 0; i < mutants; ++i) {
    const std::size_t k = i % kFirstRoundKinds;
    const std::size_t file = (i + i / kFirstRoundKinds) % seeds.size();
    if (!wanted(k, file) || !hasFormat(kinds[k], file)) continue;
    ++asked[k][formatOf(file)];
    const auto seed = static_cast<std::uint32_t>(2654435761u * (i + 1));
    tryMutant(k, file, seed, "mutant " + std::to_string(i) + ", seed value " + std::to_string(seed));
  }
  for (std::size_t file = 0; file < seeds.size(); ++file) {
    // A seed file that is a copy of an earlier one has that one's mutants.
    if (std::find(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(file), bytes[file]) !=
        bytes.begin() + static_cast<std::ptrdiff_t>(file))
      continue;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      if (!wanted(k, file) || !hasFormat(kinds[k], file) || madeOf[file][k].size() >= rounds) continue;
      asked[k][formatOf(file)] += rounds - madeOf[file][k].size();
      for (std::size_t attempt = 0; attempt < 3 * rounds && madeOf[file][k].size() < rounds; ++attempt)
        tryMutant(k, file, mutationSeed(file, k, attempt, run),
                  "seed value " + std::to_string(mutationSeed(file, k, attempt, run)));
    }
  }
  std::size_t total = 0;
  const char* const formats[] = {"DXF", "binary version 1", "binary later version"};
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (asked[k][0] + asked[k][1] + asked[k][2] == 0) continue;
    total += made[k][0] + made[k][1] + made[k][2];
    std::printf("%-28s asked %4zu made %4zu (DXF %zu of %zu, binary version 1 %zu of %zu, later %zu of %zu)\n",
                kinds[k].name, asked[k][0] + asked[k][1] + asked[k][2], made[k][0] + made[k][1] + made[k][2],
                made[k][0], asked[k][0], made[k][1], asked[k][1], made[k][2], asked[k][2]);
    for (std::size_t format = 0; format < 3; ++format) {
      // The first round alone may well pass a kind over.
      if (rounds == 0 || asked[k][format] == 0 || made[k][format] > 0) continue;
      bool excused = true;
      for (std::size_t file = 0; file < seeds.size(); ++file)
        if (formatOf(file) == format && hasFormat(kinds[k], file) && wanted(k, file))
          excused = excused && nothingToChange(kinds[k].name, format == 0 ? "dxf" : "binary", seeds[file]);
      if (excused) continue;
      std::printf("FAIL %s makes no mutant of the %s seeds\n", kinds[k].name, formats[format]);
      ++failed;
    }
  }
  for (const auto& [key, counts] : byModule) {
    const auto count = [&](const char* what) {
      const auto found = counts.find(what);
      return found == counts.end() ? std::size_t{0} : found->second;
    };
    std::printf("%-22s %-28s made %4zu: opened %zu, with a record kept %zu, refused %zu, failed %zu\n",
                key.first.c_str(), key.second.c_str(), count("made"), count("opened"), count("kept"), count("refused"),
                count("failed"));
  }
  std::printf("%zu mutants of %zu seeds checked, %d failed (replay seed %llu)\n", total, seeds.size(), failed,
              static_cast<unsigned long long>(run));
  if ((mutants > 0 || rounds > 0) && total == 0) {
    std::printf("FAIL no mutation applied to the seeds: nothing was checked\n");
    return 1;
  }
  return failed == 0 ? 0 : 1;
}
