// The cadhost program itself, run as a process on real files.
#include "ap/demandload.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the cadhost program as a child process on files in a folder made for each test, then checks
// its exit status, its two output streams and the files it leaves. The fixture's run() builds a
// shell command whose output goes to two files in that folder, and slurp() reads them back. Many
// tests feed the file saved by one run to the next, so the order of runs inside a test matters.
// The two tests that draw with a module's own class first load that module into the test process,
// write the drawing there and unload it before cadhost starts.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads in binary mode, so the bytes are compared as they are on disk. A file that cannot be
// opened reads as an empty string.
std::string slurp(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CadHostProgram : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The process id and the test name together keep apart test processes that run at the same
    // time. The test name is a C++ identifier, so it adds nothing that would end the single quotes
    // run() puts around the path.
    dir = fs::temp_directory_path() /
          ("cadhost_program_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted process with the same id may have left: several tests compare the
    // folder's whole listing.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs cadhost with the arguments (already quoted for the shell), after
  // the shell commands `before`.
  Result run(const std::string& args, const std::string& registry = "", const std::string& before = "")
  {
    // The cd comes first, so relative names in args mean files of the test's folder and messages
    // repeat them just as given. `before` stands directly in front of the variable assignment: it
    // must end with a semicolon, as "ulimit -f 1;" does, or be a command that accepts an
    // assignment and a program after it, as "setpriv ... env" does. The registry variable is set
    // on every run, so a value from the tester's own environment never reaches cadhost.
    const std::string command = "cd '" + dir.string() + "' && " + before + " KRV_REGISTRY_FILE='" + registry + "' '" +
                                std::string(CADHOST_PROGRAM) + "' " + args + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    Result r;
    // system() answers a wait status, not an exit code. When a signal ends cadhost under a shell
    // that waits for it, the shell itself still exits normally, with 128 plus the signal's number
    // (139 for signal 11); -1 means the shell did not exit normally.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Both files are truncated by the next run. The Result holds copies, so an earlier result can
    // still be compared after later runs.
    r.out = slurp(dir / "out.txt");
    r.err = slurp(dir / "err.txt");
    return r;
  }

  fs::path dir;
};

// Has to be an absolute path: the test process opens it from its own working folder, and cadhost
// opens it after the cd into the test's folder.
const char* const kSample = KRV_SAMPLE_DRAWING;

}  // namespace

TEST_F(CadHostProgram, HelpUsageErrorsAndExitStatus)
{
  const Result help = run("--help");
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can only match at the very start, so this is a starts-with test; the
  // same form is used throughout.
  EXPECT_EQ(help.out.rfind("Usage: cadhost [options] FILE", 0), 0u);

  const Result none = run("");
  // Status 2 stands for a wrong command line. The tests below expect 1 when the arguments are fine
  // but a file or a module fails.
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err, "cadhost: no drawing given (see cadhost --help)\n");

  const Result unknown = run("--colour red a.dxf");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err.rfind("cadhost: ", 0), 0u);
}

TEST_F(CadHostProgram, MissingAndDamagedFilesGiveOneLineNamingTheFile)
{
  const Result missing = run("--list nothing.dxf");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err.rfind("cadhost: nothing.dxf", 0), 0u) << missing.err;
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;

  // The sample cut off in the middle of its entities.
  const std::string sample = slurp(kSample);
  // Keeps the text up to 400 characters past the start of the word ENTITIES, so the earlier
  // sections are whole and the entities stop short. The unnamed stream is destroyed at the end of
  // the statement, which flushes and closes the file before cadhost opens it.
  std::ofstream(dir / "cut.dxf") << sample.substr(0, sample.find("ENTITIES") + 400);
  const Result cut = run("--list cut.dxf");
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.err.rfind("cadhost: cut.dxf: ", 0), 0u) << cut.err;

  std::ofstream(dir / "noise.krvdwg") << "KRVDRAW\x1a" << std::string(100, '\x7f');
  const Result noise = run("--list noise.krvdwg");
  EXPECT_EQ(noise.status, 1);
  EXPECT_EQ(noise.err.rfind("cadhost: noise.krvdwg: ", 0), 0u) << noise.err;
}

TEST_F(CadHostProgram, SampleListAuditSvgAndSaveRoundTrip)
{
  const Result first = run(std::string("--list --audit --svg s.svg --save s.dxf '") + kSample + "'");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("# objects: handle, class, layer, owner"), std::string::npos);
  EXPECT_NE(first.out.find("\tAcDbLine\tAxes\t"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("Audit: "), std::string::npos);
  EXPECT_NE(first.out.find(" 0 remaining\n"), std::string::npos);
  const std::string svg = slurp(dir / "s.svg");
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\""), std::string::npos);
  EXPECT_NE(svg.find("<circle cx=\"30\" cy=\"-30\" r=\"8\" stroke=\"#ff0000\""), std::string::npos) << svg;
  EXPECT_NE(svg.find(">PLATE P1</text>"), std::string::npos);

  // DXF to binary and back: the same objects.
  ASSERT_EQ(run("--save s.krvdwg s.dxf").status, 0);
  // The comparison is between s.dxf and the binary file made from it. The first run's output would
  // not do, as it holds audit lines besides the listing.
  const Result fromDxf = run("--list s.dxf");
  const Result fromBinary = run("--list s.krvdwg");
  ASSERT_EQ(fromBinary.status, 0) << fromBinary.err;
  EXPECT_EQ(fromBinary.out, fromDxf.out);
}

// A record its reader refuses (a line whose binary record does not read)
// is kept as read: the run names it on one line, lists it as a proxy with
// its reason beside every other object, audits, draws and saves, and ends
// with exit status 1, in both formats.
TEST_F(CadHostProgram, ARecordItsReaderRefusesIsKeptAsReadAndTheDrawingServed)
{
  std::string sample = slurp(kSample);
  // The newline is part of the search because the insertion below counts on it: "ENTITIES\n" is 9
  // characters, so entities + 9 is the start of the next line and the new record becomes the
  // section's first entity.
  const std::size_t entities = sample.find("ENTITIES\n");
  ASSERT_NE(entities, std::string::npos);
  // Its values come back in the listing expected below: handle FFF0 (group 5), owner 17 (group
  // 330) and layer 0 (group 8). Group 90 gives 2, the number of bytes in the hex text 0102.
  const std::string refused = "  0\nLINE\n  5\nFFF0\n330\n17\n100\nAcDbEntity\n  8\n0\n100\nKrvBinaryRecord\n  1\nAcDbLine\n 90\n2\n310\n0102\n";
  sample.insert(entities + 9, refused);
  std::ofstream(dir / "refused.dxf") << sample;
  const std::string reason = "its binary record was not read: item 0: expected Int32, found Int8";

  const Result dxf = run("--list --audit --svg s.svg --save again.dxf refused.dxf");
  EXPECT_EQ(dxf.status, 1);
  // The line number is counted in refused.dxf, so adding or removing lines of the sample ahead of
  // its entities moves it and this text has to follow.
  EXPECT_EQ(dxf.err, "cadhost: refused.dxf: line 2125: LINE FFF0: " + reason + "; kept as read\n");
  EXPECT_NE(dxf.out.find("\nFFF0\tAcDbLine (proxy)\t0\t17\tnot read: item 0: expected Int32, found Int8\n"),
            std::string::npos)
      << dxf.out;
  EXPECT_NE(dxf.out.find("\tAcDbLine\tAxes\t"), std::string::npos) << dxf.out;
  EXPECT_NE(dxf.out.find("Audit: "), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "s.svg"));
  // The record is looked for as one piece of text, so its group codes, their order and their
  // spacing must all survive the save.
  EXPECT_NE(slurp(dir / "again.dxf").find(refused), std::string::npos);

  // Saved in the binary format and opened again: kept alike.
  ASSERT_EQ(run("--save again.krvdwg refused.dxf").status, 1);
  // The run that wrote this file answered 1 because reading refused.dxf reports the record,
  // although the save itself was done. The binary file carries the refused record along, so
  // opening it reports the record again.
  const Result binary = run("--list again.krvdwg");
  EXPECT_EQ(binary.status, 1);
  EXPECT_EQ(binary.err.rfind("cadhost: again.krvdwg: byte ", 0), 0u) << binary.err;
  EXPECT_NE(binary.err.find(": object FFF0 (AcDbLine) was not read: "), std::string::npos) << binary.err;
  EXPECT_NE(binary.err.find("; kept as read\n"), std::string::npos) << binary.err;
  EXPECT_EQ(std::count(binary.err.begin(), binary.err.end(), '\n'), 1) << binary.err;
  EXPECT_NE(binary.out.find("\nFFF0\tAcDbLine (proxy)\t0\t17\tnot read: "), std::string::npos) << binary.out;
}

TEST_F(CadHostProgram, PolyfaceMeshesOfAnotherProgramComeThroughTheAuditAndBothFormats)
{
  // ezdxf writes a polyface mesh (a square with a hidden edge and a
  // triangle) at two releases; what the audit and both formats give back,
  // ezdxf reads with a clean audit and the same vertices and faces.
  const std::string show =
      "import ezdxf, sys\n"
      "for name in sys.argv[1:]:\n"
      "    doc = ezdxf.readfile(name)\n"
      "    for e in doc.audit().errors: print(name, 'audit error', e.message)\n"
      "    for p in doc.modelspace().query('POLYLINE'):\n"
      "        print(p.get_mode(), [tuple(v.dxf.location) for v in p.vertices if v.is_poly_face_mesh_vertex],\n"
      "              [[v.dxf.get('vtx%d' % i, 0) for i in range(4)] for v in p.vertices if v.is_face_record])\n";
  // Audit errors are printed to the same output as the meshes, so a single one is enough to break
  // the comparison with the expected text.
  std::ofstream(dir / "show.py") << show;
  // The loop negates the fourth corner of a face that has one; in DXF a negative index hides the
  // edge that starts at that corner. The triangle has no fourth corner and is left as it is.
  std::ofstream(dir / "make.py") << "import ezdxf, sys\n"
                                    "doc = ezdxf.new(sys.argv[1])\n"
                                    "mesh = doc.modelspace().add_polyface()\n"
                                    "mesh.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])\n"
                                    "mesh.append_face([(0, 0, 0), (1, 0, 0), (0.5, 0.5, 1)])\n"
                                    "for v in mesh.vertices:\n"
                                    "    if v.is_face_record and v.dxf.vtx3: v.dxf.vtx3 = -v.dxf.vtx3\n"
                                    "doc.modelspace().add_line((0, 0), (5, 5))\n"
                                    "doc.saveas(sys.argv[2])\n";
  // The faces share (0,0,0) and (1,0,0), so their 4 + 3 corners make five vertices. Indices count
  // from 1: the square is 1, 2, 3, 4 with the last negated, and the triangle is 1, 2, 5 with 0 for
  // the corner it lacks.
  const std::string expected = "AcDbPolyFaceMesh [(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (1.0, 1.0, 0.0), (0.0, 1.0, 0.0), "
                               "(0.5, 0.5, 1.0)] [[1, 2, 3, -4], [1, 2, 5, 0]]\n";
  for (const std::string release : {"R2000", "R2013"}) {
    SCOPED_TRACE(release);
    ASSERT_EQ(std::system(("cd '" + dir.string() + "' && /usr/bin/python3 make.py " + release + " in.dxf").c_str()), 0);
    // The order matters: the third run reads the out.krvdwg that the second writes, so back.dxf
    // has been through the binary format while out.dxf has not.
    for (const std::string args : {"--audit --save out.dxf in.dxf", "--audit --save out.krvdwg in.dxf",
                                   "--audit --save back.dxf out.krvdwg"}) {
      const Result r = run(args);
      ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
      EXPECT_NE(r.out.find(" 0 errors found"), std::string::npos) << args << "\n" << r.out;
    }
    ASSERT_EQ(std::system(("cd '" + dir.string() + "' && /usr/bin/python3 show.py in.dxf out.dxf back.dxf >shown.txt 2>&1").c_str()), 0)
        << slurp(dir / "shown.txt");
    // One copy of the expected text for each of in.dxf, out.dxf and back.dxf. Showing in.dxf as
    // well proves that the input had this shape before cadhost touched it.
    EXPECT_EQ(slurp(dir / "shown.txt"), expected + expected + expected);
  }
}

TEST_F(CadHostProgram, TheAssociativitySampleOpensAndSavesWithoutItsModule)
{
  // Its network class files its version before what every object files.
  const std::string sample = (fs::path(kSample).parent_path() / "assoc.krvdwg").string();
  // An empty folder named as the installation holds no module for the class, so its object has to
  // come through as a proxy.
  fs::create_directories(dir / "none");
  const Result list = run("--modules none --list --save a.dxf '" + sample + "'");
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("\tKRV_AssocNetwork (proxy)\t"), std::string::npos) << list.out;
  ASSERT_EQ(run("--modules none --save a.krvdwg '" + sample + "'").status, 0);
  for (const char* saved : {"a.dxf", "a.krvdwg"}) {
    const Result again = run(std::string("--modules none --list ") + saved);
    ASSERT_EQ(again.status, 0) << saved << "\n" << again.err;
    EXPECT_NE(again.out.find("\tKRV_AssocNetwork (proxy)\t"), std::string::npos) << again.out;
  }
  // The first run's output comes from the original sample and this one from the saved binary, so
  // the save must keep every listed handle, class, layer and owner, and must print nothing on
  // standard output itself.
  EXPECT_EQ(run("--modules none --list a.krvdwg").out, list.out);
}

TEST_F(CadHostProgram, OutputThatCannotBeWrittenFailsTheRun)
{
  const Result r = run(std::string("--svg /nonexistent/s.svg '") + kSample + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("cadhost: cannot write '/nonexistent/s.svg'", 0), 0u) << r.err;
}

TEST_F(CadHostProgram, SavingAndDrawingNeverHarmWhatWasThere)
{
  fs::copy_file(kSample, dir / "in.dxf");
  const std::string drawing = slurp(dir / "in.dxf");
  ASSERT_EQ(::mkfifo((dir / "pipe.dxf").c_str(), 0644), 0);
  std::ofstream(dir / "old.svg") << "old";

  const Result pipe = run("--save pipe.dxf in.dxf");
  EXPECT_EQ(pipe.status, 1);
  // Opening a pipe for writing waits until someone reads it, and nobody does here. The refusal
  // must come before such an open, or the run would hang.
  EXPECT_EQ(pipe.err, "cadhost: pipe.dxf: not a regular file: only a regular file is replaced\n");
  EXPECT_EQ(fs::status(dir / "pipe.dxf").type(), fs::file_type::fifo);

  // The picture is refused over the drawing, by any name; the rest is done.
  const Result self = run("--svg ./in.dxf --save out.dxf in.dxf");
  // "./in.dxf" and "in.dxf" differ as text, so comparing the names alone would not find that they
  // are one file. The status is 1 although the save was carried out.
  EXPECT_EQ(self.status, 1);
  EXPECT_EQ(self.err, "cadhost: cannot write './in.dxf': it is the drawing itself\n");
  EXPECT_EQ(slurp(dir / "in.dxf"), drawing);
  EXPECT_TRUE(fs::exists(dir / "out.dxf"));

}

TEST_F(CadHostProgram, OutputPastTheFileSizeLimitFailsAndLeavesTheOldFile)
{
  fs::copy_file(kSample, dir / "in.dxf");
  // Kept in sorted order, because it is compared with the sorted folder listing at the end. Entry
  // 0 is the input, so the loops over the old outputs start at 1.
  const std::vector<std::string> before = {"in.dxf", "old.dxf", "old.krvdwg", "old.svg"};
  for (std::size_t i = 1; i < before.size(); ++i)
    std::ofstream(dir / before[i]) << "old";
  struct Case {
    const char* args;
    const char* said;
  } cases[] = {
      {"--svg old.svg in.dxf", "cadhost: cannot write 'old.svg': cannot write the file: File too large\n"},
      {"--save old.dxf in.dxf", "cadhost: old.dxf: "},
      {"--save old.krvdwg in.dxf", "cadhost: old.krvdwg: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // Files may not grow past 512 bytes.
    const Result r = run(c.args, "", "ulimit -f 1;");
    // A write past the limit raises SIGXFSZ, which by default ends the process. Status 1 with the
    // system's "File too large" text shows that cadhost lives on and reports the failed write.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind(c.said, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("File too large\n"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    for (std::size_t i = 1; i < before.size(); ++i)
      EXPECT_EQ(slurp(dir / before[i]), "old") << before[i];
    std::vector<std::string> names;
    // Lists everything except run()'s own two files, so a partly written temporary file left
    // beside the outputs would show up as an extra name.
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename() != "out.txt" && entry.path().filename() != "err.txt")
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, before);
  }
}

TEST_F(CadHostProgram, AClosedStandardOutputIsToldAndTheSaveStillRuns)
{
  fs::copy_file(kSample, dir / "in.dxf");
  // Standard output is a pipe whose reader has gone.
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  ::close(pipe[0]);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // An ignored signal stays ignored across exec. Setting SIGPIPE back to its default makes
    // cadhost itself responsible for surviving the write, whatever the test process inherited.
    std::signal(SIGPIPE, SIG_DFL);
    const int err = ::open((dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child leaves with _exit when its setup fails, so it neither runs the test program's exit
    // handlers nor flushes buffers copied by the fork. 126 and 127 tell a failed setup and a
    // failed exec apart from cadhost's own statuses.
    if (err < 0 || ::chdir(dir.c_str()) != 0 || ::dup2(pipe[1], 1) < 0 || ::dup2(err, 2) < 0)
      ::_exit(126);
    ::execl(CADHOST_PROGRAM, "cadhost", "--list", "--audit", "--svg", "p.svg", "--save", "out.dxf", "in.dxf",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe[1]);
  int raw = 0;
  ASSERT_EQ(::waitpid(child, &raw, 0), child);
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(slurp(dir / "err.txt"), "cadhost: cannot write the listing: Broken pipe\n");
  // The listing fails first, yet the picture and the saved drawing are expected whole: a lost
  // standard output costs only the status and one line.
  EXPECT_NE(slurp(dir / "p.svg").find("<svg "), std::string::npos);
  const Result saved = run("--list out.dxf");
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, run("--list in.dxf").out);
}

TEST_F(CadHostProgram, OutputNamesOfAnyBytesAreWrittenAndOpenedByThoseBytes)
{
  fs::copy_file(kSample, dir / "in.dxf");
  ASSERT_EQ(run("--save plain.dxf in.dxf").status, 0);
  const std::string listed = run("--list plain.dxf").out;
  // 255 bytes is the usual limit for one file name on Linux: 251 + 4 for ".dxf" or ".svg", and 248
  // + 7 for ".krvdwg". At that length a temporary name made by adding to the output's name would
  // no longer fit.
  struct Case {
    const char* what;
    std::string stem;  // of the picture (.svg) and the drawing saved
    const char* format;
  } cases[] = {
      {"not UTF-8", "caf\xe9 \xff", ".dxf"},
      {"255 bytes", std::string(251, 'd'), ".dxf"},
      {"255 bytes, not UTF-8", std::string(248, '\xe9'), ".krvdwg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string drawing = c.stem + c.format;
    const Result saved = run("--svg '" + c.stem + ".svg' --save '" + drawing + "' in.dxf");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(fs::is_regular_file(dir / (c.stem + ".svg")));
    const Result opened = run("--list '" + drawing + "'");
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, listed);
    EXPECT_TRUE(fs::is_regular_file(dir / drawing));
    // Both outputs are removed by the exact bytes they were asked for. A file written under a
    // converted name would stay behind and appear in the listing at the end.
    fs::remove(dir / (c.stem + ".svg"));
    fs::remove(dir / drawing);
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"err.txt", "in.dxf", "out.txt", "plain.dxf"}));
}

TEST_F(CadHostProgram, AColleaguesFilesTheUserMayWriteAreSavedWithAWarning)
{
  if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0)
    GTEST_SKIP() << "needs the superuser and setpriv, to give files to another user and run as one";
  fs::copy_file(kSample, dir / "in.dxf");
  // Saving replaces a file by a new one, which needs write permission on the folder as well as on
  // the file.
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  for (const char* name : {"out.dxf", "p.svg"}) {
    std::ofstream(dir / name) << "old";
    ASSERT_EQ(::chown((dir / name).c_str(), 4321, 4321), 0);
    ASSERT_EQ(::chmod((dir / name).c_str(), 0666), 0);
  }
  // The files belong to user 4321 and cadhost runs as 4322. An ordinary user may not give a file
  // away, so keeping the owner fails while the mode 0666 can still be kept. The closing env takes
  // the variable assignment that run() puts next.
  const Result r = run("--svg p.svg --save out.dxf in.dxf", "", "setpriv --reuid=4322 --regid=4322 --clear-groups env");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string kept = ": could not keep the file's owner and group (Operation not permitted): saved as the "
                           "saving user's, with its mode\n";
  // The picture's warning comes before the drawing's, so the picture is written first whatever
  // order the options are given in.
  EXPECT_EQ(r.err, "cadhost: warning: p.svg" + kept + "cadhost: warning: out.dxf" + kept);
  for (const char* name : {"out.dxf", "p.svg"}) {
    struct stat info {};
    ASSERT_EQ(::stat((dir / name).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4322u) << name;
    EXPECT_EQ(info.st_mode & 07777, 0666u) << name;
    EXPECT_NE(slurp(dir / name), "old") << name;
  }
  EXPECT_EQ(run("--list out.dxf").out, run("--list in.dxf").out);
}

TEST_F(CadHostProgram, DrawingOfAModuleLoadsItOnDemandAndItHearsTheDrawingsEvents)
{
  const std::string moduleDir = CADHOST_TEST_MODULE_DIR;
  const std::wstring module = plat::fromUtf8(moduleDir) + L"/krv_hosttest_x64.dbx";
  // A drawing with an object of the test module's class, written while the
  // module is loaded.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(module.c_str(), false));
  {
    // The inner block ends the database, and with it the module's entity, before the module is
    // unloaded. The entity's destructor is code of that module and must still be mapped when it
    // runs.
    AcDbDatabase db;
    AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(L"KrvHostTestEntity"));
    ASSERT_NE(cls, nullptr);
    AcDbEntity* entity = AcDbEntity::cast(cls->create());
    ASSERT_NE(entity, nullptr);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(entity), Acad::eOk);
    // Once appended, the entity belongs to the database: it is closed here, not deleted.
    entity->close();
    space->close();
    const std::wstring path = (dir / "custom.dxf").wstring();
    ASSERT_EQ(plat::writeDrawingFile(&db, path.c_str(), plat::DrawingFormat::Dxf), Acad::eOk);
  }
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(module.c_str()));

  // Without an entry the object stays a proxy, drawn from the graphics it
  // was saved with.
  const Result alone = run("--list custom.dxf");
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_NE(alone.out.find("\tKrvHostTestEntity (proxy) with graphics\t0\t"), std::string::npos) << alone.out;

  // With the entry in the registry the module is loaded before the drawing
  // is read, and the drawing's events and messages reach it in order. The
  // entry is followed into the installation's folder only: the test
  // module's folder is named the installation.
  const std::string registry = (dir / "registry.json").string();
  ::setenv("KRV_REGISTRY_FILE", registry.c_str(), 1);
  AcadAppInfo info;
  info.setAppName(L"krv_hosttest");
  info.setModuleName(module.c_str());
  info.setLoadReason(AcadApp::kOnProxyDetection | AcadApp::kOnLoadRequest);
  // Writes to the file named by the variable set just above. The result is kept and checked only
  // after the variable is unset, so a failure here does not leave it set for later tests.
  const AcadApp::ErrorStatus written = info.writeToRegistry(false);
  ::unsetenv("KRV_REGISTRY_FILE");
  ASSERT_EQ(written, AcadApp::eOk);

  const std::string installation = "--modules '" + moduleDir + "' ";
  const Result loaded = run(installation + "--list --save again.dxf --svg p.svg custom.dxf", registry);
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  // The tab straight after the class name rules out "(proxy)": the object was read by the module's
  // own class.
  EXPECT_NE(loaded.out.find("\tKrvHostTestEntity\t0\t"), std::string::npos) << loaded.out;
  // The whole error output is compared, so an extra or misplaced event fails too. The last two
  // lines matter most: the database goes before the module is unloaded, as its objects still need
  // the module's code.
  EXPECT_EQ(loaded.err,
            "hosttest: init\n"
            "hosttest: dwgFileOpened custom.dxf\n"
            "hosttest: dxfInComplete\n"
            "hosttest: initialDwgFileOpenComplete\n"
            "hosttest: kLoadDwgMsg\n"
            "hosttest: beginSave\n"
            "hosttest: saveComplete\n"
            "hosttest: kUnloadDwgMsg\n"
            "hosttest: databaseToBeDestroyed\n"
            "hosttest: unload\n");
  EXPECT_NE(slurp(dir / "p.svg").find("<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"-1\""), std::string::npos);

  // The same from the binary format.
  ASSERT_EQ(run(installation + "--save custom.krvdwg custom.dxf", registry).status, 0);
  const Result binary = run(installation + "--list custom.krvdwg", registry);
  ASSERT_EQ(binary.status, 0) << binary.err;
  EXPECT_NE(binary.out.find("\tKrvHostTestEntity\t0\t"), std::string::npos) << binary.out;
  // The same opening events as for DXF but without dxfInComplete, which belongs to reading DXF.
  EXPECT_EQ(binary.err.rfind("hosttest: init\nhosttest: dwgFileOpened custom.krvdwg\nhosttest: initialDwgFileOpenComplete\n", 0),
            0u)
      << binary.err;

  const Result failedSave = run(installation + "--save /nonexistent/again.dxf custom.dxf", registry);
  EXPECT_EQ(failedSave.status, 1);
  // A save that fails must end with abortSave in place of saveComplete, and the module hears it
  // before cadhost prints its own line.
  EXPECT_NE(failedSave.err.find("hosttest: beginSave\nhosttest: abortSave\ncadhost: /nonexistent/again.dxf: "),
            std::string::npos)
      << failedSave.err;
}

TEST_F(CadHostProgram, AnExceptionOfAModuleEndsTheRunWithOneLineAndLeavesTheFilesAlone)
{
  const std::wstring module = plat::fromUtf8(CADHOST_TEST_MODULE_DIR) + L"/krv_hostthrow_x64.dbx";
  // The drawing, in both formats, written while the module behaves.
  std::string handle;
  ASSERT_TRUE(acrxDynamicLinker->loadModule(module.c_str(), false));
  {
    AcDbDatabase db;
    AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(L"KrvHostThrowEntity"));
    ASSERT_NE(cls, nullptr);
    AcDbEntity* entity = AcDbEntity::cast(cls->create());
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(entity), Acad::eOk);
    ACHAR buffer[32] = {};
    entity->objectId().handle().getIntoAsciiBuffer(buffer);
    // The handle is taken from the database instead of being written out in the cases. Both files
    // come from this one database, so it holds for either format.
    handle = plat::toUtf8(buffer);
    entity->close();
    space->close();
    for (auto [name, format] : {std::pair{"in.dxf", plat::DrawingFormat::Dxf}, {"in.krvdwg", plat::DrawingFormat::Binary}})
      ASSERT_EQ(plat::writeDrawingFile(&db, (dir / name).wstring().c_str(), format), Acad::eOk);
  }
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(module.c_str()));
  const std::string before[] = {slurp(dir / "in.dxf"), slurp(dir / "in.krvdwg")};

  struct Case {
    // The value of KRV_HOSTTHROW_AT for the run, which picks the call that throws.
    const char* at;
    const char* input;
    std::vector<std::string> said;  // what the error line holds
    bool drawn;                     // the picture was done before
    bool saved = false;             // and the drawing saved
  } cases[] = {
      {"init", "in.dxf", {"cannot load module '", "krv_hostthrow_x64.dbx': exception: thrown from init"}, false},
      // A record whose reader throws is kept as read: the drawing is served.
      {"dxfInFields", "in.dxf",
       {"in.dxf: line ", "KRV_HOSTTHROW_ENTITY " + handle, " was not read: exception: thrown from dxfInFields; kept as read"},
       true, true},
      {"dwgInFields", "in.krvdwg",
       {"in.krvdwg: byte ", "object " + handle, " was not read: exception: thrown from dwgInFields; kept as read"},
       true, true},
      {"audit", "in.dxf", {"in.dxf: audit object " + handle + " (KrvHostThrowEntity): exception: thrown from audit"}, false},
      {"worldDraw", "in.dxf", {"in.dxf: drawing object " + handle + " (KrvHostThrowEntity): exception: thrown from worldDraw"}, false},
      {"dxfOutFields", "in.dxf", {"out.dxf: object " + handle, ": exception: thrown from dxfOutFields"}, true},
      {"dwgOutFields", "in.krvdwg", {"out.krvdwg: object " + handle, ": exception: thrown from dwgOutFields"}, true},
      {"unload", "in.dxf", {"in.dxf: unloading '", "krv_hostthrow_x64.dbx': exception: thrown from unload"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // The output takes the input's format, so a DXF case reaches dxfOutFields and a binary one
    // dwgOutFields.
    const std::string out = std::string("out.") + (std::string(c.input) == "in.dxf" ? "dxf" : "krvdwg");
    // Reset for every case, since an earlier one may have replaced them; "old" afterwards means
    // that this run left the file alone.
    for (const char* old : {"p.svg", "out.dxf", "out.krvdwg"})
      std::ofstream(dir / old) << "old";
    ::setenv("KRV_HOSTTHROW_AT", c.at, 1);
    const Result r = run("--load '" + plat::toUtf8(module) + "' --list --audit --svg p.svg --save " + out + " " + c.input);
    ::unsetenv("KRV_HOSTTHROW_AT");
    EXPECT_EQ(r.status, 1) << r.err;
    const std::size_t line = r.err.find("cadhost: ");
    const std::string said = line == std::string::npos ? "" : r.err.substr(line, r.err.find('\n', line) - line);
    // Looks for a second cadhost line after the first. With no line at all, npos + 1 wraps to 0
    // and the search finds nothing; the missing line then shows below, where the parts are looked
    // for in an empty text.
    EXPECT_EQ(r.err.find("cadhost: ", line + 1), std::string::npos) << r.err;
    for (const std::string& part : c.said)
      EXPECT_NE(said.find(part), std::string::npos) << part << " in " << said;
    EXPECT_EQ(slurp(dir / "in.dxf"), before[0]);
    EXPECT_EQ(slurp(dir / "in.krvdwg"), before[1]);
    // Only the output this run was asked for may change. In the unload case out.dxf is new and
    // out.krvdwg stays "old"; when dxfOutFields throws, both stay.
    for (const char* old : {"out.dxf", "out.krvdwg"})
      EXPECT_EQ(slurp(dir / old) != "old", c.saved && out == old) << old;
    EXPECT_EQ(slurp(dir / "p.svg") != "old", c.drawn);
  }
  // Nothing else was left in the folder.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"err.txt", "in.dxf", "in.krvdwg", "out.dxf", "out.krvdwg", "out.txt", "p.svg"}));
}

TEST_F(CadHostProgram, AModuleFileCutShortIsRefusedByNameAndByItsDemandLoadEntry)
{
  // The test module cut in the middle of its last loadable segment.
  const std::string module = slurp(fs::path(CADHOST_TEST_MODULE_DIR) / "krv_hosttest_x64.dbx");
  ElfW(Ehdr) header{};
  ASSERT_GE(module.size(), sizeof header);
  std::memcpy(&header, module.data(), sizeof header);
  std::size_t length = 0;
  for (std::size_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    // The program headers are copied out, as the string's bytes need not be aligned for the
    // structure.
    std::memcpy(&segment, module.data() + header.e_phoff + i * sizeof segment, sizeof segment);
    // Loadable segments stand in ascending order, so the last one seen decides. One at offset
    // 0x3000 with 0x800 bytes in the file gives a length of 0x3400. The headers stay whole and
    // promise more than the file holds; touching a mapped page wholly past the end of a file
    // raises SIGBUS, so the shortness has to be found before the module is used.
    if (segment.p_type == PT_LOAD) length = segment.p_offset + segment.p_filesz / 2;
  }
  const fs::path cut = dir / "krv_cut_x64.dbx";
  std::ofstream(cut, std::ios::binary) << module.substr(0, length);
  const std::string reason = "Module \"" + cut.string() + "\" could not be loaded: the file is cut short";

  const Result byName = run("--load '" + cut.string() + "' --list '" + kSample + "'");
  EXPECT_EQ(byName.status, 1);
  EXPECT_NE(byName.err.find(reason), std::string::npos) << byName.err;

  // An entry for an application of the sample's class table names the file.
  const std::string registry = (dir / "registry.json").string();
  ::setenv("KRV_REGISTRY_FILE", registry.c_str(), 1);
  AcadAppInfo info;
  info.setAppName(L"ISM");
  info.setModuleName(plat::fromUtf8(cut.string()).c_str());
  info.setLoadReason(AcadApp::kOnProxyDetection);
  const AcadApp::ErrorStatus written = info.writeToRegistry(false);
  ::unsetenv("KRV_REGISTRY_FILE");
  ASSERT_EQ(written, AcadApp::eOk);
  // The test's folder is named as the installation because the cut module lies there, and a
  // demand-load entry is followed only into the installation's folder.
  const Result onDemand = run("--modules '" + dir.string() + "' --list '" + kSample + "'", registry);
  EXPECT_NE(onDemand.err.find(reason), std::string::npos) << onDemand.err;
}
