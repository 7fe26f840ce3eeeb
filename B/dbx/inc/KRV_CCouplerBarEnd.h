#pragma once
// Coupler bar ends: a collar, a thread or an anchor nut at the end of a
// bar. A coupler keeps the two parts of its description, an extra text, a
// leader flag for its marking and the name of the block that draws its
// symbol; it files them inside the bar-end pair. It adds nothing to the
// bar's polyline: when a view draws the bar it places its marking text and
// its symbol at the bar end through the view's drawing helper.
#include "KRV_CBarEnd.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class TEKORALB_EXPORT KRV_CCouplerBarEnd : public KRV_CBarEnd {
public:
  ~KRV_CCouplerBarEnd() override = default;

  void writeData(krv::serialization::IOutArchive& archive) const override;
  // The version is not used.
  void readData(krv::serialization::IInArchive& archive, int version) override;

  // The marking and the symbol at the end of poly; the polyline stays.
  void addToPolySchematic(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                          const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                          const KRV_CDimSpec& spec, HookVariants variant) override;
  // As the schematic form.
  void addToPolyRounded(KRV_CPolyChanger& poly, double d, double dr, const KRV_CBarEndParameters& par,
                        const KRV_CPolyAccessor& bar, double s, bool mirror, KRV_CBarEndAddDraw* draw,
                        const KRV_CDimSpec& spec, HookVariants variant) override;
  // The marking and the symbol between the ends of the two edges.
  void addToPolyOutline(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double d, double dr,
                        const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s, bool mirror,
                        KRV_CBarEndAddDraw* draw, const KRV_CDimSpec& spec, HookVariants variant) override;

  void switchHookSide() override;
  void changeHookDirection(HookDir dir) override;
  void changeHookLength(double length) override;

  bool isFree() const override;
  bool isHook() const override;
  bool isCoupler() const override;
  double totalHookLength() const override;
  double userHookLength() const override;
  double additionalBarLength() const override;
  // The length is 0; the side is left as the caller passed it.
  void hookParameters(HookDir& dir, double& length) const override;
  HookType hookType() const override;
  // The two description parts, the extra text and the leader flag.
  void couplerParameters(std::wstring& first, std::wstring& second, std::wstring& third, bool& leader) const override;
  // The symbol block as the last drawing found it; null before.
  AcDbHardPointerId blockId() const override;
  // The bar's end point, at the angle of the bar's direction there.
  void getDefaultTextValues(const KRV_CPolyAccessor& bar, AcGePoint3d& point, double& angle) const override;
  std::size_t numberOfDims(const KRV_CDimSpec& spec) const override;
  // The displacement is taken along the bar and its normal at the end.
  void moveDim(KRV_CDimSpec& spec, std::size_t index, std::size_t& counter, const AcGeVector2d& displacement,
               const KRV_CPolyAccessor& bar, const KRV_CBarEndParameters& par, double d, double dr, double s,
               bool mirror) const override;

  const std::wstring& blockName() const { return m_blockName; }

protected:
  KRV_CCouplerBarEnd(const std::wstring& descriptionLeft, const std::wstring& descriptionRight,
                     const std::wstring& extraText, bool showLeader, const std::wstring& blockName);
  // The symbol block is looked up afresh by the copy.
  KRV_CCouplerBarEnd(const KRV_CCouplerBarEnd& other);
  KRV_CCouplerBarEnd& operator=(const KRV_CCouplerBarEnd& other) = default;

  // Equal description parts and block name; the extra text and the leader
  // flag do not count.
  bool sameTexts(const KRV_CCouplerBarEnd& other) const;

private:
  // Finds the symbol block on first use and records it placed at P3, its X
  // axis against the direction into the bar.
  void placeSymbol(KRV_CBarEndAddDraw* draw, const KRV_CBarEndParameters& par, const AcGePoint3d& P3,
                   const AcGeVector3d& direction);

  std::wstring m_descriptionLeft;
  std::wstring m_descriptionRight;
  std::wstring m_extraText;
  bool m_showLeader;
  std::wstring m_blockName;
  AcDbHardPointerId m_blockId;
};

#define KRV_COUPLER_BAR_END_MEMBERS(Class)                                                                      \
public:                                                                                                         \
  Class();                                                                                                      \
  Class(const std::wstring& descriptionLeft, const std::wstring& descriptionRight, const std::wstring& extraText, \
        bool showLeader, const std::wstring& blockName);                                                        \
  Class(const Class& other) = default;                                                                          \
  Class& operator=(const Class& other) = default;                                                               \
  std::unique_ptr<KRV_CBarEnd> clone() const override;                                                          \
  bool operator==(const KRV_CBarEnd& other) const override;                                                     \
  bool operator!=(const KRV_CBarEnd& other) const override;                                                     \
  /* Never: a coupler is not a mirrored form of another. */                                                     \
  bool equalOtherside(const KRV_CBarEnd& other) const override;                                                 \
  std::string classname() const override;                                                                       \
  CouplerType couplerType() const override;                                                                     \
  std::string identifier() const override;

class TEKORALB_EXPORT KRV_CCollarBarEnd : public KRV_CCouplerBarEnd {
  KRV_COUPLER_BAR_END_MEMBERS(KRV_CCollarBarEnd)
};

class TEKORALB_EXPORT KRV_CThreadBarEnd : public KRV_CCouplerBarEnd {
  KRV_COUPLER_BAR_END_MEMBERS(KRV_CThreadBarEnd)
};

class TEKORALB_EXPORT KRV_CAnchorNutBarEnd : public KRV_CCouplerBarEnd {
  KRV_COUPLER_BAR_END_MEMBERS(KRV_CAnchorNutBarEnd)
};

#undef KRV_COUPLER_BAR_END_MEMBERS
