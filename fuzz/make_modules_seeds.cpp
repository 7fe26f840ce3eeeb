// Writes the seed drawings of krv_fuzz_modules into the folder given: small
// drawings holding the objects of the base and reinforcement modules, each
// file led by the format byte the fuzz target expects ('0' DXF, '1' binary).
//   krv_fuzz_modules_seeds fuzz/corpus/modules
#include "KRV_CBMGrid.h"
#include "KRV_CBMGridRecord.h"
#include "KRV_CBarMark.h"
#include "KRV_CBarMarkRecord.h"
#include "KRV_CCPRMTestSupport.h"
#include "KRV_CCouplerBarEnd.h"
#include "KRV_CDictParam.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshParamRecord.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CMeshStyleRecord.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "RcParamOldRecord.h"
#include "RcStyleTestSupport.h"
#include "KRV_CMultiplArea.h"
#include "KRV_CRegion.h"
#include "KRV_CSecondaryScale.h"
#include "krv_registry.h"
#include "krv_setupaccess.h"
#include "KRV_CSoCList.h"
#include "KRV_CSpiralData.h"

#include "db/dbsymtb.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "filer/itemstream.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool save(const std::string& path, char format, const void* data, std::size_t size)
{
  std::ofstream out(path, std::ios::binary);
  out.put(format);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

// The base module's objects: the setup object, key/value stores, regions.
void addBaseObjects(AcDbDatabase* db)
{
  krv_setDwgScaleToSetup(25.0, db);
  krv_setLastPosition(L"12", db);
  krv_writeRegistry(7, L"Bars", L"Count", db->namedObjectsDictionaryId(), L"Software\\Korvalis", false);
  krv_writeRegistry(0.5, L"Bars", L"Width", db->namedObjectsDictionaryId(), L"Software\\Korvalis", false);
  krv_writeRegistry(CString(L"P1"), L"Meshes", L"Label", db->namedObjectsDictionaryId(), L"Software\\Korvalis",
                    false);

  auto* region = new KRV_CRegion();
  AcArray<AcGePoint2d> points;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(3, 2)}) points.append(p);
  region->setPoly(points, 0);
  region->setText(L"R1");
  AcDbObject* space = nullptr;
  if (acdbOpenAcDbObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete region;
    return;
  }
  for (KRV_CRegion* entity : {region, static_cast<KRV_CRegion*>(new KRV_CSecondaryScale(points, 20.0, 0)),
                              static_cast<KRV_CRegion*>(new KRV_CMultiplArea(points, 3, 0))}) {
    AcDbObjectId id;
    if (AcDbBlockTableRecord::cast(space)->appendAcDbEntity(id, entity) == Acad::eOk)
      entity->close();
    else
      delete entity;
  }
  space->close();
}

// The reinforcement module's objects: its parameters and a style.
void addReinforcementObjects(AcDbDatabase* db)
{
  KRV_CRcParam* params = KRV_CRcParam::instanceNc(db);
  params->init(db);
  params->setPrefix(L"POS");
  params->getSTLIinDWG().getRealDiameter(16);
  params->getSoCListNc()->add(L"S", 2);

  auto* style = new KRV_CRcStyle();
  KRV_CStyleLine line;
  line.m_Linetype = L"Continuous";
  line.m_Color = 3;
  style->setRcLine(KRV_CRcEnums::kLnSetOfBars, line);
  style->setMinDiameter(1.2);
  addStyleDictionary(db, L"STANDARD", style);
}

// The handles of the objects whose records the seeds of older versions
// replace.
struct RecordObjects {
  AcDbHandle barMark, grid, frame, laying, meshParams, meshStyle;
};

AcDbHandle appendToModelSpace(AcDbDatabase* db, AcDbEntity* entity)
{
  AcDbObject* space = nullptr;
  AcDbObjectId id;
  if (acdbOpenAcDbObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk ||
      AcDbBlockTableRecord::cast(space)->appendAcDbEntity(id, entity) != Acad::eOk) {
    if (space) space->close();
    delete entity;
    return AcDbHandle();
  }
  entity->close();
  space->close();
  return id.handle();
}

// Puts the object into the named-object dictionary under that key, or into
// a dictionary of its own there when `entry` is given.
AcDbHandle addDictionaryObject(AcDbDatabase* db, const wchar_t* key, AcDbObject* object, const wchar_t* entry = nullptr)
{
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk) {
    delete object;
    return AcDbHandle();
  }
  AcDbObjectId id;
  AcDbDictionary* owner = nod;
  if (entry) {
    owner = new AcDbDictionary();
    nod->setAt(key, owner, id);
    key = entry;
  }
  const bool added = owner->setAt(key, object, id) == Acad::eOk;
  if (owner != nod) owner->close();
  nod->close();
  if (!added) {
    delete object;
    return AcDbHandle();
  }
  object->close();
  return id.handle();
}

// The objects of the reinforcement module read from drawings, current
// records: a detail frame and its laying, a barmark (bar ends, spiral,
// dimensioned legs) shown in the frame, a barmark grid, the mesh parameters'
// holder and a mesh style.
RecordObjects addRecordObjects(AcDbDatabase* db)
{
  RecordObjects placed;
  const int stage = KRV_CRcParam::instanceNc(db)->getSoCListNc()->add(L"EG", 1);

  auto* frame = new KRV_CCPRMFrame(rectangle(0, 0, 40, 30), L"D1");
  placed.frame = appendToModelSpace(db, frame);
  AcDbObjectId frameId;
  db->getAcDbObjectId(frameId, false, placed.frame);
  auto* laying = new KRV_CCPRMLaying(frameId, 0, 0.25);
  laying->addVertexAt(0, AcGePoint2d(2, 2));
  laying->addVertexAt(1, AcGePoint2d(30, 2));
  placed.laying = appendToModelSpace(db, laying);
  AcDbObjectId layingId;
  db->getAcDbObjectId(layingId, false, placed.laying);

  KRV_CExGeoAdds geo;
  geo.setShape(KRV_CNBEnums::kE1);
  geo.m_StDiam = 12.0;
  KRV_CExDimAdds dims;
  dims.m_VecDimValues = {{AcGeVector3d(1, 2, 0), 0}, {AcGeVector3d(-4, 5, 0), 1}};
  dims.m_DimIds.append(layingId);
  KRV_CBarEndDefAcad ends;
  ends.setStart(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kRight, 0.3));
  ends.setEnd(std::make_unique<KRV_CThreadBarEnd>(L"G", L"16", L"x", true, L"B"));
  // A spiral barmark takes the spiral data waiting for it.
  auto* spiral = new KRV_CSpiralData(nullptr);
  spiral->setDist(0, 0.75);
  spiral->setPitch(0, 0.125);
  KRV_CBarMark::getStaticSpiralData() = spiral;
  auto* barMark = new KRV_CBarMark(geo, dims, ends, 0.5, L"B500B", L"note", 2, KRV_CNBEnums::kNoBlock, nullptr, 1.0,
                                   2.0);
  barMark->getLabelNc() = L"7";
  barMark->setSMTypeDBX(L"Q188");
  barMark->getViewIdsNc().append(frameId);
  placed.barMark = appendToModelSpace(db, barMark);

  auto* grid = new KRV_CBMGrid(KRV_CBMGrid::kGridSM, stage, AcGePoint3d(1, 2, 0), 3);
  grid->setVecToBlock(AcGeVector3d(0.5, 1, 0));
  grid->setBMGridCell(AcGePoint2d(6, 2));
  grid->setXYDir(AcGeVector3d(0, 2, 0), AcGeVector3d(-1, 0, 0));
  placed.grid = appendToModelSpace(db, grid);

  KRV_CMeshParam* meshParams = KRV_CMeshParam::instanceNc(db);
  meshParams->setPrefix(L"M");
  meshParams->setMeshGrade(L"B500A");
  meshParams->setBfeInfluenceFactor(1, 0.875);
  placed.meshParams = addDictionaryObject(db, L"KRV_MESHPARAMS", new KRV_CDictParam());

  auto* style = new KRV_CMeshStyle(0);
  style->setBendingDiamText(L"d");
  style->setCALocationDist(2, 1.5);
  placed.meshStyle = addDictionaryObject(db, kKrvMeshStyleDict, style, L"STANDARD");
  return placed;
}

// The drawing cut down to what the fuzzer should work on: the classes, the
// entities and the dictionaries and objects that are not the drawing's
// standard materials, layouts and scales. The reader makes the rest.
std::string smallDrawing(const std::string& dxf)
{
  std::vector<std::pair<std::string, std::string>> groups;
  std::istringstream in(dxf);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) groups.emplace_back(code, value);
  auto isStart = [&](std::size_t i) { return groups[i].first == "  0"; };

  std::string out;
  std::vector<std::string> droppedHandles;
  std::vector<std::pair<std::size_t, std::size_t>> kept;  // records [from, to)
  std::string section;
  for (std::size_t i = 0; i < groups.size();) {
    std::size_t end = i + 1;
    while (end < groups.size() && !isStart(end)) ++end;
    const std::string& type = groups[i].second;
    if (type == "SECTION" && i + 1 < groups.size()) section = groups[i + 1].second;
    const bool keepSection = section == "CLASSES" || section == "ENTITIES" || section == "OBJECTS";
    if (type == "EOF" || (keepSection && type != "MATERIAL" && type != "LAYOUT" && type != "SCALE")) {
      kept.emplace_back(i, end);
    } else if (keepSection) {
      for (std::size_t k = i; k < end; ++k)
        if (groups[k].first == "  5") droppedHandles.push_back(groups[k].second);
    }
    if (type == "ENDSEC") section.clear();
    i = end;
  }
  auto dropped = [&](const std::string& handle) {
    return std::find(droppedHandles.begin(), droppedHandles.end(), handle) != droppedHandles.end();
  };
  for (const auto& [from, to] : kept)
    for (std::size_t k = from; k < to; ++k) {
      // Dictionary entries of dropped objects go with them.
      if (groups[k].first == "  3" && k + 1 < to && groups[k + 1].first == "350" && dropped(groups[k + 1].second)) {
        ++k;
        continue;
      }
      out += groups[k].first + "\n" + groups[k].second + "\n";
    }
  return out;
}

// The DXF lines of the groups.
std::string dxfLines(const std::vector<plat::DxfItem>& items)
{
  std::string text;
  char code[16];
  for (const plat::DxfItem& item : items)
    for (const auto& line : plat::dxfItemLines(item)) {
      std::snprintf(code, sizeof code, "%3d\n", line.first);
      text += code + line.second + "\n";
    }
  return text;
}

// Puts rows in place of the record of a subclass: from its marker on
// (keepMarker false) or after it, up to the next object.
bool replaceRecord(std::string& dxf, const std::string& subclass, bool keepMarker, const std::string& rows)
{
  const std::string marker = "\n100\n" + subclass + "\n";
  const std::size_t at = dxf.find(marker);
  if (at == std::string::npos) return false;
  const std::size_t from = keepMarker ? at + marker.size() : at + 1;
  const std::size_t to = dxf.find("\n  0\n", from);
  if (to == std::string::npos) return false;
  dxf.replace(from, to + 1 - from, rows);
  return true;
}

// The drawing with the parameters and the style as records of those
// earlier versions.
bool withOldRecords(std::string& dxf, int paramVersion, int styleVersion)
{
  plat::MemoryDxfFiler params;
  DxfOut paramRows{params};
  writeOld(paramRows, OldRecord(paramVersion, 0, {L"S1", L"S2"}), true);
  plat::MemoryDxfFiler style;
  {
    DxfRows styleRows(style);
    OldValues values;
    values.arrangements = 2;
    values.ext = extBytes(defaultExt());
    writeOldRecord(styleRows, styleVersion, values);
  }
  return replaceRecord(dxf, "KRV_CDictRcParam", true, dxfLines(params.items())) &&
         replaceRecord(dxf, "KRV_CRcStyle", false, dxfLines(style.items()));
}

// A DWG filer that files ids as the handles a drawing file holds.
class HandleDwgFiler : public plat::MemoryDwgFiler {
protected:
  Adesk::UInt64 idToWord(const AcDbObjectId& id) const override { return id.isNull() ? 0 : id.handle().value(); }
};

// Items [from, count - dropLast) of a record written to a DWG filer, and the
// DXF groups after the subclass marker (without the last dropLast) of the
// same record written to a DXF filer.
struct OldRecordItems {
  HandleDwgFiler dwg;
  std::size_t from = 0;
  plat::MemoryDxfFiler dxf;
  std::size_t dropLast = 0;
};

// The DXF rows of the record's groups after its subclass marker.
std::string rowsAfterMarker(const OldRecordItems& record, const wchar_t* subclass)
{
  const std::vector<plat::DxfItem>& items = record.dxf.items();
  std::size_t at = 0;
  while (at < items.size() && !(items[at].code == 100 && items[at].value.string == subclass)) ++at;
  if (at == items.size()) at = static_cast<std::size_t>(-1);  // no marker: the record from its start
  const std::size_t end = items.size() - std::min(record.dropLast, items.size());
  return dxfLines({items.begin() + static_cast<long>(at + 1), items.begin() + static_cast<long>(end)});
}

// Gives the object record of that handle in the binary drawing, after its
// first `keep` items of the object's own fields (`entityPart` of them the
// entity's, 0 for an object), the items of the record.
bool replaceBinaryRecord(std::vector<std::uint8_t>& file, const AcDbHandle& handle, std::size_t keep,
                         std::size_t entityPart, const OldRecordItems& record)
{
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    if (at + 4 <= file.size()) std::memcpy(&v, file.data() + at, 4);
    return v;
  };
  std::size_t at = 12;
  at += 4 + u32(at);  // header record
  at += 4 + u32(at);  // class record
  const std::uint32_t count = u32(at);
  at += 4;
  // Each object record begins with its handle, its owner's handle, its
  // class index, its erase flag and its count of DXF groups (none here).
  constexpr std::size_t kFraming = 5;
  for (std::uint32_t i = 0; i < count && at + 4 <= file.size(); ++i) {
    const std::uint32_t length = u32(at);
    plat::ItemStream items = plat::ItemStream::view(file.data() + at + 4, length);
    std::uint64_t h = 0;
    if (items.getWord(plat::ItemTag::Handle, h) == plat::ItemError::None && h == handle.value()) {
      const plat::ItemStream& fields = record.dwg.stream();
      const std::size_t end = fields.itemCount() - std::min(record.dropLast, fields.itemCount());
      // An entity's record in a file keeps its graphics after the entity's
      // part (which the items before do not count): they stay.
      std::size_t own = kFraming + keep;
      plat::ItemTag tag{};
      if (entityPart > 0 && items.seek(kFraming + entityPart) && items.peekTag(tag) && tag == plat::ItemTag::Bytes)
        ++own;
      std::vector<std::uint8_t> bytes(file.data() + at + 4, file.data() + at + 4 + items.byteOffset(own));
      bytes.insert(bytes.end(), fields.data() + fields.byteOffset(record.from), fields.data() + fields.byteOffset(end));
      const auto size = static_cast<std::uint32_t>(bytes.size());
      std::vector<std::uint8_t> out(file.begin(), file.begin() + static_cast<long>(at));
      out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(&size), reinterpret_cast<const std::uint8_t*>(&size) + 4);
      out.insert(out.end(), bytes.begin(), bytes.end());
      out.insert(out.end(), file.begin() + static_cast<long>(at + 4 + length), file.end());
      file = std::move(out);
      return true;
    }
    at += 4 + length;
  }
  return false;
}

// Record versions of a seed drawing; 0 keeps the current record.
struct OldVersions {
  const char* name;
  long barMark, grid, frame, laying, meshParams, meshStyle;
  bool dxf = true;  // DXF readers refuse barmark records before 200
};

// Items an object files before the fields of the record replaced.
std::size_t itemsBefore(const AcDbObject* object)
{
  plat::MemoryDwgFiler f;
  if (const auto* polyline = AcDbPolyline::cast(object))
    polyline->AcDbPolyline::dwgOutFields(&f);
  else if (const auto* entity = AcDbEntity::cast(object))
    entity->AcDbEntity::dwgOutFields(&f);
  else
    object->AcDbObject::dwgOutFields(&f);
  return static_cast<std::size_t>(f.tell());
}

// Items of the entity's common part, 0 for an object that is no entity.
std::size_t entityItems(const AcDbObject* object)
{
  const auto* entity = AcDbEntity::cast(object);
  if (!entity) return 0;
  plat::MemoryDwgFiler f;
  entity->AcDbEntity::dwgOutFields(&f);
  return static_cast<std::size_t>(f.tell());
}

// The records of those versions, laid out by the module tests' writers, in
// place of the current ones in both drawings of `db`.
bool withOldRecords(AcDbDatabase* db, const RecordObjects& placed, const OldVersions& old, std::string& dxf,
                    std::vector<std::uint8_t>& bytes)
{
  bool ok = true;
  auto replace = [&](const AcDbHandle& handle, long version, const wchar_t* subclass, auto&& write) {
    if (version == 0 || !ok) return;
    AcDbObjectId id;
    AcDbObject* object = nullptr;
    if (db->getAcDbObjectId(id, false, handle) != Acad::eOk ||
        acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk) {
      ok = false;
      return;
    }
    OldRecordItems record;
    write(object, record);
    const std::size_t keep = itemsBefore(object);
    const std::size_t entityPart = entityItems(object);
    object->close();
    ok = replaceRecord(dxf, std::string(subclass, subclass + std::wcslen(subclass)), true,
                       rowsAfterMarker(record, subclass)) &&
         replaceBinaryRecord(bytes, handle, keep, entityPart, record);
  };
  AcDbObjectId frameId;
  db->getAcDbObjectId(frameId, false, placed.frame);

  replace(placed.barMark, old.barMark, L"KRV_CBarMark", [&](AcDbObject*, OldRecordItems& r) {
    barmarkrecord::Record fields;
    fields.v = old.barMark;
    fields.views = {frameId};
    fields.shape = 3;
    fields.hooks.m_HookTypeStart = 1;
    fields.hooks.m_HookLengthStart = 0.2;
    barmarkrecord::DwgOut dwgOut{r.dwg};
    barmarkrecord::writeFields(dwgOut, fields, true);
    barmarkrecord::DxfOut dxfOut{r.dxf};
    barmarkrecord::writeFields(dxfOut, fields, false);
  });
  replace(placed.grid, old.grid, L"KRV_CBMGridGrid", [&](AcDbObject* object, OldRecordItems& r) {
    writeOldGrid(r.dwg, *KRV_CBMGrid::cast(object), static_cast<Adesk::Int32>(old.grid));
    r.from = itemsBefore(object);
    writeOldGrid(r.dxf, *KRV_CBMGrid::cast(object), static_cast<Adesk::Int32>(old.grid));
  });
  replace(placed.frame, old.frame, L"KRV_CCPRMFrame", [&](AcDbObject* object, OldRecordItems& r) {
    FrameRecord fields;
    fields.version = static_cast<Adesk::Int32>(old.frame);
    writeDwg(r.dwg, *KRV_CCPRMFrame::cast(object), fields);
    r.from = itemsBefore(object);
    writeDxf(r.dxf, *KRV_CCPRMFrame::cast(object), fields, L"KRV_CCPRMFrame");
  });
  replace(placed.laying, old.laying, L"KRV_CCPRMLaying", [&](AcDbObject* object, OldRecordItems& r) {
    LayingRecord fields;
    fields.version = static_cast<Adesk::Int32>(old.laying);
    fields.frame = frameId;
    writeDwg(r.dwg, *KRV_CCPRMLaying::cast(object), fields);
    r.from = itemsBefore(object);
    writeDxf(r.dxf, *KRV_CCPRMLaying::cast(object), fields, L"KRV_CCPRMLaying");
  });
  // The writers of these two put a value after the record.
  replace(placed.meshParams, old.meshParams, L"KRV_CDictParam", [&](AcDbObject*, OldRecordItems& r) {
    meshparamrecord::writeRecord(meshparamrecord::Writer{&r.dwg, nullptr}, old.meshParams, db->modelSpaceId());
    meshparamrecord::writeRecord(meshparamrecord::Writer{nullptr, &r.dxf}, old.meshParams, db->modelSpaceId());
    r.dropLast = 1;
  });
  replace(placed.meshStyle, old.meshStyle, L"KRV_CMeshStyle", [&](AcDbObject*, OldRecordItems& r) {
    meshstylerecord::writeRecord(meshstylerecord::Writer{&r.dwg, nullptr}, old.meshStyle);
    meshstylerecord::writeRecord(meshstylerecord::Writer{nullptr, &r.dxf}, old.meshStyle);
    r.dropLast = 1;
  });
  return ok;
}

// The drawing reads without an error and every object of `placed` comes
// back as an object of its class, not a proxy.
bool readsBack(const std::string& name, const std::string* dxf, const std::vector<std::uint8_t>* bytes,
               const RecordObjects& placed)
{
  auto* db = new AcDbDatabase(false);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const std::wstring file(name.begin(), name.end());
  bool ok = (dxf ? plat::readDxf(db, *dxf, file.c_str()) : plat::readBinaryDrawing(db, *bytes, file.c_str())) ==
            Acad::eOk;
  if (!ok) std::fprintf(stderr, "%s: %ls\n", name.c_str(), plat::lastIoError().text().c_str());
  const std::pair<AcDbHandle, const wchar_t*> objects[] = {
      {placed.barMark, L"KRV_CBarMark"},     {placed.grid, L"KRV_CBMGrid"},
      {placed.frame, L"KRV_CCPRMFrame"},     {placed.laying, L"KRV_CCPRMLaying"},
      {placed.meshParams, L"KRV_CDictParam"}, {placed.meshStyle, L"KRV_CMeshStyle"}};
  for (const auto& [handle, className] : objects) {
    AcDbObjectId id;
    AcDbObject* object = nullptr;
    // Erased objects are still read (a barmark may go without its view).
    if (db->getAcDbObjectId(id, false, handle) != Acad::eOk ||
        acdbOpenAcDbObject(object, id, AcDb::kForRead, true) != Acad::eOk) {
      std::fprintf(stderr, "%s: no %ls\n", name.c_str(), className);
      ok = false;
      continue;
    }
    if (object->isAProxy() || std::wcscmp(object->isA()->name(), className) != 0) {
      std::fprintf(stderr, "%s: %ls is not read as such\n", name.c_str(), className);
      ok = false;
    }
    object->close();
  }
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return ok;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  // The modules register their classes when they start.
  if (!acrxDynamicLinker->loadModule(L"tekoralb201_x64.dbx", false, false)) {
    std::fprintf(stderr, "the reinforcement module could not be loaded\n");
    return 1;
  }

  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  addBaseObjects(db);
  addReinforcementObjects(db);
  const RecordObjects placed = addRecordObjects(db);

  std::string full;
  bool ok = plat::writeDxf(db, full) == Acad::eOk;
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;

  const std::string dxf = smallDrawing(full);
  ok = ok && save(folder + "/objects.dxf", '0', dxf.data(), dxf.size());
  // The binary drawing of what the small DXF drawing reads as.
  auto* small = new AcDbDatabase(false);
  acdbHostApplicationServices()->setWorkingDatabase(small);
  std::vector<std::uint8_t> bytes;
  ok = ok && plat::readDxf(small, dxf, L"objects.dxf") == Acad::eOk &&
       plat::writeBinaryDrawing(small, bytes) == Acad::eOk &&
       save(folder + "/objects.krvdwg", '1', bytes.data(), bytes.size());
  std::vector<std::pair<std::string, std::string>> readDxf{{"objects.dxf", dxf}};
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> readBinary{{"objects.krvdwg", bytes}};

  // The module's objects as records of earlier versions, in both formats.
  for (const OldVersions& old : {OldVersions{"records-a", 1101, 1101, 300, 701, 850, 710},
                                 OldVersions{"records-b", 699, 800, 0, 0, 450, 150},
                                 OldVersions{"records-c", 106, 0, 0, 0, 0, 0, false}}) {
    std::string oldDxf = dxf;
    std::vector<std::uint8_t> oldBytes = bytes;
    const std::string name = folder + "/" + old.name;
    ok = ok && withOldRecords(small, placed, old, oldDxf, oldBytes) &&
         (!old.dxf || save(name + ".dxf", '0', oldDxf.data(), oldDxf.size())) &&
         save(name + ".krvdwg", '1', oldBytes.data(), oldBytes.size());
    if (old.dxf) readDxf.emplace_back(std::string(old.name) + ".dxf", oldDxf);
    readBinary.emplace_back(std::string(old.name) + ".krvdwg", oldBytes);
  }
  plat::fireDatabaseToBeDestroyed(small);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete small;
  for (const auto& [name, text] : readDxf) ok = readsBack(name, &text, nullptr, placed) && ok;
  for (const auto& [name, data] : readBinary) ok = readsBack(name, nullptr, &data, placed) && ok;

  for (const auto& old : {std::pair<int, int>(500, 300), std::pair<int, int>(1099, 900)}) {
    std::string oldDxf = dxf;
    ok = ok && withOldRecords(oldDxf, old.first, old.second) &&
         save(folder + "/old" + std::to_string(old.first) + ".dxf", '0', oldDxf.data(), oldDxf.size());
  }
  if (!ok) std::fprintf(stderr, "the seeds could not be written\n");
  return ok ? 0 : 1;
}
