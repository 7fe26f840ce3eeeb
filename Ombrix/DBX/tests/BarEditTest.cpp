// Single-bar edits of a carpet: a bar's parameters, deleting a bar with its
// positions, layout slots and pieces, and the address blocks of the
// machine-control file.
#include "CarpetTestSupport.h"

#include <cstdio>
#include <memory>

namespace {

class BarEditTest : public CarpetTest {
protected:
  // Three bars: 0 and 1 of 10 mm and 2 m share position 1 in slots 0 and
  // 1, bar 2 of 12 mm and 3 m is position 2 in slot 2 and uses a piece of
  // the basic laying.
  void SetUp() override
  {
    CarpetTest::SetUp();
    carpet.reset(carpettest::makeCarpet());
    KRV_COMBRIX_CarpetRealisation& r = carpet->getRealisation();
    const struct {
      double diameter, length;
    } bars[] = {{10, 2}, {10, 2}, {12, 3}};
    for (std::uint32_t slot = 0; slot < 3; ++slot) {
      KRV_COMBRIX_SteelbarRealisation bar;
      bar.setPoints(AcGePoint2d(0, 0.1 * slot), AcGePoint2d(bars[slot].length, 0.1 * slot));
      bar.setDiameter(bars[slot].diameter);
      const unsigned long d = r.addBar(bar, slot);
      r.getPositionManagement()->addPosition(bars[slot].diameter, bars[slot].length, d, 0);
    }
    piece = new KRV_COMBRIX_Steelbar(carpet.get(), AcGePoint2d(0, 0.2), AcGePoint2d(3, 0.2), false, false, 12,
                                     nullptr);
    carpet->getBasicReinforcement().appendBar(piece);
    piece->descriptor(2);
    r.reconnectBar(2, KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>(piece));
  }

  std::unique_ptr<KRV_COMBRIX_Carpet> carpet;
  KRV_COMBRIX_Steelbar* piece = nullptr;
};

TEST_F(BarEditTest, BarParametersAreTheDiameterAndRealisedLengthOfNumberedBars)
{
  double diameter = -7, length = -7;
  for (int outside : {99, 103}) {
    carpet->getBarParameters(outside, diameter, length);
    EXPECT_EQ(diameter, -7);
    EXPECT_EQ(length, -7);
  }
  carpet->getBarParameters(102, diameter, length);
  EXPECT_EQ(diameter, 12);
  EXPECT_DOUBLE_EQ(length, 3);
}

TEST_F(BarEditTest, DeletingTheOnlyBarOfAPositionRenumbersTheLastBarAndPosition)
{
  // Bar 101 shares its position: only its entry goes, and bar 2 takes its
  // descriptor in the layout and the positions.
  carpet->deleteBar(101);
  const KRV_COMBRIX_CarpetRealisation& r = carpet->getRealisation();
  ASSERT_EQ(r.bars().size(), 2u);
  EXPECT_EQ(r.bars()[1].descriptor(), 1u);
  EXPECT_EQ(r.bars()[1].diameter(), 12);
  EXPECT_EQ(r.getRawLayout(), (std::vector<std::vector<std::uint32_t>>{{0}, {}, {1}}));
  const auto& positions = r.getPositionManagement()->positions();
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions.at(1).m_bars, (std::set<KRV_COMBRIX_PositionManagement::BarEntry>{{0, 0}}));
  EXPECT_EQ(positions.at(2).m_bars, (std::set<KRV_COMBRIX_PositionManagement::BarEntry>{{1, 0}}));
  EXPECT_TRUE(carpet->hasManualChanges());
  EXPECT_TRUE(carpet->getBasicReinforcement().erasedBars().empty());

  // Bar 100 is alone in position 1 now: the position goes, position 2
  // becomes 1; its own piece is not touched.
  carpet->deleteBar(100);
  ASSERT_EQ(r.bars().size(), 1u);
  EXPECT_EQ(r.bars()[0].diameter(), 12);
  EXPECT_EQ(r.getRawLayout(), (std::vector<std::vector<std::uint32_t>>{{}, {}, {0}}));
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions.at(1).m_diameter, 12);
  EXPECT_EQ(positions.at(1).m_bars, (std::set<KRV_COMBRIX_PositionManagement::BarEntry>{{0, 0}}));

  // The last bar marks its piece erased in the basic laying.
  carpet->deleteBar(100);
  EXPECT_TRUE(r.bars().empty());
  EXPECT_TRUE(positions.empty());
  EXPECT_EQ(carpet->getBasicReinforcement().erasedBars(), (std::set<size_t>{0}));

  carpet->deleteBar(100);  // no bar left: nothing happens
  EXPECT_TRUE(r.bars().empty());
}

TEST(AddressDataSetTest, EightNumberedLinesPaddedToSixtyInTheAnsiCodePage)
{
  KRV_COMBRIX_AdresseInfo::DataSet set;
  set.name1 = L"B\u00e4ck & Co";
  set.eMail = CString(std::wstring(70, L'x').c_str());
  char* text = nullptr;
  size_t size = 0;
  std::FILE* file = open_memstream(&text, &size);
  KRV_COMBRIX_Carpet::writeAddressDataSet(set, 30, file);
  std::fclose(file);
  std::string expected = "$30 " + std::string("B\xe4" "ck & Co") + std::string(51, ' ') + "\r\n";
  for (int k = 31; k <= 36; ++k) expected += "$" + std::to_string(k) + " " + std::string(60, ' ') + "\r\n";
  expected += "$37 " + std::string(70, 'x') + "\r\n";
  EXPECT_EQ(std::string(text, size), expected);
  std::free(text);
}

}  // namespace
