#pragma once
#include "db/dbid.h"

// True when the object belongs to a class a module registered (a custom
// object), false for the platform's own classes, proxies included, and for
// a null id or an object whose class is not known.
bool acdbIsCustomObject(const AcDbObjectId& id);
