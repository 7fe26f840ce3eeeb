#pragma once
// The record mutations the fuzzing makes, by name, each in DXF text and in
// a binary drawing (either may be missing: the mutation is then made in the
// other format only).
#include <cstdint>
#include <string>
#include <vector>

namespace krvfuzz {

struct RecordMutation {
  const char* name;
  bool (*dxf)(std::string& text, std::uint32_t seed);
  bool (*binary)(std::vector<std::uint8_t>& file, std::uint32_t seed);
};

const std::vector<RecordMutation>& recordMutations();

// Makes `mutation` of an input (a format byte, then the drawing); false,
// the input unchanged, where it changes nothing.
bool mutateInput(const RecordMutation& mutation, std::vector<std::uint8_t>& input, std::uint32_t seed);

}  // namespace krvfuzz
