#include "hostdocument.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"

namespace cadhost {

HostDocument::HostDocument(std::unique_ptr<AcDbDatabase> database, const std::wstring& fileName)
    : mDb(std::move(database)), mFileName(fileName)
{
}

HostDocument::~HostDocument() { close(); }

void HostDocument::opened()
{
  if (!mDb || mOpened)
    return;
  mOpened = true;
  mPreviousWorking = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(mDb.get());
  plat::fireDwgFileOpened(mDb.get(), mFileName.c_str());
}

bool HostDocument::readComplete(Format format)
{
  if (!mDb || !mOpened || mLoaded)
    return false;
  // A DXF opened as a document ends like any other open, so reactors that
  // pair dwgFileOpened with initialDwgFileOpenComplete see it end.
  if (format == Format::Dxf)
    plat::fireDxfInComplete(mDb.get());
  plat::fireInitialDwgFileOpenComplete(mDb.get());
  mLoaded = true;
  return plat::sendAppMessage(AcRx::kLoadDwgMsg);
}

void HostDocument::close()
{
  if (!mDb)
    return;
  // The drawing is gone afterwards even when a module throws while it is
  // told; the exception goes on to the caller.
  struct Finish {
    HostDocument& document;
    ~Finish()
    {
      if (document.mOpened && acdbHostApplicationServices()->workingDatabase() == document.mDb.get())
        acdbHostApplicationServices()->setWorkingDatabase(document.mPreviousWorking);
      document.mDb.reset();
      document.mOpened = document.mLoaded = false;
    }
  } finish{*this};
  if (mLoaded)
    plat::sendAppMessage(AcRx::kUnloadDwgMsg);
  plat::fireDatabaseToBeDestroyed(mDb.get());
}

}  // namespace cadhost
