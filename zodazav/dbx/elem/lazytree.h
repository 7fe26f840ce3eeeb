#pragma once
// krv::elem::LazyTree: the property tree of an element or a plugin, made at
// its first write or when a read gives it children. Most elements and
// plugins keep nothing in their tree, and an empty tree of the property-tree
// library holds two blocks of memory.
#include "acadstrc.h"

#include <boost/any.hpp>
#include <boost/property_tree/ptree.hpp>

#include <memory>
#include <string>

class AcDbDwgFiler;

namespace krv {
namespace elem {

class LazyTree {
public:
  using Tree = boost::property_tree::basic_ptree<std::string, boost::any>;

  LazyTree() = default;
  LazyTree(const LazyTree& other);
  LazyTree& operator=(const LazyTree& other);
  LazyTree(LazyTree&&) noexcept = default;
  LazyTree& operator=(LazyTree&&) noexcept = default;
  ~LazyTree() = default;

  // The tree; an empty one while none is made.
  const Tree& get() const;
  // The tree, made where there is none yet; it stays where it is.
  Tree& forWrite();

  // The tree as filed; a read empties the tree there and keeps it.
  Acad::ErrorStatus dwgIn(AcDbDwgFiler& filer);
  Acad::ErrorStatus dwgOut(AcDbDwgFiler& filer) const;

private:
  std::unique_ptr<Tree> m_tree;
};

}  // namespace elem
}  // namespace krv
