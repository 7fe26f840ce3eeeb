#pragma once
// What every part of krv_make_fe puts its objects with: the layer naming the
// structural system's database, model space, and element numbers as the
// companion module's numbering would give them.
#include "db/dbentity.h"
#include "db/dbid.h"

class AcDbDatabase;

namespace femaker {

// The layer whose name after its ninth character names the database.
extern const wchar_t* const kSystemLayer;

// Appends the entity to model space on the database's layer and closes it;
// its id. The entity is deleted when it cannot be appended.
bool addToModelSpace(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId* appended = nullptr);

// An element with the number the companion module's numbering would give
// it; the element takes a number only through such a module.
template <class Element>
class Numbered : public Element {
public:
  explicit Numbered(Adesk::UInt32 number) { this->takeFiledNumber(number, false); }
};

}  // namespace femaker
