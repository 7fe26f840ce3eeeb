#pragma once
// The companion application's part that lets structural lines be erased,
// transformed and edited by grips; the tests of modules built on structural
// lines install it as that application would.
#include "beCurve.h"

class CompanionLines : public krv::be::BECurvePE {
public:
  Acad::ErrorStatus audit(krv::be::KRV_BECurve*, AcDbAuditInfo*) override { return Acad::eOk; }
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  void onMoved(krv::be::KRV_BECurve*) override {}
  void appendElementInfo(const krv::be::KRV_BECurve*, krv::ElementInfoContext&) override {}
};
