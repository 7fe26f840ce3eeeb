#pragma once
// The head every finite-element record starts with: the host's part, in DXF
// the subclass marker, and the record's version. A reader refuses a record
// newer than the module (the object becomes a proxy) and gives an older one
// the older-version notice.
#include "acadstrc.h"
#include "adesk.h"
#include "krvdxfitems.h"
#include "filer/dxffiler.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;

namespace krv {
namespace fe {

// False for a record newer than the module (its reader answers
// eMakeMeProxy); an older one gets the notice.
bool acceptVersion(int version, int current);

// The version alone, after the host's or the common part.
Acad::ErrorStatus readDwgVersion(AcDbDwgFiler* filer, Adesk::UInt16 current, const char* src,
                                 Adesk::UInt16& version);
void writeDxfVersion(AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 version, const char* src);
// The DXF version, group 90 as writeDxfVersion files it: eOk for one up to
// `current` (an older one gets the notice), eMakeMeProxy for a newer or a
// negative one (the binary record holds it unsigned), else the filer's
// status: a version under another group refuses the record.
Acad::ErrorStatus readDxfVersion(krv::base::DxfItemReader& read, Adesk::Int32 current, Adesk::Int32& version);

// The entity's host part first, then the version.
void writeDwgHead(const AcDbEntity& entity, AcDbDwgFiler* filer, Adesk::UInt16 version, const char* src);
Acad::ErrorStatus readDwgHead(AcDbEntity& entity, AcDbDwgFiler* filer, Adesk::UInt16 current, const char* src,
                              Adesk::UInt16& version);
void writeDxfHead(const AcDbEntity& entity, AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 version,
                  const char* src);
// A reserved chunk, filed as one group 310: a record whose next item is
// another group is refused.
template <class Chunk>
Acad::ErrorStatus readDxfChunk(krv::base::DxfItemReader& read, Chunk& chunk, int line)
{
  read.skip(AcDb::kDxfBinaryChunk, line);
  if (read.failed()) return read.filer()->filerStatus();
  return chunk.dxfInFields(&read.item());
}

// A record without the subclass marker is eBadDxfSequence; one whose next
// item is no version group fails the filer with `noVersion`.
Acad::ErrorStatus readDxfHead(AcDbEntity& entity, AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 current,
                              const char* src, const wchar_t* noVersion, Adesk::Int32& version);

}  // namespace fe
}  // namespace krv
