#pragma once
// Positional reading of DXF items for the line elements: each call takes
// the next group whatever its code, and keeps its value only when the
// group holds a value of the field's kind.
#include "acadstrc.h"
#include "adesk.h"

class AcDbDxfFiler;
class AcDbObjectId;

namespace krv {
namespace fe {

class DxfItems {
public:
  DxfItems(AcDbDxfFiler& filer, const char* src) : m_filer(filer), m_src(src) {}

  // False when the group could not be read or holds another kind.
  bool readInt32(Adesk::Int32& value);
  bool readInt16(Adesk::Int16& value);
  bool readReal(double& value);
  bool readId(AcDbObjectId& id);

private:
  AcDbDxfFiler& m_filer;
  const char* m_src;
};

}  // namespace fe
}  // namespace krv
