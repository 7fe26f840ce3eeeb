#pragma once
// Automation values as the design-code queries pass them: texts as BSTRs
// owned for one call, lists of texts as one-dimensional arrays of BSTRs.
#include "win/cstring.h"
#include "win/oleauto.h"

#include <vector>

namespace krv::reinfstd {

// A BSTR copy of a text, freed at the end of the scope (also when the
// component replaced it through its address).
class Bstr {
public:
  explicit Bstr(const CString& text) : m_text(SysAllocString(text.GetString())) {}
  ~Bstr() { SysFreeString(m_text); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;

  BSTR get() const { return m_text; }
  BSTR* address() { return &m_text; }

private:
  BSTR m_text;
};

// Appends the texts at indices first to last of a VARIANT holding a
// one-dimensional array of BSTRs; anything else appends nothing, and the
// texts stop at the first index the array does not have.
void appendTexts(const VARIANT& value, LONG first, LONG last, std::vector<CString>& texts);
// The element count and the upper bound of such an array (0 and -1 for
// anything else).
ULONG textCount(const VARIANT& value);
LONG textUpperBound(const VARIANT& value);

// A VARIANT owning a one-dimensional array of BSTRs with lower bound 0, one
// element per text; clear it with VariantClear.
VARIANT makeTextArray(const std::vector<CString>& texts);

}  // namespace krv::reinfstd
