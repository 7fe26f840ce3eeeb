#pragma once
// The sink that turns a symbol into database entities: polylines become
// planar regions and shell faces 3D faces, appended to a block table record
// with the database's default properties. The ids of the new entities are
// kept in creation order.
#include "KrvBaseDraw.h"
#include "marvexon_export.h"

#include "db/dbid.h"
#include "ge/gevec3d.h"

#include <deque>

class MARVEXON_EXPORT CKrvZeichneBlkRec : public CKrvBaseDraw {
public:
  explicit CKrvZeichneBlkRec(const AcDbObjectId& blockTableRecordId);
  CKrvZeichneBlkRec(const CKrvZeichneBlkRec&) = default;
  CKrvZeichneBlkRec& operator=(const CKrvZeichneBlkRec&) = default;
  ~CKrvZeichneBlkRec() override;

  const std::deque<AcDbObjectId>& getCreatedIds() const { return m_createdIds; }

  void Polyline(int n, const KRV_Point3d* points) override;
  void Shell(int n, const KRV_Point3d* points, int faceListLength, const int* faces) override;

private:
  AcDbObjectId m_blockTableRecordId;
  std::deque<AcDbObjectId> m_createdIds;
  AcGeVector3d m_textNormal;
  AcGeVector3d m_textDirection;
};
