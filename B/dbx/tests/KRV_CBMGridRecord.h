#pragma once
// Barmark grid records as older versions of the module filed them: insert
// point 4,5,6, seven cells per row, from 900 the stage "OLD", the default
// caption style, a caption offset and the cell 8 x 9.
#include "KRV_CBMGrid.h"
#include "KRV_CStyleSub.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

// The grid's entity part, then the older record.
inline void writeOldGrid(plat::MemoryDxfFiler& f, const KRV_CBMGrid& grid, Adesk::Int32 version)
{
  const char zero = 0;
  const ads_binary chunk{1, const_cast<char*>(&zero)};
  grid.AcDbEntity::dxfOutFields(&f);
  f.writeString(AcDb::kDxfSubclass, L"KRV_CBMGridGrid");
  f.writeInt32(AcDb::kDxfInt32, version);
  f.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(4, 5, 6));
  f.writeInt16(AcDb::kDxfInt16, 7);
  if (version >= 700) f.writeInt16(AcDb::kDxfInt16, 0);
  if (version >= 900) {
    f.writeString(AcDb::kDxfText, L"OLD");
    KRV_CStyleText().dxfOutFields(&f);
    f.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(0, 1, 0));
    f.writeDouble(AcDb::kDxfReal, 8.0);
    f.writeDouble(AcDb::kDxfReal, 9.0);
  }
  f.writeBChunk(AcDb::kDxfBinaryChunk, chunk);
  f.writeInt32(AcDb::kDxfInt32, 48664173);
}

inline void writeOldGrid(plat::MemoryDwgFiler& f, const KRV_CBMGrid& grid, Adesk::Int32 version)
{
  const char zero = 0;
  const ads_binary chunk{1, const_cast<char*>(&zero)};
  grid.AcDbEntity::dwgOutFields(&f);
  f.writeInt32(version);
  f.writePoint3d(AcGePoint3d(4, 5, 6));
  f.writeInt16(7);
  if (version >= 700) f.writeInt16(0);
  if (version >= 900) {
    f.writeString(L"OLD");
    KRV_CStyleText().dwgOutFields(&f);
    f.writeVector3d(AcGeVector3d(0, 1, 0));
    f.writePoint2d(AcGePoint2d(8, 9));
  }
  f.writeBChunk(chunk);
  f.writeInt32(48664173);
}
