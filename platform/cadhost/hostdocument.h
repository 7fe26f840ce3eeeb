#pragma once
#include <memory>
#include <string>

class AcDbDatabase;

// One open drawing and the notifications around it, in the host's order.
// Opening: dwgFileOpened, the caller reads, then (DXF only) dxfInComplete,
// then initialDwgFileOpenComplete, then kLoadDwgMsg to every loaded module.
// Closing: kUnloadDwgMsg, databaseToBeDestroyed, the database is freed.
// While open the drawing is the working database.
namespace cadhost {

class HostDocument {
public:
  enum class Format { Binary, Dxf };

  // Takes the database the drawing is read into (or was built in).
  HostDocument(std::unique_ptr<AcDbDatabase> database, const std::wstring& fileName);
  ~HostDocument();  // closes, if not closed yet
  HostDocument(const HostDocument&) = delete;
  HostDocument& operator=(const HostDocument&) = delete;

  AcDbDatabase* database() const { return mDb.get(); }
  const std::wstring& fileName() const { return mFileName; }

  // Before reading: the drawing becomes the working database; dwgFileOpened.
  void opened();
  // After reading. False when a module did not answer kLoadDwgMsg with
  // kRetOK (the message sink has the details).
  bool readComplete(Format format);
  // Also when a module throws on the way: the database is freed all the
  // same, and the exception goes on.
  void close();

private:
  std::unique_ptr<AcDbDatabase> mDb;
  std::wstring mFileName;
  AcDbDatabase* mPreviousWorking = nullptr;
  bool mOpened = false;
  bool mLoaded = false;
};

}  // namespace cadhost
