#pragma once
// The per-drawing switches and queues the mesh fields keep for many of the
// module's reinforcement entities: the deferred redraw of entities asked to
// draw before their drawing was completely loaded, the load-complete flag,
// the only-world-draw switch, the label filter and the label renames of
// placed meshes, the lists of mesh fields to erase, to re-initialise or to
// correct. They need no mesh field to exist; the values are the slots of
// the mesh-field class (KRV_CAcMeshField::ms_LoadComplete and so on), which
// hands them out through its own statics as well. The mesh-field extension
// of the companion application is krv::reinf::CompanionExtensions::meshField.
//
// Every per-drawing value is that of the host's working drawing, starts
// from its default on first use and goes when the host destroys the
// drawing. The entity sets hold plain pointers; whoever works a set off
// empties it.
#include "tekoralb_export.h"

#include "KRV_CMDIDataManager.h"
#include "win/cstring.h"

#include <cstddef>
#include <list>
#include <set>
#include <utility>

class AcDbBlockTableRecord;
class AcDbEntity;
class KRV_CAcMeshField;

namespace krv {
namespace reinf {

struct TEKORALB_EXPORT MeshFieldStatics {
  using LabelChange = std::pair<CString, CString>;  // (new label, old label)

  // Set once the drawing-load message has run (redrawObject2Redraw), and
  // by the view objects' world draw during "WBLOCK". While it is 0 and a
  // layout is active, the deferring draw overrides queue themselves with
  // addObject2Redraw and draw nothing.
  static int getLoadComplete();
  static void setLoadComplete(int value);
  // When set, mesh fields, view objects and bar additions draw completely
  // in their world draw.
  static int getOnlyWorldDraw();
  static void setOnlyWorldDraw(int value);
  // While set, the position managers register nothing and report success.
  static int getBEditActive();
  static void setBEditActive(int value);
  // Stored for the companion application; setDwgIsCloseing cannot be undone.
  static int getDwgIsCloseing();
  static void setDwgIsCloseing();
  static int getBlockInsert();
  static void setBlockInsert(int value);
  static int getCheckStirrup();
  static void setCheckStirrup(int value);
  static int getBGFM();
  static void setBGFM(int value);
  static void setImportMS(int value);

  // Queues the entity for the redraw after loading; an entity inside a
  // block definition of the working drawing queues that block as well, so
  // that its references are redrawn. An erased entity is not queued, its
  // block may be.
  static void addObject2Redraw(AcDbEntity* entity);
  // The rule of the deferring draw overrides: while the load is not
  // complete and the working drawing shows a layout, queues the entity with
  // addObject2Redraw and answers true; the caller then draws nothing.
  static bool deferDrawUntilLoaded(AcDbEntity* entity);
  static const std::set<AcDbEntity*>& getOBjects2Redraw();
  // The drawing is loaded: in a layout the queued entities are marked
  // modified (in model space they are dropped), the references of the
  // queued blocks as well, and the drawing counts as completely loaded.
  static void redrawObject2Redraw();
  // Marks the direct references of every queued block modified and
  // empties the queue.
  static void redrawBlocks2Redraw();

  // Label renames: a pair is added when a barmark takes over the views of
  // a barmark with another label; placed meshes look their label up here.
  static void addLabel2Change(const LabelChange& change);
  static const std::set<LabelChange>& getLabels2Change();
  static void clearLabels2Change();

  // Polygonal fields whose outline must be set up again, read and emptied
  // by the companion application.
  static std::set<KRV_CAcMeshField*>& getPolygonalsToReInit();
  static void delPolygonalsToReInit();

  // The steel-list table file and the design-code ini file the mesh
  // parameters mapped last (a copy); they store the pair in
  // KRV_CAcMeshField::ms_Tab2Ini each time they map their table.
  static std::pair<CString, CString> getTab2IniStrs();

  // The label filter: while not empty, mesh fields, placed meshes, mesh
  // rows and bending-shape views of stirrup meshes draw only objects
  // whose position label is in it.
  static std::set<CString>& getStaticVisibleLabels();

  // Mesh fields that erase themselves the next time they draw, for all
  // drawings; filled by the companion application.
  static std::set<KRV_CAcMeshField*>& getStaticEraseList();
  static std::set<KRV_CAcMeshField*>* getEraseList();
  static void clearEraseList();

  // Fields of old records whose dimension values wait for correction;
  // their readers append them to KRV_CAcMeshField::ms_MeshCorrDim.
  static std::size_t meshCorrDimLength();
};

}  // namespace reinf
}  // namespace krv
