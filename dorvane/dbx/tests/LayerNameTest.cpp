// Names of spring and constraint layers, layers found by name, and the
// layer callback: layers are created through it only.
#include "BaseTestSupport.h"
#include "beLayers.h"

#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using krv::CreateOrUpdateLayer;

// Unregisters the layer callback after a test and counts the layers in the test database, so a
// test can show that a call added none. The callback is shared static state, not part of the
// fixture.
class LayerNameTest : public BaseDbTest {
protected:
  void TearDown() override
  {
    // An empty function replaces what the test registered. The lambdas capture locals of the test
    // body by reference, and those are gone once the body has ended.
    CreateOrUpdateLayer::Fn none;
    CreateOrUpdateLayer::setCallback(none);
    BaseDbTest::TearDown();
  }
  // The iterator belongs to the caller, so it is deleted here, before the table it walks is
  // closed.
  std::size_t layerCount()
  {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableIterator* it = nullptr;
    table->newIterator(it);
    std::size_t n = 0;
    for (; !it->done(); it->step()) ++n;
    delete it;
    table->close();
    return n;
  }
};

}  // namespace

TEST_F(LayerNameTest, NamesCarryTheNumberInAtLeastThreeDigits)
{
  struct Case {
    int number;
    const wchar_t* spring;
    const wchar_t* constraint;
  };
  // Three digits are a minimum, not a fixed width: 5 is padded to 005, 120 stays as it is, and
  // 1234 keeps its four digits.
  const Case cases[] = {
      {5, L"X005ISPR_DB1", L"X005ICON_DB1"},
      {7, L"X007ISPR_DB1", L"X007ICON_DB1"},
      {120, L"X120ISPR_DB1", L"X120ICON_DB1"},
      {1234, L"X1234ISPR_DB1", L"X1234ICON_DB1"},
      {0, L"X000ISPR_DB1", L"X000ICON_DB1"},
  };
  for (const Case& c : cases) {
    // The old content shows that the functions replace the string and do not append to it. The
    // second call starts from the spring name for the same reason.
    std::wstring name = L"left over";
    krv::be::createLayerNameForSpring(c.number, L"DB1", name);
    EXPECT_EQ(name, c.spring);
    krv::be::createLayerNameForConstraint(c.number, L"DB1", name);
    EXPECT_EQ(name, c.constraint);
  }
  std::wstring name;
  krv::be::createLayerNameForSpring(5, L"", name);
  EXPECT_EQ(name, L"X005ISPR_");
}

TEST_F(LayerNameTest, LayersAreFoundByNameButNotWhenErased)
{
  const AcDbObjectId kept = addLayer(L"X005ISPR_DB1", false);
  const AcDbObjectId gone = addLayer(L"X006ISPR_DB1", false);
  AcDbObject* layer = nullptr;
  // Erasing needs the layer open for write. Its id in gone is still a value, but the name must no
  // longer lead to it.
  ASSERT_EQ(acdbOpenAcDbObject(layer, gone, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(layer->erase(), Acad::eOk);
  layer->close();

  EXPECT_EQ(krv::be::getLayerIdFromName(db, L"X005ISPR_DB1"), kept);
  EXPECT_TRUE(krv::be::getLayerIdFromName(db, L"X006ISPR_DB1").isNull());
  EXPECT_TRUE(krv::be::getLayerIdFromName(db, L"X007ISPR_DB1").isNull());
  // A null database gives a null id, just as an unknown name does.
  EXPECT_TRUE(krv::be::getLayerIdFromName(nullptr, L"0").isNull());
}

TEST_F(LayerNameTest, LayersComeOnlyFromTheRegisteredCallback)
{
  const std::size_t before = layerCount();
  const krv::ColourRGBA colour(0.5, 0.25, 0, 1);
  EXPECT_TRUE(CreateOrUpdateLayer::layer(L"X005ISPR_DB1", colour, CreateOrUpdateLayer::UM_DRAWING).isNull());
  EXPECT_EQ(layerCount(), before);

  struct Call {
    std::wstring name;
    double red;
    int mode;
  };
  std::vector<Call> calls;
  // The layer is made beforehand without the callback, so the callback has a real id to return and
  // layer() can be seen to pass it on.
  const AcDbObjectId made = addLayer(L"X005ISPR_DB1", false);
  CreateOrUpdateLayer::Fn fn = [&](const std::wstring& name, const krv::ColourRGBA& c,
                                   CreateOrUpdateLayer::UpdateMode mode) {
    calls.push_back({name, c.red, mode});
    return made;
  };
  CreateOrUpdateLayer::setCallback(fn);
  // Registration takes the function over and leaves fn empty, so the caller cannot call or
  // register it again.
  EXPECT_TRUE(fn.empty());
  // The mode is cast from 3 to show that it reaches the callback unchanged.
  EXPECT_EQ(CreateOrUpdateLayer::layer(L"X005ISPR_DB1", colour, static_cast<CreateOrUpdateLayer::UpdateMode>(3)),
            made);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, L"X005ISPR_DB1");
  EXPECT_EQ(calls[0].red, 0.5);
  EXPECT_EQ(calls[0].mode, 3);

  // The last registration wins.
  CreateOrUpdateLayer::Fn other = [](const std::wstring&, const krv::ColourRGBA&, CreateOrUpdateLayer::UpdateMode) {
    return AcDbObjectId::kNull;
  };
  CreateOrUpdateLayer::setCallback(other);
  EXPECT_TRUE(CreateOrUpdateLayer::layer(L"X005ISPR_DB1", colour, CreateOrUpdateLayer::UM_DRAWING).isNull());
  // Still one call: the first callback was replaced and did not run beside the second.
  EXPECT_EQ(calls.size(), 1u);
}
