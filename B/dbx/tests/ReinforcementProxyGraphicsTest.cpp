// The reinforcement sample's proxy graphics: saved by the host with the
// module, decoded by another DXF program into what the module draws for
// them, drawn the same by a host without the module, and left out in the
// save modes of the view-object interface that ask for none.
#include "CadHostRunSupport.h"
#include "KRV_CBMGridTestSupport.h"

#include "DIZAZAVU_ZAR.h"
#include "KRV_CViewObject.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "gi/girecorder.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using HostRun = hostrun::Folder::Result;
const std::string kSample = std::string(KRV_SAMPLES_DIR) + "/reinforcement.dxf";

// Per entity (by handle): what it draws, as another program shows it.
using Shapes = std::map<std::string, std::map<std::string, int>>;

// Gives the same text that the script in ezdxfShapes prints for a handle, so both maps can be
// compared key by key.
std::string handleOf(const AcDbObjectId& id)
{
  ACHAR buffer[32] = {};
  id.handle().getIntoAsciiBuffer(buffer);
  return plat::toUtf8(buffer);
}

// What another DXF program makes of a display list's primitives.
void countShapes(const plat::gi::DisplayList& list, std::map<std::string, int>& shapes)
{
  for (const plat::gi::DisplayEntry& e : list) {
    if (const auto* pl = std::get_if<plat::gi::Polyline>(&e.primitive)) {
      // A closed polyline of three points with kAcGiFillAlways counts as HATCH; unfilled, or with
      // two distinct points, it counts as POLYLINE.
      const bool filled = pl->closed && e.traits.fill == kAcGiFillAlways && pl->points.size() > 2;
      // A polyline of one point, or of two on one place, is a point there.
      const bool dot = pl->points.size() == 1 || (pl->points.size() == 2 && pl->points[0].isEqualTo(pl->points[1]));
      ++shapes[dot ? "POINT" : filled ? "HATCH" : "POLYLINE"];
    } else if (const auto* arc = std::get_if<plat::gi::Arc>(&e.primitive)) {
      // A full turn in either direction is a circle, with 1e-12 allowed for rounding; a sweep of
      // half a turn is an ARC.
      ++shapes[std::fabs(arc->sweep) >= 6.283185307179586 - 1e-12 ? "CIRCLE" : "ARC"];
    } else if (std::holds_alternative<plat::gi::Text>(e.primitive)) {
      ++shapes["TEXT"];
    } else if (const auto* dots = std::get_if<plat::gi::Points>(&e.primitive)) {
      // One primitive may hold many points and adds one POINT for each, while a shell or mesh adds
      // a single POLYLINE whatever its number of faces.
      shapes["POINT"] += static_cast<int>(dots->points.size());
    } else if (std::holds_alternative<plat::gi::Shell>(e.primitive) || std::holds_alternative<plat::gi::Mesh>(e.primitive)) {
      ++shapes["POLYLINE"];
    }
  }
}

std::vector<AcDbObjectId> entitiesOf(AcDbDatabase* db)
{
  std::vector<AcDbObjectId> ids;
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    AcDbEntity* entity = nullptr;
    // Objects that are no entities, such as dictionaries, do not open as AcDbEntity; nothing was
    // opened, so nothing is closed.
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
      continue;
    // Proxies are taken whatever class they report, so the same list serves drawings read with and
    // without the module's classes.
    if (!plat::isPlatformClass(entity->isA()) || entity->isAProxy())
      ids.push_back(id);
    entity->close();
  }
  return ids;
}

class ReinforcementProxyGraphics : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    host.open("krv_reinf_proxy_");
    ASSERT_TRUE(acrxDynamicLinker->loadModule(krv::reinf::kModuleFileName, false, false));
  }
  void TearDown() override
  {
    // A test may have pointed this at its own local object, which is gone by now, so it is cleared
    // before the drawings are closed and the module is unloaded.
    krv::reinf::CompanionExtensions::viewObject = nullptr;
    RcParamDbTest::TearDown();
    // The base class knows only the current db. The replaced drawings hold objects of the module
    // too and have to go before it is unloaded.
    for (AcDbDatabase* drawing : earlier)
      destroyDatabase(drawing);
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(krv::reinf::kModuleFileName, false));
    host.close();
  }

  // Opens the drawing into db as the host does.
  void openDrawing(const std::string& path)
  {
    // The drawing before stays open, so that what it drew can be compared.
    earlier.push_back(db);
    db = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // The order is that of a host: the opening is announced before the read, and the end of the
    // DXF input and the loaded drawing after it. The module does its work on a loaded drawing at
    // that last message.
    plat::fireDwgFileOpened(db, plat::fromUtf8(path).c_str());
    ASSERT_EQ(plat::readDrawingFile(db, plat::fromUtf8(path).c_str()), Acad::eOk)
        << plat::toUtf8(plat::lastIoError().text());
    plat::fireDxfInComplete(db);
    plat::sendAppMessage(AcRx::kLoadDwgMsg);
  }

  // What each custom entity of db draws for its proxy graphics.
  std::map<std::string, plat::gi::DisplayList> drawnForProxies()
  {
    std::map<std::string, plat::gi::DisplayList> lists;
    for (const AcDbObjectId& id : entitiesOf(db)) {
      AcDbEntity* entity = nullptr;
      EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
      plat::gi::RecorderOptions options;
      // Asks for the drawing an entity makes when it is saved for proxies, which need not be the
      // one it shows on screen.
      options.regenType = kAcGiSaveWorldDrawForProxy;
      options.database = db;
      plat::gi::Recorder recorder(options);
      recorder.saveAs(entity, AcDb::kR13Save);
      entity->close();
      // An entity that draws nothing gets no entry, so a handle missing from the result means that
      // no graphics are expected.
      if (!recorder.displayList().empty())
        lists[handleOf(id)] = recorder.displayList();
    }
    return lists;
  }

  // The shapes ezdxf decodes from every entity's proxy graphics.
  Shapes ezdxfShapes(const fs::path& dxf)
  {
    const fs::path script = host.dir / "shapes.py";
    std::ofstream(script) << "import collections, ezdxf, sys\n"
                             "from ezdxf.proxygraphic import ProxyGraphic\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "for layout in [doc.layouts.get(n) for n in doc.layout_names()]:\n"
                             "    for e in layout:\n"
                             "        if getattr(e, 'proxy_graphic', None):\n"
                             "            c = collections.Counter(v.dxftype() for v in ProxyGraphic(e.proxy_graphic, doc).virtual_entities())\n"
                             "            print(e.dxf.handle, ' '.join(f'{k}={v}' for k, v in sorted(c.items())))\n";
    // Error output is joined to the normal output, so a Python traceback appears in the failure
    // message of the exit status check.
    FILE* pipe = ::popen(("/usr/bin/python3 '" + script.string() + "' '" + dxf.string() + "' 2>&1").c_str(), "r");
    std::string out;
    char buffer[4096];
    // Reads to the end before pclose, so the script cannot block on a full pipe. If popen failed,
    // the loop is skipped and the -1 below fails the test.
    for (std::size_t n; pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    EXPECT_EQ(pipe != nullptr ? ::pclose(pipe) : -1, 0) << out;
    Shapes shapes;
    std::istringstream lines(out);
    std::string handle, line;
    // A line "2F POINT=2 POLYLINE=5" gives the handle 2F, then POINT with 2 and POLYLINE with 5. A
    // handle without counts gets no entry.
    while (lines >> handle && std::getline(lines, line)) {
      std::istringstream counts(line);
      std::string count;
      while (counts >> count)
        shapes[handle][count.substr(0, count.find('='))] = std::stoi(count.substr(count.find('=') + 1));
    }
    return shapes;
  }

  hostrun::Folder host;
  // Drawings replaced by openDrawing, oldest first; they stay open and are destroyed in TearDown.
  std::vector<AcDbDatabase*> earlier;
};

}  // namespace

TEST_F(ReinforcementProxyGraphics, SavedByTheHostAnotherProgramDecodesWhatTheModuleDraws)
{
  const HostRun saved = host.runAndRead(std::string(hostrun::kLoad) + "--save saved.dxf '" + kSample + "'");
  ASSERT_EQ(saved.status, 0) << saved.err;
  openDrawing(kSample);
  Shapes expected;
  for (const auto& [handle, list] : drawnForProxies())
    countShapes(list, expected[handle]);
  // Keeps the comparison from passing on two empty maps.
  ASSERT_GE(expected.size(), 20u);
  EXPECT_EQ(ezdxfShapes(host.dir / "saved.dxf"), expected);
}

TEST_F(ReinforcementProxyGraphics, WithoutTheModuleTheHostDrawsWhatTheModuleDrewAndKeepsIt)
{
  openDrawing(kSample);
  const std::map<std::string, plat::gi::DisplayList> drawn = drawnForProxies();
  const fs::path saved = host.dir / "saved.dxf";
  ASSERT_EQ(plat::writeDrawingFile(db, saved.wstring().c_str(), plat::DrawingFormat::Dxf), Acad::eOk);
  // Read by a program without the module's classes (their names changed
  // in the file): proxies, each drawing the module's graphics.
  std::string foreign = hostrun::slurp(saved);
  // Only names at the start of a line are changed, and by one character: KRV_CRcBMView becomes
  // XRV_CRcBMView. The module is still loaded in this process, so it is the changed name alone
  // that makes the objects proxies.
  for (std::size_t at = foreign.find("\nKRV_"); at != std::string::npos; at = foreign.find("\nKRV_", at + 1))
    foreign[at + 1] = 'X';
  const fs::path without = host.dir / "foreign.dxf";
  // Binary mode keeps the bytes as they were read, without any translation of line ends.
  std::ofstream(without, std::ios::binary) << foreign;
  openDrawing(without.string());
  std::size_t drawing = 0;
  for (const AcDbObjectId& id : entitiesOf(db)) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    ASSERT_TRUE(entity->isAProxy()) << handleOf(id);
    plat::gi::Recorder recorder;
    recorder.draw(entity);
    entity->close();
    const auto found = drawn.find(handleOf(id));
    if (found == drawn.end()) {
      EXPECT_TRUE(recorder.displayList().empty()) << handleOf(id);
      continue;
    }
    ++drawing;
    const plat::gi::DisplayList& shown = recorder.displayList();
    // Fatal, because the loop below indexes both lists by the same i.
    ASSERT_EQ(shown.size(), found->second.size()) << handleOf(id);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE(handleOf(id) + " entry " + std::to_string(i));
      const plat::gi::DisplayEntry& a = found->second[i];
      const plat::gi::DisplayEntry& b = shown[i];
      EXPECT_EQ(a.primitive.index(), b.primitive.index());
      EXPECT_EQ(a.traits.color.color(), b.traits.color.color());
      // The two layer ids belong to different databases, so only their handles can agree.
      EXPECT_EQ(a.traits.layer.handle(), b.traits.layer.handle());
      if (const auto* p = std::get_if<plat::gi::Polyline>(&a.primitive)) {
        const auto* q = std::get_if<plat::gi::Polyline>(&b.primitive);
        // The kinds were compared above without stopping the test, so the pointer is checked
        // before it is used.
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(p->points.size(), q->points.size());
        for (std::size_t k = 0; k < p->points.size(); ++k)
          EXPECT_LT(p->points[k].distanceTo(q->points[k]), 1e-9);
      } else if (const auto* t = std::get_if<plat::gi::Text>(&a.primitive)) {
        const auto* u = std::get_if<plat::gi::Text>(&b.primitive);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(t->text, u->text);
        EXPECT_LT(t->position.distanceTo(u->position), 1e-9);
      } else if (const auto* c = std::get_if<plat::gi::Arc>(&a.primitive)) {
        const auto* d = std::get_if<plat::gi::Arc>(&b.primitive);
        ASSERT_NE(d, nullptr);
        EXPECT_LT(c->center.distanceTo(d->center), 1e-9);
        // Compares the end point rather than the angles, so angles a full turn apart still agree.
        EXPECT_LT(c->pointAt(c->start + c->sweep).distanceTo(d->pointAt(d->start + d->sweep)), 1e-9);
      }
    }
  }
  // The loop visits only entities present in the second drawing; this count finds those that were
  // lost on the way.
  EXPECT_EQ(drawing, drawn.size());

  // Saved again without the module: every graphics stream byte for byte.
  std::string again;
  ASSERT_EQ(plat::writeDxf(db, again), Acad::eOk);
  const std::string& original = foreign;
  auto graphicsLines = [](const std::string& dxf) {
    std::vector<std::string> chunks;
    // The marker is five characters long: in "\n310\nAB12\n" found at 0, the value starts at 5,
    // the next line end is at 9, and 9 - 0 - 5 = 4 characters are taken. Searching on from at + 1
    // lets the line end that closes one value open the next marker.
    for (std::size_t at = dxf.find("\n310\n"); at != std::string::npos; at = dxf.find("\n310\n", at + 1))
      chunks.push_back(dxf.substr(at + 5, dxf.find('\n', at + 5) - at - 5));
    return chunks;
  };
  // Compares the values in file order, so a stream moved to another place would fail as well.
  EXPECT_EQ(graphicsLines(again), graphicsLines(original));

  // And a host with the module reads its objects from that copy again.
  for (std::size_t at = again.find("\nXRV_"); at != std::string::npos; at = again.find("\nXRV_", at + 1))
    again[at + 1] = 'K';
  const fs::path copy = host.dir / "without.dxf";
  std::ofstream(copy, std::ios::binary) << again;
  const HostRun back = host.runAndRead(std::string(hostrun::kLoad) + "--list without.dxf");
  ASSERT_EQ(back.status, 0) << back.err;
  // A class row shows "(proxy)", a tab and then the class name, so this text would appear if a
  // class of the module were still unknown to the host.
  EXPECT_EQ(back.out.find("(proxy)\tKRV_"), std::string::npos) << back.out;
  EXPECT_NE(back.out.find("\tKRV_CRcBMView\t"), std::string::npos) << back.out;
}

// The view-object interface's save modes 1 and 5 ask for no proxy graphics.
TEST_F(ReinforcementProxyGraphics, SaveModesOfTheViewObjectInterfaceLeaveThemOut)
{
  openDrawing(kSample);
  struct SavingViewObject : PresentViewObject {
    // Returns the current value of mode, so one object serves for every mode tried below.
    int getSaveMode() override { return mode; }
    int mode = 0;
  } viewObject;
  krv::reinf::CompanionExtensions::viewObject = &viewObject;
  auto graphicsCount = [&] {
    std::string dxf;
    EXPECT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
    std::size_t n = 0;
    // In DXF the group 92 carries the length ahead of an entity's graphics data, so each hit
    // stands for one stream. The zeros expected below also show that nothing else in this drawing
    // is counted.
    for (std::size_t at = dxf.find("\n 92\n"); at != std::string::npos; at = dxf.find("\n 92\n", at + 1))
      ++n;
    return n;
  };
  // The full count, taken in mode 0; being at least 20, it gives the later zeros a meaning.
  const std::size_t all = graphicsCount();
  EXPECT_GE(all, 20u);
  for (int mode : {1, 5}) {
    viewObject.mode = mode;
    EXPECT_EQ(graphicsCount(), 0u) << mode;
  }
  // The full count returns, so leaving the graphics out in modes 1 and 5 did not stick to the
  // drawing.
  viewObject.mode = 2;
  EXPECT_EQ(graphicsCount(), all);
  // The drawing's own switch is enough: mode 0 gave the full count before and gives none now.
  db->setSaveproxygraphics(0);
  viewObject.mode = 0;
  EXPECT_EQ(graphicsCount(), 0u);
}
