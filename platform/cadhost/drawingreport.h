#pragma once
#include <iosfwd>

class AcDbDatabase;

// What cadhost tells about an open drawing.
namespace cadhost {

// The classes of the drawing's objects (name, DXF name, application,
// number of objects), in the order they first occur, then every object
// that is not erased in handle order (handle, class, layer, owner), as
// tab-separated lines under a heading each. Proxies show the class they
// stand for, marked "(proxy)"; the line of a proxy entity that draws from
// the graphics it was read with says "(proxy) with graphics". Non-entities
// have no layer; an object without owner shows owner 0. Last come the
// classes the loaded modules registered (listModuleClasses).
void listDrawing(AcDbDatabase* db, std::ostream& out);

// Every class registered by a module, not by the host itself, in name
// order (name, DXF name, application), indented under a heading: what the
// modules loaded in this run offer, whether the drawing holds objects of
// them or not.
void listModuleClasses(std::ostream& out);

struct AuditResult {
  int objects = 0;
  int found = 0;
  int fixed = 0;
  int remaining = 0;  // what a second audit, without fixing, still finds
};

// Audits with fixes, then once more without to count what remains. The
// lines the objects report and a summary go to `out`.
AuditResult auditDrawing(AcDbDatabase* db, std::ostream& out);

}  // namespace cadhost
