#include "gi/gitextstyle.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "rx/acutmem.h"

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId)
{
  AcDbTextStyleTableRecord* record = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(record, styleId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const ACHAR* text = nullptr;
  if (record->fileName(text) == Acad::eOk) style.setFileName(text);
  if (record->bigFontFileName(text) == Acad::eOk) style.setBigFontFileName(text);
  style.setTextSize(record->textSize());
  style.setXScale(record->xScale());
  style.setObliquingAngle(record->obliquingAngle());
  style.setVertical(record->isVertical());
  ACHAR* typeface = nullptr;
  Adesk::Boolean bold = Adesk::kFalse, italic = Adesk::kFalse;
  int charset = 0, pitchAndFamily = 0;
  if (record->font(typeface, bold, italic, charset, pitchAndFamily) == Acad::eOk && typeface) {
    if (typeface[0]) style.setFont(typeface, bold != 0, italic != 0, charset, pitchAndFamily);
    acutDelBuffer(typeface);
  }
  if (record->getName(text) == Acad::eOk) style.setStyleName(text);
  record->close();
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
  es = table->getAt(styleName, id);
  table->close();
  if (es != Acad::eOk) return es;
  return fromAcDbTextStyle(style, id);
}

namespace {

// The record takes the style's font files, typeface, size, width factor,
// obliquing angle and vertical flag.
Acad::ErrorStatus fillRecord(AcDbTextStyleTableRecord* record, const AcGiTextStyle& style)
{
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
  acutDelBuffer(typeface);
  return es;
}

}  // namespace

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName, AcDbObjectId& styleId)
{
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
    es = acdbOpenObject(record, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    es = fillRecord(record, style);
    record->close();
  } else {
    es = table->upgradeOpen();
    if (es != Acad::eOk) {
      table->close();
      return es;
    }
    auto* record = new AcDbTextStyleTableRecord();
    es = record->setName(styleName);
    if (es == Acad::eOk) es = fillRecord(record, style);
    if (es == Acad::eOk) es = table->add(id, record);
    table->close();
    if (es != Acad::eOk) {
      delete record;
      return es;
    }
    record->close();
  }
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
