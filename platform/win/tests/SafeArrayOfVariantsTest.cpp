// Safe arrays of variants: each element owns what it holds, copies are deep.
#include "win/oleauto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SafeArrayOfVariantsTest, ElementsArePutGotAndCopiedAsCopiesAndFreedWithTheArray)
{
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  ASSERT_TRUE(array);
  VARTYPE vt = VT_EMPTY;
  SafeArrayGetVartype(array, &vt);
  EXPECT_EQ(vt, VT_VARIANT);
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(L"first");
  LONG i = 0;
  ASSERT_EQ(SafeArrayPutElement(array, &i, &text), S_OK);
  VariantClear(&text);  // the array holds its own copy
  // A put replaces and frees the element before.
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(L"second");
  ASSERT_EQ(SafeArrayPutElement(array, &i, &text), S_OK);
  VariantClear(&text);

  VARIANT holder;
  VariantInit(&holder);
  holder.vt = VT_ARRAY | VT_VARIANT;
  holder.parray = array;
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &holder), S_OK);
  ASSERT_NE(copy.parray, array);
  VariantClear(&holder);

  VARIANT got;
  ASSERT_EQ(SafeArrayGetElement(copy.parray, &i, &got), S_OK);
  EXPECT_EQ(std::wstring(got.bstrVal), L"second");
  VariantClear(&got);
  i = 1;
  ASSERT_EQ(SafeArrayGetElement(copy.parray, &i, &got), S_OK);
  EXPECT_EQ(got.vt, VT_EMPTY);
  i = 2;
  EXPECT_EQ(SafeArrayGetElement(copy.parray, &i, &got), DISP_E_BADINDEX);
  EXPECT_EQ(VariantClear(&copy), S_OK);
}

}  // namespace
