/*
 * Keeps a property tree behind a unique pointer that stays null until a tree is needed. Copying
 * duplicates the whole tree, while reads of an unmade one share a single static empty tree.
 */
#include "lazytree.h"

#include "property_tree_filer.h"

namespace krv {
namespace elem {

LazyTree::LazyTree(const LazyTree& other) : m_tree(other.m_tree ? std::make_unique<Tree>(*other.m_tree) : nullptr) {}

LazyTree& LazyTree::operator=(const LazyTree& other)
{
  if (this != &other)
    m_tree = other.m_tree ? std::make_unique<Tree>(*other.m_tree) : nullptr;
  return *this;
}

const LazyTree::Tree& LazyTree::get() const
{
  static const Tree empty;
  return m_tree ? *m_tree : empty;
}

LazyTree::Tree& LazyTree::forWrite()
{
  if (!m_tree)
    m_tree = std::make_unique<Tree>();
  return *m_tree;
}

Acad::ErrorStatus LazyTree::dwgIn(AcDbDwgFiler& filer) { return krv::property_tree::dwgIn(filer, m_tree); }

// Going through get() files an unmade tree as an empty one.
Acad::ErrorStatus LazyTree::dwgOut(AcDbDwgFiler& filer) const { return krv::property_tree::dwgOut(filer, get()); }

}  // namespace elem
}  // namespace krv
