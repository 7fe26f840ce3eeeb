#pragma once
// KRV_CQuilmarRod: what the truss and the cable element share: a line element
// with a cross-section index and a prestress force, filed behind the line
// element's record. Not a runtime class of its own: the truss and the cable
// are registered under the line element.
#include "KRV_CQuilmarLinear.h"

class QUILMAR_EXPORT KRV_CQuilmarRod : public KRV_CQuilmarLinear {
public:
  static constexpr Adesk::UInt16 kVersion = 1;

  ~KRV_CQuilmarRod() override;

  Adesk::UInt32 getCrossSectionIndex() const;
  // The setters change nothing while undo or redo runs.
  void setCrossSectionIndex(Adesk::UInt32 index);
  double getPrestressForce() const;
  void setPrestressForce(double force);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
  // src: the source name of the class's assertions; the two flags keep the
  // critical-error message to once per filing function of each class.
  struct Reporting {
    const char* src;
    bool& dwgInReported;
    bool& dwgOutReported;
  };
  explicit KRV_CQuilmarRod(const Reporting& reporting);

private:
  Reporting m_reporting;
  Adesk::UInt32 m_crossSectionIndex = 1;
  double m_prestressForce = 0.0;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
