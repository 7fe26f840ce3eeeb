// The element base: numbers and group numbers, the coordinate-system
// switch, copying properties, the moved-element list and the hooks handed
// to the two extensions.
#include "ElementBaseTestSupport.h"

#include "filer/memorydwgfiler.h"

namespace {

// Exercises the element base first without an extension and then with one. Several tests call a
// TestElement while nothing is set, then construct RecordingExtensions on the stack; from that
// line on the same calls give the recorder's answers and leave entries in its call list.
// addElement supplies what a stack object lacks: an element with an object id that can be closed
// and opened again. The moved-element list and the two number switches are static and answer for
// the current working database, so the last test makes db current again before it ends.
class ElementBase : public BaseDbTest {
protected:
  // An element in the drawing, open for write.
  TestElement* addElement()
  {
    // The element is allocated on the heap because the database owns it once it is appended. It
    // comes back still open for write, so the caller has to close it. The checks are EXPECT and
    // not ASSERT, since ASSERT can't return from a function that has a result.
    auto* element = new TestElement();
    element->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, element), Acad::eOk);
    space->close();
    return element;
  }
};

}  // namespace

TEST_F(ElementBase, NumberingIsTheExtensionsWork)
{
  TestElement element;
  EXPECT_EQ(element.getNumber(), 0u);
  EXPECT_EQ(element.getGroupNumber(), 0);
  EXPECT_FALSE(element.showCoordinateSystem());

  // Without an extension the call still answers eOk, but the number stays 0 and one assertion is
  // recorded.
  EXPECT_EQ(element.setNumber(7), Acad::eOk);
  EXPECT_EQ(element.getNumber(), 0u);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"getFEBaseProtExt()");

  RecordingExtensions extensions;
  // The status now comes from the recorder. The number is still 0, because setNumber itself stores
  // nothing on the element.
  EXPECT_EQ(element.setNumber(7), Acad::eInvalidInput);
  EXPECT_EQ(extensions.calls, std::vector<std::wstring>{L"setNumber 7"});
  EXPECT_EQ(extensions.numberedElement, &element);
  EXPECT_EQ(extensions.numberedClass, element.isA());
  EXPECT_EQ(element.getNumber(), 0u);
}

TEST_F(ElementBase, FiledNumberGoesToTheExtensionOnlyForAnElementOfTheDrawing)
{
  TestElement loose;
  loose.takeFiledNumber(12, false);
  EXPECT_EQ(loose.getNumber(), 12u);

  RecordingExtensions extensions;
  loose.takeFiledNumber(13, false);  // no id yet: stored as it is
  EXPECT_EQ(loose.getNumber(), 13u);
  loose.takeFiledNumber(14, true);  // from DXF always numbered
  EXPECT_EQ(extensions.calls, std::vector<std::wstring>{L"setNumber 14"});

  TestElement* element = addElement();
  // An id alone is not enough: the element has not been closed since it was appended, so 15 is
  // stored directly and the call list does not grow.
  element->takeFiledNumber(15, false);  // still new in its drawing
  EXPECT_EQ(element->getNumber(), 15u);
  element->close();
  AcDbObjectId id = element->objectId();
  AcDbObject* opened = nullptr;
  // Closing and reopening ends the new state. 16 therefore goes to the extension, and the element
  // keeps the 15 stored before.
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
  static_cast<TestElement*>(opened)->takeFiledNumber(16, false);
  EXPECT_EQ(extensions.calls, (std::vector<std::wstring>{L"setNumber 14", L"setNumber 16"}));
  EXPECT_EQ(static_cast<TestElement*>(opened)->getNumber(), 15u);
  opened->close();
}

TEST_F(ElementBase, UndoLeavesTheSwitchButNotTheGroupNumber)
{
  TestElement element;
  {
    // The guard covers the inner block. The switch call inside it is dropped while the group
    // number is set; the same switch call after the block takes effect.
    UndoRunning undo;
    element.showCoordinateSystem(true);
    element.setGroupNumber(3);
  }
  EXPECT_FALSE(element.showCoordinateSystem());
  EXPECT_EQ(element.getGroupNumber(), 3);
  element.showCoordinateSystem(true);
  EXPECT_TRUE(element.showCoordinateSystem());
}

TEST_F(ElementBase, CopiesOnlyTheProjectDatabaseLink)
{
  AcDbObjectId link = addPoint();
  TestElement source;
  source.setNodDatabaseId(link, L"Projekt");
  // Group number, switch and number get values other than the defaults, so that the defaults found
  // on the target show they were not copied.
  source.setGroupNumber(4);
  source.showCoordinateSystem(true);
  source.takeFiledNumber(9, false);

  TestElement target;
  {
    // While undo runs the copy answers eOk and transfers nothing, so the status does not tell
    // whether the link arrived.
    UndoRunning undo;
    EXPECT_EQ(target.copyPropertiesFrom(source, 0), Acad::eOk);
  }
  EXPECT_TRUE(target.getNodDatabaseId().isNull());
  EXPECT_EQ(target.copyPropertiesFrom(source, 0), Acad::eOk);
  EXPECT_EQ(target.getNodDatabaseId(), link);
  EXPECT_EQ(target.getNodDatabaseName(), L"Projekt");
  EXPECT_EQ(target.getGroupNumber(), 0);
  EXPECT_FALSE(target.showCoordinateSystem());
  EXPECT_EQ(target.getNumber(), 0u);
  // From itself the link stays as it is.
  EXPECT_EQ(target.copyPropertiesFrom(target, 0), Acad::eOk);
  EXPECT_EQ(target.getNodDatabaseName(), L"Projekt");
}

TEST_F(ElementBase, HooksAskBothExtensionsInTurn)
{
  TestElement element;
  EXPECT_TRUE(element.onErase());
  EXPECT_TRUE(element.onUnerase());
  EXPECT_TRUE(element.onRenumberAfterClone());
  EXPECT_EQ(element.onMoved(), Acad::eOk);

  RecordingExtensions extensions;
  // Both extensions are asked for erase and unerase, loads before base, even though the result is
  // false. Renumbering leaves a single entry.
  EXPECT_FALSE(element.onErase());
  EXPECT_FALSE(element.onUnerase());
  EXPECT_FALSE(element.onRenumberAfterClone());
  EXPECT_EQ(extensions.calls, (std::vector<std::wstring>{L"loads erase", L"base erase", L"loads unerase",
                                                         L"base unerase", L"renumber"}));
}

TEST_F(ElementBase, MovedElementsAndSwitchesBelongToTheWorkingDrawing)
{
  // A drawing without finite-element objects has the defaults.
  EXPECT_TRUE(KRV_CQuilmarBase::getMovedElementsCopy().empty());
  EXPECT_FALSE(KRV_CQuilmarBase::ms_visualizeNumbers.get());
  EXPECT_FALSE(KRV_CQuilmarBase::ms_visualizeGroupNumbers.get());

  const AcDbObjectId id = addPoint();
  // Three additions give two entries: a repeated id is kept twice and a null id is dropped.
  KRV_CQuilmarBase::addMovedElement(id);
  KRV_CQuilmarBase::addMovedElement(id);
  KRV_CQuilmarBase::addMovedElement(AcDbObjectId());
  KRV_CQuilmarBase::visualizeNumbers(true);
  EXPECT_EQ(KRV_CQuilmarBase::getMovedElementsCopy(), (std::list<AcDbObjectId>{id, id}));
  EXPECT_TRUE(KRV_CQuilmarBase::ms_visualizeNumbers.get());

  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_TRUE(KRV_CQuilmarBase::getMovedElementsCopy().empty());
  EXPECT_FALSE(KRV_CQuilmarBase::ms_visualizeNumbers.get());
  // Set in the second drawing so that the false read from db further down shows the switch did not
  // carry over.
  KRV_CQuilmarBase::visualizeGroupNumbers(true);
  destroyDatabase(other);

  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_FALSE(KRV_CQuilmarBase::ms_visualizeGroupNumbers.get());
  KRV_CQuilmarBase::clearMovedElements();
  EXPECT_TRUE(KRV_CQuilmarBase::getMovedElementsCopy().empty());
}
