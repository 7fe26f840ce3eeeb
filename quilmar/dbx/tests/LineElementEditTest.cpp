// What the line element hands to its class's extension and what it answers
// without one: editing, grips, cloning, curve queries and drawing; its
// labels and display values.
#include "LineElementTestSupport.h"

#include "ap/language.h"
#include "ap/messagesink.h"
#include "db/dbidmap.h"
#include "ge/geplane.h"
#include "gi/girecorder.h"
#include "krv_draw.h"

#include <memory>

namespace {

class LineEdit : public LineDbTest {
protected:
  void SetUp() override
  {
    LineDbTest::SetUp();
    // The flag is static and the first notice clears it for the whole process, so without this
    // reset the count of notices would depend on which tests ran before.
    KRV_CQuilmarLinear::ms_displayLoadArxWarning = true;
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // The label test leaves the interface in another language. Restoring it here also covers a
    // test that a failed ASSERT ends early.
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
    LineDbTest::TearDown();
  }

  static int notices()
  {
    const std::wstring text = plat::messageSink().commandLineText();
    // The notice is matched in its English wording, so the count is meaningful only while the
    // interface language is English.
    const std::wstring notice = L"Load KRViQuilmar.arx module to modify Quad elements.";
    int n = 0;
    // Counts the occurrences rather than testing for one, because the tests need to tell a single
    // notice from a repeated one.
    for (std::size_t at = text.find(notice); at != std::wstring::npos; at = text.find(notice, at + 1)) ++n;
    return n;
  }

  static plat::gi::DisplayList drawn(AcDbEntity& entity)
  {
    // The recorder is given one viewport; the returned list is what the entity drew for it.
    plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
    recorder.draw(&entity);
    return recorder.displayList();
  }
};

// The queries that answer 0 and leave their outputs alone without an
// extension, each showing the notice the first time only.
TEST_F(LineEdit, WithoutAnExtensionQueriesAnswerFixedResultsAndNoticeOnce)
{
  const AcDbObjectId id = addElement<KRV_CQuilmarTruss>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  Opened<KRV_CQuilmarTruss> truss(id, AcDb::kForWrite);
  // A value that the element would not produce. If it is still there after a call, the output was
  // not written.
  AcGePoint3d point(7, 7, 7);
  // The status is eOk even though the point was not filled in. Code calling this without an
  // extension cannot tell from the status that the point is unusable.
  EXPECT_EQ(truss->getEndPoint(point), Acad::eOk);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(7, 7, 7)));
  EXPECT_EQ(notices(), 1);

  AcGeVector3d derivative(1, 2, 3);
  AcDbVoidPtrArray curves;
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  AcGeDoubleArray params;
  params.append(1.0);
  EXPECT_EQ(truss->getClosestPointTo(AcGePoint3d(1, 1, 0), point), Acad::eOk);
  EXPECT_EQ(truss->getClosestPointTo(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, point), Acad::eOk);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(7, 7, 7)));
  EXPECT_EQ(truss->getFirstDeriv(AcGePoint3d(1, 0, 0), derivative), Acad::eOk);
  EXPECT_TRUE(derivative.isEqualTo(AcGeVector3d(1, 2, 3)));
  EXPECT_EQ(truss->getOffsetCurves(1.0, curves), Acad::eOk);
  EXPECT_EQ(truss->getSplitCurves(params, curves), Acad::eOk);
  EXPECT_TRUE(curves.isEmpty());
  EXPECT_EQ(truss->getPlane(plane, planarity), Acad::eOk);
  EXPECT_EQ(planarity, AcDb::kNonPlanar);
  EXPECT_FALSE(truss->isPlanar());
  // The two extend calls report that they are not implemented, unlike the curve queries above,
  // which answer eOk and do nothing.
  EXPECT_EQ(truss->extend(2.0), Acad::eNotImplementedYet);
  EXPECT_EQ(truss->extend(Adesk::kTrue, AcGePoint3d(-1, 0, 0)), Acad::eNotImplementedYet);
  EXPECT_EQ(truss->audit(nullptr), Acad::eAuditFixedErrors);
  // An element of another class asks as well, and the count stays at 1: the notice is limited once
  // for all line elements, not per object or class.
  KRV_CQuilmarCable other;
  EXPECT_FALSE(other.isPlanar());
  EXPECT_EQ(notices(), 1);
  EXPECT_FALSE(KRV_CQuilmarLinear::ms_displayLoadArxWarning);
}

TEST_F(LineEdit, WithoutAnExtensionEditingChangesNothing)
{
  const AcDbObjectId id = addElement<KRV_CQuilmarTruss>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  Opened<KRV_CQuilmarTruss> truss(id, AcDb::kForWrite);
  // A transformation is accepted with eOk but not carried out; the start point below has not
  // moved.
  EXPECT_EQ(truss->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eOk);
  EXPECT_TRUE(truss->getStartPoint().isEqualTo(AcGePoint3d(0, 0, 0)));

  AcGePoint3dArray grips;
  AcDbIntArray modes, geomIds, indices;
  // Both forms of the grip query refuse here, while moving a grip further down answers eOk and has
  // no effect.
  EXPECT_EQ(truss->getGripPoints(grips, modes, geomIds), Acad::eNotImplementedYet);
  AcDbGripDataPtrArray gripData;
  EXPECT_EQ(truss->getGripPoints(gripData, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
  EXPECT_TRUE(gripData.isEmpty());
  AcGePoint3dArray stretch;
  // Stretch points are the host entity's grips, extension or not.
  EXPECT_EQ(truss->getStretchPoints(stretch), Acad::eOk);
  indices.append(0);
  EXPECT_EQ(truss->moveGripPointsAt(indices, AcGeVector3d(0, 1, 0)), Acad::eOk);
  EXPECT_EQ(truss->moveStretchPointsAt(indices, AcGeVector3d(0, 1, 0)), Acad::eOk);
  EXPECT_TRUE(truss->getStartPoint().isEqualTo(AcGePoint3d(0, 0, 0)));

  AcDbIdMapping idMap;
  AcDbObject* clone = nullptr;
  // The answer is eOk with no clone made, so a caller has to look at the pointer as well as the
  // status.
  EXPECT_EQ(truss->subDeepClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  EXPECT_EQ(truss->subWblockClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  // The one request of this group that reports the missing extension through its status.
  EXPECT_EQ(truss->onMoved(), Acad::eNoExtensionDictionary);
  EXPECT_EQ(truss->fixOnMovedNode(truss->getStartNodeId(), AcGePoint3d(9, 9, 9)), Acad::eOk);
  EXPECT_EQ(truss->orientToGravity(), Acad::eOk);
  AcDbObjectId first, second;
  // The second part of the answer is a flag. It is false with the error here, and true where an
  // extension performs the split.
  EXPECT_EQ(truss->splitAt(truss->getStartNodeId(), first, second, 0),
            (std::pair<Acad::ErrorStatus, bool>(Acad::eInvalidInput, false)));
  CLSID classId{};
  EXPECT_EQ(truss->getClassID(&classId), Acad::eOk);
  EXPECT_EQ(classId.Data1, 0u);
  EXPECT_TRUE(truss->getStartPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  // The warning flag is still on from the set-up, so a count of 0 means that none of the editing
  // calls shows the notice; the curve queries are what bring it up.
  EXPECT_EQ(notices(), 0);

  // Explode always gives one host line from start to end.
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(truss->explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 1);
  // The pieces are new objects outside any drawing and belong to the caller, so the smart pointer
  // takes the line over.
  std::unique_ptr<AcDbLine> line(static_cast<AcDbLine*>(pieces[0]));
  // The exact class is compared, since a class derived from the line would also pass a test by
  // kind.
  EXPECT_TRUE(line->isA() == AcDbLine::desc());
  EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(4, 0, 0)));

  // Without an extension a line element draws nothing.
  EXPECT_TRUE(drawn(*truss).empty());
}

TEST_F(LineEdit, WithAnExtensionEveryRequestGoesToIt)
{
  LineExtensionDouble<KRV_CQuilmarCableARX> extension;
  // Declared after the extension and therefore destroyed before it, so the class does not keep a
  // registration to an object that is gone.
  ScopedLineExtension<KRV_CQuilmarCable, KRV_CQuilmarCableARX> scoped(extension);
  const AcDbObjectId id = addElement<KRV_CQuilmarCable>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  Opened<KRV_CQuilmarCable> cable(id, AcDb::kForWrite);
  AcDbIntArray indices;
  indices.append(2);
  AcDbVoidPtrArray appData;
  AcDbIdMapping idMap;
  AcDbObject* clone = nullptr;
  AcGePoint3d point;
  AcDbObjectId first, second;
  // None of the fixed answers in the tests without an extension is this status, so getting it back
  // shows that the extension gave the answer.
  const Acad::ErrorStatus kAnswer = Acad::eWasErased;
  EXPECT_EQ(cable->audit(nullptr), kAnswer);
  EXPECT_EQ(cable->moveGripPointsAt(indices, AcGeVector3d(1, 0, 0)), kAnswer);
  // Stretch points reach the extension as grip points, which is why the list of calls holds
  // moveGripPointsAt twice in a row.
  EXPECT_EQ(cable->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), kAnswer);
  // The form that takes grip data instead of indices has its own entry, moveGripPointsAtData.
  EXPECT_EQ(cable->moveGripPointsAt(appData, AcGeVector3d(1, 0, 0), 0), kAnswer);
  EXPECT_EQ(cable->subDeepClone(nullptr, clone, idMap), kAnswer);
  EXPECT_EQ(cable->subWblockClone(nullptr, clone, idMap), kAnswer);
  EXPECT_EQ(cable->onMoved(), kAnswer);
  EXPECT_EQ(cable->fixOnMovedNode(cable->getEndNodeId(), point), kAnswer);
  EXPECT_EQ(cable->orientToGravity(), kAnswer);
  EXPECT_EQ(cable->splitAt(cable->getEndNodeId(), first, second, 1), (std::pair<Acad::ErrorStatus, bool>(kAnswer, true)));
  EXPECT_EQ(cable->extend(1.0), kAnswer);
  // With an extension the same query fills in the point; compare the untouched (7, 7, 7) in the
  // test without one.
  EXPECT_EQ(cable->getEndPoint(point), Acad::eOk);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(cable->isPlanar());
  cable->infoEdit();
  EXPECT_EQ(cable->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2))), Acad::eOk);
  EXPECT_TRUE(cable->getStartPoint().isEqualTo(AcGePoint3d(0, 0, 2)));
  CLSID classId{};
  EXPECT_EQ(cable->getClassID(&classId), Acad::eOk);
  EXPECT_EQ(classId.Data1, 0x1234u);
  // The display list is dropped. The call is made for its entry worldDraw at the end of the
  // recorded calls.
  drawn(*cable);
  const std::vector<std::string> calls = {
      "audit",       "moveGripPointsAt", "moveGripPointsAt", "moveGripPointsAtData", "deepClone",
      "wblockClone", "onMoved",          "fixOnMovedNode",   "orientToGravity",      "splitAt",
      "extendParam", "getEndPoint",      "isPlanar",         "infoEdit",             "transformBy",
      "getClassID",  "worldDraw"};
  // Names, number and order are compared together, so one request sent twice, or answered by the
  // element itself, fails here.
  EXPECT_EQ(extension.calls, calls);

  // With an extension the host entity's grips are offered.
  AcGePoint3dArray grips;
  AcDbIntArray modes, geomIds;
  EXPECT_EQ(cable->getGripPoints(grips, modes, geomIds), Acad::eOk);
  AcDbGripDataPtrArray gripData;
  EXPECT_EQ(cable->getGripPoints(gripData, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_EQ(notices(), 0);
  // The truss has no extension of its own.
  KRV_CQuilmarTruss truss;
  // The extension was registered for the cable class, and a truss, though also a line element,
  // does not pick it up.
  EXPECT_EQ(truss.getProtocolExtension(), nullptr);
}

// Beam 12 with sections 3 and 5, truss 7 with section 4, and an element
// of another class.
TEST_F(LineEdit, LabelsNameNumberSectionWordAndSections)
{
  // The local classes open up what the test needs: the using declarations make the drawing
  // functions callable, and number sets the element number directly.
  struct Labelled : KRV_CQuilmarTruss {
    using KRV_CQuilmarLinear::drawCrossSectionNumber;
    using KRV_CQuilmarLinear::drawText;
    void number(Adesk::UInt32 n) { m_number = n; }
  };
  struct LabelledPlain : PlainLinear {
    void number(Adesk::UInt32 n) { m_number = n; }
  };
  struct LabelledBeam : KRV_CBeam {
    using KRV_CQuilmarLinear::drawCrossSectionNumber;
    using KRV_CQuilmarLinear::linearDwgOut;
    void number(Adesk::UInt32 n) { m_number = n; }
  };
  // The beam's two cross sections are brought in by reading a record laid out by hand, so the
  // order of the writes below has to match what dwgInFields reads.
  LabelledBeam beam;
  {
    plat::MemoryDwgFiler filer;
    LabelledBeam probe;
    probe.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(4);
    // The part shared by line elements is written by the probe beam's own function, and the fields
    // that belong to the beam follow by hand.
    probe.linearDwgOut(&filer);
    for (Adesk::Int16 v : {0, 0}) filer.writeInt16(v);
    for (Adesk::Int32 v : {0, 0}) filer.writeInt32(v);
    // These two values are the sections 3 and 5 that the beam's label shows as "3-5".
    filer.writeUInt32(3);
    filer.writeUInt32(5);
    filer.writeUInt8(0);
    filer.writeInt32(0);
    filer.writeBool(true);
    filer.writeUInt16(5);
    filer.writeUInt32(0);
    char byte = 0;
    KRV_CBinaryChunk<char>(&byte).dwgOutFields(&filer);
    filer.writeInt32(KRV_CBeam::kMagic);
    filer.rewind();
    // An ASSERT, because the beam's labels below mean nothing if the record was not accepted.
    ASSERT_EQ(beam.dwgInFields(&filer), Acad::eOk);
  }
  // Set after the read, so the number the record may carry does not matter.
  beam.number(12);
  beam.setEndPoint(AcGePoint3d(4, 0, 0));
  Labelled truss;
  truss.number(7);
  truss.setCrossSectionIndex(4);
  truss.setStartPoint(AcGePoint3d(0, 2, 0));
  truss.setEndPoint(AcGePoint3d(0, 6, 0));
  LabelledPlain plain;
  plain.number(12);

  krv::settings::Settings settings;
  settings.setSize(4, 0.35);
  struct Case {
    plat::LanguageId language;
    std::function<void(krv::AcadCommonDraw&)> draw;
    std::wstring label;
    AcGePoint3d at;
  };
  // The label stands at the midpoint moved along the element by the offset. The beam from x = 0 to
  // 4 with offset 0.5 gives 2 + 0.5 = 2.5; the truss from y = 2 to 6 with offset -1 gives 4 - 1 =
  // 3. The section word follows the language, QS or LC. For the truss, the text passed to drawText
  // is not used, and the plain element keeps the word with no section after it.
  const std::vector<Case> cases = {
      {plat::kLanguageGerman, [&](krv::AcadCommonDraw& d) { beam.drawCrossSectionNumber(settings, d, 0.5); },
       L"12 QS 3-5", AcGePoint3d(2.5, 0, 0)},
      {plat::kLanguageEnglish, [&](krv::AcadCommonDraw& d) { beam.drawCrossSectionNumber(settings, d, 0.5); },
       L"12 LC 3-5", AcGePoint3d(2.5, 0, 0)},
      {plat::kLanguageEnglish, [&](krv::AcadCommonDraw& d) { truss.drawCrossSectionNumber(settings, d, -1); },
       L"7 LC 4", AcGePoint3d(0, 3, 0)},
      {plat::kLanguageEnglish, [&](krv::AcadCommonDraw& d) { truss.drawText(settings, d, L"ignored", 0); },
       L"7 LC 4", AcGePoint3d(0, 4, 0)},
      {plat::kLanguageGerman, [&](krv::AcadCommonDraw& d) { plain.drawText(settings, d, L"x", 0); }, L"12 QS ",
       AcGePoint3d(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.label));
    // Set before the drawing function runs, because the section word is looked up at the time of
    // drawing.
    plat::setInterfaceLanguage(c.language);
    plat::gi::Recorder recorder;
    {
      krv::AcadWorldDraw draw(recorder.worldDraw());
      c.draw(draw);
    }
    const plat::gi::DisplayList& list = recorder.displayList();
    // One entry is expected, and the ASSERT also protects the access to the first entry below.
    ASSERT_EQ(list.size(), 1u);
    const auto* text = std::get_if<plat::gi::Text>(&list[0].primitive);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, c.label);
    EXPECT_TRUE(text->position.isEqualTo(c.at));
  }

  // Neither beam, truss nor cable: no section text, nothing drawn.
  plat::gi::Recorder recorder;
  {
    krv::AcadWorldDraw draw(recorder.worldDraw());
    // The plain element is refused here, whereas drawText above still gave it the label "12 QS ".
    plain.drawCrossSectionNumber(settings, draw, 0);
  }
  EXPECT_TRUE(recorder.displayList().empty());
}

TEST_F(LineEdit, DisplayValuesComeFromTheSystemOrFallBack)
{
  const AcDbObjectId trussId = addElement<KRV_CQuilmarTruss>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  const AcDbObjectId cableId = addElement<KRV_CQuilmarCable>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  Opened<KRV_CQuilmarTruss> truss(trussId, AcDb::kForRead);
  Opened<KRV_CQuilmarCable> cable(cableId, AcDb::kForRead);
  krv::UseSystem system(&*truss);
  ASSERT_TRUE(system);
  krv::settings::Settings& settings = system->visSettings();
  // Truss and cable have separate switches, 44 and 45, and separate colours, 53 and 54. They are
  // set to different values, so a mix-up between the two classes would show.
  settings.setSwitch(44, 0);
  settings.setSwitch(45, 1);
  settings.setColour(53, krv::Colours::Green);
  settings.setColour(54, krv::Colours::Purple);
  settings.setSize(4, 0.4);
  settings.setSize(6, 2.5);
  EXPECT_FALSE(truss->getVis_text_on());
  EXPECT_TRUE(cable->getVis_text_on());
  // Both sides pass through the same conversion, so they are compared as settings values.
  EXPECT_EQ(krv::settings::Settings::from(truss->getVis_text_color()),
            krv::settings::Settings::from(krv::Colours::Green));
  EXPECT_EQ(krv::settings::Settings::from(cable->getVis_text_color()),
            krv::settings::Settings::from(krv::Colours::Purple));
  EXPECT_DOUBLE_EQ(truss->getVis_text_size(), 0.4);
  EXPECT_DOUBLE_EQ(cable->getVis_RefSys_size(), 2.5);

  // Not in a drawing, so it has no structural system, and the four queries below return their
  // fallbacks: text on, yellow, and 1.0 for both sizes.
  KRV_CQuilmarCable loose;
  EXPECT_TRUE(loose.getVis_text_on());
  EXPECT_EQ(krv::settings::Settings::from(loose.getVis_text_color()),
            krv::settings::Settings::from(krv::Colours::Yellow));
  EXPECT_DOUBLE_EQ(loose.getVis_text_size(), 1.0);
  EXPECT_DOUBLE_EQ(loose.getVis_RefSys_size(), 1.0);
  // Each of the four fallbacks raised one assertion on the system; the queries on the elements in
  // the drawing raised none.
  EXPECT_EQ(raised(L"system"), 4);

  // The coordinate-system parameters sit at the midpoint; without a system
  // the caller's size stays.
  PlainLinear plain;
  plain.setEndPoint(AcGePoint3d(0, 2, 0));
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  // A size the function would not choose itself, so its survival shows that the argument was left
  // alone.
  double size = 7.0;
  plain.getCSParameter(origin, x, y, z, size);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(0, 1, 0)));
  // The local x axis runs from start to end, here along the global Y.
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_DOUBLE_EQ(size, 7.0);
}

// Without a structural system the local axes are 1.0 long, from the
// midpoint moved along the element by the offset, and lettered 0.2 high
// 1.1 from there.
TEST_F(LineEdit, CoordinateSystemWithoutAStructuralSystemHasSizeOne)
{
  PlainLinear plain;
  plain.setEndPoint(AcGePoint3d(2, 0, 0));
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  {
    krv::AcadWorldDraw draw(recorder.worldDraw());
    EXPECT_EQ(plain.drawLocalCoordinateSystem(draw, 0.5), Acad::eOk);
  }
  // The midpoint (1, 0, 0) moved by the offset 0.5 along the element.
  const AcGePoint3d o(1.5, 0, 0);
  const AcGeVector3d axes[] = {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis};
  std::vector<AcGePoint3d> shaftEnds, tips;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
    // A shaft is recorded as a polyline and an arrow head as a shell, so the primitive's type
    // sorts them into the two lists, both in the order X, Y, Z.
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
      EXPECT_TRUE(line->points.front().isEqualTo(o));
      shaftEnds.push_back(line->points.back());
    } else if (const auto* head = std::get_if<plat::gi::Shell>(&entry.primitive)) {
      // Vertex 8 of the shell is the point of the arrow head. A change to how the head is built
      // would need a new index here.
      tips.push_back(head->vertices.at(8));
    }
  }
  // Both lengths have to be certain before the loop below indexes the lists.
  ASSERT_EQ(shaftEnds.size(), 3u);
  ASSERT_EQ(tips.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The shaft covers three quarters of the axis and the head the rest: for X the shaft ends at
    // 1.5 + 0.75 = 2.25 and the tip is at 2.5.
    EXPECT_TRUE(shaftEnds[i].isEqualTo(o + 0.75 * axes[i])) << i;
    EXPECT_TRUE(tips[i].isEqualTo(o + axes[i])) << i;
  }

  // Drops the arrows, so that the list read next holds the three letters alone.
  recorder.clear();
  {
    krv::AcadViewportDraw draw(recorder.viewportDraw(0));
    plain.drawLocalCoordinateSystemText(draw, 0.5);
  }
  const plat::gi::DisplayList& list = recorder.displayList();
  ASSERT_EQ(list.size(), 3u);
  krv::AcadViewportDraw measure(recorder.viewportDraw(0));
  // The extents depend on the text size, so the measuring object needs the 0.2 that the letters
  // were drawn with.
  measure.textSize(0.2);
  const wchar_t* const names[] = {L"X", L"Y", L"Z"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto* text = std::get_if<plat::gi::Text>(&list[i].primitive);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, names[i]);
    EXPECT_DOUBLE_EQ(text->style.textSize(), 0.2);
    // Centred on its point: the box's middle there.
    const AcGeVector2d e = measure.textExtents(names[i]);
    // The recorded position is a corner of the text box. Half the width along the text's x axis
    // and half the height along its y axis lead to the middle, which for the letter X is at 1.5 +
    // 1.1 = 2.6.
    const AcGePoint3d centre = text->position + 0.5 * e.x * text->xAxis + 0.5 * e.y * text->yAxis;
    EXPECT_TRUE(centre.isEqualTo(o + 1.1 * axes[i])) << centre.x << " " << centre.y << " " << centre.z;
  }
}

// The grips that temporary lines hand out for elements stay apart from one
// line to the next, and a fresh line moves by them.
TEST_F(LineEdit, TemporaryLinesGripsStayApartAndAFreshLineTakesThem)
{
  auto gripsOf = [](const AcGePoint3d& from, const AcGePoint3d& to) {
    // The line is gone when the lambda returns, while its grips live on in the caller's array, so
    // their data must stay usable without it.
    AcDbLine temporary(from, to);
    AcDbGripDataPtrArray grips;
    EXPECT_EQ(temporary.getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    return grips;
  };
  AcDbGripDataPtrArray first = gripsOf(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  AcDbGripDataPtrArray second = gripsOf(AcGePoint3d(0, 1, 0), AcGePoint3d(2, 1, 0));
  ASSERT_EQ(first.length(), 3);
  ASSERT_EQ(second.length(), 3);
  // All nine pairs are compared, so a grip of one line cannot be taken for a grip of the other,
  // whatever its position.
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NE(first[i]->appData(), second[k]->appData());

  AcDbLine fresh(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  AcDbVoidPtrArray endGrip;
  // Grip 2 is the end point. The line that issued it no longer exists, and the fresh line must
  // recognise the grip from its data.
  endGrip.append(first[2]->appData());
  EXPECT_EQ(fresh.moveGripPointsAt(endGrip, AcGeVector3d(0, 3, 0), 0), Acad::eOk);
  // Moved by (0, 3, 0) from (2, 0, 0), while the start point stays where it was.
  EXPECT_TRUE(fresh.endPoint().isEqualTo(AcGePoint3d(2, 3, 0)));
  EXPECT_TRUE(fresh.startPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  // The grip data belongs to the caller of getGripPoints. It is freed last, because the move above
  // still needed the data of one grip.
  for (AcDbGripDataPtrArray* grips : {&first, &second})
    for (int i = 0; i < grips->length(); ++i) delete (*grips)[i];
}

}  // namespace
