#pragma once
// The interface the carpet module's paper-space and area entities take as
// their second base for the context menu: editing the entity's information,
// and three queries and one action whose defaults answer 0 and do nothing.
#include "ombrix_export.h"

class OMBRIX_EXPORT KRV_CRightClick {
public:
  virtual ~KRV_CRightClick() = default;
  virtual void infoEdit() = 0;
  virtual int infoEditEnabled() const { return 0; }
  virtual int krviMachEnabled() const { return 0; }
  virtual void krviMach() {}
  virtual int krviExplodeEnabled() const { return 0; }
};
