// The structural element base: counts, name, setters during undo, the
// support code as text and the per-drawing switches.
#include "EdgeTestSupport.h"
#include "KRV_CStructPoint.h"

#include <gtest/gtest.h>

namespace {

// Tests what the structural element base does by itself, mostly on a PlainElement that is in no
// drawing, with edges and points from the test drawing where an object id is needed. Setters are
// tried with and without a running undo, and the audit switches are read while the working
// database changes. Both the undo flag and the working database are global, so each test has to
// put them back.
class StructElem : public EdgeDbTest {
protected:
  static void SetUpTestSuite()
  {
    // This static function hides the one of the base fixture, so that one has to be called by
    // name.
    EdgeDbTest::SetUpTestSuite();
    KRV_CStructPoint::rxInit();
    acrxBuildClassHierarchy();
  }
};

}  // namespace

TEST_F(StructElem, CountsStopAtZeroAndMinusOneMarksDeleted)
{
  PlainElement element;
  element.CountMinus();
  EXPECT_EQ(element.GetCount(), 0);
  element.CountPlus();
  element.CountPlus();
  element.CountMinus();
  EXPECT_EQ(element.GetCount(), 1);
  element.CountDel();
  EXPECT_EQ(element.GetCount(), -1);
  // The mark -1 is stable against CountMinus, but a CountPlus lifts it to 0 and the element counts
  // as not deleted again.
  element.CountMinus();
  EXPECT_EQ(element.GetCount(), -1);
  element.CountPlus();
  EXPECT_EQ(element.GetCount(), 0);
  element.CountSet(9);
  EXPECT_EQ(element.GetCount(), 9);
  element.CountReset();
  EXPECT_EQ(element.GetCount(), 0);
}

TEST_F(StructElem, SupportCodeTextsLowestBitFirst)
{
  // Bits 0 to 6 give the capital texts and bits 7 to 12 the small ones, so 128 is px and 4096 is
  // mz. Bit 13 (8192) has no text: alone it reads as unsupported, beside others it is ignored.
  const struct {
    long code;
    const wchar_t* text;
  } cases[] = {
      {0, L"unsupported"},
      {3, L"PX PY "},
      {64, L"MB "},
      {8192, L"unsupported"},
      {8192 | 4096 | 128, L"px mz "},
      {0x1FFF, L"PX PY PZ MX MY MZ MB px py pz mx my mz "},
  };
  for (const auto& c : cases) EXPECT_EQ(getFixString(c.code), c.text) << c.code;
}

TEST_F(StructElem, NameIsCutTo32CharactersAndUndoChangesNothing)
{
  PlainElement element;
  element.SetName(std::wstring(40, L'n') + L"x");
  EXPECT_EQ(element.GetName(), std::wstring(32, L'n'));
  element.setIBC(3);
  element.setCoupled(4);
  element.setHasToBeTransformed(true);
  {
    // The flag lasts until the closing brace, where the destructor clears it; clearConstr works
    // again after that.
    UndoRunning undo;
    element.setIBC(5);
    element.SetName(L"other");
    element.setCoupled(9);
    element.setIsCopiedObject(true);
    element.clearConstr();
  }
  EXPECT_EQ(element.getIBC(), 3);
  EXPECT_EQ(element.getCoupled(), 4);
  EXPECT_EQ(element.GetName(), std::wstring(32, L'n'));
  EXPECT_FALSE(element.getIsCopiedObject());
  element.clearConstr();
  EXPECT_EQ(element.getIBC(), 0);
  EXPECT_EQ(element.getCoupled(), 0);
  initializeCloneOptions(&element);
  EXPECT_FALSE(element.getHasToBeTransformed());
}

TEST_F(StructElem, PackedFixityKeepsCodeFlagAndCoupledNumberApart)
{
  PlainElement element;
  // The code takes the low 14 bits, the flag bit 14 and the coupled number the bits from 15 up: 5
  // + 16384 + 3 * 32768 = 114693.
  element.unpackFixity(5 | (1 << 14) | (3 << 15));
  EXPECT_EQ(element.getIBC(), 5);
  EXPECT_EQ(element.getCoupled(), 3);
  EXPECT_EQ(element.packedFixity(), 5 | (1 << 14) | (3 << 15));
  // With all bits set the code is 0x3FFF, and packing must give -1 again, so no bit is lost, the
  // sign included.
  element.unpackFixity(-1);
  EXPECT_EQ(element.getIBC(), 0x3FFF);
  EXPECT_EQ(element.packedFixity(), -1);
}

TEST_F(StructElem, AuditSwitchIsPerDrawingAndDisabledCodeAsserts)
{
  KRV_CStructElem::setAudit(true);
  KRV_CStructElem::setErrorFixed(true);
  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  // The switches follow the working database: set for the first drawing, they are off in the new
  // one and on again after switching back.
  EXPECT_FALSE(KRV_CStructElem::getAudit());
  EXPECT_FALSE(KRV_CStructElem::getErrorFixed());
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_TRUE(KRV_CStructElem::getAudit());
  destroyDatabase(other);
  acdbHostApplicationServices()->setWorkingDatabase(db);

  PlainElement element;
  AcGeVector3d x(1, 2, 3), y, z;
  element.getGlobalSystem(x, y, z, L"any");
  EXPECT_EQ(x, AcGeVector3d(1, 2, 3));
  // Has to stop the test if nothing was recorded, because front() below needs an element.
  ASSERT_EQ(raised(L"false"), 1);
  EXPECT_EQ(AssertionRecorder::raised().front().line, 82);
  EXPECT_NE(AssertionRecorder::raised().front().messages.front().find(L"DISABLED CODE"), std::wstring::npos);
}

TEST_F(StructElem, EdgeNumberIsNegatedForAnErasedEdgeAndZeroForOtherObjects)
{
  const AcDbObjectId edge = addStraightEdge([](KRV_CStructEdge& e) { e.SetNr(7); });
  EXPECT_EQ(getEdgeNr(edge), 7);
  {
    // The inner scope closes the edge before getEdgeNr looks it up again by its id.
    Opened<KRV_CStructEdge> open(edge, AcDb::kForWrite);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->erase(true), Acad::eOk);
  }
  EXPECT_EQ(getEdgeNr(edge), -7);
  EXPECT_EQ(getEdgeNr(AcDbObjectId::kNull), 0);
  EXPECT_EQ(getEdgeNr(addPoint()), 0);
  EXPECT_EQ(getEdgeNr(append(new KRV_CStructPoint())), 0);
}
