#pragma once
// Bar objects for tests: a subclass of the bar-object base that files the
// base record followed by one field of its own, the same object seen as a
// barmark (its runtime class is registered as "KRV_CBarMark" while a
// BarMarkClassScope lives), a drawing made the working database, and the
// assertions raised meanwhile.
#include "KRV_CBarMark.h"
#include "KRV_CRcBase.h"

#include "RcParamTestSupport.h"
#include "SmartAssert.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbsimple.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "rx/rxclass.h"
#include "rx/rxevent.h"
#include "rx/rxregsvc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class RcTestObject : public KRV_CRcBase {
public:
  ACRX_DECLARE_MEMBERS(RcTestObject);
  using KRV_CRcBase::KRV_CRcBase;

  Adesk::Int32 own = 0;            // the subclass's own field, after the base record
  Adesk::Int32 versionRead = -1;   // what the base reader handed back
  bool ownRead = false;            // the reader went on past the base record

  char reserved() const { return m_Reserved; }
  void setReserved(char value) { m_Reserved = value; }
  AcDbObjectId oldParentId() const { return m_OldParentId; }
  int noChildRedraw() const { return m_NoChildRedraw; }
  void setTransformChildrenRaw(Adesk::Int32 value) { m_TransformChildren = value; }
  virtual const wchar_t* subclassName() const { return L"RcTestObject"; }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    const Acad::ErrorStatus es = dwgOutFieldsRc(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt32(own);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    ownRead = false;
    const Acad::ErrorStatus es = dwgInFieldsRc(filer, versionRead);
    if (es != Acad::eOk) return es;
    filer->readInt32(&own);
    ownRead = true;
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    const Acad::ErrorStatus es = dxfOutFieldsRc(filer, subclassName());
    if (es != Acad::eOk) return es;
    filer->writeInt32(AcDb::kDxfInt32, own);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    ownRead = false;
    const Acad::ErrorStatus es = dxfInFieldsRc(filer, subclassName(), versionRead);
    if (es != Acad::eOk) return es;
    resbuf rb{};
    filer->readResBuf(&rb);
    own = rb.resval.rlong;
    ownRead = true;
    return filer->filerStatus();
  }
};

// The same object seen as a barmark: its runtime class is the barmark's,
// registered while a BarMarkClassScope lives (the tests do not load the
// module that registers it).
class TestBarMark : public RcTestObject {
public:
  AcRxClass* isA() const override { return KRV_CBarMark::desc(); }
  const wchar_t* subclassName() const override { return L"KRV_CBarMark"; }
};

// Removes the classes, the last of the list first.
template <class First, class... Rest>
void releaseClasses()
{
  if constexpr (sizeof...(Rest) > 0) releaseClasses<Rest...>();
  deleteAcRxClass(First::desc());
  First::gpDesc = nullptr;
}

// Registers the classes for the scope's life, in the order given, and
// removes them again in the opposite order.
template <class... Classes>
struct ClassScope {
  ClassScope()
  {
    (Classes::rxInit(), ...);
    acrxBuildClassHierarchy();
  }
  ~ClassScope() { releaseClasses<Classes...>(); }
  ClassScope(const ClassScope&) = delete;
  ClassScope& operator=(const ClassScope&) = delete;
};

using BarMarkClassScope = ClassScope<KRV_CBarMark>;

struct RaisedAssertion {
  std::wstring expression;
  std::string file;
};

class RcBaseDbTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    RcTestObject::rxInit();
    acrxBuildClassHierarchy();
    raised().clear();
    krv::smartassert::SmartAssert::regHandlerFn(&record);
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    destroyDatabase(db);
    krv::smartassert::SmartAssert::unregHandlerFn(&record);
  }

  static void destroyDatabase(AcDbDatabase*& database)
  {
    if (!database) return;
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    database = nullptr;
  }

  static std::vector<RaisedAssertion>& raised()
  {
    static std::vector<RaisedAssertion> list;
    return list;
  }
  static int raisedCount(const std::wstring& expression)
  {
    int n = 0;
    for (const RaisedAssertion& a : raised()) n += a.expression == expression ? 1 : 0;
    return n;
  }

  // Appends the entity to the block (model space by default) and closes it.
  AcDbObjectId append(AcDbEntity* entity, AcDbObjectId block = AcDbObjectId::kNull)
  {
    return appendEntity(db, entity, block);
  }
  AcDbObjectId addPoint() { return append(new AcDbPoint(AcGePoint3d(1, 2, 3))); }
  // A polyline, the class views and additions are known by to the class
  // tree: what stands for one where a link must name a view or an addition.
  AcDbObjectId addPolyline() { return append(new AcDbPolyline()); }

  // A new block of that name.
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

  template <class T = RcTestObject>
  T* openForWrite(AcDbObjectId id, bool openErased = false)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite, openErased), Acad::eOk);
    return dynamic_cast<T*>(obj);
  }

  bool isErased(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForRead, true) != Acad::eOk) return false;
    const bool erased = obj->isErased();
    obj->close();
    return erased;
  }

  AcDbDatabase* db = nullptr;

private:
  static void record(const krv::smartassert::SmartAssertContext& c)
  {
    raised().push_back({c.getExpression(), c.getFileName()});
  }
};

inline AcArray<AcDbObjectId> idList(std::initializer_list<AcDbObjectId> ids)
{
  AcArray<AcDbObjectId> list;
  for (const AcDbObjectId& id : ids) list.append(id);
  return list;
}
