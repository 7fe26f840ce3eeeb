#pragma once
#include "win/cstring.h"

#include <vector>

// The framework's array of wide strings. An index outside the array throws
// CInvalidArgException*, except where the array grows (SetAtGrow, InsertAt).
class CStringArray {
public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_items.empty() ? TRUE : FALSE; }
  // Empty strings fill a grown array; the grow step is accepted and unused.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1);

  const CString& GetAt(INT_PTR index) const;
  CString& GetAt(INT_PTR index);
  CString& ElementAt(INT_PTR index) { return GetAt(index); }
  const CString& operator[](INT_PTR index) const { return GetAt(index); }
  CString& operator[](INT_PTR index) { return GetAt(index); }
  void SetAt(INT_PTR index, const CString& text);
  void SetAtGrow(INT_PTR index, const CString& text);

  INT_PTR Add(const CString& text);  // answers the new element's index
  INT_PTR Append(const CStringArray& other);  // answers the first appended index
  void Copy(const CStringArray& other) { m_items = other.m_items; }
  void InsertAt(INT_PTR index, const CString& text, INT_PTR count = 1);
  void RemoveAt(INT_PTR index, INT_PTR count = 1);
  void RemoveAll() { m_items.clear(); }

private:
  std::vector<CString> m_items;
};
