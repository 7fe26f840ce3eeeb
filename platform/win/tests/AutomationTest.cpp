/*
 * Checks BSTR, VARIANT and SAFEARRAY functions through return codes, lengths, pointer identity and
 * reference counts. The cases build on each other: a variant owns a BSTR, an array holds BSTRs,
 * and a variant in turn owns a whole array. Ownership is shown by freeing or clearing the source
 * and then reading the copy. Steps within a test share their variables, so a variant filled in one
 * step is often the source or destination of the next.
 */
#include "win/oleauto.h"

#include "ComTestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>

TEST(Bstr, KeepsLengthPrefixEmbeddedNullsAndTerminator)
{
  BSTR text = SysAllocString(L"B\u00fcgel");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 5u);
  EXPECT_EQ(SysStringByteLen(text), 5 * sizeof(wchar_t));
  // The length lies in the four bytes before the first character, hence the step back in char
  // units. It counts bytes, not characters: 20 where wchar_t takes four bytes, 10 where it takes
  // two.
  std::uint32_t prefix = 0;
  std::memcpy(&prefix, reinterpret_cast<char*>(text) - 4, 4);
  EXPECT_EQ(prefix, 5 * sizeof(wchar_t));
  EXPECT_EQ(text[5], 0);

  // The length must be given here, because a scan for the terminator would stop after one
  // character.
  BSTR embedded = SysAllocStringLen(L"a\0b", 3);
  EXPECT_EQ(SysStringLen(embedded), 3u);
  EXPECT_EQ(embedded[2], L'b');
  EXPECT_EQ(embedded[3], 0);
  BSTR blank = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(SysStringLen(blank), 2u);
  EXPECT_EQ(blank[0], 0);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  SysFreeString(text);
  SysFreeString(embedded);
  SysFreeString(blank);
}

TEST(Variant, CopiesOwnTheirTextsAndCountInterfaceReferences)
{
  VARIANT a, b;
  // VariantCopy clears its destination first, so an uninitialised type tag could make it free a
  // garbage pointer.
  VariantInit(&a);
  VariantInit(&b);
  EXPECT_EQ(a.vt, VT_EMPTY);
  a.vt = VT_BSTR;
  a.bstrVal = SysAllocString(L"text");
  ASSERT_EQ(VariantCopy(&b, &a), S_OK);
  EXPECT_NE(b.bstrVal, a.bstrVal);
  // Copying a variant onto itself must not free the text before it is read; b still answers "text"
  // below, even after a is cleared.
  EXPECT_EQ(VariantCopy(&b, &b), S_OK);
  EXPECT_EQ(VariantClear(&a), S_OK);
  EXPECT_EQ(a.vt, VT_EMPTY);
  EXPECT_STREQ(V_BSTR(&b), L"text");

  CountedObject object;
  VARIANT d;
  VariantInit(&d);
  d.vt = VT_DISPATCH;
  d.pdispVal = &object;
  // The count starts at 1. This reference makes it 2 and the copy into a makes it 3.
  object.AddRef();  // the variant's own reference
  ASSERT_EQ(VariantCopy(&a, &d), S_OK);
  EXPECT_EQ(object.refs, 3u);
  ASSERT_EQ(VariantCopy(&a, &b), S_OK);  // the destination's interface is released first
  EXPECT_EQ(object.refs, 2u);
  EXPECT_STREQ(V_BSTR(&a), L"text");
  // Only the tag changes: d still holds the one reference taken above. The copy replaces the text
  // in b and raises the count from 2 to 3.
  d.vt = VT_UNKNOWN;
  ASSERT_EQ(VariantCopy(&b, &d), S_OK);
  EXPECT_EQ(object.refs, 3u);
  for (VARIANT* v : {&a, &b, &d}) EXPECT_EQ(VariantClear(v), S_OK);
  EXPECT_EQ(object.refs, 1u);

  a.vt = VT_BOOL;
  a.boolVal = VARIANT_TRUE;
  ASSERT_EQ(VariantCopy(&b, &a), S_OK);
  // VARIANT_TRUE is -1, so a comparison with 1 would fail.
  EXPECT_EQ(b.boolVal, -1);
  EXPECT_EQ(VARIANT_FALSE, 0);

  a.vt = VT_VARIANT;  // only meaningful by reference
  // A refused copy leaves the destination as it was: b is still the VT_BOOL from the step before.
  EXPECT_EQ(VariantCopy(&b, &a), DISP_E_BADVARTYPE);
  EXPECT_EQ(b.vt, VT_BOOL);
  EXPECT_EQ(VariantClear(&a), DISP_E_BADVARTYPE);
}

TEST(SafeArray, DoublesInTwoDimensionsAreBoundsCheckedWithTheFirstDimensionFastest)
{
  // Each bound is a count and a lower bound, so the first index runs from 0 to 3 and the second
  // from 1 to 3.
  SAFEARRAYBOUND bounds[2] = {{4, 0}, {3, 1}};
  SAFEARRAY* psa = SafeArrayCreate(VT_R8, 2, bounds);
  ASSERT_NE(psa, nullptr);
  EXPECT_EQ(SafeArrayGetDim(psa), 2u);
  EXPECT_EQ(psa->rgsabound[0].cElements, 3u);  // the last dimension first
  LONG lower = -9, upper = -9;
  EXPECT_EQ(SafeArrayGetLBound(psa, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(psa, 1, &upper), S_OK);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 3);
  EXPECT_EQ(SafeArrayGetLBound(psa, 2, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(psa, 2, &upper), S_OK);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 3);
  EXPECT_EQ(SafeArrayGetLBound(psa, 3, &lower), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetUBound(psa, 0, &upper), DISP_E_BADINDEX);

  for (LONG i = 0; i < 4; ++i) {
    for (LONG j = 1; j <= 3; ++j) {
      LONG at[2] = {i, j};
      // The value spells out its own indexes, so a misplaced element shows at once: (2, 3) holds
      // 23.
      double value = 10.0 * i + j;
      ASSERT_EQ(SafeArrayPutElement(psa, at, &value), S_OK);
    }
  }
  LONG at[2] = {2, 3};
  double value = 0;
  EXPECT_EQ(SafeArrayGetElement(psa, at, &value), S_OK);
  EXPECT_EQ(value, 23.0);
  // Each pair breaks one bound only: 4 and -1 lie outside 0 to 3, 0 and 4 outside 1 to 3.
  for (auto bad : {std::pair<LONG, LONG>{4, 1}, {-1, 1}, {0, 0}, {0, 4}}) {
    LONG idx[2] = {bad.first, bad.second};
    EXPECT_EQ(SafeArrayPutElement(psa, idx, &value), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetElement(psa, idx, &value), DISP_E_BADINDEX);
  }

  void* raw = nullptr;
  ASSERT_EQ(SafeArrayAccessData(psa, &raw), S_OK);
  const double* data = static_cast<const double*>(raw);
  // The offset of (i, j) is i + 4 * (j - 1), so (1, 1) is element 1 and (2, 3) is element 10.
  EXPECT_EQ(data[1], 11.0);          // (1, 1)
  EXPECT_EQ(data[2 + 4 * 2], 23.0);  // (2, 3)
  // Access locks the array, and a refused destroy leaves it intact. Each access needs exactly one
  // unaccess; the extra one fails.
  EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(psa), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(psa), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
  EXPECT_EQ(SafeArrayCreate(VT_DISPATCH, 2, bounds), nullptr);
}

TEST(SafeArray, BstrVectorsAndTheirVariantsOwnTheirCopies)
{
  SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, 3);
  ASSERT_NE(psa, nullptr);
  VARTYPE vt = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetVartype(psa, &vt), S_OK);
  EXPECT_EQ(vt, VT_BSTR);
  const wchar_t* texts[] = {L"a", L"bb", L"ccc"};
  for (LONG i = 0; i < 3; ++i) {
    BSTR s = SysAllocString(texts[i]);
    // A BSTR element is passed as the string pointer itself, whereas a double is passed by
    // address.
    ASSERT_EQ(SafeArrayPutElement(psa, &i, s), S_OK);
    SysFreeString(s);  // the array keeps its own copy
  }
  LONG one = 1;
  BSTR replacement = SysAllocString(L"BB");
  ASSERT_EQ(SafeArrayPutElement(psa, &one, replacement), S_OK);  // the old element is freed
  SysFreeString(replacement);

  VARIANT v, w;
  VariantInit(&v);
  VariantInit(&w);
  v.vt = VT_ARRAY | VT_BSTR;
  // From here v owns psa, so clearing v destroys the array and no separate SafeArrayDestroy may
  // follow.
  v.parray = psa;
  ASSERT_EQ(VariantCopy(&w, &v), S_OK);
  ASSERT_NE(w.parray, psa);
  BSTR* original = nullptr;
  BSTR* copied = nullptr;
  ASSERT_EQ(SafeArrayAccessData(psa, reinterpret_cast<void**>(&original)), S_OK);
  ASSERT_EQ(SafeArrayAccessData(w.parray, reinterpret_cast<void**>(&copied)), S_OK);
  for (int i = 0; i < 3; ++i) EXPECT_NE(original[i], copied[i]);
  // Both locks must go before the variants are cleared, as a locked array cannot be destroyed.
  SafeArrayUnaccessData(psa);
  SafeArrayUnaccessData(w.parray);
  EXPECT_EQ(VariantClear(&v), S_OK);

  const wchar_t* expected[] = {L"a", L"BB", L"ccc"};
  for (LONG i = 0; i < 3; ++i) {
    BSTR got = nullptr;
    // Each read hands out a fresh BSTR that the caller frees. The source array is already gone, so
    // these texts belong to w alone.
    ASSERT_EQ(SafeArrayGetElement(w.parray, &i, &got), S_OK);
    EXPECT_STREQ(got, expected[i]);
    SysFreeString(got);
  }
  EXPECT_EQ(VariantClear(&w), S_OK);

  SAFEARRAY* empty = SafeArrayCreateVector(VT_BSTR, 0, 0);
  LONG upper = 0;
  EXPECT_EQ(SafeArrayGetUBound(empty, 1, &upper), S_OK);
  // The upper bound is lower + count - 1, here 0 + 0 - 1, so a loop up to and including it runs
  // zero times.
  EXPECT_EQ(upper, -1);
  EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}
