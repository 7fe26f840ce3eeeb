#pragma once
// A bar diameter with a steel grade, ordered by the diameter and then by the
// grade (case-sensitive).
#include "win/cstring.h"

struct KRV_CDblStr {
  KRV_CDblStr(double dbl, const CString& str) : m_Dbl(dbl), m_Str(str) {}

  bool operator<(const KRV_CDblStr& other) const
  {
    if (m_Dbl != other.m_Dbl) return m_Dbl < other.m_Dbl;
    return m_Str.Compare(other.m_Str) < 0;
  }
  bool operator==(const KRV_CDblStr& other) const { return m_Dbl == other.m_Dbl && m_Str == other.m_Str; }
  bool operator!=(const KRV_CDblStr& other) const { return !(*this == other); }

  double m_Dbl;
  CString m_Str;
};
