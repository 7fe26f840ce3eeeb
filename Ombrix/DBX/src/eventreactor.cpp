// The carpet module's database event reactor.
#include "KRV_COMBRIX_EventReactor.h"
#include "KRV_COMBRIX_Properties.h"

// Tells the carpet properties when a drawing starts loading and again once its initial open is
// complete.
void KRV_COMBRIX_EventReactor::dwgFileOpened(AcDbDatabase* db, ACHAR*)
{
  KRV_COMBRIX_Properties::databaseIsAboutToBeLoaded(db);
}

void KRV_COMBRIX_EventReactor::initialDwgFileOpenComplete(AcDbDatabase* db)
{
  KRV_COMBRIX_Properties::databaseIsLoaded(db);
}
