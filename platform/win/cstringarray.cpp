/*
 * Keeps an array of strings in a vector and puts signed-index checks in front of it. Reads and
 * plain writes accept existing elements only, while SetAtGrow and InsertAt lengthen the array to
 * reach a later index. A bad index or count throws before the array is touched.
 */
#include "win/cstringarray.h"

#include "win/afxexcept.h"

namespace {

// With three elements, 0 to 2 pass and -1 or 3 throws; an empty array rejects every index.
std::size_t checkedIndex(INT_PTR index, std::size_t size)
{
  if (index < 0 || static_cast<std::size_t>(index) >= size) AfxThrowInvalidArgException();
  return static_cast<std::size_t>(index);
}

}  // namespace

void CStringArray::SetSize(INT_PTR newSize, INT_PTR /*growBy*/)
{
  if (newSize < 0) AfxThrowInvalidArgException();
  m_items.resize(static_cast<std::size_t>(newSize));
}

const CString& CStringArray::GetAt(INT_PTR index) const { return m_items[checkedIndex(index, m_items.size())]; }

CString& CStringArray::GetAt(INT_PTR index) { return m_items[checkedIndex(index, m_items.size())]; }

void CStringArray::SetAt(INT_PTR index, const CString& text) { m_items[checkedIndex(index, m_items.size())] = text; }

// Writing at index 5 of a two-element array resizes it to six, leaving default strings at 2 to 4.
void CStringArray::SetAtGrow(INT_PTR index, const CString& text)
{
  if (index < 0) AfxThrowInvalidArgException();
  if (static_cast<std::size_t>(index) >= m_items.size()) m_items.resize(static_cast<std::size_t>(index) + 1);
  m_items[static_cast<std::size_t>(index)] = text;
}

INT_PTR CStringArray::Add(const CString& text)
{
  m_items.push_back(text);
  return GetUpperBound();
}

// Returns the index of the first appended element, which is the old size; for an empty source that
// index lies one past the end.
INT_PTR CStringArray::Append(const CStringArray& other)
{
  const INT_PTR first = GetSize();
  const std::vector<CString> copy(other.m_items);  // other may be this array
  m_items.insert(m_items.end(), copy.begin(), copy.end());
  return first;
}

void CStringArray::InsertAt(INT_PTR index, const CString& text, INT_PTR count)
{
  if (index < 0 || count < 0) AfxThrowInvalidArgException();
  const CString value(text);  // text may be an element of this array
  // An index past the end first pads the array with default strings, even when count is zero. The
  // padding must come before begin() + index is formed, since that iterator has to lie within the
  // vector.
  if (static_cast<std::size_t>(index) > m_items.size()) m_items.resize(static_cast<std::size_t>(index));
  m_items.insert(m_items.begin() + index, static_cast<std::size_t>(count), value);
}

void CStringArray::RemoveAt(INT_PTR index, INT_PTR count)
{
  if (index < 0 || count < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(count) > m_items.size())
    AfxThrowInvalidArgException();
  m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
}
