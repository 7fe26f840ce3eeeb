// The continuous beam's DWG record: a new beam, a full round trip, older
// versions and damaged records.
#include "BeamTestSupport.h"

#include "ap/messagesink.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using P = krv::ParameterOnCurve;
using V = KRV_CQuilmarVertex;

// Two ways to look at a beam's record: readInto feeds a record built field by field to the beam's
// reader, and reread takes the beam's own output apart without using that reader, so that an error
// made alike in writing and reading cannot cancel out.
class BeamFiling : public BeamDbTest {
protected:
  // Reads a hand-written record into a new beam; the beam's record again.
  Acad::ErrorStatus readInto(Beam& beam, const Record& r, plat::MemoryDwgFiler* filer = nullptr)
  {
    plat::MemoryDwgFiler own;
    // A caller passes its own filer when it wants to look at the read position afterwards. write()
    // leaves the filer ready to be read, so no rewind is needed here.
    plat::MemoryDwgFiler& f = filer ? *filer : own;
    write(r, f);
    return beam.dwgInFields(&f);
  }

  Read reread(const Beam& beam)
  {
    plat::MemoryDwgFiler filer;
    // EXPECT and not ASSERT, because a fatal assertion may only stand in a function that returns
    // void.
    EXPECT_EQ(beam.dwgOutFields(&filer), Acad::eOk);
    return parse(filer);
  }
};

TEST_F(BeamFiling, NewBeamFilesItsDefaultsInRecordOrder)
{
  Beam beam;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(beam.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  // The version stands ahead of the entity's own fields, so a reader can refuse a record after a
  // single item.
  Adesk::Int32 version = 0;
  ASSERT_EQ(filer.readInt32(&version), Acad::eOk);
  EXPECT_EQ(version, 8);
  Beam probe;
  ASSERT_EQ(probe.AcDbEntity::dwgInFields(&filer), Acad::eOk);
  // Each variable starts with a value other than the one expected, so a read that stores nothing
  // cannot pass for a correct one.
  Adesk::UInt32 number = 9, type = 0, segments = 9, segmentator = 9, parameters = 9, vertices = 9;
  Adesk::Int16 group = 9;
  bool flag = true, hasRef = true;
  AcDbSoftPointerId dbId;
  ASSERT_EQ(filer.readUInt32(&number), Acad::eOk);
  ASSERT_EQ(filer.readInt16(&group), Acad::eOk);
  ASSERT_EQ(filer.readBool(&flag), Acad::eOk);
  ASSERT_EQ(LinkReader::dwgInFields(probe, filer), Acad::eOk);
  ASSERT_EQ(filer.readSoftPointerId(&dbId), Acad::eOk);
  ASSERT_EQ(filer.readUInt32(&type), Acad::eOk);
  ASSERT_EQ(filer.readUInt32(&segments), Acad::eOk);
  ASSERT_EQ(filer.readBool(&hasRef), Acad::eOk);
  ASSERT_EQ(filer.readUInt32(&segmentator), Acad::eOk);
  ASSERT_EQ(filer.readUInt32(&parameters), Acad::eOk);
  ASSERT_EQ(filer.readUInt32(&vertices), Acad::eOk);
  ads_binary chunk{0, nullptr};
  ASSERT_EQ(filer.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(chunk.clen, 1);
  acdbFree(chunk.buf);
  Adesk::Int32 magic = 0;
  ASSERT_EQ(filer.readInt32(&magic), Acad::eOk);
  // The marker is the last item: nothing may follow it in the record.
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  EXPECT_EQ(number, 0u);
  EXPECT_EQ(group, 0);
  EXPECT_FALSE(flag);
  EXPECT_TRUE(dbId.isNull());
  EXPECT_EQ(type, 1u);
  EXPECT_EQ(segments + segmentator + parameters + vertices, 0u);
  EXPECT_FALSE(hasRef);
  // The marker is above the largest signed 32-bit value, so the constant is cast to the signed
  // type in which it is filed.
  EXPECT_EQ(magic, static_cast<Adesk::Int32>(0xafef7726));

  Beam read;
  filer.rewind();
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.getSegmentatorType(), Beam::ST_NONE);
  EXPECT_EQ(read.getElementType(), Beam::ET_BEAM);
  EXPECT_EQ(read.segments().size(), 0u);
}

TEST_F(BeamFiling, FullRecordReadsBackWithSegmentsOnTheirVertices)
{
  Record r;
  r.elementType = Beam::ET_TRUSS;
  r.segments = 2;
  r.refLength = 10;
  r.segmentatorType = Beam::ST_EQUAL_DISTRIBUTION;
  r.numSegments = 2;
  r.parameters = {P(P::M_RELATIVE, 0.25, 0), P(P::M_ABSOLUTE, 5, P::PF_AUTO_SPLIT)};
  // Two segments need three vertices: neighbours share the one at x 5, which gives the spans 0 to
  // 5 and 5 to 10 checked below.
  for (double x : {0.0, 5.0, 10.0}) r.vertices.emplace_back(AcGePoint3d(x, 0, 0));
  r.vertices[1].flags = V::VF_AUTO_SPLIT;
  r.vertices[1].fixedSubdivisionIndex = 1;
  Beam beam;
  ASSERT_EQ(readInto(beam, r), Acad::eOk);
  EXPECT_EQ(beam.getNumber(), 12u);
  EXPECT_EQ(beam.getGroupNumber(), 3);
  EXPECT_EQ(beam.getElementType(), Beam::ET_TRUSS);
  ASSERT_EQ(beam.getSegmentatorType(), Beam::ST_EQUAL_DISTRIBUTION);
  // The cast relies on the assertion just before it: with another segmentator type it would read
  // an object of the wrong class.
  EXPECT_EQ(static_cast<Beam::EqualDistributionSegmentator*>(beam.getSegmentator())->numSegments(), 2u);
  std::vector<std::pair<double, double>> x;
  for (const auto& s : beam.segments()) {
    // The element type filed once for the whole beam decides the class of each segment: a truss
    // beam holds trusses.
    EXPECT_EQ(s->isA(), KRV_CQuilmarTruss::desc());
    x.emplace_back(s->startPoint().x, s->endPoint().x);
  }
  EXPECT_EQ(x, (std::vector<std::pair<double, double>>{{0, 5}, {5, 10}}));

  const Read back = reread(beam);
  EXPECT_EQ(back.elementType, Beam::ET_TRUSS);
  EXPECT_TRUE(back.hasRefGeometry);
  EXPECT_EQ(back.numSegments, 2u);
  ASSERT_EQ(back.parameters.size(), 2u);
  EXPECT_EQ(back.parameters[0].mode, P::M_RELATIVE);
  EXPECT_EQ(back.parameters[0].s, 0.25);
  EXPECT_EQ(back.parameters[1].flags, P::PF_AUTO_SPLIT);
  EXPECT_EQ(back.vertexX, (std::vector<double>{0, 5, 10}));
  EXPECT_EQ(back.vertexFlags, (std::vector<Adesk::UInt32>{0, V::VF_AUTO_SPLIT, 0}));
  EXPECT_EQ(back.vertexIndex, (std::vector<Adesk::UInt32>{0, 1, 0}));
  // A well-formed record raises no report, neither when read nor when written again.
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(BeamFiling, OlderVersionsLackTheirLaterFields)
{
  Record r;
  r.version = 1;
  r.segments = 1;
  r.parameters = {P(P::M_ABSOLUTE, 1)};  // not in a version-1 record
  for (double x : {0.0, 4.0}) r.vertices.emplace_back(AcGePoint3d(x, 0, 0));
  r.vertices[1].flags = V::VF_FIXED;  // nor are these
  r.vertices[1].fixedSubdivisionIndex = 3;
  Beam beam;
  ASSERT_EQ(readInto(beam, r), Acad::eOk);
  // Fields that version 1 lacks keep a new beam's defaults: no database id and the element type
  // beam, which makes the segment a KRV_CBeam.
  EXPECT_TRUE(beam.getNodDatabaseId().isNull());
  EXPECT_EQ(beam.getElementType(), Beam::ET_BEAM);
  ASSERT_EQ(beam.segments().size(), 1u);
  EXPECT_EQ((*beam.segments().begin())->isA(), KRV_CBeam::desc());
  // The beam is filed again in the current version, so the fields missing from the old record now
  // appear with zero or empty values, not with those set in r.
  const Read back = reread(beam);
  EXPECT_TRUE(back.parameters.empty());
  EXPECT_EQ(back.vertexX, (std::vector<double>{0, 4}));
  EXPECT_EQ(back.vertexFlags, (std::vector<Adesk::UInt32>{0, 0}));
  EXPECT_EQ(back.vertexIndex, (std::vector<Adesk::UInt32>{0, 0}));
}

TEST_F(BeamFiling, NewerVersionIsRefusedBeforeAnythingElse)
{
  plat::messageSink().clear();
  plat::MemoryDwgFiler filer;
  Record r;
  // One above version 8, the newest this reader accepts.
  r.version = 9;
  Beam beam;
  EXPECT_EQ(readInto(beam, r, &filer), Acad::eMakeMeProxy);
  // Only the version has been taken from the filer; everything behind it is still unread.
  EXPECT_EQ(filer.stream().position(), 1u);
  EXPECT_TRUE(plat::messageSink().commandLineText().empty());
}

TEST_F(BeamFiling, OddValuesAreReportedAndReadOn)
{
  // A null assertion means that no report is checked for, and a null message that the text of the
  // report is not looked at.
  struct Case {
    const char* name;
    Record record;
    const wchar_t* assertion;
    const wchar_t* message;
  };
  Record corrupt;
  corrupt.segmentatorType = 2;
  corrupt.vertices = {V(AcGePoint3d(1, 0, 0))};
  Record mode;
  mode.parameters = {P(static_cast<P::Mode>(5), 0.5)};
  Record twice;
  // Both parameters lie at 2 but differ in mode. Position alone decides that they are the same, so
  // one of them is dropped.
  twice.parameters = {P(P::M_ABSOLUTE, 2), P(P::M_RELATIVE, 2)};
  Record magic;
  magic.magic = 17;
  magic.vertices = {V(AcGePoint3d(1, 0, 0))};
  const std::vector<Case> cases = {
      {"segmentator type 2", corrupt, L"false", L"filer corruption"},
      {"parameter mode 5", mode, L"p.mode == ParameterOnCurve::M_ABSOLUTE || p.mode == ParameterOnCurve::M_RELATIVE",
       nullptr},
      {"two parameters at the same s", twice, nullptr, nullptr},
      {"wrong end marker", magic, L"magicNo == kMagic", L"filing error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is emptied for each case, since the count of 1 below would otherwise include
    // reports of the case before.
    AssertionRecorder::raised().clear();
    Beam beam;
    plat::MemoryDwgFiler filer;
    EXPECT_EQ(readInto(beam, c.record, &filer), Acad::eOk);
    // Reading went on to the last item in spite of the odd value.
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    if (c.assertion) {
      EXPECT_EQ(raised(c.assertion), 1);
    }
    if (c.message) {
      const RecordedAssertion* found = nullptr;
      for (const RecordedAssertion& a : AssertionRecorder::raised())
        if (a.expression == c.assertion) found = &a;
      ASSERT_TRUE(found);
      ASSERT_EQ(found->messages.size(), 1u);
      EXPECT_NE(found->messages[0].find(c.message), std::wstring::npos) << plat::toUtf8(found->messages[0]);
    }
    const Read back = reread(beam);
    EXPECT_EQ(back.segmentatorType, Beam::ST_NONE);
    EXPECT_EQ(back.vertexX.size(), c.record.vertices.size());
    // At most one parameter survives: the two at the same position become one, the single one with
    // mode 5 stays, and records without parameters give 0.
    EXPECT_EQ(back.parameters.size(), std::min<std::size_t>(1, c.record.parameters.size()));
    if (!back.parameters.empty()) {
      // Of two parameters at one position the first in the record is kept, here the absolute one.
      // The unknown mode 5 is reported but filed again unchanged.
      EXPECT_EQ(back.parameters[0].mode, c.record.parameters[0].mode);
    }
  }
}

TEST_F(BeamFiling, WrongEndMarkerReportsBothVersionsAndMarkers)
{
  Record r;
  r.magic = 17;
  Beam beam;
  // A wrong marker is reported without failing the read; the status stays eOk.
  ASSERT_EQ(readInto(beam, r), Acad::eOk);
  ASSERT_EQ(raised(L"magicNo == kMagic"), 1);
  // The expected marker is reported as the positive decimal number 2951706406, although the record
  // files it as a signed value.
  const std::map<std::wstring, std::wstring> expected = {
      {L"kVersion", L"8"}, {L"version", L"8"}, {L"kMagic", std::to_wstring(0xafef7726L)}, {L"magicNo", L"17"}};
  for (const RecordedAssertion& a : AssertionRecorder::raised())
    if (a.expression == L"magicNo == kMagic") {
      EXPECT_EQ(a.values, expected);
    }
}

TEST_F(BeamFiling, DamagedCountsAndTypesEndTheRead)
{
  // A type selecting no class cannot read the segment records behind it.
  Record type;
  type.elementType = 7;
  type.segments = 1;
  Beam beam;
  EXPECT_NE(readInto(beam, type), Acad::eOk);
  EXPECT_EQ(raised(L"beam != 0"), 1);
  // The failed read leaves no half-made segment behind.
  EXPECT_EQ(beam.segments().size(), 0u);
  ASSERT_EQ(raised(L"rxc"), 1);
  for (const RecordedAssertion& a : AssertionRecorder::raised())
    if (a.expression == L"rxc") {
      EXPECT_EQ(a.values, (std::map<std::wstring, std::wstring>{{L"type", L"7"}}));
    }

  // Counts far beyond the record: the reader stops at the record's end.
  for (int field = 0; field < 3; ++field) {
    SCOPED_TRACE(field);
    Record r;
    // Picks which of the record's counts is damaged, one for each round.
    r.damagedCount = field;
    Beam read;
    EXPECT_NE(readInto(read, r), Acad::eOk);
  }
}

// A filer whose 32-bit unsigned integers fail while told to.
class FailingFiler : public plat::MemoryDwgFiler {
public:
  // Off at first, so that a record can be written normally before the failures begin.
  bool failing = false;
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override
  {
    // A status that has nothing to do with reading or writing, so when it comes back from the beam
    // it can only be the filer's own, passed on.
    return failing ? Acad::eHandleInUse : plat::MemoryDwgFiler::writeUInt32(value);
  }
  Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override
  {
    return failing ? Acad::eHandleInUse : plat::MemoryDwgFiler::readUInt32(value);
  }
};

constexpr const char* kFilingSource = "quilmar/dbx/src/beam/continuous_beam_filing";

TEST_F(BeamFiling, FilerFailuresStopWithTheStatusCheck)
{
  Record r;
  r.segments = 1;
  for (double x : {0.0, 4.0}) r.vertices.emplace_back(AcGePoint3d(x, 0, 0));
  Beam beam;
  ASSERT_EQ(readInto(beam, r), Acad::eOk);
  AssertionRecorder::raised().clear();
  FailingFiler out;
  out.failing = true;
  EXPECT_EQ(beam.dwgOutFields(&out), Acad::eHandleInUse);
  FailingFiler in;
  // Written while the filer still works; the failures are switched on only for the read that
  // follows.
  write(r, in);
  in.failing = true;
  Beam read;
  EXPECT_NE(read.dwgInFields(&in), Acad::eOk);

  std::vector<const RecordedAssertion*> checks;
  for (const RecordedAssertion& a : AssertionRecorder::raised())
    if (a.expression == L"es == es2") checks.push_back(&a);
  // One check from the write and one from the read: each stops at its first failed integer and
  // does not report further ones.
  ASSERT_EQ(checks.size(), 2u);
  for (const RecordedAssertion* a : checks) {
    EXPECT_EQ(a->file, kFilingSource);
    EXPECT_GT(a->line, 0);
    EXPECT_EQ(a->values.at(L"expression"), L"errorStatus");
    // The line is filed twice, as the place of the report and among its values, and both have to
    // agree.
    EXPECT_EQ(a->values.at(L"line"), std::to_wstring(a->line));
  }
}

TEST_F(BeamFiling, NullSegmentIsReportedAndNotFiled)
{
  Record r;
  r.segments = 2;
  for (double x : {0.0, 4.0, 8.0}) r.vertices.emplace_back(AcGePoint3d(x, 0, 0));
  Beam beam;
  ASSERT_EQ(readInto(beam, r), Acad::eOk);
  // No operation stores a null segment; the writer still guards against one.
  const_cast<Beam::Segment&>(*beam.segments().begin()).reset();
  // Drops anything reported so far, since the list has to hold exactly one entry below.
  AssertionRecorder::raised().clear();
  plat::MemoryDwgFiler filer;
  EXPECT_EQ(beam.dwgOutFields(&filer), Acad::eNullObjectPointer);
  // The first of two segments is null, and the writer stops there: one report and an error status
  // instead of a record with a gap.
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  const RecordedAssertion& a = AssertionRecorder::raised()[0];
  EXPECT_EQ(a.expression, L"beam");
  EXPECT_EQ(a.level, krv::smartassert::AL_DEBUG);
  EXPECT_EQ(a.file, kFilingSource);
  EXPECT_GT(a.line, 0);
  ASSERT_EQ(a.messages.size(), 1u);
  EXPECT_NE(a.messages[0].find(L"a null beam pointer managed to sneak in"), std::wstring::npos);
}

}  // namespace
