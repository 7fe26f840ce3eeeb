#pragma once
// A reinforcement mesh given bar by bar: the y-bars (list 0, running in y,
// spaced along x) and the x-bars (list 1), with a name, extents and a used
// flag. It is held and filed by its owner: the list-mesh store keeps drawing
// meshes by name, a mesh field keeps its edited mesh.
#include "tekoralb_export.h"

#include "KRV_CPtsDiam.h"
#include "krvrxuti_dbx.h"

#include "dbextents.h"
#include "win/cstring.h"

#include <vector>

class KRV_CAcMeshField;

class TEKORALB_EXPORT KRV_CDrawingMesh {
public:
  static constexpr Adesk::Int32 kEndMarker = 34445663;

  explicit KRV_CDrawingMesh(const KRV_CAcMeshField* meshField = nullptr);
  // Copies name, bars, extents, used flag and mesh field; not the reserved byte.
  KRV_CDrawingMesh(const KRV_CDrawingMesh& other);
  KRV_CDrawingMesh& operator=(const KRV_CDrawingMesh& other);
  virtual ~KRV_CDrawingMesh();

  const CString& getName() const { return m_name; }
  void setName(const CString& name) { m_name = name; }
  bool getUsedFlag() const { return m_usedFlag; }
  void setUsedFlag(bool used) { m_usedFlag = used; }
  void setExtents(const AcDbExtents& extents) const { m_extents = extents; }
  const AcDbExtents& extents() const { return m_extents; }
  void setMeshField(KRV_CAcMeshField* meshField) { m_pMeshField = meshField; }
  const KRV_CAcMeshField* meshField() const { return m_pMeshField; }

  // list 0: the y-bars, list 1: the x-bars.
  const std::vector<KRV_CPtsDiam>& bars(int list) const { return m_bars[list]; }
  // Appends a bar to the end of a list (used when the bars are built from a layout).
  void appendBar(int list, const KRV_CPtsDiam& bar) { m_bars[list].push_back(bar); }

  // Removes the first bar equal to bar, searching list 0 first.
  void deleteBar(const KRV_CPtsDiam& bar);
  // Whether bar crosses more than one bar of list 0 or 1.
  int isLongEnough(const KRV_CPtsDiam& bar, int list) const;
  int getNrOfAllBars() const;
  void invertXBarSequence();
  void invertYBarSequence();

  // The version of the containing record is not used.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  CString m_name;
  std::vector<KRV_CPtsDiam> m_bars[2];
  mutable AcDbExtents m_extents;
  bool m_usedFlag = false;
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reserved{&m_reservedByte};
  const KRV_CAcMeshField* m_pMeshField = nullptr;
};

// Equal length (within 0.0011920928955078125), diameter and double-bar flag.
TEKORALB_EXPORT int equalBar(const KRV_CPtsDiam& a, const KRV_CPtsDiam& b);
// With dist below the tolerance: stores the distance of a's start from b's
// line and answers true; otherwise whether that distance equals dist.
TEKORALB_EXPORT int equalDist(const KRV_CPtsDiam& a, const KRV_CPtsDiam& b, double& dist);
// The first bar, then every bar that stands apart from the line of its predecessor.
TEKORALB_EXPORT void copyNonZero(const std::vector<KRV_CPtsDiam>& list, std::vector<const KRV_CPtsDiam*>& out);
