#pragma once
// The three interfaces through which the design-code library calls a
// design-code component. Callers address the operations by their position
// in the table of functions: the three IUnknown and four IDispatch functions
// stand at 0 to 6, then every position up to 24 is declared, the ones this
// library does not call as reserved entries.
#include "win/oleauto.h"
#include "win/hresult.h"

#define KRV_DESIGN_CODE_RESERVED(position) \
  virtual HRESULT reserved##position() { return E_NOTIMPL; }

inline constexpr IID IID_IDesignCodeTables = {
    0x0A299500, 0xD270, 0x11D4, {0x8F, 0x2F, 0x00, 0xD0, 0xB7, 0x92, 0x39, 0xED}};
inline constexpr IID IID_IDesignCodeTables2 = {
    0x1100A8C0, 0x9ADC, 0x11D5, {0x8F, 0xCF, 0x00, 0xD0, 0xB7, 0x92, 0x39, 0xED}};
inline constexpr IID IID_IDesignCodeDialogs = {
    0x55643B0E, 0x6B58, 0x4CBB, {0x9D, 0x50, 0xAC, 0x15, 0x13, 0x5E, 0x50, 0x94}};

// Tables of one standard: steel-list table id, grades, lengths. A flag is
// 1 for true and 0 for false; result is filled by the component.
struct IDesignCodeTables : IDispatch {
  KRV_DESIGN_CODE_RESERVED(7)
  virtual HRESULT stliTabId(int* id) = 0;                            // 8
  virtual HRESULT availableSteelGrades(VARIANT* grades) = 0;         // 9
  virtual HRESULT availableConcreteGrades(VARIANT* grades) = 0;      // 10
  virtual HRESULT overlapLength(short flag, double value, BSTR text1, BSTR text2, double value1,
                                double value2, double value3, double value4,
                                double* result) = 0;                 // 11
  virtual HRESULT anchorageLength(short flag, double value, BSTR text1, BSTR text2, double value1,
                                  double value2, double* result) = 0;  // 12
  KRV_DESIGN_CODE_RESERVED(13)
  KRV_DESIGN_CODE_RESERVED(14)
  KRV_DESIGN_CODE_RESERVED(15)
  KRV_DESIGN_CODE_RESERVED(16)
  KRV_DESIGN_CODE_RESERVED(17)
  KRV_DESIGN_CODE_RESERVED(18)
  KRV_DESIGN_CODE_RESERVED(19)
  KRV_DESIGN_CODE_RESERVED(20)
  KRV_DESIGN_CODE_RESERVED(21)
  KRV_DESIGN_CODE_RESERVED(22)
  KRV_DESIGN_CODE_RESERVED(23)
  KRV_DESIGN_CODE_RESERVED(24)
};

// The lengths with two extra values, and the lap length that may ask the
// user (every argument by address).
struct IDesignCodeTables2 : IDispatch {
  KRV_DESIGN_CODE_RESERVED(7)
  KRV_DESIGN_CODE_RESERVED(8)
  KRV_DESIGN_CODE_RESERVED(9)
  KRV_DESIGN_CODE_RESERVED(10)
  KRV_DESIGN_CODE_RESERVED(11)
  KRV_DESIGN_CODE_RESERVED(12)
  KRV_DESIGN_CODE_RESERVED(13)
  KRV_DESIGN_CODE_RESERVED(14)
  virtual HRESULT overlapLengthEx(short flag, double value, BSTR text1, BSTR text2, double value1,
                                  double value2, double value3, double value4, double extra1,
                                  double extra2, double* result) = 0;  // 15
  virtual HRESULT anchorageLengthEx(short flag, double value, BSTR text1, BSTR text2,
                                    double value1, double value2, double extra1, double extra2,
                                    double* result) = 0;  // 16
  virtual HRESULT overlapLengthAsk(short* flag, double* value, BSTR* text1, BSTR* text2,
                                   double* value1, double* value2, double* value3, double* value4,
                                   double* extra1, double* extra2, double* result) = 0;  // 17
  KRV_DESIGN_CODE_RESERVED(18)
  KRV_DESIGN_CODE_RESERVED(19)
  KRV_DESIGN_CODE_RESERVED(20)
  KRV_DESIGN_CODE_RESERVED(21)
  KRV_DESIGN_CODE_RESERVED(22)
  KRV_DESIGN_CODE_RESERVED(23)
  KRV_DESIGN_CODE_RESERVED(24)
};

// The component's dialogs and its persistent data.
struct IDesignCodeDialogs : IDispatch {
  KRV_DESIGN_CODE_RESERVED(7)
  KRV_DESIGN_CODE_RESERVED(8)
  KRV_DESIGN_CODE_RESERVED(9)
  KRV_DESIGN_CODE_RESERVED(10)
  KRV_DESIGN_CODE_RESERVED(11)
  KRV_DESIGN_CODE_RESERVED(12)
  KRV_DESIGN_CODE_RESERVED(13)
  KRV_DESIGN_CODE_RESERVED(14)
  KRV_DESIGN_CODE_RESERVED(15)
  KRV_DESIGN_CODE_RESERVED(16)
  KRV_DESIGN_CODE_RESERVED(17)
  KRV_DESIGN_CODE_RESERVED(18)
  virtual HRESULT overlapLengthDialog(double value, int* number, double* result) = 0;    // 19
  virtual HRESULT anchorageLengthDialog(double value, int* number, double* result) = 0;  // 20
  virtual HRESULT lengthDialog(double value, int* number, double* result) = 0;           // 21
  virtual HRESULT getPersistentData(int key, VARIANT* texts) = 0;                        // 22
  virtual HRESULT setPersistentData(int* key, VARIANT texts) = 0;                        // 23
  virtual HRESULT allocateStaticKey(int* key) = 0;                                       // 24
};

#undef KRV_DESIGN_CODE_RESERVED
