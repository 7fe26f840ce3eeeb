// The checks of the fuzzing, each on a drawing made to break it: the
// picture's text, the layouts drawn, the saves of a drawing whose audit
// leaves an error and the audits of its copies, the owners of parts and of
// objects, and the classes whose records are compared across the formats.
#include "attackchecks.h"
#include "saveandreopen.h"
#include "svgtext.h"
#include "mutations.h"

#include "krv_bindir.h"

#include "db/dbattr.h"
#include "db/dbaudit.h"
#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbentname.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbpoly2d.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "gi/acgi.h"
#include "io/drawingfile.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// An object of the tests whose audit finds what `fault` says: a fault its
// fix repairs in memory only (the repair is not filed), one that stays and
// makes its DXF filing fail, a filed value its audit sets without a word
// (once, or again at every audit after a told first repair), one it sets
// with its line, a repair told of itself that sets the value of the
// object `neighbour` names, one told of itself that makes a layer, or one
// that makes a new object in the dictionary "DEFAULTS" (as a default put in
// place of a lost link).
class FuzzCheckObject : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(FuzzCheckObject);
  enum Fault : Adesk::Int32 {
    kNone = 0,
    kRepairNotFiled = 1,
    kStaysAndNoDxf = 2,
    kSilentRepair = 3,
    kSilentAtEveryAuditAfterTheFirst = 4,
    kRepairsItsNeighbour = 5,
    kToldRepair = 6,
    kNoDxfUntilRepaired = 7,
    kToldRepairMakesALayer = 8,
    kMakesItsDefault = 9,
  };
  Adesk::Int32 fault = kNone;
  Adesk::Int32 value = 0;
  bool repaired = false;
  AcDbObjectId neighbour;
  AcDbObjectId made;  // not filed

  Acad::ErrorStatus audit(AcDbAuditInfo* info) override
  {
    if ((fault == kRepairNotFiled && !repaired) || fault == kStaysAndNoDxf)
      plat::db::auditError(info, L"FuzzCheckObject", L"broken", L"whole", [this]() {
        if (fault != kRepairNotFiled) return std::wstring();
        assertWriteEnabled();
        repaired = true;
        return std::wstring(L"mended");
      });
    const bool fixing = info->fixErrors();
    if (fixing && (fault == kSilentRepair ? value == 0 : fault == kSilentAtEveryAuditAfterTheFirst && value > 0)) {
      assertWriteEnabled();
      ++value;
    }
    if (value == 0 && (fault == kSilentAtEveryAuditAfterTheFirst || fault == kToldRepair ||
                       fault == kRepairsItsNeighbour || fault == kNoDxfUntilRepaired ||
                       fault == kToldRepairMakesALayer || fault == kMakesItsDefault))
      plat::db::auditError(info, plat::db::auditName(this), L"0", L"not set", [this]() {
        assertWriteEnabled();
        value = 1;
        if (fault == kToldRepairMakesALayer) {
          AcDbLayerTable* layers = nullptr;
          if (database()->getLayerTable(layers, AcDb::kForWrite) == Acad::eOk) {
            auto* layer = new AcDbLayerTableRecord;
            layer->setName(L"REPAIRED");
            if (layers->add(layer) == Acad::eOk) layer->close(); else delete layer;
            layers->close();
          }
        }
        if (fault == kMakesItsDefault) {
          AcDbDictionary* named = nullptr;
          AcDbObjectId defaults;
          if (database()->getNamedObjectsDictionary(named, AcDb::kForRead) == Acad::eOk) {
            named->getAt(L"DEFAULTS", defaults);
            named->close();
          }
          AcDbDictionary* dictionary = nullptr;
          if (acdbOpenObject(dictionary, defaults, AcDb::kForWrite) == Acad::eOk) {
            auto* object = new FuzzCheckObject;
            dictionary->setAt(L"DEFAULT", object, made);
            object->close();
            dictionary->close();
          }
        }
        if (fault == kRepairsItsNeighbour) {
          FuzzCheckObject* other = nullptr;
          if (acdbOpenObject(other, neighbour, AcDb::kForWrite) == Acad::eOk) {
            other->value = 7;
            other->close();
          }
        }
        return std::wstring(L"set to 1");
      });
    return AcDbObject::audit(info);
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es == Acad::eOk)
      es = filer->readInt32(&fault);
    return es != Acad::eOk ? es : filer->readInt32(&value);
  }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es == Acad::eOk)
      es = filer->writeInt32(fault);
    return es != Acad::eOk ? es : filer->writeInt32(value);
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"FuzzCheckObject"))
      return es != Acad::eOk ? es : Acad::eBadDxfSequence;
    resbuf rb;
    if ((es = filer->readResBuf(&rb)) != Acad::eOk || rb.restype != 90)
      return Acad::eBadDxfSequence;
    fault = rb.resval.rlong;
    if ((es = filer->readResBuf(&rb)) != Acad::eOk || rb.restype != 91)
      return Acad::eBadDxfSequence;
    value = rb.resval.rlong;
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    if (fault == kStaysAndNoDxf || (fault == kNoDxfUntilRepaired && value == 0))
      return Acad::eInvalidInput;
    const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeString(AcDb::kDxfSubclass, L"FuzzCheckObject");
    filer->writeInt32(static_cast<AcDb::DxfCode>(90), fault);
    filer->writeInt32(static_cast<AcDb::DxfCode>(91), value);
    return filer->filerStatus();
  }
};

ACRX_DXF_DEFINE_MEMBERS(FuzzCheckObject, AcDbObject, 31, 81, 0, KRV_FUZZ_CHECK_OBJECT, KRV_FUZZ_CHECK_TESTS)

// An entity of the tests that names the object `drawnFrom` (group 340) and
// is drawn from it: a line as long as the value of the entity `shown`
// stands for, the one that object belongs to (as a barmark's view is drawn
// from the bars of the barmark's other views). With `repair` set, its audit
// sets its value from 0 to 1 with a line, and with `sibling` set, the value
// of that entity too.
class FuzzCheckEntity : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(FuzzCheckEntity);
  Adesk::Int32 value = 0;
  AcDbObjectId drawnFrom;
  AcDbObjectId shown;  // not filed
  AcDbObjectId sibling;  // not filed
  bool repair = false;  // not filed

  Acad::ErrorStatus audit(AcDbAuditInfo* info) override
  {
    if (repair && value == 0)
      plat::db::auditError(info, plat::db::auditName(this), L"0", L"not set", [this]() {
        assertWriteEnabled();
        value = 1;
        FuzzCheckEntity* other = nullptr;
        if (!sibling.isNull() && acdbOpenObject(other, sibling, AcDb::kForWrite) == Acad::eOk) {
          other->value = 7;
          other->close();
        }
        return std::wstring(L"set to 1");
      });
    return AcDbEntity::audit(info);
  }
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override
  {
    FuzzCheckEntity* from = nullptr;
    double length = 1;
    if (!shown.isNull() && acdbOpenObject(from, shown, AcDb::kForRead) == Acad::eOk) {
      length += from->value;
      from->close();
    }
    const AcGePoint3d points[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)};
    draw->geometry().polyline(2, points);
    return Adesk::kTrue;
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    AcDbSoftPointerId id;
    if (es == Acad::eOk && (es = filer->readInt32(&value)) == Acad::eOk && (es = filer->readSoftPointerId(&id)) == Acad::eOk)
      drawnFrom = id;
    return es;
  }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es == Acad::eOk && (es = filer->writeInt32(value)) == Acad::eOk)
      es = filer->writeSoftPointerId(drawnFrom);
    return es;
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"FuzzCheckEntity"))
      return es != Acad::eOk ? es : Acad::eBadDxfSequence;
    resbuf rb;
    if (filer->readResBuf(&rb) != Acad::eOk || rb.restype != 91)
      return Acad::eBadDxfSequence;
    value = rb.resval.rlong;
    if (filer->readResBuf(&rb) != Acad::eOk || rb.restype != 340 || acdbGetObjectId(drawnFrom, rb.resval.rlname) != Acad::eOk)
      return Acad::eBadDxfSequence;
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeString(AcDb::kDxfSubclass, L"FuzzCheckEntity");
    filer->writeInt32(static_cast<AcDb::DxfCode>(91), value);
    filer->writeObjectId(AcDb::kDxfSoftPointerId, drawnFrom);
    return filer->filerStatus();
  }
};

ACRX_DXF_DEFINE_MEMBERS(FuzzCheckEntity, AcDbEntity, 31, 81, 0, KRV_FUZZ_CHECK_ENTITY, KRV_FUZZ_CHECK_TESTS)

namespace {

// A fuzz input: its format's byte (0 DXF, 1 binary), then the file.
template <class Bytes>
std::vector<std::uint8_t> fuzzInput(std::uint8_t format, const Bytes& file)
{
  std::vector<std::uint8_t> input;
  input.reserve(file.size() + 1);
  input.push_back(format);
  input.insert(input.end(), file.begin(), file.end());
  return input;
}

// ---- the picture's text

TEST(SvgTextTest, NanInfAndNumbersBeyondReachAreFoundInTextsAndNumbers)
{
  struct Case {
    const char* svg;
    bool fault;
  };
  const Case cases[] = {
      // Touching letters, units and signs.
      {"<text>D=nancm</text>", true},
      {"<text>--nan/-nan</text>", true},
      {"<text>Brutto weight infkg</text>", true},
      {"<text>LNaN</text>", true},
      {"<text>L/W=2.00/-INF</text>", true},
      // 25 digits and more, numbers beyond reach, exponent forms.
      {"<text>L=1234567890123456789012345</text>", true},
      {"<text>0000000000000000000000001</text>", true},
      {"<text>D1, 200000000000000000000.00 lfdm</text>", true},
      {"<text>D1, 100000000000000000.00 lfdm</text>", true},
      {"<text>Q188A B500A 1000000000000001</text>", true},
      {"<text>H=2e21</text>", true},
      {"<text>H=1.5e15</text>", true},
      {"<text>1E400</text>", true},
      // The numbers the writer writes.
      {"<line x1=\"nan\" y1=\"0\" x2=\"1\" y2=\"1\"/>", true},
      {"<path d=\"M0 0L-inf 1\"/>", true},
      {"<text transform=\"matrix(1 0 0 1 100000000000000000000000 0)\">A</text>", true},
      {"<line x1=\"-1e17\" y1=\"0\" x2=\"1\" y2=\"1\"/>", true},
      {"<path d=\"M0 0L20000000000000000 1\"/>", true},
      {"<path d=\"M0 0\" stroke-width=\"nanmm\"/>", true},
      // None: within reach, names and the writer's own words.
      {"<text>Q188A B500A 1000000000000000</text>", false},
      {"<text>D1, 999999999999999.50 lfdm, H=-1e15</text>", false},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 -1 2 1\">", false},
      {"<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" font-family=\"monospace\">", false},
      {"<clipPath id=\"clip12\"><polygon points=\"0,0 1,0 1,1\"/></clipPath><g clip-path=\"url(#clip12)\">", false},
      {"<path d=\"M0 0 h0\" stroke=\"#1e5f00\" fill=\"#ff0000\" fill-rule=\"evenodd\"/>", false},
      {"<image href=\"data:image/png;base64,iVBORnaninfw0KGgo=\" preserveAspectRatio=\"none\"/>", false},
      {"<text lengthAdjust=\"spacingAndGlyphs\" vector-effect=\"non-scaling-stroke\">1.5</text>", false},
  };
  for (const Case& c : cases) {
    const krvfuzz::SvgTextFault fault = krvfuzz::svgTextFault(c.svg);
    EXPECT_EQ(fault.rule != nullptr, c.fault) << c.svg << ": " << (fault.rule ? fault.rule : "");
  }
}

// A DXF drawing of one text.
std::vector<std::uint8_t> dxfWithText(const std::string& text)
{
  const std::string dxf = "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n2.5\n  1\n" + text +
                          "\n  0\nENDSEC\n  0\nEOF\n";
  return fuzzInput(0, dxf);
}

TEST(PictureCheckTest, ATextWithNanTouchingItsUnitOrALongNumberFailsTheDrawing)
{
  for (const char* text : {"A=nancm", "Brutto weight infkg", "L=1234567890123456789012345"}) {
    const std::vector<std::uint8_t> input = dxfWithText(text);
    EXPECT_DEATH(krvfuzz::checkInput(input.data(), input.size()), "krv check failed: an SVG with") << text;
  }
  const std::vector<std::uint8_t> plain = dxfWithText("Q188A B500A");
  krvfuzz::checkInput(plain.data(), plain.size());
}

// ---- drawings built in memory

class CheckedDrawingTest : public ::testing::Test {
public:
  static void SetUpTestSuite()
  {
    FuzzCheckObject::rxInit();
    FuzzCheckEntity::rxInit();
  }
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }

  AcDbObjectId inModelSpace(AcDbEntity* entity)
  {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    entity->setDatabaseDefaults(db);
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    space->close();
    return id;
  }
  // Added to the drawing naming `owner`, which does not take it.
  AcDbObjectId namingOwner(AcDbObject* object, AcDbObjectId owner)
  {
    AcDbObjectId id;
    EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
    EXPECT_EQ(object->setOwnerId(owner), Acad::eOk);
    object->close();
    return id;
  }
  AcDbObjectId inNamedObjects(AcDbObject* object, const wchar_t* key)
  {
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(nod->setAt(key, object, id), Acad::eOk);
    object->close();
    nod->close();
    return id;
  }
  AcDbObjectId polyline()
  {
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(1, 0, 0));
    return inModelSpace(new AcDb2dPolyline(AcDb::k2dSimplePoly, points));
  }

  AcDbDatabase* db = nullptr;
};

// ---- owners

using OwnersTest = CheckedDrawingTest;

TEST_F(OwnersTest, APartOrAnObjectUnderAnOwnerThatDoesNotListItFails)
{
  struct Case {
    const char* what;
    std::function<void(OwnersTest&)> build;
    const char* failure;
  };
  const Case cases[] = {
      {"a vertex named by a line",
       [](OwnersTest& t) { t.namingOwner(new AcDb2dVertex, t.inModelSpace(new AcDbLine)); }, "keeps no part of its kind"},
      {"an attribute named by a polyline",
       [](OwnersTest& t) { t.namingOwner(new AcDbAttribute, t.polyline()); }, "keeps no part of its kind"},
      {"a vertex its polyline does not list", [](OwnersTest& t) { t.namingOwner(new AcDb2dVertex, t.polyline()); },
       "does not list it"},
      {"a sequence end with the handle of an object",
       [](OwnersTest& t) {
         const AcDbObjectId line = t.inModelSpace(new AcDbLine);
         plat::setSequenceEndHandle(t.polyline(), line.handle());
       },
       "every framing record has a handle of its own"},
      {"an entity that names no owner",
       [](OwnersTest& t) {
         AcDbObjectId id;
         auto* line = new AcDbLine;
         EXPECT_EQ(t.db->addAcDbObject(id, line), Acad::eOk);
         line->close();
       },
       "names no owner"},
      {"a layer its table does not list",
       [](OwnersTest& t) {
         auto* layer = new AcDbLayerTableRecord;
         layer->setName(L"Unlisted");
         t.namingOwner(layer, t.db->layerTableId());
       },
       "every record is listed by its table"},
      {"an object its dictionary does not hold, held by none",
       [](OwnersTest& t) { t.namingOwner(new FuzzCheckObject, t.inNamedObjects(new AcDbDictionary, L"HOLDER")); },
       "which does not hold it"},
      {"an object held by a dictionary that names no owner",
       [](OwnersTest& t) {
         const AcDbObjectId id = t.inNamedObjects(new FuzzCheckObject, L"HELD");
         AcDbObject* object = nullptr;
         ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
         object->setOwnerId(AcDbObjectId::kNull);
         object->close();
       },
       "names no owner while"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    c.build(*this);
    EXPECT_DEATH(krvfuzz::checkOwners(*db), c.failure) << c.what;
  }
}

TEST_F(OwnersTest, PartsListedByTheirOwnersPass)
{
  AcDbObjectId vertex;
  {
    AcDb2dPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, polyline(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(pl->appendVertex(vertex, new AcDb2dVertex(AcGePoint3d(2, 0, 0))), Acad::eOk);
    pl->close();
  }
  AcDbObjectId block;
  {
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord;
    record->setName(L"MARK");
    EXPECT_EQ(blocks->add(block, record), Acad::eOk);
    record->close();
    blocks->close();
  }
  auto* reference = new AcDbBlockReference(AcGePoint3d(0, 0, 0), block);
  const AcDbObjectId insert = inModelSpace(reference);
  {
    AcDbBlockReference* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, insert, AcDb::kForWrite), Acad::eOk);
    auto* attribute = new AcDbAttribute(AcGePoint3d(0, 0, 0), L"1", L"NO", AcDbObjectId::kNull);
    EXPECT_EQ(open->appendAttribute(attribute), Acad::eOk);
    attribute->close();
    open->close();
  }
  inNamedObjects(new FuzzCheckObject, L"HELD");
  krvfuzz::checkOwners(*db);
}

// ---- layouts

using LayoutDrawTest = CheckedDrawingTest;

TEST_F(LayoutDrawTest, ALayoutTheHostCannotDrawFailsAndAnEntryThatIsNoLayoutPasses)
{
  {
    AcDbDictionary* layouts = nullptr;
    ASSERT_EQ(db->getLayoutDictionary(layouts, AcDb::kForWrite), Acad::eOk);
    auto* entry = new AcDbDictionary;
    AcDbObjectId id;
    EXPECT_EQ(layouts->setAt(L"Not a layout", entry, id), Acad::eOk);
    entry->close();
    layouts->close();
  }
  krvfuzz::checkLayoutDraws(db);
  // A key no name the host is given can spell: the layout is not found.
  AcDbDictionary* layouts = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(layouts, AcDb::kForWrite), Acad::eOk);
  ASSERT_TRUE(layouts->setName(L"Layout1", L"Sheet \xD800"));
  layouts->close();
  EXPECT_DEATH(krvfuzz::checkLayoutDraws(db), "krv check failed: every layout is drawn: .* does not draw: no layout named");
}

// ---- saves and their copies

using SavesTest = CheckedDrawingTest;

TEST_F(SavesTest, ADrawingWhoseAuditLeavesAnErrorIsSavedAndAFailedSaveFails)
{
  auto* object = new FuzzCheckObject;
  object->fault = FuzzCheckObject::kStaysAndNoDxf;
  inNamedObjects(object, L"UNSAVED");
  EXPECT_DEATH(krvfuzz::checkSaves(*db), "krv check failed: saves open again as saved: its DXF save fails");
}

// A drawing is saved as it was read too: one that saves only once its
// audit repaired it fails there, and passes the saves after the audit.
TEST_F(SavesTest, ADrawingThatSavesOnlyOnceAuditedFailsItsSaveAsRead)
{
  auto* object = new FuzzCheckObject;
  object->fault = FuzzCheckObject::kNoDxfUntilRepaired;
  inNamedObjects(object, L"UNSAVED UNTIL AUDITED");
  EXPECT_DEATH(krvfuzz::checkSavesAsRead(*db), "krv check failed: a drawing saves as read: its DXF save fails");
  krvfuzz::checkSaves(*db);
}

TEST_F(SavesTest, ACopyWhoseAuditFindsWhatTheDrawingsAuditRepairedFails)
{
  auto* object = new FuzzCheckObject;
  object->fault = FuzzCheckObject::kRepairNotFiled;
  inNamedObjects(object, L"REPAIRED");
  AcDbAuditInfo fixing(true);
  db->audit(&fixing);
  AcDbAuditInfo again(true);
  db->audit(&again);
  ASSERT_EQ(again.numErrors(), 0);
  EXPECT_DEATH(krvfuzz::checkSaves(*db),
               "krv check failed: saves open again as saved: a copy of the audited drawing audits clean: its DXF copy "
               "audits with 1 errors");
}

// ---- audits

using AuditSettlesTest = CheckedDrawingTest;

// What each audit did is held to what it told: a repair without a line, a
// repair of an object its line does not account for, a second audit that
// repairs again without a word each fail; a repair told of the object it
// sets passes, and so does one that makes a layer under the handle the
// drawing's DXF save gave a block's BLOCK record before (the blocks of a
// drawing made in memory have no BLOCK or ENDBLK handle of their own), or
// a table and the applications' records the save makes for a drawing that
// lacks them.
TEST_F(AuditSettlesTest, SilentUntoldAndRepeatedRepairsFailAndAToldOnePasses)
{
  struct Case {
    FuzzCheckObject::Fault fault;
    const char* failure;  // null: passes
    bool read = false;  // the drawing as a file of it reads, not as made
    bool withoutAppIds = false;  // that file without its APPID table
  };
  const Case cases[] = {
      {FuzzCheckObject::kSilentRepair, "krv check failed: an audit repairs nothing silently: the audit changed "
                                       "KRV_FUZZ_CHECK_OBJECT"},
      {FuzzCheckObject::kRepairsItsNeighbour, "krv check failed: an audit repairs only what its lines name: the audit "
                                              "changed KRV_FUZZ_CHECK_OBJECT .* 91: 0 |  91: 7"},
      {FuzzCheckObject::kSilentAtEveryAuditAfterTheFirst,
       "krv check failed: a second audit finds nothing: .*the second 0 errors found, 0 fixed, 0 lines printed, 1 objects "
       "changed"},
      {FuzzCheckObject::kToldRepair, nullptr},
      {FuzzCheckObject::kToldRepairMakesALayer, nullptr},
      // The object a told repair makes, and the dictionary gaining it: in
      // a drawing read, and in one made here, whose blocks have no framing
      // handles, so that each save gives its BLOCK and ENDBLK records
      // handles the made object may take next.
      {FuzzCheckObject::kMakesItsDefault, nullptr, true},
      {FuzzCheckObject::kMakesItsDefault, nullptr},
      {FuzzCheckObject::kToldRepairMakesALayer, nullptr, true, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    auto* object = new FuzzCheckObject;
    object->fault = c.fault;
    const AcDbObjectId id = inNamedObjects(object, L"AUDITED");
    const AcDbObjectId other = c.fault == FuzzCheckObject::kMakesItsDefault
                                   ? inNamedObjects(new AcDbDictionary, L"DEFAULTS")
                                   : inNamedObjects(new FuzzCheckObject, L"NEIGHBOUR");
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
    object->neighbour = other;
    object->close();
    std::string asRead;
    ASSERT_EQ(plat::writeDxf(db, asRead), Acad::eOk);
    if (c.withoutAppIds) {
      // An application beside the one every save registers.
      auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
      resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, L"KRV_FUZZ_APP", AcDb::kDxfXdAsciiString, L"kept", 0);
      ASSERT_EQ(line->setXData(xdata), Acad::eOk);
      acutRelRb(xdata);
      inModelSpace(line);
      ASSERT_EQ(plat::writeDxf(db, asRead), Acad::eOk);
      const std::size_t table = asRead.find("  0\nTABLE\n  2\nAPPID\n");
      const std::size_t end = asRead.find("  0\nENDTAB\n", table);
      ASSERT_NE(end, std::string::npos);
      asRead.erase(table, end + 11 - table);
    }
    if (c.read) {
      auto* read = new AcDbDatabase(false, true);
      ASSERT_EQ(plat::readDxf(read, asRead, L"made.dxf"), Acad::eOk);
      acdbHostApplicationServices()->setWorkingDatabase(read);
      delete db;
      db = read;
      ASSERT_EQ(plat::writeDxf(db, asRead), Acad::eOk);
      ASSERT_EQ(db->regAppTableId().isNull(), c.withoutAppIds);
    }
    if (c.failure)
      EXPECT_DEATH(krvfuzz::checkAuditSettles(*db, asRead), c.failure) << c.fault;
    else
      krvfuzz::checkAuditSettles(*db, asRead);
  }
}

// Two entities drawn from one object, one of them repaired with its line:
// the other is drawn again from what the repair left, and its graphics
// alone changing passes, as it does for an entity drawn from an object
// that names the repaired one; its value set by that repair fails, as does
// the change of an entity drawn from what no repaired record names.
TEST_F(AuditSettlesTest, ASiblingRedrawnByAToldRepairPassesAndASiblingRepairedFails)
{
  struct Case {
    bool setsSibling;  // the repair sets the sibling's value too
    bool siblingDrawnFromAnother;  // the sibling names another object
    bool anotherNamesTheRepaired;  // which names the repaired entity
    const char* failure;  // null: passes
  };
  const Case cases[] = {
      {false, false, false, nullptr},
      {true, false, false, "krv check failed: an audit repairs only what its lines name: the audit changed "
                           "KRV_FUZZ_CHECK_ENTITY"},
      {false, true, false, "krv check failed: an audit repairs only what its lines name: the audit changed "
                           "KRV_FUZZ_CHECK_ENTITY"},
      {false, true, true, nullptr},
      {true, true, true, "krv check failed: an audit repairs only what its lines name: the audit changed "
                         "KRV_FUZZ_CHECK_ENTITY"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    const AcDbObjectId owner = inNamedObjects(new FuzzCheckObject, L"DRAWN FROM");
    auto* repaired = new FuzzCheckEntity;
    repaired->drawnFrom = owner;
    repaired->repair = true;
    const AcDbObjectId repairedId = inModelSpace(repaired);
    auto* sibling = new FuzzCheckEntity;
    if (c.anotherNamesTheRepaired) {
      auto* between = new FuzzCheckEntity;
      between->drawnFrom = repairedId;
      sibling->drawnFrom = inModelSpace(between);
    } else {
      sibling->drawnFrom = c.siblingDrawnFromAnother ? inNamedObjects(new FuzzCheckObject, L"ANOTHER") : owner;
    }
    sibling->shown = repairedId;
    const AcDbObjectId siblingId = inModelSpace(sibling);
    if (c.setsSibling) {
      ASSERT_EQ(acdbOpenObject(repaired, repairedId, AcDb::kForWrite), Acad::eOk);
      repaired->sibling = siblingId;
      repaired->close();
    }
    std::string asRead;
    ASSERT_EQ(plat::writeDxf(db, asRead), Acad::eOk);
    ASSERT_NE(asRead.find("310\n"), std::string::npos);
    if (c.failure)
      EXPECT_DEATH(krvfuzz::checkAuditSettles(*db, asRead), c.failure) << c.failure;
    else
      krvfuzz::checkAuditSettles(*db, asRead);
  }
}

// ---- memory

// An input's room is the platform's room for its read, for each of the
// three drawings its checks hold at once: a binary file whose blocks unpack
// to 8,192 times its size gets 256 times its size beside the fixed room,
// not a thousand times what it unpacks to (8 GB for 1 KB).
TEST(MemoryRoomTest, AnInputIsGivenTheRoomOfItsFilesRead)
{
  constexpr std::uint64_t kFixed = std::uint64_t(96) << 20;
  EXPECT_EQ(krvfuzz::memoryRoom(true, 1024, 8192 * 1024), 3 * (kFixed + 256 * 1024));
  EXPECT_EQ(krvfuzz::memoryRoom(false, 1024, 0), 3 * (kFixed + 1000 * 1024));
}

// ---- mutations

// A DXF drawing of two dictionaries, the named-object dictionary listing
// the other and a record of a module's class that links to it.
const char kLinkedRecords[] =
    "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nKRV_TEST_LINKED\n  2\nKrvTestLinked\n  3\nKRV_TEST_APP\n 90\n0\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n"
    "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nFIRST\n350\nD\n  3\nLINKED\n350\nE\n"
    "  0\nDICTIONARY\n  5\nD\n330\nC\n100\nAcDbDictionary\n"
    "  0\nKRV_TEST_LINKED\n  5\nE\n330\nC\n100\nKrvTestLinked\n340\nD\n"
    "  0\nENDSEC\n  0\nEOF\n";

std::vector<std::uint8_t> dxfInput(const std::string& text)
{
  return fuzzInput(0, text);
}

const krvfuzz::RecordMutation& mutationNamed(const char* name)
{
  for (const krvfuzz::RecordMutation& m : krvfuzz::recordMutations())
    if (std::string(m.name) == name) return m;
  ADD_FAILURE() << "no mutation " << name;
  return krvfuzz::recordMutations().front();
}

// The values of a group code in a DXF text, each with the handle of its record.
std::vector<std::pair<std::string, std::string>> groupValues(const std::vector<std::uint8_t>& input, const char* code)
{
  std::vector<std::pair<std::string, std::string>> values;
  std::istringstream in(std::string(input.begin() + 1, input.end()));
  std::string c, v, handle;
  while (std::getline(in, c) && std::getline(in, v)) {
    c.erase(0, c.find_first_not_of(' '));
    if (c == "5") handle = v;
    if (c == code) values.emplace_back(handle, v);
  }
  return values;
}

// A module record's link names a handle the drawing lacks, the next one,
// one far beyond, or one at or beyond the limit no drawing holds, and the
// mutant is told as that module's.
TEST(MutationsTest, AnAbsentHandleNamesNoObjectOfTheDrawing)
{
  const std::vector<std::uint8_t> seed = dxfInput(kLinkedRecords);
  std::set<std::string> named;
  for (std::uint32_t s = 0; s < 40; ++s) {
    std::vector<std::uint8_t> input = seed;
    ASSERT_TRUE(krvfuzz::mutateInput(mutationNamed("absent-handle"), input, s));
    // The record's owner or its link: the one that changed.
    for (const char* code : {"330", "340"})
      for (const auto& [record, handle] : groupValues(input, code))
        if (record == "E" && handle != "C" && handle != "D") named.insert(handle);
    EXPECT_EQ(krvfuzz::mutatedModule(seed, input), "KRV_TEST_APP");
  }
  std::set<std::string> near;
  int beyond = 0;
  for (const std::string& handle : named)
    if (std::strtoull(handle.c_str(), nullptr, 16) >= plat::kHandleLimit)
      ++beyond;
    else
      near.insert(handle);
  EXPECT_EQ(near, (std::set<std::string>{"F", "1000E"}));
  EXPECT_GT(beyond, 0);
}

// An object a dictionary lists comes to be listed by another dictionary
// too, and now and then names that one its owner.
TEST(MutationsTest, AForeignObjectOwnerMakesTwoHolders)
{
  const std::vector<std::uint8_t> seed = dxfInput(kLinkedRecords);
  int twoHolders = 0, ownedBySecond = 0;
  for (std::uint32_t s = 0; s < 60; ++s) {
    std::vector<std::uint8_t> input = seed;
    if (!krvfuzz::mutateInput(mutationNamed("foreign-object-owner"), input, s)) continue;
    std::map<std::string, std::set<std::string>> holders;
    for (const auto& [holder, entry] : groupValues(input, "350")) holders[entry].insert(holder);
    const bool two = holders["E"].size() == 2;
    twoHolders += two;
    for (const auto& [record, owner] : groupValues(input, "330"))
      ownedBySecond += two && record == "E" && owner == "D";
  }
  EXPECT_GT(twoHolders, 0);
  EXPECT_GT(ownedBySecond, 0);
}

// An entry of a host record's list (here the tables' records and model
// space's entities) names something else: each mutant is the host's and
// opens, the entry gone or its member where its owner puts it.
TEST(MutationsTest, AListEntryNamesAnotherObjectAndTheDrawingStillOpens)
{
  AcDbDatabase db(true, true);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (int i = 0; i < 3; ++i) {
    auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
    ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
    line->close();
  }
  space->close();
  std::vector<std::uint8_t> file;
  ASSERT_EQ(plat::writeBinaryDrawing(&db, file, 1), Acad::eOk);
  const std::vector<std::uint8_t> seed = fuzzInput(1, file);
  int made = 0;
  for (std::uint32_t s = 0; s < 40; ++s) {
    std::vector<std::uint8_t> input = seed;
    if (!krvfuzz::mutateInput(mutationNamed("list-entry"), input, s)) continue;
    ++made;
    EXPECT_NE(input, seed);
    EXPECT_EQ(krvfuzz::mutatedModule(seed, input), "host");
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readBinaryDrawing(&read, std::vector<std::uint8_t>(input.begin() + 1, input.end()), L"list.krvdwg"),
              Acad::eOk)
        << s << ": " << plat::toUtf8(plat::lastIoError().text());
  }
  EXPECT_GT(made, 20);
}

// The DXF text of a new drawing with layers of these names.
std::string dxfWithLayers(std::initializer_list<const ACHAR*> names)
{
  AcDbDatabase db(true, true);
  AcDbLayerTable* layers = nullptr;
  if (db.getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) {
    ADD_FAILURE() << "no layer table";
    return {};
  }
  for (const ACHAR* name : names) {
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    EXPECT_EQ(layers->add(layer), Acad::eOk);
    layer->close();
  }
  layers->close();
  std::string dxf;
  EXPECT_EQ(plat::writeDxf(&db, dxf), Acad::eOk);
  return dxf;
}

// A table record's name becomes another record's of its table (in either
// letter case) or empty: each mutant is the host's and opens, the record
// kept as read, the first of the name keeping it; block records keep
// theirs.
TEST(MutationsTest, ATableRecordNamedAsAnotherOrNotAtAllIsKeptAndTheDrawingStillOpens)
{
  const std::vector<std::uint8_t> seed = fuzzInput(0, dxfWithLayers({L"Walls", L"Doors"}));
  int made = 0, empty = 0, otherCase = 0;
  for (std::uint32_t s = 0; s < 40; ++s) {
    std::vector<std::uint8_t> input = seed;
    if (!krvfuzz::mutateInput(mutationNamed("record-name"), input, s)) continue;
    ++made;
    const std::string text(input.begin() + 1, input.end());
    empty += text.find("\n  2\n\n") != std::string::npos;
    otherCase += text.find("\nwALLS\n") != std::string::npos || text.find("\ndOORS\n") != std::string::npos;
    EXPECT_EQ(krvfuzz::mutatedModule(seed, input), "host");
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readDxf(&read, text, L"names.dxf"), Acad::eOk) << s << ": " << plat::toUtf8(plat::lastIoError().text());
    EXPECT_EQ(plat::lastIoError().kept.size(), 1u) << s;
  }
  EXPECT_GT(made, 30);
  EXPECT_GT(empty, 0);
  EXPECT_GT(otherCase, 0);
}

// A table record moved among another table's records or among the objects,
// its owner group kept, naming another table or dropped: each mutant is the
// host's and opens, the record joining its table where its owner group
// still names it and kept as read otherwise.
TEST(MutationsTest, ATableRecordMovedWhereNoTableOfItsKindHoldsItStillOpens)
{
  const std::string dxf = dxfWithLayers({L"Walls"});
  const std::vector<std::uint8_t> seed = fuzzInput(0, dxf);
  int made = 0, kept = 0, joined = 0, amongObjects = 0;
  for (std::uint32_t s = 0; s < 60; ++s) {
    std::vector<std::uint8_t> input = seed;
    if (!krvfuzz::mutateInput(mutationNamed("record-table"), input, s)) continue;
    ++made;
    const std::string text(input.begin() + 1, input.end());
    EXPECT_NE(text, dxf);
    const std::string objects = "  2\nOBJECTS\n  0\n";
    const std::size_t first = text.find(objects);
    amongObjects += first != std::string::npos && text.compare(first + objects.size(), 10, "DICTIONARY") != 0;
    EXPECT_EQ(krvfuzz::mutatedModule(seed, input), "host");
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readDxf(&read, text, L"moved.dxf"), Acad::eOk) << s << ": " << plat::toUtf8(plat::lastIoError().text());
    EXPECT_LE(plat::lastIoError().kept.size(), 1u) << s;
    kept += plat::lastIoError().kept.size() == 1;
    joined += plat::lastIoError().kept.empty();
  }
  EXPECT_GT(made, 50);
  EXPECT_GT(kept, 0);
  EXPECT_GT(joined, 0);
  EXPECT_GT(amongObjects, 0);
}

// A record's frame damaged (a TABLE's count no number or its subclass
// marker wrong, a section's closing "}" made to open another): each mutant
// is the host's and opens, the one record damaged kept as read.
TEST(MutationsTest, ARecordFrameDamagedKeepsItsRecordAsReadAndTheDrawingOpens)
{
  std::string dxf = dxfWithLayers({L"Walls"});
  // A layer with a reactor section, so that a closing "}" stands among the
  // places.
  const std::string layer = "  0\nLAYER\n  5\n";
  const std::size_t at = dxf.find(layer);
  ASSERT_NE(at, std::string::npos);
  const std::size_t owner = dxf.find("\n330\n", at) + 1;
  dxf.insert(owner, "102\n{ACAD_REACTORS\n330\n" + dxf.substr(owner + 4, dxf.find('\n', owner + 4) - owner - 4) + "\n102\n}\n");
  AcDbDatabase sound(false);
  ASSERT_EQ(plat::readDxf(&sound, dxf, L"sound.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  ASSERT_TRUE(plat::lastIoError().kept.empty());
  const std::vector<std::uint8_t> seed = fuzzInput(0, dxf);
  int made = 0, tables = 0, sections = 0;
  for (std::uint32_t s = 0; s < 60; ++s) {
    std::vector<std::uint8_t> input = seed;
    if (!krvfuzz::mutateInput(mutationNamed("record-frame"), input, s)) continue;
    ++made;
    const std::string text(input.begin() + 1, input.end());
    EXPECT_EQ(krvfuzz::mutatedModule(seed, input), "host");
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readDxf(&read, text, L"frame.dxf"), Acad::eOk) << s << ": " << plat::toUtf8(plat::lastIoError().text());
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u) << s;
    const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
    tables += kept.find(": TABLE ") != std::string::npos;
    sections += text.find("102\n{X\n") != std::string::npos;
  }
  EXPECT_GT(made, 50);
  EXPECT_GT(tables, 0);
  EXPECT_GT(sections, 0);
}

// An object's record moved among the entities, or an entity's among the
// objects: each mutant is the host's, opens with the record kept as read
// and told, and passes every check (both formats alike, one holder, its
// block holding the entity it became).
TEST(MutationsTest, ARecordMovedIntoTheOtherKindsSectionIsKeptAndPassesTheChecks)
{
  krvfuzz::prepareChecks(plat::fromUtf8(krv::test::binDir()));
  AcDbDatabase db(true, true);
  AcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (double y : {0.0, 1.0}) {
    auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(1, y, 0));
    ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
    line->close();
  }
  model->close();
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(&db, dxf), Acad::eOk);
  const std::vector<std::uint8_t> seed = fuzzInput(0, dxf);
  int made = 0, objectsMoved = 0, entitiesMoved = 0;
  for (std::uint32_t s = 0; s < 40; ++s) {
    std::vector<std::uint8_t> input = seed;
    if (!krvfuzz::mutateInput(mutationNamed("record-section"), input, s)) continue;
    ++made;
    EXPECT_EQ(krvfuzz::mutatedModule(seed, input), "host");
    const std::string text(input.begin() + 1, input.end());
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, text, L"moved.dxf"), Acad::eOk) << s << ": " << plat::toUtf8(plat::lastIoError().text());
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u) << s;
    const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
    objectsMoved += kept.find("an object's record stands among the entities") != std::string::npos;
    entitiesMoved += kept.find("an entity's record stands among the objects") != std::string::npos;
    EXPECT_EQ(krvfuzz::checkInput(input.data(), input.size()), krvfuzz::InputRead::OpenedWithKeptRecords) << s;
  }
  EXPECT_GT(made, 30);
  EXPECT_GT(objectsMoved, 0);
  EXPECT_GT(entitiesMoved, 0);
  EXPECT_EQ(objectsMoved + entitiesMoved, made);
}

// A class of a binary drawing's class table made of the other kind, in
// every format version: each mutant changes the class table alone, and
// what opens passes every check (an entity's holder its block, both formats
// alike); the dictionaries made entities, the line's extension dictionary
// among them, go to model space with their records kept as read.
TEST(MutationsTest, AClassOfTheOtherKindKeepsItsRecordsAsReadAndPassesTheChecks)
{
  krvfuzz::prepareChecks(plat::fromUtf8(krv::test::binDir()));
  AcDbDatabase db(true, true);
  AcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
  ASSERT_EQ(line->createExtensionDictionary(), Acad::eOk);
  const AcDbHandle extension = line->extensionDictionary().handle();
  line->close();
  model->close();
  for (std::uint32_t version : {1u, 3u}) {
    SCOPED_TRACE(version);
    std::vector<std::uint8_t> file;
    ASSERT_EQ(plat::writeBinaryDrawing(&db, file, version), Acad::eOk);
    const std::vector<std::uint8_t> seed = fuzzInput(1, file);
    int made = 0, opened = 0, dictionariesKept = 0;
    for (std::uint32_t s = 0; s < 40; ++s) {
      std::vector<std::uint8_t> input = seed;
      if (!krvfuzz::mutateInput(mutationNamed("class-kind"), input, s)) continue;
      ++made;
      ASSERT_EQ(input.size(), seed.size());
      EXPECT_EQ(krvfuzz::mutatedModule(seed, input), "file");
      const krvfuzz::InputRead read = krvfuzz::checkInput(input.data(), input.size());
      opened += read != krvfuzz::InputRead::Refused;
      AcDbDatabase back(false);
      if (read == krvfuzz::InputRead::Refused ||
          plat::readBinaryDrawing(&back, std::vector<std::uint8_t>(input.begin() + 1, input.end()), L"kind.krvdwg") !=
              Acad::eOk)
        continue;
      const std::string kept = plat::lastIoError().kept.empty() ? "" : plat::toUtf8(plat::lastIoError().keptText(0));
      if (kept.find("(AcDbDictionary) was not read: an object's record stands among the entities") == std::string::npos)
        continue;
      ++dictionariesKept;
      AcDbObjectId dictionary;
      ASSERT_EQ(back.getAcDbObjectId(dictionary, false, extension), Acad::eOk);
      EXPECT_EQ(plat::ownerOf(dictionary), back.modelSpaceId());
    }
    EXPECT_GT(made, 30);
    EXPECT_GT(opened, 0);
    EXPECT_GT(dictionariesKept, 0);
  }
}

// A binary drawing of version 1 gets a record block unpacking far beyond
// its records: made again in version 2, which the reader refuses.
TEST(MutationsTest, ALargeUnpackOfAVersionOneFileMakesItsRecordsABlock)
{
  AcDbDatabase db(true, true);
  std::vector<std::uint8_t> file;
  ASSERT_EQ(plat::writeBinaryDrawing(&db, file, 1), Acad::eOk);
  std::vector<std::uint8_t> input = fuzzInput(1, file);
  ASSERT_TRUE(krvfuzz::mutateInput(mutationNamed("large-unpack"), input, 7));
  EXPECT_EQ(input[1 + sizeof plat::kBinaryDrawingMagic], 2);
  AcDbDatabase read(false);
  EXPECT_NE(plat::readBinaryDrawing(&read, std::vector<std::uint8_t>(input.begin() + 1, input.end()), L"large.krvdwg"),
            Acad::eOk);
  EXPECT_EQ(krvfuzz::mutatedModule(fuzzInput(1, file), input), "file");
}

// An integer of a record becomes one at the edge of its group's width or
// beyond it: a 32-bit group's one beyond 16 bits or at its own edges, a
// 16-bit group's and an 8-bit group's one at or past theirs. The binary
// form replaces an integer item by one of its own kind.
TEST(MutationsTest, AWideIntegerIsAtTheEdgeOfItsGroupsWidthOrBeyondIt)
{
  const std::string text = std::string(kLinkedRecords)
                               .replace(std::string(kLinkedRecords).find("340\nD\n"), 6,
                                        "340\nD\n 70\n1\n 90\n2\n280\n3\n");
  const std::vector<std::uint8_t> seed = dxfInput(text);
  const std::map<std::string, std::set<std::string>> allowed = {
      {"70", {"32767", "-32768", "65535", "40000", "65536", "70000", "-1"}},
      {"90", {"32768", "40000", "65536", "70000", "-40000", "2147483647", "-2147483648"}},
      {"280", {"127", "-128", "255", "256", "-1"}}};
  const std::map<std::string, std::string> was = {{"70", "1"}, {"90", "2"}, {"280", "3"}};
  std::set<std::string> changedCodes;
  for (std::uint32_t s = 0; s < 60; ++s) {
    std::vector<std::uint8_t> input = seed;
    ASSERT_TRUE(krvfuzz::mutateInput(mutationNamed("wide-integer"), input, s));
    int changed = 0;
    for (const auto& [code, values] : allowed)
      for (const auto& [record, value] : groupValues(input, code.c_str())) {
        if (record != "E" || value == was.at(code)) continue;
        ++changed;
        changedCodes.insert(code);
        EXPECT_EQ(values.count(value), 1u) << code << ": " << value;
      }
    EXPECT_EQ(changed, 1) << "seed " << s;
  }
  EXPECT_EQ(changedCodes, (std::set<std::string>{"70", "90", "280"}));

  AcDbDatabase db(true, true);
  std::vector<std::uint8_t> file;
  ASSERT_EQ(plat::writeBinaryDrawing(&db, file, 1), Acad::eOk);
  const std::vector<std::uint8_t> binarySeed = fuzzInput(1, file);
  int differ = 0;
  for (std::uint32_t s = 0; s < 20; ++s) {
    std::vector<std::uint8_t> input = binarySeed;
    ASSERT_TRUE(krvfuzz::mutateInput(mutationNamed("wide-integer"), input, s));
    EXPECT_EQ(input.size(), binarySeed.size());
    differ += input != binarySeed;
  }
  EXPECT_GT(differ, 10);
}

// ---- the records compared

// The views' insertion point, which their DXF reader takes from the
// polyline's start, is left out of their comparison, and nothing else.
TEST(ComparedKindsTest, OnlyWhatADxfReaderRecomputesIsLeftOutOfTheComparison)
{
  const std::string view = " 10\n0.1\n 20\n1.2\n100\nKRV_CRcSBView\n 90\n1200\n 10\n9.5\n 20\n3.8\n 30\n0.0\n 40\n1.0\n 10\n7.0\n";
  const std::string kept = " 10\n0.1\n 20\n1.2\n100\nKRV_CRcSBView\n 90\n1200\n 40\n1.0\n 10\n7.0\n";
  EXPECT_EQ(withoutRecomputed("KRV_B_VODIVE_SINGLEBAR_VIEW", view), kept);
  const std::string bending = " 100\nKRV_CRcBMView\n 10\n1.0\n 20\n2.0\n 30\n3.0\n";
  EXPECT_EQ(withoutRecomputed("KRV_B_VODIVE_BARMARK_VIEW", bending), " 100\nKRV_CRcBMView\n");
  EXPECT_EQ(withoutRecomputed("KRV_B_VODIVE_BENDING", view), view);
  // A mesh field's linetype in its entity part, and nothing else.
  const std::string mesh = "100\nAcDbEntity\n  8\n0\n  6\nDASHED\n100\nAcDbPolyline\n  6\nDASHED\n";
  EXPECT_EQ(withoutRecomputed("KRV_B_REINFORCEMENT_MESH", mesh), "100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n  6\nDASHED\n");
  EXPECT_EQ(withoutRecomputed("KRV_B_REINFORCEMENT_AREA", mesh), mesh);
}

// Every record both copies hold is compared, the host's too: a layer that
// reads otherwise fails; a dictionary entry naming what only one copy
// holds (made anew by a DXF reading) is passed over; proxy graphics count
// only where asked for.
TEST(ComparedKindsTest, EveryRecordIsComparedItsGraphicsWhereAsked)
{
  const auto text = [](const char* layerColour, const char* graphics, bool extraEntry) {
    return std::string("  0\nSECTION\n  2\nTABLES\n  0\nLAYER\n  5\n10\n330\n2\n  2\nWALLS\n 62\n") + layerColour +
           "\n  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n" +
           (extraEntry ? "  3\nMADE ANEW\n350\n3A\n" : "") + "  3\nKEPT\n350\nD\n  0\nACAD_PROXY_OBJECT\n  5\nD\n330\nC\n 92\n4\n310\n" +
           graphics + "\n" + (extraEntry ? "  0\nDICTIONARY\n  5\n3A\n330\nC\n100\nAcDbDictionary\n" : "") +
           "  0\nENDSEC\n  0\nEOF\n";
  };
  const std::set<std::string> leftOut = {"SECTION", "ENDSEC", "EOF", "CLASS"};
  const auto compare = [&](const std::string& a, const std::string& b, bool graphics) {
    compareRecords(a, b, recordKinds({&a, &b}, leftOut), "records", graphics, true);
  };
  const std::string drawing = text("1", "01020304", false);
  compare(drawing, text("1", "01020304", true), true);
  compare(drawing, text("1", "0A0B0C0D", false), false);
  EXPECT_DEATH(compare(drawing, text("5", "01020304", false), false), "LAYER 10 differs:  62: 1 |  62: 5");
  EXPECT_DEATH(compare(drawing, text("1", "0A0B0C0D", false), true), "ACAD_PROXY_OBJECT D differs: 310");
}

// A view whose DXF reader moved its insertion point draws there: its graphics
// are compared only where both copies place it alike; any other record's
// graphics still are.
TEST(ComparedKindsTest, AViewsGraphicsAreLeftOutWhereItsDxfReaderMovedItsPoint)
{
  const auto text = [](const char* z, const char* graphics, const char* lineGraphics) {
    return std::string("  0\nSECTION\n  2\nOBJECTS\n  0\nKRV_B_VODIVE_BARMARK_VIEW\n  5\n4C\n330\n0\n 92\n4\n310\n") +
           graphics + "\n100\nKRV_CRcBMView\n 90\n1200\n 10\n0.0\n 20\n-5.5\n 30\n" + z +
           "\n  0\nACAD_PROXY_OBJECT\n  5\nD\n330\n0\n 92\n4\n310\n" + lineGraphics + "\n  0\nENDSEC\n  0\nEOF\n";
  };
  const std::set<std::string> leftOut = {"SECTION", "ENDSEC", "EOF", "CLASS"};
  const auto compare = [&](const std::string& a, const std::string& b) {
    compareRecords(a, b, recordKinds({&a, &b}, leftOut), "records", true, true);
  };
  const std::string drawing = text("0.0", "01020304", "0A0B0C0D");
  EXPECT_TRUE(movedByReader(drawing, drawing).empty());
  EXPECT_EQ(movedByReader(drawing, text("-1e+308", "05060708", "0A0B0C0D")), std::set<std::string>{"4C"});
  compare(drawing, text("-1e+308", "05060708", "0A0B0C0D"));
  EXPECT_DEATH(compare(drawing, text("0.0", "05060708", "0A0B0C0D")), "KRV_B_VODIVE_BARMARK_VIEW 4C differs: 310: 01020304");
  EXPECT_DEATH(compare(drawing, text("-1e+308", "05060708", "01010101")), "ACAD_PROXY_OBJECT D differs: 310");
}

// A level mark's height and text place follow a factor its DXF record does
// not hold: a copy read from DXF may place and label it otherwise, and is
// compared without them and its graphics; its other fields still are.
TEST(ComparedKindsTest, ALevelMarksHeightAndTextPlaceAreLeftOutWhereTheyFollowItsFactor)
{
  const auto text = [](const char* textY, const char* height, const char* scale, const char* graphics) {
    return std::string("  0\nSECTION\n  2\nENTITIES\n  0\nKRV_HOEHENKOTE\n  5\n4B\n330\n17\n 92\n4\n310\n") + graphics +
           "\n100\nKRV_CHoehenKote\n 90\n9\n 12\n1.5\n 22\n" + textY + "\n 32\n0.0\n 40\n" + scale + "\n 41\n" + height +
           "\n 42\n" + height + "\n  0\nENDSEC\n  0\nEOF\n";
  };
  const std::set<std::string> leftOut = {"SECTION", "ENDSEC", "EOF", "CLASS"};
  const auto compare = [&](const std::string& a, const std::string& b) {
    compareRecords(a, b, recordKinds({&a, &b}, leftOut), "records", true, true);
  };
  const std::string drawing = text("0.1375", "-0.3", "50.0", "01020304");
  EXPECT_EQ(movedByReader(drawing, text("0.2625", "-3e+15", "50.0", "05060708")), std::set<std::string>{"4B"});
  compare(drawing, text("0.2625", "-3e+15", "50.0", "05060708"));
  EXPECT_DEATH(compare(drawing, text("0.1375", "-0.3", "100.0", "01020304")), "KRV_HOEHENKOTE 4B differs:  40: 50.0");
  EXPECT_DEATH(compare(drawing, text("0.1375", "-0.3", "50.0", "05060708")), "KRV_HOEHENKOTE 4B differs: 310: 01020304");
}

TEST(ComparedKindsTest, TheRecordsOfEveryModulesClassesAreCompared)
{
  krvfuzz::prepareChecks(plat::fromUtf8(krv::test::binDir()));
  const std::set<std::string>& kinds = krvfuzz::comparedKinds();
  // General drawing objects, slab objects, reinforcement and the document
  // module, beside the structural modules.
  for (const char* kind : {"KRVIHATCHCURVEREACTOR", "KRV_SLAB_OBJECT", "KRV_REINF_AREA_OBJECT", "KRV_BECURVE"})
    EXPECT_EQ(kinds.count(kind), 1u) << kind;
  // The project database's records, of which DXF keeps the host part.
  EXPECT_EQ(kinds.count("KRV_ZTBRECORD"), 0u);
}

}  // namespace
