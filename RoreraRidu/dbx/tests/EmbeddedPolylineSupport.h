#pragma once
// A polyline that files every optional group of its DXF record (entity
// properties, flags with linetype generation, elevation, thickness, widths,
// bulges, vertex identifiers and a normal), and the DXF records of objects
// that embed polylines, with such a polyline put in place of one of theirs.
#include "../../../base/dbx/tests/TableRecordSupport.h"

#include "db/dbdatabase.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"
#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace embedtest {

// The polyline, its layer and linetype added to the drawing.
inline std::unique_ptr<AcDbPolyline> everyGroup(AcDbDatabase* db)
{
  const AcDbObjectId layer =
      krvtest::addTableRecord<AcDbLayerTableRecord>(db, &AcDbDatabase::getLayerTable, L"Embedded");
  const AcDbObjectId linetype =
      krvtest::addTableRecord<AcDbLinetypeTableRecord>(db, &AcDbDatabase::getLinetypeTable, L"EMBEDDED");

  auto pl = std::make_unique<AcDbPolyline>();
  const AcGePoint2d points[] = {{0, 0}, {8, 0}, {8, 5}, {0, 5}};
  const double bulges[] = {0.0, 0.5, 0.0, -0.25};
  for (unsigned int i = 0; i < 4; ++i) {
    EXPECT_EQ(pl->addVertexAt(i, points[i], bulges[i], 0.1 * i, 0.1 * i + 0.05), Acad::eOk);
    pl->setVertexIdentifierAt(i, static_cast<Adesk::Int32>(10 + i));
  }
  pl->setClosed(Adesk::kTrue);
  pl->setPlinegen(Adesk::kTrue);
  pl->setElevation(1.5);
  pl->setThickness(0.25);
  pl->setNormal(AcGeVector3d(0, 0, -1));
  EXPECT_EQ(pl->setLayer(layer), Acad::eOk);
  EXPECT_EQ(pl->setLinetype(linetype), Acad::eOk);
  AcCmColor color;
  color.setRGB(10, 20, 30);
  EXPECT_EQ(pl->setColor(color), Acad::eOk);
  EXPECT_EQ(pl->setLineWeight(AcDb::kLnWt035), Acad::eOk);
  EXPECT_EQ(pl->setLinetypeScale(2.5), Acad::eOk);
  EXPECT_EQ(pl->setMaterial(db->byLayerMaterial()), Acad::eOk);
  return pl;
}

inline std::vector<plat::DxfItem> groupsOf(const std::function<void(AcDbDxfFiler*)>& write, AcDbDatabase* db)
{
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  write(&filer);
  return filer.takeItems();
}

// The items [from, from + count) replaced by `with`.
inline std::vector<plat::DxfItem> spliced(const std::vector<plat::DxfItem>& items, std::size_t from, std::size_t count,
                                          const std::vector<plat::DxfItem>& with)
{
  std::vector<plat::DxfItem> out(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(from));
  out.insert(out.end(), with.begin(), with.end());
  out.insert(out.end(), items.begin() + static_cast<std::ptrdiff_t>(from + count), items.end());
  return out;
}

// The group lines of the items as a DXF file holds them.
inline std::vector<std::pair<int, std::string>> lines(const std::vector<plat::DxfItem>& items)
{
  std::vector<std::pair<int, std::string>> out;
  for (const plat::DxfItem& item : items)
    for (auto& line : plat::dxfItemLines(item)) out.push_back(std::move(line));
  return out;
}

// Reads the record into `object` and writes it again: the same groups come
// back, and the reader used every one of them.
inline void expectSameRecord(AcDbObject& object, const std::vector<plat::DxfItem>& record, AcDbDatabase* db)
{
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  filer.setItems(record);
  ASSERT_EQ(object.dxfInFields(&filer), Acad::eOk);
  EXPECT_TRUE(filer.atEOF());
  EXPECT_EQ(lines(groupsOf([&](AcDbDxfFiler* f) { EXPECT_EQ(object.dxfOutFields(f), Acad::eOk); }, db)),
            lines(record));
}

}  // namespace embedtest
