// The text of a transformation.
#include "krv_assoc_matrix_text.h"

#include "ge/gemat3d.h"

std::ostream& operator<<(std::ostream& out, const AcGeMatrix3d& m)
{
  out << "AcGeMatrix3d:" << "\n";
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned col = 0; col < 4; ++col) out << "  " << m.entry[row][col];
    out << "\n";
  }
  return out;
}
