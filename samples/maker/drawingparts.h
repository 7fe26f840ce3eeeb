#pragma once
// Small helpers of the reinforcement sample maker: entities appended to a
// block, objects put into dictionaries, objects opened for a change.
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace sample {

// Stops the maker: a step of the drawing could not be made.
[[noreturn]] inline void fail(const std::string& what) { throw std::runtime_error(what); }

inline void check(Acad::ErrorStatus es, const char* what)
{
  if (es != Acad::eOk) fail(std::string(what) + " failed (" + std::to_string(static_cast<int>(es)) + ")");
}

// Appends the entity to the block (model space when null) and closes it.
AcDbObjectId append(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId block = AcDbObjectId::kNull);

// Puts the object under `key` into the dictionary `dictName` of the
// named-object dictionary (made when missing) and closes it.
AcDbObjectId addToDictionary(AcDbDatabase* db, const wchar_t* dictName, const wchar_t* key, AcDbObject* object);

// Puts the object under `key` into the named-object dictionary and closes it.
AcDbObjectId addToNamedObjects(AcDbDatabase* db, const wchar_t* key, AcDbObject* object);

// Gives the polyline exactly these vertices (x, y, bulge).
void setVertices(AcDbPolyline& pline, const std::vector<AcGePoint3d>& pts);
inline void setVertices(AcDbPolyline& pline, std::initializer_list<AcGePoint3d> pts)
{
  setVertices(pline, std::vector<AcGePoint3d>(pts));
}

// Runs the change on the object open for write, of class T.
template <class T, class F>
void change(AcDbObjectId id, F&& f)
{
  AcDbObject* object = nullptr;
  check(acdbOpenAcDbObject(object, id, AcDb::kForWrite), "opening an object");
  T* typed = T::cast(object);
  if (!typed) {
    object->close();
    fail("an object is not of the class asked for");
  }
  f(*typed);
  object->close();
}

}  // namespace sample
