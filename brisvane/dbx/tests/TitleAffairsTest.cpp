// The title registry's order, queries and shared-title rules, and the
// four-character titles of the records.
#include "BrisvaneTestSupport.h"
#include "KRV_YqxCommon.h"
#include "KRV_YqxcircularReinforcement.h"
#include "KRV_YqxpointReinforcement.h"
#include "KRV_YqxsectionNonEffective.h"
#include "KRV_YqxsectionPanel.h"
#include "KRV_YqxsectionWeld.h"
#include "KRV_YqxshearCut.h"
#include "KRV_YqxstressPoint.h"
#include "KRV_YqxtitleAffairs.h"

#include "db/dbline.h"

#include "krv_blob.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Ids of lines in the drawing, made on first use.
class TitleAffairs : public yqxtest::CrossSectionDbTest {
protected:
  // The same n gives the same id throughout a test. Lines are appended up to index n, so idOf(3)
  // on an empty list makes four of them, numbers 0 to 3.
  AcDbObjectId idOf(std::size_t n)
  {
    while (m_ids.size() <= n) m_ids.push_back(append(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0))));
    return m_ids[n];
  }

private:
  std::vector<AcDbObjectId> m_ids;
};

Adesk::Int32 word(unsigned char a, unsigned char b, unsigned char c, unsigned char d)
{
  // The first character goes into the lowest byte: '1', '2', '3', '4' give 0x34333231. The last
  // one is shifted as unsigned, since a byte of 0x80 or more would run into the sign bit of an
  // int.
  return static_cast<Adesk::Int32>(a | (b << 8) | (c << 16) | (static_cast<Adesk::UInt32>(d) << 24));
}

}  // namespace

TEST_F(TitleAffairs, EntriesByIdAndByTitle)
{
  KRV_YqxtitleAffairs titles;
  // W2 goes in before W1 on purpose: a lookup in order of insertion would find W2, one in title
  // order finds W1.
  EXPECT_FALSE(titles.addElem(idOf(1), 5, L"W2", -1, L"Schweissnaht"));
  EXPECT_FALSE(titles.addElem(idOf(1), 5, L"W1", -1, L"Schweissnaht"));
  titles.addElem(idOf(2), 5, L"w1", -1, L"Schweissnaht");
  CString title;
  // The first entry in title order.
  ASSERT_TRUE(titles.getTitleByID(idOf(1), title));
  EXPECT_EQ(std::wstring(title.GetString()), L"W1");
  // Removes one entry and not all those of the id: W1, the first in title order, goes and W2
  // stays.
  titles.delElemByID(idOf(1));
  ASSERT_TRUE(titles.getTitleByID(idOf(1), title));
  EXPECT_EQ(std::wstring(title.GetString()), L"W2");

  // Titles differ by case.
  std::set<AcDbObjectId> ids;
  // W1 was just removed, and the remaining "w1" of the second line must not be found in its place.
  EXPECT_EQ(titles.getIDsByTitle(L"W1", ids), 0);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(titles.getIDsByTitle(L"w1", ids), 1);
  EXPECT_EQ(ids, std::set<AcDbObjectId>{idOf(2)});

  // Three entries, two of one id: three counted, two ids added.
  titles.addElem(idOf(3), 0, L"A", -1, L"x");
  titles.addElem(idOf(3), 0, L"A", -1, L"y");
  titles.addElem(idOf(4), 0, L"A", -1, L"z");
  // The query adds to the set it is given, so the set is emptied before the next one.
  ids.clear();
  EXPECT_EQ(titles.getIDsByTitle(L"A", ids), 3);
  EXPECT_EQ(ids, (std::set<AcDbObjectId>{idOf(3), idOf(4)}));

  // An id that has no entry may be passed.
  titles.delElemByID(idOf(9));
  titles.clear();
  title = L"kept";
  // A failed lookup leaves the caller's string alone, so the result has to be tested before the
  // title is used.
  EXPECT_FALSE(titles.getTitleByID(idOf(2), title));
  EXPECT_EQ(std::wstring(title.GetString()), L"kept");
}

TEST_F(TitleAffairs, EntriesFromTheObjectsByTheirKind)
{
  unsigned char bytes[16] = {};
  // The title sits in bytes 12 to 15 of the record, here "P1" and two blanks. A 16-byte record is
  // the shortest that contains it whole.
  bytes[12] = 'P', bytes[13] = '1', bytes[14] = ' ', bytes[15] = ' ';
  krv::Blob record(bytes, sizeof bytes);
  const AcDbObjectId point = append(new KRV_YqxpointReinforcement(record, AcGePoint3d(1, 2, 0), 0, 0, 4));
  KRV_YqxtitleAffairs titles;
  EXPECT_FALSE(titles.addElemByID(point, KRV_YqxtitleAffairs::kPointReinforcement, L"Punktbewehrung"));
  std::set<AcDbObjectId> ids;
  // Found under "P1", so the registry holds the title without its trailing blanks.
  EXPECT_EQ(titles.getIDsByTitle(L"P1", ids), 1);
  EXPECT_EQ(ids, std::set<AcDbObjectId>{point});

  // Areas carry no number.
  bytes[12] = 'N';
  // A new blob is made after the byte was changed, which gives this record the title "N1".
  krv::Blob areaRecord(bytes, sizeof bytes);
  const AcDbObjectId area = append(
      new KRV_YqxsectionNonEffective(areaRecord, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 0, 0, false));
  titles.addElemByID(area, KRV_YqxtitleAffairs::kNonEffective, L"Unwirksam");
  CString areaTitle;
  ASSERT_TRUE(titles.getTitleByID(area, areaTitle));
  EXPECT_EQ(std::wstring(areaTitle.GetString()), L"N1");

  // Panels, welds and shear cuts likewise, each under its kind.
  const AcGePoint3d a(0, 0, 0), b(1, 0, 0);
  struct Row {
    int kind;
    AcDbEntity* entity;
  };
  bytes[12] = 'T';
  krv::Blob panelRecord(bytes, sizeof bytes), weldRecord(bytes, sizeof bytes), cutRecord(bytes, sizeof bytes);
  // The three objects share the title "T1" but are looked up by id, so each must have been entered
  // by its own call.
  for (const Row& row : {Row{KRV_YqxtitleAffairs::kSectionPanel, new KRV_YqxsectionPanel(panelRecord, a, b, 0.1)},
                         Row{KRV_YqxtitleAffairs::kSectionWeld, new KRV_YqxsectionWeld(weldRecord, a, b, 0.1, 0, 0, 1)},
                         Row{KRV_YqxtitleAffairs::kShearCut, new KRV_YqxshearCut(cutRecord, a, b, 0, 0, 1)}}) {
    const AcDbObjectId id = append(row.entity);
    titles.addElemByID(id, row.kind, L"x");
    CString found;
    ASSERT_TRUE(titles.getTitleByID(id, found)) << row.kind;
    EXPECT_EQ(std::wstring(found.GetString()), L"T1");
  }

  // A stress point by its title unless generated; a circular reinforcement
  // under the empty title with its sub-element index.
  bytes[12] = 'S';
  krv::Blob own(bytes, sizeof bytes), generated(bytes, sizeof bytes), circleRecord(bytes, sizeof bytes);
  const AcDbObjectId stress =
      append(new KRV_YqxstressPoint(own, AcGePoint3d(1, 1, 0), AcDbObjectId::kNull, 0, 0, 1, false, false));
  // Differs from the point above in its place and in the generated flag, and the flag decides that
  // it gets no entry.
  const AcDbObjectId made =
      append(new KRV_YqxstressPoint(generated, AcGePoint3d(2, 1, 0), AcDbObjectId::kNull, 0, 0, 1, true, false));
  auto* circle = new KRV_YqxcircularReinforcement(circleRecord, AcGePoint3d(3, 4, 0), AcGeVector3d::kZAxis, 2.0, 0, 0);
  circle->setSubElemIndex(6);
  const AcDbObjectId ring = append(circle);
  titles.addElemByID(stress, KRV_YqxtitleAffairs::kStressPoint, L"Spannungspunkt");
  titles.addElemByID(made, KRV_YqxtitleAffairs::kStressPoint, L"Spannungspunkt");
  titles.addElemByID(ring, KRV_YqxtitleAffairs::kCircularReinforcement, L"Kreisbewehrung");
  CString found;
  EXPECT_TRUE(titles.getTitleByID(stress, found));
  EXPECT_FALSE(titles.getTitleByID(made, found));
  ids.clear();
  // Exactly one entry has the empty title. The generated point was therefore left out and not
  // entered without a title.
  EXPECT_EQ(titles.getIDsByTitle(L"", ids), 1);
  EXPECT_EQ(ids, std::set<AcDbObjectId>{ring});

  // Another kind, or an object of another class for the kind, adds nothing.
  titles.addElemByID(point, 105, L"x");
  // A line in the drawing is no point reinforcement, so the kind given does not fit the object and
  // no entry is made.
  titles.addElemByID(idOf(1), KRV_YqxtitleAffairs::kPointReinforcement, L"x");
  titles.addElemByID(point, KRV_YqxtitleAffairs::kLineReinforcement, L"x");
  CString title;
  EXPECT_FALSE(titles.getTitleByID(idOf(1), title));
  // One removal is enough to make the point unknown, which shows that the two refused calls had
  // not added entries to its "P1".
  titles.delElemByID(point);
  EXPECT_FALSE(titles.getTitleByID(point, title));
}

TEST_F(TitleAffairs, SharedTitles)
{
  // One row: the type names of entries that all bear the title "A", and whether that title counts
  // as shared when the types are ignored and when they are regarded.
  struct Case {
    std::vector<const wchar_t*> typeNames;
    bool withoutTypes;
    bool withTypes;
  };
  // A sheet and a weld share "A" only while types are ignored; two sheets share it either way. Two
  // shear cuts or two stress points are not reported once types count, but two stress points
  // together with a sheet are.
  const Case cases[] = {
      {{}, false, false},
      {{L"Blech"}, false, false},
      {{L"Blech", L"Schweissnaht"}, true, false},
      {{L"Blech", L"Blech"}, true, true},
      {{L"Schubschnitt", L"Schubschnitt"}, true, false},
      {{L"Spannungspunkt", L"Spannungspunkt"}, true, false},
      {{L"Spannungspunkt", L"Spannungspunkt", L"Blech"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeNames.size());
    KRV_YqxtitleAffairs titles;
    // A second title with a single entry, which must not be reported in any of the rows.
    titles.addElem(idOf(50), 0, L"B", -1, L"Blech");
    std::size_t n = 1;
    // Each entry gets an id of its own, so a shared title here means several objects and not one
    // object entered twice.
    for (const wchar_t* typeName : c.typeNames) titles.addElem(idOf(n++), 0, L"A", -1, typeName);
    CString title;
    EXPECT_EQ(titles.findFirstSharedTitle(title, false), c.withoutTypes);
    EXPECT_EQ(titles.findFirstSharedTitle(title, true), c.withTypes);
  }
}

TEST(RecordTitles, FourCharactersCutAtZeroWithoutTrailingBlanks)
{
  struct Case {
    Adesk::Int32 word;
    const wchar_t* title;
  };
  // A zero ends the title even when characters follow, and a blank inside it stays while those at
  // the end go. The byte 0xE4 becomes one character, so the bytes are taken as single-byte text
  // and not as UTF-8.
  for (const Case& c : {Case{word('A', 'B', ' ', ' '), L"AB"}, Case{word('A', 0, 'C', 'D'), L"A"},
                        Case{word('S', '1', ' ', 'x'), L"S1 x"}, Case{0, L""},
                        Case{word(0xE4, ' ', ' ', ' '), L"\u00e4"}})
    EXPECT_EQ(std::wstring(krv::yqx::titleOfWord(c.word).GetString()), c.title);

  char bytes[4] = {};
  // The array has room for the four characters and no terminator, hence the explicit length in the
  // comparison.
  krv_YqxintToTitle4(word('1', '2', '3', '4'), bytes);
  EXPECT_EQ(std::string(bytes, 4), "1234");

  // From the record: bytes 12 to 15; a shorter record leaves the title.
  unsigned char record[16] = {};
  record[12] = 'P';
  record[13] = '7';
  record[14] = ' ';
  CString title = L"old";
  // With 15 bytes the last title character is missing. The function reports failure instead of
  // returning three characters, and "old" stays.
  EXPECT_FALSE(krv::yqx::recordTitle(krv::Blob(record, 15), title));
  EXPECT_EQ(std::wstring(title.GetString()), L"old");
  EXPECT_TRUE(krv::yqx::recordTitle(krv::Blob(record, 16), title));
  // Byte 15 is zero and ends the title, then the blank in byte 14 is dropped, which leaves "P7".
  EXPECT_EQ(std::wstring(title.GetString()), L"P7");

  CString name;
  krv_YqxassembleInternalVertexName(3, 5, name);
  // Each number takes two digits with a leading zero, so 3 and 5 give "0305".
  EXPECT_EQ(std::wstring(name.GetString()), L"0305");
}
