#pragma once
// The texts and sizes of one drawing pass of a variable-length table: a
// caption line and one line per bar group, each with the text of the first
// column, one text per value column and the text of the sum column. Built,
// measured, drawn and discarded within the pass; never filed.
#include "tekoralb_export.h"

#include "win/cstring.h"

#include <vector>

class KRV_CRcBMStVar;

// One line of the drawn table.
struct TEKORALB_EXPORT KRV_CStVarTableRowText {
  CString m_First;
  std::vector<CString> m_Parts;
  CString m_Sum;
};

class TEKORALB_EXPORT KRV_CStVarTable {
public:
  KRV_CStVarTable(const KRV_CStVarTable&) = default;
  KRV_CStVarTable& operator=(const KRV_CStVarTable&) = default;

  // Puts the value columns into ascending order of their caption texts;
  // every row follows. Rows hold at least as many value texts as the
  // caption.
  void sortColumns();
  // Removes blanks common to every row's texts of a column: once a leading
  // one of the first texts and then a trailing one, once a leading one of
  // each value column, once a leading one of the sums; twice over. The
  // caption is left alone.
  void trimColumns();
  void trimColumnsPos();
  void trimColumnsValues();
  void trimColumnsSum();

  KRV_CStVarTableRowText m_Caption;
  double m_CaptionFirstWidth = 0.0;
  std::vector<double> m_CaptionPartWidths;
  double m_CaptionSumWidth = 0.0;
  double m_SpaceWidth = 0.0;
  double m_CaptionTextHeight = 0.0;
  std::vector<KRV_CStVarTableRowText> m_Rows;
  double m_RowFirstWidth = 0.0;
  std::vector<double> m_RowPartWidths;
  double m_RowSumWidth = 0.0;
  double m_FirstColumnWidth = 0.0;
  std::vector<double> m_ColumnWidths;
  double m_SumColumnWidth = 0.0;
  double m_ValueTextHeight = 0.0;
  double m_Indent = 0.0;

private:
  friend class KRV_CRcBMStVar;
  friend struct KRV_CStVarTableTestAccess;
  KRV_CStVarTable() = default;
};
