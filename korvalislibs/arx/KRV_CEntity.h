#pragma once
// KRV_CEntity<T>: the common base of the element modules' entity classes,
// T being the host entity class they extend. It adds nothing to T but a
// virtual destructor; a class derived from it registers T as its parent
// runtime class.

template <class T>
class KRV_CEntity : public T {
public:
  KRV_CEntity() = default;
  ~KRV_CEntity() override = default;
};
