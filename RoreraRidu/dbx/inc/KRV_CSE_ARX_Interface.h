#pragma once
// The construction-component module's bridge to an outside application:
// linetype ids by name, texts by id and the object lists of a class. The
// outside application derives from it and registers its object; without one
// the objects take their fallbacks.
#include "roreraridu_export.h"

#include "db/dbid.h"
#include "win/cstring.h"

#include <vector>

class AcDbDatabase;
class AcRxClass;

class RORERARIDU_EXPORT KRV_CSE_ARX_Interface {
public:
  virtual AcDbObjectId linetypeId(CString name) = 0;
  virtual CString getString(int id) = 0;
  virtual std::vector<AcDbObjectId> collectObjects(AcRxClass* cls, const CString& listName, AcDbDatabase* db) = 0;

  // The registered bridge, or null.
  static KRV_CSE_ARX_Interface* instance();
  // The registered bridge's text, else the module's own (it has none: empty).
  static CString getStringFromResource(int id);

protected:
  KRV_CSE_ARX_Interface() = default;
  KRV_CSE_ARX_Interface(const KRV_CSE_ARX_Interface&) {}
  KRV_CSE_ARX_Interface& operator=(const KRV_CSE_ARX_Interface&) { return *this; }
  // Leaves the registration as it is.
  virtual ~KRV_CSE_ARX_Interface() = default;
  // Replaces the registered bridge (null clears it).
  static void setInstance(KRV_CSE_ARX_Interface* bridge);

private:
  static KRV_CSE_ARX_Interface* ms_instance;
};
