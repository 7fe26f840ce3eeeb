#pragma once
#include "hostdocument.h"

#include <string>
#include <vector>

// What the host looks at before it reads a drawing's objects: the file's
// format and the applications its class table names (the CLASSES section of
// a DXF file, the class record of a binary one), each once, in order.
namespace cadhost {

// False, with a one-line reason naming the file, only when the file cannot
// be opened or is no regular file. A class table that cannot be found or
// read gives no applications: reading the drawing reports the damage.
bool drawingClassApplications(const std::string& path, HostDocument::Format& format,
                              std::vector<std::wstring>& applications, std::string& error);

}  // namespace cadhost
