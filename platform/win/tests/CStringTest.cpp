/*
 * Exercises the wide and narrow string classes and the string array by comparing answers and the
 * resulting text. Extraction, deletion and insertion clamp positions that are out of range,
 * whereas element access throws, which throwsInvalidArg turns into a bool. Editing calls change
 * the string in place and answer a count, a length or the string itself. Steps often continue with
 * the same object, so an expected value can depend on the lines before it.
 */
#include "CStringPrinter.h"
#include "win/afxexcept.h"
#include "win/cstring.h"
#include "win/cstringarray.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// Runs f and answers whether it threw the framework's invalid-argument
// exception (which the handler must delete).
template <typename F>
bool throwsInvalidArg(F f)
{
  // The exception is thrown as a pointer, so only a pointer handler matches. Any other exception
  // leaves this function and fails the test.
  try {
    f();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  }
  return false;
}

}  // namespace

TEST(CString, ConstructsFromBothWidthsThroughTheAnsiCodePage)
{
  EXPECT_EQ(CString("B\xfcgel"), L"B\u00fcgel");
  EXPECT_EQ(CStringA(L"B\u00fcgel"), "B\xfcgel");
  // A character the code page lacks becomes '?', as alpha does here. Byte 0x80 is the euro sign in
  // Windows-1252.
  EXPECT_EQ(CStringA(L"\u03b1=1"), "?=1");
  EXPECT_EQ(CString(CStringA("\x80")), L"\u20ac");
  EXPECT_EQ(CString(L"abcdef", 3), L"abc");
  EXPECT_EQ(CString(L'x', 3), L"xxx");
  EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
}

TEST(CString, ExtractionClampsOutOfRangeArguments)
{
  const CString s(L"abcdef");
  EXPECT_EQ(s.Mid(2), L"cdef");
  EXPECT_EQ(s.Mid(2, 100), L"cdef");
  EXPECT_EQ(s.Mid(10), L"");
  // A negative start becomes 0 without shortening the count, so the answer is "ab" and not "a".
  EXPECT_EQ(s.Mid(-1, 2), L"ab");
  EXPECT_EQ(s.Mid(3, -1), L"");
  EXPECT_EQ(s.Left(-1), L"");
  EXPECT_EQ(s.Left(99), s);
  EXPECT_EQ(s.Right(2), L"ef");
  EXPECT_EQ(s.Right(99), s);
  EXPECT_EQ(s.SpanIncluding(L"cba"), L"abc");
  EXPECT_EQ(s.SpanExcluding(L"dx"), L"abc");
  EXPECT_EQ(s[1], L'b');
  // Reading at the length itself yields the terminator, but writing there throws: for six
  // characters GetAt takes 0 to 6 and SetAt 0 to 5.
  EXPECT_EQ(s.GetAt(6), L'\0');
  EXPECT_TRUE(throwsInvalidArg([&] { s.GetAt(7); }));
  CString t(s);
  EXPECT_TRUE(throwsInvalidArg([&] { t.SetAt(6, L'x'); }));
  t.SetAt(0, L'A');
  EXPECT_EQ(t, L"Abcdef");
  EXPECT_TRUE(throwsInvalidArg([&] { s.GetAt(-1); }));
}

TEST(CString, FindAndReverseFind)
{
  const CString s(L"abcdcd");
  EXPECT_EQ(s.Find(L'z'), -1);
  EXPECT_EQ(s.Find(L'c'), 2);
  // The answer is an index into the whole string, not an offset from the start position.
  EXPECT_EQ(s.Find(L'c', 3), 4);
  EXPECT_EQ(s.Find(L"cd", 3), 4);
  EXPECT_EQ(s.Find(L"dc"), 3);
  EXPECT_EQ(s.Find(L"xy"), -1);
  EXPECT_EQ(s.Find(L'a', 6), -1);
  // Empty text is found at the start position, up to and including the length 6; beyond that the
  // answer is -1.
  EXPECT_EQ(s.Find(L"", 6), 6);
  EXPECT_EQ(s.Find(L"", 7), -1);
  EXPECT_EQ(s.ReverseFind(L'c'), 4);
  EXPECT_EQ(s.ReverseFind(L'z'), -1);
}

TEST(CString, ReplaceRemoveDeleteInsertAnswerCountsAndLengths)
{
  CString s(L"a.b.c");
  EXPECT_EQ(s.Replace(L'.', L'/'), 2);
  EXPECT_EQ(s, L"a/b/c");
  EXPECT_EQ(s.Replace(L'/', L'/'), 0);

  CString t(L"ababab");
  EXPECT_EQ(t.Replace(L"ab", L"x"), 3);
  EXPECT_EQ(t, L"xxx");
  EXPECT_EQ(t.Replace(L"", L"y"), 0);
  EXPECT_EQ(t.Replace(L"x", L"xx"), 3);  // the replacement is not searched again
  EXPECT_EQ(t, L"xxxxxx");
  // Matches do not overlap: six x's hold three pairs.
  EXPECT_EQ(t.Replace(L"xx", L""), 3);
  EXPECT_TRUE(t.IsEmpty());

  CString u(L"banana");
  // Remove answers how many characters went, Delete and Insert the new length. "bnn" becomes "bn",
  // then "b"; deleting at 5 changes nothing. Inserting at 99 appends and at -4 prepends.
  EXPECT_EQ(u.Remove(L'a'), 3);
  EXPECT_EQ(u, L"bnn");
  EXPECT_EQ(u.Delete(1), 2);
  EXPECT_EQ(u.Delete(1, 99), 1);
  EXPECT_EQ(u.Delete(5, 1), 1);
  EXPECT_EQ(u.Insert(99, L"ee"), 3);
  EXPECT_EQ(u.Insert(-4, L'_'), 4);
  EXPECT_EQ(u, L"_bee");
}

TEST(CString, TrimWithAndWithoutASet)
{
  CString s(L" \t x y \r\n");
  EXPECT_EQ(s.Trim(), L"x y");
  CString t(L"*-ab-*");
  EXPECT_EQ(t.Trim(L"*-"), L"ab");
  CString u(L"007");
  EXPECT_EQ(u.TrimLeft(L'0'), L"7");
  CString v(L"x;; ");
  // The argument is a set of characters, not a suffix, so the order of the trailing ones does not
  // matter.
  EXPECT_EQ(v.TrimRight(L"; "), L"x");
  CString w(L"  x  ");
  EXPECT_EQ(w.TrimLeft(), L"x  ");
  EXPECT_EQ(w.TrimRight(), L"x");
}

TEST(CString, CaseRulesFoldAsciiAndLatin1Only)
{
  EXPECT_EQ(CString(L"\u00c4RGER").CompareNoCase(L"\u00e4rger"), 0);
  // Folding maps one character to one character, so sharp s never equals "SS".
  EXPECT_NE(CString(L"Stra\u00dfe").CompareNoCase(L"STRASSE"), 0);
  // After folding, code values decide and not dictionary order: a-umlaut sorts after every ASCII
  // letter.
  EXPECT_LT(CString(L"apfel").CompareNoCase(L"\u00c4pfel"), 0);
  EXPECT_NE(CString(L"\u03b1").CompareNoCase(L"\u0391"), 0);  // Greek does not fold
  EXPECT_EQ(CStringA("\xc4rger").CompareNoCase("\xe4RGER"), 0);

  CString s(L"gr\u00fc\u00dfe \u00f7");
  // The division sign lies in the range of the lower-case Latin-1 letters but is none, so shifting
  // that whole range by 32 would damage it. Sharp s stays too.
  EXPECT_EQ(s.MakeUpper(), L"GR\u00dc\u00dfE \u00f7");
  EXPECT_EQ(s.MakeLower(), L"gr\u00fc\u00dfe \u00f7");
  EXPECT_EQ(CString(L"abc").MakeReverse(), L"cba");
}

TEST(CString, OrdinalComparisonAndOperators)
{
  const CString a(L"a"), b(L"b"), upperB(L"B");
  // The answers are exactly -1 and 1, so handing on a raw character difference would fail here.
  EXPECT_EQ(a.Compare(L"b"), -1);
  EXPECT_EQ(b.Compare(L"a"), 1);
  EXPECT_EQ(upperB.Compare(L"a"), -1);                     // ordinal: capitals first
  EXPECT_EQ(CString(L"\u00e4").Compare(L"z"), 1);           // by code value
  EXPECT_EQ(CString(L"ab").Compare(L"abc"), -1);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(L"a" < b);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a == L"a");
  EXPECT_EQ(a + L"-" + b + L'!', L"a-b!");
  CString c = L"x";
  c += L"y";
  // Narrow characters and texts are widened through the ANSI code page when appended, so 0xfc
  // arrives as u-umlaut.
  c += 'z';
  c += "\xfc";
  EXPECT_EQ(c, L"xyz\u00fc");
  const wchar_t* p = c;
  EXPECT_EQ(std::wcscmp(p, L"xyz\u00fc"), 0);
}

TEST(CString, FormatTakesStringClassesDirectly)
{
  const CString name(L"Bar");
  CString s;
  s.Format(L"%s %d %g", name, 12, 1e-5);
  // The exponent has three digits, where the standard C format would give "1e-05".
  EXPECT_EQ(s, L"Bar 12 1e-005");
  // In a wide format %S takes a narrow string, and %-4s pads "ab" to four characters on the right.
  s.AppendFormat(L" [%-4s]%S", CString(L"ab"), CStringA("\xfc"));
  EXPECT_EQ(s, L"Bar 12 1e-005 [ab  ]\u00fc");
  CStringA n;
  n.Format("%s=%.1f", CStringA("x"), 2.26);
  EXPECT_EQ(n, "x=2.3");
}

TEST(CString, BuffersTakeWrittenText)
{
  CString s(L"old");
  wchar_t* buf = s.GetBuffer(10);
  std::wcscpy(buf, L"hello");
  // Writing through the pointer does not update the length; without an argument, ReleaseBuffer
  // measures up to the terminator.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 5);
  EXPECT_EQ(s, L"hello");

  buf = s.GetBufferSetLength(3);
  buf[2] = L'X';
  // An explicit length cuts the text: the buffer holds "heX" and only "he" stays.
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, L"he");

  buf = s.GetBuffer(0);  // smaller request keeps the text
  EXPECT_EQ(std::wcscmp(buf, L"he"), 0);
  s.ReleaseBuffer();
  EXPECT_EQ(s, L"he");
}

TEST(CString, TokenizeSkipsEmptyTokensAndEnds)
{
  const CString s(L";a;;bc;");
  int pos = 0;
  std::vector<CString> tokens;
  // Tokenize moves pos along and sets it to -1 when no token is left. Testing pos before push_back
  // keeps the final empty answer out; a further call with -1 throws.
  for (CString t = s.Tokenize(L";", pos); pos != -1; t = s.Tokenize(L";", pos)) tokens.push_back(t);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0], L"a");
  EXPECT_EQ(tokens[1], L"bc");

  pos = 2;
  EXPECT_EQ(s.Tokenize(L"", pos), L";;bc;");  // no delimiters: the rest, then the end
  EXPECT_EQ(s.Tokenize(L"", pos), L"");
  EXPECT_EQ(pos, -1);

  pos = -1;
  EXPECT_TRUE(throwsInvalidArg([&] { s.Tokenize(L";", pos); }));
}

TEST(CStringArray, GrowsShrinksAndChecksIndexes)
{
  CStringArray a;
  EXPECT_EQ(a.Add(L"one"), 0);
  EXPECT_EQ(a.Add(L"two"), 1);
  a.InsertAt(4, L"five");  // beyond the end: grows with empty strings
  ASSERT_EQ(a.GetSize(), 5);
  EXPECT_EQ(a[2], L"");
  EXPECT_EQ(a.GetAt(4), L"five");
  // a[1] refers to an element that the insertion itself shifts, so the value must be secured
  // before anything moves. Both new slots read "two", and 5 + 2 makes 7.
  a.InsertAt(0, a[1], 2);  // an element of the array itself
  EXPECT_EQ(a.GetCount(), 7);
  EXPECT_EQ(a[0], L"two");
  EXPECT_EQ(a[1], L"two");
  EXPECT_EQ(a[2], L"one");
  a.RemoveAt(0, 2);
  EXPECT_EQ(a[0], L"one");
  a[0] = L"TWO";
  a.SetAt(1, L"x");
  EXPECT_EQ(a.GetAt(0), L"TWO");
  a.SetSize(2);
  EXPECT_EQ(a.GetUpperBound(), 1);

  EXPECT_TRUE(throwsInvalidArg([&] { a.GetAt(2); }));
  EXPECT_TRUE(throwsInvalidArg([&] { a.SetAt(-1, L"y"); }));
  // Only one element remains from index 1 on, so removing two throws and removes nothing.
  EXPECT_TRUE(throwsInvalidArg([&] { a.RemoveAt(1, 2); }));
  EXPECT_EQ(a.GetSize(), 2);
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
}
