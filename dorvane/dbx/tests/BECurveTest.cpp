// The structural line: its members and reference data, its record in every
// version, copying from another element and the clone decisions.
#include "CurveTestSupport.h"
#include "DrawingCopies.h"
#include "ReportSource.h"
#include "beCurve.h"
#include "beElementProperties.h"

#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "dbelement.h"

#include "db/dbaudit.h"
#include "db/dbidmap.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "rx/acutmem.h"

#include <boost/filesystem.hpp>

#include <memory>
#include <sstream>

using krv::ParameterOnCurve;
using krv::be::KRV_BECurve;
using krv::be::KRV_BESegmentedCurve;
using krv::elem::ElementBase;
using namespace curvetest;

namespace {

// A plugin that keeps a number and copies it through the key/value form.
class NumberPlugin : public ElementBase::IPlugin {
public:
  explicit NumberPlugin(std::string id) : m_id(std::move(id)) {}
  const std::string& pluginId() const override { return m_id; }
  int value = 0;

protected:
  // The id is part of the key, so two of these plugins can share one storage without overwriting
  // each other's value.
  bool onSave(krv::KeyValueStorage& kv) const override
  {
    kv.put("sln/test/" + m_id, value);
    return true;
  }
  bool onLoad(const krv::KeyValueStorage& kv) override
  {
    // A missing key yields -1, distinct from the initial 0 and from the numbers the tests attach,
    // so lost data shows.
    value = kv.getValue<int>("sln/test/" + m_id, -1);
    return true;
  }

private:
  std::string m_id;
};

const std::string kPluginA = "krv.test.sln.a";
const std::string kPluginB = "krv.test.sln.b";

// Registered under these ids in SetUpTestSuite, so that reading or copying can supply a plugin the
// receiving line lacks. A created one holds 0 until onLoad fills it.
boost::shared_ptr<ElementBase::IPlugin> createA() { return boost::shared_ptr<ElementBase::IPlugin>(new NumberPlugin(kPluginA)); }
boost::shared_ptr<ElementBase::IPlugin> createB() { return boost::shared_ptr<ElementBase::IPlugin>(new NumberPlugin(kPluginB)); }

NumberPlugin* numberPlugin(KRV_BECurve& line, const std::string& id)
{
  // The cast gives null for a missing plugin or one of another type, so the result doubles as a
  // test for presence.
  return dynamic_cast<NumberPlugin*>(line.getFirstPlugin(id));
}

NumberPlugin* attach(KRV_BECurve& line, const std::string& id, int value)
{
  auto* plugin = new NumberPlugin(id);
  plugin->value = value;
  line.addPlugin(plugin);
  return plugin;
}

// Records what the line asks of the companion application.
class RecordingCurvePE : public krv::be::BECurvePE {
public:
  Acad::ErrorStatus audit(KRV_BECurve*, AcDbAuditInfo*) override
  {
    ++audits;
    // An error on purpose: a line without an extension answers eOk, so this status shows that the
    // extension's answer was passed on.
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  void onMoved(KRV_BECurve*) override {}
  void appendElementInfo(const KRV_BECurve*, krv::ElementInfoContext& context) override
  {
    context.m_stream << L"listed";
  }
  int audits = 0;
};

// Installs an extension for one scope.
struct ProtExtScope {
  // The extension is one static setting for all lines, and the destructor sets it to null, not to
  // the one before. Scopes must therefore not be nested, and the object behind pe has to outlive
  // its scope.
  explicit ProtExtScope(krv::be::BECurvePE* pe) { KRV_BECurve::setProtExt(pe); }
  ~ProtExtScope() { KRV_BECurve::setProtExt(nullptr); }
};

// The values a record carries beyond the segmented curve.
struct LineFields {
  // The initial values are those of a newly constructed line, so LineFields() serves as the
  // expectation for an untouched one.
  AcGeVector3d normal{0, 0, -1};
  Adesk::UInt32 mode = KRV_BECurve::REF_FREE;
  Adesk::UInt32 paramMode = ParameterOnCurve::M_ABSOLUTE;
  double p1 = 0, p2 = 0;
  AcDbObjectId ref;
  Adesk::UInt32 flags = 0;
  AcGePoint3d start, end;
};

// A line record of the given version, laid out as that version stored it.
void writeLineRecord(plat::MemoryDwgFiler& filer, Adesk::Int32 version, const LineFields& f,
                     Adesk::Int32 marker = KRV_BECurve::kMagic)
{
  KRV_BECurve source;
  twoLines(source);
  source.setNodDatabaseId(AcDbObjectId::kNull, L"Model");
  // The qualified calls write one layer at a time: the segmented curve's part, then the line's
  // version, then the element's part. An ordinary dwgOutFields would write the whole current
  // record, with version 4 in it.
  ASSERT_EQ(source.KRV_BESegmentedCurve::dwgOutFields(&filer), Acad::eOk);
  filer.writeInt32(version);
  ASSERT_EQ(source.ElementBase::dwgOutFields(filer), Acad::eOk);
  filer.writeVector3d(f.normal);
  filer.writeUInt32(f.mode);
  // The parameter mode exists from version 3 on, the flags and end points from version 4 on;
  // versions 1 and 2 share one layout. The values carry no names, so a field too many or too few
  // would shift all that follows.
  if (version >= 3) filer.writeUInt32(f.paramMode);
  filer.writeDouble(f.p1);
  filer.writeDouble(f.p2);
  filer.writeSoftPointerId(AcDbSoftPointerId(f.ref));
  if (version >= 4) {
    filer.writeUInt32(f.flags);
    filer.writePoint3d(f.start);
    filer.writePoint3d(f.end);
  }
  const char reserved = 0;
  filer.writeBChunk(ads_binary{1, const_cast<char*>(&reserved)});
  // The marker closes the record; a value other than kMagic makes it a damaged one.
  filer.writeInt32(marker);
}

void expectFields(const KRV_BECurve& line, const LineFields& f)
{
  EXPECT_TRUE(line.normal().isEqualTo(f.normal));
  EXPECT_EQ(static_cast<Adesk::UInt32>(line.getReferenceMode()), f.mode);
  const KRV_BECurve::ReferenceData& r = line.getReferenceData();
  EXPECT_EQ(static_cast<Adesk::UInt32>(r.paramMode), f.paramMode);
  // Compared exactly, since storing and reading a double must not change it.
  EXPECT_EQ(r.param1, f.p1);
  EXPECT_EQ(r.param2, f.p2);
  EXPECT_EQ(r.axisId, f.ref);
  EXPECT_EQ(r.flags, f.flags);
  EXPECT_TRUE(r.startPoint.isEqualTo(f.start));
  EXPECT_TRUE(r.endPoint.isEqualTo(f.end));
}

// Every field away from its default.
void setAll(KRV_BECurve& line, const LineFields& f)
{
  // The flags and end points of f are not carried over, so a line filled this way is expected to
  // have flags 0 and both points at the origin.
  line.setNormal(f.normal);
  line.setReferenceMode(static_cast<KRV_BECurve::ReferenceMode>(f.mode));
  line.setReferenceParameterMode(static_cast<ParameterOnCurve::Mode>(f.paramMode));
  line.setRefParameters(f.p1, f.p2);
  line.setRefElement(f.ref);
}

class BECurveTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    startModule();
    krv::elem::ElementPluginRegistry::registerCreator(kPluginA, &createA);
    krv::elem::ElementPluginRegistry::registerCreator(kPluginB, &createB);
  }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }

  // A line in model space, open for write; closed by the caller.
  KRV_BECurve* appendLine(AcDbObjectId& id)
  {
    auto* line = new KRV_BECurve;
    line->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that returns a pointer.
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    // Closed so that a test can open model space for write again.
    space->close();
    return line;
  }

  LineFields allSet() const
  {
    LineFields f;
    f.normal = AcGeVector3d(0, 1, 0);
    f.mode = KRV_BECurve::REF_AREA;
    f.paramMode = ParameterOnCurve::M_RELATIVE;
    f.p1 = 0.25;
    f.p2 = 0.75;
    // The layer table is part of any drawing, so its id still leads to an object after saving and
    // reopening.
    f.ref = db->layerTableId();
    return f;
  }
};

}  // namespace

TEST_F(BECurveTest, DefaultsAndTheOneCurveConstructor)
{
  KRV_BECurve empty;
  expectFields(empty, LineFields());
  EXPECT_TRUE(empty.empty());
  EXPECT_TRUE(empty.isEnabled());

  KRV_BECurve around(boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(4, 0, 0))));
  ASSERT_EQ(around.getSegmentCount(), 1u);
  EXPECT_DOUBLE_EQ(around.length(), 3.0);
}

// Reads the record twice: by hand, field by field in writing order, to pin the layout, then as a
// whole into a line. The second reading alone would not notice a writer and reader that changed in
// the same way.
TEST_F(BECurveTest, RecordOfVersion4HoldsEveryFieldInOrder)
{
  KRV_BECurve line;
  twoLines(line);
  LineFields f = allSet();
  setAll(line, f);
  attach(line, kPluginA, 9);
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(line.dwgOutFields(&filer), Acad::eOk);

  filer.rewind();
  KRV_BESegmentedCurve curvePart;
  ASSERT_EQ(curvePart.KRV_BESegmentedCurve::dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(curvePart.getSegmentCount(), 2u);
  Adesk::Int32 version = 0, marker = 0;
  EXPECT_EQ(filer.readInt32(&version), Acad::eOk);
  EXPECT_EQ(version, 4);
  // A spare line takes in the element's part, which leaves the filer at the normal. No plugin was
  // attached to it, so the one found comes from the registered creator.
  KRV_BECurve elementPart;
  ASSERT_EQ(elementPart.ElementBase::dwgInFields(filer), Acad::eOk);
  ASSERT_TRUE(numberPlugin(elementPart, kPluginA));
  AcGeVector3d normal;
  // The starting values differ from the expected ones, so a read that stores nothing fails the
  // comparison.
  Adesk::UInt32 mode = 9, paramMode = 9, flags = 9;
  double p1 = 0, p2 = 0;
  AcDbSoftPointerId ref;
  AcGePoint3d start(1, 1, 1), end(1, 1, 1);
  ads_binary chunk{0, nullptr};
  filer.readVector3d(&normal);
  filer.readUInt32(&mode);
  filer.readUInt32(&paramMode);
  filer.readDouble(&p1);
  filer.readDouble(&p2);
  filer.readSoftPointerId(&ref);
  filer.readUInt32(&flags);
  filer.readPoint3d(&start);
  filer.readPoint3d(&end);
  EXPECT_EQ(filer.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(filer.readInt32(&marker), Acad::eOk);
  EXPECT_EQ(chunk.clen, 1);
  // readBChunk allocates the buffer and the caller frees it with acdbFree.
  acdbFree(chunk.buf);
  EXPECT_TRUE(normal.isEqualTo(f.normal));
  // 2 is REF_AREA and the 0 below is M_RELATIVE. They are spelled out because drawings store the
  // numbers: renumbering the enums would change the meaning of existing records.
  EXPECT_EQ(mode, 2u);
  EXPECT_EQ(paramMode, 0u);
  EXPECT_EQ(p1, 0.25);
  EXPECT_EQ(p2, 0.75);
  EXPECT_EQ(AcDbObjectId(ref), f.ref);
  EXPECT_EQ(flags, 0u);
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d::kOrigin));
  // A literal instead of kMagic, so a changed constant is noticed here.
  EXPECT_EQ(static_cast<std::uint32_t>(marker), 0x1fe8a321u);

  // Back into a line: every field, the chain and the plugin.
  filer.rewind();
  KRV_BECurve back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  expectFields(back, f);
  EXPECT_EQ(back.getSegmentCount(), 2u);
  ASSERT_TRUE(numberPlugin(back, kPluginA));
  EXPECT_EQ(messagesShown(), 0u);
}

TEST_F(BECurveTest, EveryKnownVersionReadsAndIsWrittenBackAsVersion4)
{
  LineFields stored = allSet();
  stored.mode = KRV_BECurve::REF_AXIS;
  stored.flags = 1;
  stored.start = AcGePoint3d(1, 2, 3);
  stored.end = AcGePoint3d(4, 5, 6);
  struct Case {
    Adesk::Int32 version;
    bool hasParamMode;
    bool hasPoints;
  };
  for (const Case& c : {Case{1, false, false}, Case{2, false, false}, Case{3, true, false}, Case{4, true, true}}) {
    SCOPED_TRACE(c.version);
    plat::MemoryDwgFiler filer(AcDb::kFileFiler);
    writeLineRecord(filer, c.version, stored);
    filer.rewind();
    // The line read into carries other reference data, which must not survive.
    KRV_BECurve line;
    LineFields other = allSet();
    // p1 is 7 here against 0.25 in the record, and the reference mode differs as well: area here,
    // axis there.
    other.p1 = 7;
    setAll(line, other);
    ASSERT_EQ(line.dwgInFields(&filer), Acad::eOk);
    LineFields want = stored;
    // The line and the stored fields both hold M_RELATIVE beforehand, so M_ABSOLUTE can come only
    // from the reader setting it for records without the field.
    if (!c.hasParamMode) want.paramMode = ParameterOnCurve::M_ABSOLUTE;
    // Before version 4 no ends were stored, so the line must not claim to remember any: flags 0
    // and both points at the origin.
    if (!c.hasPoints) {
      want.flags = 0;
      want.start = want.end = AcGePoint3d::kOrigin;
    }
    expectFields(line, want);
    EXPECT_EQ(line.getSegmentCount(), 2u);
    // Older records are told once per drawing, the current one not.
    EXPECT_EQ(messagesShown(), 1u);

    plat::MemoryDwgFiler again(AcDb::kFileFiler);
    ASSERT_EQ(line.dwgOutFields(&again), Acad::eOk);
    again.rewind();
    KRV_BESegmentedCurve curvePart;
    // Reading the curve part moves the filer on to the line's version number.
    ASSERT_EQ(curvePart.KRV_BESegmentedCurve::dwgInFields(&again), Acad::eOk);
    Adesk::Int32 written = 0;
    again.readInt32(&written);
    EXPECT_EQ(written, 4);
    again.rewind();
    KRV_BECurve back;
    ASSERT_EQ(back.dwgInFields(&again), Acad::eOk);
    expectFields(back, want);
  }
}

TEST_F(BECurveTest, NewerRecordsAreRefusedWithoutNoticeAndDamagedMarkersReported)
{
  plat::MemoryDwgFiler newer(AcDb::kFileFiler);
  // 5 is one above the version written now. The refusal comes before the reference data is taken,
  // so the line keeps its defaults.
  writeLineRecord(newer, 5, allSet());
  newer.rewind();
  KRV_BECurve line;
  EXPECT_EQ(line.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(messagesShown(), 0u);
  expectFields(line, LineFields());

  // A newer segmented-curve part refuses the whole line, quietly as well.
  AssertionRecorder::raised().clear();
  plat::MemoryDwgFiler newerPart(AcDb::kFileFiler);
  krv::geom::KRV_SegmentedCurve chain;
  twoLines(chain);
  // Version 2 is one above what this part writes. The line's version behind it is the current one,
  // so the refusal can come from the inner part alone.
  writeStructuralCurvePart(newerPart, chain, 2, KRV_BESegmentedCurve::kMagic);
  newerPart.writeInt32(KRV_BECurve::kVersion);
  newerPart.rewind();
  EXPECT_EQ(line.dwgInFields(&newerPart), Acad::eMakeMeProxy);
  EXPECT_EQ(messagesShown(), 0u);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  AssertionRecorder::raised().clear();
  plat::MemoryDwgFiler damaged(AcDb::kFileFiler);
  // The fields in front of the marker are intact and are loaded; the wrong marker leads to an
  // assertion but not to an error status.
  writeLineRecord(damaged, 4, allSet(), 0x0badf00d);
  damaged.rewind();
  EXPECT_EQ(line.dwgInFields(&damaged), Acad::eOk);
  expectFields(line, allSet());
  EXPECT_EQ(line.getSegmentCount(), 2u);
  EXPECT_EQ(assertionsNamed(L"magicNo == kMagic"), 1u);
}

TEST_F(BECurveTest, ALineSavedToADrawingFileReopensWithItsFields)
{
  AcDbObjectId id;
  KRV_BECurve* line = appendLine(id);
  twoLines(*line);
  const LineFields f = allSet();
  setAll(*line, f);
  attach(*line, kPluginA, 3);
  line->close();
  // The random part of the name keeps simultaneous runs from using one another's file.
  const std::wstring file = (boost::filesystem::temp_directory_path() /
                             boost::filesystem::unique_path("krv-seline-%%%%%%%%.dwg"))
                                .wstring();
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  {
    // Lives in a block of its own, so the second database is gone before the file is removed.
    TestDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file.c_str()), Acad::eOk);
    AcDbObjectId backId;
    // Object ids differ from database to database; the handle is what the file keeps.
    ASSERT_EQ(read.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
    KRV_BECurve* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, backId, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(back->isAProxy());
    EXPECT_EQ(back->getSegmentCount(), 2u);
    EXPECT_EQ(back->getReferenceData().param2, 0.75);
    EXPECT_TRUE(back->normal().isEqualTo(f.normal));
    EXPECT_TRUE(numberPlugin(*back, kPluginA));
    back->close();
  }
  boost::filesystem::remove(file);
}

// A persistent reactor naming an erased object: the binary copy holds the
// erased object, the DXF copy neither the object nor the reactor; both
// reopen with nothing for the audit.
TEST_F(BECurveTest, AReactorNamingAnErasedObjectReopensCleanFromBothFormats)
{
  AcDbObjectId id, goneId;
  KRV_BECurve* line = appendLine(id);
  twoLines(*line);
  auto* gone = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(space->appendAcDbEntity(goneId, gone), Acad::eOk);
  space->close();
  line->addPersistentReactor(goneId);
  line->close();
  // Erased after the reactor is in place, so the line holds on to an id whose object is gone.
  ASSERT_EQ(gone->erase(), Acad::eOk);
  gone->close();
  for (const drawingcopies::Format format : drawingcopies::kFormats) {
    std::unique_ptr<TestDatabase> copy = drawingcopies::reopened(*db, format);
    // With false the audit reports without repairing, so the errors counted are those found in the
    // copy.
    AcDbAuditInfo audit(false);
    ASSERT_EQ(copy->audit(&audit), Acad::eOk);
    EXPECT_EQ(audit.numErrors(), 0) << drawingcopies::formatName(format);
    KRV_BECurve* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, drawingcopies::idIn(*copy, id), AcDb::kForRead), Acad::eOk);
    const AcDbVoidPtrArray* reactors = back->reactors();
    // reactors() can give null when there are none, which counts as 0 here.
    EXPECT_EQ(reactors ? reactors->length() : 0, format == drawingcopies::Format::kBinary ? 1 : 0)
        << drawingcopies::formatName(format);
    back->close();
  }
}

TEST_F(BECurveTest, CopyFromTakesTheOtherElementsLinkLayerColourPluginsAndGroup)
{
  addLayer(L"Beams", false);
  AcDbObjectId sourceId, targetId;
  KRV_BECurve* source = appendLine(sourceId);
  source->setLayer(L"Beams");
  source->setColorIndex(5);
  source->setNodDatabaseId(db->layerTableId(), L"Model A");
  source->setProperties().setValue<unsigned int>(krv::be::PropId_GroupNumber, 42u);
  attach(*source, kPluginA, 11);
  attach(*source, kPluginB, 22);
  twoLines(*source);
  KRV_BECurve* target = appendLine(targetId);
  // The target has plugin A already and lacks B: A must be updated in place, from 1 to 11, and B
  // created with 22.
  NumberPlugin* kept = attach(*target, kPluginA, 1);
  // Both are reset so that the entry and the queued flag found later come from copyFrom and not
  // from the set-up.
  krv::MovedElements::instance(db).clear();
  krv::MovedElements::instance(db).m_postCloneQueued = false;

  ASSERT_EQ(target->copyFrom(source), Acad::eOk);
  EXPECT_EQ(numberPlugin(*target, kPluginA), kept);
  EXPECT_EQ(kept->value, 11);
  ASSERT_TRUE(numberPlugin(*target, kPluginB));
  EXPECT_EQ(numberPlugin(*target, kPluginB)->value, 22);
  EXPECT_EQ(target->getProperties().getValueNotThrow<unsigned int>(krv::be::PropId_GroupNumber),
            boost::optional<unsigned int>(42u));
  EXPECT_EQ(target->getNodDatabaseName(), L"Model A");
  EXPECT_EQ(target->getNodDatabaseId(), db->layerTableId());
  EXPECT_EQ(target->colorIndex(), 5);
  // layer() hands out a new string, which the caller frees with acutDelBuffer.
  ACHAR* layerName = target->layer();
  EXPECT_EQ(std::wstring(layerName), L"Beams");
  acutDelBuffer(layerName);
  EXPECT_TRUE(target->empty()) << "the geometry is not the element's to copy";
  const krv::MovedElements& moved = krv::MovedElements::instance(db);
  // copyFrom also lists the target as moved and queues the processing that follows a clone.
  EXPECT_EQ(moved.getAllMovedElements().count(targetId), 1u);
  EXPECT_TRUE(moved.isPostCloneProcessingQueued());

  // Something that is no element is refused and nothing changes.
  AcDbLine plain(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  plain.setColorIndex(1);
  AssertionRecorder::raised().clear();
  // The plain line has colour 1 and the target 5, so the 5 found afterwards shows that the colour
  // was not taken over.
  EXPECT_EQ(target->copyFrom(&plain), Acad::eNotImplementedYet);
  EXPECT_EQ(assertionsNamed(L"other"), 1u);
  EXPECT_EQ(lastSourceFile(L"other"), "dorvane/dbx/beCurve");
  EXPECT_EQ(target->colorIndex(), 5);
  source->close();
  target->close();
}

// Both answers need an extension and REF_FREE. A Transformable property of false forbids modifying
// but not splitting; unset counts the same as true.
TEST_F(BECurveTest, ModifyingAndSplittingNeedTheExtensionAFreeLineAndNoTransformLock)
{
  RecordingCurvePE pe;
  struct Case {
    bool withPE;
    KRV_BECurve::ReferenceMode mode;
    boost::optional<bool> transformable;
    bool modify;
    bool split;
  };
  const Case cases[] = {
      {false, KRV_BECurve::REF_FREE, boost::none, false, false},
      {true, KRV_BECurve::REF_FREE, boost::none, true, true},
      {true, KRV_BECurve::REF_FREE, true, true, true},
      {true, KRV_BECurve::REF_FREE, false, false, true},
      {true, KRV_BECurve::REF_AXIS, boost::none, false, false},
      {true, KRV_BECurve::REF_AREA, boost::none, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.withPE << " " << c.mode << " " << c.transformable);
    // One scope per case, so the extension is taken out before the next case sets its own.
    ProtExtScope scope(c.withPE ? &pe : nullptr);
    KRV_BECurve line;
    line.setReferenceMode(c.mode);
    if (c.transformable) line.setProperties().setValue<bool>(krv::be::PropId_Transformable, *c.transformable);
    EXPECT_EQ(line.canBeModified(), c.modify);
    EXPECT_EQ(line.canBeSplit(), c.split);
  }
}

TEST_F(BECurveTest, CloningFollowsTheCloneSwitchAndTheExtension)
{
  AcDbObjectId id;
  KRV_BECurve* line = appendLine(id);
  twoLines(*line);
  line->setRefParameters(1, 2);

  // clone() gives a copy that is in no database, so the unique_ptr may delete it.
  std::unique_ptr<AcRxObject> copy(line->clone());
  ASSERT_TRUE(KRV_BECurve::cast(copy.get()));
  EXPECT_EQ(KRV_BECurve::cast(copy.get())->getRefParameter2(), 2.0);

  // Without the extension the host may not clone the line.
  {
    AcDbIdMapping map;
    AcDbObject* clone = nullptr;
    EXPECT_EQ(line->deepClone(nullptr, clone, map), Acad::eNotImplementedYet);
    EXPECT_EQ(line->wblockClone(nullptr, clone, map), Acad::eNotImplementedYet);
  }
  // Switched off: no clone, and the host is told all is well.
  line->properties(AcDb::kForWrite).put(krv::be::kCanBeClonedKey, boost::any(false));
  EXPECT_FALSE(line->canBeCloned(nullptr));
  EXPECT_EQ(line->clone(), nullptr);
  RecordingCurvePE pe;
  // The extension is installed from here on, so the null clones below are due to the switch and
  // not to a missing extension.
  ProtExtScope scope(&pe);
  for (bool wblock : {false, true}) {
    AcDbIdMapping map;
    // Starts as a non-null pointer, so the null found afterwards proves that the call itself
    // cleared it.
    AcDbObject* clone = reinterpret_cast<AcDbObject*>(line);
    EXPECT_EQ(wblock ? line->wblockClone(nullptr, clone, map) : line->deepClone(nullptr, clone, map), Acad::eOk);
    EXPECT_EQ(clone, nullptr);
  }
  line->properties(AcDb::kForWrite).put(krv::be::kCanBeClonedKey, boost::any(true));
  EXPECT_TRUE(line->canBeCloned(nullptr));
  // With the extension the host's deep clone goes ahead.
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbIdMapping map;
  AcDbObject* clone = nullptr;
  EXPECT_EQ(line->deepClone(space, clone, map), Acad::eOk);
  ASSERT_TRUE(KRV_BECurve::cast(clone));
  EXPECT_EQ(KRV_BECurve::cast(clone)->getSegmentCount(), 2u);
  clone->close();
  space->close();
  line->close();
}

TEST_F(BECurveTest, MarkedClonesAndAreaLinesAfterCloning)
{
  KRV_BECurve loose;
  AcDbDatabase other(true, true);
  // The queue is looked up by database. The line is in none, so the flag is reset on the database
  // passed to markAsCloned.
  krv::MovedElements::instance(&other).m_postCloneQueued = false;
  loose.markAsCloned(&other);
  EXPECT_EQ(loose.getProperties().getValueNotThrow<bool>(krv::be::PropId_Cloned), boost::optional<bool>(true));
  EXPECT_TRUE(krv::MovedElements::instance(&other).isPostCloneProcessingQueued());
  loose.markAsCloned(nullptr);  // neither database: only the marker
  plat::fireDatabaseToBeDestroyed(&other);

  // A line cut from an area takes its stored parameters again after cloning.
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  LineFields f = allSet();
  f.flags = 1;
  // Writing the record directly is how flags 1 gets into a line here, as setAll leaves it 0. While
  // the bit is set, remembered ends win over parameters; triggerOnPostClone drops it, so 0.25 and
  // 0.75 count again.
  writeLineRecord(filer, 4, f);
  filer.rewind();
  KRV_BECurve areaLine;
  ASSERT_EQ(areaLine.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(areaLine.getReferenceData().flags, 1u);
  areaLine.triggerOnPostClone();
  EXPECT_EQ(areaLine.getReferenceData().flags, 0u);
}

TEST_F(BECurveTest, AuditAndElementInfoGoThroughTheExtension)
{
  KRV_BECurve line;
  AcDbAuditInfo info;
  std::wostringstream text;
  krv::ElementInfoContext ctx(text);
  attach(line, kPluginA, 1);
  EXPECT_EQ(line.audit(&info), Acad::eOk);
  line.appendElementInfo(ctx);
  EXPECT_TRUE(text.str().empty());

  RecordingCurvePE pe;
  ProtExtScope scope(&pe);
  EXPECT_EQ(line.audit(&info), Acad::eInvalidInput);
  EXPECT_EQ(pe.audits, 1);
  line.appendElementInfo(ctx);
  EXPECT_EQ(text.str(), L"listed");
}

TEST_F(BECurveTest, SettersChangeNothingDuringUndo)
{
  KRV_BECurve line;
  // The flag is static and so holds beyond this line. It is reset before the check, since a flag
  // left set would make setters in later tests do nothing.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  line.setRefParameters(3, 4);
  line.setNormal(AcGeVector3d(1, 0, 0));
  line.setReferenceMode(KRV_BECurve::REF_AXIS);
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  expectFields(line, LineFields());
}
