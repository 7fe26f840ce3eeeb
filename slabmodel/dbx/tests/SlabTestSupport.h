#pragma once
// The slab-model classes in a test drawing: registration, appending an
// entity to model space, a plain element on the structural element base,
// an undo that runs for a scope, and the binary copy of an element.
#include "BaseTestSupport.h"
#include "KRV_CStructElem.h"

#include "KRV_CEntity.h"
#include "KRV_VUVTransactionManager.h"

#include "ap/messagesink.h"
#include "db/dbentity.h"
#include "filer/memorydwgfiler.h"
#include "ge/geknotv.h"
#include "ge/genurb3d.h"
#include "rx/rxregsvc.h"

#include <string>

class SlabDbTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }

  AcDbObjectId append(AcDbEntity* entity)
  {
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    owner->close();
    return id;
  }

  static int raised(const std::wstring& expression)
  {
    int n = 0;
    for (const RecordedAssertion& a : AssertionRecorder::raised())
      if (a.expression == expression) ++n;
    return n;
  }

  static int messages(plat::MessageKind kind)
  {
    int n = 0;
    for (const plat::Message& m : plat::messageSink().messages())
      if (m.kind == kind) ++n;
    return n;
  }
  static int messageBoxes() { return messages(plat::MessageKind::MessageBox); }
  // Boxes and dialogs shown to the user, command-line output left out.
  static int shownToUser()
  {
    return messages(plat::MessageKind::MessageBox) + messages(plat::MessageKind::Dialog) +
           messages(plat::MessageKind::Alert);
  }
};

struct UndoRunning {
  UndoRunning() { KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO"); }
  ~UndoRunning() { KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr); }
};

// An element on the base with a plain entity, for what the base does alone.
class PlainElement : public KRV_CEntity<AcDbEntity>, public KRV_CStructElem {
public:
  void acdb_assertWriteEnabled() const override { const_cast<PlainElement*>(this)->assertWriteEnabled(); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  Adesk::Boolean acdb_isWriteEnabled() const override { return isWriteEnabled(); }
  void Info() const override {}
  void InfoList(int) const override {}
  using KRV_CStructElem::packedFixity;
  using KRV_CStructElem::unpackFixity;
};

// Reads into `to` the binary record `from` writes.
template <class T>
void binaryCopy(const T& from, T& to)
{
  plat::MemoryDwgFiler dwg;
  EXPECT_EQ(from.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  EXPECT_EQ(to.dwgInFields(&dwg), Acad::eOk);
}

// A quadratic arch from (0,0,0) over (5,5,0) to (10,0,0), parameters 0 to 1.
inline AcGeNurbCurve3d arch()
{
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(5, 5, 0));
  points.append(AcGePoint3d(10, 0, 0));
  const double knots[] = {0, 0, 0, 1, 1, 1};
  AcGeDoubleArray weights;
  for (double w : {1.0, 0.5, 1.0}) weights.append(w);
  return AcGeNurbCurve3d(2, AcGeKnotVector(6, knots), points, weights);
}
