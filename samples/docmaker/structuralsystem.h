#pragma once
// The structural system of the sample drawings: the project database
// "VAVAZ" below "MARVEXON" with its system record 10/0, its display settings
// 10/100, a general-data text and the database's system parameters, made
// as outside applications make them.
#include "db/dbid.h"

class AcDbDatabase;

namespace docsample {

// The database's dictionary and its "ZTBASE"; the dictionary's id.
AcDbObjectId makeDatabase(AcDbDatabase* db, const wchar_t* name);
// The system parameters in the database's "SYSTEM" dictionary.
bool addSystemParameters(AcDbDatabase* db, AcDbObjectId nameDict);
// The records of "VAVAZ" and its general-data text; one database unit (a
// metre) is 1 / unit drawing units.
bool addRecords(AcDbDatabase* db, float unit = 1.0f);

}  // namespace docsample
