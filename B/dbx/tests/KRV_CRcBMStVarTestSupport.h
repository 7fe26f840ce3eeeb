#pragma once
// Variable-length tables for tests: the table and barmark classes
// registered, a drawing made the working database, assertions recorded, a
// recording bridge, and tables with values of their own.
#include "KRV_CBMGridTestSupport.h"
#include "KRV_CBarMarkTestSupport.h"

#include "KRV_CRcBMStVar.h"
#include "KRV_CRcBMStVar2ARX.h"

#include "KRV_CObjSetup.h"
#include "KRV_CRcParam.h"

#include "filer/memorydxffiler.h"

#include "db/dbopen.h"

#include <string>
#include <vector>

// Records what the table hands to the companion application and answers
// with a fixed status.
class RecordingStVarExt : public KRV_CRcBMStVar2ARX {
public:
  Acad::ErrorStatus audit(KRV_CRcBMStVar*, AcDbAuditInfo*) override { return note("audit"); }
  Acad::ErrorStatus decomposeForSave(KRV_CRcBMStVar*, AcDb::AcDbDwgVersion, AcDbObject*&, AcDbObjectId&,
                                     Adesk::Boolean&) override
  {
    return note("decompose");
  }
  Acad::ErrorStatus subErase(KRV_CRcBMStVar*, Adesk::Boolean erasing) override
  {
    return note(erasing ? "erase" : "unerase");
  }
  Acad::ErrorStatus subTransformBy(KRV_CRcBMStVar*, const AcGeMatrix3d&) override { return note("transform"); }
  Acad::ErrorStatus subGetGripPoints(const KRV_CRcBMStVar*, AcDbGripDataPtrArray& grips, double, int,
                                     const AcGeVector3d&, int) override
  {
    auto* grip = new AcDbGripData();
    grip->setGripPoint(AcGePoint3d(7, 8, 9));
    grips.append(grip);
    return note("grips");
  }
  Acad::ErrorStatus subMoveGripPointsAt(KRV_CRcBMStVar*, const AcArray<int>& indices, const AcGeVector3d&,
                                        int) override
  {
    movedIndices.assign(indices.begin(), indices.end());
    return note("move");
  }

  Acad::ErrorStatus answer = Acad::eOk;
  std::vector<std::string> calls;
  std::vector<int> movedIndices;

private:
  Acad::ErrorStatus note(const char* call)
  {
    calls.push_back(call);
    return answer;
  }
};

class StVarDbTest : public BarMarkDbTest {
protected:
  void SetUp() override
  {
    BarMarkDbTest::SetUp();
    // A new table asks the drawing setup for its scale.
    KRV_CObjSetup::rxInit();
    KRV_CRcBMStVar::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    KRV_CRcBMStVar::setProtExt(nullptr);
    BarMarkDbTest::TearDown();
  }

  template <class T = KRV_CRcBMStVar>
  T* openAs(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForWrite, bool openErased = false)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, mode, openErased), Acad::eOk);
    return dynamic_cast<T*>(obj);
  }

  // A column of that leg with these lengths and values of its own in every
  // other member.
  static KRV_CStVarLeg column(Adesk::Int16 leg, std::initializer_list<double> lengths)
  {
    KRV_CStVarLeg c(leg, 0.5, 1.5);
    AcArray<double> values;
    for (double v : lengths) values.append(v);
    c.setLeg(values);
    c.setGroupedBy(3);
    c.setGroupedDist(0.2);
    c.setGroupBegin(0);
    c.setGroupMin(0);
    c.setDisplayColumn(0);
    c.setDisplayLength(0);
    c.setDisplayRadiusAngle(1);
    c.setGroupMethod(KRV_CStVarLeg::kByDist);
    c.setTypeOfInput(KRV_CRcEnums::kRadius4Arc);
    return c;
  }

  static std::vector<std::wstring> raisedExpressions()
  {
    std::vector<std::wstring> list;
    for (const RaisedAssertion& a : raised()) list.push_back(a.expression);
    return list;
  }
};

// The text table of a pass, whose constructor only the table may call.
struct KRV_CStVarTableTestAccess {
  static KRV_CStVarTable make() { return KRV_CStVarTable(); }
};

// The parameters read back from their own DXF record with another shape
// norm (the norm has no setter of its own).
inline void setParamShapeNorm(KRV_CRcParam* params, int norm)
{
  plat::MemoryDxfFiler out;
  params->dxfOutFields(&out);
  std::vector<plat::DxfItem> items = out.items();
  std::size_t at = 0;
  for (std::size_t i = 0; i + 3 < items.size(); ++i)
    if (items[i].code == 70 && items[i + 1].code == 70 && items[i + 2].code == 70 && items[i + 3].code == 290)
      at = i + 2;
  ASSERT_NE(at, 0u);
  items[at].value.integer = norm;
  plat::MemoryDxfFiler in;
  in.setItems(items);
  ASSERT_EQ(params->dxfInFields(&in), Acad::eOk);
  ASSERT_EQ(static_cast<int>(params->getNorm4Shape()), norm);
}
