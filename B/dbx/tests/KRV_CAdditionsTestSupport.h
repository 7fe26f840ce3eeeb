/*
 * The recorder's overrides all end in note, which stores the call's name and the addition's
 * address and returns a status that the test can preset. A test can then check which calls reached
 * the extension, in what order and with what arguments. The fixture registers the addition classes
 * on top of the base fixture's setup and clears the class-wide extension pointer before the base
 * teardown.
 */
#pragma once
// Bar additions for tests: a drawing made the working database with the
// four addition classes registered, and a recording editing interface.
#include "KRV_CBMGridTestSupport.h"

#include "KRV_CAddition2ARX.h"
#include "KRV_CAdditions.h"
#include "KRV_CRcBending.h"
#include "KRV_CRcCoupling.h"

#include "db/dbgrip.h"
#include "ge/gemat3d.h"

#include <string>
#include <vector>

// Records what the additions hand to the companion application and answers
// with a fixed status.
class RecordingAdditionExt : public KRV_CAddition2ARX {
public:
  Acad::ErrorStatus audit(KRV_CAdditions* addition, AcDbAuditInfo*) override { return note("audit", addition); }
  Acad::ErrorStatus decomposeForSave(KRV_CAdditions* addition, AcDb::AcDbDwgVersion, AcDbObject*& replaceObj,
                                     AcDbObjectId&, Adesk::Boolean&) override
  {
    // No replacement object is offered, whatever status answer holds.
    replaceObj = nullptr;
    return note("decompose", addition);
  }
  Acad::ErrorStatus subErase(KRV_CAdditions* addition, Adesk::Boolean erasing) override
  {
    return note(erasing ? "erase" : "unerase", addition);
  }
  Acad::ErrorStatus subGetStretchPoints(const KRV_CAdditions* addition, AcGePoint3dArray& points) override
  {
    // The fixed point lets a test see whether the extension's points reached the caller's array.
    points.append(AcGePoint3d(1, 2, 3));
    return note("stretch", addition);
  }
  Acad::ErrorStatus subMoveStretchPointsAt(KRV_CAdditions* addition, const AcDbIntArray& indices,
                                           const AcGeVector3d& offset) override
  {
    movedIndices.assign(indices.begin(), indices.end());
    movedBy = offset;
    return note("moveStretch", addition);
  }
  Acad::ErrorStatus subTransformBy(KRV_CAdditions* addition, const AcGeMatrix3d& xform) override
  {
    transform = xform;
    return note("transform", addition);
  }
  Acad::ErrorStatus subGetGripPoints(const KRV_CAdditions* addition, AcDbGripDataPtrArray&, double, int,
                                     const AcGeVector3d&, int) override
  {
    return note("grips", addition);
  }
  Acad::ErrorStatus subMoveGripPointsAt(KRV_CAdditions* addition, const AcDbIntArray& indices,
                                        const AcGeVector3d& offset, int flags) override
  {
    movedIndices.assign(indices.begin(), indices.end());
    movedBy = offset;
    gripFlags = flags;
    return note("moveGrips", addition);
  }

  Acad::ErrorStatus answer = Acad::eOk;
  // Runs parallel to additions: entry i of both belongs to the same call.
  std::vector<std::string> calls;
  std::vector<const KRV_CAdditions*> additions;
  // Stretch and grip moves share movedIndices and movedBy, which keep just the latest move; calls
  // tells which kind it was.
  std::vector<int> movedIndices;
  AcGeVector3d movedBy;
  AcGeMatrix3d transform;
  int gripFlags = 0;

private:
  Acad::ErrorStatus note(const char* call, const KRV_CAdditions* addition)
  {
    calls.push_back(call);
    additions.push_back(addition);
    return answer;
  }
};

class AdditionsDbTest : public BMGridDbTest {
protected:
  void SetUp() override
  {
    BMGridDbTest::SetUp();
    KRV_CRcCoupling::rxInit();
    KRV_CRcThread::rxInit();
    KRV_CRcNut::rxInit();
    KRV_CRcBending::rxInit();
    // Has to follow the rxInit calls, since casts and class checks rely on the finished class
    // tree.
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    // A pointer left set would carry over into the next test and could outlive its recorder.
    KRV_CAdditions::setProtExt(nullptr);
    BMGridDbTest::TearDown();
  }

  // Returns the object still open, so the caller has to close it; null if it cannot be opened.
  template <class T>
  T* openAs(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, mode, openErased), Acad::eOk);
    return T::cast(obj);
  }
};
