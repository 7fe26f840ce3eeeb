#include "filefiler.h"
#include "ioheader.h"
#include "ioimpl.h"

#include "db/dbobject.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "filer/dxfitem.h"
#include "filer/resbuf.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"

#include <algorithm>
#include <map>
#include <tuple>

// Writing the binary drawing format (docs/binary-drawing-format.md).

namespace plat::io {

namespace {

void putUInt32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putRecord(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& record)
{
  putUInt32(out, static_cast<std::uint32_t>(record.size()));
  out.insert(out.end(), record.begin(), record.end());
}

void writeHeader(AcDbDatabase* db, FileDwgFiler& f)
{
  AcDb::AcDbDwgVersion version;
  AcDb::MaintenanceReleaseVersion maintenance;
  f.dwgVersion(version, maintenance);
  f.writeUInt16(static_cast<Adesk::UInt16>(version));
  f.writeUInt16(static_cast<Adesk::UInt16>(maintenance));
  f.writeAcDbHandle(db->handseed());
  const HeaderValues h = captureHeader(db);
  // The count of named values, then each name and its value.
  f.writeInt32(h.cannoscale ? 21 : 20);
  f.writeString(L"TILEMODE");
  f.writeBool(*h.tilemode);
  auto put16 = [&](const wchar_t* name, Adesk::Int16 v) {
    f.writeString(name);
    f.writeInt16(v);
  };
  put16(L"INSUNITS", *h.insunits);
  put16(L"LUPREC", *h.luprec);
  put16(L"LUNITS", *h.lunits);
  put16(L"AUNITS", *h.aunits);
  put16(L"AUPREC", *h.auprec);
  put16(L"MEASUREMENT", *h.measurement);
  put16(L"CELWEIGHT", *h.celweight);
  put16(L"PROXYGRAPHICS", *h.proxygraphics);
  if (h.cannoscale) {
    f.writeString(L"CANNOSCALE");
    f.writeString(h.cannoscale->c_str());
  }
  auto putId = [&](const wchar_t* name, const AcDbObjectId& id) {
    f.writeString(name);
    f.writeHardPointerId(id);
  };
  putId(L"CLAYER", *h.clayer);
  putId(L"CELTYPE", *h.celtype);
  putId(L"CMATERIAL", *h.cmaterial);
  putId(L"TEXTSTYLE", *h.textstyle);
  putId(L"DIMSTYLE", *h.dimstyle);
  f.writeString(L"CECOLOR");
  f.writeUInt32(h.cecolor->color());
  f.writeString(L"CELTSCALE");
  f.writeDouble(*h.celtscale);
  f.writeString(L"LTSCALE");
  f.writeDouble(*h.ltscale);
  f.writeString(L"UCSORG");
  f.writePoint3d(*h.ucsorg);
  f.writeString(L"UCSXDIR");
  f.writeVector3d(*h.ucsxdir);
  f.writeString(L"UCSYDIR");
  f.writeVector3d(*h.ucsydir);
}

// The DXF groups of a proxy read from DXF, so that saving such a drawing in
// the binary format keeps them: a count, then each group's code and value
// (an item of the type the code fixes; a point read with x and y only is a
// 2D point).
void writeProxyGroups(AcDbObject* object, FileDwgFiler& f)
{
  const std::vector<DxfItem>* groups = proxyGroups(object);
  f.writeInt32(groups != nullptr ? static_cast<Adesk::Int32>(groups->size()) : 0);
  if (groups == nullptr)
    return;
  for (const DxfItem& item : *groups) {
    f.writeInt16(item.code);
    const DxfValue& v = item.value;
    switch (dxfValueType(item.code)) {
    case DxfValueType::String: f.writeString(v.string.c_str()); break;
    case DxfValueType::Point:
      if (v.dimension == 2)
        f.writePoint2d(AcGePoint2d(v.coords[0], v.coords[1]));
      else
        f.writePoint3d(AcGePoint3d(v.coords[0], v.coords[1], v.coords[2]));
      break;
    case DxfValueType::Real: f.writeDouble(v.coords[0]); break;
    case DxfValueType::Int8:
    case DxfValueType::Int16: f.writeInt16(static_cast<Adesk::Int16>(v.integer)); break;
    case DxfValueType::Int32:
    case DxfValueType::Bool: f.writeInt32(static_cast<Adesk::Int32>(v.integer)); break;
    case DxfValueType::Int64: f.writeInt64(v.integer); break;
    case DxfValueType::Binary: f.writeBytes(v.binary.data(), std::min<std::size_t>(v.binary.size(), 32767)); break;
    case DxfValueType::ObjectId: f.writeSoftPointerId(v.id); break;
    }
  }
}

}  // namespace

Acad::ErrorStatus writeBinary(AcDbDatabase* db, std::vector<std::uint8_t>& out)
{
  // Objects first: they give the class table.
  std::vector<ClassEntry> classes;
  std::map<std::tuple<std::wstring, std::wstring, bool>, std::uint32_t> classIndex;
  std::vector<std::vector<std::uint8_t>> records;
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead, true);
    if (es != Acad::eOk) {
      fail(es, L"", L"object " + hexOf(id.handle().value()) + L" cannot be read for saving: " +
                        acadErrorStatusText(es));
      return callStatus();
    }
    ClassEntry entry = classEntryOf(object);
    const auto key = std::make_tuple(entry.className, entry.dxfName, entry.wasProxy);
    auto found = classIndex.find(key);
    if (found == classIndex.end()) {
      found = classIndex.emplace(key, static_cast<std::uint32_t>(classes.size())).first;
      classes.push_back(entry);
    }
    ++classes[found->second].instances;
    FileDwgFiler f(db);
    f.writeAcDbHandle(id.handle());
    f.writeAcDbHandle(object->ownerId().isNull() ? AcDbHandle() : object->ownerId().handle());
    f.writeUInt32(found->second);
    f.writeBool(object->isErased());
    writeProxyGroups(object, f);
    std::wstring thrown;
    es = callFiling([&] { return object->dwgOutFields(&f); }, thrown);
    if (es == Acad::eOk)
      es = f.filerStatus();
    object->close();
    if (es != Acad::eOk) {
      fail(es, L"", L"object " + hexOf(id.handle().value()) + L" (" + entry.className + L") could not be written: " +
                        (!thrown.empty() ? thrown : std::wstring(acadErrorStatusText(es))));
      return callStatus();
    }
    records.push_back(f.stream().bytes());
  }

  out.assign(std::begin(kBinaryDrawingMagic), std::end(kBinaryDrawingMagic));
  putUInt32(out, kBinaryDrawingFormatVersion);
  FileDwgFiler header(db);
  writeHeader(db, header);
  putRecord(out, header.stream().bytes());

  FileDwgFiler table(db);
  table.writeInt32(static_cast<Adesk::Int32>(classes.size()));
  for (const ClassEntry& c : classes) {
    table.writeString(c.className.c_str());
    table.writeString(c.dxfName.c_str());
    table.writeString(c.appName.c_str());
    table.writeInt32(c.proxyFlags);
    table.writeInt32(c.instances);
    table.writeBool(c.entity);
    table.writeBool(c.wasProxy);
  }
  putRecord(out, table.stream().bytes());

  putUInt32(out, static_cast<std::uint32_t>(records.size()));
  for (const auto& record : records)
    putRecord(out, record);
  return Acad::eOk;
}

}  // namespace plat::io
