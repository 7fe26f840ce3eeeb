#pragma once
// A fixed-size value filed as one binary chunk. The chunk has the layout of
// the host's ads_binary: its owner points buf at a value of type T declared
// next to it. A reader takes at most sizeof(T) bytes of the chunk it finds;
// a stored chunk of one byte or less counts as empty, and a value of one
// byte (a reserved byte, written as it stands) is never changed by reading,
// whatever the chunk holds, so that both formats read it alike.
#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "krvresbuf.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/filerpeek.h"
#include "filer/resbuf.h"
#include "rx/acutmem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

template <class T>
struct KRV_CBinaryChunk {
  short clen;
  char* buf;

  explicit KRV_CBinaryChunk(T* value = nullptr) : clen(static_cast<short>(sizeof(T))), buf(reinterpret_cast<char*>(value))
  {
  }
  // A copy would point at the source's value: owners bind their own.
  KRV_CBinaryChunk(const KRV_CBinaryChunk&) = delete;
  KRV_CBinaryChunk& operator=(const KRV_CBinaryChunk&) = delete;

  const ads_binary& asBinary() const { return *reinterpret_cast<const ads_binary*>(this); }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const
  {
    krv::base::statusCheck(filer->writeBChunk(asBinary()), krv::base::kSrcRxUti, __LINE__);
    return filer->filerStatus();
  }

  // Taken where the filer keeps the chunk when it can, else from a copy.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer)
  {
    const std::uint8_t* bytes = nullptr;
    std::size_t count = 0;
    Acad::ErrorStatus status = Acad::eOk;
    if (plat::readChunkInPlace(filer, bytes, count, status)) {
      krv::base::statusCheck(status, krv::base::kSrcRxUti, __LINE__);
      take(static_cast<short>(count), reinterpret_cast<const char*>(bytes));
      return filer->filerStatus();
    }
    ads_binary stored{0, nullptr};
    krv::base::statusCheck(filer->readBChunk(&stored), krv::base::kSrcRxUti, __LINE__);
    take(stored.clen, stored.buf);
    acdbFree(stored.buf);
    return filer->filerStatus();
  }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const
  {
    krv::base::statusCheck(filer->writeBChunk(AcDb::kDxfBinaryChunk, asBinary()), krv::base::kSrcRxUti, __LINE__);
    return filer->filerStatus();
  }

  // The chunk's group: an item under another code (a group left out or
  // written twice before it) fails the read.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer)
  {
    resbuf rb{};
    const Acad::ErrorStatus read = filer->readResBuf(&rb);
    krv::base::statusCheck(read, krv::base::kSrcRxUti, __LINE__);
    if (read == Acad::eOk && krv::base::dxfItemInGroup(filer, rb, AcDb::kDxfBinaryChunk)) takeGroup(rb);
    return filer->filerStatus();
  }

  // From a group a reader that dispatches on the group's code has read
  // already (its 310).
  Acad::ErrorStatus dxfInFields(const resbuf* rb)
  {
    if (rb) takeGroup(*rb);
    return Acad::eOk;
  }

private:
  // Only a group that holds a binary chunk has bytes to take.
  void takeGroup(const resbuf& rb)
  {
    if (plat::resbufValueKind(rb.restype) == plat::ResbufValueKind::Binary)
      take(rb.resval.rbinary.clen, rb.resval.rbinary.buf);
    else
      clen = static_cast<short>(sizeof(T));
  }

  // The `size` stored bytes at `stored`.
  void take(short size, const char* stored)
  {
    if (sizeof(T) > 1 && size > 1 && stored && buf)
      std::memcpy(buf, stored, std::min<std::size_t>(static_cast<std::size_t>(size), sizeof(T)));
    clen = static_cast<short>(sizeof(T));
  }
};

// ---- opening entities

#include "KRV_VUVTransactionManager.h"

#include "db/dbopen.h"

// Opens an entity; the caller closes it. Opening for write while an undo or
// redo runs is reported (and done all the same).
inline Acad::ErrorStatus krvOpenEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive() && mode != AcDb::kForRead)
    krv::base::raiseAssert("!( KRV_VUVTransactionManager::getUndoRedoActive ( ) && mode != AcDb::kForRead )",
                           krv::base::kSrcRxUti, 1930);
  return acdbOpenAcDbEntity(entity, id, mode, openErased);
}
