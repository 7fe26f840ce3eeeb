#pragma once
// krv::LeanDeque: a deque that holds no memory while it is empty, for the
// lists every element record carries and the id queues of every archive,
// most of which stay empty.
//
// Boost's deque allocates nothing until its first item, but its clear()
// steps from the node pointer of a deque that never held an item, a null
// pointer (undefined; clang's sanitizer reports it), and every copy or move
// onto such a deque, and every erase of all it holds, ends in that clear().
// This one empties, copies and moves without it and offers only the members
// that never reach it.
//
// Its blocks hold four items, not the 512 bytes boost gives a block: the
// lists it holds have one to three items, and a block of 512 bytes for each
// list was most of what an element's lists took.
#include <boost/container/deque.hpp>
#include <boost/container/options.hpp>

#include <initializer_list>
#include <utility>

namespace krv {

namespace detail {
template <class T>
using SmallBlockDeque =
    boost::container::deque<T, void, boost::container::deque_options_t<boost::container::block_size<4>>>;
}  // namespace detail

template <class T>
class LeanDeque : private detail::SmallBlockDeque<T> {
  using Base = detail::SmallBlockDeque<T>;

public:
  using typename Base::const_iterator;
  using typename Base::const_reference;
  using typename Base::iterator;
  using typename Base::reference;
  using typename Base::size_type;
  using typename Base::value_type;

  LeanDeque() = default;
  LeanDeque(std::initializer_list<T> items) : Base(items) {}
  LeanDeque(const LeanDeque& other) = default;
  LeanDeque(LeanDeque&& other) noexcept { swap(other); }
  ~LeanDeque() = default;

  // The copy is made aside and swapped in: the deque's own assignment
  // clears the target first.
  LeanDeque& operator=(const LeanDeque& other)
  {
    LeanDeque(other).swap(*this);
    return *this;
  }
  LeanDeque& operator=(LeanDeque&& other) noexcept
  {
    LeanDeque(std::move(other)).swap(*this);
    return *this;
  }
  LeanDeque& operator=(std::initializer_list<T> items)
  {
    LeanDeque(items).swap(*this);
    return *this;
  }

  // An empty deque has nothing to clear, and may have no nodes to step.
  void clear() noexcept
  {
    if (!Base::empty())
      Base::clear();
  }
  void swap(LeanDeque& other) noexcept { Base::swap(other); }
  // One item; the deque holds it, so it has its nodes.
  iterator erase(const_iterator position) { return Base::erase(position); }

  using Base::back;
  using Base::begin;
  using Base::cbegin;
  using Base::cend;
  using Base::emplace_back;
  using Base::empty;
  using Base::end;
  using Base::front;
  using Base::pop_back;
  using Base::pop_front;
  using Base::push_back;
  using Base::size;
  using Base::operator[];

  friend bool operator==(const LeanDeque& a, const LeanDeque& b)
  {
    return static_cast<const Base&>(a) == static_cast<const Base&>(b);
  }
  friend bool operator!=(const LeanDeque& a, const LeanDeque& b) { return !(a == b); }
};

}  // namespace krv
