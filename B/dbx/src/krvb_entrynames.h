#pragma once
// The names of a style record's line and text entries while its binary
// record is read: resolved in the style's drawing, a name the drawing lacks
// replaced by the owner's replacement and reported once for a run of equal
// names. The entries a record does not hold keep the names they have, and
// a DXF record's names are taken as they stand.
#include "KRV_CStyleSub.h"

#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "win/cstring.h"

namespace krv {
namespace reinf {

class EntryNameRun {
public:
  // `source` names the owner's file in the status checks.
  EntryNameRun(AcDbDatabase* db, const char* source) : m_db(db), m_source(source) {}
  ~EntryNameRun() { endLines(); }
  EntryNameRun(const EntryNameRun&) = delete;
  EntryNameRun& operator=(const EntryNameRun&) = delete;

  // The drawing's linetype table stays open for read while the line
  // entries are read (none when it cannot be opened).
  void beginLines(const CString& replacement)
  {
    m_lineReplacement = replacement;
    if (!m_db || m_db->getLinetypeTable(m_linetypes, AcDb::kForRead) != Acad::eOk) m_linetypes = nullptr;
  }
  void endLines()
  {
    if (m_linetypes) ::krv::base::statusCheck(m_linetypes->close(), m_source, __LINE__);
    m_linetypes = nullptr;
  }
  void beginTexts(const CString& replacement) { m_textReplacement = replacement; }

  Acad::ErrorStatus readLine(KRV_CStyleLine& entry, AcDbDwgFiler* filer, long version)
  {
    return entry.dwgInFields(filer, version, m_linetypes, m_lineReplacement, m_lastLine, m_lineRepeats);
  }
  Acad::ErrorStatus readText(KRV_CStyleText& entry, AcDbDwgFiler* filer, long version)
  {
    return entry.dwgInFields(filer, version, textStyles(), m_textReplacement, m_lastText, m_textRepeats);
  }

protected:
  AcDbDatabase* drawing() const { return m_db; }
  AcDbLinetypeTable* linetypes() const { return m_linetypes; }

private:
  // Each text entry closes the table it is handed once it has looked its
  // name up.
  AcDbTextStyleTable* textStyles() const
  {
    AcDbTextStyleTable* table = nullptr;
    if (!m_db || m_db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) table = nullptr;
    return table;
  }

  AcDbDatabase* m_db;
  const char* m_source;
  AcDbLinetypeTable* m_linetypes = nullptr;
  CString m_lineReplacement;
  CString m_textReplacement;
  CString m_lastLine;
  CString m_lastText;
  int m_lineRepeats = 0;
  int m_textRepeats = 0;
};

}  // namespace reinf
}  // namespace krv
