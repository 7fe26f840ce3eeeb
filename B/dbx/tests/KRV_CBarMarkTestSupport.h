#pragma once
// Barmarks for tests: the barmark class registered for the test's life, a
// drawing made the working database, a companion bridge that records its
// calls, and a barmark factory.
#include "KRV_CBarMark.h"
#include "KRV_CBarMark2ARX.h"
#include "KRV_CRcBaseTestSupport.h"

#include "krvb_companion.h"
#include "krvb_globals.h"
#include "krvb_rcutils.h"

#include "KRV_VUVTransactionManager.h"

#include "gi/girecorder.h"

#include <memory>
#include <stdexcept>

class BarMarkBridge : public KRV_CBarMark2ARX {
public:
  Acad::ErrorStatus eraseAnswer = Acad::eOk;
  Acad::ErrorStatus auditAnswer = Acad::eOk;
  bool fail = false;
  int erases = 0;
  int audits = 0;

  CString getRcStyleLayer(const KRV_CRcStyle*) override { return CString(); }
  Acad::ErrorStatus audit(KRV_CBarMark*, AcDbAuditInfo*) override
  {
    ++audits;
    if (fail) throw std::runtime_error("audit");
    return auditAnswer;
  }
  Acad::ErrorStatus subErase(KRV_CBarMark*, Adesk::Boolean) override
  {
    ++erases;
    if (fail) throw std::runtime_error("erase");
    return eraseAnswer;
  }
  void labelChangedByUndo(KRV_CBarMark*, int, int) override {}
  int likeMeshPlaced(const KRV_CBarMark*, const KRV_CMeshPlaced*, bool) override { return 0; }
  int likeBarMark(const KRV_CBarMark*, const KRV_CBarMark*, bool) override { return 0; }
  void initRcStyle(KRV_CRcStyle*, int) override {}
  void initRcParam(KRV_CRcParam*, AcDbDatabase*) override {}
  int beforeRcStyleAccess() override { return 0; }
};

class BarMarkDbTest : public RcBaseDbTest {
protected:
  void SetUp() override
  {
    classScope = std::make_unique<BarMarkClassScope>();
    RcBaseDbTest::SetUp();
  }
  void TearDown() override
  {
    KRV_CBarMark::setProtExt(nullptr);
    krv::reinf::CompanionExtensions::viewObject = nullptr;
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    DebugCheckActive = 1;
    RcBaseDbTest::TearDown();
    classScope.reset();
  }

  // A barmark of that shape with steel grade B500B, bending-roll
  // diameters 1 and 2.
  static KRV_CBarMark* newBarMark(KRV_CNBEnums::ShapeForm shape = KRV_CNBEnums::kNoShape, Adesk::Int16 addNumber = 0,
                                  KRV_CNBEnums::KindOfBlock kind = KRV_CNBEnums::kNoBlock)
  {
    KRV_CExGeoAdds geo;
    geo.setShape(shape);
    return new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"note", addNumber, kind,
                            nullptr, 1.0, 2.0);
  }

  // A barmark in model space with that label and these view ids.
  AcDbObjectId addBarMark(const wchar_t* label, std::initializer_list<AcDbObjectId> views = {},
                          const wchar_t* meshType = L"")
  {
    KRV_CBarMark* barMark = newBarMark();
    barMark->getLabelNc() = label;
    barMark->setSMTypeDBX(meshType);
    barMark->getViewIdsNc() = idList(views);
    return append(barMark);
  }

  // Draws the barmark as a regeneration does, open for read; a barmark
  // draws nothing itself.
  void regenerate(AcDbObjectId id, const plat::gi::RecorderOptions& options = plat::gi::RecorderOptions())
  {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(object));
    EXPECT_TRUE(recorder.displayList().empty());
    object->close();
  }

  // Whether the working drawing's position manager holds the barmark.
  bool registered(AcDbObjectId id)
  {
    KRV_CBarMark* barMark = openForWrite<KRV_CBarMark>(id, true);
    const bool found = krv_RcEnginePM()->contains(barMark);
    barMark->close();
    return found;
  }

  std::unique_ptr<BarMarkClassScope> classScope;
};
