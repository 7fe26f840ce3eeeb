#pragma once
// KRV_CQuilmarTrussLoad: the load on a truss element, a line load along its
// loaded stretch.
#include "KRV_CQuilmarRodLoad.h"

class QUILMAR_EXPORT KRV_CQuilmarTrussLoad : public KRV_CQuilmarRodLoad {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarTrussLoad);

  KRV_CQuilmarTrussLoad();
  ~KRV_CQuilmarTrussLoad() override;

  // The extension's class id; eOk and the id untouched without one.
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;
  KRV_CQuilmarLoadARX* getProtocolExtension() const override;

  static KRV_CQuilmarLoadARX* getProtExt();
  static void setProtExt(KRV_CQuilmarLoadARX* protExt);

  static KRV_CQuilmarLoadARX* ms_pProtocolExtension;
};
