#pragma once
// Barmark grids for tests: a drawing made the working database with the
// grid class registered, the assertions raised meanwhile, a recording grid
// editing interface, a bridge that tells the command in progress, and
// positions in the working drawing's position managers.
#include "CommandBridgeTestSupport.h"
#include "RcParamTestSupport.h"

#include "KRV_CBMGrid.h"
#include "KRV_CBMGrid2ARX.h"
#include "KRV_CBarMark.h"
#include "KRV_CPM.h"
#include "krvb_companion.h"
#include "krvb_rcutils.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"
#include "KRV_CProtExt.h"
#include "KRV_CRegion.h"

#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "rx/rxregsvc.h"

#include <memory>
#include <string>
#include <vector>

// Records what the grid hands to the companion application and answers
// with fixed statuses.
class RecordingGridExt : public KRV_CBMGrid2ARX {
public:
  Acad::ErrorStatus decomposeForSave(KRV_CBMGrid*, AcDb::AcDbDwgVersion, AcDbObject*& replaceObj, AcDbObjectId&,
                                     Adesk::Boolean&) override
  {
    calls.push_back("decompose");
    replaceObj = nullptr;
    return answer;
  }
  Acad::ErrorStatus subErase(KRV_CBMGrid* grid, Adesk::Boolean erasing) override
  {
    calls.push_back(erasing ? "erase" : "unerase");
    erased.push_back(grid);
    return answer;
  }
  Acad::ErrorStatus subExplode(const KRV_CBMGrid*, AcDbVoidPtrArray&) override
  {
    calls.push_back("explode");
    return answer;
  }
  Acad::ErrorStatus subTransformBy(KRV_CBMGrid*, const AcGeMatrix3d&) override
  {
    calls.push_back("transform");
    return answer;
  }
  Acad::ErrorStatus subGetGripPoints(const KRV_CBMGrid*, AcDbGripDataPtrArray& grips, double, int,
                                     const AcGeVector3d&, int) override
  {
    calls.push_back("grips");
    for (const AcGePoint3d& p : gripPoints) {
      auto* grip = new AcDbGripData();
      grip->setGripPoint(p);
      grips.append(grip);
    }
    return answer;
  }
  Acad::ErrorStatus subMoveGripPointsAt(KRV_CBMGrid*, const AcArray<int>& indices, const AcGeVector3d& offset,
                                        int) override
  {
    calls.push_back("move");
    movedIndices.assign(indices.begin(), indices.end());
    movedBy = offset;
    return answer;
  }
  void setDrawnPoint(const KRV_CBMGrid*, const AcGePoint3d& point) override { drawnPoints.push_back(point); }

  Acad::ErrorStatus answer = Acad::eOk;
  std::vector<std::string> calls;
  std::vector<KRV_CBMGrid*> erased;
  std::vector<AcGePoint3d> gripPoints;
  std::vector<int> movedIndices;
  AcGeVector3d movedBy;
  std::vector<AcGePoint3d> drawnPoints;
};

// The companion's view-object interface; only its presence matters here.
class PresentViewObject : public KRV_CViewObject2ARX {
public:
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }
};

class BMGridDbTest : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    KRV_CBMGrid::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    m_barMarks.clear();
    KRV_CBMGrid::setProtExt(nullptr);
    KRV_CBMGrid::setVPCorrect(1.0);
    krv::reinf::CompanionExtensions::viewObject = nullptr;
    KRV_CRegion::setProtExt(nullptr);
    RcParamDbTest::TearDown();
  }

  // Positions of the working drawing's barmark manager, each under a label
  // of its own: barmarks outside the drawing that the fixture keeps.
  void addPositions(int barMarks)
  {
    for (int i = 0; i < barMarks; ++i) krv_RcEnginePM()->add(newBarMark(label(m_labels++)));
  }

  // A barmark outside the drawing, kept by the fixture; with a mesh type it
  // is cut from a mesh.
  KRV_CBarMark* newBarMark(const CString& label, const wchar_t* meshType = L"")
  {
    m_barMarks.emplace_back(new KRV_CBarMark(KRV_CExGeoAdds(), KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B",
                                             L"", 0, KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0));
    KRV_CBarMark* barMark = m_barMarks.back().get();
    barMark->getLabelNc() = label;
    barMark->setSMTypeDBX(meshType);
    return barMark;
  }

  // Appends the entity to the block (model space by default) and closes it.
  AcDbObjectId append(AcDbEntity* entity, AcDbObjectId block = AcDbObjectId::kNull)
  {
    return appendEntity(db, entity, block);
  }

  AcDbObjectId addBlock(const wchar_t* name)
  {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord();
    EXPECT_EQ(block->setName(name), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Acad::eOk);
    block->close();
    table->close();
    return id;
  }

  KRV_CBMGrid* open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForWrite, bool openErased = false)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, mode, openErased), Acad::eOk);
    return KRV_CBMGrid::cast(obj);
  }

  // A stage of the drawing's list.
  int addStage(const wchar_t* name) { return params()->getSoCListNc()->add(name, 1); }

  AssertionRecorder asserts;

private:
  static CString label(int i) { return CString(std::to_wstring(i + 1).c_str()); }
  int m_labels = 0;
  std::vector<std::unique_ptr<KRV_CBarMark>> m_barMarks;
};
