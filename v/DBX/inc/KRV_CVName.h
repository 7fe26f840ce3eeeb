#pragma once
// A name label: a name tied to the text entity that shows it and to the
// drawing element it names, with the label's position and rotation. A
// plain value; nothing of it is filed.
#include "tekoralv_export.h"

#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "win/cstring.h"

class TEKORALV_EXPORT KRV_CVName {
public:
  KRV_CVName() = default;
  KRV_CVName(const CString& name, AcDbObjectId textId, AcDbObjectId elementId);
  virtual ~KRV_CVName() = default;

  // Replaces the name and both ids; position and rotation stay.
  void setProperties(const CString& name, AcDbObjectId textId, AcDbObjectId elementId);
  void getName(CString& name) const { name = m_name; }
  void setName(const CString& name) { m_name = name; }
  // The handle of the text entity as hexadecimal text (room for 17 wide
  // characters); an empty text when the entity cannot be opened.
  void getNameHandle(wchar_t* buffer) const;

  void getObjIdText(AcDbObjectId& id) const { id = m_textId; }
  void setObjIdText(AcDbObjectId& id) { m_textId = id; }
  const AcGePoint3d& getPosition() const { return m_position; }
  void setPosition(AcGePoint3d& position) { m_position = position; }
  double getRotation() const { return m_rotation; }
  void setRotation(double rotation) { m_rotation = rotation; }
  void getIdAssElem(AcDbObjectId& id) const { id = m_elementId; }
  void setIdAssElem(AcDbObjectId& id) { m_elementId = id; }

private:
  AcDbObjectId m_textId;
  CString m_name;
  AcGePoint3d m_position;
  double m_rotation = 0.0;
  AcDbObjectId m_elementId;
};
