#pragma once
// Helpers on modules and drawing databases: loading a module, finding an
// exported function, the command in progress, model-space membership,
// appending entities, the owning block's name and dictionaries.
#include "krvibase_export.h"

#include "db/dbid.h"
#include "win/cstring.h"

class AcDbDatabase;
class AcDbEntity;

// Loads the module through the host's dynamic linker unless it is loaded.
KRVIBASE_EXPORT bool krv_loadModule(const CString& name);
// The address of an exported function of a loaded module; null when the
// module is not loaded (it is never loaded here) or has no such function.
KRVIBASE_EXPORT void* krvGetARXFunctPtr(const wchar_t* module, const char* function);
// The command in progress, empty without the region bridge.
KRVIBASE_EXPORT CString krvGetCurrentCmd();
// 1 when the object's owner is the model-space block, else 0.
KRVIBASE_EXPORT int krvInModelSpace(const AcDbObjectId& id);
// 1 when the entity's owner is the model-space block or cannot be opened.
KRVIBASE_EXPORT int krvInModelSpace(const AcDbEntity* entity);
// Appends the entity to the block and closes it: 1; on failure a message,
// the entity stays the caller's: 0.
KRVIBASE_EXPORT int krv_AddToDatabaseDbx(AcDbEntity* entity, AcDbObjectId& newId, const AcDbObjectId& blockId);
// The name of the block that owns the entity, or null. The text stays
// readable until the next call.
KRVIBASE_EXPORT const wchar_t* krv_BlockTable(const AcDbEntity* entity);
// The entry of a dictionary; null when missing.
KRVIBASE_EXPORT AcDbObjectId krv_getDictId(const wchar_t* name, const AcDbObjectId& dictionaryId);
// The dictionary of that name in the named-object dictionary, created when
// missing; null on failure.
KRVIBASE_EXPORT AcDbObjectId krv_getDictId(const wchar_t* name, AcDbDatabase* db);
