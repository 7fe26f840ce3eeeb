// Mesh fields: their mesh style, and the linetypes and text styles a purge
// must keep for it.
#include "KRV_CAcMeshField.h"

#include "KRV_CMeshStyle.h"
#include "krvb_drawnlinks.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/dwgfiler.h"

namespace {

constexpr const char* kSrcMeshField = "nbmeshfldbx";

}  // namespace

// Gives null when there is no database, no style id, nothing could be opened, the object is a
// proxy, or it is of another class, so callers must test the result. A field that is not yet in a
// database uses the working drawing.
KRV_CMeshStyle* KRV_CAcMeshField::openMeshStyle(AcDb::OpenMode mode) const
{
  AcDbDatabase* const db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  if (!db) return nullptr;
  // Only reads with a known id take this way. A write needs an object opened for write, and a null
  // id has to be resolved further down first.
  if (mode == AcDb::kForRead && !m_MeshStyleId.isNull() && krv::reinf::DrawnLinks::active()) {
    // Asked for by every mesh of the field while it draws: opened once a
    // draw.
    const AcDbObjectId id = m_MeshStyleId;
    AcDbObject* object = krv::reinf::DrawnLinks::object(id, true, [db, id]() -> AcDbObject* {
      KRV_VUVTransactionManager transaction(db, false);
      AcDbObject* opened = nullptr;
      const Acad::ErrorStatus status = transaction.getObject(opened, id, AcDb::kForRead, true, true);
      return status == Acad::eWasErased || !opened || opened->isAProxy() ? nullptr : opened;
    });
    return KRV_CMeshStyle::cast(object);
  }
  KRV_VUVTransactionManager transaction(db, false);
  // The id found is stored in the field although the method is const, so later calls skip the
  // lookup and reads during a draw can use the shared object above.
  if (m_MeshStyleId.isNull() && getProtExt()) m_MeshStyleId = get_MeshStyleObj(nullptr);
  // Nothing to open: no assertion for a field without a style.
  if (m_MeshStyleId.isNull()) return nullptr;
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus status = transaction.getObject(object, m_MeshStyleId, mode, true, true);
  if (status == Acad::eWasErased || !object || object->isAProxy()) return nullptr;
  return KRV_CMeshStyle::cast(object);
}

const KRV_CMeshStyle* KRV_CAcMeshField::getMS() const { return openMeshStyle(AcDb::kForRead); }

// Opens for write on each call and so bypasses the object kept for the draw; use getMS where
// reading is enough.
KRV_CMeshStyle* KRV_CAcMeshField::getMSNc() { return openMeshStyle(AcDb::kForWrite); }

void KRV_CAcMeshField::setMeshStyle(const KRV_CMeshStyle* style)
{
  // A null style is passed on as the null id.
  setMeshStyle(style ? style->objectId() : AcDbObjectId::kNull);
}

// Writing an id as a hard pointer marks its record as referenced, which keeps a purge from
// removing it. The linetypes go out first, then the text styles, with no counts between them, so
// this output serves to collect references and not to be read back. A field without a style writes
// nothing.
void KRV_CAcMeshField::dwgOutFieldsPurge(AcDbDwgFiler* filer) const
{
  const KRV_CMeshStyle* const style = getMS();
  if (!style) return;
  AcDbObjectIdArray linetypes(0, 8), textStyles(0, 8);
  style->getAllLinetypes(linetypes);
  style->getAllTextstyles(textStyles);
  for (int i = 0; i < linetypes.length(); ++i)
    krv::base::statusCheck(filer->writeHardPointerId(linetypes[i]), kSrcMeshField, 871);
  for (int i = 0; i < textStyles.length(); ++i)
    krv::base::statusCheck(filer->writeHardPointerId(textStyles[i]), kSrcMeshField, 874);
}
