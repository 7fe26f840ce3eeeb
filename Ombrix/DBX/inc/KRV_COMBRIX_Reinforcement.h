#pragma once
// The laying rules of a carpet: the common base with the bar pieces it made,
// the basic laying, the three kinds of additional laying and the laying of
// bars placed by hand.
#include "KRV_COMBRIX_Steelbar.h"

#include <set>
#include <vector>

class OMBRIX_EXPORT KRV_COMBRIX_Reinforcement : public KRV_CSubEntity {
public:
  using BarHolder = KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>;

  KRV_COMBRIX_Reinforcement() = default;
  KRV_COMBRIX_Reinforcement(const KRV_COMBRIX_Reinforcement& other);
  KRV_COMBRIX_Reinforcement& operator=(const KRV_COMBRIX_Reinforcement& other);
  ~KRV_COMBRIX_Reinforcement() override;

  void setCarpet(KRV_COMBRIX_Carpet* carpet) override;
  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;

  double barDistance() const { return m_barDistance; }
  double barDiameter() const { return m_barDiameter; }
  double storedErfAs() const { return m_erfAs; }
  void setParameters(double diameter, double distance)
  {
    m_barDiameter = diameter;
    m_barDistance = distance;
  }
  void setStoredErfAs(double erfAs) { m_erfAs = erfAs; }

  // The pieces not marked erased, in the laying's order.
  std::vector<BarHolder> containedBars() const;
  void checkDescriptors(size_t) const;
  // Appends a piece that this laying owns.
  void appendBar(KRV_COMBRIX_Steelbar* bar);
  // Marks the first entry that holds the piece as erased.
  void eraseBar(const KRV_COMBRIX_Steelbar* bar);
  const std::set<size_t>& erasedBars() const { return m_erasedBars; }

protected:
  void releaseBars();

  double m_barDistance = 0.0;
  double m_barDiameter = 0.0;
  double m_erfAs = -1.0;
  std::vector<BarHolder> m_bars;
  std::set<size_t> m_erasedBars;
};

class OMBRIX_EXPORT KRV_COMBRIX_BasicReinforcement : public KRV_COMBRIX_Reinforcement {
public:
  KRV_COMBRIX_BasicReinforcement() = default;
  KRV_COMBRIX_BasicReinforcement(const KRV_COMBRIX_BasicReinforcement&) = default;
  KRV_COMBRIX_BasicReinforcement& operator=(const KRV_COMBRIX_BasicReinforcement&) = default;

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;

  bool createBars() const { return m_createBars; }
  void createBars(bool create) { m_createBars = create; }
  int slots() const { return m_slots; }
  void slots(int s) { m_slots = s; }
  double vorhAs() const { return m_vorhAs; }
  unsigned long layoutRule() const { return m_layoutRule; }
  double segmentedOverlap() const { return m_segmentedOverlap; }

private:
  int m_slots = 1;
  double m_vorhAs = 0.0;
  bool m_createBars = true;
  unsigned long m_layoutRule = 0;
  double m_maxSegmentedBarLen = 0.0;
  double m_minSegmentedBarLen = 0.0;
  double m_addSegmentedBarOverlap = 0.0;
  double m_segmentedOverlap = 0.5;
};

class OMBRIX_EXPORT KRV_COMBRIX_AdditionalReinforcement : public KRV_COMBRIX_Reinforcement {
public:
  static constexpr unsigned long kAddReinf = 0;
  static constexpr unsigned long kTypeBAddReinf = 1;
  static constexpr unsigned long kInbetweenAddReinf = 2;

  KRV_COMBRIX_AdditionalReinforcement() = default;
  explicit KRV_COMBRIX_AdditionalReinforcement(int areaDescriptor) : m_areaDescriptor(areaDescriptor) {}
  KRV_COMBRIX_AdditionalReinforcement(const KRV_COMBRIX_AdditionalReinforcement&) = default;
  KRV_COMBRIX_AdditionalReinforcement& operator=(const KRV_COMBRIX_AdditionalReinforcement&) = default;
  ~KRV_COMBRIX_AdditionalReinforcement() override = default;

  // A new laying of kind 0, 1 or 2, owned by the caller; null otherwise.
  static KRV_COMBRIX_AdditionalReinforcement* createAddLaying(unsigned long type);
  // A copy of the same kind, owned by the caller.
  virtual KRV_COMBRIX_AdditionalReinforcement* copy() const { return new KRV_COMBRIX_AdditionalReinforcement(*this); }
  virtual unsigned long typeOfAddLaying() const { return kAddReinf; }

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;

  int areaDescriptor() const { return m_areaDescriptor; }
  bool usesErfAs() const { return m_usesErfAs; }
  bool isExclusive() const { return m_exclusive; }
  void setToExclusive(bool exclusive) { m_exclusive = exclusive; }

private:
  int m_areaDescriptor = -1;
  bool m_usesErfAs = true;
  bool m_exclusive = false;
};

class OMBRIX_EXPORT KRV_COMBRIX_AdditionalReinforcementTypeB : public KRV_COMBRIX_AdditionalReinforcement {
public:
  using KRV_COMBRIX_AdditionalReinforcement::KRV_COMBRIX_AdditionalReinforcement;
  KRV_COMBRIX_AdditionalReinforcementTypeB() = default;
  KRV_COMBRIX_AdditionalReinforcement* copy() const override { return new KRV_COMBRIX_AdditionalReinforcementTypeB(*this); }
  unsigned long typeOfAddLaying() const override { return kTypeBAddReinf; }
};

class OMBRIX_EXPORT KRV_COMBRIX_AdditionalReinforcementInbetween : public KRV_COMBRIX_AdditionalReinforcement {
public:
  using KRV_COMBRIX_AdditionalReinforcement::KRV_COMBRIX_AdditionalReinforcement;
  KRV_COMBRIX_AdditionalReinforcementInbetween() = default;
  KRV_COMBRIX_AdditionalReinforcement* copy() const override
  {
    return new KRV_COMBRIX_AdditionalReinforcementInbetween(*this);
  }
  unsigned long typeOfAddLaying() const override { return kInbetweenAddReinf; }

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  int inbetweenParameter() const { return m_inbetweenParameter; }
  void setParametersInbetween(double diameter, int parameter)
  {
    m_barDiameter = diameter;
    m_inbetweenParameter = parameter;
  }

private:
  int m_inbetweenParameter = -1;
};

class OMBRIX_EXPORT KRV_COMBRIX_ManualReinforcement : public KRV_COMBRIX_Reinforcement {
public:
  KRV_COMBRIX_ManualReinforcement() = default;
  // Lets go of every piece and forgets the erased marks.
  void clear();
  // Appends a holder of the piece (the holder takes a reference).
  void addBar(KRV_COMBRIX_Steelbar* bar);
};
