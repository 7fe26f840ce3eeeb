#pragma once
// KRV_CQuilmarTruss: the truss element: a line element with a cross-section index
// and a prestress force.
#include "KRV_CQuilmarRod.h"

class QUILMAR_EXPORT KRV_CQuilmarTruss : public KRV_CQuilmarRod {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarTruss);

  KRV_CQuilmarTruss();
  ~KRV_CQuilmarTruss() override;

  KRV_CQuilmarLinearARX* getProtocolExtension() const override;
  static KRV_CQuilmarTrussARX* getProtExt();
  // For the companion application; the element never owns the extension.
  static void setProtExt(KRV_CQuilmarTrussARX* extension);

  static KRV_CQuilmarTrussARX* ms_pProtocolExtension;
};
