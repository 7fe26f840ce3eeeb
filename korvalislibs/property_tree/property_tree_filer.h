#pragma once
// Filing of property trees (narrow keys, boost::any values, ordered
// children) into DWG records, and the equality and order of their values.
// Compiled into each module that files such trees; the base module exports
// these functions for the others.
#include "acadstrc.h"
#include "krvexport.h"

#include <boost/any.hpp>
#include <boost/property_tree/ptree.hpp>

#include <memory>
#include <string>

class AcDbDwgFiler;

namespace krv {
namespace property_tree {

using tree = boost::property_tree::basic_ptree<std::string, boost::any>;

KRV_EXPORT Acad::ErrorStatus dwgOut(AcDbDwgFiler& filer, const tree& t);
KRV_EXPORT Acad::ErrorStatus dwgIn(AcDbDwgFiler& filer, tree& t);
// The same read into a tree made only when the filed tree has children; a
// tree there already is emptied and kept.
KRV_EXPORT Acad::ErrorStatus dwgIn(AcDbDwgFiler& filer, std::unique_ptr<tree>& t);
KRV_EXPORT Acad::ErrorStatus dwgOutValue(AcDbDwgFiler& filer, const boost::any& v);
KRV_EXPORT Acad::ErrorStatus dwgInValue(AcDbDwgFiler& filer, boost::any& v);

KRV_EXPORT bool is_equal(const boost::any& a, const boost::any& b);
KRV_EXPORT bool is_less(const boost::any& a, const boost::any& b);

}  // namespace property_tree
}  // namespace krv
