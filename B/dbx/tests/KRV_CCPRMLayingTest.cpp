// Detail-frame layings: construction, their DWG and DXF records, the
// editing calls with and without the companion application's interface,
// the consistency check and the frames collected for a redraw.
#include "KRV_CCPRMLaying.h"

#include "KRV_CCPRMFrame.h"
#include "KRV_CCPRMTestSupport.h"
#include "RcParamTestSupport.h"
#include "DIZAZAVU_ZAR.h"
#include "krvb_companion.h"
#include "krvb_globals.h"

#include "ap/messagesink.h"
#include "db/dbassocpersubent.h"
#include "db/dbidmap.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/gemat3d.h"
#include "io/drawingfile.h"
#include "rx/acutmem.h"
#include "rx/rxdlinkr.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// This is -FLT_MAX as a double. The laying's check demands exactly this value in the length of the
// group line style.
constexpr double kUnset = -3.4028234663852886e38;

// The stored length is passed separately because records up to version 701 do not carry it.
// Doubles are compared exactly, since a record must return them unchanged. The text correction is
// in no record and has to keep its default of 1.
void expectRecord(const KRV_CCPRMLaying& laying, const LayingRecord& r, double lengthOnly)
{
  EXPECT_EQ(laying.getFrameId(), r.frame);
  EXPECT_EQ(laying.getStyleText().m_Height, r.textHeight);
  EXPECT_EQ(laying.getDisplayLength(), r.display);
  EXPECT_EQ(laying.getDist2Groupline(), r.dist);
  EXPECT_EQ(laying.getLayingWidth(), r.width);
  EXPECT_EQ(laying.getStyleGroupline().m_Color, r.lineColor);
  EXPECT_EQ(laying.getStyleGroupline().m_Length, kUnset);
  EXPECT_EQ(laying.getVecToBlock(), r.vecToBlock);
  EXPECT_EQ(laying.getAngle4Block(), r.angle);
  EXPECT_EQ(laying.getLengthOnly(), lengthOnly);
  EXPECT_EQ(laying.getVpTextCorrection(), 1.0);
}

// A companion application that records what reaches it.
class RecordingLayingExt : public KRV_CCPRMLaying2ARX {
public:
  // Names of the calls in the order of arrival, so a test can compare order and number at once.
  std::vector<std::string> calls;
  AcArray<int> movedIndices;
  // When set, a call throws instead of being noted, which leaves no entry in the list.
  bool throwing = false;

  Acad::ErrorStatus decomposeForSave(KRV_CCPRMLaying*, AcDb::AcDbDwgVersion, AcDbObject*&, AcDbObjectId&,
                                     Adesk::Boolean&) override
  {
    return note("decompose", Acad::eOk);
  }
  Acad::ErrorStatus erase(KRV_CCPRMLaying*, Adesk::Boolean) override { return note("erase", Acad::eOk); }
  Acad::ErrorStatus explode(const KRV_CCPRMLaying*, AcDbVoidPtrArray&) override { return note("explode", Acad::eOk); }
  Acad::ErrorStatus transformBy(KRV_CCPRMLaying*, const AcGeMatrix3d&) override { return note("transform", Acad::eOk); }
  Acad::ErrorStatus getGripPoints(const KRV_CCPRMLaying*, AcDbGripDataPtrArray& grips, double, int,
                                  const AcGeVector3d&, int) override
  {
    auto* grip = new AcDbGripData();
    // The point is no vertex of the test laying, so a caller that gets (3,4,0) must have it from
    // this grip.
    grip->setGripPoint(AcGePoint3d(3, 4, 0));
    grips.append(grip);
    return note("grips", Acad::eOk);
  }
  Acad::ErrorStatus moveGripPointsAt(KRV_CCPRMLaying*, const AcArray<int>& indices, const AcGeVector3d&,
                                     int) override
  {
    movedIndices = indices;
    return note("move", Acad::eOk);
  }
  // Answers with an error, unlike the other calls, so that an answer passed on can be told from
  // the plain eOk given without an interface.
  Acad::ErrorStatus audit(KRV_CCPRMLaying*, AcDbAuditInfo*) override { return note("audit", Acad::eInvalidInput); }

private:
  Acad::ErrorStatus note(const char* call, Acad::ErrorStatus answer)
  {
    if (throwing) throw std::runtime_error(call);
    calls.push_back(call);
    return answer;
  }
};

class CPRMLayingTest : public RcBaseDbTest {
protected:
  void SetUp() override
  {
    RcBaseDbTest::SetUp();
    registerCPRMClasses();
    // Saved without proxy graphics: drawing a laying asks for the module's
    // parameters, whose classes these tests have not registered.
    db->setSaveproxygraphics(0);
    // The sink collects the text that one test searches for error messages, so it has to start
    // empty.
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // The interface set by a test is a local of its body and no longer exists here. The pointer
    // has to go before the base class takes down the drawing, whose layings could still call
    // through it.
    KRV_CCPRMLaying::setProtExt(nullptr);
    krv::reinf::CompanionExtensions::viewObject = nullptr;
    DebugCheckActive = 1;
    RcBaseDbTest::TearDown();
  }

  // A straight laying from (0,0) to (10,0).
  static KRV_CCPRMLaying* newLaying(const AcDbObjectId& frame = AcDbObjectId::kNull, int temporary = 0)
  {
    // The angle of 0.25 differs from both the default 0 and the angle in the test records, so a
    // value that was read can be told from one left over. Until it is appended, the laying belongs
    // to the caller.
    auto* laying = new KRV_CCPRMLaying(frame, temporary, 0.25);
    laying->addVertexAt(0, AcGePoint2d(0, 0));
    laying->addVertexAt(1, AcGePoint2d(10, 0));
    return laying;
  }
  AcDbObjectId addFrame(const std::vector<AcDbObjectId>& layings = {})
  {
    AcDbPolyline outline;
    outline.addVertexAt(0, AcGePoint2d(-1, -1));
    outline.addVertexAt(1, AcGePoint2d(11, -1));
    outline.addVertexAt(2, AcGePoint2d(11, 5));
    const AcDbObjectId id = append(new KRV_CCPRMFrame(outline, L"D1"));
    auto* frame = openForWrite<KRV_CCPRMFrame>(id);
    // Fills the frame's side of the link alone. A laying learns its frame through the constructor
    // or through its record, and the tests use the two sides independently.
    frame->getAddedCPRMLayingsNc().insert(layings.begin(), layings.end());
    frame->close();
    return id;
  }
  KRV_CCPRMLaying* openLaying(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForWrite)
  {
    AcDbObject* obj = nullptr;
    // The last argument admits erased layings too. Whoever calls this has to close the laying, or
    // a later open of the same id for write is refused.
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, mode, true), Acad::eOk);
    return KRV_CCPRMLaying::cast(obj);
  }
};

}  // namespace

TEST_F(CPRMLayingTest, ConstructionSetsTheDefaults)
{
  // The constructor takes the id as given; that it leads to a point and not to a frame makes no
  // difference here.
  const AcDbObjectId frame = addPoint();
  KRV_CCPRMLaying laying(frame, 1, 0.5);
  EXPECT_EQ(laying.getFrameId(), frame);
  EXPECT_EQ(laying.getOnlyTemporary(), 1);
  EXPECT_EQ(laying.getAngle4Block(), 0.5);
  EXPECT_EQ(laying.getDisplayLength(), 1);
  EXPECT_EQ(laying.getDist2Groupline(), 0.0);
  EXPECT_EQ(laying.getLayingWidth(), 0.0);
  EXPECT_EQ(laying.getVecToBlock(), AcGeVector3d(0, 0, 0));
  EXPECT_EQ(laying.getLengthOnly(), 0.0);
  EXPECT_EQ(laying.getVpTextCorrection(), 1.0);
  EXPECT_EQ(laying.isInABlock(), 0);
  EXPECT_EQ(laying.getStyleText().m_Color, 2);
  EXPECT_EQ(laying.getStyleText().m_Height, 3.5);
  EXPECT_EQ(laying.getStyleGroupline().m_Linetype, KRV_CStyleLine::defaultLinetype());
  EXPECT_EQ(laying.getStyleGroupline().m_Color, 2);
  EXPECT_EQ(laying.getStyleGroupline().m_Length, kUnset);
  EXPECT_EQ(laying.getStyleGroupline().m_LineWeight, -3);

  // The default constructor makes the laying that a record is then read into: no frame, not
  // temporary, angle 0.
  KRV_CCPRMLaying read;
  EXPECT_TRUE(read.getFrameId().isNull());
  EXPECT_EQ(read.getOnlyTemporary(), 0);
  EXPECT_EQ(read.getAngle4Block(), 0.0);

  laying.setLengthOnly(-2.5);
  // The setter stores the magnitude, so the stored length cannot become negative this way.
  EXPECT_EQ(laying.getLengthOnly(), 2.5);
  EXPECT_TRUE(laying.isPlanar());
}

TEST_F(CPRMLayingTest, DwgRecordRoundTrip)
{
  LayingRecord r;
  // A real frame is needed, as the id goes through the filer as a soft pointer and is compared
  // after reading.
  r.frame = addFrame();
  const AcDbObjectId id = append(newLaying());
  KRV_CCPRMLaying* laying = openLaying(id);
  plat::MemoryDwgFiler in;
  writeDwg(in, *laying, r);
  ASSERT_EQ(laying->dwgInFields(&in), Acad::eOk);
  expectRecord(*laying, r, r.lengthOnly);

  plat::MemoryDwgFiler out;
  ASSERT_EQ(laying->dwgOutFields(&out), Acad::eOk);
  // As many bytes are written as were read, so a field missing on one side would show. Fields that
  // changed places would not, which is why they are read one by one below.
  EXPECT_EQ(out.tell(), in.tell());
  // Field by field, after the polyline's part.
  plat::MemoryDwgFiler polylinePart;
  // The qualified call writes the base class part by itself; its size tells where the laying's own
  // fields start.
  laying->AcDbPolyline::dwgOutFields(&polylinePart);
  out.seek(polylinePart.tell(), AcDb::kSeekFromStart);
  Adesk::Int32 version = 0, marker = 0;
  AcDbSoftPointerId frame;
  // The order of these reads is the file format: version, frame, text style, display, distance,
  // width, line style, offset, angle, stored length, chunk, marker. Changing it in the class would
  // make existing drawings unreadable.
  out.readInt32(&version);
  out.readSoftPointerId(&frame);
  KRV_CStyleText text;
  CString missing;
  int repeats = 0;
  // A style is read with the version of the record around it, here the 1200 that was just read.
  text.dwgInFields(&out, 1200, nullptr, CString(), missing, repeats);
  // Starts at 1 because the record holds 0, so the comparison below shows that the value was
  // really read.
  Adesk::Boolean display = 1;
  double dist = 0, width = 0, angle = 0, lengthOnly = 0;
  out.readBoolean(&display);
  out.readDouble(&dist);
  out.readDouble(&width);
  KRV_CStyleLine line;
  line.dwgInFields(&out, 1200, nullptr, CString(), missing, repeats);
  AcGeVector3d vec;
  out.readVector3d(&vec);
  out.readDouble(&angle);
  out.readDouble(&lengthOnly);
  ads_binary chunk{0, nullptr};
  ASSERT_EQ(out.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(chunk.clen, 1);
  // The filer allocates the buffer of a chunk, and the caller has to free it with acdbFree.
  acdbFree(chunk.buf);
  // The marker closes the record. It comes out right only if the fields before it were read with
  // their proper sizes.
  ASSERT_EQ(out.readInt32(&marker), Acad::eOk);
  EXPECT_EQ(version, 1200);
  EXPECT_EQ(AcDbObjectId(frame), r.frame);
  EXPECT_EQ(text.m_Height, 2.5);
  EXPECT_EQ(display, 0);
  EXPECT_EQ(dist, 1.375);
  EXPECT_EQ(width, 0.3);
  EXPECT_EQ(line.m_Color, 5);
  EXPECT_EQ(vec, r.vecToBlock);
  EXPECT_EQ(angle, 1.5);
  EXPECT_EQ(lengthOnly, 4.25);
  EXPECT_EQ(marker, 48664173);

  // Into a laying made for reading: the run-time members keep their defaults.
  out.rewind();
  // Reads what the laying itself wrote, so writer and reader are tested against each other and not
  // just against the helper's record.
  const AcDbObjectId copyId = append(new KRV_CCPRMLaying());
  KRV_CCPRMLaying* copy = openLaying(copyId);
  ASSERT_EQ(copy->dwgInFields(&out), Acad::eOk);
  expectRecord(*copy, r, r.lengthOnly);
  EXPECT_EQ(copy->getOnlyTemporary(), 0);
  copy->close();
  laying->close();
  EXPECT_TRUE(raised().empty());
}

TEST_F(CPRMLayingTest, DxfRecordRoundTrip)
{
  LayingRecord r;
  r.frame = addFrame();
  // The DWG test runs with display 0; the other value is used here, so both pass through a record.
  r.display = 1;
  const AcDbObjectId id = append(newLaying());
  KRV_CCPRMLaying* laying = openLaying(id);
  plat::MemoryDxfFiler in;
  writeDxf(in, *laying, r, L"KRV_CCPRMLaying");
  ASSERT_EQ(laying->dxfInFields(&in), Acad::eOk);
  expectRecord(*laying, r, r.lengthOnly);

  plat::MemoryDxfFiler out;
  ASSERT_EQ(laying->dxfOutFields(&out), Acad::eOk);
  plat::MemoryDxfFiler polylinePart;
  laying->AcDbPolyline::dxfOutFields(&polylinePart);
  // The polyline writes its groups first, so dropping as many items as it writes alone leaves the
  // laying's own.
  const std::vector<plat::DxfItem> items(out.items().begin() + static_cast<long>(polylinePart.items().size()),
                                         out.items().end());
  // In order: class name, version and frame (100, 90, 330), five groups of the text style, display
  // (290), distance and width, four groups of the line style, offset (210), angle and stored
  // length, chunk (310), marker (90). Code 40 comes up repeatedly, so a reader can tell those
  // values apart by their position alone.
  const std::vector<int> codes{100, 90, 330, 1, 40, 70, 40, 70, 290, 40, 40, 1, 70, 40, 70, 210, 40, 40, 310, 90};
  // The sizes have to agree before the loop uses one index for both lists.
  ASSERT_EQ(items.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(items[i].code, codes[i]) << i;
  EXPECT_EQ(items[0].value.string, L"KRV_CCPRMLaying");
  EXPECT_EQ(items[1].value.integer, 1200);
  EXPECT_EQ(items[2].value.id, r.frame);
  EXPECT_EQ(items[8].value.integer, 1);
  EXPECT_EQ(items[18].value.binary.size(), 1u);
  EXPECT_EQ(items[19].value.integer, 48664173);

  out.rewindFiler();
  const AcDbObjectId copyId = append(new KRV_CCPRMLaying());
  KRV_CCPRMLaying* copy = openLaying(copyId);
  ASSERT_EQ(copy->dxfInFields(&out), Acad::eOk);
  expectRecord(*copy, r, r.lengthOnly);
  // The vertices come from the polyline's groups; the copy was made without any.
  EXPECT_EQ(copy->numVerts(), 2u);
  copy->close();
  laying->close();
}

TEST_F(CPRMLayingTest, RecordVersions)
{
  const AcDbObjectId id = append(newLaying());
  KRV_CCPRMLaying* laying = openLaying(id);
  LayingRecord r;
  // Up to 701 the stored length is missing; chunk and marker still follow.
  for (const Adesk::Int32 version : {701, 702}) {
    r.version = version;
    // Reset before each read: 0.0 after version 701 then means that nothing was read, and the
    // record's value after 702 can't be left over from the round before.
    laying->setLengthOnly(0.0);
    plat::MemoryDwgFiler dwg;
    writeDwg(dwg, *laying, r);
    ASSERT_EQ(laying->dwgInFields(&dwg), Acad::eOk) << version;
    const Adesk::Int64 readTo = dwg.tell();
    dwg.seek(0, AcDb::kSeekFromEnd);
    // Reading has to end exactly at the end of the data. If the reader expected a stored length in
    // a 701 record, it would take the bytes of the chunk for it and lose its place.
    EXPECT_EQ(readTo, dwg.tell()) << version;
    expectRecord(*laying, r, version == 701 ? 0.0 : r.lengthOnly);

    laying->setLengthOnly(0.0);
    plat::MemoryDxfFiler dxf;
    writeDxf(dxf, *laying, r, L"KRV_CCPRMLaying");
    ASSERT_EQ(laying->dxfInFields(&dxf), Acad::eOk) << version;
    EXPECT_TRUE(dxf.atEOF()) << version;
    expectRecord(*laying, r, version == 701 ? 0.0 : r.lengthOnly);
  }

  // Newer records and DXF without the marker leave the laying as it was.
  LayingRecord other;
  // One above 1200, the version that the class writes, and so the smallest that has to be refused.
  other.version = 1201;
  // Differs from the distance already in the laying, so the comparison after the three refused
  // reads shows whether one of them stored it.
  other.dist = 9.0;
  plat::MemoryDwgFiler dwg;
  writeDwg(dwg, *laying, other);
  EXPECT_EQ(laying->dwgInFields(&dwg), Acad::eMakeMeProxy);
  plat::MemoryDxfFiler dxf;
  writeDxf(dxf, *laying, other, L"KRV_CCPRMLaying");
  EXPECT_EQ(laying->dxfInFields(&dxf), Acad::eMakeMeProxy);
  other.version = 1200;
  plat::MemoryDxfFiler unmarked;
  // The record is complete but carries the subclass name of the frame, so the laying does not find
  // its own marker and answers with an error instead of asking for a proxy.
  writeDxf(unmarked, *laying, other, L"KRV_CCPRMFrame");
  EXPECT_EQ(laying->dxfInFields(&unmarked), Acad::eBadDxfSequence);
  EXPECT_EQ(laying->getDist2Groupline(), r.dist);
  laying->close();

  // Old DXF formats get only the object's own groups.
  KRV_CCPRMLaying loose;
  plat::MemoryDxfFiler old;
  old.setDwgVersion(AcDb::kDHL_1012, AcDb::kMReleaseCurrent);
  ASSERT_EQ(loose.dxfOutFields(&old), Acad::eOk);
  plat::MemoryDxfFiler host;
  host.setDwgVersion(AcDb::kDHL_1012, AcDb::kMReleaseCurrent);
  // Writing the AcDbObject groups alone gives the number to compare with. The missing code 100
  // confirms that no subclass part was started.
  loose.AcDbObject::dxfOutFields(&host);
  EXPECT_EQ(old.items().size(), host.items().size());
  for (const plat::DxfItem& item : old.items()) EXPECT_NE(item.code, 100);
}

TEST_F(CPRMLayingTest, WithoutTheCompanionApplicationEditingChangesNothing)
{
  const AcDbObjectId id = append(newLaying());
  KRV_CCPRMLaying* laying = openLaying(id);
  // Erasing and exploding are refused with an error, while the calls further down answer eOk and
  // do nothing. A caller can't tell from the return value that a move took place.
  EXPECT_EQ(laying->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(laying->isErased());
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(laying->explode(pieces), Acad::eCannotExplodeEntity);
  EXPECT_EQ(pieces.length(), 0);
  // The start point read afterwards is still (0,0,0), although the translation by (5,5,0) was
  // answered with eOk.
  EXPECT_EQ(laying->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 0))), Acad::eOk);
  AcGePoint3d start;
  laying->getStartPoint(start);
  EXPECT_EQ(start, AcGePoint3d(0, 0, 0));
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(laying->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  AcGePoint3dArray points;
  AcDbIntArray modes, geomIds;
  EXPECT_EQ(laying->getGripPoints(points, modes, geomIds), Acad::eOk);
  EXPECT_EQ(laying->getStretchPoints(points), Acad::eOk);
  EXPECT_EQ(points.length(), 0);
  AcDbIntArray indices;
  indices.append(1);
  // A stretch behaves like the transformation: a vector of real length, eOk as the answer and an
  // unmoved start point.
  EXPECT_EQ(laying->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  laying->getStartPoint(start);
  EXPECT_EQ(start, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(laying->audit(nullptr), Acad::eOk);
  AcDbObject* replacement = nullptr;
  AcDbObjectId replacementId;
  Adesk::Boolean exchange = false;
  EXPECT_EQ(laying->decomposeForSave(AcDb::kDHL_1015, replacement, replacementId, exchange), Acad::eOk);
  EXPECT_EQ(replacement, nullptr);

  AcDbIdMapping map;
  // Set to something other than null, so that the null afterwards must have been written by the
  // call. The same is done again before the second clone call.
  AcDbObject* clone = reinterpret_cast<AcDbObject*>(laying);
  EXPECT_EQ(laying->subDeepClone(nullptr, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  clone = reinterpret_cast<AcDbObject*>(laying);
  EXPECT_EQ(laying->subWblockClone(nullptr, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);

  CLSID clsid{};
  EXPECT_EQ(laying->getClassID(&clsid), Acad::eOk);
  // Without an interface the laying has no class id to offer, yet the call succeeds; the test with
  // an interface gets a real one.
  EXPECT_EQ(clsid, GUID_NULL);
  laying->close();
}

TEST_F(CPRMLayingTest, TheCompanionApplicationGetsTheEditingCalls)
{
  RecordingLayingExt ext;
  KRV_CCPRMLaying::setProtExt(&ext);
  const AcDbObjectId id = append(newLaying());
  KRV_CCPRMLaying* laying = openLaying(id);
  // The recorder notes the call and erases nothing, so the laying remains usable for the calls
  // that follow.
  EXPECT_EQ(laying->erase(), Acad::eOk);
  AcDbVoidPtrArray pieces;
  laying->explode(pieces);
  laying->transformBy(AcGeMatrix3d::kIdentity);
  // The interface's own answer is passed on unchanged.
  EXPECT_EQ(laying->audit(nullptr), Acad::eInvalidInput);
  AcGePoint3dArray points;
  // Stretch points are taken from the interface's grips: the log shows "grips" for this call, and
  // the one point is the one of the recorded grip.
  EXPECT_EQ(laying->getStretchPoints(points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_EQ(points[0], AcGePoint3d(3, 4, 0));
  // A move by nothing does not reach it; a stretch arrives as grip indices.
  AcDbIntArray indices;
  indices.append(1);
  // The indices are in descending order, so the comparison below also shows that they arrive
  // unsorted.
  indices.append(0);
  // A vector of length 1e-12 lies within the tolerance for zero. The log has "move" once, from the
  // second call.
  EXPECT_EQ(laying->moveStretchPointsAt(indices, AcGeVector3d(1e-12, 0, 0)), Acad::eOk);
  EXPECT_EQ(laying->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(ext.movedIndices, indices);
  AcDbObject* replacement = nullptr;
  AcDbObjectId replacementId;
  Adesk::Boolean exchange = false;
  laying->decomposeForSave(AcDb::kDHL_1015, replacement, replacementId, exchange);
  // Compares order and number together: each operation reaches the interface once, and the tiny
  // move is absent.
  EXPECT_EQ(ext.calls,
            (std::vector<std::string>{"erase", "explode", "transform", "audit", "grips", "move", "decompose"}));

  CLSID clsid{};
  EXPECT_EQ(laying->getClassID(&clsid), Acad::eOk);
  EXPECT_EQ(plat::guidToString(clsid), L"{0053E100-2010-464B-8B6E-E7CF50709974}");

  // A failing interface is reported once per operation and answered with 2.
  ext.throwing = true;
  // The exception does not leave the laying; the caller sees an error code. The repeated call
  // fails in the same way but adds no second message.
  EXPECT_EQ(laying->transformBy(AcGeMatrix3d::kIdentity), Acad::eNotApplicable);
  EXPECT_EQ(laying->transformBy(AcGeMatrix3d::kIdentity), Acad::eNotApplicable);
  EXPECT_EQ(laying->explode(pieces), Acad::eNotApplicable);
  const std::wstring text = plat::messageSink().commandLineText();
  std::size_t count = 0;
  // Each search starts one character behind the last hit, so no message is counted twice. Two are
  // expected, one for the transformation and one for exploding, from three failed calls.
  for (std::size_t at = text.find(L"Kritischer Fehler in Tekoral"); at != std::wstring::npos;
       at = text.find(L"Kritischer Fehler in Tekoral", at + 1))
    ++count;
  EXPECT_EQ(count, 2u);
  laying->close();
}

TEST_F(CPRMLayingTest, FrameOfTheLaying)
{
  const AcDbObjectId frame = addFrame();
  const AcDbObjectId point = addPoint();
  struct Case {
    const char* what;
    AcDbObjectId frame;
    bool found;
  };
  for (const Case& c : {Case{"no frame", AcDbObjectId::kNull, false}, Case{"a frame", frame, true},
                        Case{"not a frame", point, false}}) {
    KRV_CCPRMLaying* laying = newLaying(c.frame);
    // The drawing owns the laying from here on, and it is opened anew for read, which is enough to
    // look up its frame.
    const AcDbObjectId id = append(laying);
    laying = openLaying(id, AcDb::kForRead);
    const KRV_CCPRMFrame* found = laying->getFrameObj();
    // An id that opens as another class gives null, so callers have to test the result even when
    // the frame id is not null.
    EXPECT_EQ(found != nullptr, c.found) << c.what;
    if (found) {
      EXPECT_EQ(found->objectId(), frame);
    }
    laying->close();
  }
}

TEST_F(CPRMLayingTest, CheckFollowsTheRulesAndTheFramesSet)
{
  const AcDbObjectId lonely = append(newLaying());
  KRV_CCPRMLaying* laying = openLaying(lonely, AcDb::kForRead);
  // Without a frame id there is no set in which the laying could be missing, so nothing is
  // reported.
  laying->check();
  laying->close();
  EXPECT_TRUE(raised().empty());

  // Registered, temporary and missing, missing.
  const AcDbObjectId registeredId = append(newLaying(AcDbObjectId::kNull));
  const AcDbObjectId frame = addFrame({registeredId});
  struct Case {
    const char* what;
    int temporary;
    bool registered;
    int assertions;
  };
  for (const Case& c : {Case{"registered", 0, true, 0}, Case{"temporary", 1, false, 0}, Case{"missing", 0, false, 1}}) {
    raised().clear();
    AcDbObjectId id = registeredId;
    // These layings name the frame but are not in its set. For the temporary one that is allowed,
    // for the other it is the reported case.
    if (!c.registered) id = append(newLaying(frame, c.temporary));
    KRV_CCPRMLaying* l = openLaying(id);
    if (c.registered) {
      // The frame id reaches a laying through its record.
      LayingRecord r;
      r.frame = frame;
      plat::MemoryDwgFiler f;
      writeDwg(f, *l, r);
      // Reading does not touch the temporary flag, which stays 0, so the laying passes because the
      // frame lists it.
      ASSERT_EQ(l->dwgInFields(&f), Acad::eOk);
    }
    l->check();
    EXPECT_EQ(raisedCount(L"m_OnlyTemporary || addedLayings.find(objectId()) != addedLayings.end()"), c.assertions)
        << c.what;
    EXPECT_EQ(static_cast<int>(raised().size()), c.assertions) << c.what;
    l->close();
  }

  // The member rules, and the switch that turns the check off.
  raised().clear();
  KRV_CCPRMLaying* bad = openLaying(lonely);
  KRV_CStyleLine line;
  // Five rules are broken at once: empty linetype, negative colour, a length other than the unset
  // value, a display flag of 2 and the distance. The distance of -1e8 has exactly the limit as its
  // magnitude and fails because the comparison is a strict less-than.
  line.m_Linetype = L"";
  line.m_Color = -1;
  line.m_Length = 1.0;
  bad->setStyleGroupline(line);
  bad->setDisplayLength(2);
  bad->setDist2Groupline(-1e8);
  bad->check();
  // The check goes on after a failed rule, so each of the five is reported once. The text is
  // narrowed for the failure message only and is plain ASCII.
  for (const wchar_t* text : {L"m_DisplayLength == Adesk::kTrue || m_DisplayLength == Adesk::kFalse",
                              L"fabs(m_Dist2Groupline) < 100000000.", L"EQUAL ( m_StyleGroupline.m_Length, -FLT_MAX, GL_EPS )",
                              L"!m_StyleGroupline.m_Linetype.IsEmpty()", L"m_StyleGroupline.m_Color >= 0"})
    EXPECT_EQ(raisedCount(text), 1) << std::string(text, text + std::wcslen(text));
  EXPECT_EQ(raised().size(), 5u);
  raised().clear();
  // The laying still breaks the same rules, so the silence comes from the switch.
  DebugCheckActive = 0;
  bad->check();
  EXPECT_TRUE(raised().empty());
  bad->close();
}

TEST_F(CPRMLayingTest, FramesCollectedForARedraw)
{
  const AcDbObjectId id = addFrame();
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  const KRV_CCPRMFrame* frame = KRV_CCPRMFrame::cast(obj);
  obj->close();
  KRV_CCPRMLaying::addCollected4Redraw(frame);
  KRV_CCPRMLaying::addCollected4Redraw(frame);
  KRV_CCPRMLaying::addCollected4Redraw(nullptr);
  // Adding the same frame twice leaves one entry, and a null is ignored.
  EXPECT_EQ(KRV_CCPRMLaying::getCollected4Redraw(), KRV_CCPRMLaying::FrameSet{frame});

  KRV_CCPRMFrame inBlock(AcDbPolyline(), L"B");
  // Marked as part of a block, which keeps the frame out of the collection. It is a local, as is
  // the next one, and a stored pointer to it would outlive it.
  inBlock.setIsInABlock(1);
  KRV_CCPRMLaying::addCollected4Redraw(&inBlock);
  KRV_CCPRMFrame loose(AcDbPolyline(), L"L");
  KRV_CCPRMLaying::addCollected4Redraw(&loose);  // of no drawing
  EXPECT_EQ(KRV_CCPRMLaying::getCollected4Redraw().size(), 1u);
  // The collection is static and holds bare pointers, so it has to be emptied before the frames in
  // it go away.
  KRV_CCPRMLaying::clearCollected4Redraw();
  EXPECT_TRUE(KRV_CCPRMLaying::getCollected4Redraw().empty());
}

TEST_F(CPRMLayingTest, DrawingFilesKeepTheLayingAndNewerOnesStayProxies)
{
  LayingRecord r;
  r.frame = addFrame();
  const AcDbObjectId id = append(newLaying());
  KRV_CCPRMLaying* laying = openLaying(id);
  plat::MemoryDwgFiler in;
  writeDwg(in, *laying, r);
  ASSERT_EQ(laying->dwgInFields(&in), Acad::eOk);
  // Object ids hold within one database, while the handle is saved with the drawing and finds the
  // laying again in the database read from it.
  const AcDbHandle handle = id.handle();
  laying->close();

  std::vector<std::uint8_t> bytes;
  std::string dxf;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  std::string newer = dxf;
  // Raises the version in the DXF text, as a later program would write it; 1201 is what the
  // rewritten file is searched for below.
  ASSERT_TRUE(makeDxfRecordNewer(newer, "KRV_CCPRMLaying"));
  for (int format = 0; format < 3; ++format) {
    // An empty database, without the default contents, as is needed to read a drawing into it.
    auto* read = new AcDbDatabase(false, true);
    ASSERT_EQ(format == 0   ? plat::readBinaryDrawing(read, bytes, L"laying.bin")
              : format == 1 ? plat::readDxf(read, dxf, L"laying.dxf")
                            : plat::readDxf(read, newer, L"newer.dxf"),
              Acad::eOk)
        << plat::lastIoError().text().c_str();
    AcDbObjectId readId, frameId;
    // The second argument forbids creating the handle, so one missing from the file would fail
    // here.
    ASSERT_EQ(read->getAcDbObjectId(readId, false, handle), Acad::eOk);
    ASSERT_EQ(read->getAcDbObjectId(frameId, false, r.frame.handle()), Acad::eOk);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, readId, AcDb::kForRead), Acad::eOk);
    if (format == 2) {
      // A record of a newer version is kept as a proxy and not as a half-read laying.
      EXPECT_TRUE(obj->isAProxy());
      obj->close();
      std::string again;
      ASSERT_EQ(plat::writeDxf(read, again), Acad::eOk);
      // The proxy writes its record back with version 1201, so saving a drawing in this program
      // leaves the newer data in it.
      EXPECT_NE(again.find("KRV_CCPRMLaying\n 90\n1201\n"), std::string::npos);
    } else {
      const KRV_CCPRMLaying* copy = KRV_CCPRMLaying::cast(obj);
      ASSERT_NE(copy, nullptr) << format;
      LayingRecord expected = r;
      // The pointer to the frame was translated on reading, so the id expected is that of the same
      // handle in the new database.
      expected.frame = frameId;
      expectRecord(*copy, expected, r.lengthOnly);
      EXPECT_EQ(copy->numVerts(), 2u);
      obj->close();
    }
    // The working database has to be the test's own again before the one just read is destroyed.
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
  EXPECT_TRUE(raised().empty());
}

TEST_F(CPRMLayingTest, BothClassesJoinTheModuleAsTheirRowsSay)
{
  struct Row {
    AcRxClass* cls;
    const wchar_t* name;
    const wchar_t* dxfName;
  };
  const Row rows[] = {{KRV_CCPRMFrame::desc(), L"KRV_CCPRMFrame", L"KRV_B_CPRMFRAME"},
                      {KRV_CCPRMLaying::desc(), L"KRV_CCPRMLaying", L"KRV_B_CPRMLAYING"}};
  for (const Row& row : rows) {
    ASSERT_NE(row.cls, nullptr);
    EXPECT_EQ(std::wstring(row.cls->name()), row.name);
    EXPECT_EQ(std::wstring(row.cls->myParent()->name()), L"AcDbPolyline");
    EXPECT_EQ(std::wstring(row.cls->dxfName()), row.dxfName);
    EXPECT_EQ(std::wstring(row.cls->appName()), L"DIZAZAVU_ZAR");
    // With flags of 0, no editing operation is allowed on the proxies of either class.
    EXPECT_EQ(row.cls->proxyFlags(), 0);
    int dwg = 0, maintenance = 0;
    row.cls->getClassVersion(dwg, maintenance);
    EXPECT_EQ(dwg, 31);
    EXPECT_EQ(maintenance, 81);
  }
  // The module's start-up gives both the persistent sub-entity-id extension
  // and its unload takes it away again.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(krv::reinf::kModuleFileName, false, false));
  // queryX looks for the extension on the class descriptor, so one registration serves all objects
  // of the class.
  for (const Row& row : rows) EXPECT_NE(row.cls->queryX(AcDbAssocPersSubentIdPE::desc()), nullptr) << row.name;
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(krv::reinf::kModuleFileName, false));
  // The descriptors are still registered after unloading and can be asked, but the extension has
  // to be gone, as its code belonged to the module.
  for (const Row& row : rows) EXPECT_EQ(row.cls->queryX(AcDbAssocPersSubentIdPE::desc()), nullptr) << row.name;
  EXPECT_TRUE(raised().empty());

  // The reading pseudo-constructors make frames and layings without data.
  std::unique_ptr<AcRxObject> frame(KRV_CCPRMFrame::desc()->create());
  // create gives an object outside any drawing, which the caller owns; the smart pointer deletes
  // it. It must be valid without data, since a record is read into it afterwards.
  ASSERT_NE(KRV_CCPRMFrame::cast(frame.get()), nullptr);
  EXPECT_TRUE(KRV_CCPRMFrame::cast(frame.get())->getStrDetail().IsEmpty());
  EXPECT_EQ(KRV_CCPRMFrame::cast(frame.get())->numVerts(), 0u);
  std::unique_ptr<AcRxObject> laying(KRV_CCPRMLaying::desc()->create());
  ASSERT_NE(KRV_CCPRMLaying::cast(laying.get()), nullptr);
  EXPECT_TRUE(KRV_CCPRMLaying::cast(laying.get())->getFrameId().isNull());
}
