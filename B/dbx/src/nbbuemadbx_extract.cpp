// Copies, comparison, cross-casts and transformation of the extract
// records. The reserved bytes are never copied: each object's chunk keeps
// pointing at its own byte.
#include "KRV_CExtractAdds.h"

#include "ge/gemat3d.h"

// ---- geometry

KRV_CExGeoAdds::KRV_CExGeoAdds(const KRV_CExGeoAdds& other)
    : m_StDiam(other.m_StDiam), m_HookValues(other.m_HookValues), m_Shape(other.m_Shape)
{
}

KRV_CExGeoAdds& KRV_CExGeoAdds::operator=(const KRV_CExGeoAdds& other)
{
  m_StDiam = other.m_StDiam;
  m_HookValues = other.m_HookValues;
  m_Shape = other.m_Shape;
  return *this;
}

void KRV_CExGeoAdds::dummy() {}

// Only shape and diameter decide equality, and the diameter is compared exactly, without a
// tolerance. Hook values take no part, so two records that differ only there compare equal.
int KRV_CExGeoAdds::operator==(const KRV_CExGeoAdds& other) const
{
  return m_Shape == other.m_Shape && m_StDiam == other.m_StDiam ? 1 : 0;
}

int KRV_CExGeoAdds::operator!=(const KRV_CExGeoAdds& other) const { return *this == other ? 0 : 1; }

// A cross-cast to a sibling base: geometry and dimensions do not derive from each other, so the
// run-time type decides. The result is null unless the object also has a dimension part, as
// KRV_CExtractAdds does.
const KRV_CExDimAdds* KRV_CExGeoAdds::getExDimAdds() const { return dynamic_cast<const KRV_CExDimAdds*>(this); }

KRV_CExDimAdds* KRV_CExGeoAdds::getExDimAddsNc() { return dynamic_cast<KRV_CExDimAdds*>(this); }

// ---- dimensions

KRV_CExDimAdds::KRV_CExDimAdds(const KRV_CExDimAdds& other)
    : m_VecDimValues(other.m_VecDimValues), m_DimIds(other.m_DimIds)
{
}

KRV_CExDimAdds& KRV_CExDimAdds::operator=(const KRV_CExDimAdds& other)
{
  m_VecDimValues = other.m_VecDimValues;
  m_DimIds = other.m_DimIds;
  return *this;
}

void KRV_CExDimAdds::dummy() {}

const KRV_CExGeoAdds* KRV_CExDimAdds::getExGeoAdds() const { return dynamic_cast<const KRV_CExGeoAdds*>(this); }

KRV_CExGeoAdds* KRV_CExDimAdds::getExGeoAddsNc() { return dynamic_cast<KRV_CExGeoAdds*>(this); }

void KRV_CExDimAdds::transformBy(const AcGeMatrix3d& m)
{
  for (KRV_CDimValues& value : m_VecDimValues) value.m_DimOffset.transformBy(m);
}

// ---- extract

KRV_CExtractAdds::KRV_CExtractAdds(const KRV_CExtractAdds& other)
    : KRV_CExGeoAdds(other),
      KRV_CExDimAdds(other),
      m_TransVector(other.m_TransVector),
      m_IsLong(other.m_IsLong),
      m_ShowExtrFW(other.m_ShowExtrFW),
      m_MirrorFlag(other.m_MirrorFlag)
{
}

KRV_CExtractAdds& KRV_CExtractAdds::operator=(const KRV_CExtractAdds& other)
{
  // Both base parts must be assigned by name, since a hand-written operator= does not do it;
  // without these calls the target would keep its old geometry and dimensions.
  KRV_CExGeoAdds::operator=(other);
  KRV_CExDimAdds::operator=(other);
  m_TransVector = other.m_TransVector;
  m_IsLong = other.m_IsLong;
  m_ShowExtrFW = other.m_ShowExtrFW;
  m_MirrorFlag = other.m_MirrorFlag;
  return *this;
}

void KRV_CExtractAdds::dummy() {}

// Hides the one-argument transformBy of the dimension part and does not call it: the offsets are
// not run through m here, only negated when mirror is set.
void KRV_CExtractAdds::transformBy(const AcGeMatrix3d& m, int mirror)
{
  m_TransVector.transformBy(m);
  if (!mirror) return;
  // Any nonzero flag becomes 0 and 0 becomes 1, so a second mirroring restores the first state.
  m_MirrorFlag = m_MirrorFlag == 0 ? 1 : 0;
  for (KRV_CDimValues& value : m_VecDimValues) value.m_DimOffset = -value.m_DimOffset;
}
