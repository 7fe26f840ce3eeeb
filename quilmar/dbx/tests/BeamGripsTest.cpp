// The continuous beam's grips: vertex grips and their buttons, tooltips,
// moves and clicks.
#include "BeamEditTestSupport.h"

#include "GripManager.h"
#include "KRV_FE.h"

#include "ap/messagesink.h"
#include "win/messagebox.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Info = krv::GripManager::GripInfo;

// The grips of one query, released when the host drops them.
class BeamGrips {
public:
  // View unit 0.1 and grip size 5: buttons of size 1 with gaps of 0.2.
  explicit BeamGrips(const AcDbObjectId& id) : m_id(id)
  {
    // The beam is closed again before the constructor returns, so later clicks and moves can open
    // it in the mode they need while the grips are still held.
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->getGripPoints(m_grips, 0.1, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    entity->close();
  }
  ~BeamGrips()
  {
    // The beam is told that its grips are going before the grip data are freed. If it cannot be
    // opened, that notice is skipped, but the array's grips are deleted all the same.
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, m_id, AcDb::kForRead) == Acad::eOk) {
      entity->gripStatus(AcDb::kGripsToBeDeleted);
      entity->close();
    }
    for (int i = 0; i < m_grips.length(); ++i) delete m_grips[i];
  }
  // The array holds raw pointers that the destructor deletes, so a copy would delete the same
  // grips twice.
  BeamGrips(const BeamGrips&) = delete;
  BeamGrips& operator=(const BeamGrips&) = delete;

  // The manager's grip with the tooltip at the point; null when none.
  AcDbGripData* find(const std::wstring& tooltip, const AcGePoint3d& point) const
  {
    for (int i = 0; i < m_grips.length(); ++i) {
      // Grips whose app data is not a manager record give null here and are passed over. The first
      // grip that matches both the whole tooltip and the point wins, so vertices at one point are
      // told apart by array order alone.
      const Info* info = managedInfo(m_grips[i]);
      if (info && info->toolTip == tooltip && m_grips[i]->gripPoint().isEqualTo(point)) return m_grips[i];
    }
    return nullptr;
  }
  std::vector<std::wstring> tooltips() const
  {
    // Tooltips keep the order of the grip array and include those of push buttons, so comparing
    // the whole list also shows that no extra grip was offered.
    std::vector<std::wstring> all;
    for (int i = 0; i < m_grips.length(); ++i)
      if (const Info* info = managedInfo(m_grips[i])) all.push_back(info->toolTip);
    return all;
  }
  int managed() const { return static_cast<int>(tooltips().size()); }

  // A push button, as the manager shows its tooltip.
  AcDbGripData* button(const std::wstring& text, const AcGePoint3d& point) const
  {
    return find(L"Click: " + text, point);
  }

  void click(AcDbGripData* grip) const
  {
    // A fatal assertion leaves just this helper, not the calling test. It does stop a null grip
    // from being dereferenced on the next line. The callback gets the beam's id, so callers keep
    // the beam closed while they click.
    ASSERT_TRUE(grip);
    krv::GripManager::getGripInfo(grip)->toggleFn(m_id, grip);
  }
  void move(AcDbGripData* grip, const AcGeVector3d& offset) const
  {
    ASSERT_TRUE(grip);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, m_id, AcDb::kForWrite), Acad::eOk);
    // The beam finds the grip to move by its app data, so the array holds that one pointer and a
    // single vertex grip is moved.
    AcDbVoidPtrArray data;
    data.append(grip->appData());
    EXPECT_EQ(entity->moveGripPointsAt(data, offset, 0), Acad::eOk);
    entity->close();
  }

private:
  static const Info* managedInfo(AcDbGripData* grip)
  {
    // The app data is checked before the manager is asked for its info, because the query may also
    // return grips that the manager did not make. A null grip gives null.
    return grip && Info::isRecord(grip->appData()) ? krv::GripManager::getGripInfo(grip) : nullptr;
  }

  // The id is kept instead of an open pointer, so every operation opens and closes the beam for
  // itself.
  AcDbObjectId m_id;
  AcDbGripDataPtrArray m_grips;
};

// The plain tooltip is the tail of the longer ones. It has to be defined before kFree, which is
// built from it during the ordered initialisation of this file's globals.
const std::wstring kMove = L"* Click, then right-click for options";
const std::wstring kFree = L"* Click & move to fix position\n" + kMove;
const std::wstring kAutoSplit = L"Remove vertex (automatic split result - now superfluous)";

// Restores the button switch after every test, because that switch is static and outlives the beam
// and its drawing.
class BeamGripTest : public BeamEditDbTest {
protected:
  // A beam cut into n parts that keeps its segments but neither reference
  // geometry nor segmentator.
  AcDbObjectId plainBeam(double length, std::size_t n)
  {
    const AcDbObjectId id = cutBeam(length, n);
    Opened<Beam> beam(id, AcDb::kForWrite);
    // Without a segmentator and reference geometry there is nothing to rebuild the segments from,
    // so the cut made by cutBeam stays as it is and its vertices can be edited freely.
    beam->setSegmentator(boost::shared_ptr<Beam::ISegmentator>());
    beam->clearReferenceGeometry();
    return id;
  }
  void TearDown() override
  {
    // A test that fails between two toggle clicks would otherwise leave the vertex buttons hidden
    // for the tests that follow.
    Beam::s_showButtonsAtGripPoints = true;
    BeamEditDbTest::TearDown();
  }
};

TEST_F(BeamGripTest, PlainBeamHasOnlyMovableVertexGrips)
{
  const AcDbObjectId id = plainBeam(10, 2);
  BeamGrips grips(id);
  // Two segments have three vertices, at 0, 5 and 10. A push button would add a fourth tooltip to
  // the list, so equality also proves that there are none.
  EXPECT_EQ(grips.tooltips(), (std::vector<std::wstring>{kMove, kMove, kMove}));
  EXPECT_TRUE(grips.find(kMove, AcGePoint3d(5, 0, 0)));
}

TEST_F(BeamGripTest, FreeVertexOffersFixPositionBesideIt)
{
  const AcDbObjectId id = cutBeam(10, 4);
  BeamGrips grips(id);
  EXPECT_TRUE(grips.find(kFree, AcGePoint3d(2.5, 0, 0)));
  // The first button beside a vertex lies 1.4 along x, here at 3.9. Further places follow in steps
  // of 1.2, the button size of 1 plus the gap of 0.2, as the two buttons above the beam's start
  // show.
  EXPECT_TRUE(grips.button(L"Fix position", AcGePoint3d(2.5 + 1.4, 0, 0)));
  // The beam's own buttons above its start.
  EXPECT_TRUE(grips.button(L"Explode (remove reference geometry)", AcGePoint3d(0, 0.5, 0)));
  EXPECT_TRUE(grips.button(L"Toggle buttons at continuous beam segment connection points", AcGePoint3d(1.2, 0.5, 0)));
  // Vertices at grips of the reference line have none of their own.
  EXPECT_FALSE(grips.find(kFree, AcGePoint3d(0, 0, 0)));
  EXPECT_FALSE(grips.find(kFree, AcGePoint3d(10, 0, 0)));
}

TEST_F(BeamGripTest, ToggleHidesTheVertexButtonsUntilTheNextClick)
{
  const AcDbObjectId id = cutBeam(10, 4);
  {
    // The set of grips is fixed when it is queried, so the effect of a click shows in the next
    // BeamGrips. Each step therefore has its own scope.
    BeamGrips grips(id);
    grips.click(grips.button(L"Toggle buttons at continuous beam segment connection points", AcGePoint3d(1.2, 0.5, 0)));
  }
  {
    BeamGrips grips(id);
    EXPECT_FALSE(grips.button(L"Fix position", AcGePoint3d(3.9, 0, 0)));
    // The switch hides the buttons but not the vertex grip itself, and the toggle button has to
    // stay in place so that the next click can bring them back.
    EXPECT_TRUE(grips.find(kFree, AcGePoint3d(2.5, 0, 0)));
    grips.click(grips.button(L"Toggle buttons at continuous beam segment connection points", AcGePoint3d(1.2, 0.5, 0)));
  }
  BeamGrips grips(id);
  EXPECT_TRUE(grips.button(L"Fix position", AcGePoint3d(3.9, 0, 0)));
}

TEST_F(BeamGripTest, MovingAVertexGripMovesThatVertexAndFixesIt)
{
  const AcDbObjectId id = plainBeam(10, 2);
  {
    BeamGrips grips(id);
    // The middle vertex goes from (5, 0, 0) to (5, 1, 0) and becomes fixed, while the flags of its
    // neighbour at the start stay 0. Both adjoining segments must follow for the chain to hold.
    grips.move(grips.find(kMove, AcGePoint3d(5, 0, 0)), AcGeVector3d(0, 1, 0));
  }
  {
    Opened<Beam> beam(id, AcDb::kForRead);
    EXPECT_EQ(beam->vertices()[0].flags, 0u);
    EXPECT_EQ(beam->vertices()[1].flags, static_cast<Adesk::UInt32>(V::VF_FIXED));
    EXPECT_TRUE(beam->vertices()[1].point.isEqualTo(AcGePoint3d(5, 1, 0)));
    expectChained(*beam);
  }
  {
    BeamGrips grips(id);
    // An end vertex has one adjoining segment, so this covers the border case: the start goes to
    // -1 and the far end stays at 10.
    grips.move(grips.find(kMove, AcGePoint3d(0, 0, 0)), AcGeVector3d(-1, 0, 0));
  }
  Opened<Beam> beam(id, AcDb::kForRead);
  EXPECT_TRUE(beam->vertices()[0].point.isEqualTo(AcGePoint3d(-1, 0, 0)));
  expectChained(*beam);
  EXPECT_TRUE(beam->vertices()[2].point.isEqualTo(AcGePoint3d(10, 0, 0)));
}

// The first and the last vertex of a closed beam are one point: moving the
// first moves the end of the last segment and the last vertex with it, and
// a rebuild that keeps the fixed first vertex keeps the chain closed.
TEST_F(BeamGripTest, MovingTheFirstVertexOfAClosedBeamMovesItsEndToo)
{
  const AcGePoint3d start(0, 0, 0);
  const std::vector<AcGePoint3d> square = {start, AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0), AcGePoint3d(0, 4, 0),
                                           start};
  // The square's outline is 16 long, so four equal parts of 4 put the vertices on its corners.
  // That gives five vertices, the first and last of them at one point.
  const AcDbObjectId id = cutBeam(square, 4);
  {
    Opened<Beam> beam(id, AcDb::kForWrite);
    beam->setSegmentator(boost::shared_ptr<Beam::ISegmentator>());
    beam->clearReferenceGeometry();
  }
  {
    BeamGrips grips(id);
    grips.move(grips.find(kMove, start), AcGeVector3d(-1, 0, 0));
  }
  const AcGePoint3d moved(-1, 0, 0);
  // The same conditions are checked after the move and after the rebuild. The end of the last
  // segment is compared as well as the last vertex, since the two are stored apart and could drift
  // from each other.
  const auto expectClosedAtMoved = [&moved](const Beam& beam) {
    EXPECT_EQ(beam.vertices()[0].flags, static_cast<Adesk::UInt32>(V::VF_FIXED));
    EXPECT_TRUE(beam.vertices()[0].point.isEqualTo(moved));
    EXPECT_TRUE((*std::prev(beam.segments().end()))->endPoint().isEqualTo(moved));
    EXPECT_TRUE(beam.vertices().back().point.isEqualTo(moved));
    expectChained(beam);
  };
  {
    SCOPED_TRACE("moved");
    // The temporary closes the beam at the end of this statement, which leaves it free to be
    // opened for writing below.
    expectClosedAtMoved(*Opened<Beam>(id, AcDb::kForRead));
  }
  SCOPED_TRACE("rebuilt");
  Opened<Beam> beam(id, AcDb::kForWrite);
  // The reference is the unmoved square, whose start is still (0, 0, 0). If the rebuild took the
  // first vertex from it, the fixed point at (-1, 0, 0) would be lost.
  ASSERT_TRUE(beam->setReferenceGeometry(lines(square)));
  beam->setSegmentator(Beam::EqualDistributionSegmentator::create(4));
  ASSERT_EQ(beam->vertices().size(), 5u);
  expectClosedAtMoved(*beam);
}

TEST_F(BeamGripTest, FixedVertexSnapsBackThroughItsButton)
{
  const AcDbObjectId id = cutBeam(10, 4);
  {
    BeamGrips grips(id);
    grips.click(grips.button(L"Fix position", AcGePoint3d(3.9, 0, 0)));
    // Declared after the grips, so it is destroyed first: the beam is closed again by the time the
    // destructor of the grips opens it for reading.
    Opened<Beam> beam(id, AcDb::kForWrite);
    EXPECT_EQ(beam->vertices()[1].flags, static_cast<Adesk::UInt32>(V::VF_FIXED));
    beam->getFixedSubdivisionParameters();
  }
  {
    BeamGrips grips(id);
    EXPECT_TRUE(grips.find(L"* Position is fixed\n" + kMove, AcGePoint3d(2.5, 0, 0)));
    // The place at 3.9 that offered to fix the vertex now offers the reverse, and the click clears
    // the fixed flag again.
    grips.click(grips.button(L"Snap back to reference geometry", AcGePoint3d(3.9, 0, 0)));
  }
  Opened<Beam> beam(id, AcDb::kForRead);
  EXPECT_EQ(beam->vertices()[1].flags, 0u);
}

TEST_F(BeamGripTest, ManualSubdivisionRemovedThroughItsButton)
{
  // Two equal parts and a manual cut at 3 give vertices at 0, 3, 5 and 10. Removing the manual one
  // has to leave 0, 5 and 10 and an empty parameter list.
  const AcDbObjectId id = cutBeam(10, 2, {3.0});
  {
    BeamGrips grips(id);
    EXPECT_TRUE(grips.find(L"* Click & move to fix position\n* Position is result of manual subdivision\n" + kMove,
                           AcGePoint3d(3, 0, 0)));
    // The removal button takes the second place beside the vertex: 3 + 1.4 + 1.2 = 5.6.
    grips.click(grips.button(L"Remove vertex (manual subdivision)", AcGePoint3d(3 + 1.4 + 1.2, 0, 0)));
  }
  Opened<Beam> beam(id, AcDb::kForRead);
  EXPECT_TRUE(beam->getFixedSubdivisionParameters().empty());
  EXPECT_EQ(vertexX(*beam), (std::vector<double>{0, 5, 10}));
}

TEST_F(BeamGripTest, LeftOverSplitNodeRemovedAndSegmentsJoined)
{
  // The same vertex can be removed by its button or by its own grip. Both ways must end in the
  // same beam, but the grip asks first and the button does not.
  for (bool throughButton : {false, true}) {
    SCOPED_TRACE(throughButton);
    const AcDbObjectId id = plainBeam(10, 2);
    const AcDbObjectId node = addNode(AcGePoint3d(2, 0, 0), true);
    const AcDbObjectId shared = addNode(AcGePoint3d(7, 0, 0), true);
    {
      Opened<Beam> beam(id, AcDb::kForWrite);
      // The vertices 0, 5 and 10 become 0, 2, 5, 7 and 10, with a node at each of the two new
      // ones.
      beam->splitAt({{P(P::M_ABSOLUTE, 2), node}, {P(P::M_ABSOLUTE, 7), shared}});
    }
    // A further connected element keeps this node in use, so its vertex at 7 explains itself
    // instead of offering removal.
    KRV_FE::addConnectedElementToNode(shared, node);
    // Message boxes are counted below, so those of the setup and of the previous round have to go.
    plat::messageSink().clear();
    {
      BeamGrips grips(id);
      EXPECT_TRUE(grips.button(L"Vertex is result of automatic split and the node is still in use by more than one "
                             L"element.",
                             AcGePoint3d(7, 0, 0)));
      // This is the vertex grip itself, at the vertex point, although it carries the tooltip of a
      // push button. The button proper stands 1.4 further on, at 3.4.
      AcDbGripData* own = grips.button(kAutoSplit, AcGePoint3d(2, 0, 0));
      AcDbGripData* button = grips.button(kAutoSplit, AcGePoint3d(3.4, 0, 0));
      if (throughButton) {
        grips.click(button);
      } else {
        // The answer has to be scripted before the click that raises the question. After No, all
        // five vertices must still be there, and the same grip can be clicked again.
        plat::messageSink().scriptAnswer(IDNO);
        grips.click(own);
        {
          Opened<Beam> beam(id, AcDb::kForRead);
          EXPECT_EQ(beam->vertices().size(), 5u);
        }
        plat::messageSink().scriptAnswer(IDYES);
        grips.click(own);
      }
    }
    std::size_t asked = 0;
    for (const auto& m : plat::messageSink().messages()) asked += m.kind == plat::MessageKind::MessageBox;
    EXPECT_EQ(asked, throughButton ? 0u : 2u);
    Opened<Beam> beam(id, AcDb::kForRead);
    EXPECT_EQ(vertexX(*beam), (std::vector<double>{0, 5, 7, 10}));
    expectChained(*beam);
    // Joining the segments must also erase the node that was left over, and opening an erased
    // object fails.
    AcDbObject* erased = nullptr;
    EXPECT_NE(acdbOpenObject(erased, node, AcDb::kForRead), Acad::eOk);
  }
}

TEST_F(BeamGripTest, ExplodeAsksAndKeepsTheSegments)
{
  const AcDbObjectId id = cutBeam(10, 4);
  {
    BeamGrips grips(id);
    AcDbGripData* explode = grips.button(L"Explode (remove reference geometry)", AcGePoint3d(0, 0.5, 0));
    // After No the reference geometry stays; after Yes it goes together with the segmentator,
    // while the four segments remain.
    plat::messageSink().scriptAnswer(IDNO);
    grips.click(explode);
    {
      Opened<Beam> beam(id, AcDb::kForRead);
      EXPECT_TRUE(beam->hasReferenceGeometry());
    }
    plat::messageSink().scriptAnswer(IDYES);
    grips.click(explode);
  }
  Opened<Beam> beam(id, AcDb::kForRead);
  EXPECT_FALSE(beam->hasReferenceGeometry());
  EXPECT_EQ(beam->getSegmentatorType(), Beam::ST_NONE);
  EXPECT_EQ(beam->segments().size(), 4u);
}

TEST_F(BeamGripTest, NoGripsWithoutEditableSystem)
{
  const AcDbObjectId id = cutBeam(10, 2);
  {
    Opened<Beam> beam(id, AcDb::kForRead);
    setEditable(*beam, false);
  }
  BeamGrips grips(id);
  // Push buttons count as managed grips too, so zero means that neither vertex grips nor the
  // buttons above the start are offered.
  EXPECT_EQ(grips.managed(), 0);
}

}  // namespace
