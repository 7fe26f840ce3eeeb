#include "mutations.h"

#include "attackmutator.h"
#include "binaryattacks.h"
#include "binaryrecords.h"
#include "recordmutator.h"

namespace krvfuzz {

const std::vector<RecordMutation>& recordMutations()
{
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
  };
  return mutations;
}

bool mutateInput(const RecordMutation& mutation, std::vector<std::uint8_t>& input, std::uint32_t seed)
{
  if (input.size() < 2) return false;
  if ((input[0] & 1) == 0) {
    if (!mutation.dxf) return false;
    std::string text(input.begin() + 1, input.end());
    if (!mutation.dxf(text, seed)) return false;
    input.resize(1);
    input.insert(input.end(), text.begin(), text.end());
    return true;
  }
  if (!mutation.binary) return false;
  std::vector<std::uint8_t> file(input.begin() + 1, input.end());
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
