#pragma once
// The record that the truss and the cable share behind the line element's:
// version, cross-section index, prestress force, the reserved chunk.
#include "krvrxuti_dbx.h"

#include "acadstrc.h"
#include "adesk.h"

class AcDbDwgFiler;

namespace krv {
namespace fe {

struct RodFields {
  Adesk::UInt32& crossSectionIndex;
  double& prestressForce;
  KRV_CBinaryChunk<char>& reservedChunk;
};

Acad::ErrorStatus writeRodRecord(AcDbDwgFiler* filer, Adesk::UInt16 version, Adesk::UInt32 crossSectionIndex,
                                 double prestressForce, const KRV_CBinaryChunk<char>& reservedChunk, const char* src);
// 301 for a version above `version`; a version-0 record keeps both values.
Acad::ErrorStatus readRodRecord(AcDbDwgFiler* filer, Adesk::UInt16 version, const RodFields& fields,
                                const char* src);

}  // namespace fe
}  // namespace krv
