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
