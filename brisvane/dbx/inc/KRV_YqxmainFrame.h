/*
 * Keeps the state that the parts of one cross section share, mostly as plain values behind inline
 * accessors that read or assign one field and do nothing else. Placement, extreme points, type
 * text and editability go through functions defined out of line. Placement and editability are
 * optional fields, so a frame that was given neither can be told from one that was. The host
 * application drives the overrides for drawing, snapping, erasing and filing, while a single
 * static extension pointer serves all frames at once.
 */
#pragma once
// KRV_YqxmainFrame: the frame of one cross section in the drawing, its
// corners, origin, scale, number and type. The other cross-section entities
// take from it the system matrix and the distance of the extreme points.
// It draws nothing and keeps its points under transformations.
#include "KRV_YqxProtExt.h"
#include "KRV_YqxtitleAffairs.h"
#include "brisvane_export.h"

#include "db/dbentity.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "win/cstring.h"

#include <map>
#include <optional>
#include <set>

// The values are plain codes and not bit flags: 3 shares a bit with 2, so compare with == and do
// not mask. A new frame holds 0, which matches no enumerator, so a switch over the type needs a
// path for it.
enum KRVYQX_CSEC_TYPE : int {
  kKRVYQX_standart = 2,
  kKRVYQX_thin = 3,
  kKRVYQX_thick = 4,
  kKRVYQX_interpolated = 1024
};

// A stage record of the cross-section program's database; the frame keeps
// copies by stage number and never looks inside.
struct tagZTB_SECT_IBA {
  int stage = 0;
  int birth = 0;
  int death = 0;
  double values[4] = {};
};

class KRV_BRISVANE_EXPORT KRV_YqxmainFrame : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxmainFrame);

  KRV_YqxmainFrame();
  ~KRV_YqxmainFrame() override;

  static KRV_YqxmainFrame_2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_YqxmainFrame_2ARX* protExt) { ms_pProtExt = protExt; }

  // The placement of the cross-section system in the drawing; the inverse
  // when `inverse` is true.
  void getSystemMatrix(AcGeMatrix3d& matrix, bool inverse) const;
  void setSystemMatrix(const AcGeMatrix3d& matrix);

  double getCurrentScaleFactor() const { return m_scaleFactor; }
  // The factor is stored as given, zero and negative values included, so a caller that divides by
  // it must check it first.
  void setCurrentScaleFactor(const double& factor) { m_scaleFactor = factor; }
  double getMaMiDistance() const;
  void getPointMaMi(AcGePoint3d& maximum, AcGePoint3d& minimum) const;
  // Set by the companion application; (0,0,0) until then.
  void setPointMaMi(const AcGePoint3d& maximum, const AcGePoint3d& minimum);

  CString getCsecTypeAsCString();
  void setCsecTypeAsCString(const CString& text);
  bool isEditable() const;
  void overrideEditable(bool editable);

  long getCsecNumber() const { return m_csecNumber; }
  void setCsecNumber(int number) { m_csecNumber = number; }
  AcGePoint3d getPointLeftBottom() { return m_leftBottom; }
  AcGePoint3d getPointRightUpper() { return m_rightUpper; }
  AcGePoint3d getPointOrigin() { return m_origin; }
  void setPointLeftBottom(const AcGePoint3d& point) { m_leftBottom = point; }
  void setPointRightUpper(const AcGePoint3d& point) { m_rightUpper = point; }
  void setPointOrigin(const AcGePoint3d& point) { m_origin = point; }
  AcDbObjectId getCurrentRef99Id() { return m_currentRef99Id; }
  void setCurrentRef99Id(AcDbObjectId id) { m_currentRef99Id = id; }
  int getcurrentCsecSPTNumber() const { return m_currentSptNumber; }
  void setcurrentCsecSPTNumber(int number) { m_currentSptNumber = number; }
  int getCurrentVertexNumber() const { return m_currentVertexNumber; }
  void setCurrentVertexNumber(int number) { m_currentVertexNumber = number; }
  KRVYQX_CSEC_TYPE getCurrentCsecType() { return m_csecType; }
  void setCurrentCsecType(KRVYQX_CSEC_TYPE type) { m_csecType = type; }
  // A stage already present is ignored and the set stays sorted: adding 3, 1 and 3 again leaves 1,
  // 3. The stage map is not touched, so a caller that needs both in step must update both.
  void addToStageNumberSet(const int& stage) { m_stageNumbers.insert(stage); }
  void clearStageNumberSet() { m_stageNumbers.clear(); }
  // Replaces the contents of `out` rather than adding to them. The address test skips the copy
  // when the caller passes the frame's own set.
  void getStageNumberSet(std::set<int>& out)
  {
    if (&out != &m_stageNumbers) out = m_stageNumbers;
  }
  void setStageNumberSet(std::set<int>& in)
  {
    if (&in != &m_stageNumbers) m_stageNumbers = in;
  }
  // Hands out the map itself, so edits change the frame at once. Look stages up with find(),
  // because operator[] on an absent stage inserts a record of zeros.
  std::map<int, tagZTB_SECT_IBA>& getStageNumberMap() { return m_stageNumberMap; }
  AcDbObjectId getIdToBeTested() { return m_idToBeTested; }
  void setIdToBeTested(const AcDbObjectId& id) { m_idToBeTested = id; }
  bool getSteuFace() const { return m_steuFace; }
  void setSteuFace(bool face) { m_steuFace = face; }
  int getLaufModus() const { return m_laufModus; }
  void setLaufModus(const int& modus) { m_laufModus = modus; }
  // The reference points into the frame and must not outlive it.
  KRV_YqxtitleAffairs& getTitleAffairs() { return m_titleAffairs; }

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  using AcDbEntity::subGetOsnapPoints;
  // Overriding this overload alone would hide the base class's other one, which also takes an
  // insertion matrix; the using declaration above keeps both callable.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
  Acad::ErrorStatus osnapEnd(const AcGePoint3d& pickPoint, AcGePoint3dArray& snapPoints) const;
  Acad::ErrorStatus osnapCen(const AcGePoint3d& pickPoint, AcGePoint3dArray& snapPoints) const;

  int m_csecNumber = -1;
  AcGePoint3d m_leftBottom;
  AcGePoint3d m_rightUpper;
  AcGePoint3d m_origin;
  AcDbObjectId m_currentRef99Id;
  int m_currentSptNumber = 70;
  int m_currentVertexNumber = 0;
  KRVYQX_CSEC_TYPE m_csecType = static_cast<KRVYQX_CSEC_TYPE>(0);
  std::set<int> m_stageNumbers;
  std::map<int, tagZTB_SECT_IBA> m_stageNumberMap;
  AcGePoint3d m_maximum;
  AcGePoint3d m_minimum;
  KRV_YqxtitleAffairs m_titleAffairs;
  AcDbObjectId m_idToBeTested;
  // Starts empty, which keeps "no placement given" distinct from an identity matrix, itself a
  // valid placement.
  std::optional<AcGeMatrix3d> m_systemMatrix;
  bool m_steuFace = true;
  double m_scaleFactor = 1.0;
  int m_laufModus = 0;
  // Three states: empty means no override, while true and false are both explicit choices. Test
  // has_value() before reading it, since a stored false is not the same as empty.
  std::optional<bool> m_editableOverride;

  static KRV_YqxmainFrame_2ARX* ms_pProtExt;
};
