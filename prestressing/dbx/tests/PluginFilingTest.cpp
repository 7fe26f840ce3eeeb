// Ducts and tendons filed with their element: created again by plugin id,
// with their trees as stored.
#include "PrestressingTestSupport.h"

#include "filer/memorydwgfiler.h"

namespace {

using krv::pt::Plugin_Duct;
using krv::pt::Plugin_Tendon;

class PluginFilingTest : public pttest::PrestressingDbTest {};

}  // namespace

TEST_F(PluginFilingTest, TheElementRecordBringsBothPluginsBackWithTheirTrees)
{
  krv::be::KRV_BECurve curve(boost::shared_ptr<AcDbCurve>(new AcDbLine({0, 0, 0}, {1, 0, 0})));
  const boost::shared_ptr<Plugin_Duct> duct(new Plugin_Duct());
  // The values are chosen away from the defaults: 2 where an unset duct type reads 0, and 1 where
  // an unset geometry reference reads 0. A lost tree would therefore show.
  duct->setPrestressingElementType(krv::pt::PrestressingElementType(2));
  const boost::shared_ptr<Plugin_Tendon> tendon(new Plugin_Tendon());
  tendon->setGeometryReferenceType(Plugin_Tendon::GeometryReferenceType(1));
  // The dotted path creates the nodes in between, so nested data is filed as well as top-level
  // settings.
  tendon->setValue().put("tendon._sig.kind", boost::any(std::string("rile")));
  curve.setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  curve.addPlugin(duct);
  curve.addPlugin(tendon);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(static_cast<krv::elem::ElementBase&>(curve).dwgOutFields(filer), Acad::eOk);

  krv::be::KRV_BECurve back;
  // Writing leaves the filer at its end, so it must go back to the start before the second element
  // reads.
  filer.rewind();
  ASSERT_EQ(static_cast<krv::elem::ElementBase&>(back).dwgInFields(filer), Acad::eOk);
  // `back` was given no plugins; both come from the creators registered under their ids.
  const Plugin_Duct* readDuct = back.getPlugin<Plugin_Duct>();
  const Plugin_Tendon* readTendon = back.getPlugin<Plugin_Tendon>();
  ASSERT_TRUE(readDuct && readTendon);
  // The plugin must belong to the element that read it, not to the one that was saved.
  EXPECT_EQ(readDuct->owner(), &back);
  EXPECT_EQ(readDuct->prestressingElementType(), 2);
  EXPECT_EQ(readTendon->geometryReferenceType(), 1);
  EXPECT_EQ(boost::any_cast<std::string>(readTendon->value().get_child("tendon._sig.kind").data()), "rile");
  // The test never sets this value: it comes from the tendon's constructor and must survive the
  // loading of the stored tree.
  EXPECT_EQ(boost::any_cast<std::string>(readTendon->value().get_child("_type").data()), "Tendon");
  // No plugin was left as a proxy, so both ids were matched to a creator.
  EXPECT_TRUE(back.proxyPlugins().empty());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}
