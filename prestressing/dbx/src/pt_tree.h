#pragma once
// Strict typed access to the prestressing property trees: a value is read
// only as the type it was stored with (boost::bad_any_cast otherwise).
#include <boost/any.hpp>
#include <boost/optional.hpp>

namespace krv {
namespace pt {

template <class T>
struct xlate_any_to_T {
  using internal_type = boost::any;
  using external_type = T;
  boost::optional<T> get_value(const boost::any& value) const { return boost::any_cast<T>(value); }
  boost::optional<boost::any> put_value(const T& value) const { return boost::any(value); }
};

}  // namespace pt
}  // namespace krv
