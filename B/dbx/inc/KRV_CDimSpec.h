#pragma once
// Where the dimension of one bar end stands in a bending-shape view: whether
// it is shown, how far the user has dragged it from the place the bar-end
// drawing computes (in the local frame of the dimensioned end: x along the
// leg or bar, y along its normal) and how it is rotated. The pair for the
// two ends of a bar is KRV_CDimSpecStartEnd; the view files it in its record.
#include "tekoralb_export.h"

#include "ge/gevec2d.h"

namespace krv {
namespace serialization {
struct IInArchive;
struct IOutArchive;
}  // namespace serialization
}  // namespace krv

class TEKORALB_EXPORT KRV_CDimSpec {
public:
  KRV_CDimSpec() = default;
  KRV_CDimSpec(const KRV_CDimSpec& other) = default;
  KRV_CDimSpec& operator=(const KRV_CDimSpec& other) = default;
  ~KRV_CDimSpec() = default;

  bool show() const { return m_show; }
  void show(bool value) { m_show = value; }
  AcGeVector2d offset() const { return m_offset; }
  // Adds v to the offset; v is given in the end's local frame.
  void move(const AcGeVector2d& v);
  // Back to the computed place; show flag and rotation stay.
  void resetOffset();
  double rotationAngle() const { return m_rotationAngle; }
  void rotationAngle(double angle) { m_rotationAngle = angle; }

  void writeData(krv::serialization::IOutArchive& archive) const;
  // `version` is the record version of the owning view; records before 1200
  // hold no rotation angle, which then keeps its present value.
  void readData(krv::serialization::IInArchive& archive, int version);

private:
  bool m_show = true;
  AcGeVector2d m_offset{0.0, 0.0};
  double m_rotationAngle = 0.0;
};

// The dimension placements of a bar's start and end.
class TEKORALB_EXPORT KRV_CDimSpecStartEnd {
public:
  KRV_CDimSpecStartEnd() = default;
  KRV_CDimSpecStartEnd(const KRV_CDimSpecStartEnd& other) = default;
  KRV_CDimSpecStartEnd& operator=(const KRV_CDimSpecStartEnd& other) = default;
  ~KRV_CDimSpecStartEnd() = default;

  const KRV_CDimSpec& dimSpecStart() const { return m_start; }
  KRV_CDimSpec& dimSpecStart() { return m_start; }
  const KRV_CDimSpec& dimSpecEnd() const { return m_end; }
  KRV_CDimSpec& dimSpecEnd() { return m_end; }

  bool showStart() const { return m_start.show(); }
  void showStart(bool value) { m_start.show(value); }
  bool showEnd() const { return m_end.show(); }
  void showEnd(bool value) { m_end.show(value); }

  // The start's placement, then the end's.
  void writeData(krv::serialization::IOutArchive& archive) const;
  void readData(krv::serialization::IInArchive& archive, int version);

private:
  KRV_CDimSpec m_start;
  KRV_CDimSpec m_end;
};
