// A structural point whose plugin list cannot be read, and an older load
// holding a plugin no module registers, from the binary format and from the
// binary record a DXF file keeps of a proxy: each is kept as a proxy and no
// plugin made before it turned proxy stays attached.
#include "CurveTestSupport.h"
#include "KRV_Load.h"
#include "beMovingLoad.h"
#include "bePoint.h"

#include "plugin_general.h"

#include "db/dbsymtb.h"
#include "io/drawingfile.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Where a pattern starts in the bytes, from `from` on; bytes.size() when
// it is not there.
std::size_t find(const Bytes& bytes, const Bytes& pattern, std::size_t from = 0)
{
  const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), pattern.begin(),
                              pattern.end());
  return static_cast<std::size_t>(at - bytes.begin());
}

// The plugin frame's end marker, as the frame's data block holds it.
const Bytes kFrameMarker = {0xe5, 0x7d, 0xdb, 0xaf};
// A property tree without children: its version, the end of its children
// ('E') and its marker, each a tagged item.
const Bytes kEmptyTree = {5, 1, 0, 0, 0, 1, 'E', 5, 0xac, 0xef, 0xfe, 0xca};

Bytes utf16(const std::string& text)
{
  Bytes out;
  for (char c : text) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
  }
  return out;
}

// Each damage finds its place in the point's record, the moving-load
// source's plugin first, the general plugin after it; false when the place
// is not found.
struct Damage {
  const char* what;
  std::function<bool(Bytes&)> apply;
};

const Damage kDamages[] = {
    {"the source's frame marker",
     [](Bytes& b) {
       const std::size_t at = find(b, kFrameMarker);
       if (at == b.size()) return false;
       ++b[at];
       return true;
     }},
    {"the source's property-tree marker",
     [](Bytes& b) {
       const std::size_t at = find(b, kEmptyTree);
       if (at == b.size()) return false;
       b[at + 6] = 'X';
       return true;
     }},
    {"the byte count of the plugin after the source",
     [](Bytes& b) {
       const Bytes id = utf16(krv::elem::Plugin_General::static_pluginId());
       const std::size_t at = find(b, id) + id.size();
       if (at >= b.size() || b[at] != 6) return false;  // UInt32
       ++b[at + 1];
       return true;
     }},
    {"the data block of the plugin after the source",
     [](Bytes& b) {
       const std::size_t first = find(b, kFrameMarker);
       const std::size_t at = first == b.size() ? first : find(b, kFrameMarker, first + 1);
       if (at == b.size()) return false;
       ++b[at];
       return true;
     }},
};

// A plugin no module registers: read back, it is kept as a record only.
class UnregisteredPlugin : public krv::elem::ElementBase::IPlugin {
public:
  const std::string& pluginId() const override
  {
    static const std::string id("krv.test.unregistered");
    return id;
  }
};

class DamagedPluginRecordTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { curvetest::startModule(); }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    auto* point = new krv::be::KRV_BEPoint(AcGePoint3d(1, 2, 0));
    point->setDatabaseDefaults(db);
    point->addPlugin(boost::make_shared<krv::BEPlugin_MovingLoadSource>());
    point->addPlugin(boost::make_shared<krv::elem::Plugin_General>());
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(pointId, point), Acad::eOk);
    space->close();
    point->close();
  }

  // The point as read holds no transient reactor; opened for write and
  // closed again, it tells every reactor left on it.
  static void expectProxyWithoutReactors(AcDbDatabase& read, const AcDbHandle& handle)
  {
    AcDbObjectId id;
    ASSERT_EQ(read.getAcDbObjectId(id, false, handle), Acad::eOk);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(entity->isAProxy()) << "the damaged record is refused";
    std::size_t transient = 0;
    if (const AcDbVoidPtrArray* reactors = entity->reactors())
      for (int i = 0; i < reactors->length(); ++i)
        if (!acdbIsPersistentReactor(reactors->at(i))) ++transient;
    entity->close();
    ASSERT_EQ(transient, 0u) << "a freed plugin is still attached";
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    entity->close();
  }

  AcDbObjectId pointId;
};

TEST_F(DamagedPluginRecordTest, ABinaryDrawingLeavesNoFreedPluginOnTheRefusedPoint)
{
  Bytes good;
  ASSERT_EQ(plat::writeBinaryDrawing(db, good), Acad::eOk);
  {
    TestDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, good, L"good.krvdwg"), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(read.getAcDbObjectId(id, false, pointId.handle()), Acad::eOk);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(entity->isAProxy());
    entity->close();
  }
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    Bytes bad = good;
    ASSERT_TRUE(damage.apply(bad));
    TestDatabase read(false);
    plat::readBinaryDrawing(&read, bad, L"bad.krvdwg");
    expectProxyWithoutReactors(read, pointId.handle());
  }
}

// A drawing opened without the module keeps the point's record as a proxy
// and writes it to DXF as its binary record; read with the module, the
// damaged record meets the reader again.
TEST_F(DamagedPluginRecordTest, ADxfBinaryRecordLeavesNoFreedPluginOnTheRefusedPoint)
{
  Bytes good;
  ASSERT_EQ(plat::writeBinaryDrawing(db, good), Acad::eOk);
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    Bytes bad = good;
    ASSERT_TRUE(damage.apply(bad));
    std::string text;
    {
      TestDatabase proxies(false);
      plat::readBinaryDrawing(&proxies, bad, L"bad.krvdwg");
      ASSERT_EQ(plat::writeDxf(&proxies, text), Acad::eOk);
    }
    ASSERT_NE(text.find("KrvBinaryRecord"), std::string::npos);
    TestDatabase read(false);
    plat::readDxf(&read, text, L"bad.dxf");
    expectProxyWithoutReactors(read, pointId.handle());
  }
}

// The older load turns proxy after its element part when a plugin's module
// is missing; the moving-load source read before is a reactor of the load
// and must leave it before the proxy takes its reactors and the load goes.
TEST_F(DamagedPluginRecordTest, AnOlderLoadTurningProxyLeavesNoFreedPlugin)
{
  auto* load = new krv::elem::legacy::KRV_Load;
  load->setDatabaseDefaults(db);
  load->addPlugin(boost::make_shared<krv::BEPlugin_MovingLoadSource>());
  load->addPlugin(boost::make_shared<UnregisteredPlugin>());
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId loadId;
  ASSERT_EQ(space->appendAcDbEntity(loadId, load), Acad::eOk);
  space->close();
  load->close();

  Bytes file;
  ASSERT_EQ(plat::writeBinaryDrawing(db, file), Acad::eOk);
  {
    SCOPED_TRACE("binary");
    TestDatabase read(false);
    plat::readBinaryDrawing(&read, file, L"load.krvdwg");
    expectProxyWithoutReactors(read, loadId.handle());
  }
  SCOPED_TRACE("DXF");
  std::string text;
  {
    TestDatabase proxies(false);
    plat::readBinaryDrawing(&proxies, file, L"load.krvdwg");
    ASSERT_EQ(plat::writeDxf(&proxies, text), Acad::eOk);
  }
  ASSERT_NE(text.find("KrvBinaryRecord"), std::string::npos);
  TestDatabase read(false);
  plat::readDxf(&read, text, L"load.dxf");
  expectProxyWithoutReactors(read, loadId.handle());
}

}  // namespace
