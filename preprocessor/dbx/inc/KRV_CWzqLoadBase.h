#pragma once
// KRV_CWzqLoadBase: the root of every load of the system, the free loads of
// this module and the finite-element loads alike. A model element that can
// take over the properties of another load.
#include "KRV_CWzqBase.h"
#include "marvexon_export.h"

class MARVEXON_EXPORT KRV_CWzqLoadBase : public KRV_CWzqBase {
public:
  ~KRV_CWzqLoadBase() override;

  // Takes over what the classes have in common with `other`; nothing here.
  virtual void copyPropertiesFrom(const KRV_CWzqLoadBase& other);

protected:
  KRV_CWzqLoadBase();
};
