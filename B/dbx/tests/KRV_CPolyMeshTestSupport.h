#pragma once
// Outline records of polygonal mesh fields as their DWG writer lays them
// out, for the tests of the record and of its mesh field.
#include "KRV_CPolyMesh.h"

#include "db/dbpline.h"
#include "filer/memorydwgfiler.h"
#include "ge/gepnt2d.h"

#include <gtest/gtest.h>

#include <vector>

namespace polymeshtest {

struct Values {
  Adesk::Boolean drawExcess = 0;
  AcGePoint2d minimalSize{2.5, 3.0};
  Adesk::Int16 raster = 2;
};

// A record as the DWG writer lays it out, with the given holes.
inline void writeRecord(AcDbDwgFiler& dwg, const std::vector<const AcDbPolyline*>& holes, const Values& v = Values())
{
  dwg.writeBoolean(v.drawExcess);
  dwg.writeInt32(static_cast<Adesk::Int32>(holes.size()));
  for (const AcDbPolyline* hole : holes) hole->dwgOutFields(&dwg);
  dwg.writePoint2d(v.minimalSize);
  dwg.writeInt16(v.raster);
  unsigned char byte = 0;
  dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
  dwg.writeInt32(12345663);
}

// A record read from that layout.
inline void makeRecord(KRV_CPolyMesh& record, const std::vector<const AcDbPolyline*>& holes,
                       const Values& v = Values())
{
  plat::MemoryDwgFiler dwg;
  writeRecord(dwg, holes, v);
  dwg.rewind();
  ASSERT_EQ(record.dwgInFields(&dwg, 1200), Acad::eOk);
}

}  // namespace polymeshtest
