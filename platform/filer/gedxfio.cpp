#include "filer/gedxfio.h"

#include "filer/dxffiler.h"
#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"

namespace {

constexpr AcDb::DxfCode kPointCode = AcDb::kDxfXCoord;       // 10
constexpr AcDb::DxfCode kVectorCode = AcDb::DxfCode(11);
constexpr AcDb::DxfCode kEntryCode = AcDb::kDxfReal;         // 40

// The next group, which must have the code given.
Acad::ErrorStatus readGroup(AcDbDxfFiler* filer, int code, resbuf& rb)
{
  const Acad::ErrorStatus es = filer->readResBuf(&rb);
  if (es != Acad::eOk) return es;
  if (rb.restype != code) {
    filer->pushBackItem();
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
  }
  return Acad::eOk;
}

template <class M>
Acad::ErrorStatus writeEntries(AcDbDxfFiler* filer, const M& m, unsigned n)
{
  for (unsigned r = 0; r < n; ++r)
    for (unsigned c = 0; c < n; ++c) {
      const Acad::ErrorStatus es = filer->writeDouble(kEntryCode, m(r, c));
      if (es != Acad::eOk) return es;
    }
  return Acad::eOk;
}

template <class M>
Acad::ErrorStatus readEntries(AcDbDxfFiler* filer, M& m, unsigned n)
{
  M read;
  for (unsigned r = 0; r < n; ++r)
    for (unsigned c = 0; c < n; ++c) {
      resbuf rb;
      const Acad::ErrorStatus es = readGroup(filer, kEntryCode, rb);
      if (es != Acad::eOk) return es;
      read(r, c) = rb.resval.rreal;
    }
  m = read;
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePoint2d& value)
{
  return filer ? filer->writePoint2d(kPointCode, value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePoint3d& value)
{
  return filer ? filer->writePoint3d(kPointCode, value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeVector2d& value)
{
  return filer ? filer->writeVector2d(kVectorCode, value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeVector3d& value)
{
  return filer ? filer->writeVector3d(kVectorCode, value) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeMatrix2d& value)
{
  return filer ? writeEntries(filer, value, 3) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeMatrix3d& value)
{
  return filer ? writeEntries(filer, value, 4) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePoint2d& value)
{
  if (!filer) return Acad::eInvalidInput;
  resbuf rb;
  const Acad::ErrorStatus es = readGroup(filer, kPointCode, rb);
  if (es == Acad::eOk) value.set(rb.resval.rpoint[0], rb.resval.rpoint[1]);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePoint3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  resbuf rb;
  const Acad::ErrorStatus es = readGroup(filer, kPointCode, rb);
  if (es == Acad::eOk) value.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeVector2d& value)
{
  if (!filer) return Acad::eInvalidInput;
  resbuf rb;
  const Acad::ErrorStatus es = readGroup(filer, kVectorCode, rb);
  if (es == Acad::eOk) value.set(rb.resval.rpoint[0], rb.resval.rpoint[1]);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeVector3d& value)
{
  if (!filer) return Acad::eInvalidInput;
  resbuf rb;
  const Acad::ErrorStatus es = readGroup(filer, kVectorCode, rb);
  if (es == Acad::eOk) value.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeMatrix2d& value)
{
  return filer ? readEntries(filer, value, 3) : Acad::eInvalidInput;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeMatrix3d& value)
{
  return filer ? readEntries(filer, value, 4) : Acad::eInvalidInput;
}

namespace {

// Two points, both read before the value changes.
Acad::ErrorStatus readTwoPoints(AcDbDxfFiler* filer, AcGePoint2d& a, AcGePoint2d& b)
{
  if (!filer) return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcGeDxfIO::inFields(filer, a);
  if (es == Acad::eOk) es = AcGeDxfIO::inFields(filer, b);
  return es;
}

Acad::ErrorStatus writeTwoPoints(AcDbDxfFiler* filer, const AcGePoint2d& a, const AcGePoint2d& b)
{
  if (!filer) return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcGeDxfIO::outFields(filer, a);
  if (es == Acad::eOk) es = AcGeDxfIO::outFields(filer, b);
  return es;
}

}  // namespace

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeLine2d& value)
{
  return writeTwoPoints(filer, value.pointOnLine(), value.evalPoint(1.0));
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeLineSeg2d& value)
{
  return writeTwoPoints(filer, value.startPoint(), value.endPoint());
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeLine2d& value)
{
  AcGePoint2d a, b;
  const Acad::ErrorStatus es = readTwoPoints(filer, a, b);
  if (es == Acad::eOk) value.set(a, b);
  return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeLineSeg2d& value)
{
  AcGePoint2d a, b;
  const Acad::ErrorStatus es = readTwoPoints(filer, a, b);
  if (es == Acad::eOk) value.set(a, b);
  return es;
}
