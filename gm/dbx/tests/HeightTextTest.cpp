// The height text of level marks: the number in every display mode of the
// dimension style, the plus sign, the superscript stack, the process locale;
// the height a mark shows through its chain or as its absolute value.
#include "LevelMarkTestSupport.h"
#include "krv_labelcases.h"

#include <clocale>
#include <cmath>

namespace {

struct TextCase {
  int altd;
  int dec;
  double height;
  const wchar_t* text;
};

const TextCase kCases[] = {
    {0, 3, 12.345, L"\\A1;+12,34{\\S5^;}"},
    {0, 3, 12.340, L"\\A1;+12,34"},
    {0, 3, -0.5, L"\\A1;-0,50"},
    {2, 2, 3.1, L"\\A1;+3,10"},
    {2, 0, 3.1, L"\\A1;+3,"},
    {1, 0, 1.5, L"\\A1;+1500"},
    {1, 1, 0.0525, L"\\A1;+52,5"},
    {3, 1, 1.235, L"\\A1;+123{\\S5^;}"},
    {1, 0, 0.05, L"\\A1;+50"},
    {3, 1, 0.05, L"\\A1;+05{\\S0^;}"},
};

}  // namespace

TEST_F(LevelMarkTest, HeightTextsFollowTheDisplayModeOfTheDimensionStyle)
{
  int n = 0;
  for (const TextCase& c : kCases) {
    const AcDbObjectId dim = dimStyle((L"S" + std::to_wstring(n++)).c_str(), c.altd, c.dec);
    EXPECT_EQ(std::wstring(KRV_CHoehenKote::formatForLMMark(dim, c.height, L"", L"", true, KRV_CHoehenKote::kFullStack)),
              c.text)
        << "DIMALTD " << c.altd << " DIMDEC " << c.dec << " h " << c.height;
  }
}

TEST_F(LevelMarkTest, HeightTextSignsStackAndPrefixes)
{
  const AcDbObjectId dim = dimStyle(L"S", 0, 3);
  const CString zero = KRV_CHoehenKote::formatForLMMark(dim, 0.0, L"", L"", true, KRV_CHoehenKote::kFullStack);
  EXPECT_EQ(std::wstring(zero).rfind(L"\\A1;%%P", 0), 0u) << zero.GetString();
  // A tiny negative height: both the plus-minus sign and the minus.
  EXPECT_EQ(std::wstring(KRV_CHoehenKote::formatForLMMark(dim, -1e-12, L"", L"", true, KRV_CHoehenKote::kFullStack)),
            L"\\A1;%%P-0,00");
  EXPECT_EQ(std::wstring(KRV_CHoehenKote::formatForLMMark(dim, 12.345, L"OK ", L" m", false, KRV_CHoehenKote::kSmallStack)),
            L"OK \\A1;12,34{\\H.7x;\\S5^;} m");
  // A registered interface decides the stack.
  gmtest::InfoDouble info;
  info.flipSuperscript = true;
  EXPECT_EQ(std::wstring(KRV_CHoehenKote::formatForLMMark(dim, 12.345, L"", L"", true, KRV_CHoehenKote::kFullStack)),
            L"\\A1;+12,34{\\H.7x;\\S5^;}");
}

// A height that has no place in a label is left out in every display mode:
// the text keeps its prefix and suffix only.
TEST_F(LevelMarkTest, AHeightBeyondReachLeavesOnlyPrefixAndSuffix)
{
  for (int altd = 0; altd < 4; ++altd) {
    const AcDbObjectId dim = dimStyle((L"R" + std::to_wstring(altd)).c_str(), altd, 3);
    for (double h : krvtest::unshowableValues())
      EXPECT_EQ(std::wstring(KRV_CHoehenKote::formatForLMMark(dim, h, L"OK ", L" m", true, KRV_CHoehenKote::kFullStack)),
                L"OK  m")
          << altd << " " << h;
    const std::wstring near(KRV_CHoehenKote::formatForLMMark(dim, 1e12, L"", L"", true, KRV_CHoehenKote::kFullStack));
    EXPECT_TRUE(krvtest::showsNoUnshowable(near)) << near;
    EXPECT_NE(near.find(L"00000000000"), std::wstring::npos) << near;
  }
}

// The millimetre and centimetre modes move the height's digits by three and
// two places: a height within reach whose shown number would lie beyond it
// is left out too, one whose shown number lies within it is written.
TEST_F(LevelMarkTest, AHeightWhoseShownNumberIsBeyondReachLeavesOnlyPrefixAndSuffix)
{
  struct Shown {
    int altd;
    double height;
    const wchar_t* text;  // null: the number is written
  };
  const Shown cases[] = {
      {1, 1e14, L"OK  m"},  {1, -9e12, L"OK  m"}, {1, 1e12, nullptr}, {1, -5e11, nullptr},
      {3, 1e14, L"OK  m"},  {3, -2e13, L"OK  m"}, {3, 9e12, nullptr}, {0, 1e14, nullptr},
      {2, -1e14, nullptr},
  };
  int n = 0;
  for (const Shown& c : cases) {
    const AcDbObjectId dim = dimStyle((L"M" + std::to_wstring(n++)).c_str(), c.altd, 0);
    const std::wstring text(
        KRV_CHoehenKote::formatForLMMark(dim, c.height, L"OK ", L" m", true, KRV_CHoehenKote::kFullStack));
    if (c.text != nullptr)
      EXPECT_EQ(text, c.text) << c.altd << " " << c.height;
    else
      EXPECT_NE(text.find(L"000000000000"), std::wstring::npos) << c.altd << " " << c.height << ": " << text;
  }
}

TEST_F(LevelMarkTest, HeightTextIsTheSameUnderACommaDecimalLocale)
{
  const AcDbObjectId dim = dimStyle(L"S", 0, 3);
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
    GTEST_SKIP() << "no locale with a decimal comma";
  const CString text = KRV_CHoehenKote::formatForLMMark(dim, 12.345, L"", L"", true, KRV_CHoehenKote::kFullStack);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(std::wstring(text), L"\\A1;+12,34{\\S5^;}");
}

TEST_F(LevelMarkTest, MarkHeightComesFromTheChainUnlessAbsoluteOrInABlock)
{
  const AcDbObjectId dim = dimStyle(L"S", 0, 3, 0.25, 0.005);
  const AcDbObjectId c = chain(AcGePoint3d(0, 10, 0), 100.0);
  const AcDbObjectId m = mark(c, AcGePoint3d(5, 12.5, 0), dim);
  {
    Open<KRV_CHoehenKote> mk(m, AcDb::kForWrite);
    double f = 1.0;
    EXPECT_NEAR(mk->getHoehe(f), 102.5, 1e-9);
    EXPECT_NEAR(mk->cachedHeight(), 102.5, 1e-9);
    mk->hoeheAbsolut(true, 7.0);
    mk->refPoint(AcGePoint3d(5, 13, 0));
    EXPECT_DOUBLE_EQ(mk->getHoehe(f), 7.0);
    EXPECT_NEAR(mk->cachedHeight(), 103.0, 1e-9);  // still follows the chain
  }
  // In a named block definition the absolute value is shown.
  const AcDbObjectId named = block(L"DETAIL");
  auto* inBlock = new KRV_CHoehenKote();
  inBlock->setKotenKette(c);
  inBlock->normal(AcGeVector3d::kZAxis);
  inBlock->refPoint(AcGePoint3d(0, 50, 0));
  inBlock->dimStyle(dim);
  inBlock->hoeheAbsolut(false, 0.0);
  const AcDbObjectId b = append(inBlock, named);
  Open<KRV_CHoehenKote> mk(b);
  double f = 1.0;
  EXPECT_DOUBLE_EQ(mk->getHoehe(f), 0.0);
}

// A computed height within the tolerance of the absolute value leaves it as
// it is; a larger difference replaces it.
TEST_F(LevelMarkTest, MarkHeightKeepsAnAbsoluteValueTheComputationMissesByLessThanTheTolerance)
{
  const AcDbObjectId dim = dimStyle(L"S", 0, 3, 0.25, 0.0);
  const AcDbObjectId m = mark(chain(AcGePoint3d(0, 10, 0), 100.0), AcGePoint3d(5, 12.5, 0), dim);
  Open<KRV_CHoehenKote> mk(m, AcDb::kForWrite);
  double f = 1.0;
  const double d = mk->getHoehe(f);
  ASSERT_NEAR(d, 102.5, 1e-9);
  // The value is set with the flag, which is then cleared again.
  mk->hoeheAbsolut(true, d + 1e-11);
  mk->hoeheAbsolut(false, 0.0);
  EXPECT_EQ(mk->getHoehe(f), d + 1e-11);
  mk->hoeheAbsolut(true, d + 1e-9);
  mk->hoeheAbsolut(false, 0.0);
  EXPECT_EQ(mk->getHoehe(f), d);
}

// A mark of a drawing that is not the working one shows its absolute value
// when that drawing is attached as an external reference, or when the block
// that should attach it cannot be opened; otherwise the chain's height.
TEST_F(LevelMarkTest, MarkHeightOfAnExternalReferencesDrawingIsTheAbsoluteValue)
{
  auto* other = new AcDbDatabase(true, true);
  other->setInsunits(AcDb::kUnitsMeters);
  const AcDbObjectId dim = dimStyle(L"S", 0, 3, 0.25, 0.0, other);
  const AcDbObjectId c = append(new KRV_CHoehenKotenKette(AcGeVector3d::kXAxis, AcGePoint3d(0, 10, 0),
                                                         1.5707963267948966, 100.0),
                                AcDbObjectId::kNull, other);
  auto* placed = new KRV_CHoehenKote();
  placed->setKotenKette(c);
  placed->normal(AcGeVector3d::kZAxis);
  placed->refPoint(AcGePoint3d(5, 12.5, 0));
  placed->symbolBasePoint(AcGePoint3d(5, 12.5, 0));
  placed->dimStyle(dim);
  const AcDbObjectId m = append(placed, AcDbObjectId::kNull, other);
  {
    Open<KRV_CHoehenKotenKette> ch(c, AcDb::kForWrite);
    Open<KRV_CHoehenKote> mk(m);
    ch->add(*mk.p);
  }
  // In the working drawing: the block of an external reference, a block of
  // its own and one erased.
  const AcDbObjectId xref = block(L"XREF");
  {
    Open<AcDbBlockTableRecord> record(xref, AcDb::kForWrite);
    record->setPathName(L"other.krvdwg");
  }
  const AcDbObjectId own = block(L"OWN");
  const AcDbObjectId gone = block(L"GONE");
  {
    Open<AcDbBlockTableRecord> record(gone, AcDb::kForWrite);
    record->erase();
  }
  const struct {
    const char* what;
    AcDbObjectId attachedBy;
    bool absolute;
  } cases[] = {
      {"not attached", AcDbObjectId::kNull, false},
      {"an external reference", xref, true},
      {"a block of the working drawing", own, false},
      {"a block that cannot be opened", gone, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    other->setXrefBlockId(k.attachedBy);
    Open<KRV_CHoehenKote> mk(m, AcDb::kForWrite);
    mk->hoeheAbsolut(true, 7.0);
    mk->hoeheAbsolut(false, 0.0);
    double f = 1.0;
    if (k.absolute)
      EXPECT_DOUBLE_EQ(mk->getHoehe(f), 7.0);
    else
      EXPECT_NEAR(mk->getHoehe(f), 102.5, 1e-9);
  }
  plat::fireDatabaseToBeDestroyed(other);
  delete other;
}
