#pragma once
// T_BEDDING: the nine spring and bedding values of a structural edge or
// point. Filed as value 1, value 3, value 2, then values 4 to 9.
#include "tasvine_export.h"

#include "acadstrc.h"

class AcDbDwgFiler;

struct T_BEDDING {
  double value[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
};

// The record in its filed order; a failed field is reported and filing goes
// on, the last field's status is answered.
TASVINE_EXPORT Acad::ErrorStatus krvWriteBedding(AcDbDwgFiler* filer, const T_BEDDING& bedding);
TASVINE_EXPORT Acad::ErrorStatus krvReadBedding(AcDbDwgFiler* filer, T_BEDDING& bedding);

// The same record under the names the modules built on this one link
// against: the writer takes the record by value, the reader fills it.
TASVINE_EXPORT Acad::ErrorStatus dwgOutFieldsBedding(AcDbDwgFiler* filer, T_BEDDING bedding);
TASVINE_EXPORT Acad::ErrorStatus dwgInFieldsBedding(AcDbDwgFiler* filer, T_BEDDING& bedding);
