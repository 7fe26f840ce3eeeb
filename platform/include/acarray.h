#pragma once
// AcArray<T>: the host's growable array. It keeps a logical length (the
// elements in use), a physical length (the elements allocated) and a grow
// length. When an element is added to a full array, the array grows to
// logicalLength + max(growLength, logicalLength) elements: it doubles, so
// that appending n elements one by one moves each element a few times at
// most.
//
// Index errors (at, [], insertAt, removeAt, swap ...) throw std::out_of_range
// instead of touching memory outside the array.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <stdexcept>
#include <utility>

template <class T>
class AcArray
{
public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  explicit AcArray(int initPhysicalLength = 0, int initGrowLength = 8)
    : mGrowLen(initGrowLength > 0 ? initGrowLength : 8)
  {
    if (initPhysicalLength > 0)
      reallocate(initPhysicalLength);
  }

  AcArray(const AcArray& src) : mGrowLen(src.mGrowLen)
  {
    if (src.mPhysLen > 0)
      reallocate(src.mPhysLen);
    std::copy(src.mArray, src.mArray + src.mLogLen, mArray);
    mLogLen = src.mLogLen;
  }

  AcArray(AcArray&& src) noexcept
    : mArray(src.mArray), mPhysLen(src.mPhysLen), mLogLen(src.mLogLen), mGrowLen(src.mGrowLen)
  {
    src.mArray = nullptr;
    src.mPhysLen = 0;
    src.mLogLen = 0;
  }

  ~AcArray() { delete[] mArray; }

  AcArray& operator=(const AcArray& src)
  {
    if (this != &src) {
      if (mPhysLen < src.mLogLen)
        reallocateEmpty(src.mLogLen);
      std::copy(src.mArray, src.mArray + src.mLogLen, mArray);
      if (mLogLen > src.mLogLen)
        std::fill(mArray + src.mLogLen, mArray + mLogLen, T());
      mLogLen = src.mLogLen;
    }
    return *this;
  }

  AcArray& operator=(AcArray&& src) noexcept
  {
    if (this != &src) {
      delete[] mArray;
      mArray = src.mArray;
      mPhysLen = src.mPhysLen;
      mLogLen = src.mLogLen;
      mGrowLen = src.mGrowLen;
      src.mArray = nullptr;
      src.mPhysLen = 0;
      src.mLogLen = 0;
    }
    return *this;
  }

  bool operator==(const AcArray& other) const
  {
    return mLogLen == other.mLogLen && std::equal(mArray, mArray + mLogLen, other.mArray);
  }
  bool operator!=(const AcArray& other) const { return !(*this == other); }

  // Element access.
  T& operator[](int i) { checkIndex(i); return mArray[i]; }
  const T& operator[](int i) const { checkIndex(i); return mArray[i]; }
  T& at(int i) { checkIndex(i); return mArray[i]; }
  const T& at(int i) const { checkIndex(i); return mArray[i]; }
  T& first() { checkIndex(0); return mArray[0]; }
  const T& first() const { checkIndex(0); return mArray[0]; }
  T& last() { checkIndex(mLogLen - 1); return mArray[mLogLen - 1]; }
  const T& last() const { checkIndex(mLogLen - 1); return mArray[mLogLen - 1]; }
  T* asArrayPtr() { return mArray; }
  const T* asArrayPtr() const { return mArray; }

  iterator begin() { return mArray; }
  iterator end() { return mArray + mLogLen; }
  const_iterator begin() const { return mArray; }
  const_iterator end() const { return mArray + mLogLen; }

  // Adding elements; answers the index of the new element.
  int append(const T& value)
  {
    if (mLogLen == mPhysLen) {
      T copy(value);  // value may live in this array
      grow(mLogLen + 1);
      mArray[mLogLen] = std::move(copy);
    } else {
      mArray[mLogLen] = value;
    }
    return mLogLen++;
  }

  AcArray& append(const AcArray& other)
  {
    const int n = other.mLogLen;
    if (n == 0)
      return *this;
    if (this == &other) {
      AcArray copy(other);
      return append(copy);
    }
    if (mLogLen + n > mPhysLen)
      grow(mLogLen + n);
    std::copy(other.mArray, other.mArray + n, mArray + mLogLen);
    mLogLen += n;
    return *this;
  }

  AcArray& insertAt(int index, const T& value)
  {
    if (index < 0 || index > mLogLen)
      throw std::out_of_range("AcArray::insertAt: index out of range");
    T copy(value);
    if (mLogLen == mPhysLen)
      grow(mLogLen + 1);
    std::move_backward(mArray + index, mArray + mLogLen, mArray + mLogLen + 1);
    mArray[index] = std::move(copy);
    ++mLogLen;
    return *this;
  }

  AcArray& setAll(const T& value)
  {
    const T copy(value);
    std::fill(mArray, mArray + mLogLen, copy);
    return *this;
  }

  // Removing elements.
  AcArray& removeAt(int index)
  {
    checkIndex(index);
    std::move(mArray + index + 1, mArray + mLogLen, mArray + index);
    --mLogLen;
    mArray[mLogLen] = T();
    return *this;
  }

  bool remove(const T& value, int start = 0)
  {
    int at = -1;
    if (!find(value, at, start))
      return false;
    removeAt(at);
    return true;
  }

  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeLast() { return removeAt(mLogLen - 1); }
  AcArray& removeAll() { return setLogicalLength(0); }

  // Removes the elements startIndex .. endIndex, both included.
  AcArray& removeSubArray(int startIndex, int endIndex)
  {
    checkIndex(startIndex);
    checkIndex(endIndex);
    if (endIndex < startIndex)
      throw std::out_of_range("AcArray::removeSubArray: end before start");
    const int n = endIndex - startIndex + 1;
    std::move(mArray + endIndex + 1, mArray + mLogLen, mArray + startIndex);
    std::fill(mArray + mLogLen - n, mArray + mLogLen, T());
    mLogLen -= n;
    return *this;
  }

  // Searching.
  bool contains(const T& value, int start = 0) const { return findFrom(value, start) >= 0; }

  bool find(const T& value, int& foundAt, int start = 0) const
  {
    const int i = findFrom(value, start);
    if (i < 0)
      return false;
    foundAt = i;
    return true;
  }

  int find(const T& value) const { return findFrom(value, 0); }

  int findFrom(const T& value, int start) const
  {
    for (int i = std::max(start, 0); i < mLogLen; ++i)
      if (mArray[i] == value)
        return i;
    return -1;
  }

  // Lengths.
  int length() const { return mLogLen; }
  int logicalLength() const { return mLogLen; }
  int physicalLength() const { return mPhysLen; }
  int growLength() const { return mGrowLen; }
  bool isEmpty() const { return mLogLen == 0; }

  // Elements that come into use are default values; the physical length
  // grows to exactly n when needed.
  AcArray& setLogicalLength(int n)
  {
    if (n < 0)
      throw std::out_of_range("AcArray::setLogicalLength: negative length");
    if (n > mPhysLen)
      reallocate(n);
    if (n > mLogLen)
      std::fill(mArray + mLogLen, mArray + n, T());
    else
      std::fill(mArray + n, mArray + mLogLen, T());
    mLogLen = n;
    return *this;
  }

  // Shrinking below the logical length drops the elements beyond it.
  AcArray& setPhysicalLength(int n)
  {
    if (n < 0)
      throw std::out_of_range("AcArray::setPhysicalLength: negative length");
    if (n != mPhysLen)
      reallocate(n);
    return *this;
  }

  AcArray& setGrowLength(int n)
  {
    if (n > 0)
      mGrowLen = n;
    return *this;
  }

  // Reordering.
  AcArray& reverse()
  {
    std::reverse(mArray, mArray + mLogLen);
    return *this;
  }

  AcArray& swap(int i1, int i2)
  {
    checkIndex(i1);
    checkIndex(i2);
    std::swap(mArray[i1], mArray[i2]);
    return *this;
  }

private:
  void checkIndex(int i) const
  {
    if (i < 0 || i >= mLogLen)
      throw std::out_of_range("AcArray: index out of range");
  }

  // Makes room for at least `needed` elements by the growth rule (the
  // length an int holds at most).
  void grow(int needed)
  {
    const long long doubled = static_cast<long long>(mLogLen) + std::max(mGrowLen, mLogLen);
    reallocate(static_cast<int>(std::max<long long>(needed, std::min<long long>(doubled, INT_MAX))));
  }

  void reallocate(int n)
  {
    T* fresh = n > 0 ? new T[static_cast<std::size_t>(n)]() : nullptr;
    const int keep = std::min(mLogLen, n);
    if (keep > 0 && mArray != nullptr && fresh != nullptr)
      std::move(mArray, mArray + keep, fresh);
    delete[] mArray;
    mArray = fresh;
    mPhysLen = n;
    mLogLen = keep;
  }

  void reallocateEmpty(int n)
  {
    T* fresh = new T[static_cast<std::size_t>(n)]();
    delete[] mArray;
    mArray = fresh;
    mPhysLen = n;
    mLogLen = 0;
  }

  T* mArray = nullptr;
  int mPhysLen = 0;
  int mLogLen = 0;
  int mGrowLen = 8;
};
