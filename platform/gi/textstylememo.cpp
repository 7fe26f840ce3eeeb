/*
 * Implements the memo of text style ids and fields, and the per-thread pointer through which
 * drawing code reaches it. A Drawing scope makes a memo current, of() hands it out only for the
 * matching database, and lookups then fill and read its two maps. The database's reactor calls
 * empty both maps whenever a text style or the table changes.
 */
#include "textstylememo.h"

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"

namespace plat::gi::detail {

namespace {

thread_local TextStyleMemo* tCurrent = nullptr;

}  // namespace

void TextStyleFields::clear()
{
  // The flags must fall together with the strings: applyTo goes by the flags, so one left set
  // would put an empty string on the style.
  hasFileName = hasBigFontFileName = hasTypeface = hasName = false;
  fileName.clear();
  bigFontFileName.clear();
  typeface.clear();
  name.clear();
  textSize = 0.0;
  xScale = 1.0;
  obliquingAngle = 0.0;
  vertical = bold = italic = false;
  charset = pitchAndFamily = 0;
}

void TextStyleFields::applyTo(AcGiTextStyle& style) const
{
  // A string without its flag is skipped and the style keeps what it had, whereas size, width
  // factor, angle and vertical are always overwritten.
  if (hasFileName)
    style.setFileName(fileName.c_str());
  if (hasBigFontFileName)
    style.setBigFontFileName(bigFontFileName.c_str());
  style.setTextSize(textSize);
  style.setXScale(xScale);
  style.setObliquingAngle(obliquingAngle);
  style.setVertical(vertical);
  if (hasTypeface)
    style.setFont(typeface.c_str(), bold, italic, charset, pitchAndFamily);
  if (hasName)
    style.setStyleName(name.c_str());
}

TextStyleMemo::TextStyleMemo(AcDbDatabase* db) : mDb(db)
{
  if (mDb != nullptr)
    mDb->addReactor(this);
}

TextStyleMemo::~TextStyleMemo()
{
  if (mDb != nullptr)
    mDb->removeReactor(this);
}

TextStyleMemo* TextStyleMemo::of(const AcDbDatabase* db)
{
  // While a record or the table is open for modification the caller gets null, as if no memo
  // existed.
  return tCurrent != nullptr && db != nullptr && tCurrent->mDb == db && tCurrent->mKeeping && tCurrent->mChanging == 0
             ? tCurrent
             : nullptr;
}

// A null memo is allowed and hides the outer one until this scope ends. Scopes must end in reverse
// order on the thread that began them.
TextStyleMemo::Drawing::Drawing(TextStyleMemo* memo) : mBefore(tCurrent) { tCurrent = memo; }
TextStyleMemo::Drawing::~Drawing() { tCurrent = mBefore; }

bool TextStyleMemo::idOf(const ACHAR* name, AcDbObjectId& id)
{
  // Matched exactly as spelled: "narrow" and "Narrow" take two entries, which may hold the same
  // id.
  mKey.assign(name);
  const auto found = mIds.find(mKey);
  if (found == mIds.end())
    return false;
  id = found->second;
  return true;
}

void TextStyleMemo::keepId(const ACHAR* name, const AcDbObjectId& id)
{
  if (mKeeping && mChanging == 0)
    mIds[name] = id;
}

// The pointer leads into the map, so it is valid only until the next forget().
const TextStyleFields* TextStyleMemo::fieldsOf(const AcDbObjectId& id) const
{
  const auto found = mFields.find(id);
  return found != mFields.end() ? &found->second : nullptr;
}

void TextStyleMemo::keepFields(const AcDbObjectId& id, const TextStyleFields& fields)
{
  // Checked again here because a style may have been opened for modification since of() gave out
  // the memo.
  if (mKeeping && mChanging == 0)
    mFields[id] = fields;
}

bool TextStyleMemo::isTextStyle(const AcDbObject* object)
{
  return AcDbTextStyleTableRecord::cast(object) != nullptr || AcDbTextStyleTable::cast(object) != nullptr;
}

void TextStyleMemo::forget()
{
  mIds.clear();
  mFields.clear();
}

void TextStyleMemo::objectAppended(const AcDbDatabase*, const AcDbObject* object)
{
  if (isTextStyle(object))
    forget();
}

void TextStyleMemo::objectUnAppended(const AcDbDatabase*, const AcDbObject* object)
{
  if (isTextStyle(object))
    forget();
}

void TextStyleMemo::objectReAppended(const AcDbDatabase*, const AcDbObject* object)
{
  if (isTextStyle(object))
    forget();
}

void TextStyleMemo::objectErased(const AcDbDatabase*, const AcDbObject* object, Adesk::Boolean)
{
  if (isTextStyle(object))
    forget();
}

// Its fields may change at any moment until it is closed (which tells
// objectModified).
void TextStyleMemo::objectOpenedForModify(const AcDbDatabase*, const AcDbObject* object)
{
  if (isTextStyle(object)) {
    forget();
    ++mChanging;
  }
}

void TextStyleMemo::objectModified(const AcDbDatabase*, const AcDbObject* object)
{
  if (isTextStyle(object)) {
    forget();
    // A record already open when the memo was attached reports its close without a counted open;
    // the guard keeps the count from reaching -1, which of() would take for a change in progress.
    if (mChanging > 0)
      --mChanging;
  }
}

void TextStyleMemo::goodbye(const AcDbDatabase*)
{
  forget();
  mKeeping = false;
  // Keeps the destructor from calling removeReactor on a database that is gone.
  mDb = nullptr;
}

}  // namespace plat::gi::detail
