#pragma once
#include "gi/displaylist.h"

#include <functional>
#include <string>

class AcDbDatabase;

// Pictures of a drawing.
namespace cadhost {

// Draws model space as a regeneration does, entity by entity in the order
// of the block, into a display list with one viewport: the drawing's
// current view (its "*ACTIVE" viewport record), 1000 pixels high. Erased
// and invisible entities and those on layers that are off or frozen are
// left out. An exception an entity throws while it is drawn ends the
// drawing as an ObjectFault naming the entity. Model space is the
// drawing's active layout while it is drawn (see ShownLayout).
plat::gi::DisplayList drawModelSpace(AcDbDatabase* db);
// The same, handing on each entity's entries as soon as it is drawn, with
// entityDrawn true, once for every entity of model space; an entity that
// draws thousands of entries hands them on a run at a time while it draws
// (entityDrawn false), the rest when it is drawn. They are gone after
// `drawn` returns.
using DrawnEntries = std::function<void(const plat::gi::DisplayList& entries, bool entityDrawn)>;
void drawModelSpace(AcDbDatabase* db, const DrawnEntries& drawn);

// Draws a layout as the host shows its sheet ("Model": model space as
// above). The layout's entities are drawn in the order of its block
// through a view of the sheet, 1000 pixels high over its viewports. Where
// a viewport entity stands that is on and not the sheet's own (number 1,
// which is not drawn), model space follows as that viewport shows it: drawn
// with a viewport draw of its own that answers the viewport entity, its
// number and its scale; carried onto the sheet by the viewport's view
// (target, direction, twist, centre) and scale (its height over the view
// height); clipped to its rectangle; without the layers frozen in it. Every
// entry of the list is for all viewports (-1), in sheet units. False, with
// the reason in `error`, when the drawing has no layout of that name
// (names compare without case). The layout is the drawing's active one
// while it is drawn (see ShownLayout).
bool drawLayout(AcDbDatabase* db, const std::string& name, plat::gi::DisplayList& list, std::string& error);

// Writes the SVG picture of model space, or of the layout named `layout`
// when that is not empty, with layer colours, weights and linetypes and the
// linetype scale taken from the drawing, replacing a file as a drawing's
// save does (win/filereplace.h; what it could not keep in `warning`, which
// names the file, else empty). What the picture left out, its places or
// sizes not finite or beyond the reach of a picture (gi/svgwriter.h), is
// told in a line of `warning` of its own. False, with the reason in
// `error`, when there is no such layout or the file cannot be written.
bool writeDrawingSvg(AcDbDatabase* db, const std::string& path, const std::string& layout, std::string& error,
                     std::string& warning);

}  // namespace cadhost
