// The carpet information block: which carpets its viewports show, their
// order and the place of the total line, and its records in both formats.
#include "CarpetTestSupport.h"
#include "OldRecords.h"

#include "KRV_COMBRIX_BasicParameters.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "filer/gedwgio.h"
#include "gi/girecorder.h"

#include <memory>
#include <variant>

namespace {

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

class BasicParametersTest : public CarpetTest {
protected:
  // A closed carpet of the given number in model space; its name.
  AcDbObjectId carpet(unsigned long number, CString* name = nullptr)
  {
    KRV_COMBRIX_Carpet* c = carpettest::makeCarpet(4.0, 6.0, L"E", number);
    const AcDbObjectId id = addToModelSpace(c);
    if (name) *name = c->fullName();
    c->close();
    return id;
  }

  struct Line {
    std::wstring text;
    AcGePoint3d at;
  };
  // The carpets' first lines: their names.
  static std::vector<Line> names(const std::vector<Line>& drawn)
  {
    std::vector<Line> found;
    for (const Line& line : drawn)
      if (!line.text.empty() && line.text.back() == L':') found.push_back(line);
    return found;
  }
  static std::vector<Line> lines(KRV_COMBRIX_BasicParameters& block)
  {
    plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
    recorder.draw(&block);
    std::vector<Line> drawn;
    for (const plat::gi::DisplayEntry& e : recorder.displayList())
      if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) drawn.push_back({t->text, t->position});
    return drawn;
  }
};

TEST_F(BasicParametersTest, ShownCarpetsAreListedByNumberWithTheTotalBelow)
{
  CString names[3];
  const AcDbObjectId seven = carpet(7, &names[2]), three = carpet(3, &names[0]), five = carpet(5, &names[1]);
  const double h = 2.0;
  KRV_COMBRIX_BasicParameters block(AcGeMatrix3d::kIdentity, AcDbObjectId(), h, 0, 0, 0, -1);
  // Nothing to list, or no viewport with a record of its own: nothing drawn.
  EXPECT_TRUE(lines(block).empty());
  block.setCarpetIds({seven, three, five});
  EXPECT_TRUE(lines(block).empty());
  // A null id stands for the default record, which shows every carpet.
  block.setViewportIds({AcDbObjectId()});
  const std::vector<Line> drawn = lines(block);
  const std::vector<Line> first = BasicParametersTest::names(drawn);
  ASSERT_EQ(first.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first[i].text, std::wstring(static_cast<const wchar_t*>(names[i])) + L":") << i;
    EXPECT_NEAR(first[i].at.y - first[0].at.y, -7.2 * i * h, 1e-9);
  }
  EXPECT_NEAR(drawn[1].at.x - drawn[0].at.x, 10.0, 1e-9);
  EXPECT_NEAR(drawn.back().at.y - first[0].at.y, -(7.2 * 3 + 3) * h, 1e-9);
  EXPECT_DOUBLE_EQ(drawn.back().at.x, first[0].at.x);

  // The bridge refreshes both lists; a record that excludes the carpets
  // shows none, the layout's record alone does not count.
  carpettest::Bridge bridge;
  AcDbObjectId viewport = carpet(1);
  Def hidden;
  hidden.m_allCarpets = 0;
  hidden.m_carpetIds.insert(five);
  KRV_COMBRIX_PaperSpaceDefinition::instance().addDefForId(viewport, hidden);
  bridge.viewports = {viewport};
  bridge.carpets = {three, five, five};
  // The carpet listed twice counts twice.
  EXPECT_EQ(BasicParametersTest::names(lines(block)).size(), 2u);
  EXPECT_EQ(block.carpetIds(), bridge.carpets);
  EXPECT_EQ(bridge.layoutBlocks.size(), 1u);
}

TEST_F(BasicParametersTest, RecordsReadBackAndOlderOnesLackTheLists)
{
  const AcDbObjectId a = carpet(1), b = carpet(2);
  KRV_COMBRIX_BasicParameters block(AcGeMatrix3d::translation(AcGeVector3d(3, 4, 0)), AcDbObjectId(), 2.5, 1, 2, 3,
                                    4);
  block.setCarpetIds({a, b});
  block.setViewportIds({b});
  {
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(block.dwgOutFields(&filer), Acad::eOk);
    EXPECT_EQ(carpettest::lastInt32(filer.stream()), static_cast<std::int32_t>(0xA569FEBDu));
    filer.rewind();
    KRV_COMBRIX_BasicParameters back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    EXPECT_EQ(back.carpetIds(), block.carpetIds());
    EXPECT_EQ(back.viewportIds(), block.viewportIds());
    EXPECT_TRUE(back.placement().isEqualTo(block.placement()));
  }
  {
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(block.dxfOutFields(&filer), Acad::eOk);
    filer.rewindFiler();
    KRV_COMBRIX_BasicParameters back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEOF());
    EXPECT_EQ(back.carpetIds(), block.carpetIds());
    EXPECT_EQ(back.viewportIds(), block.viewportIds());
  }
  // Version 0 has no lists, the chunk and the test value follow; version
  // 51 is refused before anything else is read.
  for (int version : {0, 51}) {
    plat::MemoryDwgFiler filer;
    KRV_COMBRIX_BasicParameters().AcDbEntity::dwgOutFields(&filer);
    const std::size_t baseItems = filer.stream().itemCount();
    filer.writeInt32(version);
    AcGeDwgIO::outFields(&filer, AcGeMatrix3d::kIdentity);
    filer.writeHardPointerId(AcDbObjectId());
    for (int k = 0; k < 5; ++k) filer.writeDouble(1.0);
    unsigned char reserved = 0;
    KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(&filer);
    filer.writeInt32(KRV_COMBRIX_BasicParameters::ms_dUzurOvede);
    filer.rewind();
    KRV_COMBRIX_BasicParameters back;
    back.setCarpetIds({a});
    if (version == 51) {
      EXPECT_EQ(back.dwgInFields(&filer), Acad::eMakeMeProxy);
      EXPECT_EQ(filer.stream().position(), baseItems + 1);
    } else {
      EXPECT_EQ(back.dwgInFields(&filer), Acad::eOk);
      EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
      EXPECT_EQ(back.carpetIds(), std::vector<AcDbObjectId>{a});
    }
  }
}

}  // namespace
