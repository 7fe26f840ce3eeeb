#pragma once

// The framework's exceptions are thrown as pointers to heap objects; the
// handler that catches one ends it with Delete().
class CException {
public:
  CException() = default;
  CException(const CException&) = delete;
  CException& operator=(const CException&) = delete;
  virtual ~CException();

  void Delete() { delete this; }
};

class CSimpleException : public CException {};

class CInvalidArgException : public CSimpleException {};

[[noreturn]] void AfxThrowInvalidArgException();
