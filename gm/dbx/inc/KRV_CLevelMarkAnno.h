#pragma once
// The two protocol extensions that make level marks annotative: the
// annotative switch and the annotation-scale contexts of a mark.
#include "tekoral_export.h"

#include "db/dbobjcontext.h"

class TEKORAL_EXPORT KRV_CLevelMarkAnno : public AcDbAnnotativeObjectPE {
public:
  KRV_CLevelMarkAnno() = default;
  bool annotative(AcDbObject* object) const override;
  Acad::ErrorStatus setAnnotative(AcDbObject* object, const bool annotative) override;
};

class TEKORAL_EXPORT KRV_CLevelMarkContext : public AcDbObjectContextInterface {
public:
  KRV_CLevelMarkContext() = default;
  bool supportsCollection(const AcDbObject* object, const AcString& collectionName) const override;
  bool hasContext(const AcDbObject* object, const AcDbObjectContext& context) const override;
  using AcDbObjectContextInterface::addContext;
  Acad::ErrorStatus addContext(AcDbObject* object, const AcDbObjectContext& context) const override;
  Acad::ErrorStatus removeContext(AcDbObject* object, const AcDbObjectContext& context) const override;
};
