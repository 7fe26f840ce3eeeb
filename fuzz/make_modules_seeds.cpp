// Writes the seed drawings of krv_fuzz_modules into the folder given: small
// drawings holding the objects of the base and reinforcement modules, each
// file led by the format byte the fuzz target expects ('0' DXF, '1' binary).
//   krv_fuzz_modules_seeds fuzz/corpus/modules
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "RcParamOldRecord.h"
#include "RcStyleTestSupport.h"
#include "KRV_CMultiplArea.h"
#include "KRV_CRegion.h"
#include "KRV_CSecondaryScale.h"
#include "krv_registry.h"
#include "krv_setupaccess.h"

#include "db/dbsymtb.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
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
  plat::fireDatabaseToBeDestroyed(small);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete small;

  for (const auto& old : {std::pair<int, int>(500, 300), std::pair<int, int>(1099, 900)}) {
    std::string oldDxf = dxf;
    ok = ok && withOldRecords(oldDxf, old.first, old.second) &&
         save(folder + "/old" + std::to_string(old.first) + ".dxf", '0', oldDxf.data(), oldDxf.size());
  }
  if (!ok) std::fprintf(stderr, "the seeds could not be written\n");
  return ok ? 0 : 1;
}
