/*
 * Runs the host's command line from arguments to exit status, with drawings built in memory
 * instead of read from disk. A test fills `files` with a format, application names or a function
 * that populates the database, calls run(), then compares the status, both output streams, the
 * message sink and, where one was asked for, the SVG written to disk. Databases are gone once
 * run() returns, so the build functions copy handles out as text for later checks. The option
 * tests stand apart: they call the parser directly and open no drawing.
 */
#include "cadhostrun.h"
#include "drawingpicture.h"
#include "hostoptions.h"

#include "ap/demandload.h"
#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "gi/acgi.h"
#include "gi/girecorder.h"
#include "gi/proxygraphics.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A line entity of the tests. Its audit finds a fault while `fault` is
// set: 1 one that a fix clears, 2 one that stays.
class CadHostTestLine : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(CadHostTestLine);
  AcGePoint3d from, to;
  int fault = 0;

  // Returning kTrue says the drawing is complete, so no pass per view follows. The polyline has
  // just two points, which the picture writes as a single SVG line element with y turned over:
  // (0,0) to (3,4) becomes x2="3" y2="-4".
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
  {
    const AcGePoint3d pts[2] = {from, to};
    wd->geometry().polyline(2, pts);
    return Adesk::kTrue;
  }
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override
  {
    // The callback's result decides how the error is counted: an empty string leaves it standing,
    // other text is reported as the new value. With fault 1 the report line ends in "mended" and
    // the error counts as fixed; with fault 2 it counts as remaining.
    if (fault != 0)
      plat::db::auditError(info, L"CadHostTestLine", L"broken", L"whole", [this]() {
        if (fault != 1) return std::wstring();
        // Has to come before the assignment: it checks that the object is open for writing and
        // lets the old state be recorded for undo.
        assertWriteEnabled();
        fault = 0;
        return std::wstring(L"mended");
      });
    // The base class audit runs as well, whether or not a fault was found above, and its status
    // becomes the result.
    return AcDbEntity::audit(info);
  }
};

// The DXF name and application given here are columns of the class rows that the listing test
// compares word for word, so a change here must be made there too.
ACRX_DXF_DEFINE_MEMBERS(CadHostTestLine, AcDbEntity, 31, 81, 0, CADHOST_TEST_LINE, CADHOST_TESTS)

// Drawn for the view only: a circle 10 pixels wide round the view's target.
class CadHostViewMark : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(CadHostViewMark);
  // kFalse asks for subViewportDraw, since the size of this mark can't be known until there is a
  // view.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kFalse; }
  void subViewportDraw(AcGiViewportDraw* vd) override
  {
    AcGePoint3d target;
    vd->viewport().getCameraTarget(target);
    AcGePoint2d pixels;
    vd->viewport().getNumPixelsInUnitSquare(target, pixels);
    // Dividing pixels by pixels per unit gives a radius in drawing units: at 10 pixels a unit it
    // is 10.0 / 10 = 1, which the view test finds as r="1".
    vd->geometry().circle(target, 10.0 / pixels.x, AcGeVector3d::kZAxis);
  }
};

ACRX_DXF_DEFINE_MEMBERS(CadHostViewMark, AcDbEntity, 31, 81, 0, CADHOST_VIEW_MARK, CADHOST_TESTS)

namespace {

using cadhost::HostDocument;

// Text posted for the command line by modules or by MemoryFiles::read lands in the message sink,
// not in the streams handed to runCommandLine, so tests of loading and event order look here.
std::string sinkText() { return plat::toUtf8(plat::messageSink().commandLineText()); }

// Drawing files of the tests: the "file" is built in memory. Files named
// "missing*" cannot be opened, "damaged*" fail while reading; saving to a
// name starting "/no/" fails.
class MemoryFiles : public cadhost::DrawingFiles {
public:
  // Reported by inspect() for a path it accepts, whatever the file's extension. The event test
  // switches it to show that the two formats announce different events.
  HostDocument::Format format = HostDocument::Format::Dxf;
  std::vector<std::wstring> applications;
  // Called by read() to fill the database. It may be empty, which gives a drawing with no entities
  // added, and it may throw, which is how the exception test makes reading fail.
  std::function<void(AcDbDatabase*)> build;
  // Paths of the saves that succeeded, in order. The list grows over all runs of one test, so a
  // test that runs several times has to clear it or count on the earlier entries.
  std::vector<std::string> saved;

  // Answers before the drawing is read, which is what lets modules be loaded first by the
  // application names. On failure the output arguments other than `error` stay as they were.
  bool inspect(const std::string& path, HostDocument::Format& f, std::vector<std::wstring>& apps,
               std::string& error) override
  {
    if (path.rfind("missing", 0) == 0) {
      error = path + ": cannot be opened: No such file or directory";
      return false;
    }
    f = format;
    apps = applications;
    return true;
  }
  bool read(const std::string& path, HostDocument::Format, AcDbDatabase* db, std::string& error) override
  {
    // Leaves a mark in the sink, so tests can tell whether reading was reached and which module
    // events came before and after it.
    plat::messageSink().post(plat::MessageKind::CommandLine, L"reading\n");
    plat::finishReading(db);
    // Checked only after the mark is posted and finishReading has run, so a "damaged" drawing
    // fails late, with a database already set up, while a "missing" one fails in inspect() before
    // any of that.
    if (path.rfind("damaged", 0) == 0) {
      error = path + ": line 12: group code expected";
      return false;
    }
    if (build)
      build(db);
    return true;
  }
  bool save(AcDbDatabase*, const std::string& path, std::string& error, std::string&) override
  {
    if (path.rfind("/no/", 0) == 0) {
      error = "cannot write '" + path + "'";
      return false;
    }
    saved.push_back(path);
    return true;
  }
};

// EXPECT is used here, not ASSERT, because a fatal assertion returns without a value and so
// compiles only in functions returning void. The same holds for addLine and for the `add` lambda
// of the proxy test.
AcDbObjectId addLayer(AcDbDatabase* db, const wchar_t* name, Adesk::Int16 colour, bool off = false)
{
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord;
  layer->setName(name);
  AcCmColor c;
  c.setColorIndex(colour);
  layer->setColor(c);
  layer->setIsOff(off);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, layer), Acad::eOk);
  // Once added, the record belongs to the database: it is closed, not deleted. Record and table
  // must both be closed, or later attempts to open them would find them still open for writing.
  layer->close();
  table->close();
  return id;
}

// Puts the line in model space and returns its id. `layer` must be a layer of the same database,
// so callers pass the result of addLayer or db->layerZero(). Lines appended earlier get lower
// handles, which the listing test relies on for its order.
AcDbObjectId addLine(AcDbDatabase* db, AcGePoint3d from, AcGePoint3d to, AcDbObjectId layer, int fault = 0)
{
  auto* line = new CadHostTestLine;
  line->from = from;
  line->to = to;
  line->fault = fault;
  line->setLayer(layer);
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  space->close();
  return id;
}

// Handles are written in hexadecimal, the form the listing and the warning line use. A handle has
// 64 bits, so at most 16 digits and the terminator go into the 32 characters.
std::string hex(AcDbObjectId id)
{
  ACHAR buffer[32] = {};
  id.handle().getIntoAsciiBuffer(buffer);
  return plat::toUtf8(buffer);
}

// What a run leaves behind. In these tests the status is 0 when all went well, 1 when the run
// started but something failed, and 2 when the command line itself was wrong.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class CadHostRun : public ::testing::Test {
protected:
  // Registration is for the whole process and is done once, before the first test of the suite.
  // Both classes have to be initialised before the hierarchy is built, or the host would not know
  // them as entity classes.
  static void SetUpTestSuite()
  {
    CadHostTestLine::rxInit();
    CadHostViewMark::rxInit();
    acrxBuildClassHierarchy();
  }
  // The sink is shared by the whole process, so without this a test would see the text of the
  // tests before it.
  void SetUp() override { plat::messageSink().clear(); }

  // Puts the program name in front, as a real argument list has it, then calls the host with this
  // fixture's `files` and fresh streams. Only pointers are passed on, so strings and paths behind
  // the arguments must outlive the call.
  Outcome run(std::vector<const char*> args)
  {
    args.insert(args.begin(), "cadhost");
    std::ostringstream out, err;
    const int status = cadhost::runCommandLine(static_cast<int>(args.size()), args.data(), files, out, err);
    return {status, out.str(), err.str()};
  }

  // Gives a path in a folder named after the process id, so test programs running at once don't
  // share files. The folder is created when needed, the file is not.
  std::filesystem::path tempFile(const std::string& name)
  {
    const auto dir = std::filesystem::temp_directory_path() / ("cadhost_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
  }

  // Each test gets a new fixture object, so format, applications, build function and saved list
  // start from their defaults every time.
  MemoryFiles files;
};

}  // namespace

TEST(CadHostOptions, CommandLines)
{
  using P = cadhost::ParsedCommandLine;
  struct Case {
    std::vector<const char*> args;
    P::Outcome outcome;
    const char* error;  // part of the message
  } cases[] = {
      {{"a.dxf"}, P::Run, ""},
      {{"--help"}, P::Help, ""},
      {{"-h", "a.dxf"}, P::Help, ""},
      {{}, P::Error, "no drawing given"},
      {{"a.dxf", "b.dxf"}, P::Error, "more than one drawing"},
      {{"--frobnicate", "a.dxf"}, P::Error, "frobnicate"},
      {{"a.dxf", "--svg"}, P::Error, "svg"},
      {{"a.dxf", "--svg", ""}, P::Error, "--svg: empty file name"},
      {{"a.dxf", "--load", ""}, P::Error, "--load: empty module name"},
      {{""}, P::Error, "the drawing: empty file name"},
      {{"a.dxf", "--layout", "Sheet"}, P::Error, "--layout needs --svg"},
      {{"a.dxf", "--svg", "o.svg", "--layout", ""}, P::Error, "--layout: empty layout name"},
      {{"a.dxf", "--svg", "o.svg", "--save", "o.svg"}, P::Error, "--svg and --save name one file: o.svg"},
      {{"a.dxf", "--svg", "no/such/../../o.dxf", "--save", "./o.dxf"}, P::Error, "name one file"},
      {{"a.dxf", "--svg", "o.dxf.svg", "--save", "o.dxf"}, P::Run, ""},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"cadhost"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const P parsed = cadhost::parseCommandLine(static_cast<int>(argv.size()), argv.data());
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
    EXPECT_EQ(parsed.outcome, c.outcome);
    // An empty text is found in any string, so for rows with "" this holds whatever the message
    // is, and the outcome is what counts. The paths "no/such/../../o.dxf" and "./o.dxf" both
    // reduce to o.dxf although no folder no/such need exist, while "o.dxf.svg" merely begins like
    // "o.dxf" and is allowed.
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }

  const char* full[] = {"cadhost", "--list", "--audit", "--svg", "o.svg", "--layout", "Sheet 1", "--save", "o.dxf",
                        "--modules", "/m", "--load", "one.dbx", "--load", "/x/two.dbx", "in.dxf"};
  // The 16 counts the program name and the 15 words after it, and must change with the array. The
  // options come in mixed order with the drawing last, and --load is given twice to show that
  // modules are collected in the order written.
  const P parsed = cadhost::parseCommandLine(16, full);
  ASSERT_EQ(parsed.outcome, P::Run) << parsed.error;
  const cadhost::Options& o = parsed.options;
  EXPECT_EQ(o.file, "in.dxf");
  EXPECT_TRUE(o.list);
  EXPECT_TRUE(o.audit);
  EXPECT_EQ(o.svg, "o.svg");
  EXPECT_EQ(o.layout, "Sheet 1");
  EXPECT_EQ(o.save, "o.dxf");
  EXPECT_EQ(o.modules, "/m");
  EXPECT_EQ(o.loads, (std::vector<std::string>{"one.dbx", "/x/two.dbx"}));
}

TEST(CadHostOptions, OutputsReachingOneFileByTwoPathsAreRefused)
{
  namespace fs = std::filesystem;
  // Of this process alone: the program may run twice at once, whole and
  // shuffled.
  const fs::path dir = fs::path(::testing::TempDir()) / ("cadhost-one-output-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, because creating a link fails
  // when its name already exists.
  fs::remove_all(dir);
  fs::create_directories(dir / "real");
  std::ofstream(dir / "real" / "out.krvdwg") << "x";
  fs::create_directory_symlink(dir / "real", dir / "linked");
  fs::create_hard_link(dir / "real" / "out.krvdwg", dir / "hard.krvdwg");
  std::ofstream(dir / "other.krvdwg") << "x";
  // Links that lead to files not made yet: a write through one makes the
  // file it names.
  fs::create_symlink("new.krvdwg", dir / "dangling.svg");
  fs::create_symlink("dangling.svg", dir / "dangling-twice.svg");
  // A relative link target is resolved from the folder that holds the link. Made through "linked",
  // this link really lies in "real", so "../real/new.svg" leads to real/new.svg, and the pair
  // real/new.svg and real/up.krvdwg is refused.
  fs::create_symlink("../real/new.svg", dir / "linked" / "up.krvdwg");
  const fs::path out = dir / "real" / "out.krvdwg";
  // Refusal depends on which file a write would reach, not on names or contents: other.krvdwg
  // holds the same "x" as out.krvdwg yet is a separate file and is allowed, while the hard link
  // shares its file and is refused. Dangling links are tried as either output, and through two
  // steps.
  const struct {
    fs::path svg;
    fs::path save;
    bool refused;
  } cases[] = {
      {dir / "linked" / "out.krvdwg", out, true},
      {dir / "hard.krvdwg", out, true},
      {dir / "linked" / "new.svg", out, false},
      {dir / "other.krvdwg", out, false},
      {dir / "dangling.svg", dir / "new.krvdwg", true},
      {dir / "dangling-twice.svg", dir / "new.krvdwg", true},
      {dir / "new.krvdwg", dir / "dangling-twice.svg", true},
      {dir / "real" / "new.svg", dir / "real" / "up.krvdwg", true},
      {dir / "dangling.svg", dir / "other.krvdwg", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svg.string() + " and " + c.save.string());
    const std::string svg = c.svg.string(), save = c.save.string();
    const char* argv[] = {"cadhost", "--svg", svg.c_str(), "--save", save.c_str(), "a.dxf"};
    const cadhost::ParsedCommandLine parsed = cadhost::parseCommandLine(6, argv);
    EXPECT_EQ(parsed.outcome, c.refused ? cadhost::ParsedCommandLine::Error : cadhost::ParsedCommandLine::Run)
        << parsed.error;
  }
  fs::remove_all(dir);
}

TEST_F(CadHostRun, HelpAndUsageErrors)
{
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 matches at the start only, so this asks whether the text begins with the
  // usage line.
  EXPECT_EQ(help.out.rfind("Usage: cadhost [options] FILE\n", 0), 0u);
  for (const char* option : {"--list", "--audit", "--svg", "--layout", "--save", "--modules", "--load"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;

  const Outcome bad = run({"--bogus", "a.dxf"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err.rfind("cadhost: ", 0), 0u);
  // One newline in all: a usage error is a single line, without the help text after it.
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1);
}

TEST_F(CadHostRun, FilesThatCannotBeOpenedOrReadFailWithOneLine)
{
  const Outcome missing = run({"missing.dxf", "--list"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "cadhost: missing.dxf: cannot be opened: No such file or directory\n");
  EXPECT_EQ(missing.out, "");

  const Outcome damaged = run({"damaged.dxf", "--list"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.err, "cadhost: damaged.dxf: line 12: group code expected\n");
  EXPECT_EQ(damaged.out, "");
}

TEST_F(CadHostRun, ModulesLoadBeforeTheDrawingAndHearItsEventsInOrder)
{
  for (auto format : {HostDocument::Format::Dxf, HostDocument::Format::Binary}) {
    // SetUp clears the sink once per test, but this loop makes two runs and compares the whole
    // text each time.
    plat::messageSink().clear();
    files.format = format;
    const Outcome o = run({"--modules", CADHOST_TEST_MODULE_DIR, "--load", "krv_hosttest_x64.dbx", "drawing.x"});
    EXPECT_EQ(o.status, 0) << o.err;
    // Every open ends with initialDwgFileOpenComplete; a DXF says first that it was read.
    const char* complete = format == HostDocument::Format::Dxf
                               ? "hosttest: dxfInComplete\nhosttest: initialDwgFileOpenComplete\n"
                               : "hosttest: initialDwgFileOpenComplete\n";
    EXPECT_EQ(sinkText(), std::string("hosttest: init\n"
                                      "hosttest: dwgFileOpened drawing.x\n"
                                      "reading\n") +
                              complete +
                              "hosttest: kLoadDwgMsg\n"
                              "hosttest: kUnloadDwgMsg\n"
                              "hosttest: databaseToBeDestroyed\n"
                              "hosttest: unload\n");
    // The module has to be gone after the run. That also makes the second pass load it afresh, so
    // "hosttest: init" appears again.
    EXPECT_FALSE(acrxAppIsLoaded(L"krv_hosttest_x64.dbx"));
  }
}

TEST_F(CadHostRun, AModuleThatCannotBeLoadedStopsTheRun)
{
  const Outcome noFolder = run({"--modules", "/no/such/folder", "d.dxf"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err, "cadhost: /no/such/folder: no such folder\n");

  const Outcome o = run({"--modules", CADHOST_TEST_MODULE_DIR, "--load", "krv_nosuchmodule_x64.dbx", "d.dxf"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "cadhost: cannot load module 'krv_nosuchmodule_x64.dbx'\n");
  // The mark posted by MemoryFiles::read is absent, so the run stopped before the drawing was
  // read.
  EXPECT_EQ(sinkText().find("reading"), std::string::npos);
}

TEST_F(CadHostRun, DemandLoadingByTheDrawingsApplications)
{
  const std::wstring module = plat::fromUtf8(CADHOST_TEST_MODULE_DIR) + L"/krv_hosttest_x64.dbx";
  AcadAppInfo info;
  info.setAppName(L"KRV_HostTest_DBX");
  info.setModuleName(module.c_str());
  // kOnProxyDetection is what makes an entry eligible when a drawing names its application. The
  // copy below keeps only kOnLoadRequest and is passed over without a message, although the
  // drawing names it as well.
  info.setLoadReason(AcadApp::kOnProxyDetection | AcadApp::kOnLoadRequest);
  ASSERT_EQ(info.writeToRegistry(false), AcadApp::eOk);
  AcadAppInfo onRequest = info;  // does not ask to be loaded for drawings
  onRequest.setAppName(L"KRV_OnRequestOnly");
  onRequest.setLoadReason(AcadApp::kOnLoadRequest);
  ASSERT_EQ(onRequest.writeToRegistry(false), AcadApp::eOk);
  // Copied from the first entry, so it does ask to be loaded for drawings, and its module path
  // alone makes it fail.
  AcadAppInfo broken = info;
  broken.setAppName(L"KRV_Broken");
  broken.setModuleName(L"/nowhere/krv_broken_x64.dbx");
  ASSERT_EQ(broken.writeToRegistry(false), AcadApp::eOk);

  // Names compare without case; unknown applications are passed over. The
  // entries are followed into the installation's folder only: the test
  // modules' folder is named the installation, and an entry of another
  // folder is refused, whatever that folder holds.
  files.applications = {L"NoEntryApp", L"KRV_ONREQUESTONLY", L"krv_hosttest_dbx", L"KRV_BROKEN"};
  const Outcome o = run({"--modules", CADHOST_TEST_MODULE_DIR, "drawing.dxf"});
  // The drawing is served with the modules that loaded; the run fails.
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_EQ(o.err, std::string("cadhost: '/nowhere/krv_broken_x64.dbx' is a module outside this installation ('") +
                       CADHOST_TEST_MODULE_DIR + "'), which has no module of its name for application 'KRV_BROKEN'; "
                       "its objects stay proxies\n");
  const std::string said = sinkText();
  // If the module had not been loaded, the first search would give npos, the largest value, and
  // the comparison would fail. So this checks both that the module was loaded and that it came
  // before the drawing was opened.
  EXPECT_LT(said.find("hosttest: init"), said.find("hosttest: dwgFileOpened"));
  EXPECT_NE(said.find("hosttest: unload"), std::string::npos);
  EXPECT_FALSE(acrxAppIsLoaded(L"krv_hosttest_x64.dbx"));
}

TEST_F(CadHostRun, ListsClassesAndObjects)
{
  std::string line1, line2, space;
  files.build = [&](AcDbDatabase* db) {
    const AcDbObjectId walls = addLayer(db, L"Walls", 1);
    // The handle is kept as text because the id means nothing once the run has closed its
    // database.
    line1 = hex(addLine(db, {0, 0, 0}, {10, 0, 0}, walls));
    line2 = hex(addLine(db, {0, 0, 0}, {0, 5, 0}, db->layerZero()));
    space = hex(db->modelSpaceId());
  };
  const Outcome o = run({"--list", "d.dxf"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("# classes: name, DXF name, application, objects\n"), std::string::npos) << o.out;
  // The 2 counts both lines. Starting the search at a newline keeps it to this table, since the
  // rows of the module classes at the end are indented by two spaces.
  EXPECT_NE(o.out.find("\nCadHostTestLine\tCADHOST_TEST_LINE\tCADHOST_TESTS\t2\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\nAcDbLayerTableRecord\tLAYER\t"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("# objects: handle, class, layer, owner\n"), std::string::npos);
  EXPECT_NE(o.out.find("\n" + line1 + "\tCadHostTestLine\tWalls\t" + space + "\n"), std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("\n" + line2 + "\tCadHostTestLine\t0\t" + space + "\n"), std::string::npos);
  // Objects come in handle order; the first object has no owner.
  const std::size_t objects = o.out.find("# objects");
  EXPECT_LT(o.out.find("\n" + line1 + "\t", objects), o.out.find("\n" + line2 + "\t", objects));
  EXPECT_NE(o.out.find("\t0\n", objects), std::string::npos);
  // Last the classes modules registered, whether the drawing uses them or
  // not; none of the host's own.
  const std::size_t offered = o.out.find("\n# classes of the loaded modules: name, DXF name, application\n");
  ASSERT_NE(offered, std::string::npos) << o.out;
  EXPECT_LT(objects, offered);
  EXPECT_NE(o.out.find("\n  CadHostTestLine\tCADHOST_TEST_LINE\tCADHOST_TESTS\n", offered), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("AcDbLayerTableRecord", offered), std::string::npos) << o.out;
}

TEST_F(CadHostRun, AuditFixesReportsAndFailsWhenErrorsRemain)
{
  files.build = [&](AcDbDatabase* db) { addLine(db, {0, 0, 0}, {1, 0, 0}, db->layerZero(), 1); };
  const Outcome fixed = run({"--audit", "d.dxf"});
  EXPECT_EQ(fixed.status, 0) << fixed.err;
  // The whole output is compared: one line for the fault with object, value, rule and new value,
  // then the totals. All errors were fixed, so the run counts as a success.
  EXPECT_EQ(fixed.out, "CadHostTestLine  broken  whole  mended\nAudit: 1 entities, 1 errors found, 1 fixed, 0 remaining\n");

  files.build = [&](AcDbDatabase* db) {
    addLine(db, {0, 0, 0}, {1, 0, 0}, db->layerZero(), 1);
    addLine(db, {0, 0, 0}, {1, 0, 0}, db->layerZero(), 2);
  };
  const Outcome remains = run({"--audit", "d.dxf"});
  EXPECT_EQ(remains.status, 1);
  EXPECT_NE(remains.out.find("Audit: 2 entities, 2 errors found, 1 fixed, 1 remaining\n"), std::string::npos)
      << remains.out;
}

TEST_F(CadHostRun, SvgOfModelSpaceWithLayerColoursLeavingHiddenLayersOut)
{
  files.build = [&](AcDbDatabase* db) {
    addLine(db, {0, 0, 0}, {10, 0, 0}, addLayer(db, L"Red", 1));
    // Line on a layer that is switched off. It would reach y = 5 in green, so it would show both
    // in the picture's bounds and as #00ff00.
    addLine(db, {0, 0, 0}, {0, 5, 0}, addLayer(db, L"Hidden", 3, true));
    addLine(db, {0, 0, 0}, {0, 2, 0}, db->layerZero());
  };
  const auto out = tempFile("picture.svg");
  const Outcome o = run({"--svg", out.c_str(), "d.dxf"});
  EXPECT_EQ(o.status, 0) << o.err;
  std::ifstream in(out);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The bounds come from the visible lines alone: x runs from 0 to 10 and y from 0 to 2, which
  // turned over starts at -2 and is 2 high. With the hidden line it would be "0 -5 10 5".
  EXPECT_NE(svg.find("viewBox=\"0 -2 10 2\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\" stroke=\"#ff0000\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"-2\" stroke=\"#000000\""), std::string::npos) << svg;
  EXPECT_EQ(svg.find("#00ff00"), std::string::npos);

  const Outcome unwritable = run({"--svg", "/no/such/folder/p.svg", "d.dxf"});
  EXPECT_EQ(unwritable.status, 1);
  // Only the beginning is compared, because the reason after the colon comes from the system.
  EXPECT_EQ(unwritable.err.rfind("cadhost: cannot write '/no/such/folder/p.svg': ", 0), 0u) << unwritable.err;

  // A layout the drawing does not have: one line, nothing written, and the
  // other actions still done.
  const auto sheet = tempFile("sheet.svg");
  // Removes a file left by an earlier process with the same id, so that the check below really
  // shows that nothing was written.
  std::filesystem::remove(sheet);
  const Outcome unknown = run({"--svg", sheet.c_str(), "--layout", "Sheet 9", "--save", "o.dxf", "d.dxf"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, "cadhost: no layout named 'Sheet 9' (the drawing has: Layout1, Model)\n");
  EXPECT_FALSE(std::filesystem::exists(sheet));
  EXPECT_EQ(files.saved, (std::vector<std::string>{"o.dxf"}));
}

// Lines too far from the origin for a picture: the picture is made of the
// rest, holds no number beyond the reach, and one warning line tells what
// it left out; the layout's picture alike.
TEST_F(CadHostRun, SvgLeavesOutWhatLiesBeyondThePicturesReachAndSaysSoInOneLine)
{
  std::string far;
  files.build = [&](AcDbDatabase* db) {
    addLine(db, {0, 0, 0}, {10, 0, 0}, db->layerZero());
    // First line out of reach, so its handle is the one the warning must name. The line after it
    // is also left out, but adds only to the counts.
    far = hex(addLine(db, {1e17, 0, 0}, {1e17, 1, 0}, db->layerZero()));
    addLine(db, {-9e14, 2, 0}, {9e14, 2, 0}, db->layerZero());
  };
  for (const char* layout : {"", "Model"}) {
    SCOPED_TRACE(layout);
    const auto out = tempFile("far.svg");
    std::vector<const char*> args = {"--svg", out.c_str(), "d.dxf"};
    // The option is added only for a real name, because the parser refuses an empty layout name.
    if (*layout != '\0')
      args.insert(args.begin(), {"--layout", layout});
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "cadhost: warning: " + out.string() + ": 2 primitives of 2 objects (the first drawn by " + far +
                         ") left out of the picture: their places or sizes are not finite or too far from the "
                         "origin to be shown\n");
    std::ifstream in(out);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The line that stays is flat, with y = 0 throughout, and a box of no height could not show
    // it. The box is made 1 high around it, from -0.5 to 0.5.
    EXPECT_NE(svg.find("viewBox=\"0 -0.5 10 1\""), std::string::npos) << svg;
    // A run of 16 digits would betray the lines left out: 1e17 written in full has 18 digits, and
    // a box from -9e14 to 9e14 would be 1.8e15 wide, which has 16.
    EXPECT_FALSE(std::regex_search(svg, std::regex("[0-9]{16}"))) << svg;
  }

  // Nothing left out: no line.
  files.build = [&](AcDbDatabase* db) { addLine(db, {0, 0, 0}, {10, 0, 0}, db->layerZero()); };
  const auto near = tempFile("near.svg");
  const Outcome o = run({"--svg", near.c_str(), "d.dxf"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
}

TEST_F(CadHostRun, ViewDependentGraphicsAreDrawnForTheDrawingsCurrentView)
{
  files.build = [&](AcDbDatabase* db) {
    AcDbViewportTableRecord* vport = nullptr;
    ASSERT_EQ(acdbOpenObject(vport, db->activeViewportId(), AcDb::kForWrite), Acad::eOk);
    // The view's centre is target plus centre point, (40,10) + (10,10) = (50,20). The mark is
    // expected there, and with y turned over that is cx="50" cy="-20".
    vport->setTarget(AcGePoint3d(40, 10, 0));
    vport->setCenterPoint(AcGePoint2d(10, 10));  // from the target
    vport->setHeight(100.0);                     // 10 pixels a unit
    vport->setWidth(150.0);
    vport->close();
    auto* mark = new CadHostViewMark;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(mark), Acad::eOk);
    mark->close();
    space->close();
  };
  const auto out = tempFile("view.svg");
  ASSERT_EQ(run({"--svg", out.c_str(), "d.dxf"}).status, 0);
  std::ifstream in(out);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(svg.find("<circle cx=\"50\" cy=\"-20\" r=\"1\""), std::string::npos) << svg;
}

TEST_F(CadHostRun, SaveFailureFailsTheRunAfterTheOtherActions)
{
  const Outcome ok = run({"--save", "out.dxf", "d.dxf"});
  EXPECT_EQ(ok.status, 0);
  // The failing save below adds nothing to this list, since MemoryFiles records a path only after
  // it has accepted it.
  EXPECT_EQ(files.saved, std::vector<std::string>{"out.dxf"});

  const Outcome bad = run({"--list", "--save", "/no/out.dxf", "d.dxf"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "cadhost: cannot write '/no/out.dxf'\n");
  // The listing is complete even though the save failed: an action that fails sets the status but
  // doesn't stop the others.
  EXPECT_NE(bad.out.find("# objects"), std::string::npos);
}

TEST_F(CadHostRun, AnExceptionEndsTheRunWithOneLineNamingThePlace)
{
  struct Case {
    std::function<void()> thrower;
    const char* said;
  } cases[] = {
      {[] { throw std::runtime_error("no room"); }, "no room"},
      {[] { throw L"wide text \u00e4"; }, "wide text \xc3\xa4"},
      {[] { throw 42; }, "an exception of an unknown type"},
  };
  for (const Case& c : cases) {
    files.saved.clear();
    // Throwing from the build function puts the exception inside reading, which the message must
    // name. Unlike a failed save, this ends the run: nothing is listed and nothing is saved.
    files.build = [&](AcDbDatabase*) { c.thrower(); };
    const Outcome o = run({"--list", "--save", "out.dxf", "d.dxf"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, std::string("cadhost: d.dxf: reading: exception: ") + c.said + "\n");
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(files.saved.empty());
  }

  // Closing tells the modules too.
  struct ThrowsOnClosing : AcRxEventReactor {
    void databaseToBeDestroyed(AcDbDatabase*) override { throw std::runtime_error("not now"); }
  } reactor;
  files.build = nullptr;
  acrxEvent->addReactor(&reactor);
  const Outcome closing = run({"--save", "out.dxf", "d.dxf"});
  // Removed right after the run and before the checks: the reactor is a local object, and left
  // registered it would be called after its end by later tests.
  acrxEvent->removeReactor(&reactor);
  EXPECT_EQ(closing.status, 1);
  EXPECT_EQ(closing.err, "cadhost: d.dxf: closing: exception: not now\n");
  // The save was finished before closing began, so it stands although the run reports failure.
  EXPECT_EQ(files.saved, std::vector<std::string>{"out.dxf"});
}

// Entities whose class is not loaded: the listing marks those with graphics,
// the picture draws them.
TEST_F(CadHostRun, ProxiesWithGraphicsAreMarkedAndDrawn)
{
  std::string drawing, blank;
  files.build = [&](AcDbDatabase* db) {
    // This line is never added to the database. It is drawn into the recorder just to obtain
    // graphics, which are then encoded into the bytes a proxy carries.
    CadHostTestLine line;
    line.from.set(0, 0, 0);
    line.to.set(3, 4, 0);
    plat::gi::Recorder recorder;
    recorder.draw(&line);
    auto add = [&](std::vector<std::uint8_t> graphics) {
      auto* proxy = new AcDbProxyEntity;
      proxy->proxyData().className = L"GoneSketch";
      proxy->proxyData().dxfName = L"GONE_SKETCH";
      proxy->proxyData().graphics = std::move(graphics);
      proxy->proxyData().proxyFlags = AcDbProxyEntity::kAllButCloningAllowed;
      proxy->setLayer(db->layerZero());
      AcDbBlockTableRecord* space = nullptr;
      EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
      AcDbObjectId id;
      EXPECT_EQ(space->appendAcDbEntity(id, proxy), Acad::eOk);
      proxy->close();
      space->close();
      return hex(id);
    };
    drawing = add(plat::gi::encodeProxyGraphics(recorder.displayList(), db));
    // No bytes means a proxy without graphics: it is listed without the "with graphics" mark.
    blank = add({});
  };
  const auto out = tempFile("proxies.svg");
  const Outcome o = run({"--list", "--svg", out.c_str(), "d.dxf"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\n" + drawing + "\tGoneSketch (proxy) with graphics\t0\t"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\n" + blank + "\tGoneSketch (proxy)\t0\t"), std::string::npos) << o.out;
  // Both proxies are counted in one class row, with or without graphics. They were given no
  // application name, so that column is empty.
  EXPECT_NE(o.out.find("\nGoneSketch (proxy)\tGONE_SKETCH\t\t2\n"), std::string::npos) << o.out;
  std::ifstream in(out);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(svg.find("<line x1=\"0\" y1=\"0\" x2=\"3\" y2=\"-4\""), std::string::npos) << svg;
}
