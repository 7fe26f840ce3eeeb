#include "Octree.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kAxisBits[3] = {1, 2, 4};

void centreOf(const OctNodeBase& node, double centre[3])
{
  centre[0] = node.x;
  centre[1] = node.y;
  centre[2] = node.z;
}

}  // namespace

OctNodeBase::OctNodeBase(const double box[4])
    : parent(nullptr), children{}, x(box[1]), y(box[2]), z(box[3]), halfSize(box[0])
{
}

OctNodeBase::~OctNodeBase()
{
  parent = nullptr;
  itemCount = 0;
  userValue = 0;
  for (OctNodeBase*& child : children) {
    delete child;
    child = nullptr;
  }
}

OctreeBase::OctreeBase(int minimumDepth, int maximumDepth, int capacity_)
    : root(nullptr), depth(0), minDepth(minimumDepth), maxDepth(maximumDepth), capacity(capacity_)
{
}

OctreeBase::~OctreeBase() { delete root; }

OctNodeBase* OctreeBase::newNode(const double box[4])
{
  // OctNodeBase's constructor is protected; a local subclass makes plain cells.
  struct PlainNode : OctNodeBase {
    explicit PlainNode(const double b[4]) : OctNodeBase(b) {}
  };
  return new (std::nothrow) PlainNode(box);
}

OctNodeBase* OctreeBase::find(const double query[4], bool grow)
{
  if (!root) return nullptr;
  const double r = query[0];
  const double* q = query + 1;

  for (;;) {
    double c[3];
    centreOf(*root, c);
    const double h = root->halfSize;
    double d[3];
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
      d[k] = q[k] - c[k];
      if (!(d[k] + r <= h && d[k] - r >= -h)) inside = false;
    }
    if (inside) break;
    if (root->parent || !grow) return nullptr;

    double box[4] = {2.0 * h, 0.0, 0.0, 0.0};
    int oldIndex = 0;
    for (int k = 0; k < 3; ++k) {
      box[k + 1] = c[k] + (d[k] < 0 ? -h : h);
      if (d[k] >= 0) oldIndex |= kAxisBits[k];
    }
    OctNodeBase* grown = newNode(box);
    if (!grown) return nullptr;
    grown->children[oldIndex] = root;
    root->parent = grown;
    root = grown;
    ++depth;
  }

  OctNodeBase* node = root;
  int level = 0;
  for (;;) {
    double c[3];
    centreOf(*node, c);
    int index = 0;
    for (int k = 0; k < 3; ++k) {
      const double d = q[k] - c[k];
      if (d >= 0) {
        if (!(d - r > 0)) return node;  // touches or straddles the centre plane
      } else {
        index |= kAxisBits[k];
        if (!(d + r < 0)) return node;
      }
    }

    ++level;
    if (OctNodeBase* child = node->children[index]) {
      node = child;
      continue;
    }
    if (level > maxDepth || (level >= minDepth && node->itemCount <= capacity / 2)) return node;

    const double h = node->halfSize / 2.0;
    double box[4] = {h, 0.0, 0.0, 0.0};
    for (int k = 0; k < 3; ++k) box[k + 1] = c[k] + ((index & kAxisBits[k]) ? -h : h);
    OctNodeBase* child = newNode(box);
    if (!child) return node;  // no memory for a finer cell: the current one holds the query
    node->children[index] = child;
    child->parent = node;
    depth = std::max(depth, level);
    node = child;
  }
}

OctreeIteratorBase::OctreeIteratorBase(const OctreeBase& tree_)
    : tree(&tree_), node(nullptr), childCursor(nullptr), levels(0), excludeMask(nullptr), level(0), itemCursor(0),
      minX(0), minY(0), minZ(0), maxX(0), maxY(0), maxZ(0)
{
}

OctreeIteratorBase::~OctreeIteratorBase()
{
  delete[] childCursor;
  delete[] excludeMask;
}

void OctreeIteratorBase::init(const double query[4])
{
  if (!tree->root) return;
  node = tree->root;
  delete[] childCursor;
  delete[] excludeMask;
  levels = tree->depth + 1;
  childCursor = new int[levels];
  excludeMask = new int[levels];
  std::fill(childCursor, childCursor + levels, -1);
  std::fill(excludeMask, excludeMask + levels, 0);
  level = 0;
  itemCursor = 0;
  const double r = query[0];
  minX = query[1] - r;
  minY = query[2] - r;
  minZ = query[3] - r;
  maxX = query[1] + r;
  maxY = query[2] + r;
  maxZ = query[3] + r;
}

bool OctreeIteratorBase::nextChild()
{
  if (!node || !childCursor) return false;  // finished, or never started
  for (;;) {
    int& cursor = childCursor[level];
    if (cursor == -1) {
      int mask = 0;
      if (minX > node->x) mask |= 0xAA;
      if (node->x > maxX) mask |= 0x55;
      if (minY > node->y) mask |= 0xCC;
      if (node->y > maxY) mask |= 0x33;
      if (minZ > node->z) mask |= 0xF0;
      if (node->z > maxZ) mask |= 0x0F;
      for (int i = 0; i < 8; ++i)
        if (!node->children[i]) mask |= 1 << i;
      excludeMask[level] = mask;
      cursor = mask == 0xFF ? 8 : 0;
    } else {
      ++cursor;
    }

    if (cursor >= 8) {
      cursor = -1;
      --level;
      node = node->parent;
      if (level < 0) {
        node = nullptr;
        return false;
      }
      continue;
    }
    if ((excludeMask[level] >> cursor) & 1 || level == levels - 1) continue;

    node = node->children[cursor];
    ++level;
    itemCursor = 0;
    return true;
  }
}
