// Reads drawings with every module of the object-enabler loader's list
// loaded (as far as the build holds them), so that the records of the
// modules' objects go through their readers, audits, drawing and writers
// instead of staying proxies. The first byte chooses the format: even for
// DXF text, odd for the binary drawing format; the rest is the drawing.
// Every input goes through the checks of attackchecks.h.
// Half of the time the custom mutator makes one of the record mutations of
// mutations.h, each as often. Else it mutates as libFuzzer does.
#include "attackchecks.h"
#include "mutations.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
  krvfuzz::prepareChecks();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  krvfuzz::checkInput(data, size);
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
  // Half of the time one of the record mutations, each as often.
  if (size > 1 && seed % 2 == 0) {
    const auto& mutations = krvfuzz::recordMutations();
    const auto& mutation = mutations[(seed / 2) % mutations.size()];
    std::vector<std::uint8_t> input(data, data + size);
    if (krvfuzz::mutateInput(mutation, input, static_cast<std::uint32_t>(seed / 2 / mutations.size())) &&
        input.size() <= maxSize) {
      std::memcpy(data, input.data(), input.size());
      return input.size();
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}
