#pragma once
// The head of every plugin record: the object part, the version and, in
// DWG, the class's end marker; in DXF the subclass marker before the version.
#include "rr_filing.h"

#include "db/dbobject.h"

namespace krv {
namespace rr {

struct PluginRecord {
  const wchar_t* subclass;
  Adesk::Int32 endMarker;
  const char* source;
};

Acad::ErrorStatus dwgOutPluginHead(const AcDbObject& plugin, AcDbDwgFiler* filer, const PluginRecord& record);
Acad::ErrorStatus dwgInPluginHead(AcDbObject& plugin, AcDbDwgFiler* filer, const PluginRecord& record);
Acad::ErrorStatus dxfOutPluginHead(const AcDbObject& plugin, AcDbDxfFiler* filer, const PluginRecord& record);
Acad::ErrorStatus dxfInPluginHead(AcDbObject& plugin, AcDbDxfFiler* filer, const PluginRecord& record);

}  // namespace rr
}  // namespace krv
