/*
 * Passes drawings to the platform's readers and writers and turns their status and wide texts into
 * true or false with UTF-8 messages. A save is framed by events: begin first, then either complete
 * or abort.
 */
#include "iodrawingfiles.h"

#include "drawingclasses.h"

#include "db/dbdatabase.h"
#include "io/drawingfile.h"
#include "rx/rxevent.h"
#include "win/casefold.h"
#include "win/codepage.h"

namespace cadhost {

namespace {

std::string ioErrorText() { return plat::toUtf8(plat::lastIoError().text()); }

// The length test keeps size() - 4 from wrapping below zero on short names. Case is folded, so
// "PLAN.DXF" counts as well.
bool endsWithDxf(const std::string& path)
{
  return path.size() >= 4 && plat::foldCase(path.substr(path.size() - 4)) == ".dxf";
}

}  // namespace

bool IoDrawingFiles::inspect(const std::string& path, HostDocument::Format& format,
                             std::vector<std::wstring>& applications, std::string& error)
{
  return drawingClassApplications(path, format, applications, error);
}

bool IoDrawingFiles::read(const std::string& path, HostDocument::Format, AcDbDatabase* db, std::string& error)
{
  // Cleared before reading, so that a failed read does not leave the records of the drawing before
  // it.
  m_kept.clear();
  const std::wstring wide = plat::fromUtf8KeepingBytes(path);
  if (plat::readDrawingFile(db, wide.c_str()) != Acad::eOk) {
    error = ioErrorText();
    return false;
  }
  const plat::IoError& read = plat::lastIoError();
  for (std::size_t i = 0; i < read.kept.size(); ++i)
    m_kept.push_back(plat::toUtf8(read.keptText(i)));
  return true;
}

bool IoDrawingFiles::save(AcDbDatabase* db, const std::string& path, std::string& error, std::string& warning)
{
  warning.clear();
  const std::wstring wide = plat::fromUtf8KeepingBytes(path);
  plat::fireBeginSave(db, wide.c_str());
  const plat::DrawingFormat format = endsWithDxf(path) ? plat::DrawingFormat::Dxf : plat::DrawingFormat::Binary;
  if (plat::writeDrawingFile(db, wide.c_str(), format) != Acad::eOk) {
    // Fetched before the abort event, since a reactor could do file work of its own and replace
    // the last error. The warning below is copied before the completion event likewise.
    error = ioErrorText();
    plat::fireAbortSave(db);
    return false;
  }
  const std::wstring& said = plat::lastIoError().warning;
  warning = said.empty() ? std::string() : path + ": " + plat::toUtf8(said);
  plat::fireSaveComplete(db, wide.c_str());
  return true;
}

}  // namespace cadhost
