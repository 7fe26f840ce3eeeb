#pragma once
#include <stdexcept>
#include <string>

class AcDbObject;

// Exceptions that modules throw out of cadhost's work on a drawing. Such an
// exception ends the work: cadhost tells it in one line, naming the
// drawing, the place and, where known, the object.
namespace cadhost {

// A module threw while cadhost worked on one object; what() is the place
// and the exception's text: "drawing object 2A (KrvWall): exception: ...".
class ObjectFault : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The exception being handled, as cadhost tells it ("exception: <its
// text>"); call it only inside a catch block.
std::string exceptionText();

// "object <handle> (<class>)".
std::string objectName(const AcDbObject* object);

}  // namespace cadhost
