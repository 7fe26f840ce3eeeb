#pragma once
// The carpet module's reactor to the host's database events: it tells the
// carpet properties when a drawing file starts and ends being opened.
#include "ombrix_export.h"

#include "rx/rxevent.h"

class OMBRIX_EXPORT KRV_COMBRIX_EventReactor : public AcRxEventReactor {
public:
  void dwgFileOpened(AcDbDatabase* db, ACHAR* fileName) override;
  void initialDwgFileOpenComplete(AcDbDatabase* db) override;
};
