#pragma once
// Bending-shape views for the drawing tests: a view of a barmark with a
// 12 mm bar, a reinforcement style in the drawing, and what a recorder
// recorded, back in model units (lines, arcs and the arcs' end points,
// and the texts as shown).
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CRcStyle.h"
#include "RcStyleTestSupport.h"

#include "krvpolyline.h"

#include "KRV_CDrawScaler.h"

#include "gi/girecorder.h"
#include "gi/textmetric.h"

#include <cmath>
#include <string>
#include <variant>
#include <vector>

struct DrawnArc {
  AcGePoint3d centre;
  double radius;
};

struct Drawn {
  std::vector<std::vector<AcGePoint3d>> lines;
  std::vector<DrawnArc> arcs;
  std::vector<std::vector<AcGePoint3d>> arcEnds;
  std::vector<std::wstring> texts;
};

class BMViewDrawTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CRcStyle::rxInit();
  }

  // A view of that kind through pts (bulges per vertex) of a new barmark
  // of that shape, listed as the barmark's only view.
  AcDbObjectId addView(std::initializer_list<AcGePoint2d> pts, int shape = 3, const std::vector<double>& bulges = {},
                       KRV_CViewObject::ViewType type = KRV_CViewObject::kOrig_BM)
  {
    KRV_CExGeoAdds geo;
    geo.setShape(KRV_CNBEnums::ShapeForm(shape));
    geo.m_StDiam = 12.0;
    barMarkId = append(new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                                        KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0));
    KRV_CRcBMView* view = newView(pts, type);
    for (size_t i = 0; i < bulges.size(); ++i) view->setBulgeAt(static_cast<unsigned int>(i), bulges[i]);
    view->setBarMarkId(barMarkId);
    const AcDbObjectId id = append(view);
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
    mark->getViewIdsNc() = idList({id});
    d = mark->getRealDiameter() / 1000.0;
    R = mark->getDBR();
    mark->close();
    return id;
  }

  // The style "STANDARD", open for write.
  KRV_CRcStyle* addStyle()
  {
    EXPECT_EQ(addStyleDictionary(db, L"STANDARD", new KRV_CRcStyle()), Acad::eOk);
    styleId = get_RcStyleObj(L"STANDARD", db)->objectId();
    return openObj<KRV_CRcStyle>(styleId);
  }

  plat::gi::RecorderOptions options() const
  {
    plat::gi::RecorderOptions o;
    o.database = db;
    return o;
  }

  static Drawn collect(const plat::gi::Recorder& recorder)
  {
    const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
    Drawn drawn;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
        std::vector<AcGePoint3d> points = line->points;
        for (AcGePoint3d& p : points) p.transformBy(toModel);
        drawn.lines.push_back(points);
      }
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive))
        drawn.texts.push_back(plat::gi::shownText(text->text.c_str(), -1, text->raw));
      if (const auto* arc = std::get_if<plat::gi::Arc>(&entry.primitive)) {
        AcGePoint3d centre = arc->center;
        AcGePoint3d rim = arc->center + arc->major;
        centre.transformBy(toModel);
        rim.transformBy(toModel);
        drawn.arcs.push_back({centre, centre.distanceTo(rim)});
        std::vector<AcGePoint3d> ends = {arc->pointAt(arc->start), arc->pointAt(arc->start + arc->sweep)};
        for (AcGePoint3d& p : ends) p.transformBy(toModel);
        drawn.arcEnds.push_back(ends);
      }
    }
    return drawn;
  }

  static bool hasPoint(const Drawn& drawn, const AcGePoint3d& p, double tol = 1e-9)
  {
    for (const auto* list : {&drawn.lines, &drawn.arcEnds})
      for (const auto& line : *list)
        for (const AcGePoint3d& q : line)
          if (q.distanceTo(p) <= tol) return true;
    return false;
  }

  AcDbObjectId barMarkId;
  AcDbObjectId styleId;
  double d = 0.0;
  double R = 0.0;
};
