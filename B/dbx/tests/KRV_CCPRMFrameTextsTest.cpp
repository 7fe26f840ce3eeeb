// What a detail frame reads from its layings: the layings by index, their
// lengths, the label and its place, and the consistency check.
#include "KRV_CCPRMLaying.h"
#include "KRV_CCPRMTestSupport.h"
#include "KRV_CRcParam.h"
#include "krvb_globals.h"

#include "KRV_CGiWorldDraw.h"

#include "gi/gicontext.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// Answers just the plot question; everything else stays as in the base context, so a label drawn
// with it differs from a screen label by this one answer.
class PlottingContext : public KRV_CGiContext {
public:
  Adesk::Boolean isPlotGeneration() const override { return Adesk::kTrue; }
};

class PlottingDraw : public KRV_CGiWorldDraw {
public:
  // The context is a member, so the pointer handed out lives as long as the draw object and must
  // not be deleted.
  AcGiContext* context() override { return &m_context; }

private:
  PlottingContext m_context;
};

class CPRMFrameTextsTest : public RcBaseDbTest {
protected:
  void SetUp() override
  {
    RcBaseDbTest::SetUp();
    registerCPRMClasses();
  }
  void TearDown() override
  {
    // The switch is global and one test sets it to 0; putting it back here also covers a test that
    // stops early at an ASSERT.
    DebugCheckActive = 1;
    RcBaseDbTest::TearDown();
  }

  // A straight laying of that length along x.
  AcDbObjectId addLaying(double length, AcDbObjectId frame = AcDbObjectId::kNull)
  {
    auto* laying = new KRV_CCPRMLaying(frame, 0, 0.0);
    laying->addVertexAt(0, AcGePoint2d(0, 0));
    laying->addVertexAt(1, AcGePoint2d(length, 0));
    return append(laying);
  }
  // A frame of the detail "D1" holding the ids, closed again.
  AcDbObjectId addFrame(const std::vector<AcDbObjectId>& layings, const wchar_t* detail = L"D1")
  {
    const AcDbObjectId id = append(new KRV_CCPRMFrame(rectangle(0, 0, 20, 10), detail));
    KRV_CCPRMFrame* frame = openForWrite<KRV_CCPRMFrame>(id);
    // The link is made on the frame's side: the layings built above carry a null frame id and are
    // still counted, since the frame reads its own set of ids.
    frame->getAddedCPRMLayingsNc().insert(layings.begin(), layings.end());
    frame->close();
    return id;
  }
  const KRV_CCPRMFrame* frameOf(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    // Closed before the pointer goes out, so that the same frame can be opened for write later, as
    // the check test does with its listed frame.
    obj->close();
    return KRV_CCPRMFrame::cast(obj);
  }
  const KRV_CCPRMFrame* frameWith(std::initializer_list<double> lengths)
  {
    std::vector<AcDbObjectId> ids;
    for (double l : lengths) ids.push_back(addLaying(l));
    return frameOf(addFrame(ids));
  }
};

}  // namespace

TEST_F(CPRMFrameTextsTest, LayingsByIndex)
{
  const AcDbObjectId a = addLaying(1.0), b = addLaying(2.0), point = addPoint();
  const KRV_CCPRMFrame* frame = frameOf(addFrame({a, b, point}));
  std::vector<AcDbObjectId> expected{a, b, point};
  // The index follows the order of the object ids and not the order of insertion, so the expected
  // list has to be sorted the same way.
  std::sort(expected.begin(), expected.end());
  for (size_t n = 0; n < 3; ++n) {
    const KRV_CCPRMLaying* laying = frame->getLayingNr(n);
    // The point keeps its place in the numbering: its index answers null, and the layings after it
    // do not move up.
    if (expected[n] == point) {
      EXPECT_EQ(laying, nullptr);
    } else {
      ASSERT_NE(laying, nullptr);
      EXPECT_EQ(laying->objectId(), expected[n]);
    }
  }
  // With three ids the last index is 2, so 3 is the first one past the end; it answers null just
  // as a far one does.
  EXPECT_EQ(frame->getLayingNr(3), nullptr);
  EXPECT_EQ(frame->getLayingNr(1000), nullptr);
}

TEST_F(CPRMFrameTextsTest, SumAndDemergedLengths)
{
  struct Case {
    const char* what;
    std::vector<double> lengths;
    bool extraId;  // an id that opens as no laying
    double sum;
    const wchar_t* demerged;
  };
  // Lengths are written with two decimals, equal texts are counted and the rest sorted as text:
  // 2.5, 1.25, 1.25 becomes 2*1.25+2.50=5.00, and 10.00 stands before 2.50 because '1' sorts
  // before '2'. The sum adds the rounded values, so twice 1.004 gives 2.00 and not 2.008. A single
  // laying gets no sum, but the last row does, since its second id counts although it adds no
  // length.
  const Case cases[] = {
      {"no layings", {}, false, 0.0, L""},
      {"one laying", {3.0}, false, 3.0, L"3.00"},
      {"equal lengths counted", {2.5, 1.25, 1.25}, false, 5.0, L"2*1.25+2.50=5.00"},
      {"text order", {10.0, 2.5}, false, 12.5, L"10.00+2.50=12.50"},
      {"rounded before adding", {1.004, 1.004}, false, 2.0, L"2*1.00=2.00"},
      {"an id that does not open", {3.0}, true, 3.0, L"3.00=3.00"},
  };
  for (const Case& c : cases) {
    std::vector<AcDbObjectId> ids;
    for (double l : c.lengths) ids.push_back(addLaying(l));
    if (c.extraId) ids.push_back(addPoint());
    const KRV_CCPRMFrame* frame = frameOf(addFrame(ids));
    EXPECT_NEAR(frame->getLengthOfAllLayings(), c.sum, 1e-12) << c.what;
    EXPECT_EQ(frame->getStrLengthsDemerged(), CString(c.demerged)) << c.what;
    // The entry put in beforehand shows that the lengths are appended to what the vector holds;
    // hence the size of one more than the lengths given, with nothing added for the foreign id.
    std::vector<double> every{-1.0};
    frame->getLengthOfEveryLaying(every);
    ASSERT_EQ(every.size(), c.lengths.size() + 1) << c.what;
    // The lengths come in the order of the ids, which the table does not fix, so both sides are
    // sorted. They are the raw lengths: 1.004 must come back unrounded.
    std::vector<double> sorted(every.begin() + 1, every.end()), given = c.lengths;
    std::sort(sorted.begin(), sorted.end());
    std::sort(given.begin(), given.end());
    for (size_t i = 0; i < given.size(); ++i) EXPECT_NEAR(sorted[i], given[i], 1e-12) << c.what;
  }
}

TEST_F(CPRMFrameTextsTest, LabelFollowsTheParameters)
{
  const KRV_CCPRMFrame* empty = frameWith({});
  const KRV_CCPRMFrame* three = frameWith({2.5, 1.25, 1.25});
  // The settings below build on each other, so the order of the steps matters. The frames are
  // fetched once and still give new texts, because the label reads the parameters at each call.
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(db);
  KRV_CGiWorldDraw screen;
  PlottingDraw plot;
  EXPECT_EQ(empty->getText2Draw(&screen), CString(L"D1, 0.00 lfdm"));
  EXPECT_EQ(three->getText2Draw(nullptr), CString(L"D1, 5.00 lfdm"));
  param->setCPRMSumDemerge(1);
  // Without layings the split-up text is empty while the separator and the unit stay, which leaves
  // two spaces in a row.
  EXPECT_EQ(empty->getText2Draw(&screen), CString(L"D1,  lfdm"));
  EXPECT_EQ(three->getText2Draw(&plot), CString(L"D1, 2*1.25+2.50=5.00 lfdm"));
  param->setCPRMShowFrame(0);
  // Hiding the lengths works for plotting alone: the screen keeps them, and so does a null draw
  // further down, which counts as not plotting.
  EXPECT_EQ(three->getText2Draw(&plot), CString(L"D1"));
  EXPECT_EQ(three->getText2Draw(&screen), CString(L"D1, 2*1.25+2.50=5.00 lfdm"));
  param->setText4CPRM(L"m");
  param->setCPRMSumDemerge(0);
  EXPECT_EQ(three->getText2Draw(nullptr), CString(L"D1, 5.00 m"));
}

// A laying whose length has no place in a label is left out of the lengths,
// as one that cannot be opened; a sum beyond reach leaves the detail alone.
TEST_F(CPRMFrameTextsTest, LengthsBeyondReachAreLeftOutOfTheLabel)
{
  const KRV_CCPRMFrame* huge = frameWith({1e308});
  const KRV_CCPRMFrame* mixed = frameWith({1.25, 1e21});
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(db);
  KRV_CGiWorldDraw screen;
  EXPECT_EQ(huge->getText2Draw(&screen), CString(L"D1"));
  // Here the whole sum is judged: 1.25 + 1e21 is beyond reach, so even the good length disappears
  // from the label.
  EXPECT_EQ(mixed->getText2Draw(&screen), CString(L"D1"));
  param->setCPRMSumDemerge(1);
  EXPECT_EQ(huge->getText2Draw(&screen), CString(L"D1,  lfdm"));
  // In the split-up form each length is judged by itself, so 1.25 stays. The sum is written after
  // it because the frame still holds two ids.
  EXPECT_EQ(mixed->getText2Draw(&screen), CString(L"D1, 1.25=1.25 lfdm"));
}

TEST_F(CPRMFrameTextsTest, LabelPlaceIsTheUpperLeftCornerMovedByTheOffset)
{
  const AcDbObjectId id = append(new KRV_CCPRMFrame(rectangle(1, 2, 5, 4), L"D"));
  KRV_CCPRMFrame* frame = openForWrite<KRV_CCPRMFrame>(id);
  FrameRecord r;
  r.vecToBlock = AcGeVector3d(0.5, 0.25, 0.0);
  r.angle = kPi / 2;
  // Offset and angle reach the frame through a record that is written here and read back, which
  // needs the frame open for write.
  plat::MemoryDwgFiler f;
  writeDwg(f, *frame, r);
  ASSERT_EQ(frame->dwgInFields(&f), Acad::eOk);
  AcGePoint3d pos;
  AcGeVector3d dir;
  frame->getPtText2Draw(pos, dir);
  // The rectangle runs from (1,2) to (5,4), so its upper left corner is (1,4); the offset
  // (0.5,0.25) moves it to (1.5,4.25). The direction is the unit vector of the angle, (0,1) for a
  // quarter turn.
  EXPECT_NEAR(pos.x, 1.5, 1e-12);
  EXPECT_NEAR(pos.y, 4.25, 1e-12);
  EXPECT_NEAR(dir.x, 0.0, 1e-12);
  EXPECT_NEAR(dir.y, 1.0, 1e-12);
  frame->close();
}

TEST_F(CPRMFrameTextsTest, CheckReportsMissingLayingsAndUnlistedFrames)
{
  const AcDbObjectId laying = addLaying(1.0);
  const AcDbObjectId point = addPoint();
  // A listed frame with its laying: nothing to report.
  const AcDbObjectId good = addFrame({laying});
  // Without this entry the check would report the frame as unlisted, as it does for the second
  // frame below.
  KRV_CCPRMFrame::addToFrameList(const_cast<KRV_CCPRMFrame*>(frameOf(good)));
  frameOf(good)->check();
  EXPECT_TRUE(raised().empty());

  // An id that is no laying, and a frame missing from the list.
  const KRV_CCPRMFrame* bad = frameOf(addFrame({laying, point}));
  bad->check();
  // The reports are matched by the full text of the asserted condition, so rewording a condition
  // in the check means changing it here too. The good laying in the same set passes; the point
  // alone is reported.
  EXPECT_EQ(raisedCount(L"pCPRMLaying && pCPRMLaying->objectId() == *iter && pCPRMLaying->isErased() == "
                        L"Adesk::kFalse && pCPRMLaying->database() == database()"),
            1);
  EXPECT_EQ(raisedCount(L"bFound || objectId() == AcDbObjectId::kNull || isErased() || isNewObject() || "
                        L"database() == NULL || database() != acdbCurDwg()"),
            1);
  EXPECT_EQ(raised().size(), 2u);

  // A new frame does not answer for its layings yet.
  raised().clear();
  auto* fresh = new KRV_CCPRMFrame(rectangle(0, 0, 1, 1), L"N");
  fresh->getAddedCPRMLayingsNc().insert(point);
  AcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId freshId;
  ASSERT_EQ(model->appendAcDbEntity(freshId, fresh), Acad::eOk);
  model->close();
  // An object stays new until it is closed after being appended. In that state neither the point
  // in its set nor its absence from the frame list is reported.
  ASSERT_TRUE(fresh->isNewObject());
  fresh->check();
  EXPECT_TRUE(raised().empty());
  fresh->close();

  // The angle of a label must stay below a full turn; the switch turns the
  // check off.
  raised().clear();
  KRV_CCPRMFrame* turned = openForWrite<KRV_CCPRMFrame>(good);
  FrameRecord r;
  // The record names the laying again so that the set is still valid after reading and the angle
  // remains the one thing to report.
  r.layings = {laying};
  // The upper bound is exclusive, so exactly one full turn is the smallest angle that is refused.
  r.angle = 2 * kPi;
  plat::MemoryDwgFiler f;
  writeDwg(f, *turned, r);
  ASSERT_EQ(turned->dwgInFields(&f), Acad::eOk);
  turned->check();
  EXPECT_EQ(raisedCount(L"m_Angle4Block >= 0. && m_Angle4Block < M_2PI"), 1);
  EXPECT_EQ(raised().size(), 1u);
  raised().clear();
  DebugCheckActive = 0;
  turned->check();
  EXPECT_TRUE(raised().empty());
  turned->close();
}
