#pragma once
// The record mutations the fuzzing makes, by name, each in DXF text and in
// a binary drawing (either may be missing: the mutation is then made in the
// other format only). A binary mutation changes the records of a drawing
// of version 1; one of a later version is handed over laid out so and made
// again in its own version (binaryrecords.h), but where the mutation
// changes the whole file (its record blocks).
#include <cstdint>
#include <string>
#include <vector>

namespace krvfuzz {

struct RecordMutation {
  const char* name;
  bool (*dxf)(std::string& text, std::uint32_t seed);
  bool (*binary)(std::vector<std::uint8_t>& file, std::uint32_t seed);
  bool wholeFile = false;
};

const std::vector<RecordMutation>& recordMutations();

// Makes `mutation` of an input (a format byte, then the drawing); false,
// the input unchanged, where it changes nothing.
bool mutateInput(const RecordMutation& mutation, std::vector<std::uint8_t>& input, std::uint32_t seed);

// The module whose record a mutant changed first: the application its
// class names (the CLASSES section's, the binary class table's), "host" for
// a record of the host's classes, "file" for a change outside the records
// (a binary file's blocks). Both are inputs as mutateInput takes them.
std::string mutatedModule(const std::vector<std::uint8_t>& seed, const std::vector<std::uint8_t>& mutant);

}  // namespace krvfuzz
