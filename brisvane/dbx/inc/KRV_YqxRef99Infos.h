#pragma once
// KRV_YQX_Ref99Infos: a plain record of one point reference for the
// companion application: its point, its point number and its id.
#include "KRV_YqxcsecPointRef99.h"
#include "brisvane_export.h"

#include "db/dbid.h"
#include "ge/gepnt3d.h"

struct KRV_BRISVANE_EXPORT KRV_YQX_Ref99Infos {
  KRV_YQX_Ref99Infos(const AcGePoint3d& point, KRV_YqxcsecPointNumber number, const AcDbObjectId& id)
      : m_point(point), m_pointNumber(number), m_id(id)
  {
  }

  AcGePoint3d m_point;
  KRV_YqxcsecPointNumber m_pointNumber;
  AcDbObjectId m_id;
};
