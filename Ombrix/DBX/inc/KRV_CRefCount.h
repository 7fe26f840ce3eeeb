#pragma once
// Intrusive reference counting of the carpet's shared parts: an object with
// a count, and holders that keep it alive. The last holder to let go calls
// the object's harakiri(), which deletes it unless a derived class decides
// otherwise.
#include "ombrix_export.h"

class OMBRIX_EXPORT KRV_CRefCountBase {
public:
  // The target keeps its own count.
  KRV_CRefCountBase& operator=(const KRV_CRefCountBase&) { return *this; }
  long count() const { return m_count; }

protected:
  KRV_CRefCountBase() = default;
  // A copy never takes over the count of its source.
  KRV_CRefCountBase(const KRV_CRefCountBase&) {}
  virtual ~KRV_CRefCountBase() = default;
  virtual void addRef() { ++m_count; }
  virtual void unRef()
  {
    if (--m_count <= 0) harakiri();
  }
  virtual void harakiri() { delete this; }

private:
  friend class KRV_CRefCountPtrBase;
  long m_count = 0;
};

class OMBRIX_EXPORT KRV_CRefCountPtrBase {
public:
  KRV_CRefCountPtrBase() = default;
  virtual ~KRV_CRefCountPtrBase() { unRef(); }

  KRV_CRefCountBase* get() { return m_object; }
  const KRV_CRefCountBase* get() const { return m_object; }
  KRV_CRefCountBase* operator->() { return m_object; }
  const KRV_CRefCountBase* operator->() const { return m_object; }
  KRV_CRefCountBase& operator*() { return *m_object; }
  const KRV_CRefCountBase& operator*() const { return *m_object; }
  // Holds an object that is still alive by its count.
  bool isValid() const { return m_object && m_object->count() > 0; }

protected:
  explicit KRV_CRefCountPtrBase(KRV_CRefCountBase* object) : m_object(object) { addRef(); }
  KRV_CRefCountPtrBase(const KRV_CRefCountPtrBase& other) : m_object(other.m_object) { addRef(); }
  KRV_CRefCountPtrBase& operator=(const KRV_CRefCountPtrBase& other)
  {
    if (m_object == other.m_object) return *this;
    unRef();
    m_object = other.m_object;
    addRef();
    return *this;
  }
  void addRef()
  {
    if (m_object) m_object->addRef();
  }
  // Clears the holder first, then lets the object go.
  void unRef()
  {
    if (KRV_CRefCountBase* object = m_object) {
      m_object = nullptr;
      object->unRef();
    }
  }

private:
  KRV_CRefCountBase* m_object = nullptr;
};

// The typed holder; T derives from KRV_CRefCountBase, not necessarily first.
template <class T>
class KRV_CRefCountPtr : public KRV_CRefCountPtrBase {
public:
  KRV_CRefCountPtr() = default;
  explicit KRV_CRefCountPtr(T* object) : KRV_CRefCountPtrBase(toBase(object)) {}
  KRV_CRefCountPtr(const KRV_CRefCountPtr& other) = default;
  KRV_CRefCountPtr& operator=(const KRV_CRefCountPtr& other) = default;

  T* get() { return toTyped(KRV_CRefCountPtrBase::get()); }
  const T* get() const { return toTyped(const_cast<KRV_CRefCountBase*>(KRV_CRefCountPtrBase::get())); }
  T* operator->() { return get(); }
  const T* operator->() const { return get(); }
  T& operator*() { return *get(); }
  const T& operator*() const { return *get(); }

private:
  static KRV_CRefCountBase* toBase(T* object) { return object ? static_cast<KRV_CRefCountBase*>(object) : nullptr; }
  static T* toTyped(KRV_CRefCountBase* object) { return object ? static_cast<T*>(object) : nullptr; }
};
