// What a mesh row takes from its mesh field.
#include "KRV_CMeshRow.h"

#include "KRV_CAcMeshField.h"

#include "krv_basecheck.h"

#include <stdexcept>

namespace {

// Passes the row's questions about mesh, style, view and laps on to the field it belongs to. All
// of them go through field(), so a row without a field ends in an exception and callers need no
// null test.
constexpr const char* kSrcMeshRow = "nbmeshrwdbx";

}  // namespace

const KRV_CAcMeshField& KRV_CMeshRow::field() const
{
  if (!m_pAcMeshField) {
    ::krv::base::raiseAssert("m_pAcMeshField", kSrcMeshRow, __LINE__);
    // Thrown as well, so that the null pointer is not followed should raiseAssert return.
    throw std::logic_error("mesh row without a mesh field");
  }
  return *m_pAcMeshField;
}

AcDbObjectId KRV_CMeshRow::objectId() const { return field().objectId(); }

const KRV_CMesh& KRV_CMeshRow::getMesh() const { return field().getMesh(); }

const KRV_CMeshStyle* KRV_CMeshRow::getMS() const { return field().getMS(); }

KRV_CMeshStyle* KRV_CMeshRow::getMSNc()
{
  // Called for its null test alone, since its const reference cannot give the writable style.
  field();
  return m_pAcMeshField->getMSNc();
}

int KRV_CMeshRow::getMeshView() const { return field().getMeshView(); }

int KRV_CMeshRow::getSideView() const { return field().getSideView(); }

double KRV_CMeshRow::getMinLapLength(int i) const
{
  if (i != 0 && i != 1) throw std::out_of_range("mesh row: a lap length is asked for direction 0 or 1");
  return field().getMinLapLength(i);
}

double KRV_CMeshRow::getNmCorrect() const { return field().getNmCorrect(); }

const KRV_CExtractAdds* KRV_CMeshRow::getExtractAdds() const { return field().getExtractAdds(); }

bool KRV_CMeshRow::isAStirrup() const { return field().isAStirrup(); }

KRV_CNBEnums::KindOfBlock KRV_CMeshRow::kindOfBlock() const
{
  field();
  return m_pAcMeshField->kindOfBlock(0);
}
