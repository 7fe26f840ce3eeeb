// The older constraint data: records of every version with their
// conversions, the list, the key/value form, the distance to a point and
// what is drawn.
#include "CurveTestSupport.h"
#include "ReportSource.h"
#include "PluginDrawSupport.h"
#include "SystemDbTest.h"
#include "beConstraintData.h"
#include "beCurve.h"
#include "bePoint.h"

#include "keyvalue_storage.h"
#include "serarchives.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using krv::be::ConstraintInfo;
using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;
using krv::be::deprecated::BEPlugin_ConstraintData;
using krv::elem::ElementBase;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

class OpenData : public BEPlugin_ConstraintData {
public:
  using BEPlugin_ConstraintData::onSave;
};

// The plugin frame and the data-plugin block in front of the record.
void head(BinaryOutArchive& out, unsigned version)
{
  // The version closes the prefix, and the layout of what the callers append depends on it.
  out & 1u & 1u & true & 0x647af36au & version;
}

// One record of versions 4 to 6.
void current(BinaryOutArchive& out, unsigned version, unsigned type, unsigned elemType, unsigned group = 0)
{
  out & type;
  // Version 5 put one more word between type and group. Without this condition a version 4 record
  // would be read one word out of step.
  if (version >= 5) out & 0u;
  out & group & elemType & AcDbSoftPointerId() & false & false;
}

// The one record of versions 1 to 3.
void older(BinaryOutArchive& out, unsigned version, unsigned group, unsigned type)
{
  // The vector (1, 2, 3) is always in the record, but the true in front of it says that it doesn't
  // count. The end marker is left to the caller, as version 1 has none.
  out & group & 9u & 9u & true & AcGeVector3d(1, 2, 3) & type & 0u & AcDbSoftPointerId();
  if (version >= 3) out & false;
}

bool loadInto(ElementBase& owner, BinaryOutArchive& out, const BEPlugin_ConstraintData*& read)
{
  auto plugin = BEPlugin_ConstraintData::createPlugin();
  // The plugin needs its owner before it loads, since old types are converted differently for a
  // line and for a point. The owner also keeps the plugin alive, so the pointer in read is good
  // only as long as the owner is.
  owner.addPlugin(plugin);
  read = static_cast<const BEPlugin_ConstraintData*>(plugin.get());
  BinaryInArchive in(out.data(), out.marker());
  return plugin->load(in, 1);
}

class ConstraintDataTest : public SystemDbTest {
protected:
  static void SetUpTestSuite()
  {
    // This static function hides the one of the base fixture, so that one has to be called by
    // name.
    SystemDbTest::SetUpTestSuite();
    curvetest::startModule();
  }
};

TEST_F(ConstraintDataTest, OlderRecordsAreConvertedForTheirOwner)
{
  // The same stored type depends on version, element type and owner. Type 3 of version 4 becomes
  // type2 0x200 on a line and stays 3 on a point; with element type 1 on a point it becomes 502.
  // In version 5, type 6 with element type 1 becomes 505 on a point, but 7 stays, and so does 6 on
  // a line. Version 6 is taken as it stands.
  struct Case {
    unsigned version, type, elemType;
    bool onLine;
    int type_, type2;
  } cases[] = {
      {4, 3, 0, true, 0, 0x200}, {4, 3, 0, false, 3, 0},  {4, 3, 1, false, 502, 0}, {5, 6, 1, false, 505, 0},
      {5, 7, 1, false, 7, 0},    {5, 6, 1, true, 6, 0},   {6, 6, 1, false, 6, 0},
  };
  for (const Case& c : cases) {
    // Packs the row into one number: 4031 is version 4, type 3, on a line. The element type isn't
    // part of it.
    SCOPED_TRACE(c.version * 1000 + c.type * 10 + c.onLine);
    BinaryOutArchive out;
    head(out, c.version);
    out & 1u;
    current(out, c.version, c.type, c.elemType);
    out & BEPlugin_ConstraintData::kMagic & ElementBase::IPlugin::kMagic;
    KRV_BECurve line;
    KRV_BEPoint point;
    const BEPlugin_ConstraintData* read = nullptr;
    // The cast gives both branches the common base type; without it the conditional would have two
    // unrelated types.
    ASSERT_TRUE(loadInto(c.onLine ? static_cast<ElementBase&>(line) : point, out, read));
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->at(0).type, c.type_);
    EXPECT_EQ(read->at(0).type2, c.type2);
  }
}

TEST_F(ConstraintDataTest, TheOneRecordOfTheFirstVersions)
{
  // A version 2 record with group 0 and type 0 gives no entry at all, while group 1 is enough to
  // give one. The two words of 9 don't save it from being dropped.
  struct Case {
    unsigned version, group;
    size_t records;
  } cases[] = {{1, 1, 1}, {2, 0, 0}, {2, 1, 1}, {3, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.group);
    BinaryOutArchive out;
    head(out, c.version);
    older(out, c.version, c.group, 0);
    if (c.version >= 2) out & BEPlugin_ConstraintData::kMagic;
    out & ElementBase::IPlugin::kMagic;
    KRV_BEPoint point;
    const BEPlugin_ConstraintData* read = nullptr;
    ASSERT_TRUE(loadInto(point, out, read)) << "version 1 has no end word";
    EXPECT_EQ(read->size(), c.records);
    if (read->size()) {
      EXPECT_FALSE(read->at(0).direction) << "the vector counts only when its flag is false";
    }
  }
  // A true flag drops the vector: a version 2 record of zeros adds nothing.
  BinaryOutArchive zero;
  // Group and type are 0 as in the dropped record above, but the flag is false, so the vector (1,
  // 0, 0) counts and makes this an entry of its own.
  head(zero, 2);
  zero & 0u & 0u & 0u & false & AcGeVector3d(1, 0, 0) & 0u & 0u & AcDbSoftPointerId() & BEPlugin_ConstraintData::kMagic &
      ElementBase::IPlugin::kMagic;
  KRV_BEPoint point;
  const BEPlugin_ConstraintData* read = nullptr;
  ASSERT_TRUE(loadInto(point, zero, read));
  ASSERT_EQ(read->size(), 1u);
  EXPECT_TRUE(read->at(0).direction->isEqualTo(AcGeVector3d(1, 0, 0)));
}

TEST_F(ConstraintDataTest, RecordsRoundTripAndNewerOrDamagedOnesFail)
{
  OpenData data;
  ConstraintInfo a;
  a.type = 502;
  a.group = 3;
  a.elemType = krv::SE::CRET_SPT;
  // The first record has both direction and reference point and the second has neither, so the
  // optional parts are tried present and absent.
  a.direction = AcGeVector3d(0, 1, 0);
  a.refPoint = AcGePoint3d(1, 2, 3);
  data.add(a);
  ConstraintInfo b;
  b.type2 = 0x81;
  data.add(b);
  BinaryOutArchive out;
  ASSERT_TRUE(data.save(out));
  KRV_BEPoint point;
  const BEPlugin_ConstraintData* read = nullptr;
  ASSERT_TRUE(loadInto(point, out, read));
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ(read->at(0), a);
  EXPECT_EQ(read->at(1), b);

  // Two failures in one loop: 0 stands for a version 7 record, which is newer than the plugin
  // knows, and 0x7fffffff for a version 6 record that announces far more entries than its data
  // holds.
  for (unsigned count : {0u, 0x7fffffffu}) {
    BinaryOutArchive bad;
    head(bad, count ? 6 : 7);
    bad & count & BEPlugin_ConstraintData::kMagic & ElementBase::IPlugin::kMagic;
    KRV_BEPoint p;
    EXPECT_FALSE(loadInto(p, bad, read)) << count;
  }
}

TEST_F(ConstraintDataTest, ListKeyValueFormAndDistance)
{
  OpenData data;
  ConstraintInfo a, b, c;
  a.group = 1;
  b.group = 2;
  c.group = 3;
  data.add(a);
  data.add(b);
  data.add(c);
  // Removal moves the last record into the gap: groups 1, 2, 3 become 3, 2. The order isn't kept,
  // so an index taken before a removal may mean another record afterwards.
  data.removeAt(0);
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data.at(0).group, 3) << "the last record takes the removed place";
  EXPECT_THROW(data.at(2), std::out_of_range);
  EXPECT_THROW(data.setAt(2, a), std::out_of_range);
  data.clear();
  // The list has just been cleared, so even index 0 is out of range and has to throw.
  EXPECT_THROW(data.removeAt(0), std::out_of_range);

  KRV_BECurve line;
  auto plugin = BEPlugin_ConstraintData::createPlugin();
  line.addPlugin(plugin);
  krv::KeyValueStorage kv;
  EXPECT_TRUE(plugin->save(kv));
  EXPECT_EQ(kv.getValue<bool>("sln/constraint/enabled", true), false);
  // An empty list is still written, as disabled with size 0; the fallbacks true and -1 would show
  // up if either key were absent.
  EXPECT_EQ(kv.getValue<int>("sln/constraint/size", -1), 0);
}

class ConstraintDataDbTest : public ConstraintDataTest {
protected:
  // Takes the same object twice, once as a structural element for the link and once as a database
  // entity. It is linked before it is appended, and closed so that the tests can open it by id.
  AcDbObjectId add(krv::be::BEBase* element, AcDbEntity* entity)
  {
    entity->setDatabaseDefaults(db);
    link(*element);
    const AcDbObjectId id = append(entity);
    entity->close();
    return id;
  }
  AcDbObjectId point(const AcGePoint3d& p, BEPlugin_ConstraintData** data = nullptr)
  {
    auto* pt = new KRV_BEPoint(p);
    if (data) {
      *data = new BEPlugin_ConstraintData;
      // The point takes over the plugin; the caller's pointer is a mere view of it and is used
      // only while the point is in the database.
      pt->addPlugin(*data);
    }
    return add(pt, pt);
  }
};

TEST_F(ConstraintDataDbTest, DistanceToTheReferencedPoint)
{
  const AcDbObjectId to = point(AcGePoint3d(4, 5, 0));
  BEPlugin_ConstraintData* data = nullptr;
  const AcDbObjectId from = point(AcGePoint3d(1, 1, 0), &data);
  KRV_BEPoint* p = nullptr;
  // The records belong to the point, so it is opened for writing before any are added.
  ASSERT_EQ(acdbOpenObject(p, from, AcDb::kForWrite), Acad::eOk);
  ConstraintInfo c;
  c.elemType = krv::SE::CRET_SPT;
  c.elemId = to;
  data->add(c);
  c.elemId = AcDbObjectId::kNull;
  data->add(c);
  const boost::optional<AcGeVector3d> d = data->calculateDistance(0);
  ASSERT_TRUE(d);
  // Target minus own position: (4, 5, 0) - (1, 1, 0) = (3, 4, 0). The reversed difference would
  // have the same length but fail here.
  EXPECT_TRUE(d->isEqualTo(AcGeVector3d(3, 4, 0)));
  EXPECT_FALSE(data->calculateDistance(1));
  // Counted after both calls: the valid target raised nothing, and the null id gave no distance
  // and one report.
  EXPECT_EQ(reports(L"!constraint.elemId.isNull() && !constraint.elemId.isErased()"), 1u);
  EXPECT_EQ(lastSourceFile(L"!constraint.elemId.isNull() && !constraint.elemId.isErased()"),
            "dorvane/dbx/plugins/ConstraintElement");
  p->close();
}

TEST_F(ConstraintDataDbTest, ARecordWithoutTargetStopsTheDrawing)
{
  class Erasable : public krv::be::BEPointPE {
  public:
    Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
    Acad::ErrorStatus audit(KRV_BEPoint*, AcDbAuditInfo*) override { return Acad::eOk; }
  } erasable;
  // Installed before the target point is erased further down, and taken back at the end because it
  // is a local object behind a static pointer.
  KRV_BEPoint::setProtExt(&erasable);
  const AcDbObjectId erased = point(AcGePoint3d(0, 5, 0));
  BEPlugin_ConstraintData* data = nullptr;
  const AcDbObjectId from = point(AcGePoint3d(0, 0, 0), &data);
  // Opens the point anew for every drawing and turns switch 6 on each time, so both counts are
  // made under the same conditions.
  auto drawn = [&] {
    size_t n = 0;
    KRV_BEPoint* p = nullptr;
    EXPECT_EQ(acdbOpenObject(p, from, AcDb::kForRead), Acad::eOk);
    krv::System& system = systemOf(*p);
    system.visSettings().setSwitch(6, 1);
    n = plugindraw::drawPlugins(*p, system).size();
    p->close();
    return n;
  };
  {
    KRV_BEPoint* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, from, AcDb::kForWrite), Acad::eOk);
    ConstraintInfo c;
    c.elemType = krv::SE::CRET_SPT;
    c.refPoint = AcGePoint3d(3, 0, 0);
    data->add(c);
    p->close();
  }
  // The baseline: the record with a reference point draws something by itself, so a later 0 can't
  // be put down to this record.
  const size_t one = drawn();
  ASSERT_GT(one, 0u);
  {
    KRV_BEPoint* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, from, AcDb::kForWrite), Acad::eOk);
    ConstraintInfo first;
    first.elemType = krv::SE::CRET_SPT;
    first.elemId = erased;
    // Copied by value before setAt overwrites slot 0, as the record is added again behind the
    // faulty one.
    const ConstraintInfo second = data->at(0);
    data->setAt(0, first);
    data->add(second);
    p->close();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, erased, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
  }
  // The good record now stands second and isn't drawn either: a missing target ends the whole
  // drawing instead of skipping one record. The single report shows that it ended at the first.
  EXPECT_EQ(drawn(), 0u);
  EXPECT_EQ(reports(L"targetSPT"), 1u);
  KRV_BEPoint::setProtExt(nullptr);
}

// The id the registry is asked for and the one the plugin reports have to be the same, or a plugin
// filed under its own id could not be created again.
TEST(ConstraintDataIds, TheIdCreatesTheConstraintData)
{
  const auto plugin = krv::elem::ElementPluginRegistry::create("krv.se.constraints.1");
  ASSERT_TRUE(dynamic_cast<BEPlugin_ConstraintData*>(plugin.get()));
  EXPECT_EQ(plugin->pluginId(), "krv.se.constraints.1");
}

}  // namespace
