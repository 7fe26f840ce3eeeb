// The kinematic constraint: a new one's values, its node links and normal,
// its records with their versions, its grips through a temporary line, and
// its ring or chain symbol on the structural system.
#include "SupportElementTestSupport.h"

#include "ap/messagesink.h"

#include <gtest/gtest.h>

namespace {

using Constraint = KRV_CQuilmarKinematicConstraint;

class ConstraintTest : public SupportDrawing {
protected:
  void TearDown() override
  {
    // The message sink is shared across tests, and a leftover message would upset one that expects
    // an empty sink.
    plat::messageSink().clear();
    SupportDrawing::TearDown();
  }
};

// A constraint record of the version, the node and the second reference
// node given.
Acad::ErrorStatus loadRecord(Constraint& c, Adesk::UInt16 version, const AcDbObjectId& node = AcDbObjectId::kNull,
                             const AcDbObjectId& second = AcDbObjectId::kNull)
{
  plat::MemoryDwgFiler f;
  // The qualified call writes the entity part alone and bypasses the constraint's own override, so
  // everything after it can be laid out by hand for the version wanted.
  c.AcDbEntity::dwgOutFields(&f);
  f.writeUInt16(version);
  // The numbers stand directly after the version although they came with version 2. A reader has
  // to decide by the version before it reads on, or each later field would be taken from the wrong
  // place.
  if (version >= 2) {
    // Above 65535, so the number survives only if it is kept in more than 16 bits. The constraint
    // type 70002 below serves the same purpose.
    f.writeUInt32(70001);
    f.writeInt16(4);
  }
  if (version >= 1) {
    f.writeBool(false);
    f.writeInt32(2);
    f.writeHardPointerId(AcDbHardPointerId(node));
    f.writePoint3d(AcGePoint3d(1, 0, 0));
    f.writeHardPointerId(AcDbHardPointerId(second));
    f.writePoint3d(AcGePoint3d(1, 0, 10));
    f.writeDouble(0.25);
    f.writeDouble(2.5);
    // Length 3 on purpose: the tests expect the normal back as it was written, not scaled to unit
    // length.
    f.writeVector3d(AcGeVector3d(0, 0, 3));
    f.writeInt32(70002);
  }
  // The normal mode follows the older fields, so version 3 extends the version 2 record without
  // moving anything before it.
  if (version >= 3) f.writeInt32(KRV_FE::NM_GLOBAL_X);
  char byte = 0;
  // A chunk of one byte closes the record in all versions, including version 0, which has nothing
  // else after its version number.
  f.writeBChunk(ads_binary{1, &byte});
  f.rewind();
  return c.dwgInFields(&f);
}

}  // namespace

TEST_F(ConstraintTest, NewConstraintStartsAtTypeZeroAndResetsToFactorsOne)
{
  Constraint c;
  EXPECT_EQ(c.getConstraintType(), 0);
  EXPECT_EQ(c.getNormalMode(), KRV_FE::NM_AUTOMATIC);
  EXPECT_EQ(c.getNormalZtbCS(), AcGeVector3d(0, 0, 1));
  EXPECT_EQ(c.getInterpolationFactor(), 0.0);
  EXPECT_EQ(c.getMultiplicationFactor(), 0.0);
  EXPECT_EQ(c.getType(), KRV_FE::KinematicConstraint::KT_AT_NODE);
  // The constructor and resetData disagree on purpose in this test: a new constraint has both
  // factors at 0, a reset one has them at 1.
  c.resetData();
  EXPECT_EQ(c.getInterpolationFactor(), 1.0);
  EXPECT_EQ(c.getMultiplicationFactor(), 1.0);
  Constraint copy(c);
  EXPECT_EQ(copy.getMultiplicationFactor(), 1.0);
}

TEST_F(ConstraintTest, NodeLinksNormalAndErase)
{
  // Stands in for the extension while it is in scope and counts the calls it receives, which is
  // how the updates of the normal are observed.
  ConstraintExtension extension;
  const AcDbObjectId n1 = addNode(AcGePoint3d(1, 0, 0));
  const AcDbObjectId n2 = addNode(AcGePoint3d(1, 0, 4));
  const AcDbObjectId id = add(new Constraint);
  Opened<Constraint> c(id, AcDb::kForWrite);
  c->setNode(n1);
  // Setting the node works in both directions: the constraint takes the node's position as its
  // start point and the node records the constraint.
  EXPECT_TRUE(connected(n1, id));
  EXPECT_EQ(c->getStartPoint(), AcGePoint3d(1, 0, 0));
  EXPECT_FALSE(c->isReferencingTwoNodes());
  c->setReferenceNode2(n2);
  EXPECT_EQ(c->getEndPoint(), AcGePoint3d(1, 0, 4));
  EXPECT_EQ(c->getType(), KRV_FE::KinematicConstraint::KT_BETWEEN_NODES);
  EXPECT_TRUE(c->isReferencingTwoNodes());
  // One update for setting the node and one for setting the second reference node.
  EXPECT_EQ(extension.count("updateNormal"), 2);

  c->setNormalMode(KRV_FE::NM_MANUAL);
  EXPECT_EQ(extension.count("updateNormal"), 2) << "manual: the normal is given";
  c->setNormalZtbCS(AcGeVector3d(0, 0, 2));
  EXPECT_EQ(c->getNormalZtbCS(), AcGeVector3d(0, 0, 2)) << "stored as given";

  // A null id is the way to detach: the node forgets the constraint and the constraint forgets the
  // node.
  c->setNode(AcDbObjectId::kNull);
  EXPECT_FALSE(connected(n1, id));
  EXPECT_TRUE(c->getNode().isNull());

  // The node is attached again so that the erase hook has two nodes to let go, and the factor is
  // moved off 1.0 so that its reset can be seen.
  c->setNode(n1);
  c->setInterpolationFactor(0.5);
  // Besides releasing both nodes, the hook resets the data: the factor goes from 0.5 to 1.0 and
  // the normal from (0, 0, 2) to (0, 0, 1).
  EXPECT_TRUE(c->onErase());
  EXPECT_FALSE(connected(n1, id));
  EXPECT_FALSE(connected(n2, id));
  EXPECT_EQ(c->getInterpolationFactor(), 1.0);
  EXPECT_EQ(c->getNormalZtbCS(), AcGeVector3d(0, 0, 1));
}

TEST_F(ConstraintTest, CopyFromAnotherClassChangesNothing)
{
  Constraint c;
  c.setConstraintType(static_cast<KRV_FE::KinematicConstraint::ConstraintType>(3));
  KRV_CQuilmarSpring spring;
  // The class is checked before anything is copied, so type 3 is still there after the refusal.
  EXPECT_EQ(c.copyPropertiesFrom(spring, 0), Acad::eInvalidInput);
  EXPECT_EQ(c.getConstraintType(), 3);
  Constraint other;
  other.setMultiplicationFactor(6.0);
  ASSERT_EQ(c.copyPropertiesFrom(other, 0), Acad::eOk);
  EXPECT_EQ(c.getMultiplicationFactor(), 6.0);
  // A successful copy takes over the constraint type as well, here the other's 0 in place of 3.
  EXPECT_EQ(c.getConstraintType(), 0);
}

// The constraint's own group-number setter takes 16 bits without sign and
// refuses during undo; the element base's setter, reached through the base,
// stores during undo as it does for every element.
TEST_F(ConstraintTest, OwnGroupSetterRefusesDuringUndoTheBaseOneDoesNot)
{
  Constraint c;
  // Read back as a signed 16-bit value: 65535 - 65536 = -1.
  c.setGroupNumber(Adesk::UInt16(65535));
  EXPECT_EQ(c.getGroupNumber(), -1);
  // The constraint's own setter hides the one in the base, so the base's version is called through
  // a reference to the base.
  KRV_CQuilmarBase& base = c;
  {
    UndoRunning undo;
    c.setGroupNumber(Adesk::UInt16(7));
    EXPECT_EQ(c.getGroupNumber(), -1);
    base.setGroupNumber(3);
    EXPECT_EQ(c.getGroupNumber(), 3);
  }
  base.setGroupNumber(5);
  EXPECT_EQ(c.getGroupNumber(), 5);
}

// Fields an older record lacks keep their values; large codes survive DXF.
TEST_F(ConstraintTest, RecordVersions)
{
  struct Case {
    Adesk::UInt16 version;
    Adesk::UInt32 number;
    KRV_FE::NormalMode mode;
    double factor;
  };
  // Version 0 leaves all three at their starting values, version 1 brings the factor 2.5, version
  // 2 the number 70001 and version 3 the normal mode.
  for (const Case& c : {Case{0, 0, KRV_FE::NM_AUTOMATIC, 0.0}, Case{1, 0, KRV_FE::NM_AUTOMATIC, 2.5},
                        Case{2, 70001, KRV_FE::NM_AUTOMATIC, 2.5}, Case{3, 70001, KRV_FE::NM_GLOBAL_X, 2.5}}) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    Constraint read;
    ASSERT_EQ(loadRecord(read, c.version), Acad::eOk);
    EXPECT_EQ(read.getNumber(), c.number);
    EXPECT_EQ(read.getNormalMode(), c.mode);
    EXPECT_EQ(read.getMultiplicationFactor(), c.factor);
  }
  plat::messageSink().clear();
  Constraint newer;
  // Version 4 is newer than the class knows. The record is turned down before any field is stored,
  // so the number stays 0 although the record holds 70001, and no message is shown.
  EXPECT_EQ(loadRecord(newer, 4), Acad::eMakeMeProxy);
  EXPECT_EQ(newer.getNumber(), 0u);
  EXPECT_TRUE(plat::messageSink().messages().empty());

  Constraint current;
  ASSERT_EQ(loadRecord(current, 3), Acad::eOk);
  // The same version 3 constraint goes once through DWG and once through DXF into a fresh copy,
  // and both must give the same values.
  for (int format = 0; format < 2; ++format) {
    SCOPED_TRACE(format == 0 ? "DWG" : "DXF");
    Constraint copy;
    ASSERT_EQ(format == 0 ? dwgCopy(current, copy) : dxfCopy(current, copy), Acad::eOk);
    EXPECT_EQ(copy.getNumber(), 70001u);
    EXPECT_EQ(copy.getGroupNumber(), 4);
    EXPECT_EQ(copy.getConstraintType(), 70002);
    EXPECT_EQ(copy.getNormalMode(), KRV_FE::NM_GLOBAL_X);
    EXPECT_EQ(copy.getInterpolationFactor(), 0.25);
    EXPECT_EQ(copy.getEndPoint(), AcGePoint3d(1, 0, 10));
    EXPECT_EQ(copy.getNormalZtbCS(), AcGeVector3d(0, 0, 3));
  }
}

TEST_F(ConstraintTest, GripsOnlyWithTheExtension)
{
  const AcDbObjectId n1 = addNode(AcGePoint3d(0, 0, 0));
  const AcDbObjectId n2 = addNode(AcGePoint3d(0, 0, 10));
  const AcDbObjectId id = add(new Constraint);
  Opened<Constraint> c(id, AcDb::kForWrite);
  c->setNode(n1);
  GripList none;
  EXPECT_EQ(none.of(*c), Acad::eNotImplementedYet);
  EXPECT_EQ(moveGrips(*c, {nullptr}, AcGeVector3d(1, 0, 0)), Acad::eNotImplementedYet);

  // Created in mid-test: the calls above ran without an extension, those below run with it.
  ConstraintExtension extension;
  AcGePoint3dArray points;
  AcDbIntArray modes, geomIds;
  ASSERT_EQ(c->getGripPoints(points, modes, geomIds), Acad::eOk);
  EXPECT_EQ(points.length(), 1);
  c->setReferenceNode2(n2);
  GripList grips;
  ASSERT_EQ(grips.of(*c), Acad::eOk);
  ASSERT_EQ(grips.array.length(), 3);
  // The first grip sits at (0, 0, 0), so this move would put it on the second node at (0, 0, 10).
  // The call still answers eOk, but the point stays and the constraint is not listed as moved.
  EXPECT_EQ(moveGrips(*c, {grips.array[0]->appData()}, AcGeVector3d(0, 0, 10)), Acad::eOk);
  EXPECT_EQ(c->getStartPoint(), AcGePoint3d(0, 0, 0)) << "both points would coincide";
  EXPECT_TRUE(KRV_CQuilmarBase::getMovedElementsCopy().empty());
  EXPECT_EQ(moveGrips(*c, {grips.array[0]->appData()}, AcGeVector3d(3, 0, 0)), Acad::eOk);
  EXPECT_EQ(c->getStartPoint(), AcGePoint3d(3, 0, 0));
  // Dragging the grip moves the constraint's own point and leaves its link to the node as it was.
  EXPECT_EQ(c->getNode(), n1);
  EXPECT_EQ(KRV_CQuilmarBase::getMovedElementsCopy(), std::list<AcDbObjectId>{id});
}

// Rings at a node, a chain to a second reference node; switch 29 and switch
// 0 both needed.
TEST_F(ConstraintTest, DrawsRingsOrChainBehindItsSwitches)
{
  const AcDbObjectId n1 = addNode(AcGePoint3d(0, 0, 0));
  const AcDbObjectId n2 = addNode(AcGePoint3d(0, 0, 40));
  const AcDbObjectId id = add(new Constraint);
  {
    // The block closes the constraint again before show and draw are given its id, since an object
    // open for write cannot be opened a second time.
    Opened<Constraint> c(id, AcDb::kForWrite);
    c->setNode(n1);
  }
  show(id, {0, 29});
  const plat::gi::DisplayList rings = draw(id);
  ASSERT_FALSE(rings.empty());
  {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    krv::UseSystem system(&*entity);
    // The symbol takes its colour from entry 58 of the structural system's settings.
    EXPECT_EQ(rings.front().traits.color, system->visSettings().getColour(58).toEntityColor());
  }
  {
    Opened<Constraint> c(id, AcDb::kForWrite);
    c->setReferenceNode2(n2);
  }
  const plat::gi::DisplayList chain = draw(id);
  EXPECT_GT(chain.size(), rings.size()) << "a chain of rings over the length";

  // Each switch is turned off while the other is on, so either one alone is enough to hide the
  // symbol. Switch 29 is put back before switch 0 is tested.
  show(id, {29}, 0);
  EXPECT_TRUE(draw(id).empty());
  show(id, {29});
  show(id, {0}, 0);
  EXPECT_TRUE(draw(id).empty());
}
