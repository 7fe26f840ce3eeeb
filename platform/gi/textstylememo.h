#pragma once
// What a recorder keeps of the drawing's text styles while it draws a
// picture or the graphics of one save (fromAcDbTextStyle): a style's record
// id by the name asked for, and what was read of each record. Drawables ask
// for the same few styles for every label they draw.
//
// Kept while nothing about a text style changes: a text style record or
// their table opened for modification, added or erased forgets all that
// was kept, and nothing is kept until it is closed again (a cancelled one
// is not told: then nothing more is kept). The record and the table are
// still opened for each question, so that one open for write or erased
// answers as before. Undo is not followed: nothing may be undone while the
// memo's recorder draws.
#include "db/dbreactor.h"
#include "gi/gitextstyle.h"

#include <map>
#include <string>
#include <unordered_map>

namespace plat::gi::detail {

// The fields fromAcDbTextStyle takes from a text style record.
struct TextStyleFields {
  bool hasFileName = false;
  std::wstring fileName;
  bool hasBigFontFileName = false;
  std::wstring bigFontFileName;
  double textSize = 0.0;
  double xScale = 1.0;
  double obliquingAngle = 0.0;
  bool vertical = false;
  bool hasTypeface = false;  // a non-empty typeface
  std::wstring typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
  bool hasName = false;
  std::wstring name;

  // As read from no record, the strings' room kept.
  void clear();
  // Sets them on the style, as read from the record.
  void applyTo(AcGiTextStyle& style) const;
};

class TextStyleMemo : public AcDbDatabaseReactor {
public:
  explicit TextStyleMemo(AcDbDatabase* db);
  ~TextStyleMemo() override;
  TextStyleMemo(const TextStyleMemo&) = delete;
  TextStyleMemo& operator=(const TextStyleMemo&) = delete;

  // The memo of the recorder drawing now on this thread; null when none
  // draws or its drawing is not `db`.
  static TextStyleMemo* of(const AcDbDatabase* db);

  // Makes the memo the current one while it lives (drawables draw
  // drawables: the one before comes back after).
  class Drawing {
  public:
    explicit Drawing(TextStyleMemo* memo);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

  private:
    TextStyleMemo* mBefore;
  };

  // The record id kept for the name; false when none is kept.
  bool idOf(const ACHAR* name, AcDbObjectId& id);
  void keepId(const ACHAR* name, const AcDbObjectId& id);
  // What was read of the record; null when nothing is kept.
  const TextStyleFields* fieldsOf(const AcDbObjectId& id) const;
  void keepFields(const AcDbObjectId& id, const TextStyleFields& fields);

  void objectAppended(const AcDbDatabase* db, const AcDbObject* object) override;
  void objectUnAppended(const AcDbDatabase* db, const AcDbObject* object) override;
  void objectReAppended(const AcDbDatabase* db, const AcDbObject* object) override;
  void objectOpenedForModify(const AcDbDatabase* db, const AcDbObject* object) override;
  void objectModified(const AcDbDatabase* db, const AcDbObject* object) override;
  void objectErased(const AcDbDatabase* db, const AcDbObject* object, Adesk::Boolean erased) override;
  void goodbye(const AcDbDatabase* db) override;

private:
  static bool isTextStyle(const AcDbObject* object);
  void forget();

  AcDbDatabase* mDb;
  int mChanging = 0;      // text style records and tables opened for modification, not yet closed
  bool mKeeping = true;  // false once the drawing is gone
  std::wstring mKey;  // the name asked last (its room kept)
  std::unordered_map<std::wstring, AcDbObjectId> mIds;
  std::map<AcDbObjectId, TextStyleFields> mFields;
};

}  // namespace plat::gi::detail
