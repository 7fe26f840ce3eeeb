#pragma once
// Tools for result-buffer chains: deep copy, release, search by type,
// printing in list notation, and an owning wrapper.
#include "krvibase_export.h"

#include "filer/resbuf.h"

// A deep copy of source (null for null); the first argument is not used.
KRVIBASE_EXPORT resbuf* krv_rbcpy(resbuf* unused, resbuf* source);
// Releases the chain and answers null, for writing back into the pointer.
KRVIBASE_EXPORT resbuf* krv_relrb(resbuf* chain);
// The first element whose type is exactly code; null when none.
KRVIBASE_EXPORT resbuf* krv_assoc(resbuf* chain, int code);
// Prints the chain on the command line in the host's list notation.
KRVIBASE_EXPORT void krv_printRblist(resbuf* chain);

// Keeps its own copy of a chain and releases it at the end of its life.
class KRVIBASE_EXPORT KRV_CPResbuf {
public:
  KRV_CPResbuf(resbuf* chain = nullptr);
  KRV_CPResbuf(const KRV_CPResbuf& other);
  ~KRV_CPResbuf();
  // The owned chain itself; it stays owned by the wrapper.
  resbuf* getValue() const;

private:
  KRV_CPResbuf& operator=(const KRV_CPResbuf&);

  resbuf* m_prb;
};

namespace krv {
namespace base {

// The text a group read from a file holds; empty when the group holds no
// text, so that a group out of its place is never read as a string.
inline const wchar_t* groupText(const resbuf& rb)
{
  return plat::resbufValueKind(rb.restype) == plat::ResbufValueKind::String && rb.resval.rstring ? rb.resval.rstring : L"";
}

}  // namespace base
}  // namespace krv
