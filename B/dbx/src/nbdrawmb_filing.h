#pragma once
// Filing helpers of the label-block and drawing-mesh dimension records:
// the status check with their source name, and their DXF items taken one
// by one in the order written, whatever their group codes. An item that
// cannot be read leaves the value the caller has.
#include "krvb_filing.h"

#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "ge/gevec3d.h"

namespace krv {
namespace reinf {

constexpr const char* kSrcLabelRecords = "B/dbx/src/nbdrawmb";

class LabelDxfItems {
public:
  explicit LabelDxfItems(AcDbDxfFiler* filer) : m_filer(filer) {}

  bool next(int line)
  {
    m_rb = resbuf{};
    const Acad::ErrorStatus status = m_filer->readResBuf(&m_rb);
    krv::base::statusCheck(status, kSrcLabelRecords, line);
    return status == Acad::eOk;
  }
  // The low 16 bits of an integer.
  template <class Int>
  void int16(Int& value, int line)
  {
    if (next(line)) value = static_cast<Adesk::Int16>(groupInt(m_rb));
  }
  void real(double& value, int line)
  {
    if (next(line)) value = groupReal(m_rb);
  }
  // An item that holds no point gives the zero vector.
  void vector(AcGeVector3d& value, int line)
  {
    if (!next(line)) return;
    if (plat::resbufValueKind(m_rb.restype) == plat::ResbufValueKind::Point)
      value.set(m_rb.resval.rpoint[0], m_rb.resval.rpoint[1], m_rb.resval.rpoint[2]);
    else
      value.set(0.0, 0.0, 0.0);
  }

private:
  AcDbDxfFiler* m_filer;
  resbuf m_rb{};
};

}  // namespace reinf
}  // namespace krv

#define KRV_LABEL_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcLabelRecords, __LINE__)
