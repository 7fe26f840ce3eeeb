/*
 * Copies text styles between AcGiTextStyle and the text style records of a database. Reading goes
 * from a name to an id to a record, then through TextStyleFields into the style; when the database
 * has a TextStyleMemo, ids and fields found once are taken from it later. Writing finds the record
 * by name, or adds a new one, and fills it from the style. The calls that take a name work on the
 * host's working database, and each opened table or record is closed before the call returns.
 */
#include "gi/gitextstyle.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "rx/acutmem.h"
#include "textstylememo.h"

namespace {

using plat::gi::detail::TextStyleFields;
using plat::gi::detail::TextStyleMemo;

// What fromAcDbTextStyle takes of the open record, into `fields` (their
// strings' room used again).
void readFields(const AcDbTextStyleTableRecord& record, TextStyleFields& fields)
{
  // The caller may pass fields used for an earlier record; without this a name or typeface that
  // the new record lacks would be carried over.
  fields.clear();
  const ACHAR* text = nullptr;
  if (record.fileName(text) == Acad::eOk) {
    fields.hasFileName = true;
    fields.fileName = text;
  }
  if (record.bigFontFileName(text) == Acad::eOk) {
    fields.hasBigFontFileName = true;
    fields.bigFontFileName = text;
  }
  fields.textSize = record.textSize();
  fields.xScale = record.xScale();
  fields.obliquingAngle = record.obliquingAngle();
  fields.vertical = record.isVertical();
  ACHAR* typeface = nullptr;
  Adesk::Boolean bold = Adesk::kFalse, italic = Adesk::kFalse;
  // font() allocates the typeface, which is therefore freed below even when it is empty. The
  // character set and pitch go straight into the fields, with or without a typeface.
  if (record.font(typeface, bold, italic, fields.charset, fields.pitchAndFamily) == Acad::eOk && typeface) {
    // An empty typeface means that the record names none, so bold and italic are not taken either.
    if (typeface[0]) {
      fields.hasTypeface = true;
      fields.typeface = typeface;
      fields.bold = bold != 0;
      fields.italic = italic != 0;
    }
    acutDelBuffer(typeface);
  }
  if (record.getName(text) == Acad::eOk) {
    fields.hasName = true;
    fields.name = text;
  }
}

}  // namespace

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId)
{
  AcDbTextStyleTableRecord* record = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(record, styleId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  // A recorder drawing keeps what it read of the record.
  if (TextStyleMemo* memo = TextStyleMemo::of(record->database())) {
    const TextStyleFields* kept = memo->fieldsOf(styleId);
    // First use of this style: read the record and let the memo keep the fields.
    if (kept == nullptr) {
      TextStyleFields fields;
      readFields(*record, fields);
      memo->keepFields(styleId, fields);
      // The local fields end with this block, so the pointer has to come from the memo. If the
      // memo still has none, the plain path below is taken with the record still open.
      kept = memo->fieldsOf(styleId);
    }
    if (kept != nullptr) {
      record->close();
      kept->applyTo(style);
      return Acad::eOk;
    }
  }
  // One object for each thread, so that repeated calls reuse the room of its strings without a
  // lock.
  thread_local TextStyleFields fields;
  readFields(*record, fields);
  record->close();
  fields.applyTo(style);
  return Acad::eOk;
}

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || !styleName) return Acad::eInvalidInput;
  AcDbTextStyleTable* table = nullptr;
  Acad::ErrorStatus es = db->getTextStyleTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId id;
  TextStyleMemo* memo = TextStyleMemo::of(db);
  // The table is searched only if the memo doesn't know the name, and only a name that was found
  // is kept.
  if (memo == nullptr || !memo->idOf(styleName, id)) {
    es = table->getAt(styleName, id);
    if (es == Acad::eOk && memo != nullptr)
      memo->keepId(styleName, id);
  }
  // Closed before the status is looked at, so that a name that wasn't found doesn't leave the
  // table open.
  table->close();
  if (es != Acad::eOk) return es;
  return fromAcDbTextStyle(style, id);
}

namespace {

// The record takes the style's font files, typeface, size, width factor,
// obliquing angle and vertical flag.
Acad::ErrorStatus fillRecord(AcDbTextStyleTableRecord* record, const AcGiTextStyle& style)
{
  // Each step runs only if the one before succeeded, so the first error is the one returned.
  Acad::ErrorStatus es = record->setFileName(style.fileName());
  if (es == Acad::eOk) es = record->setBigFontFileName(style.bigFontFileName());
  if (es == Acad::eOk) es = record->setTextSize(style.textSize());
  if (es == Acad::eOk) es = record->setXScale(style.xScale());
  if (es == Acad::eOk) es = record->setObliquingAngle(style.obliquingAngle());
  if (es != Acad::eOk) return es;
  record->setIsVertical(style.isVertical());
  ACHAR* typeface = nullptr;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  es = style.font(typeface, bold, italic, charset, pitchAndFamily);
  if (es == Acad::eOk)
    es = record->setFont(typeface, bold, italic, charset, pitchAndFamily);
  // Reached whether or not setFont succeeded: the buffer from font() belongs to this function.
  acutDelBuffer(typeface);
  return es;
}

}  // namespace

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName, AcDbObjectId& styleId)
{
  // Set first, so that each failing return leaves a null id.
  styleId = AcDbObjectId::kNull;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return Acad::eNoDatabase;
  if (!styleName || !*styleName) return Acad::eInvalidInput;
  AcDbTextStyleTable* table = nullptr;
  Acad::ErrorStatus es = db->getTextStyleTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId id;
  if (table->getAt(styleName, id) == Acad::eOk) {
    table->close();
    AcDbTextStyleTableRecord* record = nullptr;
    // A record of that name is overwritten in place and keeps its id, so whatever refers to it
    // sees the new values.
    es = acdbOpenObject(record, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    es = fillRecord(record, style);
    record->close();
  } else {
    // The table was opened for read, which is enough for the search; write access is asked for
    // only when a record has to be added.
    es = table->upgradeOpen();
    if (es != Acad::eOk) {
      table->close();
      return es;
    }
    auto* record = new AcDbTextStyleTableRecord();
    es = record->setName(styleName);
    if (es == Acad::eOk) es = fillRecord(record, style);
    // Until add succeeds the record belongs to this function and is deleted on failure. After that
    // it belongs to the database and must be closed, not deleted.
    if (es == Acad::eOk) es = table->add(id, record);
    table->close();
    if (es != Acad::eOk) {
      delete record;
      return es;
    }
    record->close();
  }
  // The id is reported only if the record was filled: a failed fillRecord on an existing record
  // leaves styleId null.
  if (es == Acad::eOk) styleId = id;
  return es;
}

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName)
{
  AcDbObjectId id;
  return toAcDbTextStyle(style, styleName, id);
}

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, AcDbObjectId& styleId)
{
  return toAcDbTextStyle(style, style.styleName(), styleId);
}

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style)
{
  AcDbObjectId id;
  return toAcDbTextStyle(style, style.styleName(), id);
}
