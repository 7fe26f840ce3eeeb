#pragma once
// The text of a transformation as the diagrams and the link actions' tables
// show it.
#include "krvexport.h"

#include <ostream>

class AcGeMatrix3d;

// "AcGeMatrix3d:" and a line break, then each row: its four entries, each
// after two blanks in the stream's current format, and a line break.
KRV_EXPORT std::ostream& operator<<(std::ostream& out, const AcGeMatrix3d& m);
