// A link of a record to a layer, linetype, material, text style or block
// names a live record of that class once the drawing is read: one naming
// another class, an erased record or a handle the drawing lacks gets the
// field's default, told in one line, in both formats; the copies of the
// drawing read then name only what they hold.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "ap/messagesink.h"
#include "db/dbblkref.h"
#include "db/dbcircle.h"
#include "db/dbobjcontext.h"
#include "db/dbviewport.h"
#include "db/dbdict.h"
#include "db/dbmaterial.h"
#include "db/dbline.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "filer/memorydwgfiler.h"

#include <cwchar>
#include <functional>
#include <memory>

namespace {

// How often reading told of links mended since the last call.
int linksTold()
{
  // Counts the message's fixed phrase and empties the sink, so each call covers only what was told
  // since the one before. Tests also call it just before a read and drop the result, to discard
  // older messages.
  const std::wstring text = plat::messageSink().commandLineText();
  plat::messageSink().clear();
  int told = 0;
  for (std::size_t at = text.find(L"got its default"); at != std::wstring::npos;
       at = text.find(L"got its default", at + 1))
    ++told;
  return told;
}

// Reads an object's fields back with the first pointer to `from` naming
// `to` instead: a record as a damaged file gives it.
class RelinkFiler : public plat::MemoryDwgFiler {
public:
  // The base filer holds the written fields in memory; the two overrides change ids only on the
  // way back in. Both kinds of pointer are covered because the fields under test are filed as one
  // or the other.
  RelinkFiler(AcDbDatabase* db, AcDbObjectId from, AcDbObjectId to)
      : MemoryDwgFiler(AcDb::kCopyFiler, db), m_from(from), m_to(to)
  {
  }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override
  {
    const Acad::ErrorStatus es = MemoryDwgFiler::readHardPointerId(id);
    // m_done is shared by both overrides, so one pointer in all is changed, even where the record
    // names the same object twice.
    if (es == Acad::eOk && !m_done && *id == m_from) {
      *id = m_to;
      m_done = true;
    }
    return es;
  }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override
  {
    const Acad::ErrorStatus es = MemoryDwgFiler::readSoftPointerId(id);
    if (es == Acad::eOk && !m_done && *id == m_from) {
      *id = m_to;
      m_done = true;
    }
    return es;
  }
  // False after a read means that no pointer named the object sought, so nothing was changed.
  bool done() const { return m_done; }

private:
  AcDbObjectId m_from, m_to;
  bool m_done = false;
};

// Gives the holder a link that its setters need not accept: its fields are written to memory, then
// read back into the same object with one id exchanged. False if the holder can't be opened, the
// read fails or no pointer named `from`.
bool relink(AcDbObjectId holder, AcDbObjectId from, AcDbObjectId to)
{
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, holder, AcDb::kForWrite) != Acad::eOk)
    return false;
  RelinkFiler filer(holder.database(), from, to);
  object->dwgOutFields(&filer);
  // One filer serves both directions, so it must return to its start before the fields are read.
  filer.rewind();
  const bool read = object->dwgInFields(&filer) == Acad::eOk;
  object->close();
  return read && filer.done();
}

// Linetype and material are set explicitly, so that relink finds a known id to exchange for each.
// The id stays null if the table can't be opened.
AcDbObjectId addLayer(AcDbDatabase* db, const ACHAR* name)
{
  AcDbLayerTable* layers = nullptr;
  AcDbObjectId id;
  if (db->getLayerTable(layers, AcDb::kForWrite) != Acad::eOk)
    return id;
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(name);
  layer->setLinetypeObjectId(db->continuousLinetype());
  layer->setMaterialId(db->globalMaterial());
  layers->add(id, layer);
  layer->close();
  layers->close();
  return id;
}

// The id starts out null, and the tests compare the result with a null id to show that a table has
// no record of that name.
AcDbObjectId recordOf(AcDbObjectId table, const ACHAR* name)
{
  AcDbSymbolTable* records = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(records, table, AcDb::kForRead) != Acad::eOk)
    return id;
  records->getAt(name, id);
  records->close();
  return id;
}

// Opens erased objects too, so a link can be read whatever the state of its holder. Null stands
// both for a holder that can't be opened as a T and for a link that names nothing.
template <class T, class Get>
AcDbObjectId linkOf(AcDbObjectId id, Get get)
{
  T* object = nullptr;
  AcDbObjectId link;
  if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk)
    return link;
  link = get(object);
  object->close();
  return link;
}

// A field of a record: the record it is made on, the link it names there,
// what it names once read and the default it takes.
struct Field {
  const char* what;
  // Makes the record in the given drawing, or finds one already there, and returns its id.
  std::function<AcDbObjectId(AcDbDatabase*)> holder;
  // Reads the link from the holder with the given id; it serves the drawing made as well as each
  // copy read.
  std::function<AcDbObjectId(AcDbDatabase*, AcDbObjectId)> named;
  // Looked up in the drawing passed in, since an id belongs to one database and each copy needs
  // its own.
  std::function<AcDbObjectId(AcDbDatabase*)> fallback;
};

// Appends the entity to model space and closes it, so callers keep only the id. The id is null if
// model space can't be opened.
AcDbObjectId entity(AcDbDatabase* db, AcDbEntity* made)
{
  AcDbBlockTableRecord* model = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return id;
  model->appendAcDbEntity(id, made);
  made->close();
  model->close();
  return id;
}

// Each of the three links starts at something other than its default: a layer other than "0", and
// a linetype and material other than ByLayer. A link that was never changed therefore can't pass
// for one that got its default.
AcDbObjectId line(AcDbDatabase* db)
{
  auto* made = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
  made->setDatabaseDefaults(db);
  made->setLayer(addLayer(db, L"KRV_LINES"));
  made->setLinetype(db->continuousLinetype());
  made->setMaterial(db->globalMaterial());
  return entity(db, made);
}

// The order matters: the DXF test picks entries by index, 2 for an entity's material, 6 for a
// layer's material and 7 for a dimension style's text style. A new entry belongs at the end, or
// those indices must change with it.
const Field kFields[] = {
    {"an entity's layer", line, [](AcDbDatabase*, AcDbObjectId id) { return linkOf<AcDbEntity>(id, [](AcDbEntity* e) { return e->layerId(); }); },
     [](AcDbDatabase* db) { return db->layerZero(); }},
    {"an entity's linetype", line, [](AcDbDatabase*, AcDbObjectId id) { return linkOf<AcDbEntity>(id, [](AcDbEntity* e) { return e->linetypeId(); }); },
     [](AcDbDatabase* db) { return db->byLayerLinetype(); }},
    {"an entity's material", line, [](AcDbDatabase*, AcDbObjectId id) { return linkOf<AcDbEntity>(id, [](AcDbEntity* e) { return e->materialId(); }); },
     [](AcDbDatabase* db) { return db->byLayerMaterial(); }},
    {"a text's style",
     [](AcDbDatabase* db) {
       auto* text = new AcDbText(AcGePoint3d::kOrigin, L"Pos. 1", recordOf(db->textStyleTableId(), L"Standard"), 2.5);
       return entity(db, text);
     },
     [](AcDbDatabase*, AcDbObjectId id) { return linkOf<AcDbText>(id, [](AcDbText* t) { return t->textStyle(); }); },
     [](AcDbDatabase* db) { return recordOf(db->textStyleTableId(), L"Standard"); }},
    {"an insert's block",
     [](AcDbDatabase* db) {
       // The block must be in the table before the insert is made, since the insert's constructor
       // takes its id.
       AcDbBlockTable* blocks = nullptr;
       db->getBlockTable(blocks, AcDb::kForWrite);
       auto* block = new AcDbBlockTableRecord();
       block->setName(L"KRV_MARK");
       AcDbObjectId blockId;
       blocks->add(blockId, block);
       block->close();
       blocks->close();
       return entity(db, new AcDbBlockReference(AcGePoint3d::kOrigin, blockId));
     },
     [](AcDbDatabase*, AcDbObjectId id) {
       return linkOf<AcDbBlockReference>(id, [](AcDbBlockReference* r) { return r->blockTableRecord(); });
     },
     [](AcDbDatabase*) { return AcDbObjectId(); }},
    {"a layer's linetype", [](AcDbDatabase* db) { return addLayer(db, L"KRV_WALLS"); },
     [](AcDbDatabase*, AcDbObjectId id) {
       return linkOf<AcDbLayerTableRecord>(id, [](AcDbLayerTableRecord* l) { return l->linetypeObjectId(); });
     },
     [](AcDbDatabase* db) { return db->continuousLinetype(); }},
    {"a layer's material", [](AcDbDatabase* db) { return addLayer(db, L"KRV_WALLS"); },
     [](AcDbDatabase*, AcDbObjectId id) {
       return linkOf<AcDbLayerTableRecord>(id, [](AcDbLayerTableRecord* l) { return l->materialId(); });
     },
     [](AcDbDatabase* db) { return db->globalMaterial(); }},
    {"a dimension style's text style", [](AcDbDatabase* db) { return recordOf(db->dimStyleTableId(), L"Standard"); },
     [](AcDbDatabase*, AcDbObjectId id) {
       return linkOf<AcDbDimStyleTableRecord>(id, [](AcDbDimStyleTableRecord* d) { return d->dimtxsty(); });
     },
     [](AcDbDatabase* db) { return recordOf(db->textStyleTableId(), L"Standard"); }},
};

// A viewport in paper space clipped by a circle, at the drawing's current
// annotation scale.
AcDbObjectId viewport(AcDbDatabase* db)
{
  // The circle is appended before the viewport is set up, because clipping needs the circle's id,
  // which it gets on being appended.
  AcDbBlockTableRecord* paper = nullptr;
  AcDbObjectId clip, id;
  if (acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return id;
  auto* circle = new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2.0);
  circle->setDatabaseDefaults(db);
  paper->appendAcDbEntity(clip, circle);
  circle->close();
  auto* made = new AcDbViewport();
  made->setDatabaseDefaults(db);
  made->setCenterPoint(AcGePoint3d(5, 5, 0));
  made->setWidth(4.0);
  made->setHeight(4.0);
  made->setNonRectClipEntityId(clip);
  made->setNonRectClipOn();
  // The scale returned is an object for the caller to delete, hence the unique_ptr; the viewport
  // gets it only if there is one.
  if (std::unique_ptr<AcDbAnnotationScale> scale{db->cannoscale()})
    made->setAnnotationScale(scale.get());
  paper->appendAcDbEntity(id, made);
  made->close();
  paper->close();
  return id;
}

// The annotation scale a viewport's record files: its last soft pointer.
class LastSoftPointer : public plat::MemoryDwgFiler {
public:
  // Each soft pointer written replaces the one before, so after a full write `last` holds the
  // final one; it is null if there was none.
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override
  {
    last = id;
    return MemoryDwgFiler::writeSoftPointerId(id);
  }
  AcDbObjectId last;
};

// Finds the scale by its place in the record and not through a getter. This holds only while the
// annotation scale is the last soft pointer a viewport files; another one filed after it would be
// returned instead.
AcDbObjectId scaleOf(AcDbViewport* viewport)
{
  LastSoftPointer filer;
  viewport->dwgOutFields(&filer);
  return filer.last;
}

// The DXF test uses these by index too, 0 for the clip boundary and 1 for the scale. Both fall
// back to a null id, so a mended viewport has no clip entity and no scale.
const Field kViewportFields[] = {
    {"a viewport's clip boundary", viewport,
     [](AcDbDatabase*, AcDbObjectId id) { return linkOf<AcDbViewport>(id, [](AcDbViewport* v) { return v->nonRectClipEntityId(); }); },
     [](AcDbDatabase*) { return AcDbObjectId(); }},
    {"a viewport's annotation scale", viewport,
     [](AcDbDatabase*, AcDbObjectId id) { return linkOf<AcDbViewport>(id, scaleOf); },
     [](AcDbDatabase*) { return AcDbObjectId(); }},
};

// What a link is made to name instead.
enum class Wrong { ModelSpace, Linetype, ErasedLayer, Absent };
const std::pair<Wrong, const char*> kWrongs[] = {{Wrong::ModelSpace, "model space's block record"},
                                                 {Wrong::Linetype, "a linetype record"},
                                                 {Wrong::ErasedLayer, "an erased layer"},
                                                 {Wrong::Absent, "an absent handle"}};
// The DXF tests spell the same handle as "7777". It must stay clear of the handles that the
// drawings made here give out, or it would name a real record.
constexpr std::uint64_t kAbsent = 0x7777;

// Makes or finds the wrong target inside the given drawing. An erased layer and an absent handle
// each need a new layer, so the call can change the drawing.
AcDbObjectId wrongIn(AcDbDatabase* db, Wrong wrong)
{
  AcDbObjectId id;
  switch (wrong) {
  case Wrong::ModelSpace: return db->modelSpaceId();
  case Wrong::Linetype: return recordOf(db->linetypeTableId(), L"Continuous");
  case Wrong::ErasedLayer: {
    id = addLayer(db, L"KRV_GONE");
    AcDbObject* layer = nullptr;
    if (acdbOpenObject(layer, id, AcDb::kForWrite) == Acad::eOk) {
      // The id is still usable after the erase, so a link can be made to name the erased record.
      layer->erase();
      layer->close();
    }
    return id;
  }
  // A live layer takes the place of the absent handle, because a link needs an id from this
  // drawing. Its unique handle is then found in the written bytes and overwritten with kAbsent.
  case Wrong::Absent: return addLayer(db, L"KRV_ABSENT");  // its handle then changed in the file
  }
  return id;
}

// The first hard or soft pointer to `from` in a file of records as they
// are (format 1) made to name `to`.
bool pointTo(std::vector<std::uint8_t>& bytes, std::uint64_t from, std::uint64_t to)
{
  // A pointer is taken to be a tag byte followed by eight handle bytes, nine in all. That is why
  // the scan stops where fewer than nine bytes remain.
  constexpr std::uint8_t kHardPointer = 23, kSoftPointer = 24;
  for (std::size_t at = 0; at + 9 <= bytes.size(); ++at) {
    if (bytes[at] != kHardPointer && bytes[at] != kSoftPointer)
      continue;
    std::uint64_t handle = 0;
    // The lowest byte is stored first, so the handle is put together from index 7 down. The bytes
    // 77 77 followed by six zeros give 0x7777.
    for (int i = 7; i >= 0; --i)
      handle = (handle << 8) | bytes[at + 1 + static_cast<std::size_t>(i)];
    if (handle != from)
      continue;
    for (std::size_t i = 0; i < 8; ++i)
      bytes[at + 1 + i] = static_cast<std::uint8_t>(to >> (8 * i));
    // Stops at the first match: one link is to be wrong, and any later pointer to the same handle
    // keeps its value.
    return true;
  }
  return false;
}

// The value of the first group of code after the record of handle.
std::size_t groupAfter(const std::string& text, const std::string& handle, const std::string& code)
{
  // Line breaks around the handle make it match whole, so handle 2A isn't found within 12A.
  std::size_t record = text.find("\n  5\n" + handle + "\n");
  if (record == std::string::npos)
    record = text.find("\n105\n" + handle + "\n");  // a dimension style's
  if (record == std::string::npos)
    return std::string::npos;
  // The next group 0 opens another record. A group found beyond it belongs to that record and
  // counts as not found.
  const std::size_t end = text.find("\n  0\n", record);
  const std::size_t group = text.find("\n" + code + "\n", record);
  // Skips the line break, the code and the line break after it: for code 347 the value starts five
  // characters after the match.
  return group == std::string::npos || group > end ? std::string::npos : group + code.size() + 2;
}

}  // namespace

// A drawing whose objects hold a multileader style and a dictionary with a
// default, both kept as proxies: the style's text style (342) names
// Standard, the dictionary's default (340) its entry.
struct KeptStyles {
  // The two records are also kept as separate strings, so that a test can find one in the whole
  // text, damage it there, and compare what is saved with it later.
  std::string text;
  std::string styleRecord, dictionaryRecord;
};
// These handles are also spelled out as 7A0, 7A1 and 7A2 in the record texts below and in the
// messages expected, so both forms must change together.
constexpr std::uint64_t kStyle = 0x7A0, kDictionary = 0x7A1, kEntry = 0x7A2;

// Declares a class by its DXF name and its class name. keptStyles adds one such entry for each of
// its three record types.
std::string classEntry(const std::string& dxfName, const std::string& className)
{
  return "  0\nCLASS\n  1\n" + dxfName + "\n  2\n" + className +
         "\n  3\nHost Classes\n 90\n0\n 91\n1\n280\n0\n281\n0\n";
}

// Writes the drawing as DXF and splices three records and their class entries into the text; the
// database itself isn't changed. Reading the text is what makes the proxies.
KeptStyles keptStyles(AcDbDatabase* db)
{
  KeptStyles kept;
  EXPECT_EQ(plat::writeDxf(db, kept.text), Acad::eOk);
  kept.styleRecord = "  0\nMLEADERSTYLE\n  5\n7A0\n330\n0\n100\nAcDbMLeaderStyle\n179\n2\n170\n2\n342\n" +
                     hexHandle(recordOf(db->textStyleTableId(), L"Standard")) + "\n 90\n2\n";
  kept.dictionaryRecord = "  0\nACDBDICTIONARYWDFLT\n  5\n7A1\n330\n0\n100\nAcDbDictionary\n281\n1\n  3\nNormal\n350\n7A2\n"
                          "100\nAcDbDictionaryWithDefault\n340\n7A2\n";
  // The placeholder is the dictionary's entry "Normal" and names the dictionary as its owner, so
  // the intact text holds no broken link.
  const std::string objects = kept.styleRecord + kept.dictionaryRecord +
                              "  0\nACDBPLACEHOLDER\n  5\n7A2\n330\n7A1\n";
  const std::size_t classes = kept.text.find("CLASSES\n");
  const std::size_t section = kept.text.find("OBJECTS\n");
  EXPECT_NE(classes, std::string::npos);
  EXPECT_NE(section, std::string::npos);
  // The objects go in first: they stand later in the text, so the offset found for the classes is
  // still right for the next insertion.
  kept.text.insert(kept.text.find("  0\nENDSEC\n", section), objects);
  kept.text.insert(classes + 8, classEntry("MLEADERSTYLE", "AcDbMLeaderStyle") +
                                    classEntry("ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault") +
                                    classEntry("ACDBPLACEHOLDER", "AcDbPlaceHolder"));
  return kept;
}

// The record of the handle in a DXF text, from its 0 group to the next.
std::string recordAt(const std::string& text, const std::string& name, const std::string& handle)
{
  // Finds a record only if its handle is its first group, right after the name. An empty string
  // means there is none.
  const std::size_t at = text.find("  0\n" + name + "\n  5\n" + handle + "\n");
  if (at == std::string::npos)
    return std::string();
  // Searching from at + 1 passes over the record's own group 0. The + 1 after the search keeps the
  // last line break, so the result compares equal with the record texts built above.
  return text.substr(at, text.find("\n  0\n", at + 1) + 1 - at);
}

// A kept record's link: the id of its group of code, null for none.
AcDbObjectId& keptLink(AcDbDatabase* db, std::uint64_t handle, int code)
{
  // A reference is returned so that a test can also assign a new link through it. With no such
  // proxy or group it refers to this shared variable, which is cleared on each call in case a
  // caller has written to it.
  static AcDbObjectId none;
  none = AcDbObjectId();
  AcDbProxyObject* proxy = nullptr;
  if (acdbOpenObject(proxy, idOf(db, handle), AcDb::kForRead) != Acad::eOk)
    return none;
  proxy->close();
  // The first item with the code wins, so a link must be the first of its code in the record.
  for (plat::DxfItem& item : proxy->proxyData().dxfItems)
    if (item.code == code)
      return item.value.id;
  return none;
}

// The first group of code after the record of handle, with its value.
std::string keptGroup(const std::string& record, int code)
{
  // Codes below 100 are padded with a space, so 90 is sought as " 90". The result is the code line
  // and the value line without the last line break: a group 340 naming 7A2 gives "340", a line
  // break and "7A2".
  const std::string line = (code < 100 ? " " : "") + std::to_string(code);
  const std::size_t at = record.find("\n" + line + "\n");
  return at == std::string::npos ? std::string() : record.substr(at + 1, record.find('\n', at + line.size() + 2) - at - 1);
}

// Names one link of a kept record: the handle and DXF name find the record, and the code finds the
// group that holds the link.
struct KeptLink {
  const char* what;
  std::uint64_t holder;
  const char* name;
  int code;
  std::function<AcDbObjectId(AcDbDatabase*)> fallback;
  const char* record;  // the message's name of the record
};
const KeptLink kKeptLinks[] = {
    {"a multileader style's text style", kStyle, "MLEADERSTYLE", 342,
     [](AcDbDatabase* db) { return recordOf(db->textStyleTableId(), L"Standard"); }, "7A0 (AcDbMLeaderStyle"},
    {"a dictionary-with-default's default", kDictionary, "ACDBDICTIONARYWDFLT", 340,
     [](AcDbDatabase*) { return AcDbObjectId(); }, "7A1 (AcDbDictionaryWithDefault"},
};

// The drawing read names the field's default, told once naming the record;
// its records are those of the drawing made but for the link; both copies
// reopen with the default and tell nothing.
void expectDefaultKept(AcDbDatabase* read, const KeptLink& link, const KeptStyles& good, const std::string& told)
{
  // Both sides come from the same database, as ids of different drawings can't be compared.
  EXPECT_EQ(keptLink(read, link.holder, link.code), link.fallback(read));
  EXPECT_NE(told.find(link.record), std::string::npos) << told;
  std::string saved;
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeDxf(read, saved), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(read, bytes), Acad::eOk);
  // The expected record comes from the intact text, so any other group lost or changed by the
  // mending fails the comparison as well.
  std::string expected = recordAt(good.text, link.name, hexHandle(idOf(read, link.holder)));
  // A null link is saved as handle 0. For the dictionary's default the expected group is thus 340
  // with 0 in place of 7A2; the style's default is Standard, which the intact record names
  // already.
  if (link.fallback(read).isNull())
    expected = replaced(expected, keptGroup(expected, link.code) + "\n", std::to_string(link.code) + "\n0\n");
  EXPECT_EQ(recordAt(saved, link.name, hexHandle(idOf(read, link.holder))), expected);
  AcDbDatabase fromDxf(false), fromBinary(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, saved, L"saved.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"saved.krvdwg"), Acad::eOk) << errorText();
  // One count covers both reads above. It relies on the caller having emptied the sink after the
  // damaged read.
  EXPECT_EQ(linksTold(), 0);
  EXPECT_EQ(keptLink(&fromDxf, link.holder, link.code), link.fallback(&fromDxf));
  EXPECT_EQ(keptLink(&fromBinary, link.holder, link.code), link.fallback(&fromBinary));
}

// Leaves the sink as it is, so the text has to be taken before linksTold, which clears it.
std::string toldText()
{
  const std::wstring text = plat::messageSink().commandLineText();
  return std::string(text.begin(), text.end());
}

// The links of records kept as proxies, in DXF: each naming model space's
// block record, a linetype record or a handle the drawing lacks.
TEST_F(IoTest, AKeptStylesTextStyleOrADictionarysDefaultOfAnotherKindGetsTheFieldsDefaultInDxf)
{
  const KeptStyles good = keptStyles(db);
  {
    // The intact text is read first: it tells nothing and keeps both links, so what is told
    // further down comes from the damage alone.
    AcDbDatabase read(false);
    plat::messageSink().clear();
    ASSERT_EQ(plat::readDxf(&read, good.text, L"styles.dxf"), Acad::eOk) << errorText();
    EXPECT_EQ(linksTold(), 0);
    EXPECT_EQ(keptLink(&read, kDictionary, 340), idOf(&read, kEntry));
    EXPECT_EQ(keptLink(&read, kStyle, 342), recordOf(read.textStyleTableId(), L"Standard"));
  }
  // The handles come from the drawing the text was written from, so in the text they name the same
  // records.
  const std::pair<std::string, const char*> wrongs[] = {
      {hexHandle(db->modelSpaceId()), "model space's block record"},
      {hexHandle(db->continuousLinetype()), "a linetype record"},
      {"7777", "an absent handle"}};
  for (const KeptLink& link : kKeptLinks) {
    for (const auto& [handle, wrongWhat] : wrongs) {
      SCOPED_TRACE(std::string(link.what) + " naming " + wrongWhat);
      const std::string record = link.holder == kStyle ? good.styleRecord : good.dictionaryRecord;
      const std::string group = keptGroup(record, link.code);
      // Replaced in two steps: the group within its own record, then that record within the whole
      // text. A like group in another record stays untouched.
      const std::string damaged = replaced(good.text, record, replaced(record, group, std::to_string(link.code) + "\n" + handle));
      AcDbDatabase read(false);
      plat::messageSink().clear();
      ASSERT_EQ(plat::readDxf(&read, damaged, L"styles.dxf"), Acad::eOk) << errorText();
      const std::string told = toldText();
      EXPECT_EQ(linksTold(), 1) << told;
      expectDefaultKept(&read, link, good, told);
    }
  }
}

// The same links in the binary format, also naming an erased layer.
TEST_F(IoTest, AKeptStylesTextStyleOrADictionarysDefaultOfAnotherKindGetsTheFieldsDefaultInBinary)
{
  const KeptStyles good = keptStyles(db);
  for (const KeptLink& link : kKeptLinks) {
    for (const auto& [wrong, wrongWhat] : kWrongs) {
      SCOPED_TRACE(std::string(link.what) + " naming " + wrongWhat);
      auto* made = new AcDbDatabase(false);
      // A new drawing is read for each case, so that no damage carries over to the next.
      ASSERT_EQ(plat::readDxf(made, good.text, L"styles.dxf"), Acad::eOk) << errorText();
      acdbHostApplicationServices()->setWorkingDatabase(made);
      const AcDbObjectId bad = wrongIn(made, wrong);
      // Assigns through the reference into the proxy's own data, so the wrong link is what gets
      // written below.
      keptLink(made, link.holder, link.code) = bad;
      std::vector<std::uint8_t> bytes;
      ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
      if (wrong == Wrong::Absent) {
        // The groups' ids are soft pointers.
        constexpr std::uint8_t kSoftPointer = 24;
        std::size_t at = 0;
        const std::uint64_t from = bad.handle().value();
        // Looks for the soft pointer tag alone, where pointTo would also stop at a hard pointer.
        // If nothing matches, the loop ends with fewer than nine bytes left and the assertion
        // after it fails.
        for (; at + 9 <= bytes.size(); ++at) {
          std::uint64_t handle = 0;
          for (int i = 7; i >= 0; --i)
            handle = (handle << 8) | bytes[at + 1 + static_cast<std::size_t>(i)];
          if (bytes[at] == kSoftPointer && handle == from)
            break;
        }
        ASSERT_LT(at + 9, bytes.size());
        for (std::size_t i = 0; i < 8; ++i)
          bytes[at + 1 + i] = static_cast<std::uint8_t>(kAbsent >> (8 * i));
      }
      delete made;
      acdbHostApplicationServices()->setWorkingDatabase(db);
      AcDbDatabase read(false);
      plat::messageSink().clear();
      ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"styles.krvdwg"), Acad::eOk) << errorText();
      const std::string told = toldText();
      EXPECT_EQ(linksTold(), 1) << told;
      expectDefaultKept(&read, link, good, told);
    }
  }
}

// The binary form of each field naming each wrong object.
TEST_F(IoTest, ABinaryLinkToAnotherKindAnErasedOrAnAbsentObjectGetsTheFieldsDefault)
{
  // The two arrays are gathered as pointers, so each field's functions are used in place and not
  // copied.
  std::vector<const Field*> fields;
  for (const Field& field : kFields)
    fields.push_back(&field);
  for (const Field& field : kViewportFields)
    fields.push_back(&field);
  for (const Field* each : fields) {
    const Field& field = *each;
    for (const auto& [wrong, wrongWhat] : kWrongs) {
      SCOPED_TRACE(std::string(field.what) + " naming " + wrongWhat);
      auto* made = new AcDbDatabase();
      acdbHostApplicationServices()->setWorkingDatabase(made);
      const AcDbObjectId holder = field.holder(made);
      ASSERT_FALSE(holder.isNull());
      // The link as first made: relink seeks this id in the holder's fields, and its class tells
      // which wrong targets are in fact of the right kind.
      const AcDbObjectId before = field.named(made, holder);
      const AcDbObjectId bad = wrongIn(made, wrong);
      // Skips a live target of the right class, such as model space for an insert's block or the
      // linetype Continuous for an entity's linetype: those links are valid and get no default. An
      // erased or absent target is tested even where the class fits.
      if (wrong != Wrong::Absent && before.objectClass() == bad.objectClass() && !bad.isErased()) {
        delete made;
        continue;  // a record of the field's own class
      }
      ASSERT_TRUE(relink(holder, before, bad));
      // The exchange works on the first pointer that matches, so this confirms that it changed the
      // field under test and not another link to the same object.
      ASSERT_EQ(field.named(made, holder), bad);
      std::vector<std::uint8_t> bytes;
      ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
      if (wrong == Wrong::Absent) {
        ASSERT_TRUE(pointTo(bytes, bad.handle().value(), kAbsent));
      }
      // Taken before the drawing is deleted; the handle is what finds the same record in each
      // copy.
      const std::uint64_t handle = holder.handle().value();
      delete made;
      acdbHostApplicationServices()->setWorkingDatabase(db);

      AcDbDatabase read(false);
      linksTold();
      ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"links.krvdwg"), Acad::eOk) << errorText();
      EXPECT_EQ(linksTold(), 1);
      const AcDbObjectId id = idOf(&read, handle);
      EXPECT_EQ(field.named(&read, id), field.fallback(&read));
      // Both copies reopen naming the default, and tell nothing more.
      std::string text;
      std::vector<std::uint8_t> again;
      ASSERT_EQ(plat::writeDxf(&read, text), Acad::eOk);
      ASSERT_EQ(plat::writeBinaryDrawing(&read, again), Acad::eOk);
      // In the DXF copy the absent handle would stand alone on a line. An entity's layer is filed
      // there by name, so a wrong one would show as "*Model_Space" just before the linetype group.
      EXPECT_EQ(text.find("\n" + std::string("7777") + "\n"), std::string::npos);
      EXPECT_EQ(text.find("*Model_Space\n  6\n"), std::string::npos);
      AcDbDatabase fromDxf(false), fromBinary(false);
      ASSERT_EQ(plat::readDxf(&fromDxf, text, L"links.dxf"), Acad::eOk) << errorText();
      ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, again, L"again.krvdwg"), Acad::eOk) << errorText();
      EXPECT_EQ(linksTold(), 0);
      EXPECT_EQ(field.named(&fromBinary, idOf(&fromBinary, handle)), field.fallback(&fromBinary));
      // Compared by handle, since the two ids belong to different databases. This also requires
      // the default to have the same handle in both copies.
      const AcDbObjectId fromDxfLink = field.named(&fromDxf, idOf(&fromDxf, handle));
      EXPECT_EQ(fromDxfLink.handle(), field.fallback(&fromBinary).handle());
      // A wrong layer link saved by name could come back as a layer called after the block or the
      // linetype, so neither name may be in the table.
      EXPECT_EQ(recordOf(fromDxf.layerTableId(), L"*Model_Space"), AcDbObjectId());
      EXPECT_EQ(recordOf(fromDxf.layerTableId(), L"Continuous"), AcDbObjectId());
    }
  }
}

// The DXF groups that name a record by handle: a layer's material (347),
// an entity's material (347), a dimension style's text style (340).
TEST_F(IoTest, ADxfLinkToAnotherKindOrAnAbsentObjectGetsTheFieldsDefault)
{
  // All the holders are made before the one write, so every case below damages a copy of the same
  // text.
  const AcDbObjectId lineId = line(db);
  const AcDbObjectId layerId = addLayer(db, L"KRV_WALLS");
  const AcDbObjectId dimId = recordOf(db->dimStyleTableId(), L"Standard");
  const AcDbObjectId viewportId = viewport(db);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  struct Case {
    const char* what;
    AcDbObjectId holder;
    std::string code;
    // Refers to an entry of the arrays above, whose functions read the link and give its default.
    const Field& field;
  };
  const Case cases[] = {
      {"a layer's material", layerId, "347", kFields[6]},
      {"an entity's material", lineId, "347", kFields[2]},
      {"a dimension style's text style", dimId, "340", kFields[7]},
      {"a viewport's clip boundary", viewportId, "340", kViewportFields[0]},
      {"a viewport's annotation scale", viewportId, "335", kViewportFields[1]},
  };
  const std::pair<std::string, const char*> wrongs[] = {
      {hexHandle(db->modelSpaceId()), "model space's block record"},
      {hexHandle(db->continuousLinetype()), "a linetype record"},
      {"7777", "an absent handle"}};
  for (const Case& c : cases) {
    for (const auto& [handle, wrongWhat] : wrongs) {
      SCOPED_TRACE(std::string(c.what) + " naming " + wrongWhat);
      const std::size_t at = groupAfter(text, hexHandle(c.holder), c.code);
      ASSERT_NE(at, std::string::npos);
      std::string damaged = text;
      // Replaces the value up to its line break only, so the text differs from the intact one in a
      // single handle of one record.
      damaged.replace(at, damaged.find('\n', at) - at, handle);
      AcDbDatabase read(false);
      linksTold();
      ASSERT_EQ(plat::readDxf(&read, damaged, L"links.dxf"), Acad::eOk) << errorText();
      EXPECT_EQ(linksTold(), 1);
      // The handle is the same in the text and in the drawing read, so it finds the holder again.
      const AcDbObjectId id = idOf(&read, c.holder.handle().value());
      EXPECT_EQ(c.field.named(&read, id), c.field.fallback(&read));
      std::string saved;
      std::vector<std::uint8_t> bytes;
      ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
      ASSERT_EQ(plat::writeBinaryDrawing(&read, bytes), Acad::eOk);
      EXPECT_EQ(saved.find("\n7777\n"), std::string::npos);
      AcDbDatabase fromDxf(false), fromBinary(false);
      ASSERT_EQ(plat::readDxf(&fromDxf, saved, L"saved.dxf"), Acad::eOk) << errorText();
      ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"saved.krvdwg"), Acad::eOk) << errorText();
      EXPECT_EQ(linksTold(), 0);
      EXPECT_EQ(c.field.named(&fromDxf, idOf(&fromDxf, id.handle().value())), c.field.fallback(&fromDxf));
      EXPECT_EQ(c.field.named(&fromBinary, idOf(&fromBinary, id.handle().value())), c.field.fallback(&fromBinary));
    }
  }
}

// The header's current material names a live material: an erased one read
// from a binary file leaves the default, told in one line, and neither copy
// then names a material the drawing lacks.
TEST_F(IoTest, TheHeadersCurrentMaterialNamesALiveMaterial)
{
  auto* made = new AcDbDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(made);
  AcDbDictionary* materials = nullptr;
  ASSERT_EQ(acdbOpenObject(materials, made->materialDictionaryId(), AcDb::kForWrite), Acad::eOk);
  auto* material = new AcDbMaterial();
  AcDbObjectId gone;
  ASSERT_EQ(materials->setAt(L"KRV_GONE", material, gone), Acad::eOk);
  material->close();
  materials->close();
  // The material is made current while it is live and erased afterwards, which leaves the header
  // naming an erased record.
  ASSERT_EQ(made->setCmaterial(gone), Acad::eOk);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, gone, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(object->erase(), Acad::eOk);
  object->close();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
  // Kept because the message is expected to give this handle, and the drawing is deleted before
  // the read.
  const std::uint64_t goneHandle = gone.handle().value();
  delete made;
  acdbHostApplicationServices()->setWorkingDatabase(db);

  linksTold();
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"material.krvdwg"), Acad::eOk) << errorText();
  const std::wstring told = plat::messageSink().commandLineText();
  // Emptied after the text is taken, so the last check covers just the write and the second read.
  plat::messageSink().clear();
  wchar_t digits[24];
  // Capital hexadecimal digits without padding or prefix, as the message has them: 0x1F3 becomes
  // "1F3".
  std::swprintf(digits, 24, L"%llX", static_cast<unsigned long long>(goneHandle));
  EXPECT_NE(told.find(L"Reading: the header's current material named " + std::wstring(digits) + L", which is erased"),
            std::wstring::npos)
      << std::string(told.begin(), told.end());
  EXPECT_EQ(read.cmaterial(), read.byLayerMaterial());

  std::string text;
  ASSERT_EQ(plat::writeDxf(&read, text), Acad::eOk);
  AcDbDatabase fromDxf(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, text, L"material.dxf"), Acad::eOk) << errorText();
  EXPECT_EQ(fromDxf.cmaterial(), fromDxf.byLayerMaterial());
  // The whole sink must be empty, which is stricter than linksTold: that would count only messages
  // with its phrase.
  EXPECT_EQ(plat::messageSink().commandLineText(), L"");
}

// A dictionary with a default, kept as a proxy, lists as its entry what a
// live record holds as its own (a line's extension dictionary names it):
// the entry goes from the kept record, and the default naming it with it,
// alike in both formats, and the copies saved reopen to that record.
TEST_F(IoTest, AKeptDictionarysEntryALiveRecordHoldsIsClearedWithItsDefaultInBothFormats)
{
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDbObjectId lineId = addToModelSpace(line);
  const AcDbObjectId own = makeExtensionDictionary(lineId);
  ASSERT_FALSE(own.isNull());
  const std::uint64_t lineHandle = lineId.handle().value();
  KeptStyles kept = keptStyles(db);
  std::vector<std::uint8_t> bytes;
  {
    // The binary form is made from the intact text. The same damage is then done to each form
    // separately, so both readers meet the same conflict.
    AcDbDatabase made(false);
    ASSERT_EQ(plat::readDxf(&made, kept.text, L"styles.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::writeBinaryDrawing(&made, bytes), Acad::eOk);
  }
  // The line's extension dictionary now names 7A2, the handle that the kept dictionary lists as
  // its entry, so two holders claim one object.
  kept.text = replaced(kept.text, "{ACAD_XDICTIONARY\n360\n" + hexHandle(own) + "\n", "{ACAD_XDICTIONARY\n360\n7A2\n");
  renameInBinary(bytes, own.handle().value(), kEntry);
  // The entry's key stays and only its handle becomes 0; the default, which named the same object,
  // becomes 0 with it.
  const std::string cleared =
      replaced(replaced(kept.dictionaryRecord, "350\n7A2\n", "350\n0\n"), "340\n7A2\n", "340\n0\n");
  // Used on the drawing read and handed on for its copies, so it finds everything by handle in the
  // database it is given.
  const auto expectCleared = [&](AcDbDatabase* copy) {
    std::string saved;
    ASSERT_EQ(plat::writeDxf(copy, saved), Acad::eOk);
    EXPECT_EQ(recordAt(saved, "ACDBDICTIONARYWDFLT", "7A1"), cleared);
    // The object claimed twice goes to the live line and not to the kept dictionary.
    EXPECT_EQ(plat::ownerOf(idOf(copy, kEntry)), idOf(copy, lineHandle));
  };
  for (const bool dxf : {true, false}) {
    SCOPED_TRACE(dxf ? "from DXF" : "from binary");
    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(readEither(&read, dxf, kept.text, bytes), Acad::eOk) << errorText();
    const std::string told = readingTold();
    EXPECT_NE(told.find("7A1 (AcDbProxyObject), which held 7A2"), std::string::npos) << told;
    expectCleared(&read);
    expectCopiesReadAlike(&read, expectCleared);
  }
}

// A layer kept as read (refused by its reader) is in no table, so no DXF
// group can name it: an entity's layer naming it is layer "0" from the
// binary format as from DXF, told, and the copies of that reopen alike.
TEST_F(IoTest, ALinkToALayerKeptAsReadGetsLayerZeroFromEitherFormat)
{
  const std::string dxf =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
      "0\nLAYER\n5\n2A\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nKRV_KEPT\n70\n0\n62\nseven\n"
      "6\nContinuous\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n2B\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n"
      "10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n0.0\n31\n0.0\n0\nENDSEC\n0\nEOF\n";
  AcDbDatabase source(false);
  ASSERT_EQ(plat::readDxf(&source, dxf, L"kept.dxf"), Acad::eOk) << errorText();
  const AcDbObjectId kept = idOf(&source, 0x2A), line = idOf(&source, 0x2B);
  // The class is checked for null first because the next line calls through it. Together they show
  // that the layer was kept as a proxy; otherwise the test would prove nothing.
  ASSERT_NE(kept.objectClass(), nullptr);
  ASSERT_TRUE(kept.objectClass()->isDerivedFrom(AcDbProxyObject::desc()));
  // The link to the kept layer is made in memory, since the DXF text has no way to state it.
  ASSERT_TRUE(relink(line, source.layerZero(), kept));
  // Finds the line by its handle, so the one function serves the source, the drawing read and its
  // copies.
  const auto layerOf = [](AcDbDatabase* db) {
    return linkOf<AcDbEntity>(idOf(db, 0x2B), [](AcDbEntity* e) { return e->layerId(); });
  };
  ASSERT_EQ(layerOf(&source), kept);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(&source, bytes), Acad::eOk);
  std::string text;
  ASSERT_EQ(plat::writeDxf(&source, text), Acad::eOk);

  for (const bool fromDxf : {false, true}) {
    SCOPED_TRACE(fromDxf ? "DXF" : "binary");
    AcDbDatabase read(false);
    linksTold();
    ASSERT_EQ(readEither(&read, fromDxf, text, bytes), Acad::eOk) << errorText();
    EXPECT_EQ(linksTold(), fromDxf ? 0 : 1);  // DXF names no layer of its name
    EXPECT_EQ(layerOf(&read), read.layerZero());
    expectCopiesReadAlike(&read, [&](AcDbDatabase* copy) { EXPECT_EQ(layerOf(copy), copy->layerZero()); });
  }
}
