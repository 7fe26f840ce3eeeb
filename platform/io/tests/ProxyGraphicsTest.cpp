// Proxy graphics in drawing files: written for the entities of modules,
// read by another DXF program, kept unchanged by proxies through both
// formats, drawn from them, and left out when the drawing says so.
#include "IoTestSupport.h"

#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "gi/acgi.h"
#include "gi/girecorder.h"
#include "gi/proxygraphics.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <algorithm>
#include <fstream>

namespace {

// A module's entity: draws a frame on its own layer, a circle, an arc, a
// label and a face; an empty one draws nothing.
class KrvIoSketch : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvIoSketch);
  AcGePoint3d position;
  bool empty = false;
  AcDbObjectId frameLayer;
  // As it is not filed, it lengthens the graphics without changing the fields, so a drawing read
  // back can still match the dump of the original.
  int circles = 0;  // drawn besides, along x; not filed

  // The order of the calls is the order in the display list and in the stream. The tests count on
  // it: the frame is taken as the first primitive, and the script's output lists the rest in this
  // sequence.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
  {
    if (empty)
      return Adesk::kTrue;
    AcGiWorldGeometry& g = wd->geometry();
    // All points below are relative to position. With the sketch at (10, 5, 0), the frame corner
    // (4, 2, 0) comes out at (14, 7, 0), the point the drawing test checks.
    AcGeMatrix3d at;
    at.setToTranslation(position - AcGePoint3d::kOrigin);
    g.pushModelTransform(at);
    const AcGePoint3d frame[4] = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}};
    // Traits hold for whatever is drawn after them, so the frame's layer and colour 1 are set
    // first and then put back to the entity's own layer and 256, which is ByLayer.
    wd->subEntityTraits().setLayer(frameLayer);
    wd->subEntityTraits().setColor(1);
    g.polygon(4, frame);
    wd->subEntityTraits().setLayer(layerId());
    wd->subEntityTraits().setColor(256);
    g.circle(AcGePoint3d(1, 1, 0), 0.5, AcGeVector3d::kZAxis);
    g.circularArc(AcGePoint3d(3, 1, 0), 0.5, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 3.0);
    // The Ø lies outside ASCII, so the label also shows whether text encoding survives the stream.
    g.text(AcGePoint3d(0.2, 0.2, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0.25, 1.0, 0.0, L"Pos 1 Ø12");
    // A face list gives the number of corners and then their indices: 3, then 0, 1, 2. The 4
    // passed to shell is the length of this list, and the 3 the number of points it uses from
    // frame.
    const Adesk::Int32 face[] = {3, 0, 1, 2};
    g.shell(3, frame, 4, face);
    for (int i = 0; i < circles; ++i)
      g.circle(AcGePoint3d(i, 0, 0), 0.25, AcGeVector3d::kZAxis);
    // Balances the push above; the extra circles have to be drawn before it to be moved by
    // position as well.
    g.popModelTransform();
    return Adesk::kTrue;
  }

  // The order position, empty, frameLayer has to match dwgInFields, as the items carry no codes.
  // The layer goes out as a hard pointer and is read back through an AcDbHardPointerId.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    AcDbEntity::dwgOutFields(filer);
    filer->writePoint3d(position);
    filer->writeBool(empty);
    filer->writeHardPointerId(frameLayer);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    AcDbEntity::dwgInFields(filer);
    filer->readPoint3d(&position);
    filer->readBool(&empty);
    AcDbHardPointerId layer;
    filer->readHardPointerId(&layer);
    frameLayer = layer;
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    AcDbEntity::dxfOutFields(filer);
    filer->writeItem(AcDb::kDxfSubclass, L"KrvIoSketch");
    filer->writePoint3d(AcDb::kDxfXCoord, position);
    filer->writeInt16(static_cast<AcDb::DxfCode>(70), empty ? 1 : 0);
    filer->writeObjectId(static_cast<AcDb::DxfCode>(340), frameLayer);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    // One return serves two failures: an error of the base class is passed on as it is, and a
    // missing KrvIoSketch marker becomes eBadDxfSequence.
    if (es != Acad::eOk || !filer->atSubclassData(L"KrvIoSketch"))
      return es != Acad::eOk ? es : Acad::eBadDxfSequence;
    resbuf rb;
    // The groups may come in any order, and codes not named here are skipped. The loop stops at
    // extended data and leaves it unread; a group that is absent leaves its member at its default.
    while (!filer->atEndOfObject() && !filer->atExtendedData() && filer->readResBuf(&rb) == Acad::eOk) {
      if (rb.restype == 10)
        position.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
      else if (rb.restype == 70)
        empty = rb.resval.rint != 0;
      else if (rb.restype == 340)
        frameLayer.setFromOldId(rb.resval.rlname[0]);
    }
    return filer->filerStatus();
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoSketch, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0x37F, KRV_IOSKETCH,
                        KrvIoTests)
// The class stays in this file: its cast is there for completeness only.
[[maybe_unused]] auto* const kSketchCast = &KrvIoSketch::cast;

struct Registration : ::testing::Environment {
  void SetUp() override { KrvIoSketch::rxInit(); }
};
// The initializer runs before the tests start, and the framework then calls SetUp once ahead of
// them, so the class is registered for each fixture. The framework owns the environment, so it
// must not be deleted here.
const auto* const gRegistration = ::testing::AddGlobalTestEnvironment(new Registration);

// Works in place, so both names need the same length: a longer one would overwrite what follows,
// and a binary file's sizes stay true only if nothing moves.
template <class Bytes>
void replaceAll(Bytes& bytes, const Bytes& from, const Bytes& to)
{
  auto at = bytes.begin();
  while ((at = std::search(at, bytes.end(), from.begin(), from.end())) != bytes.end())
    at = std::copy(to.begin(), to.end(), at);
}

// Each character gives two bytes, the low one first: Ø (00D8) becomes D8 00. Characters above FFFF
// are not split into surrogates, so this suits plain names only.
std::vector<std::uint8_t> utf16(const std::wstring& text)
{
  std::vector<std::uint8_t> bytes;
  for (wchar_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

// The same entity without its class: a program lacking the module.
const std::wstring kAbsent = L"KrvIoAbsent";
// Both the class name and the DXF name have to go, or a loaded class could still be found by the
// one left. The replacements are as long as the names they stand for, 11 and 12 characters.
void forgetClass(std::string& dxf)
{
  replaceAll(dxf, std::string("KrvIoSketch"), plat::toUtf8(kAbsent));
  replaceAll(dxf, std::string("KRV_IOSKETCH"), std::string("KRV_IOABSENT"));
}
void forgetClass(std::vector<std::uint8_t>& bytes)
{
  replaceAll(bytes, utf16(L"KrvIoSketch"), utf16(kAbsent));
  replaceAll(bytes, utf16(L"KRV_IOSKETCH"), utf16(L"KRV_IOABSENT"));
}

// The graphics groups of a DXF text: each 92 with the 310 lines after it.
std::vector<std::string> graphicsGroups(const std::string& dxf)
{
  std::vector<std::string> groups;
  // A group starts at the line break before its 92 and ends before the one that closes its last
  // chunk. In "\n 92\n2\n310\nABCD\n  0\n" the count's line ends at 6, the chunk's at 15, and the
  // result is the first 15 characters.
  for (std::size_t at = dxf.find("\n 92\n"); at != std::string::npos; at = dxf.find("\n 92\n", at + 1)) {
    std::size_t end = dxf.find('\n', at + 5);  // the end of the count's line
    while (dxf.compare(end, 5, "\n310\n") == 0)
      end = dxf.find('\n', end + 5);  // the end of the chunk's line
    groups.push_back(dxf.substr(at, end - at));
  }
  return groups;
}

// The proxies are returned open for read, and the caller has to close each one. Other entities are
// closed here, and objects that are not entities fail to open as AcDbEntity and are passed over.
std::vector<AcDbProxyEntity*> openProxies(AcDbDatabase* db)
{
  std::vector<AcDbProxyEntity*> proxies;
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (auto* proxy = AcDbProxyEntity::cast(entity))
      proxies.push_back(proxy);
    else
      entity->close();
  }
  return proxies;
}

// The streams are joined in the order of the object ids. The count is reported apart from them
// because a proxy without graphics adds no bytes; it starts from zero on each call, so callers can
// reuse the variable.
std::vector<std::uint8_t> graphicsOfProxies(AcDbDatabase* db, std::size_t& proxies)
{
  std::vector<std::uint8_t> all;
  proxies = 0;
  for (AcDbProxyEntity* proxy : openProxies(db)) {
    ++proxies;
    all.insert(all.end(), proxy->proxyData().graphics.begin(), proxy->proxyData().graphics.end());
    proxy->close();
  }
  return all;
}

class ProxyGraphicsTest : public IoTest {
protected:
  void SetUp() override
  {
    IoTest::SetUp();
    // The layer comes first because the sketch needs its id. The drawing then holds one entity of
    // each kind the tests tell apart: a module entity that draws, one that draws nothing, and a
    // line of the platform's own. Only the first should get graphics, while the first two become
    // proxies once the class is gone.
    AcDbLayerTableRecord* layer = new AcDbLayerTableRecord;
    layer->setName(L"FRAME");
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(acdbOpenObject(layers, db->layerTableId(), AcDb::kForWrite), Acad::eOk);
    layers->add(frameLayer, layer);
    layer->close();
    layers->close();
    auto* sketch = new KrvIoSketch;
    sketch->position.set(10, 5, 0);
    sketch->frameLayer = frameLayer;
    sketchId = addToModelSpace(sketch);
    auto* empty = new KrvIoSketch;
    empty->empty = true;
    addToModelSpace(empty);
    addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    db->setSaveproxygraphics(1);
  }

  // What the sketch's saveAs draws, recorded, and as a stream.
  plat::gi::DisplayList drawnBySaveAs()
  {
    AcDbEntity* sketch = nullptr;
    // An EXPECT, since an ASSERT can only be used in functions that return void.
    EXPECT_EQ(acdbOpenObject(sketch, sketchId, AcDb::kForRead), Acad::eOk);
    plat::gi::RecorderOptions options;
    // The regeneration type and the R13 save type are set as for a save of proxy graphics, so that
    // this recording can be compared with what the writers file.
    options.regenType = kAcGiSaveWorldDrawForProxy;
    plat::gi::Recorder recorder(options);
    recorder.saveAs(sketch, AcDb::kR13Save);
    sketch->close();
    return recorder.displayList();
  }
  // The sketch is drawn and encoded anew on each call, against the layer table as it is then. A
  // test that changes layers has to call it again after the change.
  std::vector<std::uint8_t> expectedGraphics() { return plat::gi::encodeProxyGraphics(drawnBySaveAs(), db); }

  AcDbObjectId frameLayer;
  AcDbObjectId sketchId;
};

}  // namespace

TEST_F(ProxyGraphicsTest, WrittenForModuleEntitiesOnlyAndReadByAnotherProgram)
{
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  const std::vector<std::string> groups = graphicsGroups(dxf);
  ASSERT_EQ(groups.size(), 1u) << "the sketch has graphics, the empty sketch and the line none";
  const std::vector<std::uint8_t> expected = expectedGraphics();
  // The count is in bytes, not hex digits, and the first chunk follows it directly.
  EXPECT_NE(groups[0].find("\n 92\n" + std::to_string(expected.size()) + "\n310\n"), std::string::npos);

  const std::string path = tempPath("sketch.dxf");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the script opens the file.
  std::ofstream(path, std::ios::binary) << dxf;
  std::string hex;
  // The digits are upper case, as the script compares them with the upper-cased hex of the
  // graphics it read.
  for (std::uint8_t b : expected) {
    const char* digits = "0123456789ABCDEF";
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  const std::string script =
      "import ezdxf, collections\n"
      "from ezdxf.proxygraphic import ProxyGraphic\n"
      "doc = ezdxf.readfile('" + path + "')\n"
      "for e in doc.modelspace():\n"
      "    g = getattr(e, 'proxy_graphic', None)\n"
      "    if not g: print(e.dxftype(), 'none'); continue\n"
      "    print(e.dxftype(), 'same' if g.hex().upper() == '" + hex + "' else 'other')\n"
      "    for v in ProxyGraphic(g, doc).virtual_entities():\n"
      "        f = v.dxf\n"
      "        print(' ', v.dxftype(), f.get('layer', '0'), f.get('color', 256),\n"
      "              v.dxf.text if v.dxftype() == 'TEXT' else '',\n"
      "              round(v.dxf.radius, 6) if v.dxftype() in ('CIRCLE', 'ARC') else '')\n";
  int status = 0;
  const std::string out = runPython(script, status);
  ASSERT_EQ(status, 0) << out;
  // The script prints empty strings for a missing text or radius, which leaves the extra blanks.
  // The face comes back as the last POLYLINE, on layer 0 with colour 256, which shows that the
  // frame's traits ended with the frame.
  EXPECT_EQ(out,
            "KRV_IOSKETCH same\n"
            "  POLYLINE FRAME 1  \n"
            "  CIRCLE 0 256  0.5\n"
            "  ARC 0 256  0.5\n"
            "  TEXT 0 256 Pos 1 Ø12 \n"
            "  POLYLINE 0 256  \n"
            "KRV_IOSKETCH none\n"
            "LINE none\n");
}

TEST_F(ProxyGraphicsTest, ProxiesKeepTheirGraphicsThroughBothFormatsAndDrawThem)
{
  const std::vector<std::uint8_t> expected = expectedGraphics();
  const plat::gi::DisplayList drawn = drawnBySaveAs();
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  const std::vector<std::string> groups = graphicsGroups(dxf);
  forgetClass(dxf);

  // Read without the class: the proxy holds the bytes and draws them.
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readDxf(&foreign, dxf, L"foreign.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  std::size_t proxies = 0;
  EXPECT_EQ(graphicsOfProxies(&foreign, proxies), expected);
  // The sketch and the empty sketch; the line is read as a line.
  EXPECT_EQ(proxies, 2u);
  for (AcDbProxyEntity* proxy : openProxies(&foreign)) {
    plat::gi::Recorder recorder;
    recorder.draw(proxy);
    if (!proxy->proxyData().graphics.empty()) {
      const plat::gi::DisplayList& shown = recorder.displayList();
      // The sizes have to agree before the loop indexes both lists.
      ASSERT_EQ(shown.size(), drawn.size());
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        // Only the kind of primitive and its colour are compared here. Layer ids belong to their
        // own database, so the layer is checked by name below.
        EXPECT_EQ(shown[i].primitive.index(), drawn[i].primitive.index()) << i;
        EXPECT_EQ(shown[i].traits.color.color(), drawn[i].traits.color.color()) << i;
      }
      const auto& frame = std::get<plat::gi::Polyline>(shown[0].primitive);
      EXPECT_EQ(frame.points[2], AcGePoint3d(14, 7, 0));
      AcDbLayerTableRecord* layer = nullptr;
      ASSERT_EQ(acdbOpenObject(layer, shown[0].traits.layer, AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(std::wstring(layer->getName()), L"FRAME");
      layer->close();
    } else {
      EXPECT_TRUE(recorder.displayList().empty());
    }
    proxy->close();
  }

  // DXF again, through the binary format, and DXF from that: the same groups.
  std::string again;
  ASSERT_EQ(plat::writeDxf(&foreign, again), Acad::eOk);
  // The proxy's groups must equal, chunk for chunk, those written while the class was there.
  EXPECT_EQ(graphicsGroups(again), groups);
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreign, binary), Acad::eOk);
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"foreign.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(graphicsOfProxies(&fromBinary, proxies), expected);
  ASSERT_EQ(plat::writeDxf(&fromBinary, again), Acad::eOk);
  EXPECT_EQ(graphicsGroups(again), groups);

  // A drawing saved in the binary format without the class, then read by a
  // program with it, and the other way round: the objects are whole.
  std::vector<std::uint8_t> home;
  ASSERT_EQ(plat::writeBinaryDrawing(db, home), Acad::eOk);
  forgetClass(home);
  AcDbDatabase foreignBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&foreignBinary, home, L"foreign.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(graphicsOfProxies(&foreignBinary, proxies), expected);
  std::vector<std::uint8_t> back;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreignBinary, back), Acad::eOk);
  // The names are put back by hand, since forgetClass goes one way only.
  replaceAll(back, utf16(kAbsent), utf16(L"KrvIoSketch"));
  replaceAll(back, utf16(L"KRV_IOABSENT"), utf16(L"KRV_IOSKETCH"));
  AcDbDatabase homeAgain(false);
  ASSERT_EQ(plat::readBinaryDrawing(&homeAgain, back, L"home.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  // With the class there again the records become real sketches, so no proxy is left to hold
  // graphics.
  EXPECT_EQ(graphicsOfProxies(&homeAgain, proxies), std::vector<std::uint8_t>());
  EXPECT_EQ(proxies, 0u);
  EXPECT_EQ(dumpOfLiveObjects(&homeAgain), dumpOfLiveObjects(db));
}

// A save's streams fill more than one of its buffers: every entity files
// its own, in both formats.
TEST_F(ProxyGraphicsTest, EverySketchOfALargeSaveFilesItsOwnGraphics)
{
  for (int i = 0; i < 4000; ++i) {
    auto* sketch = new KrvIoSketch;
    // Each sketch stands somewhere else, so its stream differs from its neighbours' and a swap
    // between two entities would show in the joined bytes.
    sketch->position.set(i, -i, 0);
    sketch->frameLayer = frameLayer;
    addToModelSpace(sketch);
  }
  std::vector<std::uint8_t> expected;
  std::size_t sketches = 0;
  // The expected streams are joined in the same object id order that graphicsOfProxies follows in
  // the copies. The two can only be equal if the copies keep that order.
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
      continue;
    // The two sketches from SetUp count too, which makes 4002. The empty one raises the count but
    // adds no bytes.
    if (entity->isA() == KrvIoSketch::desc()) {
      ++sketches;
      const std::vector<std::uint8_t> own = plat::gi::makeProxyGraphics(*entity, AcDb::kR13Save);
      expected.insert(expected.end(), own.begin(), own.end());
    }
    entity->close();
  }
  // 2 << 20 is 2,097,152 bytes, so the 4001 sketches that draw need about 525 bytes each. A sketch
  // that drew much less would need a larger loop for the test to keep its point.
  ASSERT_GT(expected.size(), std::size_t(2) << 20) << "the streams fill more than one buffer";

  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  forgetClass(dxf);
  AcDbDatabase fromDxf(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, dxf, L"foreign.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  std::size_t proxies = 0;
  EXPECT_TRUE(graphicsOfProxies(&fromDxf, proxies) == expected);
  EXPECT_EQ(proxies, sketches);

  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(db, binary), Acad::eOk);
  forgetClass(binary);
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"foreign.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  EXPECT_TRUE(graphicsOfProxies(&fromBinary, proxies) == expected);
  EXPECT_EQ(proxies, sketches);
}

// A proxy whose graphics run to thousands of DXF groups, and with extended
// data: its DXF copy carries its binary record between those groups and the
// extended data, and read with the class the copy gives the entity back.
TEST_F(ProxyGraphicsTest, TheBinaryRecordOfALongProxyGoesBeforeItsExtendedData)
{
  KrvIoSketch* sketch = nullptr;
  ASSERT_EQ(acdbOpenObject(sketch, sketchId, AcDb::kForWrite), Acad::eOk);
  // These circles make the graphics long. The count is lost with the file, but it is not a filed
  // field, so the dumps at the end can still be equal.
  sketch->circles = 10000;
  resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, L"KRV_APP", AcDb::kDxfXdAsciiString, L"Wert", 0);
  ASSERT_EQ(sketch->setXData(xdata), Acad::eOk);
  // The list still belongs to the caller after setXData and is released here.
  acutRelRb(xdata);
  sketch->close();
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(db, binary), Acad::eOk);
  forgetClass(binary);
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readBinaryDrawing(&foreign, binary, L"foreign.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());

  std::string dxf;
  ASSERT_EQ(plat::writeDxf(&foreign, dxf), Acad::eOk);
  const std::vector<std::string> groups = graphicsGroups(dxf);
  ASSERT_EQ(groups.size(), 1u);
  // 254 is the number of hex digits in a full chunk, two for each of its 127 bytes.
  ASSERT_GT(groups[0].size(), std::size_t(5000) * 254) << "the graphics take more than 5,000 groups";
  const std::size_t graphicsEnd = dxf.find(groups[0]) + groups[0].size();
  const std::size_t record = dxf.find("100\nKrvBinaryRecord\n  1\n" + plat::toUtf8(kAbsent) + "\n");
  const std::size_t extended = dxf.find("1001\nKRV_APP\n");
  ASSERT_NE(record, std::string::npos);
  ASSERT_NE(extended, std::string::npos);
  EXPECT_LT(graphicsEnd, record);
  EXPECT_LT(record, extended);
  // Between the record and the extended data, only the record's own lines.
  const std::string between = dxf.substr(record, extended - record);
  // No "  0" line means both parts belong to the same entity, and no further 100 means no other
  // subclass begins between them. The record's own 100 is not found, because the substring starts
  // at it, without a line break ahead.
  EXPECT_EQ(between.find("\n  0\n"), std::string::npos);
  EXPECT_EQ(between.find("\n100\n"), std::string::npos);

  // This also renames the class inside the binary record, which names it under its group 1.
  replaceAll(dxf, plat::toUtf8(kAbsent), std::string("KrvIoSketch"));
  replaceAll(dxf, std::string("KRV_IOABSENT"), std::string("KRV_IOSKETCH"));
  AcDbDatabase home(false);
  ASSERT_EQ(plat::readDxf(&home, dxf, L"home.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  forgetDxfFraming(&home);
  EXPECT_EQ(dumpOfLiveObjects(&home), dumpOfLiveObjects(db));
}

TEST_F(ProxyGraphicsTest, ADrawingWithProxyGraphicsOffCarriesNone)
{
  db->setSaveproxygraphics(0);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  EXPECT_TRUE(graphicsGroups(dxf).empty());
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(db, binary), Acad::eOk);
  forgetClass(binary);
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readBinaryDrawing(&foreign, binary, L"foreign.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  std::size_t proxies = 0;
  EXPECT_TRUE(graphicsOfProxies(&foreign, proxies).empty());
  // The entities are still there as proxies; only their graphics are missing.
  EXPECT_EQ(proxies, 2u);
}

// Each save names layers by their places at that save: a layer erased
// since the save before moves the ones after it.
TEST_F(ProxyGraphicsTest, EachSaveNamesLayersByTheirPlacesThen)
{
  auto addLayer = [&](const ACHAR* name) {
    AcDbLayerTableRecord* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(acdbOpenObject(layers, db->layerTableId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    layers->add(id, layer);
    layer->close();
    layers->close();
    return id;
  };
  // SPARE is added before LATE, so erasing it moves LATE up by one place. The frame is put on LATE
  // below so that its stream depends on that place.
  const AcDbObjectId spare = addLayer(L"SPARE");
  const AcDbObjectId late = addLayer(L"LATE");
  KrvIoSketch* sketch = nullptr;
  ASSERT_EQ(acdbOpenObject(sketch, sketchId, AcDb::kForWrite), Acad::eOk);
  sketch->frameLayer = late;
  sketch->close();
  auto savedGraphics = [&]() {
    std::string dxf;
    EXPECT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
    const std::vector<std::string> groups = graphicsGroups(dxf);
    // Without any group the empty string makes the comparison fail, where indexing would be
    // undefined.
    return groups.empty() ? std::string() : groups[0];
  };
  // Builds the text in the form graphicsGroups returns, with no line break at the end. A new 310
  // line starts at bytes 0, 127, 254 and so on: 300 bytes give chunks of 127, 127 and 46.
  auto groupsOf = [](const std::vector<std::uint8_t>& graphics) {
    std::string text = "\n 92\n" + std::to_string(graphics.size());
    for (std::size_t i = 0; i < graphics.size(); ++i) {
      if (i % 127 == 0)
        text += "\n310\n";
      const char* digits = "0123456789ABCDEF";
      text += digits[graphics[i] >> 4];
      text += digits[graphics[i] & 15];
    }
    return text;
  };
  EXPECT_EQ(savedGraphics(), groupsOf(expectedGraphics()));
  AcDbObject* erased = nullptr;
  ASSERT_EQ(acdbOpenObject(erased, spare, AcDb::kForWrite), Acad::eOk);
  erased->erase();
  erased->close();
  // Taken after the erasure, so the layer places in it are the new ones; the stream from the first
  // comparison would name LATE by its old place.
  const std::vector<std::uint8_t> afterErasing = expectedGraphics();
  EXPECT_EQ(savedGraphics(), groupsOf(afterErasing));
}

// Graphics are a stream of records whose sizes add up to its byte count:
// bytes of another shape, as a record of 2^31 - 1 bytes, are no graphics.
// Neither reader keeps them, from DXF or from the binary format, and no
// copy carries them.
TEST_F(ProxyGraphicsTest, BytesNotShapedAsGraphicsAreDroppedAlikeByBothReaders)
{
  const std::vector<std::uint8_t> expected = expectedGraphics();
  // The cases change bytes 4 to 11, and the first 16 serve as the pattern to find the stream by,
  // so it has to be longer than that.
  ASSERT_GT(expected.size(), 16u);
  struct Case {
    std::size_t at;  // the byte changed into a UInt32
    std::uint32_t value;
  };
  const Case cases[] = {{8, 0x7FFFFFFFu},       // the first record's size
                        {4, 0xFFFFFFFFu}};      // the count of records
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    std::vector<std::uint8_t> changed = expected;
    // Written with the low byte first: 7FFFFFFF at 8 puts FF FF FF 7F into bytes 8 to 11.
    for (int i = 0; i < 4; ++i)
      changed[c.at + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
    std::string dxf;
    ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(db, binary), Acad::eOk);
    forgetClass(dxf);
    forgetClass(binary);
    // The same bytes in the DXF text's first chunk and in the binary record.
    const auto hexOf = [](const std::vector<std::uint8_t>& bytes) {
      std::string hex;
      for (std::uint8_t b : bytes) {
        hex += "0123456789ABCDEF"[b >> 4];
        hex += "0123456789ABCDEF"[b & 15];
      }
      return hex;
    };
    // Sixteen bytes cover both changed fields. The length stays the same, so the DXF byte count
    // and the sizes in the binary file still fit, and only the shape of the stream is wrong.
    const std::vector<std::uint8_t> head(expected.begin(), expected.begin() + 16);
    const std::vector<std::uint8_t> changedHead(changed.begin(), changed.begin() + 16);
    dxf = replaced(dxf, "\n310\n" + hexOf(head), "\n310\n" + hexOf(changedHead));
    const auto at = std::search(binary.begin(), binary.end(), head.begin(), head.end());
    // Without a match the copy below would write past the end of the vector.
    ASSERT_NE(at, binary.end());
    std::copy(changedHead.begin(), changedHead.end(), at);

    AcDbDatabase fromDxf(false), fromBinary(false);
    ASSERT_EQ(plat::readDxf(&fromDxf, dxf, L"shaped.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"shaped.krvdwg"), Acad::eOk) << errorText();
    for (AcDbDatabase* read : {&fromDxf, &fromBinary}) {
      std::size_t proxies = 0;
      EXPECT_TRUE(graphicsOfProxies(read, proxies).empty());
      // Only the graphics are dropped: both entities are still read, as proxies without any.
      EXPECT_EQ(proxies, 2u);
      std::string again;
      ASSERT_EQ(plat::writeDxf(read, again), Acad::eOk) << errorText();
      EXPECT_TRUE(graphicsGroups(again).empty());
      std::vector<std::uint8_t> copy;
      ASSERT_EQ(plat::writeBinaryDrawing(read, copy), Acad::eOk) << errorText();
      AcDbDatabase reopened(false);
      ASSERT_EQ(plat::readBinaryDrawing(&reopened, copy, L"copy.krvdwg"), Acad::eOk) << errorText();
      EXPECT_TRUE(graphicsOfProxies(&reopened, proxies).empty());
    }
  }
}
