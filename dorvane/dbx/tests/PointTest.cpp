// The structural point: its defaults, its DWG record in both versions and
// the refusals and reports of its reader, cloning, audit and class id
// with and without the companion application, the element information and
// the support-condition texts.
#include "AssertionRecorder.h"
#include "ReportSource.h"
#include "BaseTestSupport.h"
#include "bePoint.h"
#include "bePointData.h"

#include "krvrxuti_dbx.h"
#include "plugin_general.h"

#include "ap/language.h"
#include "ap/messagesink.h"
#include "db/dbidmap.h"
#include "filer/memorydwgfiler.h"

#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <boost/make_shared.hpp>
#include <boost/optional/optional_io.hpp>

#include <cstring>
#include <limits>
#include <sstream>
#include <string>

namespace {

using krv::be::KRV_BEPoint;
using krv::elem::ElementBase;

// The ids under which the tests set and read the pile's length and its enabled flag in the
// properties of the point data.
constexpr unsigned int kPileLength = 10201;
constexpr unsigned int kPileEnabled = 10207;

// Writes a fixed text into the element information; may refuse cloning.
class TextPlugin : public ElementBase::IPlugin {
public:
  // With false, canElementBeCloned refuses, and a point that carries this plugin answers clone()
  // with null.
  explicit TextPlugin(bool clonable = true) : m_clonable(clonable) {}
  const std::string& pluginId() const override
  {
    static const std::string value = "krv.test.point.text";
    return value;
  }

protected:
  void onAppendElementInfo(krv::ElementInfoContext& ctx) const override { ctx.m_stream << L"<plugin>"; }
  bool canElementBeCloned(const krv::elem::ElementCloneContext&) const override { return m_clonable; }

private:
  bool m_clonable;
};

// Keeps the pointers it is called with, so a test can see that the point passed on itself and the
// caller's GUID. Its answers differ from those without a companion: audit gives eInvalidInput
// instead of eOk, getClassID eOk instead of eNotApplicable.
class CompanionDouble : public krv::be::BEPointPE {
public:
  Acad::ErrorStatus getClassID(GUID* guid) override
  {
    classIdAsked = guid;
    return Acad::eOk;
  }
  Acad::ErrorStatus audit(KRV_BEPoint* point, AcDbAuditInfo*) override
  {
    audited = point;
    return Acad::eInvalidInput;
  }
  GUID* classIdAsked = nullptr;
  KRV_BEPoint* audited = nullptr;
};

// Lets the tests call the host's protected clone and class-id hooks.
class TestPoint : public KRV_BEPoint {
public:
  using KRV_BEPoint::subDeepClone;
  using KRV_BEPoint::subGetClassID;
  using KRV_BEPoint::subWblockClone;
};

// The fields of a point's record after the host part and the version.
struct Fields {
  // The defaults describe a valid record with the axes of a new point. There is no z field because
  // the record does not hold one: the reader builds it from x and y.
  AcGePoint3d position{1, 2, 3};
  AcGeVector3d x{1, 0, 0};
  AcGeVector3d y{0, -1, 0};
  Adesk::UInt32 mode = 0;
  AcDbObjectId axis;
  double station = 0.0;
  Adesk::Int32 magic = KRV_BEPoint::kMagic;
};

// A record as a drawing file holds it, with the element part of `element`.
void writeRecord(plat::MemoryDwgFiler& filer, Adesk::Int32 version, const KRV_BEPoint& element, const Fields& f)
{
  // The qualified call writes the entity part alone. Calling through the point's own dwgOutFields
  // would add its whole record, and the fields below would then follow a second time.
  KRV_BEPoint host;
  ASSERT_EQ(host.AcDbEntity::dwgOutFields(&filer), Acad::eOk);
  filer.writeInt32(version);
  // The element part comes from the caller's point, which lets a test put plugins or the disabled
  // state into a record of any version.
  ASSERT_EQ(element.ElementBase::dwgOutFields(filer), Acad::eOk);
  filer.writePoint3d(f.position);
  filer.writeVector3d(f.x);
  filer.writeVector3d(f.y);
  filer.writeUInt32(f.mode);
  filer.writeSoftPointerId(f.axis);
  filer.writeDouble(f.station);
  // One reserved byte stands between the station and the marker. It has to be written as a chunk,
  // or the reader would take the marker for it.
  unsigned char reserved = 0;
  KRV_CBinaryChunk<unsigned char> chunk(&reserved);
  chunk.dwgOutFields(&filer);
  filer.writeInt32(f.magic);
  filer.rewind();
}

void expectSameVector(const AcGeVector3d& actual, const AcGeVector3d& expected)
{
  EXPECT_TRUE(actual.isEqualTo(expected)) << actual.x << " " << actual.y << " " << actual.z;
}

class PointTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
    KRV_BEPoint::rxInit();
  }
  void TearDown() override
  {
    KRV_BEPoint::setProtExt(nullptr);
    // Language and message sink are shared by the tests. The loop that follows posts empty dialogs
    // until no prepared answer is left, so that none is handed to a later test; the clear
    // afterwards also removes those empty messages.
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }
  static std::size_t notices()
  {
    // Message boxes and dialogs count as notices to the user; messages of other kinds, such as
    // command-line text, do not.
    std::size_t n = 0;
    for (const auto& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::MessageBox || m.kind == plat::MessageKind::Dialog) ++n;
    return n;
  }
  static std::size_t reports(const std::wstring& expression)
  {
    std::size_t n = 0;
    for (const RecordedAssertion& raised : AssertionRecorder::raised())
      if (raised.expression == expression) ++n;
    return n;
  }
  static std::wstring info(const KRV_BEPoint& point, bool brief)
  {
    std::wostringstream out;
    krv::ElementInfoContext ctx(out, nullptr, brief);
    point.appendElementInfo(ctx);
    return out.str();
  }
  // General data with that number and name, attached to the point.
  static void addGeneral(KRV_BEPoint& point, int number, const std::wstring& name)
  {
    auto plugin = boost::make_shared<krv::elem::Plugin_General>();
    // The plugin is attached first and loaded afterwards. A number of 0 or an empty name is loaded
    // like other values, but the element information leaves it out.
    point.addPlugin(plugin);
    krv::KeyValueStorage kv;
    kv.put("general/number", number).put("general/name", name);
    ASSERT_TRUE(plugin->load(kv));
  }
};

}  // namespace

TEST_F(PointTest, ADefaultPointLooksDownAndWritesItsRecordInOrder)
{
  KRV_BEPoint point(AcGePoint3d(1, 2, 3));
  // The z axis follows from the other two: (1, 0, 0) x (0, -1, 0) = (0, 0, -1).
  expectSameVector(point.getLocalX(), AcGeVector3d(1, 0, 0));
  expectSameVector(point.getLocalY(), AcGeVector3d(0, -1, 0));
  expectSameVector(point.getLocalZ(), AcGeVector3d(0, 0, -1));
  expectSameVector(point.getNormal(), AcGeVector3d(0, 0, -1));
  // The matrix holds the axes without the position: the origin maps to itself although the point
  // lies at (1, 2, 3).
  EXPECT_EQ(point.getXform() * AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
  EXPECT_EQ(point.getReferenceMode(), KRV_BEPoint::REF_FREE);
  EXPECT_TRUE(point.getRefElement().isNull());
  EXPECT_EQ(point.getRefStation(), 0.0);
  EXPECT_EQ(KRV_BEPoint().getPosition(), AcGePoint3d::kOrigin);

  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(point.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  // The scratch point uses up the host part and later the element part through the base class
  // readers. The filer then stands on the point's own fields, which are read raw and in order.
  KRV_BEPoint scratch;
  ASSERT_EQ(scratch.AcDbEntity::dwgInFields(&filer), Acad::eOk);
  Adesk::Int32 version = 0, magic = 0;
  AcGePoint3d position;
  AcGeVector3d x, y;
  // Mode 7 and station -1 are start values that the record does not hold, so a read that did not
  // take place would fail the checks below.
  Adesk::UInt32 mode = 7;
  AcDbSoftPointerId axis;
  double station = -1;
  ads_binary reserved{0, nullptr};
  filer.readInt32(&version);
  ASSERT_EQ(scratch.ElementBase::dwgInFields(filer), Acad::eOk);
  filer.readPoint3d(&position);
  filer.readVector3d(&x);
  filer.readVector3d(&y);
  filer.readUInt32(&mode);
  filer.readSoftPointerId(&axis);
  filer.readDouble(&station);
  filer.readBChunk(&reserved);
  filer.readInt32(&magic);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_EQ(version, 2);
  EXPECT_EQ(position, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(x, AcGeVector3d(1, 0, 0));
  EXPECT_EQ(y, AcGeVector3d(0, -1, 0));
  EXPECT_EQ(mode, 0u);
  EXPECT_TRUE(AcDbObjectId(axis).isNull());
  EXPECT_EQ(station, 0.0);
  EXPECT_EQ(reserved.clen, 1);
  EXPECT_EQ(magic, 0x73a6f7a1);
  // Nothing may follow the marker: the read position has to equal the number of items written.
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  // The filer allocated the chunk's buffer when reading it, and the caller has to free it with
  // acdbFree.
  acdbFree(reserved.buf);
}

TEST_F(PointTest, ARecordReadKeepsItsAxesAndRebuildsZAndIsWrittenBackAsRead)
{
  Fields f;
  f.x = AcGeVector3d(0, 2, 0);  // kept as stored, not normalised
  f.y = AcGeVector3d(-1, 1, 0);  // not perpendicular to x
  f.mode = KRV_BEPoint::REF_AXIS;
  // The model space record is no axis. That does not matter for reading: id, station and mode are
  // taken over, and the position stays the stored one instead of following an axis.
  f.axis = db->modelSpaceId();
  f.station = 2.5;
  KRV_BEPoint element;
  element.setEnabled(false);
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  writeRecord(filer, 2, element, f);

  KRV_BEPoint point;
  ASSERT_EQ(point.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(point.getPosition(), f.position);
  expectSameVector(point.getLocalX(), f.x);
  expectSameVector(point.getLocalY(), f.y);
  // The stored axes give (0, 2, 0) x (-1, 1, 0) = (0, 0, 2). The rebuilt z is normalised to (0, 0,
  // 1), while x and y keep their stored lengths and angle.
  expectSameVector(point.getLocalZ(), AcGeVector3d(0, 0, 1));
  EXPECT_EQ(point.getReferenceMode(), KRV_BEPoint::REF_AXIS);
  EXPECT_EQ(point.getRefElement(), f.axis);
  EXPECT_EQ(point.getRefStation(), 2.5);
  EXPECT_FALSE(point.isEnabled());
  EXPECT_EQ(notices(), 0u);

  plat::MemoryDwgFiler again(AcDb::kFileFiler, db);
  ASSERT_EQ(point.dwgOutFields(&again), Acad::eOk);
  again.rewind();
  KRV_BEPoint copy;
  ASSERT_EQ(copy.dwgInFields(&again), Acad::eOk);
  expectSameVector(copy.getLocalX(), f.x);
  expectSameVector(copy.getLocalY(), f.y);
  EXPECT_EQ(copy.getRefElement(), f.axis);
  EXPECT_EQ(copy.getRefStation(), 2.5);
  EXPECT_FALSE(copy.isEnabled());
}

// Stored axes that are not finite are written back as they were read, by
// every save, whatever the z axis rebuilt from them.
TEST_F(PointTest, AxesThatAreNotFiniteAreWrittenBackAsRead)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Besides infinity and NaN there are two finite cases. With 1e308 on both axes the cross product
  // overflows to infinity; 4.9e-324 is the smallest positive double, and its square underflows to
  // zero when a length is taken.
  const struct {
    AcGeVector3d x, y;
  } cases[] = {{{inf, 0, 0}, {0, -1, 0}},
               {{1, 0, 0}, {0, -inf, 0}},
               {{1e308, 0, 0}, {0, 1e308, 0}},
               {{nan, 0, 0}, {0, -1, 0}},
               {{4.9e-324, 0, 0}, {0, -1, 0}}};
  // Compares the bytes, because NaN is not equal to itself and a comparison with a tolerance would
  // let small changes pass.
  const auto sameBits = [](const AcGeVector3d& a, const AcGeVector3d& b) {
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 && std::memcmp(&a.y, &b.y, sizeof(double)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(double)) == 0;
  };
  for (const auto& c : cases) {
    Fields f;
    f.x = c.x;
    f.y = c.y;
    KRV_BEPoint element;
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeRecord(filer, 2, element, f);
    KRV_BEPoint point;
    ASSERT_EQ(point.dwgInFields(&filer), Acad::eOk);
    // The second round saves what was read from the first round's output, so a change that shows
    // up only after a save and a read is caught as well.
    for (int save = 0; save < 2; ++save) {
      plat::MemoryDwgFiler out(AcDb::kFileFiler, db);
      ASSERT_EQ(point.dwgOutFields(&out), Acad::eOk);
      out.rewind();
      KRV_BEPoint scratch;
      ASSERT_EQ(scratch.AcDbEntity::dwgInFields(&out), Acad::eOk);
      Adesk::Int32 version = 0;
      out.readInt32(&version);
      ASSERT_EQ(scratch.ElementBase::dwgInFields(out), Acad::eOk);
      AcGePoint3d position;
      AcGeVector3d x, y;
      out.readPoint3d(&position);
      out.readVector3d(&x);
      out.readVector3d(&y);
      EXPECT_TRUE(sameBits(x, c.x)) << save << ": " << x.x << " " << x.y << " " << x.z;
      EXPECT_TRUE(sameBits(y, c.y)) << save << ": " << y.x << " " << y.y << " " << y.z;
      // The checks above have moved the filer on, so it is rewound before the point reads the
      // whole record again.
      out.rewind();
      ASSERT_EQ(point.dwgInFields(&out), Acad::eOk);
    }
  }
}

TEST_F(PointTest, AVersionOneRecordSwitchesOnAHalfSpacePileOfPositiveLength)
{
  struct Case {
    Adesk::Int32 version;
    boost::optional<double> length;
    boost::optional<bool> enabledBefore;
    boost::optional<bool> enabledAfter;
  };
  // In version 1 a length of 0.5 switches the pile on, even over a stored false. A length of 0.0,
  // a missing length and 1e-12 change nothing, so a tiny positive length counts as zero. In
  // version 2 the stored false stands whatever the length.
  const Case cases[] = {
      {1, 0.5, boost::none, true},
      {1, 0.5, false, true},
      {1, 0.0, boost::none, boost::none},
      {1, 1e-12, false, false},
      {1, boost::none, boost::none, boost::none},
      {2, 0.5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.length);
    KRV_BEPoint element;
    auto data = boost::make_shared<krv::be::BEPlugin_PointData>();
    // A missing value is left out of the properties altogether, which the reader must treat
    // differently from a stored 0.0 or false.
    if (c.length) data->setProperties().setValue<double>(kPileLength, *c.length);
    if (c.enabledBefore) data->setProperties().setValue<bool>(kPileEnabled, *c.enabledBefore);
    element.addPlugin(data);
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeRecord(filer, c.version, element, Fields());

    KRV_BEPoint point;
    ASSERT_EQ(point.dwgInFields(&filer), Acad::eOk);
    const ElementBase::IPlugin* read = point.getFirstPlugin(krv::be::BEPlugin_PointData::static_pluginId());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getProperties().getValueNotThrow<bool>(kPileEnabled), c.enabledAfter);
    EXPECT_EQ(point.getPosition(), AcGePoint3d(1, 2, 3));
  }
  // Older records are announced once per drawing.
  EXPECT_EQ(notices(), 1u);
}

TEST_F(PointTest, ANewerRecordIsRefusedAfterTheNoticeAndAWrongMarkerOnlyReported)
{
  // Two reads from the same database show that the refusal comes each time but the notice once.
  // The position stays at the origin because the reader stops before the point's own fields.
  for (int i = 0; i < 2; ++i) {
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeRecord(filer, 3, KRV_BEPoint(), Fields());
    KRV_BEPoint point;
    EXPECT_EQ(point.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(point.getPosition(), AcGePoint3d::kOrigin);
  }
  EXPECT_EQ(notices(), 1u);
  EXPECT_EQ(reports(L"magicNo == kMagic"), 0u);

  Fields f;
  // A wrong marker is found after the fields have been read, so the point keeps them and the
  // status stays eOk; the mismatch shows in the report alone.
  f.magic = 0x12345678;
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  writeRecord(filer, 2, KRV_BEPoint(), f);
  KRV_BEPoint point;
  EXPECT_EQ(point.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(point.getPosition(), f.position);
  ASSERT_EQ(reports(L"magicNo == kMagic"), 1u);
  EXPECT_EQ(lastSourceFile(L"magicNo == kMagic"), "dorvane/dbx/bePoint");
  const RecordedAssertion& raised = AssertionRecorder::raised().back();
  EXPECT_EQ(raised.expression, L"magicNo == kMagic");
  ASSERT_EQ(raised.messages.size(), 1u);
  EXPECT_NE(raised.messages.front().find(L"filing error"), std::wstring::npos);
  EXPECT_EQ(raised.level, krv::smartassert::AL_DEBUG);
  // The report gives the number in decimal, here 305419896 for 0x12345678.
  EXPECT_EQ(raised.values.at(L"magicNo"), std::to_wstring(0x12345678));
  EXPECT_EQ(raised.values.at(L"version"), L"2");
}

TEST_F(PointTest, AShortRecordEndsTheReaderWithTheFailingStatus)
{
  plat::MemoryDwgFiler full(AcDb::kFileFiler, db);
  writeRecord(full, 2, KRV_BEPoint(), Fields());
  // Everything up to the station.
  const std::vector<std::uint8_t>& bytes = full.stream().bytes();
  // The last three items are left out, so the reader runs into the end of the stream after it has
  // already stored the earlier fields. That is why the position is (1, 2, 3) in spite of the
  // failing status.
  const std::size_t end = full.stream().byteOffset(full.stream().itemCount() - 3);
  plat::MemoryDwgFiler cut(AcDb::kFileFiler, db);
  cut.stream() = plat::ItemStream(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + end));

  KRV_BEPoint point;
  EXPECT_EQ(point.dwgInFields(&cut), Acad::eDwgObjectImproperlyRead);
  // One report: nothing is read after the failing field.
  EXPECT_EQ(reports(L"es == es2"), 1u);
  EXPECT_EQ(point.getPosition(), Fields().position);
}

TEST_F(PointTest, CloningAsksTheElementAndTheHostNeedsTheCompanion)
{
  TestPoint point;
  AcDbIdMapping map;
  // Starts as a pointer that is not null and is not meant to be followed, so that the checks below
  // can see the calls set it to null.
  AcDbObject* clone = reinterpret_cast<AcDbObject*>(&map);
  EXPECT_EQ(point.subDeepClone(nullptr, clone, map), Acad::eNotImplementedYet);
  EXPECT_EQ(point.subWblockClone(nullptr, clone, map), Acad::eNotImplementedYet);

  // clone() works without a companion, unlike the two host operations above. The copy belongs to
  // the caller and is in no database, so it is deleted here.
  auto* copy = KRV_BEPoint::cast(point.clone());
  ASSERT_NE(copy, nullptr);
  delete copy;

  point.addPlugin(boost::make_shared<TextPlugin>(false));
  EXPECT_EQ(point.clone(), nullptr);
  CompanionDouble companion;
  KRV_BEPoint::setProtExt(&companion);
  // With a companion present the plugin's refusal decides: the operation answers eOk and hands
  // back null instead of a copy.
  EXPECT_EQ(point.subDeepClone(nullptr, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  // The deep clone has set the pointer to null, so it gets its start value back; otherwise the
  // last check would pass without the call doing anything.
  clone = reinterpret_cast<AcDbObject*>(&map);
  EXPECT_EQ(point.subWblockClone(nullptr, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
}

TEST_F(PointTest, AuditAndClassIdGoToTheCompanion)
{
  TestPoint point;
  GUID guid{};
  EXPECT_EQ(point.audit(nullptr), Acad::eOk);
  EXPECT_EQ(point.subGetClassID(&guid), Acad::eNotApplicable);

  CompanionDouble companion;
  KRV_BEPoint::setProtExt(&companion);
  EXPECT_EQ(point.audit(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(companion.audited, &point);
  EXPECT_EQ(point.subGetClassID(&guid), Acad::eOk);
  EXPECT_EQ(companion.classIdAsked, &guid);
}

TEST_F(PointTest, SupportConditionTexts)
{
  struct Case {
    unsigned flags;
    const wchar_t* text;
  };
  // The thirteen bits 0 to 12 have names, and bit 13 (0x2000) is ignored. The texts come in a
  // fixed order and not in bit order: bit 6 gives MB, which is listed last, while bit 12 gives MZ.
  const Case cases[] = {
      {0, L"none"},
      {0x2000, L"none"},
      {0x0181, L"PX, PY, PXX"},
      {0x2040, L"MB"},
      {0x1fff, L"PX, PY, PZ, PXX, PYY, PZZ, MX, MY, MZ, MXX, MYY, MZZ, MB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(krv::be::SPT_IBC_toString(c.flags), c.text) << c.flags;
    EXPECT_EQ(krv::be::SLN_IBC_toString(c.flags), c.text) << c.flags;
  }
  // The second argument replaces "none" when no named bit is set; with a named bit it has no
  // effect.
  EXPECT_EQ(krv::be::SPT_IBC_toString(0x2000, L"-"), L"-");
  EXPECT_EQ(krv::be::SPT_IBC_toString(0x1000, L"-"), L"MZ");

  std::wstring target;
  krv::be::appendWithComma(target, L"PX");
  EXPECT_EQ(target, L"PX");
  krv::be::appendWithComma(target, L"MX");
  EXPECT_EQ(target, L"PX, MX");
  // The separator depends on the target alone: an empty text still adds a comma and a space when
  // the target already holds something.
  krv::be::appendWithComma(target, L"");
  EXPECT_EQ(target, L"PX, MX, ");
}

TEST_F(PointTest, ElementInformationInBriefAndFullForm)
{
  KRV_BEPoint bare;
  EXPECT_EQ(info(bare, true), L"Structural Point \n");
  EXPECT_EQ(info(bare, false), L"Structural Point \n");

  KRV_BEPoint named;
  // Number 0 is not shown, so only the name appears. The brief form keeps all on one line and
  // leaves the plugin's text out; the full form breaks after the title and lets the plugin add its
  // text.
  addGeneral(named, 0, L"S1");
  named.addPlugin(boost::make_shared<TextPlugin>());
  EXPECT_EQ(info(named, true), L"Structural Point  Name: 'S1'\n");
  EXPECT_EQ(info(named, false), L"Structural Point \n Name: 'S1'<plugin>");

  KRV_BEPoint numbered;
  addGeneral(numbered, 42, L"");
  EXPECT_EQ(info(numbered, true), L"Structural Point 42\n");
  EXPECT_EQ(info(numbered, false), L"Structural Point \n42");

  // The title comes from the module's own table in the interface language.
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  EXPECT_EQ(info(numbered, true), L"Strukturpunkt 42\n");
}

TEST_F(PointTest, APointInADrawingFileIsReadBackAsItself)
{
  auto* point = new KRV_BEPoint(AcGePoint3d(4, 5, 6));
  point->setDatabaseDefaults(db);
  point->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  addGeneral(*point, 3, L"P3");
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(space->appendAcDbEntity(id, point), Acad::eOk);
  // Point and model space are closed before saving, as the database cannot be filed properly while
  // they are open for write.
  point->close();
  space->close();

  const boost::filesystem::path file =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("krv-point-%%%%%%%%.dwg");
  ASSERT_EQ(db->saveAs(file.wstring().c_str()), Acad::eOk);
  TestDatabase read(false);
  ASSERT_EQ(read.readDwgFile(file.wstring().c_str()), Acad::eOk);
  // Removed before the checks on the point, so a failure there leaves no file behind.
  boost::filesystem::remove(file);
  AcDbObjectId backId;
  // Object ids are valid in one open database only, but the handle is saved with the object. The
  // point is therefore found by its handle in the database just read.
  ASSERT_EQ(read.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  AcDbEntity* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, backId, AcDb::kForRead), Acad::eOk);
  // A class unknown to the runtime would come back as a proxy. rxInit in SetUp has registered it,
  // so a real point is expected.
  EXPECT_FALSE(back->isAProxy());
  const KRV_BEPoint* readPoint = KRV_BEPoint::cast(back);
  ASSERT_NE(readPoint, nullptr);
  EXPECT_EQ(readPoint->getPosition(), AcGePoint3d(4, 5, 6));
  expectSameVector(readPoint->getLocalZ(), AcGeVector3d(0, 0, -1));
  EXPECT_EQ(info(*readPoint, true), L"Structural Point 3 Name: 'P3'\n");
  back->close();
  EXPECT_EQ(notices(), 0u);
}
