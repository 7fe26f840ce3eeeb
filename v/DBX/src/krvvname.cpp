// The name label: its members and the handle text of its text entity.
#include "KRV_CVName.h"

#include "KRV_CObjOpenPtr.h"

#include "db/dbhandle.h"
#include "db/dbobject.h"

// Keeps a label's name with the ids of its text entity and element, and looks the text's handle up
// afresh on each request.
KRV_CVName::KRV_CVName(const CString& name, AcDbObjectId textId, AcDbObjectId elementId)
    : m_textId(textId), m_name(name), m_elementId(elementId)
{
}

void KRV_CVName::setProperties(const CString& name, AcDbObjectId textId, AcDbObjectId elementId)
{
  m_name = name;
  m_textId = textId;
  m_elementId = elementId;
}

void KRV_CVName::getNameHandle(wchar_t* buffer) const
{
  buffer[0] = L'\0';
  if (m_textId.isNull()) return;
  // The buffer must hold 17 characters, 16 hex digits and the terminator.
  KRV_CObjOpenPtr<AcDbObject> text(m_textId, AcDb::kForRead, true, 0, 0);
  if (!text) return;
  AcDbHandle handle;
  text->getAcDbHandle(handle);
  handle.getIntoAsciiBuffer(buffer, 17);
}
