#pragma once
// Room that the passes of a read take their large temporaries from, one
// pass after another: a later pass's lists stand on the pages an earlier
// pass brought into memory, where lists of their own would each be taken
// fresh from the system (and faulted in) and given back.
#include <cstddef>
#include <type_traits>

namespace plat::io {

class ScratchRoom {
public:
  // Where the room comes from: pages of its own, given back to the system
  // when it goes (a read's room, which the read's objects must not find
  // taken), or the heap, where a list that an earlier call gave back may
  // still stand in memory (a check's lists, made and let go on every read).
  enum class Source { Pages, Heap };

  explicit ScratchRoom(Source source = Source::Pages) : m_source(source) {}
  ScratchRoom(const ScratchRoom&) = delete;
  ScratchRoom& operator=(const ScratchRoom&) = delete;
  ~ScratchRoom() { release(); }

  // Where the next list goes, in bytes from the room's start; taken lists
  // are let go by going back to a place given before (rewind).
  std::size_t top() const { return m_top; }
  void rewind(std::size_t top) { m_top = top < m_top ? top : m_top; }
  // Makes room for `bytes` more past the top at once (the room keeps what
  // it holds but may move, which leaves pointers taken before stale): a
  // pass makes room for all its lists before it takes the first.
  void makeRoom(std::size_t bytes);
  // Room for count values of T past the top (their values undefined); room
  // made for them before keeps the room where it is.
  template <typename T>
  T* take(std::size_t count)
  {
    static_assert(std::is_trivially_destructible_v<T>, "a list of the room is let go without destroying its values");
    const std::size_t at = (m_top + alignof(T) - 1) / alignof(T) * alignof(T);
    if (at > m_bytes || count > (m_bytes - at) / sizeof(T))
      makeRoom(at - m_top + count * sizeof(T));
    m_top = at + count * sizeof(T);
    return reinterpret_cast<T*>(m_data + at);
  }
  // The list of T taken at byte `at` (a place top() gave before the take).
  template <typename T>
  T* at(std::size_t at) const
  {
    return reinterpret_cast<T*>(m_data + (at + alignof(T) - 1) / alignof(T) * alignof(T));
  }
  // Gives the room back to the system.
  void release();

private:
  Source m_source;
  unsigned char* m_data = nullptr;
  std::size_t m_bytes = 0;
  std::size_t m_top = 0;
};

}  // namespace plat::io
