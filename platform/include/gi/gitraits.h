#pragma once
#include "acadstrc.h"
#include "adesk.h"
#include "db/cmcolor.h"
#include "db/dbdefs.h"
#include "db/dbid.h"
#include "gi/gidefs.h"
#include "rx/rxobject.h"

class AcGiMapper;
class AcGiFill;

// The properties of the primitives a drawable draws next: colour, layer,
// linetype, line weight, fill, selection marker and the rest. A draw
// context hands out one traits object; what is set applies to every
// primitive drawn after it.
//
// The core properties are pure. The further ones have neutral defaults here:
// their setters keep nothing (those answering a status answer eOk) and their
// queries answer the neutral value (null id, 0, false, a transparency packed
// as 0); a traits object that keeps them overrides both.
class AcGiSubEntityTraits : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcGiSubEntityTraits);

  enum DrawFlags : Adesk::UInt32 {
    kNoDrawFlags = 0,
    kDrawBackfaces = 1,
    kDrawHatchGroup = 2,
    kDrawFrontfacesOnly = 4,
    kDrawGradientFill = 8,
    kDrawSolidFill = 16,
    kDrawNoLineWeight = 32,
  };
  enum ShadowFlags : Adesk::UInt32 {
    kShadowsCastAndReceive = 0,
    kShadowsDoesNotCast = 1,
    kShadowsDoesNotReceive = 2,
    kShadowsIgnore = 3,
  };

  // Colour index 0..256 (0 by block, 256 by layer); clears a true colour.
  virtual void setColor(const Adesk::UInt16 color) = 0;
  virtual void setTrueColor(const AcCmEntityColor& color) = 0;
  virtual void setLayer(const AcDbObjectId layerId) = 0;
  virtual void setLineType(const AcDbObjectId linetypeId) = 0;
  virtual void setSelectionMarker(const Adesk::LongPtr markerId) = 0;
  virtual void setFillType(const AcGiFillType fillType) = 0;
  virtual void setLineWeight(const AcDb::LineWeight lw) = 0;
  virtual void setLineTypeScale(double dScale = 1.0) = 0;
  virtual void setThickness(double dThickness) = 0;
  virtual void setVisualStyle(const AcDbObjectId visualStyleId);
  virtual void setPlotStyleName(AcDb::PlotStyleNameType type, const AcDbObjectId& id = AcDbObjectId::kNull);
  virtual void setMaterial(const AcDbObjectId materialId);
  virtual void setMapper(const AcGiMapper* mapper);
  virtual void setSectionable(bool bSectionableFlag);
  virtual Acad::ErrorStatus setDrawFlags(Adesk::UInt32 flags);
  virtual Acad::ErrorStatus setShadowFlags(ShadowFlags flags);
  virtual void setSelectionGeom(bool bSelectionflag);
  virtual void setTransparency(const AcCmTransparency& transparency);
  virtual void setFill(const AcGiFill* pFill);

  virtual Adesk::UInt16 color() const = 0;
  virtual AcCmEntityColor trueColor() const = 0;
  virtual AcDbObjectId layerId() const = 0;
  virtual AcDbObjectId lineTypeId() const = 0;
  virtual AcGiFillType fillType() const = 0;
  virtual AcDb::LineWeight lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual double thickness() const = 0;
  virtual AcDbObjectId visualStyle() const;
  // The kind of plot style name; its id (null unless by id) in idResult.
  virtual AcDb::PlotStyleNameType getPlotStyleNameId(AcDbObjectId& idResult) const;
  virtual AcDbObjectId materialId() const;
  virtual const AcGiMapper* mapper() const;
  virtual bool sectionable() const;
  virtual Adesk::UInt32 drawFlags() const;
  virtual ShadowFlags shadowFlags() const;
  virtual bool selectionGeom() const;
  virtual AcCmTransparency transparency() const;
  virtual const AcGiFill* fill() const;

protected:
  AcGiSubEntityTraits() = default;
};

// The traits a drawable receives in AcGiDrawable::setAttributes, before it
// draws: it sets its own properties there.
class AcGiDrawableTraits : public AcGiSubEntityTraits {
public:
  ACRX_DECLARE_MEMBERS(AcGiDrawableTraits);

protected:
  AcGiDrawableTraits() = default;
};
