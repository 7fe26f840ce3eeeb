/*
 * Checks the list of construction stages held by a drawing's parameters: how names are trimmed and
 * refused, how ids are given out, which stage is current, and how the list survives its DWG and
 * DXF records. The tests work on the drawing's own list through one accessor, and on copies where
 * two states have to be compared. Ids live in memory only; the records keep names and multipliers,
 * so reading numbers the stages anew.
 */
#include "RcParamTestSupport.h"

#include "KRV_CSoCList.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

namespace {

class StagesTest : public RcParamDbTest {
protected:
  // Returns a reference into the drawing's parameters, so successive calls within a test act on
  // the same list.
  KRV_CSoCList& list() { return *params()->getSoCListNc(); }
};

}  // namespace

TEST_F(StagesTest, AddTrimsRaisesMultiplierAndSelectsTheFirstStage)
{
  EXPECT_TRUE(list().empty());
  EXPECT_EQ(list().getCurrentSoCId(), -1);
  EXPECT_EQ(list().add(L"  Wall ", 0), 0);
  // The name is stored trimmed, and the multiplier 0 is raised to 1.
  EXPECT_EQ(list().getName(0), CString(L"Wall"));
  EXPECT_EQ(list().getMultiplier(0), 1);
  EXPECT_EQ(list().getCurrentSoCId(), 0);
  EXPECT_EQ(list().add(L"Wall", 3), -1);
  EXPECT_EQ(list().add(L" Wall", 3), -1);
  // The lookup neither trims nor ignores case. add() refuses " Wall" as a duplicate of "Wall", yet
  // getId() doesn't find it.
  EXPECT_EQ(list().getId(L" Wall"), -1);
  EXPECT_EQ(list().getId(L"wall"), -1);
  EXPECT_EQ(list().add(L"Slab", 2), 1);
  EXPECT_EQ(list().getCurrentSoCId(), 0);
}

TEST_F(StagesTest, InvalidNamesAreRefused)
{
  EXPECT_EQ(list().add(L"", 1), -1);
  EXPECT_EQ(list().add(L"   ", 1), -1);
  for (const wchar_t c : std::wstring(L"!\"\u00a7$%&/()=;,:*+'#^\u00b0\\<>|")) {
    // The character stands between two letters, so that trimming can't take it away.
    const std::wstring name = std::wstring(L"A") + c + L"B";
    EXPECT_EQ(list().add(name.c_str(), 1), -1) << int(c);
  }
  // Id 0 shows that none of the refused names used up an id.
  EXPECT_EQ(list().add(L"a-b_c.d e", 1), 0);
  EXPECT_TRUE(KRV_CSoCList::isValidName(L" lead"));
  EXPECT_FALSE(KRV_CSoCList::isValidName(L""));
  EXPECT_EQ(KRV_CSoCList::defaultStageOfConstruction(), CString(L"---"));
  EXPECT_EQ(KRV_CSoCList::damagedStageOfConstruction(), CString(L"Bauteil_damaged"));
}

TEST_F(StagesTest, IdsSkipTakenOnesAndDeletingKeepsTheCurrentId)
{
  list().add(L"A", 1);
  list().add(L"B", 1);
  list().add(L"C", 1);
  EXPECT_TRUE(list().deleteSoC(1));
  EXPECT_FALSE(list().deleteSoC(1));
  // Ids 0 and 2 are in use, and the new stage gets 3 rather than the freed 1.
  EXPECT_EQ(list().add(L"D", 1), 3);
  EXPECT_TRUE(list().deleteSoC(0));
  // Deleting the current stage leaves its id set; the name for it is then empty.
  EXPECT_EQ(list().getCurrentSoCId(), 0);
  EXPECT_EQ(list().getCurrentSoCName(), CString());
  EXPECT_EQ(list().getName(99), CString());
  EXPECT_EQ(list().getMultiplier(99), 1);
  EXPECT_FALSE(list().setCurrentSoC(99));
  // -1 stands for no current stage and is accepted, while an unknown id is refused.
  EXPECT_TRUE(list().setCurrentSoC(-1));
}

TEST_F(StagesTest, RenamingAllowsDuplicatesAndLookupFindsTheHighestId)
{
  list().add(L"A", 1);
  list().add(L"B", 1);
  EXPECT_TRUE(list().setNewName(0, L" B "));
  // Two stages are now called "B", with ids 0 and 1, and the higher one is found.
  EXPECT_EQ(list().getId(L"B"), 1);
  EXPECT_FALSE(list().doesNameExist(L"A"));
  // The lookup follows renaming, deleting and clearing.
  KRV_CSoCList copy = list();
  EXPECT_TRUE(list().deleteSoC(1));
  EXPECT_EQ(list().getId(L"B"), 0);
  EXPECT_EQ(copy.getId(L"B"), 1);
  EXPECT_TRUE(list().setNewName(0, L"C"));
  EXPECT_FALSE(list().doesNameExist(L"B"));
  EXPECT_EQ(list().add(L"B", 1), 1);
  copy.clear();
  EXPECT_EQ(copy.getId(L"B"), -1);
  EXPECT_EQ(copy.add(L"B", 1), 0);
  EXPECT_FALSE(list().setNewName(0, L"x*y"));
  EXPECT_EQ(list().getId(L"C"), 0);
  EXPECT_FALSE(list().setNewName(5, L"C"));
  // Here 0 is kept as it is, although add() would raise it to 1; negative values are refused.
  EXPECT_TRUE(list().setNewMultiplier(0, 0));
  EXPECT_FALSE(list().setNewMultiplier(0, -1));
  EXPECT_EQ(list().getMultiplier(0), 0);
}

TEST_F(StagesTest, DwgAndDxfRecordsRenumberTheStages)
{
  for (int i = 0; i < 8; ++i) list().add(CString(std::to_wstring(i).c_str()), 1);
  // Stages 3 and 7 remain. Their names run against their ids, so the result shows that the records
  // follow the order of the ids.
  for (int id : {0, 1, 2, 4, 5, 6}) list().deleteSoC(id);
  list().setNewName(3, L"B");
  list().setNewName(7, L"A");
  list().setNewMultiplier(7, 4);
  list().setCurrentSoC(7);

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(list().dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(list().dxfOutFields(&dxf), Acad::eOk);
  // The count, two pairs of name and multiplier, and the name of the current stage make six items.
  ASSERT_EQ(dxf.items().size(), 6u);
  EXPECT_EQ(dxf.items()[0].code, 90);
  EXPECT_EQ(dxf.items()[1].code, 1);
  EXPECT_EQ(dxf.items()[5].value.string, L"A");

  for (int form = 0; form < 2; ++form) {
    KRV_CSoCList copy(list());
    copy.clear();
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? copy.dwgInFields(&dwg, 1200) : copy.dxfInFields(&dxf, 1200), Acad::eOk);
    const auto stages = copy.getList();
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0], std::make_pair(0, CString(L"B")));
    EXPECT_EQ(stages[1], std::make_pair(1, CString(L"A")));
    EXPECT_EQ(copy.getMultiplier(1), 4);
    // The current stage is stored by name: "A" had id 7 and is found again as 1.
    EXPECT_EQ(copy.getCurrentSoCId(), 1);
  }
}

TEST_F(StagesTest, StoredDuplicateKeepsTheLaterMultiplierAndNewerRecordIsRefused)
{
  plat::MemoryDwgFiler dwg;
  // The record has a count, then name and multiplier for each stage, then the current name. It
  // holds no version, which is why the reader is given one.
  dwg.writeInt32(2);
  dwg.writeString(L"S");
  dwg.writeInt32(2);
  dwg.writeString(L"S");
  dwg.writeInt32(5);
  dwg.writeString(L"S");
  dwg.rewind();
  list().add(L"Old", 1);
  EXPECT_EQ(list().dwgInFields(&dwg, 1200), Acad::eOk);
  ASSERT_EQ(list().getList().size(), 1u);
  EXPECT_EQ(list().getMultiplier(list().getId(L"S")), 5);

  dwg.rewind();
  EXPECT_EQ(list().dwgInFields(&dwg, 1201), Acad::eMakeMeProxy);
  EXPECT_EQ(list().getList().size(), 1u);
  // The version is refused before anything is read, so the filer hasn't moved.
  EXPECT_EQ(dwg.tell(), 0);

  plat::MemoryDxfFiler dxf;
  list().dxfOutFields(&dxf);
  dxf.rewindFiler();
  // The list now differs from the record, 6 against 5, so a partial read would be seen.
  list().setNewMultiplier(list().getId(L"S"), 6);
  EXPECT_EQ(list().dxfInFields(&dxf, 1201), Acad::eMakeMeProxy);
  EXPECT_EQ(dxf.position(), 0u);
  EXPECT_EQ(list().getMultiplier(list().getId(L"S")), 6);
}
