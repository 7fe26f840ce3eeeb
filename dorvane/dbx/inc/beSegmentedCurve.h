#pragma once
// krv::be::KRV_BESegmentedCurve: the segmented curve of the structural
// elements, base of the structural line and the structural area. It files a
// record of its own behind the segmented curve's and draws its chain.
#include "geomSegmentedCurve.h"
#include "krvidorvane_export.h"
#include "krvrxuti_dbx.h"

#include "rx/rxboiler.h"

namespace krv {
namespace be {

class BEPlugin_ConstraintLink;
class BEPlugin_ElasticLink;

class KRVIDORVANE_EXPORT KRV_BESegmentedCurve : public krv::geom::KRV_SegmentedCurve {
public:
  ACRX_DECLARE_MEMBERS(KRV_BESegmentedCurve);

  static constexpr Adesk::Int32 kVersion = 1;
  static constexpr Adesk::Int32 kMagic = 0x127f3811;

  KRV_BESegmentedCurve();
  ~KRV_BESegmentedCurve() override;

  // The segmented curve's record, then version, reserved byte and end
  // marker. A newer record is refused with eMakeMeProxy before any notice.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
  // The links draw a link line too short for their symbols as a plain chain.
  friend class BEPlugin_ConstraintLink;
  friend class BEPlugin_ElasticLink;

  // Filed in every record; nothing gives it a meaning.
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reservedByte};
};

}  // namespace be
}  // namespace krv
