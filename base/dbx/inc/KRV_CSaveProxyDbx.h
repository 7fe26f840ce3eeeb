#pragma once
// Whether the drawing asks for proxy graphics (the host's PROXYGRAPHICS
// setting of the working database), for the objects' proxy-graphics writers.
#include "krvibase_export.h"

#include "KRV_CMDIDataManager.h"

#include "acadstrc.h"

class AcDbDatabase;

// Per-document singleton, dropped with its database.
class KRVIBASE_EXPORT KRV_CSaveProxyDbx {
public:
  // The working database's instance, created on first use.
  static KRV_CSaveProxyDbx* instance();
  // Deletes the working database's instance.
  static void destroy();

  int saveProxy() const;

  static KRV_CDocDataP<KRV_CSaveProxyDbx*> m_pInstance;

private:
  KRV_CSaveProxyDbx() = default;
};

KRVIBASE_EXPORT int krv_getSaveProxy();
// The argument is not consulted: the working database answers.
KRVIBASE_EXPORT bool krv_getSaveProxyFromSetup(AcDbDatabase* db = nullptr);
// Changes nothing (the setting belongs to the host); answers eOk.
KRVIBASE_EXPORT Acad::ErrorStatus krv_setSaveProxyToSetup(const bool& value, AcDbDatabase* db = nullptr);
