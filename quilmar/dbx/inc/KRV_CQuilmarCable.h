#pragma once
// KRV_CQuilmarCable: the cable element: a line element with a cross-section index
// and a prestress force.
#include "KRV_CQuilmarRod.h"

class QUILMAR_EXPORT KRV_CQuilmarCable : public KRV_CQuilmarRod {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarCable);

  KRV_CQuilmarCable();
  ~KRV_CQuilmarCable() override;

  KRV_CQuilmarLinearARX* getProtocolExtension() const override;
  static KRV_CQuilmarCableARX* getProtExt();
  // For the companion application; the element never owns the extension.
  static void setProtExt(KRV_CQuilmarCableARX* extension);

  static KRV_CQuilmarCableARX* ms_pProtocolExtension;
};
