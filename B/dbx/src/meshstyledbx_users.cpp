// Who shows a mesh style: the placed meshes and bending-shape views of the
// working drawing's meshes and barmarks; and detaching the mesh fields from
// a style that goes.
#include "KRV_CMeshStyle.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBarMark.h"
#include "KRV_CMeshBarBase.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CPM.h"
#include "KRV_CRcBMView.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include "db/dbid.h"

int KRV_CMeshStyle::isUsed(std::set<const AcDbEntity*>* users) const
{
  if (!database()) return false;
  KRV_VUVTransactionManager trans(database());
  for (const auto& position : krv_getPM()->positions()) {
    for (const KRV_CMeshBarBase* object : position.second) {
      if (const auto* placed = dynamic_cast<const KRV_CMeshPlaced*>(object)) {
        if (placed->getMS() != this) continue;
        if (!users) return true;
        if (const KRV_CAcMeshField* field = placed->getMeshField()) users->insert(field);
      } else if (const auto* barMark = dynamic_cast<const KRV_CBarMark*>(object)) {
        for (int i = 0; i < barMark->getNrOfViews(); ++i) {
          const KRV_CRcBMView* view = barMark->getViewNr(i);
          if (!view || view->getMeshStyle() != this) continue;
          if (!users) return true;
          users->insert(view);
        }
      }
    }
  }
  return users && !users->empty();
}

// A style its drawing has let go of (the drawing closes, its creation is
// undone) keeps its users: they go with the drawing or never saw it.
void KRV_CMeshStyle::detachUsers() const
{
  if (!database() || !objectId().isValid()) return;
  std::set<const AcDbEntity*> users;
  if (!isUsed(&users)) return;
  for (const AcDbEntity* user : users) {
    const auto* field = dynamic_cast<const KRV_CAcMeshField*>(user);
    if (!field) continue;
    if (field->objectId().isNull()) {
      // Outside a drawing the field is its holder's to change.
      const_cast<KRV_CAcMeshField*>(field)->setMeshStyle(static_cast<const KRV_CMeshStyle*>(nullptr));
      continue;
    }
    KRV_VUVTransactionManager trans(field->database());
    if (auto* writable = krvGetObject<KRV_CAcMeshField>(trans, field->objectId(), AcDb::kForWrite))
      writable->setMeshStyle(static_cast<const KRV_CMeshStyle*>(nullptr));
  }
}
