#pragma once
// KRV_CQuilmarRod: what the truss and the cable element share: a line element
// with a cross-section index and a prestress force, filed behind the line
// element's record. Not a runtime class of its own: the truss and the cable
// are registered under the line element. They differ only in what their
// Traits give: class, label switch and colour, the DXF version test.
#include "KRV_CQuilmarLinear.h"

class AcRxClass;

class QUILMAR_EXPORT KRV_CQuilmarRod : public KRV_CQuilmarLinear {
public:
  static constexpr Adesk::UInt16 kVersion = 1;

  // Once-only flags of the critical-error message, one per operation.
  struct Reported {
    bool dwgIn = false;
    bool dwgOut = false;
    bool dxfIn = false;
    bool dxfOut = false;
    bool worldDraw = false;
    bool viewportDraw = false;
  };
  struct Traits {
    const char* src;           // source name of the class's assertions
    AcRxClass* (*desc)();      // the class accepted by copies and splits
    const ACHAR* dxfMarker;    // DXF subclass marker
    unsigned int labelSwitch;  // display switch of the label
    unsigned int labelColour;  // display colour of the label
    bool signedDxfVersion;     // a negative DXF version passes to the warning
    Reported& reported;
  };

  ~KRV_CQuilmarRod() override;

  Adesk::UInt32 getCrossSectionIndex() const;
  // The setters change nothing while undo or redo runs.
  void setCrossSectionIndex(Adesk::UInt32 index);
  double getPrestressForce() const;
  void setPrestressForce(double force);

  // Label switch and colour of the element's structural system; without
  // one on and yellow.
  bool getVis_text_on() const override;
  krv::ColourRGBA getVis_text_color() const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // Through the extension; without one the line element's drawing.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  // Through the extension; without one 0 and the id untouched.
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

  // The line element's part, then section and prestress of an element of
  // the same class (3 for another class).
  Acad::ErrorStatus copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags) override;

protected:
  explicit KRV_CQuilmarRod(const Traits& traits);

  Acad::ErrorStatus onHasBeenSplit(const AcDbObjectId& sourceId, const AcGePoint3d& splitPoint) override;

private:
  bool isSameClass(const AcRxObject* object) const;
  void takeValuesOf(const KRV_CQuilmarRod& source);

  Traits m_traits;
  Adesk::UInt32 m_crossSectionIndex = 1;
  double m_prestressForce = 0.0;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
