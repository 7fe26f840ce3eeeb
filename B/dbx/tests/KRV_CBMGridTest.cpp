// The barmark grid: construction, registries, cell layout, the check and
// what editing commands get with and without the companion application.
#include "KRV_CBMGridTestSupport.h"

#include "krvb_globals.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbidmap.h"
#include "db/dbreactor.h"
#include "db/dbsimple.h"
#include "db/dbviewport.h"
#include "filer/memorydwgfiler.h"
#include "win/guid.h"

#include <cmath>
#include <set>

namespace {

class BMGridTest : public BMGridDbTest {};

// A placed mesh as the manager of meshes and barmarks sees it.
class PlacedMesh : public KRV_CMeshBarBase {
public:
  explicit PlacedMesh(const wchar_t* label) : m_label(label) {}
  Adesk::Int16 getAddNumber() const override { return 0; }
  const CString& getLabel() const override { return m_label; }
  bool isAStirrup() const override { return false; }
  bool isExtract() const override { return false; }
  AcDbObjectId getObjectId() const override { return AcDbObjectId::kNull; }
  void setLabel(const CString& label) override { m_label = label; }
  CString getMeshType() const override { return L"Q188A"; }
  int isLocked() const override { return 0; }
  bool operator==(const KRV_CMeshPlaced&) const override { return false; }
  bool operator==(const KRV_CBarMark&) const override { return false; }
  // Equality is identity, so two placed meshes count as different even with the same label or
  // type, and neither the other comparisons nor like() ever report a match.
  bool operator==(const KRV_CMeshBarBase& other) const override { return this == &other; }
  bool like(const KRV_CMeshPlaced&, bool) const override { return false; }
  bool like(const KRV_CBarMark&, bool) const override { return false; }
  bool like(const KRV_CMeshBarBase&, bool) const override { return false; }
  const KRV_CMesh* getMesh() const override { return nullptr; }

private:
  CString m_label;
};

// Writes a record with the given row count, type and cell after the entity
// part of `grid`, and reads it into it.
void readDamaged(KRV_CBMGrid& grid, Adesk::Int16 perRow, Adesk::Int16 type, const AcGePoint2d& cell)
{
  // A drawing filer stores bare values without tags, so the order of writes here is the order in
  // which dwgInFields takes them back. Moving or dropping one would shift what the later reads
  // get.
  plat::MemoryDwgFiler f;
  grid.AcDbEntity::dwgOutFields(&f);
  f.writeInt32(1200);
  f.writePoint3d(AcGePoint3d(1, 2, 0));
  f.writeInt16(perRow);
  f.writeInt16(type);
  f.writeString(L"");
  KRV_CStyleText().dwgOutFields(&f);
  f.writeVector3d(AcGeVector3d(0, 1, 0));
  f.writePoint2d(cell);
  f.writeVector3d(AcGeVector3d::kXAxis);
  f.writeVector3d(AcGeVector3d::kYAxis);
  const char zero = 0;
  f.writeBChunk(ads_binary{1, const_cast<char*>(&zero)});
  f.writeInt32(48664173);
  // Reading starts at the filer's current position, which after the writes is the end; rewinding
  // puts it back at the entity part.
  f.rewind();
  // A failed ASSERT leaves this helper only, and the calling test goes on with whatever the grid
  // then holds.
  ASSERT_EQ(grid.dwgInFields(&f), Acad::eOk);
}

}  // namespace

TEST_F(BMGridTest, RegisteredConstructionTakesItsRowWidthFromTheCellCount)
{
  // The expected width is that of the smallest square that holds the positions, but at least 3.
  // Nine positions fit 3 x 3, ten need 4, and seventeen need 5 because 4 x 4 holds only 16.
  const struct {
    int positions, perRow;
  } cases[] = {{0, 3}, {9, 3}, {10, 4}, {17, 5}};
  for (const auto& c : cases) {
    // A new drawing gives empty position managers, so the counts of the cases don't add up. The
    // base class versions are called on purpose: the fixture's own TearDown would also drop the
    // kept barmarks. The label counter runs on, so labels stay distinct.
    RcParamDbTest::TearDown();
    RcParamDbTest::SetUp();
    addPositions(c.positions);
    ASSERT_EQ(getNrOfExtracts(KRV_CBMGrid::kGridRC, -1), c.positions);
    // Both grids ask for the entry of stage -1. The one built last takes it over, which is why the
    // lookup below has to give the second one.
    KRV_CBMGrid earlier(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(), 1);
    KRV_CBMGrid grid(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(), 1);
    EXPECT_EQ(grid.getNrInOneRow(), c.perRow) << c.positions;
    EXPECT_EQ(KRV_CBMGrid::getBMGridRC(-1), &grid);
    EXPECT_TRUE(KRV_CBMGrid::getAllBMGridsSM().empty());
    // The entry holds the address of a grid on the stack, so it is removed before the loop body
    // ends and the next case starts from an empty registry.
    KRV_CBMGrid::getAllBMGridsRCNc().clear();
  }
  // A mesh grid goes into the mesh registry; placed meshes never count.
  KRV_CBMGrid mesh(KRV_CBMGrid::kGridSM, 2, AcGePoint3d(), 1);
  // The 17 positions of the last case are still in the drawing, yet the mesh grid gets the
  // smallest width of 3, because those barmarks carry no mesh type.
  EXPECT_EQ(mesh.getNrInOneRow(), 3);
  EXPECT_EQ(KRV_CBMGrid::getBMGridSM(2), &mesh);
  // The two registries use the same stage numbers independently, so a mesh grid filed under 2
  // isn't found among the reinforcement grids.
  EXPECT_EQ(KRV_CBMGrid::getBMGridRC(2), nullptr);
  EXPECT_EQ(&KRV_CBMGrid::getAllBMGridsSM(), &KRV_CBMGrid::getAllBMGridsSMNc());
  KRV_CBMGrid::getAllBMGridsSMNc().clear();
}

TEST_F(BMGridTest, MeshGridsCountBarmarksCutFromMeshesOnly)
{
  PlacedMesh alone(L"1"), shared(L"2");
  KRV_CPM<KRV_CMeshBarBase>* meshes = krv_getPM();
  meshes->add(&alone);
  meshes->add(&shared);
  meshes->add(newBarMark(L"2", L"BS1"));
  meshes->add(newBarMark(L"3", L"BS1"));
  meshes->add(newBarMark(L"3", L"BS1"));
  // Entries with equal labels share one position: label 1 has a placed mesh alone, label 2 a
  // placed mesh and a barmark, label 3 two barmarks. The five entries therefore make three
  // positions.
  ASSERT_EQ(meshes->positions().size(), 3u);
  // Positions 2 and 3 contain a barmark cut from a mesh and count once each, however many such
  // barmarks they have. Position 1 has only a placed mesh and is left out.
  EXPECT_EQ(getNrOfExtracts(KRV_CBMGrid::kGridSM, -1), 2);
  EXPECT_EQ(getNrOfExtracts(KRV_CBMGrid::kGridRC, -1), 0);
  // The manager was given the addresses of these two local objects, so they are taken out before
  // they go out of scope. The barmarks belong to the fixture and outlast the test body.
  meshes->remove(&alone);
  meshes->remove(&shared);
}

TEST_F(BMGridTest, ABarmarksGridIsTheEntryOfItsKind)
{
  KRV_CBMGrid rc(KRV_CBMGrid::kGridRC, 1, AcGePoint3d(), 1);
  KRV_CBMGrid sm(KRV_CBMGrid::kGridSM, 1, AcGePoint3d(), 1);
  // The barmark's mesh type picks the registry: empty leads to the reinforcement grid, "BS1" to
  // the mesh grid of the same stage. A stage without a grid and a null barmark both give null.
  EXPECT_EQ(KRV_CBMGrid::getBMGrid(1, newBarMark(L"1")), &rc);
  EXPECT_EQ(KRV_CBMGrid::getBMGrid(1, newBarMark(L"2", L"BS1")), &sm);
  EXPECT_EQ(KRV_CBMGrid::getBMGrid(2, newBarMark(L"3")), nullptr);
  EXPECT_EQ(KRV_CBMGrid::getBMGrid(1, nullptr), nullptr);
  KRV_CBMGrid::getAllBMGridsRCNc().clear();
  KRV_CBMGrid::getAllBMGridsSMNc().clear();
}

TEST_F(BMGridTest, UnregisteredConstructionTakesTheDrawingsSettings)
{
  AcGePoint2d cell(5.0, 2.0);
  params()->setBMGridCell(cell);
  // The axes are set with lengths 2 and 3 to show that the grid takes over their directions as
  // unit vectors: (0, 2, 0) becomes (0, 1, 0) and (-3, 0, 0) becomes (-1, 0, 0).
  ASSERT_EQ(db->setUcs(AcGePoint3d(), AcGeVector3d(0, 2, 0), AcGeVector3d(-3, 0, 0)), Acad::eOk);
  const AcDbObjectId point = append(new AcDbPoint(AcGePoint3d()));

  // A null id and the id of an entity that isn't a viewport are treated alike: the grid falls back
  // on the axes of the current coordinate system.
  for (const AcDbObjectId& viewport : {AcDbObjectId::kNull, point}) {
    KRV_CBMGrid grid(KRV_CBMGrid::kGridSM, 4, AcGePoint3d(7, 8, 0), 0, viewport);
    EXPECT_EQ(grid.getGridType(), KRV_CBMGrid::kGridSM);
    EXPECT_EQ(grid.getSoCId(), 4);
    EXPECT_EQ(grid.getPtInsert(), AcGePoint3d(7, 8, 0));
    // A row width of -1 means not yet determined. It is what a grid has when it is built with 0 as
    // its fourth argument, and such a grid isn't entered in a registry either.
    EXPECT_EQ(grid.getNrInOneRow(), -1);
    EXPECT_EQ(grid.getBMGridCell(), cell);
    EXPECT_EQ(grid.getXDir(), AcGeVector3d(0, 1, 0));
    EXPECT_EQ(grid.getYDir(), AcGeVector3d(-1, 0, 0));
    EXPECT_EQ(grid.getVecToBlock().x, krv::reinf::kUnsetValue);
    EXPECT_EQ(grid.isInABlock(), 0);
  }
  EXPECT_TRUE(KRV_CBMGrid::getAllBMGridsSM().empty());

  // The class factory: a reinforcement grid of no stage at the origin.
  KRV_CBMGrid factory;
  EXPECT_EQ(factory.getGridType(), KRV_CBMGrid::kGridRC);
  EXPECT_EQ(factory.getSoCId(), -1);
  EXPECT_EQ(factory.getPtInsert(), AcGePoint3d::kOrigin);
}

TEST_F(BMGridTest, ALayoutViewportGivesTheTableItsAxes)
{
  auto* viewport = new AcDbViewport();
  viewport->setViewDirection(AcGeVector3d::kZAxis);
  // With a quarter turn of twist, the paper's x axis (1, 0, 0) turned back by 90 degrees is (0,
  // -1, 0), and its y axis (0, 1, 0) becomes (1, 0, 0). Height and view height are equal, so the
  // viewport doesn't scale.
  viewport->setTwistAngle(M_PI / 2);
  viewport->setWidth(100);
  viewport->setHeight(100);
  viewport->setViewHeight(100);
  const AcDbObjectId id = append(viewport, db->paperSpaceId());
  KRV_CBMGrid grid(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(), 0, id);
  // The paper's x axis seen in model space: turned back by the twist.
  EXPECT_TRUE(grid.getXDir().isEqualTo(AcGeVector3d(0, -1, 0))) << grid.getXDir().x << " " << grid.getXDir().y;
  EXPECT_TRUE(grid.getYDir().isEqualTo(AcGeVector3d(1, 0, 0))) << grid.getYDir().x << " " << grid.getYDir().y;
  EXPECT_NEAR(grid.getXDir().length(), 1.0, 1e-12);
}

TEST_F(BMGridTest, CellLayout)
{
  addPositions(7);
  KRV_CBMGrid grid(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(10, 20, 0), 1);
  ASSERT_EQ(grid.getNrInOneRow(), 3);
  int rows = 0, rest = 0;
  grid.getNrOfExtents(rows, rest);
  // Seven positions in rows of three give two full rows and one cell left over: 7 / 3 = 2,
  // remainder 1.
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(rest, 1);
  AcGePoint3d corners[2];
  // Cells are numbered from 0, along the row and then downwards from the insertion point. Cell 4
  // is in row 1, column 1. With cells of 4 x 3 its x runs from 10 + 4 = 14 to 18 and its y from 20
  // - 6 = 14 up to 17. The lower left corner comes first.
  grid.getCoordinatesCellNr(4, corners);
  EXPECT_EQ(corners[0], AcGePoint3d(14, 14, 0));
  EXPECT_EQ(corners[1], AcGePoint3d(18, 17, 0));

  // Without positions one cell is laid out; without a row width none.
  RcParamDbTest::TearDown();
  RcParamDbTest::SetUp();
  KRV_CBMGrid empty(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(), 1);
  empty.getNrOfExtents(rows, rest);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(rest, 1);
  addPositions(7);
  KRV_CBMGrid unregistered(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(), 0);
  unregistered.getNrOfExtents(rows, rest);
  // The undetermined width of -1 goes into the division as it is, 7 / -1 = -7 with no remainder,
  // so a loop counting rows up from 0 has nothing to run over.
  EXPECT_EQ(rows, -7);
  EXPECT_EQ(rest, 0);
  KRV_CBMGrid::getAllBMGridsRCNc().clear();
}

TEST_F(BMGridTest, DamagedRowWidthsNeitherDivideByZeroNorAssertSilently)
{
  addPositions(5);
  KRV_CBMGrid grid;
  // A stored width of 0 is divided by as if it were 1, which gives five rows of one cell. Cell 2
  // is then in the third row, and its lower edge lies three cell heights of 3 below the insertion
  // point at y 2.
  readDamaged(grid, 0, 0, AcGePoint2d(4, 3));
  int rows = 0, rest = 0;
  grid.getNrOfExtents(rows, rest);
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(rest, 0);
  AcGePoint3d corners[2];
  grid.getCoordinatesCellNr(2, corners);
  EXPECT_EQ(corners[0], AcGePoint3d(1, 2 - 9, 0));
  grid.check();
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);

  AssertionRecorder::raised().clear();
  // Three fields are out of range at once. The check goes on after the first failure and raises
  // one assertion for each, in the order tested below.
  readDamaged(grid, 0, 2, AcGePoint2d(0, 3));
  grid.check();
  ASSERT_EQ(AssertionRecorder::raised().size(), 3u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"m_NrInOneRow >= 1 || m_NrInOneRow == -1");
  EXPECT_EQ(AssertionRecorder::raised()[1].expression, L"m_GridType == kGridRC || m_GridType == kGridSM");
  EXPECT_EQ(AssertionRecorder::raised()[2].expression, L"m_BMGridCell.x > 0. && m_BMGridCell.y > 0.");

  AssertionRecorder::raised().clear();
  // Here -1 is an accepted row width and 1 an accepted type, so nothing is raised. The -2 that
  // follows would be raised, but the check is switched off by the global flag, which is set back
  // afterwards for later checks.
  readDamaged(grid, -1, 1, AcGePoint2d(4, 3));
  grid.check();
  readDamaged(grid, -2, 0, AcGePoint2d(4, 3));
  DebugCheckActive = 0;
  grid.check();
  DebugCheckActive = 1;
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(BMGridTest, ErasedRegisteredGridsAreClearedFromTheRegistry)
{
  auto* grid = new KRV_CBMGrid(KRV_CBMGrid::kGridRC, 3, AcGePoint3d(), 1);
  const AcDbObjectId id = append(grid);
  EXPECT_EQ(KRV_CBMGrid::getBMGridRC(3), grid);
  {
    // Open for write while the caller's transaction lasts.
    KRV_VUVTransactionManager trans(db);
    KRV_CBMGrid* opened = KRV_CBMGrid::getBMGridRCNc(3);
    EXPECT_EQ(opened, grid);
    EXPECT_TRUE(opened->isWriteEnabled());
  }

  // Erasing needs a companion that answers eOk; without one the grid refuses it.
  RecordingGridExt ext;
  KRV_CBMGrid::setProtExt(&ext);
  KRV_CBMGrid* toErase = open(id);
  ASSERT_EQ(toErase->erase(), Acad::eOk);
  toErase->close();
  // Erasing leaves the registry entry alone. The next lookup finds the grid erased, returns null
  // and sets the entry to null, so the order of these three expectations matters.
  EXPECT_EQ(KRV_CBMGrid::getAllBMGridsRC().at(3), grid);
  EXPECT_EQ(KRV_CBMGrid::getBMGridRC(3), nullptr);
  EXPECT_EQ(KRV_CBMGrid::getAllBMGridsRC().at(3), nullptr);
  EXPECT_EQ(KRV_CBMGrid::getBMGridSMNc(3), nullptr);
  EXPECT_EQ(KRV_CBMGrid::getAllBMGridsSM().count(3), 1u);  // asking made the entry
}

TEST_F(BMGridTest, EntriesOfDeletedGridsAreDroppedUnread)
{
  auto* rc = new KRV_CBMGrid(KRV_CBMGrid::kGridRC, 6, AcGePoint3d(), 1);
  auto* sm = new KRV_CBMGrid(KRV_CBMGrid::kGridSM, 6, AcGePoint3d(), 1);
  auto* waiting = new KRV_CBMGrid();
  KRV_CBMGrid::getGridsWithoutCalculatedDirs().insert(waiting);
  // Deleting the grids leaves their addresses behind in the two registries and in the set of
  // waiting grids. The lookups and the calculation below must recognise them without reading
  // through the pointers.
  delete rc;
  delete sm;
  delete waiting;
  EXPECT_EQ(KRV_CBMGrid::getBMGridRC(6), nullptr);
  EXPECT_EQ(KRV_CBMGrid::getBMGrid(6, newBarMark(L"1", L"BS1")), nullptr);
  EXPECT_EQ(KRV_CBMGrid::getAllBMGridsSM().at(6), nullptr);
  KRV_CBMGrid::calculateGridsWithoutDirs();
  EXPECT_TRUE(KRV_CBMGrid::getGridsWithoutCalculatedDirs().empty());
}

TEST_F(BMGridTest, OwnerDecidesWhetherTheGridLiesInABlock)
{
  const struct {
    AcDbObjectId block;
    int inBlock;
  } cases[] = {{db->modelSpaceId(), 0}, {db->paperSpaceId(), 0}, {addBlock(L"DETAIL"), 1}};
  for (const auto& c : cases) {
    const AcDbObjectId id = append(new KRV_CBMGrid(), c.block);
    KRV_CBMGrid* grid = open(id);
    // The calculation also stores its result, which isInABlock() then returns. Model space and
    // paper space are block records too but count as 0.
    EXPECT_EQ(grid->calcIsInABlock(), c.inBlock);
    EXPECT_EQ(grid->isInABlock(), c.inBlock);
    grid->close();
  }
}

TEST_F(BMGridTest, WithoutTheCompanionEditingChangesNothing)
{
  const AcDbObjectId id = append(new KRV_CBMGrid(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(1, 1, 0)));
  KRV_CBMGrid* grid = open(id);
  EXPECT_EQ(grid->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(grid->isErased());
  AcDbVoidPtrArray parts;
  EXPECT_EQ(grid->explode(parts), Acad::eCannotExplodeEntity);
  // The status is eOk although nothing moves, so a caller can't tell from it that the
  // transformation was ignored; the insertion point shows it.
  EXPECT_EQ(grid->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
  EXPECT_EQ(grid->getPtInsert(), AcGePoint3d(1, 1, 0));
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(grid->getGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_TRUE(grips.isEmpty());
  AcGePoint3dArray stretch;
  EXPECT_EQ(grid->getStretchPoints(stretch), Acad::eOk);
  EXPECT_TRUE(stretch.isEmpty());
  // The out parameter starts as a non-null pointer, so the null afterwards proves that the method
  // wrote it. The clone pointers below are preset for the same reason.
  AcDbObject* replacement = grid;
  AcDbObjectId replacementId;
  Adesk::Boolean exchange = Adesk::kFalse;
  EXPECT_EQ(grid->decomposeForSave(AcDb::kDHL_CURRENT, replacement, replacementId, exchange), Acad::eOk);
  EXPECT_EQ(replacement, nullptr);
  EXPECT_TRUE(grid->isPlanar());
  AcGePlane plane;
  AcDb::Planarity planarity;
  EXPECT_EQ(grid->getPlane(plane, planarity), Acad::eNotApplicable);
  CLSID clsid{};
  EXPECT_EQ(grid->subGetClassID(&clsid), Acad::eOk);
  GUID gridId{};
  plat::guidFromString(L"{0053E7FE-2010-464B-8B6E-E7CF50709974}", gridId);
  EXPECT_NE(std::memcmp(&clsid, &gridId, sizeof(GUID)), 0);

  // Copying produces nothing.
  AcDbIdMapping idMap;
  AcDbObject* clone = grid;
  EXPECT_EQ(grid->subDeepClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  clone = grid;
  EXPECT_EQ(grid->subWblockClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  grid->close();
  AcArray<AcDbObjectId> ids;
  ids.append(id);
  AcDbIdMapping copies;
  EXPECT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), copies), Acad::eOk);
  AcDbIdPair pair(id, AcDbObjectId::kNull, true);
  // Either outcome means that no copy was made: the map has no pair for the grid, or the pair has
  // a null value.
  EXPECT_TRUE(!copies.compute(pair) || pair.value().isNull());
}

TEST_F(BMGridTest, TheCompanionDoesTheEditing)
{
  RecordingGridExt ext;
  // A status the grid wouldn't give by itself in these calls shows that the companion's answer is
  // passed through unchanged.
  ext.answer = Acad::eInvalidInput;
  ext.gripPoints = {AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)};
  KRV_CBMGrid::setProtExt(&ext);
  const AcDbObjectId id = append(new KRV_CBMGrid());
  KRV_CBMGrid* grid = open(id);
  AcDbVoidPtrArray parts;
  AcDbObject* replacement = nullptr;
  AcDbObjectId replacementId;
  Adesk::Boolean exchange = Adesk::kFalse;
  EXPECT_EQ(grid->erase(), Acad::eInvalidInput);
  EXPECT_EQ(grid->explode(parts), Acad::eInvalidInput);
  EXPECT_EQ(grid->transformBy(AcGeMatrix3d()), Acad::eInvalidInput);
  EXPECT_EQ(grid->decomposeForSave(AcDb::kDHL_CURRENT, replacement, replacementId, exchange), Acad::eInvalidInput);
  // Stretch points are built from the companion's grips, hence "grips" as the last recorded call.
  // The points are handed over even though the status is an error.
  AcGePoint3dArray stretch;
  EXPECT_EQ(grid->getStretchPoints(stretch), Acad::eInvalidInput);
  ASSERT_EQ(stretch.length(), 2);
  EXPECT_EQ(stretch[1], AcGePoint3d(4, 5, 6));
  EXPECT_EQ((ext.calls), (std::vector<std::string>{"erase", "explode", "transform", "decompose", "grips"}));

  // Grip moves hand on the indices; a move by nothing is not handed on.
  ext.calls.clear();
  AcDbIntArray indices;
  indices.append(1);
  indices.append(0);
  EXPECT_EQ(grid->moveStretchPointsAt(indices, AcGeVector3d(0, 0, 0)), Acad::eOk);
  EXPECT_TRUE(ext.calls.empty());
  EXPECT_EQ(grid->moveStretchPointsAt(indices, AcGeVector3d(2, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(ext.movedIndices, (std::vector<int>{1, 0}));
  EXPECT_EQ(ext.movedBy, AcGeVector3d(2, 0, 0));

  CLSID clsid{};
  EXPECT_EQ(grid->subGetClassID(&clsid), Acad::eOk);
  GUID gridId{};
  plat::guidFromString(L"{0053E7FE-2010-464B-8B6E-E7CF50709974}", gridId);
  EXPECT_EQ(std::memcmp(&clsid, &gridId, sizeof(GUID)), 0);
  grid->close();
}

TEST_F(BMGridTest, WithTheViewObjectInterfaceGridsAreCopied)
{
  PresentViewObject views;
  // Copying depends on the view-object interface and not on the grid's editing interface, which
  // isn't set here. The fixture's TearDown resets the pointer.
  krv::reinf::CompanionExtensions::viewObject = &views;
  const AcDbObjectId id = append(new KRV_CBMGrid(KRV_CBMGrid::kGridSM, -1, AcGePoint3d(3, 4, 0)));
  AcArray<AcDbObjectId> ids;
  ids.append(id);
  AcDbIdMapping copies;
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), copies), Acad::eOk);
  AcDbIdPair pair(id, AcDbObjectId::kNull, true);
  ASSERT_TRUE(copies.compute(pair));
  ASSERT_FALSE(pair.value().isNull());
  KRV_CBMGrid* copy = open(pair.value(), AcDb::kForRead);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getPtInsert(), AcGePoint3d(3, 4, 0));
  EXPECT_EQ(copy->getGridType(), KRV_CBMGrid::kGridSM);
  copy->close();
}

namespace {

class GraphicsWatch : public AcDbEntityReactor {
public:
  int told = 0;
  void modifiedGraphics(const AcDbEntity*) override { ++told; }
};

}  // namespace

TEST_F(BMGridTest, AGridToBeRedrawnIsQueuedAndRedrawnButNotOpenedDuringUndo)
{
  const AcDbObjectId id = append(new KRV_CBMGrid(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(), 1));
  GraphicsWatch watch;
  KRV_CBMGrid* grid = open(id, AcDb::kForRead);
  ASSERT_NE(grid, nullptr);
  grid->addReactor(&watch);
  grid->close();
  // The queue is shared by all grids, so it is emptied first and the set compared below can hold
  // only what this test puts in.
  KRV_CBarMark::deleteGridsToBeRedrawn();

  // The grid is closed at this point, so the call can open it itself; the single notification
  // shows that it did. While the undo flag is set, the grid is queued but the count stays at 1.
  KRV_CBarMark::setGridToBeRedrawn(grid);
  EXPECT_EQ(KRV_CBarMark::getGridsToBeRedrawn(), std::set<KRV_CBMGrid*>{grid});
  EXPECT_EQ(watch.told, 1);

  KRV_CBarMark::deleteGridsToBeRedrawn();
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  KRV_CBarMark::setGridToBeRedrawn(grid);
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_EQ(KRV_CBarMark::getGridsToBeRedrawn(), std::set<KRV_CBMGrid*>{grid});
  EXPECT_EQ(watch.told, 1);
  EXPECT_TRUE(asserts.raised().empty());

  grid = open(id, AcDb::kForRead);
  // The reactor is a local object and has to be detached before it goes out of scope.
  grid->removeReactor(&watch);
  grid->close();
}
