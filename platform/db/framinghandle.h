#pragma once
// The handles of the DXF records that frame objects without being objects
// themselves (BLOCK and ENDBLK of a block, SEQEND after the entities an
// entity owns): the framed object keeps them and files them with the file
// filer only, so that a drawing is written back with the handles it was
// read with, while copies and clones get new ones.
#include "db/dbhandle.h"
#include "filer/dwgfiler.h"
#include "filer/memorydwgfiler.h"

namespace plat::db {

inline void writeFramingHandle(AcDbDwgFiler* filer, const AcDbHandle& handle)
{
  if (filer->filerType() == AcDb::kFileFiler)
    filer->writeAcDbHandle(handle);
}

// Reads a handle where the file filer's next item is one: records written
// before the handles were kept have none, and keep null handles.
inline Acad::ErrorStatus readFramingHandle(AcDbDwgFiler* filer, AcDbHandle& handle)
{
  if (filer->filerType() != AcDb::kFileFiler)
    return Acad::eOk;
  auto* memory = dynamic_cast<plat::MemoryDwgFiler*>(filer);
  plat::ItemTag tag;
  if (memory == nullptr || !memory->stream().peekTag(tag) || tag != plat::ItemTag::Handle)
    return Acad::eOk;
  return filer->readAcDbHandle(&handle);
}

}  // namespace plat::db
