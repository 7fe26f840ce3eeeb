// Point references of standard cross sections: the names in the drawing and
// project-database forms, reading a complete name, the value types, and the
// DWG blocks of each record version.
#include "AlignmentTestSupport.h"
#include "STCSPointNumber.h"

namespace {

// The two zeros leave the axis and gradient flags clear. Without an external text the reference
// keeps the one its constructor made, which for polyline 2 and "004" is "2/004".
STCSPointNumber polylinePoint(int polyline, const wchar_t* name, const wchar_t* external = nullptr)
{
  STCSPointNumber p(polyline, name, 0, 0);
  if (external) p.setExternalElemName(external);
  return p;
}

}  // namespace

using PointReferenceTest = AlignmentTest;

TEST_F(PointReferenceTest, CompleteNamesTestAxisGradientStressPointThenPolylinePoint)
{
  // Axis and gradient are both set here and the axis wins, so polyline 2 and "004" do not show in
  // any of the three texts. With the axis flag clear, the gradient is next in line.
  STCSPointNumber both(2, L"004", 1, 1);
  EXPECT_EQ(both.getCompleteElemNameAsCString(), CString(L"Achse"));
  EXPECT_EQ(both.getCompleteElemNameAsCStringForZTB(), CString(L"Achse"));
  EXPECT_EQ(both.getExternalElemNameAsCStringForZTB(), CString(L"Achse"));
  STCSPointNumber grad(2, L"004", 0, 1);
  EXPECT_EQ(grad.getCompleteElemNameAsCString(), CString(L"Gradiente"));

  // Only 1 sets a flag.
  STCSPointNumber p = polylinePoint(3, L"007");
  p.setBoolStressPoint(2);
  p.setBoolAxis(2);
  EXPECT_EQ(p.getCompleteElemNameAsCString(), CString(L"3/007"));
  // The project-database form joins polyline and element without the slash: 3 and "007" give
  // "3007", where the drawing form gives "3/007".
  EXPECT_EQ(p.getCompleteElemNameAsCStringForZTB(), CString(L"3007"));
  p.setBoolStressPoint(1);
  // A stress point is named by its element alone, so setting the flag drops the polyline prefix
  // from the text.
  EXPECT_EQ(p.getCompleteElemNameAsCString(), CString(L"007"));

  EXPECT_EQ(polylinePoint(2, L"004").getExternalElemNameAsCString(), CString(L"2/004"));
  // The two external texts differ only in their "@left". With it the external text is given back
  // as it is; without it the form falls back to polyline and element, "2004".
  EXPECT_EQ(polylinePoint(2, L"004", L"curb@left").getExternalElemNameAsCStringForZTB(), CString(L"curb@left"));
  EXPECT_EQ(polylinePoint(2, L"004", L"curb").getExternalElemNameAsCStringForZTB(), CString(L"2004"));
}

TEST_F(PointReferenceTest, ACompleteNameIsReadFromItsFirstTwoCharactersAndWhatFollowsTheSlash)
{
  struct Case {
    const wchar_t* text;
    int polyline;
    const wchar_t* elem;
    int axis, grad, stress;
  };
  // The number comes from the first two characters at most and the element from all that follows
  // the first slash. So "12/A/B" gives 12 and "A/B", "123/X" loses its third digit and gives 12,
  // and "/X" gives 0. A text without a slash is a stress point, unless it is one of the two words
  // for axis and gradient.
  const Case cases[] = {
      {L"7/curb", 7, L"curb", 0, 0, 0}, {L"12/A/B", 12, L"A/B", 0, 0, 0}, {L"123/X", 12, L"X", 0, 0, 0},
      {L"/X", 0, L"X", 0, 0, 0},        {L"lane", 0, L"lane", 0, 0, 1},   {L"Gradiente", 0, L"", 0, 1, 0},
      {L"Achse", 0, L"", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.text));
    STCSPointNumber p(c.text, 0, 0);
    EXPECT_EQ(p.getNumberOfPL(), c.polyline);
    EXPECT_EQ(p.getElemNameAsCString(), CString(c.elem));
    EXPECT_EQ(p.getBoolAxis(), c.axis);
    EXPECT_EQ(p.getBoolGrad(), c.grad);
    EXPECT_EQ(p.getBoolStressPoint(), c.stress);
    // The whole text is also kept unchanged as the external name, even "123/X", whose number was
    // cut to 12.
    EXPECT_EQ(p.getExternalElemNameAsCString(), CString(c.text));
  }
  // Other fields keep their values.
  STCSPointNumber p = polylinePoint(4, L"009");
  // The word for the gradient sets its flag and nothing else, so polyline 4 and "009" stay behind
  // it.
  p.setCompleteElemNameFromCString(L"Gradiente");
  EXPECT_EQ(p.getNumberOfPL(), 4);
  EXPECT_EQ(p.getElemNameAsCString(), CString(L"009"));
  EXPECT_EQ(p.getBoolGrad(), 1);
}

TEST_F(PointReferenceTest, ValueTypesKnowFourTextsAndKeepTheirRelationForAnyOther)
{
  STCSPointValueTyp t;
  EXPECT_EQ(t.getTyp(), kKRVV_undefRelation);
  for (const wchar_t* text : {L"kKRVV_relativ", L"kKRVV_absolut", L"kKRVV_global", L"kKRVV_undefRelation"}) {
    t.setTypFromCString(text);
    EXPECT_EQ(t.getTypAsCString(), CString(text));
  }
  // Texts are matched with their case. The loop above ended on the undefined relation, so that is
  // the value an unmatched text has to leave in place.
  t.setTypFromCString(L"kKRVV_Absolut");
  EXPECT_EQ(t.getTyp(), kKRVV_undefRelation);
  // The value 5 lies outside the four known relations and has an empty text.
  EXPECT_TRUE(STCSPointValueTyp(static_cast<KRVV_STCS_POINT_RELATION>(5)).getTypAsCString().IsEmpty());

  // An empty text filed for an unknown relation reads back as no change.
  plat::MemoryDwgFiler filer;
  STCSPointValueTyp(static_cast<KRVV_STCS_POINT_RELATION>(5), 1).dwgOutFields(&filer);
  filer.rewind();
  // The target starts as absolute, so a read that reset the relation on an empty text would be
  // noticed. The flag filed after the text must still come across.
  STCSPointValueTyp read(kKRVV_absolut);
  ASSERT_EQ(read.dwgInFields(&filer, 105), Acad::eOk);
  EXPECT_EQ(read.getTyp(), kKRVV_absolut);
  EXPECT_EQ(read.getBoolQNB(), 1);
}

TEST_F(PointReferenceTest, BlocksOfEachVersionReadWithTheirFirstItemAndMarker)
{
  STCSPointNumber written = polylinePoint(3, L"005", L"ext");
  written.setBoolStressPoint(1);
  {
    plat::MemoryDwgFiler filer;
    written.dwgOutFields(&filer);
    // Seven items are the polyline number, the element name, the external name, three flags and
    // the closing marker. Versions 103 and 104 below have the same first six and no marker.
    EXPECT_EQ(filer.stream().itemCount(), 7u);
    filer.rewind();
    STCSPointNumber read;
    ASSERT_EQ(read.dwgInFields(&filer, 105), Acad::eOk);
    EXPECT_EQ(filer.tell(), 7);
    EXPECT_EQ(read.getNumberOfPL(), 3);
    EXPECT_EQ(read.getElemNameAsCString(), CString(L"005"));
    EXPECT_EQ(read.getExternalElemNameAsCString(), CString(L"ext"));
    EXPECT_EQ(read.getBoolStressPoint(), 1);
  }
  for (int version : {103, 104}) {
    SCOPED_TRACE(version);
    plat::MemoryDwgFiler filer;
    // Version 103 files the polyline number as a Boolean, so it can hold only 0 or 1; version 104
    // files a 32-bit integer, which can carry the 6. A reader that took the wrong kind would fail
    // on the very first item.
    if (version == 103)
      filer.writeBoolean(1);
    else
      filer.writeInt32(6);
    filer.writeString(L"002");
    filer.writeString(L"x");
    // The flags are filed in the order axis, gradient, stress point, so the single 1 in the middle
    // must come back as the gradient flag.
    filer.writeBoolean(0);
    filer.writeBoolean(1);
    filer.writeBoolean(0);
    filer.writeInt32(42);  // the next item, no marker
    filer.rewind();
    STCSPointNumber read;
    ASSERT_EQ(read.dwgInFields(&filer, version), Acad::eOk);
    // The reader must stop after six items and leave the 42 alone. Taking it for a marker would
    // shift everything that follows the block in a larger record.
    EXPECT_EQ(filer.tell(), 6);
    EXPECT_EQ(read.getNumberOfPL(), version == 103 ? 1 : 6);
    EXPECT_EQ(read.getBoolGrad(), 1);
  }
}
