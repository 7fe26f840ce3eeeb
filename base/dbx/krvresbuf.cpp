/*
 * Copies, releases, searches and prints chains of result buffers, and lets KRV_CPResbuf hold a
 * chain of its own. The holder deep-copies what it is given through krv_rbcpy and frees its copy
 * through krv_relrb, so the source stays with the caller. Copying and printing both classify an
 * element by ownedKind, which decides whether its value is a string, a binary chunk or neither.
 */
#include "krvresbuf.h"

#include "krvnumeric.h"

#include "krv_basecheck.h"

#include "ap/commandline.h"
#include "rx/acutmem.h"

#include <cstring>

namespace {

constexpr const char* kSrcResbuf = "base/dbx/src/resbuf";

bool isResultType(int type) { return type >= RTNONE && type <= RTT; }

// What an element holds that its chain owns. The release of a chain frees
// strings and chunks by this classification, so a copy must own exactly
// those, or copy and source would free the same block.
plat::ResbufValueKind ownedKind(const resbuf& rb) { return plat::resbufValueKind(rb.restype); }

}  // namespace

// Copies the whole chain and returns its head, null for an empty source. The first argument is not
// used.
resbuf* krv_rbcpy(resbuf*, resbuf* source)
{
  resbuf* head = nullptr;
  resbuf* last = nullptr;
  for (const resbuf* src = source; src; src = src->rbnext) {
    // The assignment that follows also takes over the source's rbnext and its string or chunk
    // pointer. The switch replaces the pointers, and the next round replaces rbnext; on the last
    // element it is already null and ends the copy.
    resbuf* copy = acutNewRb(src->restype);
    *copy = *src;
    if (!isResultType(src->restype)) {
      int flag = 0;
      krv_dxftype(src->restype, 1, &flag);
    }
    switch (ownedKind(*src)) {
    case plat::ResbufValueKind::String:
      copy->resval.rstring = src->resval.rstring ? acutNewString(src->resval.rstring) : nullptr;
      break;
    case plat::ResbufValueKind::Binary:
      if (src->resval.rbinary.buf) {
        // Chunks shorter than 2 bytes are not copied: a clen of 1 becomes a null buffer with clen
        // 0, while a clen of 2 is copied in full.
        if (src->resval.rbinary.clen < 2) {
          copy->resval.rbinary.buf = nullptr;
          copy->resval.rbinary.clen = 0;
        } else {
          char* bytes = nullptr;
          acutNewBuffer(bytes, static_cast<std::size_t>(src->resval.rbinary.clen));
          std::memcpy(bytes, src->resval.rbinary.buf, static_cast<std::size_t>(src->resval.rbinary.clen));
          copy->resval.rbinary.buf = bytes;
        }
      } else {
        copy->resval.rbinary.clen = 0;
      }
      break;
    default:
      break;
    }
    if (last)
      last->rbnext = copy;
    else
      head = copy;
    last = copy;
  }
  return head;
}

// Returns null in every case that returns, so that a caller can clear its pointer in the same
// statement, as the destructor below does. A null chain is accepted.
resbuf* krv_relrb(resbuf* chain)
{
  if (chain && acutRelRb(chain) != RTNORM) {
    krv::base::raiseAssert("0", krv::base::kSrcLibDbx, __LINE__);
  }
  return nullptr;
}

// The answer is the first match and points into the chain itself, so it must not be released alone
// and ends with the chain.
resbuf* krv_assoc(resbuf* chain, int code)
{
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

namespace {

// The value type an element is printed as.
int printType(const resbuf& rb, bool dxfMode)
{
  // Binary values are sorted out before the code is mapped. printElement has no case for RTBINARY,
  // so they come out as their number, such as #310.
  if (ownedKind(rb) == plat::ResbufValueKind::Binary) return RTBINARY;
  if (!dxfMode || rb.restype >= RTNONE) return rb.restype;
  int flag = 0;
  const int type = krv_dxftype(rb.restype, 1, &flag);
  // A code that the mapping calls text but whose element holds none is
  // printed by its number.
  if (type == RTSTR && ownedKind(rb) != plat::ResbufValueKind::String) return RTNONE;
  return type;
}

void printElement(const resbuf& rb, bool dxf)
{
  const int code = rb.restype;
  switch (printType(rb, dxf)) {
  case RTREAL:
  case RTANG:
    if (dxf)
      acutPrintf(L"(%d . %0.3f) ", code, rb.resval.rreal);
    else
      acutPrintf(L"%0.3f ", rb.resval.rreal);
    break;
  case RTPOINT:
  case RT3DPOINT:
    if (dxf)
      acutPrintf(L"(%d . %0.3f %0.3f %0.3f) ", code, rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    else
      acutPrintf(L"(%0.3f %0.3f %0.3f) ", rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    break;
  case RTSHORT:
    if (dxf)
      acutPrintf(L"(%d . %d) ", code, static_cast<int>(rb.resval.rint));
    else
      acutPrintf(L"%d ", static_cast<int>(rb.resval.rint));
    break;
  case RTSTR: {
    const wchar_t* text = rb.resval.rstring ? rb.resval.rstring : L"";
    if (dxf)
      acutPrintf(L"(%d . \"%s\") ", code, text);
    else if (text[0] == L'\n')
      acutPrintf(L"\"\\n%s\" ", text + 1);
    else
      acutPrintf(L"\"%s\" ", text);
    break;
  }
  case RTENAME:
    if (dxf)
      acutPrintf(L"(%d . <Entity name: %8lx>) ", code, static_cast<long>(rb.resval.rlname[0]));
    else
      acutPrintf(L"<Entity name: %8lx> ", static_cast<long>(rb.resval.rlname[0]));
    break;
  case RTPICKS:
    if (dxf)
      acutPrintf(L"(%d . <Selection set: %ld>) ", code, static_cast<long>(rb.resval.rlname[0]));
    else
      acutPrintf(L"<Selection set: %ld> ", static_cast<long>(rb.resval.rlname[0]));
    break;
  case RTLONG:
    if (dxf)
      acutPrintf(L"(%d . %ld) ", code, static_cast<long>(rb.resval.rlong));
    else
      acutPrintf(L"%ld ", static_cast<long>(rb.resval.rlong));
    break;
  case RTVOID:
    acutPrintf(L"  ");
    break;
  case RTLB:
    acutPrintf(L"(");
    break;
  case RTLE:
    acutPrintf(L")");
    break;
  case RTDOTE:
    acutPrintf(L". ");
    break;
  case RTNIL:
    acutPrintf(L"NIL ");
    break;
  default:
    acutPrintf(L"#%d ", code);
    break;
  }
}

}  // namespace

void krv_printRblist(resbuf* chain)
{
  // Once a code below RTNONE has been seen, the rest of the chain is printed as pairs with their
  // codes: an RTSHORT of 7 prints as 7 before it and as (5003 . 7) after it.
  bool dxf = false;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype < RTNONE) dxf = true;
    printElement(*rb, dxf);
    if (rb->restype == RTDOTE && rb->rbnext) {
      // The element after the dot is printed in this same round, so that the closing bracket can
      // follow it directly.
      rb = rb->rbnext;
      if (rb->restype < RTNONE) dxf = true;
      printElement(*rb, dxf);
      acutPrintf(L")");
    }
  }
}

KRV_CPResbuf::KRV_CPResbuf(resbuf* chain) : m_prb(chain ? krv_rbcpy(nullptr, chain) : nullptr) {}

// Goes through getValue, so an empty source is reported here as well. Each object then frees its
// own chain.
KRV_CPResbuf::KRV_CPResbuf(const KRV_CPResbuf& other) : m_prb(krv_rbcpy(nullptr, other.getValue())) {}

KRV_CPResbuf::~KRV_CPResbuf()
{
  // A check that throws must not leave the destructor, which would end the program, so it is
  // swallowed and the release still runs.
  try {
    KRV_BASE_CHECK(m_prb, "m_prb", kSrcResbuf, __LINE__);
  } catch (...) {
  }
  m_prb = krv_relrb(m_prb);
}

// The chain still belongs to this object: callers must not release it or use it after the object
// is gone.
resbuf* KRV_CPResbuf::getValue() const
{
  KRV_BASE_CHECK(m_prb, "m_prb", kSrcResbuf, __LINE__);
  return m_prb;
}
