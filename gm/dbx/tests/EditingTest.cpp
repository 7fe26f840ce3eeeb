// Editing level marks: grips of the stroke ends and the text, stretching,
// transforms carrying the chain along, erasing from the chain, the listing
// and the multi-edit and attribute operations.
#include "LevelMarkTestSupport.h"

#include "db/dbsymtb.h"

// The tests call the editing methods directly on an opened mark and read back its points, its
// chain or its messages, without drawing anything. The raw symbol block gets no graphics for that
// reason. A mark that was never drawn starts with symbol size 1, which matters wherever a stroke
// end is computed from the size 0.25 of the style.
class EditingTest : public LevelMarkTest {
protected:
  void SetUp() override
  {
    LevelMarkTest::SetUp();
    block(L"KRV_LevelMark_Raw");
    dim = dimStyle(L"LM", 0, 3, 0.25);
    chainId = chain();
  }
  AcDbObjectId dim, chainId;
};

TEST_F(EditingTest, StrokeEndsAreGripsWhileTheReferenceSitsOnTheBasePoint)
{
  const AcGePoint3d base(0, 0, 0);
  const AcDbObjectId id = mark(chainId, base, dim, &base);
  Open<KRV_CHoehenKote> m(id, AcDb::kForWrite);
  m->textBasePoint(AcGePoint3d(2, 3, 0));  // user position from now on
  AcGePoint3dArray grips;
  AcDbIntArray modes, geom;
  ASSERT_EQ(m->getGripPoints(grips, modes, geom), Acad::eOk);
  ASSERT_EQ(grips.length(), 4);  // base, text, two stroke ends (symbol size 1 before a draw)
  AcDbIntArray minusEnd;
  minusEnd.append(2);
  ASSERT_EQ(m->moveGripPointsAt(minusEnd, AcGeVector3d(0, -4, 0)), Acad::eOk);  // sizes from the style now
  // The minus end lies at -3 * 0.25 / 2 = -0.375 and the drag adds -4 in y. With the initial size
  // of 1 it would have been at -1.5.
  EXPECT_TRUE(m->refPoint().isEqualTo(AcGePoint3d(-0.375, -4, 0)));
  // Dragged back onto a stroke end, it snaps onto the base point.
  grips.setLogicalLength(0);
  m->getGripPoints(grips, modes, geom);
  AcDbIntArray refGrip;
  // Away from the base point the reference has a grip of its own, the last in the list. Moving it
  // from (-0.375, -4) by (0.75, 4) puts it at (0.375, 0), the plus end of the stroke, which counts
  // as the base point.
  refGrip.append(grips.length() - 1);
  ASSERT_EQ(m->moveGripPointsAt(refGrip, AcGeVector3d(0.75, 4, 0)), Acad::eOk);
  EXPECT_TRUE(m->refPoint().isEqualTo(base));

  AcGePoint3dArray stretch;
  ASSERT_EQ(m->getStretchPoints(stretch), Acad::eOk);
  EXPECT_EQ(stretch.length(), 2);
  AcDbIntArray text;
  // Grip 1 is the text, which moves from (2, 3) to (3, 3) and stays a user position.
  text.append(1);
  m->moveGripPointsAt(text, AcGeVector3d(1, 0, 0));
  EXPECT_TRUE(m->userTextPosition());
  EXPECT_TRUE(m->textBasePoint().isEqualTo(AcGePoint3d(3, 3, 0)));
}

TEST_F(EditingTest, TransformsKeepTheTextDistanceAndMoveTheChainWithItsControllingMark)
{
  const AcDbObjectId first = mark(chainId, AcGePoint3d(0, 0, 0), dim);
  mark(chainId, AcGePoint3d(0, 5, 0), dim);
  gmtest::InfoDouble info;
  // The selection decides whether the chain follows a transform; at first it holds one of the two
  // marks.
  info.selection.append(first);
  {
    Open<KRV_CHoehenKote> m(first, AcDb::kForWrite);
    m->textBasePoint(AcGePoint3d(0, 1, 0));
    ASSERT_EQ(m->transformBy(AcGeMatrix3d::scaling(3.0, AcGePoint3d::kOrigin)), Acad::eOk);
    // Plain scaling would put the text at (0, 3, 0), 3 units from the symbol; the distance of 1
    // from before has to remain.
    EXPECT_NEAR(m->symbolBasePoint().distanceTo(m->textBasePoint()), 1.0, 1e-12);
  }
  // Not every mark selected: the chain stays.
  {
    Open<KRV_CHoehenKotenKette> c(chainId);
    EXPECT_TRUE(c->referenzPunkt().isEqualTo(AcGePoint3d::kOrigin));
  }
  info.selection.append(markIds(chainId)[1]);
  {
    Open<KRV_CHoehenKote> m(first, AcDb::kForWrite);
    // Only the first mark is transformed, yet the chain moves by 2, because both marks are now
    // selected and this one controls the chain.
    ASSERT_EQ(m->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 2, 0))), Acad::eOk);
  }
  Open<KRV_CHoehenKotenKette> c(chainId);
  EXPECT_TRUE(c->referenzPunkt().isEqualTo(AcGePoint3d(0, 2, 0)));
}

TEST_F(EditingTest, ErasingAMarkTakesItOutOfItsChain)
{
  const AcDbObjectId a = mark(chainId, AcGePoint3d(0, 0, 0), dim);
  const AcDbObjectId b = mark(chainId, AcGePoint3d(0, 5, 0), dim);
  {
    Open<KRV_CHoehenKote> m(b, AcDb::kForWrite);
    ASSERT_EQ(m->erase(), Acad::eOk);
  }
  EXPECT_EQ(markIds(chainId), std::vector<AcDbObjectId>({a}));
  {
    Open<KRV_CHoehenKote> m(b, AcDb::kForWrite, true);
    // The mark has to be opened as an erased object. Bringing it back does not restore its entry
    // in the chain, whose list still holds only the first mark.
    ASSERT_EQ(m->erase(false), Acad::eOk);
  }
  EXPECT_EQ(markIds(chainId), std::vector<AcDbObjectId>({a}));
}

TEST_F(EditingTest, ListingNamesKindDirectionPointsAndStyle)
{
  const AcDbObjectId id = mark(chainId, AcGePoint3d(1, 2, 3), dim);
  {
    Open<KRV_CHoehenKote> m(id, AcDb::kForWrite);
    m->prefixText(L"OK");
    m->direction(KRV_CHoehenKote::kOben);
  }
  // Drops earlier messages so that the text checked below comes from this listing alone.
  plat::messageSink().clear();
  Open<KRV_CHoehenKote> m(id);
  m->list();
  const std::wstring text = plat::messageSink().commandLineText();
  for (const wchar_t* line : {L"Art der Kote:: Roh\n", L"Ausrichtung: Oben\n",
                              L"Referenzpunkt: X = 1.000000, Y = 2.000000, Z = 3.000000\n", L"Prefix: OK\n",
                              L"Assoziativ\n", L"Bema\u00dfungsstil LM\n"})
    EXPECT_NE(text.find(line), std::wstring::npos) << plat::toUtf8(line) << "\n" << plat::toUtf8(text);
  // No suffix was set, so its line is left out altogether and not printed empty.
  EXPECT_EQ(text.find(L"Suffix"), std::wstring::npos);
}

TEST_F(EditingTest, MultiEditNeedsLevelMarksOnUsableLayersAndAttributesNeedTheInterface)
{
  const AcDbObjectId a = mark(chainId, AcGePoint3d(0, 0, 0), dim);
  // The probe belongs to no database and only answers the question; the result depends on the ids
  // passed in. An empty selection is accepted.
  KRV_CHoehenKote probe;
  AcDbObjectIdArray ids;
  EXPECT_EQ(probe.infoEditMultiEnabled(ids), 1);
  ids.append(a);
  EXPECT_EQ(probe.infoEditMultiEnabled(ids), 1);
  {
    Open<AcDbLayerTableRecord> layer(db->layerZero(), AcDb::kForWrite);
    layer->setIsLocked(true);
  }
  EXPECT_EQ(probe.infoEditMultiEnabled(ids), 0);
  {
    Open<AcDbLayerTableRecord> layer(db->layerZero(), AcDb::kForWrite);
    layer->setIsLocked(false);
  }
  // The layer is unlocked again, so the refusal now comes from the chain, which is not a level
  // mark.
  ids.append(chainId);
  EXPECT_EQ(probe.infoEditMultiEnabled(ids), 0);

  Open<KRV_CHoehenKote> m(a, AcDb::kForWrite);

  AcCmColor red;
  red.setColorIndex(1);
  // The current colour changes after the mark was made, so index 1 on the mark can only come from
  // initializeAttributes, which takes it over even though it returns false.
  db->setCecolor(red);
  bool result = false;
  EXPECT_FALSE(m->initializeAttributes(result, false));
  EXPECT_EQ(m->colorIndex(), 1);
}
