// The project-database link of the model elements.
#include "KRV_CWzqBase.h"

#include "db/dbdict.h"
#include "db/dblinks.h"

KRV_CWzqBase::KRV_CWzqBase() = default;

KRV_CWzqBase::~KRV_CWzqBase() = default;

void KRV_CWzqBase::setNodDatabaseId(const AcDbObjectId& id, const std::wstring& name)
{
  acdb_assertWriteEnabled();
  m_nodDatabaseId = id;
  if (&name != &m_nodDatabaseName) m_nodDatabaseName = name;
  // A project database is a dictionary of the drawing: an element read from
  // a file whose link names any other object, an erased one or one the
  // drawing lacks keeps no id (its name stays).
  if (!m_nodDatabaseId.isNull())
    plat::takeLink(dynamic_cast<AcDbObject*>(this), m_nodDatabaseId, AcDbDictionary::desc());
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
