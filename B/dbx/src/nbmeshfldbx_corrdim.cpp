// The late conversion of the dimension offsets of mesh fields read from
// old records of the bar-extract view.
#include "KRV_CAcMeshField.h"

#include "krvb_stirrup.h"

#include <list>

void KRV_CAcMeshField::meshCorrDim()
{
  // The queue is taken over first: it is empty afterwards whatever a
  // single field does.
  std::list<KRV_CAcMeshField*> fields;
  fields.swap(ms_MeshCorrDim.get());
  for (KRV_CAcMeshField* field : fields) {
    // An erased field (one converted into a barmark while it was read)
    // cannot be opened to record the change; nobody sees it again.
    if (!field || field->isErased() || !field->m_pExtractAdds) continue;
    KRV_CExtractAdds& extract = *field->m_pExtractAdds;
    krvCorrOldDim(field, field->m_nmCorrection, extract.getShape(), extract.getVecDimValuesNc());
  }
}
