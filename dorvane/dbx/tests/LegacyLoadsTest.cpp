// The loads of the older model on structural elements: load directions by
// type, the point load on a structural point and the line load along a
// structural line (geometry, element information, drawing, records), and
// the text pieces of their information.
#include "SystemDbTest.h"
#include "ReportSource.h"
#include "beArea.h"
#include "beCurve.h"
#include "beLegacyLoads.h"
#include "beLoadDirection.h"
#include "beLoadTexts.h"
#include "bePoint.h"

#include "KRV_Load.h"
#include "geomCurve.h"
#include "geomSegmentedCurve.h"
#include "keyvalue_storage.h"
#include "plugin_general.h"
#include "serarchives.h"

#include "ap/messagesink.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <sstream>
#include <stdexcept>
#include <variant>
#include <vector>

namespace {

using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;
using krv::be::getLoadDirection;
using krv::be::legacy::SELineLoad;
using krv::be::legacy::SEPointLoad;
using krv::elem::GenericLoad;
using krv::elem::legacy::KRV_Load;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;
namespace gi = plat::gi;

// The using-declarations only widen access, so the tests can call the handlers directly while the
// behaviour stays that of the base class.
struct TestPointLoad : SEPointLoad {
  using SEPointLoad::onAppendElementInfo;
  using SEPointLoad::onLoad;
  using SEPointLoad::onSave;
  using SEPointLoad::onViewportDraw;
  using SEPointLoad::onWorldDraw;
};
struct TestLineLoad : SELineLoad {
  using SELineLoad::onAppendElementInfo;
  using SELineLoad::onLoad;
  using SELineLoad::onSave;
  using SELineLoad::onViewportDraw;
};

// The companions of lines and points: lines split only with theirs,
// points are erased only with theirs.
class LineCompanion : public krv::be::BECurvePE {
public:
  // The answers are neutral: the tests need a companion to be present, not to do anything.
  Acad::ErrorStatus audit(KRV_BECurve*, AcDbAuditInfo*) override { return Acad::eOk; }
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  void onMoved(KRV_BECurve*) override {}
  void appendElementInfo(const KRV_BECurve*, krv::ElementInfoContext&) override {}
};
class PointCompanion : public krv::be::BEPointPE {
public:
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  Acad::ErrorStatus audit(KRV_BEPoint*, AcDbAuditInfo*) override { return Acad::eOk; }
};

// An element of the structural model that is neither point, line nor area.
class OtherElement : public AcDbEntity, public krv::be::BEBase {
public:
  // The base receives the entity as an AcDbObject. Since this class offers no local axes, it
  // reaches the case where a local load direction is asked for and an element is given, but none
  // can be derived.
  OtherElement() : BEBase(static_cast<AcDbObject&>(*this)) {}
  void acdb_assertWriteEnabled() override {}
  void acdb_assertReadEnabled() const override {}
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return 1; }
  AcDbObjectId acdb_id() const override { return objectId(); }
};

// Numbers an element by way of loading: the plugin is attached and then reads general/number from
// a key-value storage. An ASSERT that fails here leaves only this helper, not the test that called
// it.
void addGeneral(krv::elem::ElementBase& element, int number)
{
  auto plugin = boost::make_shared<krv::elem::Plugin_General>();
  element.addPlugin(plugin);
  krv::KeyValueStorage kv;
  kv.put("general/number", number);
  ASSERT_TRUE(plugin->load(kv));
}

// The handler is reached through the test types, so the plugin must be a TestPointLoad or a
// TestLineLoad. Any other plugin gives an empty text.
std::wstring info(const krv::elem::ElementBase::IPlugin& plugin, bool brief)
{
  std::wostringstream out;
  krv::ElementInfoContext ctx(out, nullptr, brief);
  if (const auto* point = dynamic_cast<const TestPointLoad*>(&plugin)) point->onAppendElementInfo(ctx);
  if (const auto* line = dynamic_cast<const TestLineLoad*>(&plugin)) line->onAppendElementInfo(ctx);
  return out.str();
}

// The order of drawing is kept, so comparing with an expected list also checks which text comes
// first.
std::vector<std::wstring> texts(const gi::DisplayList& list)
{
  std::vector<std::wstring> result;
  for (const gi::DisplayEntry& entry : list)
    if (const auto* text = std::get_if<gi::Text>(&entry.primitive)) result.push_back(text->text);
  return result;
}

// The mean of the drawn polyline points relative to p: which side an arrow
// head lies on.
AcGeVector3d drawnSide(const gi::DisplayList& list, const AcGePoint3d& p)
{
  // The sum is not divided by the number of points: offsets of (0, 0, 1) and (0, 0, 2) give (0, 0,
  // 3). Use its direction or sign, not its length as a distance. No polyline at all gives the zero
  // vector.
  AcGeVector3d sum;
  for (const gi::DisplayEntry& entry : list)
    if (const auto* line = std::get_if<gi::Polyline>(&entry.primitive))
      for (const AcGePoint3d& q : line->points) sum += q - p;
  return sum;
}

// Builds loads and the elements they act on. The elements go into the database and are closed, so
// the loads reach them by id, while the entities carrying the load plugins stay outside it and
// belong to the fixture. A test makes its load first, then updates its geometry, and only then
// reads positions or draws.
class LegacyLoadsTest : public SystemDbTest {
protected:
  static void SetUpTestSuite()
  {
    SystemDbTest::SetUpTestSuite();
    KRV_BEPoint::rxInit();
    krv::geom::KRV_GeomCurve::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    krv::be::KRV_BESegmentedCurve::rxInit();
    KRV_BECurve::rxInit();
    KRV_Load::rxInit();
    // This must follow the rxInit calls: it links the registered classes into the tree that casts
    // and isA rely on.
    acrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    SystemDbTest::SetUp();
    plat::messageSink().clear();
    // The slots are static and hold plain pointers to members of this fixture, so TearDown has to
    // reset them before the fixture is destroyed.
    KRV_BECurve::setProtExt(&lineCompanion);
    KRV_BEPoint::setProtExt(&pointCompanion);
  }
  void TearDown() override
  {
    KRV_BECurve::setProtExt(nullptr);
    KRV_BEPoint::setProtExt(nullptr);
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    // The loop above posts dialogs until no prepared answer is left, so that none reaches the next
    // test. Those posts are messages themselves, which is why the sink is cleared after it.
    plat::messageSink().clear();
    SystemDbTest::TearDown();
  }
  // The number 0 means that no general plugin is attached. The point then has no number, and
  // information texts show INVALID for it.
  AcDbObjectId addStructuralPoint(const AcGePoint3d& at, int number)
  {
    auto* point = new KRV_BEPoint(at);
    link(*point);
    if (number) addGeneral(*point, number);
    const AcDbObjectId id = append(point);
    point->close();
    return id;
  }
  // A straight structural line from the origin along x.
  AcDbObjectId addLine(double length, int number)
  {
    // The structural line shares ownership of the plain line that gives its geometry; with length
    // 8 it runs from (0, 0, 0) to (8, 0, 0).
    auto* line = new KRV_BECurve(boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(), AcGePoint3d(length, 0, 0))));
    link(*line);
    if (number) addGeneral(*line, number);
    const AcDbObjectId id = append(line);
    line->close();
    return id;
  }
  // An old load entity with its one vertex, acting on the element.
  KRV_Load& makePointLoad(const AcDbObjectId& element, double value, const std::wstring& text)
  {
    // A second call destroys the earlier entity, so a reference returned before must not be used
    // after it.
    loadEntity = std::make_unique<KRV_Load>();
    link(*loadEntity);
    loadEntity->setElement(element);
    loadEntity->setType(13);
    // The cases are given out of order on purpose: the information texts must list them as 1,3.
    loadEntity->setLoadCases({3, 1});
    krv::elem::LoadBase::Vertex vertex;
    vertex.value = value;
    loadEntity->setVertices({vertex});
    loadEntity->setTextAtStart(text);
    // Fixture and entity share the plugin. The fixture's pointer keeps the test type, through
    // which the handlers can be called.
    pointLoad = boost::make_shared<TestPointLoad>();
    loadEntity->addPlugin(pointLoad);
    return *loadEntity;
  }
  // A line load on the line with the two vertices given by their positions.
  TestLineLoad& makeLineLoad(const AcDbObjectId& line, krv::elem::LoadParam a, krv::elem::LoadParam b)
  {
    // The owner is only the entity that carries the plugin; the loaded line is set on the plugin
    // itself, whereas for the point load the element is set on the entity. A second call replaces
    // owner and load, so references from an earlier call end here.
    lineOwner = std::make_unique<KRV_BEPoint>();
    link(*lineOwner);
    lineLoad = boost::make_shared<TestLineLoad>();
    lineOwner->addPlugin(lineLoad);
    lineLoad->ElementLoad::setElement(line);
    lineLoad->setLoadCases({3, 1});
    GenericLoad::Vertices vertices(2);
    // The positions are to come from param, so pt is filled only by onUpdateVisualisationGeometry.
    vertices[0].posSource = vertices[1].posSource = GenericLoad::PS_PARAM;
    vertices[0].param = a;
    vertices[1].param = b;
    vertices[0].text = L"A";
    vertices[1].text = L"B";
    lineLoad->setVertices(vertices);
    return *lineLoad;
  }
  // Needs makePointLoad or makeLineLoad to have run, as the system is read through the entity they
  // made. If both have run, the point load's entity is taken.
  krv::System& system() { return systemOf(*loadEntityOrOwner()); }
  AcDbEntity* loadEntityOrOwner()
  {
    if (loadEntity) return loadEntity.get();
    return lineOwner.get();
  }

  LineCompanion lineCompanion;
  PointCompanion pointCompanion;
  std::unique_ptr<KRV_Load> loadEntity;
  boost::shared_ptr<TestPointLoad> pointLoad;
  std::unique_ptr<KRV_BEPoint> lineOwner;
  boost::shared_ptr<TestLineLoad> lineLoad;
};

}  // namespace

TEST(LoadTexts, PlaceholdersAndLoadCaseLists)
{
  // The inserted text contains the placeholder again. The search must go on behind the insertion,
  // or the replacement would never come to an end.
  EXPECT_EQ(krv::be::replacePlaceholder(L"%1 and %1", L"%1", L"%1x"), L"%1x and %1x");
  EXPECT_EQ(krv::be::replacePlaceholderBy(L"P %1", L"%1", 2.5), L"P 2.5");
  // The cases are sorted as numbers; sorted as text, 20 would come before 3.
  EXPECT_EQ(krv::be::joinLoadCases({3, 1, 20}, L","), L"1,3,20");
  EXPECT_EQ(krv::be::joinLoadCases({}, L","), L"");
}

TEST_F(LegacyLoadsTest, LoadDirectionsFollowTheTypeTheElementAndTheGravity)
{
  KRV_BEPoint probe;
  link(probe);
  const krv::System& sample = systemOf(probe);
  AcGeVector3d X, Y, Z;
  sample.getCoordinateSystem(X, Y, Z);
  // The expected -Z for type 10 rests on this setting, so another gravity direction stops the test
  // here.
  ASSERT_EQ(sample.gravityDirection(), krv::GO_NEG_Z);

  KRV_BEPoint point;
  // The local axes are the global ones moved on by one: x is global Y, y is global Z and z is
  // global X. Mixing up local and global axes therefore changes the result.
  point.setCoordSystem(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);
  OtherElement other;
  struct Case {
    int type;
    const krv::be::BEBase* element;
    AcGeVector3d expected;
  };
  const AcGeVector3d zero;
  // In these cases the last digit picks the axis: 1 to 3 the element's local x, y, z, and 4 to 6
  // the system's X, Y, Z. So 12 on the point gives its local y, which is global Z, and 44 gives
  // the system's X. Type 10 follows gravity, yet 30 and 40 give zero. Without an element, 13 falls
  // back to the system's Z; with an element that has no axes it gives zero.
  for (const Case& c : {Case{10, nullptr, -Z}, Case{12, &point, AcGeVector3d::kZAxis}, Case{15, &point, Y},
                        Case{13, nullptr, Z}, Case{13, &other, zero}, Case{21, &point, AcGeVector3d::kYAxis},
                        Case{44, &point, X}, Case{17, nullptr, zero}, Case{30, nullptr, zero},
                        Case{40, nullptr, zero}, Case{9, nullptr, zero}, Case{47, &point, zero}}) {
    EXPECT_TRUE(getLoadDirection(sample, c.type, c.element).isEqualTo(c.expected)) << c.type;
  }
  // No gravity given: along the system's Z.
  const krv::System plain;
  AcGeVector3d px, py, pz;
  plain.getCoordinateSystem(px, py, pz);
  // The sign differs from the case above: with no gravity set, type 10 gives +Z, not -Z.
  EXPECT_TRUE(getLoadDirection(plain, 10, nullptr).isEqualTo(pz));

  // A line's local x is its derivative at mid-length, z its normal.
  KRV_BECurve line(boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(), AcGePoint3d(8, 0, 0))));
  const AcGeVector3d deriv = line.getFirstDerivAtNormalizedDist(0.5);
  // The derivative is compared as it is, not normalised; only the y direction below is brought to
  // unit length.
  EXPECT_TRUE(getLoadDirection(sample, 11, &line).isEqualTo(deriv));
  EXPECT_TRUE(getLoadDirection(sample, 13, &line).isEqualTo(line.normal()));
  // The order z cross x keeps the axes right-handed. With x along X and z along Z it gives +Y;
  // swapped it would give -Y.
  EXPECT_TRUE(getLoadDirection(sample, 12, &line).isEqualTo(line.normal().crossProduct(deriv).normal()));

  // An area's local axes; the system's for a global code.
  krv::be::KRV_BEArea area;
  // Only x and z are given; y follows as z cross x. With x = Y and z = X that is X cross Y = Z,
  // the value expected for type 12.
  area.setLocalXZ(AcGeVector3d::kYAxis, AcGeVector3d::kXAxis);
  EXPECT_TRUE(getLoadDirection(sample, 11, &area).isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(getLoadDirection(sample, 12, &area).isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_TRUE(getLoadDirection(sample, 13, &area).isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(getLoadDirection(sample, 16, &area).isEqualTo(Z));
}

TEST_F(LegacyLoadsTest, APointLoadKeepsItsVertexOnThePoint)
{
  const AcDbObjectId point = addStructuralPoint(AcGePoint3d(1, 2, 3), 7);
  KRV_Load& load = makePointLoad(point, 10, L"10 kN");
  // The vertex was made without a position; this call takes it from the structural point.
  EXPECT_TRUE(pointLoad->onUpdateVisualisationGeometry());
  EXPECT_EQ(load.getVertices().front().pt, AcGePoint3d(1, 2, 3));

  KRV_BEPoint* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, point, AcDb::kForWrite), Acad::eOk);
  open->erase();
  open->close();
  // An erased point can no longer be opened as the element, so the update reports its failed check
  // and returns false.
  EXPECT_FALSE(pointLoad->onUpdateVisualisationGeometry());
  EXPECT_EQ(reports(L"elem"), 1u);

  load.setVertices({});
  load.setElement(addStructuralPoint(AcGePoint3d(4, 5, 6), 0));
  // With a valid point but no vertices the check is reported and the update still returns true.
  // The missing vertex is not treated as a failure of the load.
  EXPECT_TRUE(pointLoad->onUpdateVisualisationGeometry());
  EXPECT_EQ(reports(L"!vertices.empty()"), 1u);
  EXPECT_EQ(lastSourceFile(L"!vertices.empty()"), "dorvane/dbx/bePoint");
}

TEST_F(LegacyLoadsTest, APointLoadsInformationNamesItsPointAndCases)
{
  const AcDbObjectId numbered = addStructuralPoint(AcGePoint3d(1, 2, 3), 7);
  KRV_Load& load = makePointLoad(numbered, 10, L"10 kN");
  // The long text prints the vertex position, so the geometry has to be updated first.
  pointLoad->onUpdateVisualisationGeometry();
  EXPECT_EQ(info(*pointLoad, true), L"Load on Structural Point 7 LC 1,3, 10 kN\n");
  EXPECT_EQ(info(*pointLoad, false),
            L"Load on Structural Point 7\n  Type: ?\n  Load Case(s): 1,3\n  10 kN at Point3d(1, 2, 3)\n");

  load.setElement(addStructuralPoint(AcGePoint3d(), 0));
  EXPECT_EQ(info(*pointLoad, true), L"Load on Structural Point INVALID LC 1,3, 10 kN\n");
  // A wrong kind of element is told apart from a point without a number: the text says unknown
  // here and INVALID above.
  load.setElement(addLine(4, 0));
  EXPECT_EQ(info(*pointLoad, true), L"Load on unknown Structural Point: LC 1,3, 10 kN\n");

  load.setVertices({});
  // The check on the vertex count only reports and does not stop the code; reading the missing
  // vertex afterwards throws.
  EXPECT_THROW(info(*pointLoad, false), std::out_of_range);
  EXPECT_EQ(reports(L"load.getVertices().size() == 1"), 1u);
}

TEST_F(LegacyLoadsTest, APointLoadDrawsItsArrowByTheValuesSignAndItsLabelledText)
{
  const AcDbObjectId point = addStructuralPoint(AcGePoint3d(1, 2, 3), 7);
  KRV_Load& load = makePointLoad(point, 10, L"5");
  pointLoad->onUpdateVisualisationGeometry();
  // The property on the entity supplies the label put before the text with a colon: G1 and 5 are
  // drawn as G1:5.
  load.setProperties().setValue<std::wstring>(30001, L"G1");
  // Looking along y: loads along z lie in the view plane.
  gi::ViewportSpec side;
  side.camera = AcGePoint3d(0, -10, 0);
  side.up = AcGeVector3d::kZAxis;
  // Only the value changes; the copied vertex keeps its position from the update. The new recorder
  // holds nothing of earlier draws, and the list is returned by value, so it outlives the
  // recorder.
  const auto drawOnce = [&](double value) {
    krv::elem::LoadBase::Vertex vertex = load.getVertices().front();
    vertex.value = value;
    load.setVertices({vertex});
    gi::Recorder recorder(gi::RecorderOptions(), {side});
    krv::AcadViewportDraw facade(recorder.viewportDraw(0));
    pointLoad->onViewportDraw(facade, system());
    return recorder.displayList();
  };
  const gi::DisplayList positive = drawOnce(10);
  const gi::DisplayList negative = drawOnce(-10);
  const AcGeVector3d up = drawnSide(positive, AcGePoint3d(1, 2, 3));
  const AcGeVector3d down = drawnSide(negative, AcGePoint3d(1, 2, 3));
  // A zero vector would mean that no polyline was drawn or that the points cancel out, and the
  // comparison of sides would then say nothing.
  ASSERT_FALSE(up.isZeroLength());
  EXPECT_LT(up.dotProduct(down), 0.0) << "a negative value turns the head";
  EXPECT_EQ(texts(positive), (std::vector<std::wstring>{L"G1:5"}));

  load.setTextAtStart(L"");
  load.setProperties().remove(30001);
  EXPECT_TRUE(texts(drawOnce(10)).empty());

  // The world draw puts out the load's shaft.
  gi::Recorder recorder;
  krv::AcadWorldDraw facade(recorder.worldDraw());
  pointLoad->onWorldDraw(facade, system());
  EXPECT_FALSE(recorder.displayList().empty());
}

// The shaft runs from the point against the load direction, in colour 151;
// the load class 3 draws it dashed.
TEST_F(LegacyLoadsTest, APointLoadsShaftRunsAgainstItsDirectionInColour151AndClass3IsDashed)
{
  const AcDbObjectId point = addStructuralPoint(AcGePoint3d(1, 2, 3), 7);
  KRV_Load& load = makePointLoad(point, 10, L"5");
  pointLoad->onUpdateVisualisationGeometry();
  AcGeVector3d d;
  {
    KRV_BEPoint* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, point, AcDb::kForRead), Acad::eOk);
    // The expected direction comes from the function that has its own test above. For type 13 on a
    // point it is the point's local z.
    d = getLoadDirection(system(), load.getType(), open);
    open->close();
  }
  ASSERT_FALSE(d.isZeroLength());
  AcDbObjectId dashed;
  {
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLinetypeTableRecord;
    // The dashed linetype is found by this name in the drawing, so the record has to exist before
    // the load is drawn. Its id, filled in by add, is what the drawn entries are compared with.
    record->setName(L"STRICHLINIE");
    ASSERT_EQ(table->add(dashed, record), Acad::eOk);
    // After add the record belongs to the table, so it is closed and not deleted.
    record->close();
    table->close();
  }
  // The colour is resolved through the system's settings, so the expectation follows them and no
  // colour value is fixed here.
  const AcCmEntityColor colour = system().visSettings().getColour(151).toEntityColor();
  for (const krv::elem::LOAD_KIND kind : {krv::elem::LOAD_KIND_DEFAULT, krv::elem::LOAD_KIND_DASHED}) {
    SCOPED_TRACE(kind);
    load.setClass(kind);
    gi::Recorder recorder;
    {
      krv::AcadWorldDraw facade(recorder.worldDraw());
      pointLoad->onWorldDraw(facade, system());
    }
    const gi::DisplayList& list = recorder.displayList();
    ASSERT_FALSE(list.empty());
    // A cosine above 0.99 allows about 8 degrees between the drawn points and the exact opposite
    // of the load direction.
    EXPECT_GT(drawnSide(list, AcGePoint3d(1, 2, 3)).normal().dotProduct(-d.normal()), 0.99);
    for (const gi::DisplayEntry& entry : list) {
      EXPECT_EQ(entry.traits.color, colour);
      // Both sides are truth values: for the dashed class the entries must have this linetype, for
      // the default class they must not.
      EXPECT_EQ(entry.traits.linetype == dashed, kind == krv::elem::LOAD_KIND_DASHED);
    }
  }
}

TEST_F(LegacyLoadsTest, ALineLoadPlacesItsVerticesAndClampsItsStretchToTheLine)
{
  const AcDbObjectId line = addLine(8, 5);
  // The first part of a param tells how the second is read: 0 as a share of the length, 1 as a
  // distance from the start. On the line of 8, {0, 0.5} lies at 0.5 * 8 = 4 and {1, 3} at 3, so
  // the stretch runs backwards.
  TestLineLoad& load = makeLineLoad(line, {0, 0.5, 0}, {1, 3, 0});
  // The update succeeds although no piece of the line results: the vertices are placed, and only
  // visCurve stays empty.
  ASSERT_TRUE(load.onUpdateVisualisationGeometry());
  EXPECT_TRUE(load.getVertices()[0].pt.isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(load.getVertices()[1].pt.isEqualTo(AcGePoint3d(3, 0, 0)));
  EXPECT_FALSE(load.visCurve()) << "a stretch running backwards gives no piece";
  EXPECT_EQ(reports(L"es == es2"), 1u);
  // Clears the report just counted, so the next part starts from zero.
  AssertionRecorder::raised().clear();

  // Beyond the end: the stretch still ends at the line's end.
  TestLineLoad& beyond = makeLineLoad(line, {1, 2, 0}, {1, 12, 0});
  ASSERT_TRUE(beyond.onUpdateVisualisationGeometry());
  EXPECT_EQ(reports(L"es == es2"), 1u) << "no point at 12 on a line of 8";
  ASSERT_TRUE(beyond.visCurve());
  AcGePoint3d start, end;
  beyond.visCurve()->getStartPoint(start);
  beyond.visCurve()->getEndPoint(end);
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(2, 0, 0)));
  EXPECT_TRUE(end.isEqualTo(AcGePoint3d(8, 0, 0)));
  // The piece is itself a structural curve and not just plain geometry, which the cast proves.
  const KRV_BECurve* piece = KRV_BECurve::cast(beyond.visCurve().get());
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->getNodDatabaseName(), L"VAVAZ");

  // Not on a structural line.
  TestLineLoad& lost = makeLineLoad(addStructuralPoint(AcGePoint3d(), 0), {0, 0, 0}, {0, 1, 0});
  EXPECT_FALSE(lost.onUpdateVisualisationGeometry());
  EXPECT_EQ(reports(L"elem"), 1u);
  EXPECT_EQ(info(lost, true), L"Load on unknown Structural Line: LC 1,3, A to B\n");
}

// A line that cannot give the distance at its end: the length counts as 0,
// so relative positions fall on the start, whatever distance the start had.
TEST_F(LegacyLoadsTest, AFailedCurveQueryGivesTheLineLengthZero)
{
  struct EndlessLine : KRV_BECurve {
    using KRV_BECurve::KRV_BECurve;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override
    {
      double end = 0.0;
      getEndParam(end);
      // The exact comparison works because the end parameter is passed on as getEndParam gave it,
      // without any calculation.
      if (param == end) return Acad::eInvalidInput;
      const Acad::ErrorStatus es = KRV_BECurve::getDistAtParam(param, dist);
      // The other distances are moved by 2, so the start reads 2 and not 0. A length that took in
      // this value would move the vertices off the start.
      dist += 2.0;
      return es;
    }
  };
  auto* line = new EndlessLine(boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(), AcGePoint3d(8, 0, 0))));
  link(*line);
  const AcDbObjectId id = append(line);
  line->close();
  // With the length taken as 0, the shares 0.5 and 1 both give the distance 0, so both vertices
  // land on (0, 0, 0). The update still returns true.
  TestLineLoad& load = makeLineLoad(id, {0, 0.5, 0}, {0, 1, 0});
  ASSERT_TRUE(load.onUpdateVisualisationGeometry());
  for (const GenericLoad::Vertex& vertex : load.getVertices())
    EXPECT_TRUE(vertex.pt.isEqualTo(AcGePoint3d(0, 0, 0))) << vertex.pt.x;
}

TEST_F(LegacyLoadsTest, ALineLoadsInformationListsBothEnds)
{
  TestLineLoad& load = makeLineLoad(addLine(8, 5), {0, 0, 0}, {0, 1, 0});
  // Places the vertices at 0 and 1 * 8 = 8; the long text prints these positions.
  load.onUpdateVisualisationGeometry();
  EXPECT_EQ(info(load, true), L"Load on Structural Line 5 LC 1,3, A to B\n");
  EXPECT_EQ(info(load, false), L"Load on Structural Line 5\n  Type: ?\n  Load Case(s): 1,3\n"
                               L"  A at Point3d(0, 0, 0)\n  B at Point3d(8, 0, 0)\n");
  // The new load replaces the one above, so load must not be used from here on.
  TestLineLoad& unnumbered = makeLineLoad(addLine(8, 0), {0, 0, 0}, {0, 1, 0});
  EXPECT_EQ(info(unnumbered, true), L"Load on Structural Line INVALID LC 1,3, A to B\n");

  unnumbered.setVertices(GenericLoad::Vertices(1));
  // As with the point load, the count check only reports, and reading the second of two expected
  // vertices throws.
  EXPECT_THROW(info(unnumbered, false), std::out_of_range);
  EXPECT_EQ(reports(L"getVertices().size() == 2"), 1u);
  EXPECT_EQ(lastSourceFile(L"getVertices().size() == 2"), "dorvane/dbx/plugins/SELineLoad");
}

TEST_F(LegacyLoadsTest, ALineLoadDrawsTwoArrowsAndOnlyTheTextsItHas)
{
  TestLineLoad& load = makeLineLoad(addLine(8, 5), {0, 0, 0}, {0, 1, 0});
  load.setType(13);
  load.onUpdateVisualisationGeometry();
  gi::ViewportSpec side;
  side.camera = AcGePoint3d(0, -10, 0);
  side.up = AcGeVector3d::kZAxis;
  // Draws the load as it stands at the moment of the call, so changes to vertices and label
  // between calls show up in the result.
  const auto drawOnce = [&]() {
    gi::Recorder recorder(gi::RecorderOptions(), {side});
    krv::AcadViewportDraw facade(recorder.viewportDraw(0));
    load.onViewportDraw(facade, system());
    return recorder.displayList();
  };
  // The label is set on the entity that owns the plugin, not on the plugin. It goes before the
  // first text only.
  lineOwner->setProperties().setValue<std::wstring>(30001, L"Q");
  EXPECT_EQ(texts(drawOnce()), (std::vector<std::wstring>{L"Q:A", L"B"}));

  GenericLoad::Vertices vertices = load.getVertices();
  // The side is measured from the middle of the line, where the ends lie at -4 and +4 along x and
  // work against each other. What counts is the offset across the line.
  const AcGeVector3d up = drawnSide(drawOnce(), AcGePoint3d(4, 0, 0));
  // makeLineLoad sets no value, so this turns the default value of the vertices. The list is a
  // copy and takes effect only through setVertices below.
  for (auto& v : vertices) v.value = -v.value;
  vertices[0].text.clear();
  vertices[1].text.clear();
  load.setVertices(vertices);
  const gi::DisplayList flipped = drawOnce();
  EXPECT_LT(up.dotProduct(drawnSide(flipped, AcGePoint3d(4, 0, 0))), 0.0);
  EXPECT_TRUE(texts(flipped).empty()) << "no texts: the label alone is not drawn";
}

TEST_F(LegacyLoadsTest, RecordsRoundTripAndRefuseNewerVersionsAndWrongMarkers)
{
  const AcDbObjectId point = addStructuralPoint(AcGePoint3d(1, 2, 3), 7);
  makePointLoad(point, 10, L"10 kN");
  TestLineLoad& line = makeLineLoad(addLine(8, 5), {0, 0, 0}, {0, 1, 0});
  // Pairs a written load with a reader into a new load of the same type, so that both kinds go
  // through the same checks.
  struct Plugin {
    krv::elem::ElementLoad* written;
    std::function<bool(BinaryInArchive&)> read;
    std::string source;
  };
  TestPointLoad pointBack;
  TestLineLoad lineBack;
  // Set before the loop writes the record, so that the type read back at the end shows that the
  // data came through and not just the trailer.
  line.setType(12);
  for (const Plugin& p :
       {Plugin{pointLoad.get(), [&](BinaryInArchive& in) { return pointBack.onLoad(in, 1); }, "dorvane/dbx/bePoint"},
        Plugin{&line, [&](BinaryInArchive& in) { return lineBack.onLoad(in, 1); }, "dorvane/dbx/plugins/SELineLoad"}}) {
    BinaryOutArchive out;
    // onSave is open only in the test types, so the casts find the matching one; the other cast
    // gives null and is skipped.
    if (auto* pl = dynamic_cast<TestPointLoad*>(p.written)) {
      ASSERT_TRUE(pl->onSave(out));
    }
    if (auto* ll = dynamic_cast<TestLineLoad*>(p.written)) {
      ASSERT_TRUE(ll->onSave(out));
    }
    std::vector<unsigned char> bytes(out.data(), out.data() + out.marker());
    ASSERT_GE(bytes.size(), 8u);
    const std::vector<unsigned char> trailer(bytes.end() - 8, bytes.end());
    // The record ends with two four-byte numbers, low byte first: the version, here 1, and then
    // the marker.
    EXPECT_EQ(trailer, (std::vector<unsigned char>{1, 0, 0, 0, 0xc1, 0xa7, 0xa7, 0x81}));
    // Works on a copy, so the written bytes serve for all reads. It changes only the low byte of
    // the version, eight from the end, and of the marker, four from the end.
    const auto readWith = [&](unsigned char version, unsigned char lowMagic) {
      std::vector<unsigned char> copy = bytes;
      copy[copy.size() - 8] = version;
      copy[copy.size() - 4] = lowMagic;
      BinaryInArchive in(copy.data(), copy.size());
      // The archive keeps its pointers in lists beside the bytes, so a reader over copied bytes
      // must be given them separately.
      in.softPointers_ = out.softPointers();
      in.hardPointers_ = out.hardPointers();
      return p.read(in);
    };
    // Emptied for both kinds of load, so that the counts of 1 below hold in the second pass too.
    AssertionRecorder::raised().clear();
    EXPECT_TRUE(readWith(1, 0xc1));
    EXPECT_TRUE(AssertionRecorder::raised().empty());
    EXPECT_FALSE(readWith(2, 0xc1)) << "newer, even with the right marker";
    EXPECT_EQ(reports(L"version <= kVersion"), 1u);
    EXPECT_FALSE(readWith(1, 0x00));
    EXPECT_EQ(reports(L"magic == kMagic"), 1u);
    EXPECT_EQ(lastSourceFile(L"version <= kVersion"), p.source);
    EXPECT_EQ(lastSourceFile(L"magic == kMagic"), p.source);
  }
  // The fields are compared for the line load only; for the point load the loop checks that
  // reading succeeds or is refused.
  EXPECT_EQ(lineBack.getType(), 12);
  EXPECT_EQ(lineBack.ElementLoad::getElement(), line.ElementLoad::getElement());
}

TEST_F(LegacyLoadsTest, TheLegacyLoadIdsAreCreatable)
{
  for (const char* id : {"krv.load.se_point_load.1", "krv.load.se_line_load.1"}) {
    // The registry must know the id, and the plugin it makes must report the same id back.
    const auto plugin = krv::elem::ElementPluginRegistry::create(id);
    ASSERT_TRUE(plugin) << id;
    EXPECT_EQ(plugin->pluginId(), id);
  }
}
