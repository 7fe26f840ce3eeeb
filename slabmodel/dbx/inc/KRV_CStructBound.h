#pragma once
// KRV_CStructBound: the boundary of a structural area or hole, the ordered
// list of its structural edges and, for an area, one property record per
// edge. A mix-in of classes that also derive from the host's MText entity:
// it reaches that entity by a cross-cast for its access checks. It files the
// edge list into the owner's records, answers membership and nearest-edge
// queries and keeps the reference counts of its edges.
#include "tasvine_export.h"

#include "acarray.h"
#include "adesk.h"
#include "acadstrc.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"

#include <set>

class AcDbCurve;
class AcDbDwgFiler;
class AcDbDxfFiler;
struct resbuf;

// The properties of one edge of an area; stored, filed and checked only.
struct tagDWG_GAR_BOUN {
  Adesk::Int32 code = 0;
  double values[5] = {0, 0, 0, 0, 0};
};

class TASVINE_EXPORT KRV_CStructBound {
public:
  KRV_CStructBound() = default;

  void getEdgeIdArray(AcArray<AcDbObjectId>& ids) const;
  // Cleared first; duplicates collapse.
  void getEdgeIdArray(std::set<AcDbObjectId>& ids) const;
  // Reference counts and edge properties are left as they are.
  void setEdgeIdArray(const AcArray<AcDbObjectId>& ids);
  // 1 with the index of the first equal entry; 0 (index untouched) when absent.
  int HasEdge(AcDbObjectId id, int& index) const;
  // The distance to the nearest edge, whose number goes to edgeNr (the
  // first of equally near ones); the largest double, edgeNr untouched,
  // when no entry is an openable structural edge.
  double Dist2NearestEdge(AcGePoint3d point, int& edgeNr) const;
  // Add 1 to, or take 1 from, the count of every edge in the list.
  void EdgeRefsPlus() const;
  void EdgeRefsMinus() const;

  // The DWG boundary block: UInt32 count and the ids as hard pointers. A
  // count the record cannot hold answers eMakeMeProxy with the list empty;
  // null ids read are dropped.
  Acad::ErrorStatus dwgInBound(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutBound(AcDbDwgFiler* filer) const;
  // One group 340 per edge; an empty list writes nothing.
  Acad::ErrorStatus dxfOutBound(AcDbDxfFiler* filer) const;
  // The edge of a group 340 read, appended to the list; a null one is left
  // out, as the DWG block leaves it out.
  void dxfInBoundEdge(const resbuf& rb);
  // Once the record is read: each edge listed names a structural edge; any
  // other object, an erased one or one the drawing lacks leaves the list
  // once the drawing is read, with its properties.
  void takeEdgeLinks();

  // Moves end towards start along the curve until the chord lies within
  // the tolerance of the curve.
  void getFacetPointOnCurve(AcDbCurve* curve, AcGePoint3d& start, AcGePoint3d& end, double tolerance) const;
  // Disabled: raises a debug assertion and leaves the points alone.
  void getPoints4Worlddraw(AcArray<AcGePoint3d>& points, double) const;

  const AcArray<tagDWG_GAR_BOUN>& edgeProps() const { return m_edgeProps; }
  // -1: no edge properties; 0: one record per edge.
  Adesk::Int32 edgePropState() const { return m_edgePropState; }
  // The records of the edges, in list order; none sets the state -1.
  void setEdgeProps(const AcArray<tagDWG_GAR_BOUN>& props);

protected:
  ~KRV_CStructBound() = default;
  KRV_CStructBound(const KRV_CStructBound&) = default;
  KRV_CStructBound& operator=(const KRV_CStructBound&) = default;

  // The area's edge-property block: a count, then per record the code and
  // the five values. The reader keeps the records only when their number
  // matches the edges (message 48 with the area's number otherwise); a
  // count the record cannot hold answers eMakeMeProxy before anything is
  // allocated.
  Acad::ErrorStatus dwgOutEdgeProps(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInEdgeProps(AcDbDwgFiler* filer, long areaNumber);

  AcArray<AcDbObjectId> m_edgeIdArr{0, 8};
  AcArray<tagDWG_GAR_BOUN> m_edgeProps;
  Adesk::Int32 m_edgePropState = -1;

private:
  // The null entries of the list dropped, and the records of their
  // properties where the records match the edges.
  void leaveOutNullEdges();

  // Makes the class polymorphic, for the cross-cast to its entity.
  virtual void dummy() {}
};
