#pragma once
// Carries the drawing's setup dictionary "TEKORAL" into the target drawing
// when objects are written out with WBLOCK. An application that wants this
// creates one and adds it to the host's event notifications.
#include "krvibase_export.h"

#include "rx/rxevent.h"

class KRVIBASE_EXPORT KRV_NODEdReactor : public AcRxEventReactor {
public:
  KRV_NODEdReactor() = default;
  KRV_NODEdReactor(const KRV_NODEdReactor&) : AcRxEventReactor() {}
  KRV_NODEdReactor& operator=(const KRV_NODEdReactor&) { return *this; }

  void beginDeepCloneXlation(AcDbIdMapping& idMap, Acad::ErrorStatus* status) override;
};
