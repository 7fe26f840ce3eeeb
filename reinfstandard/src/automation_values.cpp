// Lists of texts to and from one-dimensional arrays of BSTRs.
#include "automation_values.h"

namespace krv::reinfstd {
namespace {

// The type must match exactly: an array of VARIANTs or an array passed by reference counts as no
// list. The pointer is only lent; the VARIANT keeps the array.
SAFEARRAY* textArray(const VARIANT& value)
{
  if (value.vt != (VT_ARRAY | VT_BSTR) || !value.parray || SafeArrayGetDim(value.parray) != 1)
    return nullptr;
  return value.parray;
}

}  // namespace

void appendTexts(const VARIANT& value, LONG first, LONG last, std::vector<CString>& texts)
{
  SAFEARRAY* array = textArray(value);
  if (!array) return;
  for (LONG index = first; index <= last; ++index) {
    BSTR text = nullptr;
    if (FAILED(SafeArrayGetElement(array, &index, &text))) return;
    texts.emplace_back(text ? text : L"");
    // SafeArrayGetElement hands out a copy of the BSTR, so it is freed here once the CString has
    // its own.
    SysFreeString(text);
  }
}

ULONG textCount(const VARIANT& value)
{
  SAFEARRAY* array = textArray(value);
  return array ? array->rgsabound[0].cElements : 0;
}

LONG textUpperBound(const VARIANT& value)
{
  SAFEARRAY* array = textArray(value);
  LONG upper = -1;
  if (!array || FAILED(SafeArrayGetUBound(array, 1, &upper))) return -1;
  return upper;
}

VARIANT makeTextArray(const std::vector<CString>& texts)
{
  VARIANT value;
  VariantInit(&value);
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
  // Without an array the result stays VT_EMPTY, which VariantClear accepts.
  if (!array) return value;
  for (LONG index = 0; index < static_cast<LONG>(texts.size()); ++index) {
    BSTR text = SysAllocString(texts[static_cast<std::size_t>(index)].GetString());
    // The array stores its own copy of the text, so ours is freed on each turn.
    SafeArrayPutElement(array, &index, text);
    SysFreeString(text);
  }
  value.vt = VT_ARRAY | VT_BSTR;
  value.parray = array;
  return value;
}

}  // namespace krv::reinfstd
