// The model-element base's project-database link and the tendon entity's
// arc geometry.
#include "KRV_CWzqBase.h"
#include "KRV_CWzqTendon.h"

#include "BaseTestSupport.h"

#include "db/dbarc.h"
#include "db/dbline.h"

namespace {

// An element as the element modules make one: a host object with the link.
class LinkedElement : public AcDbObject, public KRV_CWzqBase {
public:
  void acdb_assertReadEnabled() const override
  {
    ++reads;
    assertReadEnabled();
  }
  void acdb_assertWriteEnabled() override
  {
    ++writes;
    assertWriteEnabled();
  }
  mutable int reads = 0;
  int writes = 0;
};

class InspectedTendon : public KRV_CWzqTendon {
public:
  using KRV_CWzqTendon::KRV_CWzqTendon;
  AcDbEntity* geometry() const { return m_pGeoEnt; }
};

}  // namespace

TEST(WzqBase, LinksToANamedDatabaseThroughTheAccessChecks)
{
  LinkedElement e;
  EXPECT_TRUE(e.getNodDatabaseId().isNull());
  EXPECT_TRUE(e.getNodDatabaseName().empty());
  EXPECT_EQ(e.reads, 2);

  AcDbObjectId first, second;
  first.setFromOldId(0x1000);
  second.setFromOldId(0x2000);
  e.setNodDatabaseId(first, L"Projekt A");
  EXPECT_EQ(e.writes, 1);
  // The element's own name handed back keeps the name.
  e.setNodDatabaseId(second, e.getNodDatabaseName());
  EXPECT_EQ(e.getNodDatabaseId(), second);
  EXPECT_EQ(e.getNodDatabaseName(), L"Projekt A");
  e.setNodDatabaseId(first, L"");
  EXPECT_EQ(e.getNodDatabaseId(), first);
  EXPECT_TRUE(e.getNodDatabaseName().empty());
}

TEST(WzqTendon, KeepsOnlyAnArcAsItsGeometry)
{
  AcDbArc arc(AcGePoint3d(0, 0, 0), 2.0, 0.0, 1.0);
  AcDbArc other(AcGePoint3d(1, 0, 0), 3.0, 0.0, 1.0);
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));

  InspectedTendon tendon;
  EXPECT_EQ(tendon.geometry(), nullptr);
  EXPECT_EQ(tendon.getGeoEnt(nullptr), Acad::eOk);
  EXPECT_EQ(tendon.setGeoEnt(&arc), Acad::eOk);
  EXPECT_EQ(tendon.geometry(), &arc);
  EXPECT_EQ(tendon.setGeoEnt(&line), Acad::eInvalidInput);
  EXPECT_EQ(tendon.setGeoEnt(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(tendon.geometry(), &arc);
  EXPECT_EQ(tendon.getGeoEnt(&line), Acad::eOk);

  // A copy starts without geometry; assignment takes it over.
  InspectedTendon copy(tendon);
  EXPECT_EQ(copy.geometry(), nullptr);
  EXPECT_EQ(copy.setGeoEnt(&other), Acad::eOk);
  copy = tendon;
  EXPECT_EQ(copy.geometry(), &arc);
  // Not a runtime class of its own.
  EXPECT_EQ(tendon.isA(), AcDbEntity::desc());
}
