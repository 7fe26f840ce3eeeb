#pragma once
// The texts of the point-reference enumerations and the string filing of
// the point-reference records.
#include "acadstrc.h"
#include "win/cstring.h"

class AcDbDwgFiler;

namespace krv {
namespace yqx {

// The value's text, empty for a value outside the table.
CString variableTypeText(int value);
CString relationText(int value);
CString pointModusText(int value);
CString inclinationText(int value);
// The value of a text, `current` for a text outside the table.
int variableTypeFromText(const CString& text, int current);
int relationFromText(const CString& text, int current);
int pointModusFromText(const CString& text, int current);
int inclinationFromText(const CString& text, int current);

// A wide string, each call under the non-stopping check.
void writeText(AcDbDwgFiler* filer, const CString& text);
CString readText(AcDbDwgFiler* filer);

// A record that a failed soft pointer, version or flag ends: the critical
// error once, then status 2.
Acad::ErrorStatus endSubRecord(bool& reported);

}  // namespace yqx
}  // namespace krv
