#pragma once
// The node references of the finite-element objects: the node's id with a
// copy of its position, so that the owner draws and computes without opening
// the node. The owner refreshes the copy with updatePoint() and files the
// fields itself. The continuous beam names the vertex type
// KRV_CQuilmarContinuousBeam::Vertex, the boundary the holder type
// KRV_CQuilmarBoundary::NodeHolder and the kinematic constraint the
// reference type KRV_CQuilmarKinematicConstraint::ReferenceNode.
#include "quilmar_export.h"

#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"

#include <cstddef>

namespace krv {
namespace fe {

// Where the status assertion of a refresh reports from, unless the owner
// names its own source.
constexpr const char* kNodeHolderSource = "quilmar/dbx/src/node/node_holders";

// Refreshes the point from the node: (0, 0, 0) when the id names no
// readable node; a status without a host text raises the status assertion.
QUILMAR_EXPORT void updateNodePoint(const AcDbObjectId& id, AcGePoint3d& point,
                                    const char* source = kNodeHolderSource);

// What the vertex and the node holder share. Equality compares the node ids
// only.
template <class Derived>
struct NodeRef {
  AcDbHardPointerId id;
  AcGePoint3d point;

  NodeRef() = default;
  NodeRef(const AcDbHardPointerId& nodeId, const AcGePoint3d& p) : id(nodeId), point(p) {}
  explicit NodeRef(const AcGePoint3d& p) : point(p) {}

  Derived& operator=(const AcGePoint3d& p)
  {
    point = p;
    return static_cast<Derived&>(*this);
  }
  Derived& operator=(const AcDbHardPointerId& nodeId)
  {
    id = nodeId;
    return static_cast<Derived&>(*this);
  }

  bool operator==(const Derived& other) const { return id == other.id; }
  bool operator!=(const Derived& other) const { return !(*this == other); }
  bool operator==(const AcDbObjectId& nodeId) const { return id == nodeId; }
  bool operator!=(const AcDbObjectId& nodeId) const { return !(*this == nodeId); }

  operator AcDbHardPointerId&() { return id; }
  operator AcDbObjectId&() { return id; }
  operator const AcDbHardPointerId&() const { return id; }
  operator const AcGePoint3d&() const { return point; }

  void updatePoint(const char* source = kNodeHolderSource) { updateNodePoint(id, point, source); }
};

}  // namespace fe
}  // namespace krv

// A vertex of a continuous beam.
struct KRV_CQuilmarVertex : krv::fe::NodeRef<KRV_CQuilmarVertex> {
  enum : Adesk::UInt32 { VF_FIXED = 1, VF_MANUAL_SUBDIVISION = 2, VF_AUTO_SPLIT = 4 };

  Adesk::UInt32 flags = 0;
  std::size_t fixedSubdivisionIndex = 0;

  using NodeRef::operator=;
  KRV_CQuilmarVertex(const AcDbHardPointerId& nodeId, const AcGePoint3d& p) : NodeRef(nodeId, p) {}
  explicit KRV_CQuilmarVertex(const AcGePoint3d& p) : NodeRef(p) {}

  void transformBy(const AcGeMatrix3d& matrix) { point.transformBy(matrix); }
};

// A node of a boundary condition.
struct KRV_CQuilmarNodeHolder : krv::fe::NodeRef<KRV_CQuilmarNodeHolder> {
  using NodeRef::operator=;
  KRV_CQuilmarNodeHolder(const AcDbHardPointerId& nodeId, const AcGePoint3d& p) : NodeRef(nodeId, p) {}
  explicit KRV_CQuilmarNodeHolder(const AcGePoint3d& p) : NodeRef(p) {}

  void transformPtBy(const AcGeMatrix3d& matrix) { point.transformBy(matrix); }
};

// The reference node of a kinematic constraint, or none.
struct KRV_CQuilmarReferenceNode {
  AcDbHardPointerId id;
  AcGePoint3d point;

  operator AcDbHardPointerId() const { return id; }
  operator AcDbObjectId() const { return id; }

  void reset()
  {
    id = AcDbHardPointerId();
    point = AcGePoint3d::kOrigin;
  }
  // Nothing without a node.
  void updatePoint(const char* source = krv::fe::kNodeHolderSource)
  {
    if (!id.isNull()) krv::fe::updateNodePoint(id, point, source);
  }
};
