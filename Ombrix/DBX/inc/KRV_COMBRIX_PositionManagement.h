#pragma once
// The positions of a carpet's bars (groups of one diameter and length with
// their bar entries and the label the reinforcement module gave them), and
// the label of a position on production plans.
#include "KRV_CSubEntity.h"

#include "win/cstring.h"

#include <map>
#include <set>
#include <utility>

class OMBRIX_EXPORT KRV_COMBRIX_PositionManagement : public KRV_CSubEntity {
public:
  // (descriptor, sub-descriptor): sub-descriptor 0 for a whole bar.
  using BarEntry = std::pair<unsigned long, unsigned long>;

  struct Position {
    int m_number = -1;
    double m_diameter = -1.0;
    double m_length = -1.0;
    std::set<BarEntry> m_bars;
    CString m_bLabel;
  };

  KRV_COMBRIX_PositionManagement() = default;
  KRV_COMBRIX_PositionManagement(const KRV_COMBRIX_PositionManagement&) = default;
  KRV_COMBRIX_PositionManagement& operator=(const KRV_COMBRIX_PositionManagement&) = default;

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  void list(const AcGeMatrix3d& matrix) const override;

  const std::map<int, Position>& positions() const { return m_positions; }
  // Adds the bar entry to the position of equal diameter and rounded
  // length, or to a new one; its number.
  int addPosition(double diameter, double length, unsigned long descriptor, unsigned long subDescriptor);
  int getPosition(double diameter, double length) const;
  int findPositionOfBar(unsigned long descriptor) const;
  void resetPositionManagement() { m_positions.clear(); }

  static double roundLength(double length);

private:
  std::map<int, Position> m_positions;
};

class OMBRIX_EXPORT KRV_COMBRIX_PositionLabel : public KRV_CSubEntity {
public:
  KRV_COMBRIX_PositionLabel() = default;
  KRV_COMBRIX_PositionLabel(const AcGePoint2d& insertPoint, int position)
      : m_insertPoint(insertPoint), m_anchorPoint(insertPoint), m_position(position)
  {
  }

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;

  int position() const { return m_position; }
  void addSteelbar(unsigned long descriptor, unsigned long subDescriptor) { m_bars.insert({descriptor, subDescriptor}); }
  const std::set<KRV_COMBRIX_PositionManagement::BarEntry>& bars() const { return m_bars; }
  AcGePoint2d insertPoint() const { return m_insertPoint; }
  void mirrorXDirections();

private:
  AcGePoint2d m_insertPoint;
  AcGePoint2d m_anchorPoint;
  bool m_anchored = false;
  int m_position = -1;
  std::set<KRV_COMBRIX_PositionManagement::BarEntry> m_bars;
  double m_distance = 0.0;
  AcGeVector2d m_textDirection = AcGeVector2d(1.0, 0.0);
  AcGePoint2d m_textSize;
};
