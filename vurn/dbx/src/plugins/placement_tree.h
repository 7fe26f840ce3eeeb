#pragma once
// Typed reads and writes of a plugin's property tree, whose values are held
// as boost::any.
#include "base.h"

#include <boost/any.hpp>
#include <boost/optional.hpp>
#include <boost/property_tree/exceptions.hpp>

namespace krv {
namespace vurn {

inline elem::PropertyTree::path_type treePath(const char* key)
{
  return elem::PropertyTree::path_type(key, '.');
}

// None when the key is absent; a value of another type throws the tree's
// bad-data error.
template <class T>
boost::optional<T> treeValue(const elem::PropertyTree& tree, const char* key)
{
  const auto child = tree.get_child_optional(treePath(key));
  if (!child) return boost::none;
  if (const T* value = boost::any_cast<T>(&child->data())) return *value;
  throw boost::property_tree::ptree_bad_data("conversion of data to type failed", child->data());
}

template <class T>
void putTreeValue(elem::PropertyTree& tree, const char* key, const T& value)
{
  tree.put(treePath(key), boost::any(value));
}

inline void eraseTreeValue(elem::PropertyTree& tree, const char* key)
{
  tree.erase(key);
}

}  // namespace vurn
}  // namespace krv
