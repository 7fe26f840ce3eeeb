// A mesh field of the bar-extract view read from DWG becomes a barmark with
// one or two bending-shape views.
#include "KRV_CAcMeshFieldDrawTestSupport.h"
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CMeshStyle.h"
#include "KRV_CPM.h"

#include "db/dbsymtb.h"
#include "io/drawingfile.h"

#include "KRV_CGiWorldDraw.h"

namespace {

using Access = KRV_CAcMeshFieldDrawTestAccess;

// Fixture whose record() writes a field into memory and whose readIntoDrawing() reads it into a
// field of the model space. Reading is what triggers the conversion, so the tests then look for
// barmarks with barMarks() instead of calling a converter.
class MeshFieldConvertTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    // The classes register themselves first and the hierarchy is built afterwards. Both come
    // before the mesh styles are created in the drawing, since those are objects of a class
    // registered here.
    KRV_CAcMeshField::rxInit();
    KRV_CMeshStyle::rxInit();
    acrxBuildClassHierarchy();
    init_MeshStyle(db);
    AcDbLayerTableRecord* layer = new AcDbLayerTableRecord;
    layer->setName(L"MESHES");
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    // Adding the record hands it over to the drawing and fills layerId. It is closed afterwards,
    // not deleted.
    ASSERT_EQ(table->add(layerId, layer), Acad::eOk);
    layer->close();
    table->close();
  }
  // The record of a field of the bar-extract view on layer MESHES: an L-shaped outline, a
  // placed mesh P7 (3 long, 2 wide) with its label turned by 0.25, scale
  // correction 2, the extract record given.
  std::unique_ptr<plat::MemoryDwgFiler> record(const KRV_CExtractAdds& extract)
  {
    // The source field never enters a drawing. It only serves to produce the bytes, so it cannot
    // turn up among the barmarks counted later.
    KRV_CAcMeshField written;
    written.setLayer(layerId);
    Access::meshView(written) = 4;
    Access::nm(written) = 2.0;
    Access::ptInsert(written).set(5, 6, 0);
    Access::bsdbr(written) = 0.02;
    Access::mesh(written).m_Type = L"Q188A-B";
    Access::mesh(written).m_Material = L"B500A";
    // A new field already has two vertices, which are moved; the third has to be added.
    written.setPointAt(0, AcGePoint2d(1, 1));
    written.setPointAt(1, AcGePoint2d(4, 1));
    written.addVertexAt(2, AcGePoint2d(4, 3));
    Access::setRows(written, {{{L"P7", 3.0, 2.0}}});
    KRV_CMeshPlaced& placed = *Access::rows(written)[0].getMeshPlacedArray()[0];
    placed.getPlDataIdNc().setLocationAngle(0.25);
    placed.getPlDataIdNc().setMBView(KRV_CNBEnums::MBView(1));
    // The field gets the caller's own record, with the const cast away for the setter. It is taken
    // back after writing, so the local field does not hold it when it is destroyed.
    written.setExtractAdds(const_cast<KRV_CExtractAdds*>(&extract));
    written.setMeshStyle(get_MeshStyleObj(L"STANDARD", db, nullptr));
    auto dwg = std::make_unique<plat::MemoryDwgFiler>(AcDb::kFileFiler, db);
    EXPECT_EQ(written.dwgOutFields(dwg.get()), Acad::eOk);
    written.setExtractAdds(nullptr);
    // The filer stands behind the last value written. Without the rewind the reader would not
    // start at the first one.
    dwg->rewind();
    return dwg;
  }

  // A field in model space reads the record.
  AcDbObjectId readIntoDrawing(plat::MemoryDwgFiler& dwg)
  {
    // The field must be in the model space before it reads, because a field outside a drawing
    // stays a field. A successful read leaves it erased, with the barmark in its place.
    fieldId = appendEntity(db, new KRV_CAcMeshField);
    KRV_CAcMeshField* open = openObj<KRV_CAcMeshField>(fieldId);
    EXPECT_EQ(open->dwgInFields(&dwg), Acad::eOk);
    EXPECT_TRUE(open->isErased());
    open->close();
    return fieldId;
  }

  // The barmarks of the model space of `in` (the test's drawing when null).
  std::vector<AcDbObjectId> barMarks(AcDbDatabase* in = nullptr)
  {
    std::vector<AcDbObjectId> found;
    // The default iterator passes over erased entities, so converted fields do not appear here.
    AcDbBlockTableRecord* space = openObj<AcDbBlockTableRecord>((in ? in : db)->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      // An entity that cannot be opened is skipped; the loop still steps on, because the step sits
      // in the loop header.
      if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      if (entity->isKindOf(KRV_CBarMark::desc())) found.push_back(entity->objectId());
      entity->close();
    }
    // The iterator belongs to the caller, unlike the entities, which are just closed.
    delete it;
    space->close();
    return found;
  }

  // Compares the view with the L-shaped outline that record() writes, moved by the shift. A wrong
  // vertex count ends this helper but not the calling test.
  static void expectOutline(const KRV_CRcBMView& view, const AcGeVector2d& shift)
  {
    const AcGePoint2d expected[] = {AcGePoint2d(1, 1) + shift, AcGePoint2d(4, 1) + shift, AcGePoint2d(4, 3) + shift};
    ASSERT_EQ(view.numVerts(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
      AcGePoint2d p;
      view.getPointAt(i, p);
      EXPECT_LT(p.distanceTo(expected[i]), 1e-12) << i;
    }
  }

  AcDbObjectId layerId;
  AcDbObjectId fieldId;
};

}  // namespace

TEST_F(MeshFieldConvertTest, AnExtractOfLongBarsBecomesABarmarkWithOneView)
{
  KRV_CExtractAdds extract;
  // For long bars the barmark takes the width of the 3 by 2 mesh as its length, hence 2.0 below.
  // With 0, as in the next test, it takes the 3.0.
  extract.m_IsLong = 1;
  const std::unique_ptr<plat::MemoryDwgFiler> dwg = record(extract);
  readIntoDrawing(*dwg);

  const std::vector<AcDbObjectId> marks = barMarks();
  ASSERT_EQ(marks.size(), 1u);
  KRV_CBarMark* mark = openObj<KRV_CBarMark>(marks[0], AcDb::kForRead);
  EXPECT_EQ(mark->getLabel(), CString(L"P7"));
  // The record was written with type Q188A-B; the part from the dash on does not reach the
  // barmark.
  EXPECT_EQ(mark->getSMType(), CString(L"Q188A"));
  EXPECT_EQ(mark->getSMLong(), 1);
  EXPECT_EQ(mark->getSMLength(), 2.0);  // the real width
  EXPECT_EQ(mark->getMaterial(), CString(L"B500A"));
  EXPECT_EQ(mark->layerId(), layerId);
  EXPECT_TRUE(krv_getPM()->contains(static_cast<KRV_CMeshBarBase*>(mark)));
  ASSERT_EQ(mark->getNrOfViews(), 1);
  const KRV_CRcBMView* view = mark->getViewNr(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getViewType(), KRV_CViewObject::kOrig_BM);
  expectOutline(*view, AcGeVector2d(0, 0));
  // The view is inserted at the first vertex of the outline, not at the insertion point (5, 6, 0)
  // of the field.
  EXPECT_EQ(view->getPtInsert(), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(view->getAngle(), 0.25);
  EXPECT_EQ(view->getNmCorrect(), 2.0);
  EXPECT_EQ(view->layerId(), layerId);
  EXPECT_EQ(view->getRcStyleId(), get_MeshStyleObj(L"STANDARD", db, nullptr));
  // The label keeps its place: from the view's point (1, 1, 0) to the field's insertion point (5,
  // 6, 0) the vector is (4, 5, 0).
  EXPECT_EQ(view->getBMViewDataId(AcDbObjectId::kNull).getVecToBlock(), AcGeVector3d(4, 5, 0));
  EXPECT_EQ(view->getSMMBView(), 1);
  mark->close();
}

TEST_F(MeshFieldConvertTest, AnExtractShownInTheFormworkGetsASecondShiftedView)
{
  KRV_CExtractAdds extract;
  extract.m_IsLong = 0;
  extract.m_ShowExtrFW = 1;
  // The translation is multiplied by the scale correction 2 of the record, which gives a shift of
  // (1, -2).
  extract.m_TransVector.set(0.5, -1.0, 0);
  const std::unique_ptr<plat::MemoryDwgFiler> dwg = record(extract);
  readIntoDrawing(*dwg);

  const std::vector<AcDbObjectId> marks = barMarks();
  ASSERT_EQ(marks.size(), 1u);
  KRV_CBarMark* mark = openObj<KRV_CBarMark>(marks[0], AcDb::kForRead);
  EXPECT_EQ(mark->getSMLength(), 3.0);  // the real length
  ASSERT_EQ(mark->getNrOfViews(), 2);
  const KRV_CRcBMView* formwork = mark->getViewNr(1);
  ASSERT_NE(formwork, nullptr);
  EXPECT_EQ(formwork->getViewType(), KRV_CViewObject::kFormwork_BM);
  // Shifted by the scale correction times the translation.
  expectOutline(*formwork, AcGeVector2d(1.0, -2.0));
  // The first vertex (1, 1) moved by (1, -2).
  EXPECT_EQ(formwork->getPtInsert(), AcGePoint3d(2, -1, 0));
  EXPECT_EQ(formwork->getAngle(), 0.25);
  EXPECT_EQ(formwork->getNmCorrect(), 2.0);
  EXPECT_EQ(formwork->layerId(), layerId);
  // No label vector or label kind of its own.
  EXPECT_EQ(formwork->getBMViewDataId(AcDbObjectId::kNull).getVecToBlock(), AcGeVector3d(0, 0, 0));
  EXPECT_NE(formwork->getSMMBView(), 1);
  mark->close();
}

TEST_F(MeshFieldConvertTest, ABarmarkOfAnotherDrawingStaysOutOfThePositionManager)
{
  KRV_CExtractAdds extract;
  const std::unique_ptr<plat::MemoryDwgFiler> dwg = record(extract);
  // This drawing is not made the working one. The barmark is still created in it, but its label P7
  // gains no entry in the position manager.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  auto* field = new KRV_CAcMeshField;
  const AcDbObjectId id = appendEntity(other, field);
  KRV_CAcMeshField* open = openObj<KRV_CAcMeshField>(id);
  ASSERT_EQ(open->dwgInFields(dwg.get()), Acad::eOk);
  EXPECT_TRUE(open->isErased());
  open->close();
  EXPECT_TRUE(barMarks().empty());
  EXPECT_EQ(barMarks(other).size(), 1u);
  EXPECT_EQ(krv_getPM()->positions().count(L"P7"), 0u);
  destroyDatabase(other);
}

TEST_F(MeshFieldConvertTest, AFieldWithoutAPlacedMeshOrOutsideADrawingStaysAField)
{
  KRV_CExtractAdds extract;
  std::unique_ptr<plat::MemoryDwgFiler> dwg = record(extract);
  // Without a database the read succeeds and the field keeps its data, yet it is neither erased
  // nor convertible.
  KRV_CAcMeshField loose;
  EXPECT_EQ(loose.dwgInFields(dwg.get()), Acad::eOk);
  EXPECT_FALSE(loose.isErased());
  EXPECT_FALSE(loose.convertibleToSteelbar());

  KRV_CAcMeshField empty;
  Access::meshView(empty) = 4;
  Access::setExtract(empty, new KRV_CExtractAdds);
  // The view kind and the extract record are set, but there is no placed mesh from which a barmark
  // could take its label and size.
  Access::rows(empty).clear();
  EXPECT_FALSE(empty.convertibleToSteelbar());
  EXPECT_TRUE(barMarks().empty());
}

TEST_F(MeshFieldConvertTest, ReadingADrawingConvertsItsFields)
{
  auto* field = new KRV_CAcMeshField;
  Access::meshView(*field) = 4;
  Access::mesh(*field).m_Type = L"Q188A";
  Access::setRows(*field, {{{L"P3", 3.0, 2.0}}});
  auto* extract = new KRV_CExtractAdds;
  extract->m_ShowExtrFW = 1;
  Access::setExtract(*field, extract);
  const AcDbObjectId id = appendEntity(db, field);
  // Ids do not carry over to another database, but handles are stored in the drawing, so the
  // handle finds the same field after reading.
  const AcDbHandle handle = id.handle();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);

  // Created without default contents, since the reader fills it. It is made the working drawing
  // before the read, so the conversion runs with it current.
  AcDbDatabase* read = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(read);
  ASSERT_EQ(plat::readBinaryDrawing(read, bytes, L"extract.bin"), Acad::eOk);
  AcDbObjectId readId;
  ASSERT_EQ(read->getAcDbObjectId(readId, false, handle), Acad::eOk);
  AcDbObject* readField = nullptr;
  // The last argument allows erased objects to be opened; the conversion has erased this one.
  EXPECT_EQ(acdbOpenAcDbObject(readField, readId, AcDb::kForRead, true), Acad::eOk);
  if (readField) {
    EXPECT_TRUE(readField->isErased());
    readField->close();
  }
  const std::vector<AcDbObjectId> marks = barMarks(read);
  ASSERT_EQ(marks.size(), 1u);
  KRV_CBarMark* mark = openObj<KRV_CBarMark>(marks[0], AcDb::kForRead);
  EXPECT_EQ(mark->getLabel(), CString(L"P3"));
  EXPECT_EQ(mark->getNrOfViews(), 2);
  EXPECT_TRUE(krv_getPM()->contains(static_cast<KRV_CMeshBarBase*>(mark)));
  mark->close();
  // The test's own drawing becomes current again before the other is destroyed, so the host is not
  // left pointing at a deleted database.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(read);
}

TEST_F(MeshFieldConvertTest, WithLabelsPerViewportTheCurrentViewportsLabelCounts)
{
  struct Bridge : KRV_CGiViewportDraw2ARX {
    AcDbObjectId current;
    AcDbObjectId currentViewportId() override { return current; }
  } bridge;
  const AcDbObjectId viewport = get_MeshStyleObj(L"STANDARD", db, nullptr);  // any id names the viewport
  bridge.current = viewport;
  KRV_CGiViewportDraw::setProtExt(&bridge);
  struct Case {
    int perViewport;
    double angle;
    int mbView;
  };
  // With the switch off, the shared label (0.25, kind 1) should count; with it on, the current
  // viewport's own (0.75, kind 2).
  for (const Case& c : {Case{0, 0.25, 1}, Case{1, 0.75, 2}}) {
    krv::reinf::textBlocksPerViewportSwitch() = [&c]() { return c.perViewport; };
    auto* field = new KRV_CAcMeshField;
    Access::meshView(*field) = 4;
    Access::ptInsert(*field).set(2, 3, 0);
    Access::setRows(*field, {{{L"P9", 3.0, 2.0}}});
    Access::setExtract(*field, new KRV_CExtractAdds);
    KRV_CMeshPlaced& placed = *Access::rows(*field)[0].getMeshPlacedArray()[0];
    placed.getPlDataIdNc().setLocationAngle(0.25);
    placed.getPlDataIdNc().setMBView(KRV_CNBEnums::MBView(1));
    // Gives the record for the current viewport, const by its signature. It is changed only with
    // the switch on, so the shared record keeps 0.25 and 1 and the two can be told apart.
    KRV_CMeshRwPlData& own = const_cast<KRV_CMeshRwPlData&>(placed.getPlData(nullptr));
    if (c.perViewport) {
      own.setLocationAngle(0.75);
      own.setMBView(KRV_CNBEnums::MBView(2));
    }
    const AcDbObjectId id = appendEntity(db, field);
    KRV_CAcMeshField* open = openObj<KRV_CAcMeshField>(id);
    // Called directly, without a round trip through a filer, so the viewport label set above is
    // what the conversion finds.
    open->convertToSteelbar();
    EXPECT_TRUE(open->isErased());
    open->close();
  }
  krv::reinf::textBlocksPerViewportSwitch() = nullptr;
  KRV_CGiViewportDraw::setProtExt(nullptr);
  const std::vector<AcDbObjectId> marks = barMarks();
  ASSERT_EQ(marks.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(marks[i], AcDb::kForRead);
    const KRV_CRcBMView* view = mark->getViewNr(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getAngle(), i == 0 ? 0.25 : 0.75) << i;
    EXPECT_EQ(view->getSMMBView(), i == 0 ? 1 : 2) << i;
    // The label vector is stored under the id whose label was used. The outline was not set in
    // this test, so the vector is simply the insertion point (2, 3, 0).
    const AcDbObjectId key = i == 0 ? AcDbObjectId::kNull : viewport;
    EXPECT_EQ(view->getBMViewDataId(key).getVecToBlock(), AcGeVector3d(2, 3, 0)) << i;
    mark->close();
  }
}
