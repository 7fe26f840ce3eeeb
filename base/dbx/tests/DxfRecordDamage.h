#pragma once
// A DXF record as its object's writer files it, read back into a new
// object, and the damaged copies the record tests read: each group left out
// or written twice, a count set to 0, below zero or one past its list.
#include "db/dbobject.h"
#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dxfdamage {

using Items = std::vector<plat::DxfItem>;

// The object of a record in a table of records: as written, and a new one
// to read into.
struct Filed {
  const char* what;
  std::function<AcDbObject*()> make;
  std::function<AcDbObject*()> blank;
};

// A damaged copy of a record and what was done to it.
struct Damaged {
  std::string how;
  Items items;
};

inline Items written(const AcDbObject& object, AcDbDatabase* db = nullptr)
{
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  object.dxfOutFields(&filer);
  return filer.items();
}

// Reads `items` into `object`; `again` is its record as it files it then.
inline Acad::ErrorStatus read(AcDbObject& object, const Items& items, Items& again, AcDbDatabase* db = nullptr)
{
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  filer.setItems(items);
  const Acad::ErrorStatus es = object.dxfInFields(&filer);
  again = written(object, db);
  return es;
}

// Reads `items` into a new object of the record's.
inline Acad::ErrorStatus readNew(const Filed& record, const Items& items, Items& again, AcDbDatabase* db = nullptr)
{
  std::unique_ptr<AcDbObject> object(record.blank());
  return read(*object, items, again, db);
}

// Reads `items` into a new object of the record's as a drawing reads it:
// the platform refuses a group left after the record's last field.
inline Acad::ErrorStatus readAsDrawing(const Filed& record, const Items& items, AcDbDatabase* db = nullptr)
{
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  filer.setItems(items);
  std::unique_ptr<AcDbObject> object(record.blank());
  return object->dxfIn(&filer);
}

// The place of the subclass marker `marker`, or the end.
inline std::size_t markerAt(const Items& items, const wchar_t* marker)
{
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == 100 && items[i].value.string == marker) return i;
  return items.size();
}

// The groups from the record's marker `marker` on: a record's own part.
inline Items ownPart(const Items& items, const wchar_t* marker)
{
  return Items(items.begin() + static_cast<std::ptrdiff_t>(markerAt(items, marker)), items.end());
}

// Reads `items` with the subclass marker `marker` left out into `object` as
// a drawing reads it; `toEnd` tells whether the reading took the whole record.
inline Acad::ErrorStatus readWithoutMarker(AcDbObject& object, Items items, const wchar_t* marker, bool& toEnd,
                                           AcDbDatabase* db = nullptr)
{
  const std::size_t at = markerAt(items, marker);
  if (at < items.size()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  filer.setItems(items);
  const Acad::ErrorStatus es = object.dxfIn(&filer);
  toEnd = filer.atEOF();
  return es;
}

// The group codes from the record's marker on.
inline std::vector<int> ownCodes(const Items& items, const wchar_t* marker)
{
  std::vector<int> codes;
  for (std::size_t i = markerAt(items, marker); i < items.size(); ++i) codes.push_back(items[i].code);
  return codes;
}

inline std::string codes(const Items& items, std::size_t from = 0)
{
  std::string text;
  for (std::size_t i = from; i < items.size(); ++i) text += std::to_string(items[i].code) + " ";
  return text;
}

// Whether two runs of items hold the same groups with the same values.
inline bool sameGroups(const Items& a, const Items& b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].code != b[i].code || plat::dxfValueText(a[i].value) != plat::dxfValueText(b[i].value)) return false;
  return true;
}

// Each group of [first, end) but those `skipped` left out, and written
// twice where `twice` says so (a group twice at the record's end is the
// last one read).
template <class Twice>
std::vector<Damaged> groupsOutOfPlace(const Items& items, std::size_t first, std::size_t end, Twice&& twice,
                                      const std::vector<bool>& skipped = {})
{
  std::vector<Damaged> cases;
  for (std::size_t i = first; i < end && i < items.size(); ++i) {
    if (i < skipped.size() && skipped[i]) continue;
    Items removed = items;
    removed.erase(removed.begin() + static_cast<std::ptrdiff_t>(i));
    cases.push_back({"group " + std::to_string(i) + " left out", std::move(removed)});
    if (!twice(i)) continue;
    Items doubled = items;
    doubled.insert(doubled.begin() + static_cast<std::ptrdiff_t>(i), items[i]);
    cases.push_back({"group " + std::to_string(i) + " written twice", std::move(doubled)});
  }
  return cases;
}

// The item at `at` holding `value` instead.
inline Damaged withValue(const Items& items, std::size_t at, std::int64_t value, const std::string& what)
{
  Items damaged = items;
  damaged[at].value.integer = value;
  return {what + " " + std::to_string(at) + " set to " + std::to_string(value), std::move(damaged)};
}

// The count at `at` set to 0, to -1 and to one past its list.
inline std::vector<Damaged> countsPastTheirLists(const Items& items, std::size_t at)
{
  std::vector<Damaged> cases;
  for (std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, items[at].value.integer + 1})
    cases.push_back(withValue(items, at, value, "count"));
  return cases;
}

// The item at `at` replaced by `item`, filed under another code.
inline Damaged withItem(const Items& items, std::size_t at, const plat::DxfItem& item)
{
  Items damaged = items;
  damaged[at] = item;
  return {"group " + std::to_string(at) + " under group " + std::to_string(item.code), std::move(damaged)};
}

// The damaged copies of a record whose own part begins with the subclass
// marker at `marker`, its version right after it and a count after that:
// every group of the part left out and written twice, the count set to 0,
// below zero and one past its list, the version below zero.
inline std::vector<Damaged> ownPartDamaged(const Items& items, std::size_t marker)
{
  std::vector<Damaged> cases = groupsOutOfPlace(items, marker + 1, items.size(), [](std::size_t) { return true; });
  for (Damaged& c : countsPastTheirLists(items, marker + 2)) cases.push_back(std::move(c));
  cases.push_back(withValue(items, marker + 1, -1, "version"));
  return cases;
}

}  // namespace dxfdamage
