// The head of the plugin records of slabs and edge modifiers.
#include "rr_pluginrecord.h"

namespace krv {
namespace rr {

// Writes and reads the common start of a plugin record, once for DWG and once for DXF. Writer and
// reader of a format must keep the same order: base object data, in DXF the subclass name, then
// the version, and in DWG the end marker. Each filer status goes to check, while the final result
// is the filer's own status.
Acad::ErrorStatus dwgOutPluginHead(const AcDbObject& plugin, AcDbDwgFiler* filer, const PluginRecord& record)
{
  plugin.assertReadEnabled();
  check(plugin.AcDbObject::dwgOutFields(filer), record.source, __LINE__);
  check(filer->writeInt32(kRecordVersion), record.source, __LINE__);
  check(filer->writeInt32(record.endMarker), record.source, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus dwgInPluginHead(AcDbObject& plugin, AcDbDwgFiler* filer, const PluginRecord& record)
{
  plugin.assertWriteEnabled();
  check(plugin.AcDbObject::dwgInFields(filer), record.source, __LINE__);
  Adesk::Int32 version = 0;
  check(filer->readInt32(&version), record.source, __LINE__);
  // eMakeMeProxy makes the host keep the object as a proxy with its data; the marker is not read
  // in that case.
  if (!acceptVersion(version)) return Acad::eMakeMeProxy;
  Adesk::Int32 marker = 0;
  // Takes the marker off the stream, so the filer stands right behind the head.
  check(filer->readInt32(&marker), record.source, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus dxfOutPluginHead(const AcDbObject& plugin, AcDbDxfFiler* filer, const PluginRecord& record)
{
  plugin.assertReadEnabled();
  check(plugin.AcDbObject::dxfOutFields(filer), record.source, __LINE__);
  check(filer->writeString(AcDb::kDxfSubclass, record.subclass), record.source, __LINE__);
  AcDb::AcDbDwgVersion version;
  AcDb::MaintenanceReleaseVersion release;
  check(filer->dwgVersion(version, release), record.source, __LINE__);
  check(filer->writeInt32(AcDb::kDxfInt32, kRecordVersion), record.source, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus dxfInPluginHead(AcDbObject& plugin, AcDbDxfFiler* filer, const PluginRecord& record)
{
  plugin.assertWriteEnabled();
  check(plugin.AcDbObject::dxfInFields(filer), record.source, __LINE__);
  // The base data must be followed by this plugin's subclass name; otherwise the groups belong to
  // something else and no version is read from them.
  if (!filer->atSubclassData(record.subclass)) return Acad::eBadDxfSequence;
  AcDb::AcDbDwgVersion dwgVersion;
  AcDb::MaintenanceReleaseVersion release;
  check(filer->dwgVersion(dwgVersion, release), record.source, __LINE__);
  DxfItems items(filer, record.source);
  if (!acceptVersion(static_cast<Adesk::Int32>(items.int32(AcDb::kDxfInt32, __LINE__)))) return Acad::eMakeMeProxy;
  return filer->filerStatus();
}

}  // namespace rr
}  // namespace krv
