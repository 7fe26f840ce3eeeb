/*
 * Models a cross-section point that is defined by references and rules as well as by coordinates,
 * and makes it a drawing entity the host can file, draw, clone and edit. The entity combines three
 * point names (its own, the right and the height reference) and two variable descriptions, one for
 * each coordinate, with a case number, a mode, an inclination and a position. The two helper
 * classes are plain values, not database objects, so their filing functions run only when an owner
 * calls them. A static companion pointer, shared by all instances, gives access to hooks for
 * grips, cloning and highlighted drawing; it can be null.
 */
#pragma once
// KRV_YqxcsecPointRef99: a point of a cross section whose coordinates come
// from construction rules: a right and a height reference point, each with
// the variable of its coordinate, an inclination and the number of the
// construction case that ties them. KRV_YqxcsecPointNumber names a point,
// KRV_YqxcsecAddRefInfo describes the variable of one coordinate.
#include "KRV_CEntity.h"
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"
#include "base.h"

#include "db/dbentity.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

// The numbers are fixed explicitly, so inserting or reordering names does not shift the existing
// values. A new KRV_YqxcsecAddRefInfo starts with the zero entry, meaning no variable.
enum KRVYQX_CSEC_REFPOINT_VARIABLETYPE : int {
  kKRVYQX_nothingVariableTyp = 0,
  kKRVYQX_pointVariableTyp = 1,
  kKRVYQX_normalVariableTyp = 2,
  kKRVYQX_traceVariableTyp = 3,
  kKRVYQX_extendVariableTyp = 4,
};

// Zero means relative here, but a new KRV_YqxcsecAddRefInfo starts as absolute (1). Clearing a
// relation to zero is therefore not the same as resetting it to its default.
enum KRVYQX_CSEC_POINT_RELATION : int {
  kKRVYQX_relativ = 0,
  kKRVYQX_absolut = 1,
  kKRVYQX_global = 2,
};

// A new entity starts in the single-point mode. The other two values are both line modes, so a
// test for line mode has to accept 1 and 2.
enum KRVYQX_CSEC_POINT_MODUS : int {
  kKRVYQX_singlePointModus = 0,
  kKRVYQX_lineModusPolar = 1,
  kKRVYQX_lineModusConstruction = 2,
};

enum KRVYQX_CSEC_INC_MODUS : int {
  kKRVYQX_INCnothing = 0,
  kKRVYQX_INC_left = 1,
  kKRVYQX_INC_right = 2,
  kKRVYQX_INC_var = 3,
};

// Values defined by the companion application; stored only.
enum KRVYQX_CSEC_REFPOINT_DISPLAYTYPE : int {};

// A copyable name for a point: polygon number, vertex number, title and a link to a drawing
// object. Copies are memberwise, so a copy links to the same object as its source.
class KRV_BRISVANE_EXPORT KRV_YqxcsecPointNumber {
public:
  // The two numbers have no default member initializers, so every constructor has to set them,
  // directly or by delegating to this one.
  KRV_YqxcsecPointNumber(int polygonNumber, int vertexNumber, const CString& title, const AcDbObjectId& objectId);
  // An unset name has -1 for both numbers, an empty title and a null id. Since 0 is not the unset
  // value, a test for "not set" must not compare with 0.
  KRV_YqxcsecPointNumber() : KRV_YqxcsecPointNumber(-1, -1, CString(), AcDbObjectId::kNull) {}
  KRV_YqxcsecPointNumber(const KRV_YqxcsecPointNumber& other) = default;
  KRV_YqxcsecPointNumber& operator=(const KRV_YqxcsecPointNumber& other) = default;
  // Declaring the destructor suppresses the implicit move operations. Moving a point number
  // therefore falls back on the copy operations defaulted above.
  virtual ~KRV_YqxcsecPointNumber();

  AcDbSoftPointerId getObjectId() const { return m_objectId; }
  int getNumberOfPL() const { return m_polygonNumber; }
  int getNumberOfVertex() const { return m_vertexNumber; }
  CString getTitleOfPoint() const { return m_title; }
  void setNumberOfPL(int number) { m_polygonNumber = number; }
  void setNumberOfVertex(int number) { m_vertexNumber = number; }
  // Like the other setters of this class, this changes the member only. It does not assert write
  // access on an entity that holds the value, so that remains the business of whoever reached it
  // through the entity.
  void setObjectId(AcDbSoftPointerId id) { m_objectId = id; }
  void setTitleOfPoint(const CString& title) { m_title = title; }
  void check() const {}

  // The host does not know this class and never calls its filing itself. The owner passes on its
  // own filer, and reading has to take the fields in the order and with the types used for
  // writing, or everything filed after them is misread.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  // The object id read into a member of holder names the drawing object that
  // carries the point: one naming no live entity is null once the drawing
  // is read.
  void takeObjectLink(AcDbObject* holder);

private:
  // A soft pointer refers to the object without owning it and does not protect it from being
  // purged. It is translated with the other ids when the drawing is cloned or read.
  AcDbSoftPointerId m_objectId;
  int m_polygonNumber;
  int m_vertexNumber;
  CString m_title;
};

// Describes how one coordinate depends on a variable: the variable's text, its type, whether the
// value is relative, absolute or global, and a stress-point flag. The entity holds one for the
// right and one for the height direction.
class KRV_BRISVANE_EXPORT KRV_YqxcsecAddRefInfo {
public:
  // The defaults come from the member initializers below: empty text, no variable, absolute
  // relation and flag 0. A new member needs its own initializer there.
  KRV_YqxcsecAddRefInfo() = default;
  KRV_YqxcsecAddRefInfo(const KRV_YqxcsecAddRefInfo& other) = default;
  KRV_YqxcsecAddRefInfo& operator=(const KRV_YqxcsecAddRefInfo& other) = default;
  virtual ~KRV_YqxcsecAddRefInfo();

  CString getAddRef() const { return m_addRef; }
  void setAddRef(const CString& text) { m_addRef = text; }
  KRVYQX_CSEC_REFPOINT_VARIABLETYPE getAddRefType() const { return m_type; }
  void setAddRefType(KRVYQX_CSEC_REFPOINT_VARIABLETYPE type) { m_type = type; }
  // The type's text; empty for a value outside the table.
  CString getAddRefTypeAsCString() const;
  // A text outside the table leaves the type as it is.
  void setAddRefTypeFromCString(const CString& text);
  KRVYQX_CSEC_POINT_RELATION getRelationType() const { return m_relation; }
  void setRelationType(KRVYQX_CSEC_POINT_RELATION relation) { m_relation = relation; }
  CString getRelationTypeAsCString() const;
  void setRelationTypeFromCString(const CString& text);
  // Despite its name the flag is an int, and this pair stores and returns any int unchanged. The
  // entity's setBoolStressPointHor and setBoolStressPointVert take a bool, which can only arrive
  // as 0 or 1.
  int getBoolStressPoint() const { return m_stressPoint; }
  void setBoolStressPoint(int flag) { m_stressPoint = flag; }
  void check() const {}

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
  CString m_addRef;
  KRVYQX_CSEC_REFPOINT_VARIABLETYPE m_type = kKRVYQX_nothingVariableTyp;
  KRVYQX_CSEC_POINT_RELATION m_relation = kKRVYQX_absolut;
  int m_stressPoint = 0;
};

// The class has two polymorphic bases: the host's entity and the element state. Their subobjects
// lie at different addresses, so convert between them with typed casts; a detour through void*
// loses the pointer adjustment.
class KRV_BRISVANE_EXPORT KRV_YqxcsecPointRef99 : public KRV_CEntity<AcDbEntity>, public krv::elem::ElementBase {
public:
  // Declares the runtime class functions such as isA, desc and cast. The class must be registered
  // with the host before they are used.
  ACRX_DECLARE_MEMBERS(KRV_YqxcsecPointRef99);

  KRV_YqxcsecPointRef99();
  ~KRV_YqxcsecPointRef99() override;

  // Members handed out by reference, without an access assertion.
  KRV_YqxcsecPointNumber& getPointNumberObject() { return m_pointNumber; }
  // The reference is to the member itself, so it shows later changes and is valid only as long as
  // the entity exists.
  const KRV_YqxcsecPointNumber& getPointNumberObjectConst() const { return m_pointNumber; }
  KRV_YqxcsecPointNumber& getRefRightPtNrObj() { return m_refRight; }
  const KRV_YqxcsecPointNumber& getRefRightPtNrObjConst() const { return m_refRight; }
  KRV_YqxcsecPointNumber& getRefHeightPtNrObj() { return m_refHeight; }
  const KRV_YqxcsecPointNumber& getRefHeightPtNrObjConst() const { return m_refHeight; }
  KRV_YqxcsecAddRefInfo& getRefRightAddInfo() { return m_addRight; }
  const KRV_YqxcsecAddRefInfo& getRefRightAddInfoConst() const { return m_addRight; }
  KRV_YqxcsecAddRefInfo& getRefHeightAddInfo() { return m_addHeight; }
  const KRV_YqxcsecAddRefInfo& getRefHeightAddInfoConst() const { return m_addHeight; }

  void setPointNumber(KRV_YqxcsecPointNumber number);
  void setReferenceRightPointNumber(KRV_YqxcsecPointNumber number);
  void setReferenceHeightPointNumber(KRV_YqxcsecPointNumber number);
  void setRefRightAddInfo(KRV_YqxcsecAddRefInfo info);
  void setRefHeightAddInfo(const KRV_YqxcsecAddRefInfo& info);

  void getAddRefRight(CString& text) const;
  void getAddRefHeight(CString& text) const;
  void setAddRefRight(const CString& text);
  void setAddRefHeight(const CString& text);
  KRVYQX_CSEC_REFPOINT_VARIABLETYPE getAddRefTypeHor() const;
  KRVYQX_CSEC_REFPOINT_VARIABLETYPE getAddRefTypeVert() const;
  void setAddRefTypeHor(KRVYQX_CSEC_REFPOINT_VARIABLETYPE type);
  void setAddRefTypeVert(KRVYQX_CSEC_REFPOINT_VARIABLETYPE type);
  KRVYQX_CSEC_POINT_RELATION getRelationTypeHor() const;
  KRVYQX_CSEC_POINT_RELATION getRelationTypeVert() const;
  void setRelationTypeHor(KRVYQX_CSEC_POINT_RELATION relation);
  void setRelationTypeVert(KRVYQX_CSEC_POINT_RELATION relation);
  void setBoolStressPointHor(bool flag);
  void setBoolStressPointVert(bool flag);

  int getYqxCase() const { return m_yqxCase; }
  void setYqxCase(int yqxCase);
  AcGePoint3d getPoint() const;
  void setPoint(const AcGePoint3d& point);
  KRVYQX_CSEC_POINT_MODUS getPointModus() const;
  void setPointModus(KRVYQX_CSEC_POINT_MODUS modus);
  CString getPointModusAsCString() const;
  void setPointModusFromCString(const CString& text);
  KRVYQX_CSEC_INC_MODUS getInclinationModus() const { return m_inclinationModus; }
  void setInclinationModus(KRVYQX_CSEC_INC_MODUS modus);
  CString getInclinationModusAsCString() const;
  void setInclinationModusFromCString(const CString& text);
  CString getInclinationName() const;
  void setInclinationName(const CString& name);
  float getInclinationValue() const { return m_inclinationValue; }
  void setInclinationValue(float value);
  // Returns a reference to the member, not a copy: a value that must survive a later
  // setAssCsecNumber has to be copied first.
  const long& getAssCsecNumber() const { return m_assCsecNumber; }
  void setAssCsecNumber(long number);
  KRVYQX_CSEC_REFPOINT_DISPLAYTYPE getDisplayType() const;
  void setDisplayType(KRVYQX_CSEC_REFPOINT_DISPLAYTYPE type);
  AcDbSoftPointerId getIdMainFrame() const;
  void setIdMainFrame(AcDbSoftPointerId id);
  int getGripIndex() const;
  void setGripIndex(int index);
  void setGripOffset(AcGeVector3d offset);
  bool getVersion110Flag() const { return m_version110Flag; }
  void setVersion110Flag(bool flag);
  bool isHighlighted() const { return m_highlighted; }

  // True when the right and the height reference point carry the same title.
  bool isRef1EqualRef2() const;
  void check() const {}

  // The construction rules: the case the members describe (-1 for none),
  // and the members a case and the companion's texts give.
  int getYqxCaseByClassMember() const;
  int getYqxCaseByClassMemberEZPM() const;
  int getYqxCaseByClassMemberLinienModus() const;
  int iniPointRef99ByYqxCase(const CString& rightPointText, const CString& heightPointText,
                             const CString& pointVariableText, const CString& rightVariableText,
                             const CString& heightVariableText, const CString& inclinationText,
                             const float& inclinationValue);
  // The first five texts are input; the last three parameters receive the result. The matching
  // function for the height direction has the same parameter list, so mixing up the two calls
  // compiles without complaint.
  void whichCstrForRightValue(const CString& rightPointText, const CString& heightPointText,
                              const CString& pointVariableText, const CString& rightVariableText,
                              const CString& heightVariableText, CString& pointText, CString& variableText,
                              KRVYQX_CSEC_REFPOINT_VARIABLETYPE& variableType);
  void whichCstrForHeightValue(const CString& rightPointText, const CString& heightPointText,
                               const CString& pointVariableText, const CString& rightVariableText,
                               const CString& heightVariableText, CString& pointText, CString& variableText,
                               KRVYQX_CSEC_REFPOINT_VARIABLETYPE& variableType);
  KRVYQX_CSEC_POINT_RELATION setRelationTypeHorByYqxCase();
  KRVYQX_CSEC_POINT_RELATION setRelationTypeVertByYqxCase();

  static KRV_YqxcsecPointRef99_2ARX* getProtExt() { return ms_pProtExt; }
  // Stores only the pointer, so the companion object has to outlive its use here or be replaced
  // with null first. The setting applies to every point reference in the process.
  static void setProtExt(KRV_YqxcsecPointRef99_2ARX* protExt) { ms_pProtExt = protExt; }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

  // The element state's access to the drawing object.
  void acdb_assertWriteEnabled() override;
  // Const, unlike its write counterpart, so that const getters can announce a read.
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;
  void onPostClone() override;

  // Forwards to the host's wblock clone, which itself stays the default.
  using AcDbEntity::subWblockClone;
  // Adds an overload beside the host's function. Without the using declaration above, this name
  // would hide the base version from calls made through this class.
  virtual Acad::ErrorStatus subWblockClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const;

protected:
  Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;
  // By the host's convention, a true result means the drawing is complete for all viewports; false
  // makes the host call subViewportDraw for each viewport.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  using AcDbEntity::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  // The application data placed in each grip comes back in gripAppData of subMoveGripPointsAt,
  // which is how a moved grip is recognised. Both functions have to agree on its meaning.
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  void subGripStatus(const AcDb::GripStat status) override;
  Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& subId,
                                   const Adesk::Boolean highlightAll) const override;

private:
  // The symbol size the current main frame gives; 1 without one.
  double worldSymbolSize() const;

  // Starts at -1, the same value getYqxCaseByClassMember answers when the members describe no
  // case.
  int m_yqxCase = -1;
  KRV_YqxcsecPointNumber m_pointNumber;
  AcGePoint3d m_point;
  KRVYQX_CSEC_POINT_MODUS m_pointModus = kKRVYQX_singlePointModus;
  KRVYQX_CSEC_INC_MODUS m_inclinationModus = kKRVYQX_INCnothing;
  CString m_inclinationName;
  float m_inclinationValue = 0.0f;
  // A long has 32 bits on 64-bit Windows but 64 bits on 64-bit Linux, so its size must not be
  // taken as the width of a filed field.
  long m_assCsecNumber = 0;
  // The enum names no values of its own, so the empty braces are what give the member a defined
  // start of 0.
  KRVYQX_CSEC_REFPOINT_DISPLAYTYPE m_displayType{};
  KRV_YqxcsecPointNumber m_refRight;
  KRV_YqxcsecAddRefInfo m_addRight;
  KRV_YqxcsecPointNumber m_refHeight;
  KRV_YqxcsecAddRefInfo m_addHeight;
  AcDbSoftPointerId m_idMainFrame;
  int m_gripIndex = 0;
  AcGeVector3d m_gripOffset;
  bool m_version110Flag = false;
  // Mutable because the host's highlight and unhighlight overrides are const, yet the state has to
  // change while they run. It is display state, not part of the point's definition.
  mutable bool m_highlighted = false;

  static KRV_YqxcsecPointRef99_2ARX* ms_pProtExt;
};

// Removes the characters "=#!§$%&/()?+_" from `text`; true when one was
// removed.
KRV_BRISVANE_EXPORT bool krv_deleteSpecialCharOfAddRef(CString& text);
