#pragma once
// KRV_CQuilmarCableLoad: the load on a cable element, a line load along its
// loaded stretch.
#include "KRV_CQuilmarRodLoad.h"

class QUILMAR_EXPORT KRV_CQuilmarCableLoad : public KRV_CQuilmarRodLoad {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarCableLoad);

  KRV_CQuilmarCableLoad();
  ~KRV_CQuilmarCableLoad() override;

  // The extension's class id; eOk and the id untouched without one.
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;
  KRV_CQuilmarLoadARX* getProtocolExtension() const override;

  static KRV_CQuilmarLoadARX* getProtExt();
  static void setProtExt(KRV_CQuilmarLoadARX* protExt);

  static KRV_CQuilmarLoadARX* ms_pProtocolExtension;
};
