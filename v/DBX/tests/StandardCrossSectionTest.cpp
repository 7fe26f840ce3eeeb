// Standard cross sections and their elements: the elements' numbering and
// type texts, the section's DWG record with its versions and bounded
// counts, its DXF record that carries nothing, and the lookups.
#include "AlignmentTestSupport.h"
#include "KRV_CV164StCrSect.h"
#include "krvvutil_dbx.h"

#include "krvelem.h"

#include <memory>

namespace {

using Elem = KRV_CV164StCrSectElem;

// A section of two rows (three elements and one) and three stress points.
std::unique_ptr<KRV_CV164StCrSect> sampleSection()
{
  // The rows differ in length, three and one, so exchanged or merged rows are noticed when the
  // record is read back.
  auto s = std::make_unique<KRV_CV164StCrSect>();
  s->setStcsName(L"0001");
  s->setQuerDefLinks(-3.5);
  s->setQuerDefRechts(4.25);
  s->setPointInsert(AcGePoint3d(1, 2, 3));
  s->setPointMaxForAnim(AcGePoint3d(10, 5, 0));
  s->setPointMinWithStrPointForAnim(AcGePoint3d(-10, -5, 0));
  s->setBoolHektoOption(1);
  auto& rows = s->getStcsElemVector();
  rows.resize(2);
  // Element i of the first row gets the right value 2i and the height -0.1i, so the third one lies
  // at 4 and about -0.2.
  for (int i = 0; i < 3; ++i) rows[0].push_back(new Elem(0, i, i * 2.0, -i * 0.1));
  rows[1].push_back(new Elem(1, 0, 7.0, 1.5));
  // The changes are spread over different elements and fields. An element read in the wrong place,
  // or a field left at its default, then differs from the one written.
  rows[0][1]->setNotName(L"HK-1");
  rows[0][2]->setReferenceRightPointTyp(kKRVV_endPoint);
  rows[0][2]->setReferenceHeightValueTyp(STCSPointValueTyp(kKRVV_absolut, 1));
  rows[1][0]->setSpurNameVert(L"Spur V");
  rows[1][0]->setBoolSpurVert(1);
  auto& points = s->getStressPointMap();
  // The names go in with "zeta" first, so a sorted result cannot be mistaken for the order of
  // insertion.
  points[L"zeta"] = AcGePoint2d(1, 1);
  points[L"Alpha"] = AcGePoint2d(2, 2);
  points[L"beta"] = AcGePoint2d(3, 3);
  return s;
}

// Compares two elements through their getters. The complete name covers polyline number and
// element name in one text, while the external name is compared by itself, because it can be set
// independently of them.
void expectSameElement(Elem& a, Elem& b)
{
  EXPECT_EQ(a.getPointNumberObject().getCompleteElemNameAsCString(),
            b.getPointNumberObject().getCompleteElemNameAsCString());
  EXPECT_EQ(a.getPointNumberObject().getExternalElemNameAsCString(),
            b.getPointNumberObject().getExternalElemNameAsCString());
  EXPECT_EQ(a.getRefRightPtNrObj().getCompleteElemNameAsCString(), b.getRefRightPtNrObj().getCompleteElemNameAsCString());
  EXPECT_EQ(a.getRefHeightPtNrObj().getBoolGrad(), b.getRefHeightPtNrObj().getBoolGrad());
  EXPECT_EQ(a.getReferenceRightPointTyp(), b.getReferenceRightPointTyp());
  EXPECT_EQ(a.getReferenceRightValue(), b.getReferenceRightValue());
  EXPECT_EQ(a.getReferenceHeightValue(), b.getReferenceHeightValue());
  EXPECT_EQ(a.getReferenceHeightValueTyp().getTyp(), b.getReferenceHeightValueTyp().getTyp());
  EXPECT_EQ(a.getReferenceHeightValueTyp().getBoolQNB(), b.getReferenceHeightValueTyp().getBoolQNB());
  EXPECT_EQ(a.getBoolSpurVert(), b.getBoolSpurVert());
  EXPECT_EQ(a.getSpurNameVert(), b.getSpurNameVert());
  EXPECT_EQ(a.getPoint(), b.getPoint());
  EXPECT_EQ(a.getNotName(), b.getNotName());
}

}  // namespace

using StandardCrossSectionTest = AlignmentTest;

TEST_F(StandardCrossSectionTest, ElementsAreNumberedAndReferToTheirPredecessorOrFirstPoint)
{
  ELEM line;
  line.typ = KRV_EL_LINE;
  // Start and end differ in both coordinates, so the check of the point below shows that a line
  // element stands at its end point (5, -1).
  line.lin.sp[0] = 1;
  line.lin.sp[1] = 2;
  line.lin.ep[0] = 5;
  line.lin.ep[1] = -1;
  // Built from a drawing element, number 12 lies on polyline 0 and refers to its direct
  // predecessor, "0/011", for both right and height. The number is padded to three digits.
  Elem twelve(12, line);
  EXPECT_EQ(twelve.getPointNumberObject().getCompleteElemNameAsCString(), CString(L"0/012"));
  EXPECT_EQ(twelve.getRefRightPtNrObj().getCompleteElemNameAsCString(), CString(L"0/011"));
  EXPECT_EQ(twelve.getRefHeightPtNrObj().getExternalElemNameAsCString(), CString(L"0/011"));
  EXPECT_EQ(twelve.getPoint(), AcGePoint2d(5, -1));
  ELEM arc;
  arc.typ = KRV_EL_ARC;
  arc.cir.cen[0] = 3;
  arc.cir.cen[1] = 4;
  // An arc element stands at its centre, (3, 4). Number 0 has no predecessor, so it refers to the
  // axis for its right value and to the gradient for its height.
  Elem first(0, arc);
  EXPECT_EQ(first.getRefRightPtNrObj().getCompleteElemNameAsCString(), CString(L"Achse"));
  EXPECT_EQ(first.getRefHeightPtNrObj().getCompleteElemNameAsCString(), CString(L"Gradiente"));
  EXPECT_EQ(first.getPoint(), AcGePoint2d(3, 4));
  // The right value is the x of the element's own point, here the centre's 3.
  EXPECT_EQ(first.getReferenceRightValue(), 3.0);

  struct Case {
    int polyline, number;
    const wchar_t *name, *reference;
  };
  // Built from polyline and number, an element refers to the first point of its polyline and not
  // to its predecessor: 2/003 refers to 2/000. The first point of a later polyline refers to
  // 0/000, and 0/000 itself to the axis. Three digits are the least width: 1234 keeps all four,
  // and the sign of -1 is not counted among them.
  const Case cases[] = {{0, 0, L"0/000", L"Achse"},
                        {0, 5, L"0/005", L"0/000"},
                        {2, 0, L"2/000", L"0/000"},
                        {2, 3, L"2/003", L"2/000"},
                        {1, 1234, L"1/1234", L"1/000"},
                        {1, -1, L"1/-001", L"1/000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Elem e(c.polyline, c.number, 1.5, -2.5);
    EXPECT_EQ(e.getPointNumberObject().getCompleteElemNameAsCString(), CString(c.name));
    EXPECT_EQ(e.getRefRightPtNrObj().getCompleteElemNameAsCString(), CString(c.reference));
    EXPECT_EQ(e.getReferenceRightValue(), 1.5);
    EXPECT_EQ(e.getReferenceHeightValue(), -2.5);
    // This constructor takes the two values but no relation for the right one, which stays
    // undefined until it is set.
    EXPECT_EQ(e.getReferenceRightValueTyp().getTyp(), kKRVV_undefRelation);
  }
}

TEST_F(StandardCrossSectionTest, PointTypesOutsideTheTableFileAsEmptyAndTextsMatchExactly)
{
  Elem e;
  // The value 7 has no entry in the table of texts, so its text is empty, and that empty text is
  // what the record below carries.
  e.setReferenceRightPointTyp(static_cast<KRVV_STCS_POINT_TYP>(7));
  EXPECT_TRUE(e.getReferenceRightPointTypAsCString().IsEmpty());
  e.setReferenceHeightPointTypFromCString(L"kKRVV_endPoint");
  EXPECT_EQ(e.getReferenceHeightPointTyp(), kKRVV_endPoint);
  // The case differs in one letter, so the text matches nothing and the end point set just before
  // stays.
  e.setReferenceHeightPointTypFromCString(L"kKRVV_EndPoint");
  EXPECT_EQ(e.getReferenceHeightPointTyp(), kKRVV_endPoint);

  plat::MemoryDwgFiler filer;
  e.dwgOutFields(&filer);
  filer.rewind();
  Elem read;
  ASSERT_EQ(read.dwgInFields(&filer, 105), Acad::eOk);
  // The empty text leaves the new element's own type, the single point, untouched. The 7 is
  // therefore lost in the record and not brought back as a number.
  EXPECT_EQ(read.getReferenceRightPointTyp(), kKRVV_singlePoint);
  EXPECT_EQ(read.getReferenceHeightPointTyp(), kKRVV_endPoint);
  e.setNotName(L"a");
  // This writes the same text that setNotName sets, so the later "b" replaces the "a".
  e.saveLevelMark(L"b");
  EXPECT_EQ(e.getNotName(), CString(L"b"));
}

TEST_F(StandardCrossSectionTest, TheDwgRecordComesBackWithRowsStressPointsInNameOrderAndOptions)
{
  auto written = sampleSection();
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(written->dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_CV164StCrSect read;
  read.getStcsElemVector().resize(5);  // replaced by what is read
  read.getStcsElemVector()[4].push_back(new Elem(9, 9, 0, 0));
  // Must be gone after the read; the comparison of the full list of names below would show it.
  read.getStressPointMap()[L"old"] = AcGePoint2d();
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
  EXPECT_EQ(read.getStcsName(), CString(L"0001"));
  EXPECT_EQ(read.getQuerDefLinks(), -3.5);
  EXPECT_EQ(read.getQuerDefRechts(), 4.25);
  EXPECT_EQ(read.getPointInsert(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(read.getPointMaxForAnim(), AcGePoint3d(10, 5, 0));
  EXPECT_EQ(read.getPointMinWithStrPointForAnim(), AcGePoint3d(-10, -5, 0));
  EXPECT_EQ(read.getBoolHektoOption(), 1);
  // The row counts are asserted because the loops below index into the rows; going on with too few
  // would reach past their ends.
  ASSERT_EQ(read.getNumberOfPolylines(), 2u);
  ASSERT_EQ(read.getNumberOfPolylineVertices(0), 3u);
  ASSERT_EQ(read.getNumberOfPolylineVertices(1), 1u);
  for (size_t r = 0; r < 2; ++r)
    for (size_t i = 0; i < read.getStCrSectVectorLength(r); ++i)
      expectSameElement(*read.getStCrSectElemPointerByIndex(r, i), *written->getStCrSectElemPointerByIndex(r, i));
  std::vector<std::wstring> names;
  // The map is walked in its key order, so this list also fixes the order in which its names are
  // sorted.
  for (const auto& p : read.getStressPointMap()) names.push_back(p.first.GetString());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Alpha", L"beta", L"zeta"}));
  EXPECT_EQ(read.getStressPointMap()[L"beta"], AcGePoint2d(3, 3));

  // The stress-point names follow the rows in ascending ordinal order.
  plat::ItemStream stream(filer.stream().bytes());
  std::vector<std::wstring> filed;
  for (std::size_t i = 0; i < stream.itemCount(); ++i) {
    // Each item is visited by its index, so the position does not depend on whether the try before
    // was a string or failed. Items of other kinds, and strings such as the section's name, drop
    // out in the condition below.
    stream.seek(i);
    std::wstring text;
    if (stream.getString(text) == plat::ItemError::None && (text == L"Alpha" || text == L"beta" || text == L"zeta")) filed.push_back(text);
  }
  EXPECT_EQ(filed, names);
}

TEST_F(StandardCrossSectionTest, AHectometreOptionFiledAsAnyNumberReadsAsAFlag)
{
  // The option is a Boolean of the record: 2^31 - 1 filed reads as set,
  // and the station texts it shapes keep their one decimal.
  auto written = sampleSection();
  written->setBoolHektoOption(0x7FFFFFFF);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(written->dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_CV164StCrSect read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.getBoolHektoOption(), 1);
  CString text;
  // The flag that was read is passed as the form: 1.205 splits into 1.2 and 5 metres. With leading
  // zeros off, the metres are written "5.000" and not "05.000".
  krvv_station_real2cstr(1.205, text, 3, read.getBoolHektoOption(), 0);
  EXPECT_EQ(text, CString(L"1.2+5.000"));
}

TEST_F(StandardCrossSectionTest, OlderRecordsLackTheOptionsAndTheElementMarkersAndNewerAreRefused)
{
  // A record of version 102: no reserved byte, no hectometre option, and
  // elements with a Boolean polyline number and no end markers.
  plat::MemoryDwgFiler filer;
  KRV_CV164StCrSect blank;
  // The base object's items come first in the record, before the version number.
  blank.AcDbObject::dwgOutFields(&filer);
  filer.writeInt32(102);
  filer.writeString(L"0002");
  filer.writeDouble(1);
  filer.writeDouble(2);
  // The record holds five points between the two doubles and the row count. Fields are found only
  // by their position, so all five must be filed even though the test does not look at them.
  for (int i = 0; i < 5; ++i) filer.writePoint3d(AcGePoint3d());
  filer.writeInt32(1);  // one row
  filer.writeInt32(1);  // of one element
  filer.writeInt32(123456789);
  // Files one point reference in the layout of version 102: polyline number as a Boolean, element
  // name, external name, then axis, gradient and stress-point flags. The same text serves for both
  // names.
  auto pointNumber = [&](int polyline, const wchar_t* name, int axis) {
    filer.writeBoolean(polyline);
    filer.writeString(name);
    filer.writeString(name);
    filer.writeBoolean(axis);
    filer.writeBoolean(0);
    filer.writeBoolean(0);
  };
  auto valueTyp = [&](const wchar_t* text) {
    filer.writeString(text);
    filer.writeBoolean(0);
  };
  // An element files its own reference first, then the right reference with its point type and the
  // height reference with its point type. The two values with their relations, the two lane flags
  // and names, the point and the mark text follow.
  pointNumber(1, L"004", 0);
  // The names are empty and only the axis flag is set, which is enough for the right reference to
  // read as the axis.
  pointNumber(0, L"", 1);
  filer.writeString(L"kKRVV_startPoint");
  pointNumber(0, L"", 0);
  filer.writeString(L"kKRVV_endPoint");
  filer.writeDouble(0.5);
  valueTyp(L"kKRVV_global");
  filer.writeDouble(-0.5);
  valueTyp(L"kKRVV_relativ");
  filer.writeBoolean(0);
  filer.writeString(L"");
  filer.writeBoolean(0);
  filer.writeString(L"");
  filer.writePoint2d(AcGePoint2d(0.5, -0.5));
  filer.writeString(L"HK");
  filer.writeInt32(0);  // no stress points
  filer.writeInt32(123456789);
  filer.rewind();
  KRV_CV164StCrSect read;
  // The record has no such option, so the read must leave this value alone. A 7 also shows that it
  // is not turned into 0 or 1 on the way.
  read.setBoolHektoOption(7);
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
  EXPECT_EQ(read.getBoolHektoOption(), 7);
  EXPECT_EQ(read.getStcsName(), CString(L"0002"));
  Elem* e = read.getStCrSectElemPointerByIndex(0, 0);
  EXPECT_EQ(e->getPointNumberObject().getCompleteElemNameAsCString(), CString(L"1/004"));
  EXPECT_EQ(e->getRefRightPtNrObj().getCompleteElemNameAsCString(), CString(L"Achse"));
  EXPECT_EQ(e->getReferenceRightPointTyp(), kKRVV_startPoint);
  // The right relation is filed as global and the height relation as relative, so a reader that
  // swapped the two would fail here.
  EXPECT_EQ(e->getReferenceRightValueTyp().getTyp(), kKRVV_global);
  EXPECT_EQ(e->getNotName(), CString(L"HK"));

  // 106 is refused before anything changes.
  plat::MemoryDwgFiler newer;
  blank.AcDbObject::dwgOutFields(&newer);
  newer.writeInt32(106);
  newer.writeString(L"9999");
  newer.rewind();
  // The filed name "9999" would replace "0002" if the reader looked at the version too late. The
  // section that was read before stays whole, with its one row.
  EXPECT_EQ(read.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(read.getStcsName(), CString(L"0002"));
  EXPECT_EQ(read.getNumberOfPolylines(), 1u);
}

TEST_F(StandardCrossSectionTest, CountsBeyondTheRecordFailTheReadInsteadOfSizingLists)
{
  // The three cases break one count each: a row count of -1, one row with 2,000,000,000 elements,
  // and no rows but 2^30 stress points. Used as sizes, the large ones would ask for gigabytes
  // before the first missing item was noticed.
  for (int which : {0, 1, 2}) {
    SCOPED_TRACE(which);
    plat::MemoryDwgFiler filer;
    KRV_CV164StCrSect blank;
    blank.AcDbObject::dwgOutFields(&filer);
    filer.writeInt32(105);
    filer.writeString(L"x");
    filer.writeDouble(0);
    filer.writeDouble(0);
    for (int i = 0; i < 5; ++i) filer.writePoint3d(AcGePoint3d());
    if (which == 0) {
      filer.writeInt32(-1);
    } else if (which == 1) {
      filer.writeInt32(1);
      filer.writeInt32(2000000000);
    } else {
      // Zero rows bring the reader straight to the count of stress points, so this case does not
      // depend on any element.
      filer.writeInt32(0);
      filer.writeInt32(1 << 30);
    }
    filer.writeInt32(123456789);
    filer.rewind();
    KRV_CV164StCrSect read;
    // Only failure is required; the test does not fix which status is returned.
    EXPECT_NE(read.dwgInFields(&filer), Acad::eOk);
  }
}

TEST_F(StandardCrossSectionTest, TheDxfRecordIsAMarkerAndReadingItChangesNothing)
{
  auto written = sampleSection();
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(written->dxfOutFields(&filer), Acad::eOk);
  const auto& items = filer.items();
  // Asserted, because the next checks reach for the last two items.
  ASSERT_GE(items.size(), 2u);
  // The record ends with the subclass marker, group 100, and one 32-bit integer, group 90. Rows,
  // name and stress points are not among the items after the marker, so a section cannot be
  // rebuilt from DXF.
  EXPECT_EQ(items[items.size() - 2].code, 100);
  EXPECT_EQ(items.back().code, 90);
  filer.rewindFiler();
  KRV_CV164StCrSect read;
  // The name and the stress point are set before the read so that any reset would show. The status
  // is eOk all the same, so it does not mean that section data was read.
  read.setStcsName(L"keep");
  read.getStressPointMap()[L"p"] = AcGePoint2d(1, 2);
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.getStcsName(), CString(L"keep"));
  EXPECT_EQ(read.getStressPointMap().size(), 1u);
  EXPECT_EQ(read.getNumberOfPolylines(), 0u);

  // Without the subclass marker: status 52.
  plat::MemoryDxfFiler wrong;
  // Files only the base object's part and then the integer, so the reader meets group 90 where the
  // section's marker has to be.
  written->AcDbObject::dxfOutFields(&wrong);
  wrong.writeInt32(AcDb::kDxfInt32, 123456789);
  wrong.rewindFiler();
  EXPECT_EQ(read.dxfInFields(&wrong), Acad::eBadDxfSequence);
}

TEST_F(StandardCrossSectionTest, LookupsFindTheFirstElementByCompleteOrExternalNameExactly)
{
  KRV_CV164StCrSect s;
  auto& rows = s.getStcsElemVector();
  rows.resize(2);
  rows[0].push_back(new Elem(0, 0, 0, 0));
  rows[0].push_back(new Elem(0, 1, 1, 0));
  rows[1].push_back(new Elem(1, 0, 2, 0));
  rows[1].push_back(new Elem(1, 1, 3, 0));
  // This is a copy: changing its external name has no effect on the element until setPointNumber
  // puts it back.
  STCSPointNumber external = rows[0][0]->getPointNumberObject();
  external.setExternalElemName(L"1/001");
  rows[0][0]->setPointNumber(external);  // external name of a later complete name

  Elem* found = nullptr;
  // "1/001" is now the external name of the first element and the complete name of the last. The
  // first one in row order wins, so a match by external name can hide a later one by complete
  // name.
  EXPECT_EQ(s.getStCrSectElemPointerByName(L"1/001", found), 1);
  EXPECT_EQ(found, rows[0][0]);
  EXPECT_EQ(s.getStCrSectElemPointerByName(L"1/000", found), 1);
  EXPECT_EQ(found, rows[1][0]);
  Elem* untouched = rows[1][1];
  // The pointer starts on a known element, so the failed lookups below can be seen to return 0
  // without writing to it. Callers must test the result, as the pointer may still hold an earlier
  // hit.
  found = untouched;
  // The trailing blank is enough to miss: names are compared as they are, without trimming.
  EXPECT_EQ(s.getStCrSectElemPointerByName(L"1/000 ", found), 0);
  EXPECT_EQ(s.getStCrSectElemPointerByName(L"X/000", found), 0);
  EXPECT_EQ(found, untouched);
  EXPECT_EQ(s.getStCrSectElemPointerByIndexC(0, 1), rows[0][1]);
  // Row 0 has two elements, so index 2 is the first one past its end. This lookup answers null for
  // it, and also for -1.
  EXPECT_EQ(s.getStCrSectElemPointerByIndexC(0, 2), nullptr);
  EXPECT_EQ(s.getStCrSectElemPointerByIndexC(0, -1), nullptr);
  KRV_CV164StCrSect empty;
  EXPECT_EQ(empty.getStCrSectElemPointerByName(L"0/000", found), 0);
}
