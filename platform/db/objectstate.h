#pragma once
#include "db/dbobject.h"
#include "dbstub.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace plat {
class MemoryDwgFiler;
}

namespace plat::db {

// One value of extended data, by its group code's kind.
struct XDataItem {
  short code = 0;
  std::wstring text;                 // strings, names, handles
  double reals[3] = {0.0, 0.0, 0.0};  // reals, points
  std::int64_t integer = 0;          // 16- and 32-bit integers
  std::vector<std::uint8_t> binary;  // chunks
};

struct XDataApp {
  std::wstring name;
  std::vector<XDataItem> items;
};

// The extended data of the object's DXF record: its own and, for a text
// style of a TrueType font, the font first, under "ACAD", as DXF files hold
// it (the font's family name and a word of its pitch and family, character
// set and italic and bold flags). A chain to free with acutRelRb.
resbuf* dxfExtendedData(const AcDbObject* object);

// A text style's font, which its DXF record holds first under "ACAD", taken
// from the extended data it was read with.
void takeDxfFont(AcDbObject* object);

using Image = std::shared_ptr<plat::MemoryDwgFiler>;

// Takes back one small change of an object (an id appended to its list)
// without an image of the whole object.
using Revert = std::function<void(AcDbObject*)>;

}  // namespace plat::db

struct AcDbObject::State {
  // What few objects have: kept apart, in a table by object, so that an
  // object without them pays one bit for them.
  struct Rare {
    // What the object held when this write open first wrote; cancel goes back to it.
    plat::db::Image image;
    bool imageErased = false;
    // The open's first write changed the graphics alone, nothing filed: the
    // image is taken when something else is first changed.
    bool imageOwed = false;
    // Small changes of this open made before the image was taken, in order;
    // cancel takes them back after restoring the image.
    std::vector<plat::db::Revert> reverts;

    std::vector<plat::db::XDataApp> xdata;
    std::vector<AcDbObjectId> persistentReactors;
    std::vector<AcDbObjectReactor*> reactors;
    AcDbObjectId extDict;
    AcDbVoidPtrArray reactorList;
    std::unique_ptr<plat::MemoryDwgFiler> undoFiler;
    AcDbDatabase* intendedDb = nullptr;
    // Undo epoch of the last recorded image; means something only while
    // writeNoticed holds, and the part is let go only where it does not.
    std::uint64_t writeEpoch = 0;
    // An entity's linetype scale where it is not 1, and its thickness where
    // it is not 0 (-0 is kept as it is).
    double linetypeScale = 1.0;
    double thickness = 0.0;

    Rare();
    Rare(const Rare&) = delete;
    Rare& operator=(const Rare&) = delete;
    ~Rare();  // where the undo filer is complete

    bool empty() const
    {
      return !image && !imageOwed && reverts.empty() && xdata.empty() && persistentReactors.empty() && reactors.empty() &&
             extDict.isNull() && reactorList.isEmpty() && !undoFiler && intendedDb == nullptr &&
             linetypeScale == 1.0 && thickness == 0.0 && !std::signbit(thickness);
    }
  };

  AcDbStub* stub = nullptr;
  AcDbObjectId owner;

  // Opens. A transaction's hold counts as an open of its mode; txReads of
  // the readers and the writer (txWrite) belong to transactions. Small
  // counts: opens for read stop at a few hundred, and so do those for notify.
  std::uint16_t readers = 0;
  std::uint16_t notifiers = 0;
  std::uint16_t txReads = 0;

  // Flags in bits: a drawing has many objects.
  bool writer : 1;  // a new object is open for write until closed
  bool txWrite : 1;
  bool isNew : 1;
  bool modified : 1;
  bool modifiedXData : 1;
  bool modifiedGraphics : 1;
  bool undoing : 1;
  bool cancelling : 1;
  bool closing : 1;
  bool notifying : 1;
  bool eraseToggled : 1;
  bool idsInFlux : 1;
  bool undoDisabled : 1;
  bool reading : 1;       // being read from a file
  bool writeNoticed : 1;  // first write of this open already handled
  bool hasRare : 1;       // the rare part is in the table

  State()
      : writer(true), txWrite(false), isNew(true), modified(false), modifiedXData(false), modifiedGraphics(false),
        undoing(false), cancelling(false), closing(false), notifying(false), eraseToggled(false), idsInFlux(false),
        undoDisabled(false), reading(false), writeNoticed(false), hasRare(false)
  {
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State()
  {
    if (hasRare)
      dropRare();
  }

  // The rare part to change, made on first use.
  Rare& more();
  // The rare part to look at; an empty one where the object has none.
  const Rare& seen() const
  {
    static const Rare none;
    return hasRare ? *findRare() : none;
  }
  // Lets the rare part go once nothing is left in it.
  void trimRare();
  // Sets a field of the rare part, which is made only for a value other
  // than none and let go once nothing is left in it.
  void keepRare(double Rare::*field, double value, bool none);
  // Back to the state of a new object out of any database; an entity keeps
  // its linetype scale and thickness.
  void reset();

private:
  Rare* findRare() const;
  void dropRare();
};

namespace plat::db {

class ObjectAccess {
public:
  static AcDbObject::State& state(const AcDbObject* object)
  {
    return *std::launder(reinterpret_cast<AcDbObject::State*>(const_cast<unsigned char*>(object->mState)));
  }
  static constexpr std::size_t stateSize() { return AcDbObject::kStateSize; }
};

static_assert(sizeof(AcDbObject::State) <= ObjectAccess::stateSize() && alignof(AcDbObject::State) <= 8,
              "an object's state fits the room the object keeps for it");

inline AcDbObject::State& stateOf(const AcDbObject* object)
{
  return ObjectAccess::state(object);
}

// The thickness of a line, circle, text or polyline: most have none, so it
// is kept with the rare part of those that have one.
inline double thicknessOf(const AcDbObject* entity)
{
  return stateOf(entity).seen().thickness;
}
void keepThickness(AcDbObject* entity, double thickness);
void keepThickness(AcDbObject::State& st, double thickness);
// The stubs of db's objects that have a rare part, in handle order: a walk
// over these alone does not touch every object of a large drawing.
std::vector<AcDbStub*> stubsWithRare(const AcDbDatabase* db);

// Opening and closing (dbopen.cpp).
Acad::ErrorStatus openObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased);
Acad::ErrorStatus openForMode(AcDbObject* object, AcDb::OpenMode mode);
Acad::ErrorStatus closeWrite(AcDbObject* object);
Acad::ErrorStatus closeRead(AcDbObject* object);
Acad::ErrorStatus closeNotify(AcDbObject* object);
// The object at id open for write for platform work: already open for
// write (by the platform itself) counts; opened says whether to close it.
Acad::ErrorStatus openForPlatformWrite(AcDbObjectId id, AcDbObject*& object, bool& opened);
// The object behind an id without opening it (null if there is none).
AcDbObject* peek(AcDbObjectId id);
// Whether an open for write is refused for the entity's locked layer.
bool onLockedLayer(const AcDbObject* object);

// Filing the state every object files (dbobject.cpp).
Acad::ErrorStatus fileOutBase(const AcDbObject* object, AcDbDwgFiler* filer);
Acad::ErrorStatus fileInBase(AcDbObject* object, AcDbDwgFiler* filer);
// Whether a file written by a writer files a persistent reactor's handle:
// only when the writer files the object it names, so a copy never names an
// object it lacks. Both writers leave out objects that are gone; the binary
// writer files erased ones, the DXF writer does not.
bool reactorFiled(AcDbObjectId id, bool erasedObjectsFiled);

// Images for undo and cancel (dbundo.cpp).
Image takeImage(const AcDbObject* object);
void restoreImage(AcDbObject* object, const Image& image);
void noteFirstWrite(AcDbObject* object);
// A change of an entity's graphics alone (recordGraphicsModified), in place
// of assertWriteEnabled: the open writes, its reactors are told so; where no
// change is recorded for undo, cancel has nothing to restore until
// something else changes, and the image is taken then.
void noteGraphicsWrite(AcDbObject* object);
// A small change about to be made to an object open for write, which revert
// takes back: recorded for cancel and undo without imaging the object, and
// the object marked modified (in place of assertWriteEnabled).
void notePartialWrite(AcDbObject* object, Revert revert);
// Forgets what cancel would restore.
void dropCancelState(AcDbObject::State& st);

// The extension dictionary an object names, where it is a dictionary (or a
// proxy object, which may be one), read, that the object (of id `self`, its
// own where none is given) owns; null
// otherwise. A link to anything else (a table, the named-object dictionary,
// another object's dictionary) gives the object nothing to erase, move or
// hand on (dbobject.cpp).
AcDbObject* ownedExtensionDictionary(const AcDbObject* object, AcDbObjectId self = AcDbObjectId());

// Removes the last occurrence of id from an owner's list: an append taken back.
inline void takeBackLast(std::vector<AcDbObjectId>& ids, const AcDbObjectId& id)
{
  const auto it = std::find(ids.rbegin(), ids.rend(), id);
  if (it != ids.rend())
    ids.erase(std::next(it).base());
}
void recordAppend(AcDbObject* object);

// Tells the symbol tables' name indexes that a record's name, a table's
// list, or the object behind a record's id may have changed (dbsymtb.cpp).
void noteSymbolChange();

// Notifications (dbnotify.cpp).
enum class Event { Cancelled, Copied, Erased, Unerased, Goodbye, OpenedForModify, Modified, ModifyUndone,
                   ModifiedXData, Unappended, Reappended, Closed, ModifiedGraphics };
void notify(const AcDbObject* object, Event event, const AcDbObject* other = nullptr);

}  // namespace plat::db
