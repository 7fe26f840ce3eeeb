#pragma once
#include "db/dbid.h"

class AcDbAuditInfo;
class AcDbDatabase;
class AcDbObject;

// The parts of a drawing's audit that look at how objects hang together
// rather than at one object.
namespace plat::db {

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
