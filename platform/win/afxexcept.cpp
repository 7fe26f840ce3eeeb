#include "win/afxexcept.h"

CException::~CException() = default;

void AfxThrowInvalidArgException() { throw new CInvalidArgException(); }
