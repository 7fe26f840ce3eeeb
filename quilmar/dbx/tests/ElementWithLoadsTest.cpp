// The attached loads of an element: the DWG and DXF blocks, adding and
// removing during undo and redo, and the erase and restore hooks.
#include "ElementBaseTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <iterator>

namespace {

class ElementLoads : public BaseDbTest {
protected:
  // Three loads in the drawing, in ascending id order.
  void SetUp() override
  {
    BaseDbTest::SetUp();
    for (AcDbObjectId& id : loads) id = addPoint();
    // Sorting ties index order to id order, so a stored list can be compared directly with
    // loads[0], loads[1], loads[2], whatever order the ids were handed out in.
    std::sort(std::begin(loads), std::end(loads));
  }

  AcDbObjectId loads[3];
};

}  // namespace

TEST_F(ElementLoads, DwgBlockIsTheCountAndTheIdsInAscendingOrder)
{
  TestElement element;
  // Added as 2, 0, 1, so that an ascending block cannot be mistaken for the order of insertion.
  for (int i : {2, 0, 1}) element.addElementLoad(loads[i]);

  plat::MemoryDwgFiler filer;
  EXPECT_EQ(element._writeElementLoads(&filer), Acad::eOk);
  filer.rewind();
  Adesk::Int32 count = 0;
  ASSERT_EQ(filer.readInt32(&count), Acad::eOk);
  EXPECT_EQ(count, 3);
  for (const AcDbObjectId& expected : loads) {
    AcDbSoftPointerId id;
    ASSERT_EQ(filer.readSoftPointerId(&id), Acad::eOk);
    EXPECT_EQ(id, expected);
  }
  // One count and three ids have been read, so the position is 4. Its equality with the item count
  // shows that nothing is written after the last id.
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());

  // Reading replaces what the element had.
  TestElement other;
  // A fresh point that is not among loads: if reading merged instead of replacing, the list below
  // would hold four ids.
  other.addElementLoad(addPoint());
  filer.rewind();
  EXPECT_EQ(other._readElementLoads(&filer), Acad::eOk);
  EXPECT_EQ(other.getElementLoads(), element.getElementLoads());

  // No loads: the count 0 alone.
  TestElement empty;
  plat::MemoryDwgFiler emptyFiler;
  empty._writeElementLoads(&emptyFiler);
  EXPECT_EQ(emptyFiler.stream().itemCount(), 1u);
  emptyFiler.rewind();
  ASSERT_EQ(emptyFiler.readInt32(&count), Acad::eOk);
  EXPECT_EQ(count, 0);
}

TEST_F(ElementLoads, DwgReaderDropsNullIdsAndStopsAtTheEndOfTheRecord)
{
  plat::MemoryDwgFiler filer;
  // The count covers null ids too. With 2 written, the reader takes both ids, drops the null one
  // and keeps loads[1].
  filer.writeInt32(2);
  filer.writeSoftPointerId(AcDbSoftPointerId());
  filer.writeSoftPointerId(AcDbSoftPointerId(loads[1]));
  filer.rewind();
  TestElement element;
  element._readElementLoads(&filer);
  EXPECT_EQ(element.getElementLoads(), (TestElement::LoadIds{loads[1]}));

  // A count far beyond what the record holds: one failing read is reported
  // and reading stops there.
  plat::MemoryDwgFiler damaged;
  // The element still holds loads[1] from the read above, so the result of loads[0] alone also
  // shows that a short record replaces the old list.
  damaged.writeInt32(100000);
  damaged.writeSoftPointerId(AcDbSoftPointerId(loads[0]));
  damaged.rewind();
  // The status stays eOk although the record ends early. A caller learns of the short read from
  // the raised assertion, not from the return value.
  EXPECT_EQ(element._readElementLoads(&damaged), Acad::eOk);
  EXPECT_EQ(element.getElementLoads(), (TestElement::LoadIds{loads[0]}));
  // Exactly one entry means the loop ended at its first failing read. Had it run on to the count,
  // there would be 99999 reports.
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"es==Acad::eOk");
  EXPECT_EQ(AssertionRecorder::raised()[0].messages,
            std::vector<std::wstring>{L"Debug      : filer read error: load id"});

  // The cast gives the null pointer the DWG filer type, so this call tests the DWG reader's answer
  // to a missing filer.
  EXPECT_EQ(element._readElementLoads(static_cast<AcDbDwgFiler*>(nullptr)), Acad::eNullObjectPointer);
}

TEST_F(ElementLoads, DxfBlockUsesTheGroupsItIsGivenAndAddsWhenRead)
{
  TestElement element;
  element.addElementLoad(loads[2]);
  // Added as loads[2], then loads[0]; the items below come out the other way round, since the DXF
  // block is in ascending id order as well.
  element.addElementLoad(loads[0]);
  plat::MemoryDxfFiler filer;
  EXPECT_EQ(element._writeElementLoads(&filer, 70, 330), Acad::eOk);
  const std::vector<plat::DxfItem> items = filer.items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].code, 70);
  EXPECT_EQ(items[0].value.integer, 2);
  EXPECT_EQ(items[1].code, 330);
  EXPECT_EQ(items[1].value.id, loads[0]);
  EXPECT_EQ(items[2].code, 330);
  EXPECT_EQ(items[2].value.id, loads[2]);

  TestElement other;
  other.addElementLoad(loads[1]);
  filer.rewindFiler();
  // Unlike the DWG reader, this one keeps what the element had: loads[0] and loads[2] from the
  // block join loads[1], giving all three in id order.
  EXPECT_EQ(other._readElementLoads(&filer, 70, 330), Acad::eOk);
  EXPECT_EQ(other.getElementLoads(), (TestElement::LoadIds{loads[0], loads[1], loads[2]}));
}

TEST_F(ElementLoads, DxfReaderTakesTheCountAndTheIdsOnlyUnderTheirGroups)
{
  using Items = std::vector<plat::DxfItem>;
  const auto count = [](int code, int n) {
    return plat::makeDxfItem(code, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, n));
  };
  const auto id = [](int code, AcDbObjectId value) { return plat::makeDxfItem(code, plat::DxfValue::ofId(value)); };
  struct Case {
    const char* what;
    Items items;
    Acad::ErrorStatus status;
  };
  // The status tells where the block went wrong. A first item that is not an integer under the
  // count's group gives eInvalidDxfCode. A negative count, or a wrong item before the count is
  // used up, gives eDxfReadFailed: with a count of 2, one good id followed by group 330 instead of
  // 331 fails that way.
  const std::vector<Case> cases = {
      {"as written", {count(74, 1), id(331, loads[1])}, Acad::eOk},
      {"the count under another integer code", {count(71, 1), id(331, loads[1])}, Acad::eInvalidDxfCode},
      {"an id under another code", {count(74, 2), id(331, loads[0]), id(330, loads[2])}, Acad::eDxfReadFailed},
      {"a text among the ids", {count(74, 2), plat::makeDxfItem(1, plat::DxfValue::ofString(L"x")), id(331, loads[0])},
       Acad::eDxfReadFailed},
      {"a negative count", {count(74, -1), id(331, loads[0])}, Acad::eDxfReadFailed},
      {"a text where the count belongs", {plat::makeDxfItem(1, plat::DxfValue::ofString(L"2")), id(331, loads[0])},
       Acad::eInvalidDxfCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::MemoryDxfFiler filer;
    filer.setItems(c.items);
    TestElement element;
    EXPECT_EQ(element._readElementLoads(&filer, 74, 331), c.status);
    // The list is compared for the good block alone; what a failed read leaves in the element is
    // not laid down here.
    if (c.status == Acad::eOk) {
      EXPECT_EQ(element.getElementLoads(), TestElement::LoadIds{loads[1]});
    }
  }
}

// The binary count is 32-bit, the DXF count a 16-bit group: more loads than
// it holds are counted as the largest it holds and all of them read back.
TEST_F(ElementLoads, DxfBlockOfMoreLoadsThanItsCountHoldsReadsWhole)
{
  // Three more than 32767, the largest 16-bit signed value. Wrapped to 16 bits it would be 32770 -
  // 65536 = -32766, which the reader refuses as a negative count.
  constexpr int kLoads = 32770;  // -32766 where the count wraps
  TestElement element;
  for (int i = 0; i < kLoads; ++i) element.addElementLoad(addPoint());
  plat::MemoryDxfFiler filer;
  EXPECT_EQ(element._writeElementLoads(&filer, 70, 330), Acad::eOk);
  // The extra item is the count itself; the ids are all written even though the count cannot
  // express their number.
  ASSERT_EQ(filer.items().size(), static_cast<std::size_t>(kLoads) + 1);
  EXPECT_EQ(filer.items()[0].value.integer, 32767);

  TestElement other;
  filer.rewindFiler();
  // A count of 32767 may mean "that many or more", so the reader has to go on past it while ids of
  // the group follow. Here it finds three more.
  EXPECT_EQ(other._readElementLoads(&filer, 70, 330), Acad::eOk);
  EXPECT_EQ(other.getElementLoads().size(), static_cast<std::size_t>(kLoads));
  EXPECT_TRUE(other.getElementLoads() == element.getElementLoads());

  // The count of exactly the largest the group holds reads what follows it.
  plat::MemoryDxfFiler exact;
  std::vector<plat::DxfItem> items = {
      plat::makeDxfItem(70, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 32767))};
  for (const AcDbObjectId& id : element.getElementLoads()) {
    // The count item is already in the list, so 32768 items are the count and 32767 ids, exactly
    // as many as the count says.
    if (items.size() == 32768) break;
    items.push_back(plat::makeDxfItem(330, plat::DxfValue::ofId(id)));
  }
  // A foreign item right after the counted ids ends the list without an error. The same kind of
  // item before the count is reached makes the read fail, as in the table of cases above.
  items.push_back(plat::makeDxfItem(1, plat::DxfValue::ofString(L"next field")));
  exact.setItems(items);
  TestElement third;
  EXPECT_EQ(third._readElementLoads(&exact, 70, 330), Acad::eOk);
  EXPECT_EQ(third.getElementLoads().size(), 32767u);
}

TEST_F(ElementLoads, AddingAndRemovingDuringUndoSkipOnlyTheWriteCheck)
{
  TestElement element;
  EXPECT_EQ(element.addElementLoad(loads[0]), Acad::eOk);
  EXPECT_EQ(element.addElementLoad(loads[0]), Acad::eOk);
  EXPECT_EQ(element.getElementLoads().size(), 1u);
  EXPECT_EQ(element.removeElementLoad(loads[1]), Acad::eInvalidInput);
  // Two adds and one refused removal make three checks. The duplicate add and the removal of an
  // unknown load are counted as well, so the check does not depend on whether the list changes.
  EXPECT_EQ(element.writeChecks, 3);
  {
    UndoRunning undo;
    EXPECT_EQ(element.addElementLoad(loads[1]), Acad::eOk);
    EXPECT_EQ(element.removeElementLoad(loads[0]), Acad::eOk);
    // During undo this call leaves the list alone, whereas the single add and remove above take
    // effect. That is why loads[1] is still there after the block.
    element.removeElementLoads();
  }
  EXPECT_EQ(element.writeChecks, 3);
  EXPECT_EQ(element.getElementLoads(), (TestElement::LoadIds{loads[1]}));
  // Outside undo the same call empties the list and costs one write check, from 3 to 4.
  element.removeElementLoads();
  EXPECT_EQ(element.writeChecks, 4);
  EXPECT_TRUE(element.getElementLoadsRef().empty());
}
