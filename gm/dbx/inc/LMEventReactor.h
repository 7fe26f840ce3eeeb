#pragma once
// The host event reactor of level marks: during copies, blocks and write
// blocks it copies the chains of copied marks as the operation needs, hands
// the copies their scale names and links them to the right chain.
#include "tekoral_export.h"

#include "rx/rxevent.h"

class KRV_CHoehenKote;

class TEKORAL_EXPORT LMEventReactor : public AcRxEventReactor {
public:
  LMEventReactor() = default;
  ~LMEventReactor() override = default;

  void beginDeepCloneXlation(AcDbIdMapping& idMap, Acad::ErrorStatus* status) override;
  void endDeepClone(AcDbIdMapping& idMap) override;

private:
  void transferAnnoScale(const KRV_CHoehenKote* source, KRV_CHoehenKote* copy);
};
