#pragma once
// The laying rules of a carpet: the common base with the bar pieces it made,
// the basic laying, the three kinds of additional laying and the laying of
// bars placed by hand.
#include "KRV_COMBRIX_Steelbar.h"

#include <set>
#include <utility>
#include <vector>

class KRV_COMBRIX_FEA_Output;
class KRV_COMBRIX_SteelbarRealisation;
using KRV_COMBRIX_BarSet = std::set<const KRV_COMBRIX_SteelbarRealisation*>;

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
  virtual double erfAs() const { return m_erfAs; }
  // Stores the required steel area and lets the kind choose its bars.
  void setErfAs(double erfAs);
  virtual double vorhAs() const;
  virtual bool isBasicReinforcement() const = 0;
  virtual bool usesErfAs() const { return false; }

  // Every entry, marked and empty ones included.
  size_t numberOfBarsContained() const { return m_bars.size(); }
  // The pieces not marked erased, in the laying's order.
  std::vector<BarHolder> containedBars() const;
  void checkDescriptors(size_t) const;
  // Appends a piece that this laying owns.
  void appendBar(KRV_COMBRIX_Steelbar* bar);
  // Marks the first entry that holds the piece as erased.
  void eraseBar(const KRV_COMBRIX_Steelbar* bar);
  const std::set<size_t>& erasedBars() const { return m_erasedBars; }
  void removeErasedBars();
  // Hands every living piece to the realised bar its descriptor names.
  void reconnectAllBars();

protected:
  virtual void selectBar(double erfAs) = 0;
  void releaseBars();
  void eraseAllBars() { releaseBars(); }

  double m_barDistance = 0.1;
  double m_barDiameter = 0.1;
  double m_erfAs = -1.0;
  std::vector<BarHolder> m_bars;
  std::set<size_t> m_erasedBars;
};

class OMBRIX_EXPORT KRV_COMBRIX_BasicReinforcement : public KRV_COMBRIX_Reinforcement {
public:
  using LayoutRule = int;
  using Candidates = std::vector<std::pair<double, double>>;

  KRV_COMBRIX_BasicReinforcement() = default;
  KRV_COMBRIX_BasicReinforcement(const KRV_COMBRIX_BasicReinforcement&) = default;
  KRV_COMBRIX_BasicReinforcement& operator=(const KRV_COMBRIX_BasicReinforcement&) = default;

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;

  bool isBasicReinforcement() const override { return true; }
  bool createBars() const { return m_createBars; }
  void createBars(bool create) { m_createBars = create; }
  int slots() const { return m_slots; }
  void slots(int s) { m_slots = s; }
  double vorhAs() const override { return m_vorhAs; }
  LayoutRule layoutRule() const { return m_layoutRule; }
  void layoutRule(LayoutRule rule);
  double segmentedOverlap() const { return m_segmentedOverlap; }
  void segmentedOverlap(double overlap) { m_segmentedOverlap = overlap; }
  double maxSegmentedBarLen() const { return m_maxSegmentedBarLen; }
  void maxSegmentedBarLen(double length);
  double minSegmentedBarLen() const { return m_minSegmentedBarLen; }
  void minSegmentedBarLen(double length);
  double addSegmentedBarOverlap() const { return m_addSegmentedBarOverlap; }
  void addSegmentedBarOverlap(double length);

  // Diameter and distance for a required steel area.
  void chooseDiameterDistance(double erfAs, double& diameter, double& distance);
  static void chooseDiameterDistance(const std::vector<double>& diameters, double erfAs, double& diameter,
                                     double& distance, bool automatic);
  Candidates distanceForErfAs(double erfAs);
  static Candidates distanceForErfAs(const std::vector<double>& diameters, double erfAs, bool automatic);

  // Segment positions (start, end pairs from the piece's start) of a piece.
  std::vector<double> segment(unsigned long type, double length, bool negativeDirection) const;
  void recordSegBars();
  void blockSegBars();
  double getSegmentBlockingLength(double length) const;
  const std::set<double>& blockingLengths() const { return m_blockingLengths; }
  // The two segmentation types the layout rule stands for.
  void segmentation(unsigned long& first, unsigned long& second) const;

  void exportFEA(KRV_COMBRIX_FEA_Output& output, KRV_COMBRIX_BarSet& exported) const;

protected:
  void selectBar(double erfAs) override;

private:
  static Candidates distanceForErfAs(const std::vector<double>& diameters, double erfAs, double& fallbackDiameter,
                                     double& fallbackDistance, bool automatic);
  std::vector<double> equalParts(double length) const;
  std::vector<double> fullMatch(double length, bool fromStart) const;
  void clearBlockingIfSame(double stored, double value);

  int m_slots = -1;
  double m_vorhAs = 0.0;
  bool m_createBars = true;
  double m_segmentedOverlap = -1.0;
  LayoutRule m_layoutRule = 0;
  double m_maxSegmentedBarLen = 0.0;
  double m_minSegmentedBarLen = 0.0;
  double m_addSegmentedBarOverlap = 0.0;
  mutable std::set<double> m_blockingLengths;
  bool m_recordingSegBars = false;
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
  bool isBasicReinforcement() const override { return false; }
  bool usesErfAs() const override { return m_usesErfAs; }
  double erfAs() const override;
  bool isExclusive() const { return m_exclusive; }
  void setToExclusive(bool exclusive) { m_exclusive = exclusive; }
  void setParameters(double diameter, double distance)
  {
    m_barDiameter = diameter;
    m_barDistance = distance;
    m_usesErfAs = false;
    m_erfAs = 0.0;
  }
  // Has the outside application compute the laying's bars (only while it is
  // registered).
  virtual void calculateBars(const AcGeMatrix3d& transform, bool flag, bool& result);

  // The export of the laying's area to a finite-element program.
  bool exportFEASimpleArea(KRV_COMBRIX_FEA_Output& output, KRV_COMBRIX_BarSet& remaining) const;
  bool exportFEABrokenSimpleArea(KRV_COMBRIX_FEA_Output& output, KRV_COMBRIX_BarSet& remaining) const;
  void getAreasWithSharedBars(std::set<const KRV_COMBRIX_AdditionalReinforcement*>& group) const;
  bool exportFEACompoundArea(KRV_COMBRIX_FEA_Output& output, KRV_COMBRIX_BarSet& remaining,
                             const std::set<const KRV_COMBRIX_AdditionalReinforcement*>& group) const;
  void exportFEASharedArea(KRV_COMBRIX_FEA_Output& output, KRV_COMBRIX_BarSet& remaining) const;
  void exportFEAMultiDiameter(KRV_COMBRIX_FEA_Output& output, KRV_COMBRIX_BarSet& remaining) const;
  void exportFEABreakArea(KRV_COMBRIX_FEA_Output& output, KRV_COMBRIX_BarSet& remaining) const;

  // Whether a candidate bar of this laying is suppressed by another
  // additional area; the exclusive layings inside this one with a smaller
  // diameter are listed.
  bool suppressArea(const AcGePoint2d& start, const AcGePoint2d& end,
                    std::vector<KRV_COMBRIX_AdditionalReinforcement*>& inside) const;

protected:
  void selectBar(double erfAs) override;
  bool suppressExclusive(const AcGePoint2d& start, const AcGePoint2d& end,
                         std::vector<KRV_COMBRIX_AdditionalReinforcement*>& inside) const;
  bool suppressNonexclusive(const AcGePoint2d& start, const AcGePoint2d& end) const;
  // The realised bars of the laying's pieces, in piece order.
  std::vector<const KRV_COMBRIX_SteelbarRealisation*> realisedBars() const;
  bool isOwnBar(const KRV_COMBRIX_SteelbarRealisation& bar) const;
  std::vector<AcGePoint2d> areaOutline() const;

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
  void calculateBars(const AcGeMatrix3d& transform, bool flag, bool& result) override;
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
  void calculateBars(const AcGeMatrix3d& transform, bool flag, bool& result) override;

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
  bool isBasicReinforcement() const override { return false; }
  // Lets go of every piece and forgets the erased marks.
  void clear();
  // Appends a holder of the piece (the holder takes a reference).
  void addBar(KRV_COMBRIX_Steelbar* bar);

protected:
  void selectBar(double) override {}
};
