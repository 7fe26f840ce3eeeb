#pragma once
#include "acadstrc.h"
#include "rx/rxboiler.h"

// Root of every runtime class. Its class, its place in the registered class
// tree and its protocol extensions come from its AcRxClass (isA()).
class AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxObject);

  AcRxObject() = default;
  virtual ~AcRxObject();

  // True when this object's registered class is aClass or registered below it
  // (defined inline with AcRxClass).
  inline bool isKindOf(const AcRxClass* aClass) const;

  // The protocol extension object registered for protocolClass on this
  // object's class or the nearest registered parent that has one; null when
  // there is none or protocolClass is null.
  virtual AcRxObject* queryX(const AcRxClass* protocolClass) const;
  AcRxObject* x(const AcRxClass* protocolClass) const;

  // A new object of the same class (isA()->create()) that copyFrom() filled;
  // null when the class has no pseudo-constructor or the copy fails.
  virtual AcRxObject* clone() const;
  // Copies the state of another object into this one. The root has no
  // state that could be copied, so it answers eNotApplicable; classes with
  // state override it.
  virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
  // Identity unless a class defines an equality of its own.
  virtual bool isEqualTo(const AcRxObject* other) const;
  virtual AcRx::Ordering comparedTo(const AcRxObject* other) const;
};

// The class descriptor, which isKindOf() reads.
#include "rx/rxclass.h"
