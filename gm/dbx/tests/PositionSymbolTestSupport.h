#pragma once
// A drawing with its position styles for the position-symbol tests, a
// companion extension double that offers the base's grip and stretch
// points, and the drawing of a symbol recorded as lines and texts.
#include "LevelMarkTestSupport.h"

#include "KRV_CPosArea.h"
#include "KRV_CPosLine.h"
#include "KRV_CPosSingle.h"
#include "KRV_CPosSymbol2ARX.h"
#include "KRVCPositioningStyle.h"

#include "KRV_CGripAppData.h"
#include "KRV_CObjSetup.h"
#include "krv_setupaccess.h"

#include "db/dbdict.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <vector>

namespace postest {

// The companion's extension: the whole symbol, and the text lines when
// there are any, as the base's points; one grip of the symbol itself.
class ExtensionDouble : public KRV_CPosSymbol2ARX {
public:
  ExtensionDouble() { KRV_CPosSymbol::setProtExt(this); }
  ~ExtensionDouble() override { KRV_CPosSymbol::setProtExt(nullptr); }
  Acad::ErrorStatus explodeSymbol(KRV_CPosSymbol*, AcDbVoidPtrArray&, KRV_CPosSymbol*) override
  {
    ++explodes;
    return Acad::eOk;
  }
  void fillNewStyle(KRVCPositioningStyle*, int) override {}
  Acad::ErrorStatus getGripStretchPoints(KRV_CPosSymbol* symbol, AcGePoint3dArray& points, int) override
  {
    points.append(symbol->get_Position());
    if (!symbol->get_strTxtTop().IsEmpty() || !symbol->get_strTxtDown().IsEmpty())
      points.append(symbol->get_Position() + AcGeVector3d(0, -1, 0));
    return Acad::eOk;
  }
  Acad::ErrorStatus getSymbolGripPoints(KRV_CPosSymbol* symbol, AcDbGripDataPtrArray& grips, double, int,
                                        const AcGeVector3d&, int) override
  {
    krvAddGripPoint(grips, symbol->get_Position(), 0);
    return Acad::eOk;
  }
  AcDbObjectId getScaleViewportId() override { return AcDbObjectId::kNull; }
  void onSymbolErased(bool) override { ++erasures; }
  int explodes = 0;
  int erasures = 0;
};

struct Drawn {
  std::vector<std::vector<AcGePoint3d>> lines;
  std::vector<plat::gi::Text> texts;
  std::vector<plat::gi::Arc> arcs;
};

inline Drawn record(AcGiDrawable* drawable, AcDbDatabase* db)
{
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  recorder.draw(drawable);
  Drawn drawn;
  for (const auto& e : recorder.displayList()) {
    if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive)) drawn.lines.push_back(p->points);
    if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) drawn.texts.push_back(*t);
    if (const auto* a = std::get_if<plat::gi::Arc>(&e.primitive)) drawn.arcs.push_back(*a);
  }
  return drawn;
}

}  // namespace postest

class PositionSymbolTest : public LevelMarkTest {
protected:
  void SetUp() override
  {
    LevelMarkTest::SetUp();
    KRV_CObjSetup::rxInit();
    init_PosiStyle();
  }

  // The id of a style of the drawing by name.
  AcDbObjectId styleId(const wchar_t* name = L"Standard", AcDbDatabase* in = nullptr)
  {
    AcDbDictionary* nod = nullptr;
    (in ? in : db)->getNamedObjectsDictionary(nod, AcDb::kForRead);
    AcDbObjectId dictId, id;
    nod->getAt(L"KRV_POSITIONING", dictId);
    nod->close();
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return id;
    dict->getAt(name, id);
    dict->close();
    return id;
  }

  // The standard style with that outline and label length to the ellipse.
  AcDbObjectId standard(int shape, int textLen = 4)
  {
    const AcDbObjectId id = styleId();
    Open<KRVCPositioningStyle> s(id, AcDb::kForWrite);
    s->put_Shape(static_cast<KRVCPositioningStyle::Shape>(shape));
    s->put_TextLenToEllipse(static_cast<Adesk::Int16>(textLen));
    return id;
  }
};
