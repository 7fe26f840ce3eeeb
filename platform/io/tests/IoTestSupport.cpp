/*
 * Supports the I/O tests with a custom object, a custom entity, a fixture holding a fresh working
 * database and a temporary directory, and helpers that build, read, dump and compare drawings. The
 * custom classes read their fields in the fixed order they write them, so a write method and its
 * read method have to change together. Objects added through the fixture belong to its database
 * and are closed there, so a test reaches them again by id. The dumps turn a database into text
 * that can be compared as a string. Messages told while reading gather in a shared sink, which has
 * to be emptied before a step whose messages matter.
 */
#include "IoTestSupport.h"

#include "../filefiler.h"
#include "../ioheader.h"
#include "../ioimpl.h"

#include "ap/messagesink.h"
#include "db/dbdict.h"
#include "db/dbarc.h"
#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbcircle.h"
#include "db/dbline.h"
#include "db/dbmesh.h"
#include "db/dbmtext.h"
#include "db/dbpline.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbsimple.h"
#include "db/dbtext.h"
#include "db/dbproxy.h"
#include "db/dbplat.h"
#include "db/dbobjiter.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/memorydxffiler.h"
#include "rx/acutmem.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

ACRX_DXF_DEFINE_MEMBERS(KrvIoSample, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0x81, KRV_IOSAMPLE,
                        KrvIoTests)
ACRX_DXF_DEFINE_MEMBERS(KrvIoMark, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0x37F, KRV_IOMARK,
                        KrvIoTests)

namespace {
// GoogleTest runs this SetUp once, before the first test, so the two classes are registered before
// a test makes or reads one, and not during static initialization.
struct Registration : ::testing::Environment {
  void SetUp() override
  {
    KrvIoSample::rxInit();
    KrvIoMark::rxInit();
  }
};
// The initializer of this constant does the work: it hands the environment to GoogleTest before
// main runs. GoogleTest owns and deletes the object, so it must not be deleted here.
const auto* const gRegistration = ::testing::AddGlobalTestEnvironment(new Registration);

AcDbObjectId idOf(const resbuf& rb)
{
  // The group's value is taken from the first of the two name slots, as an old-style id that
  // setFromOldId turns back into an object id.
  AcDbObjectId id;
  id.setFromOldId(rb.resval.rlname[0]);
  return id;
}

// The next group, which must have code; sets the filer's error otherwise.
bool expect(AcDbDxfFiler* filer, int code, resbuf& rb)
{
  // The code is compared only after a successful read, since a failed read may leave nothing
  // useful in rb.
  if (filer->readResBuf(&rb) == Acad::eOk && rb.restype == code)
    return true;
  // A failed read and a wrong code are reported alike, and the error is set on the filer so that
  // callers can simply return filerStatus().
  filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
  return false;
}
}  // namespace

// The binary record has no tags, so position alone tells the fields apart. A field added, dropped
// or moved here needs the same change in dwgInFields, or the fields after it are read from the
// wrong bytes.
Acad::ErrorStatus KrvIoSample::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(version);
  filer->writeString(text.c_str());
  filer->writeString(name.c_str());
  filer->writePoint3d(point);
  filer->writeVector3d(normal);
  filer->writeDouble(real);
  filer->writeUInt32(count);
  filer->writeInt8(small);
  filer->writeInt16(flags);
  filer->writeInt32(number);
  filer->writeInt64(big);
  filer->writeBoolean(flag);
  // The length goes before the bytes because the reader has to size its buffer first. An empty
  // blob is filed as length 0 followed by no bytes.
  filer->writeInt32(static_cast<Adesk::Int32>(blob.size()));
  filer->writeBytes(blob.data(), blob.size());
  filer->writeHardPointerId(hard);
  filer->writeSoftPointerId(soft);
  filer->writeHardOwnershipId(owned);
  return filer->filerStatus();
}

Acad::ErrorStatus KrvIoSample::dwgInFields(AcDbDwgFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readInt16(&version);
  // A record newer than this class knows is given up before its other fields are touched, and the
  // status asks for a proxy in its place. The version therefore has to stay the first field after
  // the base class's part.
  if (version > kVersion)
    return Acad::eMakeMeProxy;
  AcString s;
  filer->readString(s);
  text = s.kwszPtr();
  filer->readString(s);
  name = s.kwszPtr();
  filer->readPoint3d(&point);
  filer->readVector3d(&normal);
  filer->readDouble(&real);
  filer->readUInt32(&count);
  filer->readInt8(&small);
  filer->readInt16(&flags);
  filer->readInt32(&number);
  filer->readInt64(&big);
  filer->readBoolean(&flag);
  // Starts at 0, so a read that stores nothing leaves an empty blob.
  Adesk::Int32 size = 0;
  filer->readInt32(&size);
  // Checked before the cast to size_t: a length of -1 would become the largest size there is, and
  // a damaged length could ask for gigabytes. A blob of exactly 1024 bytes is still read.
  if (size < 0 || size > 1024)
    return Acad::eDwgObjectImproperlyRead;
  blob.resize(static_cast<std::size_t>(size));
  filer->readBytes(blob.data(), blob.size());
  // Each id is read into the pointer type its read call takes and copied to the field afterwards.
  // The order hard, soft, owned is the writer's.
  AcDbHardPointerId h;
  AcDbSoftPointerId so;
  AcDbHardOwnershipId o;
  filer->readHardPointerId(&h);
  filer->readSoftPointerId(&so);
  filer->readHardOwnershipId(&o);
  hard = h;
  soft = so;
  owned = o;
  return filer->filerStatus();
}

// The groups go out as 70, 1, 300, 10, 210, 41, 40, 280, 71, 90, 160, 290, 310, 340, 330, 360,
// which is the sequence dxfInFields insists on.
Acad::ErrorStatus KrvIoSample::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The marker separates this class's groups from the base class's; atSubclassData looks for the
  // same text on reading.
  filer->writeItem(AcDb::kDxfSubclass, L"KrvIoSample");
  filer->writeInt16(AcDb::kDxfInt16, version);
  filer->writeString(AcDb::kDxfText, text.c_str());
  filer->writeString(static_cast<AcDb::DxfCode>(300), name.c_str());
  filer->writePoint3d(AcDb::kDxfXCoord, point);
  filer->writeVector3d(AcDb::kDxfNormalX, normal);
  filer->writeDouble(static_cast<AcDb::DxfCode>(41), real);
  // The unsigned count is filed under the real group 40 and comes back as a double. A double holds
  // 32-bit integers exactly, so even 4294967295 survives the trip.
  filer->writeUInt32(AcDb::kDxfReal, count);
  filer->writeInt8(static_cast<AcDb::DxfCode>(280), small);
  filer->writeInt16(static_cast<AcDb::DxfCode>(71), flags);
  filer->writeInt32(static_cast<AcDb::DxfCode>(90), number);
  filer->writeInt64(static_cast<AcDb::DxfCode>(160), big);
  filer->writeBoolean(static_cast<AcDb::DxfCode>(290), flag);
  // ads_binary takes a short length and a non-const char pointer, hence the casts. The chunk
  // points into blob and owns nothing, so blob must stay unchanged until the chunk is written.
  ads_binary chunk{static_cast<short>(blob.size()), reinterpret_cast<char*>(const_cast<std::uint8_t*>(blob.data()))};
  filer->writeBinaryChunk(static_cast<AcDb::DxfCode>(310), chunk);
  filer->writeObjectId(static_cast<AcDb::DxfCode>(340), hard);
  filer->writeObjectId(static_cast<AcDb::DxfCode>(330), soft);
  filer->writeObjectId(static_cast<AcDb::DxfCode>(360), owned);
  return filer->filerStatus();
}

// Reads strictly in sequence: the first group that is missing or out of place ends the reading
// with the filer's error, and the fields read until then keep their new values.
Acad::ErrorStatus KrvIoSample::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if (!filer->atSubclassData(L"KrvIoSample"))
    return filer->setError(Acad::eBadDxfSequence, L"\nError: expected subclass KrvIoSample");
  resbuf rb;
  if (!expect(filer, 70, rb))
    return filer->filerStatus();
  version = rb.resval.rint;
  // The same early way out as in dwgInFields, so a record from a newer class ends as a proxy in
  // either format.
  if (version > kVersion)
    return Acad::eMakeMeProxy;
  if (!expect(filer, 1, rb))
    return filer->filerStatus();
  text = rb.resval.rstring;
  if (!expect(filer, 300, rb))
    return filer->filerStatus();
  name = rb.resval.rstring;
  if (!expect(filer, 10, rb))
    return filer->filerStatus();
  point.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  if (!expect(filer, 210, rb))
    return filer->filerStatus();
  normal.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  if (!expect(filer, 41, rb))
    return filer->filerStatus();
  real = rb.resval.rreal;
  if (!expect(filer, 40, rb))
    return filer->filerStatus();
  // Group 40 arrives as a real, so it is turned back into the unsigned count that was written.
  count = static_cast<Adesk::UInt32>(rb.resval.rreal);
  if (!expect(filer, 280, rb))
    return filer->filerStatus();
  small = static_cast<Adesk::Int8>(rb.resval.rint);
  if (!expect(filer, 71, rb))
    return filer->filerStatus();
  flags = rb.resval.rint;
  if (!expect(filer, 90, rb))
    return filer->filerStatus();
  number = rb.resval.rlong;
  if (!expect(filer, 160, rb))
    return filer->filerStatus();
  big = rb.resval.mnLongPtr;
  if (!expect(filer, 290, rb))
    return filer->filerStatus();
  flag = rb.resval.rlong;
  if (!expect(filer, 310, rb))
    return filer->filerStatus();
  // Copies clen bytes out of the result buffer, which the next expect call fills anew.
  blob.assign(rb.resval.rbinary.buf, rb.resval.rbinary.buf + rb.resval.rbinary.clen);
  if (!expect(filer, 340, rb))
    return filer->filerStatus();
  // The three ids are told apart by group code: 340 is the hard pointer, 330 the soft pointer and
  // 360 the owned object.
  hard = idOf(rb);
  if (!expect(filer, 330, rb))
    return filer->filerStatus();
  soft = idOf(rb);
  if (!expect(filer, 360, rb))
    return filer->filerStatus();
  owned = idOf(rb);
  return filer->filerStatus();
}

// The entity's common data goes first, then position and label; dwgInFields below reads them back
// in that order.
Acad::ErrorStatus KrvIoMark::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writePoint3d(position);
  filer->writeString(label.c_str());
  return filer->filerStatus();
}

Acad::ErrorStatus KrvIoMark::dwgInFields(AcDbDwgFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readPoint3d(&position);
  AcString s;
  filer->readString(s);
  label = s.kwszPtr();
  return filer->filerStatus();
}

Acad::ErrorStatus KrvIoMark::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeItem(AcDb::kDxfSubclass, L"KrvIoMark");
  filer->writePoint3d(AcDb::kDxfXCoord, position);
  filer->writeString(AcDb::kDxfText, label.c_str());
  return filer->filerStatus();
}

// Wants the subclass marker, then group 10, then group 1, as dxfOutFields files them; another
// order is an error even if both values are there.
Acad::ErrorStatus KrvIoMark::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if (!filer->atSubclassData(L"KrvIoMark"))
    return filer->setError(Acad::eBadDxfSequence, L"\nError: expected subclass KrvIoMark");
  resbuf rb;
  if (!expect(filer, 10, rb))
    return filer->filerStatus();
  position.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  if (!expect(filer, 1, rb))
    return filer->filerStatus();
  label = rb.resval.rstring;
  return filer->filerStatus();
}

void IoTest::SetUp()
{
  db = new AcDbDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  // mkdtemp writes the name it chose over the X characters, so this has to be a writable array and
  // not a pointer to a literal. Each test gets a directory of its own.
  char pattern[] = "/tmp/krv-io-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  tempDir = pattern;
}

void IoTest::TearDown()
{
  delete db;
  db = nullptr;
  // The directory is kept for inspection when KRV_KEEP is set at all, even to an empty value,
  // because only its presence is tested.
  if (!std::getenv("KRV_KEEP")) std::system(("rm -rf '" + tempDir + "'").c_str());
}

std::string IoTest::tempPath(const std::string& name) const
{
  return tempDir + "/" + name;
}

// Closes the object as well as the dictionary, so the caller's pointer must not be used
// afterwards; reopen through the returned id. The checks here are EXPECT because GoogleTest's
// ASSERT macros return without a value and need a void function.
AcDbObjectId IoTest::addToNod(AcDbObject* obj, const ACHAR* key)
{
  AcDbDictionary* nod = nullptr;
  EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(nod->setAt(key, obj, id), Acad::eOk);
  nod->close();
  obj->close();
  return id;
}

// As with addToNod, the entity is closed on return. Anything that needs it open, such as a change
// to it, has to be done before the call or after reopening it by id.
AcDbObjectId IoTest::addToModelSpace(AcDbEntity* ent)
{
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
  ms->close();
  ent->close();
  return id;
}

AcDbObjectId IoTest::addBlock(const ACHAR* name, const AcGePoint3d& origin, AcDbEntity* entity, AcDbObjectId* entityId)
{
  AcDbBlockTable* blocks = nullptr;
  EXPECT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  block->setOrigin(origin);
  AcDbObjectId id;
  EXPECT_EQ(blocks->add(id, block), Acad::eOk);
  // The table can be closed here because the new record stays open in its own right until the end
  // of the method.
  blocks->close();
  // The entity is optional. Without one the block stays empty and *entityId is left untouched, so
  // a caller should not read it then; with one, a null entityId just means the id is not wanted.
  if (entity != nullptr) {
    AcDbObjectId held;
    EXPECT_EQ(block->appendAcDbEntity(held, entity), Acad::eOk);
    entity->close();
    if (entityId != nullptr)
      *entityId = held;
  }
  block->close();
  return id;
}

// Builds in order of dependency: the layer, the child object and the block come before what refers
// to them, since a reference needs an id and an id exists only once an object is in the database.
void IoTest::buildSampleDrawing()
{
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"Bewehrung");
  AcCmColor red;
  red.setColorIndex(1);
  layer->setColor(red);
  layer->setLinetypeObjectId(db->continuousLinetype());
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  layer->close();
  layers->close();

  // The child joins the database without an owner, because its owner must hold its id and so is
  // made after it. The owner is filled in further down.
  auto* child = new KrvIoSample();
  child->name = L"child";
  AcDbObjectId childId;
  ASSERT_EQ(db->addAcDbObject(childId, child), Acad::eOk);
  child->close();

  auto* sample = new KrvIoSample();
  // Each kind of reference gets a live target: the hard pointer names the layer, the soft pointer
  // model space, and the owned id the child.
  sample->hard = layerId;
  sample->soft = db->modelSpaceId();
  sample->owned = childId;
  // The list mixes a string, a real and both integer sizes; 70000 does not fit in 16 bits, so it
  // needs the 32-bit group. The closing 0 ends the argument list.
  resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, L"KRV_APP", AcDb::kDxfXdAsciiString, L"Wert",
                                AcDb::kDxfXdReal, 2.5, AcDb::kDxfXdInteger16, 7, AcDb::kDxfXdInteger32, 70000, 0);
  ASSERT_EQ(sample->setXData(xdata), Acad::eOk);
  acutRelRb(xdata);
  const AcDbObjectId sampleId = addToNod(sample, L"KRV_SAMPLE");
  KrvIoSample* opened = nullptr;
  // Closes the circle: the child now names the sample as its owner and as a persistent reactor,
  // matching the owned id the sample already holds.
  ASSERT_EQ(acdbOpenObject(opened, childId, AcDb::kForWrite), Acad::eOk);
  opened->setOwnerId(sampleId);
  opened->addPersistentReactor(sampleId);
  opened->close();

  auto* mark = new KrvIoMark();
  mark->position.set(10, 20, 0);
  mark->label = L"Pos 1";
  mark->setLayer(layerId);
  const AcDbObjectId markId = addToModelSpace(mark);
  // addToModelSpace closed the mark, so it is reopened for writing here; its extension dictionary
  // is made now that the mark is in the database.
  KrvIoMark* withDict = nullptr;
  ASSERT_EQ(acdbOpenObject(withDict, markId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(withDict->createExtensionDictionary(), Acad::eOk);
  const AcDbObjectId dictId = withDict->extensionDictionary();
  withDict->close();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
  auto* inDict = new KrvIoSample();
  inDict->name = L"in extension dictionary";
  AcDbObjectId inDictId;
  ASSERT_EQ(dict->setAt(L"KRV_DATA", inDict, inDictId), Acad::eOk);
  inDict->close();
  dict->close();

  // An erased object stays in the database until it is closed, so this one gives the dumps and the
  // writers an erased entity to deal with.
  auto* gone = new KrvIoMark();
  gone->label = L"erased";
  const AcDbObjectId goneId = addToModelSpace(gone);
  AcDbEntity* erase = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(erase, goneId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(erase->erase(), Acad::eOk);
  erase->close();

  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"KRV_BLOCK");
  block->setOrigin(AcGePoint3d(1, 2, 3));
  block->setComments(L"Ein Block");
  AcDbObjectId blockId;
  ASSERT_EQ(blocks->add(blockId, block), Acad::eOk);
  blocks->close();
  auto* inBlock = new KrvIoMark();
  inBlock->label = L"im Block";
  ASSERT_EQ(block->appendAcDbEntity(inBlock), Acad::eOk);
  inBlock->close();
  block->close();
  // Standard entities: a mesh whose vertices follow it in DXF, a text, a point.
  AcGePoint3dArray corners;
  // Gives the corners (0,0,0), (0,1,0), (1,0,0) and (1,1,1), y running fastest. One corner is
  // lifted, so the 2 by 2 mesh is not flat and a mixed-up vertex shows.
  for (double x : {0.0, 1.0})
    for (double y : {0.0, 1.0})
      corners.append(AcGePoint3d(x, y, x * y));
  addToModelSpace(new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 2, corners, Adesk::kFalse, Adesk::kFalse));
  auto* label = new AcDbText(AcGePoint3d(5, 5, 0), L"Ansicht A–A", db->textstyle(), 2.5, 0.25);
  label->setLayer(layerId);
  addToModelSpace(label);
  addToModelSpace(new AcDbPoint(AcGePoint3d(7, 8, 9)));
  addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0)));
  addToModelSpace(new AcDbCircle(AcGePoint3d(3, 4, 0), AcGeVector3d::kZAxis, 1.25));
  addToModelSpace(new AcDbArc(AcGePoint3d(5, 5, 0), 2.5, 0.5, 2.0));
  auto* outline = new AcDbPolyline();
  outline->addVertexAt(0, AcGePoint2d(0, 0));
  // The third argument is the bulge, the tangent of a quarter of the arc's angle: 0.5 makes the
  // segment from this vertex to the next an arc of about 106 degrees.
  outline->addVertexAt(1, AcGePoint2d(5, 0), 0.5);
  outline->addVertexAt(2, AcGePoint2d(5, 5));
  outline->setClosed(true);
  addToModelSpace(outline);
  auto* note = new AcDbMText();
  note->setLocation(AcGePoint3d(1, 9, 0));
  // The doubled backslash leaves \P in the text, which is MText's code for a new paragraph, so the
  // note has two lines.
  note->setContents(L"Zeile 1\\PZeile 2");
  note->setTextStyle(db->textstyle());  // DXF names the style: none reads back as the standard one
  addToModelSpace(note);
  // A reference of the block with an attribute: the attribute follows it.
  auto* reference = new AcDbBlockReference(AcGePoint3d(20, 10, 0), blockId);
  // The attribute is appended while the reference is still outside the database, and is closed
  // before the reference is added.
  auto* attribute = new AcDbAttribute(AcGePoint3d(20, 11, 0), L"Pos. 7", L"POS", db->textstyle());
  ASSERT_EQ(reference->appendAttribute(attribute), Acad::eOk);
  attribute->close();
  addToModelSpace(reference);
  AcGePoint3dArray route;
  route.append(AcGePoint3d(0, 0, 0));
  route.append(AcGePoint3d(4, 0, 0));
  route.append(AcGePoint3d(4, 3, 0));
  // Made from the three points at z 0, and closed. The fourth point, at z 2, is appended
  // afterwards so that the 3D polyline alone leaves the plane.
  addToModelSpace(new AcDb2dPolyline(AcDb::k2dSimplePoly, route, 0.0, Adesk::kTrue));
  route.append(AcGePoint3d(4, 3, 2));
  addToModelSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, route));
  // These two are drawing settings and not objects; dumpDatabase shows them in its header line.
  db->setLtscale(2.5);
  db->setClayer(layerId);
}

// Yields a line for each object not skipped, with its handle in hex, class, owner and contents,
// and one last line of drawing settings. Comparing two dumps makes sense only for the same kind
// and the same skip choices.
std::string dumpDatabase(AcDbDatabase* db, DumpKind kind, bool skipErased, bool skipDxfMade)
{
  std::ostringstream out;
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    AcDbObject* object = nullptr;
    // The last argument lets erased objects be opened too; they are marked in the dump unless
    // skipErased drops them. An object that cannot be opened still gets a line, so it does not
    // vanish from a comparison.
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) {
      out << "unreadable " << id.handle().value() << "\n";
      continue;
    }
    // The application and view tables with their records are what skipDxfMade leaves out, for
    // comparisons in which one side may have gained them.
    const bool made = object->isKindOf(AcDbRegAppTable::desc()) || object->isKindOf(AcDbViewTable::desc()) ||
                      object->isKindOf(AcDbRegAppTableRecord::desc()) || object->isKindOf(AcDbViewTableRecord::desc());
    if ((skipErased && object->isErased()) || (skipDxfMade && made)) {
      object->close();
      continue;
    }
    const plat::io::ClassEntry entry = plat::io::classEntryOf(object);
    // std::hex stays in force on the stream, so the binary bytes below come out in hex as well,
    // while the DXF branch switches back to decimal for its group codes.
    out << std::hex << id.handle().value() << " " << plat::toUtf8(entry.className)
        << " owner " << object->ownerId().handle().value() << (object->isErased() ? " erased" : "") << ":";
    if (kind == DumpKind::Binary) {
      plat::io::FileDwgFiler filer(db);
      object->dwgOutFields(&filer);
      // Without the cast to int a byte would print as a character: 65 as the letter A and not as
      // 41.
      for (std::uint8_t b : filer.stream().bytes())
        out << " " << static_cast<int>(b);
    } else {
      plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
      object->dxfOut(&filer);
      for (const plat::DxfItem& item : filer.items())
        for (const auto& line : plat::dxfItemLines(item))
          out << " " << std::dec << line.first << "=" << line.second;
    }
    out << "\n";
    object->close();
  }
  // Of these values only the annotation scale has a fallback; the others are dereferenced
  // directly, so captureHeader has to have filled them.
  const plat::io::HeaderValues h = plat::io::captureHeader(db);
  out << "header " << *h.tilemode << " " << *h.insunits << " " << *h.luprec << " " << *h.lunits << " " << *h.aunits
      << " " << *h.auprec << " " << *h.measurement << " " << *h.celweight << " " << *h.proxygraphics << " "
      << plat::toUtf8(h.cannoscale.value_or(L"")) << " " << h.clayer->handle().value() << " " << h.celtype->handle().value()
      << " " << h.cmaterial->handle().value() << " " << h.textstyle->handle().value() << " "
      << h.dimstyle->handle().value() << " " << h.cecolor->color() << " " << *h.celtscale << " " << *h.ltscale << " "
      << h.ucsorg->x << "," << h.ucsorg->y << "," << h.ucsorg->z << "\n";
  return out.str();
}

// Goes over the ids without opening objects and sets null handles for each, whatever its class, so
// no check for blocks or polylines is needed first.
void forgetDxfFraming(AcDbDatabase* db)
{
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    plat::setBlockFramingHandles(id, AcDbHandle(), AcDbHandle());
    plat::setSequenceEndHandle(id, AcDbHandle());
  }
}

std::string dumpOfLiveObjects(AcDbDatabase* db)
{
  std::istringstream in(dumpDatabase(db, DumpKind::Binary, true, true));
  std::ostringstream kept;
  std::ostringstream ms;
  // The space belongs to the prefix: with handle 1F it stops the line of object 1F0 from matching
  // as well. The base has to be hex, as in the dump.
  ms << std::hex << db->modelSpaceId().handle().value() << " ";
  // Drops model space's own line and the lines that mention a table record, such as a layer's. The
  // line of drawing settings passes, so the settings are compared too.
  for (std::string line; std::getline(in, line);)
    if (line.rfind(ms.str(), 0) != 0 && line.find("TableRecord") == std::string::npos)
      kept << line << "\n";
  return kept.str();
}

// A status of -1 means that the script was never started. Otherwise status is what pclose returns,
// a wait status and not a plain exit code: on Linux a script that exits with 1 gives 256.
std::string runPython(const std::string& script, int& status)
{
  char name[] = "/tmp/krv-io-py-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd < 0) {
    status = -1;
    return {};
  }
  ::write(fd, script.data(), script.size());
  ::close(fd);
  std::string output;
  // The shell joins the error stream to the output, so a Python traceback lands in the returned
  // text.
  FILE* pipe = ::popen(("/usr/bin/python3 " + std::string(name) + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    ::unlink(name);
    return {};
  }
  char buffer[4096];
  std::size_t n = 0;
  // Reads to the end before pclose: a script with much to print would otherwise meet a closed
  // pipe. The script file is removed only after the interpreter has ended.
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, n);
  status = ::pclose(pipe);
  ::unlink(name);
  return output;
}

// Empties the sink on each call, so a second call returns only what was told since the first.
// Calling it and ignoring the result is how a test discards earlier messages.
std::string readingTold()
{
  const std::wstring text = plat::messageSink().commandLineText();
  plat::messageSink().clear();
  std::string told;
  // Cuts from each "Reading: " to the end of its line: a sink with "Reading: a", "other" and
  // "Reading: b" on three lines gives back the first and the third.
  for (std::size_t at = text.find(L"Reading: "); at != std::wstring::npos; at = text.find(L"Reading: ", at + 1))
    told += std::string(text.begin() + static_cast<std::ptrdiff_t>(at),
                        text.begin() + static_cast<std::ptrdiff_t>(text.find(L'\n', at))) +
            "\n";
  return told;
}

// Takes a drawing already read, saves it in both formats, reads both copies back and holds each to
// the caller's check. A fatal failure here ends this function but not the calling test.
void expectCopiesReadAlike(AcDbDatabase* read, const std::function<void(AcDbDatabase*)>& check)
{
  std::string saved;
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeDxf(read, saved), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(read, again), Acad::eOk);
  // Throws away messages from before, so that the comparison with an empty string below judges the
  // two reads that follow and nothing else.
  readingTold();
  AcDbDatabase fromDxf(false), fromBinary(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, saved, L"saved.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, again, L"saved.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(readingTold(), "");
  for (AcDbDatabase* copy : {&fromDxf, &fromBinary}) {
    SCOPED_TRACE(copy == &fromDxf ? "its DXF copy" : "its binary copy");
    // An ASSERT failing inside check returns from check alone, so the other copy is still
    // examined.
    check(copy);
  }
  // The check sees only what the test asks about; this compares the rest, so a difference between
  // the formats shows even where the test did not look.
  EXPECT_EQ(dumpOfLiveObjects(&fromDxf), dumpOfLiveObjects(&fromBinary));
}

// Meant to be streamed after an assertion on a read: GoogleTest evaluates it only when the
// assertion fails.
std::string errorText()
{
  return plat::toUtf8(plat::lastIoError().text());
}

// Changes the first match only: "a1a1" with "1" replaced by "22" gives "a22a1". A missing text
// fails the test, so a change in the written format cannot turn a test's edit into a silent no-op.
std::string replaced(std::string in, const std::string& from, const std::string& to)
{
  const std::size_t at = in.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? in : in.replace(at, from.size(), to);
}

std::string hexHandle(AcDbObjectId id)
{
  // A 64-bit handle has at most 16 hex digits, so 32 characters leave ample room for the
  // terminator.
  ACHAR text[32] = {};
  id.handle().getIntoAsciiBuffer(text);
  return plat::toUtf8(text);
}

AcDbObjectId idOf(AcDbDatabase* db, std::uint64_t handle)
{
  AcDbObjectId id;
  // The false asks that no id be made for an unknown handle, so a handle the database lacks gives
  // a null id, which tests use to see whether an object was read.
  db->getAcDbObjectId(id, false, AcDbHandle(handle));
  return id;
}

// Asks the blocks what they list and not the entity who owns it, so the two sides can be checked
// against each other. The result is null if no block lists the entity; if several do, the last one
// visited is returned.
AcDbObjectId listingBlock(AcDbDatabase* db, AcDbObjectId entity)
{
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
    return AcDbObjectId();
  AcDbObjectId found;
  for (const AcDbObjectId& blockId : table->recordIds()) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
      continue;
    for (const AcDbObjectId& id : block->entityIds())
      if (id == entity)
        found = blockId;
    block->close();
  }
  table->close();
  return found;
}

// False also covers a dictionary that could not be opened, so a test expecting false should know
// by other means that the dictionary exists.
bool dictionaryLists(AcDbObjectId dictionary, AcDbObjectId member)
{
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictionary, AcDb::kForRead) != Acad::eOk)
    return false;
  const bool listed = dict->has(member);
  dict->close();
  return listed;
}

// The id items (any kind) naming `from` in a file of records as they are
// (format 1) made to name `to`.
void renameInBinary(std::vector<std::uint8_t>& bytes, std::uint64_t from, std::uint64_t to)
{
  // Tries each byte offset without following the record structure, so from should be a handle
  // whose bytes do not turn up by chance. An item is one kind byte and eight handle bytes; at + 9
  // <= size keeps a file shorter than that from being read past its end.
  for (std::size_t at = 0; at + 9 <= bytes.size(); ++at) {
    if (bytes[at] < 21 || bytes[at] > 24)
      continue;
    std::uint64_t handle = 0;
    // The handle is stored lowest byte first, so it is gathered from the last byte down: 34 12
    // followed by six zero bytes gives 0x1234. The replacement is written in the same order and
    // length, so nothing in the file moves.
    for (int i = 7; i >= 0; --i)
      handle = (handle << 8) | bytes[at + 1 + static_cast<std::size_t>(i)];
    if (handle == from)
      for (std::size_t i = 0; i < 8; ++i)
        bytes[at + 1 + i] = static_cast<std::uint8_t>(to >> (8 * i));
  }
}

// Returns a null id if the holder cannot be opened or the dictionary cannot be made; the holder is
// closed again in either of the latter outcomes.
AcDbObjectId makeExtensionDictionary(AcDbObjectId holder)
{
  AcDbObject* object = nullptr;
  AcDbObjectId made;
  if (acdbOpenObject(object, holder, AcDb::kForWrite) != Acad::eOk)
    return made;
  if (object->createExtensionDictionary() == Acad::eOk)
    made = object->extensionDictionary();
  object->close();
  return made;
}

// Uses text for DXF and bytes for binary and ignores the other, so one loop over a flag can run
// the same checks on both formats.
Acad::ErrorStatus readEither(AcDbDatabase* db, bool dxf, const std::string& text, const std::vector<std::uint8_t>& bytes)
{
  return dxf ? plat::readDxf(db, text, L"read.dxf") : plat::readBinaryDrawing(db, bytes, L"read.krvdwg");
}
