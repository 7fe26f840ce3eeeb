#pragma once
// KRV_CQuilmarLinear: the abstract base of the straight finite-element
// elements from one node to another (beam, truss, cable) on the host line.
// The continuous beam keeps its segments as such elements and files them
// inside its own record.
#include "quilmar_export.h"

#include "KRV_CQuilmarEntity.h"
#include "krvrxuti_dbx.h"

#include "db/dbline.h"
#include "rx/rxboiler.h"

class QUILMAR_EXPORT KRV_CQuilmarLinear : public KRV_CQuilmarEntity<AcDbLine> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarLinear);

  static constexpr Adesk::UInt32 kVersion = 1;

  ~KRV_CQuilmarLinear() override;
  KRV_CQuilmarLinear(const KRV_CQuilmarLinear&) = delete;
  KRV_CQuilmarLinear& operator=(const KRV_CQuilmarLinear&) = delete;

  AcDbObjectId getStartNodeId() const;
  AcDbObjectId getEndNodeId() const;
  AcGePoint3d getStartPoint() const;
  AcGePoint3d getEndPoint() const;
  // The distance between start and end point.
  double length() const;

  // The complete DWG record of the line element, the host's entity part
  // first.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  // Element base.
  void infoEdit() override {}
  Acad::ErrorStatus fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& point) override;

protected:
  KRV_CQuilmarLinear();

  // The line element's record (for the concrete classes' filers); the
  // reader answers 301 for a record newer than its own.
  Acad::ErrorStatus linearDwgOut(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus linearDwgIn(AcDbDwgFiler* filer);
  // The node links as an older record of a concrete class holds them.
  void takeFiledNodes(const AcDbObjectId& startNode, const AcDbObjectId& endNode)
  {
    m_startNode = startNode;
    m_endNode = endNode;
  }

private:
  AcDbObjectId m_startNode;
  AcDbObjectId m_endNode;
  bool m_visualizeLocalCoordinateSystem = false;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
