/*
 * Stores what AcGi's trait setters receive and answers it through the getters, so that a set
 * filled by one drawing entity can be read or copied later. The setters and the trait getters
 * override AcGiSubEntityTraits, while the selection marker and the true-colour flag are read
 * through non-virtual accessors that need this concrete type.
 */
#pragma once
// The sub-entity traits of the recording draw contexts: a value type that
// keeps every trait a drawing entity sets. Also used alone as a holder of a
// saved set of traits.
#include "krvibase_export.h"

#include "gi/gitraits.h"

class KRVIBASE_EXPORT KRV_CGiSubEntityTraits : public AcGiSubEntityTraits {
public:
  ACRX_DECLARE_MEMBERS(KRV_CGiSubEntityTraits);

  KRV_CGiSubEntityTraits();
  KRV_CGiSubEntityTraits(const KRV_CGiSubEntityTraits& other);
  KRV_CGiSubEntityTraits& operator=(const KRV_CGiSubEntityTraits& other);
  ~KRV_CGiSubEntityTraits() override;

  void setColor(const Adesk::UInt16 color) override;
  void setTrueColor(const AcCmEntityColor& color) override;
  void setLayer(const AcDbObjectId layerId) override;
  void setLineType(const AcDbObjectId linetypeId) override;
  void setSelectionMarker(const Adesk::LongPtr markerId) override;
  void setFillType(const AcGiFillType fillType) override;
  void setLineWeight(const AcDb::LineWeight lw) override;
  void setLineTypeScale(double dScale = 1.0) override;
  void setThickness(double dThickness) override;

  Adesk::UInt16 color() const override;
  AcCmEntityColor trueColor() const override;
  AcDbObjectId layerId() const override;
  AcDbObjectId lineTypeId() const override;
  AcGiFillType fillType() const override;
  AcDb::LineWeight lineWeight() const override;
  double lineTypeScale() const override;
  double thickness() const override;

  Adesk::LongPtr selectionMarker() const { return m_selectionMarker; }
  int useTrueColor() const { return m_useTrueColor; }

private:
  Adesk::LongPtr m_selectionMarker = 0;
  Adesk::UInt16 m_color = 0;
  AcDbObjectId m_layer;
  AcDbObjectId m_linetype;
  AcGiFillType m_fillType = kAcGiFillNever;
  double m_thickness = 1.0;
  // The cast comes before the shift because 0xC2 << 24 does not fit a signed 32-bit int; unsigned
  // it gives 0xC2000000, with 0xC2 in the top byte and zeros below. trueColor() has to turn this
  // raw value into an AcCmEntityColor.
  Adesk::UInt32 m_trueColor = Adesk::UInt32(0xC2) << 24;
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
  double m_lineTypeScale = 1.0;
  int m_useTrueColor = 0;
};
