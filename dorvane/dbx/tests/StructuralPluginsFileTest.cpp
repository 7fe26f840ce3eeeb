// The beam, general, interface and link plugins through a drawing file: each
// comes back as itself, with its values, at both ends of a link.
#include "CurveTestSupport.h"
#include "beCurve.h"
#include "bePluginBeam.h"
#include "bePluginGeneral.h"
#include "bePluginInterfaceElement.h"
#include "bePluginLinkElement.h"
#include "bePoint.h"

#include "db/dbsymtb.h"

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using namespace krv::be;

class StructuralPluginsFileTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { curvetest::startModule(); }

  template <class T>
  T* append(T* entity, AcDbObjectId& id)
  {
    entity->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    return entity;
  }
};

TEST_F(StructuralPluginsFileTest, PluginsReopenWithTheirValues)
{
  AcDbObjectId a, b, beamId, linkId;
  append(new KRV_BEPoint(AcGePoint3d(0, 0, 0)), a)->close();
  append(new KRV_BEPoint(AcGePoint3d(0, 6, 0)), b)->close();
  KRV_BECurve* beamLine = append(new KRV_BECurve, beamId);
  beamLine->appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0);
  auto beam = boost::make_shared<BEPlugin_Beam>();
  beam->setType(1);
  beam->setCrossSections(3, 4);
  beamLine->addPlugin(beam);
  auto general = boost::make_shared<BEPlugin_General>();
  general->setName(L"B1");
  beamLine->addPlugin(general);
  auto interfaces = boost::make_shared<BEPlugin_InterfaceElement>();
  InterfaceElement record;
  record.setGroupNumber(5);
  interfaces->add(record);
  beamLine->addPlugin(interfaces);
  beamLine->close();
  KRV_BECurve* linkLine = append(new KRV_BECurve, linkId);
  linkLine->appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 6, 0)), 0);
  auto link = boost::make_shared<BEPlugin_ElementToElementLink>();
  linkLine->addPlugin(link);
  link->setSourceReference(a);
  link->setTargetReference(b);
  linkLine->close();

  const std::wstring file = (boost::filesystem::temp_directory_path() /
                             boost::filesystem::unique_path("krv-seplugins-%%%%%%%%.dwg"))
                                .wstring();
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  {
    TestDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file.c_str()), Acad::eOk);
    auto idIn = [&](const AcDbObjectId& id) {
      AcDbObjectId back;
      EXPECT_EQ(read.getAcDbObjectId(back, false, id.handle()), Acad::eOk);
      return back;
    };
    KRV_BECurve* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, idIn(beamId), AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(line->proxyPlugins().empty());
    const auto* beamBack = line->getPlugin<BEPlugin_Beam>();
    ASSERT_TRUE(beamBack);
    EXPECT_EQ(beamBack->getType(), 1);
    EXPECT_EQ(beamBack->getEndCrossSection(), 4u);
    ASSERT_TRUE(line->getPlugin<BEPlugin_General>());
    EXPECT_EQ(line->getPlugin<BEPlugin_General>()->getName(), L"B1");
    ASSERT_TRUE(line->getPlugin<BEPlugin_InterfaceElement>());
    EXPECT_TRUE(line->getPlugin<BEPlugin_InterfaceElement>()->at(0) == record);
    line->close();

    ASSERT_EQ(acdbOpenObject(line, idIn(linkId), AcDb::kForRead), Acad::eOk);
    const auto* linkBack = line->getPlugin<BEPlugin_ElementToElementLink>();
    ASSERT_TRUE(linkBack);
    EXPECT_EQ(linkBack->getSourceReference(), idIn(a));
    EXPECT_EQ(linkBack->getTargetReference(), idIn(b));
    line->close();
    for (const AcDbObjectId& end : {a, b}) {
      KRV_BEPoint* point = nullptr;
      ASSERT_EQ(acdbOpenObject(point, idIn(end), AcDb::kForRead), Acad::eOk);
      const auto* source = point->getPlugin<BEPlugin_ElementLinkSource>();
      ASSERT_TRUE(source);
      EXPECT_TRUE(source->contains(idIn(linkId)));
      point->close();
    }
  }
  boost::filesystem::remove(file);
}

}  // namespace
