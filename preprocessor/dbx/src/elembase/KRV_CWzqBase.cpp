// The project-database link of the model elements.
#include "KRV_CWzqBase.h"

KRV_CWzqBase::KRV_CWzqBase() = default;

KRV_CWzqBase::~KRV_CWzqBase() = default;

void KRV_CWzqBase::setNodDatabaseId(const AcDbObjectId& id, const std::wstring& name)
{
  acdb_assertWriteEnabled();
  m_nodDatabaseId = id;
  if (&name != &m_nodDatabaseName) m_nodDatabaseName = name;
}

AcDbObjectId KRV_CWzqBase::getNodDatabaseId() const
{
  acdb_assertReadEnabled();
  return m_nodDatabaseId;
}

const std::wstring& KRV_CWzqBase::getNodDatabaseName() const
{
  acdb_assertReadEnabled();
  return m_nodDatabaseName;
}

void KRV_CWzqBase::appendElementInfo(krv::ElementInfoContext& context) const
{
  krv::doc::DatabaseElementBase::appendElementInfo(context);
}

void KRV_CWzqBase::check() const {}

void KRV_CWzqBase::infoEdit() {}
