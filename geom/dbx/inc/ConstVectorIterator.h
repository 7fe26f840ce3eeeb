#pragma once
// krv::ConstVectorIterator<C>: a read-only walk over a sequence container:
// its begin, its end and a current position that starts at the beginning.
namespace krv {

template <class Container>
class ConstVectorIterator {
public:
  using const_iterator = typename Container::const_iterator;
  using value_type = typename Container::value_type;

  explicit ConstVectorIterator(const Container& c) : m_begin(c.begin()), m_end(c.end()), m_current(c.begin()) {}

  const_iterator begin() const { return m_begin; }
  const_iterator end() const { return m_end; }
  // The current position; end() once the walk is done.
  const_iterator current() const { return m_current; }
  bool done() const { return m_current == m_end; }
  // The element at the current position; the walk must not be done.
  const value_type& get() const { return *m_current; }
  void step()
  {
    if (m_current != m_end)
      ++m_current;
  }
  void reset() { m_current = m_begin; }

private:
  const_iterator m_begin;
  const_iterator m_end;
  const_iterator m_current;
};

}  // namespace krv
