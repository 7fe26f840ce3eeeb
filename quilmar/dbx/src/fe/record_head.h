#pragma once
// The head every finite-element record starts with: the host's part, in DXF
// the subclass marker, and the record's version. A reader refuses a record
// newer than the module (the object becomes a proxy) and gives an older one
// the older-version notice.
#include "acadstrc.h"
#include "adesk.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;

namespace krv {
namespace fe {

// False for a record newer than the module (its reader answers
// eMakeMeProxy); an older one gets the notice.
bool acceptVersion(int version, int current);

// The version alone, after the host's or the common part.
Acad::ErrorStatus readDwgVersion(AcDbDwgFiler* filer, Adesk::UInt16 current, const char* src,
                                 Adesk::UInt16& version);
void writeDxfVersion(AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 version, const char* src);

// The entity's host part first, then the version.
void writeDwgHead(const AcDbEntity& entity, AcDbDwgFiler* filer, Adesk::UInt16 version, const char* src);
Acad::ErrorStatus readDwgHead(AcDbEntity& entity, AcDbDwgFiler* filer, Adesk::UInt16 current, const char* src,
                              Adesk::UInt16& version);
void writeDxfHead(const AcDbEntity& entity, AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 version,
                  const char* src);
// A record without the subclass marker is eBadDxfSequence; one without a
// version item fails the filer with `noVersion`.
Acad::ErrorStatus readDxfHead(AcDbEntity& entity, AcDbDxfFiler* filer, const wchar_t* subclass, Adesk::Int32 current,
                              const char* src, const wchar_t* noVersion, Adesk::Int32& version);

}  // namespace fe
}  // namespace krv
