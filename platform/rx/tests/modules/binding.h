#pragma once
// What the two modules of the binding test share: an exception and a
// class pair defined inline, so that each module holds its own copies of
// their type information and vtables.
#include "krvexport.h"

#include <stdexcept>

struct KRV_EXPORT BindingError : std::runtime_error {
  explicit BindingError(int c) : std::runtime_error("binding test"), code(c) {}
  int code;
};

struct KRV_EXPORT BindingShape {
  virtual ~BindingShape() {}
  virtual int corners() const { return 0; }
};

struct KRV_EXPORT BindingSquare : BindingShape {
  int corners() const override { return 4; }
};
