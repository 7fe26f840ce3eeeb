#pragma once
// Filing helpers of the document module's records: the status check after
// every filer call, and the test that a stored byte count is what the record
// really holds, made before anything is allocated for it.
#include "krv_basecheck.h"

#include "filer/dwgfiler.h"
#include "filer/memorydwgfiler.h"

#include <cstddef>

namespace krv {
namespace doc {

// The status check of the conventions; answers the status.
inline Acad::ErrorStatus checked(Acad::ErrorStatus stat, const char* file, int line)
{
  krv::base::statusCheck(stat, file, line);
  return stat;
}

// True when the filer's next item holds exactly `count` raw bytes. A filer
// whose items cannot be seen is trusted.
inline bool nextBytesHold(AcDbDwgFiler* filer, std::size_t count)
{
  auto* memory = dynamic_cast<plat::MemoryDwgFiler*>(filer);
  if (!memory)
    return true;
  plat::ItemTag tag;
  std::size_t stored = 0;
  return memory->stream().peekTag(tag) && tag == plat::ItemTag::Bytes && memory->stream().peekCount(stored) &&
         stored == count;
}

}  // namespace doc
}  // namespace krv

#define KRV_DOC_FILE(call) ::krv::doc::checked((call), __FILE__, __LINE__)
