#pragma once
// What placed meshes and barmarks have in common for the position manager
// of meshes and barmarks: the position label, what decides where an object
// is numbered, and whether two positions describe the same bar.
//
// The order of the virtual operations is the layout the companion
// application is built against.
#include "tekoralb_export.h"

#include "adesk.h"
#include "db/dbid.h"
#include "krvb_labelorder.h"
#include "win/cstring.h"

class KRV_CBarMark;
class KRV_CMesh;
class KRV_CMeshPlaced;

class TEKORALB_EXPORT KRV_CMeshBarBase {
public:
  virtual ~KRV_CMeshBarBase() = default;
  // The additional number of bars.
  virtual Adesk::Int16 getAddNumber() const { return 0; }
  virtual const CString& getLabel() const = 0;
  // The same bar: positions that are equal share a label.
  virtual bool operator==(const KRV_CMeshPlaced& mesh) const = 0;
  virtual bool operator==(const KRV_CBarMark& barMark) const = 0;
  virtual bool operator==(const KRV_CMeshBarBase& other) const = 0;
  virtual bool operator!=(const KRV_CMeshPlaced& mesh) const { return !(*this == mesh); }
  virtual bool operator!=(const KRV_CBarMark& barMark) const { return !(*this == barMark); }
  virtual bool operator!=(const KRV_CMeshBarBase& other) const { return !(*this == other); }
  // A barmark of a stirrup mesh (numbered together with the placed meshes).
  virtual bool isAStirrup() const = 0;
  // True for barmarks, false for placed meshes: under one label the
  // extracts come first.
  virtual bool isExtract() const = 0;
  // Alike: the companion application may make the positions equal.
  virtual bool like(const KRV_CMeshPlaced& mesh, bool flag) const = 0;
  virtual bool like(const KRV_CBarMark& barMark, bool flag) const = 0;
  virtual bool like(const KRV_CMeshBarBase& other, bool flag) const = 0;
  virtual AcDbObjectId getObjectId() const = 0;
  virtual void setLabel(const CString& label) = 0;
  // The mesh type the position draws (empty for plain bars).
  virtual CString getMeshType() const = 0;
  // The mesh the position belongs to, or null.
  virtual const KRV_CMesh* getMesh() const = 0;
  virtual int isLocked() const = 0;

  // Makes this placed mesh like another placed mesh; nothing for other
  // objects.
  void makeLike(const KRV_CMeshBarBase& other);

  // The count for the steel list: a placed mesh's count, for a stirrup mesh
  // times its number of bars; 0 for other objects.
  double getRealMulti(int stage, int unused) const;

  // The hooks of the manager of meshes and barmarks; each is the placed
  // mesh's.
  // The label order of the manager of meshes and barmarks.
  static bool posSort(const CString& a, const CString& b);
  // The same order with its parts read now, for many comparisons.
  static krv::reinf::LabelOrder labelOrder();
  static CString firstPos();
  static CString nextPos(const CString& label);
  // A label got its first object / lost its last one: the barmark grids of
  // a barmark's kind are to be redrawn; nothing for a placed mesh.
  static void objectAddedToPM(KRV_CMeshBarBase* object);
  static void objectDeletedFromPM(KRV_CMeshBarBase* object);
  // The greatest mesh label changed.
  static void newGreatest();
  static void destroyPM();
  static CString msg4Empty();
};
