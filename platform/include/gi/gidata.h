/*
 * Bundles the optional attributes that drawing code passes alongside a mesh or shell, one class
 * each for edges, faces and vertices. The caller points a bundle at its arrays through the
 * setters, hands its address to the primitive, and the receiving geometry reads the pointers back
 * through the getters. No array length is stored or checked, so each array must hold as many
 * elements as the primitive has edges, faces or vertices. The arrays must stay alive and unmoved
 * for as long as the bundle is read, and a copied bundle shares them with the original.
 */
#pragma once
#include "adesk.h"
#include "db/cmcolor.h"
#include "db/dbid.h"
#include "gi/gidefs.h"
#include "ge/gevec3d.h"

// Per-edge, per-face and per-vertex attributes handed to AcGiGeometry::mesh
// and AcGiGeometry::shell. Each holds pointers to the caller's arrays (one
// element per edge, face or vertex); it neither copies nor frees them, and a
// null pointer means the attribute is not given.

class AcGiEdgeData {
public:
  // Index colours and true colours sit in separate fields: setting one does not clear the other,
  // so both can be present at once and no precedence is decided here.
  void setColors(const short* colors) { mColors = colors; }
  void setTrueColors(const AcCmEntityColor* colors) { mTrueColors = colors; }
  void setLayers(const AcDbObjectId* layerIds) { mLayers = layerIds; }
  void setLineTypes(const AcDbObjectId* linetypeIds) { mLinetypes = linetypeIds; }
  void setSelectionMarkers(const Adesk::LongPtr* markers) { mMarkers = markers; }
  // One AcGiVisibility value per edge.
  void setVisibility(const Adesk::UInt8* visibility) { mVisibility = visibility; }

  const short* colors() const { return mColors; }
  const AcCmEntityColor* trueColors() const { return mTrueColors; }
  const AcDbObjectId* layerIds() const { return mLayers; }
  const AcDbObjectId* linetypeIds() const { return mLinetypes; }
  const Adesk::LongPtr* selectionMarkers() const { return mMarkers; }
  const Adesk::UInt8* visibility() const { return mVisibility; }

private:
  // Starting from null means a new bundle gives no attributes; passing null to a setter later
  // withdraws that attribute again.
  const short* mColors = nullptr;
  const AcCmEntityColor* mTrueColors = nullptr;
  const AcDbObjectId* mLayers = nullptr;
  const AcDbObjectId* mLinetypes = nullptr;
  const Adesk::LongPtr* mMarkers = nullptr;
  const Adesk::UInt8* mVisibility = nullptr;
};

class AcGiFaceData {
public:
  void setColors(const short* colors) { mColors = colors; }
  void setTrueColors(const AcCmEntityColor* colors) { mTrueColors = colors; }
  void setLayers(const AcDbObjectId* layerIds) { mLayers = layerIds; }
  void setSelectionMarkers(const Adesk::LongPtr* markers) { mMarkers = markers; }
  void setNormals(const AcGeVector3d* normals) { mNormals = normals; }
  // One AcGiVisibility value per face.
  void setVisibility(const Adesk::UInt8* visibility) { mVisibility = visibility; }
  // Materials, like normals, exist for faces but not for edges, while linetypes exist only for
  // edges.
  void setMaterials(const AcDbObjectId* materialIds) { mMaterials = materialIds; }

  const short* colors() const { return mColors; }
  const AcCmEntityColor* trueColors() const { return mTrueColors; }
  const AcDbObjectId* layerIds() const { return mLayers; }
  const Adesk::LongPtr* selectionMarkers() const { return mMarkers; }
  const AcGeVector3d* normals() const { return mNormals; }
  const Adesk::UInt8* visibility() const { return mVisibility; }
  const AcDbObjectId* materials() const { return mMaterials; }

private:
  const short* mColors = nullptr;
  const AcCmEntityColor* mTrueColors = nullptr;
  const AcDbObjectId* mLayers = nullptr;
  const Adesk::LongPtr* mMarkers = nullptr;
  const AcGeVector3d* mNormals = nullptr;
  const Adesk::UInt8* mVisibility = nullptr;
  const AcDbObjectId* mMaterials = nullptr;
};

class AcGiVertexData {
public:
  void setNormals(const AcGeVector3d* normals) { mNormals = normals; }
  // Stored by value, unlike the arrays: one orientation covers the whole primitive, not one per
  // vertex.
  void setOrientationFlag(AcGiOrientationType flag) { mOrientation = flag; }
  void setTrueColors(const AcCmEntityColor* colors) { mTrueColors = colors; }

  const AcGeVector3d* normals() const { return mNormals; }
  AcGiOrientationType orientationFlag() const { return mOrientation; }
  const AcCmEntityColor* trueColors() const { return mTrueColors; }

private:
  const AcGeVector3d* mNormals = nullptr;
  AcGiOrientationType mOrientation = kAcGiNoOrientation;
  const AcCmEntityColor* mTrueColors = nullptr;
};
