#pragma once
// The base module's event reactor: transactions of the working database are
// switched off while a drawing is saved.
#include "krvibase_export.h"

#include "rx/rxevent.h"

class KRVIBASE_EXPORT KRV_CBaseEventReactor : public AcRxEventReactor {
public:
  ACRX_DECLARE_MEMBERS(KRV_CBaseEventReactor);

  // Adds itself to the host's event notifications; the destructor removes it.
  KRV_CBaseEventReactor();
  ~KRV_CBaseEventReactor() override;
  KRV_CBaseEventReactor(const KRV_CBaseEventReactor&) = delete;
  KRV_CBaseEventReactor& operator=(const KRV_CBaseEventReactor&) = delete;

  void beginSave(AcDbDatabase* db, const ACHAR* intendedName) override;
  void saveComplete(AcDbDatabase* db, const ACHAR* actualName) override;
  void abortSave(AcDbDatabase* db) override;
};
