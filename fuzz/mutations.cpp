/*
 * Holds the table of named record mutations, applies one of them to an input, and tells afterwards
 * whose record a mutant changed. The lowest bit of an input's first byte picks the format, and
 * mutateInput hands the bytes after it, as a copy, to the mutation's function for that format. The
 * input is written back only when that function reports a change. mutatedModule takes no word from
 * the mutation: it compares seed and mutant, finds the first byte that differs, and looks up the
 * record and class around that place in the seed.
 */
#include "mutations.h"

#include "attackmutator.h"
#include "binaryattacks.h"
#include "binaryrecords.h"
#include "mutatorparts.h"
#include "recordmutator.h"

#include <map>
#include <string_view>

namespace krvfuzz {

const std::vector<RecordMutation>& recordMutations()
{
  // The fuzz target picks an entry by seed modulo the table's size, so adding, removing or moving
  // one changes which mutation a given seed makes. A null function means the format has no such
  // mutation, and mutateInput then returns false.
  static const std::vector<RecordMutation> mutations = {
      {"group-kind", swapDxfGroupKind, swapBinaryItemKind},
      {"handle", swapDxfHandle, swapBinaryHandle},
      {"dotted-key", dottedTreeKeyDxf, dottedTreeKeyBinary},
      {"huge-count", hugeCountDxf, hugeCountBinary},
      {"hostile-real", hostileRealDxf, hostileRealBinary},
      {"link-loop", linkLoopDxf, linkLoopBinary},
      {"foreign-extension-dictionary", foreignExtensionDictionaryDxf, foreignExtensionDictionaryBinary},
      {"foreign-owner", foreignOwnerDxf, foreignOwnerBinary},
      {"layout-link-to-entity", layoutLinkToEntityDxf, nullptr},
      {"ownership-both-ways", ownershipBothWaysDxf, ownershipBothWaysBinary},
      {"count-past-items", countPastItemsDxf, countPastItemsBinary},
      {"huge-finite-real", hugeFiniteRealDxf, hugeFiniteRealBinary},
      {"large-unpack", nullptr, largeUnpackBinary, true},
      {"wrong-kind-link", wrongKindLinkDxf, wrongKindLinkBinary},
      {"foreign-object-owner", foreignObjectOwnerDxf, foreignObjectOwnerBinary},
      {"duplicated-group", duplicatedGroupDxf, duplicatedItemBinary},
      {"missing-group", missingGroupDxf, missingItemBinary},
      {"edge-real", edgeRealDxf, edgeRealBinary},
      {"absent-handle", absentHandleDxf, absentHandleBinary},
      {"list-entry", nullptr, listEntryBinary},
      {"record-name", recordNameDxf, nullptr},
      {"record-table", recordTableDxf, nullptr},
      {"record-section", recordSectionDxf, nullptr},
      {"record-frame", recordFrameDxf, nullptr},
      {"class-kind", nullptr, classKindBinary},
      {"wide-integer", wideIntegerDxf, wideIntegerBinary},
  };
  return mutations;
}

bool mutateInput(const RecordMutation& mutation, std::vector<std::uint8_t>& input, std::uint32_t seed)
{
  if (input.size() < 2) return false;
  // The characters '0' (0x30) and '1' (0x31) that lead the sample seeds differ in this bit too, so
  // they choose as plain 0 and 1 do.
  if ((input[0] & 1) == 0) {
    if (!mutation.dxf) return false;
    std::string text(input.begin() + 1, input.end());
    if (!mutation.dxf(text, seed)) return false;
    // Keeps the format byte alone and puts the changed drawing after it, whose length may differ
    // from before.
    input.resize(1);
    input.insert(input.end(), text.begin(), text.end());
    return true;
  }
  if (!mutation.binary) return false;
  std::vector<std::uint8_t> file(input.begin() + 1, input.end());
  // A whole-file mutation gets the bytes in the version they have; the others get the record bytes
  // that changeBinaryRecords passes to the lambda.
  const bool changed = mutation.wholeFile ? mutation.binary(file, seed)
                                          : changeBinaryRecords(file, [&](std::vector<std::uint8_t>& records) {
                                              return mutation.binary(records, seed);
                                            });
  if (!changed) return false;
  input.resize(1);
  input.insert(input.end(), file.begin(), file.end());
  return true;
}

}  // namespace krvfuzz

namespace krvfuzz {

namespace {

std::size_t firstDifference(const std::uint8_t* a, std::size_t na, const std::uint8_t* b, std::size_t nb)
{
  // Where one input is the start of the other, the result is the shorter one's length.
  std::size_t at = 0;
  while (at < na && at < nb && a[at] == b[at]) ++at;
  return at;
}

std::string dxfModule(const std::string& seed, const std::string& mutant)
{
  // The bytes before this place are the same in both texts, so it can be looked up in the seed's
  // groups.
  const std::size_t at = firstDifference(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size(),
                                         reinterpret_cast<const std::uint8_t*>(mutant.data()), mutant.size());
  // The record the change stands in: the last group 0 before it.
  const std::vector<Group> groups = dxfGroups(seed);
  std::string_view kind;
  bool inClasses = false;
  std::map<std::string_view, std::string_view> appOf;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Group& g = groups[i];
    if (g.code == 2 && i > 0 && groups[i - 1].code == 0 && groups[i - 1].value == "SECTION") inClasses = g.value == "CLASSES";
    if (inClasses && g.code == 0 && g.value == "CLASS") {
      std::string_view dxfName, className, app;
      for (std::size_t k = i + 1; k < groups.size() && groups[k].code != 0; ++k) {
        if (groups[k].code == 1) dxfName = groups[k].value;
        if (groups[k].code == 2) className = groups[k].value;
        if (groups[k].code == 3) app = groups[k].value;
      }
      // The host's own classes are listed too ("AcDb…").
      if (className.rfind("AcDb", 0) != 0) appOf[dxfName] = app;
    }
    // A group starting exactly at the change still counts, so a changed group 0 is judged by the
    // kind the seed had there.
    if (g.from > at) break;
    if (g.code == 0) kind = inClasses ? std::string_view() : g.value;
  }
  const auto app = appOf.find(kind);
  return app == appOf.end() || app->second.empty() ? std::string("host") : std::string(app->second);
}

std::string binaryModule(const std::vector<std::uint8_t>& seed, const std::vector<std::uint8_t>& mutant)
{
  std::vector<std::uint8_t> a, b;
  if (!flatBinary(seed, a) || !flatBinary(mutant, b)) return "file";
  const std::size_t at = firstDifference(a.data(), a.size(), b.data(), b.size());
  BinaryScan scan;
  if (!scanBinary(a, scan)) return "file";
  for (const BinaryRecord& record : scan.records) {
    // A record covers its 4-byte length word and the bytes that word counts: at 100 with length
    // 20, the places 100 to 123.
    if (at < record.at || at >= record.at + 4 + u32At(a, record.at)) continue;
    const BinaryClass* cls = scan.classOf(record);
    if (!cls || !cls->module || cls->app.empty()) return "host";
    return std::string(cls->app.begin(), cls->app.end());
  }
  return "file";
}

}  // namespace

std::string mutatedModule(const std::vector<std::uint8_t>& seed, const std::vector<std::uint8_t>& mutant)
{
  if (seed.size() < 2 || mutant.size() < 2) return "file";
  // The seed's format byte decides for both; the mutant's is not looked at.
  if ((seed[0] & 1) == 0)
    return dxfModule(std::string(seed.begin() + 1, seed.end()), std::string(mutant.begin() + 1, mutant.end()));
  return binaryModule(std::vector<std::uint8_t>(seed.begin() + 1, seed.end()),
                      std::vector<std::uint8_t>(mutant.begin() + 1, mutant.end()));
}

}  // namespace krvfuzz
