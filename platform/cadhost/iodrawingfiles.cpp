#include "iodrawingfiles.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "io/drawingfile.h"
#include "rx/rxevent.h"
#include "win/casefold.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace cadhost {

namespace {

std::string ioErrorText() { return plat::toUtf8(plat::lastIoError().text()); }

bool endsWithDxf(const std::string& path)
{
  return path.size() >= 4 && plat::foldCase(path.substr(path.size() - 4)) == ".dxf";
}

// The applications of the proxies of db, each once.
std::vector<std::wstring> proxyApplications(AcDbDatabase* db)
{
  std::vector<std::wstring> apps;
  for (AcDbObjectId id : plat::objectIds(db)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk)
      continue;
    std::wstring app;
    if (const auto* p = AcDbProxyObject::cast(object))
      app = p->proxyData().appName;
    else if (const auto* p = AcDbProxyEntity::cast(object))
      app = p->proxyData().appName;
    object->close();
    if (!app.empty() && std::find(apps.begin(), apps.end(), app) == apps.end())
      apps.push_back(app);
  }
  return apps;
}

}  // namespace

bool IoDrawingFiles::inspect(const std::string& path, HostDocument::Format& format,
                             std::vector<std::wstring>& applications, std::string& error)
{
  const std::wstring wide = plat::fromUtf8(path);
  {
    AcDbDatabase scratch(false);
    const Acad::ErrorStatus es = plat::readDrawingFile(&scratch, wide.c_str());
    if (es != Acad::eOk) {
      error = ioErrorText();
      plat::fireDatabaseToBeDestroyed(&scratch);
      return false;
    }
    applications = proxyApplications(&scratch);
    plat::fireDatabaseToBeDestroyed(&scratch);
  }
  char head[sizeof plat::kBinaryDrawingMagic] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  format = in.gcount() == sizeof head && std::memcmp(head, plat::kBinaryDrawingMagic, sizeof head) == 0
               ? HostDocument::Format::Binary
               : HostDocument::Format::Dxf;
  return true;
}

bool IoDrawingFiles::read(const std::string& path, HostDocument::Format, AcDbDatabase* db, std::string& error)
{
  const std::wstring wide = plat::fromUtf8(path);
  if (plat::readDrawingFile(db, wide.c_str()) != Acad::eOk) {
    error = ioErrorText();
    return false;
  }
  return true;
}

bool IoDrawingFiles::save(AcDbDatabase* db, const std::string& path, std::string& error)
{
  const std::wstring wide = plat::fromUtf8(path);
  plat::fireBeginSave(db, wide.c_str());
  const plat::DrawingFormat format = endsWithDxf(path) ? plat::DrawingFormat::Dxf : plat::DrawingFormat::Binary;
  if (plat::writeDrawingFile(db, wide.c_str(), format) != Acad::eOk) {
    error = ioErrorText();
    plat::fireAbortSave(db);
    return false;
  }
  plat::fireSaveComplete(db, wide.c_str());
  return true;
}

}  // namespace cadhost
