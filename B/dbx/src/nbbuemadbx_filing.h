#pragma once
// Filing helpers of the extract records: the status check with the
// records' source name, and the DXF items taken one by one in the order
// written, each as the type its place calls for. An item that cannot be
// read leaves the value the caller preset.
#include "krvb_filing.h"

#include "db/dbentname.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "ge/gevec3d.h"

namespace krv {
namespace reinf {

constexpr const char* kSrcExtract = "B/dbx/src/nbbuemadbx";

// The end marker of the extract records.
constexpr Adesk::Int32 kExtractEndMarker = 12345663;

class ExtractDxfItems {
public:
  explicit ExtractDxfItems(AcDbDxfFiler* filer) : m_filer(filer) {}

  // The next item; false when none could be read.
  bool next(int line)
  {
    m_rb = resbuf{};
    const Acad::ErrorStatus status = m_filer->readResBuf(&m_rb);
    krv::base::statusCheck(status, kSrcExtract, line);
    return status == Acad::eOk;
  }
  // A 16-bit integer, sign-extended.
  void int16(Adesk::Int32& value, int line)
  {
    if (next(line)) value = static_cast<Adesk::Int16>(groupInt(m_rb));
  }
  void real(double& value, int line)
  {
    if (next(line)) value = groupReal(m_rb);
  }
  // A point; an item of another kind gives the zero vector.
  void vector(AcGeVector3d& value, int line)
  {
    if (!next(line)) return;
    if (plat::resbufValueKind(m_rb.restype) == plat::ResbufValueKind::Point)
      value.set(m_rb.resval.rpoint[0], m_rb.resval.rpoint[1], m_rb.resval.rpoint[2]);
    else
      value.set(0.0, 0.0, 0.0);
  }
  // An entity name; an item of another kind gives the null id.
  void id(AcDbObjectId& value, int line)
  {
    if (!next(line)) return;
    value = AcDbObjectId::kNull;
    if (plat::resbufValueKind(m_rb.restype) == plat::ResbufValueKind::Name)
      krv::base::statusCheck(acdbGetObjectId(value, m_rb.resval.rlname), kSrcExtract, line);
  }
  // An item read and not used.
  void skip(int line) { next(line); }

private:
  AcDbDxfFiler* m_filer;
  resbuf m_rb{};
};

}  // namespace reinf
}  // namespace krv

#define KRV_EX_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcExtract, __LINE__)
