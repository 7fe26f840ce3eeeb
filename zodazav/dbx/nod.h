#pragma once
// Sub-dictionaries by name and the general data of a project database: small
// named values below "MARVEXON" → database name → "GENERAL", each one record
// object of the older class.
#include "zodazav_export.h"

#include "db/dbid.h"

#include <cstddef>
#include <string>

class AcDbDatabase;
class AcDbDictionary;

namespace krv {
namespace acad {

// The id of the sub-dictionary `name` of an open dictionary, made when asked;
// an entry whose object is gone is dropped first.
ZODAZAV_EXPORT AcDbObjectId get_subDict_id(AcDbDictionary& pDictFather, const wchar_t* name, bool create,
                                           AcDbDatabase* db);
ZODAZAV_EXPORT AcDbObjectId get_subDict_id(AcDbObjectId parentId, const wchar_t* name, bool create,
                                           AcDbDatabase* db);

// Copies the first `len` bytes of the record object `name` of the dictionary;
// false (buffer untouched) unless the entry is a record holding that many.
ZODAZAV_EXPORT bool nod_readRecordData(AcDbObjectId dictId, const std::wstring& name, void* data, std::size_t len);

// General data of the database dbName of the working drawing.
ZODAZAV_EXPORT bool nod_readGeneralData(const std::wstring& dbName, const std::wstring& name, void* data,
                                        std::size_t len);
ZODAZAV_EXPORT bool nod_readGeneralData(const std::wstring& dbName, const std::wstring& name, bool& value);
ZODAZAV_EXPORT bool nod_readGeneralData(const std::wstring& dbName, const std::wstring& name,
                                        std::wstring& value);
ZODAZAV_EXPORT bool nod_writeGeneralData(const std::wstring& dbName, const std::wstring& name, const void* data,
                                         std::size_t len);
ZODAZAV_EXPORT bool nod_writeGeneralData(const std::wstring& dbName, const std::wstring& name, bool value);
ZODAZAV_EXPORT bool nod_writeGeneralData(const std::wstring& dbName, const std::wstring& name,
                                         const std::wstring& value);

// The same on a given drawing.
ZODAZAV_EXPORT bool nod_writeGeneralData(AcDbDatabase* db, const std::wstring& dbName, const std::wstring& name,
                                         const void* data, std::size_t len);
ZODAZAV_EXPORT bool nod_writeGeneralData(AcDbDatabase* db, const std::wstring& dbName, const std::wstring& name,
                                         const std::wstring& value);

// Erases the object through a scope on the drawing when it opens for write.
ZODAZAV_EXPORT void eraseObject(AcDbObjectId id, AcDbDatabase* db);

}  // namespace acad
}  // namespace krv
