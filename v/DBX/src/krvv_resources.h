#pragma once
// The module's own string table: the loader with its framed warning, the
// direct loads of the point-name texts, and the switch that makes the
// module's resources current.
#include "krvexport.h"

#include "win/cstring.h"
#include "win/windef.h"

// The text of this module's table with that id; a missing one prints the
// framed warning and answers the fallback. Kept inside the module, so no
// call binds to another module's loader of the same name.
KRV_NOEXPORT CString krv_loadResString(unsigned id, const CString& fallback);

namespace krv {
namespace alv {

// The module's instance (its resource handle); null before it is attached.
HINSTANCE moduleInstance();

// The text with that id loaded directly with the module's resources current;
// empty, and nothing printed, when it is missing.
CString loadDirect(unsigned id);

}  // namespace alv
}  // namespace krv
