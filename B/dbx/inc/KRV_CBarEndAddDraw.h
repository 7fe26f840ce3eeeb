#pragma once
// What the bar ends show beside a bar while a bending-shape view draws it:
// hook-leg dimensions, coupler markings with their leaders and the symbol
// blocks of couplers, nuts and threads. The ends record them here while the
// view builds the bar's polyline; after drawing the bar the view draws the
// labels and symbols and drops the helper. Nothing of it is filed.
#include "tekoralb_export.h"

#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <string>
#include <vector>

class AcDbEntity;
class AcGiCommonDraw;
class KRV_CMeshStyle;
class KRV_CRcStyle;

// One label beside a bar end. viewType is the type of the view drawn (0
// the barmark's original view, 12 its view of a stage of construction).
class TEKORALB_EXPORT KRV_CBarEndLabelData {
public:
  KRV_CBarEndLabelData(const AcGePoint3d& position, const AcGeVector3d& direction, const AcGeVector3d& normal,
                       const AcGeVector3d& offset, int viewType);
  virtual ~KRV_CBarEndLabelData() = default;

  // marker: the selection marker of the label, none when negative.
  virtual void draw(int marker, const AcDbEntity* entity, bool noLeader, AcGiCommonDraw* draw,
                    const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle* meshStyle, double sizeCorrection) = 0;
  // Appends the label's grip points.
  virtual void addGripPoints(const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle* meshStyle, AcGiCommonDraw* draw,
                             double sizeCorrection, std::vector<AcGePoint3d>& points) = 0;

  const AcGePoint3d& position() const { return m_position; }
  const AcGeVector3d& direction() const { return m_direction; }
  const AcGeVector3d& normal() const { return m_normal; }
  // The side of the bar on which the label stands.
  const AcGeVector3d& offset() const { return m_offset; }
  int viewType() const { return m_viewType; }

protected:
  AcGePoint3d m_position;
  AcGeVector3d m_direction;
  AcGeVector3d m_normal;
  AcGeVector3d m_offset;
  int m_viewType;
};

// The length of a hook's leg, as a text along the leg.
class TEKORALB_EXPORT KRV_CBarEndDimData : public KRV_CBarEndLabelData {
public:
  KRV_CBarEndDimData(const AcGePoint3d& position, const AcGeVector3d& direction, const AcGeVector3d& normal,
                     const AcGeVector3d& offset, int viewType, double value);

  void draw(int marker, const AcDbEntity* entity, bool noLeader, AcGiCommonDraw* draw, const KRV_CRcStyle* rcStyle,
            const KRV_CMeshStyle* meshStyle, double sizeCorrection) override;
  void addGripPoints(const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle* meshStyle, AcGiCommonDraw* draw,
                     double sizeCorrection, std::vector<AcGePoint3d>& points) override;

  // Metres.
  double value() const { return m_value; }

private:
  double m_value;
};

// A coupler's marking text, joined to the bar by a leader when asked.
class TEKORALB_EXPORT KRV_CBarEndCouplerTextData : public KRV_CBarEndLabelData {
public:
  KRV_CBarEndCouplerTextData(const AcGePoint3d& position, const AcGeVector3d& direction, const AcGeVector3d& normal,
                             const AcGeVector3d& offset, int viewType, const std::wstring& text, bool showLeader,
                             const AcGePoint3d& barPoint, double angle);

  void draw(int marker, const AcDbEntity* entity, bool noLeader, AcGiCommonDraw* draw, const KRV_CRcStyle* rcStyle,
            const KRV_CMeshStyle* meshStyle, double sizeCorrection) override;
  void addGripPoints(const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle* meshStyle, AcGiCommonDraw* draw,
                     double sizeCorrection, std::vector<AcGePoint3d>& points) override;

  const std::wstring& text() const { return m_text; }
  bool showLeader() const { return m_showLeader != 0; }
  // The point on the bar that the leader joins.
  const AcGePoint3d& barPoint() const { return m_barPoint; }
  // The text's rotation about the world Z axis, radians.
  double angle() const { return m_angle; }

private:
  std::wstring m_text;
  int m_showLeader;
  AcGePoint3d m_barPoint;
  double m_angle;
};

class TEKORALB_EXPORT KRV_CBarEndAddDraw {
public:
  // A symbol block placed by a matrix; lineKind is the reinforcement
  // style's line entry that gives its colour and line properties.
  struct Symbol {
    AcDbObjectId blockId;
    AcGeMatrix3d placement;
    int lineKind;
  };

  // draw, rcStyle and meshStyle are not owned; either style may be null.
  // sizeCorrection scales the texts of the view.
  KRV_CBarEndAddDraw(AcGiCommonDraw* draw, const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle* meshStyle, int viewType,
                     double sizeCorrection);

  void createCouplerMarking(const AcGePoint3d& position, const AcGeVector3d& direction, const AcGeVector3d& normal,
                            const AcGeVector3d& offset, const std::wstring& text, const AcGePoint3d& barPoint,
                            bool showLeader, double angle);
  void createDimensioning(const AcGePoint3d& position, const AcGeVector3d& direction, const AcGeVector3d& normal,
                          const AcGeVector3d& offset, double value);
  // Records the block when its id is valid; the bar end's class name
  // chooses the line entry: threads 6, anchor nuts 7, any other end 5.
  void createSymbolFromABlock(AcDbObjectId blockId, AcGeMatrix3d placement, const std::string& barEndClassName);

  // The recorded symbols; entity is the view drawn, whose layer they take.
  void drawSymbols(const AcDbEntity* entity);
  // Label i carries the selection marker firstMarker + i; noLeader leaves
  // out the coupler leaders.
  void drawBarEndLabels(int firstMarker, const AcDbEntity* entity, bool noLeader);
  std::vector<AcGePoint3d> getGripPoints();

  const std::list<boost::shared_ptr<KRV_CBarEndLabelData>>& labels() const { return m_labels; }
  const std::list<Symbol>& symbols() const { return m_symbols; }

private:
  AcGiCommonDraw* m_draw;
  const KRV_CRcStyle* m_rcStyle;
  const KRV_CMeshStyle* m_meshStyle;
  double m_sizeCorrection;
  int m_viewType;
  std::list<boost::shared_ptr<KRV_CBarEndLabelData>> m_labels;
  std::list<Symbol> m_symbols;
};
