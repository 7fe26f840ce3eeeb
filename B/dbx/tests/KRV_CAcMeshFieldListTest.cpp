// How a mesh field lists itself: its totals, then one block per group of
// equal placed meshes in the order of their labels.
#include "KRV_CAcMeshFieldDrawTestSupport.h"

#include "AssertingDbTestSupport.h"

#include "ap/language.h"
#include "ap/messagesink.h"

#include <string>

namespace {

using Access = KRV_CAcMeshFieldDrawTestAccess;

// Each test fills a field through fieldOf, lets it list itself into the message sink and searches
// the captured text for whole blocks. The sink and the interface language are shared state, so the
// sink is cleared before each listing and a changed language is put back.
class MeshFieldListTest : public AssertingDbTest {
protected:
  void SetUp() override
  {
    AssertingDbTest::SetUp();
    KRV_CAcMeshField::rxInit();
  }

  // What the listing of the field wrote on the command line after the
  // host's own lines.
  static std::wstring listing(KRV_CAcMeshField& field)
  {
    // Text of an earlier listing would otherwise be found again by the searches.
    plat::messageSink().clear();
    field.list();
    const std::wstring all = plat::messageSink().commandLineText();
    const std::size_t at = all.find(L"Total width");
    // The heading is searched in English only. Without it the whole text is returned, so a failing
    // expectation can show what was written.
    return at == std::wstring::npos ? all : all.substr(at);
  }

  // The label is closed by a line break, so a block for "M1" would not match one for "M10". The
  // type is fixed to the one fieldOf sets.
  static std::wstring block(const wchar_t* count, const wchar_t* label, const wchar_t* length, const wchar_t* width)
  {
    return std::wstring(L"Number of meshes: ") + count + L"\nPosition        : " + label +
           L"\nType            : Q188A\nReal length     : " + length + L"\nReal width      : " + width;
  }

  static void fieldOf(KRV_CAcMeshField& field,
                      const std::vector<std::vector<KRV_CAcMeshFieldDrawTestAccess::PlacedValues>>& rows)
  {
    Access::width(field) = 4.0;
    Access::length(field) = 6.0;
    Access::mesh(field).m_Type = L"Q188A";
    Access::setRows(field, rows);
  }

  static std::size_t occurrences(const std::wstring& text, const std::wstring& part)
  {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

}  // namespace

TEST_F(MeshFieldListTest, TotalsAndHeadingAloneInEitherLanguage)
{
  KRV_CAcMeshField field;
  // One row without placed meshes: the totals appear, but no block follows.
  fieldOf(field, {{}});
  std::wstring text = listing(field);
  EXPECT_EQ(text.find(L"Total width : 4.000000\nTotal Length: 6.000000\n\nUsed meshes: "), 0u) << text;
  EXPECT_EQ(text.find(L"Number of meshes"), std::wstring::npos);

  const plat::LanguageId language = plat::interfaceLanguage();
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  Access::setRows(field, {{{L"A", 3.0, 2.0}}});
  plat::messageSink().clear();
  // Read straight from the sink, since listing() looks for the English heading; the host's own
  // lines may therefore come first.
  field.list();
  text = plat::messageSink().commandLineText();
  // Restored before the expectations, so a failure cannot leave later tests in German.
  plat::setInterfaceLanguage(language);
  EXPECT_NE(text.find(L"Gesamte Breite: 4.000000\nGesamte L\u00e4nge : 6.000000\n\nVerwendete Matten: "),
            std::wstring::npos)
      << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(L"Anzahl Matten      : "), std::wstring::npos);
  EXPECT_NE(text.find(L"Tats\u00e4chliche Breite: 2.000000"), std::wstring::npos);
}

TEST_F(MeshFieldListTest, GroupsOfEqualMeshesInLabelOrder)
{
  KRV_CAcMeshField field;
  // B, A and C are equal; M10 and M2 differ from them and from each other;
  // the two X differ in size.
  fieldOf(field, {{{L"B", 3.0, 2.0}, {L"M2", 3.0, 1.0}, {L"X", 2.5, 2.0}},
                  {{L"A", 3.0, 2.0}, {L"M10", 1.0, 2.0}, {L"C", 3.0, 2.0}, {L"X", 2.0, 2.0}}});
  const double one = Access::rows(field)[0][0].getRealMulti(-1, 0);
  // With zero, the counts of one mesh and of three would format alike and the grouping would go
  // unproved.
  ASSERT_GT(one, 0.0);
  CString three;
  three.Format(L"%.2f", 3 * one);
  CString single;
  single.Format(L"%.2f", one);
  const std::wstring text = listing(field);
  // B from the first row joins A and C from the second; the group carries the lowest label, A.
  const std::size_t a = text.find(block(three.GetString(), L"A", L"3.000000", L"2.000000"));
  const std::size_t m10 = text.find(block(single.GetString(), L"M10", L"1.000000", L"2.000000"));
  const std::size_t m2 = text.find(block(single.GetString(), L"M2", L"3.000000", L"1.000000"));
  const std::size_t x1 = text.find(block(single.GetString(), L"X", L"2.500000", L"2.000000"));
  const std::size_t x2 = text.find(block(single.GetString(), L"X", L"2.000000", L"2.000000"));
  ASSERT_NE(a, std::wstring::npos) << text;
  ASSERT_NE(m10, std::wstring::npos) << text;
  ASSERT_NE(m2, std::wstring::npos) << text;
  ASSERT_NE(x1, std::wstring::npos) << text;
  ASSERT_NE(x2, std::wstring::npos) << text;
  EXPECT_LT(a, m10);
  // "M10" precedes "M2" because '1' sorts before '2'.
  EXPECT_LT(m10, m2);  // compared as texts, not as numbers
  EXPECT_LT(m2, x1);
  EXPECT_LT(x1, x2);  // equal labels in row order
  // Seven meshes give five blocks, so B and C have none of their own.
  EXPECT_EQ(occurrences(text, L"Number of meshes"), 5u);
}
