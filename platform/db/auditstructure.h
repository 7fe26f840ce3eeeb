#pragma once
#include "db/dbid.h"

#include <functional>
#include <string>

class AcDbAuditInfo;
class AcDbDatabase;
class AcDbObject;

// How audits report (dbaudit.cpp), and the parts of a drawing's audit that
// look at how objects hang together rather than at one object
// (auditstructure.cpp).
namespace plat::db {

// "2A": how audit lines give a handle.
std::wstring auditHandle(AcDbObjectId id);
// "AcDbLine(2A)": how audit lines name an object.
std::wstring auditName(const AcDbObject* object);

// One error: counted; when the audit fixes, `fix` runs and answers what it
// did (empty when it could not), which counts it fixed; then printed.
void auditError(AcDbAuditInfo* info, const std::wstring& name, const std::wstring& value,
                const std::wstring& validation, const std::function<std::wstring()>& fix);

// Every live entity has a live owner that holds it. One that does not goes
// back to the block that lists it, else (a vertex, an attribute: parts of
// another entity) is erased, else goes to model space.
void auditOwners(AcDbDatabase* db, AcDbAuditInfo* info);

// Every extension dictionary an object names is a dictionary the object
// owns; a link to anything else (a table, the named-object dictionary,
// another object's dictionary, nothing) is dropped.
void auditExtensionDictionaries(AcDbDatabase* db, AcDbAuditInfo* info);

// Every live object that no block or table lists and that names an owner
// is held by it: listed by the dictionary, named as its extension
// dictionary, or filed as its own (a proxy holds what names it). One that
// is not is left without an owner.
void auditObjectOwners(AcDbDatabase* db, AcDbAuditInfo* info);

// No block inserts itself, directly or through other blocks: the reference
// that closes such a cycle is erased. Blocks nested deeper than
// plat::kMaxNestingDepth are reported (drawing leaves out what lies below).
void auditBlockNesting(AcDbDatabase* db, AcDbAuditInfo* info);

}  // namespace plat::db
