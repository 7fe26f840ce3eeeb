// The host's own records read as the modules' records are: a polyline's
// vertex count holds, a record stands in its section, a layer an entity's
// part names is made; alike in both formats where both can hold the fault.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbcircle.h"
#include "db/dbellipse.h"
#include "db/dbhatch.h"
#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbpline.h"
#include "db/dbproxy.h"
#include "db/dbray.h"
#include "db/dbsimple.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "rx/acutmem.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// An entity whose record holds its entity part twice, as a module's
// entity holding a part of its own does.
class KrvIoTwoParts : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvIoTwoParts);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    AcDbEntity::dwgOutFields(filer);
    return AcDbEntity::dwgOutFields(filer);
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    AcDbEntity::dwgInFields(filer);
    return AcDbEntity::dwgInFields(filer);
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    AcDbEntity::dxfOutFields(filer);
    filer->writeItem(AcDb::kDxfSubclass, L"KrvIoTwoParts");
    return AcDbEntity::dxfOutFields(filer);
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
      return es;
    if (!filer->atSubclassData(L"KrvIoTwoParts"))
      return filer->setError(Acad::eBadDxfSequence, L"\nError: expected subclass KrvIoTwoParts");
    return AcDbEntity::dxfInFields(filer);
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoTwoParts, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOTWOPARTS,
                        KrvIoTests)

// An object filing its name in the narrow code page, 33 bytes, in its
// binary record and whole in its DXF one, as the structural points do.
class KrvIoNarrowName : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoNarrowName);
  std::wstring name;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    AcDbObject::dwgOutFields(filer);
    char bytes[33] = {};
    const std::string narrow = plat::toAnsi(name);
    std::copy_n(narrow.data(), std::min<std::size_t>(narrow.size(), 32), bytes);
    return filer->writeBytes(bytes, sizeof bytes);
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    AcDbObject::dwgInFields(filer);
    char bytes[33] = {};
    filer->readBytes(bytes, sizeof bytes);
    name = plat::fromAnsi(std::string(bytes, std::find(bytes, bytes + 32, '\0')));
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    AcDbObject::dxfOutFields(filer);
    filer->writeItem(AcDb::kDxfSubclass, L"KrvIoNarrowName");
    return filer->writeString(AcDb::kDxfText, name.c_str());
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"KrvIoNarrowName"))
      return es != Acad::eOk ? es : Acad::eBadDxfSequence;
    resbuf rb;
    if (filer->readResBuf(&rb) != Acad::eOk || rb.restype != AcDb::kDxfText)
      return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", 1);
    name = rb.resval.rstring;
    return filer->filerStatus();
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoNarrowName, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IONARROWNAME,
                        KrvIoTests)

// An object whose reader looks the drawing's "Continuous" linetype up, as
// an axis does when it is made, and keeps whether it was found.
class KrvIoLooksUp : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoLooksUp);
  bool found = false;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override { return AcDbObject::dwgOutFields(filer); }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override { return AcDbObject::dxfOutFields(filer); }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    lookUp();
    return es;
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    lookUp();
    return es;
  }

private:
  void lookUp()
  {
    AcDbLinetypeTable* table = nullptr;
    if (database() == nullptr || database()->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk)
      return;
    found = table->has(L"Continuous");
    table->close();
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoLooksUp, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOLOOKSUP,
                        KrvIoTests)

namespace {

const std::string kTail = "  0\nENDSEC\n  0\nEOF\n";

std::string entities(const std::string& records)
{
  return "  0\nSECTION\n  2\nENTITIES\n" + records + kTail;
}

AcDbObjectId layerNamed(AcDbDatabase* db, const ACHAR* name)
{
  AcDbLayerTable* layers = nullptr;
  AcDbObjectId id;
  if (db->getLayerTable(layers, AcDb::kForRead) == Acad::eOk) {
    layers->getAt(name, id);
    layers->close();
  }
  return id;
}

}  // namespace

// An LWPOLYLINE holding more vertices than its count says is refused (kept
// as read, told), as a polyline a module's record holds is: neither the
// count nor the vertices can be taken for the other.
TEST_F(IoTest, AnLwpolylinesVertexCountHoldsAsAModulePolylinesDoes)
{
  struct Case {
    const char* count;
    int vertices;  // read; -1 for refused
  };
  const Case cases[] = {{"3", 3}, {"2", -1}, {"0", -1}, {"4", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const std::string record = "  0\nLWPOLYLINE\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n" +
                               std::string(c.count) + "\n 70\n0\n 10\n0\n 20\n0\n 10\n1\n 20\n0\n 10\n1\n 20\n1\n";
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, entities(record), L"lw.dxf"), Acad::eOk) << errorText();
    const AcDbObjectId id = idOf(&read, 0x20);
    AcDbPolyline* polyline = nullptr;
    if (c.vertices < 0) {
      EXPECT_EQ(id.objectClass(), AcDbProxyEntity::desc());
      ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
      EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("announced"), std::string::npos)
          << plat::toUtf8(plat::lastIoError().keptText(0));
      continue;
    }
    ASSERT_EQ(acdbOpenObject(polyline, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(static_cast<int>(polyline->numVerts()), c.vertices);
    polyline->close();
    EXPECT_TRUE(plat::lastIoError().kept.empty());
  }
}

// An entity's record among the objects (an OBJECTS section's LINE) stays
// as read, a proxy, and is refused with its line, in DXF and in the binary
// copy, which files it as an object of the entity's class. So is one
// holding a value its group cannot hold, which is kept as the file's text.
TEST_F(IoTest, AnEntitysRecordAmongTheObjectsIsRefusedInBothFormats)
{
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::size_t objects = text.find("  2\nOBJECTS\n");
  ASSERT_NE(objects, std::string::npos);
  const std::size_t end = text.find("  0\nENDSEC\n", objects);
  ASSERT_NE(end, std::string::npos);
  for (const char* start : {"0", "not a number"}) {
    SCOPED_TRACE(start);
    std::string dxf = text;
    dxf.insert(end, std::string("  0\nLINE\n  5\n7777\n330\n0\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n") + start +
                        "\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n");
    const auto expectRefused = [](AcDbDatabase* read) {
      const AcDbObjectId id = idOf(read, 0x7777);
      EXPECT_EQ(id.objectClass(), AcDbProxyObject::desc());
      ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
      const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
      EXPECT_NE(kept.find("7777"), std::string::npos) << kept;
      EXPECT_NE(kept.find("an entity's record stands among the objects"), std::string::npos) << kept;
    };
    AcDbDatabase fromDxf(false);
    ASSERT_EQ(plat::readDxf(&fromDxf, dxf, L"objects.dxf"), Acad::eOk) << errorText();
    expectRefused(&fromDxf);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(&fromDxf, bytes), Acad::eOk);
    AcDbDatabase fromBinary(false);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"objects.krvdwg"), Acad::eOk) << errorText();
    expectRefused(&fromBinary);
    std::string again;
    ASSERT_EQ(plat::writeDxf(&fromBinary, again), Acad::eOk);
    AcDbDatabase reopened(false);
    ASSERT_EQ(plat::readDxf(&reopened, again, L"again.dxf"), Acad::eOk) << errorText();
    expectRefused(&reopened);
    // A value kept as its text goes back as read.
    if (std::strcmp(start, "0") != 0) {
      EXPECT_NE(again.find(std::string(" 10\n") + start + "\n"), std::string::npos);
    }
  }
}

// The layer an entity's part held again names, which the LAYER table
// lacks, is made as the layer of the record's first part is: the entity
// stands on it, in the DXF read and in both copies.
TEST_F(IoTest, ALayerTheSecondEntityPartOfARecordNamesIsMade)
{
  KrvIoTwoParts::rxInit();
  const AcDbObjectId id = addToModelSpace(new KrvIoTwoParts());
  const std::string handle = hexHandle(id);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::size_t record = text.find("  0\nKRV_IOTWOPARTS\n  5\n" + handle + "\n");
  ASSERT_NE(record, std::string::npos);
  const std::size_t inner = text.find("  8\n0\n", text.find("100\nKrvIoTwoParts\n", record));
  ASSERT_NE(inner, std::string::npos);
  text.replace(inner, 6, "  8\nKRV_INNER\n");
  const auto expectLayer = [&](AcDbDatabase* read) {
    const AcDbObjectId layer = layerNamed(read, L"KRV_INNER");
    ASSERT_FALSE(layer.isNull());
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, idOf(read, id.handle().value()), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->layerId(), layer);
    entity->close();
  };
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"parts.dxf"), Acad::eOk) << errorText();
  expectLayer(&read);
  expectCopiesReadAlike(&read, expectLayer);
}

// A record holding its entity part twice whose first owner group names
// the record itself: the loop is cut, and the owner its second part names
// does not stand for it; the entity is model space's, which lists it, in
// the DXF read and in both copies.
TEST_F(IoTest, ARecordWhoseFirstOwnerIsCutTakesNoOwnerALaterPartNames)
{
  KrvIoTwoParts::rxInit();
  const AcDbObjectId id = addToModelSpace(new KrvIoTwoParts());
  const std::string handle = hexHandle(id);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string owned = "  0\nKRV_IOTWOPARTS\n  5\n" + handle + "\n330\n" + hexHandle(db->modelSpaceId()) + "\n";
  ASSERT_NE(text.find(owned), std::string::npos);
  text = replaced(text, owned, "  0\nKRV_IOTWOPARTS\n  5\n" + handle + "\n330\n" + handle + "\n");
  const auto expectModelSpace = [&](AcDbDatabase* read) {
    const AcDbObjectId in = idOf(read, id.handle().value());
    EXPECT_EQ(plat::ownerOf(in), read->modelSpaceId());
    EXPECT_EQ(listingBlock(read, in), read->modelSpaceId());
  };
  AcDbDatabase read(false);
  readingTold();
  ASSERT_EQ(plat::readDxf(&read, text, L"parts.dxf"), Acad::eOk) << errorText();
  const std::string told = readingTold();
  EXPECT_NE(told.find("in a loop of owners lost the owner named (the first: object " + handle + " (KrvIoTwoParts)"),
            std::string::npos)
      << told;
  expectModelSpace(&read);
  expectCopiesReadAlike(&read, expectModelSpace);
}

namespace {

// A vector whose unit vector normalizing again moves by its last bits.
AcGeVector3d unitMovedByNormalizing()
{
  for (int i = 1; i < 100000; ++i) {
    const AcGeVector3d v(1.0, 0.001 * i, 0.37);
    const AcGeVector3d u = v.normal(), again = u.normal();
    if (u.isUnitLength() && (again.x != u.x || again.y != u.y || again.z != u.z))
      return v;
  }
  ADD_FAILURE() << "no such vector";
  return AcGeVector3d::kZAxis;
}

bool sameBits(const AcGeVector3d& a, const AcGeVector3d& b)
{
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

// Unit vectors (normals, directions) are kept as they were saved by either
// reader: normalizing one of unit length again would move its last bits,
// and a normal near the z axis is no z axis.
TEST_F(IoTest, AUnitVectorReadsBackAsItWasSavedInBothFormats)
{
  const AcGeVector3d u = unitMovedByNormalizing();
  const AcGeVector3d nearZ(2e-13, -6e-275, 1.0);
  struct Case {
    const char* what;
    std::function<AcDbEntity*()> make;
    std::function<AcGeVector3d(AcDbEntity*)> vector;
  };
  const Case cases[] = {
      {"an ellipse's normal",
       [&] {
         auto* e = new AcDbEllipse();
         e->set(AcGePoint3d::kOrigin, u, u.perpVector() * 2.0, 0.5);
         return e;
       },
       [](AcDbEntity* e) { return AcDbEllipse::cast(e)->normal(); }},
      {"a ray's direction",
       [&] {
         auto* r = new AcDbRay();
         r->setUnitDir(u);
         return r;
       },
       [](AcDbEntity* e) { return AcDbRay::cast(e)->unitDir(); }},
      {"a hatch's normal",
       [&] {
         auto* h = new AcDbHatch();
         h->setNormal(u);
         return h;
       },
       [](AcDbEntity* e) { return AcDbHatch::cast(e)->normal(); }},
      // Normals off the z axis by less than the tolerance, which a DXF
      // record that leaves its normal out would read as the z axis.
      {"a line's normal near the z axis",
       [&] {
         auto* l = new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 5, 0));
         l->setNormal(nearZ);
         return l;
       },
       [](AcDbEntity* e) { return AcDbLine::cast(e)->normal(); }},
      {"a circle's normal near the z axis", [&] { return new AcDbCircle(AcGePoint3d(1, 2, 0), nearZ, 1.5); },
       [](AcDbEntity* e) { return AcDbCircle::cast(e)->normal(); }},
      {"a polyline's normal near the z axis",
       [&] {
         auto* p = new AcDbPolyline();
         p->addVertexAt(0, AcGePoint2d(0, 0));
         p->addVertexAt(1, AcGePoint2d(3, 2));
         p->setNormal(nearZ);
         return p;
       },
       [](AcDbEntity* e) { return AcDbPolyline::cast(e)->normal(); }},
      {"a point's normal near the z axis",
       [&] {
         auto* p = new AcDbPoint(AcGePoint3d(1, 2, 0));
         p->setNormal(nearZ);
         return p;
       },
       [](AcDbEntity* e) { return AcDbPoint::cast(e)->normal(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* made = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(made);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, made->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbEntity* entity = c.make();
    AcDbObjectId id;
    ASSERT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
    const AcGeVector3d kept = c.vector(entity);
    const std::uint64_t handle = id.handle().value();
    entity->close();
    model->close();
    std::string text;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeDxf(made, text), Acad::eOk);
    ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
    delete made;
    acdbHostApplicationServices()->setWorkingDatabase(db);
    AcDbDatabase fromDxf(false), fromBinary(false);
    ASSERT_EQ(plat::readDxf(&fromDxf, text, L"unit.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"unit.krvdwg"), Acad::eOk) << errorText();
    for (AcDbDatabase* read : {&fromDxf, &fromBinary}) {
      SCOPED_TRACE(read == &fromDxf ? "DXF" : "binary");
      AcDbEntity* back = nullptr;
      ASSERT_EQ(acdbOpenObject(back, idOf(read, handle), AcDb::kForRead), Acad::eOk);
      EXPECT_TRUE(sameBits(c.vector(back), kept));
      back->close();
    }
  }
}

// A name the narrow code page cannot hold, which the DXF copy keeps whole
// and a binary record filing it narrow cannot, is told at the binary save:
// the copies differ, and the save says so with the first name.
TEST_F(IoTest, ANameOutsideTheNarrowCodePageIsToldAtTheBinarySave)
{
  KrvIoNarrowName::rxInit();
  struct Case {
    const wchar_t* name;
    bool told;
  };
  const Case cases[] = {{L"P1\u00C4\u20AC", false}, {L"P1\u03A9", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.name));
    auto* object = new KrvIoNarrowName();
    object->name = c.name;
    const AcDbObjectId id = addToNod(object, c.told ? L"KRV_TOLD" : L"KRV_KEPT");
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
    const std::string warning = plat::toUtf8(plat::lastIoError().warning);
    if (c.told) {
      EXPECT_NE(warning.find("1 text outside the narrow code page"), std::string::npos) << warning;
      EXPECT_NE(warning.find(plat::toUtf8(c.name)), std::string::npos) << warning;
    } else {
      EXPECT_EQ(warning, "");
    }
    std::string text;
    ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
    EXPECT_EQ(plat::toUtf8(plat::lastIoError().warning), "");
    AcDbDatabase fromBinary(false);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"names.krvdwg"), Acad::eOk) << errorText();
    KrvIoNarrowName* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, idOf(&fromBinary, id.handle().value()), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(read->name == c.name, !c.told);
    read->close();
    AcDbObject* erased = nullptr;
    ASSERT_EQ(acdbOpenObject(erased, id, AcDb::kForWrite), Acad::eOk);
    erased->erase();
    erased->close();
  }
}

namespace {

struct StyleFont {
  std::wstring face;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  std::wstring others;  // its extended data after the font, as "app:item,item;"
};

StyleFont fontOf(AcDbDatabase* db, const ACHAR* name)
{
  StyleFont font;
  AcDbTextStyleTable* table = nullptr;
  EXPECT_EQ(db->getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
  if (table == nullptr)
    return font;
  AcDbTextStyleTableRecord* style = nullptr;
  EXPECT_EQ(table->getAt(name, style, AcDb::kForRead), Acad::eOk);
  table->close();
  if (style == nullptr)
    return font;
  ACHAR* face = nullptr;
  Adesk::Boolean bold = Adesk::kFalse, italic = Adesk::kFalse;
  EXPECT_EQ(style->font(face, bold, italic, font.charset, font.pitch), Acad::eOk);
  font.face = face != nullptr ? face : L"";
  acutDelBuffer(face);
  font.bold = bold != Adesk::kFalse;
  font.italic = italic != Adesk::kFalse;
  resbuf* xdata = style->xData();
  for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext)
    font.others += rb->restype == 1001 ? std::wstring(rb->resval.rstring) + L":" : std::wstring(rb->resval.rstring) + L",";
  acutRelRb(xdata);
  style->close();
  return font;
}

}  // namespace

// A text style's TrueType font is filed in its DXF record as DXF files hold
// it, first under "ACAD" (its family name, then one word of its pitch and
// family, character set and flags): a DXF copy keeps it, and so does the
// binary copy of that copy, whatever other extended data the style holds.
TEST_F(IoTest, ATextStylesTrueTypeFontIsKeptInItsDxfRecord)
{
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* style = new AcDbTextStyleTableRecord();
  ASSERT_EQ(style->setName(L"Label"), Acad::eOk);
  ASSERT_EQ(style->setFileName(L"arialbd.ttf"), Acad::eOk);
  ASSERT_EQ(style->setFont(L"Sans Narrow", Adesk::kTrue, Adesk::kFalse, 161, 34), Acad::eOk);
  AcDbObjectId styleId;
  ASSERT_EQ(table->add(styleId, style), Acad::eOk);
  resbuf* xdata = acutBuildList(1001, L"KRV_APP", 1000, L"kept", 0);
  ASSERT_EQ(style->setXData(xdata), Acad::eOk);
  acutRelRb(xdata);
  style->close();
  table->close();

  const StyleFont want{L"Sans Narrow", true, false, 161, 34, L"KRV_APP:kept,"};
  const auto expectFont = [&](AcDbDatabase* read) {
    const StyleFont got = fontOf(read, L"Label");
    EXPECT_EQ(got.face, want.face);
    EXPECT_EQ(got.bold, want.bold);
    EXPECT_EQ(got.italic, want.italic);
    EXPECT_EQ(got.charset, want.charset);
    EXPECT_EQ(got.pitch, want.pitch);
    EXPECT_EQ(got.others, want.others);
  };
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  // 34 | 161 << 8 | bold
  EXPECT_NE(text.find("  4\n\n1001\nACAD\n1000\nSans Narrow\n1071\n33595682\n1001\nKRV_APP\n1000\nkept\n"),
            std::string::npos);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"font.dxf"), Acad::eOk) << errorText();
  expectFont(&read);
  expectCopiesReadAlike(&read, expectFont);

  // A file's "ACAD" data after the font stays the style's, and the font
  // goes before it again.
  const std::string more = replaced(text, "1071\n33595682\n", "1071\n16777216\n1000\nafter\n");
  AcDbDatabase other(false);
  ASSERT_EQ(plat::readDxf(&other, more, L"font.dxf"), Acad::eOk) << errorText();
  const StyleFont italic = fontOf(&other, L"Label");
  EXPECT_EQ(italic.face, L"Sans Narrow");
  EXPECT_TRUE(italic.italic);
  EXPECT_FALSE(italic.bold);
  EXPECT_EQ(italic.charset, 0);
  EXPECT_EQ(italic.others, L"ACAD:after,KRV_APP:kept,");
  std::string again;
  ASSERT_EQ(plat::writeDxf(&other, again), Acad::eOk);
  EXPECT_NE(again.find("1001\nACAD\n1000\nSans Narrow\n1071\n16777216\n1000\nafter\n1001\nKRV_APP\n"),
            std::string::npos);
}

// A binary drawing that lacks a standard linetype gets it once its tables
// are read, before its other objects, as a DXF drawing does: an object's
// reader finds it, in every binary version, and the record made takes no
// handle of a record still to come.
TEST_F(IoTest, AStandardLinetypeABinaryDrawingLacksIsMadeBeforeItsObjects)
{
  KrvIoLooksUp::rxInit();
  // The object made last: no table names it, so only the handle seed says
  // that the file holds its handle when the tables are read.
  const AcDbObjectId line = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId looks = addToNod(new KrvIoLooksUp(), L"LOOKS");
  AcDbLinetypeTableRecord* continuous = nullptr;
  ASSERT_EQ(acdbOpenObject(continuous, db->continuousLinetype(), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(continuous->setName(L"Plain"), Acad::eOk);
  continuous->close();
  const auto expectFound = [&](AcDbDatabase* read) {
    KrvIoLooksUp* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, idOf(read, looks.handle().value()), AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(object->found);
    object->close();
    EXPECT_FALSE(idOf(read, line.handle().value()).isNull());
  };
  for (std::uint32_t version : {1u, 2u, 3u}) {
    SCOPED_TRACE(version);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, version), Acad::eOk);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"plain.krvdwg"), Acad::eOk) << errorText();
    expectFound(&read);
    expectCopiesReadAlike(&read, expectFound);
  }
}

// A view's endless or undefined number (here a viewport's height), which
// no drawing's view has, reads as a new record's in both formats, so that a
// copy saves as it reads: the endless height was saved with its aspect 0,
// which the DXF reading made an undefined width.
TEST_F(IoTest, AViewsNumberThatIsNotFiniteReadsAsANewRecordsInBothFormats)
{
  const double inf = std::numeric_limits<double>::infinity();
  AcDbViewportTable* viewports = nullptr;
  ASSERT_EQ(db->getViewportTable(viewports, AcDb::kForRead), Acad::eOk);
  AcDbViewportTableRecord* active = nullptr;
  ASSERT_EQ(viewports->getAt(L"*ACTIVE", active, AcDb::kForWrite), Acad::eOk);
  viewports->close();
  active->setHeight(inf);
  active->close();
  const auto expectNew = [](AcDbDatabase* read) {
    AcDbViewportTable* viewports = nullptr;
    ASSERT_EQ(read->getViewportTable(viewports, AcDb::kForRead), Acad::eOk);
    AcDbViewportTableRecord* active = nullptr;
    ASSERT_EQ(viewports->getAt(L"*ACTIVE", active, AcDb::kForRead), Acad::eOk);
    viewports->close();
    EXPECT_EQ(active->height(), 1.0);
    EXPECT_EQ(active->width(), 1.0);
    active->close();
  };
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  for (const bool dxf : {true, false}) {
    SCOPED_TRACE(dxf ? "DXF" : "binary");
    AcDbDatabase read(false);
    ASSERT_EQ(readEither(&read, dxf, text, bytes), Acad::eOk) << errorText();
    expectNew(&read);
    expectCopiesReadAlike(&read, expectNew);
    std::string first, second;
    ASSERT_EQ(plat::writeDxf(&read, first), Acad::eOk);
    AcDbDatabase again(false);
    ASSERT_EQ(plat::readDxf(&again, first, L"again.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::writeDxf(&again, second), Acad::eOk);
    EXPECT_EQ(first, second);
  }
}
