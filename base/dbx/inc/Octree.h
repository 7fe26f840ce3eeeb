#pragma once
// Base classes of a spatial index in 3-D. A cell is the cube of half size h
// about its centre; boxes are given as {h, x, y, z}. Child i lies on the
// negative side of its parent's centre in x, y, z where bit 0, 1, 2 of i is
// set. The bases keep no items: derived nodes hold them and keep itemCount,
// which the splitting rule reads; a derived tree creates the root.
//
// Nodes are owned by their tree (a node deletes its subtree); trees, nodes
// and iterators are not copyable, since a copy would share what the
// original deletes.
#include "krvibase_export.h"

class KRVIBASE_EXPORT OctNodeBase {
public:
  virtual ~OctNodeBase();
  OctNodeBase(const OctNodeBase&) = delete;
  OctNodeBase& operator=(const OctNodeBase&) = delete;

  OctNodeBase* parent;
  OctNodeBase* children[8];
  double x;
  double y;
  double z;
  double halfSize;
  int itemCount;  // kept by the derived node
  int userValue;  // free for the derived node

protected:
  explicit OctNodeBase(const double box[4]);
};

class KRVIBASE_EXPORT OctreeBase {
public:
  virtual ~OctreeBase();
  OctreeBase(const OctreeBase&) = delete;
  OctreeBase& operator=(const OctreeBase&) = delete;

  OctNodeBase* root;
  int depth;  // levels below the root
  int minDepth;
  int maxDepth;
  int capacity;

protected:
  OctreeBase(int minimumDepth, int maximumDepth, int capacity);

  // A new cell of the box; the base makes a plain OctNodeBase.
  virtual OctNodeBase* newNode(const double box[4]);

  // The smallest cell holding the query cube, splitting cells on the way
  // down as the depth limits and the capacity ask. A query outside the root
  // grows the root outward when grow is set, else answers null. Null also
  // when there is no root or a new cell could not be made for the root.
  OctNodeBase* find(const double query[4], bool grow);
};

// A depth-first, pre-order walk over the cells a query box may touch. After
// init the caller examines the root, then every node nextChild moves to.
class KRVIBASE_EXPORT OctreeIteratorBase {
public:
  ~OctreeIteratorBase();
  OctreeIteratorBase(const OctreeIteratorBase&) = delete;
  OctreeIteratorBase& operator=(const OctreeIteratorBase&) = delete;

  const OctreeBase* tree;
  OctNodeBase* node;
  int* childCursor;  // per level, -1: the level's node not yet examined
  int levels;
  int* excludeMask;  // per level, bit i set: child i is skipped
  int level;
  int itemCursor;  // for the derived iterator; 0 whenever a node is entered
  double minX, minY, minZ;
  double maxX, maxY, maxZ;

protected:
  explicit OctreeIteratorBase(const OctreeBase& tree);

  void init(const double query[4]);
  // True when the walk moved to another node, false when it is finished.
  bool nextChild();
};
