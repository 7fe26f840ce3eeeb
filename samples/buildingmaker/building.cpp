/*
 * Turns positions within a bay into drawing coordinates, keeps the names by which families find
 * each other's objects, and makes paper-space sheets. Bay::key puts the bay's index before the
 * name, so one map serves every bay, and Drawing::find succeeds only once the object has been
 * stored under that key.
 */
#include "building.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"

#include <string>

namespace building {

const wchar_t* const kGridXNames[5] = {L"1", L"2", L"3", L"4", L"5"};
const wchar_t* const kGridYNames[4] = {L"A", L"B", L"C", L"D"};

AcGePoint3d Bay::at(const Region& region, double x, double y, double z) const
{
  // The region shifts x and y but not z: (6, 0) of kModel with a bay offset of 60 along x gives
  // (66, 30).
  return AcGePoint3d(region.x0 + x, region.y0 + y, z) + offset;
}

std::wstring Bay::key(const wchar_t* name) const
{
  return std::to_wstring(index) + L":" + name;
}

AcDbObjectId Drawing::find(const Bay& bay, const wchar_t* name) const
{
  const auto it = named.find(bay.key(name));
  // An unknown name gives a null id and adds no entry, so callers test for null.
  return it == named.end() ? AcDbObjectId::kNull : it->second;
}

AcDbObjectId addSheet(AcDbDatabase* db, const wchar_t* name)
{
  AcDbBlockTable* blocks = nullptr;
  if (db->getBlockTable(blocks, AcDb::kForWrite) != Acad::eOk || !blocks) return AcDbObjectId::kNull;
  std::wstring blockName;
  // The empty name forces a first pass; with *Paper_Space0 taken, the second tries *Paper_Space1.
  for (int i = 0; blockName.empty() || blocks->has(blockName.c_str()); ++i)
    blockName = L"*Paper_Space" + std::to_wstring(i);
  auto* block = new AcDbBlockTableRecord();
  block->setName(blockName.c_str());
  AcDbObjectId blockId;
  const bool added = blocks->add(blockId, block) == Acad::eOk;
  blocks->close();
  // A block the table did not accept is still owned here.
  if (!added) {
    delete block;
    return AcDbObjectId::kNull;
  }
  AcDbDictionary* layouts = nullptr;
  AcDbObjectId layoutId;
  if (db->getLayoutDictionary(layouts, AcDb::kForWrite) == Acad::eOk && layouts) {
    auto* layout = new AcDbLayout();
    layout->setLayoutName(name);
    layout->setTabOrder(static_cast<int>(layouts->numEntries()));
    layout->setBlockTableRecordId(blockId);
    if (layouts->setAt(name, layout, layoutId) == Acad::eOk)
      layout->close();
    else
      delete layout;
    layouts->close();
  }
  // The layout already holds the block's id; this sets the way back, which is why the block stayed
  // open.
  const bool linked = layoutId.isValid() && block->setLayoutId(layoutId) == Acad::eOk;
  block->close();
  return linked ? blockId : AcDbObjectId::kNull;
}

}  // namespace building
