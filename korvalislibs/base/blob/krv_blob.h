#pragma once
// krv::Blob: a block of bytes that owns them (data null and len 0 when
// empty); copies copy the bytes. Its DWG filing (dwgIn, dwgOut) is defined in
// a unit of its own, krv_blob_dwg.cpp, so that users of the block alone need
// no drawing database.
#include <cstddef>
#include <vector>

class AcDbDwgFiler;
namespace Acad {
enum ErrorStatus : int;
}

// The standalone project-database library carries the block for the
// programs that link it, so there its members are exported; every module
// that compiles the block keeps its own copy to itself.
#if defined(KRV_ZTB_STANDALONE)
#define KRV_BLOB_API __attribute__((visibility("default")))
#else
#define KRV_BLOB_API
#endif

namespace krv {

// The source the block's checks report, the same in every build.
inline constexpr const char* kBlobSource = "korvalislibs/base/blob";

struct KRV_BLOB_API Blob {
  unsigned char* data = nullptr;
  std::size_t len = 0;

  Blob() = default;
  Blob(const void* bytes, std::size_t count);
  Blob(const Blob& other);
  Blob(Blob&& other) noexcept;
  Blob& operator=(const Blob& other);
  Blob& operator=(Blob&& other) noexcept;
  ~Blob();

  // Frees the old bytes and copies count bytes. When exactly one of bytes
  // and count is missing, raises the debug assertion "data && len" and
  // leaves the block empty.
  void assign(const void* bytes, std::size_t count);
  // Frees the old bytes and allocates count zeroed bytes (none for 0).
  void allocate(std::size_t count);
  // Keeps the first min(len, count) bytes, zero-fills the rest.
  void resize(std::size_t count);
  void clear();

  // DWG filing: an unsigned 32-bit count, then the bytes (none for 0). Each
  // filer status is checked; the first that fails ends the filing and is
  // returned. A block longer than a count can say is refused with
  // eInvalidInput before anything is written.
  Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
  // The same for a block filed as a field of its owner's record: a failed
  // status is checked once, with the owner's source and the field's line,
  // and answered for the owner to end its filing with.
  Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer, const char* source, int line);
  Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer, const char* source, int line) const;
};

// The entries of a record made of a 32-bit count, then that many entries of
// a 32-bit length and that many bytes (little-endian), each entry copied
// into a block of its own; entries of length 0 are left out. An empty
// record gives none; a record shorter than its count raises the assertion
// "in.size() >= sizeof(unsigned __int32)" and gives none. A count or a
// length that runs past the end of the record stops the split there: the
// entries before it are kept, the cut one is not.
std::vector<Blob> splitBlob(const Blob& in);

}  // namespace krv
