#include "filer/gedwgio.h"

#include "filer/dwgfiler.h"
#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"

namespace {

template <class M>
Acad::ErrorStatus writeEntries(AcDbDwgFiler* filer, const M& m, unsigned n)
{
  for (unsigned r = 0; r < n; ++r)
    for (unsigned c = 0; c < n; ++c) {
      const Acad::ErrorStatus es = filer->writeDouble(m(r, c));
      if (es != Acad::eOk) return es;
    }
  return Acad::eOk;
}

template <class M>
Acad::ErrorStatus readEntries(AcDbDwgFiler* filer, M& m, unsigned n)
{
  M read;
  for (unsigned r = 0; r < n; ++r)
    for (unsigned c = 0; c < n; ++c) {
      const Acad::ErrorStatus es = filer->readDouble(&read(r, c));
      if (es != Acad::eOk) return es;
    }
  m = read;
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePoint2d& value)
{
  return filer ? filer->writePoint2d(value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePoint3d& value)
{
  return filer ? filer->writePoint3d(value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeVector2d& value)
{
  return filer ? filer->writeVector2d(value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeVector3d& value)
{
  return filer ? filer->writeVector3d(value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeMatrix2d& value)
{
  return filer ? writeEntries(filer, value, 3) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeMatrix3d& value)
{
  return filer ? writeEntries(filer, value, 4) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePoint2d& value)
{
  return filer ? filer->readPoint2d(&value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePoint3d& value)
{
  return filer ? filer->readPoint3d(&value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeVector2d& value)
{
  return filer ? filer->readVector2d(&value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeVector3d& value)
{
  return filer ? filer->readVector3d(&value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeMatrix2d& value)
{
  return filer ? readEntries(filer, value, 3) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeMatrix3d& value)
{
  return filer ? readEntries(filer, value, 4) : Acad::eInvalidInput;
}

namespace {

// Two points, both read before the value changes.
Acad::ErrorStatus readTwoPoints(AcDbDwgFiler* filer, AcGePoint2d& a, AcGePoint2d& b)
{
  if (!filer) return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, a);
  if (es == Acad::eOk) es = AcGeDwgIO::inFields(filer, b);
  return es;
}

Acad::ErrorStatus writeTwoPoints(AcDbDwgFiler* filer, const AcGePoint2d& a, const AcGePoint2d& b)
{
  if (!filer) return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcGeDwgIO::outFields(filer, a);
  if (es == Acad::eOk) es = AcGeDwgIO::outFields(filer, b);
  return es;
}

}  // namespace

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeLine2d& value)
{
  return writeTwoPoints(filer, value.pointOnLine(), value.evalPoint(1.0));
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeLineSeg2d& value)
{
  return writeTwoPoints(filer, value.startPoint(), value.endPoint());
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeLine2d& value)
{
  AcGePoint2d a, b;
  const Acad::ErrorStatus es = readTwoPoints(filer, a, b);
  if (es == Acad::eOk) value.set(a, b);
  return es;
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeLineSeg2d& value)
{
  AcGePoint2d a, b;
  const Acad::ErrorStatus es = readTwoPoints(filer, a, b);
  if (es == Acad::eOk) value.set(a, b);
  return es;
}
